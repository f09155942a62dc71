#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ItemRecords.h"

#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;


// Items dragged to new places (type 91): one command per gesture stage under
// one id, later stages handing their targets to the first. The first run
// keeps where each item stood, so the undo twin puts it back there.
class CommandMove : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandMove(const VyoXUuid &id);
    ~CommandMove() override;

    // Stage 0: the start positions, and the targets equal to them.
    void initMoves(const QMap<VyoXUuid, QPointF> &positions);
    // Stage 1: every target is its start position moved by (dx, dy).
    void setOffset(double dx, double dy);
    QMap<VyoXUuid, QPointF> getTargets() const { return m_targets; }
    ItemPositions getAppliedPositions() const { return m_applied; }
    ItemPositions getPriorPositions() const { return m_prior; }
    bool isExecutedOnce() const { return m_executedOnce; }

    // Takes over the other move's targets; true only when they are empty.
    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    // True while one moved item exists unlocked.
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    static QList<QPointer<BaseItemData>> itemsOf(const ItemPositions &positions);

private:
    // A text moved while it is edited is committed first; the editor goes
    // along.
    static void endEditingOf(const QPointer<BoardControl> &controller, const BaseItemData &item,
                             const QPointF &target);
    // Replaces the item's entry or adds one.
    static void store(ItemPositions &positions, const QPointer<BaseItemData> &item, const QPointF &position);

    QMap<VyoXUuid, QPointF> m_starts;
    // Mutable: a merge check takes over the other's targets (the history's
    // documented behaviour).
    mutable QMap<VyoXUuid, QPointF> m_targets;
    ItemPositions m_applied;
    ItemPositions m_prior;
    bool m_executedOnce = false;
};

} // namespace VyoPainterBase
