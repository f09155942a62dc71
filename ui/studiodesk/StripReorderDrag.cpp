#include "StripReorderDrag.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>

StripReorderDrag::StripReorderDrag(QGraphicsItem *item, std::function<bool(const QGraphicsItem *)> isPeer)
    : m_item(item), m_isPeer(std::move(isPeer))
{
}

qreal StripReorderDrag::slotWidth() const
{
    return m_item->boundingRect().width();
}

void StripReorderDrag::begin(const QPointF &pressScenePos)
{
    m_slotPos = m_item->pos();
    m_dragStartIndex = int(m_slotPos.x() / slotWidth());
    m_lastDragPos = pressScenePos;
    m_item->setZValue(100);
}

void StripReorderDrag::moveTo(const QPointF &scenePos)
{
    QPointF next = m_item->pos() + (scenePos - m_lastDragPos);
    const QRectF area = m_item->scene()->sceneRect();
    next.setX(qMax(next.x(), area.left()));
    next.setY(qMax(next.y(), area.top()));
    m_item->setPos(next);
    m_lastDragPos = scenePos;
    makeRoom(m_item->x());
}

// Probes the strip half a slot at a time from the free slot to the dragged
// item; each passed neighbour moves into the free slot and leaves its own.
void StripReorderDrag::makeRoom(qreal newX)
{
    const qreal width = slotWidth();
    if (width <= 0)
        return;
    const qreal step = width / 2;
    const qreal centre = newX + step;
    const bool right = newX > m_slotPos.x();
    for (qreal probe = m_slotPos.x(); right ? newX >= probe : probe >= newX; probe += right ? step : -step) {
        const QRectF probeRect(QPointF(probe, m_slotPos.y()), m_item->boundingRect().size());
        const QList<QGraphicsItem *> found =
            m_item->scene()->items(probeRect, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
        for (QGraphicsItem *other : found) {
            if (other == m_item || !m_isPeer(other))
                continue;
            const bool passed = right ? other->x() < centre : other->x() + width > centre;
            if (!passed)
                continue;
            const QPointF freed = other->pos();
            other->setPos(m_slotPos);
            m_slotPos = freed;
        }
    }
}

QPair<int, int> StripReorderDrag::drop()
{
    m_item->setPos(m_slotPos);
    m_item->setZValue(0);
    m_item->update();
    if (m_item->scene())
        m_item->scene()->update();
    const QPair<int, int> indexes(m_dragStartIndex, int(m_slotPos.x() / slotWidth()));
    qInfo().noquote()
        << QStringLiteral("drag index is : %1, new Index is : %2").arg(indexes.first).arg(indexes.second);
    m_dragStartIndex = -1;
    return indexes;
}
