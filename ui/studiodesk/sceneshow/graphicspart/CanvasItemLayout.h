#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <functional>

class QGraphicsView;
class vyoGraphicsRectItem;

namespace OcuviGraphics {

// Where a canvas's channel items go: stored rectangles of the reference frame
// (1280 x 720, 720 x 1280 portrait) or of the output scaled onto the visible
// area, the default rectangle, and the carrying of every item to a new view.
class CanvasItemLayout
{
public:
    // The part of the canvas the first view shows, in scene coordinates; a
    // canvas shown in no view takes the reference frame, so stored rectangles
    // keep their values there.
    static QRectF visibleArea(const QList<QGraphicsView *> &views, bool portrait);
    static QSize referenceFrame(bool portrait);
    // Items may hang over the frame while dragged, but their centre stays on
    // it and they grow to twice its size at most.
    static bool isUsableStoredRect(const QRectF &rect, const QSize &frame);
    // A stored rectangle as the canvas takes it: a usable one as it is, one
    // beyond those bounds brought whole onto the frame, no larger than it; a
    // null one for a rectangle without a size or not finite.
    static QRectF clampedStoredRect(const QRectF &rect, const QSize &frame);
    // The same for a channel saved with its rectangle of the other
    // orientation too: an unusable rect is restored from a usable turned one
    // as the orientation turn makes it, then brought onto the frame.
    static QRectF restoredStoredRect(const QRectF &rect, const QRectF &turned, bool portrait);
    // A rectangle of the reference frame scaled onto the area; null for a
    // null rectangle.
    static QRectF mapReferenceRect(const QRectF &rect, const QRectF &area, bool portrait);
    // The same scaling, truncated to whole pixels.
    static QRect mapReferenceRectToPixels(const QRectF &rect, const QRectF &area, bool portrait);
    // At the area's top-left margin, width wide at most and the default height.
    static QRect defaultItemRect(const QRectF &area, int width);

    // Scales every item from the old view rectangle to the new one, together
    // with the rectangle a maximised item goes back to.
    static void rescaleItems(const QList<vyoGraphicsRectItem *> &items, const QRect &oldView, const QRect &newView);
    // Places every item where its channel's rectangle for the new
    // orientation puts it, through place; an item that place has none for is
    // shifted into the portrait column, or back out of it.
    using StoredPlace = std::function<QRectF(const vyoGraphicsRectItem *item)>;
    static void turnItems(const QList<vyoGraphicsRectItem *> &items, const QRect &oldView, const QRect &newView,
                          bool portrait, const StoredPlace &place);
};

} // namespace OcuviGraphics
