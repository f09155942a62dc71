#include <QtAV/AudioFrame.h>

#include <QDebug>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace QtAV {

namespace {

void freeAudioFrame(AVFrame *frame)
{
    av_frame_free(&frame);
}

AudioFormat formatOf(const AVFrame *frame)
{
    AudioFormat format;
    format.setSampleFormatFFmpeg(frame->format);
    format.setChannels(frame->ch_layout.nb_channels);
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE) {
        const auto layout = AudioFormat::channelLayoutFromFFmpeg(frame->ch_layout.u.mask);
        if (layout != AudioFormat::ChannelLayout_Unsupported)
            format.setChannelLayout(layout);
    }
    format.setSampleRate(frame->sample_rate);
    return format;
}

void setLayout(AVChannelLayout *layout, const AudioFormat &format)
{
    const quint64 mask = format.channelLayoutFFmpeg();
    if (mask != 0 && av_channel_layout_from_mask(layout, mask) == 0)
        return;
    av_channel_layout_default(layout, format.channels());
}

// A frame with its own buffers for samples of format.
AVFrame *allocateFrame(const AudioFormat &format, int samples)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = format.sampleFormatFFmpeg();
    frame->sample_rate = format.sampleRate();
    frame->nb_samples = samples;
    setLayout(&frame->ch_layout, format);
    if (av_frame_get_buffer(frame, 0) < 0)
        av_frame_free(&frame);
    return frame;
}

struct SwrDeleter {
    void operator()(SwrContext *context) const { swr_free(&context); }
};

} // namespace

AudioFrame::AudioFrame(const AVFrame *frame, qreal timestamp)
    : m_timestamp(timestamp)
{
    if (!frame || frame->nb_samples <= 0)
        return;
    AVFrame *copy = av_frame_alloc();
    if (av_frame_ref(copy, frame) < 0) {
        av_frame_free(&copy);
        return;
    }
    m_frame = QSharedPointer<AVFrame>(copy, freeAudioFrame);
    m_format = formatOf(copy);
}

AudioFrame::AudioFrame(const AudioFormat &format, const QByteArray &data, qreal timestamp)
    : m_format(format)
    , m_timestamp(timestamp)
{
    if (!format.isValid() || data.isEmpty())
        return;
    const int samples = data.size() / format.bytesPerFrame();
    AVFrame *frame = allocateFrame(format, samples);
    if (!frame)
        return;
    const int planeBytes = samples * format.bytesPerFrame() / format.planeCount();
    for (int plane = 0; plane < format.planeCount(); ++plane)
        memcpy(frame->extended_data[plane], data.constData() + plane * planeBytes, size_t(planeBytes));
    m_frame = QSharedPointer<AVFrame>(frame, freeAudioFrame);
}

bool AudioFrame::isValid() const
{
    return m_frame && m_frame->nb_samples > 0 && m_format.isValid();
}

int AudioFrame::samplesPerChannel() const
{
    return m_frame ? m_frame->nb_samples : 0;
}

qreal AudioFrame::duration() const
{
    return isValid() ? qreal(samplesPerChannel()) / m_format.sampleRate() : 0;
}

QByteArray AudioFrame::data() const
{
    if (!isValid())
        return QByteArray();
    const int planeBytes = samplesPerChannel() * m_format.bytesPerFrame() / m_format.planeCount();
    QByteArray bytes;
    bytes.reserve(planeBytes * m_format.planeCount());
    for (int plane = 0; plane < m_format.planeCount(); ++plane)
        bytes.append(reinterpret_cast<const char *>(m_frame->extended_data[plane]), planeBytes);
    return bytes;
}

AudioFrame AudioFrame::to(const AudioFormat &target) const
{
    if (!isValid() || !target.isValid()) {
        qWarning() << "AudioFrame: cannot convert an empty frame or to an invalid format";
        return AudioFrame();
    }
    if (target == m_format)
        return *this;
    AVChannelLayout outLayout{};
    setLayout(&outLayout, target);
    // Some decoders leave the channel order unspecified; the resampler wants a real layout.
    // The copy frees what the target held first, so the target starts empty.
    AVChannelLayout inLayout{};
    if (m_frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, m_frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &m_frame->ch_layout);
    SwrContext *raw = nullptr;
    int ret = swr_alloc_set_opts2(&raw, &outLayout, AVSampleFormat(target.sampleFormatFFmpeg()), target.sampleRate(),
                                  &inLayout, AVSampleFormat(m_frame->format), m_frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    av_channel_layout_uninit(&inLayout);
    std::unique_ptr<SwrContext, SwrDeleter> swr(raw);
    if (ret >= 0)
        ret = swr_init(swr.get());
    if (ret < 0) {
        qWarning() << "AudioFrame: cannot set up the resampler, error" << ret;
        return AudioFrame();
    }
    const int capacity = int(swr_get_out_samples(swr.get(), m_frame->nb_samples)) + 32;
    AVFrame *out = allocateFrame(target, capacity);
    if (!out)
        return AudioFrame();
    int samples = swr_convert(swr.get(), out->extended_data, capacity,
                              const_cast<const uint8_t **>(m_frame->extended_data), m_frame->nb_samples);
    if (samples >= 0 && samples < capacity) {
        // Each conversion stands alone, so the resampler's delay is flushed into the tail.
        const int step = target.bytesPerFrame() / target.planeCount();
        uint8_t *tail[AV_NUM_DATA_POINTERS] = {};
        for (int plane = 0; plane < target.planeCount() && plane < AV_NUM_DATA_POINTERS; ++plane)
            tail[plane] = out->extended_data[plane] + samples * step;
        const int flushed = swr_convert(swr.get(), tail, capacity - samples, nullptr, 0);
        samples += qMax(0, flushed);
    }
    if (samples <= 0) {
        qWarning() << "AudioFrame: resampling failed, error" << samples;
        av_frame_free(&out);
        return AudioFrame();
    }
    out->nb_samples = samples;
    AudioFrame result;
    result.m_frame = QSharedPointer<AVFrame>(out, freeAudioFrame);
    result.m_format = target;
    result.m_timestamp = m_timestamp;
    return result;
}

} // namespace QtAV
