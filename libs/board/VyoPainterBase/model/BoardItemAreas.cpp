/*
 * Scans the item tables for what an area touches, by two routes. The rectangle and alignment
 * queries pass items through groupRuleHit, which may answer with a group instead; the eraser query
 * reads arrays that refreshEraseIndex fills. The tables are held by reference, so a change in them
 * shows at once in the uncached queries, while the eraser keeps its old arrays until markStale is
 * called.
 */
#include "BoardItemAreas.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QPainterPath>

namespace VyoPainterBase {

BoardItemAreas::BoardItemAreas(const Items &items, const Items &secondItems)
    : m_items(items)
    , m_secondItems(secondItems)
{
}

QList<QPointer<BaseItemData>> BoardItemAreas::inRect(const QRectF &rect, bool containOnly,
                                                     const QRectF &limit) const
{
    // QRectF::intersects is false for a rectangle of zero width or height, so an empty limit lets
    // nothing through.
    const auto hit = [&](const QRectF &bounds) {
        return limit.intersects(bounds) && (containOnly ? rect.contains(bounds) : rect.intersects(bounds));
    };
    // Keyed by id, so a group reached through several members is listed once; the result is in
    // hash order, not stacking order.
    QHash<QString, QPointer<BaseItemData>> hits;
    for (const QPointer<BaseItemData> &item : m_items) {
        if (const QPointer<BaseItemData> found = groupRuleHit(item, hit))
            hits.insert(found->getId().toString(), found);
    }
    return hits.values();
}

QPointer<BaseItemData> BoardItemAreas::groupRuleHit(const QPointer<BaseItemData> &item,
                                                     const std::function<bool(const QRectF &)> &hit) const
{
    if (!item)
        return {};
    ItemDataShapeGroup *group = qobject_cast<ItemDataShapeGroup *>(item.data());
    if (!group && item->isInShapeGroup())
        group = item->getShapeGroup();
    if (!group && (item->isInShapeGroup() || item->getItemType() == ItemTypeShapeGroup))
        return {};
    if (!group) {
        const QPointer<BaseItemData> registered = m_items.value(item->getId().toString());
        return registered && hit(registered->boundingRect()) ? registered : QPointer<BaseItemData>();
    }
    // Members are tested one by one, not the group's overall box: with members at x 0 to 10 and 90
    // to 100, a rectangle from 40 to 60 misses the group. Under containOnly, one member inside is
    // enough to yield the whole group.
    for (const QPointer<BaseItemData> &member : group->getItems()) {
        const QPointer<BaseItemData> registered = member ? m_items.value(member->getId().toString()) : nullptr;
        if (registered && hit(registered->boundingRect()))
            return QPointer<BaseItemData>(group);
    }
    return {};
}

void BoardItemAreas::alignLines(const QVector<QRectF> &probes, const QRectF &visible,
                                QVector<QList<QPointer<BaseItemData>>> &lines) const
{
    const int count = qMin(probes.size(), lines.size());
    for (const QPointer<BaseItemData> &item : m_secondItems) {
        if (!item)
            continue;
        const int type = item->getItemType();
        if (type == ItemTypePressureLine || type == ItemTypeTraceLine || type == ItemTypeMarkpen)
            continue;
        for (int index = 0; index < count; ++index) {
            const auto hit = [&](const QRectF &bounds) {
                return visible.intersects(bounds) && probes.at(index).intersects(bounds);
            };
            const QPointer<BaseItemData> found = groupRuleHit(item, hit);
            // Several members lead to the same group, hence the check before appending.
            if (found && !lines.at(index).contains(found))
                lines[index].append(found);
        }
    }
}

QVector<QPointer<BaseItemData>> BoardItemAreas::inBand(const QPainterPath &band) const
{
    // The enclosing box decides, not the band's outline, and groups do not stand in for their
    // members here.
    const QRectF area = band.boundingRect();
    QVector<QPointer<BaseItemData>> items;
    for (const QPointer<BaseItemData> &item : m_items) {
        if (item && area.intersects(item->boundingRect()))
            items.append(item);
    }
    return items;
}

void BoardItemAreas::refreshEraseIndex() const
{
    if (!m_eraseIndexStale)
        return;
    m_eraseStrokeBounds.clear();
    m_eraseStrokes.clear();
    m_eraseShapes.clear();
    for (const QPointer<BaseItemData> &item : m_items) {
        if (!item)
            continue;
        switch (item->getItemType()) {
        case ItemTypePressureLine:
        case ItemTypeTraceLine:
        case ItemTypeChalk:
        case ItemTypeMarkpen: {
            // Normalized so that left <= right and top <= bottom, as the comparisons in inPath
            // need. Both arrays grow together because one index addresses both.
            const QRectF bounds = item->boundingRect().normalized();
            m_eraseStrokeBounds.append({bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
            m_eraseStrokes.append(item);
            break;
        }
        case ItemTypeRectangle:
        case ItemTypeCircle:
        case ItemTypeEllipse:
        case ItemTypeSimpleLine:
        case ItemTypeTriangle:
        case ItemTypeText:
            m_eraseShapes.append(item);
            break;
        default:
            break;
        }
    }
    m_eraseIndexStale = false;
}

QList<QPointer<BaseItemData>> BoardItemAreas::inPath(const QPainterPath &path) const
{
    QList<QPointer<BaseItemData>> hits;
    if (path.isEmpty())
        return hits;
    refreshEraseIndex();
    const QRectF area = path.boundingRect().normalized();
    const double left = area.left();
    const double top = area.top();
    const double right = area.right();
    const double bottom = area.bottom();
    const EraseBounds *bounds = m_eraseStrokeBounds.constData();
    for (int index = 0; index < m_eraseStrokeBounds.size(); ++index) {
        const EraseBounds &b = bounds[index];
        // Equality counts, so a level stroke whose box has no height still matches. The box alone
        // decides for strokes, so one may be returned that the path itself does not touch. The
        // pointer is tested because the stroke may have been destroyed since the index was filled.
        if (b.left <= right && b.right >= left && b.top <= bottom && b.bottom >= top && m_eraseStrokes.at(index))
            hits.append(m_eraseStrokes.at(index));
    }
    for (const QPointer<BaseItemData> &shape : qAsConst(m_eraseShapes)) {
        const BoardItemView *view = shape ? shape->getItemView() : nullptr;
        if (view && path.intersects(view->itemShape()))
            hits.append(shape);
    }
    return hits;
}

QRectF BoardItemAreas::bounds() const
{
    // Uniting with a null rectangle returns the other operand, so the origin is not drawn in: one
    // item at (100, 100) sized 50 by 20 gives exactly that box.
    QRectF united;
    for (const QPointer<BaseItemData> &item : m_items) {
        if (item)
            united = united.united(item->boundingRect());
    }
    return united;
}

} // namespace VyoPainterBase
