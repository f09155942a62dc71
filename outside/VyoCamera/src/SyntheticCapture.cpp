#include "SyntheticCapture.h"
#include "MediaUnits.h"

#include <QElapsedTimer>

#include <cmath>
#include <vector>

namespace {

constexpr int kChunkMs = 10;
constexpr float kAmplitude = 0.5f;

} // namespace

SyntheticCapture::SyntheticCapture(double hertz, int blockMs, Sinks sinks)
    : m_hertz(hertz)
    , m_blockMs(blockMs > 0 ? blockMs : kChunkMs)
    , m_sinks(std::move(sinks))
{
    m_thread = std::thread([this] { run(); });
}

SyntheticCapture::~SyntheticCapture()
{
    m_stop.raise();
    m_thread.join();
}

void SyntheticCapture::run()
{
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    std::vector<float> chunk;
    const double step = 2 * M_PI * m_hertz / kSampleRate;
    while (m_stop.sleep(m_blockMs)) {
        const qint64 due = clock.nsecsElapsed() * kSampleRate / 1000000000;
        const int frames = int(due - sent);
        chunk.resize(size_t(frames) * 2);
        for (int i = 0; i < frames; ++i) {
            const float value = kAmplitude * float(std::sin(step * double(sent + i)));
            chunk[size_t(2 * i)] = value;
            chunk[size_t(2 * i + 1)] = value;
        }
        sent = due;
        if (frames > 0)
            m_sinks.samples(chunk.data(), frames);
    }
}
