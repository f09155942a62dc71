/*
 * Builds the eraser tool value, handing its fixed paint mode to the base.
 */
#include "BoardToolEraser.h"

BoardToolEraser::BoardToolEraser(EraserType type)
    : BoardToolBase(Board::PaintModeEraser)
    , m_eraserType(type)
{
}

BoardToolEraser::~BoardToolEraser() = default;
