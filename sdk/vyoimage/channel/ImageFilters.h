#pragma once

#include "ChannelAvatar.h"
#include "ChannelBackground.h"
#include "ChannelFilterTable.h"
#include "ChannelPassThrough.h"
#include "ChannelTransitionSteps.h"
#include "ChannelWorkerHost.h"
#include "CpuBasicPass.h"
#include "FramePacer.h"
#include "FrameRateGovernor.h"
#include "LockedPicture.h"
#include "PassThroughCrop.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

class EngineClock;
class ImageFiltersTestAccess;
class OpenglChannelWorker;
class FaceDetector;
class QThread;
class TextureBuffer;

// One channel of a scene: a thread of its own that takes the newest picture
// handed over for the channel, runs the channel's filter chain on it and
// publishes the result, into the texture buffer for the scene merge (in scene)
// or as the output picture the studio fetches. While the chain of a channel
// in scene draws nothing of its own (no effect, at most a crop), the pictures
// go straight from the caller into the texture buffer, with the crop the
// merge applies, and the thread only waits for a change. While it changes
// only colour, opacity, zoom, mirroring or the round camera, the thread does
// that on the CPU, without a GL pass: the picture with the same crop, or
// just the part shown of a zoomed or round one. A queued transition step (the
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

    // The studio's calls; they only store under a short lock (and hand the
    // picture on while the chain draws nothing).
    void setInputFrame(const QImage &picture, bool placeholder, bool changed, bool sourceError);
    void setNextPage(const QImage &picture, bool first, bool changed);
    bool readOutput(QImage &picture);
    void setHidden(bool hidden);
    void requestPause(bool paused, int pauseKind);
    // Keeps only the newest step of a picture change; a step missing either
    // picture is ignored.
    void queueTransition(const _merge_img_param &param);

    int currentRate() const;

    // The studio's effect calls: the record is read at once, on the caller's
    // thread, and the channel is told between two frames what to create,
    // configure or delete. Null records ask for nothing.
    void setFilterParas(int kind, int code, const void *record);
    void addFilterWithParams(int kind, const void *record);
    void removeFilter(int kind);
    // One removal for every kind in the table, in ascending order.
    void removeAllFilters();
    // The newest parameter set of a kind the studio installed.
    bool filterParameters(int kind, ChannelFilterTable::ParameterSet &set) const;
    // The kinds the channel thread has installed so far, ascending.
    std::vector<int> installedKinds() const { return m_filters.kinds(); }
    // The stand-alone background operator of a kind (the colour keys and the
    // edge-colour cut-out), null without one. Channel thread only: the
    // channel creates, configures and deletes it there.
    BgOperatorBase *backgroundOperator(int kind) const { return m_filters.backgroundOperator(kind); }
    bool avatarPaused() const { return m_avatarPaused; }

    // Document pages: a page is fitted to the first page's size (file type 2
    // with a known page size) and any picture limited to 7680 pixels a side.
    static void preparePage(QImage &picture, int fileType, float pageWidth, float pageHeight);
    static void fitToPage(QImage &picture, int width, int height);
    static void limitSize(QImage &picture);
    // Joins the next page below (y above 1) or above (y below 0) the picture
    // with a 2-pixel grey seam.
    static void mergeNextPage(float y, QImage &picture, const QImage &next);

signals:
    void AddImageFilter(int kind, bool isFaceDetect);
    void RemoveImageFilter(int kind);
    void SetFilterParameter(int kind, ChannelFilterTable::ParameterSet parameters);
    void UpdateBgImg(int kind, std::string path, bool blur, bool transparent, bool greenScreen);
    void UpdateBgAIModelPath(int kind, std::string modelPath, std::string backgroundPath, std::string loadingPath,
                             bool paused, bool blur, bool transparent);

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

    // Channel thread: the effect requests, between two frames.
    void onAddImageFilter(int kind, bool isFaceDetect);
    void onRemoveImageFilter(int kind);
    void onSetFilterParameter(int kind, ChannelFilterTable::ParameterSet parameters);
    void onUpdateBgImg(int kind, std::string path, bool blur, bool transparent, bool greenScreen);
    void onUpdateBgAIModelPath(int kind, std::string modelPath, std::string backgroundPath, std::string loadingPath,
                               bool paused, bool blur, bool transparent);

