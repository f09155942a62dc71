#pragma once

#include "SKData.h"
#include "SKPoint.h"

#include <cstdint>
#include <vector>

class SKDataWriter;

// How the kit draws a figure's strokes: line width and style (0 solid, 1 and
// 2 dashed), colours as 4 bytes (alpha, blue, green, red), and the last byte
// of a polyline's begin command.
struct SKDrawStyle
{
    std::int32_t lineWidth = 1;
    std::int32_t lineStyle = 0;
    SKData lineColor;
    SKData fillColor;
    std::uint8_t polylineFlag = 1;
};

// The header every command of the kit starts with: type (71 draw, 89 shape
// info, 90 shape package), version 40, the command id, the stage and the
// batch flag. The id is borrowed.
class SKBaseCommand
{
public:
    static constexpr int kVersion = 40;
    enum Type : int { TypeDraw = 71, TypeShapeInfo = 89, TypeShapePackage = 90 };

    SKBaseCommand(int type, int stage, const SKData *commandId) : m_type(type), m_stage(stage), m_commandId(commandId)
    {
    }
    virtual ~SKBaseCommand() = default;
    void setBatchFlag(std::uint8_t flag) { m_batchFlag = flag; }
    int stage() const { return m_stage; }
    // The header alone for stage 2, the end of a stroke; null otherwise.
    virtual SKData *encode() const;

protected:
    void writeHeader(SKDataWriter &out) const;

private:
    int m_type;
    int m_stage;
    const SKData *m_commandId;
    std::uint8_t m_batchFlag = 0;
};

// One stroke's draw command of the board's wire format: its begin (the
// stroke's kind, id, z value, first point and style), its further points,
// or its end. Points are normalised to the content area.
class SKDrawCommand : public SKBaseCommand
{
public:
    // The board's stroke kinds the shapes draw.
    enum Kind : int { KindCircle = 2, KindEllipse = 6, KindSimpleLine = 7, KindPolyline = 13, KindCircleArc = 16 };

    SKDrawCommand(int itemKind, int stage, const SKData *commandId, const SKDrawStyle *style)
        : SKBaseCommand(TypeDraw, stage, commandId), m_kind(itemKind), m_style(style)
    {
    }
    void setZValue(std::int32_t zValue) { m_zValue = zValue; }
    // Degrees; written for ellipses only.
    void setRotation(double degrees) { m_rotation = degrees; }

    // Null without a style or an id of 16 bytes.
    SKData *encodeBegin(const SKData *itemId, const SKPoint &first) const;
    // A circle arc's begin (kind 16): centre, radius as a fraction of the
    // content width, angles in radians and the direction, arc and radii
    // flags. Null without a style or an id of 16 bytes, or for another kind.
    SKData *encodeArcBegin(const SKData *itemId, const SKPoint &centre, double radius, double startAngle,
                           double endAngle, const std::uint8_t flags[3]) const;
    // The points after the first; null when there are none.
    SKData *encodePoints(const std::vector<SKPoint> &points) const;
    // The dash bytes of a line style at a width: a count, then the values.
    static std::vector<std::uint8_t> dashBytes(int lineStyle, int lineWidth);

private:
    // The header, kind, id, z value, first point, turn and layer.
    void writeBeginHead(SKDataWriter &out, const SKData *itemId, const SKPoint &first) const;

    int m_kind;
    const SKDrawStyle *m_style;
    std::int32_t m_zValue = 0;
    double m_rotation = 0.0;
};
