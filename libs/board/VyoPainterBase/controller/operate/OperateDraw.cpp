/*
 * Turns a press, its moves and its release into draw commands that share one command id. The press
 * stores the gesture's settings in members and sends the begin; a move passes its sample through
 * collectPoints, which filters, snaps or withholds it; the release sends the last points and the
 * end. Once the controller reports the stroke as recognised, moves and release drag the resulting
 * shape through nested drag operations instead. Shift is read from m_savedModifiers, so that
 * member must be updated before collectPoints runs.
 */
#include "OperateDraw.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardStrokeAcceleration.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataContorLine.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataRecoDragScal.h"
#include "VyoPainterBase/controller/operate/ShapeRecognizerHandler.h"
#include "touch/VyoTouch.h"

#include <QDateTime>

#include <cmath>

namespace VyoPainterBase {

namespace {

// 45 degrees as the snapping has always measured it.
const double kSnapStep = 0.78539815;
// Two snap steps, and below it four. Snapped angles are compared by magnitude, so the first stands
// for up and down alike and the second for a line drawn to the left.
const double kVertical = 1.5707963;
const double kHorizontal = 3.1415926;
// Drags closer to square than this snap onto the square.
const double kSquareSnap = 3.0;
// Item counts that are multiples of this trigger a report, as does a stroke of more samples than
// the limit below.
const quint64 kItemReportStep = 500;
const int kLargeStrokeSamples = 6000;

// Wraps a computed position as a sample stamped with the current time. Epoch milliseconds do not
// fit an int, so the stamp is a cut-down value and no absolute time.
VyoXTabletPoint madeSample(const QPointF &position)
{
    return VyoXTabletPoint(position, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

// Reduces the modifier mask to a bool, so that moveOperate can compare two masks for a change of
// Shift alone.
bool holdsShift(int modifiers)
{
    return modifiers & Qt::ShiftModifier;
}

} // namespace

OperateDraw::OperateDraw(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeDraw, params, option, controller)
{
}

// Defined here because the header only forward-declares ShapeRecognizerHandler, and unique_ptr
// needs the complete type to delete it.
OperateDraw::~OperateDraw() = default;

bool OperateDraw::isStroke() const
{
    return m_itemType == ItemTypeTraceLine || m_itemType == ItemTypePressureLine;
}

// True only when there is a view, so startOperate can use its view pointer without a further check
// wherever this holds.
bool OperateDraw::isDistancePressureBoard() const
{
    const BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    return view && view->isSupportDistancePressLine();
}

// Looks the item up on first use and keeps it in a QPointer. A failed lookup is not remembered,
// and a destroyed item clears the pointer, so in both cases the next call asks the controller
// again.
BaseItemData *OperateDraw::item()
{
    if (!m_item && controller())
        m_item = controller()->getItemData(m_itemId);
    return m_item.data();
}

// The gesture's draw commands are made here, under the same command id. The result is null when no
// draw command could be made, so callers test it.
std::shared_ptr<CommandDraw> OperateDraw::makeDraw()
{
    return std::dynamic_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, getCommandId()));
}

// Stamps the command with m_savedModifiers and not with the record's own modifiers. moveOperate
// relies on this to send a Shift change under the old state. Option 1 is set only for live
// commands.
void OperateDraw::send(const std::shared_ptr<CommandDraw> &command, const OperateDataDraw &record, bool live)
{
    if (!command)
        return;
    command->setUnconfirmed(record.isUnconfirmed());
    command->setKeyboardModifiers(Qt::KeyboardModifiers(m_savedModifiers));
    if (live)
        command->setOption(1);
    sendCommand(command);
}

// Copies the item's settings out of the press record, since later steps read them from the
// members, then sends the begin command and arms the recogniser for strokes.
void OperateDraw::startOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDraw *>(&base);
    if (!record || record->getOperateType() != OperateTypeDraw || !controller())
        return;
    BoardViewFace *view = controller()->getViewFace();
    m_speedUp = view && view->getSetting(QStringLiteral("speedUpStart"), false).toBool();
    controller()->setContextChanged(true);
    m_savedModifiers = record->getKeyboardModifiers();
    m_itemType = record->getItemType();
    m_itemId = record->getItemId();
    m_zValue = record->getZValue();
    m_width = record->getWidth();
    m_color = record->getColor();
    m_dashPattern = record->getDashPattern();
    const VyoXTabletPoint sample = record->getSample();
    m_startPoint = sample.pos();
    // Thinning measures from the press, so a move that follows too soon is already dropped.
    m_lastKeptTime = quint32(sample.timestamp());

