#pragma once

#include "MicrophoneHub.h"
#include "PlaybackHub.h"
#include "SinkList.h"
#include "SoundServer.h"
#include "SteadyAudioClock.h"

#include <atomic>

// What the engine's parts share in one process, owned by the media manager:
// the audio clock every recorder stamps with, the shared microphone capture,
// the recorded players' sound, the sound server and who listens for a change
// of the default output.
class EngineContext
{
public:
    explicit EngineContext(SoundServer::Callbacks soundCallbacks);

    // Microseconds on the audio clock; any thread.
    qint64 nowUs() const;
    AudioClock &clock() const { return *m_clock; }
    // Another clock in place of the steady one (nullptr: the steady one
    // again), while nothing records; it outlives every recorder started on it.
    void setClock(AudioClock *clock);
    MicrophoneHub &microphones() { return m_microphones; }
    PlaybackHub &playback() { return m_playback; }
    // A new player's own id on the playback hub; any thread.
    int newPlaybackSource() { return ++m_lastPlaybackSource; }
    SoundServer &soundServer() { return m_soundServer; }

    // Told on libpulse's thread when the default output changed.
    SinkList<> &outputListeners() { return m_outputListeners; }

private:
    SteadyAudioClock m_steadyClock;
    std::atomic<AudioClock *> m_clock{&m_steadyClock};
    MicrophoneHub m_microphones;
    PlaybackHub m_playback;
    std::atomic<int> m_lastPlaybackSource{0};
    SinkList<> m_outputListeners;
    SoundServer m_soundServer;   // last: its callbacks reach the members above
};
