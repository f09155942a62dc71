#pragma once

#include "capture/grabwindow/TimedGrabWorker.h"

#include <QImage>
#include <QMutex>
#include <QRect>
#include <QSize>

#include <atomic>
#include <memory>

class WindowPreviewWorkerTestAccess;
class XcbScreenGrabber;

// The live picture of one window for a share tile, in place of a thumbnail
// the desktop would draw: on its own thread it reads the window's content (a
// Composite window pixmap) at most five times a second, cuts the part the
// tile shows and scales it to the tile's size, so the GUI thread only paints.
// The owner moves it to a thread, opens it there and starts and stops it by
// queued calls.
class WindowPreviewWorker : public TimedGrabWorker
{
    Q_OBJECT

public:
    static constexpr unsigned kPicturesPerSecond = 5;

    WindowPreviewWorker(quint64 window, std::shared_ptr<XcbScreenGrabber> grabber);

    // Any thread: the window pixels to show and the size to scale them to.
    void setPlacement(const QRect &source, const QSize &target);

signals:
    // Worker thread: a prepared picture and the window's whole size.
    void pictureReady(QImage picture, QSize windowSize);
    // Worker thread: the window is gone; nothing more is grabbed.
    void windowGone();

protected:
    // Worker thread.
    void captureImage() override;
    // Worker thread: a window found gone stays gone.
    bool prepareStart() override;

private:
    friend class ::WindowPreviewWorkerTestAccess;

    // Worker thread: part of window scaled to target.
    QImage fitted(const QImage &window, const QRect &part, const QSize &target);

    const quint64 m_window;
    std::shared_ptr<XcbScreenGrabber> m_grabber;
    QMutex m_placementLock;
    QRect m_source;   // guarded by the placement lock, as is the target
    QSize m_target;
    std::atomic<int> m_grabs{0};   // windows read so far; any thread may read it
    bool m_bGone = false;   // worker thread
    QImage m_reduced;       // worker thread: the block means, kept for the next picture
};
