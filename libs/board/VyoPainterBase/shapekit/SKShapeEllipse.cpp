/*
 * Derives an ellipse's two half-axes from its handles in content pixels, puts handles back on the
 * turned axes and sends the result as one stroke. An edit measures one half-axis from the handle
 * that stayed and the other from the dragged one, while a turn keeps both lengths. Both paths
 * check the lengths before beginFigure, so a refused figure sends no commands, and both end in
 * sendEllipse.
 */
#include "SKShapeEllipse.h"

#include "SKGeometry.h"
#include "SKShapeEngine.h"

#include <cmath>

namespace {

// A handle on the centre has no direction, and a half-axis of no length
// leaves a flat figure whose next edit would divide by it.
bool isUsableRadius(double radius)
{
    return std::isfinite(radius) && radius > 0;
}

} // namespace

void SKShapeEllipse::build()
{
    SKShapeEngine *kit = engine();
    if (!kit)
        return;
    const double w = size().width;
    // Half the default height, converted from the width's units to the height's: a width of 0.5 on
    // 1000 by 500 content is 500 pixels, the height about 309 pixels, and a about 0.309.
    const double a = w * kit->contentWidth() * kGoldenRatio / kit->contentHeight() / 2;
    Points points{SKPoint(w / 2, a, 0), SKPoint(w / 2, 0, 1), SKPoint(w, a, 1)};
    buildWithPoints(position().x, position().y, w, size().height, &points, 1, 0.0f, nullptr);
}

void SKShapeEllipse::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                     float rotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, movedIndex, rotation, itemIds);
    SKShapeEngine *kit = engine();
    if (!points || points->size() < 3 || !kit)
        return;
    Points &p = *points;
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const SKPoint shift = position();
    const SKPoint c = p[0].offsetBy(shift.x, shift.y).toContent(content);
    const SKPoint a = p[1].offsetBy(shift.x, shift.y).toContent(content);
    const SKPoint b = p[2].offsetBy(shift.x, shift.y).toContent(content);
    // An index other than 1, 0 included, counts as a drag of the major handle.
    const bool minorDragged = movedIndex == 1;
    const SKPoint &fixed = minorDragged ? b : a;
    const SKPoint &dragged = minorDragged ? a : b;
    const double fixedRadius = fixed.distanceTo(c);
    if (!isUsableRadius(fixedRadius))
        return;
    // The dragged handle's offset projected on the fixed axis; Pythagoras then leaves its distance
    // from that axis. With c (100, 100), fixed (200, 100) and dragged (130, 40), along is 30 and
    // the new half-axis is the root of 4500 - 900, so 60.
    const double along = ((dragged.x - c.x) * (fixed.x - c.x) + (dragged.y - c.y) * (fixed.y - c.y)) / fixedRadius;
    // Rounding can push the difference just below zero when the handle lies on the fixed axis;
    // fmax turns that, and a NaN, into 0, which the next check refuses.
    const double draggedRadius = std::sqrt(std::fmax(0.0, c.distanceTo(dragged) * c.distanceTo(dragged) - along * along));
    if (!isUsableRadius(draggedRadius))
        return;
    const double rx = minorDragged ? fixedRadius : draggedRadius;
    const double ry = minorDragged ? draggedRadius : fixedRadius;

    beginFigure(p);
    const double angle = SKGeometry::degreesToRadians(rotation);
    // The dragged handle's axis end, on the side of the centre it was
    // dragged to.
    const SKPoint topMiddle(c.x, c.y - ry);
    const SKPoint rightMiddle(c.x + rx, c.y);
    SKPoint handle = (minorDragged ? topMiddle : rightMiddle).rotatedAround(c, angle);
    // A negative cosine means the handle was dragged across the centre: unturned, with c (100,
    // 100) and ry 60, a drag to (130, 160) moves the handle from (100, 40) to (100, 160).
    if (SKGeometry::cosineAt(c, handle, dragged) < 0)
        SKGeometry::reflectThrough(handle, handle, c);
    SKPoint &target = p[minorDragged ? 1 : 2];
    target = SKPoint(handle.x / content.width, handle.y / content.height, target.isVertex);
    sendEllipse(p, c, rx, ry, itemIds);
}

void SKShapeEllipse::rotate(double x, double y, double w, double h, Points *points, int unused,
                            double previousRotation, float newRotation, const ItemIds *itemIds)
{
    (void)unused;
    (void)previousRotation;
    SKShapeEngine *kit = engine();
    if (shapeType() != kType || !points || points->size() < 3 || !kit)
        return;
    Points &p = *points;
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const SKPoint c = p[0].offsetBy(x, y).toContent(content);
    const double rx = p[2].offsetBy(x, y).toContent(content).distanceTo(c);
    const double ry = p[1].offsetBy(x, y).toContent(content).distanceTo(c);
    if (!isUsableRadius(rx) || !isUsableRadius(ry))
        return;
    // The turn keeps the shape's box size; only its position follows.
    setGeometry(x, y, w, h);
    beginFigure(p);
    // The handles are placed from the lengths and the absolute angle, not turned from where they
    // were, so the steps of a turn do not add up rounding errors. A minor handle once dragged
    // below the centre therefore returns to the upper end.
    const double angle = SKGeometry::degreesToRadians(newRotation);
    const SKPoint minor = SKPoint(c.x, c.y - ry).rotatedAround(c, angle);
    const SKPoint major = SKPoint(c.x + rx, c.y).rotatedAround(c, angle);
    p[1] = SKPoint(minor.x / content.width, minor.y / content.height, p[1].isVertex);
    p[2] = SKPoint(major.x / content.width, major.y / content.height, p[2].isVertex);
    sendEllipse(p, c, rx, ry, itemIds);
}

void SKShapeEllipse::sendEllipse(Points &points, const SKPoint &centre, double rx, double ry,
                                 const ItemIds *itemIds)
{
    // The engine is not checked here; both callers have done so. The box leaves out the turn,
    // which the stroke's begin command carries.
    const SKSize content{engine()->contentWidth(), engine()->contentHeight()};
    const Points box{SKPoint(centre.x - rx, centre.y - ry).toNormalized(content),
                     SKPoint(centre.x + rx, centre.y + ry).toNormalized(content)};
    engine()->sendStroke(box, SKDrawCommand::KindEllipse, strokeId(itemIds, 0));
    finishFigure(points, box);
}
