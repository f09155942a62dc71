#pragma once

#include "FramePacer.h"
#include "FrameRateGovernor.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <map>
#include <memory>

class EngineClock;
class OpenglAnimationWorker;
class QThread;
class TextureBuffer;

// One channel of a scene: a thread of its own that takes the newest picture
// handed over for the channel, runs the channel's filter chain on it and
// publishes the result, into the texture buffer for the scene merge (in scene)
// or as the output picture the studio fetches. A queued transition step (the
// newest only) takes a tick of its own, is drawn in a GL context of the
// channel's own and is published into the texture buffer. Created without a
// parent; the object and its thread delete themselves once the thread has
// finished. The object is deleted on the thread that created it, so a caller
// still in waitThreadStop() never sees it go.
class ImageFilters : public QObject
{
    Q_OBJECT

public:
    // clock: the time source of pacing and the rate governor; null means the
    // system clock. It must outlive the channel.
    ImageFilters(int sceneId, int channelId, bool inScene, QObject *parent = nullptr,
                 EngineClock *clock = nullptr);
    ~ImageFilters() override;

    int sceneId() const { return m_sceneId; }
    int channelId() const { return m_channelId; }
    // Shared with the scene that merges this channel; outlives closeAll() for
    // as long as the scene holds it.
    std::shared_ptr<TextureBuffer> textureBuffer() const;

    void setChannelTexShare(bool share);
    void setGpuMode(int mode);
    void setDigitalHuman(bool digitalHuman);
    // 0 or below is ignored.
    void setFps(int fps);

    // The studio's calls; they only store under a short lock.
    void setInputFrame(const QImage &picture, bool placeholder, bool changed, bool sourceError);
    void setNextPage(const QImage &picture, bool first, bool changed);
    bool readOutput(QImage &picture);
    void setHidden(bool hidden);
    void requestPause(bool paused, int pauseKind);
    // Keeps only the newest step of a picture change; a step missing either
    // picture is ignored.
    void queueTransition(const _merge_img_param &param);

    int currentRate() const;

signals:
    void clearFin();
    void clearFrame();
    void finished();
    void doPauseWork(bool isPaused);
    void bgHwNotSupport();
    void fpsChangedForPerformance(int fps);

public slots:
    void onClearFrame();
    void writeDstImage(QImage image);
    void writeSrcImage(QImage image, bool isChanged);
    void process();
    // From any thread: the loop ends at the top of its next tick.
    void stop();
    // Waits at most 1000 ms for the channel to release everything.
    bool waitThreadStop();
    // The channel's own thread; it deletes itself on the creating thread once
    // it has finished.
    QThread *workerThread() const { return m_thread; }
    void closeAll();
    void onDoPauseWork(bool isPaused);

protected:
    // The channel's filter chain: source in and out, result out. Runs on the
    // channel thread only.
    virtual void runFilters(QImage &source, QImage &result, bool transition, bool readBack, bool skipBeauty);

private:
    void tick();
    void idleWhilePaused(bool hidden);
    bool hasTransition();
    bool takeTransition(_merge_img_param &param);
    void runTransition(const _merge_img_param &param, const VyoImageRenderLog::Scope &scope);
    QImage sizedIncoming(const _merge_img_param &param) const;
    QImage drawTransition(const _merge_img_param &param);
    void filterInPlace(QImage &picture);
    bool fetchInput(QImage &picture);
    bool bindToScene();
    void publishSourceError();
    void markNoFilters();
    void governFrameRate(qint64 chainMs);
    void publishPicture(const QImage &picture, const VyoImageRenderLog::Scope &scope);
    void finishLastFramePause();
    void countDownChanges();
    void wake();
    void idle();
    void pace();
    void deliverEvents();
    void clearPictures();
    void clearTransitions();

    const int m_sceneId;
    const int m_channelId;
    const bool m_inScene;
    EngineClock *const m_clock;
    QThread *const m_thread;

    // Written by studio threads, read by the loop.
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_hidden{false};
    std::atomic<bool> m_sourceError{false};
    std::atomic<bool> m_placeholder{false};
    std::atomic<bool> m_texShare{true};
    std::atomic<bool> m_digitalHuman{false};
    std::atomic<bool> m_nullInputLogged{false};
    std::atomic<int> m_gpuMode{0};
    std::atomic<int> m_changeCount{0};
    std::atomic<int> m_pauseKind{-1};

    // Each picture under its own lock; no two of them are ever held at once.
    QMutex m_inputMutex;
    QImage m_input;
    QImage m_errorPicture;   // under m_inputMutex
    QMutex m_outputMutex;
    QImage m_output;
    QMutex m_pageMutex;
    QImage m_nextPage;
    QMutex m_transitionMutex;
    QList<_merge_img_param> m_transitions;

    // Loop-only state.
    std::map<int, QObject *> m_filters;
    // Made on the channel thread at the first transition step, whose context
    // it then belongs to.
    std::unique_ptr<OpenglAnimationWorker> m_transitionWorker;
    bool m_badAreaLogged = false;
    int m_skipCount = 0;
    bool m_shareReady = false;
    FramePacer m_pacer;
    FrameRateGovernor m_governor;

    std::shared_ptr<TextureBuffer> m_textureBuffer;   // atomic access: reset by closeAll
    QSemaphore m_stopSemaphore;
};
