#include "vyoimage/OpenglImageManager.h"

#include "ImgManager.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "channel/ImageFilters.h"
#include "gl/BgrImageDrawer.h"
#include "gl/Yuv2RgbTranscoder.h"
#include "scene/SceneMergeNotice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QOpenGLContext>
#include <QThread>

namespace {

// Statically initialised, so it is usable before any instance exists. Not
// recursive: no operation calls another export while holding it.
QBasicMutex managerMutex;

constexpr unsigned long kReleaseSettleMs = 200;
// A scene or channel that missed its stop wait still holds OpenGL objects of
// the display connection and runs on Qt's state: the process tears none of it
// down under it, so the release waits for the thread's end, not a set time.
// Past the notice it says so; a thread still running past the limit hangs.
constexpr int kLateThreadNoticeMs = 10000;
constexpr int kLateThreadLimitMs = 120000;

bool lateThreadsEnded(ImgManager &registry)
{
    if (registry.waitForLateThreads(kLateThreadNoticeMs))
        return true;
    qWarning("[OpenglImageManager::releaseInstance] engine threads still run; the release waits for their end");
    if (registry.waitForLateThreads(kLateThreadLimitMs - kLateThreadNoticeMs))
        return true;
    qCritical("[OpenglImageManager::releaseInstance] engine threads hang; the engine is left to the process's end");
    return false;
}

} // namespace

struct OpenglImageManager::YuvThreadEnd
{
    ~YuvThreadEnd() { OpenglImageManager::instance()->releaseYuvOfEndingThread(); }
};

OpenglImageManager *OpenglImageManager::instance()
{
    static OpenglImageManager manager;
    return &manager;
}

OpenglImageManager::OpenglImageManager()
{
    QMutexLocker lock(&managerMutex);
    if (!m_registry)
        m_registry = new ImgManager();
    connect(m_registry, &ImgManager::bgHwNotSupport, this, &OpenglImageManager::bgHwNotSupport);
    connect(m_registry, &ImgManager::fpsChangedForPerformance, this, &OpenglImageManager::fpsChangedForPerformance);
    // Scene and channel threads hold OpenGL objects of the display connection:
    // they end before the application object closes it, whoever forgot to.
    if (QCoreApplication::instance())
        qAddPostRoutine(&OpenglImageManager::releaseInstance);
}

// Runs when the library unloads; releasing the registry is the studio's job
// before that.
OpenglImageManager::~OpenglImageManager()
{
    qInfo("~OpenglImageManager()");
    // Past the application object no GL object can be torn down.
    if (!QCoreApplication::instance())
        (void)m_yuvTranscoder.release();
    // A caller's context still alive past the application object: its GL
    // objects cannot be torn down any more.
    for (auto &entry : m_bgrDrawers)
        (void)entry.second.release();
}

void OpenglImageManager::releaseInstance()
{
    OpenglImageManager *self = instance();   // before locking: the first construction locks too
    {
        QMutexLocker yuv(&self->m_yuvMutex);
        self->m_yuvTranscoder.reset();
    }
    QMutexLocker lock(&managerMutex);
    if (!self->m_registry)
        return;
    self->m_registry->releaseAllScenes();
    if (!lateThreadsEnded(*self->m_registry)) {
        // A hung thread's signals still name the registry, and it may wake:
        // the registry stays, with whatever the thread holds, to the end.
        self->m_registry = nullptr;
        return;
    }
    // Lets engine threads finish what they posted before the registry goes.
    QThread::msleep(kReleaseSettleMs);
    delete self->m_registry;
    self->m_registry = nullptr;
}

// Two callers at once would share the transcoder's GL state. It is made
// outside the lock: off the GUI thread its surface may be made there, and
// the GUI thread may be waiting for the lock.
void OpenglImageManager::transYuv420p2Rgba(uchar *y, uchar *u, uchar *v, int yLineSize, int uLineSize,
                                           int vLineSize, int height, uchar *&destination, int outWidth,
                                           int outHeight)
{
    std::unique_ptr<Yuv2RgbTranscoder> made;
    bool missing = false;
    {
        QMutexLocker lock(&m_yuvMutex);
        missing = !m_yuvTranscoder;
    }
    if (missing)
        made = std::make_unique<Yuv2RgbTranscoder>();
    QMutexLocker lock(&m_yuvMutex);
    if (!m_yuvTranscoder)
        m_yuvTranscoder = std::move(made);
    m_yuvTranscoder->transYuv420p2Rgba(y, u, v, yLineSize, uLineSize, vLineSize, height, destination, outWidth,
                                       outHeight);
    // A context destroyed off its thread leaves its share group to that
    // thread's event loop, which an ended thread never runs. A QThread's
    // end releases at finished(), before the thread's last deferred
    // deletions: a later caller that takes the transcoder over in between
    // would leave the group to a thread past them (its thread data leaked).
    const QCoreApplication *app = QCoreApplication::instance();
    QThread *thread = QThread::currentThread();
    if (app && thread != app->thread() && !m_yuvThreadEnds.hasLocalData()) {
        m_yuvThreadEnds.setLocalData(new YuvThreadEnd);
        connect(thread, &QThread::finished, this, &OpenglImageManager::releaseYuvOfEndingThread,
                Qt::DirectConnection);
    }
}