    if (view)
        m_sampler.attachView(view->painter(), view->getDpi());
    const std::shared_ptr<CommandDraw> begin = makeDraw();
    if (!begin)
        return;
    if (m_itemType == ItemTypeTraceLine) {
        if (isDistancePressureBoard())
            begin->setBezierParam(view->localConfigToconfig(false));
        BoardStrokeAcceleration *accelerate = controller()->getStrokeAccelerate();
        // Only solid trace lines are accelerated; stopAcceleration tests the same item type and
        // empty dash pattern.
        if (m_dashPattern.isEmpty() && accelerate && view) {
            const QGraphicsView *widget = view->painter();
            // The accelerator takes a global screen position: scene to viewport, viewport to
            // screen, then multiplied by the dpi factor if the view adapts to high dpi.
            QPointF global = widget->viewport()->mapToGlobal(widget->mapFromScene(m_startPoint));
            if (view->isHighDpiAdaptive())
                global *= view->getDpi();
            accelerate->applyHiteVisionSDKAccelerate(global.toPoint());
            accelerate->applyKtcAccelerate(!VyoTouch::hasPainterAccelerate() || m_speedUp);
        }
    } else if (m_itemType == ItemTypePressureLine && isDistancePressureBoard()) {
        begin->setBezierParam(view->localConfigToconfig(true));
    }
    begin->initBegin(m_itemType, sample, m_itemId, m_zValue, m_width, m_color, m_dashPattern, true);
    send(begin, *record, true);
    // Arming comes after the begin is sent, because armRecognizer needs the item the controller
    // holds under m_itemId.
    if (isStroke())
        armRecognizer(record->getView());
    markerStep(0);
}

// Without an item no recognition id is created. moveOperate and endOperate test that id for null
// before they ask whether a shape was recognised.
void OperateDraw::armRecognizer(VyoPainter *view)
{
    m_recognizer = std::make_unique<ShapeRecognizerHandler>(view, controller());
    if (BaseItemData *stroke = item()) {
        m_recognitionId = controller()->createItemId();
        m_recognizer->setCurrentStroke(stroke, m_recognitionId, getCommandId());
    }
}

// Handles the cases in a fixed order: text, then a recognised shape, then ordinary points. The
// first two return early, so they never reach the point commands.
void OperateDraw::moveOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDraw *>(&base);
    if (!record || record->getOperateType() != OperateTypeDraw)
        return;
    const int modifiers = record->getKeyboardModifiers();
    // Remembers the last sample taken without Shift; collectPoints borrows its pressure for
    // straight pressure-line segments.
    if (!holdsShift(modifiers))
        m_lastPlainSample = record->getSample();
    if (m_itemType == ItemTypeText) {
        m_text = record->getText();
        if (const std::shared_ptr<CommandDraw> text = makeDraw()) {
            // Each text move sends the whole current text, not a difference from the previous one.
            text->initText(m_itemId, m_text);
            text->setOption(1);
            sendCommand(text);
        }
        markerStep(1);
        return;
    }
    // From recognition on, the pen resizes the shape and adds no more points to the stroke.
    if (controller() && !m_recognitionId.isNull() && controller()->isShapeRecognized(m_recognitionId)) {
        dragShape(record->getSample().pos());
        markerStep(1);
        return;
    }
    // A distance-pressure stroke marks each change of Shift with the sample
    // twice, under the modifiers from before the change.
    if (isStroke() && isDistancePressureBoard() && holdsShift(modifiers) != holdsShift(m_savedModifiers)) {
        if (const std::shared_ptr<CommandDraw> change = makeDraw()) {
            change->initPoints(m_itemId, m_itemType, {record->getSample(), record->getSample()});
            send(change, *record, false);
        }
    }
    // Must stand between the two sends: the Shift change above goes out under the old modifiers,
    // while collectPoints below reads the new ones.
    m_savedModifiers = modifiers;
    const QVector<VyoXTabletPoint> points = collectPoints(*record, modifiers, false);
    // Empty means the sample was filtered out, thinned away or only previewed. Nothing is sent
    // then, and neither recogniser nor marker advances.
    if (points.isEmpty())
        return;
    if (const std::shared_ptr<CommandDraw> move = makeDraw()) {
        move->initPoints(m_itemId, m_itemType, points);
        send(move, *record, true);
    }
    if (m_recognizer)
        m_recognizer->distanceFromStart(points.last().pos());
    markerStep(1);
}

