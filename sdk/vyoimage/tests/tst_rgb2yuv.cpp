/*
 * Checks colour conversion of pictures and shared OpenGL textures into NV12, packed 4:2:2 and
 * pillar-boxed frames. Frames wrap byte arrays pre-filled with 0xab, and the converted bytes are
 * compared with exact BT.709 arithmetic, with swscale, or with another conversion by the
 * transcoder itself. For the texture tests a producer with a context on its own thread uploads a
 * picture into a shared buffer and registers that context, and only then is the transcoder asked
 * to convert without a picture. The buffer has to outlive the producer, and the transcoder is
 * destroyed before both. Expected values come from data functions whose names end in _data.
 */
#include "GlTestContext.h"
#include "GuardedPicture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "gl/Rgb2YuvTranscoder.h"
#include "gl/TextureBuffer.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

// SceneProducer registers its context in the TextureBuffer under this id and the transcoders here
// are built with it. Both sides have to use the same number, or the transcoder would look for a
// scene nobody registered.
const int kRgb2YuvTranscoderSceneId = 3;
// Refusals are recognised by this start of their log line. The tests count the captured lines that
// begin with it, so a change to the transcoder's message prefix has to be repeated here.
const char kRefusal[] = "[Rgb2YuvTranscoder::convertToNv12]";

// An NV12 frame over memory of the test's own, rows lineSize bytes apart, so
// bytes past a row's width show whether a conversion wrote there.
class Nv12Frame
{
public:
    // A lineSize of 0 means rows without padding. Luma and interleaved chroma lie in one block,
    // chroma right after lineSize * height bytes, and both planes use the same line size.
    Nv12Frame(int width, int height, int lineSize = 0)
        : m_frame(av_frame_alloc())
    {
        lineSize = lineSize > 0 ? lineSize : width;
        // The chroma rows are rounded up so that a frame of odd height still has memory behind its
        // last, half-covered row: height 9 gives 9 + 5 = 14 rows. A 16 x 8 frame takes 16 * (8 +
        // 4) = 192 bytes.
        m_storage = QByteArray(lineSize * (height + (height + 1) / 2), '\xab');
        m_frame->format = AV_PIX_FMT_NV12;
        m_frame->width = width;
        m_frame->height = height;
        // The frame holds bare pointers into m_storage, so the array must not be resized or
        // reassigned while the frame is in use.
        m_frame->data[0] = reinterpret_cast<uint8_t *>(m_storage.data());
        m_frame->data[1] = m_frame->data[0] + lineSize * height;
        m_frame->linesize[0] = m_frame->linesize[1] = lineSize;
    }
    // The frame was given no reference-counted buffers, so this frees only the AVFrame structure.
    // The pixel memory goes with m_storage.
    ~Nv12Frame() { av_frame_free(&m_frame); }
    Q_DISABLE_COPY(Nv12Frame)

    AVFrame *get() const { return m_frame; }
    const QByteArray &storage() const { return m_storage; }
    QByteArray y() const { return plane(0, m_frame->height); }
    // A chroma row holds width / 2 pairs of U and V, which is width bytes again, so plane() can
    // cut both planes at the same width. With an odd height the last partial chroma row is left
    // out.
    QByteArray uv() const { return plane(1, m_frame->height / 2); }

private:
    // Copies the visible bytes row by row and drops the padding, so frames with different line
    // sizes can be compared. With width 64 and line size 80, bytes 0 to 63 of each row are kept
    // and 64 to 79 skipped.
    QByteArray plane(int index, int rows) const
    {
        QByteArray bytes;
        for (int row = 0; row < rows; ++row)
            bytes.append(reinterpret_cast<const char *>(m_frame->data[index]) + row * m_frame->linesize[index],
                         m_frame->width);
        return bytes;
    }

    AVFrame *m_frame;
    QByteArray m_storage;
};

QImage uniformPicture(const QSize &size, const QColor &colour, QImage::Format format = QImage::Format_BGR888)
{
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

// Gradients in red and green, a fine blue checkerboard and thin white
// diagonals: a sampling half a pixel off shows on every edge.
QImage detailedPicture(const QSize &size, int seed = 0)
{
    // In BGR888 the bytes of a pixel are blue, green, red, which is why the checkerboard goes to
    // offset 0 and the horizontal gradient to offset 2.
    QImage picture(size, QImage::Format_BGR888);
    for (int y = 0; y < size.height(); ++y) {
        uchar *bytes = picture.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            // Each row moves the diagonal two pixels to the left: with seed 0, row 0 has white at
            // x = 0, 13 and 26, row 1 at x = 11 and 24. Such one-pixel lines cross the 2 x 2
            // chroma blocks at varying places.
            const bool line = (x + 2 * y + seed) % 13 == 0;
            // Squares of 8 x 8 pixels alternate between 30 and 220 in blue. An odd seed swaps dark
            // and light, so pictures of consecutive seeds differ clearly.
            const bool dark = (x / 8 + y / 8 + seed) % 2 == 0;
            bytes[3 * x] = line ? 255 : (dark ? 30 : 220);
            // The seed lifts green by 40 levels a step and wraps at 256. In a picture 36 high with
            // seed 1, row 35 gives 247 + 40 = 287, stored as 31; the wrap adds one more hard edge.
            bytes[3 * x + 1] = line ? 255 : uchar((y * 255 / size.height() + seed * 40) % 256);
            bytes[3 * x + 2] = line ? 255 : uchar(x * 255 / size.width());
        }
    }
    return picture;
}

