/*
 * Holds size and colour for the text paint mode, set at construction and without setters
 * afterwards.
 */
#pragma once

#include "BoardToolBase.h"

#include <QColor>

class BoardToolText : public BoardToolBase
{
public:
    explicit BoardToolText(int size = 0, const QColor &color = QColor());
    ~BoardToolText() override;

    int getToolSize() const { return m_toolSize; }
    QColor getToolColor() const { return m_color; }

    bool operator==(const BoardToolText &other) const;

private:
    int m_toolSize;
    QColor m_color;
};
