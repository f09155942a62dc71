/*
 * Turns a rectangle into an 8-byte payload and back, for the commands that differ only in their
 * number. Bytes 0 to 3 hold the top left corner and 4 to 7 the bottom right.
 */
#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// A command carrying a screen rectangle by its two corners, the low 16 bits
// of each coordinate.
template <typename Derived>
class VyoBoardCornersPackage : public VyoBoardPayloadPackage<Derived, 8>
{
    using Base = VyoBoardPayloadPackage<Derived, 8>;

public:
    using typename Base::Payload;

    explicit VyoBoardCornersPackage(uint16_t cmd)
        : Base(cmd)
    {
    }

    void setRange(const QPoint &topLeft, const QPoint &bottomRight)
    {
        m_topLeft = topLeft;
        m_bottomRight = bottomRight;
    }
    QPoint topLeft() const { return m_topLeft; }
    QPoint bottomRight() const { return m_bottomRight; }

    Payload toPayload() const
    {
        Payload payload{};
        // A top left of (300, 20) fills the first four bytes with 01 2C 00 14.
        Base::putPoint(payload.data(), m_topLeft);
        Base::putPoint(payload.data() + 4, m_bottomRight);
        return payload;
    }
    void fromPayload(const Payload &payload)
    {
        // Corners read back have coordinates from 0 to 65535, whatever sign they were set with.
        m_topLeft = Base::pointAt(payload.data());
        m_bottomRight = Base::pointAt(payload.data() + 4);
    }

private:
    QPoint m_topLeft;
    QPoint m_bottomRight;
};

} // namespace VyoPainterBase
