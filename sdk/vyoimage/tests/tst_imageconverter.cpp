/*
 * Checks the conversions between QImage, OpenCV matrices and FFmpeg frames on one shared
 * converter. Pictures of known colours go in, and the tests compare type, size and pixels of what
 * comes out; data pointers tell a view from a copy and show whether a passed buffer was reused.
 * The scaling tests use a scene with a red and a blue half, where a wrong geometry or channel
 * order shows. Refusals are recognised by an untouched output and by the captured log lines.
 * Because scalers are cached between calls, some tests change the parameters from call to call or
 * run several threads at once.
 */
#include "GuardedPicture.h"
#include "TestSuite.h"
#include "MessageCapture.h"
#include "convert/ImageConverter.h"

#include <QColor>
#include <QImage>
#include <QThread>
#include <QtTest>

#include <opencv2/core.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

// Lets a matrix travel through the QVariant of a test data column. Copying a cv::Mat copies the
// header and not the pixels, so a fetched matrix still shares them with its row.
Q_DECLARE_METATYPE(cv::Mat)

namespace {

// Limited-range BT.601, the encoding swscale and OpenCV use by default.
struct Yuv
{
    int y;
    int u;
    int v;
};
// Pure red gives Y = 16 + 65.5, U = 128 - 37.8 and V = 128 + 112, which is about 81, 90 and 240.
constexpr Yuv Red = {81, 90, 240};
constexpr Yuv Blue = {41, 240, 110};
// The largest difference allowed in a single channel, to leave room for rounding in the colour
// conversion and scaling.
constexpr int Tolerance = 4;
// Neither 0 nor 255, the values the BGR scene is made of, so a stray scene pixel in the border
// stands out.
constexpr uchar Sentinel = 0x5a;

struct FrameRelease
{
    void operator()(AVFrame *frame) const
    {
        // The planes are one block from av_image_alloc(), held by data[0] and not by a
        // reference-counted buffer. av_frame_free() would not release it, so it has to go first.
        // Frames made by the converter are released this way too, so they must be allocated alike.
        av_freep(&frame->data[0]);
        av_frame_free(&frame);
    }
};
using Frame = std::unique_ptr<AVFrame, FrameRelease>;

Frame yuvFrame(int width, int height, const Yuv &left, const Yuv &right)
{
    AVFrame *frame = av_frame_alloc();
    frame->width = width;
    frame->height = height;
    frame->format = AV_PIX_FMT_YUV420P;
    // Alignment 1 leaves no padding: each line size equals its plane's width, with the chroma
    // widths rounded up.
    av_image_alloc(frame->data, frame->linesize, width, height, AV_PIX_FMT_YUV420P, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // On an odd width the middle column goes to the left half: for 5 columns, x = 2 gives
            // 4 < 5.
            const Yuv &colour = 2 * x < width ? left : right;
            frame->data[0][y * frame->linesize[0] + x] = uint8_t(colour.y);
            // Up to four pixels share a chroma sample and the last one written wins. At width 30
            // the columns 14 and 15 share sample 7, which ends up with the right colour, so only
            // samples away from the seam can be relied on.
            frame->data[1][y / 2 * frame->linesize[1] + x / 2] = uint8_t(colour.u);
            frame->data[2][y / 2 * frame->linesize[2] + x / 2] = uint8_t(colour.v);
        }
    }
    return Frame(frame);
}

// Left half red, right half blue: a scaler built for another geometry crops
// or stretches it visibly.
Frame sceneFrame(int width, int height)
{
    return yuvFrame(width, height, Red, Blue);
}

// True when no channel of any pixel is further than Tolerance from the value; a single bad pixel
// is enough to fail.
bool isNear(const cv::Mat &matrix, const cv::Scalar &value)
{
    cv::Mat difference;
    cv::absdiff(matrix, value, difference);
    double largest = 0;
    // minMaxLoc() wants one channel when positions are not masked, so the channels are first laid
    // out side by side as plain columns.
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    return largest <= Tolerance;
}

// The outer quarters, away from the blend at the middle.
bool showsScene(const cv::Mat &picture, const cv::Scalar &left, const cv::Scalar &right)
{
    // For 64 columns this compares 0 to 15 and 48 to 63. A picture one column wide has no right
    // half, so only its left colour is checked.
    const int quarter = std::max(1, picture.cols / 4);
    return isNear(picture.colRange(0, quarter), left)
        && (picture.cols < 2 || isNear(picture.colRange(picture.cols - quarter, picture.cols), right));
}

cv::Scalar bgrRed(int channels)
{
    // The fourth channel is expected to be opaque, so a scaler that leaves alpha at zero fails
    // too.
    return channels == 4 ? cv::Scalar(0, 0, 255, 255) : cv::Scalar(0, 0, 255);
}

cv::Scalar bgrBlue(int channels)
{
    return channels == 4 ? cv::Scalar(255, 0, 0, 255) : cv::Scalar(255, 0, 0);
}

