#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The pen's style: 1 a solid line, 2 any other.
class VyoBoardPenStyle : public VyoBoardPayloadPackage<VyoBoardPenStyle, 1>
{
public:
    VyoBoardPenStyle();

    void setPenStyle(uint8_t style) { m_penStyle = style; }
    uint8_t penStyle() const { return m_penStyle; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_penStyle = 0;
};

} // namespace VyoPainterBase
