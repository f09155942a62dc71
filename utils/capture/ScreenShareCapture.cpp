/*
 * Chooses one capture technique from what the X server offers and routes start, stop, grab and
 * output changes to the capturer that carries it out. Capturers are made at the first
 * startCapture, kept through stopCapture and destroyed with this object; the per-grab copy has
 * none and works without a start. A capturer is built in a local variable and stored in its member
 * afterwards, since grabImage goes by these members. The excluded widgets and the filter windows
 * are merged by filterWindows for each capturer that leaves windows out.
 */
#include "ScreenShareCapture.h"

#include "DWMScreenCapture.h"
#include "grabwindow/CursorDrawSwitch.h"
#include "grabwindow/XcbScreenGrabber.h"
#include "grabwindow/wgcAppShareWork.h"
#include "grabwindow/wgcScreenShareWork.h"

#include <QDebug>
#include <QWidget>

namespace {

// The session's pace: a share follows motion.
constexpr unsigned kSessionFramesPerSecond = 30;

// Stands in while a capturer has no frame yet or the chosen monitor is missing; its size does not
// follow the monitor.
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

const char *techniqueName(ShareTechnique technique)
{
    switch (technique) {
    case ShareTechnique::Session:
        return "session";
    case ShareTechnique::Composed:
        return "composed";
    case ShareTechnique::PerGrab:
        return "per-grab copy";
    case ShareTechnique::None:
        break;
    }
    return "none";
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
    // Chosen also without the monitor: a window share does not need it.
    m_technique = chooseTechnique(params.offered.value_or(m_grabber->support()), params.allowGraphicsCapture);
    // The capture area stays unset here. startComposed and startScreenCapture test for the monitor
    // again before they start a screen share.
    if (!monitorExists()) {
        qInfo() << "[ScreenShareCapture::ScreenShareCapture]monitor not exist!";
        return;
    }
    m_captureRect = m_monitors.at(m_monitorIndex).rect;
    // This text has two forms only, so Composed, PerGrab and None share the second; the next log
    // line names the technique itself.
    qInfo() << (m_technique == ShareTechnique::Session ? "----- Use windows graphic capture -----"
                                                       : "----- Use DWM capture -----");
    qInfo() << "X11 share technique:" << techniqueName(m_technique);
}

ScreenShareCapture::~ScreenShareCapture()
{
    qInfo() << "ScreenShareCapture::~ScreenShareCapture()";
    m_composed.reset();
    // exchange() takes the pointer out of the member before the work is stopped and deleted, so a
    // later load() finds null rather than a dying object.
    if (wgcScreenShareWork *work = m_screenWork.exchange(nullptr)) {
        work->stopCapture();
        delete work;
    }
    if (wgcAppShareWork *work = m_appWork.exchange(nullptr)) {
        work->stopCapture();
        delete work;
    }
}

ShareTechnique ScreenShareCapture::chooseTechnique(const X11CaptureSupport &offered, bool allowGraphicsCapture)
{
    // The order is the preference. With every feature offered, the result is Session if
    // allowGraphicsCapture is set and Composed if not; without composite as well it falls to
    // PerGrab.
    if (!offered.connected)
        return ShareTechnique::None;
    if (allowGraphicsCapture && offered.offersSession())
        return ShareTechnique::Session;
    if (offered.composite)
        return ShareTechnique::Composed;
    return ShareTechnique::PerGrab;
}

ShareTechnique ScreenShareCapture::technique() const
{
    return m_technique;
}

void ScreenShareCapture::enumerateMonitors()
{
    // The list is read once and then kept, so a monitor index means the same monitor for the life
    // of this object.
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
    // Composed serves screens and windows alike. The other two start methods do nothing unless the
    // technique is Session, so for PerGrab and None this call has no effect.
    if (m_technique == ShareTechnique::Composed)
        startComposed();
    else if (m_captureMode == SSCapture_Screen)
        startScreenCapture();
    else
        startAppCapture();
}

void ScreenShareCapture::stopCapture()
{
    // The capturers are stopped but kept, so a later startCapture sets the same objects going
    // again.
    if (m_composed) {
        if (m_captureMode == SSCapture_Screen)
            m_composed->stopScreenShare();
        else
            m_composed->stopAppShare();
    }
    if (wgcScreenShareWork *work = m_screenWork.load()) {
        qInfo() << "wgcScreenShareWork::stopCapture()";
        work->stopCapture();
    }
    if (wgcAppShareWork *work = m_appWork.load()) {
        qInfo() << "wgcAppShareWork::stopCapture()";
        work->stopCapture();
    }
}

std::vector<quint64> ScreenShareCapture::filterWindows() const
{
    std::vector<quint64> windows;
    for (const QPointer<QWidget> &widget : m_excludedWidgets) {
        // A widget deleted since construction leaves a null QPointer. A child without a native
        // ancestor yields 0 and is left out too, as it has no window to exclude.
        if (!widget)
            continue;
        const quint64 window = nativeWindowOf(widget);
        if (window != 0)
            windows.push_back(window);
    }
    windows.insert(windows.end(), m_filterWindows.begin(), m_filterWindows.end());
    return windows;
}

void ScreenShareCapture::startComposed()
{
    if (m_captureMode == SSCapture_Screen && !monitorExists())
        return;
    if (m_composed) {
        m_composed->resumeShare();
        return;
    }
    // Made whole before grabImage can see it.
    auto composed = std::make_unique<DWMScreenCapture>();
    // Connected before either start call, so a signal raised during the start is not lost. The
    // direct connection passes it on in the thread that emits it.
    connect(composed.get(), &DWMScreenCapture::started, this, &ScreenShareCapture::started, Qt::DirectConnection);
    if (m_captureMode != SSCapture_Screen) {
        connect(composed.get(), &DWMScreenCapture::capWndExit, this, &ScreenShareCapture::capWndExit);
        composed->startAppShare(qlonglong(m_windowId));
        m_composed = std::move(composed);
        return;
    }
    if (!composed->initScreenShare(m_monitors, filterWindows())) {
        qInfo() << "Screenshare DWMCapture init failed.";
        // From here on grabScreen copies m_captureRect at each request, and a later startCapture
        // no longer comes to this method. The half-made capturer is destroyed on return.
        m_technique = ShareTechnique::PerGrab;
        qInfo() << "X11 share technique:" << techniqueName(m_technique);
        return;
    }
    composed->setCaptureRect(m_captureRect);
    m_composed = std::move(composed);
    m_composed->startScreenShare();
}

void ScreenShareCapture::startScreenCapture()
{
    qInfo() << "ScreenShareCapture::startScreenCapture()";
    if (!monitorExists() || m_technique != ShareTechnique::Session)
        return;
    if (wgcScreenShareWork *work = m_screenWork.load()) {
        work->startCapture();
        qInfo() << "wgcScreenShareWork::startCapture()";
        return;
    }
    ShareTargetInfo target;
    // For a screen the handle field carries the monitor's index, so the second monitor is 1.
    target.hwnd = quint64(m_monitorIndex);
    // The work starts capturing as its thread starts.
    auto *work = new wgcScreenShareWork(target, kSessionFramesPerSecond, filterWindows());
    connect(work, &wgcScreenShareWork::started, this, &ScreenShareCapture::started, Qt::DirectConnection);
    qInfo() << "wgcScreenShareWork::startCapture()";
    m_screenWork.store(work);
}

void ScreenShareCapture::startAppCapture()
{
    qInfo() << "ScreenShareCapture::startAppCapture";
    if (m_technique != ShareTechnique::Session)
        return;
    if (wgcAppShareWork *work = m_appWork.load()) {
        qInfo() << "wgcAppShareWork::startCapture()";
        work->startCapture();
        return;
    }
    ShareTargetInfo target;
    target.hwnd = m_windowId;
    auto *work = new wgcAppShareWork(target, kSessionFramesPerSecond);
    connect(work, &wgcAppShareWork::started, this, &ScreenShareCapture::started, Qt::DirectConnection);
    qInfo() << "wgcAppShareWork::startCapture()";
    m_appWork.store(work);
}

bool ScreenShareCapture::grabImage(QImage &image, quint64 *place)
{
    if (m_captureMode == SSCapture_Screen)
        grabScreen(image, place);
    else if (m_captureMode == SSCapture_Window)
        grabWindow(m_windowId, image, place);
    // Tells only whether image holds a picture. Some paths leave image untouched, so a picture the
    // caller passed in then still counts; pass a null image to learn whether this call delivered
    // one.
    return !image.isNull();
}

void ScreenShareCapture::grabScreen(QImage &image, quint64 *place)
{
    // With no monitors at all, image stays as it is; with monitors but a bad index it becomes the
    // black picture.
    if (m_monitors.isEmpty())
        return;
    if (!monitorExists()) {
        image = blackPicture();
        return;
    }
    if (m_composed) {
        m_composed->getScaledFrame(image);
        if (image.isNull())
            image = blackPicture();
        return;
    }
    if (wgcScreenShareWork *work = m_screenWork.load()) {
        // Only the session's works receive place; the composed and per-grab paths leave it unset.
        work->getImg(image, place);
        if (image.isNull())
            image = blackPicture();
        return;
    }
    if (m_technique == ShareTechnique::PerGrab) {
        copyScreen(image);
        return;
    }
    qInfo() << "Screenshare error: no mode is selected.";
}

// The per-grab copy: a root grab cannot leave windows out, so the excluded
// ones are filled.
void ScreenShareCapture::copyScreen(QImage &image)
{
    const QImage picture =
        m_grabber->grabAreaFilled(m_captureRect, filterWindows(), CursorDrawSwitch::instance().isEnabled());
    // A failed grab leaves the caller's image as it was.
    if (!picture.isNull())
        image = picture;
}

bool ScreenShareCapture::grabWindow(quint64 window, QImage &image, quint64 *place)
{
    // Asked at every grab, so WndNotFound is emitted again at each request after the window has
    // gone.
    if (!m_grabber->isWindow(window)) {
        emit WndNotFound();
        return false;
    }
    if (m_composed) {
        m_composed->getFrame(image);
        return true;
    }
    if (wgcAppShareWork *work = m_appWork.load()) {
        work->getImg(image, place);
        return !image.isNull();
    }
    if (m_technique == ShareTechnique::PerGrab) {
        image = m_grabber->grabWindowWithCursor(window, CursorDrawSwitch::instance().isEnabled());
    }
    return true;
}

void ScreenShareCapture::changeOutput(int width, int height, const QRect &rect)
{
    if (m_composed && m_captureMode == SSCapture_Screen)
        m_composed->changeOutput(width, height, rect);
    else if (wgcScreenShareWork *work = m_screenWork.load())
        work->changeOutput(width, height, rect);
    else if (wgcAppShareWork *work = m_appWork.load())
        work->changeOutput(width, height, rect);
    // The per-grab copy has no output size, so only the area counts. It is clipped to the screen:
    // on 1920 x 1080, a rect at x 1800 that is 400 wide keeps 120 columns. An empty rect leaves
    // the area unchanged.
    if (m_technique == ShareTechnique::PerGrab && m_captureMode == SSCapture_Screen && !rect.isEmpty())
        m_captureRect = rect.intersected(m_grabber->screenRect());
}

void ScreenShareCapture::resumeWGCCapture()
{
    wgcAppShareWork *work = m_appWork.load();
    // Concerns only a window share with a running or stopped session work; in other cases nothing
    // happens.
    if (m_captureMode != SSCapture_Window || !work)
        return;
    qInfo() << "wgcAppShareWork::resumeCapture()";
    work->resumeCapture();
}

void ScreenShareCapture::updateExcludedWids(const std::vector<quint64> &windows)
{
    updateFilterWindows(windows);
}

void ScreenShareCapture::updateFilterWindows(const std::vector<quint64> &windows)
{
    // Replaces the earlier list instead of adding to it. The capturers get the merged list at
    // once, while the per-grab copy asks filterWindows at its next grab.
    m_filterWindows = windows;
    if (m_composed)
        m_composed->setFilterWindows(filterWindows());
    if (wgcScreenShareWork *work = m_screenWork.load())
        work->updateShareFilterSource(filterWindows());
}
