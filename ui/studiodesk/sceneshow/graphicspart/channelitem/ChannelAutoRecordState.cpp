/*
 * Takes one channel through the segments of an automatic recording: it readies the requested
 * source, then resets, plays and stops its media, and reports outcomes as signals on the hub.
 * apply opens a session and leaves a pending wait, which source confirmation, load callbacks, the
 * end of a channel switch and the time a page has been shown bring to an end in checkReady. reset,
 * play and stop ask the session first and then record themselves in m_command, which decides what
 * a later player callback means. Handlers work on a Channel snapshot, while the pending request,
 * page wait and last command live in the members. Identities are copied before clear, because
 * clear blanks them.
 */
#include "ChannelAutoRecordState.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "capture/QtAVBackPlayer.h"
#include "vyoimage/OpenglImageManager.h"

#include <QImage>

namespace {

using Fields = QMap<QString, QVariant>;
namespace Trace = CurrentSceneAutoRecordTrace;

QString autoRecordReason(const char *text)
{
    return QString::fromLatin1(text);
}

Fields reasonField(const QString &reason)
{
    return {{QStringLiteral("reason"), reason}};
}

// A clip that has played to its end still counts as loaded, so apply need not wait for another
// load of it.
bool playerLoaded(CMediaType *media)
{
    QtAVBackPlayer *player = media->getPlayer();
    if (!player)
        return false;
    const QtAV::MediaStatus status = player->mediaStatus();
    return status == QtAV::LoadedMedia || status == QtAV::BufferedMedia || status == QtAV::EndOfMedia;
}

// Loading, loaded, paused or playing: the player needs no load.
bool playerBusy(CMediaType *media)
{
    QtAVBackPlayer *player = media->getPlayer();
    // A load still under way counts as busy, which keeps loadFor from asking for a second one.
    const bool loading = player && player->mediaStatus() == QtAV::LoadingMedia;
    return loading || (player && player->isLoaded()) || media->isPaused() || media->isPlaying();
}

BridgeConnector *hub()
{
    return BridgeConnector::getInstance();
}

} // namespace

// A player error code and the reason the run hears.
ChannelAutoRecordState::Channel ChannelAutoRecordState::channelOf(const ChannelItemState &state,
                                                                  const ChannelSourceSlot &sources)
{
    // The snapshot takes bare pointers and no share in the sources, so it is meant for immediate
    // use; watch builds a new one for each callback.
    Channel channel;
    channel.sceneId = state.sceneId;
    channel.channelId = state.channelId;
    channel.sourceId = state.sourceId;
    const QSharedPointer<CFileBase> current = sources.current();
    channel.current = current.data();
    // The cast gives null for a source that is not media as well as for an empty slot, so a null
    // media covers both cases in the checks that follow.
    channel.media = qobject_cast<CMediaType *>(current.data());
    channel.incomingMedia = qobject_cast<CMediaType *>(sources.incoming().data());
    channel.animationRunning = state.switchAnimationRunning;
    channel.switchWaiting = state.waiting.kind != ChannelItemState::WaitingSwitch::Nothing;
    channel.clearDeferred = state.clearRequested;
    channel.sceneFilterId = state.filters.sceneFilterId();
    channel.channelFilterId = state.filters.channelFilterId();
    return channel;
}

// Connects the player's callbacks of one media to the handlers here. The lambdas hold this, state
// and sources by reference or pointer, so all three must live as long as the connections, which
// end with the media or the context. Lambda connections are not merged: a second call for the same
// media and context would deliver each callback twice.
void ChannelAutoRecordState::watch(CMediaType *media, QObject *context, const ChannelItemState &state,
                                   const ChannelSourceSlot &sources)
{
    // When the source was not yet on the channel, apply opened the session with a null media; this
    // is where the media made for it becomes known to the session.
    if (isApplyPending())
        attachSender(media);
    // Evaluated at each callback rather than once, so a handler judges the channel as it is then
    // and not as it was when the media was connected.
    auto now = [&state, &sources] { return channelOf(state, sources); };
    // Loaded, status changes and errors go straight to their handlers, which do their own
    // filtering; the three callbacks in between are filtered here first.
    QObject::connect(media, &CMediaType::Loaded, context, [this, now, media, context] {
        onLoaded(now(), media, context);
    });
    QObject::connect(media, &CMediaType::CustomMediaStatusChanged, context, [this, now, media, context] {
        onStatusChanged(now(), media, context);
    });
    QObject::connect(media, &CMediaType::Started, context, [this, now, media] {
        if (acceptCallback(now(), CurrentSceneMediaCallback::Started, media))
            onStarted(now(), media);
    });
    QObject::connect(media, &CMediaType::Paused, context, [this, now, media](bool paused) {
        if (acceptCallback(now(), CurrentSceneMediaCallback::Paused, media))
            onPaused(now(), media, paused);
    });
    QObject::connect(media, &CMediaType::Stopped, context, [this, now, media, context] {
        if (!acceptCallback(now(), CurrentSceneMediaCallback::Stopped, media))
            return;
        onStopped(now(), media);
        // The zero timer runs the retry from the event loop, once the player's Stopped emission
        // has unwound, and reads the channel afresh. With the context as receiver, the retry is
        // dropped if the context is gone by then.
        if (isResetAwaitingPlayer())
            QTimer::singleShot(0, context, [this, now] { continueReset(now()); });
    });
    QObject::connect(media, &CMediaType::Error, context, [this, now, media](const QtAV::AVError &error) {
        onError(now(), media, error.error(), error.ffmpegErrorCode());
    });
}

