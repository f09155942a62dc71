#pragma once

#include "VyoPainterBase/model/utils/StrokeCurveGenerator.h"

namespace VyoPainterBase {

// Takes samples, holds back a tip and reports changed rectangles like the
// Bezier generator, but joins the control points with straight segments;
// the settings' mode picks the control points (1: the samples themselves,
// 2: weighted 0.1 / 0.8 / 0.1 where the pen moves, otherwise the mean of
// three samples). Its tip may reach back over committed control points.
// Used by the thread that owns the stroke.
class LineCurveMPGenerator : public StrokeCurveGenerator
{
public:
    LineCurveMPGenerator() = default;

    ICurveGenerator *clone() const override;
    void addPoints(const QVector<QPointF> &points, QRectF &changed) override;
    void finish(const QPointF &point, QRectF &changed) override;
    // Each straight piece as a quadratic segment whose control is its start.
    QVector<QuadSegment> smoothedPoints() const override;

private:
    QPainterPath buildTipPath(int width) const override;
};

} // namespace VyoPainterBase
