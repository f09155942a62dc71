/*
 * Builds a straight line or an arrow from two end points and turns a straight line about its
 * middle. Lengths and angles are worked out in content pixels, because a normalised unit can
 * differ in size between the axes, and results are normalised again before sending. An arrow is
 * two strokes, the shaft with item id 0 and the filled head with item id 1, between one
 * beginFigure and one finishFigure.
 */
#include "SKShapeLine.h"

#include "SKGeometry.h"
#include "SKShapeEngine.h"

#include <array>
#include <cmath>

void SKShapeLine::build()
{
    // The default line runs along the top edge of the box; the height does not affect it.
    Points points{SKPoint(0, 0, 1), SKPoint(size().width, 0, 1)};
    buildWithPoints(position().x, position().y, size().width, size().height, &points, 0, 0.0f, nullptr);
}

SKShapeLine::HeadSize SKShapeLine::headSize(int lineWidth)
{
    struct Entry
    {
        int lineWidth;
        HeadSize head;
    };
    // Only exact widths match, with no interpolation: a width of 3 gets the fallback, the same
    // head as width 4.
    static const std::array<Entry, 5> table{{{1, {3, 2.5}}, {2, {4, 3.3}}, {4, {6, 5}}, {8, {12, 10}}, {16, {14, 18}}}};
    for (const Entry &entry : table) {
        if (entry.lineWidth == lineWidth)
            return entry.head;
    }
    return {6, 5};
}

void SKShapeLine::buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                  float rotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, movedIndex, rotation, itemIds);
    SKShapeEngine *kit = engine();
    const bool arrow = shapeType() == kArrowType;
    if (!points || points->size() < 2 || !kit || (shapeType() != kStraightType && !arrow))
        return;
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    // An arrow of no length has no direction for its head: it stays as it
    // was.
    const double length = (*points)[0].toContent(content).distanceTo((*points)[1].toContent(content));
    // Written as a negation so that a NaN length is refused too; sendArrowHead divides by this
    // length. A straight line of no length is still sent.
    if (arrow && !(length > 0 && std::isfinite(length)))
        return;
    beginFigure(*points);
    const Points line{(*points)[0], (*points)[1]};
    kit->sendStroke(line, SKDrawCommand::KindPolyline, strokeId(itemIds, 0));
    if (arrow)
        sendArrowHead(line, strokeId(itemIds, 1));
    finishFigure(*points, line);
}

void SKShapeLine::sendArrowHead(const Points &points, const SKData *itemId)
{
    SKShapeEngine *kit = engine();
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const SKPoint start = points[0].toContent(content);
    const SKPoint end = points[1].toContent(content);
    const HeadSize head = headSize(kit->drawStyle().lineWidth);
    // Head sizes are meant for content 1280 pixels wide and grow with it: line width 2 on 2560
    // pixels gives a length of 8 and a half-width of 6.6.
    const double scale = content.width / 1280;
    const double length = head.length * scale;
    const double halfWidth = head.halfWidth * scale;
    const double span = start.distanceTo(end);
    const SKPoint d((end.x - start.x) / span, (end.y - start.y) / span);
    // n is d turned by a quarter. With that head, an arrow from (100, 100) to (300, 100) has its
    // base at (292, 100) and its corners at (292, 93.4) and (292, 106.6).
    const SKPoint n(d.y, -d.x);
    const SKPoint base(end.x - length * d.x, end.y - length * d.y);
    // The tip is repeated at the end to close the outline.
    const Points outline{end.toNormalized(content),
                         SKPoint(base.x + halfWidth * n.x, base.y + halfWidth * n.y).toNormalized(content),
                         SKPoint(base.x - halfWidth * n.x, base.y - halfWidth * n.y).toNormalized(content),
                         end.toNormalized(content)};
    // Changing a copy leaves the engine's style as it is for the shape's description and later
    // strokes.
    SKDrawStyle style = kit->drawStyle();
    style.fillColor = style.lineColor;
    style.lineStyle = 0;
    kit->sendStrokeWithStyle(outline, SKDrawCommand::KindPolyline, itemId, style);
}

void SKShapeLine::rotate(double x, double y, double w, double h, Points *points, int unused,
                         double previousRotation, float newRotation, const ItemIds *itemIds)
{
    SKBaseShape::buildWithPoints(x, y, w, h, points, unused, newRotation, itemIds);
    SKShapeEngine *kit = engine();
    if (!points || points->size() < 2 || !kit || shapeType() != kStraightType)
        return;
    // The turned points form a list of their own; the caller's stays.
    Points absolute = *points;
    beginFigure(absolute);
    const SKSize content{kit->contentWidth(), kit->contentHeight()};
    const SKPoint start = absolute[0].toContent(content);
    const SKPoint end = absolute[1].toContent(content);
    const SKPoint middle = start.midpoint(end);
    // Only the difference is applied, so the points passed in must already stand at
    // previousRotation.
    const double angle = SKGeometry::degreesToRadians(double(newRotation) - previousRotation);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    Points turned;
    // From 0 to 90 degrees, the ends (100, 100) and (300, 100) turn about (200, 100) to (200, 0)
    // and (200, 200).
    for (const SKPoint &point : {start, end}) {
        const double dx = point.x - middle.x;
        const double dy = point.y - middle.y;
        turned.emplace_back((dx * cosine - dy * sine + middle.x) / content.width,
                            (dx * sine + dy * cosine + middle.y) / content.height, 1);
    }
    kit->sendStroke(turned, SKDrawCommand::KindPolyline, strokeId(itemIds, 0));
    finishFigure(turned);
}
