/*
 * Plays one narration file at a time and reports its course in signals tagged with owner, token
 * and asset id. playForRun and playPreview both lead to play, which records the playback in
 * members and has createBackend make a new QtAVBackPlayer for it. The playback ends through a
 * backend stop, a backend error or stopPlayback; each copies the identity, retires the backend,
 * resets the members and only then emits, so a receiver meets a player that is already cleared.
 * Late signals from a retired backend are dropped by isCurrent.
 */
#include "CurrentNarrationPlayer.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include "capture/QtAVBackPlayer.h"

#include <QFileInfo>
#include <QPointer>
#include <QUuid>

namespace {

const QString kNarrationPlayerError = QStringLiteral("narration-player-error");

} // namespace

CurrentNarrationPlayer::CurrentNarrationPlayer(QObject *parent)
    : QObject(parent)
{
    // Registration lets these types travel as arguments of queued signals; the two QtAV types are
    // arguments of the backend's own signals.
    qRegisterMetaType<CurrentNarrationPlaybackOwner>("CurrentNarrationPlaybackOwner");
    qRegisterMetaType<CurrentSceneAutoRecordToken>("CurrentSceneAutoRecordToken");
    qRegisterMetaType<QtAV::AVError>("QtAV::AVError");
    qRegisterMetaType<QtAV::MediaStatus>("QtAV::MediaStatus");
}

CurrentNarrationPlayer::~CurrentNarrationPlayer()
{
    // Destruction retires a remaining backend but emits no playbackStopped.
    if (!m_backend)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-owner-destroying"), traceContext());
    retireBackend();
}

bool CurrentNarrationPlayer::playForRun(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                        const QString &filePath)
{
    // Segments count from 0, while generation 0 is refused: a non-empty run id with generation 1
    // and segment 0 passes, but segment -1 does not.
    if (token.runId.isEmpty() || token.generation == 0 || token.segmentIndex < 0) {
        reject(QStringLiteral("invalid-token"), token, assetId);
        return false;
    }
    return play(CurrentNarrationPlaybackOwner::AutoRecord, token, assetId, filePath);
}

bool CurrentNarrationPlayer::playPreview(const QString &assetId, const QString &filePath)
{
    // A preview belongs to no run, so its signals carry a default token.
    return play(CurrentNarrationPlaybackOwner::Preview, CurrentSceneAutoRecordToken(), assetId, filePath);
}

bool CurrentNarrationPlayer::play(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                                  const QString &assetId, const QString &filePath)
{
    // Both checks come before any member is written, so a refused call leaves a running playback
    // as it was. The refusal shows in the false return and a trace line; no signal follows.
    if (isActive()) {
        reject(QStringLiteral("busy"), token, assetId);
        return false;
    }
    if (owner == CurrentNarrationPlaybackOwner::None || assetId.isEmpty() || filePath.isEmpty()
        || !QFileInfo(filePath).isFile()) {
        reject(QStringLiteral("invalid-asset-or-file"), token, assetId);
        return false;
    }
    m_owner = owner;
    m_token = token;
    m_assetId = assetId;
    m_endOfMedia = false;
    // reset() leaves this flag alone, so it must be cleared here, or retireBackend could act on
    // the previous playback's value.
    m_backendStarted = false;
    // A new id per playback, traced as the session id, tells two plays of the same asset apart.
    m_playbackId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_elapsed.restart();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-loading"), traceContext(),
                                      {{QStringLiteral("owner"), narrationPlaybackOwnerText(owner)}});
    createBackend(filePath);
    // True means only that the backend was told to play. A file that then cannot be played is
    // reported through playbackFailed followed by playbackStopped.
    return true;
}

