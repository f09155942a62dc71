#include "VyoController.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

#include <QUuid>

namespace VyoPainterBase {

VyoController::VyoController()
    : m_engineId(VyoDrawingDefaults::instance().registerController(this))
{
}

VyoController::~VyoController()
{
    VyoDrawingDefaults::instance().unregisterController(m_engineId);
}

VyoController *VyoController::findById(int engineId)
{
    return VyoDrawingDefaults::instance().controllerById(engineId);
}

VyoXUuid VyoController::createItemId() const
{
    return VyoXUuid::fromRfc4122(QUuid::createUuid().toRfc4122());
}

int VyoController::nextTopZValue()
{
    return ++m_maxZValue;
}

} // namespace VyoPainterBase
