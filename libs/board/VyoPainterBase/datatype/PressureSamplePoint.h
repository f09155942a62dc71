#pragma once

#include <QPointF>

namespace VyoPainterBase {

// One widened sample of a distance-pressure stroke, with the edge points of
// the segment that ends at it once the outline has stored them ((-1, -1)
// until then).
struct PressureSamplePoint
{
    PressureSamplePoint() = default;
    PressureSamplePoint(const QPointF &position, double sampleWidth, double sampleSpeed = 0.0)
        : point(position), width(sampleWidth), speed(sampleSpeed)
    {
    }
    PressureSamplePoint(double x, double y, double sampleWidth)
        : point(x, y), width(sampleWidth)
    {
    }

    QPointF point{-1.0, -1.0};
    double width = -1.0;
    double speed = 0.0;
    QPointF leftEdge{-1.0, -1.0};
    QPointF rightEdge{-1.0, -1.0};
};

} // namespace VyoPainterBase
