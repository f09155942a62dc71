#include "VideoFrameExtractorPrivate.h"

#include <QtAV/VideoFrameExtractor.h>

#include <QDebug>
#include <QMutexLocker>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>

namespace QtAV {

namespace {

// A broken file must not keep the thread decoding for ever.
constexpr int kMaxPackets = 20000;

} // namespace

VideoFrameExtractorPrivate::VideoFrameExtractorPrivate(VideoFrameExtractor *extractor)
    : q(extractor)
    , m_worker(new QObject)
    , m_packet(av_packet_alloc())
    , m_frame(av_frame_alloc())
{
    m_thread.setObjectName(QStringLiteral("VideoFrameExtractor"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

VideoFrameExtractorPrivate::~VideoFrameExtractorPrivate()
{
    m_stopping = true;
    m_demuxer.abort();
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
    closeSource();
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
}

void VideoFrameExtractorPrivate::request()
{
    QMutexLocker lock(&mutex);
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(m_worker, [this] { extractNow(); }, Qt::QueuedConnection);
}

void VideoFrameExtractorPrivate::extractNow()
{
    QMutexLocker work(&m_work);
    QString url;
    qint64 ms = 0;
    int precisionMs = 0;
    {
        QMutexLocker lock(&mutex);
        m_pending = false;
        url = source;
        ms = position;
        precisionMs = precision;
    }
    QString message;
    if (url.isEmpty()) {
        message = QStringLiteral("no source to extract from");
    } else if (url == m_openedSource || openSource(url, &message)) {
        const VideoFrame frame = decodeAt(ms, precisionMs, &message);
        if (m_stopping)
            return;
        if (frame.isValid()) {
            emit q->frameExtracted(frame);
            return;
        }
    }
    if (m_stopping)
        return;
    qWarning().noquote() << "VideoFrameExtractor:" << message;
    emit q->error(message);
}

bool VideoFrameExtractorPrivate::openSource(const QString &url, QString *error)
{
    closeSource();
    AVError openError;
    if (!m_demuxer.open(url, QVariantHash(), &openError)) {
        *error = openError.string();
        return false;
    }
    if (m_demuxer.videoStream() < 0) {
        *error = QStringLiteral("no video in %1").arg(Demuxer::safeUrl(url));
        m_demuxer.close();
        return false;
    }
    m_codec = m_demuxer.openDecoder(m_demuxer.videoStream(), &openError);
    if (!m_codec) {
        *error = openError.string();
        m_demuxer.close();
        return false;
    }
    m_openedSource = url;
    return true;
}

void VideoFrameExtractorPrivate::closeSource()
{
    avcodec_free_context(&m_codec);
    m_demuxer.close();
    m_openedSource.clear();
}

VideoFrame VideoFrameExtractorPrivate::decodeAt(qint64 ms, int precisionMs, QString *error)
{
    const int stream = m_demuxer.videoStream();
    const qreal target = (ms - precisionMs) / 1000.0;
    m_demuxer.seek(qMax<qint64>(0, ms));
    avcodec_flush_buffers(m_codec);
    VideoFrame last;
    bool ended = false;
    for (int packets = 0; packets < kMaxPackets && !m_stopping; ++packets) {
        const int read = ended ? AVERROR_EOF : m_demuxer.read(m_packet);
        if (read < 0)
            ended = true;
        else if (m_packet->stream_index != stream) {
            av_packet_unref(m_packet);
            continue;
        }
        avcodec_send_packet(m_codec, ended ? nullptr : m_packet);
        av_packet_unref(m_packet);
        int received = 0;
        while ((received = avcodec_receive_frame(m_codec, m_frame)) >= 0) {
            const qreal seconds = m_demuxer.seconds(stream, m_frame->best_effort_timestamp);
            last = VideoFrame(m_frame, std::isnan(seconds) ? 0 : seconds);
            av_frame_unref(m_frame);
            if (std::isnan(seconds) || seconds >= target - 0.001)
                return last;
        }
        // Past the last picture: the nearest one is the final frame.
        if (ended && received == AVERROR_EOF)
            break;
    }
    if (!last.isValid())
        *error = QStringLiteral("no picture at %1 ms in %2").arg(ms).arg(Demuxer::safeUrl(m_openedSource));
    return last;
}

} // namespace QtAV
