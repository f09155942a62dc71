#pragma once

#include <QPoint>
#include <QRect>

struct FramelessHelperSettings;

// Which borders and corners of a frame rectangle a global point lies on.
struct EdgeHitTest
{
    bool onEdges = false;
    bool onLeftEdge = false;
    bool onRightEdge = false;
    bool onTopEdge = false;
    bool onBottomEdge = false;
    bool onTopLeftEdge = false;
    bool onBottomLeftEdge = false;
    bool onTopRightEdge = false;
    bool onBottomRightEdge = false;

    // Both ends of every band count; x + width is one past the last column.
    void recalculate(const QPoint &globalPos, const QRect &frameRect, const FramelessHelperSettings &settings);
    void reset();
};
