#include "PresetLadder.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "VideoEncoder.h"

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// The recorder's choice of libx264 preset from the time its frames take,
// and the change of encoder at a key frame it leads to.
class TestPresetLadder : public QObject
{
    Q_OBJECT

private slots:
    void stepsFollowTheMeasuredLoad_data();
    void stepsFollowTheMeasuredLoad();
    void everyStepDecodesWithTheFirstHeaders();
    void everyStepKeepsTheFirstStepsLikeness();
};

namespace {

constexpr int kLikenessFrames = 90;
// A loop of changing pictures, as the recorder's benchmark feeds.
constexpr int kLikenessLoop = 15;
const QSize kLikenessSize(1280, 720);

// The recorder benchmark's picture in limited-range BT.709 4:2:0: a red
// band, the number's bars and a moving gradient with a fine texture, so the
// encoder has real work on every frame at the profile's bit rate.
AVFrame *texturedFrame(int n)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kLikenessSize.width();
    frame->height = kLikenessSize.height();
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    const int width = frame->width;
    const int height = frame->height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r = 255, g = 0, b = 0;
            if (y >= height * 2 / 3 && y < height * 5 / 6) {
                r = g = b = (n >> std::min(x / (width / 12), 11) & 1) ? 255 : 0;
            } else if (y >= height / 4) {
                const int shifted = x + 8 * n;
                b = uint8_t(shifted + y);
                g = uint8_t((y * 3 + n * 5) ^ (x & 0x1f));
                r = uint8_t(((shifted * y) >> 7) + ((x * 7 + y * 13 + n * 31) % 23));
            }
            const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            frame->data[0][y * frame->linesize[0] + x] = uint8_t(std::lround(16 + luma * 219 / 255));
            if (x % 2 || y % 2)
                continue;
            const int at = y / 2 * frame->linesize[1] + x / 2;
            frame->data[1][at] = uint8_t(std::lround(128 + (b - luma) * 224 / (1.8556 * 255)));
            frame->data[2][at] = uint8_t(std::lround(128 + (r - luma) * 224 / (1.5748 * 255)));
        }
    return frame;
}

// The mean SSIM of 8x8 blocks, every 4 pixels, of two luma planes.
double lumaSsim(const uint8_t *a, int strideA, const uint8_t *b, int strideB, int width, int height)
{
    constexpr double kC1 = 6.5025;   // (0.01 * 255)^2
    constexpr double kC2 = 58.5225;  // (0.03 * 255)^2
    double total = 0;
    int blocks = 0;
    for (int top = 0; top + 8 <= height; top += 4)
        for (int left = 0; left + 8 <= width; left += 4) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int y = top; y < top + 8; ++y)
                for (int x = left; x < left + 8; ++x) {
                    const double pa = a[y * strideA + x];
                    const double pb = b[y * strideB + x];
                    sa += pa;
                    sb += pb;
                    saa += pa * pa;
                    sbb += pb * pb;
                    sab += pa * pb;
                }
            const double ma = sa / 64, mb = sb / 64;
            const double va = saa / 64 - ma * ma, vb = sbb / 64 - mb * mb, cov = sab / 64 - ma * mb;
            total += (2 * ma * mb + kC1) * (2 * cov + kC2) / ((ma * ma + mb * mb + kC1) * (va + vb + kC2));
            ++blocks;
        }
    return blocks > 0 ? total / blocks : 0;
}

