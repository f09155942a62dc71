// The stand-alone background GL passes under Mesa: the GPU colour key's
// pass and operator, the main-thread background worker, the face input
// preprocessor and the score-map compositor.
#include "GlTestContext.h"
#include "GuardedPicture.h"
#include "TestSuite.h"
#include "background/OpenglBgOperator.h"
#include "convert/ImageConverter.h"
#include "gl/OpenglBgPostProcess.h"
#include "gl/OpenglBgTranscoder.h"
#include "gl/OpenglBgWorker.h"
#include "gl/OpenglFacePreprocess.h"

#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgproc.hpp>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <cmath>
#include <memory>
#include <vector>

// The background picture the key pass holds, which its program never draws,
// and the key colour (red + 256 x green + 65536 x blue) with its chroma.
class BgTranscoderTestAccess
{
public:
    // The accessors return the pass's current state, so a test can look again after each call on
    // the same pass.
    static const QImage &background(const OpenglBgTranscoder &pass) { return pass.m_background; }
    static int keyColour(const OpenglBgTranscoder &pass) { return pass.m_keyColour; }
    static QVector2D keyChroma(const OpenglBgTranscoder &pass) { return pass.m_keyChroma; }
};

namespace {

// Bytes that change from pixel to pixel and row to row.
QByteArray passBytes(int width, int height, int seed)
{
    // Rows are tight, with no padding. Every byte is written below, so the buffer needs no initial
    // fill. With width 33 and seed 4, row 0 starts with 4 and row 1 with (99 * 7 + 13 + 4) % 251 =
    // 208, so a shifted or swapped row shows up in a comparison.
    QByteArray bytes(width * height * 3, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / (width * 3) * 13 + seed) % 251);
    return bytes;
}

QByteArray bytesAt(const uchar *data, int count)
{
    // Makes a copy, so the result stays valid after the source is deleted. The source must hold at
    // least count bytes.
    return QByteArray(reinterpret_cast<const char *>(data), count);
}

// Tight RGB rows in memory that ends where the last row does.
struct GuardedRgb
{
    // bytes has to be exactly width * height * 3 long, since its own size decides how much is
    // copied into the guarded memory.
    GuardedRgb(int width, int height, const QByteArray &bytes)
        : picture(QSize(width, height), QImage::Format_RGB888, width * 3)
    {
        memcpy(picture.pixels(), bytes.constData(), size_t(bytes.size()));
    }
    GuardedPicture picture;
};

// The channels are promoted to int before the subtraction, so a difference below zero is handled
// by abs(). Alpha is compared too.
bool nearRgba(const uchar *pixel, const QColor &colour, int tolerance)
{
    return std::abs(pixel[0] - colour.red()) <= tolerance && std::abs(pixel[1] - colour.green()) <= tolerance
        && std::abs(pixel[2] - colour.blue()) <= tolerance && std::abs(pixel[3] - colour.alpha()) <= tolerance;
}

// Spells out the bytes for a failure message, which would otherwise say only that the comparison
// was false.
QByteArray describePixel(const uchar *pixel, int channels)
{
    QByteArray text;
    for (int c = 0; c < channels; ++c)
        text += QByteArray::number(pixel[c]) + (c + 1 < channels ? ", " : "");
    return text;
}

// Writes the channels byte by byte in the order red, green, blue, alpha, so the layout does not
// depend on the machine's byte order.
std::vector<uchar> rgbaFilled(int pixels, const QColor &colour)
{
    std::vector<uchar> bytes(size_t(pixels) * 4);
    for (int i = 0; i < pixels; ++i) {
        bytes[size_t(i) * 4] = uchar(colour.red());
        bytes[size_t(i) * 4 + 1] = uchar(colour.green());
        bytes[size_t(i) * 4 + 2] = uchar(colour.blue());
        bytes[size_t(i) * 4 + 3] = uchar(colour.alpha());
    }
    return bytes;
}

// Lets the test read the scale pass's framebuffer after a call.
class InspectedPreprocess : public OpenglFacePreprocess
{
public:
    // The framebuffer can be read only while the worker's context is current. toImage() returns a
    // copy, which stays valid after doneCurrent(); a null picture means the context could not be
    // made current.
    QImage scaledPicture()
    {
        if (!makeCurrent())
            return QImage();
        const QImage picture = m_mainFbo->toImage();
        doneCurrent();
        return picture;
    }
};

} // namespace

