#include "AVDemuxThread.h"

#include "AVDecodeThread.h"
#include "AVPlayerPrivate.h"

#include <QtAV/AVClock.h>
#include <QtAV/AudioOutput.h>

#include <QDebug>
#include <QMutexLocker>
#include <QVariantMap>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>

namespace QtAV {

namespace {

constexpr int kDefaultQueuePackets = 300;
constexpr qint64 kDefaultQueueBytes = 32 * 1024 * 1024;

QTime timeFromMs(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(qMax<qint64>(0, ms)));
}

QTime timeFromStreamUnits(const AVStream *stream, qint64 value)
{
    if (value == AV_NOPTS_VALUE || value <= 0)
        return QTime(0, 0);
    return timeFromMs(qint64(value * av_q2d(stream->time_base) * 1000));
}

void describeCommon(Statistics::Common &common, const AVStream *stream)
{
    common.available = true;
    common.codec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
    if (const AVCodecDescriptor *descriptor = avcodec_descriptor_get(stream->codecpar->codec_id))
        common.codec_long = QString::fromUtf8(descriptor->long_name);
    common.total_time = timeFromStreamUnits(stream, stream->duration);
    common.start_time = timeFromStreamUnits(stream, stream->start_time);
    common.bit_rate = stream->codecpar->bit_rate;
    common.frames = stream->nb_frames;
    common.frame_rate = stream->avg_frame_rate.den > 0 ? av_q2d(stream->avg_frame_rate) : 0;
    common.rotate = Demuxer::rotation(stream);
}

} // namespace

AVDemuxThread::AVDemuxThread(AVPlayerPrivate *player, int session)
    : d(player)
    , m_session(session)
{
    const bool custom = d->bufferValue > 0;
    const int packets = custom && d->bufferMode == BufferPackets ? int(d->bufferValue) : kDefaultQueuePackets;
    const qint64 bytes = custom && d->bufferMode == BufferBytes ? d->bufferValue : kDefaultQueueBytes;
    m_videoQueue = std::make_unique<PacketQueue>(packets, bytes);
    m_audioQueue = std::make_unique<PacketQueue>(packets, bytes);
    m_demuxer.setInterruptTimeout(d->interruptTimeout);
    m_demuxer.setInterruptOnTimeout(d->interruptOnTimeout);
    setObjectName(QStringLiteral("AVDemuxThread"));
}

AVDemuxThread::~AVDemuxThread()
{
    abort();
    wait();
    m_video.reset();
    m_audio.reset();
}

void AVDemuxThread::requestStart()
{
    QMutexLocker lock(&m_mutex);
    m_startRequested = true;
    m_wake.wakeAll();
}

void AVDemuxThread::mediaInfoDelivered()
{
    QMutexLocker lock(&m_mutex);
    m_mediaInfoDelivered = true;
    m_wake.wakeAll();
}

void AVDemuxThread::requestSeek(qint64 ms)
{
    QMutexLocker lock(&m_mutex);
    m_seekRequest = qMax<qint64>(0, ms);
    m_seekPending = true;
    m_wake.wakeAll();
}

void AVDemuxThread::abort()
{
    m_aborted = true;
    m_demuxer.abort();
    m_videoQueue->abort();
    // The decoding threads watch their queue's abort flag.
    m_audioQueue->abort();
    QMutexLocker lock(&m_mutex);
    m_wake.wakeAll();
}

void AVDemuxThread::run()
{
    if (!openMedia() || !waitForStart() || !startDecoders())
        return;
    demuxLoop();
}

bool AVDemuxThread::openMedia()
{
    AVError error;
    if (!m_demuxer.open(d->file, d->formatOptions, &error)) {
        if (!m_aborted)
            postFailure(error);
        return false;
    }
    publishMediaInfo();
    return true;
}

