#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/ComPortInfo.h"

#include <functional>
#include <vector>

namespace VyoPainterBase {

// What the acceleration manager asks of this machine: a touch screen, the
// serial ports present and whether the display is one that accelerates
// strokes. By default Qt's touch devices and serial ports and the displays'
// EDID; a test puts in answers of its own.
struct AccelerateMachine
{
    std::function<bool()> hasTouchScreen;
    std::function<std::vector<ComPortInfo>()> comPorts;
    std::function<bool()> hasPainterAccelerate;
    std::function<bool()> hasLumetraR583;

    static AccelerateMachine system();
};

} // namespace VyoPainterBase
