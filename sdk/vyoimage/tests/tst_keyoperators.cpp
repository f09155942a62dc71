// The stand-alone background operators on the CPU: the base's rows, the HSV
// colour key and the edge-colour cut-out, on matrices, pictures and frames,
// with the bad inputs a caller can hand them.
#include "TestSuite.h"
#include "background/EdgeColorBgOperator.h"
#include "background/HsvBgOperator.h"
#include "convert/ImageConverter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgproc.hpp>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <memory>

namespace {

const cv::Vec3b kKeyGreen(0, 255, 0);      // BGR; HSV 60, 255, 255
const cv::Vec3b kKeyGrey(128, 128, 128);
const cv::Vec3b kKeyBlue(255, 0, 0);
const cv::Vec3b kEdgeLight(200, 200, 200);
const cv::Vec3b kEdgeDark(40, 40, 40);

struct KeyFrameDeleter
{
    void operator()(AVFrame *frame) const
    {
        av_freep(&frame->data[0]);
        av_frame_free(&frame);
    }
};
using KeyFrame = std::unique_ptr<AVFrame, KeyFrameDeleter>;

KeyFrame keyFrameOf(const cv::Mat &bgr)
{
    AVFrame *frame = nullptr;
    ImageConverter::instance().matToAvFrame(bgr, frame, bgr.cols, bgr.rows);
    return KeyFrame(frame);
}

// The frame overload's result for a BGR picture, as BGR; empty without a
// result of the picture's size.
cv::Mat keyedThroughFrame(BgOperatorBase &op, const cv::Mat &bgr)
{
    const KeyFrame frame = keyFrameOf(bgr);
    AVFrame *out = nullptr;
    op.filter(frame.get(), &out);
    const KeyFrame keyed(out);
    cv::Mat pixels;
    if (keyed && keyed->width == bgr.cols && keyed->height == bgr.rows)
        ImageConverter::instance().avFrameToMat(keyed.get(), pixels, false, keyed->width, keyed->height);
    return pixels;
}

// Grey with a green block over [x0, x1) x [y0, y1).
cv::Mat greyWithGreen(const cv::Size &size, const cv::Rect &green)
{
    cv::Mat frame(size, CV_8UC3, cv::Scalar(kKeyGrey[0], kKeyGrey[1], kKeyGrey[2]));
    frame(green).setTo(cv::Scalar(kKeyGreen[0], kKeyGreen[1], kKeyGreen[2]));
    return frame;
}

// A light frame with a dark rectangle.
cv::Mat lightWithDark(const cv::Size &size, const cv::Rect &dark)
{
    cv::Mat frame(size, CV_8UC3, cv::Scalar(kEdgeLight[0], kEdgeLight[1], kEdgeLight[2]));
    frame(dark).setTo(cv::Scalar(kEdgeDark[0], kEdgeDark[1], kEdgeDark[2]));
    return frame;
}

bool nearBgr(const cv::Vec3b &a, const cv::Vec3b &b, int tolerance)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(a[c]) - int(b[c])) > tolerance)
            return false;
    }
    return true;
}

QByteArray describeBgr(const cv::Vec3b &p)
{
    return QByteArray::number(p[0]) + ", " + QByteArray::number(p[1]) + ", " + QByteArray::number(p[2]);
}

// A picture file of one colour (BGR given), for the background matrix.
QString keyPictureFile(const QTemporaryDir &dir, const char *name, const cv::Vec3b &bgr, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(QColor(bgr[2], bgr[1], bgr[0]));
    const QString path = dir.filePath(QString::fromLatin1(name));
    return picture.save(path) ? path : QString();
}

QImage keyPictureOf(const cv::Mat &bgr, QImage::Format format)
{
    return ImageConverter::instance().matToQImage(bgr).convertToFormat(format);
}

// The base's output picture is filled only by subclasses.
class OutputHolder : public BgOperatorBase
{
public:
    void hold(const QImage &picture) { setOutputImage(picture); }
};

} // namespace

