#pragma once

#include <string>
#include <vector>

// The shape kit's byte buffer: ids (16 bytes), colours (4 bytes, alpha, blue,
// green, red) and encoded commands. The kit uses no Qt types. A buffer either
// holds bytes or has length 0; it never claims bytes it does not hold.
class SKData
{
public:
    SKData() = default;
    // Copies `length` bytes from `bytes`; without bytes, or with a length of
    // 0 or less, the buffer stays empty.
    SKData(const void *bytes, int length);

    int length() const { return static_cast<int>(m_bytes.size()); }
    // Null for an empty buffer.
    const unsigned char *data() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }

    // Replaces the bytes with a copy; a length of 0 or less empties the buffer.
    void setData(const void *bytes, int length);
    // setData from another buffer; an absent one empties this buffer.
    void setFrom(const SKData *other);
    // True when the other buffer exists with bytes and both hold the same bytes.
    bool equals(const SKData *other) const;

    // "0x" and two lower-case hex digits a byte, or "data length is 0".
    std::string hexText() const;
    // Writes hexText to the kit log.
    void dumpHex() const;

    // A new transparent colour: four zero bytes. The caller owns it.
    static SKData *zeroColor();
    // A new 4-byte buffer holding d, c, b, a in this order. The caller owns it.
    static SKData *fromBytes(unsigned char a, unsigned char b, unsigned char c, unsigned char d);

private:
    std::vector<unsigned char> m_bytes;
};
