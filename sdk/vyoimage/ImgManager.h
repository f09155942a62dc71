#pragma once

#include "vyoimage/VyoFilterTypes.h"
#include "vyoimage/VyoImageTypes.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ImageFilters;
class OpenglWorkerBase;
class QThread;
class RecordFrameFeed;
class SceneManager;
class SceneMergeNotice;
class SharedNv12Frame;
struct AVFrame;

// The engine's registry behind OpenglImageManager: hands out scene and channel
// ids (never reused; channel ids unique across scenes), owns the scene and
// channel threads and remembers the options new channels inherit. Callers
// arrive through the facade, which serialises them on its manager mutex.
// Lock order: scene map, then channel map, then the objects' own locks.
class ImgManager : public QObject
{
    Q_OBJECT

public:
    explicit ImgManager(QObject *parent = nullptr);
    ~ImgManager() override;

    // The first call builds one off-screen OpenGL worker and tests it on the
    // calling thread; every later call returns that answer.
    bool checkIsOpenGLSupport();
    // On the thread that made the first check.
    bool rendersInSoftware();

    int genSceneFilters();
    // -1 when the scene is not registered; no id is used then.
    int genChannelFilters(int sceneId, bool inScene);
    void releaseScene(int sceneId);
    // Every scene in ascending id order, each as releaseScene.
    void releaseAllScenes();
    void releaseAllChannelFilters(int sceneId, int channelId);
    // Joins the scene and channel threads that missed their 1000 ms stop wait
    // and are still releasing; false when one outlives timeoutMs, which then
    // stays listed for the next wait. On the thread that released them,
    // before its event loop can delete them.
    bool waitForLateThreads(int timeoutMs);
    void pauseScene(int sceneId, bool paused, int kind);
    void initImageParam(int sceneId, bool channelTexShare, int gpuMode, int fps, bool yuvTexShare,
                        bool digitalHuman);

    void sendChannelFrame(int sceneId, int channelId, const QImage &frame, bool isDefault, bool isChanged,
                          bool isSourceError);
    void sendNextPage(int sceneId, int channelId, const QImage &page, bool first, bool isChanged);
    bool getChannelFrame(int sceneId, int channelId, QImage &picture);
    void setChannelHide(int sceneId, int channelId, bool hidden);

    void mergeImages(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                     const QColor &background, const QImage &drawingLayer, const QImage &secondPicture);
    void setMergeLayers(int sceneId, const QList<_channel_merge_param> &layers, int *width, int *height,
                        const QColor &background);
    bool getMergeImg(int sceneId, QImage &picture);
    // The scene's merge notice and the number of its newest request; false
    // for a scene not registered.
    bool mergeNotice(int sceneId, std::shared_ptr<SceneMergeNotice> &notice, quint64 &newestRequest);
    bool getSrcChannelImgs(int sceneId, QList<_channel_ani_param> &pictures);
    void merge2Images(int sceneId, const _merge_img_param &param);
    bool getMerged2Images(int sceneId, QImage &picture);
    void addSceneImageFilter(int sceneId, ImageFilterType kind, void *value);
    void setSceneFilterParas(int sceneId, ImageFilterType kind, FilterParaType code, void *value);
    void removeSceneImageFilter(int sceneId, ImageFilterType kind);
    void clearSceneFrame(int sceneId);
    void transBgr2Yuv(int sceneId, int width, int height, int format);
    std::shared_ptr<const SharedNv12Frame> yuvFrame(int sceneId, qint64 after = -1);
    void getYuvFrame(int sceneId, uchar *buffer, int width, int height);
    bool getOutputYuv(int sceneId, uchar *buffer, int &width, int &height);
    void getYuvAvFrame(int sceneId, AVFrame **frame);
    // Recording output of every scene; the flags are kept for scenes created later.
    void startGenRecordFrame(bool generate, bool second);
    void stopGenRecordFrame();
    // The output of the first scene, in id order, that is not paused.
    bool getOutputBgr(QImage &picture);
    // Where the scenes' recording pictures go as they are made.
    void setRecordFrameSink(
        std::function<void(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 agoMs)> sink);

    // The live channel, or null; the channel map lock is held only for the search.
    ImageFilters *findChannelFilters(int sceneId, int channelId);
    // The live scene, or null.
    SceneManager *findScene(int sceneId);

signals:
    void bgHwNotSupport();
    void fpsChangedForPerformance(int fps);

private:
    using ChannelKey = std::pair<int, int>;
    using ChannelMap = std::map<ChannelKey, ImageFilters *>;

    bool probeOpenGL();
    // The channels of the scene, in id order; the caller holds the channel map lock.
    std::pair<ChannelMap::iterator, ChannelMap::iterator> channelsOf(int sceneId);
    // The scene of the id, or null; the caller holds the scene map lock.
    SceneManager *sceneLocked(int sceneId) const;
    // Without a wait the channel's thread ends on its own, and is kept with
    // the late ones: its last GL calls use the display connection too.
    void stopChannel(ImageFilters *channel, SceneManager *scene, bool wait);
    // The caller holds the scene map lock.
    void keepLateThread(QThread *thread);

    std::unique_ptr<OpenglWorkerBase> m_glProbe;
    bool m_glChecked = false;
    bool m_glSupported = true;

    std::map<int, SceneManager *> m_scenes;
    bool m_channelTexShare = true;
    bool m_digitalHuman = false;
    int m_gpuMode = 0;
    ChannelMap m_channels;
    int m_nextChannelId = 0;
    int m_nextSceneId = 0;
    int m_fps = 15;
    QMutex m_channelMapMutex;
    QMutex m_sceneMapMutex;
    // Threads whose stop wait timed out or was not made; guarded by the
    // scene map lock.
    std::vector<QPointer<QThread>> m_lateThreads;
    bool m_genBgr = false;
    bool m_genBgrSecond = false;
    const std::shared_ptr<RecordFrameFeed> m_recordFeed;
};
