#include "FfmpegCameraSource.h"

#include "DeviceNames.h"
#include "FfmpegSupport.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// A V4L2 device opened non-blocking has no frame yet: poll again after this.
constexpr qint64 kV4l2PollMs = 5;
// Containers that hold their own pictures: no play list, concatenation or
// picture sequence that would open other files.
constexpr const char *kFileFormats = "mov,matroska,avi,mpegts,flv,ogg,mpeg,asf,nut,gif,h264,hevc,m4v,yuv4mpegpipe";
constexpr int kFallbackFileRate = 25;
constexpr int kHighestFileRate = 60;
constexpr int kFileBufferBytes = 64 * 1024;

// A file's container never opens another file or address.
int refuseNestedOpen(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **)
{
    return AVERROR(EPERM);
}

} // namespace

std::unique_ptr<CameraSource> FfmpegCameraSource::v4l2(const QString &node, QSize size, int fps)
{
    std::unique_ptr<FfmpegCameraSource> source(new FfmpegCameraSource(Kind::V4l2, node.toUtf8(), node));
    source->m_askedSize = size;
    source->m_fps = fps;
    return source;
}

std::unique_ptr<CameraSource> FfmpegCameraSource::stream(const QByteArray &address, int queueFrames, int patienceMs)
{
    std::unique_ptr<FfmpegCameraSource> source(
        new FfmpegCameraSource(Kind::Stream, FfmpegSupport::withLowerScheme(address), DeviceNames::forLog(address)));
    source->m_queueFrames = queueFrames;
    source->m_patienceMs = patienceMs;
    return source;
}

std::unique_ptr<FfmpegCameraSource> FfmpegCameraSource::file(const QString &path)
{
    // The protocol named: no part of a path is ever read as another one.
    const QByteArray url = path.isEmpty() ? QByteArray() : QByteArrayLiteral("file:") + QFile::encodeName(path);
    return std::unique_ptr<FfmpegCameraSource>(new FfmpegCameraSource(Kind::File, url, path));
}

FfmpegCameraSource::FfmpegCameraSource(Kind kind, const QByteArray &url, const QString &logName)
    : m_kind(kind)
    , m_url(url)
    , m_logName(logName)
{
    FfmpegSupport::registerDevices();
    m_clock.start();
}

FfmpegCameraSource::~FfmpegCameraSource()
{
    close();
}

bool FfmpegCameraSource::open()
{
    m_failure.clear();
    bool input = false;
    switch (m_kind) {
    case Kind::V4l2:
        input = openV4l2();
        break;
    case Kind::Stream:
        input = openStream();
        break;
    case Kind::File:
        input = openFile();
        break;
    }
    const bool opened = input && openDecoder();
    if (!opened)
        close();
    return opened;
}

bool FfmpegCameraSource::openV4l2()
{
    if (!QFileInfo::exists(QString::fromUtf8(m_url))) {
        qWarning().noquote() << "VyoLiveWebcam: no video device" << m_logName;
        return false;
    }
    AVDictionary *options = nullptr;
    av_dict_set(&options, "video_size",
                QByteArray::number(m_askedSize.width()).append('x').append(QByteArray::number(m_askedSize.height())),
                0);
    av_dict_set_int(&options, "framerate", m_fps, 0);
    const bool asked = openInput("video4linux2", &options);
    av_dict_free(&options);
    if (asked || m_stop.raised())
        return asked;
    qInfo().noquote().nospace() << "VyoLiveWebcam: " << m_logName << " has no " << m_askedSize.width() << "x"
                                << m_askedSize.height() << "@" << m_fps << " mode; using its own";
    return openInput("video4linux2", nullptr);
}

bool FfmpegCameraSource::openStream()
{
    AVDictionary *options = nullptr;
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    // A stream address opens network protocols only, never a local file.
    av_dict_set(&options, "protocol_whitelist", "tcp,tls,udp,rtp,srtp,rtsp,rtsps,http,https,httpproxy,crypto", 0);
    // The demuxer's socket timeout stays below our own deadline.
    av_dict_set_int(&options, "timeout", qint64(m_patienceMs) * 1000 / 2, 0);
    av_dict_set_int(&options, "reorder_queue_size", m_queueFrames, 0);
    av_dict_set(&options, "analyzeduration", "1000000", 0);
    armDeadline(m_patienceMs);
    const bool opened = openInput(nullptr, &options);
    av_dict_free(&options);
    if (!opened)
        return false;
    const int found = avformat_find_stream_info(m_format, nullptr);
    if (found < 0 && !m_stop.raised())
        qWarning().noquote() << "VyoLiveWebcam:" << m_logName << "gave no stream information:"
                             << FfmpegSupport::errorText(found);
    return found >= 0;
}

