/*
 * Runs a local device or rtsp stream through one CCameraCapture. startCapture moves the capture to
 * its own thread, open then opens the device, and sendFrame takes a frame per tick for the engine,
 * with a placeholder when there is none. The destructor stops the capture, greys the channel and
 * ends the thread.
 */
#include "CLocalCamera.h"

#include "AddressText.h"
#include "CCameraCapture.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDebug>
#include <QThread>

namespace {

constexpr int kThreadStopWaitMs = 200;
const QColor kReleasedColour(53, 53, 53, 255);

bool isStreamName(const QString &name)
{
    return name.startsWith(QLatin1String("rtsp:")) || name.startsWith(QLatin1String("rtsps:"));
}

} // namespace

// The capture is built from m_name because the parameter has been moved from by then, so m_name
// must be declared before m_capture. The capture gets no parent, since Qt refuses to move an
// object with a parent to another thread.
CLocalCamera::CLocalCamera(int sceneId, int channelId, QString name, const unsigned &fps, unsigned width,
                           unsigned height, QObject *parent)
    : m_sceneId(sceneId)
    , m_channelId(channelId)
    , m_fps(fps)
    , m_width(width)
    , m_height(height)
    , m_name(std::move(name))
    , m_thread(new QThread)
    , m_capture(new CCameraCapture(m_name, int(fps), int(width), int(height)))
{
    Q_UNUSED(parent)
    qInfo().noquote() << "qstrName:" << loggableAddress(m_name);
    m_thread->setObjectName(QStringLiteral("CLocalCamera"));
    connect(m_capture, &CCameraCapture::cameraStateChanged, this, &CCameraDelegate::cameraStateChanged);
    if (!isStreamName(m_name))
        return;
    connect(m_capture, &CCameraCapture::signalWebCameraError, this, &CCameraDelegate::signalWebCameraError);
    connect(m_capture, &CCameraCapture::signalWebCameraStarted, this, &CCameraDelegate::signalWebCameraStarted);
}

CLocalCamera::~CLocalCamera()
{
    close();
    stopCapture();
    // Replaces the last camera frame, which would otherwise stay in the channel.
    QImage released(int(m_width), int(m_height), QImage::Format_RGB888);
    released.fill(kReleasedColour);
    OpenglImageManager::instance()->sendChannelFrame(m_sceneId, m_channelId, released, false, true, false);
    // The deleteLater connections are made in startCapture, so without it both objects must be
    // deleted by hand.
    if (!m_threadStarted) {
        delete m_capture;
        delete m_thread;
        return;
    }
    // The thread's end deletes the capture and the thread object.
    m_thread->quit();
    if (!m_thread->wait(kThreadStopWaitMs))
        qInfo() << "[CLocalCamera] the capture thread is still finishing; it deletes itself when done";
}

bool CLocalCamera::sendFrame()
{
    QImage picture;
    bool placeholder = !m_capture->takeImage(picture);
    // A false from takeImage alone keeps its picture and just marks it as a placeholder; an empty
    // picture is replaced as well.
    if (picture.width() == 0) {
        placeholder = true;
        picture = cameraPlaceholder();
    }
    OpenglImageManager::instance()->sendChannelFrame(m_sceneId, m_channelId, picture, placeholder, true, false);
    // CCameraType reads this size right after sendFrame returns.
    setShownSize(picture.size());
    return true;
}

bool CLocalCamera::getImg(QImage &out)
{
    // Reads without taking, so frames waiting for the tick are not used up.
    m_capture->getImage(out);
    if (out.width() != 0)
        return true;
    out = cameraPlaceholder();
    return false;
}

bool CLocalCamera::startCapture()
{
    // A second call must not repeat the connections or the start.
    if (m_threadStarted)
        return m_thread->isRunning();
    m_capture->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_capture, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start(QThread::InheritPriority);
    m_threadStarted = true;
    return m_thread->isRunning();
}

bool CLocalCamera::stopCapture()
{
    // The thread keeps running until the destructor; close is what stops the capture.
    return true;
}

bool CLocalCamera::open()
{
    // init comes first, so that the capture has its device entry before it starts.
    m_capture->init();
    m_capture->startCapture();
    return true;
}

bool CLocalCamera::close()
{
    m_capture->stopCapture();
    return true;
}

bool CLocalCamera::reopen()
{
    m_capture->init();
    return true;
}

bool CLocalCamera::changeResolutionFps(int fps, int width, int height)
{
    m_capture->changeResolutionFps(fps, width, height);
    return true;
}

void CLocalCamera::changeOutput(int width, int height)
{
    m_capture->changeChannelOutput(width, height);
}
