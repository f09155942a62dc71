#include "PcmResampler.h"

#include "MediaUnits.h"

#include <QDebug>

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

AVSampleFormat sampleFormat(int bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return AV_SAMPLE_FMT_U8;
    case 16:
        return AV_SAMPLE_FMT_S16;
    case 32:
        return AV_SAMPLE_FMT_S32;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

} // namespace

PcmResampler::~PcmResampler()
{
    swr_free(&m_swr);
}

bool PcmResampler::configure(const PcmQueue::Format &format)
{
    if (m_swr && format == m_format)
        return true;
    swr_free(&m_swr);
    m_format = format;
    const AVSampleFormat input = sampleFormat(format.bitsPerSample);
    if (input == AV_SAMPLE_FMT_NONE || !format.isValid())
        return false;
    AVChannelLayout in;
    AVChannelLayout out;
    av_channel_layout_default(&in, format.channels);
    av_channel_layout_default(&out, kChannels);
    const int made = swr_alloc_set_opts2(&m_swr, &out, AV_SAMPLE_FMT_FLT, kSampleRate, &in, input, format.sampleRate,
                                         0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (made < 0 || swr_init(m_swr) < 0) {
        qWarning() << "AudioPlayer: the recorded sound cannot be converted from" << format.channels << "channels at"
                   << format.sampleRate << "Hz";
        swr_free(&m_swr);
        return false;
    }
    return true;
}

const std::vector<float> &PcmResampler::convert(const PcmQueue::Format &format, const QByteArray &pcm)
{
    m_out.clear();
    if (!configure(format) || format.bytesPerFrame() <= 0)
        return m_out;
    const int frames = pcm.size() / format.bytesPerFrame();
    const int room = swr_get_out_samples(m_swr, frames);
    if (room <= 0)
        return m_out;
    m_out.resize(size_t(room) * kChannels);
    auto *output = reinterpret_cast<uint8_t *>(m_out.data());
    const auto *input = reinterpret_cast<const uint8_t *>(pcm.constData());
    const int converted = swr_convert(m_swr, &output, room, &input, frames);
    m_out.resize(size_t(std::max(converted, 0)) * kChannels);
    return m_out;
}
