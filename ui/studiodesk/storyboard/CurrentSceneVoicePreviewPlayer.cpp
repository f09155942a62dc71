/*
 * Plays one voice sample at a time in a player made for it and reports its course in signals keyed
 * by session id. play ends the old session, fills the shared fields, emits playbackLoading and
 * queues openSession; from there the player's signals or the load timer lead to handleStopped or
 * failSession. Each ending copies what it needs, clears the fields through endSession and only
 * then emits, so a receiver may start a new session from the signal. isCurrentSession keeps late
 * callbacks away from a newer session, and a QPointer to the object itself notices a receiver that
 * deletes it.
 */
#include "CurrentSceneVoicePreviewPlayer.h"

#include "platform/ServiceAddress.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/DurationProbePlayerOptions.h"
#include "studiodesk/storyboard/RetiredBackPlayer.h"

#include "capture/QtAVBackPlayer.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QUuid>

#include <limits>

namespace {

// This one goes to the log alone, as play refuses an address without a signal; the other two are
// also sent with playbackFailed.
const QString kInvalidUrl = QStringLiteral("voice-preview-invalid-url");
const QString kLoadTimeout = QStringLiteral("voice-preview-load-timeout");
const QString kPlayerError = QStringLiteral("voice-preview-player-error");

// A voice id comes from the network: control characters become "?", so it
// cannot start a forged line of the log.
QString loggableText(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

} // namespace

// A time-out of zero or less becomes 1 ms. The instance id tells several objects apart in the
// trace, because each numbers its sessions from 1.
CurrentSceneVoicePreviewPlayer::CurrentSceneVoicePreviewPlayer(QObject *parent, int loadTimeoutMs)
    : QObject(parent),
      m_loadTimer(this),
      m_timeoutMs(qMax(1, loadTimeoutMs)),
      m_instanceId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, &CurrentSceneVoicePreviewPlayer::handleLoadTimeout);
}

CurrentSceneVoicePreviewPlayer::~CurrentSceneVoicePreviewPlayer()
{
    m_loadTimer.stop();
    QtAVBackPlayer *player = m_player;
    // Taken before m_sessionId is cleared, or the trace would name session 0.
    const CurrentSceneAutoRecordTraceContext context = traceContext();
    // Asked to open but not yet reported as started, so the open may still be running. When the
    // queued openSession has not run, m_loadRequested is false and the player is not deferred.
    const bool deferred = m_loadRequested && !m_started;
    m_player = nullptr;
    m_sessionId = 0;
    m_voiceId.clear();
    m_url.clear();
    if (!player)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("voice-preview-owner-destroying"), context);
    retirePlayer(player, deferred, context, m_retiredPlayerLongestLifeMs);
}

