#pragma once

#include <QtAV/AVPlayer.h>

#include <QMutex>
#include <QPointer>

#include <atomic>
#include <functional>

namespace QtAV {

class AVDemuxThread;
class AudioFrame;
class VideoFrame;

// The player's state, shared with its threads. Plain fields belong to the player's thread;
// atomics and the mutex-guarded parts are read by the demux and decoding threads.
class AVPlayerPrivate
{
public:
    explicit AVPlayerPrivate(AVPlayer *player);
    ~AVPlayerPrivate();

    // Runs fn on the player's thread, unless that session has been stopped by then.
    void post(int session, std::function<void()> fn);

    // Player's thread.
    bool startSession();
    void stopSession();
    void setMediaStatus(MediaStatus status);
    void fail(const AVError &error);
    void finishAtEnd();

    // Decoding threads.
    void runFilters(Statistics *statistics, AudioFrame *frame);
    void runFilters(Statistics *statistics, VideoFrame *frame);
    void render(const VideoFrame &frame);
    // Whether the reader took the picture due at seconds; true without one.
    bool pictureShown(qreal seconds) const;
    Statistics updateStatistics(const std::function<void(Statistics &)> &change);
    qint64 stopPositionMs() const;

    AVPlayer *const q;
    QString file;
    QVariantHash formatOptions;
    std::atomic<qint64> startPosition{0};
    std::atomic<qint64> stopPosition{std::numeric_limits<qint64>::max()};
    std::atomic_int repeatMax{0};
    std::atomic_int currentRepeat{0};
    std::atomic<qint64> interruptTimeout{30000};
    std::atomic_bool interruptOnTimeout{true};
    std::atomic_int seekType{AccurateSeek};
    std::atomic_int mediaEndAction{MediaEndAction_Default};
    BufferMode bufferMode = BufferPackets;
    qint64 bufferValue = 0;

    AVClock *clock = nullptr;
    AudioOutput *audio = nullptr;

    QMutex rendererMutex;
    VideoRenderer *renderer = nullptr;

    mutable QMutex filterMutex;
    QList<Filter *> audioFilters;
    QList<Filter *> videoFilters;
    std::function<bool(qreal)> firstPictureShown;   // guarded by filterMutex

    mutable QMutex statisticsMutex;
    Statistics statistics;

    MediaStatus status = NoMedia;
    bool loaded = false;
    bool playing = false;
    // play() was asked for and neither stop() nor the end came: a later load() plays.
    bool playRequested = false;
    bool paused = false;
    qint64 duration = 0;
    std::atomic<qint64> position{0};
    // The serial whose first picture (or, without one, sound) set the clock:
    // the other stream waits for it, so neither goes out on a clock still
    // standing where the seek put it.
    std::atomic_int anchoredSerial{-1};

    int session = 0;
    AVDemuxThread *demux = nullptr;
};

} // namespace QtAV
