/*
 * Turns received bytes into commands and keeps them in one locked list that the queue thread
 * empties. Bytes come in through sigAddCmdListData and local commands through addLocalCmd; both
 * end in appendCommand, which emits weakUpOtherThread so the consumer looks again. This board's
 * own live commands skip the list and go out at once, taking along whatever is pending. m_mutex
 * guards m_pending, and no signal is emitted while it is held.
 */
#include "VyoCacheOriginData.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"

#include <QMutexLocker>
#include <QSet>

namespace VyoPainterBase {

namespace {

// A live draw of more points than this is a whole stroke: the board catches up.
const int kCatchUpPoints = 10;

// The dashes keep the parts apart: uid 7, group 1, device 2 gives "7-1-2", so two devices of one
// user count as two senders.
QString senderKey(const CommandBase &command)
{
    const VyoXUuid id = command.getId();
    return QStringLiteral("%1-%2-%3").arg(id.getUid()).arg(id.getGroupId()).arg(id.getDeviceCode());
}

} // namespace

VyoCacheOriginData::VyoCacheOriginData()
{
    connect(this, &VyoCacheOriginData::addLocalCmd, this, &VyoCacheOriginData::onAddLocalCmd);
    connect(this, &VyoCacheOriginData::sigAddCmdListData, this, &VyoCacheOriginData::onAddCmdListData);
}

// The caller must hold m_mutex, which is not recursive: locking here would deadlock. Null entries
// are dropped too.
void VyoCacheOriginData::dropNonGlobal()
{
    QList<std::shared_ptr<CommandBase>> kept;
    for (const std::shared_ptr<CommandBase> &command : qAsConst(m_pending)) {
        if (command && command->isGlobalCommand())
            kept.append(command);
    }
    m_pending = kept;
}

void VyoCacheOriginData::appendCommand(const std::shared_ptr<CommandBase> &command)
{
    {
        QMutexLocker locker(&m_mutex);
        m_pending.append(command);
        // The clear is already in the list when the filter runs, so it stays only if
        // isGlobalCommand() holds for it.
        if (command && command->getCommandType() == CommandTypeClearAll)
            dropNonGlobal();
    }
    // Emitted after unlocking: the queue's directly connected slot takes the queue's mutex, and
    // the queue calls isEmpty() while holding that one. Emitting under m_mutex would lock the two
    // in opposite orders and could deadlock.
    emit weakUpOtherThread();
}

void VyoCacheOriginData::dropPendingCommands()
{
    QMutexLocker locker(&m_mutex);
    dropNonGlobal();
}

bool VyoCacheOriginData::isEmpty() const
{
    QMutexLocker locker(&m_mutex);
    return m_pending.isEmpty();
}

VyoCacheOriginData::LiveBatch VyoCacheOriginData::takeLiveBatch()
{
    QMutexLocker locker(&m_mutex);
    LiveBatch batch;
    QSet<QString> seen;
    QList<std::shared_ptr<CommandBase>> deferred;
    int index = 0;
    for (; index < m_pending.size(); ++index) {
        const std::shared_ptr<CommandBase> &command = m_pending.at(index);
        if (!command)
            continue;
        if (command->getOption() == 0) {
            batch.commands.append(command);
            continue;
        }
        // A non-move step may open a batch but not join one, so the moves before it go out first.
        if (command->getStage() != 1 && !command->hasBatchFlag() && !batch.commands.isEmpty())
            break;
        const QString key = senderKey(*command);
        if (seen.contains(key)) {
            deferred.append(command);
            continue;
        }
        batch.commands.append(command);
        // Parts of a batch do not mark their sender as seen, so many parts of one sender can leave
        // together.
        if (!command->hasBatchFlag()) {
            seen.insert(key);
            const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
            if (draw && draw->getCommandType() == CommandTypeDraw && draw->getPointCount() > kCatchUpPoints)
                batch.catchUp = true;
        }
    }
    // With moves A1, A2, B1 and then A's end pending, the batch is A1 and B1, and A2 goes back in
    // front of the end. waiting is then 2 + 2 = 4: it counts the taken commands as well.
    m_pending = deferred + m_pending.mid(index);
    batch.waiting = batch.commands.size() + m_pending.size();
    return batch;
}

QList<std::shared_ptr<CommandBase>> VyoCacheOriginData::takeAll()
{
    QMutexLocker locker(&m_mutex);
    QList<std::shared_ptr<CommandBase>> all;
    all.swap(m_pending);
    return all;
}

int VyoCacheOriginData::takeFirst(int count, QList<std::shared_ptr<CommandBase>> *taken)
{
    QMutexLocker locker(&m_mutex);
    *taken = m_pending.mid(0, count);
    // Uses the size really taken: 250 pending and a count of 100 leave 150, while 40 pending are
    // all taken and leave 0.
    m_pending = m_pending.mid(taken->size());
    return m_pending.size();
}

void VyoCacheOriginData::onAddLocalCmd(std::shared_ptr<CommandBase> cmd)
{
    appendCommand(cmd);
}

void VyoCacheOriginData::onAddCmdListData(QString path, QByteArrayList ba, bool isRealTimeData, double width,
                                          double height, qulonglong uid, uchar groupId, uchar deviceCode)
{
    for (const QByteArray &bytes : qAsConst(ba)) {
        const std::shared_ptr<CommandBase> command = CommandBase::decodeCommand(path, bytes, width, height);
        if (!command)
            continue;
        command->setOption(isRealTimeData ? 1 : 0);
        const VyoXUuid id = command->getId();
        const bool own = id.getUid() == uid && id.getGroupId() == groupId && id.getDeviceCode() == deviceCode;
        if (isRealTimeData && own && !command->isGlobalCommand()) {
            // This board's own live command back: it goes out at once with
            // everything still pending, unpaced.
            QList<std::shared_ptr<CommandBase>> all = takeAll();
            all.append(command);
            // The list is a local passed by reference, so the receiver has to run inside the emit;
            // VyoCacheQueue connects directly.
            emit sigSendLocalRealtimeCmd(all);
            continue;
        }
        appendCommand(command);
    }
}

} // namespace VyoPainterBase
