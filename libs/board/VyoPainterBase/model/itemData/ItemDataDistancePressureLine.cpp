/*
 * Collects pen samples and turns them into a stroke whose outline is made of pieces, one per
 * sample index. startPoint and addPoints store samples and the centre line; a solid stroke then
 * feeds them to the builder, and finished pieces come in through addOutlinePolygon and
 * addOutlinePath, which keep them and pass them to the view. A dashed stroke skips the builder and
 * is drawn from its centre line alone. The builder must be configured before it is fed, and reset
 * before samples are fed again. addPoint only previews a line to the pen and stores nothing.
 */
#include "ItemDataDistancePressureLine.h"

#include "VyoPainterBase/model/utils/DistancePressureBuilder.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/utils/StrokeEraseWalk.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsScene>

#include <algorithm>

namespace VyoPainterBase {

namespace {

// How far the hit outline and the preview's repaint area reach beyond the
// pen.
const double kPressureShapeMargin = 12.0;
// The eraser probes a long segment of a plain stroke this often.
const double kEraseStep = 9.439572576153752;
// Pieces are laid out on the board's reference width.
const double kPieceBoardWidth = 1280.0;

} // namespace

ItemDataDistancePressureLine::ItemDataDistancePressureLine(int itemType, const VyoXUuid &id, int zValue,
                                                           int lineWidth, const QColor &color,
                                                           const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
    , m_builder(std::make_unique<DistancePressureBuilder>(this))
{
    makeView(ViewKind::DistancePressureLine);
}

ItemDataDistancePressureLine::~ItemDataDistancePressureLine()
{
    // The builder was given a pointer to this item, so it is cleared while the item's members
    // still exist.
    m_builder->clear();
}

void ItemDataDistancePressureLine::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth,
                                             double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // The two kinds of record differ: a pressure line carries a pressure with each point and no
    // dash pattern, the other a dash pattern and no pressures. A reader must know the item type
    // before it reads on.
    const bool pressure = getItemType() == ItemTypePressureLine;
    out << quint8(getLineWidth()) << getLineColorValue();
    if (!pressure)
        writeDashPattern(out);
    // Samples keep the coordinates they were drawn at, so the distance the item has moved since
    // its origin was set is added to each.
    const QPointF offset = pos() - getOrigin();
    const PointRange range = recordPointRange(m_points.size());
    // The count takes 16 bits, so the range must not hold more than 32767 points.
    out << qint16(range.count);
    for (int index = range.first; index < range.first + range.count; ++index) {
        const VyoXTabletPoint &sample = m_points.at(index);
        out << float(normalizeX(sample.x() + offset.x(), pageWidth))
            << float(normalizeY(sample.y() + offset.y(), boardHeight));
        if (pressure)
            out << float(sample.pressure());
    }
    out << m_strokeParam;
}

void ItemDataDistancePressureLine::updateGeometry()
{
    // A modified item is left as it is: neither its hit outline nor its origin is worked out
    // again.
    if (isModified())
        return;
    rebuildCentrePath();
    QGraphicsItem *graphics = getGraphicsItem();
    if (auto *outline = viewAs<BoardOutlineView>()) {
        outline->setShapePath(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin));
        setOrigin(graphics->boundingRect().topLeft());
        graphics->setCacheMode(QGraphicsItem::DeviceCoordinateCache, graphics->sceneBoundingRect().size().toSize());
    }
    // The pieces stay (the view shares their polygons), so a stroke that is
    // continued after finishing keeps its outline.
    BaseItemData::updateGeometry();
}

void ItemDataDistancePressureLine::addPoint(const VyoXTabletPoint &sample)
{
    m_previewed = true;
    // The preview starts at the last stored sample, so there must be one, and a stopped stroke
    // shows none.
    if (m_points.isEmpty() || m_stopped || !isValidSample(sample))
        return;
    QPainterPath pending(m_points.last().pos());
    pending.lineTo(sample.pos());
    updateView(false, pending);
}

