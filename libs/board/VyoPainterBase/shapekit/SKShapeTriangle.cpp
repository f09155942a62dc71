/*
 * Keeps three vertices and a centre point consistent while a triangle is created, edited or
 * turned. build computes default vertices, appends the centre and hands over to buildWithPoints,
 * which applies the type's rule in content pixels, sends the outline and then the description.
 * rotate has no need of the rule and turns the vertices about the stored centre. sendFigure takes
 * absolute vertices, the description relative ones, so both paths send the stroke before they
 * subtract the position.
 */
#include "SKShapeTriangle.h"

#include "SKGeometry.h"
#include "SKShapeEngine.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTriangleQuarterTurn = 1.5707963267948966;
constexpr double kTriangleSixthTurn = 1.0471975511965976;
// Also the index of the centre, which follows the vertices.
constexpr std::size_t kTriangleVertices = 3;

bool verticesAreFinite(const SKBaseShape::Points &points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const SKPoint &p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

SKPoint triangleCentre(const SKBaseShape::Points &vertices)
{
    const SKPoint half = SKGeometry::halfExtents(vertices);
    return SKPoint(half.x, half.y, 0);
}

} // namespace

void SKShapeTriangle::build()
{
    const SKShapeEngine *kit = engine();
    if (!kit)
        return;
    const double w = size().width;
    const double h = size().height;
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    Points vertices;
    switch (shapeType()) {
    case TypeFree:
    case TypeIsosceles:
        vertices = {SKPoint(w / 2, 0), SKPoint(0, h), SKPoint(w, h)};
        break;
    case TypeRight:
    case TypeIsoscelesRight: {
        const SKPoint apex(0, 0);
        const SKPoint corner(0, h);
        const SKPoint cornerPixels = corner.toContent(content);
        // The far end is the apex turned about the corner in pixels, so w plays no part: h 0.5 on
        // 1280 by 720 content gives legs of 360 pixels, with the second cut to about 207.8 for
        // TypeRight.
        SKPoint far = apex.toContent(content).rotatedAround(cornerPixels, kTriangleQuarterTurn);
        // 1 / sqrt 3 of the leg: 30 degrees at the apex.
        if (shapeType() == TypeRight)
            far = cornerPixels.plus(
                SKPoint((far.x - cornerPixels.x) / std::sqrt(3.0), (far.y - cornerPixels.y) / std::sqrt(3.0)));
        vertices = {apex, corner, far.toNormalized(content)};
        break;
    }
    case TypeEquilateral: {
        // The smaller pixel extent becomes the side: w and h 0.5 on 1280 by 720 content give 640
        // and 360, so the side is 360, dx is 180 / 1280 = 0.1406 and dy is 311.8 / 720 = 0.433.
        const double side = std::min(w * content.width, h * content.height);
        const double dx = side * std::cos(kTriangleSixthTurn) / content.width;
        const double dy = side * std::sin(kTriangleSixthTurn) / content.height;
        vertices = {SKPoint(w / 2, 0), SKPoint(w / 2 - dx, dy), SKPoint(w / 2 + dx, dy)};
        break;
    }
    // No vertices here, so only the centre is passed on and buildWithPoints returns at its size
    // check.
    default:
        break;
    }
    Points points = vertices;
    points.push_back(triangleCentre(vertices));
    buildWithPoints(position().x, position().y, w, h, &points, 0, 0.0f, nullptr);
}

void SKShapeTriangle::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                      float rotation, const ItemIds *itemIds)
{
    SKShapeEngine *kit = engine();
    if (!points || points->size() <= kTriangleVertices || !kit)
        return;
    const SKPoint oldPosition = position();
    const SKSize oldSize = size();
    Points vertices(points->begin(), points->begin() + kTriangleVertices);
    SKBaseShape::buildWithPoints(x, y, w, h, &vertices, movedIndex, rotation, itemIds);
    if (shapeType() < TypeFree || shapeType() >= TypeNone) {
        std::copy(vertices.begin(), vertices.end(), points->begin());
        return;
    }
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    for (SKPoint &vertex : vertices) {
        vertex.translate(position().x, position().y);
        vertex.multiplyBy(content);
    }
    if (!applyRule(vertices, movedIndex)) {
        // Coinciding vertices give no figure: the shape stays as it was.
        setGeometry(oldPosition.x, oldPosition.y, oldSize.width, oldSize.height);
        onPrintLog(kit->engineId(), "triangle edit refused: degenerate figure");
        return;
    }
    for (SKPoint &vertex : vertices)
        vertex.divideBy(content);
    kit->beginShapeCommands();
    sendFigure(vertices, strokeId(itemIds, 0));
    fitBoundsToPoints(vertices);
    SKGeometry::translatePoints(vertices, -position().x, -position().y);
    std::copy(vertices.begin(), vertices.end(), points->begin());
    vertices.push_back(triangleCentre(vertices));
    sendDescription(vertices);
}

