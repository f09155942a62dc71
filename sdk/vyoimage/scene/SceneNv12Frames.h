#pragma once

#include <QMutex>

#include <deque>
#include <memory>

class SharedNv12Frame;

// A scene's published NV12 frames: the newest, the last few before it for a
// writer that fell behind, and the spare the next conversion fills. Stands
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
    // A frame of the size to convert into: the spare when it fits, else a
    // new one (null without memory).
    std::shared_ptr<SharedNv12Frame> takeSpare(int width, int height);
    // Numbers next and makes it the newest, unless the newest changed size
    // meanwhile. A frame leaving the recent ones that no reader holds
    // becomes the spare.
    void publish(std::shared_ptr<SharedNv12Frame> next);
    void clear();

private:
    // Held only to take or replace the published frame.
    mutable QMutex m_mutex;
    std::shared_ptr<const SharedNv12Frame> m_newest;
    std::deque<std::shared_ptr<SharedNv12Frame>> m_recent;   // oldest first, m_newest last
    qint64 m_counter = 0;                                     // under m_mutex
    // A frame that left m_recent and that no reader held any more. Scene
    // thread only.
    std::shared_ptr<SharedNv12Frame> m_spare;
};
