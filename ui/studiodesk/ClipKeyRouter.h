#pragma once

#include <Qt>

class RecordClipUI;

// The clip page's rows of the main window's key table: which key press,
// with which modifiers, reaches which handler of the page.
class ClipKeyRouter
{
public:
    enum class Action {
        None,      // not a clip-page key: the press goes on
        Consume,   // a clip-page key that does nothing here
        PlayPause,
        Split,
        Delete,
        Undo,
        Redo,
        StepBackward,
        StepForward,
        MoveLeft,
        MoveRight,
    };

    static Action actionFor(int key, Qt::KeyboardModifiers modifiers);
    static void apply(Action action, RecordClipUI *page);
};
