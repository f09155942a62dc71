#pragma once

#include "ChannelItemHitArea.h"

#include <QPointF>
#include <QRectF>

class QGraphicsSceneMouseEvent;
class QObject;

// The mouse on a channel item: the drag it is in (none, a move of its body
// or a resize by an anchor), the area the press landed on, and whether the
// last press and release made a click or the last double-click is recent.
// It serves both roads the pointer takes: the canvas's own routing (the
// scene-facing calls) and the item's graphics-item handlers. Main thread.
class ChannelItemPointer : public ChannelItemHitArea
{
public:
    enum DragMode { NoDrag = 0, MoveDrag = 2, ResizeDrag = 3 };

    // What a press of the item road asks of the item's handler.
    enum class Press { Ignore, Base, Taken };

    // What the pointer does to its item.
    class Host
    {
    public:
        // False for the background item: it is neither moved, resized nor maximised.
        virtual bool isPointerEditable() const = 0;
        virtual bool isPointerActive() const = 0;
        virtual int pointerHitArea(const QPointF &scenePoint) const = 0;
        virtual QRectF pointerItemRect() const = 0;
        // The point lies outside every part the item draws or hit-tests.
        virtual bool isOutsidePointerParts(const QPointF &scenePoint) const = 0;
        // The drag state changed: the bounds follow (no tool bar while dragging).
        virtual void pointerDragChanged() = 0;
        // Closes the volume popup unless the area is it, the speed menu likewise.
        virtual void closePopupsBesides(int area) = 0;
        // Resizes by the anchor to the point and repaints the canvas.
        virtual void dragAnchorTo(int anchor, const QPointF &scenePoint) = 0;
        // Moves the rectangle by the delta and repaints the canvas.
        virtual void moveRectBy(const QPointF &delta) = 0;
        virtual void setPointerCursor(int shape) = 0;
        // Sets the hover flags of the area and answers its cursor.
        virtual int hoverPointerArea(int area) = 0;
        // Clears the hover flags of the buttons; the media bar's stay.
        virtual void clearButtonHover() = 0;
        // A move or resize by the mouse ended with a new rectangle.
        virtual void finishPointerDrag(bool resized) = 0;
        // A click the item's own release caught, at the scene point.
        virtual void clickReleasedAt(const QPointF &scenePoint) = 0;

    protected:
        ~Host() = default;
    };

    ChannelItemPointer(Host &host, QObject *context);

    int dragMode() const { return m_iDragMode; }
    void setDragMode(int mode) { m_iDragMode = mode; }
    int pressedArea() const { return m_iPressedArea; }
    void setPressedArea(int area) { m_iPressedArea = area; }
    bool isResizing() const { return m_bResizing; }
    bool isMoving() const { return m_bMoving; }
    bool isDragging() const { return m_bResizing || m_bMoving; }
    bool isPressedByMouse() const { return m_bPressedByMouse; }
    void setPressedByMouse(bool pressed) { m_bPressedByMouse = pressed; }
    bool isClickCandidate() const { return m_bClickCandidate; }
    bool isDoubleClicked() const { return m_bDoubleClicked; }
    // The anchor being dragged, or none.
    int currentAnchor() const;
    // A click, a maximise or a document's hide ends the drag without a new rectangle.
    void endDrag();

    // The canvas's road. A press on an anchor starts a resize (true: the
    // canvas handles the press no further); one on the body starts a move.
    bool scenePress(const QPointF &scenePoint);
    // True while a resize runs: the anchor followed the point.
    bool sceneDrag(const QPointF &scenePoint);
    bool isBeingMoved() const;
    // True when a resize ended here.
    bool sceneRelease();

    // The item's own handlers.
    Press itemPress(const QGraphicsSceneMouseEvent &event);
    void itemMove(const QPointF &scenePoint);
    void itemRelease(const QGraphicsSceneMouseEvent &event);
    // Marks the double-click for 500 ms; true when it maximises or restores:
    // a left double-click inside the rectangle, off the bar and its popups.
    bool itemDoubleClick(const QGraphicsSceneMouseEvent &event, bool onBarOrPopup);
    // The pointer rests on the item without a button held.
    void itemHover(const QPointF &scenePoint);

private:
    void hoverAt(const QPointF &scenePoint);

    Host &m_host;
    QObject *m_context;
    int m_iDragMode = NoDrag;
    int m_iPressedArea = NoArea;
    bool m_bResizing = false;
    bool m_bMoving = false;
    QPointF m_ptPressed;
    QPointF m_ptLastMouse;
    bool m_bClickCandidate = false;
    bool m_bPressedByMouse = false;
    bool m_bDoubleClicked = false;
};
