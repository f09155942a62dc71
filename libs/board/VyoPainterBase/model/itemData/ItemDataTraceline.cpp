/*
 * Turns pen samples into a smoothed stroke and cuts that stroke under an eraser. startPoint and
 * addPoints feed positions to the curve generator, and refreshView passes its current paths to the
 * view while the stroke grows. updateGeometry then builds m_path from the generator's points, and
 * eraseByPath tests that path and builds the remaining pieces through the same calls. m_started
 * gates the steps: without a valid first sample, or after an invalid later one, addPoints and
 * updateGeometry do nothing.
 */
#include "ItemDataTraceline.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardStrokeView.h"
#include "VyoPainterBase/model/utils/BezierCurveMPGenerator.h"
#include "VyoPainterBase/model/utils/LineCurveMPGenerator.h"
#include "VyoPainterBase/model/utils/SmoothingSettings.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>
#include <QLineF>

namespace VyoPainterBase {

namespace {

// How far a straight segment's hit outline and repaint areas reach beyond the
// pen.
const double kShapeMargin = 12.0;
// A straight segment shorter than this sends only its end.
const int kDenseSegment = 6;

// Samples along one quadratic segment, about one a unit of curve length.
QVector<QPointF> segmentSamples(const QuadSegment &segment)
{
    QPainterPath curve(segment.start);
    curve.quadTo(segment.control, segment.end);
    QVector<QPointF> samples{segment.start};
    // A curve 10.4 units long gives 10 steps: its start and the points at 0.1 to 0.9 of its
    // length. The end is not sampled, and a curve shorter than two units gives its start alone.
    const int steps = int(curve.length());
    for (int step = 1; step < steps; ++step)
        samples.append(curve.pointAtPercent(double(step) / steps));
    return samples;
}

// The pen stroke's smoothing, as curves or as straight segments.
std::unique_ptr<ICurveGenerator> newTracelineGenerator(bool straight)
{
    const SmoothingSettings settings(0, 6, 8, 0.25, 0.35, 1.5, 4);
    if (straight) {
        auto generator = std::make_unique<LineCurveMPGenerator>();
        generator->setSmoothingSettings(settings);
        return generator;
    }
    auto generator = std::make_unique<BezierCurveMPGenerator>();
    generator->setSmoothingSettings(settings);
    return generator;
}

} // namespace

ItemDataTraceline::ItemDataTraceline(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                     const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
    , m_generator(newTracelineGenerator(false))
{
    makeView(ViewKind::Traceline);
}

// Defined here because the header only declares ICurveGenerator, and the unique_ptr needs the
// complete type to delete it.
ItemDataTraceline::~ItemDataTraceline() = default;

void ItemDataTraceline::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataTraceline::updateGeometry()
{
    // startPoint and addPoints clear the modified mark, which lets the next call through to
    // rebuild the path.
    if (!m_started || isModified())
        return;
    m_path = QPainterPath();
    m_path.setFillRule(Qt::WindingFill);
    const QVector<QPointF> &points = m_generator->rawPoints();
    if (points.size() == 1) {
        // A path of a single point has no length to stroke, so two legs of 0.1 units give the dot
        // an outline.
        const QPointF dot = points.first();
        m_path.moveTo(dot);
        m_path.lineTo(dot + QPointF(0.1, 0.0));
        m_path.lineTo(dot + QPointF(0.0, 0.1));
        if (isDashed())
            m_dashedMode = 0;
    } else {
        const QVector<QuadSegment> segments = m_generator->smoothedPoints();
        if (!segments.isEmpty())
            m_path.moveTo(segments.first().start);
        for (const QuadSegment &segment : segments)
            m_path.quadTo(segment.control, segment.end);
    }
    auto *outline = viewAs<BoardOutlineView>();
    auto *stroke = viewAs<BoardStrokeView>();
    auto *view = viewAs<View>();
    if (outline && stroke && view) {
        view->setDashedMode(m_dashedMode);
        view->setShapeSource(m_path, getLineWidth() + kShapeMargin);
        stroke->setFinalPath(m_path);
        outline->setBoundingRect(strokePath(m_path, getLineWidth()).controlPointRect());
    }
    setOrigin(m_path.controlPointRect().topLeft());
    if (QGraphicsItem *item = getGraphicsItem())
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache, item->sceneBoundingRect().size().toSize());
    BaseItemData::updateGeometry();
}

QList<QPointer<BaseItemData>> ItemDataTraceline::eraseByPath(QPointer<BoardControl> controller,
                                                             const QPainterPath &eraserPath, bool &erased)
{
    erased = false;
    QList<QPointer<BaseItemData>> pieces;
    const QGraphicsItem *item = getGraphicsItem();
    if (eraserPath.isEmpty() || !item)
        return pieces;
    // The eraser path is tested in scene coordinates, so the outline, the stored points and the
    // segments are mapped there first.
    const QTransform toScene = item->sceneTransform();
    // The outline is one unit wide whatever the pen, so the eraser has to reach the middle of a
    // thick stroke, not merely its edge.
    const QPainterPath outline = toScene.map(strokePath(m_path, 1.0));
    // A dot cannot be split: it goes when wholly covered and otherwise stays. A stroke without
    // points also ends here, which keeps first() and last() below off an empty list.
    if (allPointsCoincide()) {
        erased = eraserPath.contains(outline);
        return pieces;
    }
    // An erased stroke with no pieces means that nothing of it remains.
    if (eraserPath.contains(outline)) {
        erased = true;
        return pieces;
    }
    if (!eraserPath.intersects(outline))
        return pieces;
    erased = true;

    const QVector<QPointF> &stored = m_generator->rawPoints();
    QVector<QPointF> scenePoints;
    scenePoints.reserve(stored.size());
    for (const QPointF &point : stored)
        scenePoints.append(toScene.map(point));
    QVector<QuadSegment> segments = m_generator->smoothedPoints();
    for (QuadSegment &segment : segments)
        segment = {toScene.map(segment.start), toScene.map(segment.control), toScene.map(segment.end)};

    // Three lists in step with segments: the sampled points, whether the eraser covers each, and
    // whether it covers at least one in the segment.
    QVector<QVector<QPointF>> samples;
    QVector<QVector<bool>> inside;
    QVector<bool> hit;
    for (const QuadSegment &segment : qAsConst(segments)) {
        samples.append(segmentSamples(segment));
        QVector<bool> flags;
        bool any = false;
        for (const QPointF &sample : qAsConst(samples.last())) {
            flags.append(eraserPath.contains(sample));
            any = any || flags.last();
        }
        inside.append(flags);
        hit.append(any);
    }

    const QPointF first = stored.first();
    const QPointF last = stored.last();
    auto spansWhole = [&](const QVector<QPointF> &run) { return run.first() == first && run.last() == last; };
    QVector<QPointF> run;
    bool whole = false;
    for (int index = 0; index < segments.size(); ++index) {
        // An untouched segment adds just the stored point of the same index, which keeps the
        // pieces as sparse as the input. The check allows for more segments than points.
        if (!hit.at(index)) {
            if (index < scenePoints.size())
                run.append(scenePoints.at(index));
            continue;
        }
        // When the eraser already covers the start of this segment, that start is still added, so
        // the piece reaches up to the cut instead of ending at the previous stored point.
        if (index > 0 && !hit.at(index - 1) && !run.isEmpty() && inside.at(index).first())
            run.append(samples.at(index).first());
        for (int sample = 0; sample < samples.at(index).size(); ++sample) {
            if (!inside.at(index).at(sample)) {
                run.append(samples.at(index).at(sample));
                continue;
            }
            // The first covered sample closes a run and the following ones find it empty. Out,
            // out, in, in, out gives a piece of two samples, then a new run beginning with the
            // last.
            if (run.isEmpty())
                continue;
            if (spansWhole(run))
                whole = true;
            else
                pieces.append(createPiece(controller, run, false));
            run.clear();
        }
    }
    if (!run.isEmpty()) {
        // Segment ends are not sampled, so the stroke's last point is added here to complete the
        // tail.
        run.append(scenePoints.last());
        const View *view = viewAs<View>();
        if (spansWhole(run))
            whole = true;
        else
            pieces.append(createPiece(controller, run, isSmoothing() && view && !view->getBodyPath().isEmpty()));
    }
    // A run from the first point to the last with no piece beside it would only recreate the same
    // stroke, so the stroke is reported as not erased.
    if (whole && pieces.isEmpty())
        erased = false;
    return pieces;
}

QVector<VyoXTabletPoint> ItemDataTraceline::getPoints() const
{
    QVector<VyoXTabletPoint> samples;
    samples.reserve(m_generator->rawPoints().size());
    // The generator keeps bare positions, so the samples carry the time of this call, not the time
    // of drawing.
    for (const QPointF &point : m_generator->rawPoints())
        samples.append(madeSample(point));
    return samples;
}

void ItemDataTraceline::addPoint(const VyoXTabletPoint &sample)
{
    if (!m_started)
        return;
    m_previewMade = true;
    QRectF dirty;
    m_generator->finish(sample.pos(), dirty);
    refreshView();
    setBoundingRect(getBoundingRect().united(
        dirty.adjusted(-kShapeMargin, -kShapeMargin, kShapeMargin, kShapeMargin)));
    // Tells filterPoint that the next sample without Shift has a previewed segment to fill in.
    m_segmentPending = true;
}

QVector<VyoXTabletPoint> ItemDataTraceline::filterPoint(const VyoXTabletPoint &sample, int modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    QVector<VyoXTabletPoint> result;
    if (!shift) {
        const QPointF to = sample.pos();
        if (m_segmentPending && !m_generator->rawPoints().isEmpty()) {
            const QPointF from = m_generator->rawPoints().last();
            const double length = QLineF(from, to).length();
            const int steps = int(length);
            // A length of 10 sends points 1, 2, 6, 7, 8 and 9 units along, then the end. At length
            // 6 the point at 2 comes twice, and addPoints drops such a repeat; at 5.9 only the end
            // is sent.
            if (steps >= kDenseSegment) {
                QPainterPath segment(from);
                segment.quadTo((from + to) / 2.0, to);
                for (int along : {1, 2, steps - 4, steps - 3, steps - 2, steps - 1})
                    result.append(madeSample(segment.pointAtPercent(along / length)));
            }
        }
        result.append(madeSample(to));
    }
    // Stays set while Shift is held, so the release still finds the segment pending; the first
    // sample without Shift clears it.
    m_segmentPending = shift;
    return result;
}

void ItemDataTraceline::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    if (!getItemView())
        return;
    m_dashedMode = isDashed();
    refreshView();
}