// Folds player error codes into the few reasons a run hears. Code 8 gives "media-read-failed", for
// example, while a code without a row, such as 4, gives "player-error".
QString ChannelAutoRecordState::errorReason(int errorCode)
{
    struct Row
    {
        int code;
        const char *reason;
    };
    static const Row table[] = {
        {2, "media-open-failed"},    {3, "media-open-failed"},    {18, "media-open-failed"},
        {7, "media-read-failed"},    {8, "media-read-failed"},    {5, "media-decode-failed"},
        {6, "media-decode-failed"},  {11, "media-decode-failed"}, {13, "media-decode-failed"},
        {14, "media-decode-failed"}, {16, "media-decode-failed"}, {17, "media-decode-failed"},
    };
    for (const Row &row : table) {
        if (row.code == errorCode)
            return autoRecordReason(row.reason);
    }
    return QStringLiteral("player-error");
}

ChannelAutoRecordState::ChannelAutoRecordState()
{
    // The page buffer completes by time passing, with no page change to mark the moment, so the
    // timer repeats until stopPageWait or checkReady stops it.
    m_readinessTimer.setInterval(20);
    m_readinessTimer.setSingleShot(false);
}

ChannelAutoRecordState::~ChannelAutoRecordState()
{
    // The page-change lambda holds this but is tied to the owner object, which may live longer;
    // left connected, it could call into a destroyed state.
    QObject::disconnect(m_pageConnection);
}

// Notes which page is shown and since when. A repeated report of the same page keeps the first
// time, while leaving the page and coming back starts the count again. Generation 0 means no wait
// is running, and the report is dropped.
void ChannelAutoRecordState::PageBuffer::update(int page, qint64 time)
{
    if (generation == 0 || page == shownPage)
        return;
    shownPage = page;
    // A negative page means that nothing is shown, and a start of -1 keeps isComplete false.
    shownSince = page < 0 ? -1 : time;
}

// True once the requested page has been shown without a break for bufferMs. With a buffer of 500
// and the page shown at 120, the answer is false at 619 and true at 620; with a buffer of 0 it is
// true as soon as the page is shown.
bool ChannelAutoRecordState::PageBuffer::isComplete(qint64 now) const
{
    return generation != 0 && requestedPage >= 0 && requestedPage == shownPage && shownSince >= 0
        && now - shownSince >= bufferMs;
}

CurrentSceneAutoRecordTraceContext ChannelAutoRecordState::context(const Channel &channel,
                                                                   const CurrentSceneAutoRecordToken &token,
                                                                   const QString &sourceId)
{
    return CurrentSceneAutoRecordTraceContext::forRequest(token, channel.sceneId, channel.channelId, sourceId);
}

// The empty id is ruled out first, as it would otherwise equal the id of a channel that has no
// source.
bool ChannelAutoRecordState::isCurrentMedia(const Channel &channel, const QString &sourceId)
{
    return !sourceId.isEmpty() && sourceId == channel.sourceId && channel.media;
}

// Tells whether apply would take the request, without changing anything. apply runs the same test
// itself, so a caller may ask beforehand but does not have to.
bool ChannelAutoRecordState::isRequestValid(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                            const QString &sourceId, bool isMedia) const
{
    // Generation 0 has to be refused here, because PageBuffer uses that value for "no wait".
    if (token.runId.isEmpty() || token.generation == 0 || token.segmentIndex < 0 || sourceId.isEmpty())
        return false;
    // The very request that is already pending is refused, so a repeat cannot restart its wait.
    if (m_bApplyPending && m_applyToken == token && m_strApplySourceId == sourceId)
        return false;
    // Only media already on the channel under the same source id can run on from one segment into
    // the next; anything else has to pass as a new session.
    CMediaType *inPlace = isMedia && isCurrentMedia(channel, sourceId) ? channel.media : nullptr;
    if (inPlace && m_session.isSegmentHandover(token, sourceId, inPlace))
        return true;
    return m_session.isValidRequest(token, sourceId, nullptr);
}

// Setting the generation to 0 makes PageBuffer ignore late updates and never complete. Clearing
// the tracked document makes the next checkReady with a source on the channel begin a new wait.
void ChannelAutoRecordState::stopPageWait()
{
    m_readinessTimer.stop();
    QObject::disconnect(m_pageConnection);
    m_pageConnection = {};
    m_pageBuffer.generation = 0;
    m_trackedDocument.clear();
}

void ChannelAutoRecordState::resetSession(const Channel &channel)
{
    // The session's media may still be on its way in through a switch. The session is then told
    // so, because acceptAnimationTarget will ask about that media when the animation ends.
    const bool keepCancelled = channel.incomingMedia && m_session.isSender(channel.incomingMedia);
    m_session.reset(keepCancelled);
}

