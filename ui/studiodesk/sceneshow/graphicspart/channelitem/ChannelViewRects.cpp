/*
 * Keeps an item's rectangle, canvas and place under one mutex and maps them to output pixels on
 * request. viewRect() and sourceViewRect() cache separately: the first keeps the finished
 * rectangle until it is stale, the second keeps only the visible area and maps again on each call.
 * The mutex is not recursive, so code holding it must use the static visibleSceneRect() and the
 * private toOutput(), which don't lock; the member visibleSceneRect() would deadlock.
 */
#include "ChannelViewRects.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutexLocker>

ChannelViewRects::ChannelViewRects(const QRectF &itemRect)
    : m_itemRect(itemRect)
{
}

QRectF ChannelViewRects::itemRect() const
{
    QMutexLocker lock(&m_mutex);
    return m_itemRect;
}

void ChannelViewRects::setItemRect(const QRectF &rect)
{
    QMutexLocker lock(&m_mutex);
    m_itemRect = rect;
    m_bStale = true;
}

void ChannelViewRects::markStale()
{
    QMutexLocker lock(&m_mutex);
    m_bStale = true;
}

// Leaves m_bStale alone, so viewRect() maps the new place only after markStale() or setItemRect().
void ChannelViewRects::setCanvas(const QGraphicsScene *canvas, const QPointF &scenePos)
{
    QMutexLocker lock(&m_mutex);
    m_canvas = canvas;
    m_scenePos = scenePos;
}

const QGraphicsScene *ChannelViewRects::canvas() const
{
    QMutexLocker lock(&m_mutex);
    return m_canvas;
}

QPointF ChannelViewRects::scenePos() const
{
    QMutexLocker lock(&m_mutex);
    return m_scenePos;
}

QRect ChannelViewRects::viewRect(const QSize &output)
{
    QMutexLocker lock(&m_mutex);
    // The output size is no part of this test: while the cache is fresh, the rectangle mapped for
    // an earlier output is returned.
    if (m_view.isNull() || m_bStale) {
        m_view = toOutput(m_scenePos, visibleSceneRect(m_canvas), output);
        m_bStale = false;
    }
    return m_view;
}

QRect ChannelViewRects::sourceViewRect(const QSize &output, const QSize &sourceSize, bool whole)
{
    QMutexLocker lock(&m_mutex);
    if (m_lastMapped.isNull())
        m_lastMapped = m_itemRect;
    // The visible area is fetched again only when the item's rectangle differs from the one mapped
    // last; a change of place alone reuses it.
    if (m_visible.isNull() || m_itemRect != m_lastMapped)
        m_visible = visibleSceneRect(m_canvas);
    const QRect view = toOutput(m_scenePos, m_visible, output);
    m_lastMapped = m_itemRect;
    if (whole || sourceSize.width() <= 0 || sourceSize.height() <= 0)
        return view;
    return ChannelItemGeometry::fitCentred(view, sourceSize);
}

QRectF ChannelViewRects::visibleSceneRect() const
{
    QMutexLocker lock(&m_mutex);
    return visibleSceneRect(m_canvas);
}

QSize ChannelViewRects::canvasSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_canvas ? QSize(int(m_canvas->width()), int(m_canvas->height())) : QSize(0, 0);
}

QRectF ChannelViewRects::visibleSceneRect(const QGraphicsScene *canvas)
{
    if (!canvas)
        return QRectF();
    const QList<QGraphicsView *> views = canvas->views();
    if (views.isEmpty())
        return canvas->sceneRect();
    QGraphicsView *view = views.first();
    // A view can be rotated, which makes the mapped area a polygon; its bounding rectangle is
    // upright again.
    return view->mapToScene(view->viewport()->contentsRect()).boundingRect();
}

QRect ChannelViewRects::toOutput(const QPointF &scenePos, const QRectF &visible, const QSize &output) const
{
    // Rounds to whole scene units before mapping: a left edge at 0 on an item placed at 10.4
    // becomes 10.
    return ChannelItemGeometry::toOutput(m_itemRect.translated(scenePos).toRect(), visible, output);
}
