#include "DraggableChannelList.h"

#include "studiodesk/channelmanager/ScrollBarTimer.h"

#include <QCursor>
#include <QDebug>
#include <QScrollBar>

DraggableChannelList::DraggableChannelList(QWidget *parent)
    : QListWidget(parent)
    , m_autoScroll(this)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DraggableChannelList::slotScrollValueChanged);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &DraggableChannelList::slotScrollRangeChanged);
    ScrollBarTimer *timer = m_autoScroll.timer();
    connect(this, &DraggableChannelList::signalBeginDrag, timer, &ScrollBarTimer::beginTimer);
    connect(this, &DraggableChannelList::signalEndDrag, timer, &ScrollBarTimer::stopTimer);
    connect(this, &DraggableChannelList::signalInterval, timer, &ScrollBarTimer::getInterval);
    connect(timer, &QTimer::timeout, this, &DraggableChannelList::doAutoScroll);
    m_autoScroll.start();
}

DraggableChannelList::~DraggableChannelList() = default;

void DraggableChannelList::slotScrollValueChanged(int value)
{
    m_state.scrollValue = value;
}

void DraggableChannelList::slotScrollRangeChanged(int min, int max)
{
    m_state.scrollRange = max - min;
}

void DraggableChannelList::doAutoScroll()
{
    const int step = m_state.autoScrollStep(mapFromGlobal(QCursor::pos()).y(), height());
    if (step == 0)
        return;
    verticalScrollBar()->setValue(m_state.scrollValue + step);
    autoScrolled();
}

void DraggableChannelList::enterEvent(QEvent *event)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->show();
    QListWidget::enterEvent(event);
}

void DraggableChannelList::leaveEvent(QEvent *event)
{
    verticalScrollBar()->hide();
    QListWidget::leaveEvent(event);
}

void DraggableChannelList::moveIndicatorTo(int y)
{
    const DragListState::IndicatorMove move = m_state.moveIndicator(y, lastDropRow(), count(), width());
    if (move.previous.isValid())
        viewport()->update(move.previous);
    viewport()->update(move.current);
    if (move.rowChanged)
        viewport()->update();
}

void DraggableChannelList::hideIndicatorAfterDrop()
{
    viewport()->update(m_state.indicator);
    viewport()->update(m_state.hideIndicator());
    m_state.previousIndicator = QRect();
}

void DraggableChannelList::dropItem(const QMimeData *data)
{
    m_state.dragging = false;
    emit signalEndDrag();
    hideIndicatorAfterDrop();
    decideDrop(data);
}

void DraggableChannelList::decideDrop(const QMimeData *data)
{
    if (m_state.dropsInPlace()) {
        viewport()->update();
        return;
    }
    const int dragRow = m_state.dragRow;
    const int maxRow = m_state.maxInfluenceRow;
    int target = maxRow + 1;
    bool selected = false;
    if (adjustChannelItems(data, target, selected)) {
        qInfo() << "before signal , row count is " << count();
        emit signalAdjustChannelOrder(dragRow, DragListState::indexAfterMove(dragRow, maxRow, target), selected);
    }
    qInfo() << "drop over";
    m_state.dragRow = -1;
    m_state.maxInfluenceRow = -1;
}

void DraggableChannelList::logDragRows() const
{
    qInfo() << "the drag row is " << m_state.dragRow;
    qInfo() << "the max infulence row is " << m_state.maxInfluenceRow;
}
