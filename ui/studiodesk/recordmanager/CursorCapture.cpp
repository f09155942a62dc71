/*
 * Paints the mouse cursor into a captured picture. The constructor fixes the monitor table and the
 * source of the cursor picture; each call of attachCursorToImage() then finds the capture area's
 * monitor, maps area and pointer into that monitor's pixels and, if the pointer lies inside, has
 * drawCursor() scale the place to the output width. The monitor and the mapped area of the last
 * call stay in members.
 */
#include "CursorCapture.h"

#include "capture/grabwindow/XcbScreenGrabber.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtDebug>

namespace {

// A monitor's scale is the device pixel ratio of the Qt screen over the same
// pixels; its rectangle is then in Qt's screen coordinates, as the pointer.
MonitorInfo withScreenScale(MonitorInfo monitor)
{
    // A Qt screen of 1920 x 1080 with ratio 2 matches a monitor of 3840 x 2160, which then becomes
    // 1920 x 1080 with scale 2. The match must be exact; a monitor without one keeps its rectangle
    // and scale.
    for (QScreen *screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect native(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio);
        if (native != monitor.rect)
            continue;
        monitor.rect = screen->geometry();
        monitor.scale = float(ratio);
        break;
    }
    return monitor;
}

// Where a screen point lies in the monitor's pixels, each product truncated.
QPoint mapped(const QPoint &point, const MonitorInfo &monitor)
{
    // On a monitor at x 1920 with scale 2, x 2020 becomes 200. The result counts from the
    // monitor's own corner.
    return QPoint(int((point.x() - monitor.rect.x()) * monitor.scale),
                  int((point.y() - monitor.rect.y()) * monitor.scale));
}

// Containment with the right and bottom edges included.
bool holds(const QRect &rect, const QPoint &point)
{
    // A rectangle from 0 with width 100 holds x = 100, where QRect::contains() stops at 99.
    return point.x() >= rect.x() && point.x() <= rect.x() + rect.width() && point.y() >= rect.y()
        && point.y() <= rect.y() + rect.height();
}

} // namespace

CursorCapture::CursorCapture()
    : m_grabber(std::make_shared<XcbScreenGrabber>())
{
    qInfo("Start to enumerate monitors");
    for (const MonitorInfo &monitor : m_grabber->monitors()) {
        m_monitors.append(withScreenScale(monitor));
        const MonitorInfo &added = m_monitors.last();
        qInfo("Monitor primary %d left %d top %d width %d height %d scale %.2f", added.isPrimary ? 1 : 0,
              added.rect.x(), added.rect.y(), added.rect.width(), added.rect.height(), double(added.scale));
    }
    // The function captures the shared pointer and not this, so it keeps the grabber alive by
    // itself.
    std::shared_ptr<XcbScreenGrabber> grabber = m_grabber;
    m_cursor = [grabber](QPoint &hotSpot) { return grabber->cursorImage(hotSpot); };
}

CursorCapture::CursorCapture(QVector<MonitorInfo> monitors, CursorSource cursor)
    : m_monitors(std::move(monitors))
    , m_cursor(std::move(cursor))
{
}

CursorCapture::~CursorCapture() = default;

int CursorCapture::getMonitorIndexByPoint(const QPoint &point) const
{
    for (int index = 0; index < m_monitors.size(); ++index) {
        if (m_monitors[index].rect.contains(point))
            return index;
    }
    return 0;
}

void CursorCapture::attachCursorToImage(QImage &image, const QRect &captureRect, bool focus, int outputWidth,
                                        const QPoint &cursor)
{
    // An empty table must be refused here, because getMonitorIndexByPoint() answers 0 for it too
    // and the index is used unchecked below.
    if (captureRect.width() == 0 || captureRect.height() == 0 || !focus || m_monitors.isEmpty())
        return;
    m_iCursorMonitor = getMonitorIndexByPoint(captureRect.topLeft());
    const MonitorInfo &monitor = m_monitors[m_iCursorMonitor];
    const float scale = monitor.scale;
    m_scaledCaptureRect = QRect(mapped(captureRect.topLeft(), monitor),
                                QSize(int(captureRect.width() * scale), int(captureRect.height() * scale)));
    // A pointer on no monitor counts as being on monitor 0, so the test against the area below is
    // still needed.
    if (getMonitorIndexByPoint(cursor) != m_iCursorMonitor)
        return;
    const QPoint point = mapped(cursor, monitor);
    if (holds(m_scaledCaptureRect, point))
        drawCursor(image, m_scaledCaptureRect, point, outputWidth);
}

// The cursor's hot spot goes on the point, so its tip shows where the
// pointer is.
void CursorCapture::drawCursor(QImage &image, const QRect &rect, const QPoint &point, int outputWidth)
{
    if (rect.width() == 0 || rect.height() == 0 || outputWidth <= 0 || image.isNull() || !m_cursor)
        return;
    // An area 3840 wide and an output 1920 wide give 2, so a pointer 500 px into the area is drawn
    // at 250. The same factor serves the height, which presumes an output of the same proportions.
    const float factor = float(rect.width()) / float(outputWidth);
    const QPoint at(int((point.x() - rect.x()) / factor), int((point.y() - rect.y()) / factor));
    QPoint hotSpot;
    QImage picture = m_cursor(hotSpot);
    if (picture.isNull())
        return;
    // A picture 48 px wide with ratio 2 is drawn 24 px wide. Its ratio is then set to 1 so that
    // the painter does not shrink it a second time.
    if (picture.devicePixelRatio() > 1.0) {
        const qreal ratio = picture.devicePixelRatio();
        picture = picture.scaled(int(picture.width() / ratio), int(picture.height() / ratio), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
        picture.setDevicePixelRatio(1.0);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(at - hotSpot, picture);
}
