#pragma once

#include "platform/X11Windows.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <vector>

// What one listing of shareable windows compares against: the desktop shown
// and the studio's own process and windows.
struct ShareableListing
{
    quint32 currentDesktop = 0;
    qint64 ownProcessId = 0;
    QSet<quint64> ownWindows;
};

// The rule for a window that may be offered for sharing, applied in this
// order: visible (viewable, or minimised), not a tool window (override-
// redirect, a type without NORMAL or DIALOG, skip-taskbar), not a window that
// refuses activation (input hint false without WM_TAKE_FOCUS), a title that
// is not empty and does not begin with "Ocuvi-ScreenShare_", on the current
// desktop or on all, and not the studio's own. Appends the window to the
// vector when it passes; a null vector collects nothing. Always true, so a
// listing goes on. Any thread.
bool enumShareableWindow(quint64 window, const X11Windows::Facts &facts, const ShareableListing &listing,
                         std::vector<quint64> *windows);
// The shareable top-level windows, front to back, appended to the vector.
// False without an X display. Any thread.
bool listShareableWindows(std::vector<quint64> *windows);
// Raises a shared window: asks the window manager to activate it, or raises
// it and gives it the input focus. False for a null handle or a window that
// no longer exists, and then nothing is sent.
bool bringWindowToForeground(quint64 window);

// The window handles that window-share sources use, one entry per source (a
// window shared twice is listed twice), in the order they were added.
class shareAppHWndManager : public QObject
{
    Q_OBJECT

public:
    static shareAppHWndManager *getInstance();

    void addSharedWindow(quint64 hwnd);
    // Removes the last equal entry; nothing when the handle is not listed.
    void removeSharedWindow(quint64 hwnd);
    QList<quint64> getSharedWindows() const;

private:
    explicit shareAppHWndManager(QObject *parent = nullptr);

    QList<quint64> m_listHwnd;
};
