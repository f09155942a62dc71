#pragma once

#include "channel/FramePacer.h"

#include <QMutex>
#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <map>
#include <memory>

class QThread;
class TextureBuffer;

// One scene of the engine: a thread of its own that paces at the studio's
// frame rate and merges the scene's channels. Created without a parent; the
// object and its thread delete themselves once the thread has finished.
class SceneManager : public QObject
{
    Q_OBJECT

public:
    using ChannelBuffers = std::map<int, std::shared_ptr<TextureBuffer>>;

    explicit SceneManager(int sceneId, QObject *parent = nullptr);
    ~SceneManager() override;

    int sceneId() const { return m_sceneId; }

    void pauseScene(bool isPaused, int mergeType);
    bool isPaused() const;
    int mergeType() const;
    // 0 or below is ignored.
    void setFps(int fps);
    int fps() const;
    void setChannelTexShare(bool share);
    void setYuvTexShare(bool share);

    // The texture buffers of the scene's channels, shared with the channels so
    // a released channel never leaves the scene holding a dead buffer.
    void registerChannelBuffer(int channelId, std::shared_ptr<TextureBuffer> buffer);
    void unregisterChannelBuffer(int channelId);
    ChannelBuffers channelBuffers() const;

signals:
    void finished();
    void doPauseWork(bool isPaused);
    void clearFin();

public slots:
    void process();
    // From any thread: the loop ends at the top of its next tick.
    void stop();
    // Waits at most 1000 ms for the scene to release everything.
    bool waitThreadStop();
    void onDoPauseWork(bool isPaused);

private:
    void releaseAll();

    const int m_sceneId;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_mergeType{-1};
    std::atomic<int> m_fps{15};
    std::atomic<int> m_frameIntervalMs{66};
    std::atomic<bool> m_channelTexShare{true};
    std::atomic<bool> m_yuvTexShare{false};
    mutable QMutex m_bufferMutex;
    ChannelBuffers m_channelBuffers;
    QSemaphore m_stopSemaphore;
    QThread *m_thread;
    FramePacer m_pacer;
};
