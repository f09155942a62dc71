/*
 * Turns the one erase state byte into the payload and back unchanged; a fresh packet carries 0
 * until set or read.
 */
#include "VyoBoardMiscStatus.h"

namespace VyoPainterBase {

VyoBoardMiscStatus::VyoBoardMiscStatus()
    : VyoBoardPayloadPackage(VyoBoardCmdMiscStatus)
{
}

VyoBoardMiscStatus::Payload VyoBoardMiscStatus::toPayload() const
{
    return Payload{m_miscStatus};
}

void VyoBoardMiscStatus::fromPayload(const Payload &payload)
{
    m_miscStatus = payload[0];
}

} // namespace VyoPainterBase
