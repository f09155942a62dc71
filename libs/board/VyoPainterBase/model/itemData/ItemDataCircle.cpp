/*
 * Turns a drag into the square that bounds the circle, and reduces each pen sample to that
 * square's bottom-right corner.
 */
#include "ItemDataCircle.h"

#include <QDateTime>
#include <QLineF>

#include <cmath>

namespace VyoPainterBase {

QRectF ItemDataCircle::rectFromPoints(const QPointF &start, const QPointF &end) const
{
    if (isFromCenter()) {
        const double radius = QLineF(start, end).length();
        return QRectF(start.x() - radius, start.y() - radius, 2 * radius, 2 * radius);
    }
    // The square grows from the start towards the drag: from (10, 10) to (4, 30) the side is 6,
    // the left edge 4 and the top 10.
    const double side = qMin(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
    const double left = start.x() > end.x() ? start.x() - side : start.x();
    const double top = end.y() < start.y() ? start.y() - side : start.y();
    return QRectF(left, top, side, side);
}

QVector<QPointF> ItemDataCircle::outlinePoints(const QPointF &unused, const QPointF &end) const
{
    Q_UNUSED(unused)
    const QRectF square = rectFromPoints(firstPoint(), end);
    // The start passed in is ignored; the square is always measured from the stored first point.
    return {square.topLeft(), square.bottomRight()};
}

QVector<VyoXTabletPoint> ItemDataCircle::filterPoint(const VyoXTabletPoint &sample, int modifiers)
{
    Q_UNUSED(modifiers)
    const QPointF corner = outlinePoints(QPointF(), sample.pos()).last();
    return {VyoXTabletPoint(corner, int(QDateTime::currentMSecsSinceEpoch()), QPointF())};
}

} // namespace VyoPainterBase
