#include "StudioKeyRouter.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MainHandleUI.h"

#include <QDebug>

namespace {

// Which modifiers a row admits.
enum class StudioMods {
    Any,
    NoRealModifier,   // none, or the keypad alone
    NoneAtAll,
    CtrlOnly,
    ShiftOnly,
    CtrlMaybeKeypad,
    CtrlShift,        // with or without the keypad
};

using Main = StudioKeyRouter::MainAction;
using Clip = ClipKeyRouter::Action;
using Log = StudioKeyRouter::Log;

struct StudioKeyRow
{
    int key;
    StudioMods mods;
    Main main;
    Clip clip;
    Log log;
    bool addLocalFile;
    bool clipAppKey;
};

// First matching row wins. A plain arrow with the keypad modifier moves on
// the studio page but never moves a clip segment.
const StudioKeyRow kStudioKeyRows[] = {
    {Qt::Key_Space, StudioMods::Any, Main::Space, Clip::PlayPause, Log::None, false, false},
    {Qt::Key_Escape, StudioMods::NoRealModifier, Main::None, Clip::Consume, Log::None, false, true},
    {Qt::Key_Return, StudioMods::NoRealModifier, Main::Enter, Clip::PlayPause, Log::Enter, false, false},
    {Qt::Key_Enter, StudioMods::NoRealModifier, Main::Enter, Clip::PlayPause, Log::Enter, false, false},
    {Qt::Key_Left, StudioMods::NoneAtAll, Main::Left, Clip::StepBackward, Log::None, false, true},
    {Qt::Key_Left, StudioMods::NoRealModifier, Main::Left, Clip::Consume, Log::None, false, true},
    {Qt::Key_Right, StudioMods::NoneAtAll, Main::Right, Clip::StepForward, Log::None, false, true},
    {Qt::Key_Right, StudioMods::NoRealModifier, Main::Right, Clip::Consume, Log::None, false, true},
    {Qt::Key_Up, StudioMods::NoRealModifier, Main::Up, Clip::Consume, Log::Up, false, true},
    {Qt::Key_PageUp, StudioMods::NoRealModifier, Main::Up, Clip::Consume, Log::Up, false, true},
    {Qt::Key_Down, StudioMods::NoRealModifier, Main::Down, Clip::Consume, Log::Down, false, true},
    {Qt::Key_PageDown, StudioMods::NoRealModifier, Main::Down, Clip::Consume, Log::Down, false, true},
    {Qt::Key_Delete, StudioMods::ShiftOnly, Main::None, Clip::Consume, Log::None, false, true},
    {Qt::Key_N, StudioMods::CtrlOnly, Main::None, Clip::Consume, Log::None, true, true},
    {Qt::Key_Delete, StudioMods::NoRealModifier, Main::None, Clip::Delete, Log::None, false, true},
    {Qt::Key_Backspace, StudioMods::CtrlMaybeKeypad, Main::None, Clip::Consume, Log::None, false, true},
    {Qt::Key_K, StudioMods::NoRealModifier, Main::None, Clip::Split, Log::None, false, true},
    {Qt::Key_E, StudioMods::CtrlOnly, Main::ClearPainter, Clip::Consume, Log::None, false, true},
    {Qt::Key_G, StudioMods::CtrlOnly, Main::ClosePainter, Clip::Consume, Log::None, false, true},
    {Qt::Key_P, StudioMods::CtrlOnly, Main::PainterPen, Clip::Consume, Log::None, false, true},
    {Qt::Key_T, StudioMods::CtrlOnly, Main::PainterText, Clip::Consume, Log::None, false, true},
    {Qt::Key_O, StudioMods::CtrlOnly, Main::PainterEraser, Clip::Consume, Log::None, false, true},
    {Qt::Key_Z, StudioMods::CtrlOnly, Main::PainterUndo, Clip::Undo, Log::None, false, true},
    {Qt::Key_Z, StudioMods::CtrlShift, Main::None, Clip::Redo, Log::None, false, true},
    {Qt::Key_Left, StudioMods::CtrlShift, Main::None, Clip::MoveLeft, Log::CtrlShiftLeft, false, true},
    {Qt::Key_Right, StudioMods::CtrlShift, Main::None, Clip::MoveRight, Log::CtrlShiftRight, false, true},
    {Qt::Key_F, StudioMods::ShiftOnly, Main::ToolbarFullscreen, Clip::Consume, Log::None, false, true},
};

bool studioAdmits(StudioMods mods, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers real = modifiers & ~Qt::KeypadModifier;
    switch (mods) {
    case StudioMods::Any:
        return true;
    case StudioMods::NoRealModifier:
        return real == Qt::NoModifier;
    case StudioMods::NoneAtAll:
        return modifiers == Qt::NoModifier;
    case StudioMods::CtrlOnly:
        return modifiers == Qt::ControlModifier;
    case StudioMods::ShiftOnly:
        return modifiers == Qt::ShiftModifier;
    case StudioMods::CtrlMaybeKeypad:
        return real == Qt::ControlModifier;
    case StudioMods::CtrlShift:
        return real == (Qt::ControlModifier | Qt::ShiftModifier);
    }
    return false;
}

} // namespace

