/*
 * Collects log lines in a fixed memory block and writes them out to a file descriptor together.
 * append() fills the block; an urgent line, a full block, the flusher thread or a crash empties it
 * through writeOutLocked(). m_mutex guards the block, the descriptor and the stop flag.
 */
#include "LogBuffer.h"

#include "platform/DescriptorWrite.h"

#include <QMutexLocker>

#include <cstring>
#include <ctime>


namespace {

constexpr int kCrashAttempts = 20;
constexpr long kCrashAttemptPauseNs = 5 * 1000 * 1000;

} // namespace

LogBuffer::~LogBuffer()
{
    stop();
}

void LogBuffer::start(int fd)
{
    stop();
    QMutexLocker locker(&m_mutex);
    m_fd = fd;
    m_stopping = false;
    m_flusher = std::thread([this] { flushEverySecond(); });
}

void LogBuffer::stop()
{
    {
        QMutexLocker locker(&m_mutex);
        writeOutLocked();
        m_stopping = true;
        m_fd = -1;
        m_wake.wakeAll();
    }
    // Joined after the lock is released: the flusher must take m_mutex again to return from its
    // wait and see m_stopping.
    if (m_flusher.joinable())
        m_flusher.join();
}

void LogBuffer::append(const QByteArray &line, bool now)
{
    QMutexLocker locker(&m_mutex);
    if (m_fd < 0)
        return;
    // Earlier lines go out first, so order is kept: with 65000 bytes waiting, a line of 600 would
    // pass the 65536 limit, so the 65000 are written before it is copied.
    if (m_size + size_t(line.size()) > kCapacity)
        writeOutLocked();
    if (size_t(line.size()) >= kCapacity) {
        DescriptorWrite::all(m_fd, line.constData(), size_t(line.size()));
        return;
    }
    std::memcpy(m_bytes + m_size, line.constData(), size_t(line.size()));
    m_size += size_t(line.size());
    if (now)
        writeOutLocked();
}

void LogBuffer::writeOut()
{
    QMutexLocker locker(&m_mutex);
    writeOutLocked();
}

bool LogBuffer::writeOutAtCrash()
{
    for (int attempt = 0; attempt < kCrashAttempts; ++attempt) {
        if (m_mutex.tryLock()) {
            writeOutLocked();
            m_mutex.unlock();
            return true;
        }
        const timespec pause{0, kCrashAttemptPauseNs};
        nanosleep(&pause, nullptr);
    }
    return false;
}

void LogBuffer::flushEverySecond()
{
    QMutexLocker locker(&m_mutex);
    while (!m_stopping) {
        m_wake.wait(&m_mutex, kFlushIntervalMs);
        writeOutLocked();
    }
}

void LogBuffer::writeOutLocked()
{
    const int fd = m_fd;
    if (fd >= 0 && m_size > 0)
        DescriptorWrite::all(fd, m_bytes, m_size);
    m_size = 0;
}
