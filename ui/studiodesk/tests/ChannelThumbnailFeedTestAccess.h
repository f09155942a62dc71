#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"

// Whether a channel's thumbnail request is still to be served.
class ChannelThumbnailFeedTestAccess
{
public:
    static bool isWanted(const ChannelThumbnailFeed &feed) { return feed.m_bWanted; }
};
