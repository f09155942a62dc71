/*
 * Turns presses, moves, releases and arrow keys on the board into a selection and into changes
 * that move, copy, resize, rotate or delete it. onPress picks a pending state from what lies under
 * the pointer, the first move past a small threshold makes it active, and onRelease commits it and
 * returns to idle. m_selected feeds the frame, handles and menu, which are created on first use
 * and refreshed through updateSelectionView. setSelectedItems resets m_state to idle, so code that
 * changes the selection during a gesture must set its state afterwards.
 */
#include "VyoViewControl.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataCopy.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"
#include "VyoPainterBase/view/VyoSelectedDataView.h"
#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/viewbase/BoardPointerFace.h"

#include <QKeyEvent>

#include <algorithm>

#include <cmath>

namespace VyoPainterBase {

VyoViewControl::VyoViewControl(VyoGraphicsScene *scene, BoardPointerFace *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
    , m_alignMgr(scene, scene ? scene->getDataMngr() : nullptr)
    , m_pinch(controller)
    , m_bands(scene, controller, kBandZValue)
{
    // The alignment guides hold their own copy of the view scale, so a zoom has to be passed on to
    // them.
    if (m_view)
        connect(m_view->painter(), &VyoPainter::matrixChanged, this, &VyoViewControl::onViewMatrixChanged);
}

void VyoViewControl::onViewMatrixChanged()
{
    if (m_view)
        m_alignMgr.setViewScale(m_view->painter()->getXScale(), m_view->painter()->getYScale());
}

VyoViewControl::~VyoViewControl()
{
    // These may be null if nothing was ever selected; deleting null is harmless, and a deleted
    // graphics item takes itself out of its scene.
    m_bands.dropAll();
    delete m_selectionView.data();
    delete m_anchor.data();
    delete m_menu.data();
}

// Filters out pointers that went null because their item was destroyed. Callers rely on this and
// dereference the result without a check, while m_selected itself may still hold dead entries.
QList<QPointer<BaseItemData>> VyoViewControl::getSelectedItems() const
{
    QList<QPointer<BaseItemData>> items;
    for (const QPointer<BaseItemData> &item : m_selected) {
        if (item)
            items.append(item);
    }
    return items;
}

void VyoViewControl::setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update)
{
    // Taken before the list changes, because the repaint has to cover the place the old frame
    // occupied as well as the new one.
    const QRectF before = selectionRect();
    m_selected.clear();
    for (const QPointer<BaseItemData> &item : items) {
        // Drops nulls and duplicates, so callers may pass lists that overlap, such as band
        // contents plus the pressed item.
        if (item && !m_selected.contains(item))
            m_selected.append(item);
    }
    m_state = StateIdle;
    updateSelectionView(false);
    if (update)
        repaint(before.united(selectionRect()));
}

void VyoViewControl::clearSelection()
{
    if (!getSelectedItems().isEmpty())
        setSelectedItems({}, true);
}

void VyoViewControl::removeItemsFromSelection(const QList<VyoXUuid> &ids)
{
    if (!m_controller)
        return;
    QList<QPointer<BaseItemData>> going = m_controller->getItemDataList(ids);
    // One item going takes the whole unlocked selection with it.
    if (going.size() <= 1)
        going = getSelectedItems();
    if (!isAnySelected(going))
        return;
    const QRectF before = selectionRect();
    // Runs backwards so that removeAt does not shift entries still to be visited. Dead pointers go
    // too, while locked items stay selected.
    for (int i = m_selected.size() - 1; i >= 0; --i) {
        const QPointer<BaseItemData> &item = m_selected.at(i);
        if (!item || (going.contains(item) && !item->isLocked()))
            m_selected.removeAt(i);
    }
    updateSelectionView(false);
    m_controller->addDirtyRect(before | selectionRect());
    m_controller->flushDirtyRect();
}

void VyoViewControl::refreshSelection(const QList<QPointer<BaseItemData>> &items)
{
    if (items.isEmpty() || m_selected.isEmpty())
        return;
    const QRectF before = selectionRect();
    // Dead entries are pruned even when none of the given items turns out to be selected.
    m_selected = getSelectedItems();
    if (!isAnySelected(items) || !m_controller)
        return;
    ensureSelectionView()->refreshItems(items);
    // Collected for the next flush: a command may change several items.
    m_controller->addDirtyRect(before | selectionRect());
}

// With reselect the frame is rebuilt from scratch and m_state falls back to idle; without it the
// frame is refreshed in place and a running gesture keeps its state.
void VyoViewControl::followViewChange(bool reselect)
{
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    if (reselect)
        setSelectedItems(selected, true);
    else if (!selected.isEmpty())
        refreshSelection(selected);
    if (!selected.isEmpty())
        closeMenuPopups();
}

bool VyoViewControl::isAnySelected(const QList<QPointer<BaseItemData>> &items) const
{
    for (const QPointer<BaseItemData> &item : items) {
        // The null check matters: a dead entry in m_selected would compare equal to a null in the
        // list and count as a match.
        if (item && m_selected.contains(item))
            return true;
    }
    return false;
}

// The null rectangle returned for an empty selection drops out when united with another, so
// callers can combine the result without testing it.
QRectF VyoViewControl::selectionRect() const
{
    // The frame lies outside the items; an empty selection covers nothing.
    if (!m_selectionView || getSelectedItems().isEmpty())
        return QRectF();
    return m_selectionView->sceneBoundingRect();
}

// Selection frame

QPointer<VyoSelectedDataView> VyoViewControl::ensureSelectionView()
{
    if (!m_selectionView) {
        // The scene owns the frame once it is added. The pointer goes null if the frame is
        // deleted, as in reset, and the next call builds a new one.
        m_selectionView = new VyoSelectedDataView;
        if (m_scene)
            m_scene->addItem(m_selectionView);
    }
    return m_selectionView;
}

void VyoViewControl::updateSelectionView(bool keepLockedRects)
{
    // No frame item for a board that never had a selection.
    if (!m_selectionView && m_selected.isEmpty())
        return;
    const QPointer<VyoSelectedDataView> frame = ensureSelectionView();
    if (keepLockedRects)
        frame->setItemsKeepingLockedRects(m_selected);
    else
        frame->setItems(m_selected);
    frame->setVisible(!m_selectionHidden && !getSelectedItems().isEmpty());
    // Covers the handles and the menu but not the frame itself, which setSelectedItems repaints
    // when its caller asks for an update.
    QRectF area;
    updateMenuAndHandles(area, false);
    repaint(area);
}

QPointer<VyoViewAnchor> VyoViewControl::ensureMenuAndAnchors()
{
    if (!m_anchor) {
        m_anchor = new VyoViewAnchor(m_scene, m_view.get(), m_controller);
        if (m_scene)
            m_scene->addItem(m_anchor);
    }
    if (!m_menu) {
        m_menu = new VyoViewMenu(m_scene, m_view.get(), m_controller);
        // The menu may be created long after enableMattingPicture was called, so the remembered
        // setting is applied here.
        m_menu->enableMattingPicture(m_mattingEnabled);
        if (m_scene)
            m_scene->addItem(m_menu);
    }
    return m_anchor;
}

void VyoViewControl::closeMenuPopups()
{
    if (m_menu)
        m_menu->closePopups();
}

std::vector<int> VyoViewControl::getVisibleMenuItems() const
{
    return m_menu ? m_menu->getVisibleMenuItems() : std::vector<int>();
}

QRect VyoViewControl::menuItemsScreenRect() const
{
    if (!isShowMenu() || !m_view)
        return QRect();
    const VyoPainter *view = m_view->painter();
    // Mapping a scene rectangle to the view yields a polygon, so its bounding box is taken before
    // the corners are converted to screen coordinates.
    const QRect inView = view->mapFromScene(m_menu->sceneBoundingRect()).boundingRect();
    return QRect(view->mapToGlobal(inView.topLeft()), view->mapToGlobal(inView.bottomRight()));
}

void VyoViewControl::enableMattingPicture(bool enable)
{
    m_mattingEnabled = enable;
    if (m_menu)
        m_menu->enableMattingPicture(enable);
}

// Adds to area what the handles and menu touched. With repaint false the caller does the
// repainting and can merge in more; with true the frame is added and the whole is repainted here.
void VyoViewControl::updateMenuAndHandles(QRectF &area, bool repaint)
{
    const QPointer<VyoViewAnchor> handles = ensureMenuAndAnchors();
    // Added both before and after updateHandles, so that the place the handles leave is repainted
    // along with the one they move to.
    area |= handles->sceneBoundingRect();
    handles->updateHandles(m_selected, selectionRect());
    handles->setVisible(!m_selectionHidden);
    area |= handles->sceneBoundingRect();
    if (m_menu && m_selectionView && m_view) {
        m_menu->setIsLeader(m_leader);
        m_menu->updateMenuItems(m_selected);
        m_menu->updatePosition(m_selectionView->menuAnchorPoint(), m_view->getVisibleSceneRect());
        area |= m_menu->getMenuRect();
    }
    if (!repaint)
        return;
    area |= selectionRect();
    // Needs the explicit this, since the bool parameter hides the method of the same name.
    this->repaint(area);
}

void VyoViewControl::setHandlesVisible(bool visible)
{
    if (!m_selectionView || m_selectionView->getItems().isEmpty() || !m_anchor)
        return;
    // A hidden selection wins over the request, so a gesture that ends while the selection is
    // hidden does not bring the handles back.
    const bool shown = visible && !m_selectionHidden;
    if (m_anchor->isVisible() == shown)
        return;
    m_anchor->setVisible(shown);
    repaint(m_anchor->sceneBoundingRect());
}

void VyoViewControl::setSelectionHidden(bool hidden)
{
    // The flag outlives this call: updateSelectionView, updateMenuAndHandles and setHandlesVisible
    // consult it, so a later selection stays hidden until the flag is cleared here or in reset.
    m_selectionHidden = hidden;
    if (m_selectionView)
        m_selectionView->setVisible(!hidden && !getSelectedItems().isEmpty());
}

bool VyoViewControl::hasOperate(const QPointF &point) const
{
    // With nothing selected the frame is a dot at the origin, not a target.
    return m_selectionView && !getSelectedItems().isEmpty() && m_selectionView->canStartMoveAt(point);
}

bool VyoViewControl::isOnControls(const QPointF &point) const
{
    return isPointOnAnchor(point) || isPointInSelection(point) || hitTestAnchor(point) || isPointOnMenu(point)
           || hasOperate(point);
}

bool VyoViewControl::isPointOnAnchor(const QPointF &point) const
{
    return m_anchor && m_anchor->isVisible() && m_anchor->isOnRotateButton(point);
}

bool VyoViewControl::hitTestAnchor(const QPointF &point) const
{
    // Receives which handle was hit; here just the yes or no matters.
    int code = 0;
    return m_anchor && m_anchor->hitTestHandle(point, code);
}

bool VyoViewControl::isPointOnMenu(const QPointF &point) const
{
    return m_menu && m_menu->isPointOnMenu(point);
}

bool VyoViewControl::isPointInSelection(const QPointF &point) const
{
    return m_selectionView && m_selectionView->unlockedRectContains(point);
}

QPointF VyoViewControl::scenePoint(const VyoXGesturePoint &point) const
{
    return m_view ? m_view->transPtFromGesture2Scene(point) : point.globalPos();
}

BaseItemData *VyoViewControl::itemUnder(const VyoXGesturePoint &point) const
{
    if (!m_view || !m_controller)
        return nullptr;
    // The lookup takes viewport coordinates, not scene ones, so it starts from the global position
    // rather than from scenePoint.
    const QPoint viewPoint = m_view->painter()->viewport()->mapFromGlobal(point.globalPos().toPoint());
    return m_controller->itemAtPoint(viewPoint, true);
}

Qt::KeyboardModifiers VyoViewControl::modifiers() const
{
    return m_view ? m_view->queryModifiers() : Qt::NoModifier;
}

// Gestures

void VyoViewControl::onPress(const VyoXGesturePoint &point, bool lasso)
{
    // A press while a drag is still open (its release was lost) ends that
    // drag at its last point first, so no operation stays open.
    if (m_pressed)
        clearOperation();
    const QPointF p = scenePoint(point);
    m_pressed = true;
    // Stays fixed as the origin of the drag offset, whereas m_lastScenePoint follows the pointer
    // to filter out tiny moves.
    m_pressPoint = p;
    m_lastGesturePoint = point;
    m_copied = false;
    m_pressItem = nullptr;
    m_ctrlPressItem = nullptr;
    m_ctrlItems.clear();
    m_lastScenePoint = p;
    if (m_menu)
        m_menu->onPress(point);
    if (modifiers().testFlag(Qt::ControlModifier)) {
        // Snapshot of the selection at the press. Toggling on release and a Ctrl band both work
        // against it, even after the live selection has been cleared.
        m_ctrlItems = getSelectedItemsInOrder();
        if (lasso)
            return;
        if (isPointOnAnchor(p) || hitTestAnchor(p) || isPointOnMenu(p) || isPointInSelection(p)) {
            // Whether this is a toggle or a drag is not known yet: a release toggles the item
            // under the pointer, while a move drags the selection and, with Ctrl held, copies it.
            m_ctrlPressItem = itemUnder(point);
            m_state = StateCtrlToggle;
        } else if (BaseItemData *item = itemUnder(point)) {
            m_ctrlItems.append(item);
            // m_pressItem stays null on this path, so a release without a drag just keeps the
            // extended selection and does not tap the item.
            setSelectedItems(m_ctrlItems, true);
            m_state = StateMovePending;
        } else {
            setSelectedItems({}, true);
            m_state = StateBandPending;
            startBand(p, false);
        }
        return;
    }
    // The tests run in order of priority and the first hit wins: rotate button, resize handles,
    // menu, selected area, then an unselected item. What remains starts a band.
    if (isPointOnAnchor(p)) {
        m_state = StateRotatePending;
        return;
    }
    if (hitTestAnchor(p)) {
        m_state = StateResizePending;
        return;
    }
    if (isPointOnMenu(p)) {
        // Idle sends the following moves and the release to the default branches, which hand them
        // to the menu.
        m_state = StateIdle;
        return;
    }
    // Looked up before the selection test, so that releasing inside the selection without dragging
    // can still tap the item under the pointer.
    m_pressItem = itemUnder(point);
    if (isPointInSelection(p)) {
        m_state = StateMovePending;
        return;
    }
    // A locked item falls through to the band below. It stays in m_pressItem, from where
    // bandCovered adds it to the result.
    if (m_pressItem && !m_pressItem->isLocked()) {
        m_state = StateItemPending;
        return;
    }
    clearSelection();
    m_state = lasso ? StateLassoPending : StateBandPending;
    startBand(p, lasso);
}

void VyoViewControl::onMove(const VyoXGesturePoint &point, bool lasso)
{
    m_lastGesturePoint = point;
    const QPointF p = scenePoint(point);
    // Compared with the last accepted point, not the last event, so slow movement adds up until it
    // passes the threshold. One axis reaching kMinMove is enough.
    if (std::abs(p.x() - m_lastScenePoint.x()) < kMinMove && std::abs(p.y() - m_lastScenePoint.y()) < kMinMove)
        return;
    switch (m_state) {
    case StateCtrlToggle:
    case StateMovePending: {
        // Locked items are never dragged.
        const QList<QPointer<BaseItemData>> selected = getSelectedItems();
        const bool anyUnlocked = std::any_of(selected.cbegin(), selected.cend(),
                                             [](const QPointer<BaseItemData> &item) { return !item->isLocked(); });
        // With nothing but locked items the state stays pending, so the release is still handled
        // as a click.
        if (anyUnlocked) {
            m_state = StateMoving;
            startMove(p);
        }
        break;
    }
    case StateBandPending:
        // The move that activates the band does not draw it yet; moveBand runs from the next
        // accepted move on.
        m_state = StateBanding;
        break;
    case StateBanding:
        moveBand(p, false);
        break;
    case StateMoving:
        moveSelection(p);
        break;
    case StateItemPending:
        // A drag that begins on an unselected item makes it the whole selection first. The state
        // is set afterwards because this call resets it to idle.
        setSelectedItems({m_pressItem}, true);
        m_state = StateMoving;
        startMove(p);
        break;
    case StateLassoPending:
        m_state = StateLassoing;
        break;
    case StateResizePending:
        m_state = StateResizing;
        if (m_anchor) {
            // Starts at the press point rather than the current one, so the distance covered
            // before the threshold was passed is not lost.
            m_anchor->startResize(m_pressPoint);
            m_anchor->moveResize(p);
        }
        setHandlesVisible(false);
        break;
    case StateResizing:
        if (m_anchor)
            m_anchor->moveResize(p);
        // Pressing Ctrl in the middle of a resize ends the resize here and carries on as a drag of
        // copies.
        tryCopySelection(p);
        setHandlesVisible(false);
        break;
    case StateRotatePending:
        m_state = StateRotating;
        if (m_anchor) {
            m_anchor->startRotate(m_pressPoint);
            m_anchor->moveRotate(p);
        }
        break;
    case StateRotating:
        if (m_anchor)
            m_anchor->moveRotate(p);
        break;
    case StateLassoing:
        moveBand(p, lasso);
        break;
    default:
        if (m_menu)
            m_menu->onMove(point);
        break;
    }
    m_lastScenePoint = p;
}

void VyoViewControl::onRelease(const VyoXGesturePoint &point, bool lasso)
{
    const QPointF p = scenePoint(point);
    m_alignMgr.hideGuides();
    m_pressed = false;
    switch (m_state) {
    case StateCtrlToggle:
        if (m_ctrlPressItem) {
            // With A and B selected at the press, a Ctrl click on B leaves A, and one on C gives
            // A, B and C.
            if (m_ctrlItems.contains(m_ctrlPressItem))
                m_ctrlItems.removeAll(m_ctrlPressItem);
            else
                m_ctrlItems.append(m_ctrlPressItem);
        }
        setSelectedItems(m_ctrlItems, true);
        break;
    case StateBandPending:
    case StateBanding:
    case StateLassoPending:
    case StateLassoing:
        endBand(p, lasso);
        break;
    case StateMovePending:
        // Null after a Ctrl press or pressOnItem, in which case the release leaves the selection
        // as it is.
        if (m_pressItem)
            tapItem(p);
        break;
    case StateMoving:
        endMove(p);
        break;
    case StateItemPending:
        tapItem(p);
        break;
    case StateResizing:
        if (m_anchor)
            m_anchor->endResize(p);
        // The frame and handles follow the new size.
        setSelectedItems(getSelectedItems(), true);
        break;
    case StateRotating:
        if (m_anchor)
            m_anchor->endRotate(p);
        setSelectedItems(getSelectedItems(), true);
        break;
    default:
        if (m_menu)
            m_menu->onRelease(point);
        break;
    }
    // Set here as well because some branches, such as the menu's, do not go through
    // setSelectedItems.
    m_state = StateIdle;
}

void VyoViewControl::pressOnItem(const QPointer<BaseItemData> &item, const VyoXGesturePoint &point)
{
    m_pressed = true;
    m_pressPoint = scenePoint(point);
    m_lastGesturePoint = point;
    // Without a pressed item the release does not count as a tap, so a plain click here selects
    // the item and does no more.
    m_pressItem = nullptr;
    m_lastScenePoint = m_pressPoint;
    setSelectedItems({item}, true);
    // The text tool's drag never copies.
    m_copied = true;
    // Has to follow setSelectedItems, which would put the state back to idle and the drag would
    // not start.
    m_state = StateMovePending;
}

void VyoViewControl::tapItem(const QPointF &point)
{
    if (!m_pressItem)
        return;
    // While a recording plays, a tap only says so and drops the selection.
    if (m_view && m_view->getSoundRecordPlayStatus()) {
        emit m_view->painter()->clickOnItemShowTips(ItemTypeAudio);
        setSelectedItems({}, true);
        return;
    }
    if (const QPointer<VyoDataMngr> store = m_controller ? m_controller->getDataMngr() : nullptr)
        store->playMediaAt(point);
    setSelectedItems({m_pressItem}, true);
}

// Returns the total distance from the press point. Shift keeps the longer axis: (30, 10) becomes
// (30, 0), and a tie such as (10, 10) becomes (0, 10). The modifier is read on each call, so
// pressing or letting go of Shift takes effect in mid-drag.
QPointF VyoViewControl::dragOffset(const QPointF &point) const
{
    QPointF offset = point - m_pressPoint;
    if (modifiers().testFlag(Qt::ShiftModifier)) {
        if (std::abs(offset.y()) < std::abs(offset.x()))
            offset.setY(0);
        else
            offset.setX(0);
    }
    return offset;
}

// Stage 0 opens the move in startMove, 1 updates it and 2 closes it. The stages share m_operateId,
// and the offset is counted from the start of the drag, not from the previous step.
void VyoViewControl::sendMove(int stage, const QPointF &offset)
{
    if (!m_controller)
        return;
    OperateDataMove record(m_operateId, stage);
    record.setOffset(offset.x(), offset.y());
    m_controller->executeOperate(record);
}

void VyoViewControl::startMove(const QPointF &point)
{
    // Pending on purpose: in StateMoving tryCopySelection would first end a move that has not been
    // opened yet.
    m_state = StateMovePending;
    const bool copied = tryCopySelection(point);
    m_state = StateMoving;
    // tryCopySelection has already called startMove again for the copies, so going on would open a
    // second operation.
    if (copied)
        return;
    QMap<VyoXUuid, QPointF> starts;
    for (const QPointer<BaseItemData> &item : getSelectedItemsInOrder())
        starts.insert(item->getId(), item->pos());
    if (starts.isEmpty() || !m_controller)
        return;
    repaint(selectionRect());
    // The items that move, not their frame 1.5 outside: tops lined up
    // exactly must meet the guides' 0.85 limit.
    if (m_selectionView)
        m_moveStartRect = m_selectionView->mapRectToScene(m_selectionView->unlockedRect());
    if (m_view)
        m_alignMgr.setVisibleSceneRect(m_view->getVisibleSceneRect());
    QList<QPointer<BaseItemData>> moving = getSelectedItems();
    if (m_pressItem)
        moving.append(m_pressItem);
    m_alignMgr.setMovingItems(moving);
    m_operateId = m_controller->nextOperateId();
    OperateDataMove record(m_operateId, 0);
    record.setItems(starts);
    m_controller->executeOperate(record);
    setHandlesVisible(false);
}

void VyoViewControl::moveSelection(const QPointF &point)
{
    tryCopySelection(point);
    // Computed after the copy attempt, which may have moved m_pressPoint to the current point.
    const QPointF offset = dragOffset(point);
    sendMove(1, offset);
    // Items gone meanwhile leave the selection; the move runs on to its end.
    if (getSelectedItems().isEmpty()) {
        m_moveStartRect = QRectF();
        setSelectedItems({}, true);
        setHandlesVisible(false);
        m_alignMgr.hideGuides();
        return;
    }
    setHandlesVisible(false);
    // The guides get the starting rectangle plus the total offset, so rounding does not build up
    // from step to step.
    m_alignMgr.updateGuides(m_moveStartRect.translated(offset));
}

bool VyoViewControl::tryCopySelection(const QPointF &point)
{
    if (m_copied || !modifiers().testFlag(Qt::ControlModifier) || !m_controller)
        return false;
    // Set before startMove is called below. That call comes back into this method, and the flag
    // stops it from copying again; it also limits a drag to one copy.
    m_copied = true;
    // What runs is finished where it is, so the originals stay there.
    if (m_state == StateMoving) {
        endMove(point);
    } else if (m_state == StateResizing && m_anchor) {
        m_anchor->endResize(point);
        setHandlesVisible(true);
    }
    // The copies start at a zero offset, so the drag is measured from here on.
    m_pressPoint = point;
    m_pressItem = nullptr;
    OperateDataCopy record(m_controller->nextOperateId());
    record.setItems(getSelectedItems(), QPointF());
    m_controller->executeOperate(record);
    // The copies are the selection now; they are what the drag moves.
    m_state = StateMoving;
    startMove(point);
    return true;
}

void VyoViewControl::endMove(const QPointF &point)
{
    // The closing stage goes first, so that the frame is then rebuilt around the items where they
    // end up.
    sendMove(2, dragOffset(point));
    setSelectedItems(getSelectedItems(), true);
    setHandlesVisible(true);
}

void VyoViewControl::startTwoFingerScale()
{
    m_pinch.start(getSelectedItems());
    setHandlesVisible(false);
}

void VyoViewControl::updateTwoFingerScale(double factor)
{
    m_pinch.update(factor, getSelectedItems());
}

void VyoViewControl::endTwoFingerScale()
{
    m_pinch.end(getSelectedItems());
    // Rebuilds the frame and handles around the scaled items once the pinch has closed.
    setSelectedItems(getSelectedItems(), true);
    setHandlesVisible(true);
}

void VyoViewControl::clearOperation()
{
    if (!m_pressed)
        return;
    if (!isPointOnMenu(scenePoint(m_lastGesturePoint)))
        onRelease(m_lastGesturePoint, false);
}

// Closes a move, resize or rotation at the last gesture point. After a resize or rotation m_state
// is left as it was, and reset, which calls this, sets it to idle.
void VyoViewControl::endRunningGesture()
{
    // Left open, a move's or resize's operation would never reach the undo
    // history.
    if (m_state == StateMoving && !getSelectedItems().isEmpty())
        endMove(scenePoint(m_lastGesturePoint));
    else if (m_state == StateResizing && m_anchor) {
        m_anchor->endResize(scenePoint(m_lastGesturePoint));
        setHandlesVisible(true);
    } else if (m_state == StateRotating && m_anchor) {
        m_anchor->endRotate(scenePoint(m_lastGesturePoint));
    }
}

void VyoViewControl::reset()
{
    // Must come before the selection is cleared: an open move is ended just when items are still
    // selected.
    endRunningGesture();
    m_alignMgr.hideGuides();
    m_selected.clear();
    m_ctrlItems.clear();
    m_pressItem = nullptr;
    m_ctrlPressItem = nullptr;
    m_pressed = false;
    m_selectionHidden = false;
    m_state = StateIdle;
    m_bands.dropAll();
    delete m_selectionView.data();
    delete m_anchor.data();
    if (m_menu)
        m_menu->deleteLater();
}

// Keyboard

bool VyoViewControl::keyPressEvent(QKeyEvent *event)
{
    // While text is being edited the keys belong to the editor, so arrows must not move the
    // selection.
    if (!event || (m_view && m_view->painter()->isEditingText()))
        return false;
    const bool autoRepeat = event->isAutoRepeat();
    const int key = event->key();
    m_keyMove.noteKey(m_controller.data(), key);
    const bool selected = !getSelectedItemsInOrder().isEmpty();
    switch (key) {
    case Qt::Key_Escape:
        if (selected)
            clearSelection();
        break;
    case Qt::Key_Left:
        moveSelectionBy(-1, 0, autoRepeat);
        break;
    case Qt::Key_Right:
        moveSelectionBy(1, 0, autoRepeat);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double dy = key == Qt::Key_Up ? -1.0 : 1.0;
        if (selected)
            moveSelectionBy(0, dy, autoRepeat);
        else if (m_view)
            m_view->painter()->turnToPage(m_view->getCurrentTargetPageIndex() + dy * 0.1, true, false);
        break;
    }
    default:
        break;
    }
    return false;
}

