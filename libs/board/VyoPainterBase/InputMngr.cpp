/*
 * Turns gesture points into board operations according to the paint mode. A press takes an
 * operation id from the controller, and the moves and release that follow send records under that
 * id: strokes and marks look it up by point id in m_strokes, while erasing keeps a single one in
 * m_eraserOperation. Selection and text gestures go to the view control or the text editor
 * instead. The last point is shared by all modes to skip moves within one pixel, and losing focus
 * finishes whatever is still under way.
 */
#include "InputMngr.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"
#include "VyoPainterBase/model/BoardStrokeAcceleration.h"
#include "VyoPainterBase/viewbase/BoardPointerFace.h"

#include <QDebug>
#include <QMap>
#include <QMouseEvent>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The mark picture each mark mode places.
const QMap<int, int> kMarkKinds{{PaintModeMarkRight, 200}, {PaintModeMarkWrong, 201}, {PaintModeMarkHalfRight, 202}};

// The input manager's press, move and release for the modes that map one
// gesture stage to one call.
struct StageRoute {
    void (InputMngr::*press)(const VyoXGesturePoint &);
    void (InputMngr::*move)(const VyoXGesturePoint &);
    void (InputMngr::*release)(const VyoXGesturePoint &);
};
// A task stroke has its own press but shares the pen's move and release, which works because both
// presses store their operation in m_strokes.
const QMap<int, StageRoute> kStageRoutes{
    {PaintModeText, {&InputMngr::mousePressText, &InputMngr::mouseMoveText, &InputMngr::mouseReleaseText}},
    {PaintModeErase, {&InputMngr::mousePressErase, &InputMngr::mouseMoveErase, &InputMngr::mouseReleaseErase}},
    {PaintModeTaskStroke, {&InputMngr::mousePressTaskStroke, &InputMngr::mouseMoveDraw, &InputMngr::mouseReleaseDraw}},
};

const quint8 kErasing = 1;

} // namespace

InputMngr::InputMngr(VyoGraphicsScene *scene, BoardPointerFace *view, VyoViewControl *control)
    : m_scene(scene)
    , m_view(view)
    , m_control(control)
{
}

InputMngr::~InputMngr()
{
    // The guarded pointer is null if the editor has already been destroyed elsewhere, and deleting
    // null does nothing.
    delete m_textEdit.data();
    m_strokes.clear();
}

// Creates the editor on first use, and again if it has been destroyed. Without a view the result
// is null, so callers must check it.
QPointer<VyoTextEdit> InputMngr::getTextEdit()
{
    if (!m_textEdit && m_view)
        m_textEdit = new VyoTextEdit(controller(), m_view.get());
    return m_textEdit;
}

void InputMngr::endTextEditing()
{
    const QPointer<VyoTextEdit> editor = getTextEdit();
    if (editor && editor->isEditing())
        editor->terminateEdit();
}

// Reads m_textEdit directly, so asking does not create an editor.
bool InputMngr::isEditingText() const
{
    return m_textEdit && m_textEdit->isEditing();
}

void InputMngr::setTextPrompt(const QString &prompt)
{
    if (const QPointer<VyoTextEdit> editor = getTextEdit())
        editor->setTextPrompt(prompt);
}

BoardTextEditor *InputMngr::editorOf(const VyoXUuid &itemId) const
{
    return isEditingText() && m_textEdit->getItemId() == itemId ? m_textEdit.data() : nullptr;
}

// Picks the item type for a new stroke from the line settings, the keys held and the device. A
// solid trace line drawn with a tablet in a pressure view becomes a pressure line; with Shift
// held, or with another line style, it stays a trace line.
int InputMngr::itemTypeFor(const LineParam &param, Qt::KeyboardModifiers modifiers, bool pressureView,
                           const VyoXGesturePoint &point)
{
    int type = param.lineType();
    // This comes before the pressure test, which accepts only trace lines, so with Alt held the
    // circle is not turned back into a pressure line.
    if ((type == ItemTypeTraceLine || type == ItemTypePressureLine) && modifiers.testFlag(Qt::AltModifier)) {
        qInfo() << "draw circle when alt-key pressed";
        type = ItemTypeCircle;
    }
    const bool pressurePoint = point.isPressureLine() || point.deviceType() == VyoXGesturePoint::Tablet;
    if (pressureView && pressurePoint && type == ItemTypeTraceLine && param.lineStyle() == LineStyleSolid
        && !modifiers.testFlag(Qt::ShiftModifier))
        type = ItemTypePressureLine;
    return type;
}

