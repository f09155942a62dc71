/*
 * Takes one automatic recording run from the storyboard coordinator's request to its end, passing
 * requests and answers between the run's controller and the record session, the scene hub, the
 * narration player and the captions. A run goes through request, countdown, armed start, capture,
 * recorder ready and finish, and the callbacks along the way check the run's token against the run
 * guard, so that a late answer for another run is dropped. The guard has to be claimed before the
 * controller starts. Completion, cancellation and a refused start all end through endRun and then
 * restoreVisibilities, which give back the coordinator's run, the page lock and the visibility of
 * the scene's areas.
 */
#include "AutoRecordSession.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/studiopage/RecordNotices.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "SettingsDataManager.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/UserCacheManager.h"
#include "VyoSettings.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordController.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneSnapshotRules.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

#include <utility>

namespace {

// Used when the setting is absent, is not a whole number or lies outside 0 to
// kLongestDocumentPageBufferMs.
constexpr int kDefaultDocumentPageBufferMs = 200;
constexpr int kLongestDocumentPageBufferMs = 3000;
// A piece of 513 bytes passes and one of 512 fails. A file that does not exist has size 0 for
// QFileInfo, so it fails by the same test.
constexpr qint64 kSmallestValidPieceBytes = 513;
// The macro only marks the text for the translation tools. The lookup happens in
// onAutoRecordCancelled, which has to use the same "MainHandleUI" context or the translation is
// not found.
const char kArrangementNotice[] =
    QT_TRANSLATE_NOOP("MainHandleUI", "Unable to prepare automatic recording. Please check the arrangement and try again.");
// The presenter's own stop of a run.
const char kUserStopReason[] = "user-stop";

QMap<QString, QVariant> runReasonField(const QString &reason)
{
    return {{QStringLiteral("reason"), reason}};
}

CurrentSceneAutoRecordTraceContext autoRecordTokenContext(const CurrentSceneAutoRecordToken &token)
{
    return CurrentSceneAutoRecordTraceContext::forRequest(token, QString(), QString(), QString());
}

} // namespace

