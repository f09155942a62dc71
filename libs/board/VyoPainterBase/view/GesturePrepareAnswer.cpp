/*
 * Decides from a snapshot of the board whether a gesture may begin. Each gesture type has its own
 * conditions, and where none applies the event keeps the acceptance it came with. The return value
 * is separate from the answer and only tells the view whether to drop its selection.
 */
#include "GesturePrepareAnswer.h"

#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"

namespace VyoPainterBase {

namespace {

bool drawsInMode(PaintMode mode)
{
    // Both ranges are inclusive and rely on the enumerators' order, so a mode inserted between
    // their ends counts as drawing.
    return (mode >= PaintModeSelect && mode <= PaintModeErase)
           || (mode >= PaintModeSelectSecond && mode <= PaintModeTaskStroke);
}

} // namespace

bool GesturePrepareAnswer::answer(VyoGesturePrepareEvent &event, const Facts &facts)
{
    bool clearSelection = false;
    switch (event.gestureType()) {
    case VyoGesture::PainterEraser:
        if (!facts.authority)
            event.setAccepted(false);
        break;
    case VyoGesture::PainterMouse:
        if (!facts.authority) {
            event.setAccepted(false);
        } else if (!facts.thinTouch && !facts.onControls) {
            const bool draws = drawsInMode(facts.mode);
            event.setAccepted(draws);
            event.setAcceptIfNotNormalDraw(!draws);
        }
        break;
    case VyoGesture::TwoFingerHScroll:
    case VyoGesture::TwoFingerVScroll:
        if (!facts.canTurnPage)
            event.setAccepted(false);
        break;
    case VyoGesture::OneTwoFingerHScroll:
    case VyoGesture::OneTwoFingerVScroll:
        if (!facts.canTurnPage)
            event.setAccepted(false);
        if (facts.onControls)
            event.setSingleScrollDisabled(true);
        break;
    case VyoGesture::PainterTwoFingerScale:
        if (!facts.authority) {
            event.setAccepted(false);
            // Leaves the switch rather than the function, so a refused scale still gets the tablet
            // reply below.
            break;
        }
        // Without a selection control no tablet reply is given.
        if (!facts.hasControl)
            return false;
        event.setAccepted(facts.startInSelection);
        break;
    case VyoGesture::TwoFingerBoxSelect:
        if (!facts.authority)
            event.setAccepted(false);
        else if (facts.mode == PaintModeSelect || facts.mode == PaintModeSelectSecond)
            clearSelection = !facts.onControls;
        else
            clearSelection = facts.hasControl && facts.selectionHidden && !facts.onControls;
        break;
    default:
        break;
    }
    event.setSimpleForTablet(facts.mode != PaintModeDraw && !facts.onControls);
    return clearSelection;
}

} // namespace VyoPainterBase