QPointer<VyoController> InputMngr::controller() const
{
    return m_scene ? m_scene->getController() : nullptr;
}

// Finds the graphics object of a stroke in progress through its item id. The result is null when
// the board, the item data or its graphics item is missing, or when that item is not a
// QGraphicsObject.
QGraphicsObject *InputMngr::strokeView(quint64 id) const
{
    const QPointer<VyoController> board = controller();
    const QPointer<BaseItemData> stroke = board ? board->getItemData(m_strokes.value(id).itemId) : nullptr;
    QGraphicsItem *item = stroke ? stroke->getGraphicsItem() : nullptr;
    return item ? item->toGraphicsObject() : nullptr;
}

VyoPainter *InputMngr::viewPainter() const
{
    return m_view ? m_view->painter() : nullptr;
}

// The control is withheld when there is no view, so a non-null result also tells the caller that
// m_view can be used.
QPointer<VyoViewControl> InputMngr::viewControl() const
{
    return m_view ? m_control : nullptr;
}

QPointF InputMngr::scenePos(const VyoXGesturePoint &point) const
{
    // Without a view there is nothing to convert with, and the global position is used unchanged.
    return m_view ? m_view->transPtFromGesture2Scene(point) : point.globalPos();
}

VyoXTabletPoint InputMngr::sampleOf(const VyoXGesturePoint &point) const
{
    VyoXTabletPoint sample(scenePos(point), int(point.timestamp()), QPointF(point.globalPos().toPoint()));
    sample.setPressure(point.pressure());
    return sample;
}

// Compares positions rounded to whole pixels: (10.2, 5.4) and (9.8, 5.1) both give (10, 5) and
// count as the same.
bool InputMngr::samePixel(const VyoXGesturePoint &point) const
{
    return point.globalPos().toPoint() == m_lastPoint.globalPos().toPoint();
}

int InputMngr::modifiers() const
{
    return m_view ? int(m_view->queryModifiers()) : 0;
}

void InputMngr::send(OperateDataBase &record)
{
    if (const QPointer<VyoController> board = controller())
        board->executeOperate(record);
}

// Registers the stroke under its point id, replacing an entry left from an earlier press of that
// id. The item id stays empty until the caller creates the item. Without a controller nothing is
// stored and the returned operation is marked as none.
OperateParams InputMngr::startOperation(const VyoXGesturePoint &point)
{
    const QPointer<VyoController> board = controller();
    if (!board)
        return OperateParams(false);
    const OperateParams operation = board->nextOperateId();
    m_strokes.insert(point.id(), {operation, sampleOf(point), point.globalPos(), VyoXUuid()});
    return operation;
}

OperateParams InputMngr::operationFor(const VyoXGesturePoint &point) const
{
    const auto stroke = m_strokes.constFind(point.id());
    // An id without a press gets the same marked operation that startOperation returns when there
    // is no controller.
    return stroke == m_strokes.constEnd() ? OperateParams(false) : stroke->operation;
}

QPointF InputMngr::lastValidGlobalPos(const VyoXGesturePoint &point) const
{
    const auto stroke = m_strokes.constFind(point.id());
    // An unknown id falls back to the last point seen by the manager, whichever pointer it came
    // from.
    return stroke == m_strokes.constEnd() ? m_lastPoint.globalPos() : stroke->lastGlobal;
}

// Pen strokes

