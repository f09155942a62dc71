#pragma once

#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <atomic>

struct AVPacket;

namespace QtAV {

// Packets from the demux thread to one decoding thread, with markers for a flush (after a
// seek) and for the end of the stream. Bounded in packets and bytes: put() waits while full.
class PacketQueue
{
public:
    enum Kind { Packet, Flush, End };
    struct Item {
        Kind kind = Packet;
        AVPacket *packet = nullptr; // owned by the item's taker
        int serial = 0;
        qreal target = 0;   // Flush: the position sought, seconds
        bool notify = false; // Flush: a seek the user asked for
    };

    explicit PacketQueue(int maxPackets = 300, qint64 maxBytes = 32 * 1024 * 1024);
    ~PacketQueue();

    // Takes the packet; false (and the packet freed) when aborted, or when
    // giveUp turns true while the queue is full (a seek asked for meanwhile
    // makes the waiting packet one of the place left).
    bool put(const Item &item, const std::atomic_bool *giveUp = nullptr);
    // Waits up to timeoutMs; false when nothing came or aborted.
    bool take(Item *item, int timeoutMs);
    // Drops everything queued and starts a new serial; the flush marker goes first.
    void flush(int serial, qreal target, bool notify);
    void abort();
    bool isAborted() const { return m_aborted; }
    int serial() const { return m_serial; }
    int size() const;

private:
    void clearLocked();
    bool isFullLocked() const;

    mutable QMutex m_mutex;
    QWaitCondition m_notEmpty;
    QWaitCondition m_notFull;
    QQueue<Item> m_items;
    const int m_maxPackets;
    const qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::atomic_int m_serial{0};
    std::atomic_bool m_aborted{false};
};

} // namespace QtAV
