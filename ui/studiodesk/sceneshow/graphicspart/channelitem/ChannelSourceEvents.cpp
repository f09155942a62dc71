#include "ChannelSourceEvents.h"

#include "SourceType.h"

namespace {

const int kScreenSettleMs = 500;

} // namespace

ChannelSourceEvents::CameraStep ChannelSourceEvents::cameraListChanged(const CameraCheck &check, bool &missing,
                                                                       bool &captureToChange)
{
    captureToChange = !check.captureStopped;
    if (check.mainCamera) {
        if (check.present) {
            missing = false;
            return CameraStep::None;
        }
        if (missing)
            return CameraStep::None;
        missing = true;
        return CameraStep::LoseMainCamera;
    }
    if (check.sourceKind != SourceType::LocalCamera)
        return CameraStep::None;
    if (check.present && missing) {
        missing = false;
        return CameraStep::StartCapture;
    }
    if (!check.present && !missing) {
        missing = true;
        return CameraStep::StopCapture;
    }
    return CameraStep::None;
}

bool ChannelSourceEvents::webCameraFailed(bool &missing)
{
    m_bWebCameraError = true;
    m_bWebCameraStarted = false;
    if (missing)
        return false;
    missing = true;
    return true;
}

ChannelSourceEvents::StartStep ChannelSourceEvents::webCameraStarted(bool scenePaused, bool networkCameraShown,
                                                                     bool &missing)
{
    m_bWebCameraError = false;
    m_bWebCameraStarted = true;
    if (scenePaused && networkCameraShown)
        return StartStep::StopAgain;
    if (!missing)
        return StartStep::Thumbnail;
    missing = false;
    return StartStep::AnnounceReturn;
}

void ChannelSourceEvents::resetWebCamera()
{
    m_bWebCameraError = false;
    m_bWebCameraStarted = false;
}

void ChannelSourceEvents::watchScreens(QObject *context, std::function<void()> settled)
{
    m_screenTimer.setSingleShot(true);
    m_screenTimer.setInterval(kScreenSettleMs);
    QObject::connect(&m_screenTimer, &QTimer::timeout, context, std::move(settled));
}

void ChannelSourceEvents::screensChanged()
{
    m_screenTimer.start();
}
