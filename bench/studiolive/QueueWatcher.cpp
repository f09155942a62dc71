/*
 * Polls the virtual-camera queue on one thread, scales each frame to 320 x 180 and counts what
 * changed, while callers set areas and fetch results. read opens the queue once it can, then for
 * each frame passes the write counter and the stamp on to be counted and compares the picture with
 * the one before. m_lock guards the areas, stamps and write times; the change counts and flags
 * shared outside it are atomics. Results stay after counting stops, until the next start clears
 * them.
 */
#include "QueueWatcher.h"

#include "FrameStamp.h"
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
        // QRect's right and bottom are the last pixels inside, hence the + 1 here and the <=
        // above.
        part.insert(part.end(), row + area.left(), row + area.right() + 1);
    }
    return part;
}

// The least-squares slope of y over x; 0 for fewer than two points.
double slope(const std::vector<std::pair<double, double>> &points)
{
    if (points.size() < 2)
        return 0;
    double meanX = 0;
    double meanY = 0;
    for (const auto &[x, y] : points) {
        meanX += x;
        meanY += y;
    }
    meanX /= double(points.size());
    meanY /= double(points.size());
    double covariance = 0;
    double variance = 0;
    for (const auto &[x, y] : points) {
        covariance += (x - meanX) * (y - meanY);
        variance += (x - meanX) * (x - meanX);
    }
    // All x equal leaves no slope to tell, and the division would be by zero.
    return variance > 0 ? covariance / variance : 0;
}

} // namespace

QueueWatcher::QueueWatcher()
    : m_reader([this] { read(); })
{
}

QueueWatcher::~QueueWatcher()
{
    // The flag must be set before the join, which would otherwise wait for a loop that never ends.
    m_stop = true;
    m_reader.join();
}

void QueueWatcher::setCounting(bool counting)
{
    if (counting) {
        QMutexLocker lock(&m_lock);
        m_changes = 0;
        m_areaChanges = 0;
        m_stamps.clear();
        m_writes = 0;
        m_counterSeen = false;
        m_writeTimes.clear();
    }
    // Raised after the clearing, which would otherwise wipe what the reader had already counted.
    m_counting = counting;
}

void QueueWatcher::setStampArea(const QRectF &area)
{
    QMutexLocker lock(&m_lock);
    m_stampArea = area;
    m_stamps.clear();
}

QueueWatcher::Stamps QueueWatcher::stamps() const
{
    QMutexLocker lock(&m_lock);
    Stamps counted;
    counted.distinct = m_stamps.distinct();
    counted.played = m_stamps.played();
    counted.backwards = m_stamps.backwards();
    counted.writesPerSecond = slope(m_writeTimes);
    return counted;
}

// Called with m_lock held.
void QueueWatcher::countStamp(const std::vector<unsigned char> &frame)
{
    if (!m_stampArea.isEmpty())
        m_stamps.add(FrameStamp::readLuma(frame.data(), kReadWidth, kReadHeight, m_stampArea));
}

// Called with m_lock held: the writes between the first change of the
// counter seen and the last, over the time between them.
void QueueWatcher::countWrite(quint32 counter)
{
    const auto now = std::chrono::steady_clock::now();
    // The first counter only sets the origin. Counters 100, 101 and 103 leave two points, with 1
    // and 3 writes.
    if (!m_counterSeen) {
        m_counterSeen = true;
        m_lastCounter = counter;
        m_firstWrite = now;
        return;
    }
    if (counter == m_lastCounter)
        return;
    // Unsigned, so the difference holds across the counter's wrap: from 4294967295 to 1 is 2.
    m_writes += counter - m_lastCounter;
    m_lastCounter = counter;
    m_writeTimes.emplace_back(std::chrono::duration<double>(now - m_firstWrite).count(), double(m_writes));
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
    // NV12: 57600 bytes of luma, then half as many of chroma.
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
        // Taken before the frame is copied, so a write during the copy shows as a change at a
        // later poll.
        const quint32 counter = queue->header->writeCounter;
        if (!virtualCamQueueRead(queue, converter, frame.data(), nullptr))
            continue;
        QRect area;
        {
            QMutexLocker lock(&m_lock);
            m_size = QSize(width, height);
            if (m_counting) {
                countWrite(counter);
                countStamp(frame);
            }
            // Fractions to pixels: x 0.5 and width 0.5 become 160 and 160. The local copy lets the
            // comparisons below run without the lock.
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
        // The old buffer is reused for the next read. This is done also while not counting, so the
        // first counted picture is compared with the one read just before it.
        last.swap(frame);
        hasLast = true;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        m_cpuNs = qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    if (queue)
        closeVirtualCamQueue(queue);
}
