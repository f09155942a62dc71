#include "VideoEncoder.h"

#include "FfmpegSupport.h"
#include "Nv12PictureConverter.h"
#include "PresetLadder.h"

#include <QDebug>
#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <sched.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char *kRenderNode = "/dev/dri/renderD128";
constexpr int kMaxThreads = 4;

// The FFmpeg form of the QImage formats taken as they are; others are
// converted to BGR888 first.
AVPixelFormat pixelFormatOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_BGR888:
        return AV_PIX_FMT_BGR24;
    case QImage::Format_RGB888:
        return AV_PIX_FMT_RGB24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return AV_PIX_FMT_RGBA;
    default:
        return AV_PIX_FMT_NONE;
    }
}

} // namespace

VideoEncoder::~VideoEncoder()
{
    sws_freeContext(m_scaler);
    av_frame_free(&m_picture);
    av_frame_free(&m_source);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
    av_buffer_unref(&m_device);
}

int VideoEncoder::encoderThreads()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::clamp(usable, 1, kMaxThreads);
}

QString VideoEncoder::open(const VideoSettings &settings)
{
    m_settings = settings;
    m_colour = settings.colour;
    const bool hardware = settings.hardware && openHardware(settings);
    if (settings.hardware && !hardware)
        qInfo() << "VyoCamera: no VA-API H.264 encoder on" << kRenderNode << "; encoding with libx264";
    if (!hardware && !(m_codec = openSoftware(settings, 0)))
        return QStringLiteral("libx264 did not open");
    m_step = 0;
    m_headers = headersOf(m_codec);
    m_picture = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_picture || !m_packet)
        return QStringLiteral("out of memory");
    m_picture->format = AV_PIX_FMT_NV12;
    m_picture->width = settings.width;
    m_picture->height = settings.height;
    if (av_frame_get_buffer(m_picture, 0) < 0)
        return QStringLiteral("out of memory");
    return {};
}

AVCodecContext *VideoEncoder::openSoftware(const VideoSettings &settings, int step)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return nullptr;
    AVCodecContext *context = avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    context->width = settings.width;
    context->height = settings.height;
    // NV12, the virtual camera's layout: the same converter writes both.
    context->pix_fmt = AV_PIX_FMT_NV12;
    context->time_base = {1, settings.fps};
    context->framerate = {settings.fps, 1};
    context->gop_size = settings.fps;
    context->keyint_min = settings.fps;
    const PresetStep &preset = PresetLadder::at(step);
    context->bit_rate = qint64(settings.kbps * 1000LL * preset.bits);
    context->rc_max_rate = context->bit_rate;
    context->rc_buffer_size = int(context->bit_rate * 2);
    context->thread_count = encoderThreads();
    if (settings.globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    tagColour(context, settings.colour);
    AVDictionary *options = nullptr;
    // Live pictures: no look-ahead, no B-frames, key frames only on the second.
    // Frame threads rather than zerolatency's slice threads: a slice-threaded
    // frame holds this thread until its slowest slice ends, so on two busy
    // cores the clock fell behind and frames were lost; frame threads encode
    // while this thread converts the next picture, a frame a thread later.
    QByteArray params = "scenecut=0:sliced-threads=0";
    if (*preset.params)
        params += QByteArray(":") + preset.params;
    qInfo().noquote() << "VyoCamera: libx264 preset" << preset.preset << params << "for" << settings.width << "x"
                      << settings.height << "at" << settings.fps << "fps on" << context->thread_count << "threads";
    av_dict_set(&options, "preset", preset.preset, 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "profile", "high", 0);
    av_dict_set(&options, "x264-params", params.constData(), 0);
    const int opened = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        qWarning() << "VyoCamera: libx264 did not open:" << FfmpegSupport::errorText(opened);
        avcodec_free_context(&context);
    }
    return context;
}

