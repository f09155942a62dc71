/*
 * Turns mouse events on a list view's viewport into hover, press and click states for small areas
 * inside its rows. eventFilter records the position and calls processEvent, which finds the row
 * and lets updateCurrentTo and updateCurrent choose the item and its state. painterButtons reads
 * the same row, item and state when it draws. One set of items serves the whole list, so their
 * rectangles hold for one row at a time.
 */
#include "VyoListItemDelegate.h"

#include "CircleBarWidget/DelegateClickItem.h"

#include <QApplication>
#include <QHoverEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

VyoListItemDelegate::VyoListItemDelegate(QListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_viewport(view ? view->viewport() : nullptr)
{
    if (!view)
        return;
    // Without tracking, moves arrive only while a button is held and hover would not follow the
    // mouse.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

bool VyoListItemDelegate::isHoveredOn(const QModelIndex &index) const
{
    return m_currentIndex == index;
}

void VyoListItemDelegate::addClickItem(DelegateClickItem *item)
{
    m_clickItems.append(item);
}

void VyoListItemDelegate::updateClickItemsRect(const QRect &, const QModelIndex &)
{
    if (!m_clickItems.isEmpty())
        qWarning() << "Has click items, But updateClickItemsRect doesn't seem to be overloaded.";
}

bool VyoListItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by address only: the viewport also reports while its view
    // is being destroyed.
    if (!m_viewport || watched != m_viewport)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HoverLeave:
        m_mousePos = static_cast<QHoverEvent *>(event)->pos();
        processEvent(event->type(), false);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_mousePos = mouse->pos();
        // A double click comes as press, release, double click, release; counting it as a press
        // lets the second release click too.
        processEvent(event->type(), event->type() != QEvent::MouseButtonRelease);
        break;
    }
    case QEvent::MouseMove:
        m_mousePos = static_cast<QMouseEvent *>(event)->pos();
        processEvent(event->type(), false);
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void VyoListItemDelegate::processEvent(int type, bool isPress)
{
    // The persistent index turns invalid by itself when its row is removed, so the item and state
    // that went with it are dropped here.
    if (!m_currentIndex.isValid() && m_currentItem) {
        m_currentItem = nullptr;
        m_state = 0;
    }
    if (type == QEvent::HoverLeave) {
        if (m_state & QStyle::State_MouseOver)
            m_pressed = false;
        if (m_currentIndex.isValid()) {
            repaintRow(m_view->visualRect(m_currentIndex));
            m_currentIndex = QPersistentModelIndex();
            m_currentItem = nullptr;
            m_state = 0;
        }
        unsetCursorIfNeed();
        return;
    }
    const bool isRelease = type == QEvent::MouseButtonRelease;
    // Until the release, moves change nothing, so the item under the press stays current even if
    // the pointer wanders off it.
    if (isPressed() && !isRelease)
        return;
    const QModelIndex under = m_view->indexAt(m_mousePos);
    const bool neither = !under.isValid() && !m_currentIndex.isValid();
    if (isRelease && isPressed()) {
        m_pressed = false;
        if (neither) {
            unsetCursorIfNeed();
            return;
        }
        // Read before updateCurrentTo, which overwrites the state, row and item. A press in row 2
        // released in row 3 fails the row test; a release on another item of row 2 fails the item
        // test below.
        const bool pressedHere = (m_state & QStyle::State_Sunken) && m_currentIndex == under;
        DelegateClickItem *pressedItem = m_currentItem;
        updateCurrentTo(under, QStyle::State_MouseOver);
        if (pressedHere && m_currentItem == pressedItem && m_currentItem)
            emit m_currentItem->clicked(m_currentIndex);
        return;
    }
    if (isPress) {
        m_pressed = true;
        if (neither)
            return;
        updateCurrentTo(under, QStyle::State_MouseOver | QStyle::State_Sunken);
        applyItemCursor();
        return;
    }
    if (neither) {
        unsetCursorIfNeed();
        return;
    }
    updateCurrentTo(under, QStyle::State_MouseOver);
    const bool set = applyItemCursor();
    // A blank cursor stands for an item without one of its own, so the view's is restored; when
    // nothing was set because the view already shows the item's cursor, it stays.
    if (!m_currentItem || (!set && m_currentItem->cursor().shape() == Qt::BlankCursor))
        unsetCursorIfNeed();
}

bool VyoListItemDelegate::applyItemCursor()
{
    if (!m_currentItem)
        return false;
    const QCursor cursor = m_currentItem->cursor();
    if (cursor.shape() == Qt::BlankCursor || cursor == m_view->cursor())
        return false;
    unsetCursorIfNeed();
    setCursor(cursor);
    return true;
}

void VyoListItemDelegate::updateCurrentTo(const QModelIndex &index, int state)
{
    if (m_currentIndex == index) {
        updateCurrent(state);
        return;
    }
    // Taken while the index still names the old row; that row is repainted last, when it no longer
    // counts as current.
    const QRect oldRow = m_currentIndex.isValid() ? m_view->visualRect(m_currentIndex) : QRect();
    m_currentIndex = index;
    // Clearing these makes the same item count as newly entered in the next row, so its hovered
    // signal is emitted again.
    m_currentItem = nullptr;
    m_state = 0;
    updateCurrent(state);
    if (!oldRow.isEmpty())
        repaintRow(oldRow);
}

void VyoListItemDelegate::updateCurrent(int state)
{
    if (!m_currentIndex.isValid()) {
        m_currentItem = nullptr;
        return;
    }
    const QRect row = m_view->visualRect(m_currentIndex);
    // Must come before the search, because the rectangles may still belong to another row.
    updateClickItemsRect(row, m_currentIndex);
    bool repaint = false;
    DelegateClickItem *found = nullptr;
    for (DelegateClickItem *item : qAsConst(m_clickItems)) {
        if (!item->isVisible())
            continue;
        if (item->isButton() && item->isJustShowOnHover())
            repaint = true;
        // The first visible match wins, so of two overlapping items the one added earlier takes
        // the mouse.
        if (item->rect().contains(m_mousePos) && row.contains(m_mousePos)) {
            found = item;
            break;
        }
    }
    if (!found && !m_currentItem)
        return;
    if (found != m_currentItem) {
        m_state = 0;
        m_currentItem = found;
        repaint = true;
    }
    if (m_currentItem && state != m_state) {
        // Emitted only on entry: from 0 to hover or straight to pressed, but not from pressed back
        // to hover.
        if (!(m_state & QStyle::State_MouseOver) && (state & QStyle::State_MouseOver))
            emit m_currentItem->hovered(m_currentIndex);
        m_state = state;
        repaint = true;
    }
    if (repaint)
        repaintRow(row);
}

void VyoListItemDelegate::painterButtons(QPainter *painter, const QModelIndex &index) const
{
    for (DelegateClickItem *item : m_clickItems) {
        if (!item->isButton() || !item->isVisible())
            continue;
        if (item->isJustShowOnHover() && index != m_currentIndex)
            continue;
        QStyleOptionButton option;
        // The rectangle is whatever updateClickItemsRect set last, so a subclass has to place the
        // items for this row before calling here.
        option.rect = item->rect();
        option.text = item->button()->text();
        option.state = item->button()->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        if (item == m_currentItem && index == m_currentIndex)
            option.state |= QStyle::State(m_state);
        if (item->getIsCheck())
            option.state |= QStyle::State_On;
        m_view->style()->drawControl(QStyle::CE_PushButton, &option, painter, item->button());
    }
}

void VyoListItemDelegate::setCursor(const QCursor &cursor)
{
    m_view->setCursor(cursor);
    m_cursorSet = true;
}

void VyoListItemDelegate::unsetCursorIfNeed()
{
    if (!m_cursorSet)
        return;
    m_view->unsetCursor();
    m_cursorSet = false;
}

void VyoListItemDelegate::repaintRow(const QRect &rect) const
{
    m_view->viewport()->repaint(rect);
}
