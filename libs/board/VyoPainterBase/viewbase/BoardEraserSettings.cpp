/*
 * Passes the eraser's size and icons on to the controller and keeps no copy of either. Each call
 * takes a guarded pointer first, so a controller deleted earlier is met as null.
 */
#include "BoardEraserSettings.h"

#include "VyoPainterBase/controller/VyoController.h"

#include <QtGlobal>

namespace VyoPainterBase {

BoardEraserSettings::BoardEraserSettings(VyoController *controller)
    : m_controller(controller)
{
}

QSizeF BoardEraserSettings::size() const
{
    const QPointer<VyoController> eraserOwner = controller();
    return eraserOwner ? eraserOwner->getEraserParam() : QSizeF();
}

bool BoardEraserSettings::setSize(const QSizeF &size) const
{
    const QPointer<VyoController> eraserOwner = controller();
    if (!eraserOwner)
        return false;
    // An equal size counts as no change. The tolerance of qFuzzyCompare shrinks with the smaller
    // operand, so a width of 0 matches only another 0.
    const QSizeF current = eraserOwner->getEraserParam();
    if (qFuzzyCompare(size.width(), current.width()) && qFuzzyCompare(size.height(), current.height()))
        return false;
    return eraserOwner->setEraserParam(size);
}

void BoardEraserSettings::setIcons(const QString &idleFile, const QString &activeFile) const
{
    if (const QPointer<VyoController> eraserOwner = controller())
        eraserOwner->setEraserIconSvg(idleFile, activeFile);
}

} // namespace VyoPainterBase
