/*
 * Connects the storyboard editor with the services behind it: scene sources, draft saving,
 * narration requests, previews and the worker that prepares an automatic recording. Opening takes
 * a snapshot of the scene, loads its draft and shows the window; edits then flow through the draft
 * keeper to disk, while narration answers are matched to the editor through a generation number.
 * Starting a recording locks the editor, holds the draft and sends a copy to the preparation
 * worker, whose result is either handed on or releases the run. The active run id outlives the
 * preparing phase, so both it and the run flag must be checked before new work begins.
 */
#include "CurrentSceneStoryboardCoordinator.h"

#include "CoreEngine.h"
#include "studiodesk/storyboard/CurrentAutoRecordPreparationDialog.h"
#include "studiodesk/storyboard/CurrentAutoRecordPreparationWorker.h"
#include "studiodesk/storyboard/CurrentNarrationAssetWorker.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneSnapshotRules.h"
#include "studiodesk/storyboard/CurrentSceneSourceRecoveryDialog.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardLoader.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMessages.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMetaTypes.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneTtsGateway.h"
#include "studiodesk/storyboard/CurrentSceneVoicePreviewPlayer.h"
#include "studiodesk/storyboard/CurrentSceneWorkerSnapshot.h"
#include "studiodesk/storyboard/StoryboardDraftKeeper.h"
#include "studiodesk/storyboard/StoryboardDurationProbes.h"
#include "studiodesk/storyboard/StoryboardEditorQuestions.h"
#include "studiodesk/storyboard/StoryboardNarrationPreviews.h"
#include "studiodesk/storyboard/StoryboardNarrationRequests.h"
#include "studiodesk/storyboard/StoryboardRunAnalytics.h"
#include "studiodesk/storyboard/StoryboardSceneSources.h"
#include "studiodesk/storyboard/StoryboardWorkerThread.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/UserCacheManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>
#include <QUuid>

namespace {

// The leading slash is needed, since the name is appended directly to the cache folder's path.
const char kStoryboardFolder[] = "/current-scene-auto-record";

QString coordinatorText(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardCoordinator", text);
}

QString newStoryboardId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Counted with QString::size, that is in UTF-16 units, so a character outside the basic plane uses
// up two.
const int kMaximumNarrationChars = 300;

}  // namespace

// Builds the helpers before the connections that need them. The meta types are registered first
// because signals queued between threads can only carry registered types, and the connection for
// stored audio is in place before asset recovery is queued on that worker.
CurrentSceneStoryboardCoordinator::CurrentSceneStoryboardCoordinator(QWidget *host, QObject *parent)
    : QObject(parent), m_hostWidget(host)
{
    registerCurrentSceneStoryboardMetaTypes();
    m_narrationPlayer = new CurrentNarrationPlayer(this);
    m_previews = new StoryboardNarrationPreviews(m_narrationPlayer, this);
    m_sources = new StoryboardSceneSources(this);
    connect(m_sources->probes(), &StoryboardDurationProbes::durationMeasured, this,
            &CurrentSceneStoryboardCoordinator::applyProbedDuration);

    const QString root = storyboardRootPath();
    m_workers = std::make_unique<StoryboardWorkerThread>(root, this);
    CurrentNarrationAssetWorker *assetWorker = m_workers->assetWorker();
    connect(assetWorker, &CurrentNarrationAssetWorker::storeFinished, this,
            &CurrentSceneStoryboardCoordinator::onNarrationAssetStored);
    m_requests = new StoryboardNarrationRequests(assetWorker, this);

    connect(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamChanged, this,
            [this](const QString &, int) { onCurrentTeamChanged(); });

    connect(m_workers->preparationWorker(), &CurrentAutoRecordPreparationWorker::finished, this,
            &CurrentSceneStoryboardCoordinator::onPreparationFinished);
    connect(&m_preparationWatchdog, &StoryboardPreparationWatchdog::stalled, this,
            &CurrentSceneStoryboardCoordinator::endStalledPreparation);

    m_requests->queueAssetRecovery(root);

    m_draft = new StoryboardDraftKeeper(this);
    connect(m_draft, &StoryboardDraftKeeper::saveDue, this, [this] {
        // A local copy, so that the save does not work on a document held by the keeper it is
        // updating.
        const CurrentSceneStoryboardDocument document = m_draft->document();
        saveDraft(document, true);
    });

    connectPreviewPlayers();

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The connection must be direct: the slot answers through a bool reference, which the sender
    // reads as soon as its emit returns.
    connect(hub, &BridgeConnector::signalRequestCurrentSceneStoryboardSwitch, this,
            &CurrentSceneStoryboardCoordinator::onSceneSwitchRequested, Qt::DirectConnection);
    connect(hub, &BridgeConnector::signalCurrentSceneChanged, this, &CurrentSceneStoryboardCoordinator::onCurrentSceneChanged);
    // Lengths reported from here take the same path as probed ones, so either source can fill in a
    // missing duration.
    connect(hub, &BridgeConnector::signalUpdateMediaDuration, this,
            [this](const QString &sourceId, int durationMs) { applyProbedDuration(sourceId, durationMs); });
    connect(hub, &BridgeConnector::signalUpdateSourceThumbnail, this,
            [this](const QString &sourceId, const QImage &image) { onSourceThumbnailUpdated(sourceId, image); });
}

// The players report to the previews, each with the editor as it is then.
void CurrentSceneStoryboardCoordinator::connectPreviewPlayers()
{
    connect(m_narrationPlayer, &CurrentNarrationPlayer::playbackStopped, this,
            [this](CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &, const QString &) {
                m_previews->onNarrationStopped(owner, m_editorWindow);
            });
    connect(m_narrationPlayer, &CurrentNarrationPlayer::playbackFailed, this,
            [this](CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &, const QString &assetId,
                   const QString &errorCode) { m_previews->onNarrationFailed(owner, assetId, errorCode, m_editorWindow); });
    CurrentSceneVoicePreviewPlayer *voices = m_previews->voicePlayer();
    // A started voice needs the full scope, with its generation number, while the ending signals
    // below need only the window.
    connect(voices, &CurrentSceneVoicePreviewPlayer::playbackStarted, this,
            [this](quint64 session, const QString &voiceId) { m_previews->onVoiceStarted(session, voiceId, editorScope()); });
    const auto ended = [this](quint64 session, const QString &) { m_previews->onVoiceEnded(session, m_editorWindow); };
    connect(voices, &CurrentSceneVoicePreviewPlayer::playbackStopped, this, ended);
    connect(voices, &CurrentSceneVoicePreviewPlayer::playbackFinished, this, ended);
    connect(voices, &CurrentSceneVoicePreviewPlayer::playbackFailed, this,
            [this](quint64 session, const QString &voiceId, const QString &errorCode) {
                m_previews->onVoiceFailed(session, voiceId, errorCode, m_editorWindow);
            });
}

