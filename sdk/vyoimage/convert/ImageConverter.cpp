/*
 * Converts pictures between QImage, cv::Mat, AVFrame and raw YUV or RGBA buffers. QImage and
 * cv::Mat conversions wrap the existing pixels in a view and then convert or copy them, except
 * where the layout already matches and the view itself is returned. Frame conversions that resize
 * build a key from both geometries, fetch the matching swscale context, scale through padded
 * scratch pictures and copy the result out, all under that scaler's mutex. The YUV conversions at
 * a fixed size rearrange planes by hand and leave colour to OpenCV, so they need no lock.
 */
#include "ImageConverter.h"

#include <QDebug>
#include <QMutexLocker>
#include <QVector>

#include <opencv2/imgproc.hpp>

#include <cstring>
#include <new>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// A matrix over the picture's read-only pixels. constBits never detaches data
// shared with other pictures; nothing here writes through the view.
cv::Mat pixelView(const QImage &picture, int type)
{
    // The view owns nothing, so the picture's pixels must outlive it. The row step is passed on
    // because QImage pads rows to 4 bytes: an RGB888 row 5 pixels wide holds 15 bytes but steps by
    // 16.
    return cv::Mat(picture.height(), picture.width(), type, const_cast<uchar *>(picture.constBits()),
                   size_t(picture.bytesPerLine()));
}

// Always new memory: an out matrix may still view another picture's pixels.
cv::Mat converted(const cv::Mat &view, int code)
{
    cv::Mat result;
    cv::cvtColor(view, result, code);
    return result;
}

void warnInvalidFormat(QImage::Format format)
{
    qWarning() << "Invalid image format" << format;
}

// Entry i is the opaque grey of level i, so an Indexed8 pixel's index is also its brightness. The
// table is built once, on first use, and shared by the grey pictures made here.
const QVector<QRgb> &greyTable()
{
    static const QVector<QRgb> table = [] {
        QVector<QRgb> entries(256);
        for (int i = 0; i < entries.size(); ++i)
            entries[i] = qRgb(i, i, i);
        return entries;
    }();
    return table;
}

QImage greyConverted(const cv::Mat &matrix)
{
    QImage picture(matrix.cols, matrix.rows, QImage::Format_Indexed8);
    if (picture.isNull()) {
        qWarning("[ImageConverter::matToQImage] cannot allocate a %dx%d picture", matrix.cols, matrix.rows);
        return picture;
    }
    picture.setColorTable(greyTable());
    // Copied row by row because the two row steps can differ: QImage aligns rows to 4 bytes, while
    // a matrix may be packed or a window into a wider one.
    for (int y = 0; y < matrix.rows; ++y)
        std::memcpy(picture.scanLine(y), matrix.ptr(y), size_t(matrix.cols));
    return picture;
}

// Checks what the scaling calls rely on before a key is built or a lock taken. The operation name
// only tells the log which conversion refused.
bool isFrameRequestValid(const AVFrame *source, int width, int height, const char *operation)
{
    if (!source || !source->data[0] || source->width <= 0 || source->height <= 0) {
        qWarning("[ImageConverter::%s] no source picture", operation);
        return false;
    }
    if (width <= 0 || height <= 0) {
        qWarning("[ImageConverter::%s] invalid size %dx%d", operation, width, height);
        return false;
    }
    return true;
}

// A frame owning a picture buffer with tightly packed rows; 0 or the FFmpeg
// error, in which case nothing stays allocated.
int allocateFrame(AVFrame *&frame, int width, int height, AVPixelFormat format)
{
    AVFrame *made = av_frame_alloc();
    if (!made)
        return AVERROR(ENOMEM);
    made->width = width;
    made->height = height;
    made->format = format;
    // One block holds all the planes and starts at data[0]. The frame has no reference-counted
    // buffer for it, so av_frame_free alone would leave the pixels allocated.
    const int result = av_image_alloc(made->data, made->linesize, width, height, format, 1);
    if (result < 0) {
        av_frame_free(&made);
        return result;
    }
    frame = made;
    return 0;
}

void releaseFrame(AVFrame *&frame)
{
    // The pixels go first, since their address is stored in the frame that the next call frees.
    av_freep(&frame->data[0]);
    av_frame_free(&frame);
}