// A decoder that takes the stream headers the encoder's first step wrote.
AVCodecContext *decoderWithHeadersOf(const VideoEncoder &encoder, const AVCodec *h264)
{
    AVCodecContext *decoder = avcodec_alloc_context3(h264);
    const AVCodecContext *first = encoder.context();
    decoder->extradata = static_cast<uint8_t *>(av_mallocz(size_t(first->extradata_size) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(decoder->extradata, first->extradata, size_t(first->extradata_size));
    decoder->extradata_size = first->extradata_size;
    return decoder;
}

// The mean luma SSIM of a step's encoding of the textured loop at the 720p
// profile's rate against the pictures fed; -1 when a frame did not decode.
double likenessAt(int step)
{
    VideoSettings settings;
    settings.width = kLikenessSize.width();
    settings.height = kLikenessSize.height();
    VideoEncoder encoder;
    if (!encoder.open(settings).isEmpty())
        return -1;
    const auto none = [](AVPacket *) { return true; };
    if (step > 0 && encoder.usePresetStep(step, none) != VideoEncoder::PresetChange::Changed)
        return -1;
    std::vector<AVFrame *> frames;
    for (int n = 0; n < kLikenessLoop; ++n)
        frames.push_back(texturedFrame(n));
    const AVCodec *h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *decoder = decoderWithHeadersOf(encoder, h264);
    AVFrame *decoded = av_frame_alloc();
    double total = 0;
    int compared = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, decoded) == 0) {
            const AVFrame *fed = frames[size_t(decoded->pts % kLikenessLoop)];
            total += lumaSsim(decoded->data[0], decoded->linesize[0], fed->data[0], fed->linesize[0], fed->width,
                              fed->height);
            ++compared;
        }
    };
    const PacketSink sink = [&](AVPacket *packet) {
        const bool sent = avcodec_send_packet(decoder, packet) == 0;
        receive();
        return sent;
    };
    bool encoded = avcodec_open2(decoder, h264, nullptr) == 0;
    for (int n = 0; encoded && n < kLikenessFrames; ++n)
        encoded = encoder.setPicture(frames[size_t(n % kLikenessLoop)]) && encoder.encode(n, sink);
    encoded = encoded && encoder.flush(sink);
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&decoded);
    avcodec_free_context(&decoder);
    for (AVFrame *frame : frames)
        av_frame_free(&frame);
    return encoded && compared == kLikenessFrames ? total / compared : -1;
}

} // namespace

