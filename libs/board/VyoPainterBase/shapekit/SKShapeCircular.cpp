/*
 * Builds a circle from its centre and radius point, measuring in pixels so that it stays round on
 * content that is not square, and derives the other two points anew from the radius.
 */
#include "SKShapeCircular.h"

#include "SKShapeEngine.h"

#include <algorithm>
#include <cmath>

void SKShapeCircular::build()
{
    const double w = size().width;
    const double h = size().height;
    Points points{SKPoint(w / 2, h / 2, 0), SKPoint(0, 0, 0), SKPoint(w, h / 2, 1)};
    buildWithPoints(position().x, position().y, w, h, &points, 1, 0.0f, nullptr);
}

void SKShapeCircular::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                      float rotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, movedIndex, rotation, itemIds);
    SKShapeEngine *kit = engine();
    if (!points || points->size() < 3 || !kit || kit->contentWidth() <= 0 || kit->contentHeight() <= 0)
        return;
    beginFigure(*points);
    Points &p = *points;
    const double cw = kit->contentWidth();
    const double ch = kit->contentHeight();
    // On 1000 by 500 content, centre (0.5, 0.5) and radius point (0.6, 0.6) lie 100 and 50 pixels
    // apart: the radius is 100, the corner (0.4, 0.3), the radius point (0.6, 0.5).
    const float radius = static_cast<float>(std::max(std::abs(p[0].x - p[2].x) * cw, std::abs(p[0].y - p[2].y) * ch));
    p[1] = SKPoint(p[0].x - radius / cw, p[0].y - radius / ch, 0);
    p[2] = SKPoint(p[0].x + radius / cw, p[0].y, 1);
    kit->sendStroke(p, SKDrawCommand::KindCircle, strokeId(itemIds, 0));
    finishFigure(p);
}