// The record session is a precondition: it is connected and called without a check, while the
// coordinator and the scene area may be null and are tested before use. The controller, the
// narration player and the subtitle session are children of this object and are deleted with it.
AutoRecordSession::AutoRecordSession(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_pRecordSession(parts.record)
    , m_pStoryboardCoordinator(parts.coordinator)
    , m_pSceneShowWidget(parts.sceneArea)
    , m_pAutoRecordController(new CurrentSceneAutoRecordController(nullptr, this))
    , m_pNarrationPlayer(new CurrentNarrationPlayer(this))
    , m_pSubtitleSession(new CurrentSceneSubtitleSession(this))
{
    using C = CurrentSceneAutoRecordController;
    // The scene area is tested at each caption, not once here, so without one the captions are
    // dropped and the run goes on.
    connect(m_pSubtitleSession, &CurrentSceneSubtitleSession::subtitleChanged, this, [this](const QString &text) {
        if (m_pSceneShowWidget)
            m_pSceneShowWidget->showCurrentSceneSubtitle(text);
    });
    connect(m_pSubtitleSession, &CurrentSceneSubtitleSession::subtitleHidden, this, [this] {
        if (m_pSceneShowWidget)
            m_pSceneShowWidget->clearCurrentSceneSubtitle();
    });
    if (m_pStoryboardCoordinator) {
        connect(m_pStoryboardCoordinator, &CurrentSceneStoryboardCoordinator::requestStartRecording, this,
                &AutoRecordSession::onAutoRecordStartRequested);
        // The coordinator's preparation lock leaves through the same signal as the run's own lock,
        // so the page has a single signal to follow for both phases.
        connect(m_pStoryboardCoordinator, &CurrentSceneStoryboardCoordinator::preparationLockChanged, this,
                &AutoRecordSession::interactionLockRequested);
        connect(m_pStoryboardCoordinator, &CurrentSceneStoryboardCoordinator::requestCancelRecording, this,
                &AutoRecordSession::onCancelRequested);
    }
    connect(m_pAutoRecordController, &C::requestCountdown, this, &AutoRecordSession::onAutoRecordCountdownRequested);
    connect(m_pAutoRecordController, &C::requestStartRecording, this, &AutoRecordSession::armAutoRecordStart);
    connect(m_pAutoRecordController, &C::requestFinishRecording, this, &AutoRecordSession::finishAutoRecording);
    connectHub();
    connectNarration();
    // Both failure signals end in the handler for a cancel; the flag tells it whether recording
    // had begun, which the guard needs to choose between a reset and a pause.
    connect(m_pAutoRecordController, &C::beforeRecordingFailed, this,
            [this](const QString &reason) { onAutoRecordCancelled(false, reason); });
    connect(m_pAutoRecordController, &C::afterRecordingFailed, this,
            [this](const QString &reason) { onAutoRecordCancelled(true, reason); });
    connect(m_pAutoRecordController, &C::cancelled, this, &AutoRecordSession::onAutoRecordCancelled);
    connect(m_pAutoRecordController, &C::completed, this, &AutoRecordSession::onCompleted);

    connect(m_pRecordSession, &RecordSession::autoRecordCountdownEnded, this, &AutoRecordSession::onCountdownEnded);
    connect(m_pRecordSession, &RecordSession::autoRecordStartChecked, this, &AutoRecordSession::checkAutoRecordStart);
    connect(m_pRecordSession, &RecordSession::autoRecordStartIgnored, this, [this] {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-start-ignored"), currentContext(),
                                             runReasonField(QStringLiteral("auto-record-no-longer-active")));
    });
    connect(m_pRecordSession, &RecordSession::autoRecordCaptureStarted, this, &AutoRecordSession::onCaptureStarted);
    // A stop that arrives once finishing has begun is ignored, because finishAutoRecording is
    // already closing the piece and will report its result.
    connect(m_pRecordSession, &RecordSession::autoRecordUserStop, this, [this] {
        if (m_autoRecordRunGuard.isActive() && !m_autoRecordRunGuard.isFinishing())
            m_pAutoRecordController->cancel(QLatin1String(kUserStopReason));
    });
}

// The controller's requests go to the scene as hub signals; the scene's
// answers come back to the controller.
void AutoRecordSession::connectHub()
{
    using C = CurrentSceneAutoRecordController;
    // Requests are joined signal to signal, so the controller needs no knowledge of the hub.
    // Adding a new request means adding its answer below as well, or the controller would wait for
    // something that never reaches it.
    BridgeConnector *hub = BridgeConnector::getInstance();
    C *controller = m_pAutoRecordController;
    connect(controller, &C::requestApplyChannelStates, hub, &BridgeConnector::signalApplyCurrentSceneChannelStates);
    connect(controller, &C::requestResetMedia, hub, &BridgeConnector::signalResetCurrentSceneMedia);
    connect(controller, &C::requestPlayMedia, hub, &BridgeConnector::signalPlayCurrentSceneMedia);
    connect(controller, &C::requestStopMedia, hub, &BridgeConnector::signalStopCurrentSceneMedia);
    connect(controller, &C::requestCancelMediaSession, hub, &BridgeConnector::signalCancelCurrentSceneMediaSession);
    connect(hub, &BridgeConnector::signalCurrentSceneChanged, controller, &C::onSceneChanged);
    connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplied, controller, &C::onChannelStateApplied);
    connect(hub, &BridgeConnector::signalCurrentSceneChannelStateApplyFailed, controller,
            &C::onChannelStateApplyFailed);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaReset, controller, &C::onMediaReset);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaStarted, controller, &C::onMediaStarted);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaStopped, controller, &C::onMediaStopped);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaFinished, controller, &C::onMediaFinished);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaFailed, controller, &C::onMediaFailed);
    connect(hub, &BridgeConnector::signalCurrentSceneMediaSessionReleased, controller, &C::onMediaSessionReleased);
}