bool SKShapeTriangle::applyRule(Points &p, int movedIndex) const
{
    switch (shapeType()) {
    case TypeRight:
    case TypeIsoscelesRight: {
        // The right angle sits at vertex 1. Dragging vertex 0 recomputes vertex 2; dragging 1 or 2
        // recomputes vertex 0, with the turn reversed so that the triangle is not mirrored.
        const bool apexMoved = movedIndex == 0;
        SKPoint turned = apexMoved ? p[0].rotatedAround(p[1], kTriangleQuarterTurn)
                                   : p[2].rotatedAround(p[1], -kTriangleQuarterTurn);
        if (shapeType() == TypeRight) {
            // The leg that was not dragged keeps its length.
            const double length = p[1].distanceTo(apexMoved ? p[2] : p[0]);
            // With the dragged leg at 400 pixels and the other at 200, the turned leg is scaled by
            // 200 / 400. A dragged leg of zero length gives NaN, which the final check refuses.
            const double reach = p[1].distanceTo(turned);
            turned = SKPoint(p[1].x + (turned.x - p[1].x) * length / reach,
                             p[1].y + (turned.y - p[1].y) * length / reach);
        }
        (apexMoved ? p[2] : p[0]).moveTo(turned);
        break;
    }
    case TypeIsosceles:
        if (movedIndex == 1) {
            // Mirrors the dragged base vertex across the apex's foot on the base, which makes the
            // foot the base's middle: foot (100, 200) and vertex (40, 200) give (160, 200).
            const SKPoint foot = p[0].footOnLineByUnits(p[1], p[2]);
            p[2].moveTo(SKPoint(2 * foot.x - p[1].x, 2 * foot.y - p[1].y));
        } else {
            const SKPoint foot = p[0].footOnLineByUnits(p[2], p[1]);
            p[1].moveTo(SKPoint(2 * foot.x - p[2].x, 2 * foot.y - p[2].y));
        }
        break;
    case TypeEquilateral: {
        // Dragging vertex 0 replaces vertex 2; dragging 1 or 2 keeps both of them and replaces
        // vertex 0. Both cases turn the same way, so the vertices keep their order around the
        // triangle.
        const std::size_t k = movedIndex == 0 ? 0 : 1;
        (k == 0 ? p[2] : p[0]).moveTo(p[k].rotatedAround(p[k + 1], kTriangleSixthTurn));
        break;
    }
    default:
        break;
    }
    return verticesAreFinite(p);
}

void SKShapeTriangle::rotate(double x, double y, double, double, Points *points, int, double previousRotation,
                             float newRotation, const ItemIds *itemIds)
{
    SKShapeEngine *kit = engine();
    if (!points || points->size() <= kTriangleVertices || !kit)
        return;
    // The centre is shifted with the vertices, so all four points are absolute during the turn.
    SKGeometry::translatePoints(*points, x, y);
    kit->beginShapeCommands();
    const SKData *id = strokeId(itemIds, 0);
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const double turn = SKGeometry::degreesToRadians(double(newRotation) - previousRotation);
    Points &p = *points;
    const SKPoint centre = p[kTriangleVertices].toContent(content);
    for (std::size_t i = 0; i < kTriangleVertices; ++i)
        p[i].moveTo(p[i].toContent(content).rotatedAround(centre, turn).toNormalized(content));
    Points working(p.begin(), p.begin() + kTriangleVertices + 1);
    sendFigure(Points(working.begin(), working.begin() + kTriangleVertices), id);
    // The position follows the turned vertices while the stored size stays. The centre is only
    // shifted, not recomputed from the new box, so the next turn has the same pivot.
    const SKPoint corner = SKGeometry::minCorner(Points(working.begin(), working.begin() + kTriangleVertices));
    setGeometry(corner.x, corner.y, size().width, size().height);
    SKGeometry::translatePoints(working, -corner.x, -corner.y);
    std::copy(working.begin(), working.end(), p.begin());
    sendDescription(working);
}

void SKShapeTriangle::sendFigure(const Points &absoluteVertices, const SKData *strokeId)
{
    Points outline = absoluteVertices;
    outline.push_back(outline.front());
    engine()->sendStroke(outline, SKDrawCommand::KindPolyline, strokeId);
}
