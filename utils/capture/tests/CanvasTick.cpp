#include "CanvasTick.h"

#include "CMediaType.h"

#include <algorithm>
#include <chrono>

CanvasTick::CanvasTick(Shown shown, CMediaType *source)
    : m_shown(std::move(shown))
    , m_source(source)
    , m_thread([this] { run(); })
{
}

CanvasTick::~CanvasTick()
{
    stop();
}

void CanvasTick::show(CMediaType *source)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_source = source;
}

void CanvasTick::stop()
{
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
}

void CanvasTick::run()
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1000000000 / 30);
    auto next = Clock::now();
    while (m_running) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            QImage picture;
            const bool taken = m_source && m_source->takeImg(picture)
                && picture.cacheKey() != CMediaType::waitingImage().cacheKey();
            m_shown(m_source, picture, taken);
        }
        next = std::max(next + period, Clock::now() - kMadeUpTicks * period);
        std::this_thread::sleep_until(next);
    }
}
