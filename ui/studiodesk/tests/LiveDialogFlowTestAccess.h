#pragma once

#include "studiodesk/studiopage/LiveDialogFlow.h"

// The channel list the flow keeps; null until it is made and once it closed.
class LiveDialogFlowTestAccess
{
public:
    static LiveChannelListWidget *channelList(const LiveDialogFlow &flow) { return flow.m_pChannelList; }
};
