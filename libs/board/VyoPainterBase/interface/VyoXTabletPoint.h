#pragma once

#include <QPointF>

namespace VyoPainterBase {

// One pen sample of a stroke: scene position, screen position, pressure and
// time stamp in milliseconds.
class VyoXTabletPoint
{
public:
    VyoXTabletPoint() = default;
    // Pressure 1.0.
    VyoXTabletPoint(const QPointF &scenePos, int timestamp, const QPointF &globalPos);

    QPointF pos() const { return QPointF(m_x, m_y); }
    QPointF globalPos() const { return m_globalPos; }
    double x() const { return m_x; }
    void setX(double x) { m_x = x; }
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    double pressure() const { return m_pressure; }
    void setPressure(double pressure) { m_pressure = pressure; }
    int timestamp() const { return m_timestamp; }

private:
    int m_timestamp = 0;
    QPointF m_globalPos;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_pressure = 1.0;
};

} // namespace VyoPainterBase
