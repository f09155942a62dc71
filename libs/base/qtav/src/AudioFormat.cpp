#include <QtAV/AudioFormat.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

struct SampleFormatMap {
    AudioFormat::SampleFormat format;
    AVSampleFormat av;
};

const SampleFormatMap kSampleFormats[] = {
    {AudioFormat::SampleFormat_Unsigned8, AV_SAMPLE_FMT_U8},
    {AudioFormat::SampleFormat_Signed16, AV_SAMPLE_FMT_S16},
    {AudioFormat::SampleFormat_Signed32, AV_SAMPLE_FMT_S32},
    {AudioFormat::SampleFormat_Float, AV_SAMPLE_FMT_FLT},
    {AudioFormat::SampleFormat_Double, AV_SAMPLE_FMT_DBL},
    {AudioFormat::SampleFormat_Unsigned8Planar, AV_SAMPLE_FMT_U8P},
    {AudioFormat::SampleFormat_Signed16Planar, AV_SAMPLE_FMT_S16P},
    {AudioFormat::SampleFormat_Signed32Planar, AV_SAMPLE_FMT_S32P},
    {AudioFormat::SampleFormat_FloatPlanar, AV_SAMPLE_FMT_FLTP},
    {AudioFormat::SampleFormat_DoublePlanar, AV_SAMPLE_FMT_DBLP},
};

} // namespace

void AudioFormat::setChannelLayout(ChannelLayout layout)
{
    m_channelLayout = layout;
    switch (layout) {
    case ChannelLayout_Left:
    case ChannelLayout_Right:
    case ChannelLayout_Center:
        m_channels = 1;
        break;
    case ChannelLayout_Stereo:
        m_channels = 2;
        break;
    case ChannelLayout_Unsupported:
        break;
    }
}

void AudioFormat::setChannels(int channels)
{
    m_channels = qMax(0, channels);
    if (m_channels == 1)
        m_channelLayout = ChannelLayout_Center;
    else if (m_channels == 2)
        m_channelLayout = ChannelLayout_Stereo;
    else
        m_channelLayout = ChannelLayout_Unsupported;
}

int AudioFormat::bytesPerSample() const
{
    const int av = sampleFormatToFFmpeg(m_sampleFormat);
    return av < 0 ? 0 : av_get_bytes_per_sample(AVSampleFormat(av));
}

bool AudioFormat::isPlanar() const
{
    return m_sampleFormat >= SampleFormat_Unsigned8Planar;
}

bool AudioFormat::isValid() const
{
    return m_sampleFormat != SampleFormat_Unknown && m_channels > 0 && m_sampleRate > 0;
}

AudioFormat::SampleFormat AudioFormat::sampleFormatFromFFmpeg(int avSampleFormat)
{
    for (const SampleFormatMap &entry : kSampleFormats) {
        if (entry.av == avSampleFormat)
            return entry.format;
    }
    return SampleFormat_Unknown;
}

int AudioFormat::sampleFormatToFFmpeg(SampleFormat format)
{
    for (const SampleFormatMap &entry : kSampleFormats) {
        if (entry.format == format)
            return entry.av;
    }
    return AV_SAMPLE_FMT_NONE;
}

AudioFormat::ChannelLayout AudioFormat::channelLayoutFromFFmpeg(quint64 mask)
{
    switch (mask) {
    case AV_CH_FRONT_LEFT: return ChannelLayout_Left;
    case AV_CH_FRONT_RIGHT: return ChannelLayout_Right;
    case AV_CH_LAYOUT_MONO: return ChannelLayout_Center;
    case AV_CH_LAYOUT_STEREO: return ChannelLayout_Stereo;
    default: return ChannelLayout_Unsupported;
    }
}

quint64 AudioFormat::channelLayoutToFFmpeg(ChannelLayout layout)
{
    switch (layout) {
    case ChannelLayout_Left: return AV_CH_FRONT_LEFT;
    case ChannelLayout_Right: return AV_CH_FRONT_RIGHT;
    case ChannelLayout_Center: return AV_CH_LAYOUT_MONO;
    case ChannelLayout_Stereo: return AV_CH_LAYOUT_STEREO;
    case ChannelLayout_Unsupported: break;
    }
    return 0;
}

quint64 AudioFormat::channelLayoutFFmpeg() const
{
    const quint64 named = channelLayoutToFFmpeg(m_channelLayout);
    if (named != 0)
        return named;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, m_channels);
    const quint64 mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    av_channel_layout_uninit(&layout);
    return mask;
}

bool AudioFormat::operator==(const AudioFormat &other) const
{
    return m_sampleFormat == other.m_sampleFormat && m_channelLayout == other.m_channelLayout
        && m_channels == other.m_channels && m_sampleRate == other.m_sampleRate;
}

} // namespace QtAV