// Each test creates its own pass or worker, so textures, sizes and pending pictures do not carry
// over from one test to the next.
class TestBgPasses : public QObject
{
    Q_OBJECT

private slots:
    void transcoderDrawsItsInput_data();
    void transcoderDrawsItsInput();
    void transcoderRefuses();
    void gpuKeyOperator();
    void workerLagsOneCall();
    void facePreprocess();
    void facePreprocessRefuses();
    void compositor_data();
    void compositor();
    void compositorKeepsTheBackground();
};

void TestBgPasses::transcoderDrawsItsInput_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1280 x 720") << 1280 << 720;
    // GL aligns rows to 4 bytes by default, which would make these rows 1924 bytes long and shift
    // each one after the first. The two narrow rows below, of 21 and 3 bytes, are not multiples of
    // 4 either.
    QTest::newRow("641 wide, rows of 1923 bytes") << 641 << 3;
    QTest::newRow("7 x 1") << 7 << 1;
    QTest::newRow("1 x 5") << 1 << 5;
}

// The merger's program draws the picture as it is, at every width: rows
// are read and written at their own length.
void TestBgPasses::transcoderDrawsItsInput()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = passBytes(width, height, 1);
    GuardedRgb input(width, height, bytes);
    OpenglBgTranscoder transcoder;
    uchar *out = nullptr;
    transcoder.transcode(input.picture.pixels(), &out, width, height);
    QVERIFY(out);
    // The pass allocates the result as an array and the caller has to free it with delete[].
    const std::unique_ptr<uchar[]> result(out);
    QCOMPARE(bytesAt(result.get(), width * height * 3), bytes);
    // A second size on the same pass.
    const QByteArray other = passBytes(height, width, 2);
    GuardedRgb turned(height, width, other);
    uchar *second = nullptr;
    transcoder.transcode(turned.picture.pixels(), &second, height, width);
    QVERIFY(second);
    const std::unique_ptr<uchar[]> secondResult(second);
    QCOMPARE(bytesAt(secondResult.get(), width * height * 3), other);
}

void TestBgPasses::transcoderRefuses()
{
    OpenglBgTranscoder transcoder;
    const QByteArray bytes = passBytes(64, 48, 3);
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData());
    uchar marker = 0;
    // Pointing at a local variable makes any write to the result pointer visible, even a null.
    uchar *out = &marker;
    transcoder.transcode(pixels, &out, 0, 48);
    transcoder.transcode(pixels, &out, 64, 0);
    transcoder.transcode(nullptr, &out, 64, 48);
    transcoder.transcode(pixels, nullptr, 64, 48);
    QCOMPARE(out, &marker);
    // The arguments are checked before any GL setup, so refused calls do not even create a
    // context.
    QVERIFY(!transcoder.context());

    QVERIFY(!transcoder.setBackgroundImage(QImage()));
    QVERIFY(BgTranscoderTestAccess::background(transcoder).isNull());
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    // No picture has been drawn yet, so there is no size to fit to and the 10 x 10 picture is kept
    // as it is.
    QVERIFY(transcoder.setBackgroundImage(small));
    QCOMPARE(BgTranscoderTestAccess::background(transcoder).size(), QSize(10, 10));
    // This call gives the pass its size. The same small picture set again is now scaled to 64 x 48
    // and converted to RGBA.
    transcoder.transcode(pixels, &out, 64, 48);
    delete[] out;
    QVERIFY(transcoder.setBackgroundImage(small));
    QCOMPARE(BgTranscoderTestAccess::background(transcoder).size(), QSize(64, 48));
    QCOMPARE(BgTranscoderTestAccess::background(transcoder).format(), QImage::Format_RGBA8888);
    // A null picture is refused and the one already held stays.
    QVERIFY(!transcoder.setBackgroundImage(QImage()));
    QCOMPARE(BgTranscoderTestAccess::background(transcoder).size(), QSize(64, 48));

    // Pure blue's limited-range BT.709 chroma.
    transcoder.setChromaKeyParameters(0, 0, 255, 1, 2, 3);
    QVERIFY(std::abs(BgTranscoderTestAccess::keyChroma(transcoder).x() - 0.941177f) < 1e-5f);
    QVERIFY(std::abs(BgTranscoderTestAccess::keyChroma(transcoder).y() - 0.461687f) < 1e-5f);
    // Blue sits in the highest of the three bytes.
    QCOMPARE(BgTranscoderTestAccess::keyColour(transcoder), 255 * 65536);
}

