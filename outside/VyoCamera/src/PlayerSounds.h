#pragma once

#include "SoundAligner.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <mutex>

class SampleFifo;

// The studio's players in one recording, each its own source: two videos that
// play at once are mixed, not laid one after the other. A player is placed
// where the sound device plays it, on the audio clock, so it keeps in step
// with the picture however late the mixer looks; of one that was playing
// before the recording's start, what plays from the start on. A player quiet
// for a while (paused, removed) is dropped and placed afresh when it sounds
// again.
class PlayerSounds
{
public:
    PlayerSounds();
    ~PlayerSounds();
    PlayerSounds(const PlayerSounds &) = delete;
    PlayerSounds &operator=(const PlayerSounds &) = delete;

    // A player's sound, which starts playing at playsAtUs on the audio clock.
    // The players' playback threads.
    void deliver(int source, const float *samples, int frames, qint64 playsAtUs);

    // The rest on the session thread. clock: the position the session looks
    // at, which is nowUs on the audio clock (the time it was read at, not
    // the time of the call); mixed: how far the mixer has written.
    void observe(qint64 clock, qint64 nowUs, qint64 mixed);
    void mixInto(float *mix, qint64 from, int count);

private:
    struct Feed
    {
        std::shared_ptr<SampleFifo> fifo;
        qint64 runStartUs = 0;   // when what waits in fifo starts playing
    };

    std::mutex m_mutex;
    std::map<int, Feed> m_feeds;   // guarded by m_mutex
    std::map<int, std::unique_ptr<SoundAligner>> m_aligners;
};
