/*
 * Collects the pointer's points into a path and draws it as a dashed grey line. start, lineTo and
 * close extend the path in that order, and m_bandRect grows with it without shrinking again.
 */
#include "VyoHackamoreRubberBandItem.h"

#include "VyoPainterBase/controller/VyoController.h"

#include <QPainter>
#include <QTimer>

namespace VyoPainterBase {

VyoHackamoreRubberBandItem::VyoHackamoreRubberBandItem(const QPointer<VyoController> &controller)
    : m_controller(controller)
{
}

VyoHackamoreRubberBandItem::~VyoHackamoreRubberBandItem() = default;

void VyoHackamoreRubberBandItem::start(const QPointF &point)
{
    m_startPoint = point;
    m_path = QPainterPath(point);
    growBand();
}

void VyoHackamoreRubberBandItem::lineTo(const QPointF &point)
{
    m_path.lineTo(point);
    growBand();
}

void VyoHackamoreRubberBandItem::close(const QPointF &point)
{
    // Both coordinates must be at or below zero: a start at (-5, 20) still closes. m_bandRect
    // keeps its extent.
    if (m_startPoint.x() <= 0 && m_startPoint.y() <= 0) {
        m_path = QPainterPath();
        return;
    }
    m_path.lineTo(point);
    m_path.lineTo(m_startPoint);
    growBand();
}

void VyoHackamoreRubberBandItem::clearLater()
{
    // With this as context, the timer drops the call if the item is destroyed within the delay.
    QTimer::singleShot(kClearDelayMs, this, [this] {
        m_path = QPainterPath();
        update();
        m_cleared = true;
        m_startPoint = QPointF();
        deleteLater();
    });
}

QRectF VyoHackamoreRubberBandItem::boundingRect() const
{
    return m_bandRect.adjusted(-1, -1, 1, 1);
}

void VyoHackamoreRubberBandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPen pen(QColor(188, 187, 187, 255), 1);
    pen.setDashPattern({4, 4});
    painter->setPen(pen);
    painter->drawPath(m_path);
}

} // namespace VyoPainterBase