// The reference: swscale, BT.709 limited range. swscale reads and writes
// whole vectors past the ends of rows and planes, so it gets copies in
// buffers of FFmpeg's alignment with room after every row.
void swscaleNv12(const QImage &picture, Nv12Frame &frame)
{
    const int width = picture.width();
    const int height = picture.height();
    uint8_t *source[4] = {};
    int sourceStrides[4] = {};
    uint8_t *target[4] = {};
    int targetStrides[4] = {};
    constexpr int kAlign = 64;
    // Asking for kAlign more pixels than the picture has leaves spare bytes after each row, on top
    // of the alignment of the line size itself.
    QVERIFY(av_image_alloc(source, sourceStrides, width + kAlign, height, AV_PIX_FMT_BGR24, kAlign) >= 0);
    QVERIFY(av_image_alloc(target, targetStrides, width + kAlign, height, AV_PIX_FMT_NV12, kAlign) >= 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(source[0] + y * sourceStrides[0], picture.constScanLine(y), size_t(width) * 3);
    // Source and target have the same size, so nothing is scaled except chroma, which is halved
    // both ways. The filter flag therefore affects only the U and V plane.
    SwsContext *context = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, AV_PIX_FMT_NV12,
                                         SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Without this call swscale would use its default BT.601 coefficients. The 1 marks the RGB
    // source as full range and the 0 the target as limited range; brightness stays 0, and 1 << 16
    // is a factor of 1.0 for contrast and saturation.
    sws_setColorspaceDetails(context, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    sws_scale(context, source, sourceStrides, 0, height, target, targetStrides);
    sws_freeContext(context);
    AVFrame *out = frame.get();
    // Only the visible bytes go back into the caller's frame, at the frame's own line size. The
    // frame must have at least the picture's width and height.
    for (int y = 0; y < height; ++y)
        std::memcpy(out->data[0] + y * out->linesize[0], target[0] + y * targetStrides[0], size_t(width));
    for (int y = 0; y < height / 2; ++y)
        std::memcpy(out->data[1] + y * out->linesize[1], target[1] + y * targetStrides[1], size_t(width));
    // av_image_alloc places all planes of an image in one allocation that starts at the first
    // pointer, so freeing that pointer releases the chroma plane of target as well.
    av_freep(&source[0]);
    av_freep(&target[0]);
}

// BT.709 limited range in double precision, from its definition: luma of
// one pixel, blue and red differences of one colour (for chroma, the mean
// of a 2 x 2 block).
struct Bt709
{
    double y;
    double u;
    double v;
};

// Takes components from 0 to 255 and returns unrounded values. Pure red has luma 0.2126 * 255,
// which gives y = 62.56, u = 102.34 and v = 240, rounded to the 63, 102 and 240 of the data
// tables. For a grey, luma equals every component, so both differences vanish and u and v are 128.
Bt709 exactBt709(double red, double green, double blue)
{
    constexpr double kr = 0.2126;
    constexpr double kb = 0.0722;
    const double luma = kr * red + (1 - kr - kb) * green + kb * blue;
    return {16 + 219 * luma / 255, 128 + 224 * (blue - luma) / (2 * (1 - kb)) / 255,
            128 + 224 * (red - luma) / (2 * (1 - kr)) / 255};
}

// Every byte of the frame against the exact values of the picture: luma per
// pixel, chroma per 2 x 2 block. Returns the largest distance from the
// exact value; a correctly rounded byte is within half a level.
double largestDistance(const QImage &picture, const Nv12Frame &frame)
{
    // One fixed byte order lets the channel lambda serve every picture format, with c = 0, 1, 2
    // for red, green, blue.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const auto channel = [&rgb](int x, int y, int c) { return double(rgb.constScanLine(y)[3 * x + c]); };
    const AVFrame *out = frame.get();
    double largest = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const double exact = exactBt709(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)).y;
            largest = std::max(largest, std::abs(out->data[0][y * out->linesize[0] + x] - exact));
        }
    }
    // The + 1 in both loop conditions skips blocks that lack a second row or column, so the lambda
    // never reads outside the picture.
    for (int y = 0; y + 1 < rgb.height(); y += 2) {
        for (int x = 0; x + 1 < rgb.width(); x += 2) {
            // The colours are averaged before the conversion. BT.709 is linear on these
            // components, so this equals the mean of the four exact chroma values, without an
            // intermediate rounding.
            double mean[3] = {};
            for (int c = 0; c < 3; ++c)
                mean[c] = (channel(x, y, c) + channel(x + 1, y, c) + channel(x, y + 1, c) + channel(x + 1, y + 1, c)) / 4;
            const Bt709 exact = exactBt709(mean[0], mean[1], mean[2]);
            // Block x / 2 has its pair at byte 2 * (x / 2), which is x itself because x is even.
            // For x = 6 that is the fourth pair: U at byte 6, V at byte 7.
            const uint8_t *uv = out->data[1] + (y / 2) * out->linesize[1] + x;
            largest = std::max({largest, std::abs(uv[0] - exact.u), std::abs(uv[1] - exact.v)});
        }
    }
    return largest;
}

// A conversion's bytes are correctly rounded: within half a level of the
// exact value, give or take the few thousandths of a level fixed point may
// cost (the old coefficients were off by a third of a level).
constexpr double kRounded = 0.5 + 1.0 / 256;

// Peak signal-to-noise ratio in decibels; higher means closer. Both arrays must have the same
// length, because only that of actual is looked at.
double psnr(const QByteArray &actual, const QByteArray &expected)
{
    double squares = 0;
    for (int i = 0; i < actual.size(); ++i) {
        const double difference = double(uchar(actual[i])) - double(uchar(expected[i]));
        squares += difference * difference;
    }
    // Identical arrays would divide by zero below. Infinity passes any lower bound a test sets.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    // If every byte is off by one, the mean square is 1 and the result 10 * log10(65025), about
    // 48.1 dB; off by two everywhere gives about 42.1 dB.
    return 10.0 * std::log10(255.0 * 255.0 * actual.size() / squares);
}

// The bytes pass through uchar because char may be signed: 0x7f and 0x80 are one level apart, but
// as signed values 127 and -128 they would count as 255. The arrays must be equally long.
int maxDifference(const QByteArray &a, const QByteArray &b)
{
    int largest = 0;
    for (int i = 0; i < a.size(); ++i)
        largest = qMax(largest, qAbs(int(uchar(a[i])) - int(uchar(b[i]))));
    return largest;
}

// Whether every step-th byte from first is that value.
bool allAre(const QByteArray &bytes, int first, int step, int value)
{
    // On an interleaved chroma plane, first 0 with step 2 visits the U bytes and first 1 with step
    // 2 the V bytes. If nothing lies at or after first, the answer is true.
    for (int i = first; i < bytes.size(); i += step) {
        if (uchar(bytes[i]) != value)
            return false;
    }
    return true;
}

