// The face stand-in on a real face picture and without one, with missing
// model files, and the laying out of its 68 points as 98.
#include "BuildPaths.h"
#include "LandmarkMapper.h"
#include "TestSuite.h"
#include "vyodnnl/FaceDetector.h"

#include <QImage>
#include <QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

// Runs FaceDetector on a real face crop, on pictures without a face and with a model path that
// does not exist, and checks LandmarkMapper on made-up points. Pictures go from a file to a BGRA
// matrix, are pasted on a plain canvas where a test needs a face at a known place, and then go to
// Run. The results come back as flat integer lists that boxOf and point turn into geometry. The
// tracking test depends on call order, since one detector must see the first picture before the
// second, while a separate detector supplies the reference boxes.
Q_DECLARE_METATYPE(std::vector<cv::Point>)

namespace {

// A crop of the public-domain "astronaut" photograph (NASA) that
// scikit-image ships as skimage/data/astronaut.png: 256 x 256 from (96, 0).
const char *const kFacePicture = "outside/vyodnnl/tests/data/astronaut-face.png";

// An unreadable path gives an empty matrix, which callers check before using the picture.
cv::Mat loadBgra(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return cv::Mat();
    // This header only borrows the image's pixels and is only read; the const_cast is there
    // because the constructor takes a non-const pointer. The row length is passed because QImage
    // may pad its rows. The conversion below writes into a buffer of its own, so the result
    // outlives the image.
    const cv::Mat rgba(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                       size_t(image.bytesPerLine()));
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    return bgra;
}

// The face crop at each of the places on a plain 640 x 360 picture.
cv::Mat picturePlacing(const cv::Mat &face, const std::vector<cv::Point> &places)
{
    cv::Mat picture(360, 640, CV_8UC4, cv::Scalar(90, 110, 130, 255));
    // The whole crop must fit the canvas, or taking the region throws: a 256 x 256 crop can start
    // at x 384 and y 104 at most. The region has the crop's size and type, so copyTo writes into
    // the canvas itself. No places leave the plain canvas.
    for (const cv::Point &place : places)
        face.copyTo(picture(cv::Rect(place, face.size())));
    return picture;
}

// The corners are left, top, right and bottom, so the list must hold four values.
cv::Rect boxOf(const VYOAI::FaceInfo &face)
{
    return cv::Rect(cv::Point(face.corners[0], face.corners[1]), cv::Point(face.corners[2], face.corners[3]));
}

// The list alternates x and y, so point 96 is read from entries 192 and 193.
cv::Point point(const std::vector<int> &flat, int index)
{
    return cv::Point(flat[size_t(index * 2)], flat[size_t(index * 2 + 1)]);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows for the
// test of the same name. The class is declared in a source file, so its moc output is included at
// the end.
class TestVyodnnlFaceDetector : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFaceWithPlausiblePoints();
    void pictureWithoutFace();
    void missingFilesGiveNoFaces_data();
    void missingFilesGiveNoFaces();
    void pointsLaidOutAsWflw();
    void trackingFollowsTheFaces_data();
    void trackingFollowsTheFaces();
};

void TestVyodnnlFaceDetector::findsTheFaceWithPlausiblePoints()
{
    const cv::Mat picture = loadBgra(BuildPaths::source(QString::fromUtf8(kFacePicture)));
    QVERIFY(!picture.empty());
    VYOAI::FaceDetector detector(1, 1, 1);
    QVERIFY(detector.isReady());
    const std::vector<VYOAI::FaceInfo> faces = detector.Run(picture, true, false, 1, 1, 50.0f);
    // A failed check returns from the test, so the element access below is reached only with one
    // face found.
    QCOMPARE(faces.size(), size_t(1));
    const VYOAI::FaceInfo &face = faces[0];
    QCOMPARE(face.corners.size(), size_t(4));
    const cv::Rect box(face.corners[0], face.corners[1], face.corners[2] - face.corners[0],
                       face.corners[3] - face.corners[1]);
    // The face of the crop lies about (80, 65) to (175, 160).
    QVERIFY2((box & cv::Rect(80, 65, 95, 95)).area() > 0.7 * 95 * 95, qPrintable(QString("box %1 %2 %3 %4")
                                                                                  .arg(box.x).arg(box.y)
                                                                                  .arg(box.width).arg(box.height)));
    QCOMPARE(face.landmarks.size(), size_t(2 * VYOAI::FaceDetector::kLandmarkCount));
    // Every point inside the box grown by half its size.
    const cv::Rect grown(box.x - box.width / 2, box.y - box.height / 2, box.width * 2, box.height * 2);
    // The grown box reaches half a width and half a height beyond each side. A box from 80 to 175
    // gives 33 to 223, which leaves room for a chin or jaw outside the detector's box.
    for (int i = 0; i < VYOAI::FaceDetector::kLandmarkCount; ++i)
        QVERIFY2(grown.contains(point(face.landmarks, i)), qPrintable(QString("point %1").arg(i)));
    const cv::Point leftEye = point(face.landmarks, 96);
    const cv::Point rightEye = point(face.landmarks, 97);
    const cv::Point upperLip = point(face.landmarks, 90);
    // Contour points with an even index are the jaw points themselves, so 16 is jaw point 8, the
    // middle of the 17. The checks below compare only the order of the features, not exact
    // positions, so they hold for small shifts in the fit.
    const cv::Point chin = point(face.landmarks, 16);
    QVERIFY(leftEye.x < rightEye.x);
    QVERIFY(leftEye.y < upperLip.y && rightEye.y < upperLip.y);
    QVERIFY(upperLip.y < chin.y);
    QVERIFY(point(face.landmarks, 0).x < leftEye.x && point(face.landmarks, 32).x > rightEye.x);
    QCOMPARE(face.headPose.size(), size_t(3));
    for (int angle : face.headPose)
        QVERIFY(std::abs(angle) <= 90);
    QCOMPARE(face.coefficients.size(), size_t(VYOAI::FaceDetector::kCoefficientCount));
    for (float value : face.coefficients)
        QVERIFY(std::isfinite(value) && value >= 0.0f && value <= 1.0f);
}

void TestVyodnnlFaceDetector::pictureWithoutFace()
{
    cv::Mat picture(360, 640, CV_8UC4);
    // Each row has one colour, so there are no vertical edges. The first channel climbs to 255 at
    // row 255 and drops to 0 at row 256, which leaves one hard horizontal edge that must not pass
    // for a face.
    for (int y = 0; y < picture.rows; ++y)
        picture.row(y).setTo(cv::Scalar(y % 256, 128, 255 - y % 256, 255));
    VYOAI::FaceDetector detector(1, 1, 1);
    QVERIFY(detector.Run(picture, false, false, 1, 1, 50.0f).empty());
    QVERIFY(detector.Run(cv::Mat(), false, false, 1, 1, 50.0f).empty());
}

void TestVyodnnlFaceDetector::missingFilesGiveNoFaces_data()
{
    QTest::addColumn<bool>("cascadeMissing");
    QTest::newRow("cascade") << true;
    QTest::newRow("landmark model") << false;
}

void TestVyodnnlFaceDetector::missingFilesGiveNoFaces()
{
    QFETCH(bool, cascadeMissing);
    VYOAI::FaceModelFiles files = VYOAI::FaceModelFiles::fromSettings();
    const std::string missing = BuildPaths::source(QStringLiteral("outside/vyodnnl/tests/data/absent.dat")).toStdString();
    (cascadeMissing ? files.cascade : files.landmarkModel) = missing;
    // Only one of the two paths is replaced, so each row shows that a single missing file is
    // enough to make the detector not ready. Run must then give an empty list.
    VYOAI::FaceDetector detector(1, 1, 1, files);
    QVERIFY(!detector.isReady());
    const cv::Mat picture = loadBgra(BuildPaths::source(QString::fromUtf8(kFacePicture)));
    QVERIFY(detector.Run(picture, false, false, 1, 1, 50.0f).empty());
}

void TestVyodnnlFaceDetector::pointsLaidOutAsWflw()
{
    // Point k of the 68 at (10 k, 1000 + 10 k).
    std::vector<cv::Point2f> points;
    // The coordinates carry the index, so a result tells which source points it came from: x 375
    // can only be halfway between 37 and 38. The 1000 added to y makes swapped coordinates show.
    for (int k = 0; k < 68; ++k)
        points.emplace_back(10.0f * k, 1000.0f + 10.0f * k);
    const std::vector<int> wflw = LandmarkMapper::toWflw(points);
    QCOMPARE(wflw.size(), size_t(196));
    QCOMPARE(point(wflw, 0), cv::Point(0, 1000));
    QCOMPARE(point(wflw, 1), cv::Point(5, 1005));     // between jaw points 0 and 1
    QCOMPARE(point(wflw, 32), cv::Point(160, 1160));  // jaw point 16
    QCOMPARE(point(wflw, 33), cv::Point(170, 1170));  // brow point 17
    QCOMPARE(point(wflw, 51), cv::Point(270, 1270));  // nose bridge 27
    QCOMPARE(point(wflw, 60), cv::Point(360, 1360));  // eye corner 36
    QCOMPARE(point(wflw, 62), cv::Point(375, 1375));  // between eye points 37 and 38
    QCOMPARE(point(wflw, 76), cv::Point(480, 1480));  // mouth 48
    QCOMPARE(point(wflw, 90), cv::Point(620, 1620));  // inner upper lip 62
    QCOMPARE(point(wflw, 94), cv::Point(660, 1660));  // inner lower lip 66
    // The mean index of 36 to 41 is 38.5, which gives x 385 and y 1385; for 42 to 47 it is 44.5,
    // hence 445.
    QCOMPARE(point(wflw, 96), cv::Point(385, 1385));  // centre of 36..41
    QCOMPARE(point(wflw, 97), cv::Point(445, 1445));  // centre of 42..47
}

void TestVyodnnlFaceDetector::trackingFollowsTheFaces_data()
{
    // The column type must be known to Qt's meta-type system, which the declaration at the top of
    // the file provides.
    QTest::addColumn<std::vector<cv::Point>>("places");
    QTest::addColumn<int>("firstRunFaces");
    QTest::newRow("still") << std::vector<cv::Point>{{40, 50}} << 1;
    QTest::newRow("moved a little") << std::vector<cv::Point>{{60, 60}} << 1;
    // The face moves 300 pixels right, clear of its old place, yet the first run must already find
    // it; losing a followed face may not cost a run.
    QTest::newRow("moved past its area") << std::vector<cv::Point>{{340, 80}} << 1;
    QTest::newRow("gone") << std::vector<cv::Point>{} << 0;
    // Followed, the first face alone; the periodic whole search finds both.
    QTest::newRow("a second face comes in") << std::vector<cv::Point>{{40, 50}, {340, 80}} << 1;
}

// After a run on the face at (40, 50), runs with tracking on the next
// picture give the faces a whole search gives, within a box's overlap, by
// the next periodic whole search at the latest.
void TestVyodnnlFaceDetector::trackingFollowsTheFaces()
{
    QFETCH(std::vector<cv::Point>, places);
    QFETCH(int, firstRunFaces);
    const cv::Mat face = loadBgra(BuildPaths::source(QString::fromUtf8(kFacePicture)));
    QVERIFY(!face.empty());
    const cv::Mat next = picturePlacing(face, places);
    VYOAI::FaceDetector searching(1, 1, 1);
    const std::vector<VYOAI::FaceInfo> expected = searching.Run(next, false, false, 1, 1, 50.0f);
    // Checks the reference first: a whole search must find as many faces as were pasted, or the
    // comparison below would mean nothing.
    QCOMPARE(expected.size(), places.size());
    VYOAI::FaceDetector tracking(1, 1, 1);
    // This run gives the tracker a face to follow. Tracking has its own detector, so the reference
    // search cannot leave it any state.
    QCOMPARE(tracking.Run(picturePlacing(face, {{40, 50}}), false, true, 1, 1, 50.0f).size(), size_t(1));
    std::vector<VYOAI::FaceInfo> faces = tracking.Run(next, false, true, 1, 1, 50.0f);
    QCOMPARE(int(faces.size()), firstRunFaces);
    // The run above counts as the first on this picture, so the loop adds at most
    // kRunsPerFullSearch - 1 more. It stops as soon as the counts agree and is skipped when they
    // agree at once; only the row with the second face needs it.
    for (int run = 1; run < VYOAI::FaceDetector::kRunsPerFullSearch && faces.size() != expected.size(); ++run)
        faces = tracking.Run(next, false, true, 1, 1, 50.0f);
    QCOMPARE(faces.size(), expected.size());
    // Faces are compared by index, so tracking must also list them in the order of the whole
    // search.
    for (size_t i = 0; i < faces.size(); ++i) {
        const cv::Rect box = boxOf(faces[i]);
        const cv::Rect reference = boxOf(expected[i]);
        QVERIFY2((box & reference).area() > 0.7 * reference.area(),
                 qPrintable(QString("face %1 at %2, %3").arg(i).arg(box.x).arg(box.y)));
    }
}

OCUVI_TEST_CLASS(TestVyodnnlFaceDetector)
#include "tst_facedetector.moc"
