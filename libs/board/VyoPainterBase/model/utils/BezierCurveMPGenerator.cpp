#include "BezierCurveMPGenerator.h"

#include "VyoPainterBase/model/utils/SmoothingSettings.h"
#include "VyoPainterBase/model/utils/StrokeTipBuilders.h"

#include <QLineF>

namespace VyoPainterBase {

namespace {

// Neighbours closer than this are averaged evenly into a control point.
const double kSlowNeighbourDistance = 2.0;
const int kReserved = 20;

QPointF segmentJoin(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

} // namespace

BezierCurveMPGenerator::BezierCurveMPGenerator()
{
    m_rawPoints.reserve(kReserved);
    m_controlPoints.reserve(kReserved);
    m_dirtyPoints.reserve(kReserved);
    m_segmentLengths.reserve(kReserved);
    m_segments.reserve(kReserved);
    m_tipPoints.reserve(qMax(0, m_settings.maxTipPoints));
}

ICurveGenerator *BezierCurveMPGenerator::clone() const
{
    return new BezierCurveMPGenerator(*this);
}

QPointF BezierCurveMPGenerator::controlPointOf(int index) const
{
    const QPointF &a = m_rawPoints.at(index - 1);
    const QPointF &b = m_rawPoints.at(index);
    const QPointF &c = m_rawPoints.at(index + 1);
    if (m_segmentLengths.at(index - 1) <= kSlowNeighbourDistance
        && m_segmentLengths.at(index) <= kSlowNeighbourDistance)
        return (a + b + c) / 3.0;
    return 0.1 * a + 0.8 * b + 0.1 * c;
}

void BezierCurveMPGenerator::startPath()
{
    m_committedPath.setFillRule(Qt::WindingFill);
    m_committedPath.moveTo(m_rawPoints.first());
    m_lastEnd = m_rawPoints.first();
}

void BezierCurveMPGenerator::clearTip()
{
    m_tipPoints.clear();
    m_tipPath = QPainterPath();
}

void BezierCurveMPGenerator::addPoints(const QVector<QPointF> &points, QRectF &changed)
{
    if (points.isEmpty()) {
        m_finished = false;
        return;
    }
    clearTip();
    m_dirtyPoints.clear();

    const int old = m_rawPoints.size();
    const int total = old + points.size();
    if (old > 0)
        m_segmentLengths.append(QLineF(m_rawPoints.last(), points.first()).length());
    for (int index = 1; index < points.size(); ++index)
        m_segmentLengths.append(QLineF(points.at(index - 1), points.at(index)).length());
    m_rawPoints += points;

    if (total == 1) {
        m_controlPoints = {m_rawPoints.first()};
        startPath();
        m_previewPath = m_committedPath;
        m_previewPath.lineTo(m_rawPoints.first() + QPointF(0.1, 0.0));
        m_previewPath.lineTo(m_rawPoints.first() + QPointF(0.0, 0.1));
        if (m_realTime)
            changed = pointsBoundingRect(m_rawPoints);
    } else if (total == 2) {
        if (old == 0) {
            m_controlPoints = {m_rawPoints.at(0), m_rawPoints.at(1)};
            startPath();
        }
        m_previewPath = m_committedPath;
        m_previewPath.quadTo(m_rawPoints.at(0), m_rawPoints.at(1));
        m_segments.append({m_rawPoints.at(0), m_rawPoints.at(0), m_rawPoints.at(1)});
        if (m_realTime)
            changed = pointsBoundingRect(m_rawPoints);
    } else {
        // The provisional segment of two points gives way to the curve.
        if (old == 2 && !m_segments.isEmpty())
            m_segments.removeLast();
        if (old == 0) {
            m_controlPoints = {m_rawPoints.first()};
            startPath();
        }
        for (int index = qMax(old - 1, 1); index <= total - 2; ++index)
            m_controlPoints.append(controlPointOf(index));

        const SmoothingSettings &settings = m_settings;
        const int controls = m_controlPoints.size();
        int limit = controls - 1;
        if (!m_finished && m_tipEnabled && total > settings.minPoints) {
            collectTip();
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
        m_emitted = qMax(m_emitted, limit);

        if (m_realTime) {
            m_dirtyPoints = m_rawPoints.mid(qMax(emittedBefore - 2, 0));
            if (m_finished)
                m_dirtyPoints.append(m_finishPoint);
            changed = pointsBoundingRect(m_dirtyPoints);
        }
        m_previewPath = m_committedPath;
        if (m_tipPoints.isEmpty())
            m_previewPath.quadTo(m_controlPoints.last(), m_rawPoints.last());
    }
    m_finished = false;
}

void BezierCurveMPGenerator::collectTip()
{
    m_tipPoints.clear();
    const SmoothingSettings &settings = m_settings;
    const int raw = m_rawPoints.size();
    if (raw <= settings.minPoints)
        return;
    for (int k = raw - 1; k >= settings.minPoints && m_tipPoints.size() < settings.maxTipPoints && k >= m_emitted;
         --k) {
        bool slow = true;
        for (int back = 1; back < settings.slowWindow && k - back >= 0; ++back) {
            if (m_segmentLengths.at(k - back) > settings.slowSegmentLength) {
                slow = false;
                break;
            }
        }
        if (slow)
            break;
        m_tipPoints.prepend(m_controlPoints.at(k - 1));
    }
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
    for (int index = m_emitted; index <= controls - 2; ++index)
        m_previewPath.quadTo(m_controlPoints.at(index), segmentJoin(m_controlPoints.at(index), m_controlPoints.at(index + 1)));
    m_previewPath.quadTo(m_controlPoints.last(), m_rawPoints.last());
    m_previewPath.quadTo(m_rawPoints.last(), point);

    m_dirtyPoints = m_rawPoints.mid(qMax(m_emitted - 1, 0));
    if (m_finished)
        m_dirtyPoints.append(m_finishPoint);
    m_dirtyPoints.append(point);
    changed = pointsBoundingRect(m_dirtyPoints);
    m_finished = true;
    m_finishPoint = point;
}

QPainterPath BezierCurveMPGenerator::currentPath() const
{
    if (m_realTime && !m_tipPoints.isEmpty())
        return m_committedPath;
    return m_previewPath;
}

QPainterPath BezierCurveMPGenerator::buildTipPath(int width) const
{
    const SmoothingSettings &settings = m_settings;
    const double scale = width < 4 ? settings.thinTipScale : settings.thickTipScale;
    return curvedTipPath(m_lastEnd, m_tipPoints, m_rawPoints.last(), width, scale);
}

QPainterPath BezierCurveMPGenerator::pathFor(int width)
{
    if (!m_tipEnabled)
        return QPainterPath();
    if (width != m_penWidth) {
        m_tipPath = QPainterPath();
        if (!m_tipPoints.isEmpty())
            m_tipPath = buildTipPath(width);
        m_penWidth = width;
    } else if (m_tipPath.isEmpty() && !m_tipPoints.isEmpty()) {
        m_tipPath = buildTipPath(width);
    }
    return m_tipPath;
}

QVector<QuadSegment> BezierCurveMPGenerator::smoothedPoints() const
{
    QVector<QuadSegment> segments = m_segments;
    const int tips = m_tipPoints.size();
    if (tips == 1) {
        segments.append({m_lastEnd, m_tipPoints.first(), m_rawPoints.last()});
    } else if (tips >= 2) {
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
