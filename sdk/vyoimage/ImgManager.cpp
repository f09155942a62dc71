/*
 * Maps ids to running scene and channel objects and forwards each call to the right one. A scene
 * comes first; a channel is then made for it and its texture buffer is registered with the scene,
 * so frames enter through channels and merged, YUV and recording pictures leave through scenes.
 * Scene calls run entirely under the scene map lock, while channel calls lock only for the search
 * and then use a bare pointer, so they must not overlap a release. Releasing stops the worker
 * threads, and those not seen to end go on a list that waitForLateThreads joins.
 */
#include "ImgManager.h"

#include "CVyoFilaAni.h"
#include "channel/ImageFilters.h"
#include "gl/OpenglWorkerBase.h"
#include "scene/RecordFrameFeed.h"
#include "scene/SceneManager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <climits>

#include <vector>

// The one feed is made here and handed to every scene, so a sink set before the first scene exists
// still serves later scenes.
ImgManager::ImgManager(QObject *parent)
    : QObject(parent)
    , m_recordFeed(std::make_shared<RecordFrameFeed>())
{
}

// Stops nothing: the maps hold plain pointers, so releaseAllScenes and a successful
// waitForLateThreads come first. It is defined here because the header only forward-declares
// OpenglWorkerBase, whose full type the unique_ptr needs for deletion.
ImgManager::~ImgManager() = default;

bool ImgManager::checkIsOpenGLSupport()
{
    if (!m_glChecked) {
        // Set before the probe answers, so a failed probe is remembered too and not tried again.
        m_glChecked = true;
        m_glSupported = probeOpenGL();
    }
    return m_glSupported;
}

bool ImgManager::rendersInSoftware()
{
    // The order matters: the check is what creates m_glProbe. Without a GUI application the check
    // is false and the probe stays null.
    return checkIsOpenGLSupport() && m_glProbe && m_glProbe->rendersInSoftware();
}

int ImgManager::genSceneFilters()
{
    QMutexLocker lock(&m_sceneMapMutex);
    const int id = m_nextSceneId++;
    auto *scene = new SceneManager(id);
    scene->setRecordFeed(m_recordFeed);
    // A scene made while recording is on joins it at once; after stopGenRecordFrame both flags are
    // false and the call is skipped.
    if (m_genBgr || m_genBgrSecond)
        scene->startGenBgr(m_genBgr, m_genBgrSecond);
    m_scenes[id] = scene;
    return id;
}

int ImgManager::genChannelFilters(int sceneId, bool inScene)
{
    // Both locks are held to the end, so the scene found below cannot be released before the
    // channel is registered with it.
    QMutexLocker sceneLock(&m_sceneMapMutex);
    QMutexLocker channelLock(&m_channelMapMutex);
    const auto scene = m_scenes.find(sceneId);
    if (scene == m_scenes.end())
        return -1;
    const int id = m_nextChannelId++;
    auto *channel = new ImageFilters(sceneId, id, inScene);
    connect(channel, &ImageFilters::bgHwNotSupport, this, &ImgManager::bgHwNotSupport);
    // Direct, so the signal is passed on in the emitting thread at once, without waiting for the
    // registry thread's event loop.
    connect(channel, &ImageFilters::fpsChangedForPerformance, this, &ImgManager::fpsChangedForPerformance,
            Qt::DirectConnection);
    // The options are copied at creation. Of these, a later initImageParam changes only the frame
    // rate of channels that already exist.
    channel->setChannelTexShare(m_channelTexShare);
    channel->setGpuMode(m_gpuMode);
    channel->setFps(m_fps);
    channel->setDigitalHuman(m_digitalHuman);
    // Gives the scene access to the channel's output; stopChannel takes it back with
    // unregisterChannelBuffer.
    scene->second->registerChannelBuffer(id, channel->textureBuffer());
    m_channels[{sceneId, id}] = channel;
    return id;
}

