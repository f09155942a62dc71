/*
 * Turns raw pen points into a chain of quadratic curves. From three points on, interior raw points
 * yield control points, and a committed curve ends halfway between two neighbouring controls,
 * which keeps the joins smooth. addPoints advances the committed path and the segment list
 * together, with m_emitted and m_lastEnd marking how far they reach, then rebuilds the preview
 * from them. finish extends only the preview of a stroke that already has points.
 */
#include "BezierCurveMPGenerator.h"

#include "VyoPainterBase/model/utils/SmoothingSettings.h"
#include "VyoPainterBase/model/utils/StrokeTipBuilders.h"

namespace VyoPainterBase {

namespace {

QPointF segmentJoin(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

} // namespace

ICurveGenerator *BezierCurveMPGenerator::clone() const
{
    // The copy constructor brings the segment list along; the caller owns the result.
    return new BezierCurveMPGenerator(*this);
}

void BezierCurveMPGenerator::addPoints(const QVector<QPointF> &points, QRectF &changed)
{
    const int old = beginAddition(points, changed);
    if (old < 0)
        return;
    const int total = m_rawPoints.size();
    if (total == 2) {
        m_previewPath = m_committedPath;
        m_previewPath.quadTo(m_rawPoints.at(0), m_rawPoints.at(1));
        m_segments.append({m_rawPoints.at(0), m_rawPoints.at(0), m_rawPoints.at(1)});
    } else if (total > 2) {
        // The provisional segment of two points gives way to the curve.
        if (old == 2 && !m_segments.isEmpty())
            m_segments.removeLast();
        // The newest raw point gets no control point until another follows it. Growing from 3
        // points to 5 adds controls for indexes 2 and 3; index 1 was done before.
        for (int index = qMax(old - 1, 1); index <= total - 2; ++index)
            m_controlPoints.append(controlPointOf(index, SmoothingSettings::ControlWeighted));

        const SmoothingSettings &settings = m_settings;
        const int controls = m_controlPoints.size();
        // A curve ends at the midpoint to the next control, so the last control cannot be
        // committed yet. With 5 raw points there are 3 controls and the limit is 2: curves 0 and 1
        // go out.
        int limit = controls - 1;
        if (!m_finished && m_tipEnabled && total > settings.minPoints) {
            collectTip(true);
            // Tip controls stay uncommitted, yet the last committed curve still ends at the
            // midpoint to the first of them.
            if (!m_tipPoints.isEmpty())
                limit = controls - m_tipPoints.size();
        }
        const int emittedBefore = m_emitted;
        for (int c = m_emitted; c < limit; ++c) {
            const QPointF end = segmentJoin(m_controlPoints.at(c), m_controlPoints.at(c + 1));
            m_segments.append({m_lastEnd, m_controlPoints.at(c), end});
            m_committedPath.quadTo(m_controlPoints.at(c), end);
            m_lastEnd = end;
        }
        // A growing tip can pull the limit below what is already committed; the maximum keeps a
        // curve from being emitted twice.
        m_emitted = qMax(m_emitted, limit);

        noteChangedSince(emittedBefore, changed);
        m_previewPath = m_committedPath;
        if (m_tipPoints.isEmpty())
            m_previewPath.quadTo(m_controlPoints.last(), m_rawPoints.last());
    }
    m_finished = false;
}

void BezierCurveMPGenerator::finish(const QPointF &point, QRectF &changed)
{
    // A finish with no stroke yet takes the point as its first sample: a dot.
    if (m_rawPoints.isEmpty()) {
        addPoints(QVector<QPointF>{point}, changed);
        return;
    }
    clearTip();
    const int controls = m_controlPoints.size();
    m_previewPath = m_committedPath;
    // Controls not yet emitted are drawn into the preview alone. With 5 controls and 2 emitted,
    // curves 2 and 3 end at midpoints and control 4 leads to the last raw point.
    for (int index = m_emitted; index <= controls - 2; ++index)
        m_previewPath.quadTo(m_controlPoints.at(index), segmentJoin(m_controlPoints.at(index), m_controlPoints.at(index + 1)));
    m_previewPath.quadTo(m_controlPoints.last(), m_rawPoints.last());
    // The control equals the current position, so this piece is a straight line to the closing
    // point.
    m_previewPath.quadTo(m_rawPoints.last(), point);
    noteFinish(point, changed);
}

QPainterPath BezierCurveMPGenerator::buildTipPath(int width) const
{
    return curvedTipPath(m_lastEnd, m_tipPoints, m_rawPoints.last(), width, tipScale(width));
}

QVector<QuadSegment> BezierCurveMPGenerator::smoothedPoints() const
{
    QVector<QuadSegment> segments = m_segments;
    const int tips = m_tipPoints.size();
    if (tips == 1) {
        segments.append({m_lastEnd, m_tipPoints.first(), m_rawPoints.last()});
    } else if (tips >= 2) {
        // The tip follows the same midpoint rule: with 3 tip points the curves end halfway from 0
        // to 1, halfway from 1 to 2, and on the last raw point.
        QPointF current = m_lastEnd;
        for (int index = 0; index <= tips - 2; ++index) {
            const QPointF end = segmentJoin(m_tipPoints.at(index), m_tipPoints.at(index + 1));
            segments.append({current, m_tipPoints.at(index), end});
            current = end;
        }
        segments.append({current, m_tipPoints.last(), m_rawPoints.last()});
    } else if (!m_segments.isEmpty()) {
        segments.append({m_segments.last().end, m_controlPoints.last(), m_rawPoints.last()});
    }
    return segments;
}

} // namespace VyoPainterBase
