#pragma once

#include "studiodesk/channelmanager/ChannelItemWidget2.h"

// The name a channel row shows.
class ChannelItemWidget2TestAccess
{
public:
    static QString getChannelName(const ChannelItemWidget2 &row) { return row.m_strName; }
};
