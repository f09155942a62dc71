/*
 * Reads one media file through libavformat and turns its packets into microsecond-stamped pictures
 * and float sound. open() picks the streams and walks the file once to list the video frames, then
 * rewinds so that read() starts at the beginning again. openDecodersOnce() has to succeed before
 * decode() or drainDecoders() is called; these two share one frame object and one sample buffer.
 * seekUs() moves the reading position and clears the decoders that exist.
 */
#include "MediaInput.h"
#include "MediaUnits.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace {

constexpr int kDefaultFps = 30;

} // namespace

// The FFmpeg free functions accept null pointers, so an input whose open() stopped half way is
// released here too.
MediaInput::~MediaInput()
{
    av_frame_free(&m_decoded);
    swr_free(&m_resampler);
    avcodec_free_context(&m_videoDecoder);
    avcodec_free_context(&m_audioDecoder);
    avformat_close_input(&m_format);
}

bool MediaInput::open(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit prefix keeps a name with a colon, such as "a:b.mp4", from being read as a
    // protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int opened = avformat_open_input(&m_format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(m_format, nullptr) < 0)
        return false;
    m_video = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m_audio = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A failed search gives a negative error code; folding it to -1 leaves one value for "no
    // sound", which matches no packet's stream index in read().
    m_audio = std::max(m_audio, -1);
    // A file without video opens with no frames.
    return m_video < 0 || scan();
}

AVStream *MediaInput::video() const
{
    return m_format->streams[m_video];
}

AVStream *MediaInput::audio() const
{
    return m_audio >= 0 ? m_format->streams[m_audio] : nullptr;
}

int MediaInput::fps() const
{
    const AVRational rate = video()->avg_frame_rate.num > 0 ? video()->avg_frame_rate : video()->r_frame_rate;
    // Rounds to whole frames: 30000/1001 is 29.97, plus 0.5 is 30.47, cut to 30. A rate below 0.5
    // gives 0 and so falls back to the default.
    const int rounded = rate.num > 0 && rate.den > 0 ? int(av_q2d(rate) + 0.5) : 0;
    return rounded > 0 ? rounded : kDefaultFps;
}

qint64 MediaInput::frameUs() const
{
    // Whole microseconds, rounded down: 30 fps gives 33333.
    return 1000000 / fps();
}

qint64 MediaInput::videoEndUs() const
{
    return m_frames.empty() ? 0 : m_frames.back().us + frameUs();
}

qint64 MediaInput::toUs(qint64 timestamp, const AVStream *stream) const
{
    return av_rescale_q(timestamp, stream->time_base, kMicroseconds);
}

bool MediaInput::scan()
{
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(m_format, packet) >= 0) {
        // Packets without a presentation time are not listed, so they don't count as frames here.
        if (packet->stream_index == m_video && packet->pts != AV_NOPTS_VALUE)
            m_frames.push_back({toUs(packet->pts, video()), (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // Packets arrive in decoding order, so with B-frames the times may run 0, 100000, 33333.
    // videoEndUs() relies on the last entry being the latest.
    std::sort(m_frames.begin(), m_frames.end(), [](const Frame &a, const Frame &b) { return a.us < b.us; });
    return seekUs(0);
}

bool MediaInput::seekUs(qint64 us)
{
    const qint64 timestamp = av_rescale_q(us, kMicroseconds, video()->time_base);
    if (av_seek_frame(m_format, m_video, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Reference pictures from the old position must not leak into the new one. Flushing also lets
    // a drained decoder accept packets again.
    if (m_videoDecoder)
        avcodec_flush_buffers(m_videoDecoder);
    if (m_audioDecoder)
        avcodec_flush_buffers(m_audioDecoder);
    return true;
}

// Packets of other streams are released here, while the one handed back stays referenced until the
// caller releases it.
bool MediaInput::read(AVPacket *packet)
{
    while (av_read_frame(m_format, packet) >= 0) {
        if (packet->stream_index == m_video || packet->stream_index == m_audio)
            return true;
        av_packet_unref(packet);
    }
    return false;
}

bool MediaInput::openDecodersOnce()
{
    if (m_videoDecoder)
        return true;
    const auto openOne = [](const AVStream *stream, AVCodecContext **context) {
        const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
        *context = codec ? avcodec_alloc_context3(codec) : nullptr;
        return *context && avcodec_parameters_to_context(*context, stream->codecpar) >= 0
            && avcodec_open2(*context, codec, nullptr) >= 0;
    };
    m_decoded = av_frame_alloc();
    if (!openOne(video(), &m_videoDecoder))
        return false;
    if (!audio())
        return true;
    if (!openOne(audio(), &m_audioDecoder))
        return false;
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, kChannels);
    const int made = swr_alloc_set_opts2(&m_resampler, &stereo, AV_SAMPLE_FMT_FLT, kSampleRate,
                                         &m_audioDecoder->ch_layout, m_audioDecoder->sample_fmt,
                                         m_audioDecoder->sample_rate, 0, nullptr);
    return made >= 0 && swr_init(m_resampler) >= 0;
}

bool MediaInput::decode(const AVPacket *packet, const FrameSink &frames, const SoundSink &sound)
{
    // receiveVideo() empties the decoder after each packet unless the sink stops it, so the next
    // send isn't refused for a full queue. Sound packets count as handled when there is no sound
    // decoder.
    if (packet->stream_index == m_video)
        return avcodec_send_packet(m_videoDecoder, packet) >= 0 && receiveVideo(frames);
    return !m_audioDecoder || (avcodec_send_packet(m_audioDecoder, packet) >= 0 && receiveSound(sound));
}

bool MediaInput::drainDecoders(const FrameSink &frames, const SoundSink &sound)
{
    // A null packet starts draining: pictures held back for reordering come out now, and the
    // decoder takes no more packets until seekUs() flushes it.
    avcodec_send_packet(m_videoDecoder, nullptr);
    if (!receiveVideo(frames))
        return false;
    if (!m_audioDecoder)
        return true;
    avcodec_send_packet(m_audioDecoder, nullptr);
    return receiveSound(sound);
}

bool MediaInput::receiveVideo(const FrameSink &frames)
{
    while (avcodec_receive_frame(m_videoDecoder, m_decoded) >= 0) {
        const qint64 us = toUs(m_decoded->best_effort_timestamp, video());
        const bool taken = frames(m_decoded, us);
        // The frame is reused for the next picture, so a sink that wants to keep it must take its
        // own reference.
        av_frame_unref(m_decoded);
        if (!taken)
            return false;
    }
    return true;
}

bool MediaInput::receiveSound(const SoundSink &sound)
{
    while (avcodec_receive_frame(m_audioDecoder, m_decoded) >= 0) {
        const qint64 us = toUs(m_decoded->best_effort_timestamp, audio());
        // An upper bound that includes samples still buffered in the resampler: 1024 samples at
        // 44100 Hz need room for about 1115 at 48000 Hz, which is 2230 floats in stereo.
        const int room = swr_get_out_samples(m_resampler, m_decoded->nb_samples);
        m_sound.resize(size_t(std::max(room, 0)) * kChannels);
        auto *out = reinterpret_cast<uint8_t *>(m_sound.data());
        const int converted = swr_convert(m_resampler, &out, room, const_cast<const uint8_t **>(m_decoded->extended_data),
                                          m_decoded->nb_samples);
        av_frame_unref(m_decoded);
        // The sink gets the count really converted, not the room, and a pointer that holds only
        // until the next sound frame.
        if (converted < 0 || !sound(m_sound.data(), converted, us))
            return false;
    }
    return true;
}
