#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemDrag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHover.h"

#include <QPointF>
#include <QRectF>

class ChannelShareWatch;
class ChannelViewRects;
class DocumentPaging;
struct ChannelItemState;

// A channel item's frame: its anchors and tool bar laid out against the
// visible area, the hover flags of its controls, its bounding rectangle,
// what lies under a point of the canvas and the cursor the view shows. It
// reads the item's state, view rectangles, paging, the share watch (a hidden
// window hides its button) and the drag (no hit on the bar while dragging).
// Points are the canvas's: the item is only ever translated. Main thread.
class ChannelItemFrame : public ChannelItemHitArea
{
public:
    ChannelItemFrame(const ChannelItemState &state, const ChannelViewRects &viewRects, const DocumentPaging &paging,
                     const ChannelShareWatch &share, const ChannelItemDrag &drag);

    const ChannelItemGeometry &geometry() const { return m_geometry; }
    ChannelItemHover &hover() { return m_hover; }
    const ChannelItemHover &hover() const { return m_hover; }
    ChannelItemGeometry::Content content() const;
    ChannelItemGeometry::HitState hitState() const;

    QPointF toItem(const QPointF &scenePoint) const;
    int hitArea(const QPointF &scenePoint) const;
    // On the item rectangle or on one of its anchors or controls.
    bool hits(const QPointF &scenePoint) const;
    bool isInItem(const QPointF &scenePoint) const;
    // Outside every part the item draws or hit-tests.
    bool isOutside(const QPointF &scenePoint) const;
    ChannelItemDrag::Probe probe(const QPointF &scenePoint) const;
    QRectF controlRect(int area) const { return m_geometry.controlRect(area, hitState()); }
    // The volume popup or speed menu under the point, else none.
    int popupAt(const QPointF &scenePoint) const;
    bool isOnBar(const QPointF &scenePoint) const;

    // Handles and edge strips around the item rectangle.
    void placeAnchors();
    // Lays out the tool bar on the way; the bounds it gives.
    QRectF layOut();
    QRectF bounds() const { return m_rectBounding; }
    // New bounds that differ from the stored ones; the item announces the
    // geometry change before it takes them.
    bool boundsChange(QRectF &bounds);
    void setBounds(const QRectF &bounds) { m_rectBounding = bounds; }

    // The view's cursor over the first view of the canvas.
    void setCursor(int shape) const;

private:
    // The first view's area in item coordinates; null without a canvas or view.
    QRectF visibleItemArea() const;

    const ChannelItemState &m_state;
    const ChannelViewRects &m_viewRects;
    const DocumentPaging &m_paging;
    const ChannelShareWatch &m_share;
    const ChannelItemDrag &m_drag;
    ChannelItemGeometry m_geometry;
    ChannelItemHover m_hover;
    QRectF m_rectBounding;
};
