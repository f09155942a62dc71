/*
 * Keeps the newest picture of a share for readers on other threads and steers the worker that
 * makes it. A start creates a worker, ties signals in both directions and then starts its thread;
 * pictures return through updateFrame, and the getters read them under the same mutex. Setters
 * store their value for a later worker and emit it to the running one. Stopping cuts the
 * connections first and drops the pointer at once, so the next start can make a new worker while
 * the old one is still ending.
 */
#include "DWMScreenCapture.h"

#include "FrameWorker.h"
#include "VyoSettings.h"
#include "grabwindow/XcbScreenGrabber.h"

#include <QDebug>

#include <algorithm>

DWMScreenCapture::DWMScreenCapture()
{
    qInfo() << "DWMScreenCapture::DWMScreenCapture(int windowCount)";
    // Queued signals carry copies of their arguments through Qt's meta-type system. The filter
    // window list crosses to the worker's thread that way, and Qt drops a queued call whose
    // argument type it does not know.
    qRegisterMetaType<MonitorInfo>("MonitorInfo");
    qRegisterMetaType<QVector<MonitorInfo>>("QVector<MonitorInfo>");
    qRegisterMetaType<RENDER_REC_INFO>("RENDER_REC_INFO");
    qRegisterMetaType<std::vector<quint64>>("std::vector<quint64>");
    const QString path = placeholderPath(VyoSettings::instance(QString())->getTempLang());
    m_frame = QImage(path).convertToFormat(QImage::Format_RGBA8888);
    if (m_frame.isNull())
        qWarning() << "DWMScreenCapture: placeholder" << path << "could not be loaded";
}

DWMScreenCapture::~DWMScreenCapture()
{
    qInfo() << "DWMScreenCapture::~DWMScreenCapture()";
    stopShare();
    // A delivery that began before the stop may still be inside updateFrame.
    QMutexLocker locker(&m_frameMutex);
}

QString DWMScreenCapture::placeholderPath(const QString &language)
{
    return language == QLatin1String("zh") ? QStringLiteral(":/others/images/sharedesktop_loading_zh.png")
                                           : QStringLiteral(":/others/images/sharedesktop_loading_en.png");
}

// Works in two passes, because extents in the second need the smallest scale and the primary
// rectangle from the first, wherever the primary stands in the list. With a smallest scale of 1, a
// monitor at x 1920, 1920 wide with scale 2, reaches right to 1920 + 1920 * 2 / 1 = 5760. Extremes
// only widen from the record passed in.
RENDER_REC_INFO DWMScreenCapture::computeRenderInfo(const QVector<MonitorInfo> &monitors, RENDER_REC_INFO info)
{
    for (const MonitorInfo &monitor : monitors) {
        // A zero scale is passed over here, as it would become the divisor of the second pass;
        // there it counts as 1.
        if (monitor.scale != 0.0f && monitor.scale < info.minScale)
            info.minScale = monitor.scale;
        if (monitor.isPrimary) {
            info.primaryScale = monitor.scale;
            info.primaryRect = monitor.rect;
        }
    }
    for (const MonitorInfo &monitor : monitors) {
        const float scale = monitor.scale == 0.0f ? 1.0f : monitor.scale;
        const QRect &rect = monitor.rect;
        const int right = int(float(rect.x()) + float(rect.width()) * scale / info.minScale);
        const int bottom = int(float(rect.y()) + float(rect.height()) * scale / info.minScale);
        info.maxRight = std::max(info.maxRight, right);
        info.minLeft = std::min(info.minLeft, rect.x());
        info.minTop = std::min(info.minTop, rect.y());
        info.maxBottom = std::max(info.maxBottom, bottom);
        // With several secondary monitors, the last in the list decides this offset.
        if (!monitor.isPrimary) {
            info.otherOffsetX = rect.x() - info.primaryRect.left();
            info.otherOffsetY = rect.y() - info.primaryRect.top();
        }
    }
    // The offset shifts the leftmost edge to zero: a minLeft of -1920 gives 1920, while a desktop
    // starting at or right of zero needs no shift.
    info.offsetX = info.minLeft < 0 ? -info.minLeft : 0;
    info.offsetY = info.minTop < 0 ? -info.minTop : 0;
    return info;
}

bool DWMScreenCapture::initScreenShare(const QVector<MonitorInfo> &monitorInfos,
                                       const std::vector<quint64> &filterWindows)
{
    m_monitors = monitorInfos;
    m_filterWindows = filterWindows;
    m_newRenderInfo = computeRenderInfo(m_monitors, m_newRenderInfo);
    m_renderInfo = m_newRenderInfo;
    return !m_monitors.isEmpty() && XcbScreenGrabber().support().composite;
}