bool showsBgrScene(const cv::Mat &picture)
{
    return showsScene(picture, bgrRed(picture.channels()), bgrBlue(picture.channels()));
}

cv::Mat sceneMatrix(int rows, int columns, int channels)
{
    cv::Mat matrix(rows, columns, CV_MAKETYPE(CV_8U, channels), bgrBlue(channels));
    // Rounds up as yuvFrame() does, so the middle column is red: 17 columns give 9 red and 8 blue.
    matrix.colRange(0, (columns + 1) / 2).setTo(bgrRed(channels));
    return matrix;
}

// A region of a larger sentinel-filled matrix: a write outside the region
// shows in the border.
struct Canvas
{
    // The region starts two pixels in and leaves two on each side, so writes before, after, above
    // or below it land in the sentinel.
    Canvas(int width, int height, int type)
        : whole(height + 4, width + 4, type, cv::Scalar::all(Sentinel))
        , region(whole(cv::Rect(2, 2, width, height)))
        , regionData(region.data)
    {
    }

    // Works on a clone, so the region can be painted over with the sentinel while the result under
    // test stays. After that, each byte that differs must lie in the border.
    bool borderIntact() const
    {
        cv::Mat border = whole.clone();
        border(cv::Rect(2, 2, region.cols, region.rows)).setTo(cv::Scalar::all(Sentinel));
        return cv::countNonZero(border.reshape(1) != Sentinel) == 0;
    }

    // The order of these members matters: region is cut out of whole and regionData is taken from
    // region, and members are initialised in the order they are declared.
    cv::Mat whole;
    cv::Mat region;
    // Where the region's pixels were at the start. If a conversion gave the matrix a new buffer,
    // the border would stay intact without proving anything, so tests compare this address as
    // well.
    const uchar *regionData;
};

// A tightly packed YUV420P frame of the given size showing the scene.
bool isSceneFrame(const AVFrame *frame, int width, int height)
{
    if (!frame || frame->format != AV_PIX_FMT_YUV420P || frame->width != width || frame->height != height)
        return false;
    // Chroma planes round up: a 33 x 21 frame has 17 x 11 samples in each.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    // The matrices below are laid over the planes without a step, which is right only when the
    // rows have no padding.
    if (frame->linesize[0] != width || frame->linesize[1] != chromaWidth || frame->linesize[2] != chromaWidth)
        return false;
    return showsScene(cv::Mat(height, width, CV_8UC1, frame->data[0]), Red.y, Blue.y)
        && showsScene(cv::Mat(chromaHeight, chromaWidth, CV_8UC1, frame->data[1]), Red.u, Blue.u)
        && showsScene(cv::Mat(chromaHeight, chromaWidth, CV_8UC1, frame->data[2]), Red.v, Blue.v);
}

// Accepts null, because a refused conversion leaves the pointer null and FrameRelease reads
// through it.
void releaseFrame(AVFrame *frame)
{
    if (frame)
        FrameRelease()(frame);
}

QColor sceneColour(int x, int y)
{
    // Within 5 x 3 the values stay in range, from 10 to 170 for red, 20 to 220 for green and 50 to
    // 230 for blue. Red and blue are never equal, so swapping them changes every pixel.
    return QColor(10 + 40 * x, 20 + 100 * y, 230 - 45 * x);
}

// 5 x 3, so the 24-bit formats have padded lines.
QImage scene(QImage::Format format)
{
    // A 24-bit row holds 15 bytes of pixels and QImage aligns rows to 4 bytes, so each ends in one
    // byte of padding.
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, sceneColour(x, y));
    }
    return picture.convertToFormat(format);
}

// Takes a deep copy, line padding included. constBits() is used because bits() could detach the
// picture and so change what the test looks at.
QByteArray pixelBytes(const QImage &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes()));
}

QColor colourAt(const cv::Mat &matrix, int x, int y, bool bgr)
{
    // ptr() honours the matrix's step, so this also works on regions of larger matrices.
    const uchar *pixel = matrix.ptr(y) + x * matrix.channels();
    switch (matrix.channels()) {
    case 1:
        return QColor(pixel[0], pixel[0], pixel[0]);
    case 3:
        return bgr ? QColor(pixel[2], pixel[1], pixel[0]) : QColor(pixel[0], pixel[1], pixel[2]);
    default:
        return bgr ? QColor(pixel[2], pixel[1], pixel[0], pixel[3]) : QColor(pixel[0], pixel[1], pixel[2], pixel[3]);
    }
}

} // namespace

class TestImageConverter : public QObject
{
    Q_OBJECT

private slots:
    void pictureConversions_data();
    void pictureConversions();
    void oddWidthsToBgr_data();
    void oddWidthsToBgr();
    void indexedPaletteIsIgnored();
    void premultipliedColoursStay();
    void matrixToPicture_data();
    void matrixToPicture();
    void frameToMatrix_data();
    void frameToMatrix();
    void yuv420pFrameToMatrix_data();
    void yuv420pFrameToMatrix();
    void matToAvFrameRefuses_data();
    void matToAvFrameRefuses();
    void scalerRebuildsOnEveryChange();
    void concurrentConversions();
    void scaleFlags_data();
    void scaleFlags();
    void nv12Layout();
    void refusedRawConversions();
    void cloneFrameIsDeep();
    void tightSourcesAreReadWithinTheirEnds();

private:
    ImageConverter &m_converter = ImageConverter::instance();
};