quint64 CurrentSceneVoicePreviewPlayer::play(const QString &voiceId, const QUrl &previewUrl)
{
    // stop emits playbackStopped, and its receiver may delete this object.
    const QPointer<CurrentSceneVoicePreviewPlayer> self(this);
    stop();
    if (!self)
        return 0;
    // Drawn before the checks, so a refused call uses up an id too: if it was 4, the next session
    // is 5.
    const quint64 sessionId = nextSessionId();
    if (voiceId.isEmpty() || !previewUrl.isValid() || previewUrl.isEmpty() || !ServiceAddress::isAllowed(previewUrl)) {
        logEvent(QStringLiteral("failed"), sessionId, voiceId, previewUrl, kInvalidUrl);
        return 0;
    }
    auto *player = new QtAVBackPlayer(this, QVariantHash());
    player->setUsePcmPlayer(false);
    // The session fields must be set before connectSession, which copies m_voiceId, and before
    // playbackLoading, whose receivers may ask for the current session.
    m_player = player;
    m_sessionId = sessionId;
    m_voiceId = voiceId;
    m_url = previewUrl;
    m_loadRequested = m_started = m_reachedEnd = false;
    m_elapsed.restart();

    const CurrentSceneAutoRecordTraceContext context = traceContext();
    // Context and clock are captured by value and the player is its own receiver, so the trace
    // line is still right when this object is gone or plays another sample.
    const QElapsedTimer began = m_elapsed;
    connect(player, &QObject::destroyed, player, [context, began] {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("voice-preview-destroyed"), context,
                                          {{QStringLiteral("elapsedMs"), began.elapsed()}});
    }, Qt::DirectConnection);

    QVariantHash options = durationProbePlayerOptions();
    // Samples are network addresses only; FFmpeg 5.1's http reads its
    // time-out from rw_timeout (microseconds), not stimeout.
    options.insert(QStringLiteral("protocol_whitelist"), QStringLiteral("http,https,tcp,tls"));
    // Milliseconds to microseconds: 10000 becomes 10000000. Widened first, as an int would
    // overflow above 2147483 ms.
    options.insert(QStringLiteral("rw_timeout"), QString::number(qint64(m_timeoutMs) * 1000));
    player->setOptionsForFormat(options);
    player->setBufferMode(QtAV::BufferPackets);
    player->setBufferValue(250);
    player->setInterruptOnTimeout(true);
    player->setInterruptTimeout(m_timeoutMs);
    connectSession(sessionId, player);

    logEvent(QStringLiteral("loading"), sessionId, voiceId, previewUrl, QString());
    emit playbackLoading(sessionId, voiceId);
    // A receiver may have deleted this object, stopped the session or started another. The pointer
    // is tested first because isCurrentSession reads members.
    if (!self || !isCurrentSession(sessionId, player))
        return 0;
    m_loadTimer.start(m_timeoutMs);
    // Queued so that the caller has the id before the load can start or fail. With this as context
    // the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this, sessionId, player] { openSession(sessionId, player); });
    return sessionId;
}

void CurrentSceneVoicePreviewPlayer::openSession(quint64 sessionId, QtAVBackPlayer *player)
{
    // The session may have ended since play queued this; the raw pointer is then only compared,
    // not used.
    if (!isCurrentSession(sessionId, player))
        return;
    // Set before the open begins, because from here on a stop must treat the player as deferred.
    m_loadRequested = true;
    player->setFile(m_url.toString(QUrl::FullyEncoded));
    player->play();
}

void CurrentSceneVoicePreviewPlayer::connectSession(quint64 sessionId, QtAVBackPlayer *player)
{
    // A copy for the callbacks: handleStopped takes its voice id by reference, and endSession
    // would empty m_voiceId under it.
    const QString voiceId = m_voiceId;
    connect(player, &QtAV::AVPlayer::started, this, [this, sessionId, player, voiceId] {
        if (!isCurrentSession(sessionId, player))
            return;
        // From here the load time-out no longer applies and a stop retires the player without
        // deferral.
        m_started = true;
        m_loadTimer.stop();
        logEvent(QStringLiteral("started"), sessionId, voiceId, m_url, QString());
        emit playbackStarted(sessionId, voiceId);
    });
    connect(player, &QtAV::AVPlayer::mediaStatusChanged, this, [this, sessionId, player](QtAV::MediaStatus status) {
        // Only noted here; the session ends at the stopped signal, where the flag tells a sample
        // played to its end from one that was cut short.
        if (isCurrentSession(sessionId, player) && status == QtAV::EndOfMedia)
            m_reachedEnd = true;
    });
    connect(player, &QtAV::AVPlayer::stopped, this,
            [this, sessionId, player, voiceId] { handleStopped(sessionId, player, voiceId); });
    connect(player, &QtAV::AVPlayer::error, this, [this, sessionId, player](const QtAV::AVError &error) {
        if (!isCurrentSession(sessionId, player))
            return;
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("voice-preview-backend-error"), traceContext(),
                                             {{QStringLiteral("voiceId"), m_voiceId},
                                              {QStringLiteral("backendError"), int(error.error())},
                                              {QStringLiteral("ffmpegError"), error.ffmpegErrorCode()},
                                              {QStringLiteral("elapsedMs"), m_elapsed.elapsed()}});
        failSession(sessionId, player, kPlayerError, true);
    });
}

