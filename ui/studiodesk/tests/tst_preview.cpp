/*
 * Checks that a preview item draws its submitted picture upright and fitted, that a background
 * colour then replaces it, and that it stays idle when OpenGL is absent. PreviewFixture puts one
 * item in a scene and view of equal size, so a test submits an image and reads back pixels by the
 * same coordinates. Painting happens later than the call that asks for it, so the first pixel
 * check after a change polls with a timeout. The environment variable set before a test picks the
 * drawing path, and must be set before a fixture builds its item. Further tests cover the renderer
 * size arithmetic, a widget's corner mask and the pointer item.
 */
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoOpenGLWidget.h"

#include "vyoimage/OpenglImageManager.h"
#include "TestSuite.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {

const char kPreviewClass[] = "TestPreview";
const int kPreviewTimeoutMs = 10000;

// A scene of 640 x 360 shown whole in a view of that size.
struct PreviewFixture
{
    // Without a frame or scroll bars the viewport keeps the full 640 x 360, so scene point (320,
    // 60) is also widget pixel (320, 60).
    PreviewFixture()
    {
        scene.setSceneRect(0, 0, 640, 360);
        scene.setBackgroundBrush(Qt::white);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(640, 360);
        item = new OpenglPixmapItem(QRect(0, 0, 640, 360), &scene);
        scene.addItem(item);
    }

    // Returns false when the item has no OpenGL widget, so the software renderer test shows the
    // view directly instead of calling this.
    bool show()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view) || !item->viewportWidget())
            return false;
        // The framebuffer keeps the view's last paint for the grabs.
        item->viewportWidget()->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        return true;
    }

    // A failed grab gives an invalid colour, whose channels read as 0. No colour expected by these
    // tests is within 3 of black, so it cannot pass for a match.
    QColor shownAt(const QPoint &point)
    {
        const QImage frame = item->viewportWidget()->grabFramebuffer();
        return frame.isNull() ? QColor() : frame.pixelColor(point);
    }

    // Declared before the view, because the view is built from its address and must be destroyed
    // before it.
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    // Owned by the scene once added, so the fixture never deletes it.
    OpenglPixmapItem *item = nullptr;
};

// Top half red, bottom half blue.
QImage twoBands(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The unnamed painter ends with this statement, so nothing is still painting on the image when
    // it is returned. With 90 rows, rows 0 to 44 are red and 45 to 89 blue.
    QPainter(&image).fillRect(0, 0, size.width(), size.height() / 2, Qt::red);
    return image;
}

// Allows a rounding error of 3 in each channel: grey 53 accepts 50 to 56. Alpha is not compared.
bool nearColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void fitRenderer_data();
    void fitRenderer();
    void firstPictureFixesRatio();
    void pictureDrawnUprightThenBackground();
    void inertWithoutOpenGL();
    void softwareRendererPaintsWithQPainter();
    void roundCornerMask();
    void pointerColour_data();
    void pointerColour();
    void pointerCentre();
};

// The OpenGL viewport's own tests keep it on the software renderer.
void TestPreview::init()
{
    qputenv("OCUVI_GL_PREVIEW", "1");
}

void TestPreview::cleanup()
{
    // Removed after each test so that the setting does not reach whatever runs next in this
    // process.
    qunsetenv("OCUVI_GL_PREVIEW");
}

void TestPreview::cleanupTestCase()
{
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
}

void TestPreview::fitRenderer_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("renderer");
    QTest::addColumn<QRect>("viewport");

    // In portrait the height is held to 16/9 of the width: 720 x 16 / 9 = 1280, while the viewport
    // keeps all 1300 rows.
    QTest::newRow("portrait 720x1300") << QSizeF(720, 1300) << 1.0 << QSize(720, 1280) << QRect(0, 0, 720, 1300);
    QTest::newRow("portrait 540x1000") << QSizeF(540, 1000) << 1.0 << QSize(540, 960) << QRect(0, 0, 540, 1000);
    QTest::newRow("landscape keeps its size") << QSizeF(640, 360) << 1.0 << QSize(640, 360) << QRect(0, 0, 640, 360);
    // The area is scaled before the height is limited: 270 x 500 becomes 540 x 1000, then 540 x 16
    // / 9 = 960.
    QTest::newRow("ratio 2") << QSizeF(270, 500) << 2.0 << QSize(540, 960) << QRect(0, 0, 540, 1000);
    QTest::newRow("fractions round") << QSizeF(640.9, 360.2) << 1.0 << QSize(641, 360) << QRect(0, 0, 641, 360);
    // 504 x 100/96 falls just short of 525 in doubles.
    QTest::newRow("100 dpi screen") << QSizeF(896, 504) << 100.0 / 96 << QSize(933, 525) << QRect(0, 0, 933, 525);
    QTest::newRow("empty area") << QSizeF(0, 360) << 1.0 << QSize() << QRect();
    QTest::newRow("no ratio yet") << QSizeF(640, 360) << 0.0 << QSize() << QRect();
    // NaN compares false with every number, so a test such as ratio <= 0 alone would let it
    // through.
    QTest::newRow("nan ratio") << QSizeF(640, 360) << qQNaN() << QSize() << QRect();
}

