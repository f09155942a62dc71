#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QList>
#include <QMap>

namespace VyoPainterBase {

class BaseItemData;

// Exchanges items (type 88): for each pair the item made under the new id
// takes over the old id and the old item is taken off the board. It is never
// recorded alone; inside a package its twin puts the old items back (undo)
// or takes them off again (redo).
class CommandReplaceItem : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandReplaceItem(const VyoXUuid &id);

    // The first pair for an old id wins.
    void addReplacement(const VyoXUuid &oldId, const VyoXUuid &newId);
    QMap<VyoXUuid, VyoXUuid> getReplacements() const { return m_replacements; }

    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QList<QPointer<BaseItemData>> heldItems() const override { return m_items; }
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    QMap<VyoXUuid, VyoXUuid> m_replacements;
    QList<QPointer<BaseItemData>> m_items;
};

} // namespace VyoPainterBase
