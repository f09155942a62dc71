#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardCornersPackage.h"

namespace VyoPainterBase {

// The screen rectangle the board must leave alone.
class VyoBoardExcludeRange : public VyoBoardCornersPackage<VyoBoardExcludeRange>
{
public:
    VyoBoardExcludeRange()
        : VyoBoardCornersPackage(VyoBoardCmdExcludeRange)
    {
    }
};

} // namespace VyoPainterBase
