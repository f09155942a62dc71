/*
 * Owns an NV12 AVFrame whose two planes lie in one buffer without row padding, and hands it out
 * through shared pointers. A frame is created unfilled, as a uniform grey, or from a picture;
 * readers then take its bytes directly, copy them, or hold its planes through planesOf. The
 * frame's number is kept in its pts, so copying the frame's properties carries the number along.
 */
#include "vyoimage/SharedNv12Frame.h"

#include "Nv12PictureConverter.h"

#include <cstring>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace {

constexpr int kNeutralChroma = 128;

// One tightly packed buffer, as the frame's readers copy it whole.
AVFrame *packedNv12Frame(int width, int height)
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->width = width;
    frame->height = height;
    frame->format = AV_PIX_FMT_NV12;
    // Alignment 1 makes each linesize equal the width for even widths, with chroma right after
    // luma. The buffer is not reference-counted, so av_frame_free alone does not release it.
    if (av_image_alloc(frame->data, frame->linesize, width, height, AV_PIX_FMT_NV12, 1) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    return frame;
}

} // namespace

std::shared_ptr<SharedNv12Frame> SharedNv12Frame::create(int width, int height)
{
    AVFrame *frame = packedNv12Frame(width, height);
    if (!frame)
        return nullptr;
    return std::shared_ptr<SharedNv12Frame>(new SharedNv12Frame(frame));
}

std::shared_ptr<SharedNv12Frame> SharedNv12Frame::filled(int width, int height, int luma)
{
    std::shared_ptr<SharedNv12Frame> frame = create(width, height);
    if (!frame)
        return nullptr;
    AVFrame *planes = frame->m_frame;
    std::memset(planes->data[0], luma, size_t(planes->linesize[0]) * height);
    // 128 in both chroma bytes means no colour, leaving a grey of the given luma.
    std::memset(planes->data[1], kNeutralChroma, size_t(planes->linesize[1]) * (height / 2));
    return frame;
}

std::shared_ptr<SharedNv12Frame> SharedNv12Frame::fromPicture(const QImage &picture, int width, int height)
{
    // The converter works on 2 x 2 blocks, so both sides must be even; the width is held to
    // multiples of 4, so 640 passes and 642 is refused.
    if (width <= 0 || width % 4 != 0 || height <= 0 || height % 2 != 0)
        return nullptr;
    std::shared_ptr<SharedNv12Frame> frame = create(width, height);
    if (frame)
        Nv12PictureConverter::convert(picture, frame->m_frame);
    return frame;
}

SharedNv12Frame::SharedNv12Frame(AVFrame *frame)
    : m_frame(frame)
{
}

SharedNv12Frame::~SharedNv12Frame()
{
    // The pixel buffer has to go first, while the frame still holds the pointer to it; data[1]
    // points into the same buffer and is not freed separately.
    av_freep(&m_frame->data[0]);
    av_frame_free(&m_frame);
}

int SharedNv12Frame::width() const
{
    return m_frame->width;
}

int SharedNv12Frame::height() const
{
    return m_frame->height;
}

bool SharedNv12Frame::hasSize(int width, int height) const
{
    return m_frame->width == width && m_frame->height == height;
}

qint64 SharedNv12Frame::number() const
{
    return m_frame->pts;
}

int SharedNv12Frame::byteCount() const
{
    // Width * height * 3 / 2 for even sizes: 8 x 4 takes 32 luma and 16 chroma bytes, 48 in all.
    return av_image_get_buffer_size(AV_PIX_FMT_NV12, m_frame->width, m_frame->height, 1);
}

const uchar *SharedNv12Frame::bytes() const
{
    return m_frame->data[0];
}

// The buffer must have room for byteCount() bytes. On a size mismatch nothing is written.
bool SharedNv12Frame::copyTo(uchar *buffer, int width, int height) const
{
    if (!hasSize(width, height))
        return false;
    av_image_copy_to_buffer(buffer, byteCount(), m_frame->data, m_frame->linesize, AV_PIX_FMT_NV12, m_frame->width,
                            m_frame->height, 1);
    return true;
}

// A null *frame is replaced by a new one that the caller owns and must release as the destructor
// does, data[0] before the frame. A frame passed in needs planes of the same format and size,
// since av_frame_copy allocates none.
void SharedNv12Frame::copyTo(AVFrame **frame) const
{
    if (!*frame) {
        *frame = packedNv12Frame(m_frame->width, m_frame->height);
        if (!*frame)
            return;
    }
    av_frame_copy(*frame, m_frame);
    av_frame_copy_props(*frame, m_frame);
}

// Shares the frame's own count, which the scene reads before it writes a
// frame again.
std::shared_ptr<const AVFrame> SharedNv12Frame::planesOf(std::shared_ptr<const SharedNv12Frame> frame)
{
    if (!frame)
        return nullptr;
    // Read before the move below, which leaves frame null.
    const AVFrame *planes = frame->m_frame;
    return std::shared_ptr<const AVFrame>(std::move(frame), planes);
}

void SharedNv12Frame::setNumber(qint64 number)
{
    m_frame->pts = number;
    m_frame->pkt_dts = number;
}
