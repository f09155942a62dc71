#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"

class VyoGesturePrepareEvent;

namespace VyoPainterBase {

// The board's answer to the touch library's question before a gesture
// begins on it: whether it takes the gesture and how, from what the board
// holds at the gesture's start point. Plain values; interface thread only.
class GesturePrepareAnswer
{
public:
    // The board at the gesture's start.
    struct Facts
    {
        bool authority = false;
        bool canTurnPage = false;
        // The start lies on a control of the selection.
        bool onControls = false;
        bool thinTouch = false;
        PaintMode mode = PaintModeView;
        // Whether the view has a selection control, which hides its
        // selection outside the select tools; a two-finger scale counts only
        // when it starts in the selection's rectangle.
        bool hasControl = false;
        bool selectionHidden = false;
        bool startInSelection = false;
    };

    // Answers the event; true when the view is to clear its selection.
    static bool answer(VyoGesturePrepareEvent &event, const Facts &facts);
};

} // namespace VyoPainterBase