class TestKeyOperators : public QObject
{
    Q_OBJECT

private slots:
    void baseRows();
    void hsvRange_data();
    void hsvRange();
    void hsvKeysOverTheBackground();
    void hsvMaskServesTwoFrames();
    void hsvWithoutBackground();
    void hsvPictureAndFrame();
    void badInputs_data();
    void badInputs();
    void edgeMask_data();
    void edgeMask();
    void edgeCutoutAndBackground();
    void edgeScoreMap();
    void edgeFewRows_data();
    void edgeFewRows();
};

void TestKeyOperators::baseRows()
{
    OutputHolder op;
    QImage out;
    QVERIFY(!op.takeOutputImage(out));
    QImage held(4, 3, QImage::Format_RGBA8888);
    held.fill(Qt::red);
    op.hold(held);
    QVERIFY(op.takeOutputImage(out));
    QCOMPARE(out, held);
    QVERIFY(out.constBits() != held.constBits());

    const cv::Mat background(6, 8, CV_8UC3, cv::Scalar(1, 2, 3));
    op.setBgMat(background);
    QVERIFY(op.getBgMat().data == background.data);

    QVERIFY(!op.getAuxFlag());
    op.setAuxFlag(true);
    QVERIFY(op.getAuxFlag());

    // The base processes nothing: every output stays as it was.
    cv::Mat matOut(2, 2, CV_8UC1, cv::Scalar(7));
    const uchar *matData = matOut.data;
    op.filter(background, matOut);
    op.filterWithParas(background, matOut, {{"similarity", 1.0}});
    QVERIFY(matOut.data == matData && matOut.at<uchar>(0, 0) == 7);
    QCOMPARE(op.getFilterParas().at("similarity"), 1.0);
    QImage pictureOut = held;
    op.filter(QImage(5, 5, QImage::Format_RGB888), pictureOut);
    QCOMPARE(pictureOut, held);
    const KeyFrame frame = keyFrameOf(background);
    AVFrame *frameOut = frame.get();
    op.filter(frame.get(), &frameOut);
    QCOMPARE(frameOut, frame.get());
    op.reservedHook(nullptr);
}

void TestKeyOperators::hsvRange_data()
{
    using Range = QVector<double>;
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<Range>("range");   // hMin, hMax, sMin, sMax, vMin, vMax
    const Range fresh{55, 95, 70, 255, 90, 255};
    QTest::newRow("fresh") << QString() << 0.0 << fresh;
    QTest::newRow("hue 240 held at 255") << "hsv_h" << 240.0 << Range{220, 255, 70, 255, 90, 255};
    QTest::newRow("saturation 10") << "hsv_s" << 10.0 << Range{55, 95, 0, 255, 90, 255};
    QTest::newRow("a range key is recomputed") << "hMin" << 0.0 << fresh;
    QTest::newRow("negative value") << "hsv_v" << -30.0 << Range{55, 95, 70, 255, 0, 255};
    QTest::newRow("far past 255") << "hsv_h" << 1e12 << Range{235, 255, 70, 255, 90, 255};
    QTest::newRow("unknown key") << "hsv_x" << 3.0 << fresh;
}

void TestKeyOperators::hsvRange()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    using Range = QVector<double>;
    QFETCH(Range, range);
    HsvBgOperator op;
    if (!key.isEmpty()) {
        if (key == "hsv_x")
            QTest::ignoreMessage(QtInfoMsg, "para: hsv_x is not support!");
        op.setFilterParas({{key.toStdString(), value}});
    }
    const BgOperatorBase::ParameterMap paras = op.getFilterParas();
    const char *const names[] = {"hMin", "hMax", "sMin", "sMax", "vMin", "vMax"};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(paras.at(names[i]) == range[i], names[i]);
}

