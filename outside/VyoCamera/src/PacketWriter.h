#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;
struct AVPacket;

// Where one output of the recorder goes.
struct OutputTarget
{
    enum class Kind { File, Push };
    Kind kind = Kind::File;
    QByteArray url;      // "file:" + an absolute path, or an rtmp(s) address
    QString logName;     // the form logs may show
    QString channelId;   // the push channel; empty for a file or a single address
};

// One output (an MP4 file or one push connection) written on a thread of its
// own from a queue of encoded packets, so a slow disk or a server that stops
// reading holds up nothing else. Every blocking FFmpeg call is interruptible:
// abandon() ends the writer at once. Stream 0 is video, stream 1 sound.
class PacketWriter
{
public:
    struct Events
    {
        std::function<void()> started;       // the header went out; writer thread
        std::function<void(int)> failed;     // once, with a _VyoCameraError; writer thread
    };

    PacketWriter(const OutputTarget &target, const AVCodecContext *video, const AVCodecContext *audio,
                 Events events);
    ~PacketWriter();
    PacketWriter(const PacketWriter &) = delete;
    PacketWriter &operator=(const PacketWriter &) = delete;

    const OutputTarget &target() const { return m_target; }
    void start();
    // Queues a reference to the packet; ignored once finishing or failed.
    void write(const AVPacket *packet, int stream);
    // Writes what is queued, then the trailer, and closes.
    void finish();
    // Interrupts the writer; what is queued is dropped.
    void abandon();
    // true when the writer thread ended within `ms`.
    bool waitEnded(int ms);
    bool hasFailed() const { return m_failed; }
    bool isStreaming() const { return m_started && !m_failed; }
    qint64 bytesWritten() const { return m_bytes; }

private:
    void run();
    int open();
    int writeQueued();
    void fail(int code);
    static int interruptCallback(void *opaque);

    const OutputTarget m_target;
    const Events m_events;
    AVCodecParameters *m_parameters[2] = {nullptr, nullptr};
    int m_timeBases[2][2] = {};
    AVFormatContext *m_format = nullptr;
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_endedWake;
    std::deque<std::pair<AVPacket *, int>> m_queue;   // guarded by m_mutex
    qint64 m_queuedBytes = 0;                          // guarded by m_mutex
    bool m_finishing = false;                          // guarded by m_mutex
    bool m_ended = false;                              // guarded by m_mutex

    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_started{false};
    std::atomic<qint64> m_bytes{0};
};
