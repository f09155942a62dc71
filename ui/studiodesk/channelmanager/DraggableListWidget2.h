#pragma once

#include "studiodesk/channelmanager/dragging/DraggableChannelList.h"
#include "studiodesk/channelmanager/DragWindow.h"

#include <QPointer>

class ChannelItemWidget2;
class DraggableListTestAccess;

// The channel list over the scenario store: a row is dragged by its own
// mouse handlers as a translucent DragWindow kept inside the list, dropped
// into the gap under the window's centre at the release, and moved in the
// store in one step. The background row (last) never moves. The list
// scrolls by itself near its edges (on a timer of its own thread), tells
// whether it can scroll and moves a row to the top or bottom on command.
class DraggableListWidget2 : public DraggableChannelList
{
    Q_OBJECT

public:
    // Which list edge stopped the preview at its last move.
    enum ClampSide { ClampNone = 0, ClampLeft = 1, ClampRight = 2, ClampTop = 3, ClampBottom = 4 };

    explicit DraggableListWidget2(QWidget *parent = nullptr);
    ~DraggableListWidget2() override;

    bool adjustChannelItems(const QMimeData *data, int &row, bool &bSelected) override;
    void setLayoutParams(int spacing, int rowHeight, int indicatorOffset);
    void moveChannelToTop(ChannelItemWidget2 *row);
    void moveChannelToBottom(ChannelItemWidget2 *row);

    int clampSide() const { return m_iClampSide; }

signals:
    void signalHasScroll(bool bHasScroll);

public slots:
    void slotScrollRangeChanged(int min, int max) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The drop position follows the content scrolling under a resting pointer.
    void autoScrolled() override { updateIndicatorFromWindow(); }

private:
    friend class ::DraggableListTestAccess;

    void beginDrag(ChannelItemWidget2 *row, const QPoint &pos);
    void followDrag(const QPoint &pos);
    // The window's rectangle moved by delta and kept inside the list; side
    // tells which edge stopped it.
    QRect clampedWindowRect(const QPoint &delta, int *side) const;
    void moveWindowBy(const QPoint &delta);
    void updateIndicatorFromWindow();
    void endDrag();
    // The background row never moves.
    int lastDropRow() const override { return count() - 1; }

    QPoint m_lastPos;
    bool m_bPressed = false;
    QPointer<DragWindow> m_pDragWindow;
    int m_iClampSide = ClampNone;
    ChannelItemWidget2 *m_pDraggedRow = nullptr;
    QListWidgetItem *m_pPressedItem = nullptr;
};
