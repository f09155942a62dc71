#include "AnnouncedCameras.h"
#include "PictureChecks.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include "studiodesk/ChannelType.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"
#include "VyoSyntheticCamera.h"
#include "XInputFaker.h"
#include "vyoimage/OpenglImageManager.h"

#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

// Composed pictures of a real canvas and the real engine, seen in the preview
// and in the frame a virtual-camera reader gets. Each case runs in a child:
// the engine is released once per process.
namespace {

const char kCanvasClass[] = "TestComposeCanvas";
const int kCanvasTimeoutMs = TestSuite::guardMs(30000);
// The stall the camera source waits out before it puts up its picture,
// counted in ticks (ten seconds of them), plus room for a loaded machine; the
// whole case stays within a child's minute.
const int kStallTimeoutMs = TestSuite::guardMs(35000);
const int kOutputWidth = 1280;
const int kOutputHeight = 720;
const QColor kBackground(53, 53, 53);

bool within(int value, int expected, int margin = 6)
{
    return qAbs(value - expected) <= margin;
}

bool isBackgroundAt(const QImage &image, const QPoint &point)
{
    if (image.isNull() || !image.rect().contains(point))
        return false;
    const QColor colour = image.pixelColor(point);
    return within(colour.red(), kBackground.red()) && within(colour.green(), kBackground.green())
        && within(colour.blue(), kBackground.blue());
}

// The synthetic camera paints strongly coloured frames with a light bar
// sweeping across: one of three points along the middle shows the colour.
bool isCameraIn(const QImage &image, const QRect &area)
{
    if (image.isNull())
        return false;
    for (int i = 1; i <= 3; ++i) {
        const QPoint point(area.left() + area.width() * i / 4, area.center().y());
        if (!image.rect().contains(point))
            return false;
        const QColor colour = image.pixelColor(point);
        const int spread = qMax(colour.red(), qMax(colour.green(), colour.blue()))
            - qMin(colour.red(), qMin(colour.green(), colour.blue()));
        if (spread > 80 && !isRedAt(image, point))
            return true;
    }
    return false;
}

// The camera-occupied picture, fitted to the channel, is a grey band darker
// than the background between its two lines of text, across the middle.
bool isOccupiedIn(const QImage &image, const QRect &area)
{
    const int y = area.center().y();
    const QPoint points[] = {QPoint(area.left() + area.width() * 3 / 10, y), area.center(),
                             QPoint(area.left() + area.width() * 7 / 10, y)};
    for (const QPoint &point : points) {
        if (image.isNull() || !image.rect().contains(point))
            return false;
        const QColor colour = image.pixelColor(point);
        if (colour != image.pixelColor(points[0]) || colour.red() != colour.green() || colour.red() != colour.blue()
            || colour.red() > kBackground.red() - 20)
            return false;
    }
    return true;
}

// The newest frame of the canvas's virtual-camera queue, as a reader sees it.
class CameraReader
{
public:
    ~CameraReader()
    {
        if (m_queue)
            closeVirtualCamQueue(m_queue);
    }

    bool read()
    {
        if (!m_queue)
            m_queue = openVirtualCamQueue();
        return virtualCamQueueCheckReady(m_queue) == VirtualCamQueueLayout::Ready
            && virtualCamQueueRead(m_queue, m_converter, reinterpret_cast<unsigned char *>(m_frame.data()), nullptr);
    }

    // Luma and chroma of the output pixel at point.
    int luma(const QPoint &point) const { return at(point.y() * kOutputWidth + point.x()); }
    int blueDifference(const QPoint &point) const { return at(chromaOffset(point)); }
    int redDifference(const QPoint &point) const { return at(chromaOffset(point) + 1); }

    bool isRedAt(const QPoint &point) const
    {
        return within(luma(point), 63, 4) && within(blueDifference(point), 102, 4) && within(redDifference(point), 240, 4);
    }
    bool isBackgroundAt(const QPoint &point) const
    {
        return within(luma(point), 61, 4) && within(blueDifference(point), 128, 4) && within(redDifference(point), 128, 4);
    }

private:
    static int chromaOffset(const QPoint &point)
    {
        return kOutputWidth * kOutputHeight + (point.y() / 2) * kOutputWidth + (point.x() / 2) * 2;
    }
    int at(int offset) const { return int(static_cast<unsigned char>(m_frame.at(offset))); }