// The operator hands its key to the pass (pure green, 400, 80, 100 at
// first) and takes the pass's picture back in BGR; the picture and frame
// overloads act only once enabled.
void TestBgPasses::gpuKeyOperator()
{
    OpenglBgOperator op;
    // 63 pixels make rows of 189 bytes, not a multiple of 4, so the operator has to respect the
    // row length as well.
    cv::Mat frame(48, 63, CV_8UC3);
    cv::randu(frame, 0, 256);
    cv::Mat out;
    op.filter(frame, out);
    QCOMPARE(out.type(), CV_8UC3);
    // A largest difference of 0 means that every byte came back unchanged, through the change to
    // RGB and back.
    QCOMPARE(cv::norm(out, frame, cv::NORM_INF), 0.0);
    const OpenglBgTranscoder &pass = op.transcoder();
    QCOMPARE(BgTranscoderTestAccess::keyColour(pass), 255 * 256);
    // The parameters are given in thousandths: 400 becomes 0.4, 80 becomes 0.08 and 100 becomes
    // 0.1.
    QCOMPARE(pass.similarity(), 0.4f);
    QCOMPARE(pass.smoothness(), 0.08f);
    QCOMPARE(pass.spill(), 0.1f);
    QVERIFY(std::abs(BgTranscoderTestAccess::keyChroma(pass).x() - 0.163389f) < 1e-5f);

    // The huge green value is limited to 255, and blue keeps its 0, so the key becomes 255 + 256 *
    // 255 = 65535.
    op.filterWithParas(frame, out, {{"rgb_r", 255}, {"rgb_g", 1e30}, {"similarity", 300}});
    QCOMPARE(BgTranscoderTestAccess::keyColour(pass), 255 + 256 * 255);
    QCOMPARE(pass.similarity(), 0.3f);
    cv::Mat bgra;
    cv::cvtColor(frame, bgra, cv::COLOR_BGR2BGRA);
    op.filter(bgra, out);
    // cv::norm needs both pictures to be of one type, so this also shows that four-channel input
    // still gives three-channel output.
    QCOMPARE(cv::norm(out, frame, cv::NORM_INF), 0.0);

    const QImage picture = ImageConverter::instance().matToQImage(frame).convertToFormat(QImage::Format_RGB888);
    QImage pictureOut;
    // Without setEnabled() this overload leaves its output untouched, whereas the cv::Mat overload
    // above has already worked without it.
    op.filter(picture, pictureOut);
    QVERIFY(pictureOut.isNull());
    op.setEnabled(true);
    op.filter(picture, pictureOut);
    QCOMPARE(pictureOut, picture);
    AVFrame *frameIn = nullptr;
    // The frame is scaled from 63 to 64 columns here, so 64 x 48 becomes the last size the pass
    // has drawn.
    ImageConverter::instance().matToAvFrame(frame, frameIn, 64, 48);
    QVERIFY(frameIn);
    AVFrame *frameOut = nullptr;
    op.filter(frameIn, &frameOut);
    QVERIFY(frameOut);
    QCOMPARE(QSize(frameOut->width, frameOut->height), QSize(64, 48));
    // The pixel memory is freed separately because av_frame_free() releases only reference-counted
    // buffers. The loop variable is a copy, so frameIn and frameOut still hold their old addresses
    // afterwards and must not be used again.
    for (AVFrame *made : {frameIn, frameOut}) {
        av_freep(&made->data[0]);
        av_frame_free(&made);
    }

    QTemporaryDir dir;
    QImage room(40, 30, QImage::Format_RGB888);
    room.fill(Qt::blue);
    QVERIFY(room.save(dir.filePath("room.png")));
    op.setBgImagePath(dir.filePath("room.png").toStdString(), false);
    // The 40 x 30 file has been fitted to the size of the last picture drawn, that of the AVFrame.
    QCOMPARE(BgTranscoderTestAccess::background(pass).size(), QSize(64, 48));
    // OpenCV orders channels blue, green, red, so this is red. The empty path that follows must
    // not bring back the blue room or leave the pass without a background.
    op.setBgMat(cv::Mat(10, 20, CV_8UC3, cv::Scalar(0, 0, 255)));
    op.setBgImagePath(std::string(), false);
    QCOMPARE(BgTranscoderTestAccess::background(pass).pixelColor(5, 5), QColor(Qt::red));
}

