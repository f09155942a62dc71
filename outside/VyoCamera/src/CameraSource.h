#pragma once

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cmath>

// How the device thread wants the next frame delivered.
struct FrameRequest
{
    double scale = 1.0;
    // The channel's output size; frames larger than it shrink to fit. Empty:
    // no bound.
    QSize bound;
    bool mirrored = false;

    // The delivered size of a frame that comes from the device at `native`.
    QSize sizeFor(QSize native) const
    {
        QSize size(std::max(1, int(std::lround(native.width() * scale))),
                   std::max(1, int(std::lround(native.height() * scale))));
        if (bound.isEmpty() || (size.width() <= bound.width() && size.height() <= bound.height()))
            return size;
        size.scale(bound, Qt::KeepAspectRatio);
        return size.expandedTo(QSize(1, 1));
    }
};

// A source of camera frames, opened and read on the device thread. Only
// interrupt() is called from elsewhere (the thread that stops the device).
class CameraSource
{
public:
    enum class ReadResult {
        Frame,   // *frame holds the next frame
        NoFrame, // nothing this time (stalled, or not ready yet); read again
        Error,   // the device stopped delivering; logged
        Stopped, // interrupted by interrupt()
    };

    virtual ~CameraSource() = default;

    // Logs why when it returns false.
    virtual bool open() = 0;
    // Waits for the next frame at most about one frame period, or until
    // interrupted.
    virtual ReadResult read(const FrameRequest &request, QImage *frame) = 0;
    // Makes a blocking open() or read() return soon. Any thread.
    virtual void interrupt() = 0;
};