// Opens the wait for one segment's channel state. True means only that the request was taken;
// success or failure follows as a hub signal, from checkReady or failApply. The checks and the
// opening of the session come before the apply fields are written, so a refused request leaves an
// earlier pending apply's fields as they were.
bool ChannelAutoRecordState::apply(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                   const QString &sourceId, bool isMedia, int pageIndex, int pageBufferMs)
{
    // A request for a source replaces a wait for an empty channel, even if the request itself is
    // then refused.
    m_pendingEmpty.reset();
    if (!isRequestValid(channel, token, sourceId, isMedia)) {
        Trace::warning(QStringLiteral("channel-state-apply-rejected"), context(channel, token, sourceId),
                       reasonField(QStringLiteral("preflight-rejected")));
        return false;
    }
    CMediaType *inPlace = isMedia && isCurrentMedia(channel, sourceId) ? channel.media : nullptr;
    const bool continuation = inPlace && m_session.isSegmentHandover(token, sourceId, inPlace);
    // A command left from another segment would claim the new segment's callbacks, so it is
    // dropped along with its session. In a continuation it stays, because the same media is still
    // running under it.
    if (!continuation && m_command.kind != NoCommand && m_command.token != token) {
        Trace::warning(QStringLiteral("media-session-superseded"),
                       context(channel, m_command.token, m_command.sourceId),
                       reasonField(QStringLiteral("new-segment-apply")));
        m_command.kind = NoCommand;
        m_command.stopRequested = false;
        m_command.endSeen = false;
        m_session.reset(false);
    }
    // handOver keeps the running media and attaches the next segment to it; begin starts a
    // separate session, with a null media when the source is not on the channel yet.
    const bool opened = continuation ? m_session.handOver(token, sourceId, inPlace)
                                     : m_session.begin(token, sourceId, inPlace, isMedia);
    if (!opened) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), context(channel, token, sourceId),
                       reasonField(QStringLiteral("duplicate-media-session")));
        return false;
    }
    m_applyToken = token;
    m_strApplySourceId = sourceId;
    m_bApplyPending = true;
    m_bSourceConfirmed = false;
    m_bLoadRequested = false;
    m_reset.inProgress = false;
    // Ends the page wait of the previous request before the new page and buffer are stored, so
    // that checkReady starts the count anew even for the same document.
    stopPageWait();
    m_iRequestedPage = pageIndex;
    m_iPageBufferMs = pageBufferMs;
    m_bContinuation = continuation;
    // A still source or a continuation waits for no load. New media waits with loaded false. Media
    // already in place also waits, but the check below sets loaded at once if it is playing,
    // paused or loaded, and the wait is over before it begins.
    m_bWaitsForLoaded = isMedia && !continuation;
    m_bMediaLoaded = !m_bWaitsForLoaded;
    if (inPlace && !continuation)
        m_bMediaLoaded = inPlace->isPlaying() || inPlace->isPaused() || playerLoaded(inPlace);
    Trace::info(QStringLiteral("channel-state-apply-start"), context(channel, token, sourceId),
                {{QStringLiteral("continuation"), continuation}, {QStringLiteral("waitsForLoaded"), m_bWaitsForLoaded}});
    return true;
}

// Called once the channel has taken its source; until then checkReady does nothing. True says that
// the source is the requested one, not that the apply is done: checkReady may have reported
// success or a load failure by the time this returns.
bool ChannelAutoRecordState::confirmSource(const Channel &channel, QObject *owner)
{
    if (!m_bApplyPending)
        return false;
    m_bSourceConfirmed = true;
    if (channel.sourceId == m_strApplySourceId) {
        checkReady(channel, owner);
        return true;
    }
    failApply(channel, QStringLiteral("source-mismatch"), reasonField(QStringLiteral("source-mismatch")), true);
    return false;
}

// Ends a pending apply with a failure signal. The callers decide with traced whether the failure
// also gets its own trace entry.
void ChannelAutoRecordState::failApply(const Channel &channel, const QString &reason, const Fields &fields,
                                       bool traced)
{
    // clear blanks both members, so the identity for the trace and the signal is copied first. The
    // signal goes out last, when a listener can already make a new request.
    const CurrentSceneAutoRecordToken token = m_applyToken;
    const QString sourceId = m_strApplySourceId;
    clear(channel);
    if (traced)
        Trace::warning(QStringLiteral("channel-state-apply-failed"), context(channel, token, sourceId), fields);
    emit hub()->signalCurrentSceneChannelStateApplyFailed(token, channel.sceneId, channel.channelId, sourceId,
                                                          reason);
}

// False when the wait goes on with the load that was asked for, or ended in a failure.
bool ChannelAutoRecordState::loadFor(const Channel &channel)
{
    CMediaType *media = channel.media;
    // True means only that no load has to be started. If the player is still loading, checkReady
    // goes on waiting for the Loaded callback.
    if (media && m_session.isSender(media) && playerBusy(media))
        return true;
    // Media that does not belong to the session is left alone; loading it would act on a source
    // the request did not ask for.
    if (!media || !m_session.isSender(media))
        return true;
    // Set before load(), so that a callback arriving from inside that call and reaching checkReady
    // does not ask for the load again.
    m_bLoadRequested = true;
    Trace::info(QStringLiteral("media-prepare-load"), context(channel, m_applyToken, m_strApplySourceId));
    QtAVBackPlayer *player = media->getPlayer();
    const bool loaded = player && player->load();
    // An error callback during load() may already have failed the apply and cleared it. Without
    // this second look the same failure would be reported twice.
    if (!loaded && m_bApplyPending && m_session.matches(m_applyToken, m_strApplySourceId))
        failApply(channel, QStringLiteral("media-load-failed"), {}, false);
    return false;
}

