/*
 * Puts VA-API decoding behind an FFmpeg codec context by way of a record hung on the context's
 * opaque pointer. FFmpeg calls the format choice, which opens the device on first use and builds a
 * surface pool for the stream. From then on the buffer choice hands out surfaces of that pool, and
 * the retrieve step copies decoded ones to system memory. When the set-up fails, the format choice
 * moves on to the next format offered. The record's hooks are set and cleared together with its
 * state, so null hooks mean there is no hardware state.
 */
#include "HwDecodeSetup.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <new>

namespace {

// The hardware kinds the format choice knows.
struct HwKindRow
{
    const char *name;
    HwKind kind;
    AVPixelFormat format;
    int (*setUp)(DecoderHwRecord *);
};

// Surface pool by codec: alignment of width and height, and surfaces (the
// thread count joins them when frame threading is active).
struct SurfacePool
{
    AVCodecID codec;
    int alignment;
    int surfaces;
};

const SurfacePool kSurfacePools[] = {
    {AV_CODEC_ID_MPEG2VIDEO, 32, 6},
    {AV_CODEC_ID_H264, 16, 20},
    {AV_CODEC_ID_HEVC, 128, 20},
    {AV_CODEC_ID_VP9, 16, 12},
};
// The codec field of this row is not compared: poolFor returns the row for a codec missing above,
// so AV1 gets alignment 16 and 6 surfaces.
const SurfacePool kOtherCodecs = {AV_CODEC_ID_NONE, 16, 6};

const SurfacePool &poolFor(AVCodecID codec)
{
    for (const SurfacePool &row : kSurfacePools) {
        if (row.codec == codec)
            return row;
    }
    return kOtherCodecs;
}

constexpr int kConstrainedFlag = 0x200;
constexpr int kH264High = 100;
constexpr int kHevcMain = 1;
constexpr int kHevcMain10 = 2;

// Integer division drops the remainder after rounding up. With 16, 1080 becomes 1095 / 16 * 16 =
// 1088 and 1088 stays as it is; with HEVC's 128, 1080 becomes 1152.
int alignUp(int value, int alignment) { return (value + alignment - 1) / alignment * alignment; }

} // namespace

// The context holds the record as a plain pointer that FFmpeg does not free, so whoever frees the
// context must also pass the record to detach.
DecoderHwRecord *HwDecodeSetup::attach(AVCodecContext *context, const AVCodec *decoder)
{
    auto *record = new (std::nothrow) DecoderHwRecord;
    if (!record)
        return nullptr;
    record->context = context;
    record->decoder = decoder;
    context->opaque = record;
    context->get_format = chooseFormat;
    context->get_buffer2 = chooseBuffer;
    return record;
}

DecoderHwRecord *HwDecodeSetup::recordOf(const AVCodecContext *context)
{
    // The callback is the mark that opaque holds a record; without it the pointer must not be
    // cast.
    return context->get_format == chooseFormat ? static_cast<DecoderHwRecord *>(context->opaque) : nullptr;
}

void HwDecodeSetup::detach(DecoderHwRecord *record)
{
    if (!record)
        return;
    // A record whose set-up never ran or failed has no hook; release then finds a null state and
    // frees nothing.
    if (record->releaseHook)
        record->releaseHook(record);
    else
        release(record);
    delete record;
}

// Returns the first software format it meets, so a hardware format is taken only when it stands
// earlier in the list. FFmpeg can call this again when the stream's parameters change, and a
// repeated call builds a new pool.
AVPixelFormat HwDecodeSetup::chooseFormat(AVCodecContext *context, const AVPixelFormat *formats)
{
    static const HwKindRow kKinds[] = {{"vaapi", HwVaapi, AV_PIX_FMT_VAAPI, setUpVaapi}};
    auto *record = static_cast<DecoderHwRecord *>(context->opaque);
    for (const AVPixelFormat *format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(*format);
        if (!descriptor || !(descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL))
            return *format;
        for (const HwKindRow &row : kKinds) {
            // Once a kind is active, later calls consider only that kind, because the state and
            // the hooks belong to it.
            if (row.format != *format || (record->active != HwNone && record->active != row.kind))
                continue;
            if (row.setUp(record) >= 0) {
                record->active = row.kind;
                record->hwFormat = *format;
                return *format;
            }
        }
    }
    return AV_PIX_FMT_NONE;
}

int HwDecodeSetup::chooseBuffer(AVCodecContext *context, AVFrame *frame, int flags)
{
    auto *record = static_cast<DecoderHwRecord *>(context->opaque);
    // The hook can be set while decoding runs in software, for instance after a refused profile,
    // so the frame's own format decides whether a pool surface fits.
    if (record->bufferHook && frame->format == record->hwFormat)
        return record->bufferHook(record, frame);
    return avcodec_default_get_buffer2(context, frame, flags);
}

