#include "CustomVolumeBarItem.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The PNG handle is a flat pill, drawn at this size whatever the handle size.
constexpr qreal kPngHandleWidth = 12;
constexpr qreal kPngHandleHeight = 7;
// Values this close to either end snap to it, so silence and full volume are easy to hit.
constexpr int kEndSnap = 2;

} // namespace

CustomVolumeBarItem::CustomVolumeBarItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize,
                                         int grooveWidth, QGraphicsItem *parent)
    : CustomRangeItem(rect, pictureFolder, handleSize, grooveWidth, parent)
{
    setZValue(97);
}

void CustomVolumeBarItem::setTopDown(bool on)
{
    m_topDown = on;
    update();
}

QRectF CustomVolumeBarItem::handleRect() const
{
    if (!hasHandle())
        return {};
    const QPointF centre = handleCentre();
    if (!m_svgHandle)
        return QRectF(centre.x() - m_handleSize.width() / 2.0, centre.y() - kPngHandleHeight / 2, kPngHandleWidth,
                      kPngHandleHeight);
    return QRectF(centre.x() - m_handleSize.width() / 2.0, centre.y() - m_handleSize.height() / 2.0,
                  m_handleSize.width(), m_handleSize.height());
}

void CustomVolumeBarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    const QRectF groove = grooveRect();
    const qreal distance = shownPosition();
    const qreal imageHeight = groove.size().toSize().height();
    const QRectF filled = m_topDown ? QRectF(0, 0, groove.width(), distance)
                                    : QRectF(0, imageHeight - distance, groove.width(), distance);
    paintGroove(painter, groove, QStringLiteral("groove_vertical.svg"), filled);
    paintHandle(painter, QStringLiteral("handle_vertical"));
}

void CustomVolumeBarItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qInfo() << "AAAAA--mousePressEvent---m_bEnabled:" << m_bEnabled;
    if (event->button() == Qt::LeftButton && m_bEnabled) {
        m_pressPoint = mapFromScene(event->scenePos());
        if (grabHandle()) {
            event->accept();
            return;
        }
    }
    CustomRangeItem::mousePressEvent(event);
}

void CustomVolumeBarItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    qInfo() << "AAAAA--mouseMoveEvent---m_bEnabled:" << m_bEnabled;
    if (moveTo(mapFromScene(event->scenePos())))
        return;
    CustomRangeItem::mouseMoveEvent(event);
}

void CustomVolumeBarItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    qInfo() << "AAAAA--mouseReleaseEvent---m_bEnabled:" << m_bEnabled;
    releaseAt(mapFromScene(event->scenePos()));
    CustomRangeItem::mouseReleaseEvent(event);
}

QRectF CustomVolumeBarItem::handlePressRect() const
{
    if (!hasHandle())
        return {};
    const QPointF centre = handleCentre();
    return QRectF(centre.x() - m_handleSize.width() / 2.0, centre.y() - m_handleSize.height() / 2,
                  m_handleSize.width(), m_handleSize.height());
}

qreal CustomVolumeBarItem::positionForValue() const
{
    const int steps = qBound(0, m_value - m_minimum, stepCount());
    return qBound<qreal>(0, pixelsPerStep() * steps, grooveLength());
}

void CustomVolumeBarItem::dragStep(const QPointF &point)
{
    const qreal moved = m_topDown ? point.y() - m_pressPoint.y() : m_pressPoint.y() - point.y();
    m_handlePosition = qBound<qreal>(0, m_handlePosition + moved, grooveLength());
    followHandle();
}

void CustomVolumeBarItem::jumpTo(const QPointF &point)
{
    m_handlePosition = qBound<qreal>(0, distanceAt(point.y()), grooveLength());
    followHandle();
}

QRectF CustomVolumeBarItem::grooveRect() const
{
    const int halfHandleHeight = m_handleSize.height() / 2;
    return QRectF(m_rect.left() + (m_rect.width() - m_grooveThickness) / 2.0, m_rect.top() + halfHandleHeight,
                  m_grooveThickness, m_rect.height() - m_handleSize.height());
}

qreal CustomVolumeBarItem::pixelsPerStep() const
{
    const int steps = stepCount();
    if (steps == 0)
        return 0;
    return grooveLength() / steps;
}

QPointF CustomVolumeBarItem::handleCentre() const
{
    const QRectF groove = grooveRect();
    const qreal distance = shownPosition();
    return QPointF(m_rect.left() + m_rect.width() / 2,
                   m_topDown ? groove.top() + distance : groove.top() + grooveLength() - distance);
}

qreal CustomVolumeBarItem::distanceAt(qreal y) const
{
    const QRectF groove = grooveRect();
    return m_topDown ? y - groove.top() : groove.top() + grooveLength() - y;
}

std::optional<int> CustomVolumeBarItem::valueAtDistance(qreal distance) const
{
    const int steps = stepCount();
    if (steps == 0)
        return m_minimum;
    const qreal step = pixelsPerStep();
    if (step <= 0)
        return std::nullopt;
    const int value = m_minimum + qBound(0, int(std::floor(distance / step + 0.5)), steps);
    if (value <= m_minimum + kEndSnap)
        return m_minimum;
    if (value >= m_maximum - kEndSnap)
        return m_maximum;
    return value;
}

void CustomVolumeBarItem::followHandle()
{
    if (const std::optional<int> value = valueAtDistance(m_handlePosition))
        offerValue(*value);
    update();
}