// Each call hands back the previous call's picture of the same size: none
// on the first call, after a size change or after the GL objects went.
// From another thread the call runs on the main thread and returns drawn.
void TestBgPasses::workerLagsOneCall()
{
    OpenglBgWorker worker;
    const QByteArray first = passBytes(33, 9, 4);
    const QByteArray second = passBytes(33, 9, 5);
    const auto *firstPixels = reinterpret_cast<const uchar *>(first.constData());
    const auto *secondPixels = reinterpret_cast<const uchar *>(second.constData());
    // A pointer that is not null, used only as a marker, so the null found after the first call
    // must have been written by the worker.
    uchar *out = reinterpret_cast<uchar *>(&worker);
    emit worker.applyBgReplace(firstPixels, &out, 33, 9);
    QVERIFY(!out);
    emit worker.applyBgReplace(secondPixels, &out, 33, 9);
    QVERIFY(out);
    // The second call was given the second picture but returns the first.
    QCOMPARE(bytesAt(out, 33 * 9 * 3), first);
    delete[] out;

    // The worker lives on the main thread, while this context has a thread of its own. The call
    // made from there still returns the picture left by the previous call from the main thread.
    GlTestContext other(GlTestContext::Home::OwnThread);
    QVERIFY(other.run([&] { emit worker.applyBgReplace(firstPixels, &out, 33, 9); }));
    QVERIFY(out);
    QCOMPARE(bytesAt(out, 33 * 9 * 3), second);
    delete[] out;

    // Turned from 33 x 9 to 9 x 33, the picture has the same 891 bytes, yet the pending one is
    // dropped: the shape has to match, not just the byte count.
    emit worker.applyBgReplace(secondPixels, &out, 9, 33);
    QVERIFY(!out);
    QVERIFY(other.run([&] { emit worker.clearAll(); }));
    QVERIFY(!worker.context());
    // The size is that of the call before clearAll(), so without the clearing this call would have
    // returned that picture.
    emit worker.applyBgReplace(secondPixels, &out, 9, 33);
    QVERIFY(!out);
    // Refused calls leave the caller's pointer alone, unlike a first call, which sets it to null.
    uchar *untouched = reinterpret_cast<uchar *>(&worker);
    emit worker.applyBgReplace(nullptr, &untouched, 9, 33);
    emit worker.applyBgReplace(secondPixels, &untouched, 0, 33);
    QCOMPARE(untouched, reinterpret_cast<uchar *>(&worker));
}

