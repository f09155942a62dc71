#pragma once

#include <QtGlobal>

// Reads or writes big-endian values over a caller's buffer, which it does not
// own. A value that does not fit before the end is skipped: nothing is copied
// and the cursor stays.
class NetworkByteStream
{
public:
    enum Origin { Start = 0, Current = 1, End = 2 };

    NetworkByteStream(const uchar *buffer, uint size);   // reader
    NetworkByteStream(uchar *buffer, uint size);         // writer

    bool read(quint8 &value);
    bool read(quint16 &value);
    bool read(quint32 &value);
    bool read(quint64 &value);

    bool write(quint8 value);
    bool write(quint16 value);
    bool write(quint32 value);
    bool write(quint64 value);

    // Moves the cursor, clamped to the buffer; an unknown origin is refused.
    bool seek(qint64 offset, int origin);
    uint count() const;

private:
    template<typename T> bool readValue(T &value);
    template<typename T> bool writeValue(T value);
    bool fits(uint bytes) const;

    const uchar *m_start;
    uchar *m_writable;
    uint m_cursor = 0;
    uint m_size;
};