void TestImageConverter::pictureConversions_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("rgbChannels");   // 0: format refused
    // A view shares the picture's pixels, so such a matrix may be used only while those pixels
    // exist.
    QTest::addColumn<bool>("bgrIsView");
    QTest::addColumn<bool>("rgbIsView");
    QTest::addColumn<QString>("warning");

    QTest::newRow("RGB32") << scene(QImage::Format_RGB32) << 4 << false << false << QString();
    QTest::newRow("ARGB32") << scene(QImage::Format_ARGB32) << 4 << false << false << QString();
    // The scene is opaque, so premultiplying changes none of its colours;
    // premultipliedColoursStay() has the case where it does.
    QTest::newRow("ARGB32_Premultiplied") << scene(QImage::Format_ARGB32_Premultiplied) << 4 << false << false
                                          << QString();
    QTest::newRow("RGB888") << scene(QImage::Format_RGB888) << 3 << false << true << QString();
    QTest::newRow("RGBA8888") << scene(QImage::Format_RGBA8888) << 4 << false << true << QString();
    QTest::newRow("BGR888") << scene(QImage::Format_BGR888) << 3 << true << false << QString();
    QTest::newRow("Mono") << scene(QImage::Format_Mono) << 0 << false << false
                          << "Invalid image format QImage::Format_Mono";
    QTest::newRow("RGB16") << scene(QImage::Format_RGB16) << 0 << false << false
                           << "Invalid image format QImage::Format_RGB16";
    QTest::newRow("Grayscale8") << scene(QImage::Format_Grayscale8) << 0 << false << false
                                << "Invalid image format QImage::Format_Grayscale8";
    QTest::newRow("null") << QImage() << 0 << false << false << "Invalid image format QImage::Format_Invalid";
}

// Every accepted format of one scene gives the same blue-green-red matrix (so
// RGB888 and BGR888 agree), the red-green-blue matrix of its channel count, and
// a round trip to BGR888 with the scene's colours; the picture is never written.
void TestImageConverter::pictureConversions()
{
    QFETCH(QImage, picture);
    QFETCH(int, rgbChannels);
    QFETCH(bool, bgrIsView);
    QFETCH(bool, rgbIsView);
    QFETCH(QString, warning);

    // Shares the picture's pixels. If a conversion asked for writable access, the picture would
    // detach and the two addresses would differ.
    const QImage sharer = picture;
    const QByteArray bytesBefore = pixelBytes(picture);
    MessageCapture capture;
    const cv::Mat bgr = m_converter.qImageToMat(picture);
    // A small matrix with a known value: a refused conversion has to leave both its buffer and its
    // content alone.
    cv::Mat rgb(1, 1, CV_8UC1, cv::Scalar(7));
    const uchar *passed = rgb.data;
    m_converter.qImageToRgbMat(picture, rgb);
    const QImage back = m_converter.matToQImage(bgr);

    QCOMPARE(pixelBytes(picture), bytesBefore);
    QVERIFY(sharer.constBits() == picture.constBits());
    if (rgbChannels == 0) {
        QVERIFY(bgr.empty());
        QVERIFY(rgb.data == passed);
        QCOMPARE(int(rgb.at<uchar>(0, 0)), 7);
        QVERIFY(back.isNull());
        // One warning for each of the two conversions from the picture. Turning the empty matrix
        // back also logs, but as a debug message, which this list leaves out.
        QCOMPARE(capture.lines(QtWarningMsg), QStringList({warning, warning}));
        return;
    }
    QCOMPARE(capture.lines(QtWarningMsg), QStringList());
    QCOMPARE(bgr.type(), CV_8UC3);
    QCOMPARE(rgb.type(), CV_MAKETYPE(CV_8U, rgbChannels));
    QCOMPARE(bgr.size(), cv::Size(picture.width(), picture.height()));
    QCOMPARE(rgb.size(), cv::Size(picture.width(), picture.height()));
    QCOMPARE(bgr.data == picture.constBits(), bgrIsView);
    QCOMPARE(rgb.data == picture.constBits(), rgbIsView);
    QCOMPARE(back.format(), QImage::Format_BGR888);
    // The picture made from a matrix owns its pixels, even where the matrix was itself a view.
    QVERIFY(back.constBits() != bgr.data);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QCOMPARE(colourAt(bgr, x, y, true), sceneColour(x, y));
            QCOMPARE(colourAt(rgb, x, y, false), sceneColour(x, y));
            QCOMPARE(back.pixelColor(x, y), sceneColour(x, y));
        }
    }
}