// Only the run's own playbacks (owner 2) reach the controller and the captions.
void AutoRecordSession::connectNarration()
{
    using C = CurrentSceneAutoRecordController;
    using P = CurrentNarrationPlayer;
    using Owner = CurrentNarrationPlaybackOwner;
    C *controller = m_pAutoRecordController;
    CurrentSceneSubtitleSession *session = m_pSubtitleSession;
    connect(controller, &C::requestPlayNarration, this, &AutoRecordSession::onNarrationRequested);
    connect(controller, &C::requestStopNarration, m_pNarrationPlayer, [this] { m_pNarrationPlayer->stopPlayback(); });
    connect(m_pNarrationPlayer, &P::playbackPositionChanged, session, &CurrentSceneSubtitleSession::onNarrationPosition);
    connect(m_pNarrationPlayer, &P::playbackStarted, this,
            [controller](Owner owner, const CurrentSceneAutoRecordToken &token, const QString &assetId) {
                if (owner == Owner::AutoRecord)
                    controller->onNarrationStarted(token, assetId);
            });
    // The captions end with the run's narration, then the controller hears of it.
    const auto ended = [controller, session](auto report) {
        // Builds one slot for each of the three endings. The report is the controller method to
        // call, and the trailing pack carries whatever further arguments the signal has, such as
        // the reason of a failure, so the same body fits signals of different length.
        return [controller, session, report](Owner owner, const CurrentSceneAutoRecordToken &token,
                                             const QString &assetId, auto... rest) {
            if (owner != Owner::AutoRecord)
                return;
            // Done before the report because the controller's handler may lead straight to the
            // next narration, whose captions must not be ended by this one.
            session->onNarrationState(owner, token, assetId);
            (controller->*report)(token, assetId, rest...);
        };
    };
    connect(m_pNarrationPlayer, &P::playbackStopped, this, ended(&C::onNarrationStopped));
    connect(m_pNarrationPlayer, &P::playbackFinished, this, ended(&C::onNarrationFinished));
    connect(m_pNarrationPlayer, &P::playbackFailed, this, ended(&C::onNarrationFailed));
}

// The value is read anew for each run, so a changed setting counts from the next start. "450"
// gives 450 and "0" is accepted as no buffer, while "-1", "3001", "abc" and an empty value all
// give 200.
int AutoRecordSession::documentPageBufferMs()
{
    const QVariant value = VyoSettings::instance()->getSettings(QStringLiteral("AutoRecord/DocumentPageBufferMs"));
    bool ok = false;
    const int ms = value.toString().toInt(&ok);
    return ok && ms >= 0 && ms <= kLongestDocumentPageBufferMs ? ms : kDefaultDocumentPageBufferMs;
}

CurrentSceneAutoRecordTraceContext AutoRecordSession::currentContext() const
{
    return autoRecordTokenContext(m_pAutoRecordController->currentToken());
}

// The search goes through all descendants of the page that exist at this moment; a list created
// later has to be locked by another call. The page must not be null.
void AutoRecordSession::lockAreaLists(QWidget *page, bool locked) const
{
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    for (SceneNavigateWidget *scenes : page->findChildren<SceneNavigateWidget *>())
        scenes->setAutoRecordActive(locked);
    for (ContentManagerWidget *panel : page->findChildren<ContentManagerWidget *>())
        panel->setAutoRecordLocked(locked);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("interaction-lock-changed"),
                                      CurrentSceneAutoRecordTraceContext::forRequest(token, QString(), QString(), QString()),
                                      {{QStringLiteral("locked"), locked}});
}

