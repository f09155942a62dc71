/*
 * Cuts interleaved float samples of any amount into frames of the encoder's size and sends them
 * on, with the sink receiving the packets. Both write methods append to m_pending; encodePending
 * takes whole frames from its front and keeps the rest for the next call. open has to succeed
 * before the first write, and flush comes last.
 */
#include "AudioEncoder.h"

#include "FfmpegSupport.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>

namespace {

constexpr int kBitRate = 128000;

} // namespace

AudioEncoder::~AudioEncoder()
{
    // These calls accept null pointers, so an encoder never opened, or whose open stopped halfway,
    // is destroyed the same way.
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
}

QString AudioEncoder::open(bool globalHeader)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("aac");
    if (!codec)
        return QStringLiteral("this FFmpeg has no AAC encoder");
    m_codec = avcodec_alloc_context3(codec);
    m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_codec->sample_rate = kSampleRate;
    av_channel_layout_default(&m_codec->ch_layout, kChannels);
    m_codec->bit_rate = kBitRate;
    m_codec->profile = FF_PROFILE_AAC_LOW;
    m_codec->time_base = {1, kSampleRate};
    if (globalHeader)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(m_codec, codec, nullptr);
    if (opened < 0)
        return QStringLiteral("the AAC encoder did not open: %1").arg(FfmpegSupport::errorText(opened));
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet)
        return QStringLiteral("out of memory");
    m_frame->format = m_codec->sample_fmt;
    // The encoder sets frame_size while it opens, so the frame's buffers can be sized only after
    // avcodec_open2.
    m_frame->nb_samples = m_codec->frame_size;
    av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout);
    m_frame->sample_rate = kSampleRate;
    if (av_frame_get_buffer(m_frame, 0) < 0)
        return QStringLiteral("out of memory");
    return {};
}

bool AudioEncoder::write(const float *samples, int frames, const PacketSink &sink)
{
    m_pending.insert(m_pending.end(), samples, samples + qsizetype(frames) * kChannels);
    m_framesTaken += frames;
    return encodePending(false, sink);
}

bool AudioEncoder::writeSilence(qint64 frames, const PacketSink &sink)
{
    m_pending.resize(m_pending.size() + size_t(frames) * kChannels, 0.0f);
    m_framesTaken += frames;
    return encodePending(false, sink);
}

bool AudioEncoder::flush(const PacketSink &sink)
{
    // The null frame tells the encoder that no more input comes, so it gives out what it still
    // holds; it takes no frames afterwards.
    return encodePending(true, sink) && sendToEncoder(m_codec, nullptr, m_packet, sink);
}

bool AudioEncoder::encodePending(bool partial, const PacketSink &sink)
{
    const int frameSize = m_codec->frame_size;
    size_t offset = 0;
    while (true) {
        const int available = int((m_pending.size() - offset) / kChannels);
        // With a frame size of 1024, 2500 pending sample frames give two full frames and leave
        // 452, which wait for more sound or, with `partial`, go out as a short frame.
        if (available == 0 || (available < frameSize && !partial))
            break;
        const int count = std::min(available, frameSize);
        // The encoder may still hold a reference to the previous frame's buffers; the frame then
        // gets new ones, so samples still in use are not overwritten.
        if (av_frame_make_writable(m_frame) < 0)
            return false;
        m_frame->nb_samples = count;
        auto *left = reinterpret_cast<float *>(m_frame->data[0]);
        auto *right = reinterpret_cast<float *>(m_frame->data[1]);
        const float *source = m_pending.data() + offset;
        for (int i = 0; i < count; ++i) {
            left[i] = source[2 * i];
            right[i] = source[2 * i + 1];
        }
        offset += size_t(count) * kChannels;
        m_frame->pts = m_nextPts;
        m_nextPts += count;
        if (!sendToEncoder(m_codec, m_frame, m_packet, sink))
            return false;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + qsizetype(offset));
    return true;
}
