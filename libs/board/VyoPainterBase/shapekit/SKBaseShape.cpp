/*
 * Picks the shape class for a type code and gives the shapes their common box handling and sending
 * steps. A figure runs from beginFigure, which makes its points absolute, through its strokes to
 * finishFigure, which makes them relative again and sends the description. Stroke ids created on
 * the way stay alive until that last step. Without an engine the geometry is still updated but
 * nothing is sent.
 */
#include "SKBaseShape.h"

#include "SKGeometry.h"
#include "SKShapeCircular.h"
#include "SKShapeEllipse.h"
#include "SKShapeEngine.h"
#include "SKShapeLine.h"
#include "SKShapePartialCircle.h"
#include "SKShapeQuardangle.h"
#include "SKShapeTriangle.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

#include <algorithm>

// Never returns null: an unknown code gets the plain base. The new shape does not know its code or
// engine until setTypeAndId and setEngine are called.
std::unique_ptr<SKBaseShape> SKBaseShape::createForType(int shapeType)
{
    if (SKShapeTriangle::isTriangleType(shapeType))
        return std::make_unique<SKShapeTriangle>();
    if (SKShapeQuardangle::isQuadrangleType(shapeType))
        return std::make_unique<SKShapeQuardangle>();
    switch (shapeType) {
    case SKShapeCircular::kType:
        return std::make_unique<SKShapeCircular>();
    case SKShapePartialCircle::kType:
        return std::make_unique<SKShapePartialCircle>();
    case SKShapeEllipse::kType:
        return std::make_unique<SKShapeEllipse>();
    case SKShapeLine::kStraightType:
    case SKShapeLine::kArrowType:
        return std::make_unique<SKShapeLine>();
    default:
        return std::make_unique<SKBaseShape>();
    }
}

void SKBaseShape::setGeometry(double x, double y, double w, double h)
{
    // The new point would reset the vertex flag, so the old one is carried over.
    m_position = SKPoint(x, y, m_position.isVertex);
    m_size = SKSize{w, h};
}

void SKBaseShape::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                  float rotation, const ItemIds *itemIds)
{
    (void)movedIndex;
    (void)rotation;
    (void)itemIds;
    // Only at the end of an edit is the box origin moved to the points' corner. Points and origin
    // shift by opposite amounts, so nothing moves on the board: with x = 0.20 and a smallest x of
    // -0.05, the points gain 0.05 and x becomes 0.15.
    if (points && m_engine && m_engine->mode() == SKShapeEngine::ModeEditEnd && !points->empty()) {
        const SKPoint corner = SKGeometry::minCorner(*points);
        SKGeometry::translatePoints(*points, -corner.x, -corner.y);
        x += corner.x;
        y += corner.y;
    }
    setGeometry(x, y, w, h);
}

void SKBaseShape::rotate(double, double, double, double, Points *, int, double, float, const ItemIds *) {}

void SKBaseShape::setTypeAndId(int type, const SKData *id)
{
    m_shapeType = type;
    m_itemId.setFrom(id);
}

void SKBaseShape::fitToPoints(Points &points)
{
    // The corner has to be read before the shift, which brings it to zero. The extent is the same
    // before and after.
    m_position = SKGeometry::minCorner(points);
    SKGeometry::translatePoints(points, -m_position.x, -m_position.y);
    m_size = SKGeometry::extentSize(points);
}

void SKBaseShape::fitBoundsToPoints(const Points &points)
{
    m_position = SKGeometry::minCorner(points);
    m_size = SKGeometry::extentSize(points);
}

const SKData *SKBaseShape::strokeId(const ItemIds *itemIds, std::size_t index)
{
    if (itemIds && index < itemIds->size() && (*itemIds)[index])
        return (*itemIds)[index];
    // May be null, without an engine or when no board has its id. The list owns the id, and its
    // growth does not move the SKData that earlier pointers refer to.
    m_freshIds.emplace_back(m_engine ? newItemId(m_engine->engineId()) : nullptr);
    return m_freshIds.back().get();
}

void SKBaseShape::beginFigure(Points &points)
{
    // The points must be relative to the current position, so set that first.
    SKGeometry::translatePoints(points, m_position.x, m_position.y);
    if (m_engine)
        m_engine->beginShapeCommands();
}

void SKBaseShape::finishFigure(Points &points)
{
    finishFigure(points, points);
}

void SKBaseShape::finishFigure(Points &points, const Points &sent)
{
    // The corner is copied before the shift, so both arguments may be the same vector. Points at
    // (0.3, 0.4) and (0.5, 0.6) give position (0.3, 0.4) and points (0, 0) and (0.2, 0.2). The
    // size is left alone.
    const SKPoint corner = SKGeometry::minCorner(sent);
    m_position = SKPoint(corner.x, corner.y, m_position.isVertex);
    SKGeometry::translatePoints(points, -corner.x, -corner.y);
    sendDescription(points);
}

void SKBaseShape::sendDescription(const Points &points)
{
    if (m_engine)
        m_engine->finishShape(&points);
    // Cleared only after finishShape, since the figure's strokes were given raw pointers to these
    // ids.
    m_freshIds.clear();
}

void SKBaseShape::sendAngleMark(const SKPoint &a, const SKPoint &vertex, const SKPoint &b, const SKData *itemId)
{
    if (!m_engine)
        return;
    // Lengths and angles are measured in pixels, because normalised x and y have different scales
    // on a board that is not square.
    const SKSize content{m_engine->contentWidth(), m_engine->contentHeight()};
    const SKPoint pa = a.toContent(content);
    const SKPoint v = vertex.toContent(content);
    const SKPoint pb = b.toContent(content);
    const double toA = pa.distanceTo(v);
    const double toB = v.distanceTo(pb);
    // A third of the shorter leg, capped at 10: legs of 24 and 60 give 8. The test below thus
    // needs both legs longer than 12 pixels.
    const double side = std::min(10.0, std::min(toA, toB) / 3);
    // Also false for a side of no length or one that is not finite.
    if (!(side > 4))
        return;
    SKPoint p = v;
    p.addScaled(SKPoint(pa.x - v.x, pa.y - v.y), side / toA);
    SKPoint q = v;
    q.addScaled(SKPoint(pb.x - v.x, pb.y - v.y), side / toB);
    // Mirroring the vertex across p-q gives the mark's outer corner: vertex (0, 0), p (8, 0) and q
    // (0, 8) give (8, 8).
    const SKPoint r = v.mirroredAcross(p, q);
    // The fill is cleared on a copy, so the engine's own style keeps its colour for later strokes.
    SKDrawStyle style = m_engine->drawStyle();
    const std::unique_ptr<SKData> clear(SKData::zeroColor());
    style.fillColor.setFrom(clear.get());
    m_engine->sendStrokeWithStyle({p.toNormalized(content), r.toNormalized(content), q.toNormalized(content)},
                                  SKDrawCommand::KindPolyline, itemId, style);
}
