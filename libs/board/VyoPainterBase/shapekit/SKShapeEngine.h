#pragma once

#include "SKData.h"
#include "SKDrawCommand.h"
#include "SKPoint.h"

#include <memory>
#include <vector>

class SKBaseShape;
class SKShapeInfoCommand;
class SKShapePackageCommand;

// The shape kit's engine of one board (no Qt types): it builds geometric
// shapes as board commands in normalised units of its content size and
// hands each command's bytes to its board through the bridge, in order,
// before processShape returns. Interface thread of its board.
class SKShapeEngineTestAccess;

class SKShapeEngine
{
public:
    // The stage of a shape's package: a shape inserted, an edit begun or
    // ended.
    enum Mode : int { ModeEditBegin = 0, ModeEditEnd = 2, ModeCreate = 4 };
    static constexpr int kIdBytes = 16;

    explicit SKShapeEngine(int engineId);
    ~SKShapeEngine();
    int engineId() const { return m_engineId; }
    // The content size in pixels that normalised units refer to.
    void setContentSize(double width, double height);
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }
    // Colours as 4 bytes (alpha, blue, green, red); absent ones transparent.
    void setDrawStyle(int lineWidth, int lineStyle, const void *lineColor, const void *fillColor);
    const SKDrawStyle &drawStyle() const { return m_style; }
    int mode() const { return m_mode; }

    // Builds the shape of the item id (16 bytes; a fresh one when null), or
    // rebuilds it from moved control points; packageId is taken for modes 0
    // and 4 (a fresh one when null). Logs "error draw content size" and does
    // nothing on an empty content area.
    void processShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId, double x,
                      double y, double w, double h, std::vector<SKPoint> *points, int movedIndex, double rotation,
                      const std::vector<const SKData *> *itemIds);
    // Turns the shape of the item id from previousRotation to rotation
    // (degrees); the same arguments as processShape otherwise. Only mode 0
    // takes a package id, so the steps of one turn share a package.
    void rotateShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId, double x,
                     double y, double w, double h, std::vector<SKPoint> *points, double previousRotation,
                     double rotation, const std::vector<const SKData *> *itemIds);

    // For the shapes: a figure's commands begin, its strokes go out, and
    // its description and package end it.
    void beginShapeCommands();
    void sendStroke(const std::vector<SKPoint> &points, int itemKind, const SKData *itemId);
    void sendStrokeWithStyle(const std::vector<SKPoint> &points, int itemKind, const SKData *itemId,
                             const SKDrawStyle &style);
    // One circle-arc stroke around the centre (normalised); the radius is a
    // fraction of the content width, the angles radians; nothing without a
    // centre.
    void sendArcStroke(const SKPoint *centre, double radius, double startAngle, double endAngle,
                       const std::uint8_t flags[3], const SKData *itemId);
    void finishShape(const std::vector<SKPoint> *points);

private:
    friend class ::SKShapeEngineTestAccess;

    // The shared start of processShape and rotateShape: false on an empty
    // content area; reused tells whether the current shape was kept.
    bool takeShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId,
                   bool newPackage, double rotation, bool &reused);
    void send(const SKData *bytes) const;

    int m_engineId;
    double m_contentWidth = 0.0;
    double m_contentHeight = 0.0;
    int m_mode = ModeCreate;
    SKDrawStyle m_style;
    std::unique_ptr<SKBaseShape> m_shape;
    SKData m_packageId;
    SKData m_infoId;
    std::unique_ptr<SKShapeInfoCommand> m_info;
    std::unique_ptr<SKShapePackageCommand> m_package;
};
