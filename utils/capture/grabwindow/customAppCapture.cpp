#include "customAppCapture.h"

#include "CSSCaptureType.h"
#include "XcbScreenGrabber.h"
#include "customScreenCapture.h"

#include <QDebug>
#include <QTimer>

customAppCapture::customAppCapture(const ShareTargetInfo &target, unsigned framesPerSecond, QObject *parent)
    : QObject(parent)
    , m_window(target.hwnd)
    , m_frameInterval(customScreenCapture::frameInterval(framesPerSecond))
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

customAppCapture::~customAppCapture()
{
    stopCapture();
    delete m_timer;
}

bool customAppCapture::open()
{
    if (!m_timer)
        m_timer = new QTimer;
    startCapture();
    return true;
}

bool customAppCapture::close()
{
    return true;
}

bool customAppCapture::destroy()
{
    return true;
}

bool customAppCapture::startCapture()
{
    if (!m_timer || m_timer->isActive() || !m_grabber->isWindow(m_window))
        return false;
    m_announceStart = true;
    connect(m_timer, &QTimer::timeout, this, &customAppCapture::captureImage, Qt::UniqueConnection);
    m_timer->start(m_frameInterval);
    captureImage();
    return m_timer->isActive();
}

bool customAppCapture::resumeCapture()
{
    stopCapture();
    return startCapture();
}

bool customAppCapture::stopCapture()
{
    if (m_timer && m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &customAppCapture::captureImage);
        m_timer->stop();
    }
    return true;
}

void customAppCapture::captureImage()
{
    const QRect place = m_grabber->windowRect(m_window);
    QImage picture = m_grabber->grabWindow(m_window);
    if (CSSCaptureType::getDrawCursorForScreenShare())
        m_grabber->drawCursor(picture, place.topLeft());
    setImage(picture, 0);
}

void customAppCapture::setImage(QImage img, int ret)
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

bool customAppCapture::getImg(QImage &image)
{
    QMutexLocker locker(&m_frameLock);
    image = m_picture;
    return true;
}

void customAppCapture::changeOutput(int width, int height, const QRect &area)
{
    Q_UNUSED(area)
    QMutexLocker locker(&m_frameLock);
    if (width != 0 && height != 0)
        m_outputSize = QSize(width, height);
}
