#pragma once

#include "BoardEnums.h"

#include <QColor>
#include <QPen>

// The tool state a host keeps for its tool bar, with the positions of its
// width and colour among the tool bar's choices.
class PaintParam
{
public:
    PaintParam() = default;

    int getLineWidth() const { return m_lineWidth; }
    // Stores the width; its index is 0 for 2, 1 for 6, 2 for 10, else 3.
    void setLineWidth(int width);
    QColor getLineColor() const { return m_lineColor; }
    // Stores the colour; its index follows the RGB value, alpha ignored.
    void setLineColor(const QColor &color);
    int getLineWidthIndex() const { return m_lineWidthIndex; }
    int getLineColorIndex() const { return m_lineColorIndex; }
    LineStyle getLineStyle() const { return m_lineStyle; }
    void setLineStyle(LineStyle style) { m_lineStyle = style; }
    int getTextFontSize() const { return m_textFontSize; }
    void setTextFontSize(int size) { m_textFontSize = size; }
    QColor getTextColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    EraserType getEraserType() const { return m_eraserType; }
    void setEraserType(EraserType type) { m_eraserType = type; }

    // A solid pen of that width and colour with round caps and joins.
    static QPen createPen(int width, const QColor &color);

private:
    int m_lineWidth = 2;
    QColor m_lineColor = Qt::black;
    // Not derived from the defaults above: the tool bar starts on its second
    // width and colour.
    int m_lineWidthIndex = 1;
    int m_lineColorIndex = 1;
    LineStyle m_lineStyle = ToolLineSolid;
    int m_textFontSize = 18;
    QColor m_textColor;
    EraserType m_eraserType = EraserTypeSecond;
};
