#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

// The stored rectangles of channels: of the reference frame (1280 x 720,
// 720 x 1280 portrait), and the rule that turns one into the other
// orientation. The canvas places its items by the same rule.
class ScenarioGeometry
{
public:
    static QSize referenceFrame(bool portrait);
    // The turn rule for a rectangle of the reference frame that has never
    // been placed in the other orientation: the 9:16 column stands in the
    // middle of the 16:9 picture at its height, and the channel keeps its
    // size on screen, narrowed to the column and kept inside it. Null for null.
    static QRectF turnReferenceRect(const QRectF &rect, bool intoPortrait);
    // A rectangle when its view turns into portrait: as wide as the column at
    // most, shifted by half the lost width and kept inside it.
    static QRectF intoPortrait(const QRectF &rect, const QRect &oldView, const QRect &newView);
    // A rectangle when its view turns back into landscape: shifted by half
    // the gained width.
    static QRectF intoLandscape(const QRectF &rect, const QRect &oldView, const QRect &newView);
};
