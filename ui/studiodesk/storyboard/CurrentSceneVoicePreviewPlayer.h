#pragma once

#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QtAVBackPlayer;

// Plays the short sample of a speech voice, one at a time. Every play opens a
// session with an id of its own (never 0) and a QtAV player of its own; every
// signal carries the id, and callbacks of an ended session are dropped. The
// media is opened from the event loop after play returns; a load that does not
// start within the time-out fails. A player whose open may still block is
// never destroyed on the spot: it is detached, told to give up within 1 ms and
// deleted 5 s after it reports (30 s after retirement at the latest).
//
// Sample addresses come from the network: only service addresses
// (ServiceAddress::isAllowed) are opened, with FFmpeg's protocols limited to
// http, https, tcp and tls. Logs carry the host and a hash of the path, never
// the address. Interface thread.
class CurrentSceneVoicePreviewPlayer : public QObject
{
    Q_OBJECT

public:
    static constexpr int RetiredPlayerLingerMs = 5000;
    static constexpr int RetiredPlayerLongestLifeMs = 30000;

    explicit CurrentSceneVoicePreviewPlayer(QObject *parent = nullptr, int loadTimeoutMs = 10000);
    ~CurrentSceneVoicePreviewPlayer() override;

    // Ends any active session, then opens one; 0 when none was opened (the
    // voice id or address was refused, without a signal, or a receiver ended
    // the new session at once).
    quint64 play(const QString &voiceId, const QUrl &previewUrl);
    void stop();
    bool isActive() const;
    QString currentVoiceId() const;
    quint64 currentSessionId() const;

signals:
    void playbackLoading(quint64 sessionId, const QString &voiceId);
    void playbackStarted(quint64 sessionId, const QString &voiceId);
    // Every end of a session, also right after playbackFinished and playbackFailed.
    void playbackStopped(quint64 sessionId, const QString &voiceId);
    void playbackFinished(quint64 sessionId, const QString &voiceId);
    // "voice-preview-load-timeout" or "voice-preview-player-error".
    void playbackFailed(quint64 sessionId, const QString &voiceId, const QString &errorCode);

private:
    quint64 nextSessionId();
    void endSession();
    void openSession(quint64 sessionId, QtAVBackPlayer *player);
    void connectSession(quint64 sessionId, QtAVBackPlayer *player);
    void handleStopped(quint64 sessionId, QtAVBackPlayer *player, const QString &voiceId);
    void handleLoadTimeout();
    void logEvent(const QString &event, quint64 sessionId, const QString &voiceId, const QUrl &url,
                  const QString &errorCode) const;
    bool isCurrentSession(quint64 sessionId, QtAVBackPlayer *player) const;
    void stopSession();
    void failSession(quint64 sessionId, QtAVBackPlayer *player, const QString &reason, bool playerError);
    // longestLifeMs bounds a deferred player that never reports.
    static void retirePlayer(QtAVBackPlayer *player, bool deferred, const CurrentSceneAutoRecordTraceContext &context,
                             int longestLifeMs);
    CurrentSceneAutoRecordTraceContext traceContext() const;
    CurrentSceneAutoRecordTraceContext traceContext(quint64 sessionId) const;
    static QString urlPathHash(const QUrl &url);

    QPointer<QtAVBackPlayer> m_player;
    QTimer m_loadTimer;
    int m_timeoutMs;
    quint64 m_lastSessionId = 0;
    quint64 m_sessionId = 0;
    QString m_voiceId;
    QUrl m_url;
    bool m_loadRequested = false;
    bool m_started = false;
    bool m_reachedEnd = false;
    QString m_instanceId;
    QElapsedTimer m_elapsed;
    int m_retiredPlayerLongestLifeMs = RetiredPlayerLongestLifeMs;   // shortened by tests only

    friend class TestVoicePreviewPlayer;
};
