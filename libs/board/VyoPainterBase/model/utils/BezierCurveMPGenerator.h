#pragma once

#include "VyoPainterBase/model/utils/ICurveGenerator.h"
#include "VyoPainterBase/model/utils/SmoothingSettings.h"

namespace VyoPainterBase {

// Joins the midpoints of smoothed control points with quadratic segments and
// holds the last control points back as a tapering tip while the pen moves
// fast. Committed segments are never recomputed: each addition costs its new
// points plus the tip window.
class BezierCurveMPGenerator : public ICurveGenerator
{
public:
    BezierCurveMPGenerator();

    ICurveGenerator *clone() const override;
    void setTipEnabled(bool enabled) override { m_tipEnabled = enabled; }
    void setPenWidth(int width) override { m_penWidth = width; }
    void setRealTime(bool realTime) override { m_realTime = realTime; }
    // The settings of this stroke kind, installed by the item that owns the
    // generator; the process-wide block is only the default.
    void setSmoothingSettings(const SmoothingSettings &settings) { m_settings = settings; }
    const SmoothingSettings &settings() const { return m_settings; }
    void addPoints(const QVector<QPointF> &points, QRectF &changed) override;
    void finish(const QPointF &point, QRectF &changed) override;
    QPainterPath currentPath() const override;
    QPainterPath pathFor(int width) override;
    QVector<QuadSegment> smoothedPoints() const override;
    const QVector<QPointF> &rawPoints() const override { return m_rawPoints; }
    const QVector<QPointF> &controlPoints() const override { return m_controlPoints; }

private:
    QPointF controlPointOf(int index) const;
    void startPath();
    void collectTip();
    void clearTip();
    QPainterPath buildTipPath(int width) const;

    SmoothingSettings m_settings = smoothingSettings();
    bool m_tipEnabled = true;
    bool m_realTime = true;
    int m_penWidth = 0;
    QVector<QPointF> m_rawPoints;
    QVector<QPointF> m_controlPoints;
    QVector<QPointF> m_tipPoints;
    QVector<QPointF> m_dirtyPoints;
    QVector<double> m_segmentLengths;
    QVector<QuadSegment> m_segments;
    QPainterPath m_committedPath;
    QPainterPath m_tipPath;
    QPainterPath m_previewPath;
    QPointF m_lastEnd;
    int m_emitted = 0;
    bool m_finished = false;
    QPointF m_finishPoint;
};

} // namespace VyoPainterBase
