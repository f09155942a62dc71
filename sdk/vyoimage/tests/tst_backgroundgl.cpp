// The background worker's blur and green-screen keying under Mesa, and a
// camera channel whose background is replaced, keyed or cleared through
// the engine.
#include "BuildPaths.h"
#include "PaddedFrame.h"
#include "TestSuite.h"
#include "background/BgOperatorBase.h"
#include "gl/OpenglBgPreProcess.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const char *const kBackgroundGlFacePicture = "outside/vyodnnl/tests/data/astronaut-face.png";
const QColor kBackgroundGlGreen(0, 255, 0);
const QColor kGrey(128, 128, 128);
const QColor kBackgroundGlBlue(0, 0, 255);

// Green on the left half, grey on the right.
QImage greenAndGrey(int width, int height)
{
    // Width / 2 rounds down, so with an odd width the extra column is grey.
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(kGrey);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x)
            picture.setPixelColor(x, y, kBackgroundGlGreen);
    }
    return picture;
}

QImage filledInBackgroundGl(const QSize &size, const QColor &colour, QImage::Format format = QImage::Format_RGBA8888)
{
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

// Alpha is compared like the colours, so cases that expect a cleared pixel look at alpha alone
// instead of calling this.
bool nearInBackgroundGl(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QString describeInBackgroundGl(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

} // namespace

class TestBackgroundGl : public QObject
{
    Q_OBJECT

private slots:
    void keying_data();
    void keying();
    void blur_data();
    void blur();
    void readBackIntoASharedCameraFrame_data();
    void readBackIntoASharedCameraFrame();
    void cameraChannelBackgrounds();
};

// The backgrounds are uniform, so the expected colour does not depend on how a background of
// another size is fitted to the picture. The last row sets both parameters to 0, the low end,
// where pure green must still be keyed completely.
void TestBackgroundGl::keying_data()
{
    QTest::addColumn<QSize>("backgroundSize");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("smoothness");
    QTest::addColumn<double>("spill");
    QTest::addColumn<QColor>("keyed");
    QTest::newRow("green shows the background") << QSize(64, 48) << kBackgroundGlBlue << 80.0 << 100.0 << kBackgroundGlBlue;
    QTest::newRow("background of another size") << QSize(16, 10) << kBackgroundGlBlue << 80.0 << 100.0 << kBackgroundGlBlue;
    QTest::newRow("transparent background") << QSize(64, 48) << QColor(0, 0, 0, 0) << 80.0 << 100.0
                                            << QColor(0, 0, 0, 0);
    QTest::newRow("smoothness and spill 0") << QSize(64, 48) << kBackgroundGlBlue << 0.0 << 0.0 << kBackgroundGlBlue;
}

// Mid grey keeps the source's colour and full alpha; pure green takes the
// background's, transparency included.
void TestBackgroundGl::keying()
{
    QFETCH(QSize, backgroundSize);
    QFETCH(QColor, background);
    QFETCH(double, smoothness);
    QFETCH(double, spill);
    QFETCH(QColor, keyed);
    BgOperatorBase op;
    op.setFilterParas({{"smoothness", smoothness}, {"spill", spill}});
    OpenglBgPreProcess worker;
    const QImage source = greenAndGrey(64, 48);
    // This copy shares its pixels with the source until one of them is written. The check on the
    // source further down proves that composing did not write through the shared buffer.
    QImage destination = source;
    worker.composeWithMask(op, source, destination, filledInBackgroundGl(backgroundSize, background));
    QCOMPARE(destination.size(), source.size());
    QCOMPARE(destination.format(), QImage::Format_RGBA8888);
    // Both points are 24 px from the colour boundary at x = 32, out of reach of the soft edge that
    // keying makes there.
    const QColor green = destination.pixelColor(8, 24);
    const QColor grey = destination.pixelColor(56, 24);
    // Where the key clears the picture only alpha tells.
    if (keyed.alpha() == 0)
        QVERIFY2(green.alpha() <= 3, qPrintable(describeInBackgroundGl(green)));
    else
        QVERIFY2(nearInBackgroundGl(green, keyed, 3), qPrintable(describeInBackgroundGl(green)));
    QVERIFY2(nearInBackgroundGl(grey, kGrey, 3), qPrintable(describeInBackgroundGl(grey)));
    QCOMPARE(source.pixelColor(8, 24), kBackgroundGlGreen);
    // Unchanged values: the clamp is the worker's.
    QCOMPARE(op.getFilterParas().at("smoothness"), smoothness);
}

void TestBackgroundGl::blur_data()
{
    // The format travels as a plain int and is cast back in the test, so the enum needs no
    // meta-type of its own.
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("RGB888 in place") << int(QImage::Format_RGB888) << QSize(128, 72);
    QTest::newRow("RGBA with alpha") << int(QImage::Format_RGBA8888) << QSize(128, 72);
    // A row of 97 pixels holds 291 bytes, which QImage pads to 292. Code that took rows as width *
    // 3 bytes would shift the picture by one more byte per row; at width 128 the 384 bytes need no
    // padding and would hide this.
    QTest::newRow("RGB888 of an odd width") << int(QImage::Format_RGB888) << QSize(97, 41);
}

// A hard edge becomes a ramp about 8 pixels each way; far from it, and in a
// uniform picture, nothing changes. A second size rebuilds the buffers.
void TestBackgroundGl::blur()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    const auto pictureFormat = QImage::Format(format);
    const bool alpha = pictureFormat == QImage::Format_RGBA8888;
    OpenglBgPreProcess worker;
    // A uniform picture must come out as it went in, in the corner as well: a blur that mixed in
    // black from beyond the border would darken pixel (0, 0).
    QImage uniform = filledInBackgroundGl(QSize(40, 30), QColor(90, 120, 150), pictureFormat);
    worker.blurImage(uniform);
    QCOMPARE(uniform.size(), QSize(40, 30));
    QVERIFY2(nearInBackgroundGl(uniform.pixelColor(20, 15), QColor(90, 120, 150), 1), qPrintable(describeInBackgroundGl(uniform.pixelColor(20, 15))));
    QVERIFY(nearInBackgroundGl(uniform.pixelColor(0, 0), QColor(90, 120, 150), 1));

    // With an alpha format the dark half is also transparent, so the ramp can be checked in alpha
    // as well as in colour. RGB888 has no alpha and reads back as 255.
    QImage edge = filledInBackgroundGl(size, QColor(0, 0, 0, alpha ? 0 : 255), pictureFormat);
    const int half = size.width() / 2;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = half; x < size.width(); ++x)
            edge.setPixelColor(x, y, Qt::white);
    }
    // The same worker now gets a picture of another size, so buffers left from the 40 x 30 one
    // would not fit.
    worker.blurImage(edge);
    QCOMPARE(edge.format(), pictureFormat);
    QCOMPARE(edge.size(), size);
    const int y = size.height() / 2;
    // The first white column is next to the edge and so near the middle of the ramp. The wide
    // range of 100 to 200 proves that blurring took place without fixing its exact profile.
    const QColor atEdge = edge.pixelColor(half, y);
    QVERIFY2(atEdge.red() > 100 && atEdge.red() < 200, qPrintable(describeInBackgroundGl(atEdge)));
    // Twelve pixels are beyond the ramp's reach of about 8, so the original colours must still be
    // there: for width 97 these are columns 36 and 60 around the edge at 48.
    QVERIFY(nearInBackgroundGl(edge.pixelColor(half - 12, y), QColor(0, 0, 0, alpha ? 0 : 255), 2));
    QVERIFY(nearInBackgroundGl(edge.pixelColor(half + 12, y), Qt::white, 2));
    if (alpha)
        QVERIFY2(atEdge.alpha() > 100 && atEdge.alpha() < 200, qPrintable(describeInBackgroundGl(atEdge)));
}

