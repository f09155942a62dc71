#pragma once

#include "studiodesk/contentmanager/ContentReorderDrag.h"

#include <QList>
#include <QPoint>
#include <QPointer>

class ContentItemWidget;
class QWidget;

// The gesture of a source tile dragged to a new place in its area's strip:
// a left press on a tile, a move beyond the start-drag distance, the picture
// and the drop line while it runs, the release that drops it. A short press
// and release is a click on the area. The area feeds in its mouse events,
// announces and reorders as the answers say. GUI thread.
class ContentSourceDrag
{
public:
    // tiles stays the area's list, in strip order.
    ContentSourceDrag(QWidget *strip, const QList<ContentItemWidget *> &tiles);

    // A left press; with the area's header (canDrag) a press on a tile may
    // start a drag, and then the area takes the event.
    bool press(const QPoint &globalPos, bool canDrag);

    enum class Move { NotPressed, Started, Dragged, Other };
    // Started hands the pointer's way since the press in movePos; the area
    // announces the drag, then shows the picture.
    Move move(const QPoint &globalPos, QPoint &movePos);
    void showPicture(const QPoint &movePos);

    enum class Release { Click, Plain, Drop };
    // A click is a release closer than the start-drag distance to its press.
    Release release(const QPoint &globalPos);
    // The list index the dropped tile goes before, counted with it still in
    // the list; -1 when nothing is to move. Ends the drag.
    int drop();

    bool isDragging() const { return m_bDragging; }
    ContentItemWidget *dragItem() const;
    int dragItemHeight() const;
    const ContentReorderDrag &picture() const { return m_picture; }

private:
    ContentItemWidget *itemAt(const QPoint &globalPos) const;
    QList<QWidget *> rows() const;

    const QList<ContentItemWidget *> &m_tiles;
    bool m_bLeftPressed = false;
    bool m_bDragCandidate = false;
    bool m_bDragging = false;
    // 1 while a source drag runs, else 0.
    int m_iDragType = 0;
    QPoint m_ptPressPos;
    QPoint m_ptLastPos;
    QPointer<ContentItemWidget> m_pDragItem;
    ContentReorderDrag m_picture;
};