// The green block takes the background, scaled to the frame; the rest of
// the frame stays. The background matrix is the caller's until scaled.
void TestKeyOperators::hsvKeysOverTheBackground()
{
    HsvBgOperator op;
    const cv::Mat background(24, 32, CV_8UC3, cv::Scalar(kKeyBlue[0], kKeyBlue[1], kKeyBlue[2]));
    op.setBgMat(background);
    const cv::Mat frame = greyWithGreen(cv::Size(64, 48), cv::Rect(16, 12, 32, 24));
    cv::Mat out;
    op.filterWithParas(frame, out, {{"hsv_h", 60}});
    QCOMPARE(out.size(), frame.size());
    QCOMPARE(out.type(), CV_8UC3);
    QCOMPARE(op.getBgMat().size(), frame.size());
    QVERIFY2(out.at<cv::Vec3b>(24, 32) == kKeyBlue, describeBgr(out.at<cv::Vec3b>(24, 32)));
    QCOMPARE(out.at<cv::Vec3b>(2, 2), kKeyGrey);
    QCOMPARE(frame.at<cv::Vec3b>(24, 32), kKeyGreen);
}

// Green on the left, then twice on the right: the second frame is keyed
// with the first one's mask, the third with its own.
void TestKeyOperators::hsvMaskServesTwoFrames()
{
    HsvBgOperator op;
    op.setBgMat(cv::Mat(48, 64, CV_8UC3, cv::Scalar(kKeyBlue[0], kKeyBlue[1], kKeyBlue[2])));
    const cv::Mat left = greyWithGreen(cv::Size(64, 48), cv::Rect(0, 0, 24, 48));
    const cv::Mat right = greyWithGreen(cv::Size(64, 48), cv::Rect(40, 0, 24, 48));
    const cv::Point leftPoint(8, 24);
    const cv::Point rightPoint(56, 24);
    cv::Mat out;
    op.filter(left, out);
    QCOMPARE(out.at<cv::Vec3b>(leftPoint), kKeyBlue);
    op.filter(right, out);
    QCOMPARE(out.at<cv::Vec3b>(leftPoint), kKeyBlue);
    QCOMPARE(out.at<cv::Vec3b>(rightPoint), kKeyGreen);
    op.filter(right, out);
    QCOMPARE(out.at<cv::Vec3b>(leftPoint), kKeyGrey);
    QCOMPARE(out.at<cv::Vec3b>(rightPoint), kKeyBlue);
    // A frame of another size never takes a mask of the old one.
    const cv::Mat small = greyWithGreen(cv::Size(32, 20), cv::Rect(0, 0, 32, 20));
    op.filter(small, out);
    QCOMPARE(out.size(), small.size());
    QCOMPARE(out.at<cv::Vec3b>(10, 16), kKeyBlue);
}

// No background: a BGRA frame's green becomes transparent, a BGR frame and
// a picture stay as they were.
void TestKeyOperators::hsvWithoutBackground()
{
    HsvBgOperator op;
    const cv::Mat bgr = greyWithGreen(cv::Size(40, 30), cv::Rect(10, 10, 20, 10));
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    cv::Mat out;
    op.filter(bgra, out);
    QCOMPARE(out.type(), CV_8UC4);
    QCOMPARE(out.at<cv::Vec4b>(15, 20)[3], uchar(0));
    QCOMPARE(out.at<cv::Vec4b>(2, 2), cv::Vec4b(128, 128, 128, 255));
    op.filter(bgr, out);
    QCOMPARE(cv::norm(out, bgr, cv::NORM_INF), 0.0);
    const QImage picture = keyPictureOf(bgr, QImage::Format_RGBA8888);
    QImage pictureOut;
    op.filter(picture, pictureOut);
    QCOMPARE(pictureOut, picture);
}

