#pragma once

#include <QtGlobal>

namespace QtAV {

// Sample layout of decoded audio; maps to and from FFmpeg's sample formats.
class AudioFormat
{
public:
    enum SampleFormat {
        SampleFormat_Unknown = 0,
        SampleFormat_Unsigned8 = 1,
        SampleFormat_Signed16 = 2,
        SampleFormat_Signed32,
        SampleFormat_Float,
        SampleFormat_Double,
        SampleFormat_Unsigned8Planar,
        SampleFormat_Signed16Planar,
        SampleFormat_Signed32Planar,
        SampleFormat_FloatPlanar,
        SampleFormat_DoublePlanar
    };
    enum ChannelLayout {
        ChannelLayout_Left = 0,
        ChannelLayout_Right = 1,
        ChannelLayout_Center = 2, // mono
        ChannelLayout_Stereo = 3,
        ChannelLayout_Unsupported
    };

    AudioFormat() = default;

    void setSampleFormat(SampleFormat format) { m_sampleFormat = format; }
    SampleFormat sampleFormat() const { return m_sampleFormat; }
    // Sets the channel count too (1 or 2); Unsupported keeps the count.
    void setChannelLayout(ChannelLayout layout);
    ChannelLayout channelLayout() const { return m_channelLayout; }
    // Sets a matching layout too.
    void setChannels(int channels);
    int channels() const { return m_channels; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    int sampleRate() const { return m_sampleRate; }

    int bytesPerSample() const;
    int sampleSize() const { return bytesPerSample(); }
    int bytesPerFrame() const { return channels() * bytesPerSample(); }
    bool isPlanar() const;
    int planeCount() const { return isPlanar() ? channels() : 1; }
    bool isValid() const;

    // FFmpeg's AVSampleFormat and channel mask.
    static SampleFormat sampleFormatFromFFmpeg(int avSampleFormat);
    static int sampleFormatToFFmpeg(SampleFormat format);
    static ChannelLayout channelLayoutFromFFmpeg(quint64 mask);
    static quint64 channelLayoutToFFmpeg(ChannelLayout layout);
    void setSampleFormatFFmpeg(int avSampleFormat) { m_sampleFormat = sampleFormatFromFFmpeg(avSampleFormat); }
    int sampleFormatFFmpeg() const { return sampleFormatToFFmpeg(m_sampleFormat); }
    // The channel mask, also for counts without a named layout.
    quint64 channelLayoutFFmpeg() const;

    bool operator==(const AudioFormat &other) const;
    bool operator!=(const AudioFormat &other) const { return !(*this == other); }

private:
    SampleFormat m_sampleFormat = SampleFormat_Unknown;
    ChannelLayout m_channelLayout = ChannelLayout_Unsupported;
    int m_channels = 0;
    int m_sampleRate = 0;
};

} // namespace QtAV
