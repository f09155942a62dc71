/*
 * Encodes a small H.264 clip in memory and runs it through the library's exported functions,
 * checking frame counts, sizes, the kind of memory and the log text. The clip is made once before
 * the tests and only read afterwards. FFmpeg's log lines go to a list that is emptied before each
 * test, and the tests read it to tell which path the library took. The release check runs in a
 * child process, which is this same program started with a mode name.
 */
#include "TestSuite.h"
#include "VyoAccel.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

// The decoder on a short H.264 clip this test encodes (with B-frames, so the
// first packets give no frame yet): in software, and with the hardware
// request, through VA-API where the machine has a device and in software
// elsewhere; hostile input, the release of everything, and the probes.
class TestVyoAccel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void decodesTheClip_data();
    void decodesTheClip();
    void hostileInput_data();
    void hostileInput();
    void creationFailures_data();
    void creationFailures();
    void freeReleasesEverything();
    void quickSyncProbesSayNoWithoutADevice();

private:
    // One entry per packet, in the order the encoder gave them, which is decoding order and not
    // display order when B-frames are present.
    std::vector<std::vector<uint8_t>> m_clip;
};

namespace {

// Both sides are multiples of 16 (4 and 3 macroblocks), so the coded picture needs no cropping to
// reach the size the tests compare.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 8;

// A function-level static, so the list exists from the first call on, whichever of the callback
// and the tests comes first.
QStringList &messages()
{
    static QStringList lines;
    return lines;
}

void collectMessage(void *, int level, const char *format, va_list args)
{
    // FFmpeg's levels grow with verbosity, so this keeps warnings and errors and drops
    // informational and debug lines.
    if (level > AV_LOG_WARNING)
        return;
    // vsnprintf cuts a longer line to 1023 characters and still ends it with a zero, which is
    // enough for the short texts searched for.
    char text[1024];
    vsnprintf(text, sizeof text, format, args);
    messages().append(QString::fromUtf8(text));
}

bool logged(const QString &text)
{
    for (const QString &line : messages()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

using Packets = std::vector<std::vector<uint8_t>>;

// Encodes moving gray frames with the named encoder; one entry a packet.
Packets encode(const char *encoderName, int frames)
{
    Packets packets;
    // A build of FFmpeg without this encoder gives an empty result, which each caller has to
    // check.
    const AVCodec *encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder)
        return packets;
    AVCodecContext *context = avcodec_alloc_context3(encoder);
    context->width = kWidth;
    context->height = kHeight;
    context->time_base = {1, 25};
    context->pix_fmt = encoder->id == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    // B-frames make packets come out in another order than the pictures are shown, and that gives
    // the decoder the delay the clip test looks for. No global header flag is set, so libx264 puts
    // the parameter sets into the stream and the tests can open decoders without codec parameters.
    context->max_b_frames = 2;
    context->gop_size = frames;
    // The results are ignored on purpose of reuse: an encoder that lacks one of these private
    // options simply goes on without it.
    av_opt_set(context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(context->priv_data, "tune", "fastdecode", 0);
    av_opt_set_int(context->priv_data, "bframes", 2, 0);
    if (avcodec_open2(context, encoder, nullptr) < 0) {
        avcodec_free_context(&context);
        return packets;
    }
    AVFrame *frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket *packet = av_packet_alloc();
    // One round more than there are frames: the last sends a null frame, which makes the encoder
    // flush the packets it has held back for reordering.
    for (int i = 0; i <= frames; ++i) {
        AVFrame *sent = nullptr;
        if (i < frames) {
            // The encoder may still hold a reference to the picture sent before, so the buffer is
            // copied if shared; writing into it directly could alter a frame not yet encoded.
            av_frame_make_writable(frame);
            for (int plane = 0; plane < 3; ++plane) {
                // In 4:2:0 the two chroma planes have half the width and height, here 32 x 24.
                // Rows are reached through linesize, which can be larger than the width. The sum
                // wraps at 256: luma at x 63, y 47 in frame 7 is 189 + 47 + 63 = 299, stored as
                // 43.
                const int h = plane ? kHeight / 2 : kHeight, w = plane ? kWidth / 2 : kWidth;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        frame->data[plane][y * frame->linesize[plane] + x] = uint8_t(x * 3 + y + i * 9 + plane * 40);
            }
            frame->pts = i;
            sent = frame;
        }
        avcodec_send_frame(context, sent);
        // One frame sent can give no packet or several, so packets are taken until the encoder has
        // none ready.
        while (avcodec_receive_packet(context, packet) == 0) {
            packets.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return packets;
}

struct Decoded
{
    int frames = 0;
    // The null that ends the draining is counted too, so a decoder without delay would still reach
    // 1.
    int emptyAnswers = 0;   // packets that gave no frame yet
    bool sizesRight = true;
    bool inSystemMemory = true;
};

// Feeds every packet, then drains with empty packets until nothing is left.
Decoded decodeAll(AVCodecContext *context, const Packets &packets, bool asData)
{
    Decoded result;
    // Takes ownership of the frame and frees it after the checks. The return value tells the
    // draining loop whether to go on. The two flags can only turn from true to false, so one bad
    // frame marks the whole run.
    const auto take = [&result](AVFrame *frame) {
        if (!frame) {
            ++result.emptyAnswers;
            return false;
        }
        ++result.frames;
        result.sizesRight = result.sizesRight && frame->width == kWidth && frame->height == kHeight;
        const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
        // An unknown pixel format has no descriptor and counts as not being in system memory.
        result.inSystemMemory = result.inSystemMemory && descriptor && !(descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL);
        av_frame_free(&frame);
        return true;
    };
    for (const std::vector<uint8_t> &bytes : packets) {
        if (asData) {
            take(DecoderDecodeData(context, bytes.data(), int(bytes.size())));
        } else {
            AVPacket *packet = av_packet_alloc();
            av_new_packet(packet, int(bytes.size()));
            memcpy(packet->data, bytes.data(), bytes.size());
            take(DecoderDecodePacket(context, packet));
            av_packet_free(&packet);
        }
    }
    AVPacket *empty = av_packet_alloc();
    // The work is done in the condition, which stops at the first null. If the first two of 8
    // packets give nothing, 6 frames come from the packets and 2 from here, and the closing null
    // brings emptyAnswers to 3. The guard of 16 rounds ends the loop should frames never stop
    // coming.
    for (int guard = 0; guard < 2 * kFrames && take(DecoderDecodePacket(context, empty)); ++guard) {
    }
    av_packet_free(&empty);
    return result;
}

bool vaapiDevice()
{
    AVBufferRef *device = nullptr;
    // Opens the default device with the same arguments as the library's set-up, so the expected
    // log text follows what this machine can do.
    const bool opened = av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) >= 0;
    av_buffer_unref(&device);
    return opened;
}

// QDir::System is needed because render nodes are device files, which a plain file listing leaves
// out.
bool hasRenderNode() { return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty(); }

// Never decoded, decoded after a failed hardware set-up, and software only,
// each freed: the sanitizer build fails the process on anything left over.
int freeChild(int, char **)
{
    const Packets clip = encode("libx264", kFrames);
    if (clip.empty())
        return 2;
    // No packet is sent, so the format choice has not run and the record is freed without any
    // hardware state. Each failing step has its own exit code, which tells them apart in the
    // parent.
    AVCodecContext *unused = CreateDecoderContext(AV_CODEC_ID_H264, 1, nullptr);
    if (!unused)
        return 3;
    FreeDecoderContext(unused);
    for (int hardware : {1, 0}) {
        AVCodecContext *context = CreateDecoderContext(AV_CODEC_ID_H264, hardware, nullptr);
        if (!context)
            return 4;
        // Stops at half the clip, 4 packets out of 8, so that the context is freed without
        // draining, while the decoder may still hold pictures.
        for (size_t i = 0; i < clip.size() / 2; ++i) {
            AVFrame *frame = DecoderDecodeData(context, clip[i].data(), int(clip[i].size()));
            av_frame_free(&frame);
        }
        FreeDecoderContext(context);
    }
    FreeDecoderContext(nullptr);
    return 0;
}

// The name has to match the argument that freeReleasesEverything passes to the child.
OCUVI_TEST_CHILD_MODE("vyoaccel-free", freeChild)

} // namespace

void TestVyoAccel::initTestCase()
{
    m_clip = encode("libx264", kFrames);
    QVERIFY2(!m_clip.empty(), "FFmpeg's libx264 encoder is missing");
    // Installed after the encoding, so the encoder's own lines stay out of the list.
    av_log_set_callback(collectMessage);
}

// The callback is global to the process, and other test classes run in the same program.
void TestVyoAccel::cleanupTestCase() { av_log_set_callback(av_log_default_callback); }

// Qt Test calls this before each data row as well, so a row cannot find a message left by an
// earlier one.
void TestVyoAccel::init() { messages().clear(); }

void TestVyoAccel::decodesTheClip_data()
{
    QTest::addColumn<int>("hardware");
    QTest::addColumn<bool>("asData");
    QTest::newRow("software, packets") << 0 << false;
    QTest::newRow("software, bytes") << 0 << true;
    QTest::newRow("hardware asked for, bytes") << 1 << true;
}

void TestVyoAccel::decodesTheClip()
{
    QFETCH(int, hardware);
    QFETCH(bool, asData);
    AVCodecContext *context = CreateDecoderContext(AV_CODEC_ID_H264, hardware, nullptr);
    QVERIFY(context);
    const Decoded decoded = decodeAll(context, m_clip, asData);
    // Freed before the checks, because a failing check returns from the function at once and would
    // leave the context behind.
    FreeDecoderContext(context);
    QCOMPARE(decoded.frames, kFrames);
    QVERIFY(decoded.sizesRight);
    QVERIFY(decoded.inSystemMemory);
    // The reordering delay: the first packets give no frame yet.
    QVERIFY(decoded.emptyAnswers > 1);
    // With a VA-API device the frames came through it, copied to system
    // memory; without one the set-up failed and decoding went on in software.
    QCOMPARE(logged(QStringLiteral("Failed to create a VA-API device")), hardware != 0 && !vaapiDevice());
}

void TestVyoAccel::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("afterTheClip");
    QTest::newRow("garbage") << QByteArray(4000, '\x5a') << false;
    // The length is given explicitly because the literal contains zero bytes, at which a plain
    // conversion would stop.
    QTest::newRow("start codes and garbage") << QByteArray("\0\0\0\x01\x67\xff\xff\xff\0\0\0\x01\x65", 13) + QByteArray(500, '\xff') << false;
    const Packets jpeg = encode("mjpeg", 1);
    // Without an MJPEG encoder ten fixed bytes stand in for the picture. QByteArray copies the
    // data, so the row outlives the local packets.
    QTest::newRow("a packet of another codec")
        << (jpeg.empty() ? QByteArray(10, '\x01') : QByteArray(reinterpret_cast<const char *>(jpeg[0].data()), int(jpeg[0].size())))
        << false;
    // The bytes are left empty here and cut from the clip by the test itself.
    QTest::newRow("a cut packet after the clip's first") << QByteArray() << true;
}

void TestVyoAccel::hostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, afterTheClip);
    AVCodecContext *context = CreateDecoderContext(AV_CODEC_ID_H264, 0, nullptr);
    QVERIFY(context);
    if (afterTheClip) {
        // The clip's first packet brings the parameter sets, without which the cut packet could
        // not be decoded at all.
        AVFrame *first = DecoderDecodeData(context, m_clip[0].data(), int(m_clip[0].size()));
        av_frame_free(&first);
        bytes = QByteArray(reinterpret_cast<const char *>(m_clip[1].data()), int(m_clip[1].size() / 3));
    }
    // The same input is sent three times to see that a failure leaves the context able to take
    // another call.
    for (int i = 0; i < 3; ++i) {
        AVFrame *frame = DecoderDecodeData(context, reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size());
        // A cut packet may still give a picture, either the earlier one or a partly decoded one,
        // so both a null and a frame of the right width are accepted. The other rows must give
        // null.
        if (afterTheClip && frame)
            QCOMPARE(frame->width, kWidth);
        else
            QVERIFY(!frame);
        av_frame_free(&frame);
    }
    // Bad arguments are failures too.
    QVERIFY(!DecoderDecodeData(context, nullptr, 10));
    QVERIFY(!DecoderDecodeData(context, reinterpret_cast<const uint8_t *>(bytes.constData()), -1));
    QVERIFY(!DecoderDecodePacket(context, nullptr));
    QVERIFY(!DecoderDecodePacket(nullptr, nullptr));
    FreeDecoderContext(context);
}