bool VyoViewControl::keyReleaseEvent(QKeyEvent *event)
{
    // A held key makes Qt send repeated release events. Skipping them keeps the key move open
    // until the key is really let go.
    if (!event || event->isAutoRepeat())
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_keyMove.release(m_controller.data());
        return true;
    default:
        return false;
    }
}

void VyoViewControl::moveSelectionBy(double dx, double dy, bool autoRepeat)
{
    if (!m_view)
        return;
    // Key moves are given the scene area inset by 10 units on each side as their bounds.
    const QRectF bounds = m_view->painter()->sceneRect().adjusted(10, 10, -10, -10);
    m_keyMove.moveBy(m_controller.data(), dx, dy, autoRepeat, bounds, selectionRect(), getSelectedItemsInOrder());
}

// Bands

void VyoViewControl::startBand(const QPointF &point, bool lasso)
{
    if (lasso)
        startLassoBand(point);
    else
        startRectBand(point);
}

void VyoViewControl::startRectBand(const QPointF &point)
{
    m_bands.startRect(point);
}

void VyoViewControl::startLassoBand(const QPointF &point)
{
    m_bands.startLasso(point);
}

void VyoViewControl::moveBand(const QPointF &point, bool lasso)
{
    if (lasso) {
        repaint(m_bands.extendLasso(point));
        return;
    }
    moveRectBand(point);
}

