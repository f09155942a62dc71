#pragma once

#include "FrameHandOver.h"

#include <QtAV/AVPlayer.h>
#include <QtAV/LibAVFilterVideo.h>

#include <QImage>
#include <QReadWriteLock>

#include <atomic>
#include <vector>

// Turns the frames a player decodes into 32-bit RGB pictures that a source
// reads at any time: the newest for any reader, and each frame once, in
// order, for the canvas tick. The scaler writes the format the merge draws
// and uploads as it is, so a frame is converted once on its way. process() runs on the player's video thread and
// converts each frame straight into a picture nobody else holds any more, so
// steady playing allocates none; readers get implicitly shared copies, so
// reading copies no pixels.
class CVideoFrameFilter : public QtAV::LibAVFilterVideo
{
    Q_OBJECT

public:
    static constexpr qreal kNoClock = -1;
    // The player hands frames over ahead of its clock: they wait for the
    // tick, with room for those due while a tick is late. On cores another
    // program shares, a tick comes a few frame times late now and then and
    // the ticks after it make up for it (RefreshPixmapWorker): each waiting
    // frame is a whole picture, so no more wait than four frame times.
    static constexpr int kLateFrames = 4;
    static constexpr int kWaiting = QtAV::AVPlayer::kVideoFramesAhead + kLateFrames;
    static constexpr QImage::Format kPictureFormat = QImage::Format_RGB32;

    explicit CVideoFrameFilter(QObject *parent = nullptr);

    void process(QtAV::Statistics *statistics, QtAV::VideoFrame *frame) override;

    // The newest picture; null before the first.
    void getImage(QImage &out) const;
    // For the canvas tick: the oldest picture not yet taken, and true; false,
    // with the one taken last, when none waits. The player hands frames over
    // ahead of its clock: a paused player's clock (clockSeconds) keeps those
    // after it waiting, so the picture stays where the sound stopped. See
    // FrameHandOver. dueUs, when given, gets the taken picture's media time
    // (FrameHandOver::kAnyTime for a still).
    bool takeImage(QImage &out, qreal clockSeconds = kNoClock, qint64 *dueUs = nullptr);
    // Whether the picture of that media time waits for a tick that is there
    // (FrameHandOver::awaitsReader); any thread.
    bool awaitsTick(qreal seconds);
    // The largest output size; applies only when both are non-zero. Takes
    // effect from the next frame.
    void setOutputLimit(int width, int height);
    // Runs the libav filter graph (rotation) before converting.
    void setUseLibavFilter(bool use);
    // Shows the still instead of the next decoded frame; it is also the
    // next the tick takes.
    void setExtractedImage(const QImage &image);

    // The picture size for a w x h stream under the limit: the width bounded by
    // the limit, lowered to a multiple of 4, the height keeping the ratio.
    static QSize outputSize(int width, int height, int limitWidth, int limitHeight);

signals:
    void positionChanged(qint64 ms);

private:
    // The picture the frame went into, or null; called with m_lock held.
    const QImage *convert(const QtAV::VideoFrame &frame, const QSize &size);
    // The slot of a picture of that size that only this filter holds and
    // that is not the newest; -1 when none is. Called with m_lock held, as
    // place.
    int freeSlot(const QSize &size) const;
    // The slot the picture now fills: a new one while there is room.
    int place(const QImage &picture);
    // Lets go of the free pictures past kSpares: those a stall made for the
    // frames it held back go once the tick has taken them. Called with
    // m_lock held.
    void releaseSpares();
    void warnOnce(const char *message);

    // The frames waiting for the tick, the one it took last and a spare.
    static constexpr size_t kSlots = kWaiting + 2;
    // Free pictures kept for the next frames: steady playing frees one a
    // frame, a reader a little late another.
    static constexpr int kSpares = 2;
    friend class CVideoFrameFilterTestAccess;

    mutable QReadWriteLock m_lock;
    std::vector<QImage> m_slots;             // guarded by m_lock
    int m_newest = -1;                       // guarded by m_lock
    bool m_skipNextFrame = false;            // guarded by m_lock
    FrameHandOver m_handOver{kWaiting};      // taken after m_lock, never before
    std::atomic<bool> m_useLibavFilter{false};
    // Width in the high half, height in the low half: one read gives a
    // consistent pair.
    std::atomic<quint64> m_outputLimit{0};
    bool m_warned = false;                   // video thread only
};
