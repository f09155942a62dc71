#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAirplayClip.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

class ChannelItemTestAccess;
class ChannelViewRects;
class DocumentPaging;
class ItemAssistWorker;
class QThread;
class QGraphicsSceneMouseEvent;
struct ChannelItemState;

// The mouse on a channel item and what it makes of the item's rectangle.
// The pointer: the drag it is in (none, a move of its body or a resize by an
// anchor), the area the press landed on, whether the last press and release
// made a click and whether the last double-click is recent, on both roads
// the pointer takes (the canvas's routing and the item's own handlers). The
// rectangle: what a move, an anchor drag, a maximise and its restore, a
// snap, a phone mirror's clip or a fill of the canvas turn it into, and the
// announcements that gather the changes of one event-loop turn. It reads
// the item's state, view rectangles and paging; what the item must do comes
// back as a Move or a RectChange, carried out in their order. Main thread.
class ChannelItemDrag : public QObject, public ChannelItemHitArea
{
    Q_OBJECT

public:
    enum DragMode { NoDrag = 0, MoveDrag = 2, ResizeDrag = 3 };
    // What a press of the item road asks of the item's handler.
    enum class Press { Ignore, Base, Taken };

    // What lies under the pointer, as the item's geometry answers it.
    struct Probe
    {
        int area = NoArea;
        bool inItem = false;
        // Outside every part the item draws or hit-tests.
        bool outsideParts = true;
    };

    // What the pointer asks of the item, in this order.
    struct Move
    {
        // The popups close, but the one of this area.
        bool closePopups = false;
        int keptPopup = NoArea;
        // The hover flags of the area are set and its cursor shown.
        bool hover = false;
        int hoverArea = NoArea;
        // The button hover flags clear; the media bar's stay.
        bool clearButtonHover = false;
        int cursor = -1;
        // -1 leaves it, else the pointer-over-item flag.
        int hovered = -1;
        // A resize by the anchor to the point, or a move by the delta.
        int anchor = NoArea;
        bool move = false;
        QPointF delta;
        // A drag by the mouse ended with a new rectangle.
        bool finished = false;
        bool resized = false;
        // A click the item's own release caught, at the point.
        bool click = false;
        QPointF point;
        // The drag state changed: the bounds follow.
        bool bounds = false;
        // The answer of a scene-road call.
        bool taken = false;
        Press press = Press::Taken;
    };

    // What a new rectangle asks of the item, in this order.
    struct RectChange
    {
        bool changed = false;
        QRectF rect;
        bool prepare = false;
        // A document page is out of sight while it changes size.
        bool hideDocument = false;
        bool bounds = false;
        bool outputSize = false;
        // The clip and the document page follow the rectangle; a slide show
        // is resized to it.
        bool display = false;
        bool slides = false;
        bool repaint = false;
        bool announce = false;
        bool thumbnail = false;
    };

    ChannelItemDrag(const ChannelItemState &state, const ChannelViewRects &viewRects, const DocumentPaging &paging);
    ~ChannelItemDrag() override;

    // The pointer.
    int dragMode() const { return m_iDragMode; }
    void setDragMode(int mode) { m_iDragMode = mode; }
    int pressedArea() const { return m_iPressedArea; }
    void setPressedArea(int area) { m_iPressedArea = area; }
    bool isDragging() const { return m_bResizing || m_bMoving; }
    bool isPressedByMouse() const { return m_bPressedByMouse; }
    void setPressedByMouse(bool pressed) { m_bPressedByMouse = pressed; }
    bool isDoubleClicked() const { return m_bDoubleClicked; }
    // The anchor being dragged, or none.
    int currentAnchor() const;
    // A click, a maximise or a document's hide ends the drag without a new rectangle.
    Move endDrag();

    // The canvas's road, in scene points. A press on an anchor starts a
    // resize (taken: the canvas handles the press no further); one on the
    // body starts a move.
    Move scenePress(const QPointF &scenePoint, const Probe &probe);
    // Taken while a resize runs: the anchor follows the point.
    Move sceneDrag(const QPointF &scenePoint);
    bool isBeingMoved() const;
    // Taken when a resize ended here.
    Move sceneRelease();
    // The pointer over the item without a button held: taken on one of its
    // anchors or controls.
    Move sceneHover(const Probe &probe) const;

    // The item's own handlers.
    Move itemPress(const QGraphicsSceneMouseEvent &event, const Probe &probe);
    Move itemMove(const QPointF &scenePoint, const Probe &probe);
    Move itemRelease(const QGraphicsSceneMouseEvent &event);
    // Marks the double-click for 500 ms; true when it maximises or restores:
    // a left double-click inside the rectangle, off the bar and its popups.
    bool itemDoubleClick(const QGraphicsSceneMouseEvent &event, bool inItem, bool onBarOrPopup);
    Move itemHover(const Probe &probe) const;

    // The rectangle, in item coordinates.
    bool isMaximized() const { return m_bMaxed; }
    // Leaves the double-click maximised state without going back to the
    // rectangle saved before it.
    void endMaximized();
    QRectF rectBeforeMaximized() const { return m_rectBeforeMaxed; }
    void setRectBeforeMaximized(const QRectF &rect);
    // The drag bounded by the canvas stores the rectangle only; the one that
    // may overflow it also refreshes the bounds and the source's output size.
    RectChange anchorResize(int anchor, const QPointF &point, bool overflow);
    RectChange move(const QPointF &delta);
    // To the visible canvas and back, for an active editable item.
    RectChange toggleMaximized(bool document);
    RectChange snap(const QRectF &rect);
    // Squares the item to 240 x 240 around its centre, or gives back the
    // size remembered then. Never on the background.
    RectChange clipSquare(bool clip);
    RectChange setRect(const QRectF &rect, bool enforceMinimum, bool notify) const;
    RectChange fillCanvas() const;

    // Changes of one event-loop turn (a drag's end and its snap) make one
    // announcement: true when this one goes out.
    bool announce(bool thumbnail);
    // The announcement arrived: whether the scene thumbnail follows.
    bool settle(bool thumbnail);
    // The usage a move or resize by the mouse names; the drag mode clears.
    QString takeDragOperation();
    // The relay of announcements: on a thread of its own, it hands each one
    // back on a later pass of the item's event loop.
    ItemAssistWorker *relay() const { return m_pRelay; }
    // Ends the relay's thread, waiting for it.
    void endRelay();

private:
    friend class ::ChannelItemTestAccess;

    static bool isAnchor(int area);
    Move hoverAt(const Probe &probe) const;
    Move startResize(int area);
    RectChange stored(const QRectF &rect) const;

    const ChannelItemState &m_state;
    const ChannelViewRects &m_viewRects;
    const DocumentPaging &m_paging;
    int m_iDragMode = NoDrag;
    int m_iPressedArea = NoArea;
    bool m_bResizing = false;
    bool m_bMoving = false;
    QPointF m_ptPressed;
    QPointF m_ptLastMouse;
    bool m_bPressedByMouse = false;
    // The last release ended a click: the pointer moved less than the drag distance.
    bool m_bClickCandidate = true;
    bool m_bDoubleClicked = false;
    bool m_bMaxed = false;
    bool m_bMaxedDocument = false;
    QRectF m_rectBeforeMaxed;
    ChannelAirplayClip m_airplayClip;
    bool m_bAnnouncePending = false;
    bool m_bThumbnailAfterAnnounce = false;
    QThread *m_pRelayThread = nullptr;
    ItemAssistWorker *m_pRelay = nullptr;
};
