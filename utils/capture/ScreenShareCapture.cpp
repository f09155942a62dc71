#include "ScreenShareCapture.h"

#include "grabwindow/XcbScreenGrabber.h"
#include "grabwindow/customAppCapture.h"
#include "grabwindow/customScreenCapture.h"

#include <QDebug>
#include <QThread>
#include <QWidget>

namespace {

// The pace of the X11 workers: a share shows slides and windows, not motion.
constexpr unsigned kWorkerFramesPerSecond = 10;

QImage blackPicture()
{
    QImage picture(1280, 720, QImage::Format_RGBA8888);
    picture.fill(QColor(0, 0, 0, 255));
    return picture;
}

// Top-level widgets get their native window made here (not shown); a child
// counts through its native ancestor, when there is one.
quint64 nativeWindowOf(QWidget *widget)
{
    return quint64(widget->isWindow() ? widget->winId() : widget->effectiveWinId());
}

} // namespace

ScreenShareCapture::ScreenShareCapture(ScreenShareCaptureParams &params, QObject *parent)
    : QObject(parent)
    , m_monitorIndex(params.screenIndex)
    , m_captureMode(params.captureMode)
    , m_windowId(params.windowId)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
    for (QWidget *widget : qAsConst(params.excludedWidgets))
        m_excludedWidgets.append(widget);
    qInfo() << "ScreenShareCapture::ScreenShareCapture";
    enumerateMonitors();
    if (!monitorExists()) {
        qInfo() << "[ScreenShareCapture::ScreenShareCapture]monitor not exist!";
        return;
    }
    qInfo() << "----- Use X11 capture -----";
}

ScreenShareCapture::~ScreenShareCapture()
{
    qInfo() << "ScreenShareCapture::~ScreenShareCapture()";
    if (!m_workerThread)
        return;
    // The worker is deleted on its own thread as the thread ends, so its timer
    // stops where it runs.
    m_workerThread->quit();
    m_workerThread->wait();
    delete m_workerThread;
}

void ScreenShareCapture::enumerateMonitors()
{
    if (!m_monitors.isEmpty())
        return;
    qInfo() << "Start to enumerate monitors";
    m_monitors = m_grabber->monitors();
    for (const MonitorInfo &monitor : qAsConst(m_monitors)) {
        qInfo("Monitor flag 0x%x left %d top %d width %d height %d", monitor.isPrimary ? 1u : 0u,
              monitor.rect.left(), monitor.rect.top(), monitor.rect.width(), monitor.rect.height());
    }
}

bool ScreenShareCapture::monitorExists() const
{
    return m_monitorIndex >= 0 && m_monitorIndex < m_monitors.size();
}

void ScreenShareCapture::startCapture()
{
    qInfo() << "ScreenShareCapture::startCapture";
    if (m_captureMode == SSCapture_Screen)
        startScreenCapture();
    else
        startAppCapture();
}

void ScreenShareCapture::stopCapture()
{
}

std::vector<quint64> ScreenShareCapture::filterWindows() const
{
    std::vector<quint64> windows;
    for (const QPointer<QWidget> &widget : m_excludedWidgets) {
        if (!widget)
            continue;
        const quint64 window = nativeWindowOf(widget);
        if (window != 0)
            windows.push_back(window);
    }
    windows.insert(windows.end(), m_filterWindows.begin(), m_filterWindows.end());
    return windows;
}

void ScreenShareCapture::runOnWorkerThread(QObject *work)
{
    m_workerThread = new QThread;
    m_workerThread->setObjectName(QStringLiteral("ScreenShareCapture"));
    work->moveToThread(m_workerThread);
    connect(m_workerThread, &QThread::finished, work, &QObject::deleteLater);
    m_workerThread->start();
}

void ScreenShareCapture::startScreenCapture()
{
    qInfo() << "ScreenShareCapture::startScreenCapture()";
    if (!monitorExists())
        return;
    if (customScreenCapture *work = m_screenWork.load()) {
        QMetaObject::invokeMethod(work, [work] { work->startCapture(); }, Qt::QueuedConnection);
        return;
    }
    ShareTargetInfo target;
    target.hwnd = quint64(m_monitorIndex);
    auto *work = new customScreenCapture(target, kWorkerFramesPerSecond, filterWindows());
    connect(work, &customScreenCapture::started, this, &ScreenShareCapture::started, Qt::DirectConnection);
    runOnWorkerThread(work);
    QMetaObject::invokeMethod(work, [work] { work->open(); }, Qt::QueuedConnection);
    m_screenWork.store(work);
}

void ScreenShareCapture::startAppCapture()
{
    qInfo() << "ScreenShareCapture::startAppCapture";
    if (customAppCapture *work = m_appWork.load()) {
        QMetaObject::invokeMethod(work, [work] { work->startCapture(); }, Qt::QueuedConnection);
        return;
    }
    ShareTargetInfo target;
    target.hwnd = m_windowId;
    auto *work = new customAppCapture(target, kWorkerFramesPerSecond);
    connect(work, &customAppCapture::started, this, &ScreenShareCapture::started, Qt::DirectConnection);
    runOnWorkerThread(work);
    QMetaObject::invokeMethod(work, [work] { work->open(); }, Qt::QueuedConnection);
    m_appWork.store(work);
}

bool ScreenShareCapture::grabImage(QImage &image)
{
    if (m_captureMode == SSCapture_Screen)
        grabScreen(image);
    else if (m_captureMode == SSCapture_Window)
        grabWindow(m_windowId, image);
    return !image.isNull();
}

void ScreenShareCapture::grabScreen(QImage &image)
{
    if (m_monitors.isEmpty())
        return;
    if (!monitorExists()) {
        image = blackPicture();
        return;
    }
    customScreenCapture *work = m_screenWork.load();
    if (!work) {
        qInfo() << "Screenshare error: no mode is selected.";
        return;
    }
    work->getImg(image);
    if (image.isNull())
        image = blackPicture();
}

bool ScreenShareCapture::grabWindow(quint64 window, QImage &image)
{
    if (!m_grabber->isWindow(window)) {
        emit WndNotFound();
        return false;
    }
    if (customAppCapture *work = m_appWork.load())
        work->getImg(image);
    return true;
}

void ScreenShareCapture::changeOutput(int width, int height, const QRect &rect)
{
    if (customScreenCapture *work = m_screenWork.load())
        work->changeOutput(width, height, rect);
    else if (customAppCapture *work = m_appWork.load())
        work->changeOutput(width, height, QRect(0, 0, 0, 0));
}

void ScreenShareCapture::resumeWGCCapture()
{
}

void ScreenShareCapture::updateExcludedWids(const std::vector<quint64> &windows)
{
    Q_UNUSED(windows)
}

void ScreenShareCapture::updateFilterWindows(const std::vector<quint64> &windows)
{
    m_filterWindows = windows;
    if (customScreenCapture *work = m_screenWork.load())
        work->slot_updateShareFilterSource(filterWindows());
}
