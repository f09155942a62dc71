/*
 * Looks up a monitor's rectangle when capturing starts and grabs that rectangle for each picture,
 * so a changed monitor layout is noticed only at the next prepareStart.
 */
#include "CMonitorCapture.h"

#include "XcbScreenGrabber.h"

#include <QDebug>

CMonitorCapture::CMonitorCapture(quint64 monitorIndex, unsigned framesPerSecond, QObject *parent)
    : TimedGrabWorker(Mode::Polled, framesPerSecond, parent)
    , m_monitorIndex(monitorIndex)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

CMonitorCapture::~CMonitorCapture() = default;

bool CMonitorCapture::prepareStart()
{
    const QVector<MonitorInfo> monitors = m_grabber->monitors();
    // Compared as unsigned 64-bit before the cast to int below, so a huge index is refused and not
    // truncated to a valid one.
    if (m_monitorIndex >= quint64(monitors.size())) {
        qWarning() << "CMonitorCapture: no monitor" << m_monitorIndex;
        return false;
    }
    m_monitorRect = monitors.at(int(m_monitorIndex)).rect;
    return true;
}

void CMonitorCapture::captureImage()
{
    setImage(m_grabber->grabArea(m_monitorRect), 0);
}
