#pragma once

#include "recordmanager/RecordFrameSource.h"

#include <QColor>
#include <QImage>
#include <QMutex>

#include <atomic>

// Stands in for the image-effects engine behind the recording controller:
// every fetch hands out a new BGR frame of the given size. With a painter,
// the frame carries its number; without, a plain colour changes each frame.
// Fetches may fail on demand.
class SyntheticRecordSource : public RecordFrameSource
{
public:
    using Painter = QImage (*)(int number, QSize size);

    explicit SyntheticRecordSource(QSize size = QSize(1280, 720), Painter painter = nullptr)
        : m_size(size)
        , m_painter(painter)
    {
    }

    void start(int) override { ++m_starts; }
    void stop(int) override { ++m_stops; }

    bool fetch(int, QImage &picture) override
    {
        if (m_failFetches)
            return false;
        const int number = m_fetched++;
        if (m_painter) {
            picture = m_painter(number, m_size).convertToFormat(QImage::Format_BGR888);
            return true;
        }
        picture = QImage(m_size, QImage::Format_BGR888);
        picture.fill(QColor::fromHsv(number % 360, 200, 200));
        return true;
    }

    int fetched() const { return m_fetched; }
    int starts() const { return m_starts; }
    int stops() const { return m_stops; }
    void setFailFetches(bool fail) { m_failFetches = fail; }

private:
    const QSize m_size;
    const Painter m_painter;
    std::atomic<int> m_fetched{0};
    std::atomic<int> m_starts{0};
    std::atomic<int> m_stops{0};
    std::atomic<bool> m_failFetches{false};
};
