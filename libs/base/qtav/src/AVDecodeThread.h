#pragma once

#include "PacketQueue.h"

#include <QtAV/Statistics.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace QtAV {

class AVPlayerPrivate;

// Decodes one stream from its queue, runs the player's filters on each frame and hands
// it out (renderer or sound) when the master clock reaches it. Stops when the queue is
// aborted.
class AVDecodeThread : public QThread
{
    Q_OBJECT
public:
    enum Kind { Audio, Video };

    // Takes the codec context. master: this stream drives position and seekFinished.
    // drained runs on this thread each time an end marker has been played out.
    AVDecodeThread(Kind kind, AVPlayerPrivate *player, int session, const AVStream *stream,
                   const AVFormatContext *format, AVCodecContext *codec, PacketQueue *queue, bool master,
                   qreal startSeconds, std::function<void()> drained);
    ~AVDecodeThread() override;

    // The serial of the last end marker fully played out.
    int drainedSerial() const { return m_drainedSerial; }

protected:
    void run() override;

private:
    void flush(const PacketQueue::Item &item);
    void decode(const AVPacket *packet);
    void drain();
    void handleFrame(AVFrame *frame);
    void handleVideo(AVFrame *frame, qreal seconds);
    void handleAudio(AVFrame *frame, qreal seconds);
    qreal secondsOf(const AVFrame *frame);
    // The master's first frame after a flush sets the clock to its time.
    void anchorClock(qreal seconds);
    // With a reader of its own (AVPlayer::setFirstPictureShown), the clock
    // stands at the first picture's time until the reader took it.
    void holdClockUntilShown(qreal seconds);
    // Waits until the clock stands at most lead before seconds; false when a
    // flush or abort came first. The other stream waits for the master's anchor.
    bool reachedByClock(qreal seconds, qreal lead);
    bool isCurrent() const;
    void frameShown(qreal seconds);
    void finishSeek(qreal seconds);

    const Kind m_kind;
    AVPlayerPrivate *const d;
    const int m_session;
    AVCodecContext *m_codec;
    AVFrame *m_frame;
    PacketQueue *const m_queue;
    const bool m_master;
    qreal m_timeBase = 0;
    qreal m_startOffset = 0;
    qreal m_frameDuration = 0;
    qreal m_videoLead = 0;   // seconds of media a frame is handed over early

    int m_serial = 0;
    qreal m_dropBefore;
    bool m_anchorClock = true;
    bool m_notifySeek = false;
    qreal m_lastSeconds = -1;
    // Media time the last picture or sound handed over lasts until; -1
    // before any since the last flush.
    qreal m_shownUntil = -1;
    QElapsedTimer m_positionTimer;
    Statistics m_statistics;
    std::atomic_int m_drainedSerial{-1};
    const std::function<void()> m_drained;
};

} // namespace QtAV
