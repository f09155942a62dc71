// YUV 4:2:0 to RGBA on the GPU under Mesa: the one-call lag, the colour
// formulas against direct computation, plane rows of any length read within
// the planes, and the facade's export called from two threads.
#include "GlTestContext.h"
#include "GuardedPicture.h"
#include "TestSuite.h"
#include "gl/Yuv2RgbTranscoder.h"
#include "vyoimage/OpenglImageManager.h"

#include <QThread>
#include <QtTest>

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uchar kUntouched = 0xab;

// The program's colour of one pixel, rounded as the framebuffer stores it.
QColor yuvReference(int y, int u, int v)
{
    const double luma = 1.164 * y / 255.0;
    const double cb = u / 255.0 - 0.5;
    const double cr = v / 255.0 - 0.5;
    const auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return QColor(channel(luma + 1.596 * cr), channel(luma - 0.392 * cb - 0.813 * cr), channel(luma + 2.017 * cb));
}

// Three planes in memory that ends with each plane's last row.
struct YuvPlanes
{
    YuvPlanes(int yLine, int uLine, int vLine, int height)
        : y(QSize(yLine, height), QImage::Format_Grayscale8, yLine)
        , u(QSize(uLine, height / 2), QImage::Format_Grayscale8, uLine)
        , v(QSize(vLine, height / 2), QImage::Format_Grayscale8, vLine)
        , lines{yLine, uLine, vLine}
        , height(height)
    {
    }

    void fill(uchar luma, uchar cb, uchar cr)
    {
        memset(y.pixels(), luma, size_t(lines[0]) * size_t(height));
        memset(u.pixels(), cb, size_t(lines[1]) * size_t(height / 2));
        memset(v.pixels(), cr, size_t(lines[2]) * size_t(height / 2));
    }

    void convert(Yuv2RgbTranscoder &transcoder, uchar *&destination, int width, int outHeight)
    {
        transcoder.transYuv420p2Rgba(y.pixels(), u.pixels(), v.pixels(), lines[0], lines[1], lines[2], height,
                                     destination, width, outHeight);
    }

    void convert(uchar *&destination, int width, int outHeight)
    {
        OpenglImageManager::instance()->transYuv420p2Rgba(y.pixels(), u.pixels(), v.pixels(), lines[0], lines[1],
                                                          lines[2], height, destination, width, outHeight);
    }

    GuardedPicture y;
    GuardedPicture u;
    GuardedPicture v;
    int lines[3];
    int height;
};

struct RgbaBuffer
{
    RgbaBuffer(int width, int height)
        : width(width)
        , bytes(size_t(width) * size_t(height) * 4, kUntouched)
    {
    }
    bool untouched() const
    {
        return std::all_of(bytes.begin(), bytes.end(), [](uchar b) { return b == kUntouched; });
    }
    const uchar *at(int x, int y) const { return bytes.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    bool everywhere(const QColor &colour, int tolerance) const
    {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uchar *p = bytes.data() + i;
            if (std::abs(p[0] - colour.red()) > tolerance || std::abs(p[1] - colour.green()) > tolerance
                || std::abs(p[2] - colour.blue()) > tolerance || p[3] != 255)
                return false;
        }
        return true;
    }
    QByteArray describe(int x, int y) const
    {
        const uchar *p = at(x, y);
        return QByteArray::number(p[0]) + ", " + QByteArray::number(p[1]) + ", " + QByteArray::number(p[2]) + ", "
            + QByteArray::number(p[3]);
    }
    uchar *data() { return bytes.data(); }

    int width;
    std::vector<uchar> bytes;
};

} // namespace

class TestYuv2Rgba : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void sizeChangesLagOneCall();
    void nothingToDo();
    void linesOfAnyLength();
    void paddingShowsAtTheRight();
    void frameVariant();
    void exportFromTwoThreads();
};

void TestYuv2Rgba::colours_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<QColor>("about");
    QTest::newRow("Y 16, neutral: not black") << 16 << 128 << 128 << QColor(19, 18, 20);
    QTest::newRow("Y 235: white") << 235 << 128 << 128 << QColor(255, 255, 255);
    QTest::newRow("red") << 81 << 90 << 240 << QColor(255, 18, 19);
    QTest::newRow("blue") << 41 << 240 << 110 << QColor(20, 18, 255);
}