void AVDemuxThread::publishMediaInfo()
{
    const AVFormatContext *context = m_demuxer.context();
    QVariantList tracks;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        tracks.append(QVariantMap{{QStringLiteral("id"), int(i)},
                                  {QStringLiteral("codec"), QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id))},
                                  {QStringLiteral("width"), stream->codecpar->width},
                                  {QStringLiteral("height"), stream->codecpar->height},
                                  {QStringLiteral("rotate"), Demuxer::rotation(stream)}});
    }
    const qint64 duration = m_demuxer.durationMs();
    d->updateStatistics([&](Statistics &s) {
        s.url = Demuxer::safeUrl(d->file);
        s.format = QString::fromLatin1(context->iformat->name);
        s.bit_rate = context->bit_rate;
        s.start_time = context->start_time == AV_NOPTS_VALUE ? QTime(0, 0) : timeFromMs(context->start_time / 1000);
        s.duration = timeFromMs(duration);
        s.size = m_demuxer.sizeBytes();
        if (const AVStream *video = m_demuxer.stream(m_demuxer.videoStream())) {
            describeCommon(s.video, video);
            s.video_only.width = video->codecpar->width;
            s.video_only.height = video->codecpar->height;
            s.video_only.coded_width = video->codecpar->width;
            s.video_only.coded_height = video->codecpar->height;
            if (const char *name = av_get_pix_fmt_name(AVPixelFormat(video->codecpar->format)))
                s.video_only.pix_fmt = QString::fromLatin1(name);
        }
        if (const AVStream *audio = m_demuxer.stream(m_demuxer.audioStream())) {
            describeCommon(s.audio, audio);
            s.audio_only.sample_rate = audio->codecpar->sample_rate;
            s.audio_only.channels = audio->codecpar->ch_layout.nb_channels;
            s.audio_only.frame_size = audio->codecpar->frame_size;
            if (const char *name = av_get_sample_fmt_name(AVSampleFormat(audio->codecpar->format)))
                s.audio_only.sample_fmt = QString::fromLatin1(name);
            char layout[128] = {};
            av_channel_layout_describe(&audio->codecpar->ch_layout, layout, sizeof(layout));
            s.audio_only.channel_layout = QString::fromLatin1(layout);
        }
    });
    qInfo().noquote() << "AVPlayer: opened" << Demuxer::safeUrl(d->file) << "format" << context->iformat->name
                      << "duration" << duration << "ms";
    AVPlayerPrivate *player = d;
    const int session = m_session;
    d->post(m_session, [player, session, duration, tracks] {
        player->loaded = true;
        player->duration = duration;
        emit player->q->durationChanged(duration);
        emit player->q->internalVideoTracksChanged(tracks);
        player->setMediaStatus(LoadedMedia);
        emit player->q->loaded();
        // A listener may have stopped or reloaded the player meanwhile.
        if (player->session == session && player->demux)
            player->demux->mediaInfoDelivered();
    });
}

bool AVDemuxThread::waitForStart()
{
    QMutexLocker lock(&m_mutex);
    while (!(m_startRequested && m_mediaInfoDelivered) && !m_aborted)
        m_wake.wait(&m_mutex);
    return !m_aborted;
}

bool AVDemuxThread::startDecoders()
{
    AVError videoError;
    AVError audioError;
    const int videoIndex = m_demuxer.videoStream();
    const int audioIndex = m_demuxer.audioStream();
    AVCodecContext *video = m_demuxer.openDecoder(videoIndex, &videoError);
    AVCodecContext *audio = m_demuxer.openDecoder(audioIndex, &audioError);
    if (!video && !audio) {
        postFailure(videoIndex >= 0 ? videoError : audioError);
        return false;
    }
    if (videoIndex >= 0 && !video)
        qWarning().noquote() << "AVPlayer: playing without picture:" << videoError.string();
    if (audioIndex >= 0 && !audio)
        qWarning().noquote() << "AVPlayer: playing without sound:" << audioError.string();
    m_masterStream = video ? videoIndex : audioIndex;
    const qreal start = d->startPosition / 1000.0;
    if (video) {
        m_video = std::make_unique<AVDecodeThread>(AVDecodeThread::Video, d, m_session, m_demuxer.stream(videoIndex),
                                                   m_demuxer.context(), video, m_videoQueue.get(), true, start,
                                                   [this] { decoderDrained(); });
    }
    if (audio) {
        m_audio = std::make_unique<AVDecodeThread>(AVDecodeThread::Audio, d, m_session, m_demuxer.stream(audioIndex),
                                                   m_demuxer.context(), audio, m_audioQueue.get(), !video, start,
                                                   [this] { decoderDrained(); });
    }
    d->clock->setValue(start);
    d->anchoredSerial = -1;
    if (m_video)
        m_video->start();
    if (m_audio)
        m_audio->start();
    AVPlayerPrivate *player = d;
    d->post(m_session, [player] {
        player->setMediaStatus(BufferedMedia);
        emit player->q->bufferProgressChanged(1.0);
        emit player->q->started();
    });
    return true;
}

void AVDemuxThread::demuxLoop()
{
    if (d->startPosition > 0)
        seekTo(d->startPosition, false);
    AVPacket *packet = av_packet_alloc();
    while (!m_aborted) {
        const qint64 seek = takeSeekRequest();
        if (seek >= 0) {
            seekTo(seek, true);
            continue;
        }
        // The owner may shorten the timeout once the media is open.
        m_demuxer.setInterruptTimeout(d->interruptTimeout);
        m_demuxer.setInterruptOnTimeout(d->interruptOnTimeout);
        const int ret = m_demuxer.read(packet);
        if (m_aborted)
            break;
        if (ret == AVERROR(EAGAIN)) {
            QThread::msleep(5);
            continue;
        }
        if (ret < 0 && m_demuxer.timedOut()) {
            postFailure(AVError(AVError::ReadTimedout, Demuxer::safeUrl(d->file), ret));
            break;
        }
        if (ret < 0 && ret != AVERROR_EOF)
            postReadError(ret);
        if (ret < 0 || isBeyondStop(packet)) {
            av_packet_unref(packet);
            if (!finishOrRepeat())
                break;
            continue;
        }
        route(packet);
    }
    av_packet_free(&packet);
}

