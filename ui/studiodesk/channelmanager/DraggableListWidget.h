#pragma once

#include "studiodesk/channelmanager/dragging/DraggableChannelList.h"

// The earlier interface's channel list over the older store: rows are
// reordered by a Qt drag and drop whose payload names the dragged channel
// (ChannelDragPayload), dropped into the gap under the pointer, never after
// the separator above the background row. The list scrolls by itself while
// the pointer rests near its top or bottom edge (on a timer of its own
// thread), moves the channel in the store and reports the move. Drags from
// other widgets or programs are refused.
class DraggableListWidget : public DraggableChannelList
{
    Q_OBJECT

public:
    explicit DraggableListWidget(QWidget *parent = nullptr);
    ~DraggableListWidget() override;

    bool adjustChannelItems(const QMimeData *data, int &row, bool &bSelected) override;
    // For the channel manager, which forwards drags over its own area.
    void updateDropIndicator(int y);
    void clearDropIndicator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void startDrag(int row);
    // The separator and the background row never move.
    int lastDropRow() const override { return count() - 2; }
};
