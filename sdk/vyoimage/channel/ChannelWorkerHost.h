#pragma once

#include <QImage>

#include <memory>

class OpenglChannelWorker;
class QOpenGLContext;
class TextureBuffer;

// A channel's GL worker: made with the first pass that needs it, in the
// scene's share context where the channel shares textures with its scene,
// and read back into pictures. Channel thread only.
class ChannelWorkerHost
{
public:
    ChannelWorkerHost(int sceneId, int channelId);
    ~ChannelWorkerHost();
    Q_DISABLE_COPY(ChannelWorkerHost)

    // Null until the first pass.
    OpenglChannelWorker *current() const { return m_worker.get(); }
    // The worker, made at once if there is none; sceneContext null gives it
    // a context of its own.
    OpenglChannelWorker *make(TextureBuffer *buffer, QOpenGLContext *sceneContext);
    // The worker's context shares the scene's, so its textures can be merged.
    bool sharesScene() const { return m_sharesScene; }
    // The clip of an earlier basic pass must not shape what comes next.
    void clearClip();
    // Textures and buffers go; the worker stays.
    void releaseGl();
    void reset();

    // The worker's newest framebuffer: the clip size when clipped, else the
    // worker's output size or, where it has none, the picture's. A worker
    // that drew nothing leaves the picture as it is.
    void readResult(QImage &result) const;
    // The result of the passes so far, at the picture's size, for a step on
    // the CPU.
    void readInput(QImage &picture) const;

private:
    const int m_sceneId;
    const int m_channelId;
    std::unique_ptr<OpenglChannelWorker> m_worker;
    bool m_sharesScene = false;
};
