/*
 * Carries an automatic recording of the current scene from request to release. The coordinator's
 * request opens a run in the guard; the controller then asks for countdown, capture, narration and
 * finish, and this class passes those requests to the record session, the player and the scene.
 * Answers go back with a token, and the guard turns down steps that no longer fit the run.
 * Success, failure and cancellation of an opened run lead to endRun, which frees the coordinator,
 * the guard, the record session and the interaction lock.
 */
#include "AutoRecordSession.h"

#include "BridgeConnector.h"
#include "RecordNotices.h"
#include "RecordSession.h"
#include "SettingsDataManager.h"
#include "UserCacheManager.h"
#include "recordmanager/recordVideoManager.h"
#include "sceneshow/CSceneShowWidget.h"
#include "storyboard/CurrentNarrationAssetStore.h"
#include "storyboard/CurrentNarrationPlayer.h"
#include "storyboard/CurrentSceneAutoRecordController.h"
#include "storyboard/CurrentSceneAutoRecordTrace.h"
#include "storyboard/CurrentSceneStoryboardCoordinator.h"
#include "storyboard/CurrentSceneSubtitleSession.h"

#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {

constexpr int kDefaultDocumentPageBufferMs = 200;
// A last piece of 512 bytes counts as a failed recording; 513 passes.
constexpr qint64 kSmallestValidPieceBytes = 513;

CurrentSceneAutoRecordTraceContext autoRecordTokenContext(const CurrentSceneAutoRecordToken &token)
{
    return CurrentSceneAutoRecordTraceContext::forRequest(token, QString(), QString(), QString());
}

} // namespace

// parts.record has to be set, since it is used here and later without a test. The coordinator and
// the scene area may be null, but without a coordinator a countdown request is answered with a
// cancel. The controller, player and subtitle session are children of this object and are deleted
// with it.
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
        // The preparation lock and the run's own lock leave through the same signal, so a receiver
        // cannot tell them apart.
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
    connect(m_pAutoRecordController, &C::beforeRecordingFailed, this,
            [this](const QString &reason) { onAutoRecordCancelled(false, reason); });
    connect(m_pAutoRecordController, &C::afterRecordingFailed, this,
            [this](const QString &reason) { onAutoRecordCancelled(true, reason); });
    connect(m_pAutoRecordController, &C::cancelled, this, &AutoRecordSession::onAutoRecordCancelled);
    connect(m_pAutoRecordController, &C::completed, this, &AutoRecordSession::onCompleted);

    connect(m_pRecordSession, &RecordSession::autoRecordCountdownEnded, this, &AutoRecordSession::onCountdownEnded);
    connect(m_pRecordSession, &RecordSession::autoRecordCaptureStarted, this, &AutoRecordSession::onCaptureStarted);
    // Once the run is finishing, finishAutoRecording stops the recording itself, so a further stop
    // must not turn the finish into a cancel.
    connect(m_pRecordSession, &RecordSession::autoRecordUserStop, this, [this] {
        if (m_autoRecordRunGuard.isActive() && !m_autoRecordRunGuard.isFinishing())
            m_pAutoRecordController->cancel(QStringLiteral("user-stop"));
    });
}

// The controller's requests go to the scene as hub signals; the scene's
// answers come back to the controller.
void AutoRecordSession::connectHub()
{
    using C = CurrentSceneAutoRecordController;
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
    // The captions hear of the end first, because the controller may answer at once with the next
    // narration, whose captions onNarrationRequested then starts.
    connect(m_pNarrationPlayer, &P::playbackStopped, this,
            [controller, session](Owner owner, const CurrentSceneAutoRecordToken &token, const QString &assetId) {
                if (owner != Owner::AutoRecord)
                    return;
                session->onNarrationState(owner, token, assetId);
                controller->onNarrationStopped(token, assetId);
            });
    connect(m_pNarrationPlayer, &P::playbackFinished, this,
            [controller, session](Owner owner, const CurrentSceneAutoRecordToken &token, const QString &assetId) {
                if (owner != Owner::AutoRecord)
                    return;
                session->onNarrationState(owner, token, assetId);
                controller->onNarrationFinished(token, assetId);
            });
    connect(m_pNarrationPlayer, &P::playbackFailed, this,
            [controller, session](Owner owner, const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                  const QString &errorCode) {
                if (owner != Owner::AutoRecord)
                    return;
                session->onNarrationState(owner, token, assetId);
                controller->onNarrationFailed(token, assetId, errorCode);
            });
}

// Reads the setting at each call, so a changed entry takes effect with the next run. An entry of
// 350 gives 350; no entry, or a text such as abc, gives 200.
int AutoRecordSession::documentPageBufferMs()
{
    const QVariant value = QSettings().value(QStringLiteral("AutoRecord/DocumentPageBufferMs"));
    bool ok = false;
    const int ms = value.toInt(&ok);
    return value.isValid() && ok ? ms : kDefaultDocumentPageBufferMs;
}

