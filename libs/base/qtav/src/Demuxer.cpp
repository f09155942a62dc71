#include "QtAV/Demuxer.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/log.h>
}

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <mutex>

namespace QtAV {

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// FFmpeg's own messages go to the Qt log, without the user info of addresses.
void logFromFFmpeg(void *context, int level, const char *format, va_list arguments)
{
    if (level > AV_LOG_WARNING)
        return;
    // A message can come in pieces; it is logged once its line is complete.
    thread_local int printPrefix = 1;
    thread_local QByteArray pending;
    char piece[1024] = {};
    av_log_format_line2(context, level, format, arguments, piece, sizeof(piece), &printPrefix);
    pending += piece;
    if (!pending.endsWith('\n') && pending.size() < 4096)
        return;
    static const QRegularExpression userInfo(QStringLiteral("://[^/\\s@]*@"));
    static const QRegularExpression queryOrFragment(QStringLiteral("(://[^\\s?#]*)[?#][^\\s'\"]*"));
    QString text = QString::fromUtf8(pending).trimmed();
    pending.clear();
    text.replace(userInfo, QStringLiteral("://"));
    text.replace(queryOrFragment, QStringLiteral("\\1"));
    if (!text.isEmpty())
        qDebug().noquote() << "ffmpeg:" << text;
}

// avformat wants a path or an URL; file: URLs become paths.
QByteArray inputName(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.isLocalFile())
        return parsed.toLocalFile().toUtf8();
    return url.toUtf8();
}

} // namespace

Demuxer::Demuxer()
{
    static std::once_flag networkInit;
    std::call_once(networkInit, [] {
        av_log_set_callback(&logFromFFmpeg);
        avformat_network_init();
    });
}

Demuxer::~Demuxer()
{
    close();
}