// Shuts down from the outside in. The cancel flag goes up first so that a running preparation can
// notice it, then the asset store is closed to late results and the generation is raised, and only
// then are the workers stopped.
CurrentSceneStoryboardCoordinator::~CurrentSceneStoryboardCoordinator()
{
    if (m_preparationControl)
        m_preparationControl->cancelled.store(true);
    if (m_preparationDialog)
        m_preparationDialog->finish();
    // From here on onNarrationAssetStored only traces a result as discarded and no longer touches
    // the draft.
    m_assetStoreOpen = false;
    ++m_editorGeneration;
    cancelPendingTtsRequests(QStringLiteral("coordinator-destroyed"));
    m_workers->shutDown(storyboardRootPath(), this);
}

void CurrentSceneStoryboardCoordinator::setEditorWindow(CurrentSceneStoryboardWindow *window)
{
    m_editorWindow = window;
}

// Swaps the speech gateway. Pending requests are cancelled while the old gateway is still set, and
// its signals are cut before the new one is connected, so an answer from the old one cannot reach
// the handlers. A null gateway is allowed and leaves the voice list in an error state.
void CurrentSceneStoryboardCoordinator::setTtsGateway(CurrentSceneTtsGateway *gateway)
{
    if (gateway == m_ttsGateway)
        return;
    cancelPendingTtsRequests(QStringLiteral("tts-gateway-changed"));
    if (m_ttsGateway)
        m_ttsGateway->disconnect(this);
    // With a gateway the error code is cleared; without one it is what the window is told at the
    // end of this method.
    m_requests->resetVoices(gateway ? QString() : QStringLiteral("TTS_CLIENT_NOT_CONFIGURED"));
    m_ttsGateway = gateway;
    m_requests->setGateway(gateway);
    if (gateway) {
        connect(gateway, &CurrentSceneTtsGateway::voicesSucceeded, this, &CurrentSceneStoryboardCoordinator::onVoicesSucceeded);
        connect(gateway, &CurrentSceneTtsGateway::synthesisSucceeded, this,
                &CurrentSceneStoryboardCoordinator::onSynthesisSucceeded);
        connect(gateway, &CurrentSceneTtsGateway::synthesisStageChanged, this,
                &CurrentSceneStoryboardCoordinator::onSynthesisStageChanged);
        connect(gateway, &CurrentSceneTtsGateway::requestFailed, this, &CurrentSceneStoryboardCoordinator::onTtsRequestFailed);
        return;
    }
    if (m_editorWindow)
        m_editorWindow->setVoiceListFailed(voicesErrorCode());
}

// Drops every pending speech request and stops a voice sample as well, as callers use it wherever
// the editor's present contents stop being valid.
void CurrentSceneStoryboardCoordinator::cancelPendingTtsRequests(const QString &reason)
{
    const int count = m_requests->cancelAll();
    stopVoicePreview();
    traceStoryboardRequestContext(QStringLiteral("tts-pending-requests-cancelled"),
                                  {{QStringLiteral("reason"), reason}, {QStringLiteral("requestCount"), count}});
}

QString CurrentSceneStoryboardCoordinator::storyboardRootPath()
{
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    // Without a cache folder the root must stay empty; appending the folder name alone would give
    // a path at the root of the file system.
    return cache.isEmpty() ? QString() : cache + QLatin1String(kStoryboardFolder);
}

// Names the user and team a run belongs to, as the storage root, a bar and the team id. With no
// team the id is 0, so user 42 without a cache folder gets "user 42|0".
QString CurrentSceneStoryboardCoordinator::identityKey() const
{
    QString team = SettingsDataManager::Instance()->getCurrentTeamId();
    if (team.isEmpty())
        team = QStringLiteral("0");
    QString owner = storyboardRootPath();
    // Without a cache folder the root is empty for everyone: the user still
    // tells one identity from another.
    if (owner.isEmpty())
        owner = QStringLiteral("user ") + QString::number(VyoEngine::CoreEngine::instance()->getUserId());
    return owner + QLatin1Char('|') + team;
}

void CurrentSceneStoryboardCoordinator::onCurrentTeamChanged()
{
    // The run is released before the key is renewed, so its closing trace line still carries the
    // hash of the identity it ran under.
    if (m_runActive)
        releaseRecordingRun(m_activeRunId, coordinatorText("Your account changed. Please try again."));
    m_runIdentityKey = identityKey();
}

// Writes a trace line with the run, operation and scene added. The identity goes in as a SHA-256
// hash, because the key contains a local path. During a run the team is the one the analytics
// hold, so a switch of team midway does not relabel its lines.
void CurrentSceneStoryboardCoordinator::traceStoryboardRequestContext(const QString &event,
                                                                      const QVariantMap &fields) const
{
    CurrentSceneAutoRecordTraceContext context;
    context.runId = m_activeRunId;
    context.operationId = m_editorOperationId;
    context.sceneId = m_editorSnapshot.sceneId;
    QVariantMap line = fields;
    line.insert(QStringLiteral("contextHash"),
                QString::fromLatin1(QCryptographicHash::hash(m_runIdentityKey.toUtf8(), QCryptographicHash::Sha256).toHex()));
    line.insert(QStringLiteral("teamId"),
                m_activeRunId.isEmpty() ? SettingsDataManager::Instance()->getCurrentTeamId() : m_analytics.teamId());
    CurrentSceneAutoRecordTrace::info(event, context, line);
}

// ---- the scene snapshot

QList<int> CurrentSceneStoryboardCoordinator::collectArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                                                       const CurrentSceneStoryboardSnapshot &snapshot) const
{
    return collectStoryboardArrangementIssues(document, snapshot, voices(), voicesErrorCode(), storyboardRootPath());
}

bool CurrentSceneStoryboardCoordinator::buildSceneSnapshot(CurrentSceneStoryboardSnapshot &snapshot,
                                                           CurrentSceneStoryboardDocument &document)
{
    return m_sources->build(m_editorSnapshot.sceneId, snapshot, document);
}

