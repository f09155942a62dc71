#pragma once

#include "studiodesk/channelmanager/StackedContentWidget.h"

#include <QStackedWidget>

// How many channel panels a scene's stack holds.
class StackedContentWidgetTestAccess
{
public:
    static int panelCount(const StackedContentWidget &stack) { return stack.m_pStack->count(); }
};
