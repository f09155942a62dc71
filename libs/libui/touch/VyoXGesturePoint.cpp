#include "VyoXGesturePoint.h"

VyoXGesturePoint::VyoXGesturePoint(const VyoXGesturePoint &other)
{
    *this = other;
}

VyoXGesturePoint &VyoXGesturePoint::operator=(const VyoXGesturePoint &other)
{
    if (this == &other)
        return *this;
    m_timestamp = other.m_timestamp;
    m_pos = other.m_pos;
    m_globalPos = other.m_globalPos;
    m_id = other.m_id;
    m_pressure = other.m_pressure;
    m_type = other.m_type;
    m_status = other.m_status;
    m_confirmed = other.m_confirmed;
    m_pressureLine = other.m_pressureLine;
    m_thin = other.m_thin;
    m_priority = other.m_priority;
    m_deviceType = other.m_deviceType;
    m_pressed = other.m_pressed;
    m_dblClickState = other.m_dblClickState;
    applyThinRule();
    return *this;
}

VyoXGesturePoint::VyoXGesturePoint(const QTouchEvent::TouchPoint &point)
{
    updateFromQTouchPoint(point);
}

VyoXGesturePoint::VyoXGesturePoint(quint64 id, const QPointF &pos, const QPointF &globalPos, double pressure,
                                   GestureType type, PointStatus status, EnumPriority priority)
    : m_pos(pos), m_globalPos(globalPos), m_id(id), m_pressure(pressure), m_type(type), m_status(status),
      m_priority(priority)
{
}

QString VyoXGesturePoint::toString() const
{
    return QStringLiteral("id:%1,type:%2,status:%3,x:%4,y:%5,priority:%6")
        .arg(m_id)
        .arg(int(m_type))
        .arg(int(m_status))
        .arg(m_pos.x())
        .arg(m_pos.y())
        .arg(int(m_priority));
}

VyoXGesturePoint &VyoXGesturePoint::setType(const GestureType &type)
{
    m_type = type;
    return *this;
}

VyoXGesturePoint &VyoXGesturePoint::setStatus(const PointStatus &status)
{
    m_status = status;
    return *this;
}

VyoXGesturePoint &VyoXGesturePoint::setPriority(const EnumPriority &priority)
{
    m_priority = priority;
    return *this;
}

void VyoXGesturePoint::setIsThin(bool thin)
{
    m_thin = thin;
    applyThinRule();
}

void VyoXGesturePoint::updateFromQTouchPoint(const QTouchEvent::TouchPoint &point)
{
    m_id = quint64(qint64(point.id()));
    m_pos = point.pos();
    m_globalPos = point.screenPos();
    m_pressure = point.pressure();
    switch (point.state()) {
    case Qt::TouchPointPressed:
        m_status = Start;
        break;
    case Qt::TouchPointReleased:
        m_status = End;
        break;
    default:
        m_status = Move;
        break;
    }
}

void VyoXGesturePoint::applyThinRule()
{
    if (m_thin)
        m_type = Draw;
}
