/*
 * Tests a global point against bands along the four sides of a frame, then derives the corners
 * from the sides that were hit.
 */
#include "widgets/EdgeHitTest.h"

#include "widgets/FramelessHelperSettings.h"

namespace {

bool within(int value, int low, int high)
{
    return low <= value && value <= high;
}

} // namespace

void EdgeHitTest::recalculate(const QPoint &globalPos, const QRect &frameRect,
                              const FramelessHelperSettings &settings)
{
    const FramelessSharedValues &shared = FramelessSharedValues::instance();
    const int b = int(shared.borderWidth);
    const int x = frameRect.x();
    const int y = frameRect.y();
    const int w = frameRect.width();
    const int h = frameRect.height();
    const int px = globalPos.x();
    const int py = globalPos.y();

    // With a border of 5, a frame at x = 100 that is 400 wide has its left band at 100 to 105 and
    // its right band at 495 to 500.
    onLeftEdge = settings.dragLeft && within(px, x, x + b);
    onRightEdge = settings.dragRight && within(px, x + w - b, x + w);
    onTopEdge = settings.dragTop && within(py, y, y + b);
    onBottomEdge = settings.dragBottom && within(py, y + h - b, y + h);
    onTopLeftEdge = onTopEdge && onLeftEdge;
    onBottomLeftEdge = onBottomEdge && onLeftEdge;
    onTopRightEdge = onTopEdge && onRightEdge;
    onBottomRightEdge = onBottomEdge && onRightEdge;
    onEdges = onLeftEdge || onRightEdge || onTopEdge || onBottomEdge;

    if (!shared.rightBottomAreaResize)
        return;
    // The larger square replaces the plain corner result and ignores the drag flags. With a border
    // of 5 and 10 extra pixels it reaches 15 pixels in from both sides.
    const int reach = b + int(shared.rightBottomAreaExtraPix);
    onBottomRightEdge = within(px, x + w - reach, x + w) && within(py, y + h - reach, y + h);
    onEdges = onEdges || onBottomRightEdge;
}

void EdgeHitTest::reset()
{
    *this = EdgeHitTest();
}
