#pragma once

#include <QImage>
#include <QMutex>
#include <QRect>

#include <atomic>
#include <optional>

class QSize;

namespace VyoPainterBase {

class BoardLiveLayer;

// The board's newest picture for a host's layer, shared between the
// interface thread, which renders it, and any thread that reads it. A change
// of the board's content or view marks it stale (from the interface thread,
// without the lock); the interface thread renders again on its next request.
// A content change names the area it touched, so the next picture repaints
// only that area over the last one's pixels; a change of the view itself
// makes the whole picture be rendered again. A picture once handed out is
// never painted into again.
class BoardRealTimePicture
{
public:
    // The whole picture is to be rendered again. Interface thread.
    void markStale();
    // Only the area (in picture pixels) changed. Interface thread.
    void markChanged(const QRect &area);
    // Clears the mark; true when it was set. Interface thread.
    bool takeStale() { return m_stale.exchange(false, std::memory_order_acq_rel); }
    bool isStale() const { return m_stale.load(std::memory_order_acquire); }
    // What changed since the last picture, then forgotten: a null rectangle
    // when the whole picture is to be rendered. Interface thread.
    QRect takeChangedArea();
    // A picture with the newest one's pixels to paint the next one into:
    // the one before it when nobody else holds that any more (brought up to
    // date where the two differ, which saves copying every pixel), else a
    // copy. Interface thread.
    QImage canvasFromNewest();
    // repainted: the area in which the picture differs from the newest, a
    // null rectangle when it was rendered whole. Interface thread.
    void store(const QImage &picture, const QRect &repainted);
    // The picture last stored (pixels shared), null before the first one.
    QImage newest() const;

    // The next picture to paint while one is due: where it maps the viewport
    // one to one (the widget's size, a viewport filling the widget), the
    // newest pixels with the changed area, which the live layer paints while
    // it holds; else a fresh picture of the size, rendered whole, which ends
    // the live layer (its picture beneath is out of date). None while the
    // newest is current. Interface thread.
    struct Frame
    {
        QImage picture;
        // Null for a whole render.
        QRect area;
        bool byLiveLayer = false;
    };
    std::optional<Frame> nextFrame(const QSize &size, bool viewportFillsWidget, BoardLiveLayer &live);

private:
    mutable QMutex m_lock;
    QImage m_picture;
    std::atomic_bool m_stale{false};
    // Interface thread only.
    bool m_whole = true;
    QRect m_changed;
    QImage m_previous;
    QRect m_previousDiffers;
};

} // namespace VyoPainterBase
