#pragma once

#include "studiodesk/recordmanager/RecordFrameSource.h"

#include <QColor>
#include <QImage>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <thread>

// Stands in for the image-effects engine behind the recording controller:
// while started, a thread of its own makes a new BGR frame of the given size
// 30 times a second and hands each to the sink once, as the engine's scene
// does. With a painter, the frame carries its number; without, a plain
// colour changes each frame. Stepped, it makes no thread: the test hands
// frames over itself, at the times it chooses.
class SyntheticRecordSource : public RecordFrameSource
{
public:
    using Painter = QImage (*)(int number, QSize size);

    explicit SyntheticRecordSource(QSize size = QSize(1280, 720), Painter painter = nullptr)
        : m_size(size)
        , m_painter(painter)
    {
    }
    ~SyntheticRecordSource() override { join(); }

    void start(int sceneId, Sink sink) override
    {
        join();
        ++m_starts;
        m_startedScene = sceneId;
        if (m_stepped) {
            QMutexLocker lock(&m_stepMutex);
            m_stepSink = sink;
            return;
        }
        m_running = true;
        m_thread = std::thread([this, sink] { produce(sink); });
    }
    void stop(int) override
    {
        ++m_stops;
        join();
        QMutexLocker lock(&m_stepMutex);
        m_stepSink = nullptr;
    }

    // For the next start.
    void setStepped(bool stepped) { m_stepped = stepped; }
    // Stepped and started: the next `count` frames to the sink at once, on
    // the calling thread, each composed for its own tick, the last for now.
    void offer(int count)
    {
        QMutexLocker lock(&m_stepMutex);
        for (int i = 0; i < count && m_stepSink; ++i) {
            m_stepSink(frame(m_offered), nullptr, (count - 1 - i) * 1000 / 30);
            ++m_offered;
        }
    }
    int offered() const { return m_offered; }
    int starts() const { return m_starts; }
    int stops() const { return m_stops; }
    // The engine scene of the last start.
    int startedScene() const { return m_startedScene; }

private:
    void join()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

    void produce(const Sink &sink)
    {
        const auto period = std::chrono::nanoseconds(1000000000 / 30);
        auto next = std::chrono::steady_clock::now();
        while (m_running) {
            std::this_thread::sleep_until(next);
            sink(frame(m_offered), nullptr, 0);
            ++m_offered;
            next += period;
        }
    }

    QImage frame(int number) const
    {
        if (m_painter)
            return m_painter(number, m_size).convertToFormat(QImage::Format_BGR888);
        QImage picture(m_size, QImage::Format_BGR888);
        picture.fill(QColor::fromHsv(number % 360, 200, 200));
        return picture;
    }

    const QSize m_size;
    const Painter m_painter;
    std::atomic<int> m_offered{0};
    std::atomic<int> m_starts{0};
    std::atomic<int> m_stops{0};
    std::atomic<int> m_startedScene{-1};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stepped{false};
    QMutex m_stepMutex;
    Sink m_stepSink;   // guarded by m_stepMutex
    std::thread m_thread;
};
