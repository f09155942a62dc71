/*
 * Moves the one style byte into the payload and back unchanged; a fresh packet carries 0 until set
 * or read.
 */
#include "VyoBoardPenStyle.h"

namespace VyoPainterBase {

VyoBoardPenStyle::VyoBoardPenStyle()
    : VyoBoardPayloadPackage(VyoBoardCmdPenStyle)
{
}

VyoBoardPenStyle::Payload VyoBoardPenStyle::toPayload() const
{
    return Payload{m_penStyle};
}

void VyoBoardPenStyle::fromPayload(const Payload &payload)
{
    m_penStyle = payload[0];
}

} // namespace VyoPainterBase
