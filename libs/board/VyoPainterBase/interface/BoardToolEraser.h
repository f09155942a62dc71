/*
 * Pairs an eraser type with the eraser paint mode, which the constructor always passes to
 * BoardToolBase.
 */
#pragma once

#include "BoardToolBase.h"

class BoardToolEraser : public BoardToolBase
{
public:
    explicit BoardToolEraser(EraserType type = EraserTypeFirst);
    ~BoardToolEraser() override;

    EraserType getEraserType() const { return m_eraserType; }

    /* Only the type is compared; the base part takes no part in the result. */
    bool operator==(const BoardToolEraser &other) const { return m_eraserType == other.m_eraserType; }

private:
    EraserType m_eraserType;
};
