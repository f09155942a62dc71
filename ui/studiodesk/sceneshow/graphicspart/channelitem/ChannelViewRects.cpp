#include "ChannelViewRects.h"

#include "ChannelItemGeometry.h"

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

QRect ChannelViewRects::viewRect(const QGraphicsScene *canvas, const QPointF &scenePos, const QSize &output)
{
    QMutexLocker lock(&m_mutex);
    if (m_view.isNull() || m_bStale) {
        m_view = toOutput(scenePos, visibleSceneRect(canvas), output);
        m_bStale = false;
    }
    return m_view;
}

QRect ChannelViewRects::sourceViewRect(const QGraphicsScene *canvas, const QPointF &scenePos, const QSize &output)
{
    QMutexLocker lock(&m_mutex);
    if (m_lastMapped.isNull())
        m_lastMapped = m_itemRect;
    if (m_visible.isNull() || m_itemRect != m_lastMapped)
        m_visible = visibleSceneRect(canvas);
    const QRect view = toOutput(scenePos, m_visible, output);
    m_lastMapped = m_itemRect;
    return view;
}

QRectF ChannelViewRects::visibleSceneRect(const QGraphicsScene *canvas)
{
    if (!canvas)
        return QRectF();
    const QList<QGraphicsView *> views = canvas->views();
    if (views.isEmpty())
        return canvas->sceneRect();
    QGraphicsView *view = views.first();
    return view->mapToScene(view->viewport()->contentsRect()).boundingRect();
}

QRect ChannelViewRects::toOutput(const QPointF &scenePos, const QRectF &visible, const QSize &output) const
{
    return ChannelItemGeometry::toOutput(m_itemRect.translated(scenePos).toRect(), visible, output);
}