void OpenglImageManager::releaseYuvOfEndingThread()
{
    QMutexLocker lock(&m_yuvMutex);
    if (m_yuvTranscoder)
        m_yuvTranscoder->releaseOnOwnerThread();
}

void OpenglImageManager::drawBgrImage(const QImage &picture)
{
    if (picture.isNull())
        return;
    // Rows of another depth are shorter or longer than the drawer reads.
    if (picture.depth() != 24) {
        qWarning() << "drawBgrImage: a picture of" << picture.depth() << "bits a pixel is not drawn";
        return;
    }
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context) {
        qWarning("drawBgrImage: no OpenGL context is current; nothing is drawn");
        return;
    }
    std::unique_ptr<BgrImageDrawer> &drawer = m_bgrDrawers[context];
    if (!drawer) {
        drawer = std::make_unique<BgrImageDrawer>();
        // Its GL objects are that context's names: they go with it.
        connect(context, &QOpenGLContext::aboutToBeDestroyed, this, [this, context] { m_bgrDrawers.erase(context); },
                Qt::DirectConnection);
    }
    drawer->draw(picture.constBits(), picture.width(), picture.height());
}

bool OpenglImageManager::checkIsOpenGLSupport()
{
    QMutexLocker lock(&managerMutex);
    if (!m_registry)
        return false;
    return m_registry->checkIsOpenGLSupport();
}

bool OpenglImageManager::rendersInSoftware()
{
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->rendersInSoftware();
}

int OpenglImageManager::genSceneFilters()
{
    QMutexLocker lock(&managerMutex);
    return m_registry ? m_registry->genSceneFilters() : -1;
}

int OpenglImageManager::genChannelFilters(int sceneId, bool inScene)
{
    VyoImageRenderLog::Scope scope("channel.create", this, sceneId, -1, true);
    scope.mark("manager.lock.begin", 0);
    QMutexLocker lock(&managerMutex);
    scope.mark("manager.lock.acquired", 0);
    return m_registry ? m_registry->genChannelFilters(sceneId, inScene) : -1;
}

void OpenglImageManager::releaseScene(int sceneId)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->releaseScene(sceneId);
}

void OpenglImageManager::pauseScene(int sceneId, bool paused, MergeType kind)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->pauseScene(sceneId, paused, kind);
}

void OpenglImageManager::releaseAllChannelFilters(int sceneId, int channelId)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->releaseAllChannelFilters(sceneId, channelId);
}

void OpenglImageManager::initImageParam(int sceneId, bool channelTexShare, int gpuMode, int fps, bool yuvTexShare,
                                        bool digitalHuman)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->initImageParam(sceneId, channelTexShare, gpuMode, fps, yuvTexShare, digitalHuman);
}

void OpenglImageManager::sendChannelFrame(int sceneId, int channelId, const QImage &frame, bool isDefault,
                                          bool isChanged, bool isSourceError)
{
    VyoImageRenderLog::Scope scope("channel.submit", this, sceneId, channelId);
    scope.image("input", frame);
    scope.mark("default", isDefault ? 1 : 0);
    scope.mark("changed", isChanged ? 1 : 0);
    scope.mark("sourceError", isSourceError ? 1 : 0);
    scope.mark("manager.lock.begin", 0);
    QMutexLocker lock(&managerMutex);
    scope.mark("manager.lock.acquired", 0);
    if (m_registry)
        m_registry->sendChannelFrame(sceneId, channelId, frame, isDefault, isChanged, isSourceError);
}

void OpenglImageManager::sendNextPage(int sceneId, int channelId, const QImage &page, bool first, bool isChanged)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->sendNextPage(sceneId, channelId, page, first, isChanged);
}

bool OpenglImageManager::getChannelFrame(int sceneId, int channelId, QImage &picture)
{
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->getChannelFrame(sceneId, channelId, picture);
}

void OpenglImageManager::setChannelHide(int sceneId, int channelId, bool hidden)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->setChannelHide(sceneId, channelId, hidden);
}

void OpenglImageManager::merge2Images(int sceneId, int channelId, const _merge_img_param &param)
{
    QMutexLocker lock(&managerMutex);
    if (!m_registry)
        return;
    if (ImageFilters *channel = m_registry->findChannelFilters(sceneId, channelId))
        channel->queueTransition(param);
}

void OpenglImageManager::merge2Images(int sceneId, const _merge_img_param &param)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->merge2Images(sceneId, param);
}

bool OpenglImageManager::getMerged2Images(int sceneId, QImage &picture)
{
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->getMerged2Images(sceneId, picture);
}

void OpenglImageManager::addSceneImageFilter(int sceneId, ImageFilterType kind, void *value)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->addSceneImageFilter(sceneId, kind, value);
}

void OpenglImageManager::setSceneFilterParas(int sceneId, ImageFilterType kind, FilterParaType code, void *value)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->setSceneFilterParas(sceneId, kind, code, value);
}

