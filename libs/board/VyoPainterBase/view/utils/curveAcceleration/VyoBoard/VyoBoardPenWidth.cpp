/*
 * Moves the width byte into the one-byte payload and back unchanged, so it can carry 0 to 255.
 */
#include "VyoBoardPenWidth.h"

namespace VyoPainterBase {

VyoBoardPenWidth::VyoBoardPenWidth()
    : VyoBoardPayloadPackage(VyoBoardCmdPenWidth)
{
}

VyoBoardPenWidth::Payload VyoBoardPenWidth::toPayload() const
{
    return Payload{m_penWidth};
}

void VyoBoardPenWidth::fromPayload(const Payload &payload)
{
    m_penWidth = payload[0];
}

} // namespace VyoPainterBase
