// The channel's face detector: its pacing on a clock the test moves, and
// the engine's detector over the outside library on a real face.
#include "BuildPaths.h"
#include "TestSuite.h"
#include "faces/DnnFaceDetector.h"

#include <QImage>
#include <QtTest>

namespace {

const char *const kFacePicture = "outside/vyodnnl/tests/data/astronaut-face.png";

// Detection takes as long as the test says, on the test's clock, and finds
// one face while faceFound is set.
class PacedDetector : public FaceDetector
{
public:
    // The base class gets a clock that reads through the pointer at each call, so it sees the time
    // a test sets as well as the time detect() adds. The variable behind the pointer must outlive
    // the detector.
    explicit PacedDetector(qint64 *clock)
        : FaceDetector([clock] { return *clock; })
        , m_clock(clock)
    {
    }

    qint64 duration = 5;
    bool faceFound = true;
    int runs = 0;

protected:
    void detect(const QImage &, FaceDetectResult &result) override
    {
        // Counted before the faceFound check, so a run that finds nothing counts too.
        ++runs;
        *m_clock += duration;
        if (!faceFound)
            return;
        result.rects.emplace_back(10, 20, 30, 40);
        result.landmarks.emplace_back(196, 1);
        result.angles.push_back({1.0f, 2.0f, 3.0f});
        result.avatarCoefficients.emplace_back(52, 0.0f);
    }

private:
    qint64 *m_clock;
};

QImage pictureInFaceDetector()
{
    // PacedDetector never looks at the pixels; the picture only has to be non-null, as a null one
    // is refused before detect() runs.
    QImage image(64, 48, QImage::Format_RGBA8888);
    image.fill(Qt::gray);
    return image;
}

} // namespace

class TestFaceDetector : public QObject
{
    Q_OBJECT

private slots:
    void reusesOnceWithinTheInterval();
    void slowDetectionLengthensTheInterval();
    void noFaceDetectsAgain();
    void engineDetectorOnAFace();
};

void TestFaceDetector::reusesOnceWithinTheInterval()
{
    qint64 clock = 1000;
    PacedDetector detector(&clock);
    FaceDetectResult first;
    QVERIFY(!detector.detectFaces(QImage(), first, false));
    QCOMPARE(detector.runs, 0);
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), first, false));
    QCOMPARE(detector.runs, 1);
    // The first run moved the clock from 1000 to 1005, so this makes it 1025, 25 ms after that run
    // began. The second call reuses its faces. The third call comes at the same 1025 and still
    // detects again, because a result is reused only once.
    clock += 20;
    FaceDetectResult second;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), second, false));
    QCOMPARE(detector.runs, 1);
    QCOMPARE(second.rects, first.rects);
    QCOMPARE(second.landmarks, first.landmarks);
    FaceDetectResult third;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), third, false));
    QCOMPARE(detector.runs, 2);
}

void TestFaceDetector::slowDetectionLengthensTheInterval()
{
    qint64 clock = 0;
    PacedDetector detector(&clock);
    detector.duration = 45;
    // The test also fails if this exact message is not logged, so the line checks the step from 45
    // ms to an interval of 66.
    QTest::ignoreMessage(QtDebugMsg, "@@@face detect main func consume(ms):45, change to new detect duration:66");
    FaceDetectResult result;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), result, false));
    QCOMPARE(detector.detectInterval(), 66);
    // 50 ms after the slow detection began the faces are reused, 66 ms after
    // they are not.
    clock = 50;
    // Takes effect only at the next real run: the call at 50 reuses the faces, and the one at 66
    // detects for 20 ms, which brings the interval back to 33.
    detector.duration = 20;
    FaceDetectResult reused;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), reused, false));
    QCOMPARE(detector.runs, 1);
    clock = 66;
    FaceDetectResult again;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), again, false));
    QCOMPARE(detector.runs, 2);
    QCOMPARE(detector.detectInterval(), 33);
}

void TestFaceDetector::noFaceDetectsAgain()
{
    qint64 clock = 0;
    PacedDetector detector(&clock);
    detector.faceFound = false;
    FaceDetectResult result;
    QVERIFY(!detector.detectFaces(pictureInFaceDetector(), result, false));
    QVERIFY(result.rects.empty());
    // The clock stands at 5 here, so the second run comes from the empty result not being reused,
    // not from time passing.
    detector.faceFound = true;
    QVERIFY(detector.detectFaces(pictureInFaceDetector(), result, false));
    QCOMPARE(detector.runs, 2);
}

void TestFaceDetector::engineDetectorOnAFace()
{
    const QImage face = QImage(BuildPaths::source(QString::fromUtf8(kFacePicture))).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!face.isNull());
    DnnFaceDetector detector;
    FaceDetectResult result;
    QVERIFY(detector.detectFaces(face, result, true));
    QCOMPARE(result.rects.size(), size_t(1));
    // The face found must share more than 0.7 * 9025 = 6317.5 pixels with the expected box, which
    // leaves room for small shifts.
    QVERIFY((result.rects[0] & cv::Rect(80, 65, 95, 95)).area() > 0.7 * 95 * 95);
    QCOMPARE(result.landmarks.size(), size_t(1));
    QCOMPARE(result.landmarks[0].size(), size_t(196));
    QCOMPARE(result.angles.size(), size_t(1));
    QCOMPARE(result.angles[0].size(), size_t(3));
    QCOMPARE(result.avatarCoefficients.size(), size_t(1));

    QImage empty(320, 240, QImage::Format_RGBA8888);
    empty.fill(QColor(40, 90, 160));
    FaceDetectResult none;
    // A fresh detector holds no earlier result, so the face found above cannot be reused for the
    // empty picture.
    DnnFaceDetector other;
    QVERIFY(!other.detectFaces(empty, none, false));
    QVERIFY(none.rects.empty());
}

OCUVI_TEST_CLASS(TestFaceDetector)
#include "tst_facedetector.moc"