void TestImageConverter::oddWidthsToBgr_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("format");
    // 641 and 1279 lie one above and one below a multiple of 8, and 1 and 3 are shorter than a
    // block of 8.
    for (int width : {1, 3, 641, 1279}) {
        for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGB32,
                                      QImage::Format_RGBA8888}) {
            QTest::addRow("%d wide, format %d", width, int(format)) << width << int(format);
        }
    }
}

// A picture over rows packed without padding, as a decoder hands them over,
// in a buffer that ends with the last row: each pixel comes out as it went in.
void TestImageConverter::oddWidthsToBgr()
{
    QFETCH(int, width);
    QFETCH(int, format);
    const int height = 3;
    QImage source(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            source.setPixelColor(x, y, QColor((x * 7 + y) % 256, (x * 13 + 50 * y) % 256, (255 - x) % 256));
    }
    source = source.convertToFormat(QImage::Format(format));
    // Three RGB888 pixels take 9 bytes here, where QImage's own rows would take 12.
    const int rowBytes = width * source.depth() / 8;
    std::vector<uchar> packed(size_t(rowBytes) * height);
    // Copied row by row, because the source's rows may carry padding that the packed buffer has no
    // room for.
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.data() + size_t(y) * rowBytes, source.constScanLine(y), size_t(rowBytes));
    // This constructor wraps the buffer without copying, so packed has to outlive the picture and
    // any matrix that views it.
    const QImage tight(packed.data(), width, height, rowBytes, QImage::Format(format));

    const cv::Mat bgr = m_converter.qImageToMat(tight);
    QCOMPARE(bgr.size(), cv::Size(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x : {0, width / 2, width - 1})
            QCOMPARE(colourAt(bgr, x, y, true), source.pixelColor(x, y));
    }
}

void TestImageConverter::indexedPaletteIsIgnored()
{
    QImage picture(4, 3, QImage::Format_Indexed8);
    QVector<QRgb> palette(256);
    // Colours far from the index: entry 3 is (252, 21, 40), so a conversion that applied the
    // palette could not give the grey (3, 3, 3) expected below.
    for (int i = 0; i < palette.size(); ++i)
        palette[i] = qRgb(255 - i, (i * 7) % 256, 40);
    picture.setColorTable(palette);
    for (int y = 0; y < picture.height(); ++y) {
        // The highest index is 3 + 180 + 34 = 217, so it stays within the 256 entries.
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, uint(3 + 60 * x + 17 * y));
    }

    const cv::Mat bgr = m_converter.qImageToMat(picture);
    cv::Mat rgba;
    m_converter.qImageToRgbMat(picture, rgba);

    QCOMPARE(bgr.type(), CV_8UC3);
    QCOMPARE(rgba.type(), CV_8UC4);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int index = 3 + 60 * x + 17 * y;
            QCOMPARE(colourAt(bgr, x, y, true), QColor(index, index, index));
            QCOMPARE(colourAt(rgba, x, y, false), QColor(index, index, index, 255));
        }
    }
}

void TestImageConverter::premultipliedColoursStay()
{
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 100, 50, 128));
    const QRgb stored = reinterpret_cast<const QRgb *>(picture.constScanLine(0))[0];
    // Makes sure the picture really stores premultiplied values: 200 at alpha 128 is kept as about
    // 100. Otherwise the checks below could not tell stored colours from restored ones.
    QVERIFY(qRed(stored) < 150);

    const cv::Mat bgr = m_converter.qImageToMat(picture);
    cv::Mat rgba;
    m_converter.qImageToRgbMat(picture, rgba);

    // The stored values are expected as they are, not divided by alpha again. The BGR matrix drops
    // the alpha, the RGBA one keeps it.
    QCOMPARE(colourAt(bgr, 2, 1, true), QColor(qRed(stored), qGreen(stored), qBlue(stored)));
    QCOMPARE(colourAt(rgba, 2, 1, false), QColor(qRed(stored), qGreen(stored), qBlue(stored), 128));
}

void TestImageConverter::matrixToPicture_data()
{
    QTest::addColumn<cv::Mat>("matrix");
    QTest::addColumn<QImage::Format>("format");   // Format_Invalid: refused

    // Regions of larger matrices, so rows are not contiguous.
    cv::Mat grey(5, 8, CV_8UC1);
    cv::randu(grey, 0, 256);
    cv::Mat bgr(5, 8, CV_8UC3);
    cv::randu(bgr, 0, 256);
    cv::Mat bgra(5, 8, CV_8UC4);
    cv::randu(bgra, 0, 256);
    const cv::Rect region(1, 1, 5, 3);

    QTest::newRow("grey") << grey(region) << QImage::Format_Indexed8;
    QTest::newRow("bgr") << bgr(region) << QImage::Format_BGR888;
    QTest::newRow("bgra") << bgra(region) << QImage::Format_ARGB32;
    QTest::newRow("16-bit") << cv::Mat(3, 5, CV_16UC3, cv::Scalar::all(1000)) << QImage::Format_Invalid;
    QTest::newRow("2 channels") << cv::Mat(3, 5, CV_8UC2, cv::Scalar::all(9)) << QImage::Format_Invalid;
    QTest::newRow("float") << cv::Mat(3, 5, CV_32FC1, cv::Scalar(0.5)) << QImage::Format_Invalid;
    // zeros() yields a matrix expression, so it is turned into a real matrix before it goes into
    // the column.
    QTest::newRow("5 channels") << cv::Mat(cv::Mat::zeros(3, 5, CV_8UC(5))) << QImage::Format_Invalid;
    QTest::newRow("empty") << cv::Mat() << QImage::Format_Invalid;
}

