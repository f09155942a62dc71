/*
 * Builds the pen tool value and compares two of them field by field.
 */
#include "BoardToolPen.h"

BoardToolPen::BoardToolPen(ShapeType shape, int size, const QColor &color, LineStyle style)
    : BoardToolBase(Board::PaintModePen)
    , m_shapeType(shape)
    , m_lineStyle(style)
    , m_toolSize(size)
    , m_color(color)
{
}

BoardToolPen::~BoardToolPen() = default;

bool BoardToolPen::operator==(const BoardToolPen &other) const
{
    // QColor equality includes the colour spec, so red held as RGB differs from red held as HSV.
    return m_toolSize == other.m_toolSize && m_color == other.m_color && m_shapeType == other.m_shapeType
        && m_lineStyle == other.m_lineStyle;
}
