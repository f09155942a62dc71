#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAcceleratePackageBase.h"

#include <cstdint>
#include <memory>

namespace VyoPainterBase {

// Makes the maker board's packets by command number, the only unit that
// includes every packet class. Any thread.
class VyoBoardPackageFactory
{
public:
    // An empty packet of the command's class; none for an unknown number.
    static std::shared_ptr<VyoBoardAcceleratePackageBase> createPackage(uint16_t cmd);
};

} // namespace VyoPainterBase
