#include "RefreshPixmapWorker.h"

#include <QTimer>

namespace {

constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kNsPerSecond = 1000000000;

} // namespace

RefreshPixmapWorker::RefreshPixmapWorker(OcuviGraphics::VyoGraphicsScene *)
    : m_pTimer(new QTimer(this))
{
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &RefreshPixmapWorker::onTimeout);
}

void RefreshPixmapWorker::slot_startRefreshTimer(int fps)
{
    m_pTimer->stop();
    if (fps <= 0) {
        qWarning("RefreshPixmapWorker: frame rate %d refused; the ticks stay stopped", fps);
        return;
    }
    m_periodNs = kNsPerSecond / fps;
    m_clock.start();
    m_nextNs = 0;
    scheduleNext();
}

void RefreshPixmapWorker::slot_stopRefreshTimer()
{
    m_pTimer->stop();
}

void RefreshPixmapWorker::slot_moveTicks()
{
    m_nextNs += m_periodNs / 4;
}

void RefreshPixmapWorker::onTimeout()
{
    emit sig_refreshPixmap();
    scheduleNext();
}

// The timer counts in milliseconds: it is set to the first one at or after
// the frame time.
void RefreshPixmapWorker::scheduleNext()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_nextNs += m_periodNs;
    // Frame times passed are skipped whole, so a move of the ticks stays.
    if (m_nextNs <= now)
        m_nextNs += ((now - m_nextNs) / m_periodNs + 1) * m_periodNs;
    m_pTimer->start(int((m_nextNs - now + kNsPerMs - 1) / kNsPerMs));
}
