/*
 * Draws a marker stroke, saves it and cuts it up where an eraser passes. Samples enter through
 * startPoint() and addPoints() into the generator, which keeps the raw points and yields the
 * smoothed curve. updateView() shows the live path while drawing; updateGeometry() then builds
 * m_markPath for the final look, the hit shape and the origin. eraseByPath() tests the eraser
 * against m_markPath, so updateGeometry() has to run first. It leaves this stroke unaltered and
 * returns new items, which makePiece() builds through startPoint(), addPoints() and
 * updateGeometry().
 */
#include "ItemDataMarkpen.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardStrokeView.h"
#include "VyoPainterBase/model/utils/BezierCurveMPGenerator.h"

#include <QDataStream>
#include <QGraphicsItem>

#include <algorithm>

namespace VyoPainterBase {

namespace {

// The marker holds back no tip.
const SmoothingSettings kMarkerSettings(0, 6, 0, 0.25, 0.35, 1.5, 4);
const double kMarkerHitMargin = 12.0;
const double kRepaintMargin = 10.0;
const QPointF kDotStep(0.1, 0.0);

// qFuzzyCompare() is relative, so near zero it would call almost any two values different. Adding
// 1 to both sides gives coordinates around 0 a usable tolerance.
bool sameScenePoint(const QPointF &a, const QPointF &b)
{
    return qFuzzyCompare(a.x() + 1.0, b.x() + 1.0) && qFuzzyCompare(a.y() + 1.0, b.y() + 1.0);
}

// The start of the quadratic and its points at every unit of its length.
QVector<QPointF> curveSamples(const QuadSegment &segment)
{
    QPainterPath curve(segment.start);
    curve.quadTo(segment.control, segment.end);
    // A length of 3.7 gives 3 steps: samples at 0, 1/3 and 2/3 of the curve. The end is left out
    // because the next segment starts there; a curve shorter than 2 yields its start alone.
    const int steps = int(curve.length());
    QVector<QPointF> samples{segment.start};
    for (int step = 1; step < steps; ++step)
        samples.append(curve.pointAtPercent(double(step) / steps));
    return samples;
}

} // namespace

ItemDataMarkpen::ItemDataMarkpen(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                 const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
    , m_generator(std::make_unique<BezierCurveMPGenerator>())
{
    m_generator->setSmoothingSettings(kMarkerSettings);
    makeView(ViewKind::Markpen);
}

// Defined here, where BezierCurveMPGenerator is a complete type; the unique_ptr could not delete
// the forward-declared class from the header.
ItemDataMarkpen::~ItemDataMarkpen() = default;

void ItemDataMarkpen::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // The plain line width is stored, not the doubled one the marker is drawn with.
    out << quint8(getLineWidth()) << getLineColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataMarkpen::updateGeometry()
{
    // startPoint() and addPoints() clear the modified flag so that this pass may run after them. A
    // stroke stopped by an invalid sample keeps the geometry it had.
    if (!m_valid || isModified())
        return;
    const QVector<QPointF> &raw = m_generator->rawPoints();
    m_markPath = QPainterPath();
    m_markPath.setFillRule(Qt::WindingFill);
    // A lone point has no curve, so two strokes of 0.1 make a dot that can be painted and hit.
    // This is the case after startPoint() alone, as with a one-point piece from the eraser.
    if (raw.size() == 1) {
        m_markPath.moveTo(raw.first());
        m_markPath.lineTo(raw.first() + kDotStep);
        m_markPath.lineTo(raw.first() + QPointF(0.0, 0.1));
        setDashPattern({});
    } else {
        const QVector<QuadSegment> segments = m_generator->smoothedPoints();
        // Only the first start is used: the path relies on each segment beginning where the one
        // before it ended.
        if (!segments.isEmpty())
            m_markPath.moveTo(segments.first().start);
        for (const QuadSegment &segment : segments)
            m_markPath.quadTo(segment.control, segment.end);
    }
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardStrokeView>();
    if (outline && view) {
        // The hit shape is 12 wider than the paint, to make thin strokes easier to pick: line
        // width 8 paints 16 wide and is hit within 28. The bounding rectangle below keeps to the
        // painted width.
        outline->setShapePath(strokePath(m_markPath, markerWidth() + kMarkerHitMargin));
        view->setFinalPath(m_markPath);
        outline->setBoundingRect(strokePath(m_markPath, markerWidth()).controlPointRect());
    }
    setOrigin(m_markPath.controlPointRect().topLeft());
    if (QGraphicsItem *item = getGraphicsItem())
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache, item->sceneBoundingRect().size().toSize());
    BaseItemData::updateGeometry();
}

QVector<VyoXTabletPoint> ItemDataMarkpen::getPoints() const
{
    return samplesAt(m_generator->rawPoints());
}

void ItemDataMarkpen::setLineWidth(int width)
{
    // The generator keeps its own copy of the pen width, so it must be told before updateView()
    // asks it for the path.
    BaseItemData::setLineWidth(width);
    m_generator->setPenWidth(markerWidth());
    updateView();
}

void ItemDataMarkpen::startPoint(const VyoXTabletPoint &sample)
{
    // addPoints() and updateGeometry() do nothing while this is false, as it is until a first
    // valid sample has arrived here.
    m_valid = isValidSample(sample);
    if (!m_valid)
        return;
    setModified(false);
    m_generator->setTipEnabled(false);
    m_generator->setPenWidth(markerWidth());
    m_generator->setRealTime(true);
    QRectF dirty;
    m_generator->addPoint(sample.pos(), dirty);
    updateView();
    setBoundingRect(getBoundingRect().united(dirty));
}

void ItemDataMarkpen::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty())
        return;
    // One invalid sample rejects the whole batch, including the valid samples before it, so the
    // check runs before anything reaches the generator.
    for (const VyoXTabletPoint &sample : samples) {
        if (!isValidSample(sample)) {
            m_valid = false;
            break;
        }
    }
    if (!m_valid)
        return;
    const QVector<QPointF> &raw = m_generator->rawPoints();
    QVector<QPointF> kept;
    kept.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        // Repeated points are dropped within the batch and against the last point already held.
        // With (5,5) held, the batch (5,5), (5,5), (6,5) adds only (6,5).
        const bool hasPrevious = !kept.isEmpty() || !raw.isEmpty();
        const QPointF previous = !kept.isEmpty() ? kept.last() : (raw.isEmpty() ? QPointF() : raw.last());
        if (hasPrevious && isSamePoint(previous, sample.pos()))
            continue;
        kept.append(sample.pos());
    }
    QRectF dirty;
    m_generator->addPoints(kept, dirty);
    // A click: a second point just beside the first leaves a visible dot.
    if (m_generator->rawPoints().size() == 1) {
        setDashPattern({});
        m_generator->addPoints({m_generator->rawPoints().first() + kDotStep}, dirty);
    }
    updateView();
    // Repainting covers the old area and the new part, widened by 10 on every side.
    setBoundingRect(getBoundingRect().united(
        dirty.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin)));
    setModified(false);
}

