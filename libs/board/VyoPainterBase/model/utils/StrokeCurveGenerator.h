#pragma once

#include "VyoPainterBase/model/utils/ICurveGenerator.h"
#include "VyoPainterBase/model/utils/SmoothingSettings.h"

namespace VyoPainterBase {

// What the two curve generators share: the samples and their step lengths,
// the control points, the held-back tip, the committed, tip and preview
// paths and the changed rectangles. The subclasses join the control points
// (curves or straight segments) and draw the tip.
class StrokeCurveGenerator : public ICurveGenerator
{
public:
    void setTipEnabled(bool enabled) override { m_tipEnabled = enabled; }
    void setPenWidth(int width) override { m_penWidth = width; }
    void setRealTime(bool realTime) override { m_realTime = realTime; }
    // The settings of this stroke kind, installed by the item that owns the
    // generator; the process-wide block is only the default.
    void setSmoothingSettings(const SmoothingSettings &settings) { m_settings = settings; }
    const SmoothingSettings &settings() const { return m_settings; }
    QPainterPath currentPath() const override;
    QPainterPath pathFor(int width) override;
    const QVector<QPointF> &rawPoints() const override { return m_rawPoints; }
    const QVector<QPointF> &controlPoints() const override { return m_controlPoints; }

protected:
    StrokeCurveGenerator();

    // The common start of an addition: the samples and their step lengths
    // appended, the tip dropped, a first sample alone shown as a dot and a
    // first pair started. The number held before, or -1 for no samples.
    int beginAddition(const QVector<QPointF> &points, QRectF &changed);
    void startPath();
    void clearTip();
    // Holds back the control points of the fast end of the stroke; bounded
    // at the committed control points when asked.
    void collectTip(bool boundedAtEmitted);
    // The control point of a raw point from its neighbours, by the mode.
    QPointF controlPointOf(int index, int mode) const;
    // The samples since the commit before last (and the finish point) as the
    // changed rectangle.
    void noteChangedSince(int emittedBefore, QRectF &changed);
    // The dirty points of a finish at the point, and its changed rectangle.
    void noteFinish(const QPointF &point, QRectF &changed);
    double tipScale(int width) const;
    virtual QPainterPath buildTipPath(int width) const = 0;

    SmoothingSettings m_settings = smoothingSettings();
    bool m_tipEnabled = true;
    bool m_realTime = true;
    int m_penWidth = 0;
    QVector<QPointF> m_rawPoints;
    QVector<QPointF> m_controlPoints;
    QVector<QPointF> m_tipPoints;
    QVector<QPointF> m_dirtyPoints;
    QVector<double> m_segmentLengths;
    QPainterPath m_committedPath;
    QPainterPath m_tipPath;
    QPainterPath m_previewPath;
    QPointF m_lastEnd;
    int m_emitted = 0;
    bool m_finished = false;
    QPointF m_finishPoint;
};

} // namespace VyoPainterBase
