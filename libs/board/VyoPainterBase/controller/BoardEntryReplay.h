#pragma once

namespace VyoPainterBase {

class BoardViewFace;

// A bulk replay as the board's view shows it: drawing waits and the viewport
// does not repaint until the replay ends; a replay of kProgressFrom commands
// or more shows a progress bar from its first batch on, unless a clear came
// in it. Without a view only the running flag changes. The controller owns
// it and queues the replayed commands. Interface thread only.
class BoardEntryReplay
{
public:
    // A replay of fewer commands shows no progress bar.
    static constexpr int kProgressFrom = 500;

    bool isRunning() const { return m_running; }
    // True when a progress bar was made for the replay.
    bool start(BoardViewFace *view, bool showProgress);
    // The batch of index in count was handed over.
    void showProgress(BoardViewFace *view, int index, int count, bool clearSeen);
    // Drawing and repaints come back; the caller repaints.
    void finish(BoardViewFace *view);

private:
    bool m_running = false;
    bool m_progressPending = false;
};

} // namespace VyoPainterBase
