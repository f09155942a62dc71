#include "CameraWorker.h"

#include "DeviceNames.h"
#include "FfmpegCameraSource.h"
#include "FileCamera.h"
#include "SyntheticCameraSource.h"

#include <QDebug>
#include <QThread>

#include <atomic>

namespace {

constexpr int kReceiverGraceMs = 500;
constexpr int kReceiverPollMs = 10;

VyoLiveWebcamParams checked(VyoLiveWebcamParams params)
{
    const VyoLiveWebcamParams defaults;
    const QString name = DeviceNames::forLog(params.deviceName);
    if (params.width <= 0 || params.height <= 0) {
        qWarning().noquote().nospace() << "VyoLiveWebcam: " << name << ": size " << params.width << "x"
                                       << params.height << " is not usable; asking for " << defaults.width << "x"
                                       << defaults.height;
        params.width = defaults.width;
        params.height = defaults.height;
    }
    if (params.fps <= 0 || params.fps > 240) {
        qWarning().noquote().nospace() << "VyoLiveWebcam: " << name << ": frame rate " << params.fps
                                       << " is not usable; asking for " << defaults.fps;
        params.fps = defaults.fps;
    }
    if (!(params.scale > 0.0 && params.scale <= 8.0)) {
        qWarning().noquote().nospace() << "VyoLiveWebcam: " << name << ": scale " << params.scale
                                       << " is not usable; delivering unscaled";
        params.scale = 1.0;
    }
    if (params.queueFrames <= 0)
        params.queueFrames = defaults.queueFrames;
    if (params.hardwareDecode) {
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            qInfo() << "VyoLiveWebcam: hardware decoding is not available; decoding in software";
    }
    return params;
}

std::unique_ptr<CameraSource> makeSource(const VyoLiveWebcamParams &params)
{
    const QSize size(params.width, params.height);
    if (params.deviceName == FileCamera::kDeviceName)
        return FileCamera::makeSource(size, params.fps);
    if (DeviceNames::isSynthetic(params.deviceName))
        return std::make_unique<SyntheticCameraSource>(params.deviceName, size, params.fps);
    if (DeviceNames::isStream(params.deviceName))
        return FfmpegCameraSource::stream(params.deviceName, params.queueFrames, params.streamPatienceMs);
    return FfmpegCameraSource::v4l2(DeviceNames::v4l2Node(params.deviceName), size, params.fps);
}

quint64 packSize(int width, int height)
{
    return quint64(quint32(std::max(0, width))) << 32 | quint32(std::max(0, height));
}

} // namespace

CameraWorker::CameraWorker(const VyoLiveWebcamParams &params, FrameSink frameSink, FailureSink failureSink,
                           ReceiverCheck failureHeard)
    : m_params(checked(params))
    , m_frameSink(std::move(frameSink))
    , m_failureSink(std::move(failureSink))
    , m_failureHeard(std::move(failureHeard))
    , m_source(makeSource(m_params))
{
}

CameraWorker::~CameraWorker()
{
    m_stop.raise();
    m_source->interrupt();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void CameraWorker::start()
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("VyoLiveWebcam"));
    m_thread->start();
}

void CameraWorker::changeChannelOutput(int width, int height)
{
    m_channelOutput = packSize(width, height);
}

QByteArray CameraWorker::deviceName() const
{
    return m_params.deviceName;
}

void CameraWorker::run()
{
    const QString name = DeviceNames::forLog(m_params.deviceName);
    // A source that does not open has logged why.
    if (!m_source->open()) {
        reportFailure();
        return;
    }
    qInfo().noquote() << "VyoLiveWebcam: opened" << name;
    while (!m_stop.raised()) {
        QImage frame;
        switch (m_source->read(nextRequest(), &frame)) {
        case CameraSource::ReadResult::Frame:
            m_frameSink(frame);
            break;
        case CameraSource::ReadResult::NoFrame:
            break;
        case CameraSource::ReadResult::Error:
            qWarning().noquote() << "VyoLiveWebcam:" << name << "stopped delivering";
            reportFailure();
            return;
        case CameraSource::ReadResult::Stopped:
            return;
        }
    }
}

void CameraWorker::reportFailure()
{
    // A device that fails at once can beat the creator's connect(): give it a
    // moment to listen.
    for (int waitedMs = 0; !m_failureHeard() && waitedMs < kReceiverGraceMs; waitedMs += kReceiverPollMs) {
        if (!m_stop.sleep(kReceiverPollMs))
            return;
    }
    if (!m_stop.raised())
        m_failureSink();
}

FrameRequest CameraWorker::nextRequest() const
{
    const quint64 packed = m_channelOutput;
    const QSize channel(int(packed >> 32), int(packed & 0xffffffffu));
    return {m_params.scale, channel, m_params.mirrored};
}
