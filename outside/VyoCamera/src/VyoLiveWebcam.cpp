#include "VyoLiveWebcam.h"

#include "CameraWorker.h"

#include <QMetaMethod>

VyoLiveWebcam::VyoLiveWebcam(const VyoLiveWebcamParams &params, QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<CameraWorker>(
          params, [this](const QImage &image) { emit imageReady(image); }, [this] { emit failed(); },
          [this] { return isSignalConnected(QMetaMethod::fromSignal(&VyoLiveWebcam::failed)); }))
{
    m_worker->start();
}

VyoLiveWebcam::~VyoLiveWebcam()
{
    // Joins the device thread while this object is still whole, since that
    // thread emits its signals.
    m_worker.reset();
}

void VyoLiveWebcam::changeChannelOutput(int width, int height)
{
    m_worker->changeChannelOutput(width, height);
}

QByteArray VyoLiveWebcam::deviceName() const
{
    return m_worker->deviceName();
}