void InputMngr::mousePressDraw(const VyoXGesturePoint &point)
{
    // Set before the early return because focusOut reads it to decide whether strokes have to be
    // ended.
    m_currentOperation = OperateTypeDraw;
    m_lastPoint = point;
    const QPointer<VyoController> board = controller();
    if (!m_view || !board)
        return;
    const LineParam param = m_view->painter()->getLineParam();
    const int mods = modifiers();
    const int itemType = itemTypeFor(param, Qt::KeyboardModifiers(mods), m_view->getIsPressureLine(), point);
    // This must run before the item id is stored below, since it creates the entry that holds
    // both.
    const OperateParams operation = startOperation(point);
    OperateDataDraw record(viewPainter(), operation, 0);
    record.setUnconfirmed(!point.isConfirmed());
    const VyoXTabletPoint sample = sampleOf(point);
    record.setSample(sample);
    record.setKeyboardModifiers(mods);
    const QVector<qreal> dashes = board->getLineStyleData(param.lineStyle(), param.lineWidth());
    const VyoXUuid itemId = board->createItemId();
    // Completes the entry so that strokeView can find the item while the stroke is being drawn.
    m_strokes[point.id()].itemId = itemId;
    record.setItem(itemType, itemId, board->nextTopZValue(), param.lineWidth(), param.lineColor(), dashes);
    send(record);
}

void InputMngr::mouseMoveDraw(const VyoXGesturePoint &point)
{
    // The last point is not updated here, so slow movement adds up until it reaches another pixel
    // and is then sent.
    if (samePixel(point))
        return;
    const auto stroke = m_strokes.find(point.id());
    if (stroke != m_strokes.end()) {
        const VyoXTabletPoint sample = sampleOf(point);
        // This is a reference into the entry, so the comparison and the log must come before
        // lastSample is overwritten.
        const VyoXTabletPoint &previous = stroke->lastSample;
        // A jump is only reported; the sample is still sent as part of the stroke.
        if (std::abs(sample.x() - previous.x()) > kJumpLimit || std::abs(sample.y() - previous.y()) > kJumpLimit) {
            qInfo() << "exception draw point : previousPt" << stroke->lastGlobal << previous.pos() << "current pt "
                    << point.globalPos() << sample.pos();
        }
        OperateDataDraw record(viewPainter(), stroke->operation, 1);
        record.setUnconfirmed(!point.isConfirmed());
        record.setSample(sample);
        record.setKeyboardModifiers(modifiers());
        // The entry is brought up to date before the record goes out, so the iterator is no longer
        // needed while the controller runs.
        stroke->lastSample = sample;
        stroke->lastGlobal = point.globalPos();
        send(record);
    }
    m_lastPoint = point;
}

void InputMngr::mouseReleaseDraw(const VyoXGesturePoint &point)
{
    // The operation is looked up first because the entry that holds it is removed before the
    // record is sent.
    OperateDataDraw record(viewPainter(), operationFor(point), 2);
    record.setUnconfirmed(!point.isConfirmed());
    record.setFinalSample(sampleOf(point));
    record.setKeyboardModifiers(modifiers());
    // The id's stroke is over: a later press of the id starts afresh.
    m_strokes.remove(point.id());
    send(record);
}

void InputMngr::mousePressTaskStroke(const VyoXGesturePoint &point)
{
    m_lastPoint = point;
    const QPointer<VyoController> board = controller();
    if (!m_view || !board)
        return;
    const LineParam param = m_view->painter()->getLineParam();
    OperateDataDraw record(viewPainter(), startOperation(point), 0);
    record.setSample(sampleOf(point));
    const VyoXUuid itemId = board->createItemId();
    // The item type is fixed and no dash pattern is passed, so the line type and line style in the
    // settings play no part here.
    record.setItem(ItemTypeTaskGood, itemId, board->nextTopZValue(), param.lineWidth(), param.lineColor(), {});
    send(record);
    // Set once the stroke has been sent, so that focusOut ends it like a pen stroke.
    m_currentOperation = OperateTypeDraw;
}

// Selection

