#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ShapeInfoParam.h"

#include <QList>

namespace VyoPainterBase {

class BaseItemData;

// The twin of a shape package: takes one member set off, gives the group
// the other description and members, and puts those back unlocked ones
// with the lock word the board last took off.
class CommandShapePackageRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandShapePackageRedoUndo();

    void setUndoData(const QPointer<BaseItemData> &group, const ShapeInfoParam &info,
                     const QList<QPointer<BaseItemData>> &removeItems,
                     const QList<QPointer<BaseItemData>> &restoreItems);
    QList<QPointer<BaseItemData>> getRemoveItems() const { return m_removeItems; }
    QList<QPointer<BaseItemData>> getRestoreItems() const { return m_restoreItems; }

    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override { return m_removeItems + m_restoreItems; }

    // Takes the listed items off the board, skipping one whose item under
    // the same id is locked, and keeps the last lock word on the board. The
    // shape package takes its members off by this step too.
    static void removeBoardItems(QPointer<BoardControl> controller, const QList<QPointer<BaseItemData>> &items);

private:
    QList<QPointer<BaseItemData>> m_removeItems;
    QList<QPointer<BaseItemData>> m_restoreItems;
    QPointer<BaseItemData> m_group;
    ShapeInfoParam m_info;
};

} // namespace VyoPainterBase
