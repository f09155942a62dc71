#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/PackageBase.h"

#include <cstdint>

namespace VyoPainterBase {

// The header of a KTC board's frame:
//   9A direction length(2, low byte first) kind ... check AA
// where length counts the whole frame and check is the sum of the bytes from
// the direction to the one before it. Used on its own to look at the bytes
// waiting in a receive ring.
class KtcAcceleratePackageBase : public PackageBase
{
public:
    static constexpr int kHeaderBytes = 6;
    // Frames of 100 bytes or more are no frames of this board.
    static constexpr uint16_t kLengthLimit = 100;
    static constexpr uint8_t kToBoard = 0x0B;
    static constexpr uint8_t kToHost = 0xB0;
    static constexpr uint8_t kKindOnOff = 0x01;

    explicit KtcAcceleratePackageBase(uint8_t direction = kToBoard, uint16_t length = 0);

    // 0 a header, 1 fewer than 6 bytes, 2 not a header.
    int unpack(const uint8_t *data, uint16_t length) override;

    uint8_t head() const { return m_head; }
    uint8_t tail() const { return m_tail; }
    uint8_t direction() const { return m_direction; }
    uint8_t kind() const { return m_kind; }
    uint16_t length() const { return m_length; }

protected:
    void setLength(uint16_t length) { m_length = length; }

private:
    uint8_t m_head = 0x9A;
    uint8_t m_tail = 0xAA;
    uint8_t m_direction;
    uint8_t m_kind = kKindOnOff;
    uint16_t m_length;
};

} // namespace VyoPainterBase
