#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeZValueRedoUndo.h"

#include <QMap>

namespace VyoPainterBase {

class BaseItemData;

// Sets the stacking order of items (type 76). Only the new values travel;
// each board captures the old ones on every run.
class CommandChangeZValue : public CommandBase
{
    Q_OBJECT

public:
    using ZValueTable = CommandChangeZValueRedoUndo::ZValueTable;

    explicit CommandChangeZValue(const VyoXUuid &id);

    void addItem(const VyoXUuid &id, int zValue) { m_newZValues.insert(id, zValue); }
    ZValueTable getNewZValues() const { return m_newZValues; }
    ZValueTable getOldZValues() const { return m_oldZValues; }

    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    ZValueTable m_oldZValues;
    QMap<VyoXUuid, QPointer<BaseItemData>> m_changedItems;
    ZValueTable m_newZValues;
};

} // namespace VyoPainterBase
