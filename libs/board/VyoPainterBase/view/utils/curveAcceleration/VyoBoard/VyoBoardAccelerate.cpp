/*
 * Carries the on/off wish as a single payload byte, and keeps a received byte just as it came.
 */
#include "VyoBoardAccelerate.h"

namespace VyoPainterBase {

VyoBoardAccelerate::VyoBoardAccelerate()
    : VyoBoardPayloadPackage(VyoBoardCmdAccelerate)
{
}

VyoBoardAccelerate::Payload VyoBoardAccelerate::toPayload() const
{
    return Payload{m_accelerate};
}

void VyoBoardAccelerate::fromPayload(const Payload &payload)
{
    m_accelerate = payload[0];
}

} // namespace VyoPainterBase