// The guard is claimed under the generation the controller is expected to issue next, one above
// its current one: with the current token at 4, the run is claimed as 5. If the controller counted
// differently, the tokens it hands out later would not be those of the claimed run.
void AutoRecordSession::onAutoRecordStartRequested(const CurrentSceneStoryboardScript &script, const QString &runId)
{
    const QString refused = tr("Unable to start automatic recording. Please try again.");
    const qint64 generation = m_pAutoRecordController->currentToken().generation + 1;
    CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext({runId, generation, -1});
    context.scriptVersion = script.scriptVersion;
    context.sceneId = script.sceneId;
    // A run is already active. The new request is released with a message, and since nothing has
    // been locked or stored yet, the active run keeps its lock, its expected size and its held
    // visibilities.
    if (!m_autoRecordRunGuard.begin(runId, generation)) {
        if (m_pStoryboardCoordinator)
            m_pStoryboardCoordinator->releaseRecordingRun(runId, refused);
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("main-flow-start-rejected"), context,
                                             runReasonField(QStringLiteral("flow-active")));
        return;
    }
    // Kept for checkAutoRecordStart, which compares it with the settings just before the capture.
    m_expectedOutputSize = script.storyboard.sceneSnapshot.outputSize;
    // Has to come before the controller starts, since the run changes visibility for its segments
    // and the snapshot must show the state before that.
    holdVisibilities(script.sceneId);
    emit interactionLockRequested(true);
    m_pRecordSession->setAutoRecordRun(true);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("main-flow-start"), context);
    const int bufferMs = documentPageBufferMs();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("document-page-buffer-configured"), context,
                                      {{QStringLiteral("bufferMs"), bufferMs}});
    // The controller may fail or cancel inside start(), and its signals then end the run through
    // onAutoRecordCancelled before the call returns. An inactive guard shows that this has
    // happened, so the run is not ended a second time below.
    if (m_pAutoRecordController->start(script, runId, bufferMs) || !m_autoRecordRunGuard.isActive())
        return;
    endRun(refused);
    restoreVisibilities();
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("main-flow-start-failed"), context,
                                         runReasonField(QStringLiteral("controller-start-rejected")));
}

void AutoRecordSession::onAutoRecordCountdownRequested(const CurrentSceneAutoRecordToken &token)
{
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    if (!m_autoRecordRunGuard.beginCountdown(token)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("countdown-request-ignored"), context,
                                             runReasonField(QStringLiteral("flow-not-current")));
        return;
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("countdown-flow-start"), context);
    // The coordinator has to confirm that its preparation still belongs to this run id. If it does
    // not, or there is no coordinator, the run is cancelled before any countdown is shown.
    if (!m_pStoryboardCoordinator || !m_pStoryboardCoordinator->onPreparationDialogFinished(token.runId)) {
        cancelRun(QStringLiteral("preparation-no-longer-current"));
        return;
    }
    // Stored before the countdown starts, because onCountdownEnded receives no token and has to
    // know which run the countdown was for.
    m_countdownToken = token;
    if (!m_pRecordSession->startAutoRecordCountdown())
        m_pAutoRecordController->onCountdownFailed(token, QStringLiteral("record-environment-unavailable"));
}

// Cancelling the controller normally brings its own cancelled signal, which already ends the run.
// The direct call covers a controller that had nothing to cancel and stayed silent; after a normal
// cancel it finds the guard inactive and returns at once.
void AutoRecordSession::cancelRun(const QString &reason)
{
    m_pAutoRecordController->cancel(reason);
    onAutoRecordCancelled(false, reason);
}

void AutoRecordSession::onCountdownEnded()
{
    // A countdown can outlive its run. The stored token no longer matches the guard then, and the
    // end is only traced.
    if (m_autoRecordRunGuard.matches(m_countdownToken)) {
        m_pAutoRecordController->onCountdownCompleted(m_countdownToken);
        return;
    }
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("countdown-callback-ignored"), currentContext(),
                                         runReasonField(QStringLiteral("auto-record-no-longer-active")));
}

void AutoRecordSession::armAutoRecordStart(const CurrentSceneAutoRecordToken &token)
{
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    if (!m_autoRecordRunGuard.armStart(token)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-start-arm-ignored"), context,
                                             runReasonField(QStringLiteral("flow-not-current")));
        return;
    }
    // Set before the plate audio begins, so the pending start is in place for whatever the audio
    // leads to. A cancel takes it back in onAutoRecordCancelled.
    m_pRecordSession->setAutoStartPending(true);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-start-armed"), context);
    m_pRecordSession->playRecordPlateAudio(true);
}

