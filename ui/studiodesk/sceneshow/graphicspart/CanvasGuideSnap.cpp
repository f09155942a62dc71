/*
 * Snaps an item's rectangle to the edges, the inner margin lines and the centre lines of a guide
 * rectangle. It works in two steps: analyse finds which lines are in reach, and reposition turns
 * that result into a new rectangle for a move or a resize. The horizontal and vertical axes are
 * handled independently by the same helpers, each seeing only a low and a high coordinate.
 * Analysis rounds to whole pixels, while repositioning uses the exact coordinates.
 */
#include "CanvasGuideSnap.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace OcuviGraphics {

namespace {

using GuideArea = ChannelItemHitArea;

// One axis of the edge analysis. lowGuide and highGuide are the guide's
// edges, low and high the item's, in whole pixels (high inclusive).
struct GuideAxis
{
    // Holds the finding for both edges in one value, so a combined type stands for two matches at
    // once.
    int type = CanvasGuideSnap::NoEdge;
    bool snapped = false;
    // Tells that the low edge met the margin line inside the guide, whatever the high edge did.
    bool lowInner = false;
    bool highInner = false;
};

// The limit is inclusive: a distance equal to the threshold still snaps.
bool withinGuideReach(int a, int b)
{
    return qAbs(a - b) <= CanvasGuideSnap::kThreshold;
}

// The low edge is classified first, then the high edge is merged into that type. Say the threshold
// is 5, the margin 20 and the guide 0 to 99: an item from 3 to 78 is 3 away from the outer low
// edge and 1 away from the inner line at 79, which gives NearOuterFarInner.
GuideAxis analyseGuideAxis(int lowGuide, int highGuide, int low, int high)
{
    const int m = CanvasGuideSnap::kInnerMargin;
    GuideAxis axis;
    // The outer edge is tried before the margin line, so it wins where both are in reach. The
    // margin line counts only for an item edge that is not outside the guide.
    if (low < lowGuide ? withinGuideReach(lowGuide, low) : withinGuideReach(low, lowGuide)) {
        axis.type = CanvasGuideSnap::NearOuter;
    } else if (low >= lowGuide && withinGuideReach(low, lowGuide + m)) {
        axis.type = CanvasGuideSnap::NearInner;
        axis.lowInner = true;
    }
    const bool outer = withinGuideReach(high, highGuide);
    const bool inner = !outer && high <= highGuide && withinGuideReach(high, highGuide - m);
    if (outer) {
        // A low match found above turns this into a combined type; without one the high edge
        // stands alone.
        axis.type = axis.type == CanvasGuideSnap::NearOuter   ? CanvasGuideSnap::BothOuter
                    : axis.type == CanvasGuideSnap::NearInner ? CanvasGuideSnap::NearInnerFarOuter
                                                               : CanvasGuideSnap::FarOuter;
    } else if (inner) {
        axis.highInner = true;
        axis.type = axis.type == CanvasGuideSnap::NearOuter   ? CanvasGuideSnap::NearOuterFarInner
                    : axis.type == CanvasGuideSnap::NearInner ? CanvasGuideSnap::BothInner
                                                               : CanvasGuideSnap::FarInner;
    }
    axis.snapped = axis.type != CanvasGuideSnap::NoEdge;
    return axis;
}

// The origin and extent of one axis after the edge rule of its type.
void applyGuideEdge(int type, bool resize, qreal lowGuide, qreal highGuide, qreal itemLow, qreal itemHigh,
               qreal itemExtent, qreal &origin, qreal &extent)
{
    // A move changes only the origin, a resize also the extent. NoEdge leaves both as they came.
    const qreal m = CanvasGuideSnap::kInnerMargin;
    switch (type) {
    case CanvasGuideSnap::NearOuter:
    case CanvasGuideSnap::NearInner:
        origin = type == CanvasGuideSnap::NearOuter ? lowGuide : lowGuide + m;
        // The high edge stays put while resizing: with the guide at 0, an item from 3 to 78
        // becomes origin 0 and extent 78. A move keeps its extent of 75.
        if (resize)
            extent = itemHigh - origin;
        return;
    case CanvasGuideSnap::FarOuter:
    case CanvasGuideSnap::FarInner: {
        const qreal far = type == CanvasGuideSnap::FarOuter ? highGuide : highGuide - m;
        // Resizing stretches to the line from an unchanged origin; moving shifts the origin so
        // that the item ends on the line.
        if (resize)
            extent = far - origin;
        else
            origin = far - itemExtent;
        return;
    }
    case CanvasGuideSnap::BothOuter:
    case CanvasGuideSnap::NearOuterFarInner:
    case CanvasGuideSnap::NearInnerFarOuter:
    case CanvasGuideSnap::BothInner: {
        // With both edges matched, a resize spans the two lines: guide 0 to 100, margin 20 and
        // NearOuterFarInner give origin 0 and extent 80. A move cannot satisfy both at a fixed
        // size and follows the low edge.
        const bool nearInner = type == CanvasGuideSnap::NearInnerFarOuter || type == CanvasGuideSnap::BothInner;
        const bool farInner = type == CanvasGuideSnap::NearOuterFarInner || type == CanvasGuideSnap::BothInner;
        origin = nearInner ? lowGuide + m : lowGuide;
        if (resize)
            extent = (farInner ? highGuide - m : highGuide) - origin;
        return;
    }
    default:
        return;
    }
}

// The centre rule of one axis; lowAnchor and highAnchor say which edge the
// dragged anchor moves.
void applyGuideCentre(int part, bool resize, bool lowAnchor, bool highAnchor, int edgeType, qreal centre, qreal itemHigh,
                 qreal itemExtent, qreal &origin, qreal &extent)
{
    // part: 0 the item's centre, 1 its low edge, 2 its high edge on the line.
    if (!resize) {
        // Replaces any origin the edge rule has set, so the centre line wins over an edge when
        // moving.
        origin = part == 0 ? centre - itemExtent / 2 : part == 1 ? centre : centre - itemExtent;
        return;
    }
    if (part == 0) {
        // The fixed high edge determines the size: centre 50 and high edge 80 give extent 60 and
        // origin 20, so the middle is at 50.
        if (lowAnchor) {
            extent = 2 * (itemHigh - centre);
            origin = itemHigh - extent;
        } else if (highAnchor) {
            // Mirror case with the origin fixed: origin 20 and centre 50 give extent 60. An anchor
            // that moves neither edge of this axis changes nothing.
            extent = 2 * (centre - origin);
        }
    } else if (part == 1) {
        origin = centre;
        if (edgeType != CanvasGuideSnap::FarOuter && edgeType != CanvasGuideSnap::FarInner)
            extent = itemHigh - origin;
    } else {
        // The origin may already have been snapped by the edge rule, so the extent is measured
        // from that one to end exactly on the line.
        extent = centre - origin;
    }
}

} // namespace