void VyoViewControl::endBand(const QPointF &point, bool lasso)
{
    if (lasso)
        endLassoBand(point, true);
    else
        endRectBand(point);
}

// Ends whichever band is open, taking over its contents if apply is true and discarding them
// otherwise, and then hides a selection that exists.
void VyoViewControl::hideHandles(bool apply)
{
    if (m_bands.hasRect())
        finishRectBand(apply);
    if (m_bands.hasLasso())
        finishLassoBand(apply);
    if (!getSelectedItemsInOrder().isEmpty())
        setSelectionHidden(true);
}

void VyoViewControl::moveRectBand(const QPointF &point)
{
    if (!m_bands.hasRect())
        return;
    m_bands.setRectEnd(point);
    const QRectF before = selectionRect();
    const QPointer<VyoSelectedDataView> frame = ensureSelectionView();
    // A live preview: the frame shows what the band covers now, while m_selected stays unchanged
    // until endRectBand.
    frame->setItemsKeepingLockedRects(bandCovered());
    frame->setVisible(!frame->getItems().isEmpty());
    repaint(m_bands.rectRepaintRect().united(before).united(frame->sceneBoundingRect()).united(
        frame->lockedRectsUnion()));
}

QList<QPointer<BaseItemData>> VyoViewControl::bandCovered() const
{
    QList<QPointer<BaseItemData>> covered = m_bands.rectCovered();
    if (!modifiers().testFlag(Qt::ControlModifier)) {
        // A press on a locked item selects it this way.
        if (m_pressItem)
            covered.append(m_pressItem);
        return covered;
    }
    // Ctrl toggles against the snapshot from the press: with A and B selected then, a band over B
    // and C gives A and C. Starting from the snapshot keeps repeated moves from toggling an item
    // back and forth.
    QList<QPointer<BaseItemData>> toggled = m_ctrlItems;
    for (const QPointer<BaseItemData> &item : qAsConst(covered)) {
        if (toggled.contains(item))
            toggled.removeAll(item);
        else
            toggled.append(item);
    }
    return toggled;
}