void CurrentSceneStoryboardCoordinator::onSourceThumbnailUpdated(const QString &sourceId, const QImage &image)
{
    // The image is offered to the sources even when the window is hidden; a null result means
    // there is nothing to redraw.
    const QImage scaled = m_sources->takeThumbnail(sourceId, image, m_editorSnapshot);
    if (!scaled.isNull() && m_editorWindow && m_editorWindow->isVisible())
        m_editorWindow->updateSourceThumbnail(sourceId, scaled);
}

QImage CurrentSceneStoryboardCoordinator::cachedThumbnail(const QString &sourceId) const
{
    return m_sources->cachedThumbnail(sourceId);
}

// ---- the draft

void CurrentSceneStoryboardCoordinator::scheduleAutosave(const CurrentSceneStoryboardDocument &document)
{
    if (document.sceneId.isEmpty())
        return;
    // The warning is refreshed only when the document belongs to the scene the editor holds, as
    // the comparison with its snapshot would mean nothing otherwise. The document is kept for
    // saving in either case.
    if (!isBusy() && m_editorWindow && document.sceneId == m_editorSnapshot.sceneId) {
        const bool blocked = hasContentAreaChanges(document, m_editorSnapshot) || hasArrangementIssues(document, m_editorSnapshot);
        m_editorWindow->setContentAreaChangePending(
            blocked, blocked ? coordinatorText("Content area changes must be handled before automatic recording.") : QString());
    }
    m_draft->keep(document);
}

// Writes the draft and reports whether it is on disk. It refuses while busy and for a document
// without a scene, so callers that are about to close or switch must treat false as a reason to
// stay.
bool CurrentSceneStoryboardCoordinator::saveDraft(const CurrentSceneStoryboardDocument &document, bool keepPending)
{
    if (isBusy() || document.sceneId.isEmpty())
        return false;
    if (!m_draft->save(storyboardRootPath(), document, keepPending, m_editorOperationId, m_editorWindow))
        return false;
    // A newly saved draft may no longer refer to audio that an earlier one used, so cleanup is
    // considered after each successful save.
    scheduleAssetCleanup();
    return true;
}

// ---- media lengths

void CurrentSceneStoryboardCoordinator::applyProbedDuration(const QString &sourceId, qint64 durationMs)
{
    // learnDuration stands first in the condition on purpose: the length is remembered even when
    // no window is there to show it.
    if (m_sources->learnDuration(sourceId, durationMs, m_editorSnapshot) && m_editorWindow && m_editorWindow->isVisible())
        m_editorWindow->setSourceDuration(sourceId, durationMs);
}

qint64 CurrentSceneStoryboardCoordinator::knownSourceDuration(const QString &sourceId) const
{
    return m_sources->knownDuration(sourceId);
}

void CurrentSceneStoryboardCoordinator::enqueueDurationProbe(const QString &sourceId, int sourceType,
                                                             const QString &location)
{
    m_sources->enqueueProbe(m_editorSnapshot.sceneId, sourceId, sourceType, location);
}

void CurrentSceneStoryboardCoordinator::cancelDurationProbes()
{
    // Cancels by the scene of the current snapshot, so it has to run before that snapshot is
    // replaced.
    m_sources->probes()->cancelAll(m_editorSnapshot.sceneId);
}

// ---- the editor

CurrentSceneStoryboardWindow *CurrentSceneStoryboardCoordinator::editorWindow() const
{
    return m_editorWindow;
}

// Leaves the run id empty: these lines describe editing, and the operation id ties together those
// of one opening.
CurrentSceneAutoRecordTraceContext CurrentSceneStoryboardCoordinator::editorTraceContext() const
{
    CurrentSceneAutoRecordTraceContext context;
    context.operationId = m_editorOperationId;
    context.sceneId = m_editorSnapshot.sceneId;
    return context;
}

// Falls back to the host when the editor is gone, so a question still has a parent. The cast gives
// both branches the same pointer type.
QWidget *CurrentSceneStoryboardCoordinator::questionParent() const
{
    return m_editorWindow ? static_cast<QWidget *>(m_editorWindow.data()) : m_hostWidget;
}

// Opens the editor on the current scene, or raises it when it is already visible. The snapshot and
// the draft are completed in local variables first; the members and the window change only once
// the scene is known to be usable, so an early return leaves the earlier snapshot in place.
void CurrentSceneStoryboardCoordinator::openCurrentSceneStoryboard()
{
    // Both are tested because the flag drops when the preparation dialog closes, while the id
    // stays until the run is released.
    if (m_runActive || !m_activeRunId.isEmpty())
        return;
    if (m_editorWindow && m_editorWindow->isVisible()) {
        m_editorWindow->raise();
        m_editorWindow->activateWindow();
        return;
    }
    // Must come before the snapshot is replaced below, since it cancels probes under the earlier
    // scene's id.
    cancelDurationProbes();
    m_editorOperationId = newStoryboardId();
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    if (!buildSceneSnapshot(snapshot, document)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("editor-open-failed"), {},
                                             {{QStringLiteral("reason"), QStringLiteral("current-scene-unavailable")}});
        return;
    }
    CurrentSceneAutoRecordTraceContext context;
    // Filled from the new snapshot by hand, because editorTraceContext would still name the
    // previous scene.
    context.operationId = m_editorOperationId;
    context.sceneId = snapshot.sceneId;
    if (snapshot.channels.isEmpty()) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("editor-open-failed"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("content-area-required")}});
        StoryboardEditorQuestions::tellContentAreaRequired(m_hostWidget);
        return;
    }
    bool damagedDraft = false;
    loadSceneStoryboard(snapshot, document, &damagedDraft);
    // Done before the window loads, so the editor starts with the document as recovery left it;
    // the entries are kept for the dialog shown later.
    const QList<CurrentSceneSourceRecoveryEntry> entries = recoverMissingSources(document, snapshot);
    // Raised so that requests made for the earlier contents belong to a past generation.
    ++m_editorGeneration;
    cancelPendingTtsRequests(QStringLiteral("new-page-generation"));
    stopVoicePreview();
    m_requests->resetVoices(QString());
    if (!m_editorWindow)
        createEditorWindow();
    // Set ahead of loading, because thumbnails, measured lengths and the autosave check are all
    // matched against this snapshot.
    m_editorSnapshot = snapshot;
    m_editorWindow->loadStoryboard(snapshot, document);
    m_editorWindow->setContentAreaChangePending(false, QString());
    if (!entries.isEmpty()) {
        // Read back from the window, so that what is saved and checked below is what the user
        // sees.
        document = m_editorWindow->document();
        const bool saved = saveDraft(document, true);
        CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-missing-sources-recovered"), context,
                                          {{QStringLiteral("requestCount"), entries.size()},
                                           {QStringLiteral("saved"), saved}});
    }
    m_runIdentityKey = identityKey();
    centerEditorWindow();
    m_editorWindow->show();
    m_editorWindow->raise();
    m_editorWindow->activateWindow();
    if (damagedDraft)
        StoryboardEditorQuestions::tellDraftKeptAside(m_editorWindow);
    requestVoices();
    if (!entries.isEmpty()) {
        CurrentSceneSourceRecoveryDialog recovery(m_editorWindow, m_editorWindow->contentAreaColumns(), entries);
        // Runs its own event loop, during which the window can be destroyed; hence the test right
        // after it.
        recovery.exec();
    }
    if (!m_editorWindow)
        return;
    const bool changed = hasContentAreaChanges(document, snapshot);
    const QList<int> issues = collectArrangementIssues(document, snapshot);
    if (changed || !issues.isEmpty()) {
        m_editorWindow->setContentAreaChangePending(
            true, coordinatorText("Content area changes must be handled before automatic recording."));
        const bool confirmed =
            StoryboardEditorQuestions::askToHandleArrangement(questionParent(), changed, issues, document.rows.size());
        // Changed areas come first, because syncing rewrites the rows that the issues refer to.
        // When nothing changed, the issue list cannot be empty here, so taking its first entry is
        // valid.
        if (confirmed && changed)
            syncContentAreas(true);
        else if (confirmed && m_editorWindow)
            m_editorWindow->focusRow(issues.first());
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-open"), context,
                                      {{QStringLiteral("channelCount"), snapshot.channels.size()},
                                       {QStringLiteral("rowCount"), document.rows.size()}});
}

