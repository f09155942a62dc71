/*
 * Collects the new geometry of resized items, with points and picture boxes both ending in
 * addEntry. Unlike the one-shot records, it takes its stage from the caller.
 */
#include "OperateDataChangeSize.h"

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDateTime>

namespace VyoPainterBase {

OperateDataChangeSize::OperateDataChangeSize(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeChangeSize, params, option)
{
}

void OperateDataChangeSize::addEntry(const SizeEntry &entry)
{
    if (!m_entries.contains(entry.itemId))
        m_entries.insert(entry.itemId, entry);
}

void OperateDataChangeSize::addItemPoints(const VyoXUuid &itemId, int itemType, const QVector<QPointF> &points)
{
    // Read once before the loop, so the points of an entry share one stamp.
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    SizeEntry entry;
    entry.itemId = itemId;
    entry.itemType = itemType;
    for (const QPointF &p : points)
        entry.points.append(VyoXTabletPoint(p, now, QPointF()));
    addEntry(entry);
}

void OperateDataChangeSize::addItemRect(const VyoXUuid &itemId, const QPointF &anchor, double width, double height)
{
    // The second sample is a size, not a position: a 300 by 200 picture at (10, 20) becomes (10,
    // 20), (300, 200).
    addItemPoints(itemId, ItemTypePixmap, {anchor, QPointF(width, height)});
}

} // namespace VyoPainterBase