bool Demuxer::open(const QString &url, const QVariantHash &options, AVError *error)
{
    close();
    // Opening a FIFO or socket waits in the kernel, where no interrupt reaches.
    struct stat info = {};
    if (stat(inputName(url).constData(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
        *error = AVError(AVError::OpenError, QStringLiteral("%1 is no media file").arg(safeUrl(url)));
        return false;
    }
    m_context = avformat_alloc_context();
    m_context->interrupt_callback.callback = &Demuxer::interruptCallback;
    m_context->interrupt_callback.opaque = this;
    AVDictionary *dictionary = nullptr;
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        av_dict_set(&dictionary, it.key().toUtf8().constData(), it.value().toString().toUtf8().constData(), 0);
    armTimeout();
    int ret = avformat_open_input(&m_context, inputName(url).constData(), nullptr, &dictionary);
    av_dict_free(&dictionary);
    if (ret < 0) {
        m_context = nullptr; // freed by avformat_open_input
        *error = AVError(m_timedOut ? AVError::OpenTimedout : AVError::OpenError, safeUrl(url), ret);
        return false;
    }
    armTimeout();
    ret = avformat_find_stream_info(m_context, nullptr);
    if (ret < 0) {
        *error = AVError(m_timedOut ? AVError::OpenTimedout : AVError::FindStreamInfoError, safeUrl(url), ret);
        close();
        return false;
    }
    m_videoStream = av_find_best_stream(m_context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m_audioStream = av_find_best_stream(m_context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Cover art is a single picture, not a video to play.
    if (m_videoStream >= 0 && (m_context->streams[m_videoStream]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        m_videoStream = -1;
    if (m_videoStream < 0 && m_audioStream < 0) {
        *error = AVError(AVError::FormatError, QStringLiteral("no audio or video stream in %1").arg(safeUrl(url)));
        close();
        return false;
    }
    return true;
}

void Demuxer::close()
{
    if (m_context)
        avformat_close_input(&m_context);
    m_videoStream = -1;
    m_audioStream = -1;
}

AVStream *Demuxer::stream(int index) const
{
    if (!m_context || index < 0 || index >= int(m_context->nb_streams))
        return nullptr;
    return m_context->streams[index];
}

AVCodecContext *Demuxer::openDecoder(int index, AVError *error) const
{
    const AVStream *st = stream(index);
    if (!st)
        return nullptr;
    const bool video = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const AVError::ErrorCode code = video ? AVError::VideoCodecError : AVError::AudioCodecError;
    const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        *error = AVError(code, QStringLiteral("no decoder for %1").arg(QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id))));
        return nullptr;
    }
    AVCodecContext *context = avcodec_alloc_context3(codec);
    int ret = avcodec_parameters_to_context(context, st->codecpar);
    if (ret >= 0) {
        context->pkt_timebase = st->time_base;
        context->thread_count = video ? 0 : 1;
        ret = avcodec_open2(context, codec, nullptr);
    }
    if (ret < 0) {
        *error = AVError(code, QString::fromLatin1(codec->name), ret);
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

int Demuxer::read(AVPacket *packet)
{
    armTimeout();
    return av_read_frame(m_context, packet);
}

int Demuxer::skipPacket(bool *carriesData)
{
    *carriesData = false;
    if (!m_context)
        return -1;
    AVPacket *packet = av_packet_alloc();
    const int ret = read(packet);
    int index = -1;
    if (ret >= 0) {
        index = packet->stream_index;
        *carriesData = packet->data && packet->size > 0;
    }
    av_packet_free(&packet);
    return index;
}

bool Demuxer::seek(qint64 ms)
{
    if (!m_context)
        return false;
    const qint64 start = m_context->start_time == AV_NOPTS_VALUE ? 0 : m_context->start_time;
    const qint64 target = start + ms * 1000;
    armTimeout();
    const int ret = avformat_seek_file(m_context, -1, std::numeric_limits<qint64>::min(), target, target, 0);
    if (ret < 0)
        qWarning() << "Demuxer: seeking to" << ms << "ms failed, error" << ret;
    return ret >= 0;
}

qreal Demuxer::seconds(int index, qint64 timestamp) const
{
    const AVStream *st = stream(index);
    if (!st || timestamp == AV_NOPTS_VALUE)
        return std::numeric_limits<qreal>::quiet_NaN();
    const qint64 start = m_context->start_time == AV_NOPTS_VALUE ? 0 : m_context->start_time;
    return timestamp * av_q2d(st->time_base) - start / qreal(AV_TIME_BASE);
}

qint64 Demuxer::durationMs() const
{
    if (!m_context || m_context->duration == AV_NOPTS_VALUE || m_context->duration <= 0)
        return 0;
    return m_context->duration / 1000;
}

qint64 Demuxer::sizeBytes() const
{
    if (!m_context || !m_context->pb)
        return 0;
    return qMax<qint64>(0, avio_size(m_context->pb));
}

QString Demuxer::formatName() const
{
    return m_context && m_context->iformat ? QString::fromLatin1(m_context->iformat->name) : QString();
}

QList<int> Demuxer::audioStreams() const
{
    QList<int> streams;
    for (unsigned i = 0; m_context && i < m_context->nb_streams; ++i) {
        if (m_context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            streams.append(int(i));
    }
    return streams;
}

qint64 Demuxer::bitRate() const
{
    return m_context ? qint64(m_context->bit_rate) : 0;
}

int Demuxer::rotation(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    double degrees = 0;
    if (matrix) {
        // The matrix turns counter-clockwise; players speak of clockwise degrees.
        degrees = -av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    } else if (const AVDictionaryEntry *tag = av_dict_get(stream->metadata, "rotate", nullptr, 0)) {
        degrees = QString::fromUtf8(tag->value).toDouble();
    }
    if (std::isnan(degrees))
        return 0;
    const int rounded = int(std::lround(degrees / 90.0)) * 90;
    return ((rounded % 360) + 360) % 360;
}

QString Demuxer::safeUrl(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.scheme().size() < 2)
        return url;
    // Queries and fragments carry tokens and signatures.
    return parsed.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

int Demuxer::interruptCallback(void *opaque)
{
    auto *self = static_cast<Demuxer *>(opaque);
    if (self->m_aborted)
        return 1;
    if (self->m_interruptOnTimeout && self->m_timeoutMs > 0 && nowMs() > self->m_deadline) {
        self->m_timedOut = true;
        return 1;
    }
    return 0;
}

void Demuxer::armTimeout()
{
    m_timedOut = false;
    m_deadline = nowMs() + m_timeoutMs;
}

} // namespace QtAV
