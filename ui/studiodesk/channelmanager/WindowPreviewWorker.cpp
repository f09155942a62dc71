/*
 * Grabs one window repeatedly, cuts out the placed part, scales it to the target size and sends it
 * with the window's current size. Once the window is gone, the worker stops, reports it and
 * refuses to start again.
 */
#include "WindowPreviewWorker.h"

#include "capture/grabwindow/XcbScreenGrabber.h"

#include <QMutexLocker>

WindowPreviewWorker::WindowPreviewWorker(quint64 window, std::shared_ptr<XcbScreenGrabber> grabber)
    : TimedGrabWorker(Mode::Polled, kPicturesPerSecond, nullptr)
    , m_window(window)
    , m_grabber(std::move(grabber))
{
}

void WindowPreviewWorker::setPlacement(const QRect &source, const QSize &target)
{
    QMutexLocker locker(&m_placementLock);
    m_source = source;
    m_target = target;
}

bool WindowPreviewWorker::prepareStart()
{
    return !m_bGone;
}

void WindowPreviewWorker::captureImage()
{
    QRect source;
    QSize target;
    {
        // Both values are copied under one lock so they belong together, and the lock is released
        // before the slow grab so setPlacement need not wait for it.
        QMutexLocker locker(&m_placementLock);
        source = m_source;
        target = m_target;
    }
    if (target.isEmpty())
        return;
    ++m_grabs;
    const QImage window = m_grabber->grabWindow(m_window);
    if (window.isNull()) {
        // A failed grab of a window that still exists only skips this picture.
        if (m_grabber->isWindow(m_window))
            return;
        m_bGone = true;
        stopCapture();
        emit windowGone();
        return;
    }
    // The placement was made for the size last reported; a resized window
    // is cut where it still can be and reported again.
    const QRect part = source & window.rect();
    if (part.isEmpty()) {
        emit pictureReady(QImage(), window.size());
        return;
    }
    emit pictureReady(window.copy(part).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                      window.size());
}
