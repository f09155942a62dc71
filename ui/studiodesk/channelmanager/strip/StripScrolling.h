#pragma once

#include <QRectF>
#include <QString>

class QGraphicsScene;
class QGraphicsView;
class QScrollBar;
class QWheelEvent;

// What the horizontal strips of the channel lists share: the thin scroll
// bar shown only under the pointer, and the wheel turned into bar steps.
class StripScrolling
{
public:
    static QString thinHorizontalBarStyle();
    // The distance a wheel event asks for, in steps of the bar: the pixel
    // delta when there is one, else whole 15-degree notches; x before y.
    static int wheelDistance(const QWheelEvent *event);
    // Moves the bar by -distance single steps; turning the wheel away from
    // the presenter scrolls to the left.
    static void scrollByWheel(QScrollBar *bar, const QWheelEvent *event);
    // While a tile is dragged: one step right when x is within zone of the
    // view's right edge (up to the maximum - 1), one left within zone of its
    // left edge (down to the minimum + 1).
    static void scrollNearEdges(QScrollBar *bar, int viewWidth, int x, int zone);
    // The part of the scene the view shows.
    static QRectF visibleSceneRect(const QGraphicsView *view);
    // The strip's scene: as wide as the view or the content, as high as the view.
    static void fitSceneRect(QGraphicsScene *scene, const QGraphicsView *view, int contentWidth);
    // Keeps a scene rectangle at or right of 0 and at most `bottom` high; sets
    // it again only when that changed it.
    static void boundSceneRect(QGraphicsScene *scene, const QRectF &rect, qreal bottom);
};