// A loaded background through the picture and the frame overloads; a
// 1000 x 750 frame is keyed at 959 x 720 and comes back at its own size.
void TestKeyOperators::hsvPictureAndFrame()
{
    QTemporaryDir dir;
    HsvBgOperator op;
    QVERIFY(!op.loadBgMat(dir.filePath("missing.png").toStdString()));
    QVERIFY(op.getBgMat().empty());
    QVERIFY(op.loadBgMat(keyPictureFile(dir, "blue.png", kKeyBlue, QSize(50, 40)).toStdString()));
    QCOMPARE(op.getBgMat().type(), CV_8UC3);

    const cv::Mat bgr = greyWithGreen(cv::Size(41, 30), cv::Rect(10, 5, 21, 20));
    const QImage picture = keyPictureOf(bgr, QImage::Format_RGB888);
    QImage pictureOut;
    op.filter(picture, pictureOut);
    QCOMPARE(pictureOut.format(), QImage::Format_RGB888);
    QCOMPARE(pictureOut.size(), picture.size());
    QCOMPARE(pictureOut.pixelColor(20, 15), QColor(0, 0, 255));
    QCOMPARE(pictureOut.pixelColor(2, 2), QColor(128, 128, 128));

    const cv::Mat pixels = keyedThroughFrame(op, greyWithGreen(cv::Size(1000, 750), cv::Rect(300, 200, 400, 350)));
    QCOMPARE(pixels.size(), cv::Size(1000, 750));
    QCOMPARE(op.getBgMat().size(), cv::Size(959, 720));
    // YUV 4:2:0 both ways: a few levels off.
    QVERIFY2(nearBgr(pixels.at<cv::Vec3b>(375, 500), kKeyBlue, 8), describeBgr(pixels.at<cv::Vec3b>(375, 500)));
    QVERIFY2(nearBgr(pixels.at<cv::Vec3b>(50, 50), kKeyGrey, 8), describeBgr(pixels.at<cv::Vec3b>(50, 50)));
}

void TestKeyOperators::badInputs_data()
{
    QTest::addColumn<bool>("edge");
    QTest::newRow("HSV key") << false;
    QTest::newRow("edge-colour cut-out") << true;
}

// Empty and unsupported inputs leave the output as it was; odd widths and
// 4-channel frames are keyed whole.
void TestKeyOperators::badInputs()
{
    QFETCH(bool, edge);
    std::unique_ptr<BgOperatorBase> op;
    if (edge)
        op = std::make_unique<EdgeColorBgOperator>();
    else
        op = std::make_unique<HsvBgOperator>();
    const cv::Mat marker(1, 1, CV_8UC1, cv::Scalar(9));
    const cv::Mat refused[] = {cv::Mat(), cv::Mat(8, 8, CV_16UC3, cv::Scalar(1)), cv::Mat(8, 8, CV_8UC1),
                               cv::Mat(8, 8, CV_8UC2)};
    for (const cv::Mat &in : refused) {
        cv::Mat out = marker;
        op->filter(in, out);
        QVERIFY(out.data == marker.data);
    }
    QImage pictureOut(3, 3, QImage::Format_RGB888);
    pictureOut.fill(Qt::red);
    const QImage before = pictureOut;
    op->filter(QImage(), pictureOut);
    op->filter(QImage(0, 5, QImage::Format_RGB888), pictureOut);
    QCOMPARE(pictureOut, before);
    AVFrame *frameOut = nullptr;
    op->filter(static_cast<AVFrame *>(nullptr), &frameOut);
    QVERIFY(!frameOut);
    op->genScoreMap(QImage());
    QVERIFY(op->getScoreMap().empty());

    // 3-byte rows of 7 pixels are padded in a picture; a BGRA matrix keeps
    // its four channels.
    const cv::Mat odd = greyWithGreen(cv::Size(7, 9), cv::Rect(2, 2, 3, 5));
    const QImage oddPicture = keyPictureOf(odd, QImage::Format_RGB888);
    QImage oddOut;
    op->filter(oddPicture, oddOut);
    QCOMPARE(oddOut.size(), QSize(7, 9));
    cv::Mat bgra;
    cv::cvtColor(odd, bgra, cv::COLOR_BGR2BGRA);
    cv::Mat out;
    op->filter(bgra, out);
    QCOMPARE(out.size(), bgra.size());
    QCOMPARE(out.type(), CV_8UC4);
}

