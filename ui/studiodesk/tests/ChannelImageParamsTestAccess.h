#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"

// Whether a channel's image parameters are marked to be sent again.
class ChannelImageParamsTestAccess
{
public:
    static bool isRefreshPending(const ChannelImageParams &params) { return params.m_bRefreshPending; }
};
