#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class XcbScreenGrabber;

// Puts a picture of the desktop together from window pixmaps: the root's
// background (else black), then every capturable top-level window from the
// bottom up (viewable, not hidden, meeting the area) through its Composite
// pixmap. The filter windows are left out, each by the window-manager frame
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

    XcbScreenGrabber &m_grabber;
};
