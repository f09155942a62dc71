#pragma once

#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QRect>

// The outline of a rounded rectangle built from its eight corner-cut points:
// a closed mask path and a border path holding only the four corner curves.
// The border path keeps its address for the shape's life, because the border
// widget draws it by pointer.
class RoundedShape
{
public:
    // An empty rectangle or a zero radius resets; the same values rebuild nothing.
    void update(const QRect &rect, int radius);
    void reset();

    const QPainterPath &maskPath() const { return m_maskPath; }
    const QPainterPath *borderPath() const { return &m_borderPath; }
    const QList<QPoint> &points() const { return m_points; }
    int radius() const { return m_radius; }

private:
    void buildPaths();

    QPainterPath m_maskPath;
    QPainterPath m_borderPath;
    int m_radius = 0;
    QRect m_rect;
    QList<QPoint> m_points;
};
