/*
 * Writes the width, then the height, each as two bytes with the high byte first: 1920 by 1080
 * becomes 07 80 04 38.
 */
#include "VyoBoardOpsRange.h"

namespace VyoPainterBase {

VyoBoardOpsRange::VyoBoardOpsRange()
    : VyoBoardPayloadPackage(VyoBoardCmdOpsRange)
{
}

VyoBoardOpsRange::Payload VyoBoardOpsRange::toPayload() const
{
    return Payload{uint8_t(m_opsWidth >> 8), uint8_t(m_opsWidth), uint8_t(m_opsHeight >> 8), uint8_t(m_opsHeight)};
}

void VyoBoardOpsRange::fromPayload(const Payload &payload)
{
    m_opsWidth = uint16_t(payload[0] << 8 | payload[1]);
    m_opsHeight = uint16_t(payload[2] << 8 | payload[3]);
}

} // namespace VyoPainterBase