// Starts the count for the requested page on the current source. The clock starts at 0 here, and
// the times given to PageBuffer are measured on it.
void ChannelAutoRecordState::beginPageWait(const Channel &channel, QObject *owner)
{
    QObject::disconnect(m_pageConnection);
    m_trackedDocument = channel.current;
    m_pageClock.start();
    // Both -1 values say that no page has been seen yet, so the first valid page reported starts
    // the count.
    m_pageBuffer = PageBuffer{m_applyToken.generation, m_iRequestedPage, -1, m_iPageBufferMs, -1};
    if (CPptType *document = qobject_cast<CPptType *>(channel.current)) {
        const CurrentSceneAutoRecordToken kept = m_applyToken;
        const QPointer<QObject> keptDocument = document;
        m_pageConnection = QObject::connect(document, &CPptType::pageChanged, owner, [this, kept, keptDocument](int page) {
            // A change that belongs to an earlier request or to a document no longer tracked must
            // not count towards this wait.
            if (!m_bApplyPending || kept != m_applyToken || !keptDocument || keptDocument != m_trackedDocument)
                return;
            m_pageBuffer.update(page, m_pageClock.elapsed());
        });
        // The connection is made before the page is turned, so a change signalled during
        // turntoPage is not missed. A page already showing counts from time 0 and is not turned.
        const int shown = document->currentPage();
        m_pageBuffer.update(shown, 0);
        if (shown != m_iRequestedPage)
            document->turntoPage(static_cast<unsigned>(m_iRequestedPage));
    } else {
        // A source that is not such a document has no page to turn, so the requested page is taken
        // as shown from time 0 and only the buffer has to pass.
        m_pageBuffer.update(m_iRequestedPage, 0);
    }
    m_readinessTimer.start();
    Trace::info(QStringLiteral("document-page-wait"), context(channel, m_applyToken, m_strApplySourceId),
                {{QStringLiteral("pageIndex"), m_iRequestedPage}, {QStringLiteral("bufferMs"), m_iPageBufferMs}});
}

// Tests the conditions in turn and returns at the first one still open, so it can be called again
// after each event. Needed are a confirmed source, no switch in progress, loaded media where that
// is awaited, and the page shown for its buffer time.
void ChannelAutoRecordState::checkReady(const Channel &channel, QObject *owner)
{
    // A switch that is waiting, being forced to its end or animating holds everything back, the
    // load included, so the page time is not counted from before the source is settled.
    const bool switching = channel.switchWaiting || m_bForcedStopFinishing || channel.animationRunning;
    if (m_bApplyPending && m_bSourceConfirmed && !switching && m_bWaitsForLoaded && !m_bMediaLoaded
        && !m_bLoadRequested && !loadFor(channel))
        return;
    // The load state is tested again because loadFor also answers true for a player that is merely
    // busy.
    if (!m_bApplyPending || !m_bSourceConfirmed || switching || (m_bWaitsForLoaded && !m_bMediaLoaded))
        return;
    // A negative page index means that the request has no page condition, and the apply finishes
    // directly.
    if (m_iRequestedPage >= 0) {
        if (!channel.current)
            return;
        // Begins the wait on the first pass, and again if the source object has been replaced
        // meanwhile, since the time shown by the old one does not count. With a buffer of 0 the
        // test below can succeed in this same pass.
        if (m_trackedDocument.data() != channel.current)
            beginPageWait(channel, owner);
        if (!m_pageBuffer.isComplete(m_pageClock.elapsed()))
            return;
        // The timer has to stop before the outcome is reported, and later page changes no longer
        // matter to this request.
        m_readinessTimer.stop();
        QObject::disconnect(m_pageConnection);
        m_pageConnection = {};
        Trace::info(QStringLiteral("document-page-buffer-complete"), context(channel, m_applyToken, m_strApplySourceId),
                    {{QStringLiteral("pageIndex"), m_iRequestedPage},
                     {QStringLiteral("elapsedMs"), static_cast<qint64>(m_pageClock.elapsed())}});
    }
    finishApplied(channel);
}

// Turns a met wait into the applied signal. A continuation first has to confirm the handover in
// the session, and if that fails the state is cleared and a failure goes out instead; a new
// session is marked idle.
void ChannelAutoRecordState::finishApplied(const Channel &channel)
{
    const CurrentSceneAutoRecordToken token = m_applyToken;
    const QString sourceId = m_strApplySourceId;
    // Lowered before any signal goes out, so a listener that calls back in does not find the old
    // apply still pending.
    m_bApplyPending = false;
    if (m_bContinuation) {
        if (!m_session.confirmHandover(token, sourceId, channel.media)) {
            clear(channel);
            emit hub()->signalCurrentSceneChannelStateApplyFailed(token, channel.sceneId, channel.channelId,
                                                                  sourceId, QStringLiteral("continuation-finish-failed"));
            return;
        }
    } else {
        m_session.markIdle();
    }
    m_bContinuation = false;
    Trace::info(QStringLiteral("channel-state-applied"), context(channel, token, sourceId));
    emit hub()->signalCurrentSceneChannelStateApplied(token, channel.sceneId, channel.channelId, sourceId);
}

void ChannelAutoRecordState::beginEmpty(const Channel &channel, const CurrentSceneAutoRecordToken &token)
{
    // clear also drops a pending empty request, so the token may only be stored after it.
    clear(channel);
    m_pendingEmpty = token;
}

