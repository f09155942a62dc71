/*
 * Holds the width in a single byte, like its payload. Callers must pass 0 to 255: a wider integer
 * keeps only its low 8 bits.
 */
#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The pen's width in pixels.
class VyoBoardPenWidth : public VyoBoardPayloadPackage<VyoBoardPenWidth, 1>
{
public:
    VyoBoardPenWidth();

    void setPenWidth(uint8_t width) { m_penWidth = width; }
    uint8_t penWidth() const { return m_penWidth; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    uint8_t m_penWidth = 0;
};

} // namespace VyoPainterBase
