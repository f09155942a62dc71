#pragma once

#include <QPoint>

class QWidget;

// Where a content area's add-content window opens: centred under the strip's
// add tile, or at the header's add button; above either when the screen has
// no room below. Shows the window, then moves it.
class AddContentWindowPlacement
{
public:
    // The gap left above the header's button near the screen's bottom.
    static const int kHeaderGap = 18;

    static void underTile(QWidget *window, const QWidget *tile);
    static void atHeaderButton(QWidget *window, QPoint anchor);
};
