#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/KtcAcceleratePackageBase.h"

namespace VyoPainterBase {

// The KTC board's answer to the on/off command: its acceleration status.
// Only the header and the status byte are read.
class AccelerateCmdOnOffRes : public KtcAcceleratePackageBase
{
public:
    AccelerateCmdOnOffRes();

    int unpack(const uint8_t *data, uint16_t length) override;
    uint8_t status() const { return m_status; }

private:
    uint8_t m_status = 0;
};

} // namespace VyoPainterBase