void ItemDataTraceline::setStraightSegments(bool straight)
{
    m_straightSegments = straight;
    // The new generator has no points, so a call in mid-stroke would lose those gathered so far.
    m_generator = newTracelineGenerator(straight);
}

void ItemDataTraceline::restartPoints()
{
    // The choice of straight segments outlives the restart, but startPoint has to run again before
    // samples are taken.
    m_generator = newTracelineGenerator(m_straightSegments);
    m_path = QPainterPath();
    m_started = false;
    m_previewMade = false;
    m_segmentPending = false;
}

void ItemDataTraceline::startPoint(const VyoXTabletPoint &sample)
{
    m_started = isValidSample(sample);
    if (!m_started)
        return;
    setModified(false);
    // Has to come before setTipEnabled, which reads the smoothing status that a dashed stroke
    // switches off here.
    if (isDashed())
        setSmoothing(false);
    m_dashedMode = isDashed();
    m_generator->setTipEnabled(isSmoothing());
    m_generator->setPenWidth(getLineWidth());
    m_generator->setRealTime(true);
    QRectF dirty;
    m_generator->addPoint(sample.pos(), dirty);
    refreshView();
    setBoundingRect(getBoundingRect().united(dirty));
}

void ItemDataTraceline::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty())
        return;
    // The whole batch is checked before any of it is used, so an invalid sample in the middle
    // leaves no part of its batch in the stroke. Clearing m_started also keeps updateGeometry from
    // finishing it.
    for (const VyoXTabletPoint &sample : samples) {
        if (!isValidSample(sample)) {
            m_started = false;
            return;
        }
    }
    if (!m_started)
        return;
    const QVector<QPointF> &raw = m_generator->rawPoints();
    bool hasLast = !raw.isEmpty();
    QPointF last = hasLast ? raw.last() : QPointF();
    QVector<QPointF> batch;
    batch.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        // Repeats are dropped against the last kept position, within the batch as well: after a
        // stored (5, 5), the samples (5, 5), (6, 5), (6, 5), (7, 5) add only (6, 5) and (7, 5).
        if (hasLast && isSamePoint(last, sample.pos()))
            continue;
        batch.append(sample.pos());
        last = sample.pos();
        hasLast = true;
    }
    QRectF dirty;
    m_generator->addPoints(batch, dirty);
    if (m_generator->rawPoints().size() == 1) {
        // Every sample repeated the first: a dot shows.
        if (isDashed())
            m_dashedMode = 0;
        m_generator->addPoints({m_generator->rawPoints().first() + QPointF(0.1, 0.0)}, dirty);
    } else {
        // Restores the dashes that were switched off while the stroke was still a dot.
        m_dashedMode = isDashed();
    }
    refreshView();
    QRectF area = getBoundingRect().united(dirty);
    // A null area stays null; growing it would mark a 20 x 20 patch with nothing in it.
    if (!area.isNull())
        area.adjust(-10, -10, 10, 10);
    setBoundingRect(area);
    m_segmentPending = false;
    setModified(false);
}