// Finishes a request for an empty channel once the channel really is empty. True means that the
// wait goes on; false means that nothing is waiting, either because nothing was asked for or
// because it has just been reported.
bool ChannelAutoRecordState::completeEmpty(const Channel &channel)
{
    if (!m_pendingEmpty)
        return false;
    if (channel.animationRunning || channel.clearDeferred || m_bForcedStopFinishing || channel.current)
        return true;
    const CurrentSceneAutoRecordToken token = *m_pendingEmpty;
    m_pendingEmpty.reset();
    // Each side is at least 1, as QImage makes a null image from a zero size; an empty rectangle
    // of 0 by 0 gives a picture of 1 by 1.
    QImage clearPicture(qMax(1, channel.viewRect.width()), qMax(1, channel.viewRect.height()),
                        QImage::Format_RGBA8888);
    // QImage leaves new pixels uninitialized, so they must be filled before the picture is sent.
    clearPicture.fill(Qt::transparent);
    OpenglImageManager::instance()->sendChannelFrame(channel.sceneFilterId, channel.channelFilterId, clearPicture,
                                                     false, true, false);
    Trace::info(QStringLiteral("channel-empty-applied"), context(channel, token, QString()));
    emit hub()->signalCurrentSceneChannelStateApplied(token, channel.sceneId, channel.channelId, QString());
    return false;
}

// Drops the request or session with this identity and reports its release. A token or source that
// does not match changes nothing here and returns false.
bool ChannelAutoRecordState::cancel(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                    const QString &sourceId)
{
    // An empty request has no session behind it, so dropping the token is enough and no release
    // signal is sent.
    if (sourceId.isEmpty() && m_pendingEmpty && *m_pendingEmpty == token) {
        m_pendingEmpty.reset();
        return true;
    }
    const bool keepCancelled = channel.incomingMedia && m_session.isSender(channel.incomingMedia);
    if (m_session.cancelMatching(token, sourceId, keepCancelled) != 0) {
        Trace::warning(QStringLiteral("callback-ignored-token-mismatch"), context(channel, token, sourceId),
                       reasonField(QStringLiteral("cancel-identity-mismatch")));
        return false;
    }
    clear(channel);
    Trace::info(QStringLiteral("media-session-released"), context(channel, token, sourceId),
                reasonField(QStringLiteral("cancelled")));
    emit hub()->signalCurrentSceneMediaSessionReleased(token, channel.sceneId, channel.channelId, sourceId);
    return true;
}

// Brings request, page wait, session and last command back to rest without sending anything.
// Callers that still need the token or source must copy them beforehand, and references into
// m_command do not survive it.
void ChannelAutoRecordState::clear(const Channel &channel)
{
    m_pendingEmpty.reset();
    m_reset.inProgress = false;
    stopPageWait();
    m_iRequestedPage = -1;
    resetSession(channel);
    m_applyToken = CurrentSceneAutoRecordToken();
    m_strApplySourceId.clear();
    m_bApplyPending = false;
    m_bSourceConfirmed = false;
    m_bWaitsForLoaded = false;
    m_bMediaLoaded = false;
    m_bContinuation = false;
    m_command = LastCommand();
}

// Asked when a switch has brought its media in; false tells the caller that this media belongs to
// a cancelled session. The token is read first, since the session may let go of it during the
// question.
bool ChannelAutoRecordState::acceptAnimationTarget(const Channel &channel, QObject *incoming)
{
    const CurrentSceneAutoRecordToken token = m_session.token();
    if (!m_session.onAnimationFinished(incoming))
        return true;
    Trace::warning(QStringLiteral("callback-ignored-cancelled"), context(channel, token, QString()),
                   reasonField(QStringLiteral("animation-target-cancelled")));
    return false;
}

// The session must hold this request, its media must be the one on the channel, and the channel
// must show the requested source. After a source change one of these fails, and no command reaches
// the wrong player.
bool ChannelAutoRecordState::identityHolds(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                           const QString &sourceId) const
{
    return m_session.matches(token, sourceId) && channel.media && m_session.isSender(channel.media)
        && isCurrentMedia(channel, sourceId);
}

// Brings the media back to a stopped and loaded state, ready for play. True means that the request
// was taken or is already running; the reset signal comes when continueReset finds the player
// ready.
bool ChannelAutoRecordState::reset(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                   const QString &sourceId)
{
    const auto traced = context(channel, token, sourceId);
    if (!identityHolds(channel, token, sourceId)) {
        Trace::warning(QStringLiteral("callback-ignored-token-mismatch"), traced,
                       reasonField(QStringLiteral("reset-identity-mismatch")));
        return false;
    }
    const int moved = m_session.requestReset(token, sourceId, channel.media);
    // The session answers 0 when it has moved on, 2 for a repeat, which still counts as taken, and
    // other values for a refusal.
    if (moved == 2) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), traced, reasonField(QStringLiteral("duplicate-reset")));
        return true;
    }
    if (moved != 0)
        return false;
    if (m_command.kind == ResetCommand && m_command.token == token) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), traced, reasonField(QStringLiteral("duplicate-reset")));
        return false;
    }
    m_command = LastCommand{token, sourceId, ResetCommand};
    m_session.setHoldPlayback();
    Trace::info(QStringLiteral("media-reset-start"), traced);
    CMediaType *media = channel.media;
    const bool playing = media->isPlaying();
    const bool paused = media->isPaused();
    // Playing media starts as active with its stop unconfirmed, and the reset waits for onStopped.
    // Media at rest has nothing to stop, so its stop counts as confirmed and continueReset can go
    // on at once.
    m_reset = ResetProgress{true, playing || paused, !(playing || paused), false};
    // The pause is lifted before the stop. Both states were read earlier, because these calls
    // change them.
    if (paused)
        media->pause(false);
    if ((playing || paused) && media->getPlayer())
        media->getPlayer()->stop();
    // The stop may report back from inside the call and carry the reset to its end; the session is
    // then idle already and nothing is left to do.
    if (m_session.matchesIdle(token, sourceId, media))
        return true;
    if (m_session.matches(token, sourceId))
        continueReset(channel);
    return true;
}

