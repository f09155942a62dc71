#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardCornersPackage.h"

namespace VyoPainterBase {

// The screen rectangle the board draws strokes in.
class VyoBoardBBRange : public VyoBoardCornersPackage<VyoBoardBBRange>
{
public:
    VyoBoardBBRange()
        : VyoBoardCornersPackage(VyoBoardCmdBBRange)
    {
    }
};

} // namespace VyoPainterBase
