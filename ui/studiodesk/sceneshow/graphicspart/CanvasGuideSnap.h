#pragma once

#include <QRectF>

namespace OcuviGraphics {

// Where a channel item being dragged lies against the alignment guides of
// the visible area, and the rectangle it snaps to on release. Guides: the
// area's edges (outer), lines 22 pixels inside them (inner) and the two
// centre lines. A guide within 10 pixels catches an edge or the centre.
class CanvasGuideSnap
{
public:
    // Edge snap per axis; near is left or top, far is right or bottom.
    enum EdgeType
    {
        NearOuter = 0,
        NearInner = 1,
        FarOuter = 2,
        FarInner = 3,
        BothOuter = 4,
        NearOuterFarInner = 5,
        NearInnerFarOuter = 6,
        BothInner = 7,
        NoEdge = 8,
    };
    // Which part of the item lies on a centre line: horizontally its centre,
    // left or right edge on the vertical line; vertically its centre, top or
    // bottom edge on the horizontal line.
    enum CentreType
    {
        CentreOnVertical = 0,
        LeftOnVertical = 1,
        RightOnVertical = 2,
        CentreOnHorizontal = 3,
        TopOnHorizontal = 4,
        BottomOnHorizontal = 5,
    };

    static const int kThreshold = 10;
    static const int kInnerMargin = 22;

    struct Analysis
    {
        int horizontalEdge = NoEdge;
        int verticalEdge = NoEdge;
        bool edgeSnap = false;
        bool leftInner = false;
        bool topInner = false;
        bool rightInner = false;
        bool bottomInner = false;
        int horizontalCentre = CentreOnVertical;
        int verticalCentre = CentreOnHorizontal;
        bool horizontalCentreSnap = false;
        bool verticalCentreSnap = false;

        bool snaps() const { return edgeSnap || horizontalCentreSnap || verticalCentreSnap; }
    };

    // Both rectangles in scene coordinates; edges are compared in whole pixels.
    static Analysis analyse(const QRectF &guide, const QRectF &item);
    // The snapped rectangle. A move keeps the size; a resize keeps the edges
    // the anchor (an ItemHitArea anchor code, or none) did not drag where the
    // centre rules say so.
    static QRectF reposition(const QRectF &guide, const QRectF &item, const Analysis &analysis, bool resize,
                             int anchor);
};

} // namespace OcuviGraphics
