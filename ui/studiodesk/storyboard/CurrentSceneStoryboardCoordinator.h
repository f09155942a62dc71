#pragma once

#include "CurrentSceneStoryboardDocument.h"
#include "DurationProbeRequest.h"
#include "CurrentSceneStoryboardScript.h"
#include "CurrentSceneStoryboardSnapshot.h"
#include "CurrentSceneTtsGateway.h"
#include "CurrentSceneTtsRequestQueue.h"
#include "CurrentSceneTtsVoice.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QVariantMap>

struct ChannelData;
struct SourceData;
class CurrentAutoRecordPreparationWorker;
class CurrentNarrationAssetWorker;
class CurrentNarrationPlayer;
class CurrentSceneStoryboardWindow;
class CurrentSceneVoicePreviewPlayer;
class QThread;
class QTimer;
class QtAVBackPlayer;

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
    CurrentSceneTtsGateway *ttsGateway() const { return m_ttsGateway; }
    // Storyboard root, "|" and the current team ("0" for none).
    QString identityKey() const;
    // The user's cache folder + "/current-scene-auto-record"; empty when the
    // cache folder cannot be made, so nothing is written at the disk's root.
    static QString storyboardRootPath();
    void traceStoryboardRequestContext(const QString &event, const QVariantMap &fields) const;
    void cancelPendingTtsRequests(const QString &reason);

    // The current scene as the editor sees it, and a starting one-row document.
    bool buildSceneSnapshot(CurrentSceneStoryboardSnapshot &snapshot, CurrentSceneStoryboardDocument &document);
    static int currentSourceIndex(const ChannelData &channel);
    static QSize storyboardOutputSize();
    static QString sourceThumbnailPath(const SourceData &source, const QString &language);
    static QStringList documentPageThumbnailPaths(const SourceData &source);
    // Rows whose areas, sources, pages, voice or narration audio are no longer available.
    QList<int> collectArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                        const CurrentSceneStoryboardSnapshot &snapshot) const;
    bool hasArrangementIssues(const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &snapshot) const;

    void onSourceThumbnailUpdated(const QString &sourceId, const QImage &image);
    QImage cachedThumbnail(const QString &sourceId) const { return m_thumbnailCache.value(sourceId); }
    // A measured or reported media length; 0 or less is ignored.
    void applyProbedDuration(const QString &sourceId, qint64 durationMs);
    qint64 knownSourceDuration(const QString &sourceId) const { return m_knownSourceDurations.value(sourceId); }
    // Media lengths are measured by at most three never-played players at a
    // time, first asked first served, each given 10 s.
    void enqueueDurationProbe(const QString &sourceId, int sourceType, const QString &location);
    void cancelDurationProbes();
    static bool isTimedMediaSourceType(int sourceType) { return sourceType == 3 || sourceType == 4; }
    int activeDurationProbeCount() const { return m_activeDurationProbes.size(); }
    int queuedDurationProbeCount() const { return m_durationProbeQueue.size(); }

    // The editor's latest document, saved 500 ms after the last change.
    void scheduleAutosave(const CurrentSceneStoryboardDocument &document);
    // Writes the scene's draft; keepPending leaves a failed document to the next try.
    bool saveDraft(const CurrentSceneStoryboardDocument &document, bool keepPending);
    bool isDraftDirty() const { return m_draftDirty; }

    // Test seams: the editor window the coordinator serves, the run-identity record.
    void setEditorWindow(CurrentSceneStoryboardWindow *window);
    QString recordedIdentityKey() const { return m_runIdentityKey; }
    bool isWorkerThreadRunning() const;
    const QList<CurrentSceneTtsVoice> &voices() const { return m_voices; }
    QString voicesErrorCode() const { return m_voicesErrorCode; }

signals:
    void preparationLockChanged(bool locked);
    void requestCancelRecording(const QString &runId);
    void requestChannelSettings(const QString &sceneId, const QString &channelId, const QRect &anchorGlobalRect);
    void requestStartRecording(const CurrentSceneStoryboardScript &script, const QString &runId);

private:
    void onCurrentTeamChanged();
    void startDurationProbe();
    void finishDurationProbe(const QString &sourceId, QtAVBackPlayer *player);

    QWidget *m_hostWidget;
    QString m_runIdentityKey;
    QString m_activeRunId;
    QString m_runTeamId;
    CurrentAutoRecordPreparationWorker *m_preparationWorker = nullptr;
    QPointer<CurrentSceneStoryboardWindow> m_editorWindow;
    CurrentSceneStoryboardSnapshot m_editorSnapshot;
    QPointer<CurrentSceneTtsGateway> m_ttsGateway;
    CurrentNarrationPlayer *m_narrationPlayer = nullptr;
    CurrentSceneVoicePreviewPlayer *m_voicePreviewPlayer = nullptr;
    QString m_voicesRequestId;
    qint64 m_editorGeneration = 0;
    QString m_voicesErrorCode;
    CurrentSceneTtsRequestQueue m_requestQueue{2};
    QList<CurrentSceneTtsVoice> m_voices;
    QThread *m_workerThread = nullptr;
    QPointer<CurrentNarrationAssetWorker> m_assetWorker;
    bool m_assetStoreOpen = true;
    QTimer *m_autosaveTimer = nullptr;
    CurrentSceneStoryboardDocument m_editorDocument;
    bool m_draftDirty = false;
    bool m_draftSaveFailed = false;
    QHash<QString, QImage> m_thumbnailCache;
    QHash<QString, qint64> m_knownSourceDurations;
    QHash<QString, QPointer<QtAVBackPlayer>> m_activeDurationProbes;
    QList<DurationProbeRequest> m_durationProbeQueue;
    QSet<QString> m_queuedDurationProbeIds;
};
