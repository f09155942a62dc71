/*
 * Keeps the selected items in two hashes, locked and unlocked, and derives the frame, the move
 * test and the menu anchor from their united rectangles. A new selection goes through fill, which
 * empties both hashes and files each item through addItem and insertEntry, where a stroke is
 * replaced by its shape group. Entries are weak pointers keyed by id string, so getItems and the
 * lookups skip objects that have gone. The rectangles are computed in fill alone, so an item that
 * moves or changes size needs refreshItems or a new setItems.
 */
#include "VyoSelectedDataView.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QPainter>

namespace VyoPainterBase {

VyoSelectedDataView::VyoSelectedDataView()
{
    setZValue(kFrameZValue);
}

VyoSelectedDataView::~VyoSelectedDataView() = default;

void VyoSelectedDataView::setItems(const QList<QPointer<BaseItemData>> &items)
{
    fill(items);
    // With the list emptied, lockedRectsUnion returns a null rectangle after this call; only
    // setItemsKeepingLockedRects leaves it filled.
    if (!m_lockedItems.isEmpty())
        m_lockedRects.clear();
}

void VyoSelectedDataView::setItemsKeepingLockedRects(const QList<QPointer<BaseItemData>> &items)
{
    fill(items);
}

void VyoSelectedDataView::fill(const QList<QPointer<BaseItemData>> &items)
{
    // Qt needs this call before boundingRect changes, or the scene's index keeps the old area.
    prepareGeometryChange();
    clear();
    for (const QPointer<BaseItemData> &item : items)
        addItem(item);
    if (!m_unlockedItems.isEmpty())
        return;
    // With locked items alone, the frame takes in the whole entry: for a stroke that is its
    // group's rectangle, where addItem united only the stroke's own.
    for (const QPointer<BaseItemData> &entry : qAsConst(m_lockedItems)) {
        if (entry)
            m_lockedRect = m_lockedRect.united(entry->boundingRect());
    }
}

void VyoSelectedDataView::clear()
{
    prepareGeometryChange();
    m_lockedRects.clear();
    m_lockedItems.clear();
    m_unlockedItems.clear();
    m_unlockedRect = QRectF();
    m_lockedRect = QRectF();
}

void VyoSelectedDataView::addItem(BaseItemData *item)
{
    if (!item)
        return;
    const QRectF rect = item->boundingRect();
    // A stroke of a shape that stores nothing adds no rectangle either.
    if (item->isLocked()) {
        if (!insertEntry(m_lockedItems, item))
            return;
        m_lockedRects.append(rect);
        m_lockedRect = m_lockedRect.united(rect);
        return;
    }
    if (insertEntry(m_unlockedItems, item))
        m_unlockedRect = m_unlockedRect.united(rect);
}

// Files a plain item under its own id and a stroke under its group's id, so several strokes of one
// group make one entry. False means nothing was stored, and addItem then leaves the rectangles
// alone.
bool VyoSelectedDataView::insertEntry(ItemSet &set, BaseItemData *item)
{
    if (!item->isInShapeGroup() && !item->isShapeMember()) {
        set.insert(item->getId().toString(), item);
        return true;
    }
    ItemDataShapeGroup *group = item->getShapeGroup();
    if (!group)
        return false;
    // An unlocked group without strokes has nothing to move.
    if (!item->isLocked() && group->getItems().isEmpty())
        return false;
    set.insert(group->getId().toString(), group);
    return true;
}

QPair<QString, BaseItemData *> VyoSelectedDataView::keyOf(BaseItemData *item)
{
    if (item->isInShapeGroup()) {
        if (ItemDataShapeGroup *group = item->getShapeGroup())
            return {group->getId().toString(), group};
    }
    return {item->getId().toString(), item};
}

bool VyoSelectedDataView::refreshItems(const QList<QPointer<BaseItemData>> &items)
{
    bool found = false;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        // The key must match the one insertEntry stored, hence the group's id for a stroke in a
        // group.
        const QPair<QString, BaseItemData *> key = keyOf(item);
        const QPointer<BaseItemData> unlocked = m_unlockedItems.value(key.first);
        if (unlocked) {
            found = true;
            if (unlocked->isShapeMember())
                m_unlockedItems.insert(key.first, key.second);
        }
        if (m_lockedItems.value(key.first)) {
            found = true;
            m_lockedItems.insert(key.first, key.second);
        }
    }
    if (!found)
        return false;
    // liveValues copies the entries out before fill clears the hashes. Filing them again reads
    // isLocked afresh, so an item locked since the last fill changes sides here.
    setItems(liveValues(m_unlockedItems) + liveValues(m_lockedItems));
    return true;
}