void OpenglImageManager::removeSceneImageFilter(int sceneId, ImageFilterType kind)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->removeSceneImageFilter(sceneId, kind);
}

void OpenglImageManager::clearSceneFrame(int sceneId)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->clearSceneFrame(sceneId);
}

void OpenglImageManager::mergeImages(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                                     const QColor &background, const QImage &drawingLayer,
                                     const QImage &secondPicture)
{
    VyoImageRenderLog::Scope scope("merge.request", this, sceneId, -1);
    scope.mark("manager.lock.begin", 0);
    QMutexLocker lock(&managerMutex);
    scope.mark("manager.lock.acquired", 0);
    if (m_registry)
        m_registry->mergeImages(sceneId, layers, width, height, background, drawingLayer, secondPicture);
}

bool OpenglImageManager::getMergeImg(int sceneId, QImage &picture)
{
    VyoImageRenderLog::Scope scope("merge.fetch", this, sceneId, -1);
    scope.mark("manager.lock.begin", 0);
    QMutexLocker lock(&managerMutex);
    scope.mark("manager.lock.acquired", 0);
    return m_registry && m_registry->getMergeImg(sceneId, picture);
}

bool OpenglImageManager::waitMergeImg(int sceneId, QImage &picture, int timeoutMs)
{
    std::shared_ptr<SceneMergeNotice> notice;
    quint64 newest = 0;
    {
        QMutexLocker lock(&managerMutex);
        if (!m_registry || !m_registry->mergeNotice(sceneId, notice, newest))
            return false;
    }
    notice->waitHandled(newest, timeoutMs);
    return getMergeImg(sceneId, picture);
}

bool OpenglImageManager::getSrcChannelImgs(int sceneId, QList<_channel_ani_param> &pictures)
{
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->getSrcChannelImgs(sceneId, pictures);
}

void OpenglImageManager::transBgr2Yuv(int sceneId, int width, int height, OutFormat format)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->transBgr2Yuv(sceneId, width, height, format);
}

std::shared_ptr<const SharedNv12Frame> OpenglImageManager::yuvFrame(int sceneId, qint64 after)
{
    QMutexLocker lock(&managerMutex);
    return m_registry ? m_registry->yuvFrame(sceneId, after) : nullptr;
}

void OpenglImageManager::getYuvFrame(int sceneId, uchar *buffer, int width, int height)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->getYuvFrame(sceneId, buffer, width, height);
}

bool OpenglImageManager::getOutputYuv(int sceneId, uchar *buffer, int &width, int &height)
{
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->getOutputYuv(sceneId, buffer, width, height);
}

void OpenglImageManager::startGenRecordFrame(int sceneId, bool generate, bool second)
{
    Q_UNUSED(sceneId)
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->startGenRecordFrame(generate, second);
}

void OpenglImageManager::stopGenRecordFrame(int sceneId)
{
    Q_UNUSED(sceneId)
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->stopGenRecordFrame();
}

bool OpenglImageManager::getOutputBgr(int sceneId, QImage &picture)
{
    Q_UNUSED(sceneId)
    QMutexLocker lock(&managerMutex);
    return m_registry && m_registry->getOutputBgr(picture);
}

void OpenglImageManager::setRecordFrameSink(RecordFrameSink sink)
{
    QMutexLocker lock(&managerMutex);
    if (m_registry)
        m_registry->setRecordFrameSink(std::move(sink));
}

void OpenglImageManager::setChannelFilterParas(int sceneId, int channelId, ImageFilterType kind, FilterParaType code,
                                               void *value)
{
    QMutexLocker lock(&managerMutex);
    if (ImageFilters *channel = m_registry ? m_registry->findChannelFilters(sceneId, channelId) : nullptr)
        channel->setFilterParas(kind, code, value);
}

void OpenglImageManager::addChannelImageFilter(int sceneId, int channelId, ImageFilterType kind, void *value)
{
    QMutexLocker lock(&managerMutex);
    if (ImageFilters *channel = m_registry ? m_registry->findChannelFilters(sceneId, channelId) : nullptr)
        channel->addFilterWithParams(kind, value);
}

void OpenglImageManager::removeChannelImageFilter(int sceneId, int channelId, ImageFilterType kind)
{
    QMutexLocker lock(&managerMutex);
    if (ImageFilters *channel = m_registry ? m_registry->findChannelFilters(sceneId, channelId) : nullptr)
        channel->removeFilter(kind);
}

void OpenglImageManager::resetChannelFilters(int sceneId, int channelId)
{
    QMutexLocker lock(&managerMutex);
    if (ImageFilters *channel = m_registry ? m_registry->findChannelFilters(sceneId, channelId) : nullptr)
        channel->removeAllFilters();
}

bool OpenglImageManager::getChannelFilterParas(int sceneId, int channelId, ImageFilterType kind,
                                               std::map<std::string, double> &parameters)
{
    QMutexLocker lock(&managerMutex);
    ImageFilters *channel = m_registry ? m_registry->findChannelFilters(sceneId, channelId) : nullptr;
    return channel && channel->filterParameters(kind, parameters);
}
