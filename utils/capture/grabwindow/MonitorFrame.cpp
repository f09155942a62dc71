#include "MonitorFrame.h"

#include "XcbScreenGrabber.h"

#include <QPainter>

namespace {

// Past this many rectangles one read of their bounds costs less than a
// round trip each.
constexpr int kMostReads = 8;

QVector<QRect> partsOf(const QRegion &region)
{
    QVector<QRect> parts;
    if (region.rectCount() > kMostReads)
        parts.append(region.boundingRect());
    else
        parts = QVector<QRect>(region.begin(), region.end());
    return parts;
}

} // namespace

MonitorFrame::MonitorFrame(const QRect &monitorArea)
    : m_monitorArea(monitorArea)
{
}

QSize MonitorFrame::sourceSize(const XcbScreenGrabber &grabber) const
{
    return m_monitorArea.intersected(grabber.screenRect()).size();
}

QVector<QRect> MonitorFrame::filledAreas(const XcbScreenGrabber &grabber,
                                         const std::vector<quint64> &filterWindows, const QRect &local) const
{
    QVector<QRect> filled;
    for (quint64 window : filterWindows) {
        const QRect place = grabber.windowRect(window).translated(-m_origin).intersected(local);
        if (!place.isEmpty())
            filled.append(place);
    }
    return filled;
}

QImage MonitorFrame::take(XcbScreenGrabber &grabber, const QRegion &changed, bool whole,
                          const std::vector<quint64> &filterWindows, bool withCursor, const QSize &size)
{
    const QRect onScreen = m_monitorArea.intersected(grabber.screenRect());
    if (onScreen.isEmpty() || size.isEmpty())
        return QImage();
    m_origin = onScreen.topLeft();
    const QRect local(QPoint(0, 0), onScreen.size());
    const QVector<QRect> filled = filledAreas(grabber, filterWindows, local);
    if (m_screen.size() != local.size()) {
        m_screen = QImage(local.size(), QImage::Format_RGB32);
        if (m_screen.isNull())
            return QImage();
        whole = true;
    }
    whole = whole || filled != m_filled;
    QRegion covered;
    for (const QRect &area : filled)
        covered |= area;
    // A change under a filter window leaves its fill as it was.
    QRegion part = whole ? QRegion(local) : ((changed.translated(-m_origin) | nextBand(local)) & local) - covered;
    part |= m_cursor;
    if (!read(grabber, part, covered)) {
        m_screen = QImage();
        return QImage();
    }
    m_filled = filled;
    m_cursor = withCursor ? drawCursor(grabber, local) : QRect();
    part |= m_cursor;
    if (m_fitted.size() != size)
        part = local;
    m_scaler.setSizes(local.size(), size);
    for (const QRect &piece : partsOf(part))
        m_scaler.scale(m_screen, piece, m_fitted);
    return m_fitted;
}

// Should a change go unreported, it shows within a round of the bands, and
// no frame pays for reading the whole monitor.
QRect MonitorFrame::nextBand(const QRect &local)
{
    const int height = (local.height() + kBands - 1) / kBands;
    m_band = (m_band + 1) % kBands;
    return QRect(0, m_band * height, local.width(), height);
}

// What lies under the filter windows is not read: it is filled.
bool MonitorFrame::read(XcbScreenGrabber &grabber, const QRegion &part, const QRegion &covered)
{
    QRegion read;
    for (const QRect &piece : partsOf(part - covered)) {
        if (!grabber.grabInto(piece.translated(m_origin), m_screen, piece.topLeft()))
            return false;
        read |= piece;
    }
    // A read of bounds may reach under a filter window.
    const QRegion blank = (part | read) & covered;
    if (blank.isEmpty())
        return true;
    QPainter painter(&m_screen);
    for (const QRect &area : blank)
        painter.fillRect(area, Qt::black);
    return true;
}

QRect MonitorFrame::drawCursor(const XcbScreenGrabber &grabber, const QRect &local)
{
    QPoint hotSpot;
    QPoint position;
    const QImage cursor = grabber.cursorImage(hotSpot, &position);
    if (cursor.isNull())
        return QRect();
    const QRect place = QRect(position - hotSpot - m_origin, cursor.size());
    if (!place.intersects(local))
        return QRect();
    QPainter painter(&m_screen);
    painter.drawImage(place.topLeft(), cursor);
    return place.intersected(local);
}
