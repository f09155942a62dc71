#include "RefreshPixmapWorker.h"

#include <QTimer>

RefreshPixmapWorker::RefreshPixmapWorker(OcuviGraphics::VyoGraphicsScene *)
    : m_pTimer(new QTimer(this))
{
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &RefreshPixmapWorker::sig_refreshPixmap);
}

void RefreshPixmapWorker::slot_startRefreshTimer(int iTime)
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    if (iTime <= 0) {
        qWarning("RefreshPixmapWorker: refresh interval %d ms refused; the timer stays stopped", iTime);
        return;
    }
    m_pTimer->start(iTime);
}

void RefreshPixmapWorker::slot_stopRefreshTimer()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
}
