/*
 * Builds a circular arc from three points and sends it as two strokes, the radii and then the arc.
 * build feeds a default set of points to buildWithPoints, which also serves edits: it lets the
 * base class work first, measures both ends from the centre in content pixels, and pulls the end
 * that was not dragged onto the dragged end's circle. The radii take stroke id 0 and the arc id 1.
 */
#include "SKShapePartialCircle.h"

#include "SKGeometry.h"
#include "SKShapeEngine.h"

#include <cmath>

void SKShapePartialCircle::build()
{
    const double w = size().width;
    const double h = size().height;
    // With w and h 0.5 on 1280 by 720 content, the first end is 360 pixels from the centre and the
    // second 640. Index 0 makes 360 the radius, so the second end moves to x 360 / 1280 = 0.28125
    // from the centre.
    Points points{SKPoint(0, 0, 1), SKPoint(0, h, 0), SKPoint(w, h, 1)};
    buildWithPoints(position().x, position().y, w, h, &points, 0, 0.0f, nullptr);
}

void SKShapePartialCircle::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                           float rotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, movedIndex, rotation, itemIds);
    SKShapeEngine *kit = engine();
    if (!points || points->size() < 3 || !kit || movedIndex == 1)
        return;
    Points &p = *points;
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const SKPoint shift = position();
    const SKPoint centre = p[1].offsetBy(shift.x, shift.y).toContent(content);
    const std::size_t draggedIndex = movedIndex == 0 ? 0 : 2;
    const std::size_t otherIndex = 2 - draggedIndex;
    const SKPoint dragged = p[draggedIndex].offsetBy(shift.x, shift.y).toContent(content);
    const SKPoint other = p[otherIndex].offsetBy(shift.x, shift.y).toContent(content);
    const double radius = dragged.distanceTo(centre);
    const double otherRadius = other.distanceTo(centre);
    // An end on the centre has no direction and leaves no arc: the figure
    // stays as it was.
    if (!(radius > 0) || !(otherRadius > 0) || !std::isfinite(radius) || !std::isfinite(otherRadius))
        return;

    beginFigure(p);
    SKPoint moved = centre;
    moved.addScaled(SKPoint(other.x - centre.x, other.y - centre.y), radius / otherRadius);
    p[otherIndex] = SKPoint(moved.x / content.width, moved.y / content.height, p[otherIndex].isVertex);

    SKDrawStyle radii = kit->drawStyle();
    const std::unique_ptr<SKData> clear(SKData::zeroColor());
    radii.lineColor.setFrom(clear.get());
    radii.fillColor.setFrom(clear.get());
    radii.polylineFlag = 0;
    kit->sendStrokeWithStyle(p, SKDrawCommand::KindPolyline, strokeId(itemIds, 0), radii);

    // Read after the other end was moved, so both angles belong to the final ends. The radius goes
    // out as a fraction of the content width.
    const SKPoint first = p[0].toContent(content);
    const SKPoint second = p[2].toContent(content);
    const SKPoint centreNormalised = p[1];
    static const std::uint8_t kArcFlags[3] = {1, 1, 1};
    sendArc(&centreNormalised, radius / content.width, SKGeometry::angleAround(first, centre),
            SKGeometry::angleAround(second, centre), kArcFlags, strokeId(itemIds, 1));
    finishFigure(p);
}

void SKShapePartialCircle::sendArc(const SKPoint *centre, double radius, double startAngle, double endAngle,
                                   const std::uint8_t flags[3], const SKData *itemId)
{
    engine()->sendArcStroke(centre, radius, startAngle, endAngle, flags, itemId);
}
