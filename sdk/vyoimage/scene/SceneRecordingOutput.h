#pragma once

#include <QImage>
#include <QMutex>

#include <atomic>
#include <memory>

class RecordFrameFeed;
class SharedNv12Frame;

// A scene's recording output: while generating, the newest merge, given
// as BGR to a caller that takes it, and from the third on also offered to
// the recording feed as the merge made it. Stands alone
// because it has its own lock, which the recorder's fetches wait on, and
// nothing of the merge itself.
//
// Threads: start, stop, take and setFeed from any thread; offer on the
// scene's thread.
class SceneRecordingOutput
{
public:
    // paused: the scene's pause flag; a paused scene is not the one recorded.
    SceneRecordingOutput(int sceneId, const std::atomic<bool> &paused);
    ~SceneRecordingOutput();

    void setFeed(std::shared_ptr<RecordFrameFeed> feed);
    void start(bool generate);
    void stop();
    // The newest output once warmed up, converted to BGR outside the lock;
    // false before or while not generating.
    bool take(QImage &picture);
    bool isGenerating();
    // Generating, and fewer than the warm-up outputs made yet.
    bool warmingUp();
    // Keeps the picture itself, with no conversion. nv12: the picture as the
    // scene converted it this tick, or null; it goes to the feed beside it.
    // composedMs: the tick the picture was merged for, on the engine's clock;
    // the feed hands on how long ago that was, so the recording shows it then
    // however long the merge took.
    void offer(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 composedMs);
    void dropOutput();

private:
    const int m_sceneId;
    const std::atomic<bool> &m_paused;
    QMutex m_mutex;
    QImage m_output;
    bool m_generating = false;
    int m_count = 0;
    std::shared_ptr<RecordFrameFeed> m_feed;   // under m_mutex
};
