/*
 * Drags rows with plain mouse events instead of a Qt drag. A press notes the row, enough movement
 * opens the preview window, further moves shift it within the list, and its centre sets the drop
 * indicator. The release either ends the drag and drops the row or counts as a click. Drops and
 * the two move commands share adjustChannelItems, which changes the store first and the list only
 * if that worked. m_bPressed, the dragging flag and the row pointers carry the state from press to
 * release.
 */
#include "DraggableListWidget2.h"

#include "studiodesk/channelmanager/ChannelItemWidget2.h"
#include "studiodesk/channelmanager/dragging/ChannelDragPayload.h"
#include "studiodesk/channelmanager/dragging/DragPreview.h"
#include "studiodesk/channelmanager/DragWindow.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QApplication>
#include <QDebug>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

DraggableListWidget2::DraggableListWidget2(QWidget *parent)
    : DraggableChannelList(parent)
{
}

DraggableListWidget2::~DraggableListWidget2() = default;

void DraggableListWidget2::setLayoutParams(int spacing, int rowHeight, int indicatorOffset)
{
    m_state.setLayoutParams(spacing, rowHeight, indicatorOffset);
}

void DraggableListWidget2::slotScrollRangeChanged(int min, int max)
{
    DraggableChannelList::slotScrollRangeChanged(min, max);
    // Told on every range change; a range from 0 to 0 means that all rows fit.
    emit signalHasScroll(max > 0 && max - min > 0);
}

void DraggableListWidget2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        if (QListWidgetItem *pressed = itemAt(m_pressPos)) {
            m_bPressed = true;
            m_state.dragRow = row(pressed);
            m_pPressedItem = pressed;
            qInfo() << "XXXXX===drag row is :" << m_state.dragRow;
        }
    }
    QListWidget::mousePressEvent(event);
}

void DraggableListWidget2::mouseMoveEvent(QMouseEvent *event)
{
    // Without a press on a row there is no row widget, and the move goes straight to the base
    // class.
    auto *rowWidget = m_bPressed && m_pPressedItem ? qobject_cast<ChannelItemWidget2 *>(itemWidget(m_pPressedItem))
                                                   : nullptr;
    if (rowWidget && rowWidget->isDragEnabled()) {
        const QPoint pos = event->pos();
        if (m_state.dragging)
            followDrag(pos);
        else if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            beginDrag(rowWidget, pos);
    }
    QListWidget::mouseMoveEvent(event);
}

void DraggableListWidget2::beginDrag(ChannelItemWidget2 *rowWidget, const QPoint &pos)
{
    emit signalBeginDrag();
    m_state.dragging = true;
    m_pDraggedRow = rowWidget;
    rowWidget->setOpenHandCursor(false);
    setCursor(Qt::ClosedHandCursor);
    m_pDragWindow = new DragWindow(this);
    m_pDragWindow->setPixmap(DragPreview::ofRow(rowWidget));
    // The preview starts at the row's own place plus the way already gone, so the grabbed point
    // stays under the pointer. With the row at y 90, a press at y 100 and the pointer now at y
    // 112, it opens at y 102.
    m_pDragWindow->move(rowWidget->pos() + (pos - m_pressPos));
    m_pDragWindow->show();
    m_iClampSide = ClampNone;
    m_lastPos = pos;
    updateIndicatorFromWindow();
}

void DraggableListWidget2::followDrag(const QPoint &pos)
{
    if (!m_pDragWindow) {
        m_lastPos = pos;
        return;
    }
    const QRect window = m_pDragWindow->geometry();
    const QPoint delta = pos - m_lastPos;
    // Updated before the checks below, so movement they ignore is not made up for later in one
    // jump.
    m_lastPos = pos;
    // A trial only: the null side leaves m_iClampSide as the last real move set it, which the
    // waiting test needs.
    if (!clampedWindowRect(delta, nullptr).contains(pos))
        return;
    // After an edge stopped the window, it waits until the pointer is back over it.
    const bool waiting = (m_iClampSide == ClampLeft && pos.x() < window.left())
                         || (m_iClampSide == ClampRight && pos.x() > window.right())
                         || (m_iClampSide == ClampTop && pos.y() < window.top())
                         || (m_iClampSide == ClampBottom && pos.y() > window.bottom());
    if (!waiting)
        moveWindowBy(delta);
}

