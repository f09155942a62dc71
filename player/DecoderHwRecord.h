#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

// What a decoder context with hardware help carries beside FFmpeg's own
// state, attached as the codec context's opaque. Used from the decoder's
// threads as FFmpeg calls the format and buffer callbacks.
enum HwKind { HwNone = 0, HwVaapi = 3 };

struct VaapiDecodeState
{
    AVBufferRef *device = nullptr;   // FFmpeg hardware device context (VA-API)
    AVBufferRef *frames = nullptr;   // the surface pool
    AVFrame *spare = nullptr;        // receives frames copied out of video memory
};

struct DecoderHwRecord
{
    AVCodecContext *context = nullptr;
    const AVCodec *decoder = nullptr;
    HwKind active = HwNone;
    VaapiDecodeState *state = nullptr;
    void (*releaseHook)(DecoderHwRecord *) = nullptr;
    int (*bufferHook)(DecoderHwRecord *, AVFrame *) = nullptr;
    int (*retrieveHook)(DecoderHwRecord *, AVFrame *) = nullptr;
    AVPixelFormat hwFormat = AV_PIX_FMT_NONE;
};
