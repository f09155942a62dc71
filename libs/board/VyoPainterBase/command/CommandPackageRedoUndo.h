#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QList>

namespace VyoPainterBase {

// The twin of a package: its members' twins, run in order.
class CommandPackageRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandPackageRedoUndo();

    void setCommands(const QList<std::shared_ptr<CommandBase>> &commands) { m_twins = commands; }
    QList<std::shared_ptr<CommandBase>> getCommands() const { return m_twins; }

    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override;

private:
    QList<std::shared_ptr<CommandBase>> m_twins;
};

} // namespace VyoPainterBase
