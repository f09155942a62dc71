#include "CommandChangeLockOrUnlock.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardTextEditor.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

// Item id and lock word.
const int kLockEntrySize = 20;

} // namespace

CommandChangeLockOrUnlock::CommandChangeLockOrUnlock(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeLockOrUnlock, id)
{
}

QByteArray CommandChangeLockOrUnlock::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypeChangeLockOrUnlock)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint32(m_lockTable.size());
    for (auto entry = m_lockTable.constBegin(); entry != m_lockTable.constEnd(); ++entry)
        out << entry.key() << quint32(entry.value());
    return bytes;
}

void CommandChangeLockOrUnlock::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    quint32 count = 0;
    in >> count;
    if (!countFits(in, count, kLockEntrySize))
        return;
    for (quint32 index = 0; index < count; ++index) {
        VyoXUuid id;
        quint32 state = 0;
        in >> id >> state;
        addItemState(id, int(state));
    }
}

void CommandChangeLockOrUnlock::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (isUndone() || !controller)
        return;
    QRectF dirty;
    QList<QPointer<BaseItemData>> changed;
    for (auto entry = m_lockTable.constBegin(); entry != m_lockTable.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item)
            continue;
        changed.append(item);
        // A text locked while typed into keeps what was typed: the edit
        // ends before the lock would refuse its last record.
        if (quint32(entry.value()) & BaseItemData::LockAll) {
            BoardViewFace *view = controller->getViewFace();
            if (BoardTextEditor *editor = view ? view->textEditorOf(item->getId()) : nullptr)
                editor->terminateEdit();
        }
        item->setElementStatus(quint32(entry.value()));
        dirty = dirty.united(item->boundingRect());
        item->updateBoundingRect();
    }
    controller->addDirtyRect(dirty);
    if (!controller->getSelectedItems().isEmpty())
        controller->reselectItems(changed);
    if (!m_lockTable.isEmpty())
        controller->setContextChanged(true);
}

} // namespace VyoPainterBase
