#pragma once

#include "studiodesk/channelmanager/DraggableListItemDelegate.h"

// The picture the drop indicator is drawn with; null for the plain strip.
class DraggableListItemDelegateTestAccess
{
public:
    static QPixmap itemPixmap(const DraggableListItemDelegate &delegate) { return delegate.m_pixmap; }
};
