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
    // The item rectangle in output pixels; mapped again when stale. The item
    // is only ever translated: scenePos places it in the scene; output is the
    // (portrait-swapped) output size.
    QRect viewRect(const QGraphicsScene *canvas, const QPointF &scenePos, const QSize &output);
    // The same against the visible area taken when the rectangle last changed.
    QRect sourceViewRect(const QGraphicsScene *canvas, const QPointF &scenePos, const QSize &output);

    // The first view's area in scene coordinates; without a view the scene
    // rectangle stands in, without a scene a null rectangle.
    static QRectF visibleSceneRect(const QGraphicsScene *canvas);

private:
    // Called with the lock held.
    QRect toOutput(const QPointF &scenePos, const QRectF &visible, const QSize &output) const;

    mutable QMutex m_mutex;
    QRectF m_itemRect;
    QRect m_view;
    bool m_bStale = true;
    QRectF m_lastMapped;
    QRectF m_visible;
};
