/*
 * Holds the running state of a stroke while it is smoothed. An addition starts in beginAddition,
 * which drops the old tip and appends samples and step lengths; the other helpers then derive
 * control points, hold back the fast end and report the changed area. collectTip reads lengths and
 * control points by index, so both must be up to date before it runs. Readers take the body from
 * currentPath and the tip from pathFor, which builds it on demand.
 */
#include "StrokeCurveGenerator.h"

#include "VyoPainterBase/model/utils/StrokeTipBuilders.h"

#include <QLineF>

namespace VyoPainterBase {

namespace {

// Neighbours closer than this are averaged evenly into a control point.
const double kSlowNeighbourDistance = 2.0;
const int kReserved = 20;

} // namespace

StrokeCurveGenerator::StrokeCurveGenerator()
{
    m_rawPoints.reserve(kReserved);
    m_controlPoints.reserve(kReserved);
    m_dirtyPoints.reserve(kReserved);
    m_segmentLengths.reserve(kReserved);
    m_tipPoints.reserve(qMax(0, m_settings.maxTipPoints));
}

int StrokeCurveGenerator::beginAddition(const QVector<QPointF> &points, QRectF &changed)
{
    // An empty batch only reopens a finished stroke; samples, tip and paths stay as they were.
    if (points.isEmpty()) {
        m_finished = false;
        return -1;
    }
    clearTip();
    m_dirtyPoints.clear();
    const int old = m_rawPoints.size();
    // The step from the last held sample to the first new one keeps the lengths one fewer than the
    // samples: 3 held and 2 added give 2 + 1 + 1 = 4 lengths for 5 samples.
    if (old > 0)
        m_segmentLengths.append(QLineF(m_rawPoints.last(), points.first()).length());
    for (int index = 1; index < points.size(); ++index)
        m_segmentLengths.append(QLineF(points.at(index - 1), points.at(index)).length());
    m_rawPoints += points;
    const int total = m_rawPoints.size();
    if (total == 1) {
        m_controlPoints = {m_rawPoints.first()};
        startPath();
        m_previewPath = m_committedPath;
        // A lone moveTo draws nothing, so two strokes of 0.1 give the dot something to paint. They
        // go into the preview only and leave the committed path clean for the samples that follow.
        m_previewPath.lineTo(m_rawPoints.first() + QPointF(0.1, 0.0));
        m_previewPath.lineTo(m_rawPoints.first() + QPointF(0.0, 0.1));
    } else if (old == 0) {
        m_controlPoints = {m_rawPoints.first()};
        if (total == 2)
            m_controlPoints.append(m_rawPoints.at(1));
        startPath();
    }
    // From the third sample on, the rectangle is left for noteChangedSince to fill.
    if (total <= 2 && m_realTime)
        changed = pointsBoundingRect(m_rawPoints);
    return old;
}

void StrokeCurveGenerator::startPath()
{
    m_committedPath.setFillRule(Qt::WindingFill);
    m_committedPath.moveTo(m_rawPoints.first());
    m_lastEnd = m_rawPoints.first();
}

void StrokeCurveGenerator::clearTip()
{
    m_tipPoints.clear();
    m_tipPath = QPainterPath();
}

// Needs a neighbour on both sides, so index runs from 1 to size - 2. For (0,0), (10,0), (10,10)
// the weighted mode gives (9,1) and the mean about (6.67,3.33).
QPointF StrokeCurveGenerator::controlPointOf(int index, int mode) const
{
    const QPointF &a = m_rawPoints.at(index - 1);
    const QPointF &b = m_rawPoints.at(index);
    const QPointF &c = m_rawPoints.at(index + 1);
    if (mode == SmoothingSettings::ControlRaw)
        return b;
    // Both steps must be short. This comes after the raw mode has returned, so it overrides the
    // weighted mode alone; the default mode averages anyway.
    if (m_segmentLengths.at(index - 1) <= kSlowNeighbourDistance
        && m_segmentLengths.at(index) <= kSlowNeighbourDistance)
        return (a + b + c) / 3.0;
    if (mode == SmoothingSettings::ControlWeighted)
        return 0.1 * a + 0.8 * b + 0.1 * c;
    return (a + b + c) / 3.0;
}

// Walks back from the newest sample while the movement is fast. Sample k contributes control point
// k - 1, so at least size - 1 control points must exist. With the defaults, 10 fast samples visit
// k = 9 to 6 and hold back control points 5 to 8.
void StrokeCurveGenerator::collectTip(bool boundedAtEmitted)
{
    m_tipPoints.clear();
    const int raw = m_rawPoints.size();
    if (raw <= m_settings.minPoints)
        return;
    for (int k = raw - 1; k >= m_settings.minPoints && m_tipPoints.size() < m_settings.maxTipPoints; --k) {
        // What is already in the committed path cannot be taken back into the tip.
        if (boundedAtEmitted && k < m_emitted)
            break;
        bool slow = true;
        // Looks at the slowWindow - 1 steps that lead to sample k, three by default. One step
        // longer than slowSegmentLength is enough to count as fast; a window of 1 or less finds no
        // fast step and so gives no tip.
        for (int back = 1; back < m_settings.slowWindow && k - back >= 0; ++back) {
            if (m_segmentLengths.at(k - back) > m_settings.slowSegmentLength) {
                slow = false;
                break;
            }
        }
        if (slow)
            break;
        // The walk runs backwards, so prepending leaves the tip in drawing order.
        m_tipPoints.prepend(m_controlPoints.at(k - 1));
    }
}

void StrokeCurveGenerator::noteChangedSince(int emittedBefore, QRectF &changed)
{
    if (!m_realTime)
        return;
    // Starts two samples before the earlier commit, because a curve there also depends on its
    // neighbours: 5 emitted before means from sample 3 on.
    m_dirtyPoints = m_rawPoints.mid(qMax(emittedBefore - 2, 0));
    if (m_finished)
        m_dirtyPoints.append(m_finishPoint);
    changed = pointsBoundingRect(m_dirtyPoints);
}

void StrokeCurveGenerator::noteFinish(const QPointF &point, QRectF &changed)
{
    // The previous finish point is added before it is overwritten below, so the rectangle covers
    // the old ending as well as the new one.
    m_dirtyPoints = m_rawPoints.mid(qMax(m_emitted - 1, 0));
    if (m_finished)
        m_dirtyPoints.append(m_finishPoint);
    m_dirtyPoints.append(point);
    changed = pointsBoundingRect(m_dirtyPoints);
    m_finished = true;
    m_finishPoint = point;
}

double StrokeCurveGenerator::tipScale(int width) const
{
    // With the default scales a pen of width 3 ends at 0.75 and one of width 4 at 2.
    return width < 4 ? m_settings.thinTipScale : m_settings.thickTipScale;
}

QPainterPath StrokeCurveGenerator::currentPath() const
{
    // While a tip is held back in real time, the body stops at the committed part and the tip
    // comes separately from pathFor.
    if (m_realTime && !m_tipPoints.isEmpty())
        return m_committedPath;
    return m_previewPath;
}

QPainterPath StrokeCurveGenerator::pathFor(int width)
{
    if (!m_tipEnabled)
        return QPainterPath();
    if (width != m_penWidth) {
        m_tipPath = QPainterPath();
        if (!m_tipPoints.isEmpty())
            m_tipPath = buildTipPath(width);
        m_penWidth = width;
    } else if (m_tipPath.isEmpty() && !m_tipPoints.isEmpty()) {
        // clearTip empties the cached path, so a tip collected after it is built here at the first
        // request, even for an unchanged width.
        m_tipPath = buildTipPath(width);
    }
    return m_tipPath;
}

} // namespace VyoPainterBase
