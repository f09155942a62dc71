/*
 * Decides when a press on the disc becomes a drag and how far each move carries the window.
 */
#include "CircleBarDrag.h"

#include <QRegion>

namespace {

// Squared: moves up to 10 px from the press do not start a drag.
const int kStartDistanceSquared = 100;

} // namespace

bool CircleBarDrag::press(const QPoint &fromCentre, const QPoint &global, double discRadius)
{
    const int r = int(discRadius);
    if (!QRegion(QRect(-r - 4, -r - 4, 2 * r + 8, 2 * r + 8), QRegion::Ellipse).contains(fromCentre))
        return false;
    m_isPressed = true;
    m_lastGlobal = global;
    return true;
}

std::optional<QPoint> CircleBarDrag::step(const QPoint &global, bool moving, const QRect &screen, const QPoint &centre)
{
    const QPoint delta = global - m_lastGlobal;
    if (!screen.contains(centre + delta))
        return std::nullopt;
    if (!moving && delta.x() * delta.x() + delta.y() * delta.y() <= kStartDistanceSquared)
        return std::nullopt;
    // Only a carried step moves the reference point. Refused moves therefore add up: an offset of
    // (6, 8) gives 100 and is held back, (6, 9) gives 117 and is carried whole.
    m_lastGlobal = global;
    return delta;
}