void VyoViewControl::endRectBand(const QPointF &point)
{
    if (!m_bands.hasRect())
        return;
    m_bands.setRectEnd(point);
    QRectF area = selectionRect();
    // The frame may be showing a preview while m_selected is empty, when selectionRect is null, so
    // its own bounds are added to get it erased.
    if (m_selectionView)
        area = area.united(m_selectionView->sceneBoundingRect()).united(m_selectionView->lockedRectsUnion());
    // Has to be read before m_ctrlItems is replaced, since bandCovered toggles against that list.
    const QList<QPointer<BaseItemData>> covered = bandCovered();
    if (modifiers().testFlag(Qt::ControlModifier))
        m_ctrlItems = covered;
    setSelectedItems(covered, true);
    area = area.united(selectionRect());
    track(VyoEventBandSelected);
    repaint(area.united(m_bands.clearRect()));
}

void VyoViewControl::finishRectBand(bool apply)
{
    if (!apply) {
        QRectF area = m_bands.rectSceneRect().united(selectionRect());
        if (m_selectionView)
            area = area.united(m_selectionView->sceneBoundingRect());
        m_bands.dropRect();
        // The live frame goes back to the selection.
        updateSelectionView(false);
        repaint(area.united(selectionRect()));
        return;
    }
    QRectF area = selectionRect();
    // Takes the covered items as they are, without the Ctrl toggle or the pressed item that
    // bandCovered would add.
    if (m_controller)
        setSelectedItems(m_bands.rectCovered(), true);
    area = area.united(selectionRect());
    track(VyoEventBoxSelected);
    repaint(area.united(m_bands.clearRect()));
}

