#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentNarrationPlaybackOwner.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/CurrentSceneRuntimeNarration.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/studiopage/CurrentSceneAutoRecordRunGuard.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class AutoRecordSessionTestAccess;
class CSceneShowWidget;
class CurrentNarrationPlayer;
class CurrentSceneAutoRecordController;
class CurrentSceneStoryboardCoordinator;
class CurrentSceneSubtitleSession;
class QWidget;
class RecordSession;

// The studio page's side of an automatic recording: it starts the run
// controller on a prepared script, carries the controller's requests to the
// scene through the hub and the answers back, plays the narration with its
// captions, and drives the page's recording road (countdown, start, finish)
// under the run guard. The page owns it and follows interactionLockRequested.
// Main thread.
class AutoRecordSession : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        RecordSession *record = nullptr;
        CurrentSceneStoryboardCoordinator *coordinator = nullptr;
        CSceneShowWidget *sceneArea = nullptr;
    };

    AutoRecordSession(const Parts &parts, QObject *parent);

    void onAutoRecordStartRequested(const CurrentSceneStoryboardScript &script, const QString &runId);
    void onAutoRecordCountdownRequested(const CurrentSceneAutoRecordToken &token);
    void onAutoRecordCancelled(bool recordingStarted, const QString &reason);
    void armAutoRecordStart(const CurrentSceneAutoRecordToken &token);
    void finishAutoRecording(const CurrentSceneAutoRecordToken &token);
    // The scene and area lists under the page follow the run's lock of the
    // manual controls; one trace line.
    void lockAreaLists(QWidget *page, bool locked) const;

    // "AutoRecord/DocumentPageBufferMs", 200 unless a number from 0 to 3000.
    static int documentPageBufferMs();
    // How long a started piece may wait for the recorder's first frame
    // before the run fails; 30 s.
    void setReadyTimeoutMs(int ms) { m_readyTimeoutMs = ms; }

signals:
    void interactionLockRequested(bool locked);

private:
    friend class ::AutoRecordSessionTestAccess;

    void connectHub();
    void connectNarration();
    void onCancelRequested(const QString &runId);
    void cancelRun(const QString &reason);
    void onCountdownEnded();
    void checkAutoRecordStart(bool &proceed);
    void onCaptureStarted(bool started, const QString &reason, const QString &pieceFile, int errorCode);
    bool isStartingRecording(const CurrentSceneAutoRecordToken &token) const;
    void onRecordingReady(const CurrentSceneAutoRecordToken &token);
    void onRecordingReadyTimeout(const CurrentSceneAutoRecordToken &token);
    void endCapturedPiece();
    CurrentSceneAutoRecordTraceContext currentContext() const;
    void onNarrationRequested(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                              const CurrentSceneRuntimeNarration &narration);
    void onCompleted();
    void holdVisibilities(const QString &sceneId);
    void restoreVisibilities();
    void endRun(const QString &message);
    bool lastPieceIsValid() const;

    RecordSession *m_pRecordSession;
    QPointer<CurrentSceneStoryboardCoordinator> m_pStoryboardCoordinator;
    QPointer<CSceneShowWidget> m_pSceneShowWidget;
    CurrentSceneAutoRecordController *m_pAutoRecordController;
    CurrentNarrationPlayer *m_pNarrationPlayer;
    CurrentSceneSubtitleSession *m_pSubtitleSession;
    CurrentSceneAutoRecordRunGuard m_autoRecordRunGuard;
    CurrentSceneAutoRecordToken m_countdownToken;
    QSize m_expectedOutputSize;
    // Each area's visibility in the run's scene when the run began.
    QString m_runSceneId;
    QHash<QString, bool> m_visibleBeforeRun;
    QMetaObject::Connection m_connRecordingReady;
    int m_readyTimeoutMs = 30000;
};
