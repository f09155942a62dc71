#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// The rectangles of a channel item, in item coordinates: the anchor handles
// and edge strips around the item rectangle, the tool bar with its controls
// and popups, and the bounding rectangle that holds them all. It also answers
// what lies under a point and how an anchor drag changes the rectangle. It
// takes the item's values and keeps only the rectangles it laid out.
class ChannelItemGeometry : public ChannelItemHitArea
{
public:
    // What the item shows, which decides the tool bar's controls.
    struct Content
    {
        int sourceKind = 0;
        int pageCount = 0;
        bool slideShow = false;
        bool sourceLoaded = false;
        bool sharedWindowHidden = false;
        // A phone mirror's own settings (clip, settings button) are on.
        bool mirrorSettings = false;
    };

    // The pointer's side of a hit test.
    struct HitState
    {
        bool editable = true;
        bool active = false;
        bool dragging = false;
        bool volumeBarShown = false;
        bool speedMenuShown = false;
    };

    static const int kMinimumExtent = 120;

    // Handles and edge strips around the rectangle; the frame is frameWidth wide.
    void placeAnchors(const QRectF &itemRect, qreal frameWidth);
    // Lays out the tool bar against the visible area (a null area lays out
    // nothing) and returns the bounds: the rectangle with the handles' margin,
    // grown by the bar's band above or below it.
    QRectF layOut(const QRectF &itemRect, const QRectF &visible, const Content &content);

    // Hit rectangle of an anchor 0-7 (corner handle or widened edge strip); null otherwise.
    QRectF anchorRect(int anchor) const;
    // Drawn frame strip of an edge anchor (1, 3, 5, 7); null otherwise.
    QRectF edgeRect(int anchor) const;
    // Drawn handle of a corner anchor (0, 2, 4, 6); null otherwise.
    QRectF handleRect(int corner) const;
    // Hit rectangle of a control area or open popup; null for anchors and unknown codes.
    QRectF controlRect(int area, const HitState &state) const;
    QRectF toolBarRect() const { return m_rectControls[ControlBar]; }
    bool isToolBarBelow() const { return m_bToolBarBelow; }

    // The first matching rule wins: anchors of an editable item, the open
    // popups, the top and bottom edges, then the bar's controls while active.
    int hitTest(const QPointF &itemPoint, const Content &content, const HitState &state) const;

    static qreal toolBarWidth(const Content &content);
    static bool isAnchor(int area);
    static int cursorFor(int area);
    // The rectangle after dragging an anchor to the point, whole pixels, at
    // least kMinimumExtent a side. With overflow the item may grow to twice
    // the scene while its centre stays inside.
    static QRect anchorDragRect(const QRect &current, int anchor, const QPointF &point, const QSize &scene,
                                bool overflow);
    // The rectangle moved by the delta, its centre held inside the scene:
    // up to half of it may lie outside.
    static QRectF movedRect(const QRectF &rect, const QPointF &delta, const QSize &scene);
    // What a maximise turns the rectangle into: the visible area, or in
    // portrait its full width at the item's aspect, the centre kept within
    // the visible height (a very tall item takes the visible height).
    static QRectF maximisedRect(const QRectF &rect, const QRectF &visible, bool portrait);
    // Grows a side below kMinimumExtent towards the visible area's centre.
    static QRectF withMinimumExtent(const QRectF &rect, const QPointF &visibleCentre);
    // The item rectangle in output pixels: scaled by the visible area's size
    // only, its origin is not subtracted; null for an empty visible area.
    static QRect toOutput(const QRect &sceneRect, const QRectF &visible, const QSize &output);
    // The rectangle in the fixed 1280 x 720 output picture (720 x 1280 in
    // portrait) of a scene of the given size.
    static QRectF toFixedOutput(const QRectF &rect, const QSizeF &scene, bool portrait);
    // A rectangle of the size centred on the point, half the size rounded down.
    static QRectF centredOn(const QPointF &centre, const QSize &size);
    // The source's picture fitted into the view, centred.
    static QRect fitCentred(const QRect &view, const QSize &source);
    // Fits a size into bounds keeping its aspect: larger shrinks, smaller grows.
    static QSize fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height);
    // An item's rectangle when its view is resized from one rectangle to
    // another: scaled in both directions, unrounded.
    static QRectF rescaled(const QRectF &rect, const QRect &oldView, const QRect &newView);
    // An item's rectangle when the view turns, by the stored rectangles' rule
    // (ScenarioGeometry).
    static QRectF intoPortrait(const QRectF &rect, const QRect &oldView, const QRect &newView);
    static QRectF intoLandscape(const QRectF &rect, const QRect &oldView, const QRect &newView);

private:
    static bool isMedia(int sourceKind);
    static bool showsPages(const Content &content);
    static bool showsWindowButton(const Content &content);
    static bool showsMirrorButtons(const Content &content);
    QRectF popupRect(int area, const HitState &state) const;
    void layOutControls();

    // Four corner handles and four drawn edge strips, and the hit rectangles
    // of all eight with the edges widened, indexed by anchor code.
    QRectF m_rectAnchorHandle[8];
    QRectF m_rectEdgeHit[8];
    // Control rectangles, indexed by area code; laid out with the tool bar.
    QRectF m_rectControls[AreaCount];
    bool m_bToolBarBelow = true;
};
