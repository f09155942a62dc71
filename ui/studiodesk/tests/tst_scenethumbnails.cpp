/*
 * Checks how SceneThumbMaker turns a scene picture into a small thumbnail and stores it as a PNG.
 * Pictures with known colours go through scaleAndClip, and the result is judged by its size, the
 * alpha of its corner pixels and the colours at chosen points. The saving tests pass a thumbnail
 * on to save with a temporary cache folder, then look at the returned path and at what is on disk.
 * Failed calls must leave their output argument as it was.
 */
#include "studiodesk/scenario/SceneThumbMaker.h"

#include "TestSuite.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// Alpha 0 means the corner was cut away, 255 that the picture reaches into it. The image must not
// be null, since the far corners are read at width - 1 and height - 1.
int cornerAlpha(const QImage &image, Corner corner)
{
    const int x = (corner == TopLeft || corner == BottomLeft) ? 0 : image.width() - 1;
    const int y = (corner == TopLeft || corner == TopRight) ? 0 : image.height() - 1;
    return qAlpha(image.pixel(x, y));
}

// Left half red, right half blue, the lower half of the left side green.
QImage quarteredPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x)
            picture.setPixel(x, y, y < size.height() / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    }
    return picture;
}

} // namespace

class TestSceneThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void cornersAndSize_data();
    void cornersAndSize();
    void narrowAndWidePicturesShowTheStretchedPart();
    void nullPictureLeavesTheResult();
    void saveWritesOneFileAScene();
    void hostileIdsNameNoFile_data();
    void hostileIdsNameNoFile();
};

void TestSceneThumbnails::cornersAndSize_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("thumbSize");
    QTest::addColumn<bool>("topRounded");
    QTest::addColumn<bool>("bottomRounded");

    // The expected size is the largest one of the same shape within 96x54: 900x1800 scales by
    // 54/1800 to 27x54, 400x100 by 96/400 to 96x24.
    QTest::newRow("landscape") << QSize(1920, 1080) << QSize(96, 54) << true << false;
    QTest::newRow("portrait") << QSize(900, 1800) << QSize(27, 54) << false << false;
    QTest::newRow("square") << QSize(1000, 1000) << QSize(54, 54) << true << false;
    QTest::newRow("400x100") << QSize(400, 100) << QSize(96, 24) << true << true;
}

void TestSceneThumbnails::cornersAndSize()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, thumbSize);
    QFETCH(bool, topRounded);
    QFETCH(bool, bottomRounded);

    QImage thumb;
    QVERIFY(SceneThumbMaker::scaleAndClip(quarteredPicture(pictureSize), QSize(96, 54), 6, thumb));
    QCOMPARE(thumb.size(), thumbSize);
    QCOMPARE(cornerAlpha(thumb, TopLeft), topRounded ? 0 : 255);
    QCOMPARE(cornerAlpha(thumb, TopRight), topRounded ? 0 : 255);
    QCOMPARE(cornerAlpha(thumb, BottomLeft), bottomRounded ? 0 : 255);
    QCOMPARE(cornerAlpha(thumb, BottomRight), bottomRounded ? 0 : 255);
    // The inside is the picture, opaque.
    QCOMPARE(qAlpha(thumb.pixel(thumb.width() / 2, thumb.height() / 2)), 255);
}

