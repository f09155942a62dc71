#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

class DelegateClickItem;
class QCursor;
class QListView;

// Base delegate for list rows that hold small clickable areas. It follows the
// mouse over the view's viewport, keeps the row and the click item under it,
// gives that item hover and pressed states, emits the item's hovered and
// clicked, shows the item's cursor on the view, and draws the items that are
// buttons with the view's style. A subclass places the items of a row in
// updateClickItemsRect and paints its rows, calling painterButtons.
class VYOBASICWIDGETS_EXPORT VyoListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Watches the view's viewport with mouse tracking on; the owner still
    // installs the delegate on the view.
    explicit VyoListItemDelegate(QListView *view);

    bool isHoveredOn(const QModelIndex &index) const;

signals:
    // For subclasses; this class never emits it.
    void itemClicked(const QModelIndex &index);

protected:
    // Not owned: the delegate never deletes an item.
    void addClickItem(DelegateClickItem *item);
    void painterButtons(QPainter *painter, const QModelIndex &index) const;
    // Sets each item's rectangle for the row at rowRect.
    virtual void updateClickItemsRect(const QRect &rowRect, const QModelIndex &index);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void processEvent(int type, bool isPress);
    void updateCurrent(int state);
    void updateCurrentTo(const QModelIndex &index, int state);
    // True when a cursor was set.
    bool applyItemCursor();
    void setCursor(const QCursor &cursor);
    void unsetCursorIfNeed();
    bool isPressed() const { return m_pressed; }
    void repaintRow(const QRect &rect) const;

    QList<DelegateClickItem *> m_clickItems;
    DelegateClickItem *m_currentItem = nullptr;
    QPersistentModelIndex m_currentIndex;
    bool m_pressed = false;
    int m_state = 0;
    QPoint m_mousePos;
    QListView *m_view;
    QObject *m_viewport;
    bool m_cursorSet = false;
};