// Moves a reset on as far as the player allows and may be called repeatedly: from reset, after the
// stop, from the event loop and after a load. It waits for the stop, asks for one load if the
// player is not loaded, and reports once it is.
void ChannelAutoRecordState::continueReset(const Channel &channel)
{
    CMediaType *media = channel.media;
    if (m_command.kind != ResetCommand || !media || !m_session.matches(m_command.token, m_command.sourceId)
        || !m_session.isSender(media))
        return;
    if (!m_reset.inProgress || !m_reset.stopConfirmed)
        return;
    QtAVBackPlayer *player = media->getPlayer();
    // A stopped player keeps saying "loading" until it is loaded again, so
    // only the load asked for here counts as one.
    const bool loading = player && player->mediaStatus() == QtAV::LoadingMedia && m_reset.loadRequested;
    if (media->isPlaying() || media->isPaused() || loading)
        return;
    if (player && player->isLoaded()) {
        reportReset(channel, m_command.token, m_command.sourceId);
        return;
    }
    if (m_reset.loadRequested)
        return;
    // Set before load(), so a callback from inside that call finds the request recorded and does
    // not start another load.
    m_reset.loadRequested = true;
    Trace::info(QStringLiteral("media-reset-load"), context(channel, m_command.token, m_command.sourceId));
    if (player && player->load())
        return;
    // If an error callback has already ended this reset during load(), the failure was reported
    // there and must not be sent again.
    if (m_command.kind != ResetCommand || !m_session.matches(m_command.token, m_command.sourceId))
        return;
    const CurrentSceneAutoRecordToken token = m_command.token;
    const QString sourceId = m_command.sourceId;
    clear(channel);
    // The -1 says that no player error code came with this failure.
    reportFailed(channel, token, sourceId, QStringLiteral("media-load-failed"), -1);
}

// Starts the media of the current session. True means that the command was given; the started
// signal follows from the player's own callback in onStarted.
bool ChannelAutoRecordState::play(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                  const QString &sourceId)
{
    const auto traced = context(channel, token, sourceId);
    if (!identityHolds(channel, token, sourceId)) {
        Trace::warning(QStringLiteral("callback-ignored-token-mismatch"), traced,
                       reasonField(QStringLiteral("play-identity-mismatch")));
        return false;
    }
    const int moved = m_session.requestPlay(token, sourceId, channel.media);
    if (moved == 2) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), traced, reasonField(QStringLiteral("duplicate-play")));
        return true;
    }
    if (moved != 0)
        return false;
    if (m_command.kind == PlayCommand && m_command.token == token) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), traced, reasonField(QStringLiteral("duplicate-play")));
        return false;
    }
    // Replacing the last command would lose the mark that a reset was completed, so it is carried
    // over.
    const bool resetDone = m_command.resetDone;
    m_command = LastCommand{token, sourceId, PlayCommand};
    m_command.resetDone = resetDone;
    m_session.clearHoldPlayback();
    Trace::info(QStringLiteral("media-play-start"), traced);
    // Comes last, because a Started callback from inside play() is only reported if m_command
    // already names the play command.
    channel.media->play();
    return true;
}

// Stops the session's media and reports the stop exactly as requested by the caller, either from
// the Stopped callback or, if the media is at rest, from here.
bool ChannelAutoRecordState::stop(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                  const QString &sourceId)
{
    const auto traced = context(channel, token, sourceId);
    CMediaType *media = channel.media;
    if (!media || !isCurrentMedia(channel, sourceId)) {
        Trace::warning(QStringLiteral("callback-ignored-token-mismatch"), traced,
                       reasonField(QStringLiteral("stop-identity-mismatch")));
        return false;
    }
    const int moved = m_session.requestStop(token, sourceId, media);
    if (moved == 2) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), traced, reasonField(QStringLiteral("duplicate-stop")));
        return true;
    }
    if (moved != 0) {
        Trace::warning(QStringLiteral("callback-ignored-token-mismatch"), traced,
                       reasonField(QStringLiteral("stop-identity-mismatch")));
        return false;
    }
    // The fields are set one by one, so the other marks of the play command that is being stopped
    // are kept.
    m_command.token = token;
    m_command.sourceId = sourceId;
    m_command.kind = StopCommand;
    m_command.stopRequested = true;
    m_command.endSeen = false;
    Trace::info(QStringLiteral("media-stop-start"), traced);
    // Remembered because lifting the pause changes the answer, and paused media needs the stop as
    // well.
    const bool paused = media->isPaused();
    if (paused)
        media->pause(false);
    if ((paused || media->isPlaying()) && media->getPlayer())
        media->getPlayer()->stop();
    // The Stopped callback may have run inside stop() and released the session already; a second
    // report would follow without this.
    if (m_session.matchesReleased(token, sourceId, media))
        return true;
    // Media at rest may send no further Stopped callback, so an open stop is reported here as
    // confirmed.
    if (!media->isPlaying() && !media->isPaused() && m_session.stopOutcome(media) == 0)
        reportStopped(channel, token, sourceId, true, true);
    return true;
}