void TestBackgroundGl::readBackIntoASharedCameraFrame_data()
{
    QTest::addColumn<bool>("greenScreen");
    QTest::newRow("blur") << false;
    QTest::newRow("green screen") << true;
}

// A picture sharing the camera's padded frame is taken and read back as a
// packed one is, every row in place; the camera's frame keeps its pixels
// and padding.
void TestBackgroundGl::readBackIntoASharedCameraFrame()
{
    QFETCH(bool, greenScreen);
    // At width 64 a packed RGB888 row has 192 bytes and the padded camera row 256, so mixing up
    // the two strides moves rows visibly.
    const QImage content = greenAndGrey(64, 48).convertToFormat(QImage::Format_RGB888);
    const QImage camera = PaddedFrame::of(content);
    BgOperatorBase op;
    const QImage background = filledInBackgroundGl(content.size(), kBackgroundGlBlue);
    // A new worker for each run keeps the packed picture's run from influencing the padded one.
    // For the green screen the picture is source and destination at once, so the result replaces
    // its own input.
    const auto run = [&](QImage &picture) {
        OpenglBgPreProcess worker;
        if (greenScreen)
            worker.composeWithMask(op, picture, picture, background);
        else
            worker.blurImage(picture);
    };
    // A deep copy, since content is needed unchanged for the comparison at the end.
    QImage packed = content.copy();
    run(packed);
    // Shares the camera's buffer, so the first write to it has to detach; writing without that
    // would change the camera's frame.
    QImage picture = camera;
    run(picture);
    QCOMPARE(picture.size(), packed.size());
    for (int y = 0; y < packed.height(); ++y) {
        for (int x = 0; x < packed.width(); ++x)
            QCOMPARE(picture.pixel(x, y), packed.pixel(x, y));
    }
    // Comparing QImages looks at the pixels and not at the bytes between rows, so the padding
    // needs the separate check that follows.
    QCOMPARE(camera, content);
    QVERIFY(PaddedFrame::paddingIntact(camera));
}

