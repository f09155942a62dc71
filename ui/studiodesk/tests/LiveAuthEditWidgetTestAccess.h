#pragma once

#include "studiodesk/livestream/LiveAuthEditWidget.h"

// Whether the channel editor loaded its page address.
class LiveAuthEditWidgetTestAccess
{
public:
    static bool isPageLoaded(const LiveAuthEditWidget &editor) { return editor.m_bLoaded; }
};
