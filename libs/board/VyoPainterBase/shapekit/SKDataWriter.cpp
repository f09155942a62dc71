/*
 * Appends values to a growing byte list, most significant byte first whatever the machine's own
 * order, and hands out a copy at the end. No lengths or type marks are added, so a reader must
 * know the sequence of fields.
 */
#include "SKDataWriter.h"

#include <cstring>

void SKDataWriter::appendData(const SKData *data)
{
    if (data && data->length() > 0)
        m_bytes.insert(m_bytes.end(), data->data(), data->data() + data->length());
}

void SKDataWriter::writeUInt16(std::uint16_t value)
{
    writeUInt8(value >> 8);
    writeUInt8(value);
}

void SKDataWriter::writeUInt32(std::uint32_t value)
{
    // 0x01020304 goes out as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        writeUInt8(static_cast<int>(value >> shift));
}

void SKDataWriter::writeFloat(float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number: 1.0f becomes 3f 80 00 00.
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt32(bits);
}

void SKDataWriter::writeDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt32(static_cast<std::uint32_t>(bits >> 32));
    writeUInt32(static_cast<std::uint32_t>(bits));
}

void SKDataWriter::writeColor(const SKData &color)
{
    if (color.length() == 4) {
        appendData(&color);
        return;
    }
    // A colour of any other length still takes four bytes, all zero, so the fields after it keep
    // their place.
    writeUInt32(0);
}

SKData *SKDataWriter::toData() const
{
    // Null when nothing was written; otherwise the caller owns the copy.
    return m_bytes.empty() ? nullptr : new SKData(m_bytes.data(), total());
}

void SKDataWriter::dumpHex() const
{
    if (!m_bytes.empty())
        SKData(m_bytes.data(), total()).dumpHex();
}
