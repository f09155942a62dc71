#pragma once

class QDataStream;

namespace VyoPainterBase {

// A point of the older board format: three doubles.
struct Point3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

QDataStream &operator<<(QDataStream &out, const Point3D &point);
QDataStream &operator>>(QDataStream &in, Point3D &point);

} // namespace VyoPainterBase
