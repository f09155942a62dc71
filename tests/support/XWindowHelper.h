#pragma once

#include <QColor>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

// Drives the test window program (xwindowhelper): another X client that maps
// windows with a chosen title, colours, type, state, input hint, desktop and
// _NET_WM_PID and changes or ends them on command. Every call waits for the
// program's answer, so the server has the change when it returns. The
// program ends with the object.
class XWindowHelper
{
public:
    struct Window
    {
        QString title;
        QSize size{320, 240};
        QPoint pos;
        QColor fill{Qt::red};
        QColor lowerFill;            // invalid: one colour
        QString type;                // "normal", "dialog", "desktop", ...: _NET_WM_WINDOW_TYPE_*
        QStringList states;          // "hidden", "above", ...: _NET_WM_STATE_*
        int inputHint = -1;          // -1: no WM_HINTS
        qint64 desktop = -1;         // -1: no _NET_WM_DESKTOP
        qint64 pid = -1;             // -1: the program's own; 0: no _NET_WM_PID
        bool mapped = true;
        QString machine;             // WM_CLIENT_MACHINE; empty: none
        bool overrideRedirect = false;
        bool takeFocus = false;      // WM_TAKE_FOCUS in WM_PROTOCOLS
        bool iconic = false;         // WM_STATE Iconic
    };

    XWindowHelper();
    ~XWindowHelper();
    XWindowHelper(const XWindowHelper &) = delete;
    XWindowHelper &operator=(const XWindowHelper &) = delete;

    bool start();
    // The new window's id; 0 when the program refused.
    quint64 open(const QString &name, const Window &window);
    bool retitle(const QString &name, const QString &title);
    bool map(const QString &name);
    bool unmap(const QString &name);
    bool hide(const QString &name);
    // Minimises it as a window manager would: WM_STATE Iconic, unmapped.
    bool iconify(const QString &name);
    bool close(const QString &name);
    // Repainted in its colours at the new size.
    bool resize(const QString &name, const QSize &size);
    // Acts as an EWMH window manager (check window, current desktop 0, its
    // windows as the stacking list) or stops, removing what it published.
    bool actAsWindowManager(bool on);
    // Owns the system tray's selection (a notification area that docks
    // nothing), or gives it up.
    bool actAsSystemTray(bool on);
    // The window of the last _NET_ACTIVE_WINDOW request it received; 0 for none.
    quint64 lastActivated();
    quint64 inputFocus();
    // Ends the program and its windows.
    void quit();
    qint64 processId() const { return m_process.processId(); }

private:
    QString command(const QString &line);
    QString readLine();

    QProcess m_process;
};