// The first call delivers nothing; the second the first call's picture.
void TestYuv2Rgba::colours()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(QColor, about);
    const QColor reference = yuvReference(y, u, v);
    QVERIFY(std::abs(reference.red() - about.red()) <= 1 && std::abs(reference.green() - about.green()) <= 1
            && std::abs(reference.blue() - about.blue()) <= 1);
    YuvPlanes planes(64, 32, 32, 32);
    planes.fill(uchar(y), uchar(u), uchar(v));
    Yuv2RgbTranscoder transcoder;
    RgbaBuffer out(64, 32);
    uchar *destination = out.data();
    planes.convert(transcoder, destination, 64, 32);
    QVERIFY(out.untouched());
    planes.fill(0, 128, 128);
    planes.convert(transcoder, destination, 64, 32);
    QVERIFY2(out.everywhere(reference, 1), out.describe(5, 5));
    planes.convert(transcoder, destination, 64, 32);
    QVERIFY2(out.everywhere(yuvReference(0, 128, 128), 1), out.describe(5, 5));
}

// A new output size writes nothing for that call and delivers from the next.
void TestYuv2Rgba::sizeChangesLagOneCall()
{
    YuvPlanes planes(32, 16, 16, 16);
    planes.fill(235, 128, 128);
    Yuv2RgbTranscoder transcoder;
    RgbaBuffer large(32, 16);
    uchar *destination = large.data();
    planes.convert(transcoder, destination, 32, 16);
    planes.convert(transcoder, destination, 32, 16);
    QVERIFY(large.everywhere(Qt::white, 0));
    RgbaBuffer small(8, 4);
    destination = small.data();
    planes.convert(transcoder, destination, 8, 4);
    QVERIFY(small.untouched());
    planes.convert(transcoder, destination, 8, 4);
    QVERIFY(small.everywhere(Qt::white, 0));
}

// Zero output sizes and a null destination make no context; missing planes
// and a picture without chroma rows draw nothing.
void TestYuv2Rgba::nothingToDo()
{
    YuvPlanes planes(16, 8, 8, 8);
    planes.fill(100, 128, 128);
    Yuv2RgbTranscoder transcoder;
    RgbaBuffer out(16, 8);
    uchar *destination = out.data();
    planes.convert(transcoder, destination, 0, 8);
    planes.convert(transcoder, destination, 16, 0);
    uchar *none = nullptr;
    planes.convert(transcoder, none, 16, 8);
    QVERIFY(!transcoder.context());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no planes or invalid sizes"));
    transcoder.transYuv420p2Rgba(nullptr, planes.u.pixels(), planes.v.pixels(), 16, 8, 8, 8, destination, 16, 8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no planes or invalid sizes"));
    transcoder.transYuv420p2Rgba(planes.y.pixels(), planes.u.pixels(), planes.v.pixels(), 16, 8, 8, 1, destination,
                                 16, 8);
    QVERIFY(!transcoder.context());
    QVERIFY(out.untouched());
}

// Rows of 13 and 7 bytes and 7 rows (3 of chroma): every plane is read
// within its own bytes, each Y column drawn as computed.
void TestYuv2Rgba::linesOfAnyLength()
{
    YuvPlanes planes(13, 7, 7, 7);
    planes.fill(0, 128, 128);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 13; ++column)
            planes.y.pixels()[row * 13 + column] = uchar(16 + column * 17);
    }
    Yuv2RgbTranscoder transcoder;
    RgbaBuffer out(13, 7);
    uchar *destination = out.data();
    planes.convert(transcoder, destination, 13, 7);
    planes.convert(transcoder, destination, 13, 7);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 13; ++column) {
            const QColor expected = yuvReference(16 + column * 17, 128, 128);
            const uchar *p = out.at(column, row);
            QVERIFY2(std::abs(p[0] - expected.red()) <= 1 && std::abs(p[1] - expected.green()) <= 1
                         && std::abs(p[2] - expected.blue()) <= 1 && p[3] == 255,
                     out.describe(column, row));
        }
    }
}

// A Y plane 16 pixels wide in rows of 24 bytes: the 8 padding columns (here
// white) show at the right third of the output.
void TestYuv2Rgba::paddingShowsAtTheRight()
{
    YuvPlanes planes(24, 12, 12, 8);
    planes.fill(16, 128, 128);
    for (int row = 0; row < 8; ++row)
        memset(planes.y.pixels() + row * 24 + 16, 235, 8);
    Yuv2RgbTranscoder transcoder;
    RgbaBuffer out(48, 8);
    uchar *destination = out.data();
    planes.convert(transcoder, destination, 48, 8);
    planes.convert(transcoder, destination, 48, 8);
    QVERIFY2(std::abs(out.at(4, 4)[0] - 19) <= 1, out.describe(4, 4));
    QVERIFY2(out.at(44, 4)[0] == 255, out.describe(44, 4));
    QVERIFY2(std::abs(out.at(28, 4)[0] - 19) <= 1, out.describe(28, 4));
}

