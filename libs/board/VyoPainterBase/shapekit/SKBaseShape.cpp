#include "SKBaseShape.h"

#include "SKGeometry.h"
#include "SKShapeCircular.h"
#include "SKShapeEngine.h"
#include "SKShapeLine.h"
#include "SKShapeQuardangle.h"
#include "SKShapeTriangle.h"

#include "VyoPainterBase/model/utils/VYOBridgeClass.h"

std::unique_ptr<SKBaseShape> SKBaseShape::createForType(int shapeType)
{
    if (SKShapeTriangle::isTriangleType(shapeType))
        return std::make_unique<SKShapeTriangle>();
    if (SKShapeQuardangle::isQuadrangleType(shapeType))
        return std::make_unique<SKShapeQuardangle>();
    switch (shapeType) {
    case SKShapeCircular::kType:
        return std::make_unique<SKShapeCircular>();
    case SKShapeLine::kStraightType:
        return std::make_unique<SKShapeLine>();
    default:
        return std::make_unique<SKBaseShape>();
    }
}

void SKBaseShape::setGeometry(double x, double y, double w, double h)
{
    m_position = SKPoint(x, y, m_position.isVertex);
    m_size = SKSize{w, h};
}

void SKBaseShape::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                  float rotation, const ItemIds *itemIds)
{
    (void)movedIndex;
    (void)rotation;
    (void)itemIds;
    if (points && m_engine && m_engine->mode() == SKShapeEngine::ModeEditEnd && !points->empty()) {
        const SKPoint corner = SKGeometry::minCorner(*points);
        SKGeometry::translatePoints(*points, -corner.x, -corner.y);
        x += corner.x;
        y += corner.y;
    }
    setGeometry(x, y, w, h);
}

// A shape without a figure has nothing to turn.
void SKBaseShape::rotate(double, double, double, double, Points *, int, double, float, const ItemIds *) {}

void SKBaseShape::setTypeAndId(int type, const SKData *id)
{
    m_shapeType = type;
    m_itemId.setFrom(id);
}

void SKBaseShape::fitToPoints(Points &points)
{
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
    m_freshIds.emplace_back(m_engine ? newItemId(m_engine->engineId()) : nullptr);
    return m_freshIds.back().get();
}

void SKBaseShape::beginFigure(Points &points)
{
    SKGeometry::translatePoints(points, m_position.x, m_position.y);
    if (m_engine)
        m_engine->beginShapeCommands();
}

void SKBaseShape::finishFigure(Points &points)
{
    const SKPoint corner = SKGeometry::minCorner(points);
    m_position = SKPoint(corner.x, corner.y, m_position.isVertex);
    SKGeometry::translatePoints(points, -corner.x, -corner.y);
    sendDescription(points);
}

void SKBaseShape::sendDescription(const Points &points)
{
    if (m_engine)
        m_engine->finishShape(&points);
    m_freshIds.clear();
}
