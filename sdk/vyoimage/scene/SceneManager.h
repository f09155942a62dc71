#pragma once

#include "vyoimage/VyoImageTypes.h"
#include "channel/FramePacer.h"
#include "scene/SceneFilterSet.h"
#include "scene/SceneMergeInputs.h"
#include "scene/SceneMergeRequest.h"
#include "scene/SceneNv12Frames.h"
#include "scene/SceneRecordingOutput.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSemaphore>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

class OpenglAnimationWorker;
class OpenglFileMerger;
class RecordFrameFeed;
class SceneMergeNotice;
class SharedNv12Frame;
class QOpenGLContext;
class QThread;
class Rgb2YuvTranscoder;
class TextureBuffer;
class SceneManagerTestAccess;
struct AVFrame;

// One scene of the engine: a thread of its own that takes the newest merge
// request, has the layer merger draw the scene's channels on the GPU, reads
// the result back and publishes it; while asked, it also produces the BGR
// recording picture and the NV12 virtual-camera frame. A request that finds
// nothing changed since the last merge leaves every output as it is. Callers
// never wait for the GPU: every request and fetch takes one short lock; who
// wants the merge of a request waits on the merge notice. Created without a
// parent; the object and its thread delete themselves once the thread ends.
class SceneManager : public QObject
{
    Q_OBJECT

public:
    using ChannelBuffers = std::map<int, std::shared_ptr<TextureBuffer>>;

    static constexpr int kGrey = 53;

    explicit SceneManager(int sceneId, QObject *parent = nullptr);
    ~SceneManager() override;

    int sceneId() const { return m_sceneId; }

    // Merge requests: only the newest waits; the second picture is not used.
    // Each request gets the next number.
    void setMergeParams(const QList<_channel_merge_param> &layers, int width, int height, const QColor &background,
                        const QImage &drawingLayer, const QImage &secondPicture = QImage());
    void setMergeLayers(const QList<_channel_merge_param> &layers, int width, int height, const QColor &background);
    // The last published merge, normally that of the previous tick.
    bool getMergeImg(QImage &picture);
    // The number of the newest request, and where the scene says how far it
    // got with them.
    quint64 newestRequest();
    std::shared_ptr<SceneMergeNotice> mergeNotice() const { return m_mergeNotice; }
    // The source snapshot: the channels' pictures a pause of kind 6 handed
    // over, or the list the running transition carries.
    bool getSrcChannelImgs(QList<_channel_ani_param> &pictures);

    // Queues one step of a scene-switch transition (only the newest waits);
    // the next tick draws it in place of the merge and feeds the outputs with
    // it. Requests with a null picture are ignored; a step above 100 ends the
    // transition and forgets its snapshot and picture.
    void merge2Images(const _merge_img_param &param);
    // The latest transition picture; false before the first and after the end.
    bool getMerged2Images(QImage &picture);

    // Scene filters, from the callers' threads: the record is read at once.
    // Only kind 6 installs a filter (once), and its parameter set is what
    // transition steps draw with; every call stores the kind's set on the
    // scene thread, empty for other kinds or codes. A null kind-6 record
    // does nothing.
    void addSceneImageFilter(ImageFilterType kind, void *value);
    void setSceneFilterParas(ImageFilterType kind, FilterParaType code, void *value);
    void removeSceneImageFilter(ImageFilterType kind);

    // Releases the shared textures of the scene's buffer with the context
    // registered in it for this scene. GL calls need that context current,
    // so on a thread where it is not current this does nothing but log.
    void clearSceneFrame();

    void pauseScene(bool isPaused, int mergeType);
    bool isPaused() const;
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

    // Recording output: the BGR picture of every merge tick, from the third
    // on, also offered to the feed as it is made.
    void setRecordFeed(std::shared_ptr<RecordFrameFeed> feed);
    void startGenBgr(bool generate, bool second);
    void stopGenBgr();
    bool getOutputBgr(QImage &picture);

    // Virtual-camera output. Format 0 hands out the BGR picture, any other
    // value the NV12 frame; NV12 sizes must be a multiple of 4 wide and even.
    void transBgr2Yuv(int width, int height, int format);
    // The last published NV12 frame, shared: the fetch takes a reference,
    // never a copy. Null before transBgr2Yuv and once the scene has stopped.
    // With after, the oldest of the last few frames numbered above it, so a
    // writer that fell a few frames behind still takes each in order; the
    // last when none is.
    std::shared_ptr<const SharedNv12Frame> yuvFrame(qint64 after = -1);
    // The NV12 copies below are made outside the scene's locks.
    void getYuvFrame(uchar *buffer, int width, int height);
    bool getOutputYuv(uchar *buffer, int &width, int &height);
    // Copies the NV12 frame into *frame, allocating it when null; the caller
    // owns it.
    void getYuvAvFrame(AVFrame **frame);

signals:
    // The counterparts of a merge worker's onSetShareCtx and doMergeWork; the
    // scene's own loop emits neither.
    void setShareCtx(QOpenGLContext *shareCtx, int width, int height);
    void sigDoMergeWork();
    void finished();
    void SetFilterParameter(ImageFilterType kind, SceneFilterSet::ParameterSet parameters);
    void RemoveImageFilter(ImageFilterType kind);
    void doPauseWork(bool isPaused);
    void clearFin();

public slots:
    void process();
    // From any thread: the loop ends at the top of its next tick.
    void stop();
    // Waits at most 1000 ms for the scene to release everything.
    bool waitThreadStop();
    // The scene's own thread; it deletes itself on the creating thread once
    // it has finished.
    QThread *workerThread() const { return m_thread; }
    void onDoPauseWork(bool isPaused);
    // Scene thread.
    void onSetFilterParameter(ImageFilterType kind, SceneFilterSet::ParameterSet parameters);
    void onRemoveImageFilter(ImageFilterType kind);

private:
    friend class ::SceneManagerTestAccess;

