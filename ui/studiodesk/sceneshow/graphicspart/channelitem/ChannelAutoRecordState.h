#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/CurrentSceneMediaCallback.h"
#include "studiodesk/storyboard/CurrentSceneMediaSession.h"

#include <QElapsedTimer>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <optional>

class CMediaType;
class ChannelSourceSlot;
struct ChannelItemState;

// One channel's side of an automatic recording: the channel state being
// applied and its waits (media load, switch, document page), the pending
// empty state, the media session with the last media command and its
// reset, and the reports of each outcome, as a trace line and a hub signal.
// The channel item hands in what it shows at each call and acts on its own
// sources itself; nothing here reaches back into the item. Main thread.
class ChannelAutoRecordState
{
public:
    // What the channel shows at the moment of a call.
    struct Channel
    {
        QString sceneId;
        QString channelId;
        QString sourceId;
        QObject *current = nullptr;   // the current source object
        CMediaType *media = nullptr;  // the current source, when a video or audio
        CMediaType *incomingMedia = nullptr;
        bool animationRunning = false;
        bool switchWaiting = false;
        bool clearDeferred = false;
        int sceneFilterId = -1;
        int channelFilterId = -1;
        QRect viewRect;
    };

    // The last media command's kind.
    enum Command { NoCommand = 0, ResetCommand = 1, PlayCommand = 2, StopCommand = 3 };

    // What the channel's state and sources show now.
    static Channel channelOf(const ChannelItemState &state, const ChannelSourceSlot &sources);

    ChannelAutoRecordState();
    ~ChannelAutoRecordState();
    ChannelAutoRecordState(const ChannelAutoRecordState &) = delete;
    ChannelAutoRecordState &operator=(const ChannelAutoRecordState &) = delete;

    // Its timeout is the item's readiness check.
    QTimer &readinessTimer() { return m_readinessTimer; }
    // Set by the item while its forced-stop handler runs.
    void setForcedStopFinishing(bool finishing) { m_bForcedStopFinishing = finishing; }
    bool isForcedStopFinishing() const { return m_bForcedStopFinishing; }

    // Channel state.
    bool isRequestValid(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                        bool isMedia) const;
    bool apply(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId,
               bool isMedia, int pageIndex, int pageBufferMs);
    bool confirmSource(const Channel &channel, QObject *context);
    // context: the object the page change connection lives with.
    void checkReady(const Channel &channel, QObject *context);
    // The item stops and clears its sources between these two.
    void beginEmpty(const Channel &channel, const CurrentSceneAutoRecordToken &token);
    bool completeEmpty(const Channel &channel);
    bool hasPendingEmpty() const { return m_pendingEmpty.has_value(); }
    bool cancel(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void clear(const Channel &channel);
    bool isApplyPending() const { return m_bApplyPending; }
    bool holdsPlayback() const { return m_session.holdPlayback(); }
    // A media switched in while the state waits becomes the session's player.
    void attachSender(QObject *media) { m_session.retargetSender(media); }
    // The end of a switch animation: false when its incoming media was a
    // cancelled session's player (then traced).
    bool acceptAnimationTarget(const Channel &channel, QObject *incoming);

    // Media commands.
    bool reset(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    bool play(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    bool stop(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void continueReset(const Channel &channel);

    // Follows a player's reports, after the play state's own connections so
    // that these steps come after the ordinary work of each report; the
    // connections end with the context object.
    void watch(CMediaType *media, QObject *context, const ChannelItemState &state, const ChannelSourceSlot &sources);
    // Player callbacks, each after the filter; sender is the media object.
    bool acceptCallback(const Channel &channel, CurrentSceneMediaCallback kind, QObject *sender);
    void onLoaded(const Channel &channel, QObject *sender, QObject *context);
    void onStatusChanged(const Channel &channel, CMediaType *sender, QObject *context);
    void onStarted(const Channel &channel, QObject *sender);
    void onPaused(const Channel &channel, QObject *sender, bool paused);
    void onStopped(const Channel &channel, QObject *sender);
    void onError(const Channel &channel, QObject *sender, int errorCode, int ffmpegError);

    // The reason a player error code gives.
    static QString errorReason(int errorCode);
    Command lastCommand() const { return m_command.kind; }
    // A reset whose stop was reported waits for the player to settle.
    bool isResetAwaitingPlayer() const
    {
        return m_command.kind == ResetCommand && m_reset.inProgress && m_reset.stopConfirmed;
    }
    const CurrentSceneMediaSession &session() const { return m_session; }

private:
    struct LastCommand
    {
        CurrentSceneAutoRecordToken token;
        QString sourceId;
        Command kind = NoCommand;
        bool stopRequested = false;
        bool endSeen = false;
        bool resetDone = false;
        bool startedReported = false;
        bool finishHandedOver = false;
    };
    struct ResetProgress
    {
        bool inProgress = false;
        bool mediaWasActive = false;
        bool stopConfirmed = false;
        bool loadRequested = false;
    };
    // How long a document page has been shown, on the page wait clock.
    struct PageBuffer
    {
        qint64 generation = 0;
        int requestedPage = -1;
        int shownPage = -1;
        int bufferMs = 200;
        qint64 shownSince = -1;

        void update(int page, qint64 time);
        bool isComplete(qint64 now) const;
    };

    static CurrentSceneAutoRecordTraceContext context(const Channel &channel,
                                                      const CurrentSceneAutoRecordToken &token,
                                                      const QString &sourceId);
    void stopPageWait();
    void resetSession(const Channel &channel);
    bool identityHolds(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                       const QString &sourceId) const;
    static bool isCurrentMedia(const Channel &channel, const QString &sourceId);
    bool loadFor(const Channel &channel);
    void beginPageWait(const Channel &channel, QObject *context);
    void finishApplied(const Channel &channel);
    void failApply(const Channel &channel, const QString &reason, const QMap<QString, QVariant> &fields,
                   bool traced);

    void reportReset(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void reportFinished(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void reportStopped(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                       bool requestedStop, bool confirmedStopped);
    void reportFailed(const Channel &channel, const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                      const QString &reason, int errorCode);

    CurrentSceneAutoRecordToken m_applyToken;
    QString m_strApplySourceId;
    bool m_bApplyPending = false;
    bool m_bSourceConfirmed = false;
    int m_iRequestedPage = -1;
    int m_iPageBufferMs = 200;
    bool m_bWaitsForLoaded = false;
    bool m_bMediaLoaded = false;
    bool m_bLoadRequested = false;
    bool m_bContinuation = false;
    bool m_bForcedStopFinishing = false;
    CurrentSceneMediaSession m_session;
    LastCommand m_command;
    ResetProgress m_reset;
    QPointer<QObject> m_trackedDocument;
    QElapsedTimer m_pageClock;
    QTimer m_readinessTimer;
    QMetaObject::Connection m_pageConnection;
    PageBuffer m_pageBuffer;
    std::optional<CurrentSceneAutoRecordToken> m_pendingEmpty;
};