void ItemDataTraceline::setSmoothing(bool smoothing)
{
    const quint32 status = getElementStatus();
    // Smoothing is the absence of the status bit, so switching it on clears IgnoreBrushTip and
    // leaves the other bits alone.
    setElementStatus(smoothing ? status & ~quint32(IgnoreBrushTip) : status | IgnoreBrushTip);
}

bool ItemDataTraceline::isSmoothing() const
{
    return !(getElementStatus() & IgnoreBrushTip);
}

void ItemDataTraceline::refreshView()
{
    auto *outline = viewAs<BoardOutlineView>();
    auto *stroke = viewAs<BoardStrokeView>();
    auto *view = viewAs<View>();
    if (!outline || !stroke || !view)
        return;
    view->setDashedMode(m_dashedMode);
    const QPainterPath live = m_generator->currentPath();
    const QPainterPath tail = m_generator->pathFor(getLineWidth());
    stroke->setLivePath(live);
    // A dashed stroke shows m_path, which updateGeometry fills, in place of the generator's body
    // path.
    if (m_dashedMode == 1) {
        stroke->setFinalPath(m_path);
        view->setShapeSource(m_path, getLineWidth() + kShapeMargin);
    } else {
        stroke->setBodyPath(tail);
        view->setShapeSource(live, getLineWidth() + kShapeMargin);
    }
    outline->setBoundingRect(liveBounds(live).united(tail.controlPointRect()));
}

