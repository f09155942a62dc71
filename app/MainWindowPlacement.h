#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the start windows go. The main window takes at most its preferred
// size of the screen's available area, or its smallest size when either side
// would come out below that, and is centred in the available size measured
// from the screen's own top-left corner.
class MainWindowPlacement
{
public:
    static constexpr int PreferredWidth = 1152;
    static constexpr int PreferredHeight = 728;
    static constexpr int SmallestWidth = 746;
    static constexpr int SmallestHeight = 596;

    static QRect mainWindow(const QRect &screenGeometry, const QSize &availableSize);

    // A start window centred by the first screen's size, from the origin.
    static QPoint onFirstScreen(const QSize &firstScreenSize, const QSize &windowSize);
};
