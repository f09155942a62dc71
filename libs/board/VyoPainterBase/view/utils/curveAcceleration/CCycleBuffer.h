#pragma once

#include <atomic>
#include <memory>

namespace VyoPainterBase {

// The byte ring a serial session gathers received bytes in until whole frames
// can be taken out. Unread bytes are never overwritten: what does not fit is
// refused. The storage is twice the capacity, the second half mirroring the
// first, so the unread bytes can always be looked at in one piece. One thread
// may write while another reads.
class CCycleBuffer
{
public:
    // The capacity is kept between 4096 and 65536 bytes.
    explicit CCycleBuffer(int capacity);
    virtual ~CCycleBuffer();
    CCycleBuffer(const CCycleBuffer &) = delete;
    CCycleBuffer &operator=(const CCycleBuffer &) = delete;

    // Stores what fits of data and answers how much that was.
    int write(const char *data, int length);
    // Takes up to length unread bytes out, oldest first.
    int read(char *dest, int length);
    int getLength() const;
    // All unread bytes, contiguous from the oldest; null when there are none.
    const unsigned char *getReadPointer(int *length) const;
    int getFreeSize() const { return m_capacity - getLength(); }
    bool isEmpty() const { return m_empty; }
    bool isFull() const { return m_full; }
    int getReadPos() const { return m_readPos; }
    int getWritePos() const { return m_writePos; }
    int capacity() const { return m_capacity; }
    void clear();

private:
    std::atomic_bool m_empty{true};
    std::atomic_bool m_full{false};
    std::unique_ptr<char[]> m_storage;
    int m_capacity;
    std::atomic_int m_readPos{0};
    std::atomic_int m_writePos{0};
};

} // namespace VyoPainterBase
