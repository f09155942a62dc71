/*
 * Supplies the base class with one monitor's pictures, either through a session built for that
 * monitor or by grabbing captureArea() with the filter windows filled. The requested area and the
 * filter list may be changed while pictures are being taken, so both are read and written under
 * m_areaLock. The monitor list is fixed at construction, and prepareStart checks the index against
 * it.
 */
#include "customScreenCapture.h"

#include "CMonitorCaptureWorks.h"
#include "CursorDrawSwitch.h"
#include "XcbScreenGrabber.h"

#include <QDebug>

// target.hwnd is read here as an index into the monitor list, not as a window id.
customScreenCapture::customScreenCapture(const ShareTargetInfo &target, unsigned framesPerSecond,
                                         const std::vector<quint64> &filterWindows, QObject *parent)
    : TimedGrabWorker(Mode::Streaming, framesPerSecond, parent)
    , m_monitorIndex(int(qint64(target.hwnd)))
    , m_filterWindows(filterWindows)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
    m_monitors = m_grabber->monitors();
}

customScreenCapture::~customScreenCapture()
{
    // Stops while the monitors, lock and grabber that captureImage uses still exist; they are
    // destroyed before the base destructor runs.
    stopCapture();
}

bool customScreenCapture::startCapture()
{
    qInfo() << "customScreenCapture::startCapture";
    return TimedGrabWorker::startCapture();
}

bool customScreenCapture::stopCapture()
{
    qInfo() << "customScreenCapture::stopCapture";
    return TimedGrabWorker::stopCapture();
}

bool customScreenCapture::prepareStart()
{
    return m_monitorIndex >= 0 && m_monitorIndex < m_monitors.size();
}

QRect customScreenCapture::captureArea() const
{
    const QRect monitor = m_monitors.value(m_monitorIndex).rect;
    QMutexLocker locker(&m_areaLock);
    // Clipped to the whole screen, not to the monitor: on a 1920x1080 screen a 400x300 request at
    // (1800, 0) leaves 120x300. With nothing left, or no request yet, the monitor is used.
    const QRect requested = m_requestedArea.intersected(m_grabber->screenRect());
    return requested.isEmpty() ? monitor : requested;
}

std::unique_ptr<App> customScreenCapture::makeSession()
{
    if (!m_grabber->support().offersSession())
        return nullptr;
    auto session = std::make_unique<CMonitorCaptureWorks>(m_monitors.at(m_monitorIndex).rect, frameInterval());
    session->setFilterWindows(filterWindows());
    return session;
}

std::vector<quint64> customScreenCapture::filterWindows() const
{
    // Returns a copy, so a grab can use the list without holding the lock.
    QMutexLocker locker(&m_areaLock);
    return m_filterWindows;
}

void customScreenCapture::captureImage()
{
    if (m_monitors.isEmpty())
        return;
    if (m_monitorIndex >= m_monitors.size()) {
        QImage black(1280, 720, QImage::Format_RGBA8888);
        black.fill(Qt::black);
        setImage(black, 0);
        return;
    }
    setImage(m_grabber->grabAreaFilled(captureArea(), filterWindows(), CursorDrawSwitch::instance().isEnabled()), 0);
}

void customScreenCapture::changeOutput(int width, int height, const QRect &area)
{
    TimedGrabWorker::changeOutput(width, height, area);
    // An empty area leaves the earlier requested area in force.
    if (area.isEmpty())
        return;
    QMutexLocker locker(&m_areaLock);
    m_requestedArea = area;
}

void customScreenCapture::slot_updateShareFilterSource(std::vector<quint64> vecFilter)
{
    {
        QMutexLocker locker(&m_areaLock);
        m_filterWindows = vecFilter;
    }
    // A running session got its own list in makeSession, so it must be told too; the lock is
    // already released by then.
    if (App *current = session())
        current->setFilterWindows(vecFilter);
}