QVector<VyoXTabletPoint> ItemDataDistancePressureLine::filterPoint(const VyoXTabletPoint &sample, int modifiers)
{
    // With Shift held, the sample is dropped and the caller gets an empty list.
    if (modifiers & Qt::ShiftModifier)
        return {};
    return {sample};
}

void ItemDataDistancePressureLine::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    // A dashed stroke only needs its centre line widened anew, while the pieces of a solid one
    // depend on the width and must all be built again.
    if (isDashed())
        rebuildDashedPath();
    else
        rebuildOutline();
}

void ItemDataDistancePressureLine::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_points.append(sample);
    if (isDashed()) {
        m_centrePath = QPainterPath(sample.pos());
        setBoundingRect(getBoundingRect().united(
            strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin).controlPointRect()));
        updateView(false, QPainterPath());
        return;
    }
    m_centrePath = QPainterPath(sample.pos());
    // The builder needs its widths before the first sample reaches it.
    configureBuilder(false);
    const int count = m_points.size();
    m_builder->addPoint(sample.x(), sample.y(), sample.pressure(), quint32(count), count);
    updateView(false, QPainterPath());
}

void ItemDataDistancePressureLine::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty() || m_stopped)
        return;
    // One sample that is no point (from a damaged board or a remote
    // command) ends the stroke, so it cannot reach the outline.
    QVector<VyoXTabletPoint> taken;
    taken.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        if (!isValidSample(sample)) {
            // The samples before the bad one are still taken: if the third of five is bad, two are
            // added. The flag then makes later batches return at once.
            m_stopped = true;
            break;
        }
        taken.append(sample);
    }
    if (taken.isEmpty())
        return;
    // Samples may come without a startPoint, so this has to be noted before any are stored; the
    // path and the builder are then set up here.
    const bool startsPath = m_points.isEmpty();
    if (startsPath)
        m_centrePath = QPainterPath(taken.first().pos());
    if (isDashed()) {
        const int now = int(QDateTime::currentMSecsSinceEpoch());
        for (const VyoXTabletPoint &sample : qAsConst(taken)) {
            m_centrePath.lineTo(sample.pos());
            // A dashed stroke keeps its samples' places only.
            m_points.append(VyoXTabletPoint(sample.pos(), now, QPointF()));
        }
        setBoundingRect(getBoundingRect().united(
            strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin).controlPointRect()));
        updateView(false, QPainterPath());
        return;
    }
    const int held = m_points.size();
    if (startsPath)
        configureBuilder(false);
    // The last samples were shaped as the stroke's tip, and more samples move that tip, so the
    // pieces near the old end are made again. With 20 samples held and a tip of 5, feeding
    // restarts at 12; with 6 held it would be -2 and is raised to 0.
    const int restart = std::max(0, held - int(m_strokeParam.tipPointNumber) - 3);
    for (const VyoXTabletPoint &sample : qAsConst(taken))
        m_centrePath.lineTo(sample.pos());
    m_points += taken;
    // The new samples are already stored, so the feed sees the full count. The builder is set back
    // and the old pieces are dropped before the feed, or stale tip pieces would remain under the
    // new ones.
    m_builder->reset(restart);
    truncateOutline(unsigned(restart));
    feedBuilder(restart);
    updateView(false, QPainterPath());
}

void ItemDataDistancePressureLine::truncateOutline(unsigned index)
{
    // Pieces arrive in sample order, so those past the index are the last.
    QRectF dirty;
    // The piece at the index itself stays: with 12, pieces from 13 on go, and piece 12 is replaced
    // if it is delivered again.
    while (!m_outlineSegments.isEmpty() && unsigned(m_outlineSegments.last().index) > index) {
        dirty = dirty.united(m_outlineSegments.last().polygon.boundingRect());
        m_segmentWidthScales.remove(m_outlineSegments.last().index);
        m_outlineSegments.removeLast();
    }
    if (auto *view = viewAs<View>()) {
        // The view is cut to the same number of pieces, because addOutlinePolygon addresses its
        // polygons by their position in this list.
        view->truncatePolygons(m_outlineSegments.size());
        dirty = dirty.united(view->getPendingPath().controlPointRect());
        view->setPendingPath(QPainterPath());
    }
    setBoundingRect(getBoundingRect().united(dirty));
}

