#pragma once

#include "studiodesk/channelmanager/TransitionNodeWidget.h"

#include <QStackedLayout>

// Whether a transfer card shows its failed page (page 1) over its loading page.
class TransitionNodeWidgetTestAccess
{
public:
    static bool isFailedPageShown(const TransitionNodeWidget &card) { return card.m_pStack->currentIndex() == 1; }
};