// The scene's merger as the transcoder sees it: a context on another thread
// that owns the scene buffer's shared textures, registered under the scene
// id, and puts each merged picture into the second texture.
class SceneProducer
{
public:
    explicit SceneProducer(TextureBuffer &buffer)
        : m_buffer(buffer)
    {
    }
    // Textures can only be released with a context of their share group current, so this runs on
    // the scene's thread. m_scene is a member and still exists while the body runs.
    ~SceneProducer()
    {
        m_scene.run([this] {
            if (m_scene.makeCurrent())
                m_buffer.releaseSharedTextures(context());
        });
    }

    // Uploads the picture and registers the scene's context. True only when the job ran on the
    // scene's thread and the context could be made current there; callers check it before they
    // convert.
    bool publish(const QImage &picture)
    {
        // Four bytes per pixel leave no padding between rows, so the buffer fits glTexSubImage2D
        // as one tight block under the default unpack alignment of 4.
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        bool published = false;
        const bool ran = m_scene.run([&] {
            if (!m_scene.makeCurrent())
                return;
            m_buffer.createSharedTextures(context(), rgba.width(), rgba.height());
            QOpenGLFunctions *gl = context()->functions();
            gl->glBindTexture(GL_TEXTURE_2D, m_buffer.secondTextureName());
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba.width(), rgba.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                rgba.constBits());
            gl->glBindTexture(GL_TEXTURE_2D, 0);
            // Another context is sure to see the new contents of a shared texture only once the
            // commands that wrote them have completed. Without the wait, the transcoder could read
            // the previous picture.
            gl->glFinish();
            m_scene.doneCurrent();
            published = true;
        });
        // The scene registers its own context here; the transcoder only looks it up.
        // sharedTextureMatchesPicture checks at its end that this entry is still the scene's.
        m_buffer.setContext(kRgb2YuvTranscoderSceneId, context());
        m_buffer.setShareReady(kRgb2YuvTranscoderSceneId, true);
        return ran && published;
    }

    QOpenGLContext *context() const { return m_scene.context(); }

private:
    // Held by reference and used again in the destructor, so the tests declare the TextureBuffer
    // before the producer.
    TextureBuffer &m_buffer;
    GlTestContext m_scene{GlTestContext::Home::OwnThread};
};

// A YUYV422 frame over memory of the test's own, its one plane's rows
// lineSize bytes apart.
class PackedFrame
{
public:
    PackedFrame(int width, int height)
        : m_frame(av_frame_alloc())
    {
        // Two bytes per pixel and no padding: 32 x 8 pixels take 512 bytes. Since nothing but
        // pixels is stored, storage() can be compared directly, without a row-by-row copy as in
        // Nv12Frame.
        m_storage = QByteArray(2 * width * height, '\xab');
        m_frame->format = AV_PIX_FMT_YUYV422;
        m_frame->width = width;
        m_frame->height = height;
        m_frame->data[0] = reinterpret_cast<uint8_t *>(m_storage.data());
        m_frame->linesize[0] = 2 * width;
    }
    ~PackedFrame() { av_frame_free(&m_frame); }
    Q_DISABLE_COPY(PackedFrame)

    AVFrame *get() const { return m_frame; }
    const QByteArray &storage() const { return m_storage; }

private:
    AVFrame *m_frame;
    QByteArray m_storage;
};

// Which road a mode's conversion takes.
enum class ModeRoad { Picture, Program, ReadBack };

} // namespace

// Qt Test calls the private slots as tests and runs each one once per row of its _data slot, where
// there is one. convertBy is an ordinary private method, so it is not taken for a test. The class
// has no fields: transcoders, buffers and frames are made inside the tests, and no test depends on
// another having run.
class TestRgb2YuvTranscoder : public QObject
{
    Q_OBJECT

private slots:
    void uniformColoursAreExact_data();
    void uniformColoursAreExact();
    void detailedPictureIsExact_data();
    void detailedPictureIsExact();
    void picturesAreReadWithinTheirEnds_data();
    void picturesAreReadWithinTheirEnds();
    void detailedFrameMatchesSwscale_data();
    void detailedFrameMatchesSwscale();
    void smallerPictureIsStretched();
    void oddWidthPictures_data();
    void oddWidthPictures();
    void sharedTextureMatchesPicture_data();
    void sharedTextureMatchesPicture();
    void rendererChoosesSharedPath_data();
    void rendererChoosesSharedPath();
    void sharedPathIsDecidedOnce();
    void badInputLeavesFrame_data();
    void badInputLeavesFrame();
    void widerRowsKeepTheirPadding();
    void eachConversionDeliversItsOwnFrame();
    void modesOfUniformColours_data();
    void modesOfUniformColours();
    void directReadBackEqualsPaired();
    void packedProgramMatchesPicture();
    void modesRefuseBadFrames_data();
    void modesRefuseBadFrames();
    void yuv420FrameAllocation();

private:
    // Converts picture by the road into frame; false when it was not written.
    bool convertBy(ModeRoad road, const QImage &picture, AVFrame *frame, const Rgb2YuvTranscoder::Mode &mode);
};

