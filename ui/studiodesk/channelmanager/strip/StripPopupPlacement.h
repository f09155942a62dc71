#pragma once

#include <QPoint>
#include <QPointF>

class QGraphicsItem;
class QGraphicsView;
class QWidget;

// Where a channel strip's pop-ups open: the add-content window over the add
// tile or the floating add button, the limit tip over the full add tile and
// the local camera list beside the add-content window; and which presses
// close them. Global coordinates throughout.
class StripPopupPlacement
{
public:
    // Shows the window with the middle of its bottom edge on the tile's anchor.
    static void aboveAddTile(QWidget *window, const QGraphicsView *view, const QGraphicsItem *addTile,
                             QPointF anchor);
    // Shows the window with its bottom-right corner near the button's top-right one.
    static void aboveAddButton(QWidget *window, const QWidget *button);
    // 45 px above the middle of the shown part of the add tile's drawing.
    static QPoint fullTipPoint(const QGraphicsView *view, const QGraphicsItem *addTile);
    // 16 px left of the window's bottom-right corner, or left of the window
    // when a list of listWidth would pass the screen's right edge; (0, 0)
    // without a shown window.
    static QPoint cameraListPoint(const QWidget *addWindow, int listWidth);
    // A press outside the shown add-content window and outside a shown
    // camera list, or outside the list while only the guide shows.
    static bool pressClosesAddPopups(const QPoint &globalPos, const QWidget *addWindow, const QWidget *cameraList,
                                     bool guideShown);
};
