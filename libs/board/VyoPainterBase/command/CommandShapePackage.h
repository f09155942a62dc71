#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ShapeInfoParam.h"

#include <QList>

namespace VyoPainterBase {

class BaseItemData;

// Reshapes a recognised-shape group as one gesture: each stage runs its
// member commands and records the group's members and description before
// the first change and after the latest, for its twin.
class CommandShapePackage : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandShapePackage(const VyoXUuid &id);

    void setGroupId(const VyoXUuid &groupId) { m_groupId = groupId; }
    VyoXUuid getGroupId() const { return m_groupId; }
    void setStageCommandIds(const QList<VyoXUuid> &ids) { m_stageCommandIds = ids; }
    QList<VyoXUuid> getStageCommandIds() const { return m_stageCommandIds; }
    QList<VyoXUuid> getFirstStageIds() const { return m_firstStageIds; }
    QList<VyoXUuid> getMergedIds() const { return m_mergedIds; }
    bool isCreated() const { return m_created; }
    QPointer<BaseItemData> getGroup() const { return m_group; }

    // A package that begins a gesture (first-stage ids) is not merged.
    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override
    {
        return (m_membersBefore + m_membersAfter) << m_group;
    }

private:
    void showAuthorTip(QPointer<BoardControl> controller, bool remote) const;

    VyoXUuid m_groupId;
    QList<VyoXUuid> m_stageCommandIds;
    QList<VyoXUuid> m_firstStageIds;
    QList<VyoXUuid> m_mergedIds;
    QList<QPointer<BaseItemData>> m_membersAfter;
    QList<QPointer<BaseItemData>> m_membersBefore;
    QPointer<BaseItemData> m_group;
    ShapeInfoParam m_infoAfter;
    ShapeInfoParam m_infoBefore;
    bool m_created = false;
};

} // namespace VyoPainterBase
