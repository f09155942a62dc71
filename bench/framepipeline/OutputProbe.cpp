/*
 * Follows stamped camera frames to the preview and to the virtual-camera queue and records which
 * arrive and how late. onPreview runs by queued signal while the event loop is served, readCamera
 * polls on its own thread, and both hand what they read to note. note adds to a window only while
 * measuring is on and under m_lock; preview and camera return copies taken under the same lock.
 */
#include "OutputProbe.h"

#include "FrameStamp.h"
#include "PipelineClock.h"
#include "StampedCameraSource.h"

#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QMutexLocker>

#include <set>

#include <time.h>

namespace {

const QSize kOutput(1280, 720);
constexpr double kTickNs = 1e9 / 30;
// The reader scales the frame down as a small client would: enough for the
// stamp, little copying.
const QSize kReaderSize(320, 180);
constexpr auto kPollPeriod = std::chrono::milliseconds(4);

// How far a stamp is past a frame's number, stamps counting up modulo 2^16.
int stepFrom(int frame, int stamp)
{
    // The second modulo lifts a negative remainder: from 65535 to 0 the difference is -65535, and
    // adding 65536 gives a step of 1.
    return ((stamp - frame) % FrameStamp::kModulo + FrameStamp::kModulo) % FrameStamp::kModulo;
}

// A step back of less than half the modulo is a frame older than one shown
// before.
bool goesBack(int previous, int stamp)
{
    return previous >= 0 && stepFrom(previous, stamp) > FrameStamp::kModulo / 2;
}

bool reached(int stamp, int frame)
{
    // A later stamp counts too, up to half the modulo ahead, so a frame that was skipped does not
    // hold up the wait.
    return stamp >= 0 && !goesBack(frame, stamp);
}

}

OutputProbe::OutputProbe(OcuviGraphics::VyoGraphicsScene &canvas, const StampedCameraSource *camera)
    : m_canvas(canvas)
    , m_camera(camera)
    , m_reader([this] { readCamera(); })
{
    // Queued after the canvas's own connection, so the preview has the picture.
    QObject::connect(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage, &m_context,
                     [this] { onPreview(); }, Qt::QueuedConnection);
}

OutputProbe::~OutputProbe()
{
    QObject::disconnect(&m_canvas, nullptr, &m_context, nullptr);
    m_stop = true;
    // The reader uses the members until it returns, and destroying a std::thread that is still
    // joinable ends the program.
    m_reader.join();
}

int OutputProbe::cameraFramesMade() const
{
    return m_camera->made();
}

int OutputProbe::cameraFramesTaken(int first, int count) const
{
    int taken = 0;
    for (int frame = first; frame < first + count; ++frame)
        taken += m_camera->handedAt(frame % FrameStamp::kModulo) >= 0 ? 1 : 0;
    return taken;
}

int OutputWindow::carried(int first, int count) const
{
    // The set counts a repeated stamp once. With first 65530 and count 10, stamp 2 is 8 steps on
    // and belongs to the range.
    std::set<int> arrived;
    for (int stamp : stamps) {
        if (stepFrom(first, stamp) < count)
            arrived.insert(stamp);
    }
    return int(arrived.size());
}

bool OutputProbe::bothShowed(int frame) const
{
    return reached(m_previewStamp, frame) && reached(m_cameraStamp, frame);
}

OutputWindow OutputProbe::preview() const
{
    QMutexLocker lock(&m_lock);
    return m_preview;
}

OutputWindow OutputProbe::camera() const
{
    QMutexLocker lock(&m_lock);
    return m_queue;
}


void OutputProbe::note(OutputWindow &window, std::atomic<int> &last, int stamp, bool rightSize, qint64 now)
{
    // Each end's last stamp is written by its own thread only.
    const int previous = stamp >= 0 ? last.exchange(stamp) : last.load();
    const bool fresh = stamp >= 0 && previous != stamp;
    // The last stamp is updated before this check, so a frame already on show when measuring
    // starts is not counted as new.
    if (!m_measuring)
        return;
    const qint64 handed = fresh ? m_camera->handedAt(stamp) : -1;
    QMutexLocker lock(&m_lock);
    window.wrongSize += rightSize ? 0 : 1;
    // A repeated stamp also has handed at -1, so only a fresh one is called unreadable for it.
    if (stamp < 0 || (fresh && handed < 0)) {
        ++window.unreadable;
        return;
    }
    if (!fresh)
        return;
    window.backwards += goesBack(previous, stamp) ? 1 : 0;
    ++window.newFrames;
    window.stamps.push_back(stamp);
    // A frame seen 50 ms after it was handed out is 1.5 ticks late.
    window.latencyTicks.push_back(double(now - handed) / kTickNs);
}

void OutputProbe::onPreview()
{
    const qint64 now = pipelineClockNs();
    ++m_ticks;
    const OpenglPixmapItem *shown = m_canvas.showPixmapItem();
    const QImage picture = shown ? shown->currentImage() : QImage();
    const int stamp = FrameStamp::read(picture);
    // Must come before note, which replaces m_previewStamp with this stamp.
    m_previewFresh += stamp >= 0 && stamp != m_previewStamp ? 1 : 0;
    note(m_preview, m_previewStamp, stamp, picture.size() == kOutput, now);
}

void OutputProbe::readCamera()
{
    // One and a half bytes a pixel make 86400, of which readLuma takes the first 57600 as
    // brightness.
    std::vector<unsigned char> frame(size_t(kReaderSize.width()) * kReaderSize.height() * 3 / 2);
    video_queue *queue = nullptr;
    while (!m_stop) {
        std::this_thread::sleep_for(kPollPeriod);
        // The reader starts in the constructor, possibly before there is a queue, so opening is
        // tried again on each pass.
        if (!queue)
            queue = openVirtualCamQueue();
        int width = 0;
        int height = 0;
        if (!queue || virtualCamQueueCheckReady(queue) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueGetFormat(queue, &width, &height, nullptr) || width <= 0 || height <= 0)
            continue;
        const VirtualCamFrameConverter converter(0, kReaderSize.width(), kReaderSize.height(), width, height);
        if (!virtualCamQueueRead(queue, converter, frame.data(), nullptr))
            continue;
        const qint64 now = pipelineClockNs();
        const int stamp = FrameStamp::readLuma(frame.data(), kReaderSize.width(), kReaderSize.height());
        // The size judged is the queue's own, not the 320x180 the frame was scaled to.
        note(m_queue, m_cameraStamp, stamp, QSize(width, height) == kOutput, now);
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        m_readerCpuNs = qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    if (queue)
        closeVirtualCamQueue(queue);
}
