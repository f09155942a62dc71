/*
 * Picks channel items and stickers out of a canvas's mixed item list by their reported type, then
 * searches, hit-tests, ranks or renumbers the channel items. The filters keep the list order, on
 * which the first-match searches and the overlap ranking depend. Orders serve as keys for byOrder,
 * so the renumbering functions shift neighbours to keep the sequence closed. The functions hold no
 * state and change nothing but the orders of the items passed in and the lists they fill.
 */
#include "CanvasItemLookup.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemFrame.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"

#include <QDebug>

#include <algorithm>

namespace OcuviGraphics {

QList<vyoGraphicsRectItem *> CanvasItemLookup::channelItemsOf(const QList<QGraphicsItem *> &items)
{
    QList<vyoGraphicsRectItem *> channelItems;
    // Null entries are dropped here, which lets the searches below use each pointer without a
    // check. The type test is what makes the static_cast valid.
    for (QGraphicsItem *item : items)
        if (item && item->type() == vyoGraphicsRectItem::Type)
            channelItems << static_cast<vyoGraphicsRectItem *>(item);
    return channelItems;
}

QList<QGraphicsItem *> CanvasItemLookup::stickerItemsOf(const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsItem *> stickers;
    for (QGraphicsItem *item : items)
        if (isSticker(item))
            stickers << item;
    return stickers;
}

bool CanvasItemLookup::isSticker(const QGraphicsItem *item)
{
    return item && item->type() == vyoGraphicsStickerItem::Type;
}

vyoGraphicsStickerItem *CanvasItemLookup::staticStickerOf(QGraphicsItem *item)
{
    return isSticker(item) ? dynamic_cast<vyoGraphicsStickerItem *>(item) : nullptr;
}

vyoGraphicsRectItem *CanvasItemLookup::byId(const QList<vyoGraphicsRectItem *> &items, const QString &channelId)
{
    for (vyoGraphicsRectItem *item : items)
        if (item->getChannelID() == channelId)
            return item;
    return nullptr;
}

vyoGraphicsRectItem *CanvasItemLookup::byOrder(const QList<vyoGraphicsRectItem *> &items, int order)
{
    for (vyoGraphicsRectItem *item : items)
        if (item->getChannelOrder() == order)
            return item;
    return nullptr;
}

vyoGraphicsRectItem *CanvasItemLookup::byFilterId(const QList<vyoGraphicsRectItem *> &items, int channelFilterId)
{
    for (vyoGraphicsRectItem *item : items)
        if (item->getChannelFilterID() == channelFilterId)
            return item;
    return nullptr;
}

void CanvasItemLookup::partitionAtPoint(const QList<QGraphicsItem *> &items, const QPointF &point,
                                        const vyoGraphicsRectItem *current, QList<vyoGraphicsRectItem *> &hits,
                                        QList<vyoGraphicsRectItem *> &misses)
{
    for (vyoGraphicsRectItem *item : channelItemsOf(items)) {
        // A background that is not current goes to neither list, so it is not reported as a miss
        // either.
        if (item->getChannelType() == kBackgroundChannel && item != current)
            continue;
        if (!item->isVisible())
            continue;
        // The results are appended; whatever the caller's lists already hold stays in them.
        if (item->frame().hits(point))
            hits << item;
        else
            misses << item;
    }
}

int CanvasItemLookup::overlapRank(vyoGraphicsRectItem *item)
{
    // Qt returns colliding items topmost first and leaves out the item itself, so first() is the
    // highest neighbour and last() the lowest.
    const QList<vyoGraphicsRectItem *> colliders = channelItemsOf(item->collidingItems());
    if (colliders.isEmpty())
        return 0;
    if (colliders.size() == 1) {
        // With a single neighbour, one unit square at the centre of the overlap stands for the
        // whole of it. isObscured expects the item's own coordinates, hence the mapping back from
        // the scene.
        const QRectF overlap = item->sceneBoundingRect() & colliders.first()->sceneBoundingRect();
        const QPointF centre = item->mapFromScene(overlap).boundingRect().center();
        return item->isObscured(QRectF(centre.x() - 0.5, centre.y() - 0.5, 1, 1)) ? 1 : 0;
    }
    vyoGraphicsRectItem *topmost = colliders.first();
    // The lowest neighbour's own colliders show whether the topmost one leads there too. If the
    // item lies above neighbours B and C and all overlap, C's list starts with the item instead of
    // B, and the rank is 0.
    const QList<vyoGraphicsRectItem *> underLast = channelItemsOf(colliders.last()->collidingItems());
    if (underLast.isEmpty() || underLast.first() != topmost)
        return 0;
    // The rank is the item's place among the colliders of the topmost one: below B and C, B's list
    // is C, item, so position 1 gives rank 2. An item missing from that list has position -1,
    // which is raised to 0 and gives 1.
    const int position = channelItemsOf(topmost->collidingItems()).indexOf(item);
    return 1 + std::max(position, 0);
}

void CanvasItemLookup::shiftOrders(const QList<vyoGraphicsRectItem *> &items, int order, bool insert)
{
    for (vyoGraphicsRectItem *item : items) {
        if (item->getChannelType() == kMainCameraChannel)
            continue;
        // An insert at 2 turns orders 1, 2, 3 into 1, 3, 4 and leaves 2 free. A removal at 2 turns
        // 1, 3, 4 into 1, 2, 3; an item still at 2 keeps its order.
        const int current = item->getChannelOrder();
        if (insert && current >= order)
            item->setChannelOrder(current + 1);
        else if (!insert && current > order)
            item->setChannelOrder(current - 1);
    }
}

bool CanvasItemLookup::itemsBetween(const QList<vyoGraphicsRectItem *> &items, int from, int to,
                                    QList<vyoGraphicsRectItem *> &between)
{
    const int step = from < to ? 1 : -1;
    // The walk leaves out from and includes to: 1 to 4 visits 2, 3, 4, and 4 to 1 visits 3, 2, 1.
    // Equal orders give an empty walk, which succeeds.
    for (int order = from + step; order != to + step; order += step) {
        vyoGraphicsRectItem *item = byOrder(items, order);
        if (!item) {
            qWarning("adjustChannelOrder(%d, %d): no channel at order %d; nothing moved", from, to, order);
            return false;
        }
        between << item;
    }
    return true;
}

// Every order in between must have its item before anything moves, so a gap
// leaves the stack as it was.
bool CanvasItemLookup::moveOrder(const QList<vyoGraphicsRectItem *> &items, int from, int to)
{
    vyoGraphicsRectItem *moved = byOrder(items, from);
    if (!moved)
        return false;
    // The items are collected before any order changes, because byOrder would find the wrong ones
    // in a half-renumbered list.
    QList<vyoGraphicsRectItem *> between;
    if (!itemsBetween(items, from, to, between))
        return false;
    const int step = from < to ? 1 : -1;
    // Moving 1 to 3 puts the items at 2 and 3 on 1 and 2, which frees 3 for the moved one.
    for (vyoGraphicsRectItem *item : qAsConst(between))
        if (item->getChannelType() != kMainCameraChannel)
            item->setChannelOrder(item->getChannelOrder() - step);
    moved->setChannelOrder(to);
    return true;
}

} // namespace OcuviGraphics
