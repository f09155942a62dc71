#include "WindowPreviewWorker.h"

#include "capture/grabwindow/XcbScreenGrabber.h"
#include "vyoimage/PictureReducer.h"

#include <QMutexLocker>

#include <algorithm>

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
        QMutexLocker locker(&m_placementLock);
        source = m_source;
        target = m_target;
    }
    if (target.isEmpty())
        return;
    ++m_grabs;
    const QImage window = m_grabber->grabWindow(m_window);
    if (window.isNull()) {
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
    emit pictureReady(fitted(window, part, target), window.size());
}

// A tile is far smaller than its window: block means take the part down to
// within twice the tile's size in one pass over it, and the smooth scale
// works on that, not on the whole window.
QImage WindowPreviewWorker::fitted(const QImage &window, const QRect &part, const QSize &target)
{
    // The side shrunk least decides, so neither side is scaled up afterwards.
    const double shrink =
        std::min(double(part.width()) / target.width(), double(part.height()) / target.height());
    const int level = PictureReducer::levelFor(part.size(), QSizeF(part.size()) / shrink);
    if (level == 0)
        return window.copy(part).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureReducer::reduce(window, part, level, m_reduced);
    return m_reduced.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
