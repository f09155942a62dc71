#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// Asks the board whether it draws with its new algorithm (request 2
// enable, 1 disable); its answer's bit 0 says it does.
class VyoboardAccelerateNewProtocl : public VyoBoardPayloadPackage<VyoboardAccelerateNewProtocl, 1>
{
public:
    VyoboardAccelerateNewProtocl();

    void setNewAlgorithm(bool enable) { m_request = enable ? 2 : 1; }
    uint8_t request() const { return m_request; }
    uint8_t isSupport() const { return m_isSupport; }
    bool isResponseOf(const std::shared_ptr<VyoBoardAcceleratePackageBase> &frame) const override;

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_request = 2;
    uint8_t m_isSupport = 0;
};

} // namespace VyoPainterBase