// Opens a run in a fixed order: guard, lock, record session mode, controller. start() may send
// requests before it returns, and those need the first three in place.
void AutoRecordSession::onAutoRecordStartRequested(const CurrentSceneStoryboardScript &script, const QString &runId)
{
    const QString refused = tr("Unable to start automatic recording. Please try again.");
    // The generation after the controller's current one, 5 if its token says 4. The guard is
    // opened with it before start() runs, so start() has to arrive at the same number.
    const qint64 generation = m_pAutoRecordController->currentToken().generation + 1;
    if (!m_autoRecordRunGuard.begin(runId, generation)) {
        // endRun is not used for a refused run: it would reset the guard and lift the lock of a
        // run that may still be active.
        if (m_pStoryboardCoordinator)
            m_pStoryboardCoordinator->releaseRecordingRun(runId, refused);
        return;
    }
    emit interactionLockRequested(true);
    m_pRecordSession->setAutoRecordRun(true);
    const int bufferMs = documentPageBufferMs();
    CurrentSceneAutoRecordToken token{runId, generation, -1};
    CurrentSceneAutoRecordTrace::info(QStringLiteral("main-flow-start"), autoRecordTokenContext(token));
    CurrentSceneAutoRecordTrace::info(QStringLiteral("document-page-buffer-configured"), autoRecordTokenContext(token),
                                      {{QStringLiteral("bufferMs"), bufferMs}});
    if (m_pAutoRecordController->start(script, runId, bufferMs))
        return;
    // start() may have failed through a signal that already ended the run. The guard then no
    // longer matches, and the run is not released twice.
    if (m_autoRecordRunGuard.matches(token))
        endRun(refused);
}

// Moves a prepared run into the countdown. The guard is asked last, so it enters the countdown
// only if the coordinator still holds this run as current.
void AutoRecordSession::onAutoRecordCountdownRequested(const CurrentSceneAutoRecordToken &token)
{
    if (!m_pStoryboardCoordinator || !m_pStoryboardCoordinator->isCurrentRun(token.runId)
        || !m_autoRecordRunGuard.beginCountdown(token)) {
        m_pAutoRecordController->cancel(QStringLiteral("preparation-no-longer-current"));
        return;
    }
    m_pStoryboardCoordinator->onPreparationDialogFinished(token.runId);
    // Kept because onCountdownEnded gets no token, and set before the countdown starts so that an
    // immediate end finds the right one.
    m_countdownToken = token;
    if (!m_pRecordSession->startAutoRecordCountdown())
        m_pAutoRecordController->onCountdownFailed(token, QStringLiteral("record-environment-unavailable"));
}

// An end that arrives after its run was released or replaced fails the match and has no effect.
void AutoRecordSession::onCountdownEnded()
{
    if (m_autoRecordRunGuard.matches(m_countdownToken))
        m_pAutoRecordController->onCountdownCompleted(m_countdownToken);
}

void AutoRecordSession::armAutoRecordStart(const CurrentSceneAutoRecordToken &token)
{
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    if (!m_autoRecordRunGuard.armStart(token)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-start-arm-ignored"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("flow-not-current")}});
        return;
    }
    // Set before the plate audio starts, since a capture report coming back from inside that call
    // would otherwise be dropped as unexpected.
    m_bAutoRecordStartPending = true;
    m_countdownToken = token;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-start-armed"), context);
    m_pRecordSession->playRecordPlateAudio(true);
}

void AutoRecordSession::onCaptureStarted(bool started, const QString &reason)
{
    // Reads and clears the flag in one step, so one armed start accepts one report. A second
    // report, or one that follows a cancel, is traced and dropped.
    if (!std::exchange(m_bAutoRecordStartPending, false)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-start-ignored"),
                                             autoRecordTokenContext(m_countdownToken));
        return;
    }
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    if (!m_autoRecordRunGuard.completeStart(token, started))
        return;
    if (!started) {
        m_pAutoRecordController->onRecordingFailed(token, reason);
        return;
    }
    if (m_pStoryboardCoordinator)
        m_pStoryboardCoordinator->trackAutoRecordStart(token.runId);
    m_pAutoRecordController->onRecordingStarted(token);
}

// Stops the recording, judges the file and gives the controller the verdict. beginFinish comes
// first, so that a user stop or a cancel arriving during these steps is treated as part of the
// finish.
void AutoRecordSession::finishAutoRecording(const CurrentSceneAutoRecordToken &token)
{
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    if (!m_autoRecordRunGuard.beginFinish(token)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("recording-finalize-ignored"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("flow-not-current")}});
        return;
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-start"), context);
    m_pRecordSession->setAutoRecordRun(true, true);
    m_pRecordSession->slotStopRecord();
    // Judged as soon as the stop returns, so slotStopRecord has to have listed the piece and
    // written it to disk by then.
    const bool valid = lastPieceIsValid();
    const QString reason = valid ? QString() : QStringLiteral("recording-file-invalid");
    if (valid)
        CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-succeeded"), context);
    else
        CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-finalize-failed"), context,
                                          {{QStringLiteral("reason"), reason}});
    m_pAutoRecordController->onRecordingFinished(token, valid, reason);
    if (!valid)
        m_pRecordSession->notices()->showAutoRecordFailedDialog();
}