// swscale reads and writes in SIMD blocks that run past a row's end (up to
// 24 bytes written, 16 read), and for pictures under 16 pixels wide past a
// plane's end, into the next plane or beyond the buffer. So it reads a copy
// of the source and scales into a picture, both of padded, 64-byte aligned
// rows with a spare row after every plane, which also keeps it on its
// aligned fast paths; only the picture itself is copied out.
int paddedStride(int rowBytes)
{
    constexpr int slack = 64;
    constexpr int alignment = 64;
    // Rounds up to a multiple of 64 after adding the slack, so at least 64 spare bytes follow each
    // row. A row of 100 bytes gives 227 / 64 = 3 blocks, a stride of 192.
    return (rowBytes + slack + alignment - 1) / alignment * alignment;
}

// Lays the planes of one picture out one after another in a single scratch block. For YUV420P at
// 640x480 the strides are 704, 384 and 384, the planes start at 0, 338624 and 431168, and the
// block takes 523712 bytes.
void preparePlanes(cv::Mat &scratch, AVPixelFormat format, int width, int height, uint8_t *planes[4],
                   int strides[4])
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(format);
    int rowBytes[4] = {};
    av_image_fill_linesizes(rowBytes, format, width);
    size_t offsets[4] = {};
    size_t total = 0;
    for (int i = 0; i < 4; ++i) {
        // A plane the format lacks has no row bytes; it gets stride 0, takes no space and ends up
        // as a null pointer.
        strides[i] = rowBytes[i] > 0 ? paddedStride(rowBytes[i]) : 0;
        const bool chroma = i == 1 || i == 2;
        // Chroma rows round up, so an odd height keeps its last row: 5 luma rows at half vertical
        // resolution give (5 + 1) >> 1 = 3.
        const int rows = chroma ? (height + (1 << descriptor->log2_chroma_h) - 1) >> descriptor->log2_chroma_h
                                : height;
        offsets[i] = total;
        total += size_t(strides[i]) * size_t(rows + 1);
    }
    // Keeps its memory while the total stays the same, so a steady stream allocates once. Plane
    // pointers are taken only afterwards, because a new size moves the block and invalidates
    // earlier ones.
    scratch.create(1, int(total), CV_8UC1);
    for (int i = 0; i < 4; ++i)
        planes[i] = strides[i] > 0 ? scratch.data + offsets[i] : nullptr;
}

// Packs a plane: target rows follow each other at width bytes, while source rows step by lineSize.
// The signed offset lets a negative lineSize walk upwards through a bottom-up frame.
void copyPlane(uint8_t *target, const uint8_t *plane, int lineSize, int width, int height)
{
    for (int y = 0; y < height; ++y)
        std::memcpy(target + size_t(y) * size_t(width), plane + ptrdiff_t(y) * lineSize, size_t(width));
}

} // namespace

// Every field takes part, because a swscale context is fixed to both sizes and both pixel formats.
// A field added to the key must be compared here too, or a stale context would be reused.
bool ImageConverter::ScaleKey::operator==(const ScaleKey &other) const
{
    return sourceWidth == other.sourceWidth && sourceHeight == other.sourceHeight
        && sourceFormat == other.sourceFormat && destinationWidth == other.destinationWidth
        && destinationHeight == other.destinationHeight && destinationFormat == other.destinationFormat;
}

ImageConverter &ImageConverter::instance()
{
    static ImageConverter converter;
    return converter;
}

ImageConverter::~ImageConverter()
{
    // A scaler that was never used still holds a null context, which sws_freeContext accepts.
    sws_freeContext(m_matToFrame.context);
    sws_freeContext(m_frameToMat.context);
    sws_freeContext(m_frameToRgba.context);
}

cv::Mat ImageConverter::qImageToMat(const QImage &picture) const
{
    switch (picture.format()) {
    case QImage::Format_Indexed8:
        // The index is taken as the grey level; the picture's own colour table is not consulted.
        return converted(pixelView(picture, CV_8UC1), cv::COLOR_GRAY2BGR);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // These 32-bit formats lie in memory as blue, green, red, alpha on little-endian machines.
        // The alpha byte is dropped, and premultiplied colours stay premultiplied.
        return converted(pixelView(picture, CV_8UC4), cv::COLOR_BGRA2BGR);
    case QImage::Format_RGB888:
        return converted(pixelView(picture, CV_8UC3), cv::COLOR_RGB2BGR);
    case QImage::Format_RGBA8888:
        return converted(pixelView(picture, CV_8UC4), cv::COLOR_RGBA2BGR);
    case QImage::Format_BGR888:
        // The layout already matches, so no pixel is copied. The matrix is valid only as long as
        // the picture's pixels, and writing to it would write to them.
        return pixelView(picture, CV_8UC3);
    default:
        warnInvalidFormat(picture.format());
        return cv::Mat();
    }
}

