#pragma once

#include <QMutex>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QPointF>

class QGraphicsScene;

// A channel item's rectangle and its mapping into output-picture pixels,
// cached. The refresh thread reads them as well, so every member locks.
class ChannelViewRects
{
public:
    explicit ChannelViewRects(const QRectF &itemRect);

    QRectF itemRect() const;
    // A new rectangle makes the cached view rectangle stale.
    void setItemRect(const QRectF &rect);
    void markStale();
    // The canvas the item is on and the item's place there; the item tells
    // of every change. Null while it is on none.
    void setCanvas(const QGraphicsScene *canvas, const QPointF &scenePos);
    const QGraphicsScene *canvas() const;
    QPointF scenePos() const;
    // The item rectangle in output pixels; mapped again when stale. The item
    // is only ever translated; output is the (portrait-swapped) output size.
    QRect viewRect(const QSize &output);
    // The same against the visible area taken when the rectangle last
    // changed; unless whole, the source's picture of its natural size fitted
    // into it (a size with a side of 0 or less fits nothing).
    QRect sourceViewRect(const QSize &output, const QSize &sourceSize = QSize(), bool whole = true);
    // The first view's area in scene coordinates; without a view the scene
    // rectangle stands in, without a scene a null rectangle.
    QRectF visibleSceneRect() const;
    static QRectF visibleSceneRect(const QGraphicsScene *canvas);
    // The canvas's size in whole pixels; 0 x 0 without one.
    QSize canvasSize() const;

private:
    // Called with the lock held.
    QRect toOutput(const QPointF &scenePos, const QRectF &visible, const QSize &output) const;

    mutable QMutex m_mutex;
    const QGraphicsScene *m_canvas = nullptr;
    QPointF m_scenePos;
    QRectF m_itemRect;
    QRect m_view;
    bool m_bStale = true;
    QRectF m_lastMapped;
    QRectF m_visible;
};