void InputMngr::selectPress(const VyoXGesturePoint &point, bool lasso)
{
    m_currentOperation = 0;
    m_lastPoint = point;
    m_operating = true;
    if (isEditingText()) {
        // A press inside the editor is not a selection press. A press outside ends the text and
        // still goes on to select, unlike in text mode, where such a press does nothing more.
        if (m_textEdit->containsScenePoint(scenePos(point)))
            return;
        m_textEdit->terminateEdit();
    }
    if (const QPointer<VyoViewControl> control = viewControl())
        control->onPress(point, lasso);
}

void InputMngr::selectMove(const VyoXGesturePoint &point, bool lasso)
{
    if (samePixel(point))
        return;
    m_lastPoint = point;
    if (const QPointer<VyoViewControl> control = viewControl())
        control->onMove(point, lasso);
}

void InputMngr::selectRelease(const VyoXGesturePoint &point, bool lasso)
{
    m_operating = false;
    // While a text is being edited the control was not given the press, so it is not given the
    // release either.
    if (isEditingText())
        return;
    if (const QPointer<VyoViewControl> control = viewControl())
        control->onRelease(point, lasso);
}

// Text

void InputMngr::mousePressText(const VyoXGesturePoint &point)
{
    m_operating = true;
    m_currentOperation = 0;
    m_lastPoint = point;
    // Cleared on each press, as mouseMoveText and mouseReleaseText use it to tell a gesture that
    // began on a text item. The checks below run in a fixed order: open editor, menu, current
    // selection, text under the point, empty space.
    m_pressedOnItem = false;
    const QPointF p = scenePos(point);
    const QPointer<VyoTextEdit> editor = getTextEdit();
    if (editor && editor->isEditing()) {
        if (editor->isEditingAt(p) || editor->containsScenePoint(p)) {
            editor->mousePressAt(p);
            return;
        }
        // The press that ends a text is not the start of another one.
        editor->terminateEdit();
        return;
    }
    const QPointer<VyoViewControl> control = viewControl();
    if (!control)
        return;
    // The flag stays false for a menu press, so the move and release test the menu again before
    // they pass the point on.
    if (control->isPointOnMenu(p)) {
        selectPress(point, false);
        return;
    }
    if (control->isPointInSelection(p)) {
        const QList<QPointer<BaseItemData>> selected = control->getSelectedItemsInOrder();
        // One unlocked item can be dragged from here. With several items, or a locked one, the
        // press does nothing and the selection stays.
        if (selected.size() == 1 && selected.first() && !selected.first()->isLocked()) {
            control->pressOnItem(selected.first(), point);
            m_pressedOnItem = true;
        }
        return;
    }
    // Reached only outside the current selection, so a press on selected items does not lose them.
    control->clearSelection();
    BaseItemData *hit = textItemAt(p, true);
    if (!hit) {
        // Empty space: a new text starts here.
        if (editor) {
            // m_view is set at this point, because viewControl returns null without it.
            editor->applyTextParam(m_view->getTextParam());
            editor->startEditing(p, m_scene && m_scene->isShowMenuWhenInsertText());
        }
        return;
    }
    // A locked text is selected but not pressed, so the moves that follow cannot drag it.
    if (hit->isLocked()) {
        control->setSelectedItems({hit}, true);
        return;
    }
    control->pressOnItem(hit, point);
    m_pressedOnItem = true;
}

void InputMngr::mouseMoveText(const VyoXGesturePoint &point)
{
    if (samePixel(point))
        return;
    const QPointF p = scenePos(point);
    // Uses m_textEdit itself, since a move has no reason to create an editor.
    if (m_textEdit && (m_textEdit->isEditingAt(p) || m_textEdit->containsScenePoint(p))) {
        m_textEdit->mouseMoveAt(p);
        return;
    }
    const QPointer<VyoViewControl> control = viewControl();
    if (m_pressedOnItem || (control && control->isPointOnMenu(p)))
        selectMove(point, false);
    // selectMove has already done this for its own case; the line covers moves that were not
    // passed on.
    m_lastPoint = point;
}

