#pragma once

#include "SharedNv12Frame.h"
#include "VyoFilterTypes.h"
#include "VyoImageTypes.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadStorage>

#include <functional>
#include <map>
#include <memory>
#include <string>

class BgrImageDrawer;
class ImgManager;
class QOpenGLContext;
class OpenglImageManagerTestAccess;
class Yuv2RgbTranscoder;

// The studio's single entry into the image-effects engine: a process-wide
// object that owns the scene and channel registry and relays the registry's
// notifications. The registry lives until releaseInstance(); the object itself
// until the library unloads.
class OpenglImageManager : public QObject
{
    Q_OBJECT

public:
    // Created on the first call; lives on the thread that made that call.
    static OpenglImageManager *instance();
    // Releases and deletes the registry; every later query finds none. A second
    // call does nothing. Runs by itself when the application object goes.
    // Returns once every scene and channel thread has ended, however slow
    // its last step; one that hangs past two minutes keeps the registry.
    static void releaseInstance();

    // Whether off-screen OpenGL works, tested once and then remembered; false
    // after releaseInstance().
    bool checkIsOpenGLSupport();
    // Whether that OpenGL is one of Mesa's software renderers, where a
    // picture drawn with QPainter costs less than an OpenGL window; false
    // without OpenGL.
    bool rendersInSoftware();

    // Scenes and channels are addressed by ids that are never reused; an id
    // that is not registered does nothing, queries answer false and creations
    // -1. Every call below serialises on the engine's one manager mutex.
    int genSceneFilters();
    // inScene: the channel's results go into its scene's merge; false keeps
    // them only for getChannelFrame (the camera preview).
    int genChannelFilters(int sceneId, bool inScene);
    void releaseScene(int sceneId);
    void pauseScene(int sceneId, bool paused, MergeType kind);
    void releaseAllChannelFilters(int sceneId, int channelId);
    // Applies to the scene and its channels and is remembered for channels
    // created later in any scene.
    void initImageParam(int sceneId, bool channelTexShare, int gpuMode, int fps, bool yuvTexShare,
                        bool digitalHuman);

    void sendChannelFrame(int sceneId, int channelId, const QImage &frame, bool isDefault, bool isChanged,
                          bool isSourceError);
    void sendNextPage(int sceneId, int channelId, const QImage &page, bool first, bool isChanged);
    bool getChannelFrame(int sceneId, int channelId, QImage &picture);
    // A channel's effects: the record behind value is read at once and its
    // layout follows kind and code (or kind alone for an add); the channel
    // creates and deletes its filters between two frames. Unknown ids and
    // null records do nothing.
    void setChannelFilterParas(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, void *value);
    void addChannelImageFilter(int sceneId, int channelId, ImageFilterType kind, void *value);
    void removeChannelImageFilter(int sceneId, int channelId, ImageFilterType kind);
    // Removes every kind the channel has installed.
    void resetChannelFilters(int sceneId, int channelId);
    // The newest parameter set the studio sent for a kind it has not removed
    // since; false without one.
    bool getChannelFilterParas(int sceneId, int channelId, ImageFilterType kind,
                               std::map<std::string, double> &parameters);
    void setChannelHide(int sceneId, int channelId, bool hidden);
    // Queues one step of a picture change inside the channel; the channel
    // draws only the newest step it has not drawn yet.
    void merge2Images(int sceneId, int channelId, const _merge_img_param &param);
    // Queues one step of the scene's switch transition, drawn by its next
    // tick in place of the merge; a step above 100 ends the transition.
    void merge2Images(int sceneId, const _merge_img_param &param);
    // The scene's latest transition picture; false when there is none.
    bool getMerged2Images(int sceneId, QImage &picture);
    // Scene-wide filters: only kind 6 installs one, and its parameters reach
    // the scene's transition steps. The record is read at once.
    void addSceneImageFilter(int sceneId, ImageFilterType kind, void *value);
    void setSceneFilterParas(int sceneId, ImageFilterType kind, FilterParaType code, void *value);
    void removeSceneImageFilter(int sceneId, ImageFilterType kind);
    // Releases the scene's shared textures; on the thread where the context
    // the scene's buffer names for it is current (else only a log line).
    void clearSceneFrame(int sceneId);

