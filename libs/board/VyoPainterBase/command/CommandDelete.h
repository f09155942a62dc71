#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QList>

namespace VyoPainterBase {

class BaseItemData;

// Takes items off the board by id and remembers the objects it took, which
// its undo twin puts back; a second run of the same command does nothing.
class CommandDelete : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandDelete(const VyoXUuid &id);

    void setItems(const QList<VyoXUuid> &ids, bool batch);
    QList<VyoXUuid> getItemIds() const { return m_itemIds; }
    QList<QPointer<BaseItemData>> getRemovedItems() const { return m_removedItems; }

    // True while one removed item still exists unlocked; false before the
    // first run.
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override { return m_removedItems; }

private:
    QList<VyoXUuid> m_itemIds;
    QList<QPointer<BaseItemData>> m_removedItems;
};

} // namespace VyoPainterBase