// Runs only while there is no window. Closing merely hides the editor, so the same window and
// these connections serve later openings too.
void CurrentSceneStoryboardCoordinator::createEditorWindow()
{
    auto *window = new CurrentSceneStoryboardWindow(m_hostWidget);
    m_editorWindow = window;
    connect(window, &CurrentSceneStoryboardWindow::requestChannelSettings, this,
            [this](const QString &sceneId, const QString &channelId, const QRect &anchor) {
                // The request is passed outward, so the busy check has to be made here.
                if (!isBusy())
                    emit requestChannelSettings(sceneId, channelId, anchor);
            });
    // False means the user has not yet agreed to lose anything; the opening flow passes true after
    // its own question.
    connect(window, &CurrentSceneStoryboardWindow::requestContentAreaSync, this, [this] { syncContentAreas(false); });
    connect(window, &CurrentSceneStoryboardWindow::startRecordingRequested, this,
            &CurrentSceneStoryboardCoordinator::onStartRecordingRequested);
    connect(window, &CurrentSceneStoryboardWindow::requestSourceSelection, this,
            &CurrentSceneStoryboardCoordinator::onSourceSelectionRequested);
    connect(window, &CurrentSceneStoryboardWindow::requestVoiceReload, this, &CurrentSceneStoryboardCoordinator::requestVoices);
    connect(window, &CurrentSceneStoryboardWindow::requestNarrationGenerate, this,
            &CurrentSceneStoryboardCoordinator::requestNarrationGeneration);
    connect(window, &CurrentSceneStoryboardWindow::requestNarrationPreview, this,
            &CurrentSceneStoryboardCoordinator::previewNarration);
    connect(window, &CurrentSceneStoryboardWindow::requestNarrationStopPreview, m_narrationPlayer,
            &CurrentNarrationPlayer::stopPlayback);
    connect(window, &CurrentSceneStoryboardWindow::requestVoicePreview, this, &CurrentSceneStoryboardCoordinator::previewVoice);
    connect(window, &CurrentSceneStoryboardWindow::requestVoicePreviewStop, this,
            &CurrentSceneStoryboardCoordinator::stopVoicePreview);
    connect(window, &CurrentSceneStoryboardWindow::documentChanged, this, &CurrentSceneStoryboardCoordinator::onDocumentChanged);
    connect(window, &CurrentSceneStoryboardWindow::closeRequested, this,
            &CurrentSceneStoryboardCoordinator::onEditorCloseRequested);
}

bool CurrentSceneStoryboardCoordinator::loadSceneStoryboard(const CurrentSceneStoryboardSnapshot &snapshot,
                                                            CurrentSceneStoryboardDocument &document, bool *damagedDraft)
{
    // Uses the given snapshot's scene id, as the member snapshot is still the earlier one when
    // this is called.
    CurrentSceneAutoRecordTraceContext context;
    context.operationId = m_editorOperationId;
    context.sceneId = snapshot.sceneId;
    return CurrentSceneStoryboardLoader(storyboardRootPath(), context).load(snapshot, document, damagedDraft);
}

void CurrentSceneStoryboardCoordinator::centerEditorWindow()
{
    if (!m_editorWindow || !m_hostWidget)
        return;
    const QPoint centre = m_hostWidget->mapToGlobal(m_hostWidget->rect().center());
    // A host centre at (960, 540) and a window of 1200 by 800 give a top left corner at (360,
    // 140).
    m_editorWindow->move(centre.x() - m_editorWindow->width() / 2, centre.y() - m_editorWindow->height() / 2);
}

// Answers through allowed whether the scene may be switched. With no visible editor, or when the
// target is the same scene, the value is left as the sender set it.
void CurrentSceneStoryboardCoordinator::onSceneSwitchRequested(const QString &currentSceneId, const QString &targetSceneId,
                                                               bool &allowed)
{
    // A switch in the middle of a run would pull the scene away from the rows being prepared, so
    // it is refused outright.
    if (isBusy()) {
        allowed = false;
        return;
    }
    if (!m_editorWindow || !m_editorWindow->isVisible() || currentSceneId == targetSceneId)
        return;
    // The switch depends on the save: if the draft cannot be written, the scene stays and the
    // editor stays open with its edits.
    allowed = saveDraft(m_editorWindow->document(), true);
    CurrentSceneAutoRecordTraceContext context = editorTraceContext();
    context.sceneId = currentSceneId;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-scene-switch-confirmed"), context,
                                      {{QStringLiteral("targetSceneId"), targetSceneId},
                                       {QStringLiteral("allowed"), allowed}});
    if (!allowed)
        return;
    // Consumed by onCurrentSceneChanged, which reopens the editor once the new scene is in place.
    m_reopenAfterSceneSwitch = true;
    closeEditor(QStringLiteral("scene-switch"));
}