    VirtualCamFrameConverter m_converter{0, kOutputWidth, kOutputHeight, kOutputWidth, kOutputHeight};
    QByteArray m_frame{kOutputWidth * kOutputHeight * 3 / 2, '\0'};
    video_queue *m_queue = nullptr;
};

// A shown canvas of 640 x 360 scene units (the output is twice that) with its
// engine scene and preview.
class ShownCanvas
{
public:
    ShownCanvas()
    {
        SettingsDataManager::Instance()->setUserFpsType(1);
        SettingsDataManager::Instance()->setUserResolutionType(0);
        SettingsDataManager::Instance()->setViewPortrait(false);
        canvas.setSceneRect(0, 0, 640, 360);
        view.setFixedSize(660, 380);
        view.show();
    }
    ~ShownCanvas() { canvas.stopRefreshTimer(); }

    bool start(const QString &sceneId)
    {
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        canvas.initScene(sceneId);
        return canvas.showPixmapItem() != nullptr;
    }

    // A channel at index in the scene rectangle rect, with the given source.
    vyoGraphicsRectItem *addChannel(int index, const QRectF &rect, const QString &source, int sourceType)
    {
        canvas.addChannelItem(index, ChannelType::Content);
        vyoGraphicsRectItem *item = canvas.findChannelItemByIndex(index);
        if (!item)
            return nullptr;
        item->setItemRect(rect);
        canvas.changeChannelCamera(index, source, sourceType, QStringLiteral("src-%1").arg(index), QString(),
                                   QString());
        return item;
    }

    // Sources capture and the refresh thread ticks from here on.
    void run()
    {
        canvas.startAllSourceCaptures();
        canvas.startRefreshTimer();
    }

    QImage preview() const { return canvas.showPixmapItem()->currentImage(); }

    // A red picture file, empty when it cannot be written.
    QString redPicture() const
    {
        const QString path = m_folder.filePath(QStringLiteral("red.png"));
        QImage red(160, 120, QImage::Format_RGB32);
        red.fill(Qt::red);
        return red.save(path) ? path : QString();
    }

    OcuviGraphics::VyoGraphicsScene canvas;
    QGraphicsView view{&canvas};

private:
    QTemporaryDir m_folder;
};

} // namespace

class TestComposeCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cameraAndPictureInTheirOwnRectangles();
    void hiddenChannelLeavesPreviewAndCamera();
    void channelsAddedAndDeletedWhileTicking();
    void stalledCameraShowsOccupiedPicture();
    void draggedAreaMovesInThePicture();
    void stickerLiesOverTheChannels();

private:
    // Runs the named case in a child with queue names of its own.
    static QString runInOwnChild(const char *function);
};

void TestComposeCanvas::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestComposeCanvas::cleanupTestCase()
{
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
}

QString TestComposeCanvas::runInOwnChild(const char *function)
{
    const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstcanvas"));
    const QString output = TestSuite::runInChild(kCanvasClass, function, {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix});
    // The child's canvas keeps the camera queue for readers after it ends.
    for (const char *object : {"OcuviVirtualCamVideo", "OcuviFormat"})
        shm_unlink(QString(QLatin1Char('/') + prefix + QLatin1String(object)).toLocal8Bit().constData());
    return output;
}

void TestComposeCanvas::cameraAndPictureInTheirOwnRectangles()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("cameraAndPictureInTheirOwnRectangles"));
        return;
    }
    VyoSyntheticCamera::reset();
    AnnouncedCameras cameras({QStringLiteral("synthetic:two-cam")});
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-two")));
    const QString red = shown.redPicture();
    QVERIFY(!red.isEmpty());
    vyoGraphicsRectItem *camera = shown.addChannel(0, QRectF(20, 20, 280, 160), QStringLiteral("synthetic:two-cam"),
                                                   SourceType::LocalCamera);
    vyoGraphicsRectItem *picture = shown.addChannel(1, QRectF(340, 180, 280, 160), red, SourceType::Picture);
    QVERIFY(camera && picture);
    shown.run();

    const QRect cameraArea = camera->getViewRect();
    const QRect pictureArea = picture->getViewRect();
    QVERIFY(!cameraArea.isEmpty() && !pictureArea.isEmpty());
    QVERIFY(!cameraArea.intersects(pictureArea));
    QTRY_VERIFY_WITH_TIMEOUT(isCameraIn(shown.preview(), cameraArea) && isRedAt(shown.preview(), pictureArea.center()),
                             kCanvasTimeoutMs);
    const QImage image = shown.preview();
    QVERIFY(!isCameraIn(image, pictureArea));
    QVERIFY(!isRedAt(image, cameraArea.center()));
    QVERIFY(isBackgroundAt(image, QPoint(640, 20)));
    QVERIFY(isBackgroundAt(image, QPoint(20, 700)));
}

