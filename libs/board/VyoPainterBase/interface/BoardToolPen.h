/*
 * Holds shape, line style, size and colour for the pen paint mode; the values are set at
 * construction and have no setters.
 */
#pragma once

#include "BoardToolBase.h"

#include <QColor>

class BoardToolPen : public BoardToolBase
{
public:
    /* With no arguments the size is 0 and the colour is an invalid QColor, not black by choice. */
    explicit BoardToolPen(ShapeType shape = ShapeTypeNone, int size = 0, const QColor &color = QColor(),
                          LineStyle style = ToolLineSolid);
    ~BoardToolPen() override;

    ShapeType getShapeType() const { return m_shapeType; }
    LineStyle getLineStyle() const { return m_lineStyle; }
    int getToolSize() const { return m_toolSize; }
    QColor getToolColor() const { return m_color; }

    bool operator==(const BoardToolPen &other) const;

private:
    ShapeType m_shapeType;
    LineStyle m_lineStyle;
    int m_toolSize;
    QColor m_color;
};
