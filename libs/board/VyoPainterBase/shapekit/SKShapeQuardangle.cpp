/*
 * Builds, edits and turns four-cornered figures; each path ends in sendFigure, which sends a
 * closed outline and then a description. build makes rough default corners and passes them to
 * buildWithPoints, where applyRule shapes them by type as if corner 0 had been dragged. rotate
 * skips the rules, since a turn in pixels keeps angles and lengths. Both work on a copy of the
 * corners and write to the caller's points at the end, so a refusal leaves those points alone.
 */
#include "SKShapeQuardangle.h"

#include "SKGeometry.h"
#include "SKQuadCornerRules.h"
#include "SKQuadFrame.h"
#include "SKShapeEngine.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGoldenInverse = 0.6180339887498949;
constexpr double kSixthOfHalfTurn = 0.5235987755982989;

bool cornerIsFinite(const SKPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool cornersAreFinite(const SKBaseShape::Points &points)
{
    return std::all_of(points.begin(), points.end(), [](const SKPoint &p) { return cornerIsFinite(p); });
}

} // namespace

void SKShapeQuardangle::build()
{
    const SKShapeEngine *kit = engine();
    if (!kit)
        return;
    const double w = size().width;
    const double h = size().height;
    // Turns a pixel length into a height fraction: w 0.5 on 1280 by 720 content is 640 pixels,
    // times 0.618 is about 395.5, over 720 gives 0.549. The inset is 0.618 times the sine of 30
    // degrees, so 0.309 of w, here 0.1545.
    const double golden = w * kit->contentWidth() * kGoldenInverse / kit->contentHeight();
    const double inset = w * kGoldenInverse * std::sin(kSixthOfHalfTurn);
    Points corners;
    switch (shapeType()) {
    case TypeFree:
        corners = {{w / 5, golden / 5}, {w, 0}, {w, golden}, {0, golden}};
        break;
    case TypeRectangle:
        corners = {{0, 0}, {w, 0}, {w, golden}, {0, golden}};
        break;
    case TypeSquare: {
        const double side = w * kit->contentWidth() / kit->contentHeight();
        corners = {{0, 0}, {w, 0}, {w, side}, {0, side}};
        break;
    }
    case TypeRhombus:
        // The third corner still lies on the line between its neighbours. The rhombus rule runs on
        // these corners in buildWithPoints before anything is sent.
        corners = {{w / 2, 0}, {w, h / 2}, {w / 2, h / 2}, {0, h / 2}};
        break;
    case TypeParallelogram:
        corners = {{inset, 0}, {w, 0}, {w - inset, golden}, {0, golden}};
        break;
    case TypeTrapezoid:
    case TypeIsoscelesTrapezoid:
        corners = {{inset, 0}, {w - inset, 0}, {w, golden}, {0, golden}};
        break;
    case TypeRightTrapezoid:
        corners = {{0, 0}, {w - inset, 0}, {w, golden}, {0, golden}};
        break;
    default:
        return;
    }
    buildWithPoints(position().x, position().y, w, h, &corners, 0, 0.0f, nullptr);
}

void SKShapeQuardangle::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                        float rotation, const ItemIds *itemIds)
{
    SKShapeEngine *kit = engine();
    if (!kit || !isQuadrangleType(shapeType()))
        return;
    if (!points || points->size() < std::size_t(kCorners) || movedIndex < 0 || movedIndex >= kCorners) {
        onPrintLog(kit->engineId(), "quadrangle edit refused: four corners and a corner index 0 to 3 needed");
        return;
    }
    // Kept from before the base call, so that a refused edit can restore the geometry.
    const SKPoint oldPosition = position();
    const SKSize oldSize = size();
    Points corners(points->begin(), points->begin() + kCorners);
    SKBaseShape::buildWithPoints(x, y, w, h, &corners, movedIndex, rotation, itemIds);
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    for (SKPoint &corner : corners) {
        // The rules need pixels, as equal fractions differ in length across and down: 0.1 is 128
        // pixels wide but 72 high on 1280 by 720 content. The position is read after the base call
        // and scaled the same way.
        corner.multiplyBy(content);
        corner.translate(position().x * content.width, position().y * content.height);
    }
    if (!applyRule(corners, SKQuadFrame(rotation), movedIndex)) {
        setGeometry(oldPosition.x, oldPosition.y, oldSize.width, oldSize.height);
        onPrintLog(kit->engineId(), "quadrangle edit refused: degenerate figure");
        return;
    }
    for (SKPoint &corner : corners)
        corner.divideBy(content);
    // Reached only once the rule has given a finite figure. The bounds are fitted before the
    // subtraction because that uses the position they leave, and sendFigure adds the same position
    // again.
    kit->beginShapeCommands();
    fitBoundsToPoints(corners);
    SKGeometry::translatePoints(corners, -position().x, -position().y);
    sendFigure(corners, itemIds);
    std::copy(corners.begin(), corners.end(), points->begin());
}

