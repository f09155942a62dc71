#include "PacketQueue.h"

#include <QMutexLocker>

extern "C" {
#include <libavcodec/packet.h>
}

namespace QtAV {

namespace {

void freeItem(PacketQueue::Item &item)
{
    av_packet_free(&item.packet);
}

} // namespace

PacketQueue::PacketQueue(int maxPackets, qint64 maxBytes)
    : m_maxPackets(qMax(1, maxPackets))
    , m_maxBytes(qMax<qint64>(1, maxBytes))
{
}

PacketQueue::~PacketQueue()
{
    QMutexLocker lock(&m_mutex);
    clearLocked();
}

bool PacketQueue::put(const Item &item, const std::atomic_bool *giveUp)
{
    QMutexLocker lock(&m_mutex);
    const auto givenUp = [giveUp] { return giveUp && giveUp->load(); };
    // Short waits, so an abort, a flush or a seek from another thread is seen quickly.
    while (!m_aborted && isFullLocked() && !givenUp())
        m_notFull.wait(&m_mutex, 20);
    if (m_aborted || isFullLocked()) {
        Item dropped = item;
        freeItem(dropped);
        return false;
    }
    m_items.enqueue(item);
    if (item.packet)
        m_bytes += item.packet->size;
    m_notEmpty.wakeOne();
    return true;
}

bool PacketQueue::take(Item *item, int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    if (m_items.isEmpty() && !m_aborted)
        m_notEmpty.wait(&m_mutex, timeoutMs);
    if (m_aborted || m_items.isEmpty())
        return false;
    *item = m_items.dequeue();
    if (item->packet)
        m_bytes -= item->packet->size;
    m_notFull.wakeOne();
    return true;
}

void PacketQueue::flush(int serial, qreal target, bool notify)
{
    QMutexLocker lock(&m_mutex);
    clearLocked();
    m_serial = serial;
    Item marker;
    marker.kind = Flush;
    marker.serial = serial;
    marker.target = target;
    marker.notify = notify;
    m_items.enqueue(marker);
    m_notEmpty.wakeOne();
    m_notFull.wakeAll();
}

void PacketQueue::abort()
{
    QMutexLocker lock(&m_mutex);
    m_aborted = true;
    m_notEmpty.wakeAll();
    m_notFull.wakeAll();
}

int PacketQueue::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_items.size();
}

void PacketQueue::clearLocked()
{
    for (Item &item : m_items)
        freeItem(item);
    m_items.clear();
    m_bytes = 0;
}

bool PacketQueue::isFullLocked() const
{
    return m_items.size() >= m_maxPackets || m_bytes >= m_maxBytes;
}

} // namespace QtAV
