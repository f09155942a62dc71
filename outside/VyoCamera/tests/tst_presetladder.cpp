#include "PresetLadder.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "VideoEncoder.h"

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

// The recorder's choice of libx264 preset from the time its frames take,
// and the change of encoder at a key frame it leads to.
class TestPresetLadder : public QObject
{
    Q_OBJECT

private slots:
    void stepsFollowTheMeasuredLoad_data();
    void stepsFollowTheMeasuredLoad();
    void everyStepDecodesWithTheFirstHeaders();
};

void TestPresetLadder::stepsFollowTheMeasuredLoad_data()
{
    QTest::addColumn<QVector<double>>("loads");   // each second's time over its frame times
    QTest::addColumn<QVector<int>>("steps");      // the step after each second
    const QVector<double> calm5(5, 0.3);
    QTest::newRow("headroom keeps veryfast") << QVector<double>{0.5, 0.8, 0.5} << QVector<int>{0, 0, 0};
    QTest::newRow("a busy second steps faster") << QVector<double>{0.9} << QVector<int>{1};
    QTest::newRow("the last step is the floor")
        << QVector<double>{1.2, 1.2, 1.2, 1.2} << QVector<int>{1, 2, 2, 2};
    // 0.5 at superfast is 0.75 at veryfast: not calm enough to try it.
    QTest::newRow("no try when the better step would be busy")
        << (QVector<double>{0.95} + QVector<double>(8, 0.5)) << (QVector<int>{1} + QVector<int>(8, 1));
    QTest::newRow("calm seconds try the better step")
        << (QVector<double>{0.95} + calm5) << QVector<int>{1, 1, 1, 1, 1, 0};
    QTest::newRow("a try that holds stays")
        << (QVector<double>{0.95} + calm5 + QVector<double>{0.8, 0.8}) << QVector<int>{1, 1, 1, 1, 1, 0, 0, 0};
    // After a failed try twice as many calm seconds pass before the next.
    QTest::newRow("a failed try waits twice as long")
        << (QVector<double>{0.95} + calm5 + QVector<double>{0.95} + QVector<double>(10, 0.3))
        << (QVector<int>{1, 1, 1, 1, 1, 0, 1} + QVector<int>(9, 1) + QVector<int>{0});
    QTest::newRow("a busy second ends the calm run")
        << QVector<double>{0.95, 0.3, 0.3, 0.3, 0.3, 0.7, 0.3, 0.3, 0.3, 0.3, 0.3}
        << QVector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
}

void TestPresetLadder::stepsFollowTheMeasuredLoad()
{
    QFETCH(QVector<double>, loads);
    QFETCH(QVector<int>, steps);
    constexpr int kFps = 30;
    constexpr qint64 kIntervalUs = 1000000 / kFps;
    PresetLadder ladder(kFps);
    QCOMPARE(ladder.step(), 0);
    QCOMPARE(QByteArray(ladder.current().preset), QByteArray("veryfast"));
    QVector<int> got;
    for (double load : loads) {
        for (int frame = 0; frame < kFps; ++frame)
            ladder.addFrame(qint64(load * kIntervalUs));
        const int next = ladder.judge();
        if (next != ladder.step())
            ladder.moveTo(next);
        got.append(ladder.step());
    }
    QCOMPARE(got, steps);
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
    AVCodecContext *decoder = avcodec_alloc_context3(h264);
    const AVCodecContext *first = encoder.context();
    decoder->extradata = static_cast<uint8_t *>(av_mallocz(size_t(first->extradata_size) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(decoder->extradata, first->extradata, size_t(first->extradata_size));
    decoder->extradata_size = first->extradata_size;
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

OCUVI_TEST_CLASS(TestPresetLadder)

#include "tst_presetladder.moc"
