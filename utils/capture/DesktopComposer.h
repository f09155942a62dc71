#pragma once

#include <QImage>
#include <QRect>
#include <QVector>

#include <vector>

class QPainter;
class XcbScreenGrabber;

// Puts a picture of the desktop together from window pixmaps: the desktop
// background (the pixmap of a _NET_WM_WINDOW_TYPE_DESKTOP window when there
// is one, else the root's background, else black), then every capturable
// top-level window from the bottom up (viewable, not hidden, meeting the
// area) through its Composite pixmap. The filter windows are left out, each by the window-manager frame
// that holds it, so what lies below them shows. Runs on the thread of its
// owner.
class DesktopComposer
{
public:
    explicit DesktopComposer(XcbScreenGrabber &grabber);

    // The area (desktop coordinates); null when it is empty.
    QImage compose(const QRect &area, const std::vector<quint64> &filterWindows) const;

private:
    std::vector<quint64> topLevelFilters(const std::vector<quint64> &filterWindows) const;
    // Paints the background; returns the desktop window (0: none) it used.
    quint64 paintBackground(QPainter &painter, const QRect &area, const QVector<quint64> &windows) const;

    XcbScreenGrabber &m_grabber;
};
