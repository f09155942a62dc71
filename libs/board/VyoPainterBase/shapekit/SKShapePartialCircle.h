#pragma once

#include "SKBaseShape.h"

// A circular arc (type 2316): its first end, its centre and its second
// end. Dragging an end moves the other one to the same distance along its
// own direction; the centre does not move. Drawn as the invisible radii and
// the arc from the first end clockwise to the second.
class SKShapePartialCircle : public SKBaseShape
{
public:
    static constexpr int kType = 2316;

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;

private:
    void sendArc(const SKPoint *centre, double radius, double startAngle, double endAngle,
                 const std::uint8_t flags[3], const SKData *itemId);
};
