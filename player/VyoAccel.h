#pragma once

// VyoAccel: video decoding over FFmpeg's libavcodec with VA-API hardware help
// where the machine has a device (software decoding otherwise), and two
// probes of Intel Quick Sync support. Outside code loads the library by name
// and binds these six plain names. A decoder context is used by one thread at
// a time; the probes may be called from any thread at any time.
extern "C" {
struct AVCodecContext;
struct AVCodecParameters;
struct AVFrame;
struct AVPacket;

#define VYOACCEL_EXPORT __attribute__((visibility("default")))

// An opened decoder for the FFmpeg codec identifier, or null. A non-zero
// hardware flag asks for VA-API decoding, set up at the first sequence header
// and left for software decoding when it cannot be had.
VYOACCEL_EXPORT AVCodecContext *CreateDecoderContext(int codecId, int hardware, const AVCodecParameters *parameters);
// One decoded frame (in system memory; the caller frees it with
// av_frame_free), or null for a failure or when no frame is ready yet. An
// empty packet drains the decoder, one frame a call.
VYOACCEL_EXPORT AVFrame *DecoderDecodePacket(AVCodecContext *context, AVPacket *packet);
VYOACCEL_EXPORT AVFrame *DecoderDecodeData(AVCodecContext *context, const unsigned char *data, int size);
// Ends the decoder with everything its hardware set-up made; null does nothing.
VYOACCEL_EXPORT void FreeDecoderContext(AVCodecContext *context);
// 1 when an Intel Media SDK hardware session opens, else 0.
VYOACCEL_EXPORT int CheckEncoderHWType();
// 1 when the first display adapter is Intel's and a Quick Sync session opens.
VYOACCEL_EXPORT int CheckHWQsvDecoder();
}