void TestImageConverter::matrixToPicture()
{
    QFETCH(cv::Mat, matrix);
    QFETCH(QImage::Format, format);

    MessageCapture capture;
    const QImage picture = m_converter.matToQImage(matrix);

    if (format == QImage::Format_Invalid) {
        QVERIFY(picture.isNull());
        // This refusal is logged at debug level, unlike those of the conversions from a picture,
        // which are warnings.
        QCOMPARE(capture.lines(QtDebugMsg), QStringList("ERROR: Mat could not be converted to QImage."));
        return;
    }
    QCOMPARE(picture.format(), format);
    QCOMPARE(picture.size(), QSize(matrix.cols, matrix.rows));
    // The grey picture needs a full table, as an index beyond its end would have no colour; the
    // pixel checks below show that each index used maps to its own grey.
    if (format == QImage::Format_Indexed8)
        QCOMPARE(picture.colorCount(), 256);
    const cv::Mat original = matrix.clone();
    // Clearing the source after the conversion shows that the picture has pixels of its own; a
    // view would now be black.
    matrix.setTo(cv::Scalar::all(0));
    for (int y = 0; y < matrix.rows; ++y) {
        for (int x = 0; x < matrix.cols; ++x)
            QCOMPARE(picture.pixelColor(x, y), colourAt(original, x, y, true));
    }
}

void TestImageConverter::frameToMatrix_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<QSize>("size");

    QTest::newRow("own size, bgr") << QSize(64, 48) << false << QSize(64, 48);
    QTest::newRow("own size, bgra") << QSize(64, 48) << true << QSize(64, 48);
    QTest::newRow("smaller, bgr") << QSize(64, 48) << false << QSize(32, 20);
    // Scales to an odd size with another aspect ratio, so width and height cannot be mixed up
    // unnoticed.
    QTest::newRow("smaller, bgra") << QSize(64, 48) << true << QSize(17, 9);
    QTest::newRow("odd frame, bgra") << QSize(33, 21) << true << QSize(33, 21);
    QTest::newRow("1 pixel wide, bgr") << QSize(1, 6) << false << QSize(1, 6);
}

// Both packed outputs of the scaled frame paths keep the frame's colour.
void TestImageConverter::frameToMatrix()
{
    QFETCH(QSize, frameSize);
    QFETCH(bool, withAlpha);
    QFETCH(QSize, size);

    const Frame frame = sceneFrame(frameSize.width(), frameSize.height());
    cv::Mat matrix;
    m_converter.avFrameToMat(frame.get(), matrix, withAlpha, size.width(), size.height());
    uint8_t *rgba = nullptr;
    m_converter.avFrameToRgbaBuffer(frame.get(), rgba, size.width(), size.height());
    // The converter allocates the buffer and the caller owns it. It is released with delete[], and
    // it is taken over before the first check, since a failing check returns from the test.
    const std::unique_ptr<uint8_t[]> ownedRgba(rgba);

    QCOMPARE(matrix.type(), withAlpha ? CV_8UC4 : CV_8UC3);
    QCOMPARE(matrix.size(), cv::Size(size.width(), size.height()));
    QVERIFY(showsBgrScene(matrix));
    QVERIFY(rgba);
    // The buffer is in RGBA order, so red is (255, 0, 0, 255) here, while the matrix above has it
    // as (0, 0, 255, 255).
    QVERIFY(showsScene(cv::Mat(size.height(), size.width(), CV_8UC4, rgba), cv::Scalar(255, 0, 0, 255),
                       cv::Scalar(0, 0, 255, 255)));
}

void TestImageConverter::yuv420pFrameToMatrix_data()
{
    QTest::addColumn<bool>("withAlpha");

    QTest::newRow("bgr") << false;
    QTest::newRow("bgra") << true;
}

void TestImageConverter::yuv420pFrameToMatrix()
{
    QFETCH(bool, withAlpha);

    // This path takes no target size: the matrix gets the frame's own. Both sides are even, as a
    // 15 wide frame is refused in refusedRawConversions().
    const Frame frame = sceneFrame(16, 6);
    cv::Mat matrix;
    m_converter.yuv420pFrameToMat(frame.get(), matrix, withAlpha);

    QCOMPARE(matrix.type(), withAlpha ? CV_8UC4 : CV_8UC3);
    QCOMPARE(matrix.size(), cv::Size(16, 6));
    QVERIFY(showsBgrScene(matrix));
}

