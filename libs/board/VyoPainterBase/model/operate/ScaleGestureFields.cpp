/*
 * Holds the scale factor or scene point of a scale gesture together with its items, and filters
 * those items when they are read, not when they are stored.
 */
#include "ScaleGestureFields.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

void ScaleGestureFields::setScaleItems(double scale, const QList<QPointer<BaseItemData>> &items)
{
    m_scale = scale;
    m_items = items;
}

void ScaleGestureFields::setPointItems(const QPointF &point, const QList<QPointer<BaseItemData>> &items)
{
    m_point = point;
    m_items = items;
}

QList<QPointer<BaseItemData>> ScaleGestureFields::getItems() const
{
    QList<QPointer<BaseItemData>> usable;
    for (const QPointer<BaseItemData> &item : m_items) {
        // The null test has to come first: a QPointer turns null once its item is destroyed, and
        // the calls after it dereference the item.
        if (!item || item->isLocked() || item->isSizeLocked() || usable.contains(item))
            continue;
        usable.append(item);
    }
    return usable;
}

} // namespace VyoPainterBase