void InputMngr::mouseReleaseText(const VyoXGesturePoint &point)
{
    m_operating = false;
    const QPointF p = scenePos(point);
    if (m_textEdit && (m_textEdit->isEditingAt(p) || m_textEdit->containsScenePoint(p))) {
        m_textEdit->mouseReleaseAt(p);
        m_pressedOnItem = false;
        return;
    }
    const QPointer<VyoViewControl> control = viewControl();
    if (!control)
        return;
    if (m_pressedOnItem) {
        // The control's state separates a drag from a tap. After a drag the release only ends the
        // move, and the selection is left to the control.
        if (control->getState() == VyoViewControl::StateMoving) {
            selectRelease(point, false);
        } else {
            // A tap: the text under it alone is selected.
            control->onRelease(point, false);
            if (BaseItemData *hit = textItemAt(p, true))
                control->setSelectedItems({hit}, true);
        }
        m_pressedOnItem = false;
        return;
    }
    if (control->isPointOnMenu(p))
        selectRelease(point, false);
}

// Returns the data of the highest text item at the point, or null. Locked items count only when
// asked for, because a press may select them while a double click must not edit them.
BaseItemData *InputMngr::textItemAt(const QPointF &scenePos, bool includeLocked) const
{
    if (!m_scene)
        return nullptr;
    ItemViewText *top = nullptr;
    for (QGraphicsItem *item : m_scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        auto *text = dynamic_cast<ItemViewText *>(item);
        if (!text || (!includeLocked && text->isItemLocked()))
            continue;
        // Height is judged by the item's own z value, not by its place in the scene's list. On a
        // tie the one listed first stays: with values 5, 7 and 7 the first 7 wins.
        if (!top || text->getItemZValue() > top->getItemZValue())
            top = text;
    }
    return top ? top->getItemData().data() : nullptr;
}

// Opens the text under the pointer for editing, in select and text mode. The result is true when
// the click was used, which includes a click inside the editor that is already open.
bool InputMngr::mouseDoubleClick(QMouseEvent *event)
{
    m_pressedOnItem = false;
    if (!m_view || !event)
        return false;
    const PaintMode mode = m_view->getCurrentPaintMode();
    if (mode != PaintModeSelect && mode != PaintModeText)
        return false;
    const QPointF p = m_view->painter()->mapToScene(event->pos());
    const QPointer<VyoTextEdit> editor = getTextEdit();
    if (!editor)
        return false;
    if (editor->isEditing()) {
        if (editor->containsScenePoint(p) || editor->isEditingAt(p))
            return true;
        // Unlike a single press in text mode, a double click can end one text and open another at
        // once.
        editor->terminateEdit();
    }
    // The cast gives null both for no hit and for data of another kind, so one check covers the
    // two.
    auto *text = qobject_cast<ItemDataText *>(textItemAt(p, false));
    if (!text)
        return false;
    if (const QPointer<VyoViewControl> control = viewControl())
        control->setSelectedItems({}, true);
    editor->attachItem(text);
    editor->setFocus(Qt::MouseFocusReason);
    return true;
}

// Eraser

QSizeF InputMngr::eraserSize() const
{
    const QPointer<VyoController> board = controller();
    // Without a controller this is an invalid size, whose width is -1.
    return board ? board->getScaledSize(board->getEraserParam()) : QSizeF();
}

void InputMngr::showOutline(const QSizeF &size, const QPointF &position)
{
    // An empty size passed through here takes the outline away, as finishErase and leaveViewport
    // do.
    if (const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr)
        store->updateEraserView(size, position);
}

void InputMngr::track(int kind, const char *phase, double eraseWidth)
{
    VyoInterfaceMngr *services = m_view ? m_view->getInterfaceMngr().data() : nullptr;
    // The phase name is itself the key, with the value 1, and the width goes along under its own
    // key. Without a view or its services nothing is tracked.
    if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(kind), {{QLatin1String(phase), 1}, {QStringLiteral("eraseSize"), eraseWidth}});
}