CanvasGuideSnap::Analysis CanvasGuideSnap::analyse(const QRectF &guideRect, const QRectF &itemRect)
{
    // On a QRect, right and bottom are the last pixel inside, one less than position plus size.
    // Guide and item are converted alike, so the edge distances stay comparable.
    const QRect g = guideRect.toRect();
    const QRect r = itemRect.toRect();
    Analysis analysis;
    const GuideAxis horizontal = analyseGuideAxis(g.left(), g.right(), r.left(), r.right());
    const GuideAxis vertical = analyseGuideAxis(g.top(), g.bottom(), r.top(), r.bottom());
    analysis.horizontalEdge = horizontal.type;
    analysis.verticalEdge = vertical.type;
    analysis.leftInner = horizontal.lowInner;
    analysis.rightInner = horizontal.highInner;
    analysis.topInner = vertical.lowInner;
    analysis.bottomInner = vertical.highInner;
    analysis.edgeSnap = horizontal.snapped || vertical.snapped;

    const QPoint c = guideRect.center().toPoint();
    const QPoint own = itemRect.center().toPoint();
    const int left = int(itemRect.left());
    // Here the end is position plus width, unlike the inclusive edge above: an item at 10 with
    // width 90 ends at 100, not 99.
    const int right = int(itemRect.x() + itemRect.width());
    const int top = int(itemRect.top());
    const int bottom = int(itemRect.y() + itemRect.height());
    analysis.horizontalCentreSnap = true;
    // The item's centre is tried first, then its low and its high edge, so an item small enough to
    // have several in reach snaps by its centre. The centre value means something only while the
    // matching flag is true.
    if (withinGuideReach(c.x(), own.x()))
        analysis.horizontalCentre = CentreOnVertical;
    else if (withinGuideReach(c.x(), left))
        analysis.horizontalCentre = LeftOnVertical;
    else if (withinGuideReach(c.x(), right))
        analysis.horizontalCentre = RightOnVertical;
    else
        analysis.horizontalCentreSnap = false;
    analysis.verticalCentreSnap = true;
    if (withinGuideReach(c.y(), own.y()))
        analysis.verticalCentre = CentreOnHorizontal;
    else if (withinGuideReach(c.y(), top))
        analysis.verticalCentre = TopOnHorizontal;
    else if (withinGuideReach(c.y(), bottom))
        analysis.verticalCentre = BottomOnHorizontal;
    else
        analysis.verticalCentreSnap = false;
    return analysis;
}

