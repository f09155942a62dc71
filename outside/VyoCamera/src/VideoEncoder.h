#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVBufferRef;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// Takes each encoded packet; false stops the encoding with an error.
using PacketSink = std::function<bool(AVPacket *)>;

// Sends one frame (nullptr: the end) to an encoder and hands every packet it
// gives back to the sink, through `packet`.
bool sendToEncoder(AVCodecContext *codec, AVFrame *frame, AVPacket *packet, const PacketSink &sink);

// The colour a stream says it carries. Pictures in memory are converted
// with this matrix and range; the studio's own is limited-range BT.709, as
// the virtual camera's.
struct VideoColour
{
    AVColorPrimaries primaries = AVCOL_PRI_BT709;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_BT709;
    AVColorSpace matrix = AVCOL_SPC_BT709;
    AVColorRange range = AVCOL_RANGE_MPEG;
};

// The recording's H.264 settings: 4:2:0 (fed as NV12), a key frame every
// second and a capped bit rate, as live platforms want them.
struct VideoSettings
{
    int width = 1280;
    int height = 720;
    int fps = 30;
    int kbps = 2500;
    bool hardware = false;   // h264_vaapi where it opens
    bool globalHeader = true;
    VideoColour colour;
};

// One H.264 encoder with the picture it encodes next. Pictures of any size
// and format are converted into it; a picture is kept until the next one, so
// an empty frame slot repeats it. One thread at a time.
class VideoEncoder
{
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder &) = delete;
    VideoEncoder &operator=(const VideoEncoder &) = delete;

    // Empty on success, else why not.
    QString open(const VideoSettings &settings);
    AVCodecContext *context() const { return m_codec; }
    bool hasPicture() const { return m_hasPicture; }

    bool setPicture(const QImage &picture);
    bool setPicture(const AVFrame *decoded);
    // An NV12 frame in the studio's colours, copied as it is when it has
    // the encoder's size and colours; converted otherwise.
    bool setNv12Picture(const AVFrame *frame);
    // The pictures converted into the encoder's so far, not merely copied.
    int conversions() const { return m_conversions; }
    // Encodes the current picture as frame number `pts` (time base 1/fps).
    bool encode(qint64 pts, const PacketSink &sink);
    // Drains the encoder; it takes no picture afterwards.
    bool flush(const PacketSink &sink);

    enum class PresetChange { Changed, Kept, Refused, Failed };
    // Encodes from the next frame on with libx264 at this step of
    // PresetLadder, after the frames given so far went to the sink: the
    // encoder going is closed before the next opens. Kept (the encoder as it
    // was) for VA-API or the step in use; Refused when the step's stream
    // headers would differ from those the outputs have (the encoder opened
    // again at its own step, from a key frame); Failed when draining or
    // opening failed.
    PresetChange usePresetStep(int step, const PacketSink &sink);
    bool isSoftware() const { return m_codec && !m_device; }

    // The threads libx264 gets: the cores this process may use, at most four.
    static int encoderThreads();

private:
    static AVCodecContext *openSoftware(const VideoSettings &settings, int step);
    static QByteArray headersOf(const AVCodecContext *codec);
    static void tagColour(AVCodecContext *codec, const VideoColour &colour);
    bool openHardware(const VideoSettings &settings);
    bool convert(const uint8_t *const planes[], const int strides[], int width, int height, int format);
    bool convertsExactly() const;
    bool copiesNv12(int width, int height) const;
    bool convertExactly(const QImage &picture);
    // A picture's pixels in m_source, whose rows and end are padded as
    // swscale needs; false without memory.
    bool copyToSource(const QImage &picture, int format);

    AVCodecContext *m_codec = nullptr;
    int m_step = 0;            // of PresetLadder, for libx264
    QByteArray m_headers;      // the first libx264's, which the outputs copied
    AVBufferRef *m_device = nullptr;
    int m_conversions = 0;
    AVFrame *m_picture = nullptr;   // software planes in the encoder's size
    AVFrame *m_source = nullptr;    // the last picture given, padded for swscale
    SwsContext *m_scaler = nullptr;
    struct ScalerInput
    {
        int width = 0;
        int height = 0;
        int format = -1;
        bool operator==(const ScalerInput &other) const
        {
            return width == other.width && height == other.height && format == other.format;
        }
    };
    void describeColour(AVPixelFormat source);

    ScalerInput m_scalerInput;   // what m_scaler converts from
    VideoSettings m_settings;
    VideoColour m_colour;
    AVPacket *m_packet = nullptr;
    bool m_hasPicture = false;
};
