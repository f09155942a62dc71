#include "VirtualCamWorker.h"

#include "vyoimage/OpenglImageManager.h"
#include "VirtualCamQueue.h"
#include "VirtualCamUsageTracker.h"
#include "startertask/StarterTaskManager.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

constexpr int kFallbackFps = 15;
constexpr int kMinConsumerNameLength = 4;
constexpr char kDroppedLine[] = "AAAAA---bits is null or g_pvq.get() is null";

// The frame queue of the process: made by the first picture of any worker
// and kept until the process ends. A failed creation leaves it empty, so the
// next picture tries again.
struct QueueOwner
{
    QMutex mutex;
    video_queue *queue = nullptr;
};

QueueOwner &queueOwner()
{
    static QueueOwner owner;
    return owner;
}

void reportNewcomerTask(const QString &consumer)
{
    StarterTaskManager *tasks = StarterTaskManager::instance();
    if (!tasks->isConnectMeetingDone())
        tasks->reportUserUseVCam(consumer);
}

// Who uses the camera, one tracker for every worker of the process; the
// scene-switch page keeps its own.
VirtualCamUsageTracker &writersUsage()
{
    static VirtualCamUsageTracker tracker(VirtualCamUsageTracker::Report(), kMinConsumerNameLength,
                                          reportNewcomerTask);
    return tracker;
}

int usableFps(int fps)
{
    if (fps > 0)
        return fps;
    static std::atomic_bool logged{false};
    if (!logged.exchange(true))
        qWarning() << "[VirtualCamWorker::frameRate] frame rate" << fps << "taken as" << kFallbackFps;
    return kFallbackFps;
}

// Any frame the engine does not fill would publish a slot nobody wrote.
bool engineFillsSize(int width, int height)
{
    if (isNv12FrameSize(width, height))
        return true;
    static std::atomic_bool logged{false};
    if (!logged.exchange(true))
        qWarning().nospace() << "[VirtualCamWorker::output] picture " << width << "x" << height
                             << " not written: needs a width that is a multiple of 4 and an even height";
    return false;
}

} // namespace

VirtualCamWorker::VirtualCamWorker()
    : QObject(nullptr)
{
}

video_queue *VirtualCamWorker::sharedQueue(int fps)
{
    QueueOwner &owner = queueOwner();
    QMutexLocker lock(&owner.mutex);
    if (!owner.queue)
        owner.queue = createVirtualCamQueue(VirtualCamQueueLayout::kCapacityWidth,
                                            VirtualCamQueueLayout::kCapacityHeight, virtualCamFrameInterval(fps));
    return owner.queue;
}

void VirtualCamWorker::slot_virtualCamOutPut(QImage sourceImg, int iResolutionWidth, int iResolutionHeight,
                                             int iFps, int iSceneID)
{
    Q_UNUSED(iResolutionWidth)
    Q_UNUSED(iResolutionHeight)
    m_fps = iFps;
    m_sceneId = iSceneID;
    const QImage picture = sourceImg;
    const unsigned char *bits = picture.constBits();
    video_queue *queue = sharedQueue(m_fps);
    if (!bits || !queue) {
        qInfo("%s", kDroppedLine);
        return;
    }
    const int width = picture.width();
    const int height = picture.height();
    if (!engineFillsSize(width, height))
        return;
    const QImage::Format format = picture.format();
    virtualCamQueuePublish(queue, width, height, VirtualCamQueueLayout::Nv12,
                           [&](unsigned char *frameData, qint64) {
                               openglTransBgr2Yuv(frameData, bits, width, height, format);
                               return true;
                           });
}

void VirtualCamWorker::openglTransBgr2Yuv(unsigned char *destination, const unsigned char *bits, const int &width,
                                          const int &height, QImage::Format format)
{
    Q_UNUSED(bits)
    Q_UNUSED(format)
    writersUsage().countFrame(usableFps(m_fps));
    OpenglImageManager *engine = OpenglImageManager::instance();
    engine->transBgr2Yuv(m_sceneId, width, height, OUT_NV12);
    engine->getYuvFrame(m_sceneId, destination, width, height);
}
