/*
 * Tracks a dragged rectangle and the area its user must repaint after each change, the old band
 * united with the new one.
 */
#include "VyoRubberBandItem.h"

#include <QPainter>

namespace VyoPainterBase {

VyoRubberBandItem::VyoRubberBandItem() = default;

VyoRubberBandItem::~VyoRubberBandItem() = default;

void VyoRubberBandItem::setEndPoint(const QPointF &point)
{
    m_repaintArea = m_bandRect;
    // Not normalised: a drag from (100, 100) to (60, 140) gives width -40 and height 40.
    m_bandRect = QRectF(m_startPoint, point);
    m_repaintArea = m_repaintArea.united(m_bandRect.normalized());
}

void VyoRubberBandItem::clear()
{
    // The old band, so that its user can erase it.
    m_repaintArea = m_bandRect.normalized();
    m_bandRect = QRectF();
}

QRectF VyoRubberBandItem::boundingRect() const
{
    return m_bandRect.normalized().adjusted(-1, -1, 1, 1);
}

void VyoRubberBandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(QPen(QBrush(QColor(0, 100, 179, 127)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QColor(63, 106, 125, 127));
    painter->drawRect(m_bandRect);
}

} // namespace VyoPainterBase
