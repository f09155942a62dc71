#pragma once

#include "studiodesk/channelmanager/TransitionNodeItem.h"

// The progress bar, file name and delete button a transfer card draws; the
// button's area is empty while it has none.
class TransitionNodeTestAccess
{
public:
    static QRectF deleteButtonRect(const TransitionNodeItem &card) { return card.m_deleteRect; }
    static CustomSliderItem *progressBar(const TransitionNodeItem &card) { return card.m_pProgress; }
    static CustomTextItem *caption(const TransitionNodeItem &card) { return card.m_pCaption; }
};