    // Queues the scene's newest merge: layers bottom to top, output size,
    // background and the board's drawing layer (only in the outputs, not in
    // the merged picture). The last picture is not used.
    void mergeImages(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                     const QColor &background, const QImage &drawingLayer, const QImage &secondPicture);
    // The scene's last merged picture, normally that of the previous tick.
    bool getMergeImg(int sceneId, QImage &picture);
    // The same once the scene has merged the newest request made so far, or
    // found it unchanged, or after timeoutMs; it waits without the manager
    // mutex. Not on the interface thread.
    bool waitMergeImg(int sceneId, QImage &picture, int timeoutMs);
    bool getSrcChannelImgs(int sceneId, QList<_channel_ani_param> &pictures);
    // Virtual-camera output of the scene: format OUT_BGR copies the BGR
    // picture, any other the NV12 frame of width x height (width a multiple of
    // 4, height even).
    void transBgr2Yuv(int sceneId, int width, int height, OutFormat format);
    // The scene's last NV12 frame, shared and never written again: the
    // fetch costs a reference, whoever wants the bytes elsewhere copies them.
    // Null for an unknown scene, before transBgr2Yuv and once it has stopped.
    // With after, the oldest of the scene's last few frames numbered above it
    // (the last when none is), so a late writer takes every frame in order.
    std::shared_ptr<const SharedNv12Frame> yuvFrame(int sceneId, qint64 after = -1);
    // The same copied into buffer, or the BGR picture for OUT_BGR.
    void getYuvFrame(int sceneId, uchar *buffer, int width, int height);
    bool getOutputYuv(int sceneId, uchar *buffer, int &width, int &height);
    // Recording output, for every scene whatever id is passed.
    void startGenRecordFrame(int sceneId, bool generate, bool second);
    void stopGenRecordFrame(int sceneId);
    bool getOutputBgr(int sceneId, QImage &picture);
    // Receives every recording picture once, as a scene makes it (on that
    // scene's thread, from the third after startGenRecordFrame, of the
    // lowest-numbered scene that is not paused); an empty sink stops that.
    // When it returns, the previous sink is no longer called. nv12: the same
    // merge as the scene converted it for the virtual camera, or null; agoMs:
    // how long before the call the tick the merge was composed for began.
    using RecordFrameSink = std::function<void(const QImage &picture,
                                               const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 agoMs)>;
    void setRecordFrameSink(RecordFrameSink sink);

    // Planar YUV 4:2:0 to RGBA on an OpenGL context of the engine's own,
    // scaled to outWidth x outHeight: line sizes are the planes' row lengths
    // in bytes, height the Y plane's rows (U and V have height / 2). The
    // destination must hold outWidth x outHeight x 4 bytes and receives the
    // previous call's picture, top row first; the first call on a thread,
    // and the first after a size change, write nothing. Zero output sizes or
    // a null destination do nothing. Callers take turns (a call from another
    // thread than the last one's rebuilds the GL objects); not serialised on
    // the manager mutex.
    void transYuv420p2Rgba(uchar *y, uchar *u, uchar *v, int yLineSize, int uLineSize, int vLineSize, int height,
                           uchar *&destination, int outWidth, int outHeight);

    // Draws a 24-bit picture (BGR bytes, rows padded to 4 bytes, as
    // QImage::Format_BGR888 keeps them) over the whole viewport of the OpenGL
    // context current on the calling thread, first row at the top. Pictures
    // of another depth are refused, and so is a call without a current
    // context. Each context gets GL objects of its own, which go as it is
    // destroyed. Not serialised: one thread only.
    void drawBgrImage(const QImage &picture);

signals:
    void bgHwNotSupport();
    void fpsChangedForPerformance(int fps);

private:
    OpenglImageManager();
    ~OpenglImageManager() override;
    Q_DISABLE_COPY(OpenglImageManager)
    friend class ::OpenglImageManagerTestAccess;

    ImgManager *m_registry = nullptr;
    // Made by the first conversion; the GL objects go with releaseInstance,
    // or with the thread that made them when it ends (each calling thread
    // but the application's holds a YuvThreadEnd, which Qt deletes on that
    // thread as it ends; a QThread's finished() releases sooner, on that
    // thread too).
    struct YuvThreadEnd;
    // On an ending thread: its GL objects of the transcoder go.
    void releaseYuvOfEndingThread();
    QMutex m_yuvMutex;
    std::unique_ptr<Yuv2RgbTranscoder> m_yuvTranscoder;   // under m_yuvMutex
    QThreadStorage<YuvThreadEnd *> m_yuvThreadEnds;
    // One for each context drawBgrImage was called in, made by its first
    // call there and deleted as that context is destroyed.
    std::map<const QOpenGLContext *, std::unique_ptr<BgrImageDrawer>> m_bgrDrawers;
};
