/*
 * Passes frames from the ticks that make them to the feeder thread under one mutex, with a
 * condition that wakes the feeder. Between open() and close() it also tracks whether a picture has
 * already gone out, which decides if a frame with NV12 data keeps its own.
 */
#include "RecordFrameQueue.h"

#include <QDebug>

#include <algorithm>

void RecordFrameQueue::setCapacity(int frames)
{
    QMutexLocker lock(&m_mutex);
    m_capacity = qMax(1, frames);
}

int RecordFrameQueue::capacity() const
{
    QMutexLocker lock(&m_mutex);
    return m_capacity;
}

void RecordFrameQueue::append(const QImage &frame, qint64 madeMs, std::shared_ptr<const SharedNv12Frame> nv12)
{
    QMutexLocker lock(&m_mutex);
    if (m_closed)
        return;
    const bool full = m_frames.size() >= m_capacity;
    // A loop, since the capacity may have been lowered: going from 60 to 30 with 60 waiting drops
    // 31 before the new frame fits.
    while (m_frames.size() >= m_capacity) {
        const Entry dropped = m_frames.takeFirst();
        ++m_dropped;
        // Without this, dropping the entry that carries the piece's only picture would leave the
        // feeder without one.
        if (!m_pictureTaken && !m_frames.isEmpty() && m_frames.first().frame.isNull())
            m_frames.first().frame = dropped.frame;
    }
    if (full && !m_inDropBurst)
        qWarning() << "record frame queue full at" << m_capacity << "frames: the recorder lags, oldest frames dropped;"
                   << m_dropped << "dropped so far";
    m_inDropBurst = full;
    const bool pictureWanted = !nv12 || !pictureOnItsWay();
    m_frames.append({pictureWanted ? frame : QImage(), madeMs, std::move(nv12)});
    m_peakDepth = qMax(m_peakDepth, int(m_frames.size()));
    m_condition.wakeAll();
}

bool RecordFrameQueue::waitTake(const std::atomic<bool> &stop, QImage &frame, qint64 &madeMs,
                                std::shared_ptr<const SharedNv12Frame> *nv12)
{
    QMutexLocker lock(&m_mutex);
    // The wait lets go of the mutex while it sleeps; the loop tests again because a wake may find
    // the queue already emptied by another taker.
    while (!stop && m_frames.isEmpty())
        m_condition.wait(&m_mutex);
    if (stop)
        return false;
    Entry taken = m_frames.takeFirst();
    m_pictureTaken = m_pictureTaken || !taken.frame.isNull();
    frame = taken.frame;
    madeMs = taken.madeMs;
    if (nv12)
        *nv12 = std::move(taken.nv12);
    return true;
}

void RecordFrameQueue::wakeAll()
{
    // With the mutex held, a feeder that has just seen stop clear is already waiting when the wake
    // comes, provided stop was set before this call.
    QMutexLocker lock(&m_mutex);
    m_condition.wakeAll();
}

void RecordFrameQueue::close()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    m_frames.clear();
}

void RecordFrameQueue::open()
{
    QMutexLocker lock(&m_mutex);
    m_closed = false;
    m_pictureTaken = false;
}

bool RecordFrameQueue::pictureOnItsWay() const
{
    return m_pictureTaken
        || std::any_of(m_frames.cbegin(), m_frames.cend(), [](const Entry &entry) { return !entry.frame.isNull(); });
}

int RecordFrameQueue::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.size();
}

int RecordFrameQueue::droppedFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_dropped;
}

int RecordFrameQueue::peakDepth() const
{
    QMutexLocker lock(&m_mutex);
    return m_peakDepth;
}

void RecordFrameQueue::resetCounters()
{
    QMutexLocker lock(&m_mutex);
    m_dropped = 0;
    m_peakDepth = 0;
    m_inDropBurst = false;
}
