#pragma once

#include "SKBaseShape.h"

// A circle (type 2315): its centre, the corner of its bounding square and
// a radius point level with the centre; the radius is the larger of the
// radius point's horizontal and vertical pixel offsets.
class SKShapeCircular : public SKBaseShape
{
public:
    static constexpr int kType = 2315;

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
};