void CurrentNarrationPlayer::createBackend(const QString &filePath)
{
    auto *backend = new QtAVBackPlayer(this, QVariantHash());
    m_backend = backend;
    // Copied by value because reset() clears the members, while the backend may be destroyed
    // later. The destroyed handler therefore uses no member of this player.
    const CurrentSceneAutoRecordTraceContext snapshot = traceContext();
    const QElapsedTimer elapsed = m_elapsed;
    // Written for every player, current or retired, whoever deletes it.
    connect(backend, &QObject::destroyed, backend, [snapshot, elapsed] {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-destroyed"), snapshot,
                                          {{QStringLiteral("elapsedMs"), elapsed.elapsed()}});
    }, Qt::DirectConnection);
    backend->setUsePcmPlayer(true);
    backend->setVolume(1.0);
    // An automatic recording's narration is part of its piece, at that level.
    backend->setPcmRecorded(m_owner == CurrentNarrationPlaybackOwner::AutoRecord);
    // A narration file that probes as a playlist must not open other addresses.
    backend->setOptionsForFormat({{QStringLiteral("protocol_whitelist"), QStringLiteral("file")}});

    // The handlers below capture this copy, so their signals name the playback this backend was
    // made for.
    const Playback started = playback();
    connect(backend, &QtAV::AVPlayer::started, this, [this, backend, started, snapshot] {
        if (!isCurrent(backend))
            return;
        // Remembered for retireBackend, which tells the retirement whether the backend ever got as
        // far as starting.
        m_backendStarted = true;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-started"), snapshot,
                                          {{QStringLiteral("elapsedMs"), elapsedMs()}});
        emit playbackStarted(started.owner, started.token, started.assetId);
    });
    connect(backend, &QtAV::AVPlayer::paused, this, [this, backend, started, snapshot](bool paused) {
        if (!isCurrent(backend))
            return;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-paused"), snapshot,
                                          {{QStringLiteral("paused"), paused}});
        emit playbackPaused(started.owner, started.token, started.assetId, paused);
    });
    connect(backend, &QtAV::AVPlayer::positionChanged, this, [this, backend, started](qint64 positionMs) {
        if (isCurrent(backend))
            emit playbackPositionChanged(started.owner, started.token, started.assetId, positionMs);
    });
    // The end is only noted here. onBackendStopped reads the flag to tell a file played to its end
    // from any other stop, and emits the signals.
    connect(backend, &QtAV::AVPlayer::mediaStatusChanged, this, [this, backend](QtAV::MediaStatus status) {
        if (isCurrent(backend) && status == QtAV::EndOfMedia)
            m_endOfMedia = true;
    });
    connect(backend, &QtAV::AVPlayer::stopped, this, [this, backend] { onBackendStopped(backend); });
    connect(backend, &QtAV::AVPlayer::error, this,
            [this, backend](const QtAV::AVError &error) { onBackendError(backend, error); });
    // The file is set and started only after all handlers are connected, so no early signal is
    // missed.
    backend->setFile(filePath);
    backend->play();
}

bool CurrentNarrationPlayer::isCurrent(const QtAVBackPlayer *backend) const
{
    // The null test matters because m_backend is null between playbacks, and a null argument would
    // otherwise compare equal to it.
    return backend && backend == m_backend && isActive();
}

void CurrentNarrationPlayer::onBackendStopped(const QtAVBackPlayer *backend)
{
    if (!isCurrent(backend))
        return;
    const Playback ended = playback();
    // Saved before reset() clears m_endOfMedia. A natural end gives playbackFinished and then
    // playbackStopped; any other stop gives playbackStopped alone.
    const bool finished = m_endOfMedia;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-stopped"), traceContext(),
                                      {{QStringLiteral("reason"), finished ? QStringLiteral("end-of-media")
                                                                           : QStringLiteral("backend-stop")},
                                       {QStringLiteral("elapsedMs"), elapsedMs()}});
    retireBackend();
    reset();
    // A receiver may delete the player.
    const QPointer<CurrentNarrationPlayer> self(this);
    if (finished)
        emit playbackFinished(ended.owner, ended.token, ended.assetId);
    if (self)
        emit playbackStopped(ended.owner, ended.token, ended.assetId);
}

