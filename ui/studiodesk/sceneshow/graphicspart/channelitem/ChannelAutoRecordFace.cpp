/*
 * Passes automatic-recording requests for a channel item on to its ChannelAutoRecordState,
 * together with a channel description built anew for each call from the item state and the source
 * slot. Applying and cancelling may first withdraw a requested clear, and a successful reset also
 * drops the waiting seek. Only references are kept, so the objects given to the constructor must
 * outlive this one.
 */
#include "ChannelAutoRecordFace.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"

ChannelAutoRecordFace::ChannelAutoRecordFace(ChannelAutoRecordState &autoRecord, ChannelItemState &state,
                                             const ChannelSourceSlot &sources, ChannelMediaPlayback &playback,
                                             QObject &context)
    : m_autoRecord(autoRecord)
    , m_state(state)
    , m_sources(sources)
    , m_playback(playback)
    , m_context(context)
{
}

ChannelAutoRecordState::Channel ChannelAutoRecordFace::channel() const
{
    return ChannelAutoRecordState::channelOf(m_state, m_sources);
}

bool ChannelAutoRecordFace::isCurrentSceneMediaRequestValid(const CurrentSceneAutoRecordToken &token,
                                                            const QString &sourceId, bool isMedia) const
{
    return m_autoRecord.isRequestValid(channel(), token, sourceId, isMedia);
}

bool ChannelAutoRecordFace::applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                          const QString &sourceId, bool isMedia, int pageIndex,
                                                          int pageBufferMs)
{
    // The flag is lowered before channel() runs, so the description handed to apply is built from
    // the updated state.
    if (m_autoRecord.hasPendingEmpty())
        m_state.clearRequested = false;
    return m_autoRecord.apply(channel(), token, sourceId, isMedia, pageIndex, pageBufferMs);
}

bool ChannelAutoRecordFace::confirmChannelStateSource()
{
    return m_autoRecord.confirmSource(channel(), &m_context);
}

bool ChannelAutoRecordFace::cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token,
                                                           const QString &sourceId)
{
    // With an empty source id and an empty state pending, a requested clear survives only while
    // the switch animation runs: true with no animation becomes false, and a false flag is never
    // raised.
    if (sourceId.isEmpty() && m_autoRecord.hasPendingEmpty())
        m_state.clearRequested = m_state.clearRequested && m_state.switchAnimationRunning;
    return m_autoRecord.cancel(channel(), token, sourceId);
}

void ChannelAutoRecordFace::clearCurrentSceneAutoRecordState()
{
    m_autoRecord.clear(channel());
}

bool ChannelAutoRecordFace::resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
{
    const bool taken = m_autoRecord.reset(channel(), token, sourceId);
    qint64 dropped = 0;
    // The position taken out is thrown away, so an old seek cannot move the media after the reset.
    // A refused reset leaves the waiting seek in place.
    if (taken)
        m_playback.takePendingSeek(dropped);
    return taken;
}

bool ChannelAutoRecordFace::playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
{
    return m_autoRecord.play(channel(), token, sourceId);
}

bool ChannelAutoRecordFace::stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
{
    return m_autoRecord.stop(channel(), token, sourceId);
}

void ChannelAutoRecordFace::continueCurrentSceneMediaReset()
{
    m_autoRecord.continueReset(channel());
}

bool ChannelAutoRecordFace::acceptPlayerCallback(int type, QObject *sender)
{
    // type carries a CurrentSceneMediaCallback value as a plain int.
    return m_autoRecord.acceptCallback(channel(), static_cast<CurrentSceneMediaCallback>(type), sender);
}