void TestImageConverter::matToAvFrameRefuses_data()
{
    QTest::addColumn<cv::Mat>("matrix");
    QTest::addColumn<QSize>("size");

    QTest::newRow("empty") << cv::Mat() << QSize(16, 16);
    // Has rows but no columns, so a check of the row count alone would let it through.
    QTest::newRow("no columns") << cv::Mat(4, 0, CV_8UC3) << QSize(16, 16);
    QTest::newRow("16-bit") << cv::Mat(4, 4, CV_16UC3, cv::Scalar::all(0)) << QSize(16, 16);
    QTest::newRow("2 channels") << cv::Mat(4, 4, CV_8UC2, cv::Scalar::all(0)) << QSize(16, 16);
    // matToQImage() accepts a grey matrix, but this conversion takes only three or four channels.
    QTest::newRow("grey") << cv::Mat(4, 4, CV_8UC1, cv::Scalar(0)) << QSize(16, 16);
    QTest::newRow("zero width") << cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(0)) << QSize(0, 16);
}

void TestImageConverter::matToAvFrameRefuses()
{
    QFETCH(cv::Mat, matrix);
    QFETCH(QSize, size);

    MessageCapture capture;
    AVFrame *out = nullptr;
    m_converter.matToAvFrame(matrix, out, size.width(), size.height());

    QVERIFY(!out);
    // Exactly one line for each refusal, starting with the method's name.
    QCOMPARE(capture.startingWith("[ImageConverter::matToAvFrame]").size(), 1);
}

// Alternating geometries and channel counts must each get a scaler of their
// own parameters: a stale one would write the old size (over the sentinel
// border) or read the old pixel layout (wrong colours).
void TestImageConverter::scalerRebuildsOnEveryChange()
{
    const Frame large = sceneFrame(64, 48);
    const Frame small = sceneFrame(30, 20);
    struct FrameStep
    {
        const AVFrame *frame;
        bool withAlpha;
        int width;
        int height;
    };
    // The second step changes only the target width and the third only its height; the last keeps
    // the target size and changes the source size and the alpha. A cache that leaves one of these
    // out of its comparison gives a wrong picture.
    const std::vector<FrameStep> frameSteps = {
        {large.get(), false, 64, 48}, {large.get(), false, 32, 48}, {large.get(), false, 32, 24},
        {small.get(), true, 30, 20},  {large.get(), false, 20, 10}, {small.get(), false, 64, 48},
        {large.get(), true, 64, 48},
    };
    for (const FrameStep &step : frameSteps) {
        Canvas canvas(step.width, step.height, step.withAlpha ? CV_8UC4 : CV_8UC3);
        // The region already has the right size and type, so the converter is expected to write
        // into it and not to allocate anew.
        m_converter.avFrameToMat(step.frame, canvas.region, step.withAlpha, step.width, step.height);
        QVERIFY(canvas.region.data == canvas.regionData);
        QVERIFY(canvas.borderIntact());
        QVERIFY(showsBgrScene(canvas.region));
    }
    // Too narrow to show the scene, but swscale's blocks overshoot such rows most.
    Canvas narrow(2, 9, CV_8UC4);
    m_converter.avFrameToMat(large.get(), narrow.region, true, 2, 9);
    QVERIFY(narrow.region.data == narrow.regionData);
    QVERIFY(narrow.borderIntact());

    struct MatrixStep
    {
        int channels;
        int columns;
        int rows;
        int width;
        int height;
    };
    // The first two changes affect only the channel count, there and back, and the next only the
    // target width.
    const std::vector<MatrixStep> matrixSteps = {
        {3, 40, 30, 64, 48}, {4, 40, 30, 64, 48}, {3, 40, 30, 64, 48}, {3, 40, 30, 32, 48},
        {3, 78, 61, 32, 24}, {4, 16, 16, 33, 21}, {3, 40, 30, 6, 21},
    };
    for (const MatrixStep &step : matrixSteps) {
        AVFrame *frame = nullptr;
        m_converter.matToAvFrame(sceneMatrix(step.rows, step.columns, step.channels), frame, step.width,
                                 step.height);
        // The result is kept and the frame released before the check, because a failing QVERIFY
        // returns at once and would leak the frame.
        const bool shown = isSceneFrame(frame, step.width, step.height);
        releaseFrame(frame);
        QVERIFY(shown);
    }
}

