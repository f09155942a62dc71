/*
 * Pure position arithmetic for the circle menu and what pops up around it: the screen to use, the
 * docked window, containers, the hand-up list and badges. Nothing is stored between calls, so
 * callers pass the current geometry each time. Room on the screen is tested with global
 * coordinates, while container and badge positions are offsets from the centre or anchor given and
 * stay in its coordinates.
 */
#include "CircleBarPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace {

// How far a point lies outside a rectangle, in pixels squared.
qint64 distanceSquared(const QRect &rect, const QPoint &p)
{
    // Zero on an axis where the point lies within the rectangle. For a 1920x1080 screen at the
    // origin, (1922, 1083) is 3 and 4 px outside, giving 25; the squares are computed in 64 bits.
    const qint64 dx = p.x() < rect.left() ? rect.left() - p.x() : (p.x() > rect.right() ? p.x() - rect.right() : 0);
    const qint64 dy = p.y() < rect.top() ? rect.top() - p.y() : (p.y() > rect.bottom() ? p.y() - rect.bottom() : 0);
    return dx * dx + dy * dy;
}

} // namespace

QRect CircleBarPlacement::screenRect(const QPoint &global)
{
    if (const QScreen *screen = QGuiApplication::screenAt(global))
        return screen->geometry();
    QRect nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    // Reached when the point is on no screen, for instance in a gap between monitors of unequal
    // size. Equal distances keep the screen listed first.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qint64 d = distanceSquared(screen->geometry(), global);
        if (d < best) {
            best = d;
            nearest = screen->geometry();
        }
    }
    if (nearest.isValid())
        return nearest;
    const QScreen *primary = QGuiApplication::primaryScreen();
    // An empty rectangle is returned when there is no screen at all, so callers must cope with
    // zero width and height.
    return primary ? primary->geometry() : QRect();
}

QPoint CircleBarPlacement::dockedWindowPos(const QRect &window, const QRect &screen, bool left, int menuWidth)
{
    int y = window.y();
    // Keeps the window's height on the screen and moves it only as far as needed. With screen
    // bottom 1079, a 308 px high window at y 800 goes up to 771.
    if (window.y() + window.height() > screen.bottom())
        y = screen.bottom() - window.height();
    else if (window.y() < screen.top())
        y = screen.top();
    const int x = left ? screen.x() : screen.x() + screen.width() - menuWidth;
    return QPoint(x, y);
}

QPoint CircleBarPlacement::followContainerPos(const Follow &f, const CircleBarRadii &radii)
{
    const double s = radii.scale;
    const int w = f.container.width();
    const int h = f.container.height();
    const QRect &S = f.screen;
    if (f.model == Shrink) {
        if (f.docked) {
            const int x = f.dockedLeft ? -5 : f.menuRight - w + 5;
            const bool roomBelow = f.globalCentre.y() + f.shrinkWidth + h <= S.y() + S.height();
            return QPoint(x, roomBelow ? int(f.centre.y() + 20 * s) : int(f.centre.y() - 40 * s - h));
        }
        // The container goes to the right of the folded menu unless it would cross the screen's
        // right edge; either way it is centred vertically.
        if (f.globalCentre.x() + f.shrinkWidth + w > S.x() + S.width())
            return f.centre - QPoint(int(9 + 30 * s + w), h / 2);
        return f.centre + QPoint(int(f.shrinkWidth - 30 * s + 9), -h / 2);
    }
    const double r = f.model == Tool ? radii.toolCircle : radii.inCircle;
    if (f.globalCentre.y() + r + 43 <= S.y() + S.height()) {
        // At scale 1 an extended chalk container starts 105 + 11 = 116 px below the centre instead
        // of 60 + 11 = 71.
        const double below = f.model == Chalk && f.chalkExtended ? radii.toolCircle : r;
        return f.centre + QPoint(-w / 2, int(below + 11));
    }
    // No room below, so the container's bottom edge goes 11 px above the ring. For these two
    // models its right edge is 5 px left of the centre; others stay centred.
    if (f.model == Chalk || f.model == Rubber)
        return f.centre + QPoint(-w - 5, int(-r - h - 11));
    return f.centre + QPoint(-w / 2, int(-r - h - 11));
}

CircleBarPlacement::HandUp CircleBarPlacement::handUpAnchor(int model, bool docked, const QPoint &c,
                                                            const QRect &screen, int listWidth,
                                                            const CircleBarRadii &radii)
{
    double r = model == Chalk ? radii.max
        : model == Rubber     ? radii.toolCircle
        : model == Tool       ? radii.toolCircle + 10
                              : radii.inCircle + 10;
    // The list prefers the left side; when it does not fit there, the anchor moves to the right
    // and the arrow points left. Docked, c.x() cancels out, so the anchor's x is center + 20, or
    // 40 at scale 1, except for Tool.
    if (c.x() - r - listWidth < screen.x()) {
        if (model == Tool)
            r = radii.toolCircle;
        else if (docked)
            r = radii.center + 20 - c.x();
        return {c + QPoint(int(r), 0), Qt::LeftArrow};
    }
    r = model == Shrink                  ? radii.center + 10
        : model == Tool || model == File ? radii.toolCircle
                                         : radii.inCircle + 10;
    // Negative, 20 + 20 - 150 = -110 at scale 1, so subtracting it puts the anchor to the right of
    // c.
    if (docked)
        r = radii.center + 20 - radii.max;
    return {c - QPoint(int(r), 0), Qt::RightArrow};
}

double CircleBarPlacement::toolbarRadius(int circleType, int model, const CircleBarRadii &radii)
{
    if (model == Shrink)
        return radii.center + 10;
    // Types 3 and 5 have only an inner ring.
    return circleType == 3 || circleType == 5 ? radii.inCircle : radii.toolCircle;
}

double CircleBarPlacement::visibleRadius(int model, const CircleBarRadii &radii)
{
    switch (model) {
    case Rubber:
    case Advance: return radii.toolCircle;
    case Chalk:
    case Tool: return radii.max;
    case File:
    case Shrink: return radii.center + 10;
    default: return radii.inCircle;
    }
}

QPoint CircleBarPlacement::ringBadgePos(const QPoint &centre, double startAngle, double endAngle, bool toolRing,
                                        int badgeHeight, const CircleBarRadii &radii)
{
    // The middle of the ring plus 3 px: 85.5 on the tool ring and 43 on the inner ring at scale 1.
    const double rho = toolRing ? (radii.toolCircle - radii.inCircle) / 2 + radii.inCircle + 3
                                : (radii.inCircle - radii.center) / 2 + radii.center + 3;
    const double m = (startAngle + (endAngle - startAngle) / 2) * 3.141592653589793 / 180;
    // endAngle is an angle, not a span. The sine is negated because y grows downwards while angles
    // run counter-clockwise, and the last term puts the badge's bottom left corner at the point.
    return centre + QPoint(int(rho * std::cos(m)), int(-rho * std::sin(m))) - QPoint(0, badgeHeight);
}

QPoint CircleBarPlacement::shrunkBadgePos(const QPoint &anchor, const QRect &badge, double scale)
{
    // Centres the badge on the anchor, then shifts it 1 px left and 3 px down at scale 1.
    return anchor - badge.center() - QPoint(qRound(1 * scale), qRound(-3 * scale));
}
