/*
 * Chooses the opening position of a top-level window. placeOnShow first rules out windows that
 * have or find a place of their own, then takes a visible anchor window and moves the new one to
 * the point centred computes within the anchor's screen.
 */
#include "TopLevelPlacement.h"

#include <QScreen>
#include <QWidget>

namespace {

// Qt places these itself, at the pointer or their anchor; a window that
// bypasses the window manager places itself.
bool placedElsewhere(const QWidget *window)
{
    if (window->windowFlags() & Qt::X11BypassWindowManagerHint)
        return true;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return true;
    default:
        return false;
    }
}

const QWidget *anchorOf(const QWidget *window, const QWidget *studio)
{
    // The parent may be a child widget, so its enclosing window is taken; a hidden one gives way
    // to the studio window.
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent->isVisible())
        return parent;
    return studio && studio->isVisible() ? studio : nullptr;
}

} // namespace

bool TopLevelPlacement::placeOnShow(QWidget *window, QWidget *studio)
{
    // Qt sets WA_Moved once a window has been given a position, so such a window is left where it
    // is.
    if (!window || window == studio || !window->isWindow() || placedElsewhere(window)
        || window->testAttribute(Qt::WA_Moved))
        return false;
    const QWidget *anchor = anchorOf(window, studio);
    if (!anchor || !anchor->screen())
        return false;
    const QRect area = anchor->frameGeometry();
    window->move(centred(area, window->frameGeometry().size(), anchor->screen()->availableGeometry()));
    return true;
}

QPoint TopLevelPlacement::centred(const QRect &anchor, const QSize &window, const QRect &available)
{
    QPoint position(anchor.x() + (anchor.width() - window.width()) / 2,
                    anchor.y() + (anchor.height() - window.height()) / 2);
    // QRect::right() is left + width - 1, hence the + 1. On a 1920 px wide area, a 400 px window
    // over a 300 px anchor at x 1700 centres at 1650 and is pulled back to 1520. The outer qMax
    // wins when the window is larger than the area, which keeps its left and top edges visible.
    position.setX(qMax(available.left(), qMin(position.x(), available.right() + 1 - window.width())));
    position.setY(qMax(available.top(), qMin(position.y(), available.bottom() + 1 - window.height())));
    return position;
}