// Finishes either the recognised shape's drag or the stroke itself. An unrecognised gesture sends
// its end command even when the release brings no final sample or no points are left of it.
void OperateDraw::endOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDraw *>(&base);
    if (!record || record->getOperateType() != OperateTypeDraw)
        return;
    if (controller() && !m_recognitionId.isNull() && controller()->isShapeRecognized(m_recognitionId)) {
        // Disarmed before the drag is closed, so that a later drag would again begin by noting its
        // reference position.
        m_dragArmed = false;
        endShapeDrag();
        markerStep(2);
        reportLargeStroke();
        return;
    }
    if (record->hasFinalSample()) {
        // A pen stroke released with Shift still held ends as if Shift were up.
        const int modifiers = m_itemType == ItemTypeTraceLine ? record->getKeyboardModifiers() & ~Qt::ShiftModifier
                                                               : m_savedModifiers;
        // Stored before collectPoints, which takes Shift from the member. For types other than the
        // trace line this keeps the modifiers of the last handled move.
        m_savedModifiers = modifiers;
        const QVector<VyoXTabletPoint> points = collectPoints(*record, modifiers, true);
        if (!points.isEmpty()) {
            if (const std::shared_ptr<CommandDraw> last = makeDraw()) {
                last->initPoints(m_itemId, m_itemType, points);
                send(last, *record, true);
            }
        }
    }
    if (const std::shared_ptr<CommandDraw> end = makeDraw()) {
        end->initEnd(m_itemId, m_itemType, record->getText());
        send(end, *record, true);
    }
    if (m_recognizer)
        m_recognizer->stopTimer();
    trackEvent(VyoEventDrawFinished, {{QStringLiteral("itemType"), uint(m_itemType)}});
    if (m_itemType == ItemTypeTraceLine && m_dashPattern.isEmpty())
        stopAcceleration();
    markerStep(2);
    reportLargeStroke();
}

// Adds the sample to the local item and repaints it, but returns no points, so the caller sends no
// command while Shift is held.
QVector<VyoXTabletPoint> OperateDraw::strokePreview(const VyoXTabletPoint &sample, bool pen)
{
    if (pen)
        stopAcceleration();
    BaseItemData *stroke = item();
    if (stroke && controller()) {
        stroke->addPoint(sample);
        const BoardViewFace *view = controller()->getViewFace();
        // The sampler works in device pixels: on a high-dpi view the global position is converted,
        // otherwise it is just rounded to whole pixels.
        m_sampler.setStartPoint(view && view->isHighDpiAdaptive() ? m_sampler.toDevicePoint(sample.globalPos())
                                                                   : sample.globalPos().toPoint());
        // The bounds are read and marked dirty before they are cleared, so the flush below covers
        // the area the stroke takes up.
        controller()->addDirtyRect(stroke->getBoundingRect());
        stroke->clearBoundingRect();
    }
    if (controller())
        controller()->flushDirtyRect();
    return {};
}

