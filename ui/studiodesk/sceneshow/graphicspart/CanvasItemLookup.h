#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QGraphicsItem;
class vyoGraphicsRectItem;
class vyoGraphicsStickerItem;

namespace OcuviGraphics {

// Finding and renumbering the channel items in a list of a canvas's items.
// Lookups go through the list in its order; the first match wins.
class CanvasItemLookup
{
public:
    // The channel types that have a place of their own on every canvas.
    static constexpr int kBackgroundChannel = 0;
    static constexpr int kMainCameraChannel = 4;

    static QList<vyoGraphicsRectItem *> channelItemsOf(const QList<QGraphicsItem *> &items);
    // The sticker items of the list, in list order.
    static QList<QGraphicsItem *> stickerItemsOf(const QList<QGraphicsItem *> &items);
    // Both kinds of sticker, the static one and the show item, report the
    // sticker type, so a cast by type alone may name the wrong class: the
    // static sticker is told apart by its class.
    static bool isSticker(const QGraphicsItem *item);
    static vyoGraphicsStickerItem *staticStickerOf(QGraphicsItem *item);

    static vyoGraphicsRectItem *byId(const QList<vyoGraphicsRectItem *> &items, const QString &channelId);
    static vyoGraphicsRectItem *byOrder(const QList<vyoGraphicsRectItem *> &items, int order);
    static vyoGraphicsRectItem *byFilterId(const QList<vyoGraphicsRectItem *> &items, int channelFilterId);

    // The visible channel items of the list whose hit test at point succeeds
    // go to hits, the other visible ones to misses. A background channel
    // counts only while it is current.
    static void partitionAtPoint(const QList<QGraphicsItem *> &items, const QPointF &point,
                                 const vyoGraphicsRectItem *current, QList<vyoGraphicsRectItem *> &hits,
                                 QList<vyoGraphicsRectItem *> &misses);
    // How deep the item, which is on a canvas, lies under the channel items
    // overlapping it; 0 when none does.
    static int overlapRank(vyoGraphicsRectItem *item);

    // Renumbers every channel but the main camera behind an insert at order
    // (insert) or a removal at order.
    static void shiftOrders(const QList<vyoGraphicsRectItem *> &items, int order, bool insert);
    // Moves the item at from to order to, the items in between one step
    // towards from; a gap in between moves nothing. False when nothing moved.
    static bool moveOrder(const QList<vyoGraphicsRectItem *> &items, int from, int to);

private:
    // The items at the orders after from up to to, in walking order; false
    // when an order in between has no item.
    static bool itemsBetween(const QList<vyoGraphicsRectItem *> &items, int from, int to,
                             QList<vyoGraphicsRectItem *> &between);
};

} // namespace OcuviGraphics
