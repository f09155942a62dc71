#pragma once

#include <QPair>
#include <QPointF>

#include <functional>

class QGraphicsItem;

// The drag reorder of equal items side by side in a graphics scene (scene
// tabs, source tiles), slots as wide as the items: the free slot the dragged
// item drops into, and the neighbours of its strip moving into that slot one
// by one once the dragged item's centre passes them. The owning item keeps
// its own signals and logs; this moves items only.
class StripReorderDrag
{
public:
    // isPeer tells the items of the strip from everything else in the scene.
    StripReorderDrag(QGraphicsItem *item, std::function<bool(const QGraphicsItem *)> isPeer);

    bool isDragging() const { return m_dragStartIndex >= 0; }
    // The item's slot becomes the free slot; moves count from pressScenePos.
    void begin(const QPointF &pressScenePos);
    // Moves the item by the pointer's way since the last move, never left of
    // or above the scene rectangle, and lets the passed neighbours give way.
    void moveTo(const QPointF &scenePos);
    // Puts the item into the free slot and ends the drag: the slot indexes
    // where it began and where it ended.
    QPair<int, int> drop();

private:
    qreal slotWidth() const;
    void makeRoom(qreal newX);

    QGraphicsItem *m_item;
    std::function<bool(const QGraphicsItem *)> m_isPeer;
    QPointF m_slotPos;
    QPointF m_lastDragPos;
    int m_dragStartIndex = -1;
};
