#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordClock.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordDeadline.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/CurrentSceneChannelMediaProfile.h"
#include "studiodesk/storyboard/CurrentSceneChannelMediaRecord.h"
#include "studiodesk/storyboard/CurrentSceneRunReleasePlan.h"
#include "studiodesk/storyboard/CurrentSceneRuntimeNarration.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/storyboard/autorecord/CurrentSceneRunMedia.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

struct CurrentSceneStateChange;

// Plays one automatic recording at a time from a compiled script, segment by
// segment: the content areas take the segment's sources and pages, media
// that start afresh are rewound, the recording is counted down and started
// before the first segment, the segment's media and narration start, the
// segment runs for its planned time, media that should end by themselves are
// waited for, what does not go on into the next segment is stopped, and after
// the last segment the recording is finished. It touches nothing itself:
// every action is a request signal carrying the run token, and every answer
// comes to a slot that takes it only with the current token and when it is
// what the run waits for. Each waiting step has one deadline; an expired one
// fails the run. Receivers run directly and may cancel, fail, restart or
// delete the controller from inside a request: every step stops once
// overtaken. Main thread.
class CurrentSceneAutoRecordController : public QObject
{
    Q_OBJECT

public:
    enum State : qint32
    {
        Idle = 0,
        ValidatingScript = 1,
        PreparingInitialSegment = 2,
        WaitingCountdown = 3,
        StartingRecording = 4,
        ApplyingSegmentState = 5,
        ResettingMedia = 6,
        WaitingContentReady = 7,
        StartingSegmentMedia = 8,
        WaitingMediaStarted = 9,
        RecordingSegment = 10,
        WaitingExpectedMediaFinish = 11,
        Transitioning = 12,
        Finishing = 13,
        Failed = 14,
        Cancelled = 15,
    };
    Q_ENUM(State)

    class MonotonicClock : public CurrentSceneAutoRecordClock
    {
    public:
        MonotonicClock() { m_timer.start(); }
        qint64 nowMs() const override { return m_timer.elapsed(); }

    private:
        QElapsedTimer m_timer;
    };

    // Without a clock the built-in one runs with a 20 ms tick; a given clock
    // (not owned) is driven by its owner calling processTime.
    explicit CurrentSceneAutoRecordController(CurrentSceneAutoRecordClock *clock = nullptr, QObject *parent = nullptr);
    ~CurrentSceneAutoRecordController() override;

    // Accepted only at rest; false also when the script fails its check
    // (the run then fails before the recording).
    bool start(const CurrentSceneStoryboardScript &script, const QString &runId, int documentPageBufferMs);
    // An empty reason is "user-cancelled".
    void cancel(const QString &reason = QString());
    State state() const { return m_state; }
    CurrentSceneAutoRecordToken currentToken() const { return m_token; }
    QString failureMessage() const { return m_failureMessage; }
    int segmentIndex() const { return m_segmentIndex; }
    qint64 segmentElapsedMs() const;
    static QString stateName(State state);
    // "Segment %1: %2" during a segment, the text alone before.
    QString userMessageForCode(const QString &code) const;

public slots:
    void processTime();
    void onCountdownCompleted(const CurrentSceneAutoRecordToken &token);
    void onCountdownFailed(const CurrentSceneAutoRecordToken &token, const QString &reason);
    void onRecordingStarted(const CurrentSceneAutoRecordToken &token);
    void onRecordingFailed(const CurrentSceneAutoRecordToken &token, const QString &reason);
    void onRecordingFinished(const CurrentSceneAutoRecordToken &token, bool success, const QString &reason);
    void onRecordingFinished(const CurrentSceneAutoRecordToken &token, bool success);
    void onSceneChanged(const QString &sceneId);
    void onChannelStateApplied(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                               const QString &channelId, const QString &sourceId);
    void onChannelStateApplyFailed(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                   const QString &channelId, const QString &sourceId, const QString &reason);
    void onMediaReset(const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
                      const QString &sourceId);
    void onMediaStarted(const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
                        const QString &sourceId);
    void onMediaStopped(const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
                        const QString &sourceId, bool requestedStop);
    void onMediaFinished(const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
                         const QString &sourceId);
    void onMediaFailed(const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
                       const QString &sourceId, const QString &reason, int errorCode);
    void onMediaSessionReleased(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                const QString &channelId, const QString &sourceId);
    void onNarrationStarted(const CurrentSceneAutoRecordToken &token, const QString &assetId);
    void onNarrationStopped(const CurrentSceneAutoRecordToken &token, const QString &assetId);
    void onNarrationFinished(const CurrentSceneAutoRecordToken &token, const QString &assetId);
    void onNarrationFailed(const CurrentSceneAutoRecordToken &token, const QString &assetId, const QString &reason);

signals:
    void stateChanged(CurrentSceneAutoRecordController::State state);
    void requestApplyChannelStates(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                   const QList<CurrentSceneRuntimeChannelState> &channelStates,
                                   int documentPageBufferMs);
    void requestResetMedia(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                           const QString &channelId, const QString &sourceId);
    void requestPlayMedia(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                          const QString &channelId, const QString &sourceId);
    void requestStopMedia(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                          const QString &channelId, const QString &sourceId);
    void requestCancelMediaSession(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                   const QString &channelId, const QString &sourceId);
    void requestPlayNarration(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                              const CurrentSceneRuntimeNarration &narration);
    void requestStopNarration(const CurrentSceneAutoRecordToken &token, const QString &assetId);
    void requestCountdown(const CurrentSceneAutoRecordToken &token);
    void requestStartRecording(const CurrentSceneAutoRecordToken &token);
    void requestFinishRecording(const CurrentSceneAutoRecordToken &token);
    void beforeRecordingFailed(const QString &reason);
    void afterRecordingFailed(const QString &reason);
    void cancelled(bool recordingStarted, const QString &reason);
    void completed();

private:
    // No step waits for a time any more.
    void clearDeadline();
    // State changes.
    CurrentSceneStateChange commitState(State newState);
    void notifyStateChange(const CurrentSceneStateChange &change);
    bool transitionTo(State newState);
    bool isChangeCurrent(const CurrentSceneStateChange &change) const;
    bool publishTerminalChange(const CurrentSceneStateChange &change);
    bool isResting() const;