// Unlike a release that gives up without OpenGL, the threads are stopped and
// forgotten either way: without a context there is simply no GL to free.
void ImgManager::releaseScene(int sceneId)
{
    // Held through every stop wait below, so other scene calls block until the release is over, up
    // to about a second for each thread that is slow to stop.
    QMutexLocker sceneLock(&m_sceneMapMutex);
    qInfo() << "begin release scene:" << sceneId;
    const auto scene = m_scenes.find(sceneId);
    SceneManager *sceneObject = scene == m_scenes.end() ? nullptr : scene->second;
    {
        QMutexLocker channelLock(&m_channelMapMutex);
        // Channels go before their scene: stopChannel still calls into the scene object to
        // unregister their buffers.
        const auto [first, last] = channelsOf(sceneId);
        for (auto channel = first; channel != last; ++channel)
            stopChannel(channel->second, sceneObject, true);
        m_channels.erase(first, last);
    }
    // An id that is unknown or already released ends here, so a repeated release does not reach
    // the FilaAni exit again.
    if (!sceneObject)
        return;
    sceneObject->stop();
    if (!sceneObject->waitThreadStop()) {
        qWarning() << "[ImgManager::releaseScene] scene" << sceneId << "did not stop within 1000 ms";
        keepLateThread(sceneObject->workerThread());
    }
    // Only the map entry goes; the object is not deleted here, since its thread may still be
    // running.
    m_scenes.erase(scene);
    // The FilaAni exit is shared by all scenes, so it runs only once the last one has left the
    // map.
    if (!m_scenes.empty())
        return;
    qInfo("!!!begin exit FilaAni!!!");
    CVyoFilaAni::myExit();
    qInfo("!!!end exit FilaAni!!!");
}

void ImgManager::releaseAllScenes()
{
    // The ids are copied first because releaseScene takes the same non-recursive lock and erases
    // from the map: calling it inside the loop would deadlock.
    std::vector<int> ids;
    {
        QMutexLocker lock(&m_sceneMapMutex);
        for (const auto &scene : m_scenes)
            ids.push_back(scene.first);
    }
    for (const int id : ids)
        releaseScene(id);
}

void ImgManager::releaseAllChannelFilters(int sceneId, int channelId)
{
    QMutexLocker sceneLock(&m_sceneMapMutex);
    QMutexLocker channelLock(&m_channelMapMutex);
    const auto channel = m_channels.find({sceneId, channelId});
    if (channel == m_channels.end())
        return;
    const auto scene = m_scenes.find(sceneId);
    // No wait here: the caller returns promptly and the thread is listed as late, while the scene
    // and its other channels keep running.
    stopChannel(channel->second, scene == m_scenes.end() ? nullptr : scene->second, false);
    m_channels.erase(channel);
}

// The buffer leaves the scene before the channel stops, since the channel
// drops its own share of it when it closes.
void ImgManager::stopChannel(ImageFilters *channel, SceneManager *scene, bool wait)
{
    if (scene)
        scene->unregisterChannelBuffer(channel->channelId());
    channel->stop();
    if (!wait) {
        keepLateThread(channel->workerThread());
        return;
    }
    // A channel that ends within the wait is not listed; only one that overruns it joins the late
    // threads.
    if (!channel->waitThreadStop()) {
        qWarning() << "[ImgManager] channel" << channel->channelId() << "did not stop within 1000 ms";
        keepLateThread(channel->workerThread());
    }
}

// Threads that ended are deleted with their channel or scene: only the
// running ones stay listed.
void ImgManager::keepLateThread(QThread *thread)
{
    // A QPointer turns null when its QThread is destroyed, which is how an ended thread is
    // recognised.
    const auto ended = [](const QPointer<QThread> &late) { return late.isNull(); };
    // Pruning at each addition keeps the list from growing: with one deleted and one running
    // thread listed, adding a third leaves two entries.
    m_lateThreads.erase(std::remove_if(m_lateThreads.begin(), m_lateThreads.end(), ended), m_lateThreads.end());
    m_lateThreads.emplace_back(thread);
}

bool ImgManager::waitForLateThreads(int timeoutMs)
{
    std::vector<QPointer<QThread>> late;
    {
        QMutexLocker lock(&m_sceneMapMutex);
        // The list is taken out under the lock and waited on without it, so scene calls are not
        // blocked for the whole timeout.
        late.swap(m_lateThreads);
    }
    // One deadline covers all threads: with 10000 ms, if the first takes 4000, the rest share the
    // remaining 6000. Once it has passed, each further thread is only checked, not waited for.
    QDeadlineTimer deadline(timeoutMs);
    std::vector<QPointer<QThread>> running;
    for (const QPointer<QThread> &thread : late) {
        // A null pointer means the thread object is already deleted, which counts as ended.
        if (thread && !thread->wait(deadline)) {
            qWarning() << "[ImgManager]" << thread->objectName() << "still running after" << timeoutMs << "ms";
            running.push_back(thread);
        }
    }
    QMutexLocker lock(&m_sceneMapMutex);
    // Appended rather than assigned, since other threads may have been listed while the lock was
    // free.
    m_lateThreads.insert(m_lateThreads.end(), running.begin(), running.end());
    // Also true when nothing was listed.
    return running.empty();
}