void TestRgb2YuvTranscoder::uniformColoursAreExact_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QImage::Format>("format");
    // The bytes BT.709 gives, where the exact value is not near a half.
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::newRow("black") << QColor(0, 0, 0) << QImage::Format_BGR888 << 16 << 128 << 128;
    // Grey 128 gives 16 + 219 * 128 / 255 = 125.93, stored as 126; any grey has 128 for both
    // chroma bytes.
    QTest::newRow("grey 128") << QColor(128, 128, 128) << QImage::Format_BGR888 << 126 << 128 << 128;
    QTest::newRow("white") << QColor(255, 255, 255) << QImage::Format_BGR888 << 235 << 128 << 128;
    QTest::newRow("red") << QColor(255, 0, 0) << QImage::Format_BGR888 << 63 << 102 << 240;
    QTest::newRow("green") << QColor(0, 255, 0) << QImage::Format_BGR888 << 173 << 42 << 26;
    // Blue shows rounding in both directions: y is 31.81 and becomes 32, v is 117.73 and becomes
    // 118, while u reaches the upper end of the range at 240.
    QTest::newRow("blue") << QColor(0, 0, 255) << QImage::Format_BGR888 << 32 << 240 << 118;
    QTest::newRow("cyan") << QColor(0, 255, 255) << QImage::Format_BGR888 << 188 << 154 << 16;
    QTest::newRow("magenta") << QColor(255, 0, 255) << QImage::Format_BGR888 << 78 << 214 << 230;
    QTest::newRow("yellow") << QColor(255, 255, 0) << QImage::Format_BGR888 << 219 << 16 << 138;
    QTest::newRow("orange") << QColor(255, 160, 32) << QImage::Format_BGR888 << 163 << 62 << 175;
    // From here on the format varies instead of the colour. Red reveals swapped channels: read as
    // blue it would give 32, 240, 118 instead of 63, 102, 240. The grey rows cannot show that and
    // check only the level.
    QTest::newRow("red RGBA8888") << QColor(255, 0, 0) << QImage::Format_RGBA8888 << 63 << 102 << 240;
    QTest::newRow("red ARGB32") << QColor(255, 0, 0) << QImage::Format_ARGB32 << 63 << 102 << 240;
    QTest::newRow("grey RGB32") << QColor(77, 77, 77) << QImage::Format_RGB32 << 82 << 128 << 128;
    QTest::newRow("red RGB888") << QColor(255, 0, 0) << QImage::Format_RGB888 << 63 << 102 << 240;
    QTest::newRow("grey Grayscale16 fallback") << QColor(128, 128, 128) << QImage::Format_Grayscale16 << 126
                                               << 128 << 128;
}

void TestRgb2YuvTranscoder::uniformColoursAreExact()
{
    QFETCH(QColor, colour);
    QFETCH(QImage::Format, format);
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame frame(16, 8);
    const QImage picture = uniformPicture(QSize(16, 8), colour, format);
    // With false as the last argument the transcoder converts the picture passed in; with true it
    // takes the scene's shared texture and the picture may be null.
    QVERIFY(transcoder.convertToNv12(&picture, frame.get(), false));
    QVERIFY2(allAre(frame.y(), 0, 1, y), frame.y().toHex().constData());
    QVERIFY2(allAre(frame.uv(), 0, 2, u), frame.uv().toHex().constData());
    QVERIFY2(allAre(frame.uv(), 1, 2, v), frame.uv().toHex().constData());
    // The table holds whole levels, while this measures against the unrounded values, so a wrong
    // number in the table and a wrong conversion would not hide each other.
    QVERIFY(largestDistance(picture, frame) <= kRounded);
}

void TestRgb2YuvTranscoder::detailedPictureIsExact_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("seed");
    QTest::newRow("BGR888") << QSize(320, 180) << int(QImage::Format_BGR888) << 0;
    QTest::newRow("RGB32") << QSize(320, 180) << int(QImage::Format_RGB32) << 1;
    QTest::newRow("RGBA8888") << QSize(64, 36) << int(QImage::Format_RGBA8888) << 2;
    // Rows of sixteen-pixel steps and a rest of four.
    QTest::newRow("RGB32, 100 wide") << QSize(100, 20) << int(QImage::Format_RGB32) << 3;
}

// Every luma byte of every pixel and every chroma byte of every 2 x 2 block
// is the exact BT.709 value rounded to the nearest level.
void TestRgb2YuvTranscoder::detailedPictureIsExact()
{
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(int, seed);
    // The distance is later measured against this converted picture, so a change made by QImage's
    // own format conversion would not be blamed on the transcoder.
    const QImage picture = detailedPicture(size, seed).convertToFormat(QImage::Format(format));
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame frame(size.width(), size.height());
    QVERIFY(transcoder.convertToNv12(&picture, frame.get(), false));
    const double distance = largestDistance(picture, frame);
    QVERIFY2(distance <= kRounded, qPrintable(QString::number(distance)));
}

void TestRgb2YuvTranscoder::picturesAreReadWithinTheirEnds_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    // All widths are multiples of 4, since the frame is as wide as the picture. 1280 and 320
    // divide evenly by 16, whereas 644 and 68 leave a rest of 4 pixels, so the end of the row is
    // reached in both ways.
    QTest::newRow("BGR888") << int(QImage::Format_BGR888) << 1280;
    QTest::newRow("RGB888, 644 wide") << int(QImage::Format_RGB888) << 644;
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 320;
    QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888) << 68;
}

// A picture whose last row ends where the process's memory ends converts
// like any other: the conversion reads nothing past its pixels.
void TestRgb2YuvTranscoder::picturesAreReadWithinTheirEnds()
{
    QFETCH(int, format);
    QFETCH(int, width);
    const QImage picture = detailedPicture(QSize(width, 10)).convertToFormat(QImage::Format(format));
    GuardedPicture guarded(picture.size(), picture.format());
    // Checked before fill(), which needs a picture to copy into.
    QVERIFY(!guarded.picture().isNull());
    guarded.fill(picture);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    // The same pixels from ordinary memory provide the expected bytes. The frames have no padding,
    // so comparing the whole storage compares both planes.
    Nv12Frame expected(width, 10);
    Nv12Frame frame(width, 10);
    QVERIFY(transcoder.convertToNv12(&picture, expected.get(), false));
    QVERIFY(transcoder.convertToNv12(&guarded.picture(), frame.get(), false));
    QCOMPARE(frame.storage(), expected.storage());
}

void TestRgb2YuvTranscoder::detailedFrameMatchesSwscale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("320x180") << QSize(320, 180);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// Luma is per pixel on both sides; chroma differs only in the filter.
void TestRgb2YuvTranscoder::detailedFrameMatchesSwscale()
{
    QFETCH(QSize, size);
    const QImage picture = detailedPicture(size);
    Nv12Frame expected(size.width(), size.height());
    swscaleNv12(picture, expected);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame frame(size.width(), size.height());
    QVERIFY(transcoder.convertToNv12(&picture, frame.get(), false));
    const double lumaPsnr = psnr(frame.y(), expected.y());
    const double chromaPsnr = psnr(frame.uv(), expected.uv());
    // 45 dB allows a mean square error of about 2, so luma may differ by little more than a level
    // on average. 28 dB corresponds to about 103, some ten levels, which leaves room for the
    // different chroma filters at the sharp edges of this picture.
    QVERIFY2(lumaPsnr >= 45.0, qPrintable(QString::number(lumaPsnr)));
    QVERIFY2(chromaPsnr >= 28.0, qPrintable(QString::number(chromaPsnr)));
}

