/*
 * Translates key presses into actions of the clip page and carries them out. actionFor searches a
 * table of key and modifier rows and has no side effect; apply then calls the page handler that
 * belongs to the action. None and Consume both do nothing in apply, so a caller that must tell
 * them apart has to look at the action itself.
 */
#include "ClipKeyRouter.h"

#include "RecordClipUI.h"

namespace {

// Which modifiers a row admits.
enum class Mods {
    Any,
    NoRealModifier,   // none, or the keypad alone
    NoneAtAll,
    CtrlOnly,
    CtrlShift,        // with or without the keypad
};

struct KeyRow
{
    int key;
    Mods mods;
    ClipKeyRouter::Action action;
};

using A = ClipKeyRouter::Action;

// First matching row wins; a plain arrow with the keypad modifier is taken
// and does nothing, so the keypad never moves the pointer.
const KeyRow kClipKeyRouterRows[] = {
    {Qt::Key_Space, Mods::Any, A::PlayPause},
    {Qt::Key_Return, Mods::NoRealModifier, A::PlayPause},
    {Qt::Key_Enter, Mods::NoRealModifier, A::PlayPause},
    {Qt::Key_Left, Mods::NoneAtAll, A::StepBackward},
    {Qt::Key_Left, Mods::NoRealModifier, A::Consume},
    {Qt::Key_Right, Mods::NoneAtAll, A::StepForward},
    {Qt::Key_Right, Mods::NoRealModifier, A::Consume},
    {Qt::Key_Delete, Mods::NoRealModifier, A::Delete},
    {Qt::Key_K, Mods::NoRealModifier, A::Split},
    {Qt::Key_Z, Mods::CtrlOnly, A::Undo},
    {Qt::Key_Z, Mods::CtrlShift, A::Redo},
    {Qt::Key_Left, Mods::CtrlShift, A::MoveLeft},
    {Qt::Key_Right, Mods::CtrlShift, A::MoveRight},
};

// Most comparisons use the modifiers without the keypad bit; NoneAtAll and CtrlOnly compare the
// full set, so a keypad bit makes them fail. Left with the keypad bit therefore fails NoneAtAll
// and passes NoRealModifier.
bool admits(Mods mods, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers real = modifiers & ~Qt::KeypadModifier;
    switch (mods) {
    case Mods::Any:
        return true;
    case Mods::NoRealModifier:
        return real == Qt::NoModifier;
    case Mods::NoneAtAll:
        return modifiers == Qt::NoModifier;
    case Mods::CtrlOnly:
        return modifiers == Qt::ControlModifier;
    case Mods::CtrlShift:
        return real == (Qt::ControlModifier | Qt::ShiftModifier);
    }
    return false;
}

} // namespace

ClipKeyRouter::Action ClipKeyRouter::actionFor(int key, Qt::KeyboardModifiers modifiers)
{
    // Row order matters: NoRealModifier also admits a press without modifiers, so the step rows
    // must stay ahead of the Consume rows for the same arrow. Ctrl+Left matches no row and gives
    // None, while Ctrl+Shift+Left passes over both plain rows and reaches MoveLeft.
    for (const KeyRow &row : kClipKeyRouterRows) {
        if (row.key == key && admits(row.mods, modifiers))
            return row.action;
    }
    return Action::None;
}

// The page must not be null for any action but None and Consume. The switch has no default, so an
// action added without a case here would do nothing.
void ClipKeyRouter::apply(Action action, RecordClipUI *page)
{
    switch (action) {
    case Action::None:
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
