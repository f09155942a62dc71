#include "CustomSliderItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Tolerance for a handle position computed from the same step arithmetic.
constexpr qreal kStepSlack = 1e-9;

} // namespace

CustomSliderItem::CustomSliderItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize,
                                   int grooveHeight, QGraphicsItem *parent)
    : CustomRangeItem(rect, pictureFolder, handleSize, grooveHeight, parent)
{
}

QRectF CustomSliderItem::handleRect() const
{
    if (!hasHandle())
        return {};
    // The PNG handle leans outwards near the ends so it covers the groove's rounded caps.
    int shift = 0;
    if (!m_svgHandle && m_value < m_minimum + 10)
        shift = 2;
    else if (!m_svgHandle && m_value > m_maximum - 10)
        shift = -2;
    const qreal centreX = shownPosition() - shift;
    const qreal centreY = m_handleSize.height() / 2;
    return QRectF(centreX - m_handleSize.width() / 2.0, centreY - m_handleSize.height() / 2.0,
                  m_handleSize.width(), m_handleSize.height());
}

void CustomSliderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    const QRectF groove = grooveRect();
    const qreal position = shownPosition();
    paintGroove(painter, groove, QStringLiteral("groove.svg"),
                QRectF(0, 0, position - groove.left(), groove.height()));
    paintHandle(painter, QStringLiteral("handle"));
}

void CustomSliderItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_bEnabled) {
        m_pressPoint = event->pos();
        grabHandle();
    }
    event->accept();
}

void CustomSliderItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    moveTo(event->pos());
    CustomRangeItem::mouseMoveEvent(event);
}

void CustomSliderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseAt(event->pos());
    CustomRangeItem::mouseReleaseEvent(event);
}

QRectF CustomSliderItem::handlePressRect() const
{
    if (!hasHandle())
        return {};
    return QRectF(shownPosition() - halfHandle(), 0, m_handleSize.width(), m_handleSize.height());
}

qreal CustomSliderItem::positionForValue() const
{
    const int steps = qBound(0, m_value - m_minimum, stepCount());
    return halfHandle() + pixelsPerStep() * steps;
}

void CustomSliderItem::dragStep(const QPointF &point)
{
    m_handlePosition = clampToTrack(m_handlePosition + point.x() - m_pressPoint.x());
    followHandle();
}

void CustomSliderItem::jumpTo(const QPointF &point)
{
    m_handlePosition = clampToTrack(point.x());
    followHandle();
}

qreal CustomSliderItem::pixelsPerStep() const
{
    const int steps = stepCount();
    if (steps == 0)
        return 0;
    return (m_rect.width() - m_handleSize.width()) / steps;
}

QRectF CustomSliderItem::grooveRect() const
{
    return QRectF(0, (m_rect.height() - m_grooveThickness) / 2.0, m_rect.width(), m_grooveThickness);
}

qreal CustomSliderItem::clampToTrack(qreal position) const
{
    // The track is the span the value positions cover, so both ends stay reachable.
    const qreal start = halfHandle();
    const qreal end = start + qMax<qreal>(0, pixelsPerStep() * stepCount());
    return qBound(start, position, end);
}

std::optional<int> CustomSliderItem::valueAtPosition(qreal position) const
{
    const int steps = stepCount();
    if (steps == 0)
        return m_minimum;
    const qreal step = pixelsPerStep();
    if (step <= 0)
        return std::nullopt;
    const qreal fromStart = (position - halfHandle()) / step;
    if (fromStart < -kStepSlack || fromStart > steps + kStepSlack)
        return std::nullopt;
    // Nearer the next step from the middle on.
    return m_minimum + qBound(0, int(std::floor(fromStart + 0.5)), steps);
}

void CustomSliderItem::followHandle()
{
    if (const std::optional<int> value = valueAtPosition(m_handlePosition))
        offerValue(*value);
    update();
}
