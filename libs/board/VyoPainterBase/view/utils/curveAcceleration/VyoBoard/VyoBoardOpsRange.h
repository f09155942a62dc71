/*
 * Holds the two sizes as plain numbers between setRange or fromPayload, which fill them, and
 * toPayload, which cuts them into the four payload bytes. Both are 0 until one of the first two
 * runs.
 */
#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The operating area: the desk's width and height.
class VyoBoardOpsRange : public VyoBoardPayloadPackage<VyoBoardOpsRange, 4>
{
public:
    VyoBoardOpsRange();

    void setRange(uint16_t width, uint16_t height)
    {
        m_opsWidth = width;
        m_opsHeight = height;
    }
    uint16_t opsWidth() const { return m_opsWidth; }
    uint16_t opsHeight() const { return m_opsHeight; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint16_t m_opsWidth = 0;
    uint16_t m_opsHeight = 0;
};

} // namespace VyoPainterBase
