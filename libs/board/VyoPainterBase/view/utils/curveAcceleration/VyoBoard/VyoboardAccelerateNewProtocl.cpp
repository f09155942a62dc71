/*
 * Sends the request byte but reads an answer into the separate support byte, so a packet read from
 * the board keeps its default request of 2.
 */
#include "VyoboardAccelerateNewProtocl.h"

namespace VyoPainterBase {

VyoboardAccelerateNewProtocl::VyoboardAccelerateNewProtocl()
    : VyoBoardPayloadPackage(VyoBoardCmdNewProtocol, VyoBoardTypeNewAlgorithm)
{
}

VyoboardAccelerateNewProtocl::Payload VyoboardAccelerateNewProtocl::toPayload() const
{
    return Payload{m_request};
}

void VyoboardAccelerateNewProtocl::fromPayload(const Payload &payload)
{
    m_isSupport = payload[0];
}

bool VyoboardAccelerateNewProtocl::isResponseOf(const std::shared_ptr<VyoBoardAcceleratePackageBase> &frame) const
{
    const auto *answer = dynamic_cast<const VyoboardAccelerateNewProtocl *>(frame.get());
    // Replaces the equal-payload test of the template: an answer of 3 matches, one of 2 does not.
    return answer && VyoBoardAcceleratePackageBase::isResponseOf(frame) && (answer->m_isSupport & 0x01);
}

} // namespace VyoPainterBase
