#pragma once

#include "SinkList.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

// The sound the studio itself plays through recorded players, as 48 kHz
// stereo float frames, for every running recorder; source tells the players
// apart (EngineContext::newPlaybackSource), as each is mixed on its own.
// heard: the sound also went out to the default sound device, whose monitor
// a recorder of the system sound records already; aheadUs: how long until
// the device plays its first frame (the sound it holds yet), below 0 when it
// began playing that long ago. The hub keeps each player's latest second,
// stamped on the audio clock: a recorder that starts while a player plays
// gets it first, so the player's sound from the recording's start on is
// there at once, not from its next delivery. Any thread; the sinks run under
// the hub's lock, on the caller's thread, and must not call back into it.
class PlaybackHub
{
public:
    using Sink = std::function<void(int source, const float *samples, int frames, bool heard, qint64 aheadUs)>;
    static constexpr qint64 kRate = 48000;
    static constexpr qint64 kKeptFrames = kRate;

    // nowUs: the audio clock.
    explicit PlaybackHub(std::function<qint64()> nowUs);

    // A player's sound, as its device gets it; the players' playback threads.
    void deliver(int source, const float *samples, int frames, bool heard, qint64 aheadUs);
    // A player that goes away: nothing of it is handed on any more.
    void forget(int source);

    // Returns the sink's id for remove; the sink first gets what each player
    // played lately.
    int add(Sink sink);
    void remove(int id);

private:
    // A player's latest sound without a break.
    struct Recent
    {
        std::vector<float> samples;   // interleaved stereo
        qint64 endUs = 0;             // when its last frame has played
        bool heard = false;
    };

    const std::function<qint64()> m_nowUs;
    std::mutex m_mutex;
    std::map<int, Recent> m_recent;   // by source; guarded by m_mutex
    SinkList<int, const float *, int, bool, qint64> m_sinks;
};
