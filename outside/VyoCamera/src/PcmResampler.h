#pragma once

#include "PcmQueue.h"

#include <QByteArray>

#include <vector>

struct SwrContext;

// Turns a player's interleaved PCM (8-, 16- or 32-bit, any rate and channel
// count) into the recorder's 48 kHz stereo float. One thread at a time.
class PcmResampler
{
public:
    PcmResampler() = default;
    ~PcmResampler();
    PcmResampler(const PcmResampler &) = delete;
    PcmResampler &operator=(const PcmResampler &) = delete;

    // The converted frames of pcm (whole frames of format), valid until the
    // next call; empty when the format cannot be converted.
    const std::vector<float> &convert(const PcmQueue::Format &format, const QByteArray &pcm);

private:
    bool configure(const PcmQueue::Format &format);

    SwrContext *m_swr = nullptr;
    PcmQueue::Format m_format;
    std::vector<float> m_out;
};
