/*
 * Drives a push through the recording controller and keeps the page's live widgets in step with
 * it. A start runs the checks in prepareStart, calls the controller, and lets acceptStart judge
 * the returned code; the live button then shows connecting until slotStartLiving turns it live and
 * brings up the badge. A push ends through stopPush or through slot_ExceptionForPushStream, and
 * both clear the push flag, hide the badge, free the record button and emit pushEnded. The flag
 * changes only in setPushing, so the controller and the signal's listeners follow the same value.
 */
#include "LiveSession.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "studiodesk/livestream/LiveStreamingTipWid.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/studiopage/StudioPageTracker.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QDebug>

namespace {

// The live button's looks (NewLiveEnterBtn).
enum LiveButtonState
{
    LiveButtonIdle = 0,
    LiveButtonConnecting = 1,
    LiveButtonLive = 2,
};

// In the coordinates of the scene area, the badge's parent: it covers x 20 to 93 and y 20 to 49.
const QRect kLiveTipGeometry(20, 20, 74, 30);

} // namespace

// The widgets are held in QPointers, so one destroyed before the session reads as null. The two
// default functions reach the controller only when they are called, which lets a replacement be
// set before the first start.
LiveSession::LiveSession(const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , m_pSceneArea(widgets.sceneArea)
    , m_pToolBar(widgets.toolBar)
    , m_audioCheck([] { return recordVideoManager::getInstance()->checkAudioEnvironmentForLiveStream(); })
    , m_elapsedClock([] { return recordVideoManager::getInstance()->getRecorderMS(); })
{
}

void LiveSession::connectRequests()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalStartMultiLineStreaming, this, &LiveSession::slotStartMultiLineStreaming);
    connect(hub, &BridgeConnector::signalStopMultiLineStreaming, this, &LiveSession::slotStopMultiLineStreaming);
    connect(recordVideoManager::getInstance(), &recordVideoManager::signal_exceptionPushStream, this,
            &LiveSession::slot_ExceptionForPushStream);
}

LiveStreamingTipWid *LiveSession::liveTip() const
{
    return m_pLiveTip;
}

void LiveSession::setLiveStreamingTipVisible(bool bShow)
{
    if (!m_pLiveTip) {
        // A hide request before the first show creates nothing, and without a scene area there is
        // no parent for the badge.
        if (!bShow || !m_pSceneArea)
            return;
        m_pLiveTip = new LiveStreamingTipWid(m_pSceneArea);
    }
    if (!bShow) {
        m_pLiveTip->hide();
        return;
    }
    m_pLiveTip->setGeometry(kLiveTipGeometry);
    m_pLiveTip->show();
    // Raised on each show, as sibling widgets of the scene area may have been stacked above it
    // meanwhile.
    m_pLiveTip->raise();
}

void LiveSession::slotToStartLiveStream(const QString &strUrl)
{
    recordVideoManager::getInstance()->setFinishedVideoRecordState(false);
    m_strStreamServer = StudioPageTracker::rtmpHost(strUrl);
    if (!prepareStart())
        return;
    // m_format is dereferenced here, so prepareStart must have returned true first; after a
    // refusal the flag and the buttons stay as they were.
    acceptStart(recordVideoManager::getInstance()->startLiveStream(*m_format, strUrl));
}

void LiveSession::slotToStopLiveStream()
{
    stopPush();
}

// The channel list waits at "Connecting..." until the push started or the
// hub says it could not.
void LiveSession::slotStartMultiLineStreaming(const QString &params)
{
    recordVideoManager::getInstance()->setFinishedVideoRecordState(false);
    // The order of the two tests matters: the short circuit keeps the start call from running
    // without a format. Either failure reaches the one emit, so the hub hears of it once per
    // request.
    if (!prepareStart() || !acceptStart(recordVideoManager::getInstance()->startMultiLineStream(*m_format, params)))
        emit BridgeConnector::getInstance()->signalStartMultiLineStreamingFailed();
}

