#pragma once


class RecordClipUI;

// The clip page's handlers of the main window's key table (StudioKeyRouter
// holds the table).
class ClipKeyRouter
{
public:
    enum class Action {
        Consume,   // taken, and nothing happens on the clip page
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

    static void apply(Action action, RecordClipUI *page);
};
