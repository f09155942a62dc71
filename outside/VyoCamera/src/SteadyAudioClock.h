#pragma once

#include "AudioClock.h"

#include <QElapsedTimer>

// The engine's audio clock: the steady clock, from the engine's start.
class SteadyAudioClock : public AudioClock
{
public:
    SteadyAudioClock();

    qint64 nowUs() const override;
    void waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                   const std::function<bool()> &done) override;

private:
    QElapsedTimer m_clock;
};
