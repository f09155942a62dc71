#pragma once

#include "CameraSource.h"
#include "StopSignal.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

struct AVCodecContext;
struct AVDictionary;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwsContext;

// A camera read through FFmpeg: a V4L2 node through libavdevice, an RTSP
// stream through libavformat, or a local video file played in a loop at its
// own frame rate. A file is opened once, non-blocking, and checked to be a
// plain file through the descriptor FFmpeg then reads: the path is never
// opened again, so nothing put in its place can block. Decoded pictures are converted and scaled to RGB888 with
// swscale. Every blocking FFmpeg call is bounded by the interrupt callback,
// which checks the stop signal and, for streams, a deadline.
class FfmpegCameraSource : public CameraSource
{
public:
    static std::unique_ptr<CameraSource> v4l2(const QString &node, QSize size, int fps);
    static std::unique_ptr<CameraSource> stream(const QByteArray &address, int queueFrames, int patienceMs);
    static std::unique_ptr<FfmpegCameraSource> file(const QString &path);
    ~FfmpegCameraSource() override;

    // Pictures of a file larger than this (in pixels) are refused before
    // anything is decoded: 3840 x 2160.
    static constexpr qint64 kMaxFilePixels = 3840 * 2160;

    bool open() override;
    ReadResult read(const FrameRequest &request, QImage *frame) override;
    void interrupt() override;
    // Why the last open() of a file failed, for the presenter; empty when
    // it opened.
    QString failure() const { return m_failure; }

private:
    enum class Kind { V4l2, Stream, File };

    FfmpegCameraSource(Kind kind, const QByteArray &url, const QString &logName);

    bool openV4l2();
    bool openStream();
    bool openFile();
    // Opens the named path once and keeps the descriptor when it is a plain
    // file; false with the reason otherwise.
    bool openFileOnce();
    // Logs and keeps the reason; always false.
    bool fail(const QString &reason);
    // Back to the file's start at its end: the container is opened again on
    // the kept descriptor, as seeking back gives no picture in some (MPEG-TS,
    // raw H.264). False when the pass gave no picture or the file cannot be
    // read again.
    bool rewind();
    // Holds a file's picture until it is due at the file's rate.
    bool waitForDue();
    bool openInput(const char *inputFormat, AVDictionary **options);
    bool openDecoder();
    // Reads one packet and feeds it to the decoder when it is video. Frame
    // means a packet was read and decoding may go on.
    ReadResult feedDecoder();
    ReadResult convert(const FrameRequest &request, QImage *frame);
    void armDeadline(qint64 ms);
    // Frees the demuxer and the decoder; a file's descriptor stays.
    void closeInput();
    void close();
    static int interruptCallback(void *opaque);
    static int readFile(void *opaque, uint8_t *buffer, int size);
    static int64_t seekFile(void *opaque, int64_t offset, int whence);

    const Kind m_kind;
    const QByteArray m_url;
    const QString m_logName;
    QSize m_askedSize;
    int m_fps = 0;
    int m_queueFrames = 0;
    int m_patienceMs = 0;
    QString m_failure;
    qint64 m_periodUs = 0;
    qint64 m_nextDueUs = 0;
    int m_picturesThisPass = 0;

    int m_fd = -1;
    AVIOContext *m_io = nullptr;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_decoder = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_decoded = nullptr;
    SwsContext *m_scaler = nullptr;
    // What the scaler was made for.
    struct ScalerInput
    {
        QSize native;
        QSize size;
        int format = -1;
        bool fullRange = false;
        bool operator==(const ScalerInput &other) const
        {
            return native == other.native && size == other.size && format == other.format
                && fullRange == other.fullRange;
        }
    };
    ScalerInput m_scalerInput;
    int m_streamIndex = -1;

    StopSignal m_stop;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = -1;
};
