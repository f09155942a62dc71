/*
 * Streams a point's coordinates in x, y, z order, at the stream's current floating-point
 * precision.
 */
#include "Point3D.h"

#include <QDataStream>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const Point3D &point)
{
    return out << point.x << point.y << point.z;
}

QDataStream &operator>>(QDataStream &in, Point3D &point)
{
    return in >> point.x >> point.y >> point.z;
}

} // namespace VyoPainterBase
