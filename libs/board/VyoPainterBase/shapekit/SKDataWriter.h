#pragma once

#include "SKData.h"

#include <cstdint>
#include <vector>

// The shape kit's byte writer: fields appended at the end, multi-byte values
// most significant byte first, floats and doubles in their IEEE 754 form.
class SKDataWriter
{
public:
    // Nothing for an absent buffer.
    void appendData(const SKData *data);
    void writeUInt8(int value) { m_bytes.push_back(static_cast<unsigned char>(value & 0xff)); }
    void writeInt8(int value) { writeUInt8(value); }
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }
    void writeUInt32(std::uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    // A 4-byte colour; any other buffer is written as transparent.
    void writeColor(const SKData &color);
    int total() const { return static_cast<int>(m_bytes.size()); }
    // A new buffer of every byte written, owned by the caller; null when
    // nothing was written.
    SKData *toData() const;
    void dumpHex() const;
    void clear() { m_bytes.clear(); }

private:
    std::vector<unsigned char> m_bytes;
};
