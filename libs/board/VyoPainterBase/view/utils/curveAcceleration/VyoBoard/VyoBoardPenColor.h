/*
 * Keeps the colour in payload form, so setPenColor alone fixes the byte order: opaque red is
 * stored as 255, 255, 0, 0.
 */
#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The pen's colour, alpha first.
class VyoBoardPenColor : public VyoBoardPayloadPackage<VyoBoardPenColor, 4>
{
public:
    VyoBoardPenColor();

    void setPenColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) { m_argb = {alpha, red, green, blue}; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    // The braces zero it, so an unset colour is four zero bytes.
    Payload m_argb{};
};

} // namespace VyoPainterBase