bool SKShapeQuardangle::applyRule(Points &corners, const SKQuadFrame &frame, int index) const
{
    switch (shapeType()) {
    case TypeRectangle:
        SKQuadCornerRules::rectangle(corners, frame, index);
        break;
    case TypeSquare:
        SKQuadCornerRules::square(corners, frame, index);
        break;
    case TypeRhombus:
        SKQuadCornerRules::rhombus(corners, index);
        break;
    case TypeParallelogram:
        SKQuadCornerRules::parallelogram(corners, index);
        break;
    case TypeTrapezoid:
        SKQuadCornerRules::trapezoid(corners, frame, index);
        break;
    case TypeRightTrapezoid:
        SKQuadCornerRules::rightTrapezoid(corners, frame, index);
        break;
    case TypeIsoscelesTrapezoid:
        SKQuadCornerRules::isoscelesTrapezoid(corners, frame, index);
        break;
    default:
        break;
    }
    // A rule that divides by zero leaves infinity or NaN, which this check turns into a refusal;
    // the free type has no rule but is checked too.
    return cornersAreFinite(corners);
}

void SKShapeQuardangle::rotate(double x, double y, double, double, Points *points, int, double previousRotation,
                               float newRotation, const ItemIds *itemIds)
{
    SKShapeEngine *kit = engine();
    if (!kit || !points || points->size() < std::size_t(kCorners))
        return;
    Points corners(points->begin(), points->begin() + kCorners);
    SKPoint centre;
    if (!turningCentre(corners, centre)) {
        onPrintLog(kit->engineId(), "quadrangle turn refused: no centre");
        return;
    }
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    // Only the difference is turned: from 30 to 45 degrees is 15, about 0.262 radians. Pivot and
    // corners are both relative to the position, so x and y can be added after the turn.
    const double turn = SKGeometry::degreesToRadians(double(newRotation) - previousRotation);
    const SKPoint pivot = centre.toContent(content);
    kit->beginShapeCommands();
    for (SKPoint &corner : corners) {
        const SKPoint turned = corner.toContent(content).rotatedAround(pivot, turn).toNormalized(content);
        corner.x = turned.x + x;
        corner.y = turned.y + y;
    }
    // The corners are absolute until this call; sendFigure adds the position once more and so
    // takes relative ones.
    fitToPoints(corners);
    sendFigure(corners, itemIds);
    std::copy(corners.begin(), corners.end(), points->begin());
}

bool SKShapeQuardangle::turningCentre(const Points &c, SKPoint &centre) const
{
    switch (shapeType()) {
    case TypeFree:
        centre = SKGeometry::halfExtents(c);
        return true;
    case TypeRectangle:
    case TypeSquare:
    case TypeRhombus:
    case TypeParallelogram:
        // The diagonals halve each other in these types, so opposite corners (0, 0) and (0.4, 0.2)
        // give (0.2, 0.1).
        centre = c[0].midpoint(c[2]);
        return true;
    case TypeTrapezoid:
    case TypeRightTrapezoid:
    case TypeIsoscelesTrapezoid:
        // Parallel diagonals (a trapezoid collapsed onto a line) cross nowhere.
        centre = SKGeometry::intersectLines(SKGeometry::lineThroughPoints(c[0], c[2]),
                                            SKGeometry::lineThroughPoints(c[1], c[3]));
        return cornerIsFinite(centre);
    default:
        return false;
    }
}

void SKShapeQuardangle::sendFigure(const Points &corners, const ItemIds *itemIds)
{
    Points outline = corners;
    SKGeometry::translatePoints(outline, position().x, position().y);
    outline.push_back(outline.front());
    engine()->sendStroke(outline, SKDrawCommand::KindPolyline, strokeId(itemIds, 0));
    sendDescription(corners);
}
