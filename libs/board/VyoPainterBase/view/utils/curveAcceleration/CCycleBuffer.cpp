/*
 * Keeps the unread bytes between m_readPos and m_writePos, wrapping at m_capacity. Equal positions
 * can mean empty or full, so m_empty and m_full tell those apart, and write and read update them
 * after moving their position. write brings the second half of the storage into step when data
 * wraps, which lets getReadPointer hand out one unbroken run past the end of the first half.
 */
#include "CCycleBuffer.h"

#include <algorithm>
#include <cstring>

namespace VyoPainterBase {

namespace {
constexpr int kMinCapacity = 4096;
constexpr int kMaxCapacity = 0x10000;
} // namespace

CCycleBuffer::CCycleBuffer(int capacity)
    : m_capacity(std::clamp(capacity, kMinCapacity, kMaxCapacity))
{
    // A request for 100 bytes becomes a capacity of 4096, hence 8192 allocated.
    m_storage.reset(new char[2 * size_t(m_capacity)]);
}

CCycleBuffer::~CCycleBuffer() = default;

int CCycleBuffer::write(const char *data, int length)
{
    const int r = m_readPos;
    if (length <= 0 || !data || m_full)
        return 0;
    const int w = m_writePos;
    char *ring = m_storage.get();
    int stored = 0;
    if (r <= w) {
        const int tail = m_capacity - w;
        // Nothing wraps yet, so the mirror can wait: the unread bytes lie in one piece in the
        // first half.
        if (length < tail) {
            std::memcpy(ring + w, data, size_t(length));
            m_writePos += length;
            stored = length;
        } else {
            std::memcpy(ring + w, data, size_t(tail));
            // At capacity 4096 with r 1000 and w 4000, 200 bytes split into tail 96 and front 104;
            // the bound r keeps front from running over unread bytes.
            const int front = std::min(length - tail, r);
            std::memcpy(ring, data + tail, size_t(front));
            m_writePos = front;
            std::memcpy(ring + m_capacity, ring, size_t(m_capacity));
            stored = tail + front;
        }
    } else {
        stored = std::min(length, r - w);
        std::memcpy(ring + w, data, size_t(stored));
        // The data has already wrapped, so a look from the read position reaches these bytes
        // through the mirror.
        std::memcpy(ring + m_capacity + w, data, size_t(stored));
        m_writePos += stored;
    }
    m_full.exchange(m_readPos == m_writePos);
    m_empty.exchange(false);
    return stored;
}

int CCycleBuffer::read(char *dest, int length)
{
    const int w = m_writePos;
    if (length <= 0 || !dest || m_empty)
        return 0;
    const int r = m_readPos;
    const char *ring = m_storage.get();
    int taken = 0;
    if (r < w) {
        taken = std::min(length, w - r);
        std::memcpy(dest, ring + r, size_t(taken));
        m_readPos += taken;
    } else {
        const int tail = m_capacity - r;
        if (length < tail) {
            std::memcpy(dest, ring + r, size_t(length));
            m_readPos += length;
            taken = length;
        } else {
            std::memcpy(dest, ring + r, size_t(tail));
            const int front = std::min(length - tail, w);
            std::memcpy(dest + tail, ring, size_t(front));
            m_readPos = front;
            taken = tail + front;
        }
    }
    m_empty.exchange(m_readPos == m_writePos);
    m_full.exchange(false);
    return taken;
}

int CCycleBuffer::getLength() const
{
    if (m_empty)
        return 0;
    if (m_full)
        return m_capacity;
    const int r = m_readPos;
    const int w = m_writePos;
    // With r 4000 and w 104 at capacity 4096, the wrapped length is 4096 + 104 - 4000 = 200.
    return r < w ? w - r : m_capacity + w - r;
}

const unsigned char *CCycleBuffer::getReadPointer(int *length) const
{
    const int count = getLength();
    if (length)
        *length = count;
    if (count == 0)
        return nullptr;
    // Points into the ring itself and takes nothing out; the bytes stay unread until read or clear
    // moves the position.
    return reinterpret_cast<const unsigned char *>(m_storage.get() + m_readPos);
}

void CCycleBuffer::clear()
{
    m_readPos = 0;
    m_writePos = 0;
    m_empty = true;
    m_full = false;
}

} // namespace VyoPainterBase