void LiveSession::slotStopMultiLineStreaming()
{
    stopPush();
}

void LiveSession::slotStartLiving()
{
    if (!m_pToolBar)
        return;
    m_pToolBar->setLiveState(LiveButtonLive);
    setPushing(true);
    setLiveStreamingTipVisible(true);
}

// The recorder has already ended the push. The page goes back to idle with
// or without a tool bar, and a size held back meanwhile applies as after a
// stop.
void LiveSession::slot_ExceptionForPushStream(const QString &strErr, int iErrCode)
{
    Q_UNUSED(strErr)
    qInfo() << "live push failed, code:" << iErrCode;
    StudioPageTracker::trackLiveStream(QStringLiteral("stream_error"), QString(), 0);
    if (m_pToolBar) {
        m_pToolBar->setLiveState(LiveButtonIdle);
        m_pToolBar->setRecordBtnEnableState(true);
    }
    setPushing(false);
    setLiveStreamingTipVisible(false);
    // Emitted last, so a listener that asks isPushing already gets false.
    emit pushEnded();
}

// The audio check, then the key and size of the push; false when the audio
// environment refuses (the recording controller showed its notice).
bool LiveSession::prepareStart()
{
    // Checked before anything else: a refusal leaves the earlier format, the controller's
    // resolution and the usage events untouched.
    const bool environmentOk = m_audioCheck();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (!environmentOk) {
        qInfo() << "recordVideoManager::slotToStartLiveStream--bIsEnvironmentOK:" << environmentOk;
        return false;
    }
    m_format = RecordingFormat::fromSettings(*settings);
    // The controller gets the size before the start call that follows in the caller.
    recordVideoManager::getInstance()->updateResolution(m_format->size().width(), m_format->size().height());
    // Counts attempts, not successes: it is sent before the controller's start result is known.
    StudioPageTracker::trackLiveStream(QStringLiteral("start_stream"), QString(), 0);
    return true;
}

bool LiveSession::acceptStart(int result)
{
    if (result != recordVideoManager::START_OK) {
        qInfo() << "recordVideoManager::getInstance()->startAVRecord return" << result;
        recordVideoManager::getInstance()->showErrorStringDialog(result);
        return false;
    }
    // The record button stays disabled from here until the push ends by a stop or a failure.
    if (m_pToolBar) {
        m_pToolBar->setLiveState(LiveButtonConnecting);
        m_pToolBar->setRecordBtnEnableState(false);
    }
    setPushing(true);
    return true;
}

// Serves both kinds of push.
void LiveSession::stopPush()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    // Read before the stop, so that it measures the push while it still runs.
    const int durationMs = static_cast<int>(m_elapsedClock());
    const int result = manager->stopLiveStream();
    // 0 and -1 both count as ended. With any other result the flag, badge and buttons keep their
    // live state, and the user can try to stop again.
    if (result != 0 && result != -1) {
        qInfo() << "stopLiveStream return" << result << ", the push goes on";
        return;
    }
    setPushing(false);
    setLiveStreamingTipVisible(false);
    if (m_pToolBar) {
        m_pToolBar->setLiveState(LiveButtonIdle);
        m_pToolBar->setRecordBtnEnableState(true);
    }
    // Whole seconds, rounded down: 59,999 ms is reported as 59.
    StudioPageTracker::trackLiveStream(QStringLiteral("stop_stream"), m_strStreamServer, durationMs / 1000);
    emit pushEnded();
}

// Emits on each call, even when the value stays the same, as when slotStartLiving follows
// acceptStart. The member and the controller are set first, so listeners find both up to date.
void LiveSession::setPushing(bool pushing)
{
    m_bPushing = pushing;
    recordVideoManager::getInstance()->setIsInPushStreamingLogic(pushing);
    emit pushStateChanged(pushing);
}
