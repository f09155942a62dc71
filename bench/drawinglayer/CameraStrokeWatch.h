#pragma once

#include <QObject>
#include <QPoint>

#include <atomic>
#include <functional>
#include <thread>

// Reads the virtual-camera queue as a camera client does, on a thread of its
// own polling every few milliseconds, and tells the main thread the first
// time a frame shows pure red at the awaited point.
class CameraStrokeWatch
{
public:
    // seen runs on the main thread (through context) with the number of the
    // awaited point and the steady clock's time of the frame's arrival (ns).
    CameraStrokeWatch(QObject *context, std::function<void(int number, qint64 arrivedNs)> seen);
    ~CameraStrokeWatch();
    CameraStrokeWatch(const CameraStrokeWatch &) = delete;
    CameraStrokeWatch &operator=(const CameraStrokeWatch &) = delete;

    // Main thread: waits for red at point from now on, under that number.
    void await(int number, const QPoint &point);
    static qint64 nowNs();

private:
    void read();

    QObject *m_context;
    std::function<void(int, qint64)> m_seen;
    std::atomic<int> m_number{-1};
    std::atomic<int> m_x{0};
    std::atomic<int> m_y{0};
    std::atomic<bool> m_stop{false};
    std::thread m_reader;   // last: starts once the rest is built
};
