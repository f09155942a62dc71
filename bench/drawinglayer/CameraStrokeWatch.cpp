#include "CameraStrokeWatch.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QMetaObject>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

const int kWidth = 1280;
const int kHeight = 720;
const std::chrono::milliseconds kPollPeriod(2);
// Pure red in the queue's NV12 (Y, U, V), as the studio's converter writes it.
const int kRedY = 63;
const int kRedU = 102;
const int kRedV = 240;
const int kTolerance = 12;

bool near(unsigned char value, int expected)
{
    return std::abs(int(value) - expected) <= kTolerance;
}

bool redAt(const std::vector<unsigned char> &frame, int x, int y)
{
    const size_t chroma = size_t(kWidth) * kHeight + size_t(y / 2) * kWidth + size_t(x / 2) * 2;
    return near(frame[size_t(y) * kWidth + x], kRedY) && near(frame[chroma], kRedU) && near(frame[chroma + 1], kRedV);
}

} // namespace

CameraStrokeWatch::CameraStrokeWatch(QObject *context, std::function<void(int, qint64)> seen)
    : m_context(context)
    , m_seen(std::move(seen))
    , m_reader([this] { read(); })
{
}

CameraStrokeWatch::~CameraStrokeWatch()
{
    m_stop = true;
    m_reader.join();
}

qint64 CameraStrokeWatch::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CameraStrokeWatch::await(int number, const QPoint &point)
{
    m_x = qBound(0, point.x(), kWidth - 1);
    m_y = qBound(0, point.y(), kHeight - 1);
    m_number = number;
}

void CameraStrokeWatch::read()
{
    std::vector<unsigned char> frame(size_t(kWidth) * kHeight * 3 / 2);
    video_queue *queue = nullptr;
    while (!m_stop) {
        std::this_thread::sleep_for(kPollPeriod);
        const int number = m_number.load();
        if (number < 0)
            continue;
        if (!queue)
            queue = openVirtualCamQueue();
        int width = 0;
        int height = 0;
        if (!queue || virtualCamQueueCheckReady(queue) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueGetFormat(queue, &width, &height, nullptr) || width <= 0 || height <= 0)
            continue;
        const VirtualCamFrameConverter converter(0, kWidth, kHeight, width, height);
        if (!virtualCamQueueRead(queue, converter, frame.data(), nullptr) || !redAt(frame, m_x, m_y))
            continue;
        const qint64 arrived = nowNs();
        // Told once a point.
        int expected = number;
        if (!m_number.compare_exchange_strong(expected, -1))
            continue;
        QMetaObject::invokeMethod(m_context, [this, number, arrived] { m_seen(number, arrived); },
                                  Qt::QueuedConnection);
    }
    if (queue)
        closeVirtualCamQueue(queue);
}
