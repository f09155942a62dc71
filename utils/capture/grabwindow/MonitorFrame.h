#pragma once

#include "AreaScaler.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

#include <vector>

class XcbScreenGrabber;

// The picture of one monitor area, kept from frame to frame so that only what
// changed is read from the X server and scaled again: the filter windows
// filled, the cursor drawn in when asked. Each frame also reads one of
// kBands bands of the area in turn. The whole area is read again when the
// caller says so, for the first frame, and when a filter window moves.
// Belongs to its capture session's thread.
class MonitorFrame
{
public:
    static constexpr int kBands = 30;

    explicit MonitorFrame(const QRect &monitorArea);

    // The monitor fitted into size as RGBA8888, after reading what changed
    // (desktop coordinates) or, when whole, everything; null when nothing
    // could be read.
    QImage take(XcbScreenGrabber &grabber, const QRegion &changed, bool whole,
                const std::vector<quint64> &filterWindows, bool withCursor, const QSize &size);
    // The monitor area's size, as far as it lies on the screen.
    QSize sourceSize(const XcbScreenGrabber &grabber) const;

private:
    QVector<QRect> filledAreas(const XcbScreenGrabber &grabber, const std::vector<quint64> &filterWindows,
                               const QRect &local) const;
    bool read(XcbScreenGrabber &grabber, const QRegion &part, const QRegion &covered);
    QRect drawCursor(const XcbScreenGrabber &grabber, const QRect &local);
    QRect nextBand(const QRect &local);

    const QRect m_monitorArea;
    QPoint m_origin;
    QImage m_screen;   // RGB32, the monitor area on the screen
    QImage m_fitted;
    AreaScaler m_scaler;
    QVector<QRect> m_filled;   // in m_screen's pixels
    QRect m_cursor;            // where the cursor was drawn into m_screen
    int m_band = 0;            // the band read last
};