// The run's piece starts only while the run is the coordinator's and the
// output is still the size the script was made for.
void AutoRecordSession::checkAutoRecordStart(bool &proceed)
{
    // The answer goes back through the reference, so the signal has to be delivered directly, in
    // the sender's thread. The flag is written only to refuse; when both checks pass, the sender's
    // own value stands. The output size is compared only for a run the coordinator still
    // recognises.
    const QString runId = m_pAutoRecordController->currentToken().runId;
    QString reason;
    if (!m_pStoryboardCoordinator || !m_pStoryboardCoordinator->isCurrentRun(runId))
        reason = QStringLiteral("recording-run-revoked");
    else if (storyboardOutputSizeFromSettings() != m_expectedOutputSize)
        reason = QStringLiteral("recording-output-size-changed");
    if (reason.isEmpty())
        return;
    proceed = false;
    cancelRun(reason);
}

void AutoRecordSession::onCaptureStarted(bool started, const QString &reason, const QString &pieceFile, int errorCode)
{
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    // Drops a capture result the guard does not accept for the current token. After this line the
    // guard knows whether the capture really began.
    if (!m_autoRecordRunGuard.completeStart(token, started))
        return;
    if (!started) {
        QMap<QString, QVariant> fields = runReasonField(reason);
        // Zero means that no code was given, so the field is left out of the trace.
        if (errorCode != 0)
            fields.insert(QStringLiteral("errorCode"), errorCode);
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-capture-failed"), context, fields);
        m_pAutoRecordController->onRecordingFailed(token, reason);
        return;
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-capture-started"), context);
    if (m_pStoryboardCoordinator)
        m_pStoryboardCoordinator->trackAutoRecordStart(token.runId);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-backend-ready-wait"), context);
    // Removes a connection left from an earlier capture, so that at most one ready handler exists.
    disconnect(m_connRecordingReady);
    // Connected before isPieceReady is asked: the other way round, an answer arriving between the
    // question and the connection would be lost. The path comparison keeps out the ready signals
    // of other pieces.
    m_connRecordingReady = connect(recordVideoManager::getInstance(), &recordVideoManager::recordingReady, this,
                                   [this, token, pieceFile](const QString &filePath) {
                                       if (filePath == pieceFile)
                                           onRecordingReady(token);
                                   });
    // The recorder may have answered before the capture's start reached here.
    if (recordVideoManager::getInstance()->isPieceReady(pieceFile)) {
        onRecordingReady(token);
        return;
    }
    // The timer is never stopped. If the recorder answered in time, or the run has ended,
    // isStartingRecording is false when it fires and nothing happens; the token is captured by
    // value, so a later run is not taken for this one.
    QTimer::singleShot(m_readyTimeoutMs, this, [this, token] { onRecordingReadyTimeout(token); });
}

// Decides between the ready signal and the timeout. The first to arrive moves the controller out
// of StartingRecording, and the second then finds the state changed.
bool AutoRecordSession::isStartingRecording(const CurrentSceneAutoRecordToken &token) const
{
    return m_autoRecordRunGuard.matches(token)
        && m_pAutoRecordController->state() == CurrentSceneAutoRecordController::StartingRecording;
}

void AutoRecordSession::onRecordingReady(const CurrentSceneAutoRecordToken &token)
{
    if (!isStartingRecording(token))
        return;
    disconnect(m_connRecordingReady);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-backend-ready"), autoRecordTokenContext(token));
    m_pAutoRecordController->onRecordingStarted(token);
}

void AutoRecordSession::onRecordingReadyTimeout(const CurrentSceneAutoRecordToken &token)
{
    if (!isStartingRecording(token))
        return;
    disconnect(m_connRecordingReady);
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-backend-ready-timeout"),
                                         autoRecordTokenContext(token));
    // The controller is told first, so that the run can be ended through its failure signal before
    // the dialog appears.
    m_pAutoRecordController->onRecordingFailed(token, QStringLiteral("recording-backend-ready-timeout"));
    m_pRecordSession->notices()->showAutoRecordFailedDialog();
}