// Four threads share the cached scalers with geometries of their own.
void TestImageConverter::concurrentConversions()
{
    struct Job
    {
        QSize size;
        bool withAlpha;
        QSize matrixSize;
    };
    const std::vector<Job> jobs = {
        {{64, 48}, false, {40, 30}}, {{32, 24}, true, {64, 48}}, {{48, 36}, false, {17, 9}}, {{20, 14}, true, {40, 28}},
    };
    const Frame frame = sceneFrame(64, 48);
    // The workers only count. QVERIFY would merely leave the thread's function, so the verdict is
    // given in the test's own thread.
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (const Job &job : jobs) {
        // The job is captured by value, while frame and failures are shared by reference and stay
        // alive until the threads have been waited for. The frame is only read.
        threads.emplace_back(QThread::create([this, job, &frame, &failures] {
            const int channels = job.withAlpha ? 4 : 3;
            // Each thread has a canvas and a matrix of its own, so a wrong pixel points to the
            // converter's shared state and not to the test's.
            Canvas canvas(job.size.width(), job.size.height(), CV_MAKETYPE(CV_8U, channels));
            const cv::Mat matrix = sceneMatrix(job.matrixSize.height(), job.matrixSize.width(), channels);
            for (int i = 0; i < 150; ++i) {
                m_converter.avFrameToMat(frame.get(), canvas.region, job.withAlpha, job.size.width(),
                                         job.size.height());
                AVFrame *yuv = nullptr;
                m_converter.matToAvFrame(matrix, yuv, job.size.width(), job.size.height());
                // A scaler taken over from another thread's job would show as a write in the
                // border, a wrong size or wrong colours.
                const bool good = canvas.region.data == canvas.regionData && canvas.borderIntact()
                    && showsBgrScene(canvas.region) && isSceneFrame(yuv, job.size.width(), job.size.height());
                releaseFrame(yuv);
                if (!good)
                    ++failures;
            }
        }));
        threads.back()->start();
    }
    // The threads use local variables of this test, so each has to end before the function does.
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(failures.load(), 0);
}

void TestImageConverter::scaleFlags_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("flags");

    QTest::newRow("1") << 1 << (SWS_FAST_BILINEAR | SWS_ACCURATE_RND);
    // 642 is 8 x 80 + 2 and gets the accurate rounding; 640 is 8 x 80 and does without it.
    QTest::newRow("642") << 642 << (SWS_FAST_BILINEAR | SWS_ACCURATE_RND);
    QTest::newRow("640") << 640 << SWS_FAST_BILINEAR;
}

void TestImageConverter::scaleFlags()
{
    QFETCH(int, width);
    QFETCH(int, flags);

    QCOMPARE(ImageConverter::scaleFlags(width), flags);
}