// Through the engine on the face fixture: a picture replaces the room and
// the face stays; a green screen is keyed against the picture; a
// transparent background clears the room.
void TestBackgroundGl::cameraChannelBackgrounds()
{
    // The parent process just starts this same method in a child and checks what came back. The
    // rest runs in the child, where inChild() is true, so the engine's single instance is created
    // and released there.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestBackgroundGl", "cameraChannelBackgrounds");
        QVERIFY_CHILD(output);
        return;
    }
    const QImage face = QImage(BuildPaths::source(QString::fromUtf8(kBackgroundGlFacePicture))).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!face.isNull());
    QTemporaryDir dir;
    const QString picturePath = dir.filePath("room.png");
    QVERIFY(filledInBackgroundGl(QSize(320, 180), kBackgroundGlBlue).save(picturePath));
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    engine->initImageParam(scene, false, 0, 30, false, false);
    const int channel = engine->genChannelFilters(scene, false);
    // A point on the face, which must survive a change of background; (3, 3) serves as a point of
    // the room behind it.
    const QPoint middle(127, 112);
    // Passes one frame through the channel and fetches the channel's picture. The conversion gives
    // the checks a common format with alpha, whatever the channel returned.
    const auto result = [&](const QImage &frame) {
        engine->sendChannelFrame(scene, channel, frame, false, true, false);
        QImage picture;
        engine->getChannelFrame(scene, channel, picture);
        return picture.convertToFormat(QImage::Format_RGBA8888);
    };

    _virtual_background_param room;
    room.bgImgPath = picturePath.toStdString();
    engine->setChannelFilterParas(scene, channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &room);
    // The macro evaluates its expression again on each try, so every round sends a new frame and
    // the background may take several frames to appear. The room is allowed 30 levels of
    // difference, the face below just 8.
    QTRY_VERIFY_WITH_TIMEOUT(nearInBackgroundGl(result(face).pixelColor(3, 3), kBackgroundGlBlue, 30), TestSuite::guardMs(30000));
    QVERIFY(nearInBackgroundGl(result(face).pixelColor(middle), face.pixelColor(middle), 8));

    // The same record is sent again with one flag changed, so the picture path stays set and the
    // green is replaced by that picture.
    room.isGreenScreen = true;
    engine->setChannelFilterParas(scene, channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &room);
    const QImage greenScreen = greenAndGrey(256, 144);
    // Both points are read from one result, so the wait ends only when a single frame has the
    // green replaced and the grey kept. Columns 20 and 230 are far from the boundary at 128.
    const auto keyed = [&] {
        const QImage picture = result(greenScreen);
        return nearInBackgroundGl(picture.pixelColor(20, 70), kBackgroundGlBlue, 4) && nearInBackgroundGl(picture.pixelColor(230, 70), kGrey, 4);
    };
    QTRY_VERIFY_WITH_TIMEOUT(keyed(), TestSuite::guardMs(30000));

    // A new record, so neither the picture path nor the green-screen flag carries over from the
    // previous steps.
    _virtual_background_param clear;
    clear.isBgTransparent = true;
    engine->setChannelFilterParas(scene, channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS,
                                  &clear);
    QTRY_VERIFY_WITH_TIMEOUT(result(face).pixelColor(3, 3).alpha() < 30, TestSuite::guardMs(30000));
    // The room may keep a trace of alpha below 30, but the face has to be fully opaque: a partly
    // transparent presenter fails here.
    QCOMPARE(result(face).pixelColor(middle).alpha(), 255);
    OpenglImageManager::releaseInstance();
}

OCUVI_TEST_CLASS(TestBackgroundGl)
#include "tst_backgroundgl.moc"
