#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

// The drag of the circle menu by its inner disc: a press on the disc arms
// it; once the pointer went more than 10 px (or the menu moves already),
// each step carries the window while the ring centre stays on the screen.
// It stands alone because it only measures; moving the window, docking and
// the moved look are the menu's. Positions are global unless named
// otherwise. GUI thread only.
class CircleBarDrag
{
public:
    // Arms the drag when the press, given from the menu's centre, lands on
    // the disc of the radius (4 px beyond it count).
    bool press(const QPoint &fromCentre, const QPoint &global, double discRadius);
    void release() { m_isPressed = false; }
    bool isPressed() const { return m_isPressed; }
    // The offset to carry the window by for a move to the point, or none.
    std::optional<QPoint> step(const QPoint &global, bool moving, const QRect &screen, const QPoint &centre);

private:
    bool m_isPressed = false;
    // The position of the last press or carried step.
    QPoint m_lastGlobal;
};
