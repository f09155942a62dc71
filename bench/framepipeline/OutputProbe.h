#pragma once

#include <QMutex>
#include <QObject>
#include <QSize>

#include <atomic>
#include <thread>
#include <vector>

class StampedCameraSource;
namespace OcuviGraphics {
class VyoGraphicsScene;
}

// What reached one output while measuring: the camera frames that arrived
// for the first time and how many ticks after the tick that took them in.
struct OutputWindow
{
    int newFrames = 0;
    std::vector<double> latencyTicks;
    // Arrivals without a readable stamp, or of a frame never handed out.
    int unreadable = 0;
    // Arrivals whose picture was not 1280x720.
    int wrongSize = 0;
    // Arrivals of a frame older than one shown before.
    int backwards = 0;
    // The stamps of the new frames, in the order they arrived.
    std::vector<int> stamps;

    // How many of the frames numbered first to first + count - 1 arrived.
    int carried(int first, int count) const;
};

// Watches the two ends of a live scene: the picture the preview item shows
// after each tick (on the main thread, right after the canvas handed it on)
// and the frames in the virtual-camera queue, read like a 30 fps client does,
// on a thread of its own polling every few milliseconds.
class OutputProbe
{
public:
    OutputProbe(OcuviGraphics::VyoGraphicsScene &canvas, const StampedCameraSource *camera);
    ~OutputProbe();

    // Preview arrivals since the start: one per tick.
    int ticks() const { return m_ticks; }
    // Preview arrivals that showed a camera frame not shown before.
    int previewFreshFrames() const { return m_previewFresh; }
    bool previewShowedStamp() const { return m_previewStamp >= 0; }
    // The frames the camera-like source has made so far.
    int cameraFramesMade() const;
    // How many of the frames numbered first to first + count - 1 a tick
    // took into the engine.
    int cameraFramesTaken(int first, int count) const;
    bool cameraShowedStamp() const { return m_cameraStamp >= 0; }
    // Both ends showed that frame or a later one.
    bool bothShowed(int frame) const;

    void setMeasuring(bool measuring) { m_measuring = measuring; }
    OutputWindow preview() const;
    OutputWindow camera() const;
    // The CPU seconds the virtual-camera reader has used: a client of the
    // camera, which in the studio is another program.
    double readerCpuSeconds() const { return m_readerCpuNs / 1e9; }

private:
    void onPreview();
    void readCamera();
    void note(OutputWindow &window, std::atomic<int> &last, int stamp, bool rightSize, qint64 now);

    OcuviGraphics::VyoGraphicsScene &m_canvas;
    const StampedCameraSource *m_camera;
    QObject m_context;
    mutable QMutex m_lock;
    OutputWindow m_preview;   // guarded by m_lock
    OutputWindow m_queue;     // guarded by m_lock
    int m_ticks = 0;
    int m_previewFresh = 0;
    std::atomic<int> m_previewStamp{-1};
    std::atomic<int> m_cameraStamp{-1};
    std::atomic<bool> m_measuring{false};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_readerCpuNs{0};
    std::thread m_reader;   // last: starts once the rest is built
};