void ImageConverter::qImageToRgbMat(const QImage &picture, cv::Mat &out) const
{
    switch (picture.format()) {
    case QImage::Format_Indexed8:
        // Grey carries no alpha, so OpenCV fills the fourth channel with 255.
        out = converted(pixelView(picture, CV_8UC1), cv::COLOR_GRAY2RGBA);
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        out = converted(pixelView(picture, CV_8UC4), cv::COLOR_BGRA2RGBA);
        return;
    case QImage::Format_RGB888:
        // Assignment rebinds out to the picture's pixels and does not write into its former
        // memory. The caller must keep the picture alive while using out.
        out = pixelView(picture, CV_8UC3);
        return;
    case QImage::Format_RGBA8888:
        out = pixelView(picture, CV_8UC4);
        return;
    case QImage::Format_BGR888:
        out = converted(pixelView(picture, CV_8UC3), cv::COLOR_BGR2RGB);
        return;
    default:
        warnInvalidFormat(picture.format());
        return;
    }
}

QImage ImageConverter::matToQImage(const cv::Mat &matrix) const
{
    if (matrix.dims == 2 && !matrix.empty()) {
        switch (matrix.type()) {
        case CV_8UC1:
            return greyConverted(matrix);
        case CV_8UC3:
            // The inner QImage only borrows the matrix's memory; copy() gives the result its own
            // pixels, so it may outlive the matrix. Passing the row step makes windows into larger
            // matrices work.
            return QImage(matrix.data, matrix.cols, matrix.rows, int(matrix.step[0]), QImage::Format_BGR888).copy();
        case CV_8UC4:
            return QImage(matrix.data, matrix.cols, matrix.rows, int(matrix.step[0]), QImage::Format_ARGB32).copy();
        default:
            break;
        }
    }
    qDebug("ERROR: Mat could not be converted to QImage.");
    return QImage();
}

void ImageConverter::avFrameToMat(const AVFrame *source, cv::Mat &out, bool withAlpha, int width, int height)
{
    if (!isFrameRequestValid(source, width, height, "avFrameToMat"))
        return;
    const ScaleKey key{source->width, source->height, source->format, width, height,
                       withAlpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24};
    // Held until the function returns, because the planes point into this scaler's scratch
    // picture, which another thread's call would overwrite before copyTo has read it.
    QMutexLocker locker(&m_frameToMat.mutex);
    SwsContext *context = makeScaleContext(m_frameToMat, key);
    if (!context)
        return;
    uint8_t *planes[4];
    int strides[4];
    scale(m_frameToMat, context, source->data, source->linesize, source->height, planes, strides);
    cv::Mat(height, width, withAlpha ? CV_8UC4 : CV_8UC3, planes[0], size_t(strides[0])).copyTo(out);
}

void ImageConverter::matToAvFrame(const cv::Mat &matrix, AVFrame *&out, int width, int height)
{
    if (matrix.empty() || matrix.dims != 2) {
        qWarning("[ImageConverter::matToAvFrame] empty matrix");
        return;
    }
    if (matrix.depth() != CV_8U || (matrix.channels() != 3 && matrix.channels() != 4)) {
        qWarning("[ImageConverter::matToAvFrame] needs an 8-bit matrix of 3 or 4 channels, got depth %d with %d",
                 matrix.depth(), matrix.channels());
        return;
    }
    if (width <= 0 || height <= 0) {
        qWarning("[ImageConverter::matToAvFrame] invalid size %dx%d", width, height);
        return;
    }
    // Allocated before the lock is taken, so other threads wait only for the scaling and the copy
    // out. Until the final assignment, out keeps its old value.
    AVFrame *frame = nullptr;
    if (allocateFrame(frame, width, height, AV_PIX_FMT_YUV420P) < 0) {
        qWarning("[ImageConverter::matToAvFrame] cannot allocate a %dx%d frame", width, height);
        return;
    }
    const ScaleKey key{matrix.cols, matrix.rows, matrix.channels() == 4 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24,
                       width, height, AV_PIX_FMT_YUV420P};
    {
        QMutexLocker locker(&m_matToFrame.mutex);
        if (SwsContext *context = makeScaleContext(m_matToFrame, key)) {
            // BGR and BGRA are packed formats, so the matrix fills the first plane alone; the
            // other entries are null because the FFmpeg calls take four-entry arrays.
            const uint8_t *const sourcePlanes[4] = {matrix.data, nullptr, nullptr, nullptr};
            const int sourceStrides[4] = {int(matrix.step[0]), 0, 0, 0};
            uint8_t *planes[4];
            int strides[4];
            scale(m_matToFrame, context, sourcePlanes, sourceStrides, matrix.rows, planes, strides);
            const uint8_t *scaled[4] = {planes[0], planes[1], planes[2], planes[3]};
            // Moves the picture from padded scratch rows to the frame's tightly packed ones. It
            // has to happen inside the lock, as the scratch belongs to the scaler.
            av_image_copy(frame->data, frame->linesize, scaled, strides, AV_PIX_FMT_YUV420P, width, height);
        }
    }
    out = frame;
}