void ItemDataDistancePressureLine::addOutlinePolygon(int index, const QVector<QPointF> &polygon, double widthScale)
{
    const QPolygonF piece(polygon);
    QRectF dirty = piece.boundingRect();
    // A piece delivered again for its sample replaces the earlier one.
    int position = m_outlineSegments.size();
    // The search runs back from the end and stops at the first lower index, so it relies on
    // ascending order. With 3, 4 and 5 held, a new 4 replaces position 1 and a 6 is appended at
    // position 3. A new index must be higher than those held, since it goes last.
    for (int at = m_outlineSegments.size() - 1; at >= 0 && m_outlineSegments.at(at).index >= index; --at) {
        if (m_outlineSegments.at(at).index == index) {
            position = at;
            break;
        }
    }
    if (position < m_outlineSegments.size()) {
        dirty = dirty.united(m_outlineSegments.at(position).polygon.boundingRect());
        m_outlineSegments[position].polygon = piece;
    } else {
        m_outlineSegments.append({index, piece});
    }
    // Keyed by sample index rather than list position, so truncateOutline can remove it along with
    // its piece.
    m_segmentWidthScales.insert(index, float(widthScale));
    m_outlineRect = m_outlineRect.united(piece.boundingRect());
    if (auto *view = viewAs<View>())
        view->setPolygon(position, piece);
    noteOutlineDelivery(dirty);
}

void ItemDataDistancePressureLine::addOutlinePath(int index, double widthScale, bool flag, const QPainterPath &path)
{
    // Inserting replaces an earlier path of the same index. Unlike polygons, these are handed to
    // the view by sample index, not by position.
    m_outlineShapes.insert(index, {index, path, flag});
    m_segmentWidthScales.insert(index, float(widthScale));
    const QRectF dirty = path.controlPointRect();
    m_outlineRect = m_outlineRect.united(dirty);
    if (auto *view = viewAs<View>())
        view->setOutlineShape(index, path, flag);
    noteOutlineDelivery(dirty);
}

void ItemDataDistancePressureLine::noteOutlineDelivery(const QRectF &dirty)
{
    QRectF changed = dirty;
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (outline && view) {
        // The delivered piece takes the place of the preview, so the preview's area is read before
        // it is cleared; afterwards it would be empty and its pixels would be missed.
        changed = changed.united(view->getPendingPath().controlPointRect());
        outline->setBoundingRect(m_outlineRect);
        view->setPendingPath(QPainterPath());
    }
    setBoundingRect(getBoundingRect().united(changed));
}

int ItemDataDistancePressureLine::boardPageWidth() const
{
    const QGraphicsItem *item = getGraphicsItem();
    if (!item || !item->scene())
        return 0;
    // The first view of the scene that is a board gives the width. The result is 0 while the item
    // is in no scene or no board shows it, so callers must allow for 0.
    for (QGraphicsView *view : item->scene()->views()) {
        if (auto *board = dynamic_cast<const BoardViewFace *>(view))
            return board->getPageWidth();
    }
    return 0;
}

void ItemDataDistancePressureLine::rebuildCentrePath()
{
    m_centrePath = QPainterPath();
    if (m_points.isEmpty())
        return;
    m_centrePath.moveTo(m_points.first().pos());
    for (const VyoXTabletPoint &sample : qAsConst(m_points))
        m_centrePath.lineTo(sample.pos());
}

void ItemDataDistancePressureLine::rebuildDashedPath()
{
    rebuildCentrePath();
    // The old rectangle stays in the union, so that a thinner line still covers the area the
    // thicker one took.
    setBoundingRect(getBoundingRect().united(strokePath(m_centrePath, getLineWidth()).controlPointRect()));
    updateView(true, QPainterPath());
}

