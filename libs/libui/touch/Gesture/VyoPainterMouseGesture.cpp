#include "VyoPainterMouseGesture.h"

#include "touch/SkizzePen/SkizzePen.h"

#include <QMouseEvent>
#include <QTabletEvent>
#include <QWidget>

#include <climits>
#include <cmath>

namespace {

// Stroke ids the board tells devices apart by.
constexpr quint64 MouseStrokeId = 0;
constexpr quint64 TouchStrokeId = 1;
constexpr quint64 TabletStrokeId = 2;
// A mouse press stays tentative until the pointer left this square.
constexpr qreal MouseConfirmPx = 15;
// A pen release this far from the last sample is a stray report.
constexpr qreal TabletReleaseJumpPx = 50;

}

const QPointF VyoPainterMouseGesture::NoPosition(INT_MIN, INT_MIN);

struct VyoPainterMouseGesture::MouseStroke
{
    QList<QPointF> positions;
    QList<unsigned long> timestamps;
    QList<int> types;
    bool pressed = false;
    bool aborted = false;
    bool confirmed = true;
    QPointF lastPos;
    unsigned long lastTimestamp = 0;
    QPointF pressPos;
    int dblClickState = 0;

    void queue(const QPointF &pos, unsigned long timestamp, int type)
    {
        positions.append(pos);
        timestamps.append(timestamp);
        types.append(type);
    }
    void clear()
    {
        positions.clear();
        timestamps.clear();
        types.clear();
    }
};

struct VyoPainterMouseGesture::TabletStroke
{
    QList<QPointF> positions;
    QList<unsigned long> timestamps;
    QList<int> types;
    QList<double> pressures;
    bool pressed = false;
    QPointF lastPos;
    unsigned long lastTimestamp = 0;
    bool eraser = false;

    void queue(int type, double pressure)
    {
        positions.append(lastPos);
        timestamps.append(lastTimestamp);
        types.append(type);
        pressures.append(pressure);
    }
};

struct VyoPainterMouseGesture::TouchStroke
{
    bool pressureLine = false;
    bool confirmed = false;
    bool thin = false;
    bool active = false;
    QList<QPointF> positions;
    QList<unsigned long> timestamps;
    QPointF lastPos;
    unsigned long lastTimestamp = 0;
    bool started = false;
    bool ended = false;
    int dblClickState = 0;
    int thinCount = 0;
    bool thinDecided = false;
};

VyoPainterMouseGesture::VyoPainterMouseGesture(QObject *target)
    : QGesture(target), m_target(qobject_cast<QWidget *>(target))
{
}

VyoPainterMouseGesture::~VyoPainterMouseGesture() = default;

const QVector<VyoXGesturePoint> &VyoPainterMouseGesture::genData(bool onlyConfirmed)
{
    m_points.clear();
    if (!m_target)
        return m_points;
    handOutMouse();
    handOutTablet();
    handOutTouch(onlyConfirmed);
    return m_points;
}

void VyoPainterMouseGesture::releaseDevice(DeviceType device)
{
    if (m_acceptDevice != device)
        return;
    m_acceptDevice = NoDevice;
    m_simpleTablet = false;
}

VyoXGesturePoint VyoPainterMouseGesture::makePoint(quint64 id, const QPointF &globalPos,
                                                   VyoXGesturePoint::PointStatus status) const
{
    const QPointF local = m_target->mapFromGlobal(globalPos.toPoint());
    return VyoXGesturePoint(id, local, globalPos, 0, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
}

// Mouse --------------------------------------------------------------------

void VyoPainterMouseGesture::addMouseEvent(QMouseEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        releaseDevice(MouseDevice);
    if (!m_target)
        return;
    if (!m_mouse)
        m_mouse = std::make_unique<MouseStroke>();
    m_mouse->lastPos = event->screenPos();
    m_mouse->lastTimestamp = event->timestamp();
    m_mouse->queue(m_mouse->lastPos, m_mouse->lastTimestamp, event->type());
    m_mouse->aborted = false;
}

bool VyoPainterMouseGesture::endMouse()
{
    releaseDevice(MouseDevice);
    return closeMouse();
}

bool VyoPainterMouseGesture::closeMouse()
{
    if (!m_target || !m_mouse)
        return false;
    if (!m_mouse->pressed) {
        m_mouse->clear();
        return false;
    }
    if (!m_mouse->confirmed)
        m_mouse->aborted = true;
    m_mouse->queue(m_mouse->lastPos, m_mouse->lastTimestamp, QEvent::MouseButtonRelease);
    return true;
}

void VyoPainterMouseGesture::handOutMouse()
{
    if (!m_mouse)
        return;
    MouseStroke &s = *m_mouse;
    for (int i = 0; i < s.positions.size(); ++i) {
        const QPointF pos = s.positions.at(i);
        const int type = s.types.at(i);
        VyoXGesturePoint::PointStatus status = VyoXGesturePoint::Move;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            status = VyoXGesturePoint::Start;
            s.pressed = true;
            s.confirmed = false;
            s.pressPos = pos;
            if (type == QEvent::MouseButtonDblClick)
                s.dblClickState = 1;
        } else if (type == QEvent::MouseButtonRelease) {
            status = VyoXGesturePoint::End;
            if (!s.confirmed && !s.aborted)
                s.confirmed = true;
        } else if (!s.confirmed && !s.aborted) {
            const bool nearPress = std::abs(pos.x() - s.pressPos.x()) < MouseConfirmPx
                && std::abs(pos.y() - s.pressPos.y()) < MouseConfirmPx;
            s.confirmed = !(s.pressed && nearPress);
        }
        VyoXGesturePoint point = makePoint(MouseStrokeId, pos, status);
        point.setTimestamp(quint32(s.timestamps.at(i)));
        point.setDeviceType(VyoXGesturePoint::Mouse);
        point.setIsConfirmed(s.confirmed);
        point.setHasPress(s.pressed);
        point.setDblClickState(s.dblClickState);
        m_points.append(point);
        if (s.dblClickState == 1)
            s.dblClickState = 2;
        if (status == VyoXGesturePoint::End) {
            s.pressed = false;
            s.dblClickState = 0;
        }
    }
    s.clear();
}

