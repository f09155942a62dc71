#include "VyoAsyncLog.h"

#include <QDebug>
#include <QTimerEvent>

namespace VyoPainterBase {

namespace {

// The test follows each write, so a tick writes one more than this plus one.
const int kTickWrites = 100;

} // namespace

VyoAsyncLog::VyoAsyncLog()
{
    connect(this, &VyoAsyncLog::recordLogInfo, this, &VyoAsyncLog::onRecordLogInfo);
}

void VyoAsyncLog::onRecordLogInfo(const QStringList &info)
{
    m_queue.append(info);
    if (m_timerId == 0)
        m_timerId = startTimer(kTickMs, Qt::CoarseTimer);
}

void VyoAsyncLog::writeFirst()
{
    // The debug stream quotes and escapes each item: ("a", "b").
    qInfo() << m_queue.first();
    m_queue.removeFirst();
}

void VyoAsyncLog::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId || m_timerId == 0)
        return;
    int written = 0;
    while (!m_queue.isEmpty()) {
        writeFirst();
        if (written > kTickWrites)
            return;
        ++written;
    }
    killTimer(m_timerId);
    m_timerId = 0;
}

void VyoAsyncLog::flush()
{
    while (!m_queue.isEmpty())
        writeFirst();
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

} // namespace VyoPainterBase