// Left half red, right half blue, at half the frame's size.
void TestRgb2YuvTranscoder::smallerPictureIsStretched()
{
    QImage picture = uniformPicture(QSize(8, 4), Qt::red);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    }
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame frame(16, 8);
    QVERIFY(transcoder.convertToNv12(&picture, frame.get(), false));
    const QByteArray y = frame.y();
    // The colours meet between columns 7 and 8 of the stretched frame. Columns 6 to 9 may hold
    // blended values and are left out; 0 to 5 must be pure red luma, 63, and 10 to 15 pure blue
    // luma, 32.
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(y.mid(row * 16, 6), QByteArray(6, char(63)));
        QCOMPARE(y.mid(row * 16 + 10, 6), QByteArray(6, char(32)));
    }
}

void TestRgb2YuvTranscoder::oddWidthPictures_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("format");
    for (int width : {1, 3, 641, 1279}) {
        for (QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32})
            QTest::addRow("%d wide, format %d", width, int(format)) << width << int(format);
    }
}

// A picture of packed rows in a buffer that ends with its last row, stretched
// to the next frame width the transcoder takes: every byte is the exact
// conversion's of the same stretched picture, the rightmost column included.
void TestRgb2YuvTranscoder::oddWidthPictures()
{
    QFETCH(int, width);
    QFETCH(int, format);
    const int height = 6;
    const QImage source = detailedPicture(QSize(width, height)).convertToFormat(QImage::Format(format));
    // QImage pads its own rows to 4 bytes, and this drops the padding: a row of 641 pixels at 24
    // bits is 1923 bytes here and 1924 in source.
    const int rowBytes = width * source.depth() / 8;
    std::vector<uchar> packed(size_t(rowBytes) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.data() + size_t(y) * rowBytes, source.constScanLine(y), size_t(rowBytes));
    // This QImage only refers to the vector's memory, so packed must stay alive and unchanged as
    // long as tight is used. The explicit row length is needed because the rows are not 4-byte
    // aligned.
    const QImage tight(packed.data(), width, height, rowBytes, QImage::Format(format));

    // Rounds up to a multiple of 4: widths 1 and 3 become 4, 641 becomes 644 and 1279 becomes
    // 1280. The height stays 6, so the picture is stretched only sideways.
    const QSize frameSize((width + 3) / 4 * 4, height);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame frame(frameSize.width(), frameSize.height());
    QVERIFY(transcoder.convertToNv12(&tight, frame.get(), false));
    // The expected picture comes from Qt's smooth scaling, so the transcoder has to stretch with
    // the same result for the distance to stay within kRounded.
    const QImage stretched = source.scaled(frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double distance = largestDistance(stretched, frame);
    QVERIFY2(distance <= kRounded, qPrintable(QString::number(distance)));
}

void TestRgb2YuvTranscoder::sharedTextureMatchesPicture_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("tolerance");
    // The program filters in floating point; the read-back converts the
    // very bytes the picture path converts.
    QTest::newRow("GPU program") << int(Rgb2YuvTranscoder::SharedTexturePath::GpuProgram) << 1;
    QTest::newRow("CPU conversion") << int(Rgb2YuvTranscoder::SharedTexturePath::CpuConversion) << 0;
}

// The transcoder converts pictures first, so its context has to be made
// anew to share with the scene's; every shared conversion then shows the
// texture published last.
void TestRgb2YuvTranscoder::sharedTextureMatchesPicture()
{
    QFETCH(int, path);
    QFETCH(int, tolerance);
    const QSize size(64, 36);
    // Locals are destroyed in reverse order: first the transcoder, then the scene, which still
    // releases its textures through the buffer, and the buffer last.
    TextureBuffer buffer;
    SceneProducer scene(buffer);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    transcoder.setSceneTextureBuffer(&buffer);
    transcoder.forceSharedTexturePath(Rgb2YuvTranscoder::SharedTexturePath(path));
    for (int seed : {0, 1}) {
        const QImage picture = detailedPicture(size, seed);
        Nv12Frame fromPicture(size.width(), size.height());
        QVERIFY(transcoder.convertToNv12(&picture, fromPicture.get(), false));

        QVERIFY(scene.publish(picture));
        // Sharing is set up only in the first round. The second round publishes a different
        // picture and converts with the context already made, so it would fail if the first
        // texture's contents were kept.
        if (seed == 0) {
            transcoder.setShareContext(scene.context());
            QVERIFY(transcoder.initShareCtx(size.width(), size.height(), false));
        }
        Nv12Frame fromTexture(size.width(), size.height());
        QVERIFY(transcoder.convertToNv12(nullptr, fromTexture.get(), true));
        QVERIFY(QOpenGLContext::areSharing(transcoder.context(), scene.context()));
        QVERIFY(maxDifference(fromTexture.y(), fromPicture.y()) <= tolerance);
        QVERIFY(maxDifference(fromTexture.uv(), fromPicture.uv()) <= tolerance);
    }
    QCOMPARE(buffer.context(kRgb2YuvTranscoderSceneId), scene.context());   // registering is the scene's
}

void TestRgb2YuvTranscoder::rendererChoosesSharedPath_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("onCpu");
    // The first three rows are software renderers, for which the CPU conversion is expected. One
    // of the hardware names further down also contains "LLVM", so a match on that word alone would
    // send it down the wrong path.
    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("swrast") << QByteArray("Mesa swrast") << true;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("AMD") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)") << false;
    QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1660/PCIe/SSE2") << false;
    QTest::newRow("unknown") << QByteArray() << false;
}

void TestRgb2YuvTranscoder::rendererChoosesSharedPath()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, onCpu);
    QCOMPARE(Rgb2YuvTranscoder::pathForRenderer(renderer) == Rgb2YuvTranscoder::SharedTexturePath::CpuConversion,
             onCpu);
}

