/*
 * Tracks which part of the board's picture is out of date and supplies the image to paint the next
 * one into. Marks gather in m_whole and m_changed, nextFrame consumes them and prepares a canvas,
 * and store publishes the painted result. The two last pictures are used in turn where possible,
 * so a small change need not copy every pixel.
 */
#include "BoardRealTimePicture.h"

#include "VyoPainterBase/view/BoardLiveLayer.h"

#include <QMutexLocker>
#include <QPainter>

namespace VyoPainterBase {

void BoardRealTimePicture::markStale()
{
    m_whole = true;
    m_stale.store(true, std::memory_order_release);
}

void BoardRealTimePicture::markChanged(const QRect &area)
{
    if (area.isEmpty())
        return;
    // Several changes merge into one bounding rectangle, so two distant small areas also repaint
    // what lies between them.
    m_changed |= area;
    m_stale.store(true, std::memory_order_release);
}

QRect BoardRealTimePicture::takeChangedArea()
{
    // A pending whole render outranks any areas noted before or after it.
    const QRect area = m_whole ? QRect() : m_changed;
    m_whole = false;
    m_changed = QRect();
    return area;
}

QImage BoardRealTimePicture::canvasFromNewest()
{
    const QImage newest = this->newest();
    // Only the newest is handed out, so a previous picture held by nobody
    // else cannot be taken by anyone meanwhile.
    if (!m_previous.isDetached() || m_previous.size() != newest.size() || m_previous.format() != newest.format())
        return newest.copy();
    // Moving leaves the canvas as the only holder of the pixels; a second reference would make
    // QPainter detach and copy the entire image.
    QImage canvas = std::move(m_previous);
    m_previous = QImage();
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_previousDiffers.topLeft(), newest, m_previousDiffers);
    painter.end();
    return canvas;
}

void BoardRealTimePicture::store(const QImage &picture, const QRect &repainted)
{
    QImage previous;
    {
        // The lock covers just the swap of the shared picture; the members below belong to the
        // interface thread alone.
        QMutexLocker locker(&m_lock);
        previous = m_picture;
        m_picture = picture;
    }
    // After a whole render the two differ everywhere: nothing worth keeping.
    m_previous = repainted.isNull() ? QImage() : previous;
    m_previousDiffers = repainted;
}

std::optional<BoardRealTimePicture::Frame> BoardRealTimePicture::nextFrame(const QSize &size,
                                                                           bool viewportFillsWidget,
                                                                           BoardLiveLayer &live)
{
    if (!takeStale())
        return std::nullopt;
    // The marks are cleared from here on, so the caller has to paint and store the frame, or these
    // changes are lost to later partial frames.
    const QRect area = takeChangedArea();
    const bool partial = !area.isNull() && viewportFillsWidget && newest().size() == size;
    if (!partial)
        live.end();
    Frame frame;
    // The fresh image's pixels are uninitialised, so a whole render must fill all of it.
    frame.picture = partial ? canvasFromNewest() : QImage(size, QImage::Format_ARGB32);
    frame.area = partial ? area : QRect();
    frame.byLiveLayer = partial && live.isActive();
    return frame;
}

QImage BoardRealTimePicture::newest() const
{
    QMutexLocker locker(&m_lock);
    return m_picture;
}

} // namespace VyoPainterBase
