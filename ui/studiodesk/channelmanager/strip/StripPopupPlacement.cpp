/*
 * Computes global positions for the strip's pop-ups from the tile, button or window they belong
 * to, and tests presses against the pop-ups' geometry. The two "above" methods also show the
 * window they place; the others only return a result.
 */
#include "StripPopupPlacement.h"

#include "studiodesk/channelmanager/strip/StripScrolling.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void StripPopupPlacement::aboveAddTile(QWidget *window, const QGraphicsView *view, const QGraphicsItem *addTile,
                                       QPointF anchor)
{
    const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(addTile->mapToScene(anchor)));
    // Shown first, since showing can lay the window out and change the size used next. With the
    // anchor at (500, 700), a 300x200 window goes to (350, 500).
    window->show();
    window->move(global.x() - window->width() / 2, global.y() - window->height());
}

void StripPopupPlacement::aboveAddButton(QWidget *window, const QWidget *button)
{
    const QPoint global = button->mapToGlobal(QPoint(button->width() - 6, 0));
    window->show();
    // The offsets combine: the window ends 2 px right of the button's right edge and 4 px below
    // its top.
    window->move(global.x() - window->width() + 8, global.y() - window->height() + 4);
}

QPoint StripPopupPlacement::fullTipPoint(const QGraphicsView *view, const QGraphicsItem *addTile)
{
    const QRectF tile = addTile->mapRectToScene(addTile->boundingRect().adjusted(9, 8, -9, -8));
    // Centring on the visible part keeps the tip over what can be seen of a tile scrolled partly
    // out.
    const QRectF shown = StripScrolling::visibleSceneRect(view).intersected(tile);
    return view->viewport()->mapToGlobal(view->mapFromScene(QPointF(shown.center().x(), shown.top() - 45)));
}

QPoint StripPopupPlacement::cameraListPoint(const QWidget *addWindow, int listWidth)
{
    if (!addWindow || !addWindow->isVisible())
        return QPoint(0, 0);
    const QPoint point = addWindow->mapToGlobal(addWindow->rect().bottomRight()) - QPoint(16, 0);
    const QScreen *screen = QGuiApplication::screenAt(point);
    // A point off every screen has no screen; the empty rectangle then normally fails the test
    // below and sends the list to the left.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Uses left + width because QRect::right() is one pixel less. On a screen from 0 to 1920, a
    // list 230 wide fits up to x = 1690.
    if (point.x() + listWidth <= available.left() + available.width())
        return point;
    return addWindow->mapToGlobal(addWindow->rect().bottomLeft()) + QPoint(-listWidth + 16, 0);
}

bool StripPopupPlacement::pressClosesAddPopups(const QPoint &globalPos, const QWidget *addWindow,
                                               const QWidget *cameraList, bool guideShown)
{
    const QRect add = addWindow && addWindow->isVisible() ? addWindow->geometry() : QRect();
    const QRect cameras = cameraList && cameraList->isVisible() ? cameraList->geometry() : QRect();
    const bool outsideAdd = add.isValid() && !add.contains(globalPos);
    const bool outsideCameras = cameras.isValid() && !cameras.contains(globalPos);
    // An invalid rectangle stands for a hidden pop-up. With both shown, the press must miss both;
    // with the list alone, it counts only while the guide is shown.
    return (outsideAdd && (outsideCameras || !cameras.isValid())) || (guideShown && !add.isValid() && outsideCameras);
}