void TestPreview::fitRenderer()
{
    QFETCH(QSizeF, area);
    QFETCH(double, ratio);
    QFETCH(QSize, renderer);
    QFETCH(QRect, viewport);
    const OpenglPixmapItem::RenderFit fit = OpenglPixmapItem::fitRenderer(area, ratio);
    QCOMPARE(fit.renderer, renderer);
    QCOMPARE(fit.viewport, viewport);
}

void TestPreview::firstPictureFixesRatio()
{
    PreviewFixture fixture;
    QVERIFY(fixture.item->isOpenGLSupported());
    QCOMPARE(fixture.view.viewport(), static_cast<QWidget *>(fixture.item->viewportWidget()));
    QVERIFY(fixture.show());
    // The ratio stays 0 until a real picture arrives; the null image submitted next must not set
    // it either.
    QCOMPARE(fixture.item->screenRatio(), 0.0);

    fixture.item->submitImage(QImage());
    QCOMPARE(fixture.item->screenRatio(), 0.0);
    QVERIFY(fixture.item->currentImage().isNull());

    fixture.item->submitImage(twoBands(QSize(160, 90)));
    QCOMPARE(fixture.item->screenRatio(), fixture.view.screen()->devicePixelRatio());
    const OpenglPixmapItem::RenderFit fit = fixture.item->renderFit();
    QCOMPARE(fit.renderer, QSize(640, 360));
    QCOMPARE(fit.viewport, QRect(0, 0, 640, 360));
}

// Nothing of the preview before its first picture; the picture upright and
// fitted; the background colour then covers it at the picture's size.
void TestPreview::pictureDrawnUprightThenBackground()
{
    PreviewFixture fixture;
    QVERIFY(fixture.show());
    const QColor grey(53, 53, 53);
    fixture.item->setBackgroundColor(grey);
    // A background colour set before the first picture makes no image, as there is no picture size
    // to fill yet. The white polled for next is the scene's own brush.
    QVERIFY(fixture.item->currentImage().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(fixture.shownAt(QPoint(320, 180)), Qt::white), kPreviewTimeoutMs);

    fixture.item->submitImage(twoBands(QSize(160, 90)));
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(fixture.shownAt(QPoint(320, 60)), Qt::red), kPreviewTimeoutMs);
    // Row 60 lies in the top half and row 300 in the bottom half, so a picture drawn upside down
    // would swap red and blue.
    QVERIFY(nearColour(fixture.shownAt(QPoint(320, 300)), Qt::blue));

    fixture.item->setBackgroundColor(grey);
    QImage field(160, 90, QImage::Format_RGB32);
    field.fill(grey);
    QCOMPARE(fixture.item->currentImage(), field);
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(fixture.shownAt(QPoint(320, 60)), grey), kPreviewTimeoutMs);
    QVERIFY(nearColour(fixture.shownAt(QPoint(320, 300)), grey));
}

void TestPreview::inertWithoutOpenGL()
{
    // The variable has to be in place when Qt's platform plugin starts, too early for this
    // process. The parent therefore runs the same test in a child and returns; the child goes on
    // below.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild(kPreviewClass, "inertWithoutOpenGL", {QStringLiteral("QT_XCB_GL_INTEGRATION=none")}));
        return;
    }
    PreviewFixture fixture;
    QVERIFY(!fixture.item->isOpenGLSupported());
    QVERIFY(!fixture.item->viewportWidget());
    QVERIFY(!qobject_cast<QOpenGLWidget *>(fixture.view.viewport()));
    fixture.item->submitImage(twoBands(QSize(160, 90)));
    fixture.item->setBackgroundColor(Qt::gray);
    QVERIFY(fixture.item->currentImage().isNull());
    QCOMPARE(fixture.item->screenRatio(), 0.0);
    QVERIFY(fixture.item->boundingRect().isEmpty());
}