void TestComposeCanvas::hiddenChannelLeavesPreviewAndCamera()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("hiddenChannelLeavesPreviewAndCamera"));
        return;
    }
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-hide")));
    const QString red = shown.redPicture();
    QVERIFY(!red.isEmpty());
    vyoGraphicsRectItem *item = shown.addChannel(0, QRectF(100, 60, 320, 180), red, SourceType::Picture);
    QVERIFY(item);
    shown.run();
    const QPoint centre = item->getViewRect().center();
    CameraReader reader;
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(shown.preview(), centre), kCanvasTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(reader.read() && reader.isRedAt(centre), kCanvasTimeoutMs);

    shown.canvas.setChannelItemVisible(0, false, false);
    QTRY_VERIFY_WITH_TIMEOUT(isBackgroundAt(shown.preview(), centre), kCanvasTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(reader.read() && reader.isBackgroundAt(centre), kCanvasTimeoutMs);

    shown.canvas.setChannelItemVisible(0, true, false);
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(shown.preview(), centre), kCanvasTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(reader.read() && reader.isRedAt(centre), kCanvasTimeoutMs);
}

// Each round adds a channel and deletes the one before it while the refresh
// thread ticks; once the engine runs, the composed pictures keep coming, each
// of the output's size, and the last one shows exactly the channel left.
void TestComposeCanvas::channelsAddedAndDeletedWhileTicking()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("channelsAddedAndDeletedWhileTicking"));
        return;
    }
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-churn")));
    const QString red = shown.redPicture();
    QVERIFY(!red.isEmpty());
    std::atomic<int> merged{0};
    std::atomic<int> misshapen{0};
    QObject::connect(
        &shown.canvas, &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage, &shown.canvas,
        [&merged, &misshapen](const QImage &image) {
            if (image.size() != QSize(kOutputWidth, kOutputHeight))
                ++misshapen;
            ++merged;
        },
        Qt::DirectConnection);
    shown.canvas.startRefreshTimer();
    // The engine's first merges may come back empty while it starts.
    QTRY_VERIFY_WITH_TIMEOUT(shown.preview().size() == QSize(kOutputWidth, kOutputHeight), kCanvasTimeoutMs);
    misshapen = 0;

    // The new channel goes in at the top and pushes the one before it down.
    constexpr int kRounds = 24;
    const QRectF places[] = {QRectF(20, 20, 200, 120), QRectF(400, 220, 200, 120)};
    for (int round = 0; round < kRounds; ++round) {
        QVERIFY(shown.addChannel(0, places[round % 2], red, SourceType::Picture));
        shown.canvas.startChannelCapture(0);
        shown.canvas.deleteChannelItem(1);
        const int before = merged;
        QTRY_VERIFY_WITH_TIMEOUT(merged >= before + 2, kCanvasTimeoutMs);
    }
    QVERIFY(!shown.canvas.findChannelItemByIndex(1));
    const QRect kept = shown.canvas.findChannelItemByIndex(0)->getViewRect();
    const QRectF deleted = places[kRounds % 2];
    const QPoint goneCentre = (deleted.center() * 2).toPoint();
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(shown.preview(), kept.center()) && isBackgroundAt(shown.preview(), goneCentre),
                             kCanvasTimeoutMs);
    QCOMPARE(misshapen.load(), 0);
}

