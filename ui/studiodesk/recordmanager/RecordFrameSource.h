#pragma once

#include <QImage>

// Where the recording controller gets the recorded scene's BGR pictures: the
// image-effects engine in the studio (OpenglRecordFrameSource), a synthetic
// source in tests and benchmarks. fetch() runs on the recorder thread and,
// for the last frame of a stop, on the main thread.
class RecordFrameSource
{
public:
    virtual ~RecordFrameSource() = default;
    // Switches the scene's BGR output on or off.
    virtual void start(int sceneId) = 0;
    virtual void stop(int sceneId) = 0;
    // The newest BGR picture; false when there is none.
    virtual bool fetch(int sceneId, QImage &picture) = 0;
};
