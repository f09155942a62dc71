#pragma once

#include <QImage>

#include <functional>
#include <memory>

class SharedNv12Frame;

// Where the recording controller gets the recorded scene's pictures: the
// image-effects engine in the studio (OpenglRecordFrameSource), a synthetic
// source in tests and benchmarks. Each picture the source makes goes to the
// sink once, as it is made, on the source's own thread, with the NV12 frame
// the scene made of it for the virtual camera when it made one, and how long
// before the call (agoMs) the tick it was composed for began: frames a
// stalled thread hands over together each keep their own time.
class RecordFrameSource
{
public:
    using Sink = std::function<void(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
                                    qint64 agoMs)>;

    virtual ~RecordFrameSource() = default;
    // Switches the scene's recording output on, into sink, or off.
    virtual void start(int sceneId, Sink sink) = 0;
    virtual void stop(int sceneId) = 0;
};