void ImageConverter::avFrameToRgbaBuffer(const AVFrame *source, uint8_t *&out, int width, int height)
{
    if (!isFrameRequestValid(source, width, height, "avFrameToRgbaBuffer"))
        return;
    const ScaleKey key{source->width, source->height, source->format, width, height, AV_PIX_FMT_RGBA};
    QMutexLocker locker(&m_frameToRgba.mutex);
    SwsContext *context = makeScaleContext(m_frameToRgba, key);
    if (!context)
        return;
    // Allocated only once the context exists, so the earlier returns have nothing to free. The
    // size is computed in size_t, which keeps large pictures from overflowing int.
    auto *buffer = new (std::nothrow) uint8_t[size_t(width) * size_t(height) * 4];
    if (!buffer) {
        qWarning("[ImageConverter::avFrameToRgbaBuffer] cannot allocate a %dx%d buffer", width, height);
        return;
    }
    uint8_t *planes[4];
    int strides[4];
    scale(m_frameToRgba, context, source->data, source->linesize, source->height, planes, strides);
    // Wraps the new buffer without owning it. Size and type equal those of the copied view, so
    // copyTo writes into the buffer instead of allocating a matrix of its own.
    cv::Mat packed(height, width, CV_8UC4, buffer);
    cv::Mat(height, width, CV_8UC4, planes[0], size_t(strides[0])).copyTo(packed);
    out = buffer;
}

int ImageConverter::cloneFrame(const AVFrame *source, AVFrame *&out) const
{
    if (!source) {
        qWarning("[ImageConverter::cloneFrame] no source frame");
        return AVERROR(EINVAL);
    }
    AVFrame *copy = nullptr;
    int result = allocateFrame(copy, source->width, source->height, AVPixelFormat(source->format));
    if (result < 0) {
        qWarning("[ImageConverter::cloneFrame] cannot allocate a %dx%d frame of format %d: error %d",
                 source->width, source->height, source->format, result);
        return result;
    }
    // av_frame_copy needs a destination of the same size and format, which allocateFrame has just
    // set. It copies pixels only; timestamps and other metadata follow with the properties.
    result = av_frame_copy(copy, source);
    if (result >= 0)
        result = av_frame_copy_props(copy, source);
    if (result < 0) {
        qWarning("[ImageConverter::cloneFrame] cannot copy the frame: error %d", result);
        releaseFrame(copy);
        return result;
    }
    out = copy;
    return result;
}

// Goes through I420, since that is the planar layout cvtColor produces here, and then interleaves
// the chroma. Taking source by value copies the matrix header, not its pixels.
void ImageConverter::bgrToNv12(cv::Mat source, cv::Mat &out) const
{
    if (source.dims != 2 || source.empty() || source.type() != CV_8UC3 || source.cols % 2 || source.rows % 2) {
        qWarning("[ImageConverter::bgrToNv12] needs an even-sized 8-bit BGR matrix, got %dx%d of type %d",
                 source.cols, source.rows, source.type());
        return;
    }
    cv::Mat i420;
    cv::cvtColor(source, i420, cv::COLOR_BGR2YUV_I420);
    cv::Mat nv12(source.rows * 3 / 2, source.cols, CV_8UC1);
    i420ToNv12(i420.data, nv12.data, source.cols, source.rows);
    // Rebinds out to the new matrix, so other matrices sharing its former pixels keep them
    // unchanged.
    out = nv12;
}