void AutoRecordSession::finishAutoRecording(const CurrentSceneAutoRecordToken &token)
{
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    // From here the guard counts as finishing, which makes a user stop ignored and sends a cancel
    // down the short branch of onAutoRecordCancelled.
    if (!m_autoRecordRunGuard.beginFinish(token)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-finalize-ignored"), context,
                                             runReasonField(QStringLiteral("flow-not-current")));
        return;
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-start"), context);
    // The piece has to be closed before its size is judged, since lastPieceIsValid looks at the
    // last entry of the recorder's list and at the file on disk.
    endCapturedPiece();
    const bool valid = lastPieceIsValid();
    const QString reason = valid ? QString() : QStringLiteral("recording-file-invalid");
    if (valid)
        CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-succeeded"), context);
    else
        CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-failed"), context, runReasonField(reason));
    m_pAutoRecordController->onRecordingFinished(token, valid, reason);
    if (!valid)
        m_pRecordSession->notices()->showAutoRecordFailedDialog();
}

// The run's own pause: the timer stops, the piece closes and, when it holds
// anything, the clip page opens on it as after a manual pause.
void AutoRecordSession::endCapturedPiece()
{
    // Set before the pause, so that slotPauseRecord already runs with this state. The run itself
    // stays on until endRun switches it off.
    m_pRecordSession->setAutoRecordRun(true, true);
    m_pRecordSession->slotPauseRecord();
}

bool AutoRecordSession::lastPieceIsValid() const
{
    const auto pieces = recordVideoManager::getInstance()->getVideoFileList();
    // The empty test comes first because last() must not be called on an empty list. With no
    // pieces at all the run counts as invalid.
    return !pieces.isEmpty() && QFileInfo(pieces.last().filePath).size() >= kSmallestValidPieceBytes;
}

void AutoRecordSession::onCancelRequested(const QString &runId)
{
    // A revocation naming another run id, or arriving when no run is active, must not touch the
    // current run.
    if (!m_autoRecordRunGuard.isActive() || runId != m_pAutoRecordController->currentToken().runId)
        return;
    cancelRun(QStringLiteral("preparation-revoked"));
}

// The common way out for failures, user stops and revoked runs. The guard check makes a repeated
// call harmless, which cancelRun relies on.
void AutoRecordSession::onAutoRecordCancelled(bool recordingStarted, const QString &reason)
{
    if (!m_autoRecordRunGuard.isActive())
        return;
    disconnect(m_connRecordingReady);
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    // finishAutoRecording is already closing the piece and shows its own dialog for an invalid
    // file, so this branch only releases the run, with no message, and does not pause or notify
    // again.
    if (m_autoRecordRunGuard.isFinishing()) {
        endRun(QString());
        restoreVisibilities();
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-finalize-terminal"), context,
                                             runReasonField(reason));
        return;
    }
    // The guard weighs the token and the flag and names the outcome; with NotTerminated the run is
    // left exactly as it was.
    const int outcome = m_autoRecordRunGuard.terminate(token, recordingStarted);
    if (outcome == CurrentSceneAutoRecordRunGuard::NotTerminated)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-termination"), context,
                                      {{QStringLiteral("reason"), reason},
                                       {QStringLiteral("recordingStarted"), recordingStarted}});
    // Without this, a start armed before the cancel could still begin a capture after the run is
    // over.
    m_pRecordSession->setAutoStartPending(false);
    m_pNarrationPlayer->stopPlayback();
    // Read before endRun releases the run. The controller's own text is used when it has failed
    // and has one; a plain cancel, or a failure without text, gets the general notice.
    const bool failed = m_pAutoRecordController->state() == CurrentSceneAutoRecordController::Failed;
    const QString message = failed ? m_pAutoRecordController->failureMessage() : QString();
    const QString notice = message.isEmpty() ? QCoreApplication::translate("MainHandleUI", kArrangementNotice) : message;
    // Comes before the pause below, so a user stop signalled during that pause finds the guard
    // inactive and does not cancel again.
    endRun(notice);
    // The road is the page's again: a capture ends as a manual pause does.
    if (outcome == CurrentSceneAutoRecordRunGuard::TerminatedBeforeCapture) {
        // No capture had begun, so there is no piece to close and the session is reset instead of
        // paused.
        m_pRecordSession->stopRecordingOrReset();
        restoreVisibilities();
        return;
    }
    m_pRecordSession->slotPauseRecord();
    restoreVisibilities();
    // Paused by anything but the presenter's stop: the page says why.
    if (reason != QLatin1String(kUserStopReason))
        m_pRecordSession->notices()->showAutoRecordInterruptedDialog(notice);
}

