/*
 * Looks the engine id up in the drawing defaults; a result that is no BoardControl becomes null.
 */
#include "BoardControl.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

namespace VyoPainterBase {

BoardControl *BoardControl::findById(int engineId)
{
    return qobject_cast<BoardControl *>(VyoDrawingDefaults::instance().controllerById(engineId));
}

} // namespace VyoPainterBase