// Left to itself, the transcoder asks its own renderer on the first shared
// conversion and says once which path it takes.
void TestRgb2YuvTranscoder::sharedPathIsDecidedOnce()
{
    const QSize size(32, 16);
    const QImage picture = detailedPicture(size);
    TextureBuffer buffer;
    SceneProducer scene(buffer);
    QVERIFY(scene.publish(picture));
    // Capturing starts before the transcoder exists, so its choice is caught whenever it is
    // logged.
    MessageCapture messages;
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    transcoder.setSceneTextureBuffer(&buffer);
    transcoder.setShareContext(scene.context());
    QVERIFY(transcoder.initShareCtx(size.width(), size.height(), false));
    Nv12Frame expected(size.width(), size.height());
    QVERIFY(transcoder.convertToNv12(&picture, expected.get(), false));
    for (int attempt = 0; attempt < 3; ++attempt) {
        Nv12Frame frame(size.width(), size.height());
        QVERIFY(transcoder.convertToNv12(nullptr, frame.get(), true));
        // Which path is taken depends on the machine, so the tolerance is that of the program, one
        // level; the CPU conversion stays within it too.
        QVERIFY(maxDifference(frame.y(), expected.y()) <= 1);
        QVERIFY(maxDifference(frame.uv(), expected.uv()) <= 1);
    }
    const QStringList choices = messages.startingWith(QStringLiteral("[Rgb2YuvTranscoder]renderer \""));
    QCOMPARE(choices.size(), 1);
    // Takes the text between the first and second quotation mark of the log line, the renderer's
    // name. Feeding it to pathForRenderer lets the test check the logged choice on any machine
    // without knowing its renderer.
    const QString renderer = choices.first().section(QLatin1Char('"'), 1, 1);
    const bool onCpu = Rgb2YuvTranscoder::pathForRenderer(renderer.toUtf8())
        == Rgb2YuvTranscoder::SharedTexturePath::CpuConversion;
    QCOMPARE(choices.first().endsWith(QStringLiteral("read back and converted on the CPU")), onCpu);
}

void TestRgb2YuvTranscoder::badInputLeavesFrame_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<bool>("fromSharedTexture");
    // Each row breaks one condition and keeps the others valid, so a refusal can be traced to that
    // condition. Here 18 leaves a rest of 2 when divided by 4, while height, format and picture
    // are fine.
    QTest::newRow("width not a multiple of 4") << 18 << 8 << int(AV_PIX_FMT_NV12) << true << false;
    QTest::newRow("odd height") << 16 << 9 << int(AV_PIX_FMT_NV12) << true << false;
    QTest::newRow("zero width") << 0 << 8 << int(AV_PIX_FMT_NV12) << true << false;
    QTest::newRow("not NV12") << 16 << 8 << int(AV_PIX_FMT_YUV420P) << true << false;
    QTest::newRow("no picture") << 16 << 8 << int(AV_PIX_FMT_NV12) << false << false;
    // The buffer is handed to the transcoder but no scene ever publishes into it, so there is no
    // registered context and no texture to convert.
    QTest::newRow("no shared texture") << 16 << 8 << int(AV_PIX_FMT_NV12) << false << true;
}

// Refused twice in a row: one log line, the frame as it was.
void TestRgb2YuvTranscoder::badInputLeavesFrame()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, format);
    QFETCH(bool, hasPicture);
    QFETCH(bool, fromSharedTexture);
    MessageCapture messages;
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    TextureBuffer buffer;
    transcoder.setSceneTextureBuffer(&buffer);
    // The fixed line size of 20 covers the widest row, 18, and still gives the zero-width frame
    // real memory: 20 * (8 + 4) = 240 bytes.
    Nv12Frame frame(width, height, 20);
    // Only the format field changes; planes and line sizes keep the NV12 layout they were built
    // with.
    frame.get()->format = format;
    const QByteArray before = frame.storage();
    const QImage picture = hasPicture ? detailedPicture(QSize(16, 8)) : QImage();
    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY(!transcoder.convertToNv12(&picture, frame.get(), fromSharedTexture));
    QCOMPARE(frame.storage(), before);
    // Two attempts and one line: the transcoder is expected not to repeat the same refusal for
    // every frame.
    QCOMPARE(messages.startingWith(QString::fromLatin1(kRefusal)).size(), 1);
}

void TestRgb2YuvTranscoder::widerRowsKeepTheirPadding()
{
    const QSize size(64, 32);
    const QImage picture = detailedPicture(size);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    Nv12Frame tight(size.width(), size.height());
    QVERIFY(transcoder.convertToNv12(&picture, tight.get(), false));
    // With 64 visible bytes in rows of 80, each row ends in 16 marker bytes.
    Nv12Frame wide(size.width(), size.height(), 80);
    QVERIFY(transcoder.convertToNv12(&picture, wide.get(), false));
    QCOMPARE(wide.y(), tight.y());
    QCOMPARE(wide.uv(), tight.uv());
    const QByteArray &bytes = wide.storage();
    // Height * 3 / 2 runs through both planes, which lie back to back: 32 luma rows and 16 chroma
    // rows, 48 in all. A conversion that wrote whole rows of 80 bytes, or rounded a row up to a
    // wider step, would overwrite the marker.
    for (int row = 0; row < size.height() * 3 / 2; ++row)
        QCOMPARE(bytes.mid(row * 80 + size.width(), 80 - size.width()), QByteArray(16, '\xab'));
}

// Frames of changing content and size through one transcoder, with its
// buffers released once on the way: each equals what a fresh transcoder
// makes of the same picture, so no frame arrives late or half-sized.
void TestRgb2YuvTranscoder::eachConversionDeliversItsOwnFrame()
{
    // Each size comes at least twice in a row, so both the first frame after a change and the
    // following ones are covered. 48 x 10 is wider but lower than 32 x 16, so neither dimension
    // alone tells whether old buffers fit.
    const QSize sizes[] = {{32, 16}, {32, 16}, {32, 16}, {48, 10}, {48, 10}, {32, 16}, {32, 16}};
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    int seed = 0;
    for (const QSize &size : sizes) {
        // Released before the sixth frame, which is also where the size returns to 32 x 16. The
        // two frames after it show that the buffers are made again.
        if (seed == 5)
            transcoder.releaseBuffers();
        // A new seed for each frame gives each its own content, so a frame delivered one call late
        // would not match its expected bytes.
        const QImage picture = detailedPicture(size, seed++);
        Nv12Frame expected(size.width(), size.height());
        QVERIFY(Rgb2YuvTranscoder(kRgb2YuvTranscoderSceneId).convertToNv12(&picture, expected.get(), false));
        Nv12Frame frame(size.width(), size.height());
        QVERIFY(transcoder.convertToNv12(&picture, frame.get(), false));
        QCOMPARE(frame.storage(), expected.storage());
    }
}

