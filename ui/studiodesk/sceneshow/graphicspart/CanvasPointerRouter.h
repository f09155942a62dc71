#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasGuideSnap.h"

#include <QList>
#include <QPointF>

class QGraphicsSceneMouseEvent;
class vyoGraphicsBenchmarkLineItem;
class vyoGraphicsRectItem;

namespace OcuviGraphics {

// The canvas's own routing of the pointer. A hover pass picks one current
// channel item (an anchor or control of a lower item wins over a higher
// item's body); a left press on it goes to an anchor (resize), to one of its
// in-item media controls, to one of its buttons (a click on release) or
// starts a move that the item carries out itself. While an item is moved or
// resized the guide item shows where it lies against the alignment guides,
// and the release snaps it. The canvas passes on to its base handlers what
// this leaves to them. Main thread.
class CanvasPointerRouter
{
public:
    struct Outcome
    {
        // The event goes on to the scene's base handler.
        bool toBase = true;
        // The current item changed: the canvas refreshes its current ids.
        bool currentChanged = false;
    };

    void setGuide(vyoGraphicsBenchmarkLineItem *guide) { m_pGuide = guide; }
    vyoGraphicsBenchmarkLineItem *guide() const { return m_pGuide; }

    // items: the channel items, topmost first; current: the canvas's current item.
    Outcome press(const QGraphicsSceneMouseEvent &event, vyoGraphicsRectItem *current);
    Outcome move(const QGraphicsSceneMouseEvent &event, const QList<vyoGraphicsRectItem *> &items,
                 vyoGraphicsRectItem *&current);
    Outcome release(const QGraphicsSceneMouseEvent &event, vyoGraphicsRectItem *current);
    // Snaps the current item by the last analysis; resize with its anchor.
    void reposition(vyoGraphicsRectItem *current, bool verticalCentre, bool horizontalCentre, bool resize,
                    int anchor) const;

    bool isLeftPressed() const { return m_bLeftPressed; }
    const CanvasGuideSnap::Analysis &analysis() const { return m_analysis; }

private:
    Outcome hoverPass(const QPointF &point, const QList<vyoGraphicsRectItem *> &items,
                      vyoGraphicsRectItem *&current);
    void analyse(vyoGraphicsRectItem *current);
    // Hides a shown guide and snaps by what it showed.
    void snapOnRelease(vyoGraphicsRectItem *current, bool resize, int anchor);

    vyoGraphicsBenchmarkLineItem *m_pGuide = nullptr;
    bool m_bLeftPressed = false;
    bool m_bClickArmed = false;
    QPointF m_ptPress;
    int m_iDraggedControl = -1;
    CanvasGuideSnap::Analysis m_analysis;
};

} // namespace OcuviGraphics