void CurrentSceneVoicePreviewPlayer::handleStopped(quint64 sessionId, QtAVBackPlayer *player, const QString &voiceId)
{
    if (!isCurrentSession(sessionId, player))
        return;
    const bool reachedEnd = m_reachedEnd;
    const QUrl url = m_url;
    // Before the signals, so that a session started by a receiver is not wiped afterwards.
    endSession();
    player->disconnect(this);
    // Not deleted directly, as this can run inside a signal of the player.
    player->deleteLater();
    const QPointer<CurrentSceneVoicePreviewPlayer> self(this);
    if (reachedEnd) {
        logEvent(QStringLiteral("finished"), sessionId, voiceId, url, QString());
        emit playbackFinished(sessionId, voiceId);
        if (!self)
            return;
    }
    logEvent(QStringLiteral("stopped"), sessionId, voiceId, url, QString());
    emit playbackStopped(sessionId, voiceId);
}

void CurrentSceneVoicePreviewPlayer::handleLoadTimeout()
{
    // m_started covers a time-out that is delivered although playback has just begun.
    if (m_player && m_sessionId != 0 && !m_started)
        failSession(m_sessionId, m_player, kLoadTimeout, false);
}

void CurrentSceneVoicePreviewPlayer::stop()
{
    if (m_sessionId == 0)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("voice-preview-stop-requested"), traceContext(),
                                      {{QStringLiteral("started"), m_started}});
    stopSession();
}

// Reports the stop at once instead of waiting for the player, whose own stopped signal no longer
// matches a session. The deferred flag and the context must be computed before endSession resets
// their sources.
void CurrentSceneVoicePreviewPlayer::stopSession()
{
    QtAVBackPlayer *player = m_player;
    const quint64 sessionId = m_sessionId;
    const QString voiceId = m_voiceId;
    const QUrl url = m_url;
    const bool deferred = m_loadRequested && !m_started;
    const CurrentSceneAutoRecordTraceContext context = traceContext();
    endSession();
    retirePlayer(player, deferred, context, m_retiredPlayerLongestLifeMs);
    logEvent(QStringLiteral("stopped"), sessionId, voiceId, url, QString());
    emit playbackStopped(sessionId, voiceId);
}

void CurrentSceneVoicePreviewPlayer::failSession(quint64 sessionId, QtAVBackPlayer *player, const QString &reason,
                                                 bool playerError)
{
    if (!isCurrentSession(sessionId, player))
        return;
    const QString voiceId = m_voiceId;
    const QUrl url = m_url;
    const CurrentSceneAutoRecordTraceContext context = traceContext();
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("voice-preview-failed"), context,
                                         {{QStringLiteral("reason"), reason},
                                          {QStringLiteral("voiceId"), voiceId},
                                          {QStringLiteral("timeoutMs"), m_timeoutMs},
                                          {QStringLiteral("elapsedMs"), m_elapsed.elapsed()}});
    endSession();
    // After a backend error the player is detached and stopped here and only its deletion is
    // delayed; after a time-out it is retired as deferred.
    if (playerError) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("voice-preview-retire"), context,
                                          {{QStringLiteral("deferred"), true},
                                           {QStringLiteral("reason"), QStringLiteral("backend-error")}});
        player->disconnect(this);
        // Without a parent it is not deleted along with this object before the delay is over.
        player->setParent(nullptr);
        if (player->isPaused())
            player->pause(false);
        player->stop();
        RetiredBackPlayer::deleteAfter(player, RetiredPlayerLingerMs);
    } else {
        retirePlayer(player, true, context, m_retiredPlayerLongestLifeMs);
    }
    const QPointer<CurrentSceneVoicePreviewPlayer> self(this);
    logEvent(QStringLiteral("failed"), sessionId, voiceId, url, reason);
    emit playbackFailed(sessionId, voiceId, reason);
    // Log and signal below use local copies, so they still name the failed session if the receiver
    // has started another.
    if (!self)
        return;
    logEvent(QStringLiteral("stopped"), sessionId, voiceId, url, QString());
    emit playbackStopped(sessionId, voiceId);
}

