// The figure stand-in: a figure file of the project's format drawn over a
// picture at the output size, moved by the head's angles and the face's
// coefficients; files it cannot read load nothing.
#include "CVyoFilaAni.h"

#include "TestSuite.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// A complete, valid figure. The tests look for its skin and body colours in the output and derive
// the broken files from it.
const char kFigure[] = R"({"format": "ocuvi-figure", "version": 1, "name": "T", "skin": "#f1c27d",
  "hair": "#3b2a20", "eyes": "#2b2b2b", "mouth": "#b5485d", "body": "#2a9d8f"})";

// Gives a null string if the file cannot be opened or fully written. The file closes on return, so
// its bytes are on disk before the caller loads it.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// One rendered frame of a grey picture, copied out of the library's buffer.
QImage render(std::vector<float> coefficients, bool overBackground, const QSize &frame = QSize(1280, 720))
{
    QImage picture(frame, QImage::Format_RGBA8888);
    picture.fill(QColor(90, 90, 90));
    // Both entry points have the same signature, so one call below serves either.
    const auto call = overBackground ? &CVyoFilaAni::getImgRGBA8withBackImg : &CVyoFilaAni::getImgRGBA8withBody;
    unsigned char *pixels = call(coefficients.data(), int(coefficients.size()), picture.bits(), 4, frame.width(),
                                 frame.height(), nullptr, nullptr, nullptr);
    if (!pixels)
        return QImage();
    // The buffer has the size set at load, so the frame must have the proportions the figure was
    // loaded with: 640 by 360 and 1280 by 720 both give 1280 by 720.
    const QSize out = CVyoFilaAni::outputSize(frame.width(), frame.height());
    return QImage(pixels, out.width(), out.height(), out.width() * 4, QImage::Format_RGBA8888).copy();
}

// Looks at every second pixel in both directions, so the result is about a quarter of the pixels
// that differ. Both images must have the same size.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

// The figure belongs to the process and outlives a test, so each test that draws loads its own
// first.
class TestFigure : public QObject
{
    Q_OBJECT

private slots:
    void outputSizes_data();
    void outputSizes();
    void figureDrawnAndMoved();
    void unreadableFiles_data();
    void unreadableFiles();
    void exitCounts();
};

void TestFigure::outputSizes_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("output");
    QTest::newRow("1080p") << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("4:3") << QSize(640, 480) << QSize(1280, 960);
    // 718 is 2 away from 720 and snaps; 716 in the next row is 4 away and stays.
    QTest::newRow("718 snaps") << QSize(1280, 718) << QSize(1280, 720);
    QTest::newRow("716 stays") << QSize(1280, 716) << QSize(1280, 716);
    QTest::newRow("portrait") << QSize(1080, 1920) << QSize(720, 1280);
    QTest::newRow("square") << QSize(720, 720) << QSize(1280, 1280);
}

void TestFigure::outputSizes()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, output);
    QCOMPARE(CVyoFilaAni::outputSize(frame.width(), frame.height()), output);
}

