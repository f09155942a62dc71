#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QList>

namespace VyoPainterBase {

// Ties the commands of one user action into one undo step (type 98). It
// carries only the members' ids; the members travel and run on their own and
// are found again through the controller at the package's first run.
class CommandPackage : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandPackage(const VyoXUuid &id);

    void addCommandId(const VyoXUuid &id) { m_commandIds.append(id); }
    QList<VyoXUuid> getCommandIds() const { return m_commandIds; }

    bool canExecute() const override;
    // The members' twins; the draw members' batches joined into one batch
    // after the others.
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    // Runs the members found at the first run.
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    // Its members' items.
    QList<QPointer<BaseItemData>> heldItems() const override;

private:
    QList<VyoXUuid> m_commandIds;
    QList<std::shared_ptr<CommandBase>> m_resolved;
    // Set while the package works through its members: a package reached
    // again through them (one that names itself, or a cycle of packages)
    // does nothing, so hostile ids cannot recurse without end.
    mutable bool m_running = false;
};

} // namespace VyoPainterBase
