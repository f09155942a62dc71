#include "VyoViewControl.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"
#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"

#include <QKeyEvent>

#include <algorithm>

#include <cmath>

namespace VyoPainterBase {

VyoViewControl::VyoViewControl(VyoGraphicsScene *scene, VyoGraphicsViewBase *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
{
}

VyoViewControl::~VyoViewControl()
{
    delete m_rectBand.data();
    delete m_lassoBand.data();
}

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
    const QRectF before = selectionRect();
    m_selected.clear();
    for (const QPointer<BaseItemData> &item : items) {
        if (item && !m_selected.contains(item))
            m_selected.append(item);
    }
    m_state = StateIdle;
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
    for (int i = m_selected.size() - 1; i >= 0; --i) {
        const QPointer<BaseItemData> &item = m_selected.at(i);
        if (!item || ids.contains(item->getId()))
            m_selected.removeAt(i);
    }
}

void VyoViewControl::refreshSelection(const QList<QPointer<BaseItemData>> &items)
{
    if (items.isEmpty() || m_selected.isEmpty())
        return;
    m_selected = getSelectedItems();
}

bool VyoViewControl::isAnySelected(const QList<QPointer<BaseItemData>> &items) const
{
    for (const QPointer<BaseItemData> &item : items) {
        if (item && m_selected.contains(item))
            return true;
    }
    return false;
}

QRectF VyoViewControl::selectionRect() const
{
    QRectF area;
    for (const QPointer<BaseItemData> &item : m_selected) {
        if (item)
            area = area.united(item->boundingRect());
    }
    return area;
}

bool VyoViewControl::isPointOnAnchor(const QPointF &point) const
{
    Q_UNUSED(point)
    return false;
}

bool VyoViewControl::hitTestAnchor(const QPointF &point) const
{
    Q_UNUSED(point)
    return false;
}

bool VyoViewControl::isPointOnMenu(const QPointF &point) const
{
    Q_UNUSED(point)
    return false;
}

bool VyoViewControl::isPointInSelection(const QPointF &point) const
{
    QRectF unlocked;
    for (const QPointer<BaseItemData> &item : m_selected) {
        if (item && !item->isLocked())
            unlocked = unlocked.united(item->boundingRect());
    }
    return unlocked.contains(point);
}

QPointF VyoViewControl::scenePoint(const VyoXGesturePoint &point) const
{
    return m_view ? m_view->transPtFromGesture2Scene(point) : point.globalPos();
}

BaseItemData *VyoViewControl::itemUnder(const VyoXGesturePoint &point) const
{
    if (!m_view || !m_controller)
        return nullptr;
    const QPoint viewPoint = m_view->viewport()->mapFromGlobal(point.globalPos().toPoint());
    return m_controller->itemAtPoint(viewPoint, true);
}

Qt::KeyboardModifiers VyoViewControl::modifiers() const
{
    return m_view ? m_view->queryModifiers() : Qt::NoModifier;
}

// Gestures

void VyoViewControl::onPress(const VyoXGesturePoint &point, bool lasso)
{
    const QPointF p = scenePoint(point);
    m_pressed = true;
    m_pressPoint = p;
    m_lastGesturePoint = point;
    m_pressItem = nullptr;
    m_ctrlPressItem = nullptr;
    m_ctrlItems.clear();
    m_lastScenePoint = p;
    if (modifiers().testFlag(Qt::ControlModifier)) {
        m_ctrlItems = getSelectedItemsInOrder();
        if (lasso)
            return;
        if (isPointOnAnchor(p) || hitTestAnchor(p) || isPointOnMenu(p) || isPointInSelection(p)) {
            m_ctrlPressItem = itemUnder(point);
            m_state = StateCtrlToggle;
        } else if (BaseItemData *item = itemUnder(point)) {
            m_ctrlItems.append(item);
            setSelectedItems(m_ctrlItems, true);
            m_state = StateMovePending;
        } else {
            setSelectedItems({}, true);
            m_state = StateBandPending;
            startBand(p, false);
        }
        return;
    }
    if (isPointOnAnchor(p)) {
        m_state = StateRotatePending;
        return;
    }
    if (hitTestAnchor(p)) {
        m_state = StateResizePending;
        return;
    }
    if (isPointOnMenu(p)) {
        m_state = StateIdle;
        return;
    }
    m_pressItem = itemUnder(point);
    if (isPointInSelection(p)) {
        m_state = StateMovePending;
        return;
    }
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
    if (std::abs(p.x() - m_lastScenePoint.x()) < kMinMove && std::abs(p.y() - m_lastScenePoint.y()) < kMinMove)
        return;
    switch (m_state) {
    case StateCtrlToggle:
    case StateMovePending: {
        // Locked items are never dragged.
        const QList<QPointer<BaseItemData>> selected = getSelectedItems();
        const bool anyUnlocked = std::any_of(selected.cbegin(), selected.cend(),
                                             [](const QPointer<BaseItemData> &item) { return !item->isLocked(); });
        if (anyUnlocked) {
            m_state = StateMoving;
            startMove(p);
        }
        break;
    }
    case StateBandPending:
        m_state = StateBanding;
        break;
    case StateBanding:
        moveBand(p, false);
        break;
    case StateMoving:
        moveSelection(p);
        break;
    case StateItemPending:
        setSelectedItems({m_pressItem}, true);
        m_state = StateMoving;
        startMove(p);
        break;
    case StateLassoPending:
        m_state = StateLassoing;
        break;
    case StateLassoing:
        moveBand(p, lasso);
        break;
    default:
        break;
    }
    m_lastScenePoint = p;
}

void VyoViewControl::onRelease(const VyoXGesturePoint &point, bool lasso)
{
    const QPointF p = scenePoint(point);
    m_pressed = false;
    switch (m_state) {
    case StateCtrlToggle:
        if (m_ctrlPressItem) {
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
        if (m_pressItem)
            tapItem(p);
        break;
    case StateMoving:
        endMove(p);
        break;
    case StateItemPending:
        tapItem(p);
        break;
    default:
        break;
    }
    m_state = StateIdle;
}

void VyoViewControl::pressOnItem(const QPointer<BaseItemData> &item, const VyoXGesturePoint &point)
{
    m_pressed = true;
    m_pressPoint = scenePoint(point);
    m_lastGesturePoint = point;
    m_pressItem = nullptr;
    m_lastScenePoint = m_pressPoint;
    setSelectedItems({item}, true);
    m_state = StateMovePending;
}

void VyoViewControl::tapItem(const QPointF &point)
{
    if (!m_pressItem)
        return;
    if (const QPointer<VyoDataMngr> store = m_controller ? m_controller->getDataMngr() : nullptr)
        store->playMediaAt(point);
    setSelectedItems({m_pressItem}, true);
}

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
    Q_UNUSED(point)
    m_state = StateMoving;
    QMap<VyoXUuid, QPointF> starts;
    for (const QPointer<BaseItemData> &item : getSelectedItemsInOrder())
        starts.insert(item->getId(), item->pos());
    if (starts.isEmpty() || !m_controller)
        return;
    repaint(selectionRect());
    m_operateId = m_controller->nextOperateId();
    OperateDataMove record(m_operateId, 0);
    record.setItems(starts);
    m_controller->executeOperate(record);
}

void VyoViewControl::moveSelection(const QPointF &point)
{
    sendMove(1, dragOffset(point));
    // Items gone meanwhile leave the selection; the move runs on to its end.
    if (getSelectedItems().isEmpty())
        setSelectedItems({}, true);
}

void VyoViewControl::endMove(const QPointF &point)
{
    sendMove(2, dragOffset(point));
    setSelectedItems(getSelectedItems(), true);
}

void VyoViewControl::clearOperation()
{
    if (!m_pressed)
        return;
    if (!isPointOnMenu(scenePoint(m_lastGesturePoint)))
        onRelease(m_lastGesturePoint, false);
}

void VyoViewControl::reset()
{
    m_selected.clear();
    m_ctrlItems.clear();
    m_pressItem = nullptr;
    m_ctrlPressItem = nullptr;
    m_pressed = false;
    m_bandActive = false;
    m_selectionHidden = false;
    m_state = StateIdle;
    deleteRectBand();
    deleteLassoBand();
}

void VyoViewControl::keyPressEvent(QKeyEvent *event)
{
    if (event && event->key() == Qt::Key_Escape)
        clearSelection();
}

void VyoViewControl::keyReleaseEvent(QKeyEvent *event)
{
    Q_UNUSED(event)
}

// Bands

void VyoViewControl::startBand(const QPointF &point, bool lasso)
{
    m_bandActive = true;
    if (lasso)
        startLassoBand(point);
    else
        startRectBand(point);
}

void VyoViewControl::moveBand(const QPointF &point, bool lasso)
{
    if (lasso) {
        if (!m_lassoBand)
            return;
        m_lassoBand->lineTo(point);
        repaint(m_lassoBand->getBandRect());
        return;
    }
    moveRectBand(point);
}

void VyoViewControl::endBand(const QPointF &point, bool lasso)
{
    m_bandActive = false;
    if (lasso)
        endLassoBand(point, true);
    else
        endRectBand(point);
}

void VyoViewControl::hideHandles(bool apply)
{
    m_bandActive = false;
    if (m_rectBand)
        finishRectBand(apply);
    if (m_lassoBand)
        finishLassoBand(apply);
    if (!getSelectedItemsInOrder().isEmpty())
        m_selectionHidden = true;
}

void VyoViewControl::startRectBand(const QPointF &point)
{
    deleteLassoBand();
    if (!m_rectBand) {
        m_rectBand = new VyoRubberBandItem;
        m_rectBand->setZValue(kBandZValue);
        if (m_scene)
            m_scene->addItem(m_rectBand);
    }
    m_rectBand->setStartPoint(point);
}

void VyoViewControl::moveRectBand(const QPointF &point)
{
    if (!m_rectBand)
        return;
    m_rectBand->setEndPoint(point);
    repaint(m_rectBand->repaintRect().united(selectionRect()));
}

void VyoViewControl::endRectBand(const QPointF &point)
{
    if (!m_rectBand)
        return;
    m_rectBand->setEndPoint(point);
    QRectF area = selectionRect();
    QList<QPointer<BaseItemData>> covered;
    if (m_controller)
        covered = m_controller->itemsInRect(m_rectBand->bandRect().normalized(), false);
    if (modifiers().testFlag(Qt::ControlModifier)) {
        for (const QPointer<BaseItemData> &item : qAsConst(covered)) {
            if (m_ctrlItems.contains(item))
                m_ctrlItems.removeAll(item);
            else
                m_ctrlItems.append(item);
        }
        covered = m_ctrlItems;
    } else if (m_pressItem) {
        // A press on a locked item selects it this way.
        covered.append(m_pressItem);
    }
    setSelectedItems(covered, true);
    area = area.united(selectionRect());
    track(VyoEventBandSelected);
    m_rectBand->clear();
    repaint(area.united(m_rectBand->repaintRect()));
}

void VyoViewControl::finishRectBand(bool apply)
{
    if (!apply) {
        const QRectF area = m_rectBand->sceneBoundingRect().united(selectionRect());
        deleteRectBand();
        repaint(area);
        return;
    }
    QRectF area = selectionRect();
    if (m_controller)
        setSelectedItems(m_controller->itemsInRect(m_rectBand->bandRect().normalized(), false), true);
    area = area.united(selectionRect());
    track(VyoEventBoxSelected);
    m_rectBand->clear();
    repaint(area.united(m_rectBand->repaintRect()));
}

void VyoViewControl::startLassoBand(const QPointF &point)
{
    deleteRectBand();
    if (!m_lassoBand) {
        m_lassoBand = new VyoHackamoreRubberBandItem(m_controller);
        m_lassoBand->setZValue(kBandZValue);
        if (m_scene)
            m_scene->addItem(m_lassoBand);
    }
    m_lassoBand->start(point);
}

void VyoViewControl::endLassoBand(const QPointF &point, bool closePath)
{
    if (!m_lassoBand)
        return;
    if (closePath)
        m_lassoBand->close(point);
    QRectF area = selectionRect();
    const QPainterPath path = m_lassoBand->getPath();
    setSelectedItems(m_controller && !path.isEmpty() ? m_controller->itemsInPath(path, false)
                                                     : QList<QPointer<BaseItemData>>(),
                     true);
    area = area.united(selectionRect());
    track(VyoEventLassoSelected);
    // Shown a moment longer, then it removes itself.
    QPointer<VyoHackamoreRubberBandItem> lasso = m_lassoBand;
    m_lassoBand = nullptr;
    lasso->clearLater();
    repaint(area.united(lasso->getBandRect()));
}

void VyoViewControl::finishLassoBand(bool apply)
{
    if (apply) {
        endLassoBand(QPointF(), false);
        return;
    }
    const QRectF area = m_lassoBand->sceneBoundingRect().united(selectionRect());
    if (!m_lassoBand->isCleared())
        m_lassoBand->clearLater();
    m_lassoBand = nullptr;
    repaint(area);
}

void VyoViewControl::deleteRectBand()
{
    delete m_rectBand.data();
}

void VyoViewControl::deleteLassoBand()
{
    delete m_lassoBand.data();
}

void VyoViewControl::repaint(const QRectF &area)
{
    if (!m_controller || area.isNull())
        return;
    m_controller->addDirtyRect(area);
    m_controller->flushDirtyRect();
}

void VyoViewControl::track(int kind)
{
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
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    clearSelection();
    if (selected.isEmpty() || !m_controller)
        return;
    OperateDataDeleted record(m_controller->nextOperateId());
    record.setItems(selected);
    m_controller->executeOperate(record);
}

} // namespace VyoPainterBase
