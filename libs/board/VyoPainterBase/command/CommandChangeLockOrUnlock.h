#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QMap>

namespace VyoPainterBase {

// Gives items a lock word (type 75): bit 0 locked, bit 1 size locked.
// Locked items are changed too; it is never undone.
class CommandChangeLockOrUnlock : public CommandBase
{
    Q_OBJECT

public:
    using LockTable = QMap<VyoXUuid, int>;

    explicit CommandChangeLockOrUnlock(const VyoXUuid &id);

    void addItemState(const VyoXUuid &id, int state) { m_lockTable.insert(id, state); }
    LockTable getLockTable() const { return m_lockTable; }

    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    LockTable m_lockTable;
};

} // namespace VyoPainterBase