void TestImageConverter::nv12Layout()
{
    // For 4 x 2 pixels these are 8 luma bytes, then two U and two V bytes. None is zero, so the
    // byte array built from the literal holds all 12.
    const QByteArray i420("\x01\x02\x03\x04\x05\x06\x07\x08\x14\x15\x1e\x1f");
    // One byte more than needed: the 0xee at the end must survive, which shows that the conversion
    // stops in time.
    QByteArray nv12(i420.size() + 1, '\xee');
    m_converter.i420ToNv12(reinterpret_cast<const uint8_t *>(i420.constData()),
                           reinterpret_cast<uint8_t *>(nv12.data()), 4, 2);
    QCOMPARE(nv12, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x14\x1e\x15\x1f\xee"));

    cv::Mat out;
    m_converter.bgrToNv12(cv::Mat(4, 8, CV_8UC3, bgrRed(3)), out);
    QCOMPARE(out.type(), CV_8UC1);
    // Four rows of luma and two of interleaved chroma: a height of 4 gives 4 x 3 / 2 = 6 rows.
    QCOMPARE(out.size(), cv::Size(8, 6));
    QVERIFY(isNear(out.rowRange(0, 4), Red.y));
    // Read as two channels, each pair of bytes is one U and V sample; with V first the comparison
    // would fail.
    QVERIFY(isNear(out.rowRange(4, 6).reshape(2), cv::Scalar(Red.u, Red.v)));
}

void TestImageConverter::refusedRawConversions()
{
    MessageCapture capture;
    cv::Mat passed(1, 1, CV_8UC1, cv::Scalar(7));
    // Shares its buffer with passed, so the address check below notices if a refused call gave out
    // a new one.
    cv::Mat out = passed;
    const Frame oddFrame = sceneFrame(15, 6);

    // Refused for its odd width; the next call is even but has four channels.
    m_converter.bgrToNv12(cv::Mat(4, 7, CV_8UC3, cv::Scalar::all(0)), out);
    m_converter.bgrToNv12(cv::Mat(4, 8, CV_8UC4, cv::Scalar::all(0)), out);
    m_converter.yuv420pFrameToMat(oddFrame.get(), out, false);
    m_converter.yuv420pFrameToMat(nullptr, out, false);
    m_converter.avFrameToMat(nullptr, out, false, 8, 8);
    // The frame itself could be scaled, as odd sizes are allowed on this path; it is the target
    // width of zero that is refused.
    m_converter.avFrameToMat(oddFrame.get(), out, false, 0, 8);
    // Nine bytes is 3 x 2 x 3 / 2, the size worked out for the odd width that gets this call
    // refused.
    const QByteArray i420(9, '\x01');
    QByteArray nv12(9, '\xee');
    m_converter.i420ToNv12(reinterpret_cast<const uint8_t *>(i420.constData()),
                           reinterpret_cast<uint8_t *>(nv12.data()), 3, 2);

    QVERIFY(out.data == passed.data);
    QCOMPARE(out.size(), cv::Size(1, 1));
    QCOMPARE(nv12, QByteArray(9, '\xee'));
    // Seven calls were made above, and each has to log one warning.
    QCOMPARE(capture.lines(QtWarningMsg).size(), 7);
    QCOMPARE(capture.startingWith("[ImageConverter::").size(), 7);
}

void TestImageConverter::cloneFrameIsDeep()
{
    // Each plane has its own value, so planes copied in the wrong order would show.
    const Frame source = yuvFrame(16, 8, {50, 60, 70}, {50, 60, 70});
    source->pts = 1234;
    av_dict_set(&source->metadata, "scene", "hall", 0);
    AVFrame *copy = nullptr;

    QCOMPARE(m_converter.cloneFrame(source.get(), copy), 0);
    // Takes over the clone, so it is released even when a later check returns early.
    const Frame owned(copy);
    QVERIFY(copy && copy != source.get());
    QVERIFY(copy->data[0] != source->data[0]);
    QCOMPARE(copy->format, int(AV_PIX_FMT_YUV420P));
    QCOMPARE(QSize(copy->width, copy->height), QSize(16, 8));
    QCOMPARE(qint64(copy->pts), qint64(1234));
    QCOMPARE(QByteArray(av_dict_get(copy->metadata, "scene", nullptr, 0)->value), QByteArray("hall"));
    // Overwrites only the luma plane, whose rows have no padding. A clone that shared it would now
    // show 99 and not 50.
    std::memset(source->data[0], 99, 16 * 8);
    QVERIFY(isNear(cv::Mat(8, 16, CV_8UC1, copy->data[0]), 50));
    QVERIFY(isNear(cv::Mat(4, 8, CV_8UC1, copy->data[1]), 60));
    QVERIFY(isNear(cv::Mat(4, 8, CV_8UC1, copy->data[2]), 70));

    MessageCapture capture;
    // A frame with neither size nor data: the clone has to fail with a negative code and leave the
    // output pointer null.
    AVFrame *shapeless = av_frame_alloc();
    AVFrame *untouched = nullptr;
    const int refused = m_converter.cloneFrame(shapeless, untouched);
    av_frame_free(&shapeless);
    QVERIFY(refused < 0);
    QVERIFY(!untouched);
    QCOMPARE(capture.startingWith("[ImageConverter::cloneFrame]").size(), 1);
}

// swscale reads whole vectors past the end of what it is given: sources that
// end where the process's memory ends (a YUV420P frame with tight planes, a
// BGR matrix) are scaled from padded copies, so nothing reads past them.
void TestImageConverter::tightSourcesAreReadWithinTheirEnds()
{
    // Not a multiple of 8 wide: the accurate rounding, whose reads run past.
    const int width = 66;
    const int height = 48;
    // One grey byte per pixel over 66 x 72 gives 4752 bytes, which is exactly 66 x 48 of luma plus
    // twice 33 x 24 of chroma. So the last V sample is also the last byte of the picture.
    GuardedPicture planes(QSize(width, height * 3 / 2), QImage::Format_Grayscale8, width);
    QVERIFY(!planes.picture().isNull());
    const Frame reference = sceneFrame(width, height);
    AVFrame *tight = av_frame_alloc();
    tight->width = width;
    tight->height = height;
    tight->format = AV_PIX_FMT_YUV420P;
    // Only points the planes into the guarded memory and allocates nothing. For that reason
    // av_frame_free() is enough below and FrameRelease must not be used: the pixels belong to
    // planes.
    av_image_fill_arrays(tight->data, tight->linesize, planes.pixels(), AV_PIX_FMT_YUV420P, width, height, 1);
    av_image_copy(tight->data, tight->linesize, const_cast<const uint8_t **>(reference->data), reference->linesize,
                  AV_PIX_FMT_YUV420P, width, height);
    cv::Mat bgr;
    m_converter.avFrameToMat(tight, bgr, false, width, height);
    av_frame_free(&tight);
    QVERIFY(showsBgrScene(bgr));

    GuardedPicture matrixPixels(QSize(width, height), QImage::Format_BGR888, width * 3);
    QVERIFY(!matrixPixels.picture().isNull());
    cv::Mat guarded(height, width, CV_8UC3, matrixPixels.pixels(), size_t(width * 3));
    // The size and type already match, so copyTo() writes into the guarded memory and does not
    // give the matrix another buffer.
    bgr.copyTo(guarded);
    AVFrame *yuv = nullptr;
    m_converter.matToAvFrame(guarded, yuv, width, height);
    QVERIFY(yuv);
    // The first pixel lies in the red half, so its luma shows that the padded copy carried the
    // picture and not just its size.
    QVERIFY(std::abs(yuv->data[0][0] - Red.y) <= Tolerance);
    releaseFrame(yuv);
}

OCUVI_TEST_CLASS(TestImageConverter)
#include "tst_imageconverter.moc"
