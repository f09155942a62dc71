#pragma once

#include "studiodesk/channelmanager/ChannelItemWidget.h"

// The name an older channel row shows.
class ChannelItemWidgetTestAccess
{
public:
    static QString channelName(const ChannelItemWidget &row) { return row.m_strName; }
};