StudioKeyRouter::Route StudioKeyRouter::routeFor(int key, Qt::KeyboardModifiers modifiers)
{
    for (const StudioKeyRow &row : kStudioKeyRows) {
        if (row.key == key && studioAdmits(row.mods, modifiers))
            return Route{row.main, row.clip, row.addLocalFile, row.clipAppKey, row.log};
    }
    return Route();
}

void StudioKeyRouter::applyMain(MainAction action, MainHandleUI *page, int key, Qt::KeyboardModifiers modifiers)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    switch (action) {
    case MainAction::None:
        return;
    case MainAction::Space:
        if (page)
            page->onSpaceKeyPressed();
        return;
    case MainAction::Enter:
        if (page)
            page->onEnterKeyPressed();
        return;
    case MainAction::Left:
        emit hub->signalLeftKeyPressedOnMainUI();
        return;
    case MainAction::Right:
        emit hub->signalRightKeyPressedOnMainUI();
        return;
    case MainAction::Up:
        emit hub->signalUpKeyPressedOnMainUI();
        return;
    case MainAction::Down:
        emit hub->signalDownKeyPressedOnMainUI();
        return;
    case MainAction::ClearPainter:
        emit hub->signalClearPainter();
        return;
    case MainAction::ClosePainter:
        emit hub->signalSwitchPainterClose();
        return;
    case MainAction::PainterPen:
        emit hub->signalSwitchPainterPen();
        return;
    case MainAction::PainterText:
        emit hub->signalSwitchPainterText();
        return;
    case MainAction::PainterEraser:
        emit hub->signalSwitchPainterEraser();
        return;
    case MainAction::PainterUndo:
        emit hub->signalExecutePainterUndo();
        return;
    case MainAction::ToolbarFullscreen:
        if (page)
            page->toggleFullscreenByHotkey();
        return;
    case MainAction::PainterHotKey:
        if (page)
            emit hub->signalWillPainterHotKeyActivated(key, modifiers);
        return;
    }
}

void StudioKeyRouter::writeLog(Log log, int key, Qt::KeyboardModifiers modifiers)
{
    switch (log) {
    case Log::None:
        return;
    case Log::Enter:
        qInfo("enter key pressed");
        return;
    case Log::Up:
        qInfo("AAAAA---key == Qt::Key_Up");
        return;
    case Log::Down:
        qInfo("AAAAA---key == Qt::Key_Down");
        return;
    case Log::CtrlShiftLeft:
        qInfo() << "AAAAA--hotkey:Key_Left + modifier: " << modifiers;
        return;
    case Log::CtrlShiftRight:
        qInfo() << "AAAAA--hotkey:Key_Right + modifier:" << modifiers;
        return;
    case Log::OtherKey:
        qInfo().noquote() << QStringLiteral("key is : %1, modifier is %2").arg(key).arg(int(modifiers));
        return;
    }
}
