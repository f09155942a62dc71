#pragma once

#include "SKBaseShape.h"

// An ellipse (type 2317): its centre, the end of its minor half-axis and
// the end of its major half-axis. A dragged handle sets its half-axis to
// its distance from the other axis and is put back on its axis, on the side
// it was dragged to; the board turns the unturned box it is sent.
class SKShapeEllipse : public SKBaseShape
{
public:
    static constexpr int kType = 2317;
    // The default height over the width.
    static constexpr double kGoldenRatio = 0.6180339887498949;

    void build() override;
    void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex, float rotation,
                         const ItemIds *itemIds) override;
    void rotate(double x, double y, double w, double h, Points *points, int unused, double previousRotation,
                float newRotation, const ItemIds *itemIds) override;

private:
    // The box's upper-left and lower-right corners (normalised) go out as
    // an ellipse stroke; the handles are relative to the new position.
    void sendEllipse(Points &points, const SKPoint &centre, double rx, double ry, const ItemIds *itemIds);
};