void VyoSelectedDataView::removeUnlockedItems(const QList<QPointer<BaseItemData>> &items)
{
    for (const QPointer<BaseItemData> &item : items) {
        if (item)
            m_unlockedItems.remove(item->getId().toString());
    }
}

bool VyoSelectedDataView::containsAnyItem(const QList<QPointer<BaseItemData>> &items) const
{
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        const QString key = keyOf(item).first;
        if (m_unlockedItems.value(key) || m_lockedItems.value(key))
            return true;
    }
    return false;
}

QList<QPointer<BaseItemData>> VyoSelectedDataView::liveValues(const ItemSet &set)
{
    QList<QPointer<BaseItemData>> items;
    for (const QPointer<BaseItemData> &entry : set) {
        if (entry)
            items.append(entry);
    }
    return items;
}

QList<QPointer<BaseItemData>> VyoSelectedDataView::getItems() const
{
    return liveValues(m_unlockedItems.isEmpty() ? m_lockedItems : m_unlockedItems);
}

QList<QPointer<BaseItemData>> VyoSelectedDataView::getItemsExpanded() const
{
    return expandShapeGroups(getItems());
}

// Reads the keys, not the pointers, so unlike getItems it also lists an entry whose object has
// gone. A group appears under its own id.
QList<VyoXUuid> VyoSelectedDataView::getItemIds() const
{
    QList<VyoXUuid> ids;
    const ItemSet &active = m_unlockedItems.isEmpty() ? m_lockedItems : m_unlockedItems;
    for (auto it = active.cbegin(); it != active.cend(); ++it)
        ids.append(VyoXUuid(it.key()));
    return ids;
}

// An entry whose group is missing is dropped. Duplicates stay: two strokes of one group in the
// input add the group's items twice.
QList<QPointer<BaseItemData>> VyoSelectedDataView::expandShapeGroups(const QList<QPointer<BaseItemData>> &items)
{
    QList<QPointer<BaseItemData>> expanded;
    for (const QPointer<BaseItemData> &entry : items) {
        if (!entry)
            continue;
        if (!entry->isShapeMember()) {
            expanded.append(entry);
            continue;
        }
        if (ItemDataShapeGroup *group = entry->getShapeGroup())
            expanded.append(group->getItems());
    }
    return expanded;
}

bool VyoSelectedDataView::canStartMoveAt(const QPointF &point) const
{
    // Tested first, so a point inside both areas does not start a move. The last test lets the
    // frame's margin count as well.
    if (m_lockedRect.contains(point))
        return false;
    if (m_unlockedRect.contains(point))
        return true;
    return boundingRect().contains(point);
}

// The middle of the selection's bottom edge: an unlocked rectangle at (100, 50) sized 200 by 80
// gives (200, 130). Nothing selected gives the null point.
QPointF VyoSelectedDataView::menuAnchorPoint() const
{
    if (!m_unlockedRect.isNull())
        return QPointF(m_unlockedRect.center().x(), m_unlockedRect.bottom());
    if (m_unlockedItems.isEmpty() && !m_lockedItems.isEmpty())
        return QPointF(m_lockedRect.center().x(), m_lockedRect.bottom());
    return QPointF();
}

QRectF VyoSelectedDataView::lockedRectsUnion() const
{
    QRectF area;
    for (const QRectF &rect : m_lockedRects)
        area = area.united(rect);
    return area;
}

QRectF VyoSelectedDataView::boundingRect() const
{
    const QRectF base = m_unlockedRect.isNull() ? m_lockedRect : m_unlockedRect;
    return base.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
}

void VyoSelectedDataView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!m_frameVisible)
        return;
    const QRectF frame = boundingRect();
    QPen pen(QColor(QStringLiteral("#B0B0B2")), 1);
    painter->setPen(pen);
    // The half-unit inset keeps the one-wide pen inside boundingRect. For a selection from x 100
    // to 200 the grey line runs at 99 and 201, the white one below at 100 and 200.
    painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2, Qt::AbsoluteSize);
    pen.setColor(QColor(QStringLiteral("#FFFFFF")));
    painter->setPen(pen);
    painter->drawRoundedRect(frame.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin), 2, 2,
                             Qt::AbsoluteSize);
}

} // namespace VyoPainterBase