protected:
    // Once stopping, the requests queued on the channel thread are dropped
    // unread: closeAll undoes whatever they would set, and a slow one (a
    // picture file read) would only hold the end up.
    bool event(QEvent *event) override;

    // The channel's filter chain: source in and out, result out. Runs on the
    // channel thread only.
    virtual void runFilters(QImage &source, QImage &result, bool transition, bool readBack, bool skipBeauty);

private:
    friend class ::ImageFiltersTestAccess;

    void tick();
    void idleWhilePaused(bool hidden);
    void runTransition(const _merge_img_param &param, const VyoImageRenderLog::Scope &scope);
    QImage drawTransition(const _merge_img_param &param);
    void filterInPlace(QImage &picture);
    bool fetchInput(QImage &picture);
    bool bindToScene();
    void publishSourceError();
    void markNoFilters();
    void governFrameRate(qint64 chainMs);
    void publishPicture(const QImage &picture, const VyoImageRenderLog::Scope &scope, const QRect &crop = QRect(),
                        bool straightAlpha = false);
    void finishLastFramePause();
    void countDownChanges();
    void wake();
    void idle();
    void pace();
    void deliverEvents();
    void clearPictures();
    void tell(int kind, const ChannelFilterTable::Request &request);
    // Channel thread: takes a delivered picture request of the kind off the
    // count (a replacing one); true when a replacing one is still queued.
    bool supersededPicture(int kind, bool replacing);
    // True when the result is left in the worker (or read back from it).
    bool applyBeautyFilters(QImage &picture, bool readBack);
    // The sticker over the faces of the picture; gpuInput continues from the
    // beauty step's result.
    bool applyStickerFilter(QImage &picture, bool gpuInput);
    bool applyBasicFilter(QImage &picture, bool transition, bool gpuInput);
    void rotatePicture(float angle, QImage &picture);
    bool takeNextPage(QImage &picture);
    bool frameSkipped() const;
    void publishResult(QImage &result, const VyoImageRenderLog::Scope &scope);
    bool publishTexture(const VyoImageRenderLog::Scope &scope);
    // Any thread: the next picture goes through the chain again.
    void endPassThrough();
    // Any thread: hands the picture to the scene when the chain draws nothing;
    // false when the loop has to take it.
    bool handOver(const QImage &picture);
    // A picture as it goes through untouched: at most the largest side the
    // GL worker takes.
    static QImage passedForm(const QImage &picture);
    OpenglChannelWorker *channelWorker();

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
    std::atomic<bool> m_avatarPaused{false};
    ChannelPassThrough m_passThrough;

    // Each picture under its own lock; no two of them are ever held at once.
    LockedPicture m_input;
    LockedPicture m_errorPicture;
    LockedPicture m_output;
    LockedPicture m_nextPage;
    // The queue is any thread's, the drawing the loop's.
    ChannelTransitionSteps m_transitions;

    // Kinds and parameter sets; the objects in it belong to the loop.
    ChannelFilterTable m_filters;

    // Loop-only state.
    double m_lastClip = 0.0;
    // The GL worker, made with the first picture pass that needs it.
    ChannelWorkerHost m_worker;
    // Made with the first kind that needs faces.
    std::unique_ptr<FaceDetector> m_faceDetector;
    // The background step of kind 12.
    ChannelBackground m_background;
    // The 3D background step of kind 13.
    ChannelAvatar m_avatar;
    // The chain just left the 3D background: its frame is not published.
    bool m_skipNextPublish = false;
    // 1 while the pictures shown hold two pages, or did last frame.
    int m_pageMerge = 0;
    // The last chain left its result in the worker, not in the picture.
    bool m_resultOnGpu = false;
    // The base chain drew nothing: the crop it leaves to the merge, in the
    // result's pixels (null for all of it).
    std::optional<PassThroughCrop> m_chainPass;
    // The last chain was the basic pass on the CPU: no GL pass of its own.
    bool m_chainOnCpu = false;
    // The round camera's disc of the CPU pass, kept for the next frame.
    DiscMask m_discMask;
    QRect m_resultCrop;
    bool m_badAreaLogged = false;
    int m_skipCount = 0;
    bool m_shareReady = false;
    FramePacer m_pacer;
    FrameRateGovernor m_governor;

    std::shared_ptr<TextureBuffer> m_textureBuffer;   // atomic access: reset by closeAll
    QSemaphore m_stopSemaphore;

    // Replacing picture requests (background, sticker) queued and not yet
    // delivered, by kind: only the newest is read, as each reads its file on
    // the loop and a slider's pace queues them faster than a slow machine
    // reads them.
    QMutex m_pictureMutex;
    std::map<int, int> m_queuedPictures;
};
