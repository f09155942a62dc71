/*
 * Opens a content area's add-content window below its anchor, or above it when the screen lacks
 * room. Both ways show the window before reading its size, since showing can still settle the
 * layout, and move it last.
 */
#include "AddContentWindowPlacement.h"

#include "vyocommonlib/totalcommon.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void AddContentWindowPlacement::underTile(QWidget *window, const QWidget *tile)
{
    QPoint anchor = tile->mapToGlobal(QPoint(tile->width() / 2, tile->height()));
    window->show();
    anchor.rx() -= window->width() / 2;
    const QRect available = totalcommon::getScreen(anchor)->availableGeometry();
    if (anchor.y() + window->height() > available.bottom()) {
        anchor = tile->mapToGlobal(QPoint(tile->width() / 2, 0));
        anchor -= QPoint(window->width() / 2, window->height());
    }
    window->move(anchor);
}

void AddContentWindowPlacement::atHeaderButton(QWidget *window, QPoint anchor)
{
    window->show();
    const QRect available = totalcommon::getScreen(anchor)->availableGeometry();
    // With a bottom edge of 1079, a 300-high window anchored at 900 would reach 1200, so it moves
    // up by 318 to 582.
    if (anchor.y() + window->height() > available.bottom())
        anchor.ry() -= kHeaderGap + window->height();
    window->move(anchor);
}
