/*
 * Queues remote batches and hands their commands out one by one until a time slice ends. After
 * startSlice, takeNext goes on where the last slice stopped, since each batch counts what was
 * taken from it. A batch's first take sets the flags that isSmallBatch and dropsAfterClear answer
 * from.
 */
#include "RemoteBatchBacklog.h"

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

namespace {

// A remote batch of at most this many commands is a small one.
const int kFewCommands = 10;

} // namespace

void RemoteBatchBacklog::append(const QList<Command> &commands, bool isClear)
{
    // An empty batch still carries its clear mark.
    m_batches.push_back({commands, isClear, 0});
}

void RemoteBatchBacklog::startSlice(int sliceMs)
{
    m_sliceMs = sliceMs;
    m_slice.start();
}

bool RemoteBatchBacklog::takeNext(bool replaying, Command *next)
{
    while (!m_batches.empty() && (m_sliceMs < 0 || m_slice.elapsed() < m_sliceMs)) {
        Batch &batch = m_batches.front();
        if (batch.taken == 0) {
            noteBatch(replaying, batch.isClear);
            // Copied, since the batch leaves the queue with its last command, before
            // dropsAfterClear can be asked about it.
            m_batchIsClear = batch.isClear;
            m_smallBatch = batch.commands.size() <= kFewCommands;
        }
        *next = batch.taken < batch.commands.size() ? batch.commands.at(batch.taken) : nullptr;
        // An empty batch goes here too, with taken at 1 against a size of 0: its clear mark is
        // noted and the loop moves on.
        if (++batch.taken >= batch.commands.size())
            m_batches.pop_front();
        if (*next)
            return true;
    }
    return false;
}

void RemoteBatchBacklog::noteBatch(bool replaying, bool isClear)
{
    if (!replaying)
        m_clearSeenInReplay = false;
    else if (isClear)
        m_clearSeenInReplay = true;
}

bool RemoteBatchBacklog::dropsAfterClear(const CommandBase &command) const
{
    return m_batchIsClear && m_clearSeenInReplay && !command.isGlobalCommand();
}

} // namespace VyoPainterBase