void ImgManager::pauseScene(int sceneId, bool paused, int kind)
{
    QMutexLocker sceneLock(&m_sceneMapMutex);
    const auto scene = m_scenes.find(sceneId);
    if (scene == m_scenes.end())
        return;
    scene->second->pauseScene(paused, kind);
    // Taken second, after the scene map lock, as in the other methods that hold both.
    QMutexLocker channelLock(&m_channelMapMutex);
    const auto [first, last] = channelsOf(sceneId);
    for (auto channel = first; channel != last; ++channel)
        channel->second->requestPause(paused, kind);
}

void ImgManager::initImageParam(int sceneId, bool channelTexShare, int gpuMode, int fps, bool yuvTexShare,
                                bool digitalHuman)
{
    {
        // The two locks are taken one after the other and never together, so starting with the
        // channel map does not break the lock order.
        QMutexLocker channelLock(&m_channelMapMutex);
        const auto [first, last] = channelsOf(sceneId);
        for (auto channel = first; channel != last; ++channel)
            channel->second->setFps(fps);
    }
    {
        QMutexLocker sceneLock(&m_sceneMapMutex);
        const auto scene = m_scenes.find(sceneId);
        if (scene != m_scenes.end()) {
            scene->second->setChannelTexShare(channelTexShare);
            scene->second->setYuvTexShare(yuvTexShare);
            scene->second->setFps(fps);
        }
    }
    // Kept for channels created later, in whichever scene; no lock is held here, so this relies on
    // the callers being serialised.
    m_channelTexShare = channelTexShare;
    m_gpuMode = gpuMode;
    m_digitalHuman = digitalHuman;
    // Zero or a negative rate leaves the rate for new channels as it was, for example at the
    // initial 15, though the existing channels and the scene were passed the value as given.
    if (fps > 0)
        m_fps = fps;
}

void ImgManager::sendChannelFrame(int sceneId, int channelId, const QImage &frame, bool isDefault,
                                  bool isChanged, bool isSourceError)
{
    if (ImageFilters *channel = findChannelFilters(sceneId, channelId))
        channel->setInputFrame(frame, isDefault, isChanged, isSourceError);
}

void ImgManager::sendNextPage(int sceneId, int channelId, const QImage &page, bool first, bool isChanged)
{
    if (ImageFilters *channel = findChannelFilters(sceneId, channelId))
        channel->setNextPage(page, first, isChanged);
}

bool ImgManager::getChannelFrame(int sceneId, int channelId, QImage &picture)
{
    ImageFilters *channel = findChannelFilters(sceneId, channelId);
    return channel && channel->readOutput(picture);
}

void ImgManager::setChannelHide(int sceneId, int channelId, bool hidden)
{
    if (ImageFilters *channel = findChannelFilters(sceneId, channelId))
        channel->setHidden(hidden);
}

void ImgManager::mergeImages(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                             const QColor &background, const QImage &drawingLayer, const QImage &secondPicture)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->setMergeParams(layers, width, height, background, drawingLayer, secondPicture);
}

void ImgManager::setMergeLayers(int sceneId, const QList<_channel_merge_param> &layers, int *width, int *height,
                                const QColor &background)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    // Both sizes are read once, during this call; if either pointer is null the layers are not
    // set.
    if (scene && width && height)
        scene->setMergeLayers(layers, *width, *height, background);
}

bool ImgManager::getMergeImg(int sceneId, QImage &picture)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    return scene && scene->getMergeImg(picture);
}

bool ImgManager::mergeNotice(int sceneId, std::shared_ptr<SceneMergeNotice> &notice, quint64 &newestRequest)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    if (!scene)
        return false;
    // Notice and number are read under one lock, so they belong to the same scene. The shared
    // pointer lets the caller wait on the notice after the lock is gone, even if the scene is
    // released meanwhile. On false both outputs keep their old values.
    notice = scene->mergeNotice();
    newestRequest = scene->newestRequest();
    return true;
}

bool ImgManager::getSrcChannelImgs(int sceneId, QList<_channel_ani_param> &pictures)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    return scene && scene->getSrcChannelImgs(pictures);
}

void ImgManager::merge2Images(int sceneId, const _merge_img_param &param)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->merge2Images(param);
}

bool ImgManager::getMerged2Images(int sceneId, QImage &picture)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    return scene && scene->getMerged2Images(picture);
}

void ImgManager::addSceneImageFilter(int sceneId, ImageFilterType kind, void *value)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->addSceneImageFilter(kind, value);
}

void ImgManager::setSceneFilterParas(int sceneId, ImageFilterType kind, FilterParaType code, void *value)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->setSceneFilterParas(kind, code, value);
}