// Decides which points a sample contributes, by item type; an empty result tells the caller to
// send nothing. Both callers store the modifiers in m_savedModifiers first, so shift matches
// recordModifiers here.
QVector<VyoXTabletPoint> OperateDraw::collectPoints(const OperateDataDraw &record, int recordModifiers, bool final)
{
    VyoXTabletPoint p = record.getSample();
    const bool shift = holdsShift(m_savedModifiers);
    switch (m_itemType) {
    case ItemTypeTraceLine: {
        if (shift && !final)
            return strokePreview(p, true);
        BaseItemData *stroke = item();
        const QVector<VyoXTabletPoint> points = stroke ? stroke->filterPoint(p, m_savedModifiers)
                                                       : QVector<VyoXTabletPoint>();
        // Points of the release are not thinned, so the stroke's end is not lost for coming too
        // soon after the last kept sample.
        return !final && isDistancePressureBoard() ? thinByTime(points) : points;
    }
    case ItemTypePressureLine: {
        if (shift && !final) {
            // A segment drawn with Shift takes the pressure from before Shift went down, so
            // changes of pressure during the drag do not alter it.
            p.setPressure(m_lastPlainSample.pressure());
            return strokePreview(p, false);
        }
        BaseItemData *stroke = item();
        if (!stroke)
            return {};
        // Released with Shift held: the end point bypasses filterPoint and thinning and goes out
        // as the single point that completes the segment.
        if (final && holdsShift(recordModifiers)) {
            p.setPressure(m_lastPlainSample.pressure());
            return {p};
        }
        const QVector<VyoXTabletPoint> points = stroke->filterPoint(p, m_savedModifiers);
        return isDistancePressureBoard() ? thinByTime(points) : points;
    }
    case ItemTypeRectangle:
    case ItemTypeEllipse:
    case ItemTypeTaskGood:
    case ItemTypeCircle: {
        if (shift)
            return {madeSample(squarePoint(p.pos()))};
        const double dx = p.x() - m_startPoint.x();
        const double dy = p.y() - m_startPoint.y();
        if (m_itemType == ItemTypeCircle) {
            // The smaller side wins and the drag's direction is kept: from (0,0) to (30,-50) the
            // corner becomes (30,-30).
            const double side = qMin(std::abs(dx), std::abs(dy));
            p.setX(dx > 0 ? m_startPoint.x() + side : m_startPoint.x() - side);
            p.setY(dy > 0 ? m_startPoint.y() + side : m_startPoint.y() - side);
        } else if (std::abs(std::abs(dx) - std::abs(dy)) < kSquareSnap) {
            // The height decides, so only x moves. From (0,0) to (100,98) the sides differ by 2,
            // less than 3, and the corner becomes (98,98); at (100,90) it stays free.
            const double side = std::abs(dy);
            p.setX(m_startPoint.x() > p.x() ? m_startPoint.x() - side : m_startPoint.x() + side);
            p.setY(m_startPoint.y() > p.y() ? m_startPoint.y() - side : m_startPoint.y() + side);
        }
        return {p};
    }
    case ItemTypeSimpleLine:
        if (shift)
            return {madeSample(snappedLinePoint(p.pos()))};
        return {p};
    // Other types take the sample as it is.
    default:
        return {p};
    }
}

// Keeps a sample only if more than kThinningMs passed since the last kept one, which may come from
// an earlier move. After one kept at 1000, 1017 is dropped and 1018 kept, and the next is measured
// from 1018.
QVector<VyoXTabletPoint> OperateDraw::thinByTime(const QVector<VyoXTabletPoint> &samples)
{
    QVector<VyoXTabletPoint> kept;
    for (const VyoXTabletPoint &sample : samples) {
        const quint32 stamp = quint32(sample.timestamp());
        // Unsigned subtraction stays right when the stamp wraps: from 4294967290 to 20 the
        // difference is 26.
        if (stamp - m_lastKeptTime > kThinningMs) {
            kept.append(sample);
            m_lastKeptTime = stamp;
        }
    }
    return kept;
}

// With Shift the longer side wins, unlike the plain circle: from (0,0) to (30,-50) the corner
// becomes (50,-50).
QPointF OperateDraw::squarePoint(const QPointF &point) const
{
    const double side = qMax(std::abs(point.x() - m_startPoint.x()), std::abs(point.y() - m_startPoint.y()));
    return QPointF(m_startPoint.x() < point.x() ? m_startPoint.x() + side : m_startPoint.x() - side,
                   m_startPoint.y() < point.y() ? m_startPoint.y() + side : m_startPoint.y() - side);
}

