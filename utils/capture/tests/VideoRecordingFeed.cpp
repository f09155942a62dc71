#include "VideoRecordingFeed.h"

#include "CMediaType.h"
#include "PlayerAVRecorder.h"
#include "VyoExternalMediaManager.h"

#include <chrono>

VideoRecordingFeed::VideoRecordingFeed(CMediaType &source, PlayerAVRecorder &recorder)
    : m_source(source)
    , m_recorder(recorder)
    , m_thread([this] { run(); })
{
}

VideoRecordingFeed::~VideoRecordingFeed()
{
    stop();
}

void VideoRecordingFeed::stop()
{
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
}

void VideoRecordingFeed::run()
{
    const auto period = std::chrono::nanoseconds(1000000000 / 30);
    auto next = std::chrono::steady_clock::now();
    QImage shown;
    while (m_running) {
        QImage taken;
        if (m_source.takeImg(taken) && taken.cacheKey() != CMediaType::waitingImage().cacheKey())
            shown = taken;
        if (!shown.isNull()) {
            m_recorder.updateSrcImage(shown, VyoExternalMediaManager::instance()->getAudioRecorderMS());
            ++m_fed;
        }
        next += period;
        std::this_thread::sleep_until(next);
    }
}
