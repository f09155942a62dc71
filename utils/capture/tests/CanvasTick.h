#pragma once

#include <QImage>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class CMediaType;

// The studio's canvas tick for a test, as RefreshPixmapWorker runs it: on a
// thread of its own, at the frame times of 30 a second on the steady clock,
// the last few a late tick passed made up at once. Each tick takes the shown
// source's picture as the canvas does (each once, in order) and hands it to
// shown on the tick's thread: taken says whether it is a new one (the
// picture is null without a source). Made, switched and stopped on the
// test's thread.
class CanvasTick
{
public:
    using Shown = std::function<void(CMediaType *source, const QImage &picture, bool taken)>;

    explicit CanvasTick(Shown shown, CMediaType *source = nullptr);
    ~CanvasTick();
    CanvasTick(const CanvasTick &) = delete;
    CanvasTick &operator=(const CanvasTick &) = delete;

    // The ticks take this source's pictures from the next on (none for
    // null); returns once no tick reads the one before.
    void show(CMediaType *source);
    void stop();

private:
    // The tick's own thread.
    void run();

    static constexpr int kMadeUpTicks = 4;

    const Shown m_shown;
    std::mutex m_mutex;
    CMediaType *m_source;   // guarded by m_mutex
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};
