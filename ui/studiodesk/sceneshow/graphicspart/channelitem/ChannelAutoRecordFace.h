#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordState.h"

#include <QString>

class ChannelMediaPlayback;
class ChannelSourceSlot;
class QObject;
struct ChannelItemState;

// What the canvas asks of a channel during an automatic recording: the
// channel state of a segment, its media commands and the filter of the
// player's callbacks. Each hands the state what the channel shows now and
// answers whether the request was taken; outcomes go out on the hub. The
// context is the object the state's page-change connection lives with.
// Main thread.
class ChannelAutoRecordFace
{
public:
    ChannelAutoRecordFace(ChannelAutoRecordState &autoRecord, ChannelItemState &state,
                          const ChannelSourceSlot &sources, ChannelMediaPlayback &playback, QObject &context);

    bool isCurrentSceneMediaRequestValid(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                         bool isMedia) const;
    bool applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                       bool isMedia, int pageIndex, int pageBufferMs);
    bool confirmChannelStateSource();
    bool cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void clearCurrentSceneAutoRecordState();
    bool resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    bool playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    bool stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    void continueCurrentSceneMediaReset();
    bool acceptPlayerCallback(int type, QObject *sender);

private:
    // What the channel shows now.
    ChannelAutoRecordState::Channel channel() const;

    ChannelAutoRecordState &m_autoRecord;
    ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelMediaPlayback &m_playback;
    QObject &m_context;
};
