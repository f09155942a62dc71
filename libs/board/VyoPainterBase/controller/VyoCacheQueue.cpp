#include "VyoCacheQueue.h"

#include "VyoPainterBase/controller/VyoCacheOriginData.h"

#include <QMutexLocker>
#include <QThread>

namespace VyoPainterBase {

namespace {

const int kCatchUpBatch = 100;
const int kCatchUpSleepMs = 10;
const int kShortestSleepMs = 3;
const int kLongestSleepMs = 10;
// The live sleep grows while the waiting commands times it stay this low.
const int kPaceBudget = 400;

} // namespace

VyoCacheQueue::VyoCacheQueue(QPointer<VyoCacheOriginData> origin)
    : m_origin(origin)
{
    m_clock.start();
    if (!origin)
        return;
    connect(origin, &VyoCacheOriginData::weakUpOtherThread, this, &VyoCacheQueue::weakUpCurrentThread,
            Qt::DirectConnection);
    connect(origin, &VyoCacheOriginData::sigSendLocalRealtimeCmd, this, &VyoCacheQueue::onHandleLocalRealtimeCmd,
            Qt::DirectConnection);
}

void VyoCacheQueue::enterCatchUpMode()
{
    QMutexLocker locker(&m_clockMutex);
    m_catchUpUntil = m_clock.elapsed() + kCatchUpMs;
}

bool VyoCacheQueue::isLiveMode() const
{
    QMutexLocker locker(&m_clockMutex);
    return m_catchUpUntil < 0 || m_clock.elapsed() >= m_catchUpUntil;
}

void VyoCacheQueue::stop()
{
    m_stop.storeRelaxed(1);
    weakUpCurrentThread();
}

void VyoCacheQueue::weakUpCurrentThread()
{
    QMutexLocker locker(&m_mutex);
    m_wakeCondition.wakeAll();
}

void VyoCacheQueue::onHandleLocalRealtimeCmd(QList<std::shared_ptr<CommandBase>> &cmds)
{
    emit sigQueueRemoteCommand(cmds, false, 0);
    emit weakUpOtherThread();
}

void VyoCacheQueue::sendBatch(const QList<std::shared_ptr<CommandBase>> &batch, int left)
{
    emit sigQueueRemoteCommand(batch, m_clearMark.loadRelaxed() != 0, left);
    emit weakUpOtherThread();
    m_clearMark.storeRelaxed(0);
}

// Sleeps without the lock, so a producer's wake-up never waits for the
// pacing; new commands do not cut the pace short.
void VyoCacheQueue::pause(QMutexLocker &locker, int ms)
{
    locker.unlock();
    QThread::msleep(ulong(ms));
    locker.relock();
}

void VyoCacheQueue::handleCommands()
{
    QMutexLocker locker(&m_mutex);
    while (!m_stop.loadRelaxed()) {
        if (!m_origin || m_origin->isEmpty()) {
            // The emptiness test and the wait share the lock the producer's
            // wake-up takes: an append between them still wakes the loop.
            m_wakeCondition.wait(&m_mutex);
            m_clearMark.storeRelaxed(0);
            continue;
        }
        if (!isLiveMode()) {
            QList<std::shared_ptr<CommandBase>> batch;
            const int left = m_origin->takeFirst(kCatchUpBatch, &batch);
            sendBatch(batch, left);
            pause(locker, kCatchUpSleepMs);
            continue;
        }
        const VyoCacheOriginData::LiveBatch batch = m_origin->takeLiveBatch();
        // The waiting count paces; what is left behind the batch is what the
        // replay's progress still expects.
        sendBatch(batch.commands, batch.waiting - batch.commands.size());
        if (batch.waiting >= kNoSleepWaiting)
            continue;
        if (batch.catchUp) {
            enterCatchUpMode();
            continue;
        }
        if (batch.waiting * m_interval <= kPaceBudget)
            m_interval = qMin(m_interval + 1, kLongestSleepMs);
        else
            m_interval = qMax(m_interval - 1, kShortestSleepMs);
        pause(locker, m_interval);
    }
}

} // namespace VyoPainterBase
