// Apart from VyoController.cpp: the one controller unit that sees the widget's class.
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/BoardHost.h"
#include "VyoPainterBase/controller/VyoController.h"

namespace VyoPainterBase {

VyoGraphicsViewBase *VyoController::getView() const
{
    return getViewPointer().data();
}

QPointer<VyoGraphicsViewBase> VyoController::getViewPointer() const
{
    if (!m_host)
        return nullptr;
    return qobject_cast<VyoGraphicsViewBase *>(m_host->painter().data());
}

} // namespace VyoPainterBase