ItemDataTraceline *ItemDataTraceline::createPiece(QPointer<BoardControl> controller, const QVector<QPointF> &points,
                                                  bool smoothing) const
{
    // The check for points also keeps first() and size() - 1 below valid.
    if (points.isEmpty() || !controller)
        return nullptr;
    auto *piece = new ItemDataTraceline(getItemType(), controller->createItemId(), getZValue(), getLineWidth(),
                                        getLineColor(), getDashPattern());
    // The order matters: the copied status would overwrite the smoothing choice if set after it,
    // and startPoint reads both to set up the generator.
    piece->setElementStatus(getElementStatus());
    piece->setSmoothing(smoothing);
    piece->startPoint(madeSample(points.first()));
    QVector<VyoXTabletPoint> rest;
    rest.reserve(points.size() - 1);
    for (int index = 1; index < points.size(); ++index)
        rest.append(madeSample(points.at(index)));
    // A single point leaves rest empty; addPoints then returns at once, and updateGeometry draws
    // the dot.
    piece->addPoints(rest);
    piece->updateGeometry();
    return piece;
}

bool ItemDataTraceline::allPointsCoincide() const
{
    // Each point is compared with the first, not with its neighbour, so slow drift still counts as
    // movement. An empty list gives true.
    const QVector<QPointF> &points = m_generator->rawPoints();
    for (const QPointF &point : points) {
        if (!isSamePoint(points.first(), point))
            return false;
    }
    return true;
}

QRectF ItemDataTraceline::liveBounds(const QPainterPath &live) const
{
    // The round-capped outline at the pen width lies within the curve's
    // control points grown by half the width: no outline is stroked per
    // sample.
    const double half = getLineWidth() / 2.0;
    return live.isEmpty() ? QRectF() : live.controlPointRect().adjusted(-half, -half, half, half);
}

VyoXTabletPoint ItemDataTraceline::madeSample(const QPointF &position)
{
    return VyoXTabletPoint(position, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace VyoPainterBase
