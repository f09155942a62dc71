#pragma once

#include "studiodesk/recordmanager/ClipKeyRouter.h"

#include <Qt>

class MainHandleUI;

// The main window's key table: while the window is active and no text is
// typed, every key press is the studio's. Each row says what the studio page
// does with it, what the clip page does, and whether the hub hears of it as
// an application key. Presses during a page switch only do what every page
// does (Ctrl+N) and are taken all the same.
class StudioKeyRouter
{
public:
    enum class MainAction {
        None,
        Space,
        Enter,
        Left,
        Right,
        Up,
        Down,
        ClearPainter,
        ClosePainter,
        PainterPen,
        PainterText,
        PainterEraser,
        PainterUndo,
        ToolbarFullscreen,
        // A key of no row: the drawing tools may bind it.
        PainterHotKey,
    };

    // What a log line of the row shows besides its text.
    enum class Log { None, Enter, Up, Down, CtrlShiftLeft, CtrlShiftRight, OtherKey };

    struct Route
    {
        MainAction main = MainAction::PainterHotKey;
        ClipKeyRouter::Action clip = ClipKeyRouter::Action::Consume;
        // Ctrl+N adds a local file to the current area on every page.
        bool addLocalFile = false;
        // The clip page's play keys do not count as application keys.
        bool clipCountsAsAppKey = true;
        Log log = Log::OtherKey;
    };

    static Route routeFor(int key, Qt::KeyboardModifiers modifiers);
    // The studio page's action; page may be null (nothing then).
    static void applyMain(MainAction action, MainHandleUI *page, int key, Qt::KeyboardModifiers modifiers);
    static void writeLog(Log log, int key, Qt::KeyboardModifiers modifiers);
};
