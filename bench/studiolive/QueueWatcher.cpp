#include "QueueWatcher.h"

#include "PictureChange.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QMutexLocker>

#include <chrono>
#include <vector>

#include <time.h>

namespace {

// Scaled down as a small client would: enough to tell frames apart.
constexpr int kReadWidth = 320;
constexpr int kReadHeight = 180;
constexpr auto kPollPeriod = std::chrono::milliseconds(4);

} // namespace

QueueWatcher::QueueWatcher()
    : m_reader([this] { read(); })
{
}

QueueWatcher::~QueueWatcher()
{
    m_stop = true;
    m_reader.join();
}

void QueueWatcher::setCounting(bool counting)
{
    if (counting)
        m_changes = 0;
    m_counting = counting;
}

QSize QueueWatcher::frameSize() const
{
    QMutexLocker lock(&m_lock);
    return m_size;
}

void QueueWatcher::read()
{
    const size_t frameBytes = size_t(kReadWidth) * kReadHeight * 3 / 2;
    std::vector<unsigned char> frame(frameBytes);
    std::vector<unsigned char> last(frameBytes);
    bool hasLast = false;
    video_queue *queue = nullptr;
    while (!m_stop) {
        std::this_thread::sleep_for(kPollPeriod);
        if (!queue)
            queue = openVirtualCamQueue();
        int width = 0;
        int height = 0;
        if (!queue || virtualCamQueueCheckReady(queue) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueGetFormat(queue, &width, &height, nullptr) || width <= 0 || height <= 0)
            continue;
        const VirtualCamFrameConverter converter(VirtualCamFrameConverter::Nv12, kReadWidth, kReadHeight, width,
                                                 height);
        if (!virtualCamQueueRead(queue, converter, frame.data(), nullptr))
            continue;
        {
            QMutexLocker lock(&m_lock);
            m_size = QSize(width, height);
        }
        // The luma plane comes first.
        if (hasLast && m_counting && picturesDiffer(last.data(), frame.data(), kReadWidth, kReadHeight))
            ++m_changes;
        last.swap(frame);
        hasLast = true;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        m_cpuNs = qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    if (queue)
        closeVirtualCamQueue(queue);
}