RENDER_REC_INFO DWMScreenCapture::renderInfo() const
{
    return m_renderInfo;
}

void DWMScreenCapture::connectWorker()
{
    {
        QMutexLocker locker(&m_frameMutex);
        // Armed before the worker can deliver, so each new worker announces its first picture
        // once; resuming a paused worker announces nothing.
        m_announceStart = true;
    }
    connect(m_worker, &FrameWorker::capWndExit, this, &DWMScreenCapture::capWndExit);
    connect(this, &DWMScreenCapture::pauseCapture, m_worker, &FrameWorker::pauseCapture);
    connect(this, &DWMScreenCapture::resumeCapture, m_worker, &FrameWorker::resumeCapture);
    connect(this, &DWMScreenCapture::exitCapture, m_worker, &FrameWorker::exitCapture);
    connect(this, &DWMScreenCapture::updateAppId, m_worker, &FrameWorker::updateAppId);
    connect(this, &DWMScreenCapture::updateCaptureRect, m_worker, &FrameWorker::updateCaptureRect);
    connect(this, &DWMScreenCapture::updateFilterWindows, m_worker, &FrameWorker::updateFilterWindows);
    // Direct, so a picture is stored on the worker's thread even while the owner's event loop is
    // busy.
    connect(m_worker, &FrameWorker::frameReady, this, &DWMScreenCapture::updateFrame, Qt::DirectConnection);
}

void DWMScreenCapture::startScreenShare()
{
    m_screenMode = true;
    if (m_worker)
        return;
    m_worker = new FrameWorker(true);
    // The connections come before the thread starts, otherwise the first picture could be emitted
    // with no receiver.
    connectWorker();
    m_worker->startCapture(m_filterWindows, m_captureRect);
}

void DWMScreenCapture::startAppShare(qlonglong appId)
{
    m_screenMode = false;
    m_appId = appId;
    if (!m_worker) {
        m_worker = new FrameWorker(false);
        connectWorker();
    }
    // With an application worker already running, this only changes the window it captures from
    // its next picture on.
    m_worker->startAppCapture(appId);
}

void DWMScreenCapture::resumeShare()
{
    if (m_worker) {
        emit resumeCapture();
        return;
    }
    if (m_screenMode)
        startScreenShare();
    else
        startAppShare(m_appId);
}

void DWMScreenCapture::stopShare()
{
    if (!m_worker)
        return;
    // Cut before the exit: no picture of the ending worker lands afterwards.
    disconnect(m_worker, nullptr, this, nullptr);
    disconnect(this, nullptr, m_worker, nullptr);
    // Called directly because the signal route was just cut; the worker queues the exit onto its
    // own thread, so this does not wait for the capture to end.
    m_worker->exitCapture();
    m_worker = nullptr;
}

void DWMScreenCapture::stopScreenShare()
{
    stopShare();
}

void DWMScreenCapture::stopAppShare()
{
    stopShare();
}

void DWMScreenCapture::changeOutput(int width, int height, const QRect &rect)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    if (rect.width() != 0 && rect.height() != 0)
        setCaptureRect(rect);
}

void DWMScreenCapture::setCaptureRect(const QRect &rect)
{
    m_captureRect = rect;
    emit updateCaptureRect(rect);
}

void DWMScreenCapture::setFilterWindows(const std::vector<quint64> &filterWindows)
{
    m_filterWindows = filterWindows;
    emit updateFilterWindows(filterWindows);
}

void DWMScreenCapture::updateFrame(QImage frame)
{
    bool announce = false;
    {
        QMutexLocker locker(&m_frameMutex);
        m_frame = frame;
        // A null picture, as from a minimised window, still replaces the stored frame but does not
        // count as the first one.
        announce = m_announceStart && !frame.isNull();
        if (announce)
            m_announceStart = false;
    }
    // Emitted after the mutex is released: a directly connected slot that calls getFrame would
    // otherwise deadlock on it.
    if (announce)
        emit started();
}

void DWMScreenCapture::getFrame(QImage &image)
{
    QMutexLocker locker(&m_frameMutex);
    // QImage shares its pixels by reference count, so the lock is brief and a later frame does not
    // alter the image handed out.
    image = m_frame;
}

void DWMScreenCapture::getScaledFrame(QImage &image)
{
    QMutexLocker locker(&m_frameMutex);
    const float scale = m_newRenderInfo.minScale;
    if (scale == 1.0f || m_frame.isNull()) {
        image = m_frame;
        return;
    }
    // A smallest scale of 0.5 turns 1920 x 1080 into 960 x 540, with fractions cut off. The mutex
    // is held throughout, so a new delivery waits for the scaling.
    image = m_frame.scaled(int(float(m_frame.width()) * scale), int(float(m_frame.height()) * scale),
                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