bool VideoEncoder::openHardware(const VideoSettings &settings)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("h264_vaapi");
    if (!codec || !QFile::exists(QString::fromLatin1(kRenderNode)))
        return false;
    if (av_hwdevice_ctx_create(&m_device, AV_HWDEVICE_TYPE_VAAPI, kRenderNode, nullptr, 0) < 0)
        return false;
    AVBufferRef *frames = av_hwframe_ctx_alloc(m_device);
    auto *framesContext = reinterpret_cast<AVHWFramesContext *>(frames->data);
    framesContext->format = AV_PIX_FMT_VAAPI;
    framesContext->sw_format = AV_PIX_FMT_NV12;
    framesContext->width = settings.width;
    framesContext->height = settings.height;
    framesContext->initial_pool_size = 8;
    if (av_hwframe_ctx_init(frames) < 0) {
        av_buffer_unref(&frames);
        av_buffer_unref(&m_device);
        return false;
    }
    m_codec = avcodec_alloc_context3(codec);
    m_codec->width = settings.width;
    m_codec->height = settings.height;
    m_codec->pix_fmt = AV_PIX_FMT_VAAPI;
    m_codec->hw_frames_ctx = frames;
    m_codec->time_base = {1, settings.fps};
    m_codec->framerate = {settings.fps, 1};
    m_codec->gop_size = settings.fps;
    m_codec->max_b_frames = 0;
    m_codec->bit_rate = settings.kbps * 1000LL;
    m_codec->rc_max_rate = m_codec->bit_rate;
    if (settings.globalHeader)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    tagColour(m_codec, settings.colour);
    if (avcodec_open2(m_codec, codec, nullptr) < 0) {
        avcodec_free_context(&m_codec);
        av_buffer_unref(&m_device);
        return false;
    }
    return true;
}

// The encoder writes these into the stream's header; the container copies
// them from the context.
void VideoEncoder::tagColour(AVCodecContext *codec, const VideoColour &colour)
{
    codec->color_primaries = colour.primaries;
    codec->color_trc = colour.transfer;
    codec->colorspace = colour.matrix;
    codec->color_range = colour.range;
}

QByteArray VideoEncoder::headersOf(const AVCodecContext *codec)
{
    return QByteArray(reinterpret_cast<const char *>(codec->extradata), codec->extradata_size);
}

VideoEncoder::PresetChange VideoEncoder::usePresetStep(int step, const PacketSink &sink)
{
    if (!isSoftware() || step == m_step)
        return PresetChange::Kept;
    // One libx264 at a time: the one going gives its buffers back (some
    // 55 MB at 1080p) before the next takes its own.
    const bool flushed = flush(sink);
    avcodec_free_context(&m_codec);
    m_codec = openSoftware(m_settings, step);
    // The outputs copied the first encoder's headers; a stream whose
    // headers differ would not decode from them.
    if (m_codec && headersOf(m_codec) == m_headers) {
        m_step = step;
        return flushed ? PresetChange::Changed : PresetChange::Failed;
    }
    if (m_codec) {
        qWarning() << "VyoCamera: libx264 preset" << PresetLadder::at(step).preset << "writes other stream headers; kept"
                   << PresetLadder::at(m_step).preset;
        avcodec_free_context(&m_codec);
    }
    m_codec = openSoftware(m_settings, m_step);
    return m_codec && flushed ? PresetChange::Refused : PresetChange::Failed;
}

bool VideoEncoder::setPicture(const QImage &picture)
{
    if (picture.isNull())
        return false;
    if (convertsExactly())
        return convertExactly(picture);
    QImage source = picture;
    AVPixelFormat format = pixelFormatOf(source.format());
    if (format == AV_PIX_FMT_NONE) {
        source = picture.convertToFormat(QImage::Format_BGR888);
        format = AV_PIX_FMT_BGR24;
    }
    if (!copyToSource(source, format))
        return false;
    return convert(m_source->data, m_source->linesize, source.width(), source.height(), format);
}

// swscale reads whole vectors, past the end of a row and of the picture: a
// QImage's buffer ends with its last pixel, so it reads from a copy in a
// frame of FFmpeg's own padding and alignment.
bool VideoEncoder::copyToSource(const QImage &picture, int format)
{
    if (!m_source || m_source->width != picture.width() || m_source->height != picture.height()
        || m_source->format != format) {
        av_frame_free(&m_source);
        m_source = av_frame_alloc();
        if (!m_source)
            return false;
        m_source->width = picture.width();
        m_source->height = picture.height();
        m_source->format = format;
        if (av_frame_get_buffer(m_source, 64) < 0) {
            av_frame_free(&m_source);
            return false;
        }
    }
    av_image_copy_plane(m_source->data[0], m_source->linesize[0], picture.constBits(), int(picture.bytesPerLine()),
                        picture.width() * picture.depth() / 8, picture.height());
    return true;
}