void ItemDataDistancePressureLine::rebuildOutline()
{
    if (auto *view = viewAs<View>())
        view->clearOutline();
    m_outlineSegments.clear();
    m_outlineShapes.clear();
    // The hit shape follows the centre line, so it is kept.
    rebuildCentrePath();
    // The order matters: the old pieces are gone, the builder now takes the new width, starts over
    // at 0 and receives every sample again.
    configureBuilder(true);
    m_builder->reset(0);
    feedBuilder(0);
    updateView(true, QPainterPath());
}

void ItemDataDistancePressureLine::configureBuilder(bool rebuild)
{
    VYOBezierConfig config = m_strokeParam.toBezierConfig();
    config.lineWidth = getLineWidth();
    // A rebuild draws at the present line width, while live drawing keeps the pen width stored in
    // the parameters. With a line width of 6 and a stored 4, drawing uses 4 and a rebuild uses 6;
    // a stored 0 gives 6 in both cases.
    if (rebuild)
        config.penWidth = getLineWidth();
    // Parameters that never carried a pen width still draw at the line's.
    if (!(config.penWidth > 0.0))
        config.penWidth = getLineWidth();
    config.reservedWidth = rebuild ? 0.0 : -1.0;
    config.fixedWidth = false;
    config.usePainterPath = false;
    m_builder->setConfig(config);
}

void ItemDataDistancePressureLine::feedBuilder(int first)
{
    // The total goes with each sample, so the builder can tell how far a sample is from the end.
    // Samples must therefore be stored before they are fed.
    const int count = m_points.size();
    for (int index = first; index < count; ++index) {
        const VyoXTabletPoint &sample = m_points.at(index);
        m_builder->addPoint(sample.x(), sample.y(), sample.pressure(), quint32(index), count);
    }
}

void ItemDataDistancePressureLine::updateView(bool keepPosition, const QPainterPath &pendingPath)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (!graphics || !outline || !view)
        return;
    if (!keepPosition)
        graphics->setPos(0, 0);
    // With a preview, only the areas of the new and the old preview are marked; without one, the
    // item's whole present rectangle is.
    QRectF dirty = pendingPath.controlPointRect();
    if (pendingPath.isEmpty())
        dirty = dirty.united(getBoundingRect());
    outline->setBoundingRect(isDashed() ? strokePath(m_centrePath, getLineWidth()).controlPointRect().united(dirty)
                                     : m_outlineRect.united(dirty));
    // The old preview is read before it is replaced, so that its area is repainted too. One from
    // (10, 10) to (18, 14) grows by the margin to (-2, -2) to (30, 26), which also covers the
    // pen's thickness.
    const QPainterPath held = view->getPendingPath();
    if (!held.isEmpty())
        dirty = dirty.united(held.controlPointRect().adjusted(-kPressureShapeMargin, -kPressureShapeMargin, kPressureShapeMargin,
                                                              kPressureShapeMargin));
    view->setPendingPath(pendingPath);
    view->setCentrePath(m_centrePath);
    outline->setShapePath(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin));
    setBoundingRect(dirty);
}

