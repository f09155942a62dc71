/*
 * Turns stored rectangles into places on the visible canvas and carries the items along when the
 * view changes size or orientation. A stored rectangle is first checked for a finite, positive
 * size, then held against the bounds of its reference frame, repaired if needed, and at last
 * scaled by the ratio of the area to the frame. The functions keep no state; the last two write
 * their results straight into the items they are given.
 */
#include "CanvasItemLayout.h"

#include "studiodesk/scenario/ScenarioGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include <QDebug>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>

namespace OcuviGraphics {

namespace {

const int kDefaultItemHeight = 460;
const int kItemMargin = 20;

bool hasFiniteSize(const QRectF &rect)
{
    // The size tests alone would let an infinite width through, and a position that is not a
    // number would upset the later clamping.
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
           && std::isfinite(rect.height()) && rect.width() > 0 && rect.height() > 0;
}

} // namespace

QRectF CanvasItemLayout::visibleArea(const QList<QGraphicsView *> &views, bool portrait)
{
    if (views.isEmpty())
        return QRectF(QPointF(0, 0), QSizeF(referenceFrame(portrait)));
    const QGraphicsView *view = views.first();
    return view->mapToScene(view->viewport()->contentsRect()).boundingRect();
}

QSize CanvasItemLayout::referenceFrame(bool portrait)
{
    return ScenarioGeometry::referenceFrame(portrait);
}

bool CanvasItemLayout::isUsableStoredRect(const QRectF &rect, const QSize &frame)
{
    if (!hasFiniteSize(rect))
        return false;
    // In a 1280 x 720 frame a width of 2560 still passes and 2561 does not.
    if (rect.width() > 2.0 * frame.width() || rect.height() > 2.0 * frame.height())
        return false;
    return QRectF(QPointF(0, 0), QSizeF(frame)).contains(rect.center());
}

QRectF CanvasItemLayout::clampedStoredRect(const QRectF &rect, const QSize &frame)
{
    if (!hasFiniteSize(rect))
        return QRectF();
    if (isUsableStoredRect(rect, frame))
        return rect;
    // The size is cut before the position, so the upper bound of each clamp below cannot fall
    // under 0. In a 1280 x 720 frame (1300, -50, 400, 300) has its centre off the frame and
    // becomes (880, 0, 400, 300).
    const qreal width = std::min(rect.width(), qreal(frame.width()));
    const qreal height = std::min(rect.height(), qreal(frame.height()));
    const qreal x = std::clamp(rect.x(), qreal(0), frame.width() - width);
    const qreal y = std::clamp(rect.y(), qreal(0), frame.height() - height);
    return QRectF(x, y, width, height);
}

QRectF CanvasItemLayout::restoredStoredRect(const QRectF &rect, const QRectF &turned, bool portrait)
{
    const QSize frame = referenceFrame(portrait);
    // The turned rectangle counts only when rect is unusable and turned fits the frame of the
    // opposite orientation; a usable rect wins even if both are good.
    if (isUsableStoredRect(rect, frame) || !isUsableStoredRect(turned, referenceFrame(!portrait)))
        return clampedStoredRect(rect, frame);
    return clampedStoredRect(ScenarioGeometry::turnReferenceRect(turned, portrait), frame);
}

QRectF CanvasItemLayout::mapReferenceRect(const QRectF &rect, const QRectF &area, bool portrait)
{
    if (rect.isNull())
        return QRectF();
    // The axes scale separately: on a 640 x 360 landscape area (100, 50, 400, 300) becomes (50,
    // 25, 200, 150). The area's own origin is not added.
    const QSize frame = referenceFrame(portrait);
    const double scaleX = area.width() / frame.width();
    const double scaleY = area.height() / frame.height();
    return QRectF(rect.x() * scaleX, rect.y() * scaleY, rect.width() * scaleX, rect.height() * scaleY);
}

QRect CanvasItemLayout::mapReferenceRectToPixels(const QRectF &rect, const QRectF &area, bool portrait)
{
    const QRectF scaled = mapReferenceRect(rect, area, portrait);
    // Each value is cut towards zero by itself, so 99.9 gives 99 and -3.7 gives -3.
    return QRect(int(scaled.x()), int(scaled.y()), int(scaled.width()), int(scaled.height()));
}

QRect CanvasItemLayout::defaultItemRect(const QRectF &area, int width)
{
    // The margin comes off once, so a capped item reaches the far edge of an area starting at 0.
    // An area of 640 x 360 with width 400 gives (20, 20, 400, 340).
    const int areaWidth = int(area.width()) - kItemMargin;
    const int areaHeight = int(area.height()) - kItemMargin;
    return QRect(kItemMargin, kItemMargin, std::min(width, areaWidth), std::min(kDefaultItemHeight, areaHeight));
}

void CanvasItemLayout::rescaleItems(const QList<vyoGraphicsRectItem *> &items, const QRect &oldView,
                                    const QRect &newView)
{
    for (vyoGraphicsRectItem *item : items) {
        item->setItemRect(ChannelItemGeometry::rescaled(item->itemRect(), oldView, newView), true, false);
        // Without this, leaving the maximised state would bring back a rectangle measured in the
        // old view.
        if (item->isMaximized())
            item->resetRectBeforeDoubleClickedMaxed(
                ChannelItemGeometry::rescaled(item->getRectBeforeDoubleClickedMaxed(), oldView, newView));
    }
}

void CanvasItemLayout::turnItems(const QList<vyoGraphicsRectItem *> &items, const QRect &oldView,
                                 const QRect &newView, bool portrait, const StoredPlace &place)
{
    for (vyoGraphicsRectItem *item : items) {
        // An empty std::function throws when called, so place is tested first. No place, or a null
        // answer from it, leads to the shift worked out from the item's present rectangle.
        QRectF turned = place ? place(item) : QRectF();
        if (turned.isNull())
            turned = portrait ? ChannelItemGeometry::intoPortrait(item->itemRect(), oldView, newView)
                              : ChannelItemGeometry::intoLandscape(item->itemRect(), oldView, newView);
        qInfo() << "ZZZZZ===item rect is:" << turned;
        item->updatePortraitValue(portrait);
        item->setItemRect(turned, oldView == newView, true);
        item->drag().endMaximized();
        item->reapplyCameraSettings();
    }
}

} // namespace OcuviGraphics
