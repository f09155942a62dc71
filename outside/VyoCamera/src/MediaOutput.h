#pragma once

#include <QString>

struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;
struct AVPacket;

// An ordinary MP4 file with its index at the front, written by the cut and
// join: stream 0 video, stream 1 (when there is one) sound, each copied from
// an input or fed by an encoder. Opened with the protocol whitelist "file" on
// a plain path; a file that is not completed is removed.
class MediaOutput
{
public:
    MediaOutput() = default;
    ~MediaOutput();
    MediaOutput(const MediaOutput &) = delete;
    MediaOutput &operator=(const MediaOutput &) = delete;

    void addStream(const AVCodecParameters *parameters);
    void addStream(const AVCodecContext *encoder);
    bool open(const QString &path);
    // Timestamps in microseconds from the file's start.
    bool write(AVPacket *packet, int stream, qint64 ptsUs, qint64 dtsUs, qint64 durationUs);
    // Writes the index; false (and the file removed) when that fails.
    bool close();

private:
    bool ensureContext();

    AVFormatContext *m_format = nullptr;
    QString m_path;
    bool m_headerWritten = false;
    bool m_closed = false;
};
