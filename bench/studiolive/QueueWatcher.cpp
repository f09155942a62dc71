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

// The luma of the area's pixels, row after row.
std::vector<unsigned char> lumaOf(const std::vector<unsigned char> &frame, const QRect &area)
{
    std::vector<unsigned char> part;
    part.reserve(size_t(area.width()) * size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto row = frame.begin() + y * kReadWidth;
        part.insert(part.end(), row + area.left(), row + area.right() + 1);
    }
    return part;
}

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
    if (counting) {
        m_changes = 0;
        m_areaChanges = 0;
    }
    m_counting = counting;
}

void QueueWatcher::setArea(const QRectF &area)
{
    QMutexLocker lock(&m_lock);
    m_area = area;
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
        QRect area;
        {
            QMutexLocker lock(&m_lock);
            m_size = QSize(width, height);
            area = QRectF(m_area.x() * kReadWidth, m_area.y() * kReadHeight, m_area.width() * kReadWidth,
                          m_area.height() * kReadHeight)
                       .toRect();
        }
        // The luma plane comes first.
        if (hasLast && m_counting && picturesDiffer(last.data(), frame.data(), kReadWidth, kReadHeight))
            ++m_changes;
        if (hasLast && m_counting && !area.isEmpty()
            && picturesDiffer(lumaOf(last, area).data(), lumaOf(frame, area).data(), area.width(), area.height()))
            ++m_areaChanges;
        last.swap(frame);
        hasLast = true;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        m_cpuNs = qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    if (queue)
        closeVirtualCamQueue(queue);
}
