/*
 * Builds a pen stroke from straight lines between control points. addPoints extends a committed
 * path that is not redrawn, then rebuilds the preview from it with the still changeable end.
 * finish changes the preview alone, so more samples can follow. The tip, when there is one, is
 * drawn by buildTipPath from the last committed end.
 */
#include "LineCurveMPGenerator.h"

#include "VyoPainterBase/model/utils/StrokeTipBuilders.h"

namespace VyoPainterBase {

ICurveGenerator *LineCurveMPGenerator::clone() const
{
    return new LineCurveMPGenerator(*this);
}

void LineCurveMPGenerator::addPoints(const QVector<QPointF> &points, QRectF &changed)
{
    const int old = beginAddition(points, changed);
    if (old < 0)
        return;
    const int total = m_rawPoints.size();
    if (total == 2) {
        m_previewPath = m_committedPath;
        m_previewPath.lineTo(m_rawPoints.at(1));
    } else if (total > 2) {
        // A control point needs the sample after it, so the newest sample waits for the next
        // addition. With old at 3 and total at 5, indices 2 and 3 are added.
        for (int index = qMax(old - 1, 1); index <= total - 2; ++index)
            m_controlPoints.append(controlPointOf(index, m_settings.mode));

        const int controls = m_controlPoints.size();
        int limit = controls - 1;
        if (m_tipEnabled && total > m_settings.minPoints) {
            collectTip(false);
            if (!m_tipPoints.isEmpty())
                limit = controls - m_tipPoints.size();
        }
        const int emittedBefore = m_emitted;
        for (int c = m_emitted; c < limit; ++c) {
            m_committedPath.lineTo(m_controlPoints.at(c));
            m_lastEnd = m_controlPoints.at(c);
        }
        // The tip may reach back over committed points: with 6 emitted, 8 controls and a tip of 4
        // the limit is 4, the loop does nothing and the count must stay 6.
        m_emitted = qMax(m_emitted, limit);
        noteChangedSince(emittedBefore, changed);
        m_previewPath = m_committedPath;
        // With a tip the preview stops at the committed end, where the tip takes over.
        if (m_tipPoints.isEmpty())
            m_previewPath.lineTo(m_rawPoints.last());
    }
    m_finished = false;
}

void LineCurveMPGenerator::finish(const QPointF &point, QRectF &changed)
{
    // A finish with no stroke yet takes the point as its first sample: a dot.
    if (m_rawPoints.isEmpty()) {
        addPoints(QVector<QPointF>{point}, changed);
        return;
    }
    clearTip();
    m_previewPath = m_committedPath;
    for (int index = m_emitted; index <= m_controlPoints.size() - 2; ++index)
        m_previewPath.lineTo(m_controlPoints.at(index));
    m_previewPath.lineTo(m_controlPoints.last());
    m_previewPath.lineTo(point);
    noteFinish(point, changed);
}

QPainterPath LineCurveMPGenerator::buildTipPath(int width) const
{
    return straightTipPath(m_lastEnd, m_tipPoints, m_rawPoints.last(), width, tipScale(width));
}

QVector<QuadSegment> LineCurveMPGenerator::smoothedPoints() const
{
    QVector<QuadSegment> segments;
    const int controls = m_controlPoints.size();
    for (int index = 0; index + 1 < controls; ++index)
        segments.append({m_controlPoints.at(index), m_controlPoints.at(index), m_controlPoints.at(index + 1)});
    if (!m_rawPoints.isEmpty() && controls > 0)
        segments.append({m_controlPoints.last(), m_controlPoints.last(), m_rawPoints.last()});
    return segments;
}

} // namespace VyoPainterBase