void CurrentSceneStoryboardCoordinator::onCurrentSceneChanged(const QString &sceneId)
{
    // A scene that changes under a preparation ends the run, since the document and the copied
    // scene belong to the old one.
    if (m_runActive && sceneId != m_editorSnapshot.sceneId) {
        if (m_preparationControl)
            m_preparationControl->cancelled.store(true);
        releaseRecordingRun(m_activeRunId, coordinatorText("The current scene is unavailable."));
    }
    if (!m_reopenAfterSceneSwitch)
        return;
    // Cleared before opening, because opening can run dialogs with their own event loops, and a
    // scene change arriving there must not reopen a second time.
    m_reopenAfterSceneSwitch = false;
    openCurrentSceneStoryboard();
}

// Hides the editor and ends the work done on its behalf. It does not save: both callers do so
// first and come here only on success, which is why the trace states the result as saved.
void CurrentSceneStoryboardCoordinator::closeEditor(const QString &reason)
{
    ++m_editorGeneration;
    cancelPendingTtsRequests(reason);
    cancelDurationProbes();
    CurrentSceneAutoRecordTraceContext context = editorTraceContext();
    context.sceneId = m_editorWindow ? m_editorWindow->sceneId() : QString();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-close"), context,
                                      {{QStringLiteral("result"), QStringLiteral("saved")},
                                       {QStringLiteral("reason"), reason}});
    if (m_editorWindow)
        m_editorWindow->hide();
}

void CurrentSceneStoryboardCoordinator::onEditorCloseRequested()
{
    if (isBusy() || !m_editorWindow)
        return;
    // A failed save keeps the window open, so the unsaved edits are not lost from view.
    if (saveDraft(m_editorWindow->document(), true))
        closeEditor(QStringLiteral("window-close"));
}

void CurrentSceneStoryboardCoordinator::onSourceSelectionRequested(const QString &rowId, const QString &channelId)
{
    if (isBusy() || !m_editorWindow)
        return;
    CurrentSceneStoryboardSnapshot fresh;
    CurrentSceneStoryboardDocument unused;
    // The sources are read again so that the picker offers those present now. If the scene cannot
    // be read or is another one, the previous snapshot is used instead.
    if (buildSceneSnapshot(fresh, unused) && fresh.sceneId == m_editorSnapshot.sceneId) {
        m_editorSnapshot = fresh;
        m_editorWindow->refreshSourceOptions(fresh);
    }
    CurrentSceneAutoRecordTraceContext context = editorTraceContext();
    context.channelId = channelId;
    const auto area = std::find_if(m_editorSnapshot.channels.cbegin(), m_editorSnapshot.channels.cend(),
                                   [&channelId](const CurrentSceneStoryboardChannel &c) { return c.channelId == channelId; });
    if (area == m_editorSnapshot.channels.cend()) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("editor-source-select-failed"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("channel-missing")}});
        return;
    }
    if (area->sources.isEmpty()) {
        m_editorWindow->showNoAvailableSourceNotice();
        return;
    }
    QString selected;
    // The choice is made by the user, so the window is tested again before the result is applied
    // to it.
    if (!StoryboardEditorQuestions::pickSource(m_editorWindow, *area, m_editorWindow->document(), rowId, selected)
        || !m_editorWindow)
        return;
    // An empty id is a valid choice, and the trace below records it as the area not being visible
    // in that row.
    m_editorWindow->setRowChannelSource(rowId, channelId, selected);
    context.sourceId = selected;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-source-selected"), context,
                                      {{QStringLiteral("rowId"), rowId}, {QStringLiteral("visible"), !selected.isEmpty()}});
}

// Brings the rows in line with the scene's present content areas. The steps are to read the scene,
// ask if areas still used by rows would go, replace the snapshot, update the window and save.
// Stopping before the replacement leaves the rows as they were.
void CurrentSceneStoryboardCoordinator::syncContentAreas(bool alreadyConfirmed)
{
    if (!m_editorWindow || isBusy())
        return;
    CurrentSceneStoryboardSnapshot fresh;
    CurrentSceneStoryboardDocument unused;
    // The scene must be the one in the window; applying another scene's areas would discard the
    // states of this one.
    if (!buildSceneSnapshot(fresh, unused) || fresh.sceneId != m_editorWindow->sceneId()) {
        CurrentSceneAutoRecordTraceContext context = editorTraceContext();
        context.sceneId = m_editorWindow->sceneId();
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("editor-content-areas-sync-failed"), context,
                                             {{QStringLiteral("reason"), QStringLiteral("current-scene-unavailable")},
                                              {QStringLiteral("status"), QStringLiteral("failed")}});
        // Sets the pending mark, so the failed sync stays visible in the editor.
        m_editorWindow->setContentAreaChangePending(true, coordinatorText("The current scene is unavailable."));
        return;
    }
    const CurrentSceneStoryboardDocument document = m_editorWindow->document();
    QSet<QString> after;
    for (const CurrentSceneStoryboardChannel &channel : fresh.channels)
        after.insert(channel.channelId);
    CurrentSceneAutoRecordTraceContext context = editorTraceContext();
    context.sceneId = fresh.sceneId;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-content-areas-sync-started"), context,
                                      {{QStringLiteral("status"), QStringLiteral("started")}});
    // True when some row still has a state for an area the scene no longer has. With scene areas A
    // and B, a row holding A and C is enough.
    const bool removesUsed = std::any_of(document.rows.cbegin(), document.rows.cend(), [&after](const CurrentSceneStoryboardRow &row) {
        return std::any_of(row.channelStates.cbegin(), row.channelStates.cend(),
                           [&after](const CurrentSceneStoryboardChannelState &state) { return !after.contains(state.channelId); });
    });
    if (needsAreaRemovalConfirmation(removesUsed, alreadyConfirmed)
        && !StoryboardEditorQuestions::askToRemoveDeletedAreas(questionParent())) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-content-areas-sync-cancelled"), context,
                                          {{QStringLiteral("status"), QStringLiteral("cancelled")}});
        return;
    }
    // Needed again because the question may have been open for some time.
    if (!m_editorWindow)
        return;
    // Replaced before the window is updated, so that an autosave check set off by the update
    // compares against the new areas.
    m_editorSnapshot = fresh;
    m_editorWindow->applyContentAreas(fresh);
    // If this save fails, the new areas still stay in the editor; only the trace records the
    // difference.
    const bool saved = saveDraft(m_editorWindow->document(), true);
    if (saved)
        CurrentSceneAutoRecordTrace::info(QStringLiteral("editor-content-areas-synchronized"), context,
                                          {{QStringLiteral("status"), QStringLiteral("success")}});
    else
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("editor-content-areas-synchronized"), context,
                                             {{QStringLiteral("status"), QStringLiteral("draft-save-failed")}});
}

