/*
 * The payload is the stored colour itself, copied whole in both directions, so no byte is
 * reordered here.
 */
#include "VyoBoardPenColor.h"

namespace VyoPainterBase {

VyoBoardPenColor::VyoBoardPenColor()
    : VyoBoardPayloadPackage(VyoBoardCmdPenColor)
{
}

VyoBoardPenColor::Payload VyoBoardPenColor::toPayload() const
{
    return m_argb;
}

void VyoBoardPenColor::fromPayload(const Payload &payload)
{
    m_argb = payload;
}

} // namespace VyoPainterBase
