/*
 * Reorders channels by a Qt drag and drop that begins and ends in the same list. Press and move
 * find the row and open the drag, the enter and move handlers show the strip through m_state, and
 * the drop hands the payload to decideDrop. adjustChannelItems carries out a move: it builds a new
 * row at the target gap, moves the channel in the store, then removes the old row and the old
 * entry. The dragged row is noted before the drag opens and has to last until the drop is done.
 */
#include "DraggableListWidget.h"

#include "studiodesk/channelmanager/ChannelItemWidget.h"
#include "studiodesk/channelmanager/dragging/ChannelDragPayload.h"
#include "studiodesk/channelmanager/dragging/DragPreview.h"
#include "studiodesk/ScenarioInfoManager.h"

#include <QApplication>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

DraggableListWidget::DraggableListWidget(QWidget *parent)
    : DraggableChannelList(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    // Installed on the application, the filter also sees releases over other widgets, which this
    // list would not receive.
    qApp->installEventFilter(this);
}

DraggableListWidget::~DraggableListWidget()
{
    qApp->removeEventFilter(this);
}

bool DraggableListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_state.dragging) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        // A release inside the list is left to dropEvent; only one outside ends the drag here.
        if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global)) {
            m_state.dragging = false;
            emit signalEndDrag();
            clearDropIndicator();
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void DraggableListWidget::mousePressEvent(QMouseEvent *event)
{
    // No selection by pressing and no rubber band: rows are picked by clicks.
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
}

void DraggableListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // The row is taken from where the button went down, not from where the pointer is now. Empty
    // space gives -1, for which item() returns null, so startDrag gives up.
    QListWidgetItem *pressed = itemAt(m_pressPos);
    m_state.dragRow = pressed ? row(pressed) : -1;
    startDrag(m_state.dragRow);
}

void DraggableListWidget::startDrag(int dragRow)
{
    QListWidgetItem *dragged = item(dragRow);
    auto *rowWidget = dragged ? qobject_cast<ChannelItemWidget *>(itemWidget(dragged)) : nullptr;
    if (!rowWidget || !rowWidget->isDragEnabled())
        return;
    ChannelDragPayload payload;
    rowWidget->getIndex(payload.sceneIndex, payload.channelIndex);
    payload.selected = rowWidget->isSelected();

    auto *drag = new QDrag(this);
    drag->setMimeData(payload.toMimeData());
    const QPixmap preview = DragPreview::translucent(rowWidget->grab());
    drag->setPixmap(preview);
    drag->setHotSpot(QPoint(preview.width() / 2, preview.height() / 2));
    connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) { qInfo() << "action changed : " << action; });
    qInfo() << "start exec drag";
    // exec() returns only when the drag is over, so the enter, move, leave and drop handlers run
    // during this call. Its result is only logged, as the move itself is made from dropEvent.
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    qInfo() << "after start exec drag";
    if (result == Qt::MoveAction)
        qInfo() << "exec drag over";
    else
        qInfo() << "drag exec return : " << result;
}

void DraggableListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release far from the press belongs to a drag and is kept from the base class, so it does
    // not count as a click.
    if ((event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
        return;
    QListWidget::mouseReleaseEvent(event);
}

void DraggableListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // source() is null for a drag from another program, so this test refuses those as well as
    // drags from other widgets.
    if (event->source() != this)
        return;
    qInfo() << "drag enter event";
    m_state.dragging = true;
    emit signalBeginDrag();
    // A remembered strip is shown again until the next move places it anew; emptying
    // previousIndicator makes this happen once.
    if (m_state.previousIndicator.isValid()) {
        m_state.indicator = m_state.previousIndicator;
        m_state.previousIndicator = QRect();
        viewport()->update(m_state.indicator);
        viewport()->repaint();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DraggableListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this)
        return;
    qInfo() << "drag move event";
    if (event->pos().y() > height()) {
        qInfo() << "drag move event : over bound";
        viewport()->update(m_state.hideIndicator());
        event->ignore();
        return;
    }
    moveIndicatorTo(event->pos().y());
    qInfo() << "drag move event over";
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DraggableListWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    qInfo() << "drag leave event";
    // dragRow is left alone: the pointer may come back, and dragEnterEvent does not set it again.
    emit signalEndDrag();
    viewport()->update(m_state.hideIndicator());
    viewport()->repaint();
    event->accept();
}

void DraggableListWidget::dropEvent(QDropEvent *event)
{
    qInfo() << "drop event";
    if (event->source() != this)
        return;
    m_state.dragging = false;
    emit signalEndDrag();
    hideIndicatorAfterDrop();
    decideDrop(event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Reset last, so that both rows still describe the move while decideDrop runs.
    m_state.dragRow = -1;
    m_state.maxInfluenceRow = -1;
}

void DraggableListWidget::updateDropIndicator(int y)
{
    // Forwarded drags bring no enter event to this list, and the item delegate draws the strip
    // only while dragging is set.
    m_state.dragging = true;
    moveIndicatorTo(y);
}

void DraggableListWidget::clearDropIndicator()
{
    m_state.dragging = false;
    // The strip is hidden first to learn which area to repaint. Both rectangles are emptied
    // afterwards, so a later dragEnterEvent finds nothing to restore.
    viewport()->update(m_state.hideIndicator());
    m_state.indicator = QRect();
    m_state.previousIndicator = QRect();
}

bool DraggableListWidget::adjustChannelItems(const QMimeData *data, int &row, bool &bSelected)
{
    ChannelDragPayload payload;
    if (!ChannelDragPayload::fromMimeData(data, payload))
        return false;
    logDragRows();
    ScenarioInfoManager *store = ScenarioInfoManager::getInstance();
    // row is a gap between rows, so count() is allowed and means the end. A refusal here leaves
    // list and store as they were.
    if (!store->isChannelIndexValid(payload.sceneIndex, payload.channelIndex) || row < 0 || row > count()) {
        qInfo() << "channel drag of scene" << payload.sceneIndex << "channel" << payload.channelIndex
                << "names no channel of the list";
        return false;
    }
    bSelected = payload.selected;

    auto *newItem = new QListWidgetItem;
    newItem->setSizeHint(QSize(252, 66));
    auto *rowWidget = new ChannelItemWidget(payload.sceneIndex, payload.channelIndex, this);
    connect(rowWidget, &ChannelItemWidget::signalChangeChannelVisiblity, this,
            &DraggableListWidget::signalChangeChannelVisiblity);
    connect(rowWidget, &ChannelItemWidget::signalChannelRenameOver, this, &DraggableListWidget::signalChannelRenameOver);
    connect(rowWidget, &ChannelItemWidget::signalShowMore, this, &DraggableListWidget::signalShowMore);
    connect(rowWidget, &ChannelItemWidget::signalItemClicked, this, &DraggableListWidget::signalItemClicked);
    rowWidget->setSelectedStyle(bSelected);
    insertItem(row, newItem);
    setItemWidget(newItem, rowWidget);

    store->moveChannel(payload.sceneIndex, payload.channelIndex, row);
    // The old place must be asked for after the insertion: a new row at 1 pushes an old row 3 down
    // to 4, while a new row at 3 leaves an old row 1 in place. The same number serves the list and
    // the store.
    const int old = oldRowAfterInsert();
    removeRow<ChannelItemWidget>(old);
    store->deleteChannel(payload.sceneIndex, old, false);
    return true;
}
