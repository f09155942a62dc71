#pragma once

#include <QImage>

#include <atomic>
#include <thread>

class CMediaType;
class PlayerAVRecorder;

// A playing video's road to the recorder, the canvas and the scene in one:
// a 30 fps tick on a thread of its own takes the media source's pictures as
// the canvas tick does and hands the newest to the recorder on every tick,
// stamped on the audio clock as the scene's recording feed stamps what it
// composed. Made and stopped on the test's thread.
class VideoRecordingFeed
{
public:
    VideoRecordingFeed(CMediaType &source, PlayerAVRecorder &recorder);
    ~VideoRecordingFeed();
    VideoRecordingFeed(const VideoRecordingFeed &) = delete;
    VideoRecordingFeed &operator=(const VideoRecordingFeed &) = delete;

    void stop();
    // Ticks that handed a picture over.
    int fed() const { return m_fed; }

private:
    // The feed's own thread.
    void run();

    CMediaType &m_source;
    PlayerAVRecorder &m_recorder;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_fed{0};
    std::thread m_thread;
};
