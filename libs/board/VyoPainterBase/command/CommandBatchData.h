#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QList>

namespace VyoPainterBase {

class BaseItemData;

// Takes a set of items off the board and puts another set back: the undo
// twin of drawing and deleting. Never built by the factory, never encoded.
class CommandBatchData : public CommandBase
{
    Q_OBJECT

public:
    CommandBatchData();

    void setBatch(const QList<VyoXUuid> &removeIds, const QList<QPointer<BaseItemData>> &restoreItems);
    QList<VyoXUuid> getRemoveIds() const { return m_removeIds; }
    QList<QPointer<BaseItemData>> getRestoreItems() const { return m_restoreItems; }

    // Items that no longer exist are skipped.
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override { return m_restoreItems; }

private:
    QList<VyoXUuid> m_removeIds;
    QList<QPointer<BaseItemData>> m_restoreItems;
};

} // namespace VyoPainterBase
