#pragma once

#include "VyoBasicWidgets/BoardToolType.h"

// The circle menu's current pen: shape, size, colour (0xRRGGBB, the top byte
// ignored) and line style. A plain value, copied member by member.
struct BoardBrushTool
{
    BoardBrushTool(BoardToolType::ShapeType shape = BoardToolType::Traceline, int size = 1, int color = 0xFFFFFF,
                   BoardToolType::LineStyle lineStyle = BoardToolType::SolidLine)
        : shape(shape)
        , size(size)
        , color(color)
        , lineStyle(lineStyle)
    {
    }

    BoardToolType::ShapeType shape;
    int size;
    int color;
    BoardToolType::LineStyle lineStyle;
};
