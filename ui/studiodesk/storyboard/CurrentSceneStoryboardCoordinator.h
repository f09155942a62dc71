#pragma once

#include "studiodesk/storyboard/CurrentAutoRecordPreparationControl.h"
#include "studiodesk/storyboard/CurrentAutoRecordPreparationResult.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStoreResult.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/CurrentSceneSnapshotRules.h"
#include "studiodesk/storyboard/CurrentSceneSourceRecoveryEntry.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardLoader.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"
#include "studiodesk/storyboard/CurrentSceneTtsGateway.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisResponse.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisStage.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"
#include "studiodesk/storyboard/StoryboardDraftKeeper.h"
#include "studiodesk/storyboard/StoryboardDurationProbes.h"
#include "studiodesk/storyboard/StoryboardEditorScope.h"
#include "studiodesk/storyboard/StoryboardPreparationWatchdog.h"
#include "studiodesk/storyboard/StoryboardRunAnalytics.h"
#include "studiodesk/storyboard/StoryboardSceneSources.h"
#include "studiodesk/storyboard/StoryboardWorkerThread.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <memory>

struct ChannelData;
struct SourceData;
class CurrentAutoRecordPreparationDialog;
class CurrentAutoRecordPreparationWorker;
class CurrentNarrationAssetWorker;
class CurrentNarrationPlayer;
class CurrentSceneStoryboardWindow;
class CurrentSceneVoicePreviewPlayer;
class QThread;
class StoryboardNarrationPreviews;
class StoryboardNarrationRequests;
class StoryboardCoordinatorTestAccess;

// The one object behind the current scene's storyboard: the worker thread with
// the narration asset worker and the preparation worker, the players, the
// speech client, the scene snapshot the editor shows with its thumbnails, and
// the identity of user and team a run belongs to. Interface thread; the two
// workers only ever get queued tasks.
class CurrentSceneStoryboardCoordinator : public QObject
{
    Q_OBJECT

public:
    CurrentSceneStoryboardCoordinator(QWidget *host, QObject *parent);
    ~CurrentSceneStoryboardCoordinator() override;

    // Same gateway: nothing. Another one (or none) cancels what is pending;
    // without one the voice list reports "TTS_CLIENT_NOT_CONFIGURED".
    void setTtsGateway(CurrentSceneTtsGateway *gateway);
    // Storyboard root, "|" and the current team ("0" for none).
    QString identityKey() const;
    // The user's cache folder + "/current-scene-auto-record"; empty when the
    // cache folder cannot be made, so nothing is written at the disk's root.
    static QString storyboardRootPath();
    void traceStoryboardRequestContext(const QString &event, const QVariantMap &fields) const;
    void cancelPendingTtsRequests(const QString &reason);