// Moves the line's end onto the nearest multiple of 45 degrees, without going beyond the box
// spanned by the start and the pen.
QPointF OperateDraw::snappedLinePoint(const QPointF &point) const
{
    // Already vertical, or still at the start point: there is nothing to snap.
    if (point.x() == m_startPoint.x())
        return point;
    const double dx = point.x() - m_startPoint.x();
    const double dy = point.y() - m_startPoint.y();
    double angle = std::atan2(dy, dx);
    // Rounds to the nearest step; negative angles are mirrored because trunc cuts toward zero. A
    // drag of (100,60) is about 0.54 rad or 0.69 steps, which gives 1 step; (100,40) is about 0.48
    // steps and gives 0.
    angle = angle >= 0 ? std::trunc(0.5 + angle / kSnapStep) * kSnapStep
                       : -std::trunc(0.5 - angle / kSnapStep) * kSnapStep;
    // The snapped angles are multiples of the rounded step: compare loosely.
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    // The axes are handled apart because the tangent is huge near the vertical and zero or nearly
    // so near the horizontal, which would spoil the divisions below.
    if (near(std::abs(angle), kVertical))
        return QPointF(m_startPoint.x(), point.y());
    if (near(angle, 0.0) || near(std::abs(angle), kHorizontal))
        return QPointF(point.x(), m_startPoint.y());
    const double slope = std::tan(angle);
    // Each offset is capped by the actual drag. For (100,60) at 45 degrees the slope is about 1,
    // so x shrinks to 60 and y stays at 60.
    const double offsetX = std::abs(dy / slope) > std::abs(dx) ? dx : dy / slope;
    const double offsetY = std::abs(dx * slope) > std::abs(dy) ? dy : dx * slope;
    return m_startPoint + QPointF(offsetX, offsetY);
}

// Reverts what startOperate applied. It can run many times in a gesture, as each previewed Shift
// move of a trace line calls it.
void OperateDraw::stopAcceleration()
{
    if (m_itemType != ItemTypeTraceLine || !m_dashPattern.isEmpty() || !controller())
        return;
    if (BoardStrokeAcceleration *accelerate = controller()->getStrokeAccelerate()) {
        accelerate->revertAccelerate();
        accelerate->applyKtcAccelerate(false);
    }
}

// Runs the marker operation for the current item: stage 0 at the press, 1 on moves, 2 at the
// release. Without an item the step is skipped.
void OperateDraw::markerStep(int stage)
{
    BaseItemData *shape = item();
    if (!shape || !controller())
        return;
    OperateDataContorLine marker(m_markerParams, stage);
    marker.setItem(shape);
    controller()->executeOperate(marker);
}

// Runs one stage of the nested drag. All stages use m_dragParams, which ties them to one
// operation, so it must be set before the start stage.
void OperateDraw::runDrag(int stage, BaseItemData *shape,
                          const std::function<void(OperateDataRecoDragScal &)> &fill)
{
    OperateDataRecoDragScal drag(m_dragParams, stage);
    drag.setItems({shape});
    drag.setReport(false);
    // Called after setItems, because the scaling callers read drag.getItems().
    fill(drag);
    controller()->executeOperate(drag);
}

// Works in phases over successive moves: the first notes the pen position, the following ones wait
// until the pen has left it, one starts the drag, and the rest resize the shape.
void OperateDraw::dragShape(const QPointF &pen)
{
    // The recognised shape stands under the stroke's id now.
    m_item = controller()->getItemData(m_itemId);
    BaseItemData *shape = m_item.data();
    if (!shape)
        return;
    if (!m_dragArmed) {
        stopAcceleration();
        m_dragArmed = true;
        m_dragReference = pen;
        return;
    }
    if (!m_dragStarted) {
        // Measured in a straight line from the reference: a distance of exactly 5 does not yet
        // start the drag.
        if (QLineF(m_dragReference, pen).length() <= kDragStart)
            return;
        m_dragStarted = true;
        m_dragAnchor = pen;
        // The drag gets an operate id of its own, separate from the drawing gesture's.
        m_dragParams = controller()->nextOperateId();
        runDrag(RecordStart, shape, [this](OperateDataRecoDragScal &drag) { drag.setPoint(m_dragAnchor); });
        // Closes the marker step that was running for the stroke and opens a new one for the
        // shape's drag.
        markerStep(2);
        markerStep(0);
        return;
    }
    if (shape->getItemType() == ItemTypeSimpleLine) {
        runDrag(RecordMove, shape, [pen](OperateDataRecoDragScal &drag) { drag.setPoint(pen); });
        // For a line the anchor moves along with the pen, so endShapeDrag can commit the last
        // position.
        m_dragAnchor = pen;
        return;
    }
    const QRectF box = QPolygonF(shape->getScenePoints()).boundingRect();
    const QPointF centre = box.center();
    // An anchor level with the centre on one axis says nothing about that
    // axis: the other alone sets the scale, and level on both sets none.
    double scale = qInf();
    // The smaller ratio of both axes is taken. With centre (100,100), anchor (150,140) and pen
    // (160,160) the ratios are 1.2 and 1.5, so the scale is 1.2. The anchor stays where the drag
    // began.
    if (m_dragAnchor.x() != centre.x())
        scale = qMin(scale, (pen.x() - centre.x()) / (m_dragAnchor.x() - centre.x()));
    if (m_dragAnchor.y() != centre.y())
        scale = qMin(scale, (pen.y() - centre.y()) / (m_dragAnchor.y() - centre.y()));
    if (qIsInf(scale))
        return;
    runDrag(RecordMove, shape, [scale](OperateDataRecoDragScal &drag) { drag.setScaleItems(scale, drag.getItems()); });
    // Kept for the release, which commits this scale without looking at the pen again.
    m_lastScale = scale;
    markerStep(1);
}

