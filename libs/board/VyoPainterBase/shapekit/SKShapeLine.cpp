#include "SKShapeLine.h"

#include "SKShapeEngine.h"

void SKShapeLine::build()
{
    Points points{SKPoint(0, 0, 1), SKPoint(size().width, 0, 1)};
    buildWithPoints(position().x, position().y, size().width, size().height, &points, 0, 0.0f, nullptr);
}

void SKShapeLine::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                  float rotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, movedIndex, rotation, itemIds);
    if (!points || points->size() < 2 || !engine() || shapeType() != kStraightType)
        return;
    beginFigure(*points);
    engine()->sendStroke(*points, SKDrawCommand::KindPolyline, strokeId(itemIds, 0));
    finishFigure(*points);
}