// Picture passes the pixels straight to a fresh transcoder. The other two roads publish them as a
// shared texture first, then force either the program or the read-back, so that the result does
// not depend on the machine's renderer.
bool TestRgb2YuvTranscoder::convertBy(ModeRoad road, const QImage &picture, AVFrame *frame,
                                      const Rgb2YuvTranscoder::Mode &mode)
{
    if (road == ModeRoad::Picture) {
        Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
        return transcoder.convertToNv12(&picture, frame, false, mode);
    }
    // The transcoder's context shares the scene's group, made on the scene's
    // thread: it goes first, so the group goes there with the scene's
    // context, not later to that thread's ended event loop (a leak).
    TextureBuffer buffer;
    SceneProducer scene(buffer);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    transcoder.setSceneTextureBuffer(&buffer);
    transcoder.forceSharedTexturePath(road == ModeRoad::Program ? Rgb2YuvTranscoder::SharedTexturePath::GpuProgram
                                                                : Rgb2YuvTranscoder::SharedTexturePath::CpuConversion);
    // Nothing is converted if publishing failed. There is no setShareContext or initShareCtx here:
    // the transcoder has only the buffer to go by, where publish has just registered the scene's
    // context.
    return scene.publish(picture) && transcoder.convertToNv12(nullptr, frame, true, mode);
}

void TestRgb2YuvTranscoder::modesOfUniformColours_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    const struct
    {
        const char *name;
        QColor colour;
        int y, u, v;
    } colours[] = {{"black", QColor(0, 0, 0), 16, 128, 128},
                   {"white", QColor(255, 255, 255), 235, 128, 128},
                   {"red", QColor(255, 0, 0), 63, 102, 240}};
    const struct
    {
        const char *name;
        ModeRoad road;
    } roads[] = {{"picture", ModeRoad::Picture}, {"program", ModeRoad::Program}, {"read-back", ModeRoad::ReadBack}};
    // Every road is combined with every colour, nine rows in all, named like "program red".
    for (const auto &road : roads) {
        for (const auto &colour : colours)
            QTest::addRow("%s %s", road.name, colour.name)
                << int(road.road) << colour.colour << colour.y << colour.u << colour.v;
    }
}

// Packed 4:2:2 gives Y U Y V for every pixel pair of a 32 x 8 frame;
// pillar-boxed, the picture (16 x 8, half the frame's width) fills the
// middle and 8 pixels each side are limited-range black.
void TestRgb2YuvTranscoder::modesOfUniformColours()
{
    QFETCH(int, road);
    QFETCH(QColor, colour);
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    // The program computes in floating point and may land one level off; the two roads that
    // convert on the CPU must hit the value.
    const int tolerance = ModeRoad(road) == ModeRoad::Program ? 1 : 0;
    // Checks every step-th byte from first, but only in columns from up to, not including, to. The
    // column is i % 32, which fits both planes of the 32-wide NV12 frame, as a chroma row is 32
    // bytes too. For the packed plane, with 64-byte rows, the default limits let all columns
    // through.
    const auto near = [tolerance](const QByteArray &bytes, int first, int step, int value, int from = 0,
                                  int to = INT_MAX) {
        for (int i = first; i < bytes.size(); i += step) {
            const int column = i % 32;
            if (column >= from && column < to && qAbs(int(uchar(bytes[i])) - value) > tolerance)
                return false;
        }
        return true;
    };

    PackedFrame packed(32, 8);
    QVERIFY(convertBy(ModeRoad(road), uniformPicture(QSize(32, 8), colour), packed.get(),
                      {Rgb2YuvTranscoder::Target::Packed422, 0, OpenglWorkerBase::ReadBack::Alternating}));
    const QByteArray &plane = packed.storage();
    QCOMPARE(plane.size(), 2 * 32 * 8);
    // Luma sits at the even bytes, U at 1, 5, 9 and V at 3, 7, 11 and so on. Red reads 63 102 63
    // 240 for each pair of pixels.
    QVERIFY2(near(plane, 0, 2, y) && near(plane, 1, 4, u) && near(plane, 3, 4, v), plane.toHex().constData());

    Nv12Frame boxed(32, 8);
    // A border of 8 on both sides leaves 32 - 16 = 16 columns, exactly the picture's width, so the
    // picture is not scaled.
    QVERIFY(convertBy(ModeRoad(road), uniformPicture(QSize(16, 8), colour), boxed.get(),
                      {Rgb2YuvTranscoder::Target::PillarBox, 8, OpenglWorkerBase::ReadBack::Alternating}));
    const QByteArray luma = boxed.y();
    const QByteArray chroma = boxed.uv();
    // The border is columns 0 to 7 and 24 to 31, at luma 16. Eight luma columns match four chroma
    // pairs, again eight bytes, so the chroma checks below use the same limits, with 128 for both
    // U and V.
    QVERIFY2(near(luma, 0, 1, 16, 0, 8) && near(luma, 0, 1, 16, 24), luma.toHex().constData());
    QVERIFY2(near(luma, 0, 1, y, 8, 24), luma.toHex().constData());
    QVERIFY2(near(chroma, 0, 1, 128, 0, 8) && near(chroma, 0, 1, 128, 24), chroma.toHex().constData());
    QVERIFY2(near(chroma, 0, 2, u, 8, 24) && near(chroma, 1, 2, v, 8, 24), chroma.toHex().constData());
}