// The analysis should come from the same two rectangles, as nothing here tests the distances
// again. The anchor matters only for a resize.
QRectF CanvasGuideSnap::reposition(const QRectF &g, const QRectF &r, const Analysis &a, bool resize, int anchor)
{
    const QPointF c = g.center();
    const qreal gRight = g.x() + g.width();
    const qreal gBottom = g.y() + g.height();
    const qreal rRight = r.x() + r.width();
    const qreal rBottom = r.y() + r.height();
    qreal x = r.x();
    qreal y = r.y();
    qreal w = r.width();
    qreal h = r.height();
    // Edges go first because the centre rule starts from their origin and extent and may overwrite
    // them.
    applyGuideEdge(a.horizontalEdge, resize, g.x(), gRight, r.x(), rRight, r.width(), x, w);
    applyGuideEdge(a.verticalEdge, resize, g.y(), gBottom, r.y(), rBottom, r.height(), y, h);
    if (a.verticalCentreSnap) {
        const bool top = anchor == GuideArea::LeftTop || anchor == GuideArea::Top || anchor == GuideArea::RightTop;
        const bool bottom = anchor == GuideArea::RightBottom || anchor == GuideArea::Bottom || anchor == GuideArea::LeftBottom;
        // The subtraction turns the enum value into part 0, 1 or 2, so the three values must stay
        // consecutive in the order centre, low edge, high edge.
        applyGuideCentre(a.verticalCentre - CentreOnHorizontal, resize, top, bottom, a.verticalEdge, c.y(), rBottom,
                    r.height(), y, h);
    }
    if (a.horizontalCentreSnap) {
        // A corner anchor counts on both axes, a side anchor only on its own: Left moves the low
        // edge here and neither edge in the vertical rule.
        const bool left = anchor == GuideArea::Left || anchor == GuideArea::LeftTop || anchor == GuideArea::LeftBottom;
        const bool right = anchor == GuideArea::RightTop || anchor == GuideArea::Right || anchor == GuideArea::RightBottom;
        applyGuideCentre(a.horizontalCentre - CentreOnVertical, resize, left, right, a.horizontalEdge, c.x(), rRight,
                    r.width(), x, w);
    }
    return resize ? QRectF(x, y, w, h) : QRectF(x, y, r.width(), r.height());
}

} // namespace OcuviGraphics