void TestComposeCanvas::stalledCameraShowsOccupiedPicture()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("stalledCameraShowsOccupiedPicture"));
        return;
    }
    VyoSyntheticCamera::reset();
    const QByteArray device("synthetic:stalled-cam");
    VyoSyntheticCamera::setDelivering(device, false);
    AnnouncedCameras cameras({QString::fromLatin1(device)});
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-stall")));
    vyoGraphicsRectItem *camera =
        shown.addChannel(0, QRectF(0, 0, 640, 360), QString::fromLatin1(device), SourceType::LocalCamera);
    QVERIFY(camera);
    shown.run();

    const QRect area = camera->getViewRect();
    QTRY_VERIFY_WITH_TIMEOUT(isOccupiedIn(shown.preview(), area), kStallTimeoutMs);
    QVERIFY(!isCameraIn(shown.preview(), area));
    VyoSyntheticCamera::setDelivering(device, true);
    QTRY_VERIFY_WITH_TIMEOUT(isCameraIn(shown.preview(), area), kCanvasTimeoutMs);
}

// A hand on the test display's pointer drags an area 100 scene units to the
// right: the composed picture and the virtual camera show it there. A camera
// sends new frames all the time, so each picture is of its present place.
void TestComposeCanvas::draggedAreaMovesInThePicture()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("draggedAreaMovesInThePicture"));
        return;
    }
    XInputFaker hand;
    QVERIFY(hand.isValid());
    VyoSyntheticCamera::reset();
    AnnouncedCameras cameras({QStringLiteral("synthetic:drag-cam")});
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-drag")));
    vyoGraphicsRectItem *item =
        shown.addChannel(0, QRectF(100, 60, 200, 120), QStringLiteral("synthetic:drag-cam"), SourceType::LocalCamera);
    QVERIFY(item);
    shown.run();
    const QRect before = item->getViewRect();
    QTRY_VERIFY_WITH_TIMEOUT(isCameraIn(shown.preview(), before), kCanvasTimeoutMs);

    const auto onScreen = [&shown](const QPointF &scenePoint) {
        return shown.view.viewport()->mapToGlobal(shown.view.mapFromScene(scenePoint));
    };
    const QPointF grip(200, 120);
    hand.moveTo(onScreen(grip));
    QTest::qWait(50);
    hand.pressButton();
    for (int step = 1; step <= 10; ++step) {
        QTest::qWait(30);
        hand.moveTo(onScreen(grip + QPointF(10 * step, 0)));
    }
    QTRY_COMPARE(item->itemRect(), QRectF(200, 60, 200, 120));
    hand.releaseButton();

    const QRect after = item->getViewRect();
    // Half its width further right, in output pixels.
    QVERIFY(qAbs(after.left() - before.center().x()) <= 2);
    // The stretch the area left uncovered shows the canvas's background.
    const QPoint uncovered(before.left() + before.width() / 4, before.center().y());
    QTRY_VERIFY_WITH_TIMEOUT(isCameraIn(shown.preview(), after) && isBackgroundAt(shown.preview(), uncovered),
                             kCanvasTimeoutMs);
}

// A static sticker's picture reaches the composed picture above the channel
// it covers, and leaves it with the sticker.
void TestComposeCanvas::stickerLiesOverTheChannels()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runInOwnChild("stickerLiesOverTheChannels"));
        return;
    }
    ShownCanvas shown;
    QVERIFY(shown.start(QStringLiteral("scene-sticker")));
    const QString red = shown.redPicture();
    QVERIFY(!red.isEmpty());
    QVERIFY(shown.addChannel(0, QRectF(100, 60, 320, 180), red, SourceType::Picture));
    QTemporaryDir folder;
    QImage blue(100, 100, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString bluePath = folder.filePath(QStringLiteral("blue.png"));
    QVERIFY(blue.save(bluePath));
    shown.run();
    // In the output's reference frame, over the middle of the red area.
    shown.canvas.addStaticSticker(QStringLiteral("scene-sticker"), QStringLiteral("s"), bluePath, true,
                                  QRect(300, 160, 200, 200), QStringLiteral("0"));
    const auto isBlueAt = [](const QImage &image, const QPoint &point) {
        if (image.isNull() || !image.rect().contains(point))
            return false;
        const QColor colour = image.pixelColor(point);
        return colour.blue() > 200 && colour.red() < 60 && colour.green() < 60;
    };
    QTRY_VERIFY_WITH_TIMEOUT(isBlueAt(shown.preview(), QPoint(400, 260)) && isRedAt(shown.preview(), QPoint(600, 300)),
                             kCanvasTimeoutMs);
}

OCUVI_TEST_CLASS(TestComposeCanvas)
#include "tst_composecanvas.moc"