QRect DraggableListWidget2::clampedWindowRect(const QPoint &delta, int *side) const
{
    // In a list 260 wide, a window 252 wide at x 5 moved by 10 would reach 267, so it is set back
    // to x 8 and ClampRight is reported. Top and bottom are tested last, so in a corner the side
    // reported is the upper or lower edge.
    QRect rect = m_pDragWindow->geometry().translated(delta);
    int stoppedBy = ClampNone;
    if (rect.x() < 0) {
        rect.moveLeft(0);
        stoppedBy = ClampLeft;
    }
    if (rect.x() + rect.width() > width()) {
        rect.moveLeft(width() - rect.width());
        stoppedBy = ClampRight;
    }
    if (rect.y() < 0) {
        rect.moveTop(0);
        stoppedBy = ClampTop;
    }
    if (rect.y() + rect.height() > height()) {
        rect.moveTop(height() - rect.height());
        stoppedBy = ClampBottom;
    }
    if (side)
        *side = stoppedBy;
    return rect;
}

void DraggableListWidget2::moveWindowBy(const QPoint &delta)
{
    const QRect rect = clampedWindowRect(delta, &m_iClampSide);
    m_pDragWindow->move(rect.topLeft());
    updateIndicatorFromWindow();
}

void DraggableListWidget2::updateIndicatorFromWindow()
{
    // autoScrolled() also leads here, possibly with no preview open. A closed window can exist a
    // little longer until its deferred deletion, hence the test for visibility.
    if (!m_state.dragging || !m_pDragWindow || !m_pDragWindow->isVisible())
        return;
    // The middle of the preview decides the gap, not the pointer, which may hold the row near one
    // end.
    const QPoint centre = m_pDragWindow->mapTo(this, QPoint(m_pDragWindow->width() / 2, m_pDragWindow->height() / 2));
    const DragListState::IndicatorMove move = m_state.moveIndicator(centre.y(), lastDropRow(), count(), width());
    if (move.previous.isValid())
        viewport()->update(move.previous);
    viewport()->update(move.current);
    if (move.rowChanged)
        viewport()->update();
}

void DraggableListWidget2::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bPressed && m_state.dragging && m_pDraggedRow) {
        // m_pDraggedRow is set only by beginDrag, so endDrag can use it without a test.
        endDrag();
    } else if (m_bPressed && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        // A short press is a click, passed on in the row's own coordinates. A longer one that
        // started no drag, as on a row with dragging turned off, does nothing here.
        if (QListWidgetItem *released = itemAt(event->pos())) {
            if (auto *rowWidget = qobject_cast<ChannelItemWidget2 *>(itemWidget(released)))
                rowWidget->clickItem(rowWidget->mapFrom(viewport(), event->pos()));
        }
    }
    m_bPressed = false;
    QListWidget::mouseReleaseEvent(event);
}

void DraggableListWidget2::endDrag()
{
    qInfo() << "drag over";
    m_state.dragging = false;
    emit signalEndDrag();
    setCursor(Qt::ArrowCursor);
    m_pDraggedRow->setOpenHandCursor(true);
    m_iClampSide = ClampNone;
    if (m_pDragWindow) {
        m_pDragWindow->close();
        qInfo() << "close drag window";
    }
    // The drop can replace this row and its widget. So the payload is read first and both pointers
    // are cleared before dropItem, or they would be left pointing at deleted objects.
    ChannelDragPayload payload;
    m_pDraggedRow->getIndex(payload.sceneIndex, payload.channelIndex);
    payload.selected = m_pDraggedRow->isSelected();
    const std::unique_ptr<QMimeData> data(payload.toMimeData());
    m_pDraggedRow = nullptr;
    m_pPressedItem = nullptr;
    dropItem(data.get());
}