void TestSceneThumbnails::narrowAndWidePicturesShowTheStretchedPart()
{
    // A square picture is drawn stretched to 96x54 on a 54-wide canvas: the
    // canvas ends at about 56 % of the picture's width, past its red half.
    QImage square;
    QVERIFY(SceneThumbMaker::scaleAndClip(quarteredPicture(QSize(1000, 1000)), QSize(96, 54), 6, square));
    // Across the stretched width, x 20 falls at 20/96 of 1000, about 208 and left of the colour
    // change at 500; x 53 falls at about 552, right of it.
    QCOMPARE(QColor(square.pixel(20, 10)), QColor(Qt::red));
    QCOMPARE(QColor(square.pixel(53, 10)), QColor(Qt::blue));

    // A 400x100 picture stretched to 96x54 on a 24-high canvas shows only its
    // upper part: no green from the lower half.
    QImage wide;
    QVERIFY(SceneThumbMaker::scaleAndClip(quarteredPicture(QSize(400, 100)), QSize(96, 54), 6, wide));
    // Row 20 of 54 is about row 37 of the 100 source rows, still red. Fitted to the 24-high canvas
    // instead, it would be row 83 and green.
    QCOMPARE(QColor(wide.pixel(20, 20)), QColor(Qt::red));
}

void TestSceneThumbnails::nullPictureLeavesTheResult()
{
    QImage kept(3, 3, QImage::Format_RGB32);
    kept.fill(Qt::yellow);
    // The copy shares its pixels with kept only until one of them is written to, so a change to
    // result would show in the comparison.
    QImage result = kept;
    QVERIFY(!SceneThumbMaker::scaleAndClip(QImage(), QSize(96, 54), 6, result));
    QCOMPARE(result, kept);
}

void TestSceneThumbnails::saveWritesOneFileAScene()
{
    QTemporaryDir cache;
    const QString sceneId = QStringLiteral("{0b6f2a4e-7c1d-4e2f-9a3b-5c6d7e8f9a0b}");
    QImage thumb;
    QVERIFY(SceneThumbMaker::scaleAndClip(quarteredPicture(QSize(1920, 1080)), QSize(96, 54), 6, thumb));

    QString first;
    QVERIFY(SceneThumbMaker::save(thumb, cache.path(), sceneId, first));
    QCOMPARE(first, cache.path() + QStringLiteral("/sceneThumbs/") + sceneId + QStringLiteral(".png"));
    QString second;
    // Saving the same scene again has to reuse its file, which the count of one below confirms.
    QVERIFY(SceneThumbMaker::save(thumb, cache.path(), sceneId, second));
    QCOMPARE(second, first);
    QCOMPARE(QDir(cache.path() + QStringLiteral("/sceneThumbs")).entryList(QDir::Files).size(), 1);
    QCOMPARE(QImage(first).size(), QSize(96, 54));
    // Read back from disk, so the cut corner must survive the PNG encoding too.
    QCOMPARE(qAlpha(QImage(first).pixel(0, 0)), 0);
}

void TestSceneThumbnails::hostileIdsNameNoFile_data()
{
    QTest::addColumn<QString>("sceneId");
    QTest::newRow("parent folder") << "../../escape";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("upper-case uuid") << "{0B6F2A4E-7C1D-4E2F-9A3B-5C6D7E8F9A0B}";
    QTest::newRow("braced with slash") << "{0b6f2a4e-7c1d-4e2f-9a3b/5c6d7e8f9a0b}";
    QTest::newRow("empty") << "";
}

void TestSceneThumbnails::hostileIdsNameNoFile()
{
    QFETCH(QString, sceneId);
    QTemporaryDir cache;
    QImage thumb(96, 54, QImage::Format_RGBA8888);
    thumb.fill(Qt::red);
    QString path = QStringLiteral("untouched");
    // Neither a nor b exists yet. The check that a is still missing shows that a refused id is
    // turned down before folders are created.
    QVERIFY(!SceneThumbMaker::save(thumb, cache.path() + QStringLiteral("/a/b"), sceneId, path));
    QCOMPARE(path, QStringLiteral("untouched"));
    QVERIFY(!QDir(cache.path() + QStringLiteral("/a")).exists());

    // The unbraced form of the live scene is a store form.
    QVERIFY(SceneThumbMaker::save(thumb, cache.path(), QStringLiteral("0b6f2a4e-7c1d-4e2f-9a3b-5c6d7e8f9a0b"), path));
}

OCUVI_TEST_CLASS(TestSceneThumbnails)
#include "tst_scenethumbnails.moc"
