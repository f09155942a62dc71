#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

namespace VyoPainterBase {

// One quadratic Bezier segment.
struct QuadSegment
{
    QPointF start;
    QPointF control;
    QPointF end;
};

// Smooths the pen samples of one stroke while it is drawn. The changed
// rectangle is an out-parameter that an operation which reports none leaves
// as the caller set it. Used by the thread that owns the stroke.
class ICurveGenerator
{
public:
    virtual ~ICurveGenerator() = default;

    // A copy with every member; the caller owns it.
    virtual ICurveGenerator *clone() const = 0;
    virtual void setTipEnabled(bool enabled) = 0;
    virtual void setPenWidth(int width) = 0;
    // Report the changed rectangle of each addition.
    virtual void setRealTime(bool realTime) = 0;
    virtual void addPoints(const QVector<QPointF> &points, QRectF &changed) = 0;
    void addPoint(const QPointF &point, QRectF &changed) { addPoints(QVector<QPointF>{point}, changed); }
    // The current path ends with a straight part to the point, which is not
    // stored: a later addPoints continues the stroke.
    virtual void finish(const QPointF &point, QRectF &changed) = 0;
    virtual QPainterPath currentPath() const = 0;
    // The filled tip for the width; empty with the tip off.
    virtual QPainterPath pathFor(int width) = 0;
    // The curve as quadratic segments, the pending end included.
    virtual QVector<QuadSegment> smoothedPoints() const = 0;
    virtual const QVector<QPointF> &rawPoints() const = 0;
    virtual const QVector<QPointF> &controlPoints() const = 0;
};

} // namespace VyoPainterBase