void InputMngr::mousePressErase(const VyoXGesturePoint &point)
{
    m_currentOperation = OperateTypeEraser;
    m_lastPoint = point;
    m_operating = true;
    const QPointer<VyoController> board = controller();
    // Only one erase is held at a time; its operation is kept here and not in m_strokes, so moves
    // and release do not look up the point id.
    m_eraserOperation = board ? board->nextOperateId() : OperateParams(false);
    const QSizeF size = eraserSize();
    OperateDataEraser record(m_eraserOperation, 0);
    record.setEraser(scenePos(point), size, kErasing);
    send(record);
    track(VyoEventErase, "timeStart", size.width());
}

void InputMngr::mouseMoveErase(const VyoXGesturePoint &point)
{
    if (samePixel(point))
        return;
    m_lastPoint = point;
    const QPointF p = scenePos(point);
    // With nothing pressed the pointer only hovers, so the outline follows it and no record is
    // sent.
    if (!m_operating) {
        showOutline(eraserSize(), p);
        return;
    }
    // Left of or above the board's origin nothing is sent.
    if (p.x() < 0 || p.y() < 0)
        return;
    OperateDataEraser record(m_eraserOperation, 1);
    record.setPosition(p, kErasing);
    send(record);
}

void InputMngr::mouseReleaseErase(const VyoXGesturePoint &point)
{
    // Sends the final position, and must run while m_operating is still true; otherwise it would
    // be treated as hovering.
    mouseMoveErase(point);
    m_operating = false;
    // This removes the outline, so it has to come before the outline is shown again below.
    finishErase(point.isConfirmed());
    // The outline stays under a mouse or pen; a finger takes it away.
    if (point.deviceType() != VyoXGesturePoint::Touch)
        showOutline(eraserSize(), scenePos(m_lastPoint));
    track(VyoEventErase, "timeEnd", eraserSize().width());
}

// Ends the erase in progress and hides the outline. Without a valid operation no record is sent,
// which lets focusOut call it whether or not an erase is running.
void InputMngr::finishErase(bool confirmed)
{
    m_operating = false;
    if (m_eraserOperation.isValid() && controller()) {
        OperateDataEraser record(m_eraserOperation, 2);
        record.setMode(confirmed);
        send(record);
    }
    // Resetting the operation keeps a second call from ending the same erase twice.
    m_eraserOperation = OperateParams(false);
    showOutline(QSizeF(0, 0), QPointF());
}

void InputMngr::mousePressContactErase(const VyoXGesturePoint &point)
{
    const QPointer<VyoController> board = controller();
    // The stroke acceleration is told before the first erase record goes out, and told again in
    // mouseReleaseContactErase before the last ones.
    if (BoardStrokeAcceleration *accelerate = board ? board->getStrokeAccelerate() : nullptr)
        accelerate->notifyEraseStatus(true, false);
    m_lastPoint = point;
    m_operating = true;
    m_eraserOperation = board ? board->nextOperateId() : OperateParams(false);
    // The width comes from the board's own eraser size and not from the eraser settings that
    // eraserSize scales.
    const QSizeF size = board ? board->getEraserSize() : QSizeF();
    OperateDataEraser record(m_eraserOperation, 0);
    record.setEraser(scenePos(point), size, kErasing);
    send(record);
    m_currentOperation = OperateTypeEraser;
    track(VyoEventContactErase, "timeStart", size.width());
}

void InputMngr::mouseReleaseContactErase(const VyoXGesturePoint &point)
{
    const QPointer<VyoController> board = controller();
    if (BoardStrokeAcceleration *accelerate = board ? board->getStrokeAccelerate() : nullptr)
        accelerate->notifyEraseStatus(false, false);
    mouseMoveErase(point);
    m_operating = false;
    // The outline stays hidden after this, whatever the device, unlike after an ordinary erase.
    finishErase(point.isConfirmed());
    track(VyoEventContactErase, "timeEnd", board ? board->getEraserSize().width() : 0.0);
}

// Mark pictures

