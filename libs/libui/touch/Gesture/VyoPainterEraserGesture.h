#pragma once

#include "touch/VyoXGesturePoint.h"

#include <QGesture>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QVector>

class QWidget;

// The path of one touch-eraser contact (a palm, a fist) since the board
// last looked; genData hands it out as eraser points. GUI thread only.
class VyoPainterEraserGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoPainterEraserGesture(QObject *parent = nullptr);
    ~VyoPainterEraserGesture() override;

    void setStartPoint(const QPointF &point);
    void addUpdatePoint(const QPointF &point);
    void setEndPoint(const QPointF &point);
    // By the gesture's state: the start point, then the points collected
    // since the last call, or one end point. Mapped into the widget (the
    // target without one). Valid until the next call.
    const QVector<VyoXGesturePoint> &genData(QWidget *widget);

private:
    VyoXGesturePoint makePoint(const QPoint &global, VyoXGesturePoint::PointStatus status, QWidget *widget) const;

    QList<QPoint> m_updatePoints;
    QPoint m_startPoint;
    QPoint m_lastPoint;
    QPointer<QWidget> m_target;
    QVector<VyoXGesturePoint> m_data;
};