// Only a plain file is read: a pipe or a device could block a read for
// good. The file is read, never run.
bool FfmpegCameraSource::openFile()
{
    if (m_url.isEmpty())
        return fail(QStringLiteral("no file is named"));
    if (m_fd < 0 && !openFileOnce())
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        return fail(QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    auto *buffer = static_cast<unsigned char *>(av_malloc(kFileBufferBytes));
    m_io = buffer ? avio_alloc_context(buffer, kFileBufferBytes, 0, this, &FfmpegCameraSource::readFile, nullptr,
                                       &FfmpegCameraSource::seekFile)
                  : nullptr;
    if (!m_io) {
        av_free(buffer);
        return fail(QStringLiteral("there is no memory to read it"));
    }
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFileFormats, 0);
    const bool opened = openInput(nullptr, &options);
    av_dict_free(&options);
    if (!opened)
        return m_stop.raised() ? false : fail(QStringLiteral("it is not a video file"));
    // Probing may decode pictures: each stream's decoder is bounded first.
    std::vector<AVDictionary *> bounds(m_format->nb_streams, nullptr);
    for (AVDictionary *&bound : bounds)
        av_dict_set_int(&bound, "max_pixels", kMaxFilePixels, 0);
    const int found = avformat_find_stream_info(m_format, bounds.empty() ? nullptr : bounds.data());
    for (AVDictionary *&bound : bounds)
        av_dict_free(&bound);
    if (found < 0)
        return m_stop.raised() ? false : fail(QStringLiteral("it is not a video file"));
    return true;
}

bool FfmpegCameraSource::openFileOnce()
{
    // Non-blocking: a pipe put in the file's place opens at once and is
    // refused below instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(m_logName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return fail(QStringLiteral("the file does not exist"));
        return fail(QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("it is not a plain file"));
    }
    m_fd = fd;
    return true;
}

