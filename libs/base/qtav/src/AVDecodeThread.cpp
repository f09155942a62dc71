#include "AVDecodeThread.h"

#include "AVPlayerPrivate.h"

#include <QtAV/AVClock.h>
#include <QtAV/AVPlayer.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/VideoFrame.h>

#include <QDebug>
#include <QElapsedTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <limits>

namespace QtAV {

namespace {

// Sound is handed to the device a little ahead so it never runs dry.
constexpr qreal kAudioLead = 0.15;
constexpr int kPositionIntervalMs = 100;
// Frames this close before a seek target count as at the target.
constexpr qreal kSeekTolerance = 0.001;
// A reader later than this to take the first picture is not waited for.
constexpr qint64 kFirstPictureWaitMs = 250;

QTime timeFromSeconds(qreal seconds)
{
    return QTime(0, 0).addMSecs(int(qMax<qreal>(0, seconds) * 1000));
}

} // namespace

AVDecodeThread::AVDecodeThread(Kind kind, AVPlayerPrivate *player, int session, const AVStream *stream,
                               const AVFormatContext *format, AVCodecContext *codec, PacketQueue *queue,
                               bool master, qreal startSeconds, std::function<void()> drained)
    : m_kind(kind)
    , d(player)
    , m_session(session)
    , m_codec(codec)
    , m_frame(av_frame_alloc())
    , m_queue(queue)
    , m_master(master)
    , m_timeBase(av_q2d(stream->time_base))
    , m_startOffset(format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time / qreal(AV_TIME_BASE))
    , m_dropBefore(startSeconds)
    , m_drained(std::move(drained))
{
    setObjectName(kind == Video ? QStringLiteral("AVVideoThread") : QStringLiteral("AVAudioThread"));
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        m_frameDuration = 1.0 / av_q2d(stream->avg_frame_rate);
    m_videoLead = AVPlayer::kVideoFramesAhead * m_frameDuration;
}

AVDecodeThread::~AVDecodeThread()
{
    wait();
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
}

void AVDecodeThread::run()
{
    while (!m_queue->isAborted()) {
        PacketQueue::Item item;
        if (!m_queue->take(&item, 50))
            continue;
        switch (item.kind) {
        case PacketQueue::Flush:
            flush(item);
            break;
        case PacketQueue::End:
            if (item.serial == m_serial)
                drain();
            break;
        case PacketQueue::Packet:
            if (item.serial == m_serial)
                decode(item.packet);
            av_packet_free(&item.packet);
            break;
        }
    }
}

void AVDecodeThread::flush(const PacketQueue::Item &item)
{
    avcodec_flush_buffers(m_codec);
    m_serial = item.serial;
    const bool accurate = !item.notify || d->seekType == AccurateSeek;
    m_dropBefore = accurate ? item.target : -std::numeric_limits<qreal>::infinity();
    m_notifySeek = item.notify;
    m_anchorClock = true;
    m_lastSeconds = -1;
    m_shownUntil = -1;
    // Sound queued from before the flush would play ahead of the new
    // position: it goes here, on the thread that queued it.
    if (m_kind == Audio)
        d->audio->clear();
}

void AVDecodeThread::decode(const AVPacket *packet)
{
    const int sent = avcodec_send_packet(m_codec, packet);
    if (sent < 0 && sent != AVERROR_EOF) {
        // One broken packet is no reason to stop: the next key frame recovers.
        qDebug() << "AVPlayer: skipping a packet the decoder refused, error" << sent;
        return;
    }
    while (isCurrent() && avcodec_receive_frame(m_codec, m_frame) >= 0) {
        handleFrame(m_frame);
        av_frame_unref(m_frame);
    }
}

void AVDecodeThread::drain()
{
    decode(nullptr);
    avcodec_flush_buffers(m_codec);
    // Handed over ahead of the clock, the last pictures and sound still wait
    // for their time: a wrap or the end comes once they have had it.
    if (m_shownUntil >= 0)
        reachedByClock(m_shownUntil, 0);
    if (m_notifySeek && m_master)
        finishSeek(qMax<qreal>(0, m_lastSeconds));
    // A master without a frame left sets no clock: the other stream goes on.
    if (m_master)
        d->anchoredSerial = m_serial;
    m_drainedSerial = m_serial;
    m_drained();
}

void AVDecodeThread::handleFrame(AVFrame *frame)
{
    const qreal seconds = secondsOf(frame);
    m_lastSeconds = seconds;
    if (seconds < m_dropBefore - kSeekTolerance)
        return;
    if (m_notifySeek && m_master)
        finishSeek(seconds);
    if (seconds * 1000 > d->stopPositionMs())
        return;
    if (m_kind == Video)
        handleVideo(frame, seconds);
    else
        handleAudio(frame, seconds);
}

void AVDecodeThread::handleVideo(AVFrame *frame, qreal seconds)
{
    VideoFrame picture(frame, seconds);
    m_statistics = d->updateStatistics([&](Statistics &s) {
        s.video.current_time = timeFromSeconds(seconds);
        s.video_only.width = frame->width;
        s.video_only.height = frame->height;
        s.video_only.coded_width = m_codec->coded_width;
        s.video_only.coded_height = m_codec->coded_height;
        s.video_only.current_pts = seconds;
    });
    // The clock starts once the first picture is ready for the readers, not
    // before the filters converted it: a reader would take it late, and
    // every picture after it as late, behind their sound.
    const bool anchoring = m_anchorClock && m_master;
    // Filters hand pictures on to readers: they run once the clock allows,
    // so a reader holds at most the frames this thread is ahead by.
    if (!anchoring && !reachedByClock(seconds, m_videoLead))
        return;
    d->runFilters(&m_statistics, &picture);
    if (anchoring) {
        holdClockUntilShown(seconds);
        anchorClock(seconds);
    }
    if (!picture.isValid())
        return;
    d->render(picture);
    m_shownUntil = seconds + m_frameDuration;
    // Handed over ahead of the clock: the position is where the clock stands.
    frameShown(qMin(seconds, d->clock->value()));
}

void AVDecodeThread::handleAudio(AVFrame *frame, qreal seconds)
{
    AudioFrame sound(frame, seconds);
    m_statistics = d->updateStatistics([&](Statistics &s) {
        s.audio.current_time = timeFromSeconds(seconds);
        s.audio_only.sample_rate = frame->sample_rate;
        s.audio_only.channels = frame->ch_layout.nb_channels;
    });
    anchorClock(seconds);
    // Filters may hand the sound to a player of their own: it goes out with
    // the same lead as the player's output, not as soon as it is decoded.
    if (!reachedByClock(seconds, kAudioLead))
        return;
    const qreal length = frame->sample_rate > 0 ? qreal(frame->nb_samples) / frame->sample_rate : 0;
    // Sound already past when it could go out (before the picture that set
    // the clock, or after a stall) would trail the picture for good.
    if (!m_master && seconds + length < d->clock->value())
        return;
    d->runFilters(&m_statistics, &sound);
    if (!sound.isValid())
        return;
    if (!d->audio->isMute())
        d->audio->write(sound);
    m_shownUntil = seconds + length;
    frameShown(seconds);
}

qreal AVDecodeThread::secondsOf(const AVFrame *frame)
{
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
        return frame->best_effort_timestamp * m_timeBase - m_startOffset;
    if (m_lastSeconds < 0)
        return qMax<qreal>(0, m_dropBefore);
    if (m_kind == Video)
        return m_lastSeconds + m_frameDuration;
    return m_lastSeconds + (frame->sample_rate > 0 ? qreal(frame->nb_samples) / frame->sample_rate : 0);
}

void AVDecodeThread::anchorClock(qreal seconds)
{
    if (!m_anchorClock || !m_master)
        return;
    m_anchorClock = false;
    d->clock->setValue(seconds);
    d->anchoredSerial = m_serial;
}

// A reader starved for a while would show the first picture late, and every
// picture after it as late, behind the sound going out on the clock: the
// clock stands at the picture until the reader took it.
void AVDecodeThread::holdClockUntilShown(qreal seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (isCurrent() && waited.elapsed() < kFirstPictureWaitMs && !d->pictureShown(seconds)) {
        d->clock->setValue(seconds);
        QThread::msleep(1);
    }
}

bool AVDecodeThread::reachedByClock(qreal seconds, qreal lead)
{
    for (;;) {
        if (!isCurrent())
            return false;
        if (!m_master && d->anchoredSerial != m_serial) {
            QThread::msleep(1);
            continue;
        }
        const qreal ahead = seconds - lead - d->clock->value();
        if (ahead <= 0)
            return true;
        // Short naps, so pause, seek and abort are seen quickly.
        const qreal waitMs = ahead / d->clock->speed() * 1000;
        QThread::msleep(ulong(qBound<qreal>(1, waitMs, 20)));
    }
}

bool AVDecodeThread::isCurrent() const
{
    return !m_queue->isAborted() && m_queue->serial() == m_serial;
}

void AVDecodeThread::frameShown(qreal seconds)
{
    if (!m_master)
        return;
    const qint64 ms = qint64(seconds * 1000);
    d->position = ms;
    if (m_positionTimer.isValid() && m_positionTimer.elapsed() < kPositionIntervalMs)
        return;
    m_positionTimer.start();
    AVPlayerPrivate *player = d;
    d->post(m_session, [player, ms] { emit player->q->positionChanged(ms); });
}

void AVDecodeThread::finishSeek(qreal seconds)
{
    m_notifySeek = false;
    const qint64 ms = qint64(qMax<qreal>(0, seconds) * 1000);
    d->position = ms;
    m_positionTimer.start();
    AVPlayerPrivate *player = d;
    d->post(m_session, [player, ms] {
        emit player->q->seekFinished(ms);
        emit player->q->positionChanged(ms);
    });
}

} // namespace QtAV