// Looks at the last listed piece alone. An empty list fails before last() is called, and a missing
// file fails because QFileInfo gives its size as 0.
bool AutoRecordSession::lastPieceIsValid() const
{
    const auto pieces = recordVideoManager::getInstance()->getVideoFileList();
    return !pieces.isEmpty() && QFileInfo(pieces.last().filePath).size() >= kSmallestValidPieceBytes;
}

// A request whose run is not the controller's current one is ignored, so a late revoke cannot stop
// its successor.
void AutoRecordSession::onCancelRequested(const QString &runId)
{
    if (!m_autoRecordRunGuard.isActive() || runId != m_pAutoRecordController->currentToken().runId)
        return;
    m_pAutoRecordController->cancel(QStringLiteral("preparation-revoked"));
    // Called directly as well, so the teardown does not depend on cancel() emitting a signal. If
    // it did emit one, the guard decides whether this second pass does anything.
    onAutoRecordCancelled(false, QStringLiteral("preparation-revoked"));
}

// Common teardown for failures before and after the start of recording, for cancels and for a
// revoked preparation. The guard's outcome picks the path: nothing if the termination is not
// accepted, a stop if capture had begun, otherwise a stop or reset of the record session.
void AutoRecordSession::onAutoRecordCancelled(bool recordingStarted, const QString &reason)
{
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    const CurrentSceneAutoRecordTraceContext context = autoRecordTokenContext(token);
    // finishAutoRecording has taken over the stop and shows its own dialog for a bad file, so the
    // run is released without a message.
    if (m_autoRecordRunGuard.isFinishing()) {
        endRun(QString());
        return;
    }
    const int outcome = m_autoRecordRunGuard.terminate(token, recordingStarted);
    if (outcome == CurrentSceneAutoRecordRunGuard::NotTerminated)
        return;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("main-flow-terminated"), context,
                                         {{QStringLiteral("reason"), reason}});
    // A capture report still on its way for this run is now dropped by onCaptureStarted.
    m_bAutoRecordStartPending = false;
    m_pNarrationPlayer->stopPlayback();
    m_pSubtitleSession->clear();
    if (outcome == CurrentSceneAutoRecordRunGuard::TerminatedAfterCapture) {
        m_pRecordSession->setAutoRecordRun(true, true);
        m_pRecordSession->slotStopRecord();
        endRun(tr("Automatic recording interrupted"));
        return;
    }
    m_pRecordSession->setAutoRecordRun(true, true);
    m_pRecordSession->stopRecordingOrReset();
    // A stop by the user or a revoked preparation is not reported as a failure, so its message
    // stays empty. Another reason, such as record-environment-unavailable, shows the controller's
    // text.
    const QString message = m_pAutoRecordController->failureMessage();
    endRun(reason == QLatin1String("user-stop") || reason == QLatin1String("preparation-revoked") ? QString()
                                                                                                   : message);
}

void AutoRecordSession::onCompleted()
{
    // Taken before endRun, so the trace names the finished run whatever the release sets off.
    const CurrentSceneAutoRecordToken token = m_pAutoRecordController->currentToken();
    endRun(QString());
    CurrentSceneAutoRecordTrace::info(QStringLiteral("recording-preview-entered"), autoRecordTokenContext(token));
}

// The way out for a run the guard has accepted. The interaction lock is lifted last, when the
// guard is free and the record session has left the run mode, so a new start made in answer to
// that signal finds nothing left over.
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

// Finds the narration's audio in the user's cache and plays it under the run's token. A missing
// cache directory, an unknown asset and a refused playback end alike in onNarrationFailed; a
// successful start is reported by the player's signal instead.
void AutoRecordSession::onNarrationRequested(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                             const CurrentSceneRuntimeNarration &narration)
{
    const QString cacheDir = UserCacheManager::instance()->currentUserCacheDir();
    QString filePath;
    if (!cacheDir.isEmpty()) {
        CurrentNarrationAssetStore store(cacheDir + QStringLiteral("/current-scene-auto-record"));
        if (store.findByAssetId(assetId).success)
            filePath = store.audioFilePath(assetId);
    }
    // Captions start before the audio, so the first position report finds them ready. A narration
    // that does not require captions clears what the previous one left.
    if (!filePath.isEmpty() && narration.subtitleMode == CurrentSceneSubtitleMode::Required)
        m_pSubtitleSession->start(token, assetId, narration.subtitleCues,
                                  SettingsDataManager::Instance()->isBurnSubtitleEnabled());
    else
        m_pSubtitleSession->clear();
    if (!filePath.isEmpty() && m_pNarrationPlayer->playForRun(token, assetId, filePath))
        return;
    m_pSubtitleSession->clear();
    m_pAutoRecordController->onNarrationFailed(token, assetId, QStringLiteral("narration-play-start-failed"));
}
