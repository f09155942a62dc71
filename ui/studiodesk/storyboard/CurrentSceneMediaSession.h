#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentSceneMediaCallback.h"
#include "studiodesk/storyboard/CurrentSceneMediaSessionResult.h"

#include <QObject>
#include <QPointer>
#include <QString>

// One channel's share of an automatic recording: which run segment and
// source it serves with which player, and, for every request of the run and
// every callback of a player, whether it belongs to that session, to one
// handed over to the next segment, to one just released or cancelled, or to
// none. A plain value of the channel item; no timer, signal or log line.
// Main thread.
//
// Integer answers of the requests: 0 done, 1 identity mismatch, 2 duplicate
// (or not applicable); of the callbacks as each says.
class CurrentSceneMediaSession
{
public:
    enum State : qint32
    {
        None = 0,        // no session
        Requested = 1,   // a channel state of the run is being applied
        Idle = 2,        // applied; the media waits for the run
        Resetting = 3,   // the run asked to rewind
        Playing = 4,     // the run asked to play
        Stopping = 5,    // the run asked to stop
    };

    // A session exists while it has a run id and a source.
    bool hasSession() const;
    bool matches(const CurrentSceneAutoRecordToken &token, const QString &sourceId) const;
    bool isSender(const QObject *object) const;
    bool matchesIdle(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender) const;
    bool matchesReleased(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                         const QObject *sender) const;
    CurrentSceneAutoRecordToken token() const { return m_token; }
    bool preparing() const { return m_preparing; }
    bool loaded() const { return m_loaded; }
    bool holdPlayback() const { return m_holdPlayback; }
    CurrentSceneAutoRecordToken releasedToken() const { return m_releasedToken; }
    QString releasedSourceId() const { return m_releasedSourceId; }
    bool hasPendingHandover() const { return m_handoverPending; }
    bool isPlaying() const { return m_state == Playing; }
    State state() const { return m_state; }

    // A complete token and a source, and not the request being applied now.
    bool isValidRequest(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                        const QObject *sender) const;
    // The next segment of the run wants the media that is playing.
    bool isSegmentHandover(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                           const QObject *sender) const;

    // Requests of the run.
    bool begin(const CurrentSceneAutoRecordToken &token, const QString &sourceId, QObject *sender, bool holdForPlay);
    bool handOver(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender);
    bool confirmHandover(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender);
    void markIdle();
    // The channel replaced its player while the state was applied.
    void retargetSender(QObject *object);
    int requestState(State newState, const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                     const QObject *sender);
    int requestPlay(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender);
    int requestReset(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender);
    int requestStop(const CurrentSceneAutoRecordToken &token, const QString &sourceId, const QObject *sender);
    void completeReset();
    void setHoldPlayback();
    void clearHoldPlayback();
    // 0 when the session (or the next segment it was handed over to) was cancelled, else 1.
    int cancelMatching(const CurrentSceneAutoRecordToken &token, const QString &sourceId, bool keepCancelled);
    // The playing media reached its end: released, or continued under the handed-over token.
    void finishActive();
    void reset(bool keepCancelled);

    // Player callbacks.
    CurrentSceneMediaSessionResult evaluate(CurrentSceneMediaCallback kind, const QObject *sender);
    // 0 accepted, 1 another player, 3 a cancelled session's, 2 otherwise.
    int onMediaLoaded(const QObject *sender);
    // As onMediaLoaded; 4 a duplicate.
    int onMediaError(const QObject *sender);
    // A requested stop: 0 complete, 1 another player. Not requested: 4 a
    // late stop of a released session, else 2.
    int stopOutcome(const QObject *sender);
    // An unrequested stop of the playing media: 1 its natural end, 2 released, 0 nothing done.
    int onMediaStopped(bool reachedEnd, bool stopPending);
    // True when the animation's target was a cancelled session's player; that copy is forgotten.
    bool onAnimationFinished(const QObject *object);

private:
    static bool pointsAt(const QPointer<QObject> &pointer, const QObject *object);
    static bool allowedIn(State state, CurrentSceneMediaCallback kind);
    void release();
    void clearFlags();

    CurrentSceneAutoRecordToken m_token;
    QString m_sourceId;
    QPointer<QObject> m_sender;
    bool m_preparing = false;
    bool m_loaded = false;
    bool m_holdPlayback = false;
    bool m_stopRequested = false;
    bool m_startedSeen = false;
    bool m_stoppedSeen = false;
    State m_state = None;
    CurrentSceneAutoRecordToken m_releasedToken;
    QString m_releasedSourceId;
    QPointer<QObject> m_releasedSender;
    CurrentSceneAutoRecordToken m_cancelledToken;
    QString m_cancelledSourceId;
    QPointer<QObject> m_cancelledSender;
    CurrentSceneAutoRecordToken m_pendingToken;
    CurrentSceneAutoRecordToken m_confirmedToken;
    bool m_handoverPending = false;
};