// The studio's own colours go through the virtual camera's converter, which
// rounds each value exactly and is faster than swscale: a scene has the
// same bytes in the camera and the file. Its rows take widths in steps of 4.
bool VideoEncoder::convertsExactly() const
{
    const VideoColour studio;
    return m_colour.matrix == studio.matrix && m_colour.range == studio.range && m_picture->width % 4 == 0
        && m_picture->height % 2 == 0;
}

bool VideoEncoder::convertExactly(const QImage &picture)
{
    // The encoder may still hold the last picture: write into a fresh buffer then.
    if (av_frame_make_writable(m_picture) < 0)
        return false;
    Nv12PictureConverter::convert(picture, m_picture);
    ++m_conversions;
    m_hasPicture = true;
    return true;
}

bool VideoEncoder::copiesNv12(int width, int height) const
{
    return convertsExactly() && m_picture->width == width && m_picture->height == height;
}

// The scene made the frame with the same converter this encoder would use.
bool VideoEncoder::setNv12Picture(const AVFrame *frame)
{
    if (frame->format != AV_PIX_FMT_NV12 || !copiesNv12(frame->width, frame->height))
        return setPicture(frame);
    if (av_frame_make_writable(m_picture) < 0)
        return false;
    av_image_copy(m_picture->data, m_picture->linesize, const_cast<const uint8_t **>(frame->data), frame->linesize,
                  AV_PIX_FMT_NV12, frame->width, frame->height);
    m_hasPicture = true;
    return true;
}

bool VideoEncoder::setPicture(const AVFrame *decoded)
{
    return convert(decoded->data, decoded->linesize, decoded->width, decoded->height, decoded->format);
}

bool VideoEncoder::convert(const uint8_t *const planes[], const int strides[], int width, int height, int format)
{
    // The encoder may still hold the last picture: write into a fresh buffer then.
    if (av_frame_make_writable(m_picture) < 0)
        return false;
    const ScalerInput input{width, height, format};
    if (!m_scaler || !(input == m_scalerInput)) {
        sws_freeContext(m_scaler);
        m_scaler = sws_getContext(width, height, AVPixelFormat(format), m_picture->width, m_picture->height,
                                  AVPixelFormat(m_picture->format), SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_scaler)
            return false;
        m_scalerInput = input;
        describeColour(AVPixelFormat(format));
    }
    sws_scale(m_scaler, planes, strides, 0, height, m_picture->data, m_picture->linesize);
    ++m_conversions;
    m_hasPicture = true;
    return true;
}

// swscale's default matrix is BT.601: a picture in memory is converted with
// the stream's own. Decoded frames keep the matrix they came in.
void VideoEncoder::describeColour(AVPixelFormat source)
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(source);
    if (!descriptor || !(descriptor->flags & AV_PIX_FMT_FLAG_RGB))
        return;
    const int *matrix = sws_getCoefficients(m_colour.matrix);
    const int fullRange = m_colour.range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(m_scaler, matrix, 1, matrix, fullRange, 0, 1 << 16, 1 << 16);
}

bool VideoEncoder::encode(qint64 pts, const PacketSink &sink)
{
    if (!m_hasPicture)
        return true;
    m_picture->pts = pts;
    if (!m_device)
        return sendToEncoder(m_codec, m_picture, m_packet, sink);
    AVFrame *uploaded = av_frame_alloc();
    bool sent = av_hwframe_get_buffer(m_codec->hw_frames_ctx, uploaded, 0) >= 0
        && av_hwframe_transfer_data(uploaded, m_picture, 0) >= 0;
    if (sent) {
        uploaded->pts = pts;
        sent = sendToEncoder(m_codec, uploaded, m_packet, sink);
    }
    av_frame_free(&uploaded);
    return sent;
}

bool VideoEncoder::flush(const PacketSink &sink)
{
    return sendToEncoder(m_codec, nullptr, m_packet, sink);
}

bool sendToEncoder(AVCodecContext *codec, AVFrame *frame, AVPacket *packet, const PacketSink &sink)
{
    const int sent = avcodec_send_frame(codec, frame);
    if (sent < 0 && sent != AVERROR_EOF)
        return false;
    while (true) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        const bool taken = sink(packet);
        av_packet_unref(packet);
        if (!taken)
            return false;
    }
}