// Pen tablet ---------------------------------------------------------------

void VyoPainterMouseGesture::addTabletEvent(QTabletEvent *event)
{
    if (event->type() == QEvent::TabletRelease)
        releaseDevice(PenTabletDevice);
    if (!m_target)
        return;
    if (event->type() == QEvent::TabletPress)
        closeMouse();
    if (!m_tablet)
        m_tablet = std::make_unique<TabletStroke>();
    TabletStroke &s = *m_tablet;
    const QPointF pos = event->globalPosF();
    const bool jumped = std::abs(pos.x() - s.lastPos.x()) >= TabletReleaseJumpPx
        || std::abs(pos.y() - s.lastPos.y()) >= TabletReleaseJumpPx;
    if (event->type() != QEvent::TabletRelease || !jumped) {
        s.lastPos = pos;
        s.lastTimestamp = event->timestamp();
    }
    if (event->type() == QEvent::TabletPress)
        s.eraser = event->pointerType() == QTabletEvent::Eraser;
    s.queue(event->type(), event->pressure());
}

bool VyoPainterMouseGesture::addTabletEvent(QMouseEvent *event)
{
    if (!m_tablet || !m_target || event->type() != QEvent::MouseMove || !isAcceptTable() || !m_simpleTablet)
        return false;
    m_tablet->lastPos = event->screenPos();
    m_tablet->lastTimestamp = event->timestamp();
    m_tablet->queue(QEvent::TabletMove, 0);
    return true;
}

bool VyoPainterMouseGesture::endTablet()
{
    releaseDevice(PenTabletDevice);
    if (!m_target || !m_tablet || !m_tablet->pressed)
        return false;
    m_tablet->queue(QEvent::TabletRelease, 0);
    return true;
}

void VyoPainterMouseGesture::handOutTablet()
{
    if (!m_tablet)
        return;
    TabletStroke &s = *m_tablet;
    const VyoXGesturePoint::GestureType kind = s.eraser ? VyoXGesturePoint::Eraser : VyoXGesturePoint::Draw;
    for (int i = 0; i < s.positions.size(); ++i) {
        const int type = s.types.at(i);
        VyoXGesturePoint::PointStatus status = VyoXGesturePoint::Move;
        if (type == QEvent::TabletPress) {
            status = VyoXGesturePoint::Start;
            s.pressed = true;
        } else if (type == QEvent::TabletRelease) {
            status = VyoXGesturePoint::End;
        }
        VyoXGesturePoint point = makePoint(TabletStrokeId, s.positions.at(i), status);
        point.setType(kind);
        point.setTimestamp(quint32(s.timestamps.at(i)));
        point.setDeviceType(VyoXGesturePoint::Tablet);
        point.setPressure(s.pressures.at(i));
        point.setHasPress(s.pressed);
        m_points.append(point);
        if (status == VyoXGesturePoint::End)
            s.pressed = false;
    }
    s.positions.clear();
    s.timestamps.clear();
    s.types.clear();
    s.pressures.clear();
}

// Touch --------------------------------------------------------------------

VyoPainterMouseGesture::TouchStroke &VyoPainterMouseGesture::touchStroke()
{
    if (!m_touch)
        m_touch = std::make_unique<TouchStroke>();
    return *m_touch;
}

void VyoPainterMouseGesture::queueTouch(const QPointF &globalPos, unsigned long timestamp)
{
    m_touch->lastPos = globalPos;
    m_touch->lastTimestamp = timestamp;
    m_touch->positions.append(globalPos);
    m_touch->timestamps.append(timestamp);
}