void TestVyoAccel::creationFailures_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("an identifier FFmpeg does not know") << 987654 << 0 << "Can't find codec h264.";
    QTest::newRow("no codec") << int(AV_CODEC_ID_NONE) << 0 << "Can't find codec h264.";
    // The row asks for 100000 x 100000, or 10,000,000,000 pixels, against the library's limit of
    // 67,108,864, so opening the codec fails.
    QTest::newRow("a picture too large to hold") << int(AV_CODEC_ID_H264) << 100000 << "Could not open codec";
}

void TestVyoAccel::creationFailures()
{
    QFETCH(int, codec);
    QFETCH(int, width);
    QFETCH(QString, message);
    AVCodecParameters *parameters = avcodec_parameters_alloc();
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AVCodecID(codec);
    parameters->width = width;
    parameters->height = width;
    // Width 0 stands for passing no parameters. The hardware flag is set, yet these failures come
    // before a record is attached.
    QVERIFY(!CreateDecoderContext(codec, 1, width ? parameters : nullptr));
    avcodec_parameters_free(&parameters);
    QVERIFY2(logged(message), qPrintable(messages().join(QString())));
}

void TestVyoAccel::freeReleasesEverything()
{
    // In a process of its own, started from main: the sanitizer build's leak
    // check leaves out allocations made below Qt's frames, which a test
    // function's are.
    QProcess child;
    // Sanitizer reports go to standard error, so the channels are merged for readAll to return
    // them with the rest.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("vyoaccel-free")});
    QVERIFY(child.waitForFinished(TestSuite::guardMs(60000)));
    const QString output = QString::fromUtf8(child.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first. The
    // text search that follows also catches a report that left the code at 0.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Sanitizer")), qPrintable(output));
}

void TestVyoAccel::quickSyncProbesSayNoWithoutADevice()
{
    if (hasRenderNode())
        QSKIP("this machine has a display adapter: the probes' answers are its own");
    // With no first adapter to read, the decoder probe returns before it tries a session, which is
    // why its second log line must be absent. The encoder probe has no such check and logs its
    // failure after trying both implementations.
    QCOMPARE(CheckHWQsvDecoder(), 0);
    QVERIFY(logged(QStringLiteral("intel cpu: 0")));
    QVERIFY(!logged(QStringLiteral("hw qsv support")));
    QCOMPARE(CheckEncoderHWType(), 0);
    QVERIFY2(logged(QStringLiteral("Check internal MFX failed")), qPrintable(messages().join(QString())));
}

OCUVI_TEST_CLASS(TestVyoAccel)
#include "tst_vyoaccel.moc"