void TestKeyOperators::edgeMask_data()
{
    QTest::addColumn<QRect>("dark");
    QTest::addColumn<bool>("filled");
    QTest::newRow("uniform") << QRect() << false;
    QTest::newRow("rectangle inside") << QRect(50, 30, 60, 60) << true;
    QTest::newRow("touching the right border") << QRect(100, 30, 60, 60) << true;
    QTest::newRow("touching the left border") << QRect(0, 30, 60, 60) << false;
    QTest::newRow("touching the top border") << QRect(50, 0, 60, 60) << false;
}

// 255 marks the background; the dark rectangle is foreground (0) only when
// its outline is closed, by itself or by the last column. The anti-aliased
// border lines are two pixels wide, which the median blurs (replicating the
// border) keep down the last column and, where the two lines meet, in the
// bottom-right corner: those are left out.
void TestKeyOperators::edgeMask()
{
    QFETCH(QRect, dark);
    QFETCH(bool, filled);
    EdgeColorBgOperator op;
    const cv::Size size(160, 120);
    const cv::Mat frame = dark.isNull()
        ? lightWithDark(size, cv::Rect())
        : lightWithDark(size, cv::Rect(dark.x(), dark.y(), dark.width(), dark.height()));
    const cv::Mat mask = op.makeEdgeMask(frame, 20, 50);
    QCOMPARE(mask.size(), size);
    QCOMPARE(mask.type(), CV_8UC1);
    QCOMPARE(mask.at<uchar>(5, 5), uchar(255));
    if (!filled) {
        QCOMPARE(cv::countNonZero(mask(cv::Rect(0, 0, size.width - 2, size.height - 24)) != 255), 0);
        QCOMPARE(cv::countNonZero(mask(cv::Rect(0, 0, size.width - 24, size.height)) != 255), 0);
    } else {
        const QPoint centre = dark.center();
        QCOMPARE(mask.at<uchar>(centre.y(), centre.x()), uchar(0));
        // Inside, a few pixels from the corners the blurs blunt.
        QCOMPARE(mask.at<uchar>(dark.top() + 6, dark.left() + 6), uchar(0));
        QCOMPARE(mask.at<uchar>(dark.top() - 6, centre.x()), uchar(255));
    }
    QCOMPARE(cv::norm(mask.row(size.height - 2), mask.row(size.height - 4), cv::NORM_INF), 0.0);
    QCOMPARE(cv::norm(mask.row(size.height - 1), mask.row(size.height - 3), cv::NORM_INF), 0.0);
}

// The matrix overload cuts out (BGRA); the picture overload cuts out into
// the picture's format (black where transparent in RGB888) or, with a
// background loaded, replaces the background.
void TestKeyOperators::edgeCutoutAndBackground()
{
    EdgeColorBgOperator op;
    const cv::Mat frame = lightWithDark(cv::Size(160, 120), cv::Rect(50, 30, 60, 60));
    cv::Mat cutout;
    op.filterWithParas(frame, cutout, {});
    QCOMPARE(cutout.type(), CV_8UC4);
    QCOMPARE(cutout.at<cv::Vec4b>(60, 80), cv::Vec4b(40, 40, 40, 255));
    QCOMPARE(cutout.at<cv::Vec4b>(5, 5), cv::Vec4b(0, 0, 0, 0));

    const QImage picture = keyPictureOf(frame, QImage::Format_RGB888);
    QImage out;
    op.filter(picture, out);
    QCOMPARE(out.format(), QImage::Format_RGB888);
    QCOMPARE(out.pixelColor(5, 5), QColor(0, 0, 0));
    QCOMPARE(out.pixelColor(80, 60), QColor(40, 40, 40));

    QTemporaryDir dir;
    QVERIFY(op.loadBgMat(keyPictureFile(dir, "edge-blue.png", kKeyBlue, QSize(320, 240)).toStdString()));
    op.filter(picture, out);
    QCOMPARE(out.pixelColor(5, 5), QColor(0, 0, 255));
    QCOMPARE(out.pixelColor(80, 60), QColor(40, 40, 40));
    QCOMPARE(op.getBgMat().size(), cv::Size(160, 120));

    // A 1920 x 1080 frame is keyed at 960 x 540 and comes back whole.
    const cv::Mat pixels = keyedThroughFrame(op, lightWithDark(cv::Size(1920, 1080), cv::Rect(600, 300, 600, 500)));
    QCOMPARE(pixels.size(), cv::Size(1920, 1080));
    QCOMPARE(op.getBgMat().size(), cv::Size(960, 540));
    QVERIFY2(nearBgr(pixels.at<cv::Vec3b>(20, 20), kKeyBlue, 8), describeBgr(pixels.at<cv::Vec3b>(20, 20)));
    QVERIFY2(nearBgr(pixels.at<cv::Vec3b>(550, 900), kEdgeDark, 4), describeBgr(pixels.at<cv::Vec3b>(550, 900)));
}