void TestFigure::figureDrawnAndMoved()
{
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("t.figure.json"), kFigure);
    QVERIFY(CVyoFilaAni::initEncryptedFile(path.toUtf8().constData(), 1280, 720, 1));
    // 52 values reach up to index 51, the last one the renderer reads.
    const QImage neutral = render(std::vector<float>(52, 0.0f), true);
    // The head's centre is at (640, 324), 0.45 of the height. The point read next, 40 pixels
    // lower, falls between the eyes and the mouth, on bare skin.
    QCOMPARE(neutral.size(), QSize(1280, 720));
    // The skin colour where the head is, the picture around it.
    QCOMPARE(neutral.pixelColor(640, 324 + 40), QColor("#f1c27d"));
    // Saves a picture to look at, with the mouth open, one eye shut and the body drawn, when the
    // variable names a file. The neutral image is a copy, so this extra frame does not alter it.
    if (qEnvironmentVariableIsSet("OCUVI_FIGURE_SHOT"))
        render(std::vector<float>{0.8f, 1.0f, 0.0f}, false).save(qEnvironmentVariable("OCUVI_FIGURE_SHOT"));
    QCOMPARE(neutral.pixelColor(20, 20), QColor(90, 90, 90));

    std::vector<float> turned(52, 0.0f);
    // Index 50 is the yaw; 45 degrees shifts the head by 108 pixels and narrows it.
    turned[50] = 45.0f;
    QVERIFY(differingPixels(neutral, render(turned, true)) > 1000);
    std::vector<float> speaking(52, 0.0f);
    speaking[0] = 1.0f;
    speaking[1] = 1.0f;
    // The opened mouth and the shut eye change roughly 1,500 of the sampled pixels. The lower
    // bound shows that they react, the upper one that the rest of the figure stays put.
    const int mouthAndEye = differingPixels(neutral, render(speaking, true));
    QVERIFY(mouthAndEye > 50);
    QVERIFY(mouthAndEye < 20000);
    // Too few coefficients: a neutral face; over the camera the body too.
    QCOMPARE(render({0.5f}, true), render({0.5f, 0.0f, 0.0f}, true));
    // An empty list must draw exactly what 52 zeros draw.
    QVERIFY(render({}, true) == neutral);
    // Near the bottom edge, below the head, where only the body can cover the grey.
    QCOMPARE(render({}, false).pixelColor(640, 715), QColor("#2a9d8f"));
    // Another frame size than initialised is scaled to the output.
    QCOMPARE(render({}, true, QSize(640, 360)).size(), QSize(1280, 720));
}

void TestFigure::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Cut in the middle of the object, so the JSON parser refuses it.
    QTest::newRow("truncated") << QByteArray(kFigure).left(60);
    QTest::newRow("another format") << QByteArray(R"({"format": "gltf", "version": 1})");
    // Still valid JSON of the right format, so it gets as far as the colour check.
    QTest::newRow("a colour missing") << QByteArray(kFigure).replace("\"body\"", "\"bodies\"");
    // Trailing spaces keep the JSON valid, so only the 64 KiB limit can refuse it.
    QTest::newRow("too large") << QByteArray(kFigure) + QByteArray(70 * 1024, ' ');
}

void TestFigure::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString good = write(dir, QStringLiteral("good.json"), kFigure);
    // Loads a good figure first, so the null picture after the bad file proves that a failed load
    // also drops the figure before it.
    QVERIFY(CVyoFilaAni::initEncryptedFile(good.toUtf8().constData(), 1280, 720, 1));
    const QString path = write(dir, QStringLiteral("bad.json"), bytes);
    QVERIFY(!CVyoFilaAni::initEncryptedFile(path.toUtf8().constData(), 1280, 720, 1));
    QVERIFY(render({}, true).isNull());
    QVERIFY(!CVyoFilaAni::initEncryptedFile(dir.filePath(QStringLiteral("missing")).toUtf8().constData(), 1280, 720, 1));
    // The file is good here; the width of 0 alone makes the load fail.
    QVERIFY(!CVyoFilaAni::initEncryptedFile(good.toUtf8().constData(), 0, 720, 1));
}

void TestFigure::exitCounts()
{
    QTemporaryDir dir;
    const QString good = write(dir, QStringLiteral("good.json"), kFigure);
    QVERIFY(CVyoFilaAni::initEncryptedFile(good.toUtf8().constData(), 1280, 720, 1));
    // The count runs for the whole process, so the test compares the difference and not a fixed
    // number.
    const int before = CVyoFilaAni::exitCount();
    CVyoFilaAni::myExit();
    QCOMPARE(CVyoFilaAni::exitCount(), before + 1);
    // Freeing also unloads the figure, so drawing gives nothing until the next load.
    QVERIFY(render({}, true).isNull());
}

OCUVI_TEST_CLASS(TestFigure)
#include "tst_figure.moc"