// Lets the session judge whether a callback belongs to it and fits its state. A refused one leaves
// only a trace entry, with the reason built from callback name and cause.
bool ChannelAutoRecordState::acceptCallback(const Channel &channel, CurrentSceneMediaCallback kind, QObject *sender)
{
    const CurrentSceneMediaSessionResult result = m_session.evaluate(kind, sender);
    if (result.allowsHandling())
        return true;
    static const QMap<int, QString> events = {
        {CurrentSceneMediaSessionResult::SenderMismatch, QStringLiteral("callback-ignored-sender-mismatch")},
        {CurrentSceneMediaSessionResult::Cancelled, QStringLiteral("callback-ignored-cancelled")},
        {CurrentSceneMediaSessionResult::Duplicate, QStringLiteral("callback-ignored-duplicate")},
        {CurrentSceneMediaSessionResult::StateMismatch, QStringLiteral("callback-ignored-state-mismatch")},
    };
    Trace::warning(events.value(result.status), context(channel, result.token, result.sourceId),
                   reasonField(mediaCallbackName(kind) + QLatin1Char('-') + result.reasonText()));
    return false;
}

// Reached from the Loaded signal and from status changes, so one load can arrive twice; the filter
// decides which is handled. During a reset the load belongs to continueReset, otherwise to the
// pending apply.
void ChannelAutoRecordState::onLoaded(const Channel &channel, QObject *sender, QObject *owner)
{
    if (!acceptCallback(channel, CurrentSceneMediaCallback::Loaded, sender))
        return;
    if (m_session.onMediaLoaded(sender) != 0 && !m_session.hasSession())
        return;
    if (m_command.kind == ResetCommand) {
        continueReset(channel);
        return;
    }
    if (m_bApplyPending && channel.sourceId == m_strApplySourceId) {
        m_bMediaLoaded = true;
        checkReady(channel, owner);
    }
}

void ChannelAutoRecordState::onStatusChanged(const Channel &channel, CMediaType *sender, QObject *owner)
{
    // The incoming media is let through too, because it can finish loading before the switch makes
    // it current.
    if (!sender || (sender != channel.media && sender != channel.incomingMedia) || !sender->getPlayer())
        return;
    const QtAV::MediaStatus status = sender->getPlayer()->mediaStatus();
    if (status == QtAV::LoadedMedia || status == QtAV::BufferedMedia) {
        onLoaded(channel, sender, owner);
        return;
    }
    // Reaching the end counts as finishing only for media played by command and not asked to stop.
    if (sender != channel.media || status != QtAV::EndOfMedia || m_command.kind != PlayCommand
        || m_command.stopRequested)
        return;
    // Kept for onStopped, because the player may no longer show the end status when its stop
    // arrives.
    m_command.endSeen = true;
    if (!m_command.finishHandedOver)
        reportFinished(channel, m_command.token, m_command.sourceId);
}

void ChannelAutoRecordState::onStarted(const Channel &channel, QObject *sender)
{
    // The mark limits the started signal to one for each play command, even if the player
    // announces its start again.
    if (sender != channel.media || m_command.kind != PlayCommand || m_command.startedReported)
        return;
    m_command.startedReported = true;
    Trace::info(QStringLiteral("media-started"), context(channel, m_command.token, m_command.sourceId));
    emit hub()->signalCurrentSceneMediaStarted(m_command.token, channel.sceneId, channel.channelId,
                                               m_command.sourceId);
}

void ChannelAutoRecordState::onPaused(const Channel &channel, QObject *sender, bool paused)
{
    if (sender != channel.media || m_command.kind != PlayCommand)
        return;
    Trace::info(QStringLiteral("media-paused"), context(channel, m_command.token, m_command.sourceId),
                {{QStringLiteral("paused"), paused}});
    emit hub()->signalCurrentSceneMediaPaused(m_command.token, channel.sceneId, channel.channelId,
                                              m_command.sourceId, paused);
}

// Gives a stop its meaning from the last command: a step in a reset, the answer to a stop request,
// or the end of playback.
void ChannelAutoRecordState::onStopped(const Channel &channel, QObject *sender)
{
    if (sender != channel.media)
        return;
    const CurrentSceneAutoRecordToken releasedToken = m_session.releasedToken();
    const QString releasedSourceId = m_session.releasedSourceId();
    const int outcome = m_session.stopOutcome(sender);
    // Outcome 4 marks a stop that has already been dealt with; the released identity, read
    // beforehand, names it in the trace.
    if (outcome == 4) {
        Trace::warning(QStringLiteral("callback-ignored-duplicate"), context(channel, releasedToken, releasedSourceId),
                       reasonField(QStringLiteral("duplicate-stop-stopped")));
        return;
    }
    const CurrentSceneAutoRecordToken token = m_command.token;
    const QString sourceId = m_command.sourceId;
    switch (m_command.kind) {
    case ResetCommand:
        // The player may still say playing while it reports its stop; the
        // item then continues the reset once the report has been handled.
        if (m_reset.inProgress)
            m_reset.stopConfirmed = true;
        continueReset(channel);
        return;
    case StopCommand:
        if (outcome == 0)
            reportStopped(channel, token, sourceId, true, false);
        return;
    case PlayCommand: {
        QtAVBackPlayer *player = channel.media->getPlayer();
        // Either sign of the end will do. The session then answers 1 for a natural finish and 2
        // for a stop before the end, which is reported as not requested.
        const bool ended = m_command.endSeen || (player && player->mediaStatus() == QtAV::EndOfMedia);
        const int result = m_session.onMediaStopped(ended, m_command.stopRequested);
        // Cleared before the report, so a repeated Stopped callback finds no play command to
        // report on.
        m_command.kind = NoCommand;
        if (result == 1 && !m_command.finishHandedOver)
            reportFinished(channel, token, sourceId);
        else if (result == 2)
            reportStopped(channel, token, sourceId, false, false);
        return;
    }
    case NoCommand:
        return;
    }
}

