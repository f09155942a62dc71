/*
 * Turns the one state byte into the payload and back; with no setter, a fresh packet carries state
 * 0.
 */
#include "VyoBoardHeartbeat.h"

namespace VyoPainterBase {

VyoBoardHeartbeat::VyoBoardHeartbeat()
    : VyoBoardPayloadPackage(VyoBoardCmdHeartbeat)
{
}

VyoBoardHeartbeat::Payload VyoBoardHeartbeat::toPayload() const
{
    return Payload{m_state};
}

void VyoBoardHeartbeat::fromPayload(const Payload &payload)
{
    m_state = payload[0];
}

} // namespace VyoPainterBase