    void tick();
    void idleWhilePaused();
    void takeSnapshotForPause();
    std::optional<SceneMergeRequest> takeRequest();
    std::optional<_merge_img_param> takeTransition();
    bool transitionTick(const _merge_img_param &request);
    QImage drawTransition(const _merge_img_param &request);
    void publishTransitionFrame(const QImage &frame);
    void dropTransition(bool withSnapshot);
    bool mergeTick(const SceneMergeRequest &request);
    bool unchangedSinceLastMerge(const SceneMergeRequest &request, const QImage &drawingLayer);
    // Every request so far counts as seen by this tick.
    void seeAllRequests();
    bool withinBounds(int width, int height) const;
    void prepareSceneWorkers();
    void syncChannelBuffers();
    void allocatePictures(int width, int height);
    void readTop();
    void readMerged();
    void updateMergeImg(const QImage &picture);
    void storeRecordingOutput(bool drawingLayer, bool topRead, const std::shared_ptr<const SharedNv12Frame> &nv12);
    // made: the frame this tick converted, or null.
    bool runNv12Step(int width, int height, bool drawingLayer, std::shared_ptr<const SharedNv12Frame> &made);
    bool setUpYuvSharing(int width, int height);
    // The frame it converted and published, or null.
    std::shared_ptr<const SharedNv12Frame> produceYuvFrame(bool fromTexture, bool drawingLayer);
    void releaseGpu();
    void dropPictures();
    void releaseAll();

    const int m_sceneId;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_mergeType{-1};
    std::atomic<int> m_fps{15};
    std::atomic<int> m_frameIntervalMs{66};
    std::atomic<bool> m_channelTexShare{true};
    std::atomic<bool> m_yuvTexShare{false};
    std::atomic<int> m_outFormat{0};
    std::atomic<int> m_lastRequestWidth{0};

    mutable QMutex m_bufferMutex;
    ChannelBuffers m_channelBuffers;
    bool m_channelBuffersChanged = true;

    QMutex m_requestMutex;
    QList<SceneMergeRequest> m_requests;
    quint64 m_requestNumber = 0;   // under m_requestMutex
    quint64 m_seenRequest = 0;     // the loop's own: the newest request its tick took
    qint64 m_tickMs = 0;           // the loop's own: when this tick began, on the engine's clock
    const std::shared_ptr<SceneMergeNotice> m_mergeNotice;
    // The loop's own: what the last merge drew from; stale forces the next merge.
    std::optional<SceneMergeInputs> m_lastInputs;
    std::atomic<bool> m_inputsStale{true};
    SceneMergeRequest m_current;   // the loop's own: the request merged last
    SceneMergeRequest m_layersOnly;
    QMutex m_drawingMutex;
    QImage m_drawingLayer;
    bool m_drawingLayerPresent = false;

    QMutex m_publishMutex;
    QImage m_published;

    // Held by the loop around its read-backs into, and reallocations of, the
    // merged and top pictures, and by the BGR copy of getYuvFrame.
    QMutex m_pictureMutex;
    QImage m_merged;
    QImage m_top;
    bool m_hadLayers = false;

    SceneRecordingOutput m_recording;
    SceneNv12Frames m_nv12Frames;
    QImage m_nv12Source;
    QOpenGLContext *m_yuvShareContext = nullptr;

    QReadWriteLock m_transitionLock;
    QList<_channel_ani_param> m_sourceSnapshot;
    QList<_merge_img_param> m_transitions;
    int m_transitionEnds = 0;
    int m_drawnTransitionEnds = 0;   // the loop's own: the count when it took its step
    QMutex m_transitionPictureMutex;
    QImage m_transitionPicture;

    std::shared_ptr<TextureBuffer> m_sceneBuffer;
    SceneFilterSet m_sceneFilters;
    std::unique_ptr<OpenglFileMerger> m_merger;
    std::unique_ptr<Rgb2YuvTranscoder> m_transcoder;
    std::unique_ptr<OpenglAnimationWorker> m_animation;
    QSemaphore m_stopSemaphore;
    QThread *m_thread;
    FramePacer m_pacer;
};
