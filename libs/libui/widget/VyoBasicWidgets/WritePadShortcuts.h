#pragma once

#include <functional>

class QWidget;

// The size pickers' write-pad keys: Ctrl+K moves the mark on, Ctrl+Alt+T
// confirms it. The actions belong to the widget.
class WritePadShortcuts
{
public:
    static void install(QWidget *widget, const std::function<void()> &next, const std::function<void()> &sure);
};
