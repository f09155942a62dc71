/*
 * Carries a signed 16-bit frame rate as two bytes, high byte first: 60 travels as 00 3C.
 */
#include "VyoBoardFPS.h"

namespace VyoPainterBase {

VyoBoardFPS::VyoBoardFPS()
    : VyoBoardPayloadPackage(VyoBoardCmdFps)
{
}

VyoBoardFPS::Payload VyoBoardFPS::toPayload() const
{
    return Payload{uint8_t(uint16_t(m_fps) >> 8), uint8_t(m_fps)};
}

void VyoBoardFPS::fromPayload(const Payload &payload)
{
    m_fps = int16_t(payload[0] * 256 + payload[1]);
}

} // namespace VyoPainterBase
