#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ShapeInfoParam.h"

namespace VyoPainterBase {

class BaseItemData;

// Creates a recognised-shape group from a description and its members' ids,
// or updates the group already under the id; an id held by an item of
// another kind does nothing. Later runs only put the group back.
class CommandShapeInfo : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandShapeInfo(const VyoXUuid &id);

    void setShapeInfo(const ShapeInfoParam &info) { m_info = info; }
    ShapeInfoParam getShapeInfo() const { return m_info; }
    QPointer<BaseItemData> getGroup() const { return m_group; }

    bool canExecute() const override;
    // Undo takes the members and the group off; redo puts them all back.
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    // Above format version 40 the header alone; the body is always read.
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    void markDirty() override;

private:
    // The group found under the id or a new one (true); null for another
    // kind.
    bool takeGroup(QPointer<BoardControl> controller);

    ShapeInfoParam m_info;
    QPointer<BaseItemData> m_group;
    QList<QPointer<BaseItemData>> m_members;
};

} // namespace VyoPainterBase