QList<QPointer<BaseItemData>> ItemDataDistancePressureLine::eraseByPath(QPointer<BoardControl> controller,
                                                                        const QPainterPath &eraserPath, bool &erased)
{
    // These early returns leave erased as the caller set it.
    if (m_points.isEmpty() || eraserPath.isEmpty() || !getGraphicsItem() || !controller)
        return {};
    const QVector<VyoXTabletPoint> samples = sceneSamples(true);
    QVector<QVector<VyoXTabletPoint>> runs;
    QVector<float> scales;
    bool firstInside = eraserPath.contains(samples.first().pos());
    // A pressure line is cut only at its samples, so an eraser that passes between two of them
    // does not split it. The other kind is also probed along its long segments.
    if (getItemType() == ItemTypePressureLine) {
        runs = pressureRuns(samples, eraserPath, scales, firstInside);
    } else {
        StrokeEraseWalk walk(eraserPath, kEraseStep, [&runs](const QVector<VyoXTabletPoint> &run) { runs.append(run); });
        // An eraser that takes nothing still hands back the whole stroke.
        if (!walk.walk(samples) && !firstInside)
            runs = {samples};
        // Fill also sets the size, so that each run has a scale to read below.
        scales.fill(0.0f, runs.size());
    }
    // A lone sample under the eraser leaves nothing, so the list is empty and erased alone reports
    // the change.
    if (samples.size() == 1 && firstInside) {
        erased = true;
        return {};
    }
    erased = firstInside;
    QList<QPointer<BaseItemData>> pieces;
    for (int run = 0; run < runs.size(); ++run) {
        ItemDataDistancePressureLine *piece = makePiece(controller, runs.at(run), scales.at(run));
        if (!piece)
            continue;
        // Only the stroke's real end keeps its tapered tip.
        if (run + 1 < runs.size()) {
            BezierStrokeParam param = piece->getBezierParam();
            param.setTipPointNumber(0);
            piece->setBezierParam(param);
        }
        pieces.append(piece);
    }
    // The pieces stand in for the whole stroke, so having any counts as a change, even a single
    // one that holds every sample.
    if (!pieces.isEmpty())
        erased = true;
    return pieces;
}

QVector<QVector<VyoXTabletPoint>> ItemDataDistancePressureLine::pressureRuns(const QVector<VyoXTabletPoint> &samples,
                                                                           const QPainterPath &eraserPath,
                                                                           QVector<float> &scales,
                                                                           bool &firstInside) const
{
    // Splits the samples into runs outside the eraser: of samples 0 to 5 with 2 and 3 inside, the
    // runs are 0, 1 and 4, 5. Each run gets one entry in scales, in the same order. There must be
    // at least one sample.
    QVector<QVector<VyoXTabletPoint>> runs;
    QVector<VyoXTabletPoint> run;
    float scale = 0.0f;
    firstInside = eraserPath.contains(samples.first().pos());
    if (!firstInside)
        run.append(samples.first());
    auto close = [&]() {
        // Neighbouring erased samples close the run more than once, and this keeps empty runs out.
        if (run.isEmpty())
            return;
        runs.append(run);
        scales.append(scale);
        run.clear();
        scale = 0.0f;
    };
    for (int index = 1; index < samples.size(); ++index) {
        if (eraserPath.contains(samples.at(index).pos())) {
            close();
            continue;
        }
        // Zero means that no scale has been taken yet. A run that begins at sample 0 gets its
        // scale from sample 1, and one that holds only sample 0 keeps zero.
        if (scale == 0.0f)
            scale = segmentWidthScale(index);
        run.append(samples.at(index));
    }
    // The run that reaches the end of the stroke has no erased sample after it to close it.
    close();
    return runs;
}

ItemDataDistancePressureLine *ItemDataDistancePressureLine::makePiece(QPointer<BoardControl> controller,
                                                                     const QVector<VyoXTabletPoint> &samples,
                                                                     float widthScale) const
{
    if (samples.isEmpty() || !controller)
        return nullptr;
    // The new item belongs to no one yet; it passes to the caller through the list that
    // eraseByPath returns.
    auto *piece = new ItemDataDistancePressureLine(getItemType(), controller->createItemId(),
                                                   controller->nextTopZValue(), getLineWidth(), getLineColor(),
                                                   getDashPattern());
    piece->setElementStatus(getElementStatus());
    BezierStrokeParam param = m_strokeParam;
    param.setPenWidth(getLineWidth());
    param.setBoardWidth(kPieceBoardWidth);
    if (getItemType() == ItemTypePressureLine)
        param.setFirstPointScale(widthScale);
    // The parameters go in before the first sample, since configuring the builder reads them.
    piece->setBezierParam(param);
    piece->startPoint(samples.first());
    // The first sample is already in. A run of one sample leaves an empty list here, which
    // addPoints ignores.
    piece->addPoints(samples.mid(1));
    // Comes last because it derives the centre line, hit outline and origin from the complete set
    // of samples.
    piece->updateGeometry();
    return piece;
}

} // namespace VyoPainterBase