void InputMngr::mousePressMark(const VyoXGesturePoint &point, int kind)
{
    m_lastPoint = point;
    m_operating = true;
    const QPointer<VyoController> board = controller();
    if (!board)
        return;
    // The picture is placed by its top left corner, which lies kMarkOffset to the left of and
    // above the pressed point.
    const QPointF corner = scenePos(point) - QPointF(kMarkOffset, kMarkOffset);
    OperateDataInsertPixmap record(startOperation(point), 0);
    const VyoXUuid itemId = board->createItemId();
    record.setPictureInfo(corner, itemId, board->nextTopZValue(), quint8(kind), QSize(kMarkSize, kMarkSize));
    send(record);
    m_currentOperation = record.getOperateType();
}

void InputMngr::mouseReleaseMark(const VyoXGesturePoint &point)
{
    m_operating = false;
    // A mark sends only a first and a last record, since its moves are merely remembered. The
    // operation is read before the entry is removed.
    OperateDataInsertPixmap record(operationFor(point), 2);
    m_strokes.remove(point.id());
    send(record);
}

// Leaving and focus

void InputMngr::leaveViewport()
{
    if (m_view && m_view->getCurrentPaintMode() == PaintModeErase)
        showOutline(QSizeF(0, 0), QPointF());
}

// Finishes open gestures when the release may no longer arrive: first an erase, as unconfirmed,
// then the strokes, then the text.
void InputMngr::focusOut()
{
    qInfo() << "focus out " << m_currentOperation;
    m_pressedOnItem = false;
    finishErase(false);
    if (m_currentOperation == OperateTypeDraw) {
        // Every stroke still down ends where it last was; the last point's
        // own stroke at that point.
        const QList<quint64> ids = m_strokes.keys();
        // The ids are a copy, because mouseReleaseDraw removes entries from m_strokes during the
        // loop. With 1, 2 and 3 down and 2 seen last, 1 and 3 end at their own last positions and
        // 2 ends after the loop.
        for (const quint64 id : ids) {
            if (id == m_lastPoint.id())
                continue;
            // Starting from the last point keeps its other properties; only the id and the
            // position are replaced.
            VyoXGesturePoint end = m_lastPoint;
            end.setId(id);
            end.setGlobalPos(m_strokes.value(id).lastGlobal);
            mouseReleaseDraw(end);
        }
        mouseReleaseDraw(m_lastPoint);
    }
    if (isEditingText())
        m_textEdit->terminateEdit();
    // Cleared so that a second loss of focus does not send the stroke endings again.
    m_currentOperation = 0;
}

// Calls the handler for the point's stage in the given mode. Outside the record mode, a status
// that is neither Start nor Move is treated as a release.
void InputMngr::routeByMode(const VyoXGesturePoint &point, PaintMode mode)
{
    const VyoXGesturePoint::PointStatus status = point.status();
    switch (mode) {
    case PaintModeSelect:
    case PaintModeSelectSecond: {
        const bool lasso = mode == PaintModeSelectSecond;
        if (status == VyoXGesturePoint::Start)
            selectPress(point, lasso);
        else if (status == VyoXGesturePoint::Move)
            selectMove(point, lasso);
        else
            selectRelease(point, lasso);
        break;
    }
    case PaintModeText:
    case PaintModeErase:
    case PaintModeTaskStroke: {
        // The modes of this case must all have a row in kStageRoutes, as a missing one would give
        // null member pointers and the call below would fail.
        const StageRoute route = kStageRoutes.value(mode);
        const auto stage = status == VyoXGesturePoint::Start  ? route.press
                           : status == VyoXGesturePoint::Move ? route.move
                                                              : route.release;
        (this->*stage)(point);
        break;
    }
    case PaintModeRecord:
        // No operation is started here; points before the end are only remembered.
        if (status != VyoXGesturePoint::End)
            rememberPoint(point);
        break;
    case PaintModeMarkRight:
    case PaintModeMarkWrong:
    case PaintModeMarkHalfRight:
        if (status == VyoXGesturePoint::Start)
            mousePressMark(point, kMarkKinds.value(mode));
        else if (status == VyoXGesturePoint::Move)
            rememberPoint(point);
        else
            mouseReleaseMark(point);
        break;
    // Modes without a case of their own do nothing here.
    default:
        break;
    }
}

} // namespace VyoPainterBase
