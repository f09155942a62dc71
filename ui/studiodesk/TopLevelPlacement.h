#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a top-level window of the studio opens when it names no place of its
// own: over the studio, centred on its parent's window or else on the main
// window, and inside that screen's available area. A window manager would
// otherwise choose; without one every such window opens at the screen's
// corner. Windows placed by their own code (dialogs centre themselves, pop-ups
// and menus open at their anchor) and windows shown before keep their place.
// Interface thread.
class TopLevelPlacement
{
public:
    // Places `window` when it is about to be shown for the first time without
    // a position of its own; `studio` is the main window. True when it moved.
    static bool placeOnShow(QWidget *window, QWidget *studio);

    // window centred on anchor, then moved into the available area.
    static QPoint centred(const QRect &anchor, const QSize &window, const QRect &available);
};