void ImageConverter::i420ToNv12(const uint8_t *source, uint8_t *out, int width, int height) const
{
    // Odd sizes would need chroma planes larger than the height * 3 / 2 rows
    // callers allocate.
    if (!source || !out || width <= 0 || height <= 0 || width % 2 || height % 2) {
        qWarning("[ImageConverter::i420ToNv12] needs two buffers of an even size, got %dx%d", width, height);
        return;
    }
    // Luma is copied as it is, then the U and V planes are woven into pairs. At 4x2 there are 8
    // luma bytes, U starts at 8 and V at 10, and the output ends in U0 V0 U1 V1, 12 bytes in all.
    const size_t lumaSize = size_t(width) * size_t(height);
    const size_t chromaSize = lumaSize / 4;
    std::memcpy(out, source, lumaSize);
    const uint8_t *u = source + lumaSize;
    const uint8_t *v = u + chromaSize;
    uint8_t *uv = out + lumaSize;
    for (size_t i = 0; i < chromaSize; ++i) {
        uv[2 * i] = u[i];
        uv[2 * i + 1] = v[i];
    }
}

void ImageConverter::yuv420pFrameToMat(const AVFrame *frame, cv::Mat &out, bool withAlpha) const
{
    if (!frame || frame->format != AV_PIX_FMT_YUV420P || !frame->data[0] || !frame->data[1] || !frame->data[2]
        || frame->width <= 0 || frame->height <= 0 || frame->width % 2 || frame->height % 2) {
        qWarning("[ImageConverter::yuv420pFrameToMat] needs an even-sized YUV420P frame");
        return;
    }
    const int width = frame->width;
    const int height = frame->height;
    const size_t lumaSize = size_t(width) * size_t(height);
    // One continuous block, so plane offsets can be plain byte counts. At 640x480, U starts at
    // 307200 and V at 384000, and the 720 rows of 640 bytes end at 460800.
    cv::Mat i420(height * 3 / 2, width, CV_8UC1);
    // Row by row, so a frame with padded lines converts as well as a packed one.
    copyPlane(i420.data, frame->data[0], frame->linesize[0], width, height);
    copyPlane(i420.data + lumaSize, frame->data[1], frame->linesize[1], width / 2, height / 2);
    copyPlane(i420.data + lumaSize + lumaSize / 4, frame->data[2], frame->linesize[2], width / 2, height / 2);
    cv::cvtColor(i420, out, withAlpha ? cv::COLOR_YUV2BGRA_I420 : cv::COLOR_YUV2BGR_I420);
}

// Only the remainder by 8 matters: a width of 1920 gets fast bilinear alone, while 1366 leaves 6
// and adds accurate rounding.
int ImageConverter::scaleFlags(int sourceWidth)
{
    return SWS_FAST_BILINEAR | (sourceWidth % 8 != 0 ? SWS_ACCURATE_RND : 0);
}

SwsContext *ImageConverter::makeScaleContext(Scaler &scaler, const ScaleKey &key)
{
    // The null check comes first because the key is stored even when building fails; a repeated
    // request with the same key then tries again instead of returning null from the cache.
    if (scaler.context && scaler.key == key)
        return scaler.context;
    sws_freeContext(scaler.context);
    scaler.context = sws_getContext(key.sourceWidth, key.sourceHeight, AVPixelFormat(key.sourceFormat),
                                    key.destinationWidth, key.destinationHeight,
                                    AVPixelFormat(key.destinationFormat), scaleFlags(key.sourceWidth), nullptr,
                                    nullptr, nullptr);
    scaler.key = key;
    return scaler.context;
}

// Takes formats and sizes from scaler.key, so makeScaleContext must have run for this picture
// under the same lock. The resulting planes stay valid only until the scaler's next use or the
// release of its mutex.
void ImageConverter::scale(Scaler &scaler, SwsContext *context, const uint8_t *const sourcePlanes[],
                           const int sourceStrides[], int sourceHeight, uint8_t *planes[4], int strides[4])
{
    const auto sourceFormat = AVPixelFormat(scaler.key.sourceFormat);
    uint8_t *padded[4];
    int paddedStrides[4];
    preparePlanes(scaler.source, sourceFormat, scaler.key.sourceWidth, sourceHeight, padded, paddedStrides);
    // The cast only adds const to the pointed-to bytes, to fit av_image_copy's parameter; the
    // caller's pixels are read, not written.
    av_image_copy(padded, paddedStrides, const_cast<const uint8_t **>(sourcePlanes), sourceStrides, sourceFormat,
                  scaler.key.sourceWidth, sourceHeight);
    preparePlanes(scaler.scratch, AVPixelFormat(scaler.key.destinationFormat), scaler.key.destinationWidth,
                  scaler.key.destinationHeight, planes, strides);
    // The whole picture goes in as one slice starting at row 0, so the destination is complete
    // when the call returns.
    sws_scale(context, padded, paddedStrides, 0, sourceHeight, planes, strides);
}
