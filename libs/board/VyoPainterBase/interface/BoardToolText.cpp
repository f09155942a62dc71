/*
 * Builds the text tool value and compares two of them by size and colour.
 */
#include "BoardToolText.h"

BoardToolText::BoardToolText(int size, const QColor &color)
    : BoardToolBase(Board::PaintModeText)
    , m_toolSize(size)
    , m_color(color)
{
}

BoardToolText::~BoardToolText() = default;

bool BoardToolText::operator==(const BoardToolText &other) const
{
    return m_toolSize == other.m_toolSize && m_color == other.m_color;
}
