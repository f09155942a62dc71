/*
 * Publishes NV12 frames from several scene workers through one process-wide queue at a paced rate.
 * The picture that reaches the slot supplies only the size and the occasion; the pixels come from
 * the engine by scene id, through the maker that publishShared calls once a queue exists, the size
 * fits and the frame is due. The queue, the pacer and the last written frame sit in one
 * QueueOwner, whose lock publishShared holds except while it sleeps. Once releaseSharedQueue has
 * run, later pictures find no queue and are dropped.
 */
#include "VirtualCamWorker.h"

#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamBridgeStarter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamUsageTracker.h"
#include "studiodesk/startertask/StarterTaskManager.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

constexpr int kWorkerFallbackFps = 15;
constexpr int kMinConsumerNameLength = 4;
constexpr char kDroppedLine[] = "AAAAA---bits is null or g_pvq.get() is null";

// The frame queue of the process: made by the first picture of any worker
// and kept until the process ends. A failed creation leaves it empty, so the
// next picture tries again.
struct QueueOwner
{
    QMutex mutex;
    video_queue *queue = nullptr;
    // Tells a queue that is gone for good from one not made yet, as both have a null pointer.
    bool released = false;
    // The last creation result, kept so that makeQueue logs changes only.
    VirtualCamQueueRefusal refusal = VirtualCamQueueRefusal::None;
    VirtualCamPacer pacer;
    // The frame written last, so the next write takes the one after it.
    int lastScene = -1;
    // Means something only together with lastScene, as publishShared uses it just for that scene.
    qint64 lastNumber = -1;
};

QueueOwner &queueOwner()
{
    static QueueOwner owner;
    return owner;
}

// Runs inside the tracker's lock, and on the slot's path inside the queue owner's lock too, so
// nothing called from here may publish a frame or count one.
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
    // exchange returns the former value, so a single caller in the process sees false and logs,
    // even when several workers get here together.
    if (!logged.exchange(true))
        qWarning() << "[VirtualCamWorker::frameRate] frame rate" << fps << "taken as" << kWorkerFallbackFps;
    return kWorkerFallbackFps;
}

// Any frame the engine does not fill would publish a slot nobody wrote.
bool engineFillsSize(int width, int height)
{
    // By the rule in the warning below, a 1366x768 picture is turned away, since 1366 is not a
    // multiple of 4.
    if (isNv12FrameSize(width, height))
        return true;
    static std::atomic_bool logged{false};
    if (!logged.exchange(true))
        qWarning().nospace() << "[VirtualCamWorker::output] picture " << width << "x" << height
                             << " not written: needs a width that is a multiple of 4 and an even height";
    return false;
}

// Called with the owner's lock held; the object is opened without blocking.
void makeQueue(QueueOwner &owner, int fps)
{
    VirtualCamQueueRefusal refusal = VirtualCamQueueRefusal::None;
    owner.queue = createVirtualCamQueue(VirtualCamQueueLayout::kCapacityWidth,
                                        VirtualCamQueueLayout::kCapacityHeight, virtualCamFrameInterval(fps), &refusal);
    // Every picture retries a failed creation, so the same refusal twice in a row stays silent. A
    // first creation that leaves the refusal at None logs nothing either; "made" is written after
    // an earlier refusal.
    if (refusal == owner.refusal)
        return;
    owner.refusal = refusal;
    const QString name = virtualCamQueueName();
    if (owner.queue)
        qInfo().noquote() << "[VirtualCamQueue::create]" << name << "made";
    else
        qWarning().noquote() << "[VirtualCamQueue::create]" << name << virtualCamRefusalText(refusal);
}

} // namespace

VirtualCamWorker::VirtualCamWorker()
    : QObject(nullptr)
{
}

