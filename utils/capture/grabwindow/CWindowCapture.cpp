#include "CWindowCapture.h"

#include "CFormsCapture.h"
#include "XcbScreenGrabber.h"
#include "customScreenCapture.h"

#include <QTimer>

CWindowCapture::CWindowCapture(quint64 window, unsigned framesPerSecond, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_frameInterval(customScreenCapture::frameInterval(framesPerSecond))
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

CWindowCapture::~CWindowCapture()
{
    stopCapture();
    delete m_timer;
}

bool CWindowCapture::open()
{
    if (!m_timer)
        m_timer = new QTimer;
    return true;
}

bool CWindowCapture::close()
{
    return true;
}

bool CWindowCapture::destroy()
{
    return true;
}

bool CWindowCapture::startCapture()
{
    if (!m_timer || m_timer->isActive() || !m_grabber->isWindow(m_window))
        return false;
    if (!m_formsCapture)
        m_formsCapture = std::make_unique<CFormsCapture>();
    connect(m_timer, &QTimer::timeout, this, &CWindowCapture::captureImage, Qt::UniqueConnection);
    m_timer->start(m_frameInterval);
    return m_timer->isActive();
}

bool CWindowCapture::stopCapture()
{
    if (m_timer && m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &CWindowCapture::captureImage);
        m_timer->stop();
    }
    return true;
}

void CWindowCapture::captureImage()
{
    if (!m_formsCapture)
        return;
    QImage picture;
    m_formsCapture->captureWindows(m_window, picture);
    setImage(picture, 0);
}

void CWindowCapture::setImage(QImage img, int ret)
{
    Q_UNUSED(ret)
    QMutexLocker locker(&m_frameLock);
    m_picture = img;
}

bool CWindowCapture::getImg(QImage &image)
{
    QMutexLocker locker(&m_frameLock);
    image = m_picture.copy();
    return true;
}
