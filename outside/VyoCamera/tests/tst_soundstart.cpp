#include "AudioEncoder.h"
#include "MediaOutput.h"
#include "MediaUnits.h"
#include "PacketWriter.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "VideoEncoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kHertz = 440;
constexpr double kAmplitude = 0.5;
constexpr int kSeconds = 1;
// The first AAC frame, which a decoder without the priming before it
// rebuilds only in part.
constexpr int kCheckedSamples = 1024;

enum class Writer { Recording, Edit };

double tone(qint64 sample)
{
    return kAmplitude * std::sin(2 * M_PI * kHertz * double(sample) / AudioEncoder::kSampleRate);
}

// A second of numbered pictures and of the tone, its phase 0 at the file's
// time 0, through the encoders into the sink of each stream.
bool encodeSecond(VideoEncoder &video, AudioEncoder &audio, const PacketSink &pictures, const PacketSink &sound)
{
    const int fps = video.context()->framerate.num;
    for (int frame = 0; frame < kSeconds * fps; ++frame) {
        if (!video.setPicture(RecorderTestKit::numberedFrame(frame, QSize(320, 240))) || !video.encode(frame, pictures))
            return false;
    }
    std::vector<float> samples;
    for (qint64 i = 0; i < kSeconds * AudioEncoder::kSampleRate; ++i)
        samples.insert(samples.end(), AudioEncoder::kChannels, float(tone(i)));
    return audio.write(samples.data(), int(samples.size() / AudioEncoder::kChannels), sound) && video.flush(pictures)
        && audio.flush(sound);
}

QString writeRecording(const QString &path, VideoEncoder &video, AudioEncoder &audio)
{
    OutputTarget target;
    target.url = "file:" + QFile::encodeName(path);
    target.logName = QStringLiteral("sound.mp4");
    PacketWriter writer(target, video.context(), audio.context(), {});
    writer.start();
    const auto into = [&writer](int stream) {
        return [&writer, stream](AVPacket *packet) {
            writer.write(packet, stream);
            return true;
        };
    };
    if (!encodeSecond(video, audio, into(0), into(1)))
        return QStringLiteral("the encoders failed");
    writer.finish();
    if (!writer.waitEnded(RecorderTestKit::kWaitMs) || writer.hasFailed())
        return QStringLiteral("the writer did not end well");
    return {};
}

QString writeEdit(const QString &path, VideoEncoder &video, AudioEncoder &audio)
{
    MediaOutput output;
    output.addStream(video.context());
    output.addStream(audio.context());
    if (!output.open(path))
        return QStringLiteral("the file did not open");
    const auto into = [&output](int stream, const AVCodecContext *codec) {
        return [&output, stream, codec](AVPacket *packet) {
            return output.write(packet, stream, av_rescale_q(packet->pts, codec->time_base, kMicroseconds),
                                av_rescale_q(packet->dts, codec->time_base, kMicroseconds),
                                av_rescale_q(packet->duration, codec->time_base, kMicroseconds));
        };
    };
    if (!encodeSecond(video, audio, into(0, video.context()), into(1, audio.context())))
        return QStringLiteral("the encoders failed");
    return output.close() ? QString() : QStringLiteral("the file did not close");
}

struct FormatCloser
{
    void operator()(AVFormatContext *format) const { avformat_close_input(&format); }
};

struct CodecCloser
{
    void operator()(AVCodecContext *codec) const { avcodec_free_context(&codec); }
};

// The left channel of the file's sound as a player presents it: decoded by
// libavformat and libavcodec, from the time 0 the timestamps give on, the
// samples stamped before it left out; at most `wanted` of them.
std::vector<float> presentedSound(const QString &path, size_t wanted)
{
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return {};
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    const AVStream *stream = format->streams[index];
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(
        avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id)));
    if (avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0
        || avcodec_open2(decoder.get(), decoder->codec, nullptr) < 0)
        return {};
    std::vector<float> left;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    while (left.size() < wanted && av_read_frame(format.get(), packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(decoder.get(), packet) == 0) {
            while (avcodec_receive_frame(decoder.get(), frame) == 0) {
                const qint64 first = av_rescale_q(frame->pts, stream->time_base, {1, frame->sample_rate});
                const auto *samples = reinterpret_cast<const float *>(frame->data[0]);
                for (qint64 i = std::max<qint64>(0, -first); i < frame->nb_samples; ++i)
                    left.push_back(samples[i]);
            }
        }
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return left;
}

} // namespace

// The recorded sound from its first sample on: the AAC encoder's priming
// goes into the file before the sound's time 0, so a player starting there
// hears the first frame whole, not faded in.
class TestSoundStart : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameIsWhole_data();
    void firstFrameIsWhole();

private:
    QTemporaryDir m_dir;
};

void TestSoundStart::firstFrameIsWhole_data()
{
    QTest::addColumn<int>("writer");
    QTest::newRow("a recording's fragmented piece") << int(Writer::Recording);
    QTest::newRow("a file of the cut and join") << int(Writer::Edit);
}

void TestSoundStart::firstFrameIsWhole()
{
    QFETCH(int, writer);
    const QString path = m_dir.filePath(QStringLiteral("sound-%1.mp4").arg(writer));
    VideoSettings settings;
    settings.width = 320;
    settings.height = 240;
    VideoEncoder video;
    QCOMPARE(video.open(settings), QString());
    AudioEncoder audio;
    QCOMPARE(audio.open(true), QString());
    const QString error = Writer(writer) == Writer::Recording ? writeRecording(path, video, audio)
                                                              : writeEdit(path, video, audio);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<float> left = presentedSound(path, kCheckedSamples);
    QCOMPARE(int(left.size()), kCheckedSamples);
    // AAC at 128 kbit/s keeps a pure tone within a few hundredths; a first
    // frame decoded without its priming is off by half the tone's height.
    double worst = 0;
    int worstAt = 0;
    for (int i = 0; i < kCheckedSamples; ++i) {
        const double error = std::abs(left[size_t(i)] - tone(i));
        if (error > worst) {
            worst = error;
            worstAt = i;
        }
    }
    QVERIFY2(worst < 0.05 * kAmplitude,
             qPrintable(QStringLiteral("sample %1 is off by %2").arg(worstAt).arg(worst)));
    QVERIFY(QFile::remove(path));
}

OCUVI_TEST_CLASS(TestSoundStart)

#include "tst_soundstart.moc"