void VyoPainterMouseGesture::setStartPoint(const QPointF &globalPos, unsigned long timestamp, bool thin)
{
    setStartPoint(QList<QPointF>{globalPos}, timestamp, thin);
}

void VyoPainterMouseGesture::setStartPoint(const QList<QPointF> &globalPos, unsigned long timestamp, bool thin)
{
    if (!m_target || globalPos.isEmpty())
        return;
    TouchStroke &s = touchStroke();
    resetTouch();
    s.thin = thin;
    s.active = true;
    s.thinCount = 0;
    s.thinDecided = false;
    s.dblClickState = 0;
    queueTouch(globalPos.first(), timestamp);
    for (int i = 1; i < globalPos.size(); ++i)
        addUpdatePoint(globalPos.at(i), timestamp, thin);
    endMouse();
    endTablet();
}

void VyoPainterMouseGesture::addUpdatePoint(const QPointF &globalPos, unsigned long timestamp, bool thin)
{
    if (!m_touch || !m_touch->active)
        return;
    TouchStroke &s = *m_touch;
    if (s.thin && !s.thinDecided) {
        if (thin) {
            ++s.thinCount;
            s.thinDecided = s.thinCount > 2;
        } else {
            s.thin = false;
        }
    }
    queueTouch(globalPos, timestamp);
}

void VyoPainterMouseGesture::addUpdatePoint(const QList<QPointF> &globalPos, unsigned long timestamp, bool thin)
{
    for (const QPointF &pos : globalPos)
        addUpdatePoint(pos, timestamp, thin);
}

void VyoPainterMouseGesture::setEndPoint(const QPointF &globalPos, unsigned long timestamp)
{
    releaseDevice(TouchScreenDevice);
    if (!m_target || !m_touch || !m_touch->active)
        return;
    if (globalPos != NoPosition) {
        m_touch->lastPos = globalPos;
        m_touch->lastTimestamp = timestamp;
    }
    m_touch->ended = true;
    m_touch->thinDecided = m_touch->thin;
}

void VyoPainterMouseGesture::setConfirmed(bool confirmed)
{
    if (!m_target || !m_touch)
        return;
    m_touch->confirmed = confirmed;
    m_touch->thinDecided = m_touch->thin;
}

void VyoPainterMouseGesture::resetTouch()
{
    if (!m_touch)
        return;
    m_touch->positions.clear();
    m_touch->timestamps.clear();
    m_touch->pressureLine = false;
    m_touch->confirmed = false;
    m_touch->active = false;
    m_touch->started = false;
    m_touch->ended = false;
}

void VyoPainterMouseGesture::addDblClick()
{
    if (!m_touch || !m_touch->active || m_touch->dblClickState != 0 || m_touch->confirmed)
        return;
    m_touch->dblClickState = 1;
    if (m_touch->positions.isEmpty())
        addUpdatePoint(m_touch->lastPos, m_touch->lastTimestamp, m_touch->thin);
}

double VyoPainterMouseGesture::touchPressure()
{
    TouchStroke &s = *m_touch;
    if (!s.pressureLine && s.confirmed && s.started)
        return 0;
    const SkizzePen *pen = SkizzePen::instance();
    if (s.pressureLine)
        return pen->pressure();
    if (pen->hasPen())
        return pen->pressure(&s.pressureLine);
    return 0;
}

void VyoPainterMouseGesture::handOutTouch(bool onlyConfirmed)
{
    if (!m_touch || !m_touch->active)
        return;
    TouchStroke &s = *m_touch;
    if ((onlyConfirmed && !s.confirmed) || (s.thin && !s.thinDecided))
        return;
    const double pressure = touchPressure();
    auto append = [&](const QPointF &pos, unsigned long timestamp, VyoXGesturePoint::PointStatus status) {
        VyoXGesturePoint point = makePoint(TouchStrokeId, pos, status);
        point.setTimestamp(quint32(timestamp));
        point.setDeviceType(VyoXGesturePoint::Touch);
        point.setPressure(pressure);
        point.setIsConfirmed(s.confirmed);
        point.setIsThin(s.thin);
        point.setIsPressureLine(s.pressureLine);
        point.setDblClickState(s.dblClickState);
        m_points.append(point);
        if (s.dblClickState == 1)
            s.dblClickState = 2;
    };
    for (int i = 0; i < s.positions.size(); ++i) {
        append(s.positions.at(i), s.timestamps.at(i), s.started ? VyoXGesturePoint::Move : VyoXGesturePoint::Start);
        s.started = true;
    }
    s.positions.clear();
    s.timestamps.clear();
    if (!s.ended)
        return;
    append(s.lastPos, s.lastTimestamp, VyoXGesturePoint::End);
    s.active = false;
}