// ---- narration

StoryboardEditorScope CurrentSceneStoryboardCoordinator::editorScope() const
{
    // Made afresh for each call, so a late answer is judged by the window and generation of that
    // moment; the window is null once it is gone.
    return {m_editorWindow.data(), m_editorGeneration, editorTraceContext()};
}

// Starts speech generation for a row. The new text and voice are first put into a copy of the
// document and saved, and only after that does the window change and the request go out. A refusal
// or a failed save therefore leaves the row's text and voice in the window as they were.
void CurrentSceneStoryboardCoordinator::requestNarrationGeneration(const QString &rowId, const QString &text,
                                                                   const QString &voiceId)
{
    if (!m_editorWindow || isBusy())
        return;
    // Normalised before the length test, so the limit applies to the text that is stored and sent.
    const QString normalised = normalizeNarrationLineBreaks(text);
    if (normalised.size() > kMaximumNarrationChars) {
        m_editorWindow->showNarrationTooLong(rowId);
        return;
    }
    // A null result means the request may go ahead; otherwise it is the source text of the
    // message, translated here.
    if (const char *refusal = m_requests->refusal(normalised, voiceId)) {
        m_editorWindow->showRowNarrationMessage(rowId, coordinatorText(refusal));
        return;
    }
    CurrentSceneStoryboardDocument document = m_editorWindow->document();
    if (!m_requests->prepareRow(document, rowId, normalised, voiceId))
        return;
    // Playback and the row's earlier request are stopped only now, after the checks, so a refused
    // request interrupts nothing.
    m_narrationPlayer->stopPlayback();
    stopVoicePreview();
    cancelTtsRequest(rowId, QStringLiteral("replaced"));

    // A failed save leaves what waited for the autosave as it was.
    m_draft->pause();
    if (!saveDraft(document, false)) {
        m_draft->resume();
        if (m_editorWindow)
            m_editorWindow->showRowNarrationMessage(rowId, coordinatorText("Unable to save narration changes."));
        return;
    }
    if (!m_editorWindow)
        return;
    // The row is brought to the new text and voice before the request is queued, as
    // onDocumentChanged cancels requests that no longer fit the document.
    m_editorWindow->setRowNarrationText(rowId, normalised);
    m_editorWindow->setRowVoiceById(rowId, voiceId);
    m_editorWindow->markNarrationGenerating(rowId);
    m_requests->queue(rowId, normalised, voiceId, editorScope());
}

void CurrentSceneStoryboardCoordinator::onSynthesisStageChanged(const QString &requestId, CurrentSceneTtsSynthesisStage stage)
{
    m_requests->onStageChanged(requestId, stage, editorScope());
}

void CurrentSceneStoryboardCoordinator::onSynthesisSucceeded(const CurrentSceneTtsSynthesisResponse &response)
{
    m_requests->onSynthesisSucceeded(response, editorScope());
}

// Takes in the outcome of storing generated audio: the request is matched to its row, the updated
// document is saved, and the requests are then told whether that save worked.
void CurrentSceneStoryboardCoordinator::onNarrationAssetStored(const QString &requestId,
                                                               const CurrentNarrationAssetStoreResult &result)
{
    if (!m_assetStoreOpen) {
        m_requests->traceDiscardedResult(requestId, QStringLiteral("asset-store"), QStringLiteral("shutting-down"),
                                         editorScope());
        return;
    }
    const StoryboardNarrationRequests::StoredNarration stored = m_requests->takeStored(requestId, result, editorScope());
    // The order matters: nothing is written unless the audio was both good and applied to a row.
    // In other cases saved is false and finishStored still runs.
    const bool saved = stored.applied && stored.good && saveDraft(stored.document, false);
    m_requests->finishStored(stored, result, saved, editorScope());
    // Cleanup is held back while audio is being stored, so the end of a store is a moment to try
    // again.
    scheduleAssetCleanup();
}

void CurrentSceneStoryboardCoordinator::onTtsRequestFailed(const QString &requestId, const QString &errorCode,
                                                           int serviceErrorCode)
{
    m_requests->onRequestFailed(requestId, errorCode, serviceErrorCode, editorScope());
}

void CurrentSceneStoryboardCoordinator::cancelTtsRequest(const QString &rowId, const QString &reason)
{
    m_requests->cancelRow(rowId, reason, editorScope());
}

// Sorts an edit by the state of the run: ignored while one is active, held while a released run's
// worker has yet to return, and otherwise checked against pending requests and kept for autosave.
void CurrentSceneStoryboardCoordinator::onDocumentChanged(const CurrentSceneStoryboardDocument &document)
{
    if (m_runActive)
        return;
    if (m_preparationRunning) {
        // The run is over for the user but the worker still has to report; the edit waits here
        // until onPreparationFinished lets saving resume.
        m_draft->hold(document);
        return;
    }
    m_requests->cancelStale(document, editorScope());
    scheduleAutosave(document);
}

void CurrentSceneStoryboardCoordinator::requestVoices()
{
    if (!isBusy())
        m_requests->requestVoices(editorScope());
}

void CurrentSceneStoryboardCoordinator::onVoicesSucceeded(const QString &requestId, const QList<CurrentSceneTtsVoice> &voices)
{
    m_requests->onVoicesSucceeded(requestId, voices, editorScope());
}

const QList<CurrentSceneTtsVoice> &CurrentSceneStoryboardCoordinator::voices() const
{
    return m_requests->voices();
}

