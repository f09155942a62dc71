#pragma once

#include <QtAV/AVError.h>

#include <QList>
#include <QString>
#include <QVariantHash>

#include <atomic>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace QtAV {

// One opened input: the format context, its best audio and video streams, and blocking I/O
// that gives up on abort() or after the interrupt timeout.
class Demuxer
{
public:
    Demuxer();
    ~Demuxer();
    Demuxer(const Demuxer &) = delete;
    Demuxer &operator=(const Demuxer &) = delete;

    void setInterruptTimeout(qint64 ms) { m_timeoutMs = ms; }
    // Off: the timeout no longer gives up blocking calls; abort() still does.
    void setInterruptOnTimeout(bool interrupt) { m_interruptOnTimeout = interrupt; }
    // Thread-safe: the blocking call in progress returns soon after.
    void abort() { m_aborted = true; }

    // options: FFmpeg's format and protocol options, e.g. "protocol_whitelist".
    bool open(const QString &url, const QVariantHash &options, AVError *error);
    void close();
    bool isOpen() const { return m_context != nullptr; }

    AVFormatContext *context() const { return m_context; }
    int videoStream() const { return m_videoStream; }
    int audioStream() const { return m_audioStream; }
    AVStream *stream(int index) const;
    // Null with *error set when the stream has no usable decoder.
    AVCodecContext *openDecoder(int index, AVError *error) const;

    // av_read_frame; timedOut() tells an interrupt by the timeout from an end or error.
    int read(AVPacket *packet);
    bool timedOut() const { return m_timedOut; }
    // Reads the next packet and drops it: its stream index, or -1 at the end, on an error or a
    // time-out. carriesData: the packet held bytes.
    int skipPacket(bool *carriesData);
    // To the key frame at or before ms (from the media's start).
    bool seek(qint64 ms);

    // Seconds from the media's start for a timestamp of stream index, NaN when unset.
    qreal seconds(int index, qint64 timestamp) const;
    qint64 durationMs() const;
    qint64 sizeBytes() const;
    // The input format's short name(s), e.g. "mp3" or "mov,mp4,m4a,3gp,3g2,mj2"; empty when closed.
    QString formatName() const;
    // Every audio stream's index, in stream order.
    QList<int> audioStreams() const;
    // Bits a second of the whole input as FFmpeg estimates it; 0 when unknown.
    qint64 bitRate() const;
    static int rotation(const AVStream *stream);
    // The address without its user info, query and fragment, fit for logs.
    static QString safeUrl(const QString &url);

private:
    static int interruptCallback(void *opaque);
    void armTimeout();

    AVFormatContext *m_context = nullptr;
    int m_videoStream = -1;
    int m_audioStream = -1;
    qint64 m_timeoutMs = 30000;
    bool m_interruptOnTimeout = true;
    std::atomic_bool m_aborted{false};
    std::atomic<qint64> m_deadline{0};
    bool m_timedOut = false;
};

} // namespace QtAV
