#pragma once

#include <QElapsedTimer>
#include <QList>

#include <deque>
#include <memory>

namespace VyoPainterBase {

class CommandBase;

// The remote batches the controller has not applied yet, in order, and the
// state of the batch being applied: its size and whether a clear came during
// the replay. The controller takes the commands one at a time for a slice of
// the event loop's turn, so that a replay of thousands of strokes leaves the
// window its turns in between. It never applies a command. The controller
// owns it. Interface thread only.
class RemoteBatchBacklog
{
public:
    using Command = std::shared_ptr<CommandBase>;

    void append(const QList<Command> &commands, bool isClear);
    bool isEmpty() const { return m_batches.empty(); }
    // Starts a slice of sliceMs (endless when negative): takeNext() hands out
    // commands until it ends.
    void startSlice(int sliceMs);
    // The next command, while the slice lasts and commands wait; a batch's
    // first notes the batch (see noteBatch).
    bool takeNext(bool replaying, Command *next);
    // A clear batch during a replay drops what is not global from it and
    // from the progress; outside a replay the mark is forgotten.
    void noteBatch(bool replaying, bool isClear);
    bool clearSeenInReplay() const { return m_clearSeenInReplay; }
    // Whether the batch being applied drops this command, after a clear in
    // the replay.
    bool dropsAfterClear(const CommandBase &command) const;
    // The batch being applied has a few commands only.
    bool isSmallBatch() const { return m_smallBatch; }

private:
    struct Batch
    {
        QList<Command> commands;
        bool isClear = false;
        int taken = 0;
    };

    std::deque<Batch> m_batches;
    QElapsedTimer m_slice;
    int m_sliceMs = 0;
    bool m_batchIsClear = false;
    bool m_clearSeenInReplay = false;
    bool m_smallBatch = true;
};

} // namespace VyoPainterBase