QString CurrentSceneStoryboardCoordinator::voicesErrorCode() const
{
    return m_requests->voicesErrorCode();
}

// Either queues the removal of unused audio now or notes that it is owed. The note is taken up by
// releaseRecordingRun and by the next save or store.
void CurrentSceneStoryboardCoordinator::scheduleAssetCleanup()
{
    // While busy, the method goes on even without a worker, since it then only sets the note.
    if (!isBusy() && (!m_workers->assetWorker() || !m_assetStoreOpen))
        return;
    // Owed while a run holds the editor or audio is being stored.
    m_assetCleanupPending = isBusy() || m_requests->isStoring();
    if (!m_assetCleanupPending)
        m_requests->queueAssetCleanup(storyboardRootPath());
}

// ---- previews

void CurrentSceneStoryboardCoordinator::previewVoice(const QString &voiceId, const QUrl &url)
{
    if (!isBusy())
        m_previews->previewVoice(m_requests->findVoice(voiceId), voiceId, url, editorScope());
}

void CurrentSceneStoryboardCoordinator::stopVoicePreview()
{
    m_previews->stopVoice(m_editorWindow);
}

void CurrentSceneStoryboardCoordinator::previewNarration(const QString &rowId, const QString &assetId)
{
    // An empty asset id means the row has no audio yet, so there is nothing to play.
    if (m_editorWindow && !isBusy() && !assetId.isEmpty())
        m_previews->previewNarration(rowId, assetId, storyboardRootPath(), editorScope());
}

// ---- a run

void CurrentSceneStoryboardCoordinator::onStartRecordingRequested(const CurrentSceneStoryboardDocument &document)
{
    // The id is tested as well, because a run that has passed preparation still owns it until its
    // release.
    if (!m_editorWindow || isBusy() || !m_activeRunId.isEmpty()) {
        traceStoryboardRequestContext(QStringLiteral("recording-click-rejected"),
                                      {{QStringLiteral("reason"), QStringLiteral("busy-or-no-window")}});
        return;
    }
    m_activeRunId = newStoryboardId();
    // Remembered so that onPreparationFinished can tell whether the output size changed while the
    // worker was busy.
    m_runOutputSize = storyboardOutputSize();
    m_analytics.begin(m_activeRunId);
    traceStoryboardRequestContext(QStringLiteral("analytics-enqueued"),
                                  {{QStringLiteral("analyticsEvent"), QStringLiteral("AutoRecord")},
                                   {QStringLiteral("action"), QStringLiteral("start_click")}});
    m_runActive = true;
    if (!m_preparationDialog)
        m_preparationDialog = new CurrentAutoRecordPreparationDialog(m_hostWidget);
    m_preparationDialog->showOver(m_editorWindow);
    m_editorWindow->setPreparationLocked(true);
    // Saving is paused before the document is put in, so no autosave fires for it while the worker
    // prepares the same draft.
    m_draft->pause();
    m_draft->hold(document);
    // Together with the cancellations that follow, this keeps narration answers from altering rows
    // that are about to be recorded.
    ++m_editorGeneration;
    cancelPendingTtsRequests(QStringLiteral("start-recording"));
    stopVoicePreview();
    m_narrationPlayer->stopPlayback();
    cancelDurationProbes();
    emit preparationLockChanged(true);
    traceStoryboardRequestContext(QStringLiteral("preparation-lock-changed"), {{QStringLiteral("locked"), true}});
    m_runIdentityKey = identityKey();

    const CurrentSceneStoryboardDocument copy = m_draft->document();
    // A new control for each run: raising the cancel flag of an earlier run, whose worker may
    // still hold it, cannot stop this one.
    m_preparationControl = std::make_shared<CurrentAutoRecordPreparationControl>();
    m_preparationWatchdog.start(m_preparationControl);
    const QString runId = m_activeRunId;
    // Returns to the event loop first, so the dialog and the lock can appear before the scene is
    // copied. The id is captured by value to recognise a run that was released in between.
    QTimer::singleShot(0, this, [this, copy, runId] { dispatchPreparation(copy, runId); });
}

void CurrentSceneStoryboardCoordinator::dispatchPreparation(const CurrentSceneStoryboardDocument &document,
                                                            const QString &runId)
{
    if (runId != m_activeRunId || !m_runActive)
        return;
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    SceneData scene;
    // The scene is copied here, on the interface thread, so the worker needs no access to the live
    // model.
    if (model->getCurrentSceneId() != document.sceneId || !model->getSceneData(document.sceneId, scene)) {
        releaseRecordingRun(runId, coordinatorText("The current scene is unavailable."));
        return;
    }
    // Set only after the checks above; a release from there finds no worker running and can resume
    // the draft at once.
    m_preparationRunning = true;
    CurrentAutoRecordPreparationWorker *worker = m_workers->preparationWorker();
    const QHash<QString, qint64> durations = m_sources->durations();
    const QSize outputSize = m_runOutputSize;
    const QString root = storyboardRootPath();
    const std::shared_ptr<CurrentAutoRecordPreparationControl> control = m_preparationControl;
    // Everything is captured by value and the coordinator itself is left out, so the worker's
    // thread does not touch its members. The shared control lives as long as either side holds it.
    QMetaObject::invokeMethod(worker, [worker, durations, outputSize, root, control, scene, document, runId] {
        const CurrentSceneStoryboardSnapshot snapshot = buildSceneSnapshotFromCopy(scene, durations, outputSize, control);
        runAutoRecordPreparation(worker, root, document, snapshot, runId, control);
    }, Qt::QueuedConnection);
}

void CurrentSceneStoryboardCoordinator::onPreparationWatchdogTick()
{
    if (m_runActive)
        m_preparationWatchdog.tick();
}

// Gives up on a worker that shows no progress. It cannot be stopped by force, only asked through
// the flag, so the draft stays paused until the worker reports back.
void CurrentSceneStoryboardCoordinator::endStalledPreparation()
{
    if (!m_preparationControl || !m_runActive)
        return;
    traceStoryboardRequestContext(QStringLiteral("preparation-timeout"),
                                  {{QStringLiteral("reason"), QStringLiteral("worker-no-progress")},
                                   {QStringLiteral("timeoutMs"), StoryboardPreparationWatchdog::kStalledTicks * 1000}});
    m_preparationControl->cancelled.store(true);
    releaseRecordingRun(m_activeRunId, coordinatorText("Preparation timed out. Please try again."));
}

