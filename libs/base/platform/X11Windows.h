#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <vector>

struct xcb_connection_t;

// The top-level windows of the X display and what the studio reads of them,
// over a connection of its own. libxcb is thread-safe, so one object serves
// every thread. Other clients' properties are not trusted: a property that is
// missing, of another type or format, or of a window that vanished meanwhile
// reads as absent, and a window whose attributes cannot be read is reported
// as gone.
class X11Windows
{
public:
    // What the share rule reads of one window.
    struct Facts
    {
        bool exists = false;          // its attributes could be read
        bool viewable = false;
        bool iconic = false;          // WM_STATE Iconic
        bool overrideRedirect = false;
        bool hasType = false;         // _NET_WM_WINDOW_TYPE present
        bool normalOrDialog = false;  // ... holding NORMAL or DIALOG
        bool skipTaskbar = false;     // _NET_WM_STATE_SKIP_TASKBAR
        bool refusesInput = false;    // WM_HINTS input false
        bool takesFocus = false;      // WM_TAKE_FOCUS in WM_PROTOCOLS
        bool hasDesktop = false;
        quint32 desktop = 0;          // _NET_WM_DESKTOP; 0xFFFFFFFF on all desktops
        qint64 processId = 0;         // a process of this machine, or 0
        QString title;                // _NET_WM_NAME, else WM_NAME; at most MaxTitleLength
    };

    static constexpr int MaxTitleLength = 1023;
    static constexpr quint32 AllDesktops = 0xFFFFFFFFu;

    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    // One connection for the process, made on first use.
    static X11Windows &shared();

    bool isConnected() const;
    // The server offers what a damage-driven capture session needs: the
    // DAMAGE, MIT-SHM and XFIXES extensions. Asked once, on first use.
    bool offersCaptureSession() const;
    // A window manager that follows EWMH runs (its check window is alive).
    bool hasWindowManager() const;
    // Top first: the window manager's stacking list read back to front, else
    // the root's children.
    std::vector<quint64> topLevelWindows() const;
    // _NET_CURRENT_DESKTOP of the root; 0 when no window manager tells.
    quint32 currentDesktop() const;
    // The facts of each window, asked of the server in one batch.
    std::vector<Facts> facts(const std::vector<quint64> &windows) const;
    bool isWindow(quint64 window) const;
    // The _NET_WM_PID of the window when it names a process of this machine
    // (WM_CLIENT_MACHINE absent or this host) between 1 and pid_t's maximum;
    // otherwise 0.
    qint64 processId(quint64 window) const;
    // Asks the window manager to activate the window (_NET_ACTIVE_WINDOW,
    // sent as a pager would), or without one raises it and gives it the
    // input focus. True when the request reached a live window.
    bool activate(quint64 window) const;

private:
    // Atoms are interned once, when the connection is made.
    quint32 atom(int index) const;
    quint32 windowProperty(quint32 window, quint32 property) const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    std::vector<quint32> m_atoms;
    QString m_hostName;
    mutable std::once_flag m_sessionAsked;
    mutable bool m_bOffersSession = false;
};
