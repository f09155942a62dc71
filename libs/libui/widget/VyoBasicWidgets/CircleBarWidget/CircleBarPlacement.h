#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarLayout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the circle menu's window and its companions go: the screen under
// the ring centre, the docked window position, the follow widgets' row and
// the hand-up list's anchor. Plain arithmetic over positions in pixels;
// "global" means screen coordinates.
class CircleBarPlacement
{
public:
    // The model values of the circle menu these rules tell apart.
    enum Model : int {
        Normal = 0,
        Chalk = 1,
        Rubber = 2,
        Advance = 3,
        File = 4,
        Tool = 5,
        Shrink = 6,
    };

    // The geometry of the screen holding the point; off every screen, the
    // nearest screen's, else the primary screen's.
    static QRect screenRect(const QPoint &global);
    // The window's top-left corner docked at the left (left true) or right
    // edge of the screen, its y kept on the screen.
    static QPoint dockedWindowPos(const QRect &window, const QRect &screen, bool left, int menuWidth);

    struct Follow
    {
        int model;
        bool docked;
        bool dockedLeft;
        bool chalkExtended;
        QPoint centre;   // the menu's centre in its own coordinates
        QPoint globalCentre;
        QRect screen;
        QSize container;
        int shrinkWidth;
        int menuRight;   // the right edge of the menu's rectangle
    };
    // The follow container's top-left corner in the menu's coordinates.
    static QPoint followContainerPos(const Follow &follow, const CircleBarRadii &radii);

    struct HandUp
    {
        QPoint pos;
        Qt::ArrowType arrow;
    };
    // The radius of the menu's global rectangle, and of its visible part.
    static double toolbarRadius(int circleType, int model, const CircleBarRadii &radii);
    static double visibleRadius(int model, const CircleBarRadii &radii);
    // The chat badge's corner: 3 px outside the middle of the chat sector on
    // the tool ring (tool) or the inner ring, its bottom-left there.
    static QPoint ringBadgePos(const QPoint &centre, double startAngle, double endAngle, bool toolRing,
                               int badgeHeight, const CircleBarRadii &radii);
    // The badge centred on the folded menu's chat mark corner.
    static QPoint shrunkBadgePos(const QPoint &anchor, const QRect &badge, double scale);
    static HandUp handUpAnchor(int model, bool docked, const QPoint &globalCentre, const QRect &screen, int listWidth,
                               const CircleBarRadii &radii);
};
