#pragma once

#include "PacketWriter.h"
#include "PresetLadder.h"
#include "RecorderProfile.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AudioClock;
class AudioEncoder;
class EngineContext;
class RecorderSound;
class VideoEncoder;
struct AVFrame;

struct SessionSetup
{
    const RecorderProfile *profile = nullptr;
    VideoEngine engine = VideoEngine::Software;
    bool systemAudio = false;
    QVector<OutputTarget> outputs;
};

// What a session reports; called on the session's or a writer's thread.
struct SessionEvents
{
    std::function<void()> recordStarted;
    std::function<void(const QImage &)> firstFrame;
    std::function<void(int)> failed;
    std::function<void()> closed;
    std::function<void(const QString &)> pushStarted;
    std::function<void(const QString &, int)> pushFailed;
    std::function<void(int, int)> pushing;
    std::function<void()> captureLost;
    std::function<void()> openFailed;
    std::function<void()> micDataMissing;
    std::function<void()> outputChanged;
};

// One start of the recorder: encodes the frames and the sound on a thread of
// its own and hands the packets to its outputs (one file, or one writer per
// push channel). Time comes from the audio clock: frame slot n spans
// [first + n/fps, first + (n+1)/fps); a frame stamped with the time it was
// composed for takes the slot nearest that time (see stampedFrameSlot); one
// without takes the slot after the last frame's, within a quarter of a
// second before its arrival and two slots after (see frameSlot); the newer
// of two in one slot wins and an empty slot repeats the previous frame, so
// the video has the profile's constant rate
// and keeps in step with the sound. The video starts at the first frame's
// slot; the sound from the session's start, the file's start times keeping
// the two in step. The encoder runs that quarter second
// behind the clock, so frames a stalled thread hands over together each keep
// a slot of their own. The session's thread and the encoder's own run nicer
// than the studio's: frames wait for them, while the decoder and the merge
// that make the frames keep the CPU they need on shared cores. closed is
// reported exactly once after a successful
// start, within a bounded time of a stop or a failure.
class RecorderSession
{
public:
    RecorderSession(EngineContext &engine, SessionEvents events);
    ~RecorderSession();
    RecorderSession(const RecorderSession &) = delete;
    RecorderSession &operator=(const RecorderSession &) = delete;

    // 0, or the _VyoCameraError that kept it from starting (nothing was
    // written and nothing will be reported).
    int start(const SessionSetup &setup);
    // Any thread. madeUs: the time on the audio clock the frame was composed
    // for, or -1 for now; its slot follows from that time. nv12: the same
    // frame already converted, which the encoder copies when it has the
    // profile's size; the frame may then be null.
    void addFrame(const QImage &frame, qint64 madeUs, std::shared_ptr<const AVFrame> nv12 = {});
    void stop();
    void setFirstVideoUs(qint64 us);
    qint64 firstVideoUs() const { return m_firstUs; }
    bool hasEnded() const { return m_ended; }
    // Reports nothing more; the destructor then ends the session at once.
    void detach();
    // The slot of a frame that arrived in slot arrived, the one before it
    // having taken lastSlot: the next slot, up to lateSlots before its arrival
    // (a frame held up, or one of a burst after a stall) and two after it (a
    // frame a little early), never further; the first frame the slot before
    // its arrival.
    static qint64 frameSlot(qint64 arrived, qint64 lastSlot, qint64 lateSlots);
    // The slot of a frame stamped with the time it was composed for, made
    // slots after the first slot's start, the one before it having taken
    // lastSlot: the nearest to that time, else the next free one while it
    // starts less than a slot after that time; past that, lastSlot (the
    // newer wins).
    static qint64 stampedFrameSlot(double made, qint64 lastSlot);
    // Whether the frame before, made at lastMade, goes back to the free slot
    // before its own (lastSlot) when a frame made at made is nearest that
    // slot: it passed over that one (its tick came late) and each frame keeps
    // within its time so, rather than every later one landing a slot after
    // its time. The slots before the piece's first frame (firstSlot) are no
    // part of its video: that one passed over none.
    static bool earlierGoesBack(double made, qint64 lastSlot, double lastMade, qint64 firstSlot);
    // How far behind its arrival a frame may still take a slot: the encoder
    // runs this many slots behind the clock.
    static qint64 lateSlots(int fps);

