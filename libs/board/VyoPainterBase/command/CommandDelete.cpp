/*
 * Deletes board items by id and carries the id list in its wire form. A run looks up and keeps the
 * objects behind the ids, then has the controller remove them. Those kept objects feed both
 * canExecute and the undo batch, so undo has nothing to restore until a run has found something;
 * redo works from the ids alone.
 */
#include "CommandDelete.h"

#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>
#include <QtDebug>

namespace VyoPainterBase {

namespace {

const int kDeleteIdSize = 16;

} // namespace

CommandDelete::CommandDelete(const VyoXUuid &id)
    : CommandBase(CommandTypeDelete, id)
{
}

void CommandDelete::setItems(const QList<VyoXUuid> &ids, bool batch)
{
    m_itemIds = ids;
    setBatchFlag(batch);
}

bool CommandDelete::canExecute() const
{
    for (const QPointer<BaseItemData> &item : m_removedItems) {
        if (item && !item->isLocked())
            return true;
    }
    return false;
}

std::shared_ptr<CommandBase> CommandDelete::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandBatchData>();
    if (undo)
        twin->setBatch({}, m_removedItems);
    else
        twin->setBatch(m_itemIds, {});
    return twin;
}

QByteArray CommandDelete::encode() const
{
    QByteArray bytes = CommandBase::encode();
    // Append puts the list behind the bytes the base class wrote; without it, writing would start
    // at offset 0, over them.
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint16(m_itemIds.size());
    for (const VyoXUuid &id : m_itemIds)
        out << id;
    return bytes;
}

void CommandDelete::decode(QDataStream &in)
{
    CommandBase::decode(in);
    m_itemIds.clear();
    // A failed base read or a newer format version leaves the list empty rather than holding
    // earlier ids.
    if (in.status() != QDataStream::Ok || getFormatVersion() > kFormatVersion)
        return;
    quint16 count = 0;
    in >> count;
    if (!countFits(in, count, kDeleteIdSize))
        return;
    for (int i = 0; i < count; ++i) {
        VyoXUuid id;
        in >> id;
        m_itemIds.append(id);
    }
}

void CommandDelete::doCommand(QPointer<BoardControl> controller, bool remote)
{
    // The guard rests on the kept objects: a run that found no item leaves them empty, so a later
    // run goes through again.
    if (!controller || !m_removedItems.isEmpty())
        return;
    const QPointer<VyoDataMngr> dataMngr = controller->getDataMngr();
    if (!dataMngr)
        return;
    // The controller only counts items of a homework board.
    for (const VyoXUuid &id : qAsConst(m_itemIds))
        controller->markHomeworkItemChanged(id);
    qInfo() << "delete items, count :" << m_itemIds.size() << "commandId : " << getId().toString();
    // The lookup has to precede the removal, because it finds the items through the controller by
    // id.
    for (const VyoXUuid &id : qAsConst(m_itemIds)) {
        if (id.isNull())
            continue;
        if (const QPointer<BaseItemData> item = controller->getItemData(id))
            m_removedItems.append(item);
    }
    // The controller drops the ids from the selection before the data
    // manager takes them off.
    controller->removeItemsByIds(m_itemIds);
    BoardViewFace *view = controller->getViewFace();
    if (remote && getOption() != 0 && view)
        view->showNickName(getId(), view->viewPointOf(controller->getDirtyRect().center()));
    controller->setContextChanged(getOption() != 0);
}

} // namespace VyoPainterBase
