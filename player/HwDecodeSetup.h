#pragma once

#include "DecoderHwRecord.h"

// VA-API decoding behind a codec context: the format choice that sets the
// hardware path up when the decoder offers it (and falls back to software
// otherwise), the buffer choice from the surface pool, the copy of decoded
// surfaces into system memory and the release of it all. The callbacks run
// on FFmpeg's decoding threads, one at a time per context.
class HwDecodeSetup
{
public:
    static DecoderHwRecord *attach(AVCodecContext *context, const AVCodec *decoder);
    // The record attach gave the context, or null (a software decoder).
    static DecoderHwRecord *recordOf(const AVCodecContext *context);
    // Runs the release step and frees the record.
    static void detach(DecoderHwRecord *record);
    // The retrieve step: a hardware frame replaced by its copy in system memory.
    static int retrieve(DecoderHwRecord *record, AVFrame *frame);

private:
    static AVPixelFormat chooseFormat(AVCodecContext *context, const AVPixelFormat *formats);
    static int chooseBuffer(AVCodecContext *context, AVFrame *frame, int flags);
    static int setUpVaapi(DecoderHwRecord *record);
    static int createFrames(DecoderHwRecord *record);
    static int takeSurface(DecoderHwRecord *record, AVFrame *frame);
    static void release(DecoderHwRecord *record);
};
