#pragma once

#include <functional>

class QPoint;
class QWidget;
class QWindow;

// How the library handles the frame of a window given to addWindow. The
// defaults are those of a plain dialog.
struct FramelessOptions
{
    int titleBarHeight = -1;              // caption height in px; -1: the library's default
    bool transparentBackground = false;
    bool resizable = false;
    bool hideMaximizeButton = true;
    bool dropShadow = true;
    std::function<bool(const QPoint &localPos)> isCaption;          // the point may drag the window
    std::function<bool(const QPoint &localPos)> isCaptionControl;   // a button inside the caption takes the point
};

// Frame handling for native windows. On X11 the window manager's frame moves
// and resizes such windows (and the studio's own helper those without a
// frame), so addWindow only checks the handle.
class FramelessManager
{
public:
    using WindowHandle = QWindow *;

    // The native window of the widget, created when it has none yet; null for a null widget.
    static WindowHandle createWindowHandle(QWidget *widget);
    // True for a window handle, false for null.
    static bool addWindow(WindowHandle handle, const FramelessOptions &options);
};
