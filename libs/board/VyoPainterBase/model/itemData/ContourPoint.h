#pragma once

#include <QtGlobal>

namespace VyoPainterBase {

// A key point of a shape's contour: the centre (kind 0) or a vertex (any
// other kind), which the selection frame gives a handle.
class ContourPoint
{
public:
    ContourPoint() = default;
    ContourPoint(int kind, float x, float y, int index)
        : m_kind(kind)
        , m_x(x)
        , m_y(y)
        , m_index(index)
    {
    }

    int kind() const { return m_kind; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    bool isVertex() const { return m_kind != 0; }
    int index() const { return m_index; }

private:
    qint32 m_kind = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    qint32 m_index = 0;
};

} // namespace VyoPainterBase