// A YUV420P frame scaled by half, delivered at once into a new buffer; only
// on a thread that has converted before.
void TestYuv2Rgba::frameVariant()
{
    AVFrame *frame = av_frame_alloc();
    QVERIFY(frame);
    frame->width = 32;
    frame->height = 16;
    frame->format = AV_PIX_FMT_YUV420P;
    QVERIFY(av_frame_get_buffer(frame, 0) >= 0);
    for (int plane = 0; plane < 3; ++plane)
        memset(frame->data[plane], plane == 0 ? 235 : 128, size_t(frame->linesize[plane]) * (plane == 0 ? 16 : 8));
    Yuv2RgbTranscoder transcoder;
    uchar *made = nullptr;
    transcoder.transFrameToRgba(frame, 0.5f, 0.5f, made);
    QVERIFY(!made);
    YuvPlanes planes(8, 4, 4, 4);
    planes.fill(16, 128, 128);
    RgbaBuffer out(8, 4);
    uchar *destination = out.data();
    planes.convert(transcoder, destination, 8, 4);
    transcoder.transFrameToRgba(frame, 0.5f, 0.5f, made);
    QVERIFY(made);
    const std::unique_ptr<uchar[]> result(made);
    // Every Y byte, the line's padding included, is 235: white.
    QCOMPARE(int(result[0]), 255);
    QCOMPARE(int(result[3]), 255);
    av_frame_free(&frame);
}

// Through the facade, in a process of its own: a second thread rebuilds
// the GL objects (its first call delivers nothing); two threads calling at
// once take turns, so each gets only its own pictures.
void TestYuv2Rgba::exportFromTwoThreads()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestYuv2Rgba", "exportFromTwoThreads");
        QVERIFY_CHILD(output);
        return;
    }
    YuvPlanes white(32, 16, 16, 16);
    white.fill(235, 128, 128);
    YuvPlanes black(32, 16, 16, 16);
    black.fill(0, 128, 128);
    RgbaBuffer mine(32, 16);
    uchar *destination = mine.data();
    white.convert(destination, 32, 16);
    QVERIFY(mine.untouched());
    white.convert(destination, 32, 16);
    QVERIFY(mine.everywhere(Qt::white, 0));

    GlTestContext other(GlTestContext::Home::OwnThread);
    RgbaBuffer theirs(32, 16);
    bool firstUntouched = false;
    QVERIFY(other.run([&] {
        uchar *target = theirs.data();
        black.convert(target, 32, 16);
        firstUntouched = theirs.untouched();
        black.convert(target, 32, 16);
    }));
    QVERIFY(firstUntouched);
    const QColor dark = yuvReference(0, 128, 128);
    QVERIFY2(theirs.everywhere(dark, 1), theirs.describe(3, 3));
    // Back on this thread the lag starts again.
    RgbaBuffer again(32, 16);
    destination = again.data();
    white.convert(destination, 32, 16);
    QVERIFY(again.untouched());

    // Two threads at once, each with its own colour.
    std::atomic<int> foreign{0};
    const auto caller = [&](YuvPlanes &planes, const QColor &own) {
        // Each thread's own buffer, filled anew before each call.
        return QThread::create([&, own] {
            RgbaBuffer buffer(32, 16);
            for (int call = 0; call < 12; ++call) {
                std::fill(buffer.bytes.begin(), buffer.bytes.end(), kUntouched);
                uchar *target = buffer.data();
                planes.convert(target, 32, 16);
                if (!buffer.untouched() && !buffer.everywhere(own, 1))
                    ++foreign;
            }
        });
    };
    std::unique_ptr<QThread> whiteCaller(caller(white, Qt::white));
    std::unique_ptr<QThread> blackCaller(caller(black, dark));
    whiteCaller->start();
    blackCaller->start();
    QTRY_VERIFY_WITH_TIMEOUT(whiteCaller->isFinished() && blackCaller->isFinished(), TestSuite::guardMs(60000));
    QCOMPARE(foreign.load(), 0);
}

OCUVI_TEST_CLASS(TestYuv2Rgba)
#include "tst_yuv2rgba.moc"