    // The current scene as the editor sees it, and a starting one-row document.
    bool buildSceneSnapshot(CurrentSceneStoryboardSnapshot &snapshot, CurrentSceneStoryboardDocument &document);
    static int currentSourceIndex(const ChannelData &channel) { return currentSourceIndexOf(channel); }
    static QSize storyboardOutputSize() { return storyboardOutputSizeFromSettings(); }
    static QString sourceThumbnailPath(const SourceData &source, const QString &language)
    {
        return sourceThumbnailPathOf(source, language);
    }
    static QStringList documentPageThumbnailPaths(const SourceData &source) { return documentPageThumbnailPathsOf(source); }
    // Rows whose areas, sources, pages, voice or narration audio are no longer available.
    QList<int> collectArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                        const CurrentSceneStoryboardSnapshot &snapshot) const;
    bool hasArrangementIssues(const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &snapshot) const
    {
        return !collectArrangementIssues(document, snapshot).isEmpty();
    }

    void onSourceThumbnailUpdated(const QString &sourceId, const QImage &image);
    QImage cachedThumbnail(const QString &sourceId) const;
    // A measured or reported media length; 0 or less is ignored.
    void applyProbedDuration(const QString &sourceId, qint64 durationMs);
    qint64 knownSourceDuration(const QString &sourceId) const;
    // Media lengths are measured by at most three never-played players at a
    // time, first asked first served, each given 10 s.
    void enqueueDurationProbe(const QString &sourceId, int sourceType, const QString &location);
    void cancelDurationProbes();
    static bool isTimedMediaSourceType(int sourceType) { return StoryboardSceneSources::isTimedMediaSourceType(sourceType); }
    int activeDurationProbeCount() const { return m_sources->probes()->activeCount(); }

    // The editor's latest document, saved 500 ms after the last change.
    void scheduleAutosave(const CurrentSceneStoryboardDocument &document);
    // Writes the scene's draft; keepPending leaves a failed document to the next try.
    bool saveDraft(const CurrentSceneStoryboardDocument &document, bool keepPending);

    // ---- the editor
    // Opens the editor on the current scene, or raises a visible one; nothing while a run exists.
    void openCurrentSceneStoryboard();
    // damagedDraft, when given, tells whether the scene's draft did not read at all.
    bool loadSceneStoryboard(const CurrentSceneStoryboardSnapshot &snapshot, CurrentSceneStoryboardDocument &document,
                             bool *damagedDraft = nullptr);
    static QList<CurrentSceneSourceRecoveryEntry> recoverMissingSources(CurrentSceneStoryboardDocument &document,
                                                                       const CurrentSceneStoryboardSnapshot &snapshot)
    {
        return CurrentSceneStoryboardLoader::recoverMissingSources(document, snapshot);
    }
    static bool hasContentAreaChanges(const CurrentSceneStoryboardDocument &document,
                                      const CurrentSceneStoryboardSnapshot &snapshot)
    {
        return CurrentSceneStoryboardLoader::hasContentAreaChanges(document, snapshot);
    }
    void centerEditorWindow();
    // Connected directly: allowed is read by the scene list after the emission.
    void onSceneSwitchRequested(const QString &currentSceneId, const QString &targetSceneId, bool &allowed);
    void onCurrentSceneChanged(const QString &sceneId);
    void closeEditor(const QString &reason);
    void onEditorCloseRequested();
    void onSourceSelectionRequested(const QString &rowId, const QString &channelId);
    // A run holds the editor, or a preparation works for it.
    bool isBusy() const { return m_runActive || m_preparationRunning; }
    CurrentSceneStoryboardWindow *editorWindow() const;

    // ---- narration
    void requestNarrationGeneration(const QString &rowId, const QString &text, const QString &voiceId);
    void onDocumentChanged(const CurrentSceneStoryboardDocument &document);
    void requestVoices();
    void onSynthesisStageChanged(const QString &requestId, CurrentSceneTtsSynthesisStage stage);
    void onSynthesisSucceeded(const CurrentSceneTtsSynthesisResponse &response);
    void onTtsRequestFailed(const QString &requestId, const QString &errorCode, int serviceErrorCode);
    void onVoicesSucceeded(const QString &requestId, const QList<CurrentSceneTtsVoice> &voices);
    void onNarrationAssetStored(const QString &requestId, const CurrentNarrationAssetStoreResult &result);
    void cancelTtsRequest(const QString &rowId, const QString &reason);
    // Removes narration audio nothing references, on the worker; owed while busy or storing.
    void scheduleAssetCleanup();
    bool isAssetCleanupPending() const { return m_assetCleanupPending; }

    // ---- previews: one voice sample or one narration at a time
    void previewVoice(const QString &voiceId, const QUrl &url);
    void stopVoicePreview();
    void previewNarration(const QString &rowId, const QString &assetId);

    // Rebuilds every row against the scene's areas, asking first when used areas go.
    void syncContentAreas(bool alreadyConfirmed);

    // ---- a run: start click to hand-over or release
    void onStartRecordingRequested(const CurrentSceneStoryboardDocument &document);
    void onPreparationFinished(const QString &runId, const CurrentAutoRecordPreparationResult &result);
    // One look of the watchdog, while a run is being prepared.
    void onPreparationWatchdogTick();
    bool isCurrentRun(const QString &runId) const { return !runId.isEmpty() && runId == m_activeRunId; }
    bool onPreparationDialogFinished(const QString &runId);
    void trackAutoRecordStart(const QString &runId);
    void releaseRecordingRun(const QString &runId, const QString &message);
    void showRowMessage(const QString &message, int row);
    CurrentAutoRecordPreparationWorker *preparationWorker() const { return m_workers->preparationWorker(); }

    // Test seam: the editor window the coordinator serves.
    void setEditorWindow(CurrentSceneStoryboardWindow *window);
    const QList<CurrentSceneTtsVoice> &voices() const;
    QString voicesErrorCode() const;

signals:
    void preparationLockChanged(bool locked);
    void requestCancelRecording(const QString &runId);
    void requestChannelSettings(const QString &sceneId, const QString &channelId, const QRect &anchorGlobalRect);
    void requestStartRecording(const CurrentSceneStoryboardScript &script, const QString &runId);

private:
    friend class ::StoryboardCoordinatorTestAccess;

    void onCurrentTeamChanged();
    void createEditorWindow();
    CurrentSceneAutoRecordTraceContext editorTraceContext() const;
    StoryboardEditorScope editorScope() const;
    void connectPreviewPlayers();
    QWidget *questionParent() const;
    void dispatchPreparation(const CurrentSceneStoryboardDocument &document, const QString &runId);
    // The watchdog saw no progress: the run ends with a notice.
    void endStalledPreparation();

    QWidget *m_hostWidget;
    QString m_runIdentityKey;
    QString m_activeRunId;
    QSize m_runOutputSize{1280, 720};
    StoryboardRunAnalytics m_analytics;
    bool m_runActive = false;
    bool m_preparationRunning = false;
    QPointer<CurrentAutoRecordPreparationDialog> m_preparationDialog;
    std::shared_ptr<CurrentAutoRecordPreparationControl> m_preparationControl;
    StoryboardPreparationWatchdog m_preparationWatchdog{this};
    QPointer<CurrentSceneStoryboardWindow> m_editorWindow;
    QString m_editorOperationId;
    CurrentSceneStoryboardSnapshot m_editorSnapshot;
    bool m_reopenAfterSceneSwitch = false;
    QPointer<CurrentSceneTtsGateway> m_ttsGateway;
    CurrentNarrationPlayer *m_narrationPlayer = nullptr;
    StoryboardNarrationPreviews *m_previews = nullptr;
    StoryboardNarrationRequests *m_requests = nullptr;
    qint64 m_editorGeneration = 0;
    std::unique_ptr<StoryboardWorkerThread> m_workers;
    bool m_assetStoreOpen = true;
    bool m_assetCleanupPending = false;
    StoryboardDraftKeeper *m_draft = nullptr;
    StoryboardSceneSources *m_sources = nullptr;
};