void CurrentSceneVoicePreviewPlayer::retirePlayer(QtAVBackPlayer *player, bool deferred,
                                                  const CurrentSceneAutoRecordTraceContext &context, int longestLifeMs)
{
    RetiredBackPlayer::retire(player, deferred, context, QStringLiteral("voice-preview"),
                              {RetiredPlayerLingerMs, longestLifeMs});
}

// Emits nothing and leaves the player alone. Callers must copy m_player first, as this drops the
// object's own pointer to it.
void CurrentSceneVoicePreviewPlayer::endSession()
{
    m_loadTimer.stop();
    m_player = nullptr;
    m_sessionId = 0;
    m_voiceId.clear();
    m_url.clear();
    m_loadRequested = m_started = m_reachedEnd = false;
}

// After the largest value the count goes on at 1, because 0 means no session.
quint64 CurrentSceneVoicePreviewPlayer::nextSessionId()
{
    if (m_lastSessionId == std::numeric_limits<quint64>::max())
        m_lastSessionId = 0;
    return ++m_lastSessionId;
}

// Id and player must both match. 0 is refused outright, so nothing passes while idle.
bool CurrentSceneVoicePreviewPlayer::isCurrentSession(quint64 sessionId, QtAVBackPlayer *player) const
{
    return sessionId != 0 && sessionId == m_sessionId && player && m_player == player;
}

bool CurrentSceneVoicePreviewPlayer::isActive() const
{
    return m_sessionId != 0;
}

QString CurrentSceneVoicePreviewPlayer::currentVoiceId() const
{
    return m_voiceId;
}

quint64 CurrentSceneVoicePreviewPlayer::currentSessionId() const
{
    return m_sessionId;
}

CurrentSceneAutoRecordTraceContext CurrentSceneVoicePreviewPlayer::traceContext() const
{
    return traceContext(m_sessionId);
}

// Takes the id explicitly because logEvent also writes about sessions that have ended or were
// refused, when m_sessionId no longer names them.
CurrentSceneAutoRecordTraceContext CurrentSceneVoicePreviewPlayer::traceContext(quint64 sessionId) const
{
    CurrentSceneAutoRecordTraceContext context;
    context.sessionId = m_instanceId + QLatin1Char(':') + QString::number(sessionId);
    return context;
}

void CurrentSceneVoicePreviewPlayer::logEvent(const QString &event, quint64 sessionId, const QString &voiceId,
                                              const QUrl &url, const QString &errorCode) const
{
    // The arg overload with several strings fills all places in one pass, so a "%1" inside a voice
    // id is not taken for a placeholder.
    QString line = QStringLiteral("CurrentSceneVoicePreviewTrace event=%1 sessionId=%2 voiceId=%3 host=%4 pathHash=%5")
                       .arg(event, QString::number(sessionId), loggableText(voiceId),
                            loggableText(url.host(QUrl::FullyDecoded)), urlPathHash(url));
    if (!errorCode.isEmpty())
        line += QStringLiteral(" errorCode=%1").arg(errorCode);
    qInfo().noquote() << line;
    // The elapsed time counts from the last accepted play and is 0 before the first one.
    CurrentSceneAutoRecordTrace::info(QStringLiteral("voice-preview-") + event, traceContext(sessionId),
                                      {{QStringLiteral("voiceId"), voiceId},
                                       {QStringLiteral("reason"), errorCode},
                                       {QStringLiteral("elapsedMs"), m_elapsed.isValid() ? m_elapsed.elapsed() : 0}});
}

// Keeps 12 hex digits, the first 6 bytes of the hash. Host and query are left out, so addresses
// that differ only in their query give the same value.
QString CurrentSceneVoicePreviewPlayer::urlPathHash(const QUrl &url)
{
    const QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(12));
}
