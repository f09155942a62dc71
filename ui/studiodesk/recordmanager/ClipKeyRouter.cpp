/*
 * Turns a key action into one handler call on the clip page, with no state of its own. The page is
 * dereferenced for every action except Consume, so it must not be null. An action added to the
 * enum needs a case here, or it passes through without effect.
 */
#include "ClipKeyRouter.h"

#include "studiodesk/RecordClipUI.h"

void ClipKeyRouter::apply(Action action, RecordClipUI *page)
{
    switch (action) {
    case Action::Consume:
        return;
    case Action::PlayPause:
        page->responseSpaceHotkey();
        return;
    case Action::Split:
        page->responseClipHotKey();
        return;
    case Action::Delete:
        page->responseDeleteHotKey();
        return;
    case Action::Undo:
        page->responseUndoHotKey();
        return;
    case Action::Redo:
        page->responseRedoHotKey();
        return;
    case Action::StepBackward:
        page->responseLeftArrowKey();
        return;
    case Action::StepForward:
        page->responseRightArrowKey();
        return;
    case Action::MoveLeft:
        page->responseLeftMoveHotKey();
        return;
    case Action::MoveRight:
        page->responseRightMoveHotKey();
        return;
    }
}
