#pragma once

#include "studiodesk/channelmanager/dragging/DragListState.h"
#include "studiodesk/channelmanager/dragging/ListAutoScrollThread.h"

#include <QListWidget>
#include <QPoint>
#include <QString>

class QMimeData;
class DraggableChannelListTestAccess;

// What both draggable channel lists share: their signals, the drop
// indicator, the drop decision, the auto-scroll on a timer of the list's own
// thread and the scroll bar shown on hover. A list carries the drag its own
// way and rebuilds the moved row in adjustChannelItems.
class DraggableChannelList : public QListWidget
{
    Q_OBJECT

public:
    explicit DraggableChannelList(QWidget *parent = nullptr);
    ~DraggableChannelList() override;

    // Rebuilds the dragged row at row and moves the channel in the store;
    // false when the payload is missing or names no channel of the list.
    virtual bool adjustChannelItems(const QMimeData *data, int &row, bool &bSelected) = 0;
    // Ends a drag at the drop position of the indicator.
    void dropItem(const QMimeData *data);

    const DragListState &dragState() const { return m_state; }

signals:
    void signalBeginDrag();
    void signalEndDrag();
    void signalInterval(int interval);
    void signalShowMore(QPoint pos, int channelIndex);
    void signalChangeChannelVisiblity(int channelIndex, bool bVisible);
    void signalChannelRenameOver(int channelIndex, QString name);
    void signalItemClicked(int channelIndex);
    void signalAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected);
    void signalShowChannelSetting(int channelIndex);

public slots:
    void slotScrollValueChanged(int value);
    virtual void slotScrollRangeChanged(int min, int max);
    void doAutoScroll();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // The last row a drop may follow.
    virtual int lastDropRow() const = 0;
    // After the list scrolled one step by itself.
    virtual void autoScrolled() {}
    void moveIndicatorTo(int y);
    void hideIndicatorAfterDrop();
    void decideDrop(const QMimeData *data);
    // Removes the row widget of type Row at row old with its item.
    template <typename Row>
    void removeRow(int old)
    {
        QListWidgetItem *oldItem = item(old);
        Row *oldWidget = oldItem ? qobject_cast<Row *>(itemWidget(oldItem)) : nullptr;
        if (!oldWidget)
            return;
        oldWidget->setParent(nullptr);
        delete oldWidget;
        delete takeItem(old);
    }
    // Where the old row lies once the copy is inserted.
    int oldRowAfterInsert() const
    {
        return m_state.dragRow + (m_state.dragRow > m_state.maxInfluenceRow ? 1 : 0);
    }
    void logDragRows() const;

    DragListState m_state;
    QPoint m_pressPos;

private:
    friend class ::DraggableChannelListTestAccess;

    ListAutoScrollThread m_autoScroll;
};
