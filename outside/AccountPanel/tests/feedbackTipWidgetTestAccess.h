#pragma once

#include "feedbackTipWidget.h"

// The icon the notice was last filled with.
class feedbackTipWidgetTestAccess
{
public:
    static feedbackTipWidget::icon_type iconType(const feedbackTipWidget &tip) { return tip.m_iconType; }
};