void TestPreview::softwareRendererPaintsWithQPainter()
{
    // Undoes what init() set, so that the item chooses its drawing path by itself.
    qunsetenv("OCUVI_GL_PREVIEW");
    QVERIFY(OpenglImageManager::instance()->checkIsOpenGLSupport());
    if (!OpenglImageManager::instance()->rendersInSoftware())
        QSKIP("OpenGL here is not a software renderer");
    QVERIFY(!OpenglPixmapItem::drawsWithOpenGL());
    PreviewFixture fixture;
    QVERIFY(fixture.item->isOpenGLSupported());
    QVERIFY(!fixture.item->viewportWidget());
    QVERIFY(!qobject_cast<QOpenGLWidget *>(fixture.view.viewport()));
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));

    fixture.item->submitImage(twoBands(QSize(160, 90)));
    // There is no framebuffer to grab on this path, so the viewport widget is rendered into a
    // pixmap instead.
    const auto shownAt = [&](const QPoint &point) { return fixture.view.viewport()->grab().toImage().pixelColor(point); };
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(shownAt(QPoint(320, 60)), Qt::red), kPreviewTimeoutMs);
    QVERIFY(nearColour(shownAt(QPoint(320, 300)), Qt::blue));
    // Fitted into the item with its background around: 16:9 fills 640 x 360 whole.
    QVERIFY(nearColour(shownAt(QPoint(2, 2)), Qt::red));
}

void TestPreview::roundCornerMask()
{
    VyoOpenGLWidget widget;
    widget.resize(300, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QRegion mask = widget.mask();
    QCOMPARE(mask.boundingRect(), QRect(0, 0, 300, 200));
    // The bottom corners are square, so (0, 199) and (299, 199) belong to the mask. Along the
    // edges the top rounding has ended by 30 pixels from the corner.
    for (const QPoint &inside : {QPoint(150, 100), QPoint(0, 199), QPoint(299, 199), QPoint(0, 30), QPoint(30, 0)})
        QVERIFY2(mask.contains(inside), qPrintable(QStringLiteral("(%1, %2)").arg(inside.x()).arg(inside.y())));
    for (const QPoint &cut : {QPoint(0, 0), QPoint(3, 3), QPoint(299, 0), QPoint(296, 3)})
        QVERIFY2(!mask.contains(cut), qPrintable(QStringLiteral("(%1, %2)").arg(cut.x()).arg(cut.y())));
}

void TestPreview::pointerColour_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("active") << true << QColor(66, 87, 255);
    QTest::newRow("inactive") << false << QColor(161, 168, 178);
}

void TestPreview::pointerColour()
{
    QFETCH(bool, active);
    QFETCH(QColor, colour);
    PointerItem pointer;
    // Setting the opposite state first makes the second call a real change, whichever state a new
    // pointer starts in.
    pointer.setState(!active);
    pointer.setState(active);
    QImage image(3, 72, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    pointer.paint(&painter, nullptr, nullptr);
    painter.end();
    QCOMPARE(image.pixelColor(0, 35), colour);
    QCOMPARE(image.pixelColor(0, 69), colour);
    // The line is narrower than the image and ends above its last row, so column 2 and row 71 must
    // keep the transparent fill.
    QCOMPARE(image.pixelColor(2, 35), QColor(Qt::transparent));
    QCOMPARE(image.pixelColor(0, 71), QColor(Qt::transparent));
}

void TestPreview::pointerCentre()
{
    QGraphicsScene scene;
    auto *pointer = new PointerItem;
    scene.addItem(pointer);
    pointer->setPos(120, 40);
    // The centre is the position plus (0.5, 35), the middle of an area 1 wide and 70 high: 120 +
    // 0.5 and 40 + 35.
    QCOMPARE(pointer->getSceneCenter(), QPointF(120.5, 75));
    QCOMPARE(pointer->zValue(), 101.0);
    // Compares the whole set of flags, so an added one, such as making the item movable, fails
    // here.
    QCOMPARE(pointer->flags(), QGraphicsItem::ItemSendsGeometryChanges);
}

OCUVI_TEST_CLASS(TestPreview)
#include "tst_preview.moc"
