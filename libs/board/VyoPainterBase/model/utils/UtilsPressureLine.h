#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

namespace VyoPainterBase {

// The filled outline of a pressure stroke, its width following the pen
// pressure. While drawing, a sample becomes a key point once the samples
// since the last one have travelled more than commitDistance(); each key
// point extends a smooth centre line and adds one outline polygon. Once the
// stroke is complete, buildOutline thins the centre line and outlines it
// again in pieces split at corners. Samples keep their pressures; the
// outline works on widths. Interface thread only.
class UtilsPressureLine : public QObject
{
public:
    UtilsPressureLine() = default;

    void setPenWidth(int width) { m_penWidth = width; }
    int penWidth() const { return m_penWidth; }
    double widthForPressure(double pressure) const;
    static constexpr double kCommitDistance = 4.719786288076876;
    static double commitDistance() { return kCommitDistance; }

    // The first sample: a dot of its width. Everything else requires it.
    void addPoint(const VyoXTabletPoint &first, QRectF &changed);
    // An empty batch leaves changed untouched.
    void addPoints(const QVector<VyoXTabletPoint> &samples, QRectF &changed);
    // The straight tip from the last sample taken to the pen's last point.
    void finish(const VyoXTabletPoint &last, QRectF &changed);
    void buildOutline(QRectF &changed);

    QPainterPath getPath() const { return m_livePath; }
    QVector<QPolygonF> pieces() const { return m_pieces; }
    QVector<VyoXTabletPoint> samples() const { return m_samples; }
    QRectF getRect() const { return m_rect; }

private:
    // The sample with its pressure turned into its width.
    VyoXTabletPoint widened(const VyoXTabletPoint &sample) const;
    void takeSample(const VyoXTabletPoint &sample, QRectF &changed);
    // The new stretch of the smooth centre line up to the sample.
    QList<WidthPoint> interpolate(const WidthPoint &point);
    void thinSmoothPoints();
    void outlineRun(const QList<WidthPoint> &run);

    QVector<QPolygonF> m_pieces;
    QVector<VyoXTabletPoint> m_samples;
    QPainterPath m_livePath;
    int m_penWidth = 0;
    double m_travelled = 0.0;
    VyoXTabletPoint m_lastKey;
    VyoXTabletPoint m_previousInput;
    QList<WidthPoint> m_keyPoints;
    QList<WidthPoint> m_smoothPoints;
    QRectF m_rect;
};

} // namespace VyoPainterBase