// Receives the worker's result on the interface thread. A result counts only if its run is still
// active and the output size and identity are those it started with; after that it is handed on or
// turned into a message.
void CurrentSceneStoryboardCoordinator::onPreparationFinished(const QString &runId,
                                                              const CurrentAutoRecordPreparationResult &result)
{
    // Cleared before anything else, because releaseRecordingRun resumes the draft only when no
    // worker is running.
    m_preparationRunning = false;
    if (runId != m_activeRunId || !m_runActive) {
        CurrentSceneAutoRecordTraceContext context;
        context.runId = runId;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("preparation-result-ignored"), context);
        // The release of that run had to leave the draft paused for the worker's sake, so it is
        // resumed here.
        m_draft->resume();
        return;
    }
    m_preparationWatchdog.stop();
    // The compiled subtitle cues were laid out for the earlier size and would not fit the new one.
    if (storyboardOutputSize() != m_runOutputSize) {
        releaseRecordingRun(runId, QCoreApplication::translate(
                                       "MainHandleUI",
                                       "Unable to prepare automatic recording. Please check the arrangement and try again."));
        return;
    }
    if (identityKey() != m_runIdentityKey) {
        releaseRecordingRun(runId, coordinatorText("Your account changed. Please try again."));
        // Renewed after the release, so that the release is traced under the identity the run
        // began with.
        m_runIdentityKey = identityKey();
        return;
    }
    if (result.success) {
        // The preparation has its own draft save, with its own error code below, so after success
        // the held document needs no further write.
        m_draft->markSaved();
        m_analytics.setPlan(result.script.runtimeScript.segments.size(),
                            result.script.runtimeScript.plannedContentDurationMs);
        traceStoryboardRequestContext(QStringLiteral("preparation-handoff"),
                                      {{QStringLiteral("segmentCount"), m_analytics.segmentCount()},
                                       {QStringLiteral("durationMs"), m_analytics.plannedDurationMs()}});
        // The run stays active and the editor locked; onPreparationDialogFinished or a release
        // ends that state.
        emit requestStartRecording(result.script, runId);
        return;
    }
    QString message;
    if (result.errorCode == QLatin1String("preparation-draft-save-failed"))
        message = coordinatorText("Save failed. Automatic recording cannot start yet.");
    else if (result.errorCode == QLatin1String("preparation-script-save-failed"))
        message = coordinatorText("Unable to save the recording script.");
    else
        message = storyboardIssueMessage(result.compileResult);
    // Released with an empty message so that no notice appears from there; the one below can also
    // point to the row.
    releaseRecordingRun(runId, QString());
    showRowMessage(message, result.errorRow);
}

// Ends the preparing phase when the first segment is ready. The run flag drops but the id stays,
// so the run continues without the dialog while a new one is still refused. Returns false when the
// run is not the current one or has already passed this point.
bool CurrentSceneStoryboardCoordinator::onPreparationDialogFinished(const QString &runId)
{
    if (!isCurrentRun(runId) || !m_runActive)
        return false;
    m_runActive = false;
    m_preparationWatchdog.stop();
    if (m_preparationDialog)
        m_preparationDialog->finish();
    if (m_editorWindow) {
        m_editorWindow->hide();
        m_editorWindow->setPreparationLocked(false);
    }
    traceStoryboardRequestContext(QStringLiteral("preparation-dialog-finished"),
                                  {{QStringLiteral("reason"), QStringLiteral("initial-segment-ready")}});
    return true;
}

void CurrentSceneStoryboardCoordinator::trackAutoRecordStart(const QString &runId)
{
    if (!isCurrentRun(runId))
        return;
    const qint64 startWait = m_analytics.trackStart(runId);
    traceStoryboardRequestContext(QStringLiteral("analytics-enqueued"),
                                  {{QStringLiteral("analyticsEvent"), QStringLiteral("AutoRecord")},
                                   {QStringLiteral("action"), QStringLiteral("start_success")},
                                   {QStringLiteral("startWaitMs"), startWait}});
}

// Ends a run from either phase and gives the editor back. The state is cleared first, the lock is
// announced as gone next, and owed cleanup, draft saving and the message follow, since they rely
// on the run being over.
void CurrentSceneStoryboardCoordinator::releaseRecordingRun(const QString &runId, const QString &message)
{
    if (!isCurrentRun(runId))
        return;
    // Read before the flag is cleared; the cancel signal and the message below depend on which
    // phase the run was in.
    const bool preparing = m_runActive;
    traceStoryboardRequestContext(QStringLiteral("recording-run-released"),
                                  {{QStringLiteral("phase"), preparing ? QStringLiteral("preparing") : QStringLiteral("main-flow")},
                                   {QStringLiteral("result"), message.isEmpty() ? QStringLiteral("finished") : QStringLiteral("failed")}});
    if (m_preparationControl)
        m_preparationControl->cancelled.store(true);
    m_preparationWatchdog.stop();
    m_runActive = false;
    m_activeRunId.clear();
    if (m_preparationDialog)
        m_preparationDialog->finish();
    if (m_editorWindow)
        m_editorWindow->setPreparationLocked(false);
    // Only a run still in preparation is cancelled this way; one that has reached the main flow is
    // released without the signal.
    if (preparing)
        emit requestCancelRecording(runId);
    emit preparationLockChanged(false);
    CurrentSceneAutoRecordTraceContext context;
    context.runId = runId;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("preparation-lock-changed"), context, {{QStringLiteral("locked"), false}});
    // Placed after the flag is cleared, as cleanup would otherwise just be noted as owed again.
    if (m_assetCleanupPending)
        scheduleAssetCleanup();
    // While a worker is still out, its late result resumes the draft in onPreparationFinished
    // instead.
    if (!m_preparationRunning)
        m_draft->resume();
    if (preparing && !message.isEmpty())
        showRowMessage(message, -1);
}

void CurrentSceneStoryboardCoordinator::showRowMessage(const QString &message, int row)
{
    if (!m_editorWindow)
        return;
    // A row of -1 means the problem concerns no single row, so only the notice is shown; row 0 is
    // the first row and does get the focus.
    if (row >= 0) {
        m_editorWindow->setValidationMessage(message, true, true);
        m_editorWindow->focusRow(row);
    }
    StoryboardEditorQuestions::showRunNotice(m_editorWindow, message);
}
