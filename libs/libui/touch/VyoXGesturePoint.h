#pragma once

#include <QPointF>
#include <QString>
#include <QTouchEvent>

// One sample of one contact: a mouse position, a pen sample, a finger, or the
// point that stands for a group of large contacts that erases. A plain value
// copied freely between the touch library and the drawing board.
class VyoXGesturePoint
{
public:
    enum GestureType { Eraser = 0, Draw = 1 };
    enum PointStatus { Start = 0, Move = 1, End = 2 };
    enum EnumPriority { Normal = 0, High = 1 };
    // The point's own device kinds; VyoTouch::DeviceType numbers differ.
    enum DeviceType { Unspecified = 0, Mouse = 1, Touch = 2, Tablet = 3 };

    VyoXGesturePoint() = default;
    VyoXGesturePoint(const VyoXGesturePoint &other);
    VyoXGesturePoint &operator=(const VyoXGesturePoint &other);
    explicit VyoXGesturePoint(const QTouchEvent::TouchPoint &point);
    VyoXGesturePoint(quint64 id, const QPointF &pos, const QPointF &globalPos, double pressure, GestureType type,
                     PointStatus status, EnumPriority priority);

    quint32 timestamp() const { return m_timestamp; }
    QPointF pos() const { return m_pos; }
    QPointF globalPos() const { return m_globalPos; }
    quint64 id() const { return m_id; }
    double pressure() const { return m_pressure; }
    GestureType type() const { return m_type; }
    PointStatus status() const { return m_status; }
    bool isStart() const { return m_status == Start; }
    bool isEnd() const { return m_status == End; }
    bool isConfirmed() const { return m_confirmed; }
    bool isPressureLine() const { return m_pressureLine; }
    bool isThin() const { return m_thin; }
    DeviceType deviceType() const { return m_deviceType; }
    bool hasPress() const { return m_pressed; }
    // State 1: the point at which a double click happened.
    bool isDblClick() const { return m_dblClickState == 1; }
    // State 2: the later points of that same press.
    bool hasDblClick() const { return m_dblClickState == 2; }
    QString toString() const;

    void setTimestamp(quint32 timestamp) { m_timestamp = timestamp; }
    void setPos(const QPointF &pos) { m_pos = pos; }
    void setGlobalPos(const QPointF &pos) { m_globalPos = pos; }
    void setId(const quint64 &id) { m_id = id; }
    void setPressure(const double &pressure) { m_pressure = pressure; }
    // Stores the type as given: a thin eraser point becomes a drawing point only when copied.
    VyoXGesturePoint &setType(const GestureType &type);
    VyoXGesturePoint &setStatus(const PointStatus &status);
    VyoXGesturePoint &setPriority(const EnumPriority &priority);
    void setIsConfirmed(bool confirmed) { m_confirmed = confirmed; }
    void setIsPressureLine(bool pressureLine) { m_pressureLine = pressureLine; }
    // A thin contact is a pen-like touch, so setting the flag makes the point draw.
    void setIsThin(bool thin);
    void setHasPress(bool pressed) { m_pressed = pressed; }
    void setDeviceType(DeviceType type) { m_deviceType = type; }
    void setDblClickState(int state) { m_dblClickState = state; }
    // Takes id, positions, pressure and status from a Qt touch point; the rest stays.
    void updateFromQTouchPoint(const QTouchEvent::TouchPoint &point);

    // The point queue orders by priority alone and finds points by id alone.
    bool operator<(const VyoXGesturePoint &other) const { return int(m_priority) < int(other.m_priority); }
    bool operator==(const VyoXGesturePoint &other) const { return m_id == other.m_id; }

private:
    void applyThinRule();

    quint32 m_timestamp = 0;
    QPointF m_pos;
    QPointF m_globalPos;
    quint64 m_id = 0;
    double m_pressure = 0;
    GestureType m_type = Draw;
    PointStatus m_status = Start;
    bool m_confirmed = true;
    bool m_pressureLine = false;
    bool m_thin = false;
    EnumPriority m_priority = Normal;
    DeviceType m_deviceType = Unspecified;
    bool m_pressed = false;
    int m_dblClickState = 0;
};

Q_DECLARE_TYPEINFO(VyoXGesturePoint, Q_MOVABLE_TYPE);
