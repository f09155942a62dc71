#include <QtAV/VideoFrame.h>

#include <QDebug>

#include <array>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

namespace {

void freeVideoFrame(AVFrame *frame)
{
    av_frame_free(&frame);
}

// One scaler per thread, reused while the geometry, formats and range stay
// the same. swscale's own cache would make a new context, at the default
// range, for some of the formats.
struct ScalerCache {
    ~ScalerCache() { sws_freeContext(context); }
    SwsContext *context = nullptr;
    std::array<int, 7> key{};
};

// The JPEG pixel formats are the plain ones at full range; swscale wants the
// plain format and the range stated, and logs every frame otherwise.
AVPixelFormat plainFormat(AVPixelFormat format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

void stateSourceRange(SwsContext *context, int fullRange)
{
    int *inverse = nullptr;
    int *table = nullptr;
    int sourceRange = 0;
    int range = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    if (sws_getColorspaceDetails(context, &inverse, &sourceRange, &table, &range, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    sws_setColorspaceDetails(context, inverse, fullRange, table, range, brightness, contrast, saturation);
}

SwsContext *cachedScaler(const AVFrame *frame, int dstW, int dstH, AVPixelFormat dstFormat)
{
    thread_local ScalerCache cache;
    const auto format = AVPixelFormat(frame->format);
    const AVPixelFormat plain = plainFormat(format);
    const int fullRange = plain != format || frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    const std::array<int, 7> key{frame->width, frame->height, int(plain), dstW, dstH, int(dstFormat), fullRange};
    if (cache.context && cache.key == key)
        return cache.context;
    sws_freeContext(cache.context);
    cache.context = sws_getContext(frame->width, frame->height, plain, dstW, dstH, dstFormat, SWS_BILINEAR, nullptr,
                                   nullptr, nullptr);
    if (!cache.context)
        return nullptr;
    stateSourceRange(cache.context, fullRange);
    cache.key = key;
    return cache.context;
}

AVPixelFormat pixelFormatFor(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB888: return AV_PIX_FMT_RGB24;
    case QImage::Format_BGR888: return AV_PIX_FMT_BGR24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return AV_PIX_FMT_BGRA;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888: return AV_PIX_FMT_RGBA;
    case QImage::Format_Grayscale8: return AV_PIX_FMT_GRAY8;
    default: return AV_PIX_FMT_NONE;
    }
}

// FFmpeg's scaler stores whole vector blocks, so it may write a little past
// the end of each line, the last one included.
constexpr int kLineSlack = 64;

int tightLineBytes(const QImage &image)
{
    return image.width() * image.depth() / 8;
}

void freePicture(void *data)
{
    av_free(data);
}

bool scaleDirect(SwsContext *scaler, const AVFrame *frame, uchar *bits, int stride)
{
    uint8_t *dst[4] = {bits, nullptr, nullptr, nullptr};
    const int dstStride[4] = {stride, 0, 0, 0};
    return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, dstStride) > 0;
}

// For a picture without the slack: scale into a padded buffer, copy the lines.
bool scaleThroughScratch(SwsContext *scaler, const AVFrame *frame, QImage &out)
{
    const int lineBytes = tightLineBytes(out);
    const int stride = (lineBytes + kLineSlack + 63) & ~63;
    thread_local QByteArray scratch;
    const int needed = stride * out.height();
    if (scratch.size() < needed)
        scratch.resize(needed);
    auto *bits = reinterpret_cast<uchar *>(scratch.data());
    if (!scaleDirect(scaler, frame, bits, stride))
        return false;
    for (int y = 0; y < out.height(); ++y)
        memcpy(out.scanLine(y), bits + qsizetype(y) * stride, size_t(lineBytes));
    return true;
}

bool scaleInto(const AVFrame *frame, QImage &out)
{
    const AVPixelFormat dstFormat = pixelFormatFor(out.format());
    SwsContext *scaler = cachedScaler(frame, out.width(), out.height(), dstFormat);
    if (!scaler) {
        qWarning() << "VideoFrame: no scaler from pixel format" << frame->format << "to" << out.format();
        return false;
    }
    // Detach first: a shared picture's copy may not keep the slack.
    uchar *bits = out.bits();
    if (out.bytesPerLine() >= tightLineBytes(out) + kLineSlack)
        return scaleDirect(scaler, frame, bits, int(out.bytesPerLine()));
    return scaleThroughScratch(scaler, frame, out);
}

} // namespace

VideoFrame::VideoFrame(const AVFrame *frame, qreal timestamp)
    : m_timestamp(timestamp)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return;
    AVFrame *copy = av_frame_alloc();
    if (av_frame_ref(copy, frame) < 0) {
        av_frame_free(&copy);
        return;
    }
    m_frame = QSharedPointer<AVFrame>(copy, freeVideoFrame);
}

bool VideoFrame::isValid() const
{
    return m_frame && m_frame->width > 0 && m_frame->height > 0;
}

int VideoFrame::width() const
{
    return m_frame ? m_frame->width : 0;
}

int VideoFrame::height() const
{
    return m_frame ? m_frame->height : 0;
}

int VideoFrame::pixelFormat() const
{
    return m_frame ? m_frame->format : -1;
}

QImage VideoFrame::toImage(QImage::Format fmt, const QSize &dst) const
{
    if (!isValid())
        return QImage();
    const QSize size = dst.isValid() && !dst.isEmpty() ? dst : this->size();
    const bool direct = pixelFormatFor(fmt) != AV_PIX_FMT_NONE;
    QImage image = createPicture(size, direct ? fmt : QImage::Format_RGB888);
    if (image.isNull() || !scaleInto(m_frame.data(), image))
        return QImage();
    return direct ? image : image.convertToFormat(fmt);
}

bool VideoFrame::convAVFrameToQImageRGB(int width, int height, QImage &out) const
{
    if (!isValid() || width <= 0 || height <= 0)
        return false;
    if (out.width() != width || out.height() != height || out.format() != QImage::Format_RGB888) {
        qWarning() << "VideoFrame: the target picture is" << out.size() << out.format() << "not" << width << "x"
                   << height << "RGB888";
        return false;
    }
    return convertInto(out);
}

bool VideoFrame::convertInto(QImage &out) const
{
    if (!isValid() || out.isNull() || pixelFormatFor(out.format()) == AV_PIX_FMT_NONE)
        return false;
    return scaleInto(m_frame.data(), out);
}

QImage VideoFrame::createPicture(const QSize &size, QImage::Format fmt)
{
    if (size.isEmpty() || pixelFormatFor(fmt) == AV_PIX_FMT_NONE)
        return QImage();
    const qsizetype lineBytes = qsizetype(size.width()) * QImage::toPixelFormat(fmt).bitsPerPixel() / 8;
    const qsizetype stride = (lineBytes + kLineSlack + 63) & ~qsizetype(63);
    auto *data = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(size.height())));
    if (!data)
        return QImage();
    return QImage(data, size.width(), size.height(), stride, fmt, freePicture, data);
}

} // namespace QtAV