void AutoRecordSession::onCompleted()
{
    // Copied before endRun, so the trace names the finished run whatever the release sets off.
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    endRun(QString());
    restoreVisibilities();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-preview-entered"), autoRecordTokenContext(token));
}

// The run shows and hides areas for its segments; the presenter's own
// visibility comes back once its last piece is closed, however it ends.
void AutoRecordSession::holdVisibilities(const QString &sceneId)
{
    // Cleared first, so that a scene that cannot be read leaves an empty map and
    // restoreVisibilities then changes nothing.
    m_visibleBeforeRun.clear();
    m_runSceneId = sceneId;
    SceneData scene;
    if (!EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene))
        return;
    // qAsConst keeps the loop from detaching the shared container and copying it.
    for (const ChannelData &channel : qAsConst(scene.channels))
        m_visibleBeforeRun.insert(channel.channelId, channel.visible);
}

void AutoRecordSession::restoreVisibilities()
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Moves the map out and leaves the member empty, so a second call restores nothing, and
    // handlers of the signal below cannot disturb the loop.
    const QHash<QString, bool> before = std::exchange(m_visibleBeforeRun, {});
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        ChannelData channel;
        int sceneIndex = -1;
        int channelIndex = -1;
        // Skips a channel that is gone or already as it was. One held as visible and left hidden
        // by the run is shown again; one still visible causes no write and no signal.
        // verifyBaseData comes last and fills in the two indexes the write needs.
        if (!store->getChannelData(m_runSceneId, it.key(), channel) || channel.visible == it.value()
            || !store->verifyBaseData(m_runSceneId, sceneIndex, it.key(), channelIndex))
            continue;
        store->setChannelVisible(sceneIndex, channelIndex, it.value());
        emit hub->signalChannelVisibilityChanged(m_runSceneId, it.key(), it.value());
    }
}

// The single release point of a run. The id is copied before the guard is reset, and the unlock is
// sent last, so a handler that starts another run at once finds the guard free and the record
// session out of its automatic state. An empty message releases the run without a notice.
void AutoRecordSession::endRun(const QString &message)
{
    const QString runId = m_autoRecordRunGuard.runId;
    m_pSubtitleSession->clear();
    if (m_pStoryboardCoordinator)
        m_pStoryboardCoordinator->releaseRecordingRun(runId, message);
    m_autoRecordRunGuard.reset();
    m_pRecordSession->setAutoRecordRun(false);
    emit interactionLockRequested(false);
}

void AutoRecordSession::onNarrationRequested(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                             const CurrentSceneRuntimeNarration &narration)
{
    // An empty path stands for every way the lookup can fail: no cache folder for the user, or an
    // asset the store does not find. Both tests below rely on it.
    const QString cacheDir = UserCacheManager::instance()->currentUserCacheDir();
    QString filePath;
    if (!cacheDir.isEmpty()) {
        CurrentNarrationAssetStore store(cacheDir + QStringLiteral("/current-scene-auto-record"));
        if (store.findByAssetId(assetId).success)
            filePath = store.audioFilePath(assetId);
    }
    // Captions are prepared before playback so that the first position report finds them ready. A
    // narration that does not require them clears what the previous one left.
    if (!filePath.isEmpty() && narration.subtitleMode == CurrentSceneSubtitleMode::Required)
        m_pSubtitleSession->start(token, assetId, narration.subtitleCues,
                                  SettingsDataManager::Instance()->isBurnSubtitleEnabled());
    else
        m_pSubtitleSession->clear();
    // With an empty path the player is not asked at all. A refusal by the player falls through to
    // the same failure.
    if (!filePath.isEmpty() && m_pNarrationPlayer->playForRun(token, assetId, filePath))
        return;
    m_pSubtitleSession->clear();
    // Reported directly because no playback began, so the controller does not wait for a start
    // that will not come.
    m_pAutoRecordController->onNarrationFailed(token, assetId, QStringLiteral("narration-play-start-failed"));
}
