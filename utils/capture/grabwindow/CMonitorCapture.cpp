#include "CMonitorCapture.h"

#include "XcbScreenGrabber.h"
#include "customScreenCapture.h"

#include <QDebug>
#include <QTimer>

CMonitorCapture::CMonitorCapture(quint64 monitorIndex, unsigned framesPerSecond, QObject *parent)
    : QObject(parent)
    , m_monitorIndex(monitorIndex)
    , m_frameInterval(customScreenCapture::frameInterval(framesPerSecond))
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

CMonitorCapture::~CMonitorCapture()
{
    stopCapture();
    delete m_timer;
}

bool CMonitorCapture::open()
{
    if (!m_timer)
        m_timer = new QTimer;
    return true;
}

bool CMonitorCapture::close()
{
    return true;
}

bool CMonitorCapture::destroy()
{
    return true;
}

bool CMonitorCapture::startCapture()
{
    if (!m_timer || m_timer->isActive())
        return false;
    const QVector<MonitorInfo> monitors = m_grabber->monitors();
    if (m_monitorIndex >= quint64(monitors.size())) {
        qWarning() << "CMonitorCapture: no monitor" << m_monitorIndex;
        return false;
    }
    m_monitorRect = monitors.at(int(m_monitorIndex)).rect;
    connect(m_timer, &QTimer::timeout, this, &CMonitorCapture::captureImage, Qt::UniqueConnection);
    m_timer->start(m_frameInterval);
    return m_timer->isActive();
}

bool CMonitorCapture::stopCapture()
{
    if (m_timer && m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &CMonitorCapture::captureImage);
        m_timer->stop();
    }
    return true;
}

void CMonitorCapture::captureImage()
{
    setImage(m_grabber->grabArea(m_monitorRect), 0);
}

void CMonitorCapture::setImage(QImage img, int ret)
{
    Q_UNUSED(ret)
    QMutexLocker locker(&m_frameLock);
    m_picture = img;
}

bool CMonitorCapture::getImg(QImage &image)
{
    QMutexLocker locker(&m_frameLock);
    image = m_picture.copy();
    return true;
}
