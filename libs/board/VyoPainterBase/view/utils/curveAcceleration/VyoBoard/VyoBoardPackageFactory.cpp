/*
 * Picks a packet class at run time from a command number and hands back a new, default-built
 * packet through a shared pointer to the base class. The packet holds only its default values, so
 * the caller fills it afterwards, by its setters or by reading a payload. Nothing is cached: two
 * calls with the same number give two separate packets.
 */
#include "VyoBoardPackageFactory.h"

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardBBRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardExcludeRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardFPS.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardHeartbeat.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardMiscStatus.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardOpsRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenColor.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenStyle.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenWidth.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoboardAccelerateNewProtocl.h"

namespace VyoPainterBase {

std::shared_ptr<VyoBoardAcceleratePackageBase> VyoBoardPackageFactory::createPackage(uint16_t cmd)
{
    // A new packet class needs its own case here, or its command falls through to the default and
    // yields no packet.
    switch (cmd) {
    case VyoBoardCmdHeartbeat:
        return std::make_shared<VyoBoardHeartbeat>();
    case VyoBoardCmdAccelerate:
        return std::make_shared<VyoBoardAccelerate>();
    case VyoBoardCmdOpsRange:
        return std::make_shared<VyoBoardOpsRange>();
    case VyoBoardCmdBBRange:
        return std::make_shared<VyoBoardBBRange>();
    case VyoBoardCmdExcludeRange:
        return std::make_shared<VyoBoardExcludeRange>();
    case VyoBoardCmdPenWidth:
        return std::make_shared<VyoBoardPenWidth>();
    case VyoBoardCmdPenColor:
        return std::make_shared<VyoBoardPenColor>();
    case VyoBoardCmdPenStyle:
        return std::make_shared<VyoBoardPenStyle>();
    case VyoBoardCmdFps:
        return std::make_shared<VyoBoardFPS>();
    case VyoBoardCmdMiscStatus:
        return std::make_shared<VyoBoardMiscStatus>();
    // This class gives the base its own type, VyoBoardTypeNewAlgorithm, in its constructor, so the
    // command number alone is enough to build it.
    case VyoBoardCmdNewProtocol:
        return std::make_shared<VyoboardAccelerateNewProtocl>();
    // The null result must be tested before the packet is used.
    default:
        return nullptr;
    }
}

} // namespace VyoPainterBase
