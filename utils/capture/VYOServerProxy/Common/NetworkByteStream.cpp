#include "NetworkByteStream.h"

#include <QtEndian>

NetworkByteStream::NetworkByteStream(const uchar *buffer, uint size)
    : m_start(buffer), m_writable(nullptr), m_size(buffer ? size : 0)
{
}

NetworkByteStream::NetworkByteStream(uchar *buffer, uint size)
    : m_start(buffer), m_writable(buffer), m_size(buffer ? size : 0)
{
}

bool NetworkByteStream::fits(uint bytes) const
{
    return m_size - m_cursor >= bytes;
}

template<typename T>
bool NetworkByteStream::readValue(T &value)
{
    if (!fits(sizeof(T)))
        return false;
    value = qFromBigEndian<T>(m_start + m_cursor);
    m_cursor += sizeof(T);
    return true;
}

template<typename T>
bool NetworkByteStream::writeValue(T value)
{
    if (!m_writable || !fits(sizeof(T)))
        return false;
    qToBigEndian<T>(value, m_writable + m_cursor);
    m_cursor += sizeof(T);
    return true;
}

bool NetworkByteStream::read(quint8 &value) { return readValue(value); }
bool NetworkByteStream::read(quint16 &value) { return readValue(value); }
bool NetworkByteStream::read(quint32 &value) { return readValue(value); }
bool NetworkByteStream::read(quint64 &value) { return readValue(value); }

bool NetworkByteStream::write(quint8 value) { return writeValue(value); }
bool NetworkByteStream::write(quint16 value) { return writeValue(value); }
bool NetworkByteStream::write(quint32 value) { return writeValue(value); }
bool NetworkByteStream::write(quint64 value) { return writeValue(value); }

bool NetworkByteStream::seek(qint64 offset, int origin)
{
    qint64 base = 0;
    switch (origin) {
    case Start:
        base = 0;
        break;
    case Current:
        base = m_cursor;
        break;
    case End:
        base = m_size;
        break;
    default:
        return false;
    }
    m_cursor = uint(qBound<qint64>(0, base + offset, m_size));
    return true;
}

uint NetworkByteStream::count() const
{
    return m_cursor;
}