bool DraggableListWidget2::adjustChannelItems(const QMimeData *data, int &row, bool &bSelected)
{
    ChannelDragPayload payload;
    if (!ChannelDragPayload::fromMimeData(data, payload))
        return false;
    logDragRows();
    // The condition below runs from left to right: the scene supplies the id, the gap is checked,
    // and only then is the store changed. A failure returns before the list is touched.
    SceneData scene;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // A gap is counted with the dragged row still in place, the final index without it: row 1 put
    // into gap 3 ends at 2, while row 3 put into gap 1 ends at 1.
    const int newIndex = DragListState::indexAfterMove(payload.channelIndex, row - 1, row);
    // One step in the store, so the file never holds the channel twice.
    if (!store->getSceneDataByIndex(payload.sceneIndex, scene) || row < 0 || row > count()
        || !store->adjustChannelOrderById(scene.sceneId, payload.channelIndex, newIndex)) {
        qInfo() << "channel drag of scene" << payload.sceneIndex << "channel" << payload.channelIndex << "to" << row
                << "names no channel of the list";
        return false;
    }
    bSelected = payload.selected;

    auto *newItem = new QListWidgetItem;
    newItem->setSizeHint(QSize(260, 48));
    // The store is already reordered, so the widget is built from the new index. setIndex then
    // gives it the old number, which it still carries when this method returns.
    auto *rowWidget = new ChannelItemWidget2(payload.sceneIndex, newIndex, this);
    rowWidget->setIndex(payload.sceneIndex, payload.channelIndex);
    connect(rowWidget, &ChannelItemWidget2::signalShowChannelSettingWidget, this,
            &DraggableListWidget2::signalShowChannelSetting);
    connect(rowWidget, &ChannelItemWidget2::signalItemClicked, this, &DraggableListWidget2::signalItemClicked);
    rowWidget->setSelectedStyle(bSelected);
    insertItem(row, newItem);
    setItemWidget(newItem, rowWidget);

    removeRow<ChannelItemWidget2>(oldRowAfterInsert());
    return true;
}

void DraggableListWidget2::moveChannelToTop(ChannelItemWidget2 *rowWidget)
{
    if (!rowWidget)
        return;
    ChannelDragPayload payload;
    rowWidget->getIndex(payload.sceneIndex, payload.channelIndex);
    // Sets up the state a drag would have left: maxInfluenceRow is the row just above the target
    // gap, so gap 0 goes with -1.
    m_state.dragRow = payload.channelIndex;
    m_state.maxInfluenceRow = -1;
    int target = 0;
    if (payload.channelIndex == 0 || payload.channelIndex < 0 || payload.sceneIndex < 0)
        return;
    // A row moved by command ends up selected, whatever it was before.
    payload.selected = true;
    const std::unique_ptr<QMimeData> data(payload.toMimeData());
    bool selected = false;
    if (adjustChannelItems(data.get(), target, selected))
        emit signalAdjustChannelOrder(payload.channelIndex, 0, selected);
}

void DraggableListWidget2::moveChannelToBottom(ChannelItemWidget2 *rowWidget)
{
    if (!rowWidget)
        return;
    ChannelDragPayload payload;
    rowWidget->getIndex(payload.sceneIndex, payload.channelIndex);
    m_state.dragRow = payload.channelIndex;
    // With five rows the background is row 4, the target gap is 4 and the row above it is 3, so
    // channel 1 ends at index 3.
    m_state.maxInfluenceRow = count() - 2;
    // The row already stands right above the background; the later test turns away the background
    // row itself.
    if (m_state.dragRow == count() - 2)
        return;
    int target = count() - 1;
    if (payload.channelIndex == count() - 1 || payload.channelIndex < 0 || payload.sceneIndex < 0)
        return;
    payload.selected = true;
    const std::unique_ptr<QMimeData> data(payload.toMimeData());
    bool selected = false;
    if (adjustChannelItems(data.get(), target, selected))
        emit signalAdjustChannelOrder(payload.channelIndex,
                                      DragListState::indexAfterMove(m_state.dragRow, m_state.maxInfluenceRow, target),
                                      selected);
}
