/*
 * Exposes decoding and the Quick Sync probes as plain C functions. A packet, or raw bytes wrapped
 * in one, is sent to FFmpeg and at most one frame is received in return. A frame that arrives as a
 * hardware surface passes through the record's retrieve hook before the caller gets it. Contexts
 * opened with the hardware flag carry a record that FFmpeg does not free, so they have to end in
 * FreeDecoderContext.
 */
#include "VyoAccel.h"

#include "DecoderHwRecord.h"
#include "HwDecodeSetup.h"
#include "QsvProbe.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <cstring>

namespace {

// Pictures larger than this are refused before the decoder allocates them.
constexpr int64_t kMaxFramePixels = 8192LL * 8192;

// Software contexts keep FFmpeg's default format callback, so a replaced one tells that opaque
// holds a record.
DecoderHwRecord *recordOf(AVCodecContext *context)
{
    return context->get_format == avcodec_default_get_format ? nullptr
                                                              : static_cast<DecoderHwRecord *>(context->opaque);
}

} // namespace

AVCodecContext *CreateDecoderContext(int codecId, int hardware, const AVCodecParameters *parameters)
{
    const AVCodec *decoder = avcodec_find_decoder(static_cast<AVCodecID>(codecId));
    if (!decoder) {
        av_log(nullptr, AV_LOG_ERROR, "Can't find codec h264.");
        return nullptr;
    }
    AVCodecContext *context = avcodec_alloc_context3(decoder);
    if (!context) {
        av_log(nullptr, AV_LOG_ERROR, "Could not allocate video codec context");
        return nullptr;
    }
    if (parameters && avcodec_parameters_to_context(context, parameters) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Could not copy the codec parameters");
        avcodec_free_context(&context);
        return nullptr;
    }
    // Has to precede the open, which checks dimensions taken from the parameters. The limit is on
    // the area, not the sides: 16384 x 4096 just fits.
    context->max_pixels = kMaxFramePixels;
    if (avcodec_open2(context, decoder, nullptr) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Could not open codec");
        avcodec_free_context(&context);
        return nullptr;
    }
    if (hardware && !HwDecodeSetup::attach(context, decoder)) {
        av_log(nullptr, AV_LOG_ERROR, "Could not allocate the hardware decoding record");
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

AVFrame *DecoderDecodePacket(AVCodecContext *context, AVPacket *packet)
{
    if (!context || !packet)
        return nullptr;
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    int result = avcodec_send_packet(context, packet);
    // AVERROR_EOF means that draining has already begun; frames may still be waiting, so receiving
    // goes on.
    if (result >= 0 || result == AVERROR_EOF)
        result = avcodec_receive_frame(context, frame);
    DecoderHwRecord *record = recordOf(context);
    // After a fall back to software the hook may be set, but the frame's format differs and no
    // copy is made.
    if (result >= 0 && record && record->retrieveHook && frame->format == record->hwFormat)
        result = record->retrieveHook(record, frame);
    if (result < 0)
        av_frame_free(&frame);
    return frame;
}

AVFrame *DecoderDecodeData(AVCodecContext *context, const unsigned char *data, int size)
{
    if (!context || size < 0 || (!data && size > 0))
        return nullptr;
    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return nullptr;
    AVFrame *frame = nullptr;
    // Size 0 leaves the packet blank, which starts the draining. Otherwise av_new_packet also adds
    // the zeroed padding that decoders may read beyond the data.
    if (size == 0 || av_new_packet(packet, size) == 0) {
        if (size > 0)
            std::memcpy(packet->data, data, size_t(size));
        frame = DecoderDecodePacket(context, packet);
    }
    av_packet_free(&packet);
    return frame;
}

void FreeDecoderContext(AVCodecContext *context)
{
    if (!context)
        return;
    // The record is fetched while the context still exists, and freed after it, because FFmpeg's
    // callbacks use the record until the decoder is closed.
    DecoderHwRecord *record = recordOf(context);
    avcodec_free_context(&context);
    HwDecodeSetup::detach(record);
}

int CheckEncoderHWType() { return QsvProbe::encoderHardware(); }

int CheckHWQsvDecoder() { return QsvProbe::quickSyncDecoder(); }
