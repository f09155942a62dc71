/*
 * Passes one awaited point at a time to a polling thread through atomics: await arms it, the first
 * red frame disarms it and queues the callback to the context's thread.
 */
#include "CameraStrokeWatch.h"

#include "CameraFrameProbe.h"

#include <QMetaObject>

#include <chrono>

namespace {

const int kWidth = 1280;
const int kHeight = 720;
const std::chrono::milliseconds kPollPeriod(2);
// Pure red in the queue's NV12 within this much, as the studio's converter
// writes it.
const int kTolerance = 12;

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
    // Calls already queued on the context outlive the join and use this object, so the owner must
    // remove them before events run again.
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
    // Stored last, so a reader that loads this number also sees its coordinates.
    m_number = number;
}

void CameraStrokeWatch::read()
{
    CameraFrameProbe camera(kTolerance, kWidth, kHeight);
    while (!m_stop) {
        std::this_thread::sleep_for(kPollPeriod);
        const int number = m_number.load();
        if (number < 0 || !camera.showsRedAt(QPoint(m_x, m_y)))
            continue;
        // Taken before queueing, so a busy main thread does not lengthen the latency.
        const qint64 arrived = nowNs();
        // Told once a point.
        int expected = number;
        // Fails if await set another number since the load, and the sighting is dropped.
        if (!m_number.compare_exchange_strong(expected, -1))
            continue;
        QMetaObject::invokeMethod(m_context, [this, number, arrived] { m_seen(number, arrived); },
                                  Qt::QueuedConnection);
    }
}