    // The frames waiting for the encoder hold at most two seconds of the
    // profile's pictures, in bytes as many as its pictures take in the
    // studio's 24-bit form. The walk from the best preset to the fastest
    // needs that much at 1080p; a picture larger than the profile's, or of
    // 32 bits, counts for more, so the memory stays bounded whatever comes;
    // the scene's NV12 frame counts for its own half, and the first frame
    // waiting also for its picture, which its report wants; the frames
    // behind it wait without theirs. A frame past
    // the bound is given up when it comes, never one already waiting, and
    // the log says so.
    static constexpr int kMaxWaitingSeconds = 2;
    static qint64 maxWaitingBytes(const RecorderProfile &profile);

private:
    // Writer threads.
    void writerFailed(const OutputTarget &target, int code);
    void writerStarted(const OutputTarget &target);
    // Any thread.
    qint64 slotAt(qint64 us) const;
    // Where us falls, in slots from the first slot's start.
    double slotPosition(qint64 us) const;
    qint64 slotStartUs(qint64 slot) const;
    // Where the encoder stops on the clock's time now.
    qint64 encodeUntilUs(qint64 now) const;
    // A frame waiting for its slot: the picture, or the NV12 frame standing
    // for it, or both for the first one waiting before the first frame has
    // been taken (its report wants the picture).
    struct WaitingFrame
    {
        QImage picture;
        std::shared_ptr<const AVFrame> nv12;
        qint64 bytes() const;
        bool isNull() const { return picture.isNull() && !nv12; }
    };

    // The session thread, from here on.
    void run();
    WaitingFrame takeFrame(qint64 slot);
    bool setPicture(const WaitingFrame &frame);
    // Moves the frame before back a slot (see earlierGoesBack); called with
    // m_mutex held; any thread.
    bool stepBackEarlier(double made);
    // The slot of the oldest frame waiting, or -1.
    qint64 firstWaitingSlot() const;
    // Whether a frame of that many bytes still fits beside those waiting;
    // called with m_mutex held.
    bool hasRoomFor(qint64 bytes) const;
    bool encodeVideoUntil(qint64 us, bool lastSlot);
    // Before each frame after the first: at a key frame, the preset the last
    // second's encoding time allows; between them, a faster one when the
    // encoder fell far behind the clock.
    bool choosePreset(bool keyFrame);
    // The sound mixed so far; final: all of it up to us.
    bool encodeSound(qint64 us, bool final);
    qint64 soundFrameAt(qint64 us) const;
    void reportProgress(qint64 now);
    int finish(qint64 stopUs);
    void endWriters();
    void releaseEncoding();
    bool distribute(AVPacket *packet, int stream);
    template<typename... Args, typename... Values>
    void report(const std::function<void(Args...)> &event, Values &&...values) const;

    EngineContext &m_engine;
    // The engine's clock at the start: the session's time to its end.
    AudioClock &m_clock;
    const SessionEvents m_events;
    SessionSetup m_setup;
    std::unique_ptr<VideoEncoder> m_video;
    std::unique_ptr<AudioEncoder> m_audio;
    std::vector<std::unique_ptr<PacketWriter>> m_writers;
    std::unique_ptr<RecorderSound> m_sound;
    int m_outputListener = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<qint64, WaitingFrame> m_frames;   // by slot; guarded by m_mutex
    qint64 m_waitingBytes = 0;           // of m_frames; guarded by m_mutex
    qint64 m_mostWaitingBytes = 0;       // guarded by m_mutex
    size_t m_mostWaitingFrames = 0;      // guarded by m_mutex
    qint64 m_lastFrameSlot = -1;         // guarded by m_mutex
    double m_lastFrameMade = 0;          // that frame's stamp, in slots; guarded by m_mutex
    qint64 m_firstFrameSlot = -1;        // the piece's first frame's; guarded by m_mutex
    bool m_takingFrames = true;          // guarded by m_mutex
    bool m_firstFrameTaken = false;      // guarded by m_mutex
    bool m_stopping = false;             // guarded by m_mutex
    qint64 m_stopUs = 0;                 // guarded by m_mutex
    int m_framesGivenUp = 0;             // guarded by m_mutex
    int m_framesRefused = 0;             // of those, no room when they came; guarded by m_mutex
    int m_failure = 0;                   // guarded by m_mutex

    std::atomic<qint64> m_firstUs{0};
    std::atomic<bool> m_slotsStarted{false};
    std::atomic<bool> m_recordStarted{false};
    std::atomic<bool> m_outputChanged{false};
    std::atomic<bool> m_detached{false};
    std::atomic<bool> m_ended{false};

    // The slot the encoder takes next; written by the session thread.
    std::atomic<qint64> m_encodingSlot{0};
    // Session thread only.
    qint64 m_nextSlot = 0;
    qint64 m_keyFrameSlot = -1;   // the current encoder's first frame, a key frame
    PresetLadder m_presets;
    bool m_firstFrameReported = false;
    int m_slotsRepeated = 0;   // showing the frame before again
    int m_presetChanges = 0;
    bool m_presetsRefused = false;   // a step wrote other headers: the ladder holds
    qint64 m_progressAtUs = 0;
    qint64 m_progressBytes = 0;
};
