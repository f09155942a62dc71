#pragma once

#include "studiodesk/channelmanager/ChannelSourceItemWidget.h"

// Whether a source tile waits for the source's cover to show it.
class ChannelSourceItemTestAccess
{
public:
    static bool needUpdateCover(const ChannelSourceItemWidget &tile) { return tile.m_bNeedUpdateCover; }
};