// A float map of 0 and 255 at the picture's size; the background picture
// is scaled to that size.
void TestKeyOperators::edgeScoreMap()
{
    EdgeColorBgOperator op;
    QImage background(1920, 1080, QImage::Format_RGBA8888);
    background.fill(Qt::blue);
    op.updateBgImage(background);
    const QImage picture =
        keyPictureOf(lightWithDark(cv::Size(1280, 720), cv::Rect(400, 200, 480, 320)), QImage::Format_RGBA8888);
    op.genScoreMap(picture);
    QCOMPARE(op.getBgImage().size(), QSize(1280, 720));
    const cv::Mat &score = op.getScoreMap();
    QCOMPARE(score.type(), CV_32FC1);
    QCOMPARE(score.size(), cv::Size(1280, 720));
    QCOMPARE(cv::countNonZero((score != 0.0f) & (score != 255.0f)), 0);
    QCOMPARE(score.at<float>(360, 640), 255.0f);
    QCOMPARE(score.at<float>(20, 20), 0.0f);
}

void TestKeyOperators::edgeFewRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("1 row") << 1;
    QTest::newRow("2 rows") << 2;
    QTest::newRow("3 rows") << 3;
}

// Too few rows for a mask: every overload hands the input back.
void TestKeyOperators::edgeFewRows()
{
    QFETCH(int, rows);
    EdgeColorBgOperator op;
    const cv::Mat frame = lightWithDark(cv::Size(33, rows), cv::Rect(10, 0, 5, rows));
    cv::Mat out;
    op.filter(frame, out);
    QCOMPARE(out.size(), frame.size());
    QCOMPARE(cv::norm(out, frame, cv::NORM_INF), 0.0);
    QVERIFY(cv::countNonZero(op.makeEdgeMask(frame, 20, 50)) == 0);

    const QImage picture = keyPictureOf(frame, QImage::Format_RGB888);
    QImage pictureOut;
    op.filter(picture, pictureOut);
    QCOMPARE(pictureOut, picture);

    const KeyFrame frameIn = keyFrameOf(lightWithDark(cv::Size(34, rows < 2 ? 2 : rows), cv::Rect(10, 0, 5, 1)));
    frameIn->height = rows;
    AVFrame *frameOut = nullptr;
    op.filter(frameIn.get(), &frameOut);
    QVERIFY(frameOut);
    const KeyFrame copied(frameOut);
    QCOMPARE(copied->height, rows);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(copied->data[0]), 34),
             QByteArray(reinterpret_cast<const char *>(frameIn->data[0]), 34));

    op.genScoreMap(picture);
    QVERIFY(op.getScoreMap().empty());
}

OCUVI_TEST_CLASS(TestKeyOperators)
#include "tst_keyoperators.moc"