void TestPresetLadder::stepsFollowTheMeasuredLoad_data()
{
    QTest::addColumn<QVector<double>>("loads");   // each second's time over its frame times
    QTest::addColumn<QVector<int>>("steps");      // the step after each second
    QTest::addColumn<QVector<int>>("behind");     // slots the encoder is behind in each second; none: 0
    // Whether the loads are the first step's: the fake encoder then takes
    // each step's share of them, as a real one does beside the same load.
    QTest::addColumn<bool>("firstStepLoads");
    // The frames the encoder gets through in each second of the clock; none:
    // all of its frame times.
    QTest::addColumn<int>("encoded");
    const QVector<double> calm5(5, 0.3);
    const QVector<double> calm10(10, 0.3);
    QTest::newRow("headroom keeps veryfast")
        << QVector<double>{0.5, 0.8, 0.5} << QVector<int>{0, 0, 0} << QVector<int>() << false << 0;
    QTest::newRow("one busy second keeps the step")
        << QVector<double>{0.9, 0.5} << QVector<int>{0, 0} << QVector<int>() << false << 0;
    QTest::newRow("two busy seconds step faster")
        << QVector<double>{0.9, 0.9} << QVector<int>{0, 1} << QVector<int>() << false << 0;
    QTest::newRow("an overloaded second steps faster") << QVector<double>{1.1} << QVector<int>{1} << QVector<int>()
                                                       << false << 0;
    // 1.5 at veryfast is 1.0 at superfast: still behind, so straight to the last.
    QTest::newRow("a heavier load goes as far as it needs")
        << QVector<double>{1.5} << QVector<int>{2} << QVector<int>() << false << 0;
    QTest::newRow("the last step is the floor")
        << QVector<double>(13, 1.5) << QVector<int>(13, 2) << QVector<int>() << false << 0;
    // Overloaded again at once, it still waits out the dwell of its change.
    QTest::newRow("a change holds for its dwell however busy")
        << (QVector<double>{1.1} + QVector<double>(12, 1.2)) << (QVector<int>(10, 1) + QVector<int>(3, 2))
        << QVector<int>() << false << 0;
    // 0.5 at superfast is 0.75 at veryfast: not calm enough to try it.
    QTest::newRow("no try when the better step would be busy")
        << (QVector<double>{1.1} + QVector<double>(12, 0.5)) << (QVector<int>{1} + QVector<int>(12, 1))
        << QVector<int>() << false << 0;
    QTest::newRow("calm seconds try the better step")
        << (QVector<double>{1.1} + calm10) << (QVector<int>(10, 1) + QVector<int>{0}) << QVector<int>() << false << 0;
    QTest::newRow("a try that holds stays")
        << (QVector<double>{1.1} + calm10 + QVector<double>{0.8, 0.8})
        << (QVector<int>(10, 1) + QVector<int>{0, 0, 0}) << QVector<int>() << false << 0;
    // A try busy through its dwell steps back once the dwell ends, and twice
    // as many calm seconds pass before the next.
    QTest::newRow("a failed try waits twice as long")
        << (QVector<double>{1.1} + calm10 + QVector<double>(12, 0.95) + QVector<double>(20, 0.3))
        << (QVector<int>(10, 1) + QVector<int>(10, 0) + QVector<int>(22, 1) + QVector<int>{0}) << QVector<int>()
        << false << 0;
    QTest::newRow("a busy second ends the calm run")
        << (QVector<double>{1.1} + QVector<double>(4, 0.3) + QVector<double>{0.9} + calm10)
        << (QVector<int>(15, 1) + QVector<int>{0}) << QVector<int>() << false << 0;
    // A neighbour that takes the cores now and then: each busy second starts
    // the calm run again, so the ladder stays where it holds.
    QTest::newRow("a neighbour that comes and goes does not swing it")
        << (QVector<double>{1.1} + calm5 + QVector<double>{0.3, 0.9} + calm5 + QVector<double>{0.3, 0.9} + calm5)
        << QVector<int>(20, 1) << QVector<int>() << false << 0;
    // Between key frames: an encoder more than a quarter second behind for
    // half a second goes to the fastest step, where it catches up.
    QTest::newRow("far behind goes to the fastest before the key frame")
        << QVector<double>{0.5} << QVector<int>{2} << QVector<int>{20} << false << 0;
    // An encoder short of cores gets through a third of its frames: six
    // judgements in half a second, far fewer than the count of frames asks
    // for, but the clock says it has been behind that long.
    QTest::newRow("far behind for half a second on the clock, however few frames")
        << QVector<double>{0.5} << QVector<int>{2} << QVector<int>{20} << false << 10;
    QTest::newRow("far behind within a dwell waits for its end")
        << (QVector<double>{1.1} + QVector<double>(10, 0.5)) << (QVector<int>(10, 1) + QVector<int>{2})
        << (QVector<int>{0} + QVector<int>(10, 20)) << false << 0;
    QTest::newRow("behind within the allowance keeps the step")
        << QVector<double>{0.5, 0.5} << QVector<int>{0, 0} << QVector<int>{8, 8} << false << 0;
    // At the last step: calm seconds while frames still wait try nothing.
    QTest::newRow("no calm second while frames wait")
        << (QVector<double>{1.5} + calm5 + calm10) << (QVector<int>(15, 2) + QVector<int>{1})
        << (QVector<int>{0} + QVector<int>(5, 20) + QVector<int>(10, 0)) << false << 0;
    QTest::newRow("a try that falls behind waits twice as long")
        << (QVector<double>{1.1} + calm10 + QVector<double>(10, 0.5) + QVector<double>(20, 0.3))
        << (QVector<int>(10, 1) + QVector<int>(10, 0) + QVector<int>(20, 2) + QVector<int>{1})
        << (QVector<int>(11, 0) + QVector<int>(10, 20) + QVector<int>(20, 0)) << false << 0;
    // The neighbour beside a 1080p recording: veryfast needs a little more
    // than the core left, superfast fits. One change, none after it.
    QTest::newRow("a neighbour for a minute: one change")
        << QVector<double>(60, 1.15) << QVector<int>(60, 1) << QVector<int>() << true << 0;
    // A neighbour that takes the cores for three seconds in every six.
    QVector<double> comesAndGoes;
    for (int round = 0; round < 10; ++round)
        comesAndGoes << QVector<double>(3, 1.3) << QVector<double>(3, 0.4);
    QTest::newRow("a neighbour every few seconds: at most one change in ten")
        << comesAndGoes << QVector<int>(60, 2) << QVector<int>() << true << 0;
}

