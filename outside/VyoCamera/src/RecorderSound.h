#pragma once

#include "PlayerSounds.h"
#include "SoundAligner.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class AudioCapture;
class EngineContext;
class SampleFifo;

// The sound of one recorder session: the open microphone, the system sound
// when asked for, and the studio's own players (those the recorded monitor
// does not carry already), each kept in step with
// the session's clock (in 48 kHz frames from its start) and mixed. The mixer
// runs a little behind the clock and waits, a bounded time, for a source
// that delivers in blocks, so every sample of a source that delivers reaches
// the piece. Made on the starting thread; the rest on the session thread.
class RecorderSound
{
public:
    struct Events
    {
        std::function<void()> captureLost;   // the microphone went away (its capture thread)
        std::function<void()> stopped;       // the open microphone stopped delivering; once a stop
        std::function<void()> openFailed;    // the system sound cannot be recorded
    };

    RecorderSound(EngineContext &engine, bool systemAudio, Events events);
    ~RecorderSound();
    RecorderSound(const RecorderSound &) = delete;
    RecorderSound &operator=(const RecorderSound &) = delete;

    // (Re)opens the system sound when asked for; a failure is reported.
    void openSystemSound(qint64 clock);
    // Mixes what is ready up to the clock (all of it when final) and returns
    // how many frames are in samples(). clockUs: the audio clock's time the
    // clock stands for; it may have moved on since (the pictures were
    // encoded first): the players' sound is placed by that pair, a capture's
    // by the time it is read.
    int mix(qint64 clock, qint64 clockUs, bool final);
    const float *samples() const { return m_mix.data(); }
    // Takes what arrived and answers how far every source the mixer waits
    // for has its sound.
    qint64 settle(qint64 clock, qint64 clockUs);

private:
    void observe(qint64 clock, qint64 clockUs);
    void checkMicrophone(qint64 clock);

    EngineContext &m_engine;
    const Events m_events;
    const bool m_systemAudio;

    std::shared_ptr<SampleFifo> m_microphoneFifo;
    std::shared_ptr<SampleFifo> m_systemFifo;
    int m_microphoneTap = 0;
    int m_playbackTap = 0;
    std::unique_ptr<AudioCapture> m_systemCapture;
    // Read by the players' threads: their sound the monitor carries already.
    std::atomic<bool> m_recordingSystem{false};

    SoundAligner m_microphone;
    std::unique_ptr<SoundAligner> m_system;
    PlayerSounds m_players;
    qint64 m_mixed = 0;
    bool m_stopReported = false;
    qint64 m_microphoneOpenSince = -1;
    std::vector<float> m_mix;
};
