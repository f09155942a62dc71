#pragma once

#include "VyoPainterBase/model/utils/StrokeCurveGenerator.h"

namespace VyoPainterBase {

// Joins the midpoints of smoothed control points with quadratic segments and
// holds the last control points back as a tapering tip while the pen moves
// fast. Committed segments are never recomputed: each addition costs its new
// points plus the tip window.
class BezierCurveMPGenerator : public StrokeCurveGenerator
{
public:
    BezierCurveMPGenerator() = default;

    ICurveGenerator *clone() const override;
    void addPoints(const QVector<QPointF> &points, QRectF &changed) override;
    void finish(const QPointF &point, QRectF &changed) override;
    QVector<QuadSegment> smoothedPoints() const override;

private:
    QPainterPath buildTipPath(int width) const override;

    QVector<QuadSegment> m_segments;
};

} // namespace VyoPainterBase
