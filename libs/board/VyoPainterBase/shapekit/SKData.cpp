/*
 * Stores bytes by value, so a buffer never depends on its source after a call. Absent or empty
 * input leads to the same empty state throughout, and comparison and hex text treat that state
 * specially.
 */
#include "SKData.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

#include <new>

SKData::SKData(const void *bytes, int length)
{
    setData(bytes, length);
}

void SKData::setData(const void *bytes, int length)
{
    if (!bytes || length <= 0) {
        m_bytes.clear();
        return;
    }
    const auto *first = static_cast<const unsigned char *>(bytes);
    // The source must lie outside this buffer, since assign may overwrite or reallocate it.
    m_bytes.assign(first, first + length);
}

void SKData::setFrom(const SKData *other)
{
    if (!other) {
        m_bytes.clear();
        return;
    }
    if (other != this)
        m_bytes = other->m_bytes;
}

bool SKData::equals(const SKData *other) const
{
    // Two empty buffers are not equal, so an unset id matches nothing, not even itself.
    return other && !other->m_bytes.empty() && other->m_bytes == m_bytes;
}

std::string SKData::hexText() const
{
    if (m_bytes.empty())
        return "data length is 0";
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text = "0x";
    text.reserve(2 + 2 * m_bytes.size());
    // High half first: the bytes 10 and 255 give "0x0aff".
    for (unsigned char byte : m_bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0f];
    }
    return text;
}

void SKData::dumpHex() const
{
    onPrintLog(-1, hexText());
}

SKData *SKData::zeroColor()
{
    const unsigned char zeros[4] = {0, 0, 0, 0};
    return new (std::nothrow) SKData(zeros, 4);
}

SKData *SKData::fromBytes(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
{
    // In the colour layout the arguments are therefore red, green, blue, alpha. The result is null
    // if the object cannot be allocated.
    const unsigned char bytes[4] = {d, c, b, a};
    return new (std::nothrow) SKData(bytes, 4);
}
