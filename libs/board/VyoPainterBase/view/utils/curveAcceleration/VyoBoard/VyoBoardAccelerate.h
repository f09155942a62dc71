#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// Switches the board's own drawing of strokes on (1) or off (2).
class VyoBoardAccelerate : public VyoBoardPayloadPackage<VyoBoardAccelerate, 1>
{
public:
    VyoBoardAccelerate();

    void setAccelerate(bool on) { m_accelerate = on ? 1 : 2; }
    uint8_t accelerate() const { return m_accelerate; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_accelerate = 1;
};

} // namespace VyoPainterBase
