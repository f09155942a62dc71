#pragma once

#include "CanvasTick.h"

#include <QImage>

#include <atomic>

class CMediaType;
class PlayerAVRecorder;

// A playing video's road to the recorder, the canvas and the scene in one:
// the canvas tick takes the shown source's pictures and the newest goes to
// the recorder on every tick (the last one again while none is shown),
// stamped on the audio clock as the scene's recording feed stamps what it
// composed. Made, switched and stopped on the test's thread.
class VideoRecordingFeed
{
public:
    VideoRecordingFeed(CMediaType &source, PlayerAVRecorder &recorder);
    VideoRecordingFeed(const VideoRecordingFeed &) = delete;
    VideoRecordingFeed &operator=(const VideoRecordingFeed &) = delete;

    // The area shows another source from the next tick on (none for null).
    void show(CMediaType *source) { m_tick.show(source); }
    void stop() { m_tick.stop(); }
    // Ticks that handed a picture over.
    int fed() const { return m_fed; }

private:
    // The tick's thread.
    void feed(const QImage &picture, bool taken);

    PlayerAVRecorder &m_recorder;
    std::atomic<int> m_fed{0};
    QImage m_shown;     // the tick's thread
    CanvasTick m_tick;  // last: its thread feeds the members above
};
