#include "RefreshPixmapWorker.h"

#include <QTimer>

#include <algorithm>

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

qint64 RefreshPixmapWorker::followingTick(qint64 nextNs, qint64 now, qint64 periodNs)
{
    const qint64 following = nextNs + periodNs;
    if (now < following)
        return following;
    // Whole frames, so a move of the ticks stays.
    const qint64 passed = (now - following) / periodNs + 1;
    return following + std::max<qint64>(0, passed - kMadeUpFrames) * periodNs;
}

// The timer counts in milliseconds: it is set to the first one at or after
// the frame time, or to run at once.
void RefreshPixmapWorker::scheduleNext()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_nextNs = followingTick(m_nextNs, now, m_periodNs);
    const qint64 waitNs = std::max<qint64>(0, m_nextNs - now);
    m_pTimer->start(int((waitNs + kNsPerMs - 1) / kNsPerMs));
}
