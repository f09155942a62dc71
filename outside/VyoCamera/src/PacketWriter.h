#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
// abandon() ends the writer at once. A call the system itself holds (an open
// or a write to a stalled network folder) is not: the destructor then waits
// EndWaitMs, leaves the thread with what it owns and reports nothing more.
// Stream 0 is video, stream 1 sound.
class PacketWriter
{
public:
    static constexpr int EndWaitMs = 2000;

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

    const OutputTarget &target() const;
    void start();
    // Queues a reference to the packet; ignored once finishing or failed.
    void write(const AVPacket *packet, int stream);
    // Writes what is queued, then the trailer, and closes.
    void finish();
    // Interrupts the writer; what is queued is dropped.
    void abandon();
    // true when the writer thread ended within `ms`.
    bool waitEnded(int ms);
    bool hasFailed() const;
    bool isStreaming() const;
    qint64 bytesWritten() const;

private:
    // Everything the writer thread touches; it may outlive the writer.
    class Core;
    std::shared_ptr<Core> m_core;
    std::thread m_thread;
};