// Commits the last line position or scale if the drag had started. A pen that never passed the
// start distance resizes nothing, and only the end of the recognised shape is tracked.
void OperateDraw::endShapeDrag()
{
    m_item = controller()->getItemData(m_itemId);
    BaseItemData *shape = m_item.data();
    if (!shape)
        return;
    const QMap<QString, QVariant> usage{{QStringLiteral("itemType"), uint(shape->getItemType())}};
    if (m_dragStarted) {
        const bool line = shape->getItemType() == ItemTypeSimpleLine;
        runDrag(RecordEnd, shape, [this, line](OperateDataRecoDragScal &drag) {
            if (line)
                drag.setPoint(m_dragAnchor);
            else
                drag.setScaleItems(m_lastScale, drag.getItems());
            drag.setCommit(true);
        });
        m_lastScale = 0.0;
        m_dragStarted = false;
        trackEvent(VyoEventShapeResize, usage);
    }
    trackEvent(VyoEventRecognizedShapeEnd, usage);
    // Comes last, as the controller lists the gesture as recognised until this call.
    controller()->clearShapeRecognized(m_recognitionId);
}

// Tracks board statistics after a trace line. A stroke that has become a shape of another type is
// left out by the type check.
void OperateDraw::reportLargeStroke()
{
    BaseItemData *stroke = item();
    if (!stroke || stroke->getItemType() != ItemTypeTraceLine || !controller())
        return;
    const quint64 items = controller()->getBlackBoardItemCount();
    const int samples = stroke->getPoints().size();
    // The lower bound keeps a count of 0 out, since 0 is also a multiple of 500. Counts of 500 and
    // 1000 report, 501 does not, unless the stroke has more than 6000 samples.
    if (!((items >= kItemReportStep && items % kItemReportStep == 0) || samples > kLargeStrokeSamples))
        return;
    const BoardViewFace *view = controller()->getViewFace();
    const QPointer<VyoDataMngr> dataMngr = controller()->getDataMngr();
    // Without a view or data manager the visible count is reported as 0.
    const int shown = view && dataMngr ? dataMngr->getItemsInRect(view->getVisibleSceneRect(), false, true).size() : 0;
    trackEvent(VyoEventLargeStroke, {
                                        {QStringLiteral("point_amount"), samples},
                                        {QStringLiteral("item_amount"), items},
                                        {QStringLiteral("picture_sumpx"), controller()->getBlackBoardPictureNum()},
                                        {QStringLiteral("page_number"), view ? view->getValidScenePageNumber() : 0},
                                        {QStringLiteral("show_item_amount"), shown},
                                    });
}

// Each link to the tracker may be null; the event is then dropped without effect on the drawing.
void OperateDraw::trackEvent(int type, const QMap<QString, QVariant> &values)
{
    const QPointer<VyoInterfaceMngr> manager = controller() ? controller()->getInterfaceMngr() : nullptr;
    if (VyoMix *mix = manager ? manager->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(type), values);
}

} // namespace VyoPainterBase