void VyoViewControl::endLassoBand(const QPointF &point, bool closePath)
{
    if (!m_bands.hasLasso())
        return;
    const QList<QPointer<BaseItemData>> covered = m_bands.lassoCovered(point, closePath);
    // Read before setSelectedItems, while the frame still stands in its old place.
    QRectF area = selectionRect();
    setSelectedItems(covered, true);
    area = area.united(selectionRect());
    track(VyoEventLassoSelected);
    repaint(area.united(m_bands.releaseLasso()));
}

void VyoViewControl::finishLassoBand(bool apply)
{
    if (apply) {
        // There is no release point at this stage, so an empty one is passed and the path is not
        // closed.
        endLassoBand(QPointF(), false);
        return;
    }
    const QRectF area = m_bands.cancelLasso().united(selectionRect());
    repaint(area);
}

void VyoViewControl::repaint(const QRectF &area)
{
    // isNull is true when both width and height are 0, so a flat area, such as that of a straight
    // line, is still repainted.
    if (!m_controller || area.isNull())
        return;
    m_controller->addDirtyRect(area);
    m_controller->flushDirtyRect();
}

void VyoViewControl::track(int kind)
{
    // Without a view, its interface manager or a mix manager the event is dropped silently.
    VyoInterfaceMngr *services = m_view ? m_view->getInterfaceMngr().data() : nullptr;
    if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(kind), {});
}

void VyoViewControl::selectAll()
{
    const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr;
    if (store)
        setSelectedItems(store->collectViewControlItems(), true);
}

void VyoViewControl::deleteSelected()
{
    // Copied before clearSelection empties the list. The selection goes first, so the frame and
    // handles no longer refer to the items when the delete operation runs.
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    clearSelection();
    if (selected.isEmpty() || !m_controller)
        return;
    OperateDataDeleted record(m_controller->nextOperateId());
    record.setItems(selected);
    m_controller->executeOperate(record);
}

} // namespace VyoPainterBase
