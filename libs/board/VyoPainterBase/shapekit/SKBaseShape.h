#pragma once

#include "SKData.h"
#include "SKDrawCommand.h"
#include "SKPoint.h"

#include <memory>
#include <vector>

class SKShapeEngine;

// One geometric shape of the kit: its type code, the id of the board's
// shape group it builds, its box (normalised), z value and turn. A shape
// makes its default control points (build), applies its rules to points a
// user moved (buildWithPoints) and turns (rotate), sending its figure
// through the engine. This base sends nothing: it stands for type codes
// without a shape of their own.
class SKBaseShape
{
public:
    using Points = std::vector<SKPoint>;
    // The strokes' item ids: the main stroke's first, a second stroke's next.
    using ItemIds = std::vector<const SKData *>;

    virtual ~SKBaseShape() = default;
    static std::unique_ptr<SKBaseShape> createForType(int shapeType);

    virtual void setGeometry(double x, double y, double w, double h);
    virtual void build() {}
    // points: relative to (x, y), owned by the caller.
    virtual void buildWithPoints(double x, double y, double w, double h, Points *points, int movedIndex,
                                 float rotation, const ItemIds *itemIds);
    // Turns the figure from previousRotation to newRotation (degrees);
    // points relative to (x, y). The base turns nothing.
    virtual void rotate(double x, double y, double w, double h, Points *points, int unused, double previousRotation,
                        float newRotation, const ItemIds *itemIds);

    void setTypeAndId(int type, const SKData *id);
    void setEngine(SKShapeEngine *engine) { m_engine = engine; }
    void setZValue(int zValue) { m_zValue = zValue; }
    void setRotation(float rotation) { m_rotation = rotation; }
    int shapeType() const { return m_shapeType; }
    const SKData &itemId() const { return m_itemId; }
    const SKPoint &position() const { return m_position; }
    const SKSize &size() const { return m_size; }
    int zValue() const { return m_zValue; }
    float rotation() const { return m_rotation; }

    // Position = the points' smallest corner, the points moved by minus it,
    // size = their extent.
    void fitToPoints(Points &points);
    // The same position and size; the points stay.
    void fitBoundsToPoints(const Points &points);

protected:
    SKShapeEngine *engine() const { return m_engine; }
    // The item id of a stroke: the given one, else a fresh one kept until
    // the figure is sent.
    const SKData *strokeId(const ItemIds *itemIds, std::size_t index);
    // The figure's commands begin: the points become absolute.
    void beginFigure(Points &points);
    // The figure's commands end: the shape moves to the points' corner, the
    // points become relative to it and go out with the shape's description.
    void finishFigure(Points &points);
    // The same with the shape moved to the corner of the sent geometry.
    void finishFigure(Points &points, const Points &sent);
    // The shape's description with the points relative to its position, then
    // its package; the figure's fresh ids are released.
    void sendDescription(const Points &points);
    // A square corner mark inside the angle a-vertex-b, at most 10 pixels a
    // side; nothing where a side is too short to hold one.
    void sendAngleMark(const SKPoint &a, const SKPoint &vertex, const SKPoint &b, const SKData *itemId);

private:
    int m_shapeType = 0;
    SKData m_itemId;
    SKPoint m_position;
    SKSize m_size;
    int m_zValue = 0;
    float m_rotation = 0.0f;
    SKShapeEngine *m_engine = nullptr;
    std::vector<std::unique_ptr<SKData>> m_freshIds;
};
