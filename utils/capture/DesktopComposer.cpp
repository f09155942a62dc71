/*
 * Builds one picture by painting over it from back to front: black, then the background, then
 * window contents in stacking order. The background step reports which window it used, so the main
 * loop does not paint that one twice. Desktop coordinates become picture coordinates by
 * subtracting the area's top left corner.
 */
#include "DesktopComposer.h"

#include "grabwindow/XcbScreenGrabber.h"

#include <QPainter>

#include <algorithm>

namespace {

// The walk over the top-level windows stops here.
constexpr int kMostWindows = 1000;

} // namespace

DesktopComposer::DesktopComposer(XcbScreenGrabber &grabber)
    : m_grabber(grabber)
{
}

std::vector<quint64> DesktopComposer::topLevelFilters(const std::vector<quint64> &filterWindows) const
{
    std::vector<quint64> frames;
    for (quint64 window : filterWindows) {
        // The stack holds only top-level windows, so a filter given as an inner window would match
        // nothing there. Windows without a top-level one are dropped.
        if (const quint64 frame = m_grabber.topLevelOf(window))
            frames.push_back(frame);
    }
    return frames;
}

quint64 DesktopComposer::paintBackground(QPainter &painter, const QRect &area, const QVector<quint64> &windows) const
{
    const auto desktop = std::find_if(windows.begin(), windows.end(), [this](quint64 window) {
        // The geometry is one request; the desktop test is several.
        return !m_grabber.windowRect(window).isEmpty() && m_grabber.isDesktop(window);
    });
    if (desktop != windows.end()) {
        const QImage content = m_grabber.grabWindow(*desktop);
        // A desktop window without content falls through to the root background.
        if (!content.isNull()) {
            painter.drawImage(m_grabber.windowRect(*desktop).topLeft() - area.topLeft(), content);
            return *desktop;
        }
    }
    // Parts of the area beyond the screen stay black.
    const QRect backgroundArea = area.intersected(m_grabber.screenRect());
    const QImage background = m_grabber.rootBackground(backgroundArea);
    if (!background.isNull())
        painter.drawImage(backgroundArea.topLeft() - area.topLeft(), background);
    return 0;
}

QImage DesktopComposer::compose(const QRect &area, const std::vector<quint64> &filterWindows) const
{
    if (!area.isValid())
        return QImage();
    QImage picture(area.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    // A new QImage holds undefined pixels, which would show wherever nothing is painted.
    picture.fill(Qt::black);
    const std::vector<quint64> filters = topLevelFilters(filterWindows);
    const QVector<quint64> windows = m_grabber.topLevelWindows();
    QPainter painter(&picture);
    const quint64 desktop = paintBackground(painter, area, windows);
    // Skipped windows count towards the limit too.
    for (int i = 0; i < windows.size() && i < kMostWindows; ++i) {
        const quint64 window = windows[i];
        if (window == desktop || std::find(filters.begin(), filters.end(), window) != filters.end())
            continue;
        const QRect place = m_grabber.windowRect(window);
        if (!place.intersects(area) || m_grabber.isHidden(window))
            continue;
        const QImage content = m_grabber.grabWindow(window);
        // For an area starting at x 1920, a window at x 1800 is drawn at -120 and the painter
        // clips its left part.
        if (!content.isNull())
            painter.drawImage(place.topLeft() - area.topLeft(), content);
    }
    painter.end();
    return picture;
}