// Both read-backs of the program give the same bytes, frame after frame.
void TestRgb2YuvTranscoder::directReadBackEqualsPaired()
{
    const QSize size(64, 36);
    TextureBuffer buffer;
    SceneProducer scene(buffer);
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    transcoder.setSceneTextureBuffer(&buffer);
    transcoder.forceSharedTexturePath(Rgb2YuvTranscoder::SharedTexturePath::GpuProgram);
    // One transcoder serves all rounds and switches between the two read-backs for each picture,
    // so a result left over from the other way or from the previous picture would show as a
    // difference.
    for (int seed : {0, 1, 2}) {
        QVERIFY(scene.publish(detailedPicture(size, seed)));
        Nv12Frame paired(size.width(), size.height());
        // Without a mode argument the default applies; the direct read-back has to be asked for.
        QVERIFY(transcoder.convertToNv12(nullptr, paired.get(), true));
        Nv12Frame direct(size.width(), size.height());
        QVERIFY(transcoder.convertToNv12(nullptr, direct.get(), true,
                                         {Rgb2YuvTranscoder::Target::Nv12, 0, OpenglWorkerBase::ReadBack::Direct}));
        QCOMPARE(direct.storage(), paired.storage());
    }
}

// Fine detail shows a sampling off by half a pixel: the program's packed
// plane stays within a level of the CPU's.
void TestRgb2YuvTranscoder::packedProgramMatchesPicture()
{
    const QSize size(64, 36);
    const QImage picture = detailedPicture(size, 3);
    const Rgb2YuvTranscoder::Mode packed{Rgb2YuvTranscoder::Target::Packed422, 0,
                                         OpenglWorkerBase::ReadBack::Alternating};
    PackedFrame onCpu(size.width(), size.height());
    QVERIFY(convertBy(ModeRoad::Picture, picture, onCpu.get(), packed));
    PackedFrame onGpu(size.width(), size.height());
    QVERIFY(convertBy(ModeRoad::Program, picture, onGpu.get(), packed));
    QVERIFY(maxDifference(onGpu.storage(), onCpu.storage()) <= 1);
}

void TestRgb2YuvTranscoder::modesRefuseBadFrames_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("border");
    using Target = Rgb2YuvTranscoder::Target;
    // As in badInputLeavesFrame_data, each row breaks one condition: the border of 2 on the
    // pillar-box size rows is itself valid, and the last three rows use a valid 16 x 8 frame.
    QTest::newRow("4:2:2 width not a multiple of 4") << int(Target::Packed422) << 18 << 8 << 0;
    QTest::newRow("4:2:2 odd height") << int(Target::Packed422) << 16 << 9 << 0;
    QTest::newRow("pillar-box width not a multiple of 4") << int(Target::PillarBox) << 18 << 8 << 2;
    QTest::newRow("pillar-box odd height") << int(Target::PillarBox) << 16 << 9 << 2;
    // Two borders of 8 use up all 16 columns and leave none for the picture.
    QTest::newRow("border half the frame") << int(Target::PillarBox) << 16 << 8 << 8;
    // Chroma is stored per two columns, so a border of 3 would end in the middle of a U and V
    // pair. The -2 in the next row is even, so there only the sign is wrong.
    QTest::newRow("odd border") << int(Target::PillarBox) << 16 << 8 << 3;
    QTest::newRow("negative border") << int(Target::PillarBox) << 16 << 8 << -2;
}

// Refused twice: one log line, the frame's bytes as they were.
void TestRgb2YuvTranscoder::modesRefuseBadFrames()
{
    QFETCH(int, target);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, border);
    const auto mode = Rgb2YuvTranscoder::Target(target);
    MessageCapture messages;
    Rgb2YuvTranscoder transcoder(kRgb2YuvTranscoderSceneId);
    // Both frames are built, but only the one whose layout suits the target is passed on. The
    // refusal then comes from the size or the border, not from the pixel format.
    PackedFrame packed(width, height);
    Nv12Frame planar(width, height);
    AVFrame *frame = mode == Rgb2YuvTranscoder::Target::Packed422 ? packed.get() : planar.get();
    const QByteArray before = mode == Rgb2YuvTranscoder::Target::Packed422 ? packed.storage() : planar.storage();
    const QImage picture = detailedPicture(QSize(16, 8));
    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY(!transcoder.convertToNv12(&picture, frame, false, {mode, border, OpenglWorkerBase::ReadBack::Alternating}));
    QCOMPARE(mode == Rgb2YuvTranscoder::Target::Packed422 ? packed.storage() : planar.storage(), before);
    QCOMPARE(messages.startingWith(QString::fromLatin1(kRefusal)).size(), 1);
    // A frame of the other layout is refused too.
    Nv12Frame wrongLayout(16, 8);
    QVERIFY(!transcoder.convertToNv12(&picture, wrongLayout.get(), false,
                                      {Rgb2YuvTranscoder::Target::Packed422, 0, OpenglWorkerBase::ReadBack::Alternating}));
}

void TestRgb2YuvTranscoder::yuv420FrameAllocation()
{
    AVFrame *frame = Rgb2YuvTranscoder::allocYuv420Frame(1280, 720);
    QVERIFY(frame);
    QCOMPARE(frame->format, int(AV_PIX_FMT_NV12));
    QCOMPARE(QSize(frame->width, frame->height), QSize(1280, 720));
    // The index arithmetic below relies on rows without padding, so the line sizes are checked
    // first.
    QCOMPARE(frame->linesize[0], 1280);
    QCOMPARE(frame->linesize[1], 1280);
    const QImage picture = uniformPicture(QSize(1280, 720), Qt::white);
    QVERIFY(Rgb2YuvTranscoder(kRgb2YuvTranscoderSceneId).convertToNv12(&picture, frame, false));
    // The last byte of each plane shows that the conversion reached the end of the allocated
    // memory: 235 is white luma, and the final chroma byte, a V, is 128.
    QCOMPARE(int(frame->data[0][1280 * 720 - 1]), 235);
    QCOMPARE(int(frame->data[1][1280 * 360 - 1]), 128);
    av_frame_free(&frame);
    // 1282 leaves a rest of 2 when divided by 4. A size the transcoder could not convert yields a
    // null frame, so callers have to check the pointer.
    QVERIFY(!Rgb2YuvTranscoder::allocYuv420Frame(1282, 720));
    QVERIFY(!Rgb2YuvTranscoder::allocYuv420Frame(1280, 0));
}

// The moc output is included after the class because Q_OBJECT is used in a .cpp file; the
// generated code needs the full class definition in the same translation unit.
OCUVI_TEST_CLASS(TestRgb2YuvTranscoder)
#include "tst_rgb2yuv.moc"
