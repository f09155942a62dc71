#pragma once

#include "capture/ScreenCaptureRecords.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>
#include <memory>

class CursorCaptureTestAccess;
class XcbScreenGrabber;

// Draws the mouse cursor into a frame whose content is a screen area: the
// monitors are read once (RandR through the capture layer, each with the
// device pixel ratio of its Qt screen as its scale), the capture rectangle is
// mapped into its monitor's pixels, and the cursor picture (XFixes) is
// painted where the pointer lies, scaled to the recording's output size.
// Plain helper of the recording controller; GUI thread.
class CursorCapture
{
public:
    // The cursor picture and its hot spot; a null picture draws nothing.
    using CursorSource = std::function<QImage(QPoint &hotSpot)>;

    // The X server's monitors and cursor.
    CursorCapture();
    // A given monitor table and cursor.
    CursorCapture(QVector<MonitorInfo> monitors, CursorSource cursor);
    ~CursorCapture();

    const QVector<MonitorInfo> &monitors() const { return m_monitors; }
    // The first monitor holding the point (edges as QRect::contains), 0 when
    // none does.
    int getMonitorIndexByPoint(const QPoint &point) const;
    // Nothing without a capture area or the pointer focus, or with the
    // pointer off the area's monitor or outside its mapped area (its right
    // and bottom edges belong to it).
    void attachCursorToImage(QImage &image, const QRect &captureRect, bool focus, int outputWidth,
                             const QPoint &cursor);
    int cursorMonitor() const { return m_iCursorMonitor; }

private:
    friend class ::CursorCaptureTestAccess;

    void drawCursor(QImage &image, const QRect &rect, const QPoint &point, int outputWidth);

    std::shared_ptr<XcbScreenGrabber> m_grabber;
    QVector<MonitorInfo> m_monitors;
    CursorSource m_cursor;
    int m_iCursorMonitor = -1;
    QRect m_scaledCaptureRect;
};
