/*
 * Runs and gathers the twins that make up one package step. Both loops skip null entries, so a
 * member without a twin leaves the rest of the step working, in the order setCommands() gave.
 */
#include "CommandPackageRedoUndo.h"

namespace VyoPainterBase {

CommandPackageRedoUndo::CommandPackageRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandPackageRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    for (const std::shared_ptr<CommandBase> &twin : qAsConst(m_twins)) {
        if (twin)
            twin->doCommand(controller, false);
    }
}

QList<QPointer<BaseItemData>> CommandPackageRedoUndo::heldItems() const
{
    QList<QPointer<BaseItemData>> items;
    for (const std::shared_ptr<CommandBase> &twin : m_twins) {
        if (twin)
            items += twin->heldItems();
    }
    return items;
}

} // namespace VyoPainterBase