int HwDecodeSetup::setUpVaapi(DecoderHwRecord *record)
{
    AVCodecContext *context = record->context;
    // The device and the spare frame are made once and kept over later calls. A failure here
    // leaves the state null again, so the next call starts afresh.
    if (!record->state) {
        record->state = new (std::nothrow) VaapiDecodeState;
        if (!record->state)
            return AVERROR(ENOMEM);
        record->releaseHook = release;
        record->bufferHook = takeSurface;
        record->retrieveHook = retrieve;
        if (av_hwdevice_ctx_create(&record->state->device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Failed to create a VA-API device\n");
            release(record);
            return AVERROR(EINVAL);
        }
        record->state->spare = av_frame_alloc();
        if (!record->state->spare) {
            release(record);
            return AVERROR(ENOMEM);
        }
    }
    // The flag is masked out before the comparison: 578 (66 with the flag) counts as 66 and
    // passes, while 110 is refused. A refusal keeps the device open for a later call.
    if (context->codec_id == AV_CODEC_ID_H264 && (context->profile & ~kConstrainedFlag) > kH264High) {
        av_log(nullptr, AV_LOG_ERROR, "Unsupported H.264 profile for VA-API HWAccel: %d\n", context->profile);
        return AVERROR(EINVAL);
    }
    if (context->codec_id == AV_CODEC_ID_HEVC && context->profile != kHevcMain && context->profile != kHevcMain10) {
        av_log(nullptr, AV_LOG_ERROR, "Unsupported HEVC profile for VA-API HWAccel: %d\n", context->profile);
        return AVERROR(EINVAL);
    }
    // Drops the record's hold on the previous pool. Frames still in use keep their surfaces alive
    // through references of their own.
    av_buffer_unref(&record->state->frames);
    const int result = createFrames(record);
    if (result < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Error creating the VA-API decoder\n");
        av_buffer_unref(&record->state->frames);
    }
    return result;
}

int HwDecodeSetup::createFrames(DecoderHwRecord *record)
{
    AVCodecContext *context = record->context;
    // FFmpeg's answer includes whether the device decodes this profile.
    AVBufferRef *frames = nullptr;
    if (avcodec_get_hw_frames_parameters(context, record->state->device, AV_PIX_FMT_VAAPI, &frames) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "No decoder device for codec found\n");
        return AVERROR(EINVAL);
    }
    const SurfacePool &pool = poolFor(context->codec_id);
    auto *parameters = reinterpret_cast<AVHWFramesContext *>(frames->data);
    // Frame threads hold surfaces at the same time, so each adds one: H.264 with 4 such threads
    // asks for 20 + 4 = 24, unless FFmpeg's own figure is larger.
    const int threads = (context->active_thread_type & FF_THREAD_FRAME) ? context->thread_count : 0;
    parameters->width = alignUp(context->coded_width, pool.alignment);
    parameters->height = alignUp(context->coded_height, pool.alignment);
    parameters->initial_pool_size = std::max(parameters->initial_pool_size, pool.surfaces + threads);
    if (av_hwframe_ctx_init(frames) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Failed to initialize the HW frames context\n");
        av_buffer_unref(&frames);
        return AVERROR(EINVAL);
    }
    // The pool ends up with two references, one owned by the context and one by the record for
    // takeSurface. If the context's cannot be made, the error returned makes setUpVaapi drop the
    // record's.
    av_buffer_unref(&context->hw_frames_ctx);
    context->hw_frames_ctx = av_buffer_ref(frames);
    record->state->frames = frames;
    return context->hw_frames_ctx ? 0 : AVERROR(ENOMEM);
}

int HwDecodeSetup::takeSurface(DecoderHwRecord *record, AVFrame *frame)
{
    return av_hwframe_get_buffer(record->state->frames, frame, 0);
}

int HwDecodeSetup::retrieve(DecoderHwRecord *record, AVFrame *frame)
{
    AVFrame *spare = record->state->spare;
    // The spare frame has no buffers at this point, so FFmpeg allocates them in system memory.
    // Only the picture is transferred; timestamps and other properties need the copy below.
    int result = av_hwframe_transfer_data(spare, frame, 0);
    if (result < 0)
        return result;
    result = av_frame_copy_props(spare, frame);
    if (result < 0) {
        av_frame_unref(spare);
        return result;
    }
    // Emptying the frame first gives up its surface, as the move expects a blank target. The move
    // leaves the spare blank for the next call.
    av_frame_unref(frame);
    av_frame_move_ref(frame, spare);
    return 0;
}

void HwDecodeSetup::release(DecoderHwRecord *record)
{
    record->releaseHook = nullptr;
    record->bufferHook = nullptr;
    record->retrieveHook = nullptr;
    if (VaapiDecodeState *state = record->state) {
        av_buffer_unref(&state->frames);
        av_buffer_unref(&state->device);
        av_frame_free(&state->spare);
        delete state;
        record->state = nullptr;
    }
}