VirtualCamWorker::Written VirtualCamWorker::publishShared(int fps, int sceneId, int width, int height,
                                                          const FrameMaker &make, VirtualCamPacer::Writer writer)
{
    QueueOwner &owner = queueOwner();
    QMutexLocker lock(&owner.mutex);
    if (!owner.queue && !owner.released) {
        makeQueue(owner, fps);
        if (owner.queue)
            VirtualCamBridgeStarter::queueMade(QSize(width, height));
    }
    if (!owner.queue)
        return Written::NoQueue;
    // Asked before the wait and the conversion, so a size the queue does not take costs neither.
    if (!virtualCamQueueTakes(owner.queue, width, height, VirtualCamQueueLayout::Nv12))
        return Written::Refused;
    // Another writer may write while this one waits: the wait is asked again.
    for (qint64 wait = owner.pacer.waitBeforeWrite(writer, fps); wait != 0;
         wait = owner.pacer.waitBeforeWrite(writer, fps)) {
        if (wait == VirtualCamPacer::kSkip)
            return Written::Paced;
        // The lock is let go for the sleep so that other writers and releaseSharedQueue are not
        // held up. The queue may be released meanwhile, hence the second look at the pointer after
        // relocking.
        lock.unlock();
        owner.pacer.sleep(wait);
        lock.relock();
        if (!owner.queue)
            return Written::NoQueue;
    }
    // A number counts only within its scene: after frame 41 of scene 3, scene 3 is asked for the
    // one after 41 and scene 5 gets -1.
    const std::shared_ptr<const SharedNv12Frame> frame = make(owner.lastScene == sceneId ? owner.lastNumber : -1);
    if (!frame)
        return Written::Refused;
    // A frame of another size would leave the slot as it was.
    const auto copy = [&](unsigned char *frameData, qint64) { return frame->copyTo(frameData, width, height); };
    if (!virtualCamQueuePublish(owner.queue, width, height, VirtualCamQueueLayout::Nv12, copy))
        return Written::Refused;
    // Reached only after a successful publish. A refused frame leaves the pacer and the last
    // number alone, so the scene's next call asks after the same number again.
    owner.pacer.written();
    owner.lastScene = sceneId;
    owner.lastNumber = frame->number();
    return Written::Published;
}

void VirtualCamWorker::usePacingClock(const VirtualCamPacer::Clock &now, const VirtualCamPacer::Sleep &sleep)
{
    QueueOwner &owner = queueOwner();
    QMutexLocker lock(&owner.mutex);
    owner.pacer = VirtualCamPacer(now, sleep);
}

void VirtualCamWorker::releaseSharedQueue()
{
    QueueOwner &owner = queueOwner();
    QMutexLocker lock(&owner.mutex);
    // Set even when no queue was ever made, so a picture that arrives during the exit cannot
    // create one.
    owner.released = true;
    releaseVirtualCamQueue(owner.queue);
    owner.queue = nullptr;
}

void VirtualCamWorker::noteDropped(bool dropped)
{
    if (dropped && !m_dropping)
        qInfo("%s", kDroppedLine);
    m_dropping = dropped;
}

void VirtualCamWorker::slot_virtualCamOutPut(QImage sourceImg, int iResolutionWidth, int iResolutionHeight,
                                             int iFps, int iSceneID)
{
    Q_UNUSED(iResolutionWidth)
    Q_UNUSED(iResolutionHeight)
    m_fps = iFps;
    m_sceneId = iSceneID;
    // This copy shares the pixels and keeps them alive while bits is in use; constBits does not
    // detach them and gives null for a null image.
    const QImage picture = sourceImg;
    const unsigned char *bits = picture.constBits();
    if (!bits) {
        noteDropped(true);
        return;
    }
    const int width = picture.width();
    const int height = picture.height();
    if (!engineFillsSize(width, height))
        return;
    const QImage::Format format = picture.format();
    // The lambda captures by reference, which holds because publishShared runs it on this thread
    // before returning.
    const Written written = publishShared(m_fps, m_sceneId, width, height, [&](qint64 after) {
        return openglTransBgr2Yuv(bits, width, height, format, after);
    });
    // Only a missing queue counts as dropping. A paced or refused frame ends the run, so the line
    // is logged again when the queue is next missing.
    noteDropped(written == Written::NoQueue);
}

// Relies on m_fps and m_sceneId, which the slot sets beforehand. As the maker of publishShared it
// runs for due frames only, so frames left out by the pacing do not enter the usage count.
std::shared_ptr<const SharedNv12Frame> VirtualCamWorker::openglTransBgr2Yuv(const unsigned char *bits,
                                                                            const int &width, const int &height,
                                                                            QImage::Format format, qint64 after)
{
    Q_UNUSED(bits)
    Q_UNUSED(format)
    writersUsage().countFrame(usableFps(m_fps));
    OpenglImageManager *engine = OpenglImageManager::instance();
    // Converts first, so that the fetch below can find the frame made from this call.
    engine->transBgr2Yuv(m_sceneId, width, height, OUT_NV12);
    return engine->yuvFrame(m_sceneId, after);
}