// Turns a player error into the failure of whatever is under way: a pending apply comes first,
// then the last command. With neither, the error is only traced.
void ChannelAutoRecordState::onError(const Channel &channel, QObject *sender, int errorCode, int ffmpegError)
{
    if (!acceptCallback(channel, CurrentSceneMediaCallback::Error, sender))
        return;
    if (m_session.onMediaError(sender) != 0)
        return;
    const bool requestedStop =
        (m_command.kind == ResetCommand && m_reset.inProgress && m_reset.mediaWasActive && !m_reset.stopConfirmed)
        || (m_command.kind == StopCommand && m_command.stopRequested);
    const CurrentSceneAutoRecordToken token = m_bApplyPending ? m_applyToken : m_command.token;
    const QString sourceId = m_bApplyPending ? m_strApplySourceId : m_command.sourceId;
    Trace::warning(QStringLiteral("media-backend-error"), context(channel, token, sourceId),
                   {{QStringLiteral("errorCode"), errorCode},
                    {QStringLiteral("ffmpegError"), ffmpegError},
                    {QStringLiteral("requestedStop"), requestedStop}});
    // Code 8 during a requested stop is taken as a side effect of stopping, so the wait for
    // Stopped goes on. Code 5 in the same situation still ends in a failure.
    if (requestedStop && errorCode == 8)
        return;
    const QString reason = errorReason(errorCode);
    if (m_bApplyPending) {
        failApply(channel, reason, {{QStringLiteral("reason"), reason}, {QStringLiteral("errorCode"), errorCode}},
                  true);
        return;
    }
    if (m_command.kind == NoCommand)
        return;
    clear(channel);
    reportFailed(channel, token, sourceId, reason, errorCode);
}

void ChannelAutoRecordState::reportReset(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                         const QString &sourceId)
{
    const CurrentSceneAutoRecordToken keptToken = token;
    const QString keptSource = sourceId;
    // State is settled before the signal, so a listener can call play straight away; play then
    // carries resetDone on.
    m_command.resetDone = true;
    m_reset.inProgress = false;
    m_session.completeReset();
    m_command.kind = NoCommand;
    Trace::info(QStringLiteral("media-reset-succeeded"), context(channel, keptToken, keptSource),
                {{QStringLiteral("confirmedStopped"), true}});
    emit hub()->signalCurrentSceneMediaReset(keptToken, channel.sceneId, channel.channelId, keptSource);
}

void ChannelAutoRecordState::reportFinished(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                            const QString &sourceId)
{
    // onStatusChanged passes m_command's own fields, which are blanked below, so the references
    // have to be copied first.
    const CurrentSceneAutoRecordToken keptToken = token;
    const QString keptSource = sourceId;
    m_session.finishActive();
    // A next segment may already be handed over or in preparation. A full clear would wipe its
    // request, so only the command is blanked and marked as finished.
    if (!m_session.hasPendingHandover() && !m_session.preparing()) {
        clear(channel);
    } else {
        m_command = LastCommand();
        m_command.finishHandedOver = true;
    }
    Trace::info(QStringLiteral("media-finished"), context(channel, keptToken, keptSource));
    emit hub()->signalCurrentSceneMediaFinished(keptToken, channel.sceneId, channel.channelId, keptSource);
}

void ChannelAutoRecordState::reportStopped(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                           const QString &sourceId, bool requestedStop, bool confirmedStopped)
{
    // The references may point into state that clear blanks, hence the copies. requestedStop tells
    // listeners an ordered stop from playback that broke off by itself.
    const CurrentSceneAutoRecordToken keptToken = token;
    const QString keptSource = sourceId;
    clear(channel);
    Trace::info(QStringLiteral("media-stopped"), context(channel, keptToken, keptSource),
                {{QStringLiteral("requestedStop"), requestedStop}, {QStringLiteral("confirmedStopped"), confirmedStopped}});
    emit hub()->signalCurrentSceneMediaStopped(keptToken, channel.sceneId, channel.channelId, keptSource,
                                               requestedStop);
}

// Only traces and signals; the callers clear first, so listeners meet a state at rest.
void ChannelAutoRecordState::reportFailed(const Channel &channel, const CurrentSceneAutoRecordToken &token,
                                          const QString &sourceId, const QString &reason, int errorCode)
{
    Trace::warning(QStringLiteral("media-failed"), context(channel, token, sourceId),
                   {{QStringLiteral("reason"), reason}, {QStringLiteral("errorCode"), errorCode}});
    emit hub()->signalCurrentSceneMediaFailed(token, channel.sceneId, channel.channelId, sourceId, reason, errorCode);
}
