#pragma once

#include <QRect>

class QGraphicsView;
class QGraphicsWidget;
class QPainter;
class QPixmap;
class QWidget;

namespace VyoPainterBase {

// What the board's item menus share: their stretched background and where a
// pop-up opens at an entry. GUI thread.
class MenuBarGeometry
{
public:
    // The background in three slices: its left and right squares stay
    // squares, the band between stretches over the rest of the rectangle.
    static void paintThreeSlice(QPainter *painter, const QPixmap &background, const QRectF &rect);
    // The pop-up's geometry, in view coordinates, centred on the entry under
    // the menu, or above the menu when it would pass the visible bottom;
    // empty without an entry or pop-up. visibleBottom is in view pixels.
    static QRect popupRect(const QGraphicsView *view, const QGraphicsWidget *menu, const QGraphicsWidget *entry,
                           const QWidget *popup, int visibleBottom);
};

} // namespace VyoPainterBase
