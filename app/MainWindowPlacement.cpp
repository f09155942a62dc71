/*
 * Fits a start window into the space a screen offers by plain arithmetic on sizes, without
 * touching a window.
 */
#include "MainWindowPlacement.h"

#include <QtGlobal>

QRect MainWindowPlacement::mainWindow(const QRect &screenGeometry, const QSize &availableSize)
{
    int width = qMin(PreferredWidth, availableSize.width());
    int height = qMin(PreferredHeight, availableSize.height());
    // One short side resets both: 700x1000 available gives 746x596, not 700x728, and x then lies
    // 23 pixels left of the screen's edge.
    if (width < SmallestWidth || height < SmallestHeight) {
        width = SmallestWidth;
        height = SmallestHeight;
    }
    const int x = screenGeometry.left() + (availableSize.width() - width) / 2;
    const int y = screenGeometry.top() + (availableSize.height() - height) / 2;
    return QRect(x, y, width, height);
}

QPoint MainWindowPlacement::onFirstScreen(const QSize &firstScreenSize, const QSize &windowSize)
{
    return QPoint((firstScreenSize.width() - windowSize.width()) / 2,
                  (firstScreenSize.height() - windowSize.height()) / 2);
}