void ImgManager::removeSceneImageFilter(int sceneId, ImageFilterType kind)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->removeSceneImageFilter(kind);
}

void ImgManager::clearSceneFrame(int sceneId)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->clearSceneFrame();
}

void ImgManager::transBgr2Yuv(int sceneId, int width, int height, int format)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->transBgr2Yuv(width, height, format);
}

std::shared_ptr<const SharedNv12Frame> ImgManager::yuvFrame(int sceneId, qint64 after)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    // The caller shares ownership of the frame, so it stays valid after the lock is dropped; an
    // unknown scene gives null.
    return scene ? scene->yuvFrame(after) : nullptr;
}

void ImgManager::getYuvFrame(int sceneId, uchar *buffer, int width, int height)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->getYuvFrame(buffer, width, height);
}

bool ImgManager::getOutputYuv(int sceneId, uchar *buffer, int &width, int &height)
{
    QMutexLocker lock(&m_sceneMapMutex);
    SceneManager *scene = sceneLocked(sceneId);
    return scene && scene->getOutputYuv(buffer, width, height);
}

void ImgManager::getYuvAvFrame(int sceneId, AVFrame **frame)
{
    QMutexLocker lock(&m_sceneMapMutex);
    if (SceneManager *scene = sceneLocked(sceneId))
        scene->getYuvAvFrame(frame);
}

void ImgManager::startGenRecordFrame(bool generate, bool second)
{
    // The same lock guards genSceneFilters, so a new scene is either in this loop or sees the
    // flags stored below; none is missed.
    QMutexLocker lock(&m_sceneMapMutex);
    for (const auto &scene : m_scenes)
        scene.second->startGenBgr(generate, second);
    m_genBgr = generate;
    m_genBgrSecond = second;
}

void ImgManager::stopGenRecordFrame()
{
    QMutexLocker lock(&m_sceneMapMutex);
    for (const auto &scene : m_scenes)
        scene.second->stopGenBgr();
    // Cleared so that scenes created from now on do not start recording output.
    m_genBgr = false;
    m_genBgrSecond = false;
}

bool ImgManager::getOutputBgr(QImage &picture)
{
    QMutexLocker lock(&m_sceneMapMutex);
    for (const auto &scene : m_scenes) {
        // The first running scene decides, even if it has no picture: with scene 0 paused and 1
        // and 2 running, only 1 is asked.
        if (!scene.second->isPaused())
            return scene.second->getOutputBgr(picture);
    }
    return false;
}

void ImgManager::setRecordFrameSink(
    std::function<void(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 agoMs)> sink)
{
    // Needs no scene lock: the feed pointer is const, and one call reaches every scene because
    // they share the feed.
    m_recordFeed->setSink(std::move(sink));
}

std::pair<ImgManager::ChannelMap::iterator, ImgManager::ChannelMap::iterator> ImgManager::channelsOf(int sceneId)
{
    // Keys sort by scene, then channel, so a scene's channels lie side by side. With keys {1,4},
    // {2,0}, {2,3}, {3,1}, scene 2 yields the range from {2,0} up to but not including {3,1}. A
    // scene without channels gives two equal iterators.
    return {m_channels.lower_bound({sceneId, INT_MIN}), m_channels.upper_bound({sceneId, INT_MAX})};
}

SceneManager *ImgManager::sceneLocked(int sceneId) const
{
    // Uses find, not the index operator, which would insert a null scene for an unknown id.
    const auto scene = m_scenes.find(sceneId);
    return scene == m_scenes.end() ? nullptr : scene->second;
}

ImageFilters *ImgManager::findChannelFilters(int sceneId, int channelId)
{
    QMutexLocker lock(&m_channelMapMutex);
    const auto channel = m_channels.find({sceneId, channelId});
    // The pointer is used after the lock is dropped, so the caller must keep releases of this
    // channel out until it is done.
    return channel == m_channels.end() ? nullptr : channel->second;
}

SceneManager *ImgManager::findScene(int sceneId)
{
    // Takes the lock itself; code already holding the scene map lock must call sceneLocked
    // instead, or it deadlocks.
    QMutexLocker lock(&m_sceneMapMutex);
    return sceneLocked(sceneId);
}

// The probe is kept for the life of the registry; its context lives on the
// thread of the first check.
bool ImgManager::probeOpenGL()
{
    // The cast also fails when there is no application object at all. m_glProbe then stays null,
    // which rendersInSoftware allows for.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning("[ImgManager::checkIsOpenGLSupport]no GUI application; no OpenGL");
        return false;
    }
    m_glProbe = std::make_unique<OpenglWorkerBase>();
    return m_glProbe->checkIsOpenGLSupport();
}