    // The end of a run.
    void fail(const QString &code, const QString &channelId, const QString &sourceId);
    CurrentSceneRunReleasePlan buildReleasePlan() const;
    bool releaseMediaSessions(const CurrentSceneRunReleasePlan &plan);
    void resetRunBookkeeping();
    // Runs out ms from now.
    void armDeadline(CurrentSceneAutoRecordDeadline::Kind kind, qint64 ms);

    // The segment flow.
    const CurrentSceneRuntimeSegment *currentSegment() const;
    void applySegmentState();
    void collectExpectedMedia();
    void resetSegmentMedia();
    void onContentReady();
    void startSegmentMedia();
    void enterRecordingSegment();
    void onSegmentTimeReached();
    void beginTransition();
    void stopSegmentMedia();
    void finishSegment();
    void finishRun();
    void complete();
    // Emits request for each (channel, source) pair with its token while the step is not overtaken.
    template <typename Request>
    bool emitEach(const QList<CurrentSceneChannelMediaRecord> &targets, Request request);

    // Admission of answers.
    bool ignoreIfTerminal(const QString &event, const CurrentSceneAutoRecordToken &token, const QString &channelId,
                          const QString &sourceId, const QString &assetId);
    bool acceptTokenCallback(const CurrentSceneAutoRecordToken &token, const QString &event);
    bool acceptMediaCallback(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                             const QString &channelId, const QString &sourceId, const QSet<QString> &pending,
                             const QString &event);
    bool acceptNarrationCallback(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                 const QString &event);
    void traceCallbackRejected(const QString &event, const CurrentSceneAutoRecordToken &token,
                               const QString &reason, const QString &channelId = QString(),
                               const QString &sourceId = QString(), const QString &assetId = QString()) const;

    // Trace.
    CurrentSceneAutoRecordTraceContext runContext() const;
    void traceMediaCommand(const QString &action, const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                           const QString &channelId, const QString &sourceId) const;

    MonotonicClock m_monotonicClock;
    CurrentSceneAutoRecordClock *m_clock;
    QTimer m_tickTimer;
    State m_state = Idle;
    CurrentSceneStoryboardScript m_script;
    QString m_runId;
    QString m_failureMessage;
    qint64 m_generation = 0;
    int m_segmentIndex = -1;
    CurrentSceneAutoRecordToken m_token;
    bool m_recordingStarted = false;
    int m_documentPageBufferMs = 200;
    bool m_finishRequested = false;
    qint64 m_segmentStartedAtMs = 0;
    CurrentSceneAutoRecordDeadline m_deadline;
    CurrentSceneRunMedia m_media;
};

// A committed change of the controller's state, announced later.
struct CurrentSceneStateChange
{
    CurrentSceneAutoRecordController::State previousState = CurrentSceneAutoRecordController::Idle;
    CurrentSceneAutoRecordController::State newState = CurrentSceneAutoRecordController::Idle;
    CurrentSceneAutoRecordTraceContext context;   // the run after the change
    bool changed = false;
};
