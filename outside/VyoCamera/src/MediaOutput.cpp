/*
 * Muxes ready packets into an MP4 file. Streams are added first, then open() writes the header,
 * write() takes the packets and close() writes the trailer. The destructor deletes the file unless
 * close() succeeded, so a job that stops half way leaves no partial file.
 */
#include "MediaOutput.h"
#include "MediaUnits.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

MediaOutput::~MediaOutput()
{
    if (!m_format)
        return;
    avio_closep(&m_format->pb);
    avformat_free_context(m_format);
    // m_path is set only once the file is open for writing, so an output that failed before that
    // deletes nothing.
    if (!m_closed && !m_path.isEmpty())
        QFile::remove(m_path);
}

bool MediaOutput::ensureContext()
{
    return m_format || avformat_alloc_output_context2(&m_format, nullptr, "mp4", nullptr) >= 0;
}

void MediaOutput::addStream(const AVCodecParameters *parameters)
{
    if (!ensureContext())
        return;
    AVStream *stream = avformat_new_stream(m_format, nullptr);
    avcodec_parameters_copy(stream->codecpar, parameters);
    // The tag belongs to the input's container and may not be valid in MP4; zero lets the muxer
    // choose its own.
    stream->codecpar->codec_tag = 0;
}

void MediaOutput::addStream(const AVCodecContext *encoder)
{
    if (!ensureContext())
        return;
    AVStream *stream = avformat_new_stream(m_format, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    if (encoder->codec_type == AVMEDIA_TYPE_VIDEO)
        stream->avg_frame_rate = encoder->framerate;
}

bool MediaOutput::open(const QString &path)
{
    if (!ensureContext() || m_format->nb_streams == 0)
        return false;
    AVDictionary *io = nullptr;
    av_dict_set(&io, "protocol_whitelist", "file", 0);
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int opened = avio_open2(&m_format->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &io);
    av_dict_free(&io);
    if (opened < 0)
        return false;
    // Moving the index to the front opens the file again, by these.
    m_format->url = av_strdup(url.constData());
    m_format->protocol_whitelist = av_strdup("file");
    m_path = path;
    AVDictionary *muxer = nullptr;
    av_dict_set(&muxer, "movflags", "+faststart", 0);
    m_headerWritten = avformat_write_header(m_format, &muxer) >= 0;
    av_dict_free(&muxer);
    return m_headerWritten;
}

bool MediaOutput::write(AVPacket *packet, int stream, qint64 ptsUs, qint64 dtsUs, qint64 durationUs)
{
    // Read back from the stream because writing the header may replace the time base asked for. At
    // 1/48000, 20000 us becomes 960.
    const AVRational timeBase = m_format->streams[stream]->time_base;
    packet->stream_index = stream;
    packet->pts = av_rescale_q(ptsUs, kMicroseconds, timeBase);
    packet->dts = av_rescale_q(dtsUs, kMicroseconds, timeBase);
    packet->duration = av_rescale_q(durationUs, kMicroseconds, timeBase);
    packet->pos = -1;
    // The muxer takes over the packet's data, and the packet is blank afterwards.
    return av_interleaved_write_frame(m_format, packet) >= 0;
}

bool MediaOutput::close()
{
    if (!m_headerWritten)
        return false;
    // A write that failed earlier may show only in the I/O error, so a good trailer alone isn't
    // enough.
    m_closed = av_write_trailer(m_format) >= 0 && m_format->pb->error >= 0;
    return m_closed;
}