void ItemDataMarkpen::updateView()
{
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardStrokeView>();
    if (!outline || !view)
        return;
    const QPainterPath current = m_generator->currentPath();
    view->setLivePath(current);
    // A dashed marker takes its final path and hit shape from m_markPath, which only
    // updateGeometry() rebuilds. A solid one follows the live path.
    if (isDashed()) {
        view->setFinalPath(m_markPath);
        outline->setShapePath(strokePath(m_markPath, markerWidth() + kMarkerHitMargin));
    } else {
        view->setBodyPath(QPainterPath());
        outline->setShapePath(strokePath(current, markerWidth() + kMarkerHitMargin));
    }
    outline->setBoundingRect(strokePath(current, markerWidth()).controlPointRect());
}

// Returns what is left of the stroke as new markers in scene coordinates. With erased true and an
// empty list nothing remains; with erased false the stroke stays as it is.
QList<QPointer<BaseItemData>> ItemDataMarkpen::eraseByPath(QPointer<BoardControl> controller,
                                                           const QPainterPath &eraserPath, bool &erased)
{
    erased = false;
    const QGraphicsItem *item = getGraphicsItem();
    if (eraserPath.isEmpty() || !item)
        return {};
    const QTransform toScene = item->sceneTransform();
    const QPainterPath outline = toScene.map(strokePath(m_markPath, 1));
    const QVector<QPointF> &raw = m_generator->rawPoints();
    const bool dot = raw.size() <= 1 || std::all_of(raw.begin(), raw.end(), [&raw](const QPointF &point) {
                         return isSamePoint(point, raw.first());
                     });
    // A dot cannot be split: it goes only when the eraser covers it completely.
    if (dot) {
        erased = eraserPath.contains(outline);
        return {};
    }
    if (eraserPath.contains(outline)) {
        erased = true;
        return {};
    }
    if (!eraserPath.intersects(outline))
        return {};
    erased = true;

    QList<QPointer<BaseItemData>> pieces;
    QVector<QPointF> run;
    bool wholeRun = false;
    auto closeRun = [&]() {
        if (run.isEmpty())
            return;
        // A run from the stroke's first to its last point is the stroke
        // itself: nothing to replace.
        if (sameScenePoint(run.first(), raw.first()) && sameScenePoint(run.last(), raw.last()))
            wholeRun = true;
        else if (ItemDataMarkpen *piece = makePiece(controller, run))
            pieces.append(piece);
        run.clear();
    };
    const QVector<QuadSegment> segments = m_generator->smoothedPoints();
    bool previousTouched = false;
    for (int index = 0; index < segments.size(); ++index) {
        const QuadSegment &local = segments.at(index);
        const QVector<QPointF> samples = curveSamples(
            {toScene.map(local.start), toScene.map(local.control), toScene.map(local.end)});
        QVector<bool> under(samples.size());
        bool touched = false;
        for (int k = 0; k < samples.size(); ++k) {
            under[k] = eraserPath.contains(samples.at(k));
            touched = touched || under[k];
        }
        if (!touched) {
            // An untouched segment gives back its input point, so that the piece is smoothed again
            // from the original input instead of from dense samples. qMin() keeps the index valid
            // if there are more segments than points.
            run.append(toScene.map(raw.at(qMin(index, raw.size() - 1))));
            previousTouched = false;
            continue;
        }
        // The first sample is under the eraser and would be lost, leaving the run one input point
        // short of the cut. Adding it extends the run to where this segment begins.
        if (!previousTouched && !run.isEmpty() && under.first())
            run.append(samples.first());
        // For samples clear, clear, under, under, clear, the first two end one run and the last
        // begins the next. The second closeRun() finds the run empty and does nothing.
        for (int k = 0; k < samples.size(); ++k) {
            if (under.at(k))
                closeRun();
            else
                run.append(samples.at(k));
        }
        previousTouched = true;
    }
    if (!run.isEmpty()) {
        // Neither the input points nor the samples taken per segment include the stroke's end, so
        // it is added to a run that is still open.
        run.append(toScene.map(raw.last()));
        closeRun();
    }
    // The eraser can cross the thin outline yet contain none of the samples. The single run is
    // then the whole stroke, and the erasing is reported as not having happened.
    if (wholeRun && pieces.isEmpty())
        erased = false;
    return pieces;
}

ItemDataMarkpen *ItemDataMarkpen::makePiece(QPointer<BoardControl> controller, const QVector<QPointF> &run) const
{
    // The new item's id comes from the controller, so without one no piece can be made.
    if (run.isEmpty() || !controller)
        return nullptr;
    // Pieces stay on the erased marker's layer.
    auto *piece = new ItemDataMarkpen(getItemType(), controller->createItemId(), getZValue(), getLineWidth(),
                                      getLineColor(), getDashPattern());
    piece->setElementStatus(getElementStatus());
    const QVector<VyoXTabletPoint> samples = samplesAt(run);
    // The run is split as live input would be. For a run of one point addPoints() gets an empty
    // list and returns, and updateGeometry() draws the dot.
    piece->startPoint(samples.first());
    piece->addPoints(samples.mid(1));
    piece->updateGeometry();
    return piece;
}

} // namespace VyoPainterBase
