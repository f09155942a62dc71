#pragma once

#include "SKBaseShape.h"

// A straight line (type 2201) or an arrow line (1003) from its start to its
// end point, drawn as a two-point polyline; the arrow's head is a filled
// triangle at the end point, sized by the line width.
class SKShapeLine : public SKBaseShape
{
public:
    static constexpr int kStraightType = 2201;
    static constexpr int kArrowType = 1003;

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
    // Turns a straight line about its middle by the step between the two
    // angles; an arrow line is not turned.
    void rotate(double x, double y, double w, double h, Points *points, int unused, double previousRotation,
                float newRotation, const ItemIds *itemIds) override;

    // The head's length and half-width in pixels of a content 1280 wide.
    struct HeadSize
    {
        double length;
        double halfWidth;
    };
    static HeadSize headSize(int lineWidth);

private:
    void sendArrowHead(const Points &points, const SKData *itemId);
};
