#pragma once

#include <QImage>
#include <QMutex>

#include <functional>
#include <memory>

class SharedNv12Frame;

// Hands the recording pictures the scenes make to the recording, each once,
// as it is made. The pictures of the lowest-numbered scene that offers them
// count; another scene's count once that one has offered nothing for a
// while (it was paused or released). One per engine, shared by its scenes.
class RecordFrameFeed
{
public:
    // nv12: the same picture as the scene converted it, or null; agoMs: how
    // long before the call the tick it was composed for began.
    using Sink = std::function<void(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
                                    qint64 agoMs)>;

    // Any thread; an empty sink takes nothing. Returns once no call into the
    // previous sink runs.
    void setSink(Sink sink);
    // A scene's thread: one picture made by that scene for its tick at
    // composedMs, handed over at nowMs, both on the engine's clock.
    void offer(int sceneId, const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
               qint64 composedMs, qint64 nowMs);

private:
    QMutex m_mutex;
    Sink m_sink;
    int m_scene = -1;
    qint64 m_sceneOfferMs = 0;
};
