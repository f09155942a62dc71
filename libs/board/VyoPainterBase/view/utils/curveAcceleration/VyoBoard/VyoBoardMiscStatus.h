#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The erase state: 1 erasing, 2 not erasing, 3 the board was cleared.
class VyoBoardMiscStatus : public VyoBoardPayloadPackage<VyoBoardMiscStatus, 1>
{
public:
    VyoBoardMiscStatus();

    void setMiscStatus(int status) { m_miscStatus = uint8_t(status); }
    uint8_t miscStatus() const { return m_miscStatus; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_miscStatus = 0;
};

} // namespace VyoPainterBase
