#include "BoardControl.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

namespace VyoPainterBase {

BoardControl *BoardControl::findById(int engineId)
{
    return VyoDrawingDefaults::instance().controllerById(engineId);
}

} // namespace VyoPainterBase