// 640 x 480 at side 192: a 640 x 640 framebuffer, the picture over its
// lower-left 192 x 192, rows past "bgY" = 0.225 (from row 144 on) filled.
// (123, 104, 117) and black come back as 0; the scale pass's framebuffer
// keeps the picture, so the result is another framebuffer's.
void TestBgPasses::facePreprocess()
{
    QImage picture(640, 480, QImage::Format_RGBA8888);
    picture.fill(QColor(200, 150, 250));
    // Scaled by 192/640 = 0.3, the three vertical bands become columns 0 to 47, 48 to 95 and 96 to
    // 191, and the 480 rows become 144.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x)
            picture.setPixelColor(x, y, x < 160 ? QColor(123, 104, 117) : QColor(Qt::black));
    }
    InspectedPreprocess worker;
    uchar *out = nullptr;
    worker.doFacePreprocess(picture.constBits(), &out, 640, 480, 192);
    QVERIFY(out);
    QCOMPARE(worker.side(), 640);
    // The first call has no earlier picture to return, but here it gives a full array of zeros and
    // not a null pointer. The framebuffer's side is the longer side of the picture.
    QCOMPARE(bytesAt(out, 192 * 192 * 3), QByteArray(192 * 192 * 3, '\0'));
    delete[] out;
    // The same picture again, so the result of the first call can now be read.
    worker.doFacePreprocess(picture.constBits(), &out, 640, 480, 192);
    QVERIFY(out);
    const std::unique_ptr<uchar[]> result(out);
    const auto pixel = [&](int x, int y) { return result.get() + (y * 192 + x) * 3; };
    // The first two points lie in the key-coloured and the black band: subtracting (123, 104, 117)
    // gives 0, or less than 0, which is cut off at 0. The third gives (200 - 123, 150 - 104, 250 -
    // 117) = (77, 46, 133). Rows 143 and 144 are the last of the picture and the first of the
    // fill, which comes out as (117, 123, 104) without any subtraction.
    const struct
    {
        int x, y;
        QColor colour;
    } expected[] = {
        {20, 50, QColor(0, 0, 0)},    {70, 100, QColor(0, 0, 0)},       {170, 10, QColor(77, 46, 133)},
        {170, 143, QColor(77, 46, 133)}, {170, 144, QColor(117, 123, 104)}, {20, 191, QColor(117, 123, 104)},
    };
    for (const auto &e : expected) {
        const uchar *p = pixel(e.x, e.y);
        QVERIFY2(std::abs(p[0] - e.colour.red()) <= 1 && std::abs(p[1] - e.colour.green()) <= 1
                     && std::abs(p[2] - e.colour.blue()) <= 1,
                 describePixel(p, 3) + " at " + QByteArray::number(e.x) + ", " + QByteArray::number(e.y));
    }
    // toImage gives the top row first: the square is at the bottom.
    const QImage scaled = worker.scaledPicture();
    QCOMPARE(scaled.size(), QSize(640, 640));
    // Row 10 of the result is the tenth above the bottom row here, so the result starts with GL's
    // lowest row.
    QCOMPARE(scaled.pixelColor(170, 639 - 10), QColor(200, 150, 250));
    // Outside the 192 x 192 square the framebuffer stays transparent.
    QCOMPARE(scaled.pixelColor(300, 100).alpha(), 0);
}

void TestBgPasses::facePreprocessRefuses()
{
    OpenglFacePreprocess worker;
    const std::vector<uchar> data = rgbaFilled(64 * 48, Qt::white);
    uchar marker = 0;
    uchar *out = &marker;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("side 65 for a 64x48 picture"));
    // The side may not exceed the longer side of the picture: 65 is one more than 64.
    worker.doFacePreprocess(data.data(), &out, 64, 48, 65);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("side 0 for a 64x48 picture"));
    worker.doFacePreprocess(data.data(), &out, 64, 48, 0);
    worker.doFacePreprocess(nullptr, &out, 64, 48, 32);
    worker.doFacePreprocess(data.data(), &out, 0, 48, 32);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no result buffer"));
    worker.doFacePreprocess(data.data(), nullptr, 64, 48, 32);
    QCOMPARE(out, &marker);
    // None of the refused calls has resized the framebuffer.
    QCOMPARE(worker.side(), OpenglFacePreprocess::kInitialSide);
}

void TestBgPasses::compositor_data()
{
    QTest::addColumn<float>("score");
    QTest::addColumn<QColor>("expected");
    // The rows alternate between the two ways of reading the result back, so both see a plain
    // score and one outside 0 to 255.
    QTest::addColumn<bool>("throughPixelBuffer");
    const QColor foreground(200, 100, 0);
    const QColor background(0, 100, 200);
    QTest::newRow("255: the foreground") << 255.0f << foreground << true;
    QTest::newRow("0: the background") << 0.0f << background << false;
    // 127.5 / 255 = 0.5, so each channel is halfway: (200 + 0) / 2, (100 + 100) / 2 and (0 + 200)
    // / 2.
    QTest::newRow("127.5: the average") << 127.5f << QColor(100, 100, 100) << true;
    QTest::newRow("past 255: the foreground") << 400.0f << foreground << false;
    QTest::newRow("below 0: the background") << -50.0f << background << true;
}

