/*
 * Collects an eraser stroke in whole global pixels and turns it into mapped points on demand. The
 * setters record positions, and genData() picks Start, Move or End points from the gesture's
 * state, so it must be called as the state advances. Without a widget as parent it yields no
 * points.
 */
#include "VyoPainterEraserGesture.h"

#include <QWidget>

VyoPainterEraserGesture::VyoPainterEraserGesture(QObject *parent)
    : QGesture(parent)
    , m_target(qobject_cast<QWidget *>(parent))
{
}

VyoPainterEraserGesture::~VyoPainterEraserGesture() = default;

void VyoPainterEraserGesture::setStartPoint(const QPointF &point)
{
    if (!m_target)
        return;
    m_startPoint = point.toPoint();
    m_lastPoint = m_startPoint;
    m_updatePoints.clear();
}

void VyoPainterEraserGesture::addUpdatePoint(const QPointF &point)
{
    if (!m_target)
        return;
    m_lastPoint = point.toPoint();
    m_updatePoints.append(m_lastPoint);
}

void VyoPainterEraserGesture::setEndPoint(const QPointF &point)
{
    m_lastPoint = point.toPoint();
}

VyoXGesturePoint VyoPainterEraserGesture::makePoint(const QPoint &global, VyoXGesturePoint::PointStatus status,
                                                    QWidget *widget) const
{
    // The id is always 1, since this gesture carries a single stroke.
    return VyoXGesturePoint(1, widget->mapFromGlobal(global), global, 1.0, VyoXGesturePoint::Eraser, status,
                            VyoXGesturePoint::Normal);
}

const QVector<VyoXGesturePoint> &VyoPainterEraserGesture::genData(QWidget *widget)
{
    // The returned reference is to this reused list, so its contents last only until the next
    // call.
    m_data.clear();
    if (!m_target)
        return m_data;
    QWidget *mapping = widget ? widget : m_target.data();
    switch (state()) {
    case Qt::GestureStarted:
        m_data.append(makePoint(m_startPoint, VyoXGesturePoint::Start, mapping));
        // Moves gathered before the first call follow the Start at once: a start with two updates
        // gives three points.
        Q_FALLTHROUGH();
    case Qt::GestureUpdated:
        for (const QPoint &point : qAsConst(m_updatePoints))
            m_data.append(makePoint(point, VyoXGesturePoint::Move, mapping));
        // Emptied so that each move is delivered once; a later call gives only the moves added
        // since.
        m_updatePoints.clear();
        break;
    case Qt::GestureFinished:
    case Qt::GestureCanceled:
        m_data.append(makePoint(m_lastPoint, VyoXGesturePoint::End, mapping));
        break;
    default:
        break;
    }
    return m_data;
}