void TestPresetLadder::stepsFollowTheMeasuredLoad()
{
    QFETCH(QVector<double>, loads);
    QFETCH(QVector<int>, steps);
    QFETCH(QVector<int>, behind);
    QFETCH(bool, firstStepLoads);
    QFETCH(int, encoded);
    constexpr int kFps = 30;
    constexpr qint64 kIntervalUs = 1000000 / kFps;
    if (encoded == 0)
        encoded = kFps;
    // The encoder's clock at the second's frame: the slot it began at, the
    // slots it is behind later, and the frame's share of the second.
    const auto clockAt = [encoded](qint64 slot, int frame) {
        return ((slot * encoded + frame * kFps) * 1000000 + kFps * encoded - 1) / (kFps * encoded);
    };
    PresetLadder ladder(kFps);
    QCOMPARE(ladder.step(), 0);
    QCOMPARE(QByteArray(ladder.current().preset), QByteArray("veryfast"));
    QVector<int> got;
    QVector<qint64> changes;   // on the fake clock
    const auto move = [&](int to, qint64 nowUs) {
        if (to == ladder.step())
            return;
        ladder.moveTo(to, nowUs);
        changes.append(nowUs);
    };
    for (int second = 0; second < loads.size(); ++second) {
        const qint64 behindSlots = behind.value(second, 0);
        for (int frame = 0; frame < encoded; ++frame) {
            const qint64 nowUs = clockAt(second * kFps + behindSlots, frame);
            // The key frame is judged at the second's end.
            if (frame > 0)
                move(ladder.judgeBacklog(behindSlots, nowUs), nowUs);
            const double load = firstStepLoads ? loads[second] * ladder.current().cost : loads[second];
            ladder.addFrame(qint64(load * kIntervalUs));
        }
        const qint64 nowUs = clockAt((second + 1) * kFps + behindSlots, 0);
        move(ladder.judge(behindSlots, nowUs), nowUs);
        got.append(ladder.step());
    }
    QCOMPARE(got, steps);
    for (int i = 1; i < changes.size(); ++i)
        QVERIFY2(changes[i] - changes[i - 1] >= PresetLadder::kDwellSeconds * 1000000LL,
                 qPrintable(QStringLiteral("changes at %1 and %2 us").arg(changes[i - 1]).arg(changes[i])));
}

// Every step writes the headers of the first, so a file whose header came
// from the first encoder decodes every frame of every later one, High
// profile throughout, none lost at a change.
void TestPresetLadder::everyStepDecodesWithTheFirstHeaders()
{
    VideoSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.kbps = 1500;
    VideoEncoder encoder;
    QCOMPARE(encoder.open(settings), QString());
    QVERIFY(encoder.isSoftware());
    const AVCodec *h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *decoder = decoderWithHeadersOf(encoder, h264);
    QCOMPARE(avcodec_open2(decoder, h264, nullptr), 0);
    AVFrame *decoded = av_frame_alloc();
    QVector<qint64> shown;
    QVector<int> profiles;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, decoded) == 0) {
            shown.append(decoded->pts);
            profiles.append(decoder->profile);
        }
    };
    const PacketSink sink = [&](AVPacket *packet) {
        const bool sent = avcodec_send_packet(decoder, packet) == 0;
        receive();
        return sent;
    };
    constexpr int kSecond = 30;
    qint64 pts = 0;
    for (int step : {0, 1, 2, 0}) {
        if (pts > 0)
            QCOMPARE(encoder.usePresetStep(step, sink), VideoEncoder::PresetChange::Changed);
        for (int frame = 0; frame < kSecond; ++frame, ++pts) {
            QVERIFY(encoder.setPicture(RecorderTestKit::numberedFrame(int(pts), QSize(640, 360))));
            QVERIFY(encoder.encode(pts, sink));
        }
    }
    QVERIFY(encoder.flush(sink));
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&decoded);
    avcodec_free_context(&decoder);
    QVector<qint64> expected;
    for (qint64 n = 0; n < pts; ++n)
        expected.append(n);
    QCOMPARE(shown, expected);
    QCOMPARE(profiles, QVector<int>(int(pts), FF_PROFILE_H264_HIGH));
}

// A faster step loses detail at the same bit rate: each spends what keeps
// the picture within half a percent of the first step's likeness, so a
// recording on a busy machine looks as one on a quiet machine does.
void TestPresetLadder::everyStepKeepsTheFirstStepsLikeness()
{
    const double best = likenessAt(0);
    QVERIFY(best > 0);
    for (int step = 1; step < PresetLadder::stepCount(); ++step) {
        const double likeness = likenessAt(step);
        QVERIFY2(likeness >= 0.995 * best, qPrintable(QStringLiteral("%1 keeps %2 of %3's SSIM %4")
                                                          .arg(QLatin1String(PresetLadder::at(step).preset))
                                                          .arg(likeness / best)
                                                          .arg(QLatin1String(PresetLadder::at(0).preset))
                                                          .arg(best)));
    }
}

OCUVI_TEST_CLASS(TestPresetLadder)

#include "tst_presetladder.moc"