void TestBgPasses::compositor()
{
    QFETCH(float, score);
    QFETCH(QColor, expected);
    QFETCH(bool, throughPixelBuffer);
    const int width = 33;
    const int height = 17;
    // The foreground is half transparent, but the expected colours are opaque: its alpha must
    // neither reach the result nor weaken the blend.
    const std::vector<uchar> foreground = rgbaFilled(width * height, QColor(200, 100, 0, 128));
    const std::vector<uchar> background = rgbaFilled(width * height, QColor(0, 100, 200));
    const std::vector<float> scores(size_t(width * height), score);
    // Filled with 7 in advance, a colour that none of the rows expects, so pixels that were not
    // written are noticed.
    std::vector<uchar> destination(size_t(width * height) * 4, 7);
    OpenglBgPostProcess worker;
    QVERIFY(worker.composeWithScoreMap(foreground.data(), background.data(), scores.data(), destination.data(),
                                       width, height, 1, throughPixelBuffer));
    // The first, middle and last of the 561 pixels: 0, 280 and 560.
    for (int i : {0, width * height / 2, width * height - 1}) {
        const uchar *p = destination.data() + i * 4;
        QVERIFY2(nearRgba(p, expected, 1), describePixel(p, 4));
    }
    // Without a background or a score map nothing is drawn.
    QVERIFY(worker.composeWithScoreMap(foreground.data(), nullptr, scores.data(), destination.data(), width, height,
                                       1, throughPixelBuffer));
    // The call still succeeds and overwrites the earlier result with zeros, so success alone does
    // not mean that a picture was composed.
    QVERIFY(nearRgba(destination.data(), QColor(0, 0, 0, 0), 0));
    QVERIFY(worker.composeWithScoreMap(foreground.data(), background.data(), nullptr, destination.data(), width,
                                       height, 1, throughPixelBuffer));
    QVERIFY(nearRgba(destination.data() + 40, QColor(0, 0, 0, 0), 0));
    // A missing foreground, a missing destination or a zero width is a failure, unlike the two
    // missing inputs above.
    QVERIFY(!worker.composeWithScoreMap(nullptr, background.data(), scores.data(), destination.data(), width,
                                        height, 1, throughPixelBuffer));
    QVERIFY(!worker.composeWithScoreMap(foreground.data(), background.data(), scores.data(), nullptr, width,
                                        height, 1, throughPixelBuffer));
    QVERIFY(!worker.composeWithScoreMap(foreground.data(), background.data(), scores.data(), destination.data(), 0,
                                        height, 1, throughPixelBuffer));
}

// With uploadBackground 0 the first call's background stays, whatever the
// pointer says.
void TestBgPasses::compositorKeepsTheBackground()
{
    const int width = 16;
    const int height = 8;
    const std::vector<uchar> foreground = rgbaFilled(width * height, QColor(200, 100, 0));
    const std::vector<uchar> first = rgbaFilled(width * height, QColor(0, 100, 200));
    const std::vector<uchar> second = rgbaFilled(width * height, QColor(10, 250, 10));
    // A score of 0 shows the background alone, so any pixel tells which background is in use.
    const std::vector<float> scores(size_t(width * height), 0.0f);
    std::vector<uchar> destination(size_t(width * height) * 4);
    OpenglBgPostProcess worker;
    QVERIFY(worker.composeWithScoreMap(foreground.data(), first.data(), scores.data(), destination.data(), width,
                                       height, 1, false));
    // The foreground, the scores and the size are unchanged. Only the background pointer and the
    // flag differ, so a green pixel here would mean that the second background had been uploaded.
    QVERIFY(worker.composeWithScoreMap(foreground.data(), second.data(), scores.data(), destination.data(), width,
                                       height, 0, false));
    QVERIFY2(nearRgba(destination.data() + 20, QColor(0, 100, 200), 1), describePixel(destination.data() + 20, 4));
    // With the flag back at 1 the same pointer is uploaded and replaces the first background.
    QVERIFY(worker.composeWithScoreMap(foreground.data(), second.data(), scores.data(), destination.data(), width,
                                       height, 1, false));
    QVERIFY2(nearRgba(destination.data() + 20, QColor(10, 250, 10), 1), describePixel(destination.data() + 20, 4));
}

OCUVI_TEST_CLASS(TestBgPasses)
#include "tst_bgpasses.moc"
