#pragma once

#include <QString>

#include <functional>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

// A recorded file opened for cutting and joining: its video frames (time and
// key flag, from one pass over the file) and, on demand, decoders. Opened on
// a plain path with the protocol whitelist "file".
class MediaInput
{
public:
    struct Frame
    {
        qint64 us;
        bool key;
    };

    MediaInput() = default;
    ~MediaInput();
    MediaInput(const MediaInput &) = delete;
    MediaInput &operator=(const MediaInput &) = delete;

    // false when the file is missing or unreadable; a file without a video
    // stream opens with no frames.
    bool open(const QString &path);
    // Only when there are frames.
    AVStream *video() const;
    AVStream *audio() const;   // nullptr without sound
    const std::vector<Frame> &frames() const { return m_frames; }
    // Where the last frame ends.
    qint64 videoEndUs() const;
    qint64 frameUs() const;
    int fps() const;

    qint64 toUs(qint64 timestamp, const AVStream *stream) const;
    // Positions the reading at the key frame at or before `us`.
    bool seekUs(qint64 us);
    // The next packet of the video or the sound stream; false at the end.
    bool read(AVPacket *packet);

    // Decoded video frames and sound (48 kHz stereo interleaved float) of the
    // packets handed to decode(); the frame and the sound carry their start.
    using FrameSink = std::function<bool(AVFrame *, qint64 us)>;
    using SoundSink = std::function<bool(const float *, int frames, qint64 us)>;
    // Opens the decoders on first use.
    bool openDecodersOnce();
    bool decode(const AVPacket *packet, const FrameSink &frames, const SoundSink &sound);
    bool drainDecoders(const FrameSink &frames, const SoundSink &sound);

private:
    bool scan();
    bool receiveVideo(const FrameSink &frames);
    bool receiveSound(const SoundSink &sound);

    AVFormatContext *m_format = nullptr;
    int m_video = -1;
    int m_audio = -1;
    std::vector<Frame> m_frames;
    AVCodecContext *m_videoDecoder = nullptr;
    AVCodecContext *m_audioDecoder = nullptr;
    SwrContext *m_resampler = nullptr;
    AVFrame *m_decoded = nullptr;
    std::vector<float> m_sound;
};
