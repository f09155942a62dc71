#pragma once

#include "studiodesk/channelmanager/TransitionNodeItem.h"

// The progress bar and file name a transfer card draws.
class TransitionNodeTestAccess
{
public:
    static CustomSliderItem *progressBar(const TransitionNodeItem &card) { return card.m_pProgress; }
    static CustomTextItem *caption(const TransitionNodeItem &card) { return card.m_pCaption; }
};
