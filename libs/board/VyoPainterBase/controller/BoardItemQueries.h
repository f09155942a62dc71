#pragma once

#include <QList>
#include <QPointer>

class QGraphicsItem;

namespace VyoPainterBase {

class BaseItemData;

// The board items among graphics items the scene or view found: only
// laid-out items count, and a shape group's member answers as its group.
// Interface thread only.
class BoardItemQueries
{
public:
    // Each item once, in the order found.
    static QList<QPointer<BaseItemData>> itemsOf(const QList<QGraphicsItem *> &items);
    // The item of the highest z-value, locked ones only when included; null
    // for none.
    static BaseItemData *topmostOf(const QList<QGraphicsItem *> &items, bool includeLocked);
};

} // namespace VyoPainterBase
