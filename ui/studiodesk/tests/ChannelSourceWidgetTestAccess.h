#pragma once

#include "studiodesk/channelmanager/ChannelSourceWidget.h"

// The strip's scroll bar, its open name editor and its auto-scroll thread,
// which it keeps to itself.
class ChannelSourceWidgetTestAccess
{
public:
    static QScrollBar *scrollBar(const ChannelSourceWidget &strip) { return strip.m_view.bar(); }
    static QLineEdit *nameEditor(const ChannelSourceWidget &strip) { return strip.m_nameEditor.editor(); }
    static QThread *autoScrollThread(const ChannelSourceWidget &strip)
    {
        return strip.m_autoScroll ? strip.m_autoScroll->thread() : nullptr;
    }
};
