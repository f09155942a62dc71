#pragma once

#include "SKBaseShape.h"

// A straight line (type 2201) from its start to its end point, drawn as a
// two-point polyline.
class SKShapeLine : public SKBaseShape
{
public:
    static constexpr int kStraightType = 2201;

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
};
