/*
 * Turns the presses, moves and releases over a strip of tiles into a click, a drag or nothing.
 * press() remembers a tile, move() makes a drag of it once the pointer has gone far enough, and
 * release() only names the outcome: after Release::Drop the drag state stays until drop() is
 * called. The caller must answer Move::Started with showPicture(), or later moves have no picture
 * to shift.
 */
#include "ContentSourceDrag.h"

#include "studiodesk/contentmanager/ContentItemWidget.h"

#include <QApplication>

ContentSourceDrag::ContentSourceDrag(QWidget *strip, const QList<ContentItemWidget *> &tiles)
    : m_tiles(tiles)
    , m_picture(strip)
{
}

ContentItemWidget *ContentSourceDrag::itemAt(const QPoint &globalPos) const
{
    for (ContentItemWidget *tile : m_tiles) {
        if (tile->containsGlobalPoint(globalPos))
            return tile;
    }
    return nullptr;
}

QList<QWidget *> ContentSourceDrag::rows() const
{
    QList<QWidget *> list;
    for (ContentItemWidget *tile : m_tiles)
        list.append(tile);
    return list;
}

ContentItemWidget *ContentSourceDrag::dragItem() const
{
    return m_pDragItem;
}

int ContentSourceDrag::dragItemHeight() const
{
    return m_pDragItem ? m_pDragItem->height() : 0;
}

// A press that misses every tile keeps the last pressed one, which it
// cannot drag.
bool ContentSourceDrag::press(const QPoint &globalPos, bool canDrag)
{
    // Set even when no tile is hit, since release() needs it to recognise a click.
    m_bLeftPressed = true;
    m_ptPressPos = globalPos;
    ContentItemWidget *tile = canDrag ? itemAt(globalPos) : nullptr;
    if (!tile)
        return false;
    m_pDragItem = tile;
    m_bDragCandidate = true;
    return true;
}

ContentSourceDrag::Move ContentSourceDrag::move(const QPoint &globalPos, QPoint &movePos)
{
    if (!m_bLeftPressed)
        return Move::NotPressed;
    // The way is the sum of both axes and must exceed the distance: with a distance of 10, 6
    // across and 5 down starts a drag. Exactly 10 starts none, and is no click on release either.
    if (m_bDragCandidate && !m_bDragging && m_pDragItem
        && (globalPos - m_ptPressPos).manhattanLength() > QApplication::startDragDistance()) {
        m_ptLastPos = m_ptPressPos;
        movePos = globalPos - m_ptLastPos;
        m_bDragCandidate = false;
        m_bDragging = true;
        m_iDragType = 1;
        m_ptLastPos = globalPos;
        return Move::Started;
    }
    if (!m_bDragging)
        return Move::Other;
    if (m_iDragType == 1)
        m_picture.followPointer(globalPos - m_ptLastPos, globalPos, rows(), m_tiles.size());
    m_ptLastPos = globalPos;
    return Move::Dragged;
}

void ContentSourceDrag::showPicture(const QPoint &movePos)
{
    if (m_pDragItem)
        m_picture.begin(m_pDragItem, movePos);
}

ContentSourceDrag::Release ContentSourceDrag::release(const QPoint &globalPos)
{
    if (m_bDragging)
        return Release::Drop;
    const bool click = m_bLeftPressed
                       && (globalPos - m_ptPressPos).manhattanLength() < QApplication::startDragDistance();
    m_bDragCandidate = false;
    m_bLeftPressed = false;
    return click ? Release::Click : Release::Plain;
}

int ContentSourceDrag::drop()
{
    const int to = m_picture.finish(rows(), m_tiles.size());
    // The tile pointer is guarded, so a tile destroyed during the drag gives -1 even if the line
    // names a place.
    const bool dropped = m_iDragType == 1 && m_pDragItem;
    m_bDragging = false;
    m_iDragType = 0;
    m_bLeftPressed = false;
    m_pDragItem = nullptr;
    return dropped ? to : -1;
}
