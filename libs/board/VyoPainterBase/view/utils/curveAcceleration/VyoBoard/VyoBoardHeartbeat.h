#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The heartbeat that proves the board is there; the board answers it with
// state 0.
class VyoBoardHeartbeat : public VyoBoardPayloadPackage<VyoBoardHeartbeat, 1>
{
public:
    VyoBoardHeartbeat();

    uint8_t state() const { return m_state; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_state = 0;
};

} // namespace VyoPainterBase
