#include "customScreenCapture.h"

#include "CSSCaptureType.h"
#include "XcbScreenGrabber.h"

#include <QDebug>
#include <QTimer>

customScreenCapture::customScreenCapture(const ShareTargetInfo &target, unsigned framesPerSecond,
                                         const std::vector<quint64> &filterWindows, QObject *parent)
    : QObject(parent)
    , m_monitorIndex(int(qint64(target.hwnd)))
    , m_filterWindows(filterWindows)
    , m_frameInterval(frameInterval(framesPerSecond))
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
    m_monitors = m_grabber->monitors();
}

customScreenCapture::~customScreenCapture()
{
    stopCapture();
    delete m_timer;
}

int customScreenCapture::frameInterval(unsigned framesPerSecond)
{
    if (framesPerSecond == 0)
        return 1000;
    return framesPerSecond > 1000 ? 1 : int(1000 / framesPerSecond);
}

bool customScreenCapture::open()
{
    if (!m_timer)
        m_timer = new QTimer;
    startCapture();
    return true;
}

bool customScreenCapture::close()
{
    return true;
}

bool customScreenCapture::destroy()
{
    return true;
}

bool customScreenCapture::startCapture()
{
    qInfo() << "customScreenCapture::startCapture";
    if (!m_timer || m_timer->isActive() || m_monitorIndex < 0 || m_monitorIndex >= m_monitors.size())
        return false;
    m_announceStart = true;
    connect(m_timer, &QTimer::timeout, this, &customScreenCapture::captureImage, Qt::UniqueConnection);
    m_timer->start(m_frameInterval);
    captureImage();
    return m_timer->isActive();
}

bool customScreenCapture::stopCapture()
{
    qInfo() << "customScreenCapture::stopCapture";
    if (m_timer && m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &customScreenCapture::captureImage);
        m_timer->stop();
    }
    return true;
}

QRect customScreenCapture::captureArea() const
{
    const QRect monitor = m_monitors.value(m_monitorIndex).rect;
    QMutexLocker locker(&m_frameLock);
    const QRect requested = m_requestedArea.intersected(m_grabber->screenRect());
    return requested.isEmpty() ? monitor : requested;
}

QVector<QRect> customScreenCapture::filterAreas() const
{
    std::vector<quint64> windows;
    {
        QMutexLocker locker(&m_frameLock);
        windows = m_filterWindows;
    }
    QVector<QRect> areas;
    for (quint64 window : windows) {
        const QRect area = m_grabber->windowRect(window);
        if (!area.isEmpty())
            areas.append(area);
    }
    return areas;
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
    const QRect area = captureArea();
    QImage picture = m_grabber->grabArea(area);
    XcbScreenGrabber::fillAreas(picture, area.topLeft(), filterAreas());
    if (CSSCaptureType::getDrawCursorForScreenShare())
        m_grabber->drawCursor(picture, area.topLeft());
    setImage(picture, 0);
}

void customScreenCapture::setImage(QImage img, int ret)
{
    Q_UNUSED(ret)
    bool announce = false;
    {
        QMutexLocker locker(&m_frameLock);
        m_picture = img;
        announce = m_announceStart && !img.isNull();
        if (announce)
            m_announceStart = false;
    }
    if (announce)
        emit started();
}

bool customScreenCapture::getImg(QImage &image)
{
    QMutexLocker locker(&m_frameLock);
    image = m_picture;
    return true;
}

void customScreenCapture::changeOutput(int width, int height, const QRect &area)
{
    QMutexLocker locker(&m_frameLock);
    if (width != 0 && height != 0)
        m_outputSize = QSize(width, height);
    if (!area.isEmpty())
        m_requestedArea = area;
}

void customScreenCapture::slot_updateShareFilterSource(std::vector<quint64> vecFilter)
{
    QMutexLocker locker(&m_frameLock);
    m_filterWindows = std::move(vecFilter);
}
