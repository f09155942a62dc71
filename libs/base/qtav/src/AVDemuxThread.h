#pragma once

#include "QtAV/Demuxer.h"
#include "PacketQueue.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

struct AVPacket;

namespace QtAV {

class AVDecodeThread;
class AVPlayerPrivate;

// One playback session: opens the media, then (once started) reads packets into the audio
// and video queues, carries out seeks, the time range and repeats, and owns the decoders.
class AVDemuxThread : public QThread
{
    Q_OBJECT
public:
    AVDemuxThread(AVPlayerPrivate *player, int session);
    // Stops and joins this thread and the decoding threads.
    ~AVDemuxThread() override;

    void requestStart();
    // The session thread has handed the media's tracks to the player's
    // listeners; decoding waits for it, so that what they set up from the
    // tracks (a rotation) applies from the first frame. Session thread.
    void mediaInfoDelivered();
    void requestSeek(qint64 ms);
    void abort();

protected:
    void run() override;

private:
    bool openMedia();
    void publishMediaInfo();
    bool waitForStart();
    bool startDecoders();
    void demuxLoop();
    void route(AVPacket *packet);
    bool isBeyondStop(const AVPacket *packet) const;
    // At the end of the data: true to go on reading (repeat or a new seek).
    bool finishOrRepeat();
    bool waitForDrain();
    // On a decoding thread, once it has played an end marker out.
    void decoderDrained();
    bool waitForSeek();
    // Flushes the queues and moves the clock; false when the input cannot seek.
    bool seekTo(qint64 ms, bool notify);
    qint64 takeSeekRequest();
    void postReadError(int ffmpegError);
    void postFailure(const AVError &error);

    AVPlayerPrivate *const d;
    const int m_session;
    Demuxer m_demuxer;
    std::unique_ptr<PacketQueue> m_videoQueue;
    std::unique_ptr<PacketQueue> m_audioQueue;
    std::unique_ptr<AVDecodeThread> m_video;
    std::unique_ptr<AVDecodeThread> m_audio;
    int m_masterStream = -1;
    int m_serial = 0;

    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_startRequested = false;
    bool m_mediaInfoDelivered = false;
    qint64 m_seekRequest = -1;
    // A seek waits to be taken: a put into a full queue gives up for it, as
    // a paused decoder empties nothing.
    std::atomic_bool m_seekPending{false};
    std::atomic_bool m_aborted{false};
};

} // namespace QtAV
