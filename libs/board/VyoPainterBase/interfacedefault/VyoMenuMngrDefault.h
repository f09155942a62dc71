#pragma once

#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"

namespace VyoPainterBase {

// The board's own menu manager, which the host-service manager makes unless
// a host overrides createMenuMngr: the board's entries, pickers, geometry and
// background, as the interface gives them. It keeps no entry it hands out.
class VyoMenuMngrDefault : public VyoMenuMngr
{
public:
    VyoMenuMngrDefault() = default;
};

} // namespace VyoPainterBase
