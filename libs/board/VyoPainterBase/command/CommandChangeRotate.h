#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeRotateRedoUndo.h"
#include "VyoPainterBase/command/ItemRecords.h"

#include <QMap>
#include <QPointF>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// Items turned to new angles (type 94), one command per gesture stage under
// one id: later stages replace the table (and the stage) of the first. The
// first run captures each item's angle from before the gesture. An item
// turns about the centre of its own view; the centre travels for peers.
class CommandChangeRotate : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandChangeRotate(const VyoXUuid &id);
    ~CommandChangeRotate() override;

    // Replaces an entry of the same id; a non-finite centre or angle is
    // dropped.
    void addItem(const VyoXUuid &id, const QPointF &center, double angle);
    QMap<VyoXUuid, RotateInfo> getRotateTable() const { return m_rotateById; }
    RotateRecords getNewRecords() const { return m_newByItem; }
    RotateRecords getOldRecords() const { return m_oldByItem; }
    bool isRecorded() const { return m_recorded; }
    quint8 getReserved() const { return m_reserved; }

    // Takes over the other rotation's table; true only when that is empty.
    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    // True while one applied item exists neither locked nor size-locked.
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    // Leaves the caller's stream at the precision it had.
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    // Mutable: a merge check takes over the other's table (the history's
    // documented behaviour).
    mutable QMap<VyoXUuid, RotateInfo> m_rotateById;
    RotateRecords m_newByItem;
    RotateRecords m_oldByItem;
    bool m_recorded = false;
    quint8 m_reserved = 0;
};

} // namespace VyoPainterBase
