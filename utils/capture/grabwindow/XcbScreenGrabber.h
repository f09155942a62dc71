#pragma once

#include "capture/ScreenCaptureRecords.h"

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QVector>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

// Pictures of the X screen and of single windows over a connection of its own:
// screen areas through MIT-SHM when the server offers it (else GetImage),
// windows through Composite's named window pixmap (else GetImage of the
// window), the cursor through XFixes. libxcb is thread-safe, so one grabber
// may serve several threads; the one shared-memory segment is guarded.
// Pictures come out as opaque RGB32.
class XcbScreenGrabber
{
public:
    XcbScreenGrabber();
    ~XcbScreenGrabber();
    XcbScreenGrabber(const XcbScreenGrabber &) = delete;
    XcbScreenGrabber &operator=(const XcbScreenGrabber &) = delete;

    bool isConnected() const;
    // The extensions the server offers (DAMAGE is asked here, not used).
    X11CaptureSupport support() const;
    // RandR's monitors in its order; the whole screen as one monitor when
    // RandR has none to tell; empty without a connection.
    QVector<MonitorInfo> monitors() const;
    QRect screenRect() const;

    // An area of the desktop (clipped to the screen); null when nothing of it
    // can be read.
    QImage grabArea(const QRect &area);
    // An area wholly on the screen copied into an RGB32 target at place,
    // where it must fit; false, target partly written at the most, when
    // nothing could be read.
    bool grabInto(const QRect &area, QImage &target, const QPoint &place);
    // grabArea with the filter windows filled (a root grab cannot leave them
    // out) and, when asked, the cursor drawn in.
    QImage grabAreaFilled(const QRect &area, const std::vector<quint64> &filterWindows, bool withCursor);
    // The window's own content, also where other windows cover it; null when
    // it is not a viewable window.
    QImage grabWindow(quint64 window);
    // grabWindow with, when asked, the cursor drawn in.
    QImage grabWindowWithCursor(quint64 window, bool withCursor);
    bool isWindow(quint64 window) const;
    // The window in desktop coordinates; empty unless it is viewable.
    QRect windowRect(quint64 window) const;

    // The children of the root window, bottom-most first.
    QVector<quint64> topLevelWindows() const;
    // The child of the root that holds window (a window manager's frame, or
    // the window itself); 0 when the window does not exist.
    quint64 topLevelOf(quint64 window) const;
    // _NET_WM_STATE_HIDDEN on the window or on the client its frame holds.
    bool isHidden(quint64 window) const;
    // _NET_WM_WINDOW_TYPE_DESKTOP, the same way.
    bool isDesktop(quint64 window) const;
    // The root's background pixmap (_XROOTPMAP_ID) for an area of the desktop;
    // null when the desktop has none.
    QImage rootBackground(const QRect &area) const;
    // The _NET_WM_PID of the window, or of its first child that has one (a
    // window manager's frame holds the client); 0 when none tells.
    int windowProcessId(quint64 window) const;

    // Paints the current cursor into picture, whose top-left lies at origin
    // on the desktop; nothing when the cursor is outside it.
    void drawCursor(QImage &picture, const QPoint &origin) const;
    // The current cursor picture (XFixes) with its hot spot and, when asked,
    // the pointer's screen position; null without XFixes.
    QImage cursorImage(QPoint &hotSpot, QPoint *position = nullptr) const;
    // Fills the areas (desktop coordinates) where they lie on picture.
    static void fillAreas(QImage &picture, const QPoint &origin, const QVector<QRect> &areas);

private:
    void queryExtensions();
    bool ensureShm(std::size_t bytes);
    void releaseShm();
    bool grabShmInto(const QRect &area, QImage &target, const QPoint &place);
    QImage grabDrawable(uint32_t drawable, const QRect &area) const;
    bool nameWindowPixmap(quint64 window, uint32_t &pixmap);
    int ownProcessId(uint32_t window) const;
    uint32_t internAtom(const char *name) const;
    bool hasAtom(uint32_t window, uint32_t property, uint32_t value) const;
    bool holdsAtom(quint64 window, uint32_t property, uint32_t value) const;

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_pidAtom = 0;
    uint32_t m_stateAtom = 0;
    uint32_t m_hiddenAtom = 0;
    uint32_t m_typeAtom = 0;
    uint32_t m_desktopTypeAtom = 0;
    uint32_t m_rootPixmapAtom = 0;
    QRect m_screenRect;
    std::atomic<bool> m_hasShm{false};   // dropped by the first refused segment
    bool m_hasComposite = false;
    bool m_hasXFixes = false;
    bool m_hasDamage = false;
    bool m_hasMonitors = false;

    QMutex m_shmLock;
    uint32_t m_shmSegment = 0;
    int m_shmId = -1;
    void *m_shmAddress = nullptr;
    std::size_t m_shmSize = 0;

    QMutex m_redirectLock;
    QSet<quint64> m_redirected;
};
