#pragma once

#include <QMutex>

#include <deque>
#include <memory>
#include <vector>

class SharedNv12Frame;

// A scene's published NV12 frames: the newest, the last few before it for a
// writer that fell behind, and the spares the next conversions fill. A frame
// a reader (the recorder) still held as it left the recent ones comes back
// as a spare once let go, so a recorder that lags costs no new frames
// after its first wait; at most kSpareFrames spares stay once it caught up. Stands
// alone because readers on any thread take frames under its one short lock,
// never the scene's others, and a frame they hold never changes under them.
//
// Threads: newest, install and clear from any thread; takeSpare and publish
// on the scene's thread.
class SceneNv12Frames
{
public:
    SceneNv12Frames();
    ~SceneNv12Frames();

    // The newest frame, null before the first. With after, the oldest of the
    // recent frames numbered above it; the newest when none is.
    std::shared_ptr<const SharedNv12Frame> newest(qint64 after = -1) const;
    // Puts frame in place of the newest and forgets the recent ones, unless
    // the newest has frame's size already; false then.
    bool install(std::shared_ptr<const SharedNv12Frame> frame);
    static constexpr size_t kSpareFrames = 2;
    // Frames followed while readers hold them; one past them is its
    // readers' to free.
    static constexpr size_t kLentFrames = 64;

    // A frame of the size to convert into: a spare when one fits, else a
    // new one (null without memory).
    std::shared_ptr<SharedNv12Frame> takeSpare(int width, int height);
    // Numbers next and makes it the newest, unless the newest changed size
    // meanwhile. A frame leaving the recent ones that no reader holds
    // becomes a spare, one that a reader holds is lent.
    void publish(std::shared_ptr<SharedNv12Frame> next);
    void clear();

private:
    // Held only to take or replace the published frame.
    mutable QMutex m_mutex;
    std::shared_ptr<const SharedNv12Frame> m_newest;
    std::deque<std::shared_ptr<SharedNv12Frame>> m_recent;   // oldest first, m_newest last
    qint64 m_counter = 0;                                     // under m_mutex
    // Moves the lent frames no reader holds any more to the spares.
    void takeBackLent();
    void keepSpare(std::shared_ptr<SharedNv12Frame> frame);

    // Frames that left m_recent: those no reader held any more, and those
    // readers held then. Readers get frames only from m_recent, so one no
    // reader holds stays unheld. Scene thread only.
    std::vector<std::shared_ptr<SharedNv12Frame>> m_spares;
    std::deque<std::shared_ptr<SharedNv12Frame>> m_lent;
};