int FfmpegCameraSource::readFile(void *opaque, uint8_t *buffer, int size)
{
    auto *source = static_cast<FfmpegCameraSource *>(opaque);
    const ssize_t got = ::read(source->m_fd, buffer, size_t(size));
    if (got < 0)
        return AVERROR(errno);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t FfmpegCameraSource::seekFile(void *opaque, int64_t offset, int whence)
{
    auto *source = static_cast<FfmpegCameraSource *>(opaque);
    if (whence == AVSEEK_SIZE) {
        struct stat status = {};
        return ::fstat(source->m_fd, &status) == 0 ? int64_t(status.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(source->m_fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

bool FfmpegCameraSource::fail(const QString &reason)
{
    m_failure = reason;
    qWarning().noquote() << "VyoLiveWebcam:" << m_logName + QLatin1Char(':') << reason;
    return false;
}

bool FfmpegCameraSource::openInput(const char *inputFormat, AVDictionary **options)
{
    const AVInputFormat *format = nullptr;
    if (inputFormat) {
        format = av_find_input_format(inputFormat);
        if (!format) {
            qWarning() << "VyoLiveWebcam: this FFmpeg has no" << inputFormat << "input";
            return false;
        }
    }
    m_format = avformat_alloc_context();
    m_format->interrupt_callback.callback = &FfmpegCameraSource::interruptCallback;
    m_format->interrupt_callback.opaque = this;
    if (m_kind == Kind::V4l2)
        m_format->flags |= AVFMT_FLAG_NONBLOCK;
    if (m_kind == Kind::File) {
        m_format->pb = m_io;
        m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
        m_format->io_open = &refuseNestedOpen;
    }
    // On failure avformat_open_input frees the context and clears the pointer.
    const int result = avformat_open_input(&m_format, m_url.constData(), format, options);
    if (result < 0 && !m_stop.raised())
        qWarning().noquote() << "VyoLiveWebcam: could not open" << m_logName + QLatin1Char(':')
                             << FfmpegSupport::errorText(result);
    return result >= 0;
}

bool FfmpegCameraSource::openDecoder()
{
    const AVCodec *codec = nullptr;
    m_streamIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_streamIndex < 0 || !codec) {
        m_failure = QStringLiteral("it has no video that can be decoded");
        qWarning().noquote() << "VyoLiveWebcam:" << m_logName << "has no decodable video";
        return false;
    }
    AVStream *stream = m_format->streams[m_streamIndex];
    if (m_kind == Kind::File) {
        const AVCodecParameters *video = stream->codecpar;
        if (video->width <= 0 || video->height <= 0 || qint64(video->width) * video->height > kMaxFilePixels)
            return fail(QStringLiteral("its pictures (%1 x %2) are not 1 to 3840 x 2160 pixels")
                            .arg(video->width)
                            .arg(video->height));
        const AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
        const int fps = rate.num > 0 && rate.den > 0 ? int(std::lround(av_q2d(rate))) : kFallbackFileRate;
        m_periodUs = 1000000 / std::clamp(fps, 1, kHighestFileRate);
        m_nextDueUs = 0;
        m_picturesThisPass = 0;
    }
    m_decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(m_decoder, stream->codecpar);
    if (m_kind == Kind::File)
        m_decoder->max_pixels = kMaxFilePixels;
    // Slice threads only: frame threads would hold frames back.
    m_decoder->thread_count = 0;
    m_decoder->thread_type = FF_THREAD_SLICE;
    const int result = avcodec_open2(m_decoder, codec, nullptr);
    if (result < 0) {
        m_failure = QStringLiteral("its video cannot be decoded");
        qWarning().noquote() << "VyoLiveWebcam: could not decode" << codec->name << "from"
                             << m_logName + QLatin1Char(':') << FfmpegSupport::errorText(result);
        return false;
    }
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    return true;
}

CameraSource::ReadResult FfmpegCameraSource::read(const FrameRequest &request, QImage *frame)
{
    while (!m_stop.raised()) {
        const int received = avcodec_receive_frame(m_decoder, m_decoded);
        if (received == 0 && m_kind != Kind::File)
            return convert(request, frame);
        if (received == 0) {
            ++m_picturesThisPass;
            const ReadResult converted = convert(request, frame);
            if (converted == ReadResult::Frame && !waitForDue())
                return ReadResult::Stopped;
            return converted;
        }
        if (received == AVERROR_EOF && m_kind == Kind::File) {
            if (!rewind())
                return ReadResult::Error;
            continue;
        }
        if (received == AVERROR_EOF) {
            qWarning().noquote() << "VyoLiveWebcam:" << m_logName << "ended";
            return ReadResult::Error;
        }
        if (received != AVERROR(EAGAIN)) {
            qWarning().noquote() << "VyoLiveWebcam: decoding" << m_logName
                                 << "failed:" << FfmpegSupport::errorText(received);
            return ReadResult::Error;
        }
        const ReadResult fed = feedDecoder();
        if (fed != ReadResult::Frame)
            return fed;
    }
    return ReadResult::Stopped;
}

CameraSource::ReadResult FfmpegCameraSource::feedDecoder()
{
    armDeadline(m_patienceMs);
    const int result = av_read_frame(m_format, m_packet);
    if (m_stop.raised()) {
        av_packet_unref(m_packet);
        return ReadResult::Stopped;
    }
    if (result == AVERROR(EAGAIN))
        return m_stop.sleep(kV4l2PollMs) ? ReadResult::NoFrame : ReadResult::Stopped;
    if (result == AVERROR_EOF) {
        // The decoder still holds the last frames: let it give them out.
        avcodec_send_packet(m_decoder, nullptr);
        return ReadResult::Frame;
    }
    if (result < 0) {
        qWarning().noquote() << "VyoLiveWebcam: reading" << m_logName
                             << "failed:" << FfmpegSupport::errorText(result);
        return ReadResult::Error;
    }
    if (m_packet->stream_index == m_streamIndex) {
        const int sent = avcodec_send_packet(m_decoder, m_packet);
        // A damaged packet costs a frame, not the device.
        if (sent < 0 && sent != AVERROR(EAGAIN))
            qDebug().noquote() << "VyoLiveWebcam: dropped a packet of" << m_logName + QLatin1Char(':')
                               << FfmpegSupport::errorText(sent);
    }
    av_packet_unref(m_packet);
    return ReadResult::Frame;
}

CameraSource::ReadResult FfmpegCameraSource::convert(const FrameRequest &request, QImage *frame)
{
    const QSize native(m_decoded->width, m_decoded->height);
    const auto pixelFormat = AVPixelFormat(m_decoded->format);
    if (native.isEmpty() || pixelFormat == AV_PIX_FMT_NONE) {
        av_frame_unref(m_decoded);
        return ReadResult::NoFrame;
    }
    const QSize size = request.sizeFor(native);
    // swscale's own cache would make a new context for a JPEG format on
    // every frame, each logging; the context is kept while its input is.
    const int plain = FfmpegSupport::plainPixelFormat(pixelFormat);
    const bool fullRange = plain != pixelFormat || m_decoded->color_range == AVCOL_RANGE_JPEG;
    const ScalerInput input{native, size, plain, fullRange};
    if (!m_scaler || !(input == m_scalerInput)) {
        sws_freeContext(m_scaler);
        m_scaler = sws_getContext(native.width(), native.height(), AVPixelFormat(plain), size.width(), size.height(),
                                  AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (m_scaler)
            FfmpegSupport::setSourceRange(m_scaler, fullRange);
        m_scalerInput = input;
    }
    if (!m_scaler) {
        qWarning().noquote() << "VyoLiveWebcam: cannot convert" << av_get_pix_fmt_name(pixelFormat) << "from"
                             << m_logName;
        av_frame_unref(m_decoded);
        return ReadResult::Error;
    }
    // swscale writes whole vectors past a row's end: the picture's rows and
    // its end have room for them, and rows start on FFmpeg's alignment.
    constexpr int kRowSlack = 64;
    const int stride = FFALIGN(size.width() * 3 + kRowSlack, 64);
    auto *pixels = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(size.height()) + kRowSlack));
    if (!pixels) {
        av_frame_unref(m_decoded);
        return ReadResult::NoFrame;
    }
    QImage image(pixels, size.width(), size.height(), stride, QImage::Format_RGB888, av_free, pixels);
    uint8_t *target[4] = {pixels, nullptr, nullptr, nullptr};
    const int targetStride[4] = {stride, 0, 0, 0};
    sws_scale(m_scaler, m_decoded->data, m_decoded->linesize, 0, native.height(), target, targetStride);
    av_frame_unref(m_decoded);
    *frame = request.mirrored ? image.mirrored(true, false) : image;
    return ReadResult::Frame;
}

bool FfmpegCameraSource::rewind()
{
    if (m_picturesThisPass == 0) {
        qWarning().noquote() << "VyoLiveWebcam:" << m_logName << "gave no picture";
        return false;
    }
    const qint64 nextDueUs = m_nextDueUs;
    closeInput();
    if (!openFile() || !openDecoder()) {
        qWarning().noquote() << "VyoLiveWebcam: cannot play" << m_logName << "again";
        return false;
    }
    m_nextDueUs = nextDueUs;
    return true;
}

// After a stall or a slow receiver the schedule restarts instead of
// catching up with a burst.
bool FfmpegCameraSource::waitForDue()
{
    if (!m_stop.sleep(m_nextDueUs / 1000 - m_clock.elapsed()))
        return false;
    const qint64 nowUs = m_clock.nsecsElapsed() / 1000;
    m_nextDueUs = std::max(m_nextDueUs + m_periodUs, nowUs - m_periodUs);
    return true;
}

void FfmpegCameraSource::interrupt()
{
    m_stop.raise();
}

void FfmpegCameraSource::armDeadline(qint64 ms)
{
    m_deadlineMs = m_kind == Kind::Stream ? m_clock.elapsed() + ms : -1;
}

void FfmpegCameraSource::closeInput()
{
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_decoded);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_decoder);
    avformat_close_input(&m_format);
    // A context on our own reading is not freed with the demuxer.
    if (m_io)
        av_freep(&m_io->buffer);
    avio_context_free(&m_io);
}

void FfmpegCameraSource::close()
{
    closeInput();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int FfmpegCameraSource::interruptCallback(void *opaque)
{
    auto *source = static_cast<FfmpegCameraSource *>(opaque);
    if (source->m_stop.raised())
        return 1;
    return source->m_deadlineMs >= 0 && source->m_clock.elapsed() > source->m_deadlineMs ? 1 : 0;
}