void CurrentNarrationPlayer::onBackendError(const QtAVBackPlayer *backend, const QtAV::AVError &error)
{
    if (!isCurrent(backend))
        return;
    const Playback ended = playback();
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("narration-failed"), traceContext(),
                                         {{QStringLiteral("backendError"), int(error.error())},
                                          {QStringLiteral("ffmpegError"), error.ffmpegErrorCode()},
                                          {QStringLiteral("elapsedMs"), elapsedMs()},
                                          {QStringLiteral("started"), m_backendStarted}});
    // retireBackend() sets m_backend to null, so the pointer is kept for the delayed deletion
    // below.
    QtAVBackPlayer *failed = m_backend;
    retireBackend();
    // Not inside its own callback: a failed player goes after the lingering time.
    RetiredBackPlayer::deleteAfter(failed, m_retirement.lingerMs);
    reset();
    // Guards the second signal: a receiver of playbackFailed may delete this player, and then
    // nothing more may be emitted from it.
    const QPointer<CurrentNarrationPlayer> self(this);
    emit playbackFailed(ended.owner, ended.token, ended.assetId, kNarrationPlayerError);
    if (self)
        emit playbackStopped(ended.owner, ended.token, ended.assetId);
}

void CurrentNarrationPlayer::stopPlayback()
{
    if (!isActive())
        return;
    const Playback ended = playback();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-stop-requested"), traceContext(),
                                      {{QStringLiteral("started"), m_backendStarted},
                                       {QStringLiteral("elapsedMs"), elapsedMs()}});
    // Retiring comes before reset() because its trace context is read from the members that
    // reset() clears. With m_backend already null, a later stopped signal from this backend fails
    // isCurrent, so playbackStopped is not emitted twice.
    retireBackend();
    reset();
    emit playbackStopped(ended.owner, ended.token, ended.assetId);
}

bool CurrentNarrationPlayer::setPreviewPaused(bool paused)
{
    // A recording's narration cannot be paused through here, nor can a preview whose backend is
    // not playing yet.
    if (m_owner != CurrentNarrationPlaybackOwner::Preview || !m_backend || !m_backend->isPlaying()) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("narration-pause-rejected"), traceContext(),
                                          {{QStringLiteral("reason"), QStringLiteral("not-playing-preview")}});
        return false;
    }
    // Only passes the request on; playbackPaused follows when the backend reports the change
    // through its own paused signal.
    m_backend->pause(paused);
    return true;
}

void CurrentNarrationPlayer::retireBackend()
{
    QtAVBackPlayer *backend = m_backend;
    // Detached before the retirement starts, so any signal the backend sends during it is no
    // longer taken as current.
    m_backend = nullptr;
    RetiredBackPlayer::retire(backend, !m_backendStarted, traceContext(), QStringLiteral("narration"), m_retirement);
}

void CurrentNarrationPlayer::reset()
{
    m_owner = CurrentNarrationPlaybackOwner::None;
    m_token = CurrentSceneAutoRecordToken();
    m_assetId.clear();
    m_playbackId.clear();
    m_endOfMedia = false;
}

CurrentSceneAutoRecordTraceContext CurrentNarrationPlayer::traceContext() const
{
    // Reflects the members at the moment of the call, so after reset() it holds only default run
    // data and empty ids. Callers that trace an ending build it first.
    CurrentSceneAutoRecordTraceContext context;
    context.runId = m_token.runId;
    context.sessionId = m_playbackId;
    context.generation = m_token.generation;
    context.segmentIndex = m_token.segmentIndex;
    context.assetId = m_assetId;
    return context;
}

void CurrentNarrationPlayer::reject(const QString &reason, const CurrentSceneAutoRecordToken &token,
                                    const QString &assetId) const
{
    // Built from the arguments instead of traceContext(), because on a busy refusal the members
    // describe the playback in progress, not the refused one.
    CurrentSceneAutoRecordTraceContext context;
    context.runId = token.runId;
    context.generation = token.generation;
    context.segmentIndex = token.segmentIndex;
    context.assetId = assetId;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("narration-play-rejected"), context,
                                         {{QStringLiteral("reason"), reason}});
}