void AVDemuxThread::route(AVPacket *packet)
{
    PacketQueue *queue = nullptr;
    if (m_video && packet->stream_index == m_demuxer.videoStream())
        queue = m_videoQueue.get();
    else if (m_audio && packet->stream_index == m_demuxer.audioStream())
        queue = m_audioQueue.get();
    if (!queue) {
        av_packet_unref(packet);
        return;
    }
    PacketQueue::Item item;
    item.packet = av_packet_alloc();
    item.serial = m_serial;
    av_packet_move_ref(item.packet, packet);
    queue->put(item, &m_seekPending);
}

bool AVDemuxThread::isBeyondStop(const AVPacket *packet) const
{
    if (packet->stream_index != m_masterStream)
        return false;
    const qint64 stop = d->stopPositionMs();
    if (stop == std::numeric_limits<qint64>::max())
        return false;
    const qint64 timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    const qreal seconds = m_demuxer.seconds(packet->stream_index, timestamp);
    return !std::isnan(seconds) && seconds * 1000 > stop;
}

bool AVDemuxThread::finishOrRepeat()
{
    PacketQueue::Item end;
    end.kind = PacketQueue::End;
    end.serial = m_serial;
    if (m_video)
        m_videoQueue->put(end, &m_seekPending);
    if (m_audio)
        m_audioQueue->put(end, &m_seekPending);
    if (!waitForDrain())
        return !m_aborted;
    const int repeatMax = d->repeatMax;
    if (repeatMax < 0 || d->currentRepeat < repeatMax) {
        ++d->currentRepeat;
        qInfo() << "AVPlayer: repeating, round" << d->currentRepeat;
        if (seekTo(d->startPosition, false))
            return true;
        qWarning() << "AVPlayer: the media cannot go back to its start, not repeating";
    }
    AVPlayerPrivate *player = d;
    if (d->mediaEndAction & MediaEndAction_Pause) {
        d->post(m_session, [player] {
            player->setMediaStatus(EndOfMedia);
            player->q->pause(true);
        });
        return waitForSeek();
    }
    d->post(m_session, [player] { player->finishAtEnd(); });
    return false;
}

bool AVDemuxThread::waitForDrain()
{
    QMutexLocker lock(&m_mutex);
    while (!m_aborted && m_seekRequest < 0) {
        const bool videoDone = !m_video || m_video->drainedSerial() == m_serial;
        const bool audioDone = !m_audio || m_audio->drainedSerial() == m_serial;
        if (videoDone && audioDone)
            return true;
        // A paused player drains nothing: no wake-up until a decoder says so.
        m_wake.wait(&m_mutex);
    }
    return false;
}

void AVDemuxThread::decoderDrained()
{
    QMutexLocker lock(&m_mutex);
    m_wake.wakeAll();
}

bool AVDemuxThread::waitForSeek()
{
    QMutexLocker lock(&m_mutex);
    while (!m_aborted && m_seekRequest < 0)
        m_wake.wait(&m_mutex);
    return !m_aborted;
}

bool AVDemuxThread::seekTo(qint64 ms, bool notify)
{
    ++m_serial;
    const qreal target = ms / 1000.0;
    m_videoQueue->flush(m_serial, target, notify);
    m_audioQueue->flush(m_serial, target, notify);
    d->clock->setValue(target);
    return m_demuxer.seek(ms);
}

qint64 AVDemuxThread::takeSeekRequest()
{
    QMutexLocker lock(&m_mutex);
    const qint64 request = m_seekRequest;
    m_seekRequest = -1;
    m_seekPending = false;
    return request;
}

void AVDemuxThread::postReadError(int ffmpegError)
{
    // What was read still plays out; the player ends as at the end of the media.
    const AVError error(AVError::ReadError, Demuxer::safeUrl(d->file), ffmpegError);
    qWarning().noquote() << "AVPlayer:" << error.string() << "- playing what was read";
    AVPlayerPrivate *player = d;
    d->post(m_session, [player, error] { emit player->q->error(error); });
}

void AVDemuxThread::postFailure(const AVError &error)
{
    AVPlayerPrivate *player = d;
    d->post(m_session, [player, error] { player->fail(error); });
}

} // namespace QtAV
