#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPayloadPackage.h"

namespace VyoPainterBase {

// The frame rate the host wants strokes drawn at.
class VyoBoardFPS : public VyoBoardPayloadPackage<VyoBoardFPS, 2>
{
public:
    VyoBoardFPS();

    void setFps(int16_t fps) { m_fps = fps; }
    int16_t fps() const { return m_fps; }

    Payload toPayload() const;
    void fromPayload(const Payload &payload);

private:
    int16_t m_fps = 0;
};

} // namespace VyoPainterBase
