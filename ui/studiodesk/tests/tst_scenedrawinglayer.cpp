// Each scene's drawing board over its picture: the layer the canvas merges
// (seed, grabs with the pen cursor, the read from the refresh thread, the
// composed picture and the virtual-camera frame), the board's file in the
// user's cache, and the hub rows that empty the board.
#include "CameraFrameProbe.h"
#include "PictureChecks.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/SceneDrawingLayer.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "studiodesk/UserCacheManager.h"
#include "vyoimage/OpenglImageManager.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "touch/VyoXGesturePoint.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextCursor>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using VyoPainterBase::VyoGraphicsViewBase;

// Handed to runInChild to name the class whose function the child process runs. The compiler
// cannot check the string, so it has to follow a rename of the class.
const char kLayerClass[] = "TestSceneDrawingLayer";
const int kLayerWaitMs = TestSuite::guardMs(20000);

// The view's feed slots, as the grab relay and the canvas reach them.
class FeedProbe : public CSceneShowItemWidget
{
public:
    using CSceneShowItemWidget::CSceneShowItemWidget;
    using CSceneShowItemWidget::slot_getPainterImage;
    using CSceneShowItemWidget::slot_sendPainterImage;
};

// A stroke fed to the board as its drawing gesture's records.
void drawOnBoard(VyoGraphicsViewBase &board, const QPointF &from, const QPointF &to, const QColor &colour,
                 int width = 12)
{
    using namespace VyoPainterBase;
    // Feeds the controller the records directly instead of sending mouse events, so a stroke
    // depends neither on the window nor on the current tool.
    VyoController *controller = board.getBoardScene()->getController();
    // Counts on across calls and boards, so strokes never share an id: the first gets 4001, the
    // second 4002. The same number in the begin, move and end records ties them into one gesture.
    static int number = 0;
    ++number;
    const VyoXUuid itemId(1, 0, 0, quint64(4000 + number));
    OperateDataDraw begin(&board, OperateParams(number), 0);
    VyoXTabletPoint sample(from, 0, QPointF());
    sample.setPressure(1.0);
    begin.setSample(sample);
    // Taking the next top z-value puts a stroke above what is already on the board.
    begin.setItem(ItemTypeTraceLine, itemId, controller->nextTopZValue(), width, colour, {});
    controller->executeOperate(begin);
    const int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        OperateDataDraw move(&board, OperateParams(number), 1);
        // Eight even steps that end exactly on the target: from (100, 100) to (700, 100) they are
        // 75 apart, with the first at x 175 and the last at x 700. The time advances by 5 a step.
        VyoXTabletPoint point(from + (to - from) * step / steps, step * 5, QPointF());
        point.setPressure(1.0);
        move.setSample(point);
        controller->executeOperate(move);
    }
    // The end record carries no sample, since the last move already reached the end point.
    OperateDataDraw end(&board, OperateParams(number), 2);
    controller->executeOperate(end);
}

// Where pixels are not transparent; null for a picture without any.
QRect drawnArea(const QImage &picture)
{
    // One conversion lets the loop read alpha the same way whatever format the picture came in. A
    // null picture has no rows, so the area stays null.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Grows to the smallest rectangle around all visible pixels: (2, 3) and (5, 4) alone give a 4
    // x 2 area at (2, 3).
    QRect area;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Reads the layer the way the canvas does. The picture handed in is a white pixel, so a slot that
// left it untouched would return something neither null nor transparent, and a null result shows
// that the layer gave out none.
QImage queued(FeedProbe &view)
{
    QImage image(QSize(1, 1), QImage::Format_RGBA8888);
    image.fill(Qt::white);
    view.slot_getPainterImage(image);
    return image;
}

// Counts the items on the board. The tests use it to tell whether a file was read, as its strokes
// are the ones they put there.
qint64 itemCount(VyoGraphicsViewBase *board)
{
    return board->getBoardScene()->getDataMngr()->getBlackBoardItemCount();
}

// A board file of that many strokes, as a scene's board writes it.
void writeBoardFile(const QString &path, int strokes)
{
    // A board of its own, without a view or a scene, so writing the file touches no board under
    // test. The strokes lie 60 apart: three of them at y 100, 160 and 220.
    VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    for (int i = 0; i < strokes; ++i)
        drawOnBoard(board, QPointF(100, 100 + 60 * i), QPointF(700, 100 + 60 * i), Qt::blue);
    // The folder may be missing, as some tests remove it, so it is made before saving.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(board.saveFile(path, VyoPainterBase::ShapeSaveFile, false));
}

// Built here from the cache folder, without SceneDrawingLayer, so that a test can compare the
// layer's own path against it.
QString edbFolder()
{
    return UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/edb");
}

} // namespace

// The tests climb from a single scene view, through the scene area that switches between views, to
// the whole page. Those on a view trigger the grabs and saves themselves; those on the area and
// the page rely on switching to do it.
class TestSceneDrawingLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void seedFollowsTheResolution_data();
    void seedFollowsTheResolution();
    void grabs_data();
    void grabs();
    void twoGrabsKeepTheSecond();
    void textBeingWrittenIsRendered_data();
    void textBeingWrittenIsRendered();
    void grabsAfterTheBoardIsGone();
    void refreshThreadReadsWhileGrabsRun();
    void strokeReachesPreviewAndCamera();

    void firstShowWritesOnlyAtTheSave();
    void nothingWrittenWithoutAcceptedScene_data();
    void nothingWrittenWithoutAcceptedScene();
    void readOnceAtTheFirstLoad();
    void strokeSurvivesSwitchesAndRestart();
    void unreadableFileKeptAsideAtTheNextSwitch_data();
    void unreadableFileKeptAsideAtTheNextSwitch();
    void deletingASceneRemovesOnlyItsFile();

    void portraitRoundTripKeepsEveryBoard();
    void clearRequests_data();
    void clearRequests();
    void painterEditingFollowsTheSelection();

private:
    // A view that has loaded the scene (and its board file).
    std::unique_ptr<FeedProbe> loadedView(const QString &sceneId);
    // A view with its canvas on the scene, shown at 1280 x 720.
    std::unique_ptr<FeedProbe> shownView();

    // Replaced by init and not dropped after a test, so the last test's scenes last until
    // cleanupTestCase.
    std::unique_ptr<SceneShowFixture> m_fixture;
};

void TestSceneDrawingLayer::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    // Gives this process its own names for the camera's shared memory. A child process was started
    // with a prefix of its own, which must not be overwritten here.
    if (!TestSuite::inChild())
        qputenv("OCUVI_VCAM_SHM_PREFIX", TestSuite::sharedMemoryPrefix("tstlayer"));
    SettingsDataManager::Instance()->setViewPortrait(false);
}

void TestSceneDrawingLayer::init()
{
    m_fixture.reset(new SceneShowFixture);
    // The flag lives in a singleton and outlasts a test; some rows of grabs leave it set.
    BridgeConnector::getInstance()->setAppPopWindowShown(false);
}

void TestSceneDrawingLayer::cleanupTestCase()
{
    m_fixture.reset();
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
    // POSIX shared memory outlives the process that made it, so the names are removed here. If one
    // was never created, the call fails without harm and its result is ignored.
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

// Sets up the view as the scene area would, but never shows it, which is enough for loading,
// saving and counting. The board's file may arrive after the return, so callers that expect items
// wait for getHasAuthority() first.
std::unique_ptr<FeedProbe> TestSceneDrawingLayer::loadedView(const QString &sceneId)
{
    std::unique_ptr<FeedProbe> view(new FeedProbe);
    SceneData scene;
    EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
    view->setSceneId(sceneId);
    view->createScene_new(scene);
    return view;
}

// Adds a dark grey scene of its own on each call. A grey picture keeps the red checks clear: any
// red found comes from the board. Returns null when the window was not exposed in time, so callers
// verify the pointer.
std::unique_ptr<FeedProbe> TestSceneDrawingLayer::shownView()
{
    std::unique_ptr<FeedProbe> view(new FeedProbe);
    const QString sceneId = m_fixture->addPictureScene(1, Qt::darkGray);
    SceneData scene;
    EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
    view->setSceneId(sceneId);
    view->createScene_new(scene);
    // At this size a board point and a picture pixel have the same numbers, so a stroke drawn at
    // (350, 100) is looked for at (350, 100).
    view->resize(1280, 720);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get(), kLayerWaitMs))
        return nullptr;
    return view;
}

void TestSceneDrawingLayer::seedFollowsTheResolution_data()
{
    QTest::addColumn<int>("resolutionType");
    QTest::addColumn<QSize>("size");
    // Type 1 is the only row with the larger size; types 0 and 2 both end at 1280 x 720.
    QTest::newRow("type 1") << 1 << QSize(1920, 1080);
    QTest::newRow("type 0") << 0 << QSize(1280, 720);
    QTest::newRow("type 2") << 2 << QSize(1280, 720);
}

void TestSceneDrawingLayer::seedFollowsTheResolution()
{
    QFETCH(int, resolutionType);
    QFETCH(QSize, size);
    // As the scene area hands on the stored choice.
    FeedProbe view(nullptr, RecordingFormat::fromStored(resolutionType, 1, false).size());
    // Read before any grab, so this is the picture the layer starts with: full size but wholly
    // transparent. The size check matters here, because drawnArea is null for a null picture as
    // well.
    const QImage seed = queued(view);
    QCOMPARE(seed.size(), size);
    QCOMPARE(seed.format(), QImage::Format_RGBA8888);
    QVERIFY(drawnArea(seed).isNull());
    QVERIFY(view.getPainter());
    // Until a drawing tool is chosen, the mouse has to pass through the board to the canvas
    // beneath it.
    QVERIFY(view.getPainter()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestSceneDrawingLayer::grabs_data()
{
    QTest::addColumn<bool>("strokes");
    // A PaintMode as a plain number, cast back in the test: the rows use 1 for selecting and 2 for
    // the pen.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pointerOver");
    QTest::addColumn<bool>("popup");

    QTest::newRow("empty, selecting") << false << 1 << true << false;
    QTest::newRow("empty, pen over the board") << false << 2 << true << false;
    QTest::newRow("strokes, pen over the board") << true << 2 << true << false;
    QTest::newRow("strokes, pen outside") << true << 2 << false << false;
    QTest::newRow("empty, pen, pop-up open") << false << 2 << true << true;
    QTest::newRow("strokes, pen, pop-up open") << true << 2 << true << true;
}

// The picture is the board's strokes, whatever the tool and wherever the
// pointer: the pen cursor stays on screen and never reaches the outputs.
void TestSceneDrawingLayer::grabs()
{
    QFETCH(bool, strokes);
    QFETCH(int, mode);
    QFETCH(bool, pointerOver);
    QFETCH(bool, popup);
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    VyoGraphicsViewBase *board = view->getPainter();
    // The board has to cover the canvas view exactly, or a stroke would appear in the outputs at
    // another place than on screen.
    QCOMPARE(board->geometry(), view->findChild<QGraphicsView *>(QStringLiteral("sceneCanvasView"))->geometry());
    board->setCurrentPaintMode(VyoPainterBase::PaintMode(mode));
    if (strokes)
        drawOnBoard(*board, QPointF(200, 540), QPointF(900, 540), Qt::red);
    // The outside position keeps the same x but lies 40 pixels below the board's lower edge.
    const QPoint pointer = pointerOver ? QPoint(300, 200) : QPoint(300, board->height() + 40);
    QCursor::setPos(board->mapToGlobal(pointer));
    // The window system may move the pointer later than setPos returns, so the test waits until
    // the position reads back.
    QTRY_COMPARE_WITH_TIMEOUT(board->mapFromGlobal(QCursor::pos()), pointer, kLayerWaitMs);
    BridgeConnector::getInstance()->setAppPopWindowShown(popup);
    // repaint() paints at once, where update() would wait for the event loop, so the board is up
    // to date before the grab.
    board->viewport()->repaint();

    view->slot_sendPainterImage();
    const QImage grabbed = queued(*view);
    // Only the strokes column decides the result. An empty board gives a null picture, not a
    // transparent one, so there is nothing to merge over the scene.
    QCOMPARE(!grabbed.isNull(), strokes);
    if (!strokes)
        return;
    QCOMPARE(grabbed.size(), board->size());
    QVERIFY(isRedAt(grabbed, QPoint(450, 540)));
    // The square the pen cursor would fill, found by moving back from the pointer by its hot spot.
    // The stroke at y 540 is far from a pointer at y 200, so any visible pixel here would be the
    // cursor. Parts of the square beyond the picture come back from copy() transparent.
    const QRect cursorArea(pointer - SceneDrawingLayer::kPenCursorHotSpot, QSize(24, 24));
    QVERIFY(drawnArea(grabbed.copy(cursorArea)).isNull());
}

void TestSceneDrawingLayer::twoGrabsKeepTheSecond()
{
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    VyoGraphicsViewBase *board = view->getPainter();
    // The board is still empty, so this grab queues a null picture. The grab after the stroke has
    // to replace it, and not wait behind it.
    view->slot_sendPainterImage();
    QVERIFY(queued(*view).isNull());
    drawOnBoard(*board, QPointF(100, 100), QPointF(600, 100), Qt::red);
    board->viewport()->repaint();
    view->slot_sendPainterImage();
    const QImage second = queued(*view);
    QVERIFY(isRedAt(second, QPoint(350, 100)));
    QImage image;
    // The composed scene has to use the newest picture too, not just hand it to a reader that
    // asks.
    view->grabSceneImage(image);
    QVERIFY(isRedAt(image, QPoint(350, 100)));

    // The queue holds one picture at every step, the newest.
    SceneDrawingLayer layer;
    layer.seed(QSize(1280, 720));
    // The seed counts as one. Were the pictures lined up, the two grabs below would make three;
    // the count has to stay at one.
    QCOMPARE(layer.queuedCount(), 1);
    drawOnBoard(*board, QPointF(100, 200), QPointF(600, 200), Qt::red);
    // The board learns of its change on the event loop's next pass.
    QCoreApplication::processEvents();
    board->viewport()->repaint();
    layer.grab(board);
    layer.grab(board);
    QCOMPARE(layer.queuedCount(), 1);
    layer.newest(image);
    QVERIFY(isRedAt(image, QPoint(350, 200)));
}

void TestSceneDrawingLayer::textBeingWrittenIsRendered_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stroke");
    QTest::newRow("a text") << 600.0 << QStringLiteral("Hello board") << false;
    // Opens the box 50 from the right edge of a 1280 wide board, less than the text needs on one
    // line.
    QTest::newRow("a text near the right edge") << 1230.0 << QStringLiteral("Text near the right edge") << false;
    QTest::newRow("a text beside a stroke") << 600.0 << QStringLiteral("Hello board") << true;
}

// An empty text box just opened reaches no output, on an empty board or
// beside a stroke (the layer stays as it was); the first character typed makes the text an item of the board, and the layer,
// near the board's right edge too, where it wraps inside the picture instead
// of running off it.
void TestSceneDrawingLayer::textBeingWrittenIsRendered()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QFETCH(bool, stroke);
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    VyoGraphicsViewBase *board = view->getPainter();
    // Stays null in the rows without a stroke, which is just what an empty board queues. One
    // comparison below therefore covers both cases: null against null, or the earlier picture
    // pixel for pixel.
    QImage before;
    if (stroke) {
        drawOnBoard(*board, QPointF(100, 100), QPointF(600, 100), Qt::red);
        QCoreApplication::processEvents();
        board->viewport()->repaint();
        view->slot_sendPainterImage();
        before = queued(*view);
        QVERIFY(isRedAt(before, QPoint(350, 100)));
    }
    board->setCurrentPaintMode(VyoPainterBase::PaintModeText);
    // The gesture takes a global position, so the board point goes through the view and its
    // viewport to the screen.
    const QPointF global = board->viewport()->mapToGlobal(board->mapFromScene(QPointF(x, 400)));
    // A start and an end at the same point make a tap, which opens a text box in text mode.
    for (auto status : {VyoXGesturePoint::Start, VyoXGesturePoint::End})
        board->drawGeometry(VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status,
                                             VyoXGesturePoint::Normal));
    QVERIFY(board->isEditingText());
    // The open box does not count as content until something is typed, so the board is empty
    // unless it has the stroke.
    QCOMPARE(board->isEmptyData(), !stroke);
    QCoreApplication::processEvents();
    board->viewport()->repaint();
    view->slot_sendPainterImage();
    QCOMPARE(queued(*view), before);

    // A graphics view passes keys on to the item that has the focus, so the editor needs it before
    // the keys are sent to the viewport.
    board->getInputMngr()->getTextEdit()->setFocus();
    QTest::keyClicks(board->viewport(), text);
    QTRY_VERIFY_WITH_TIMEOUT(!board->isEmptyData(), kLayerWaitMs);
    board->viewport()->repaint();
    view->slot_sendPainterImage();
    const QImage grabbed = queued(*view);
    QCOMPARE(grabbed.size(), board->size());
    QVERIFY(!drawnArea(grabbed).isNull());
    // The box, frame and all, lies on the board where it was opened.
    const QPointer<VyoPainterBase::VyoTextEdit> editor = board->getInputMngr()->getTextEdit();
    const QRectF box = editor->sceneBoundingRect();
    // Half a unit of slack for rounding: on the 1280 wide board the box may end at 1280.5 at most.
    // The next check rules out a box that fits merely because it moved away from where it was
    // opened.
    QVERIFY2(box.right() <= board->sceneRect().right() + 0.5, qPrintable(QString::number(box.right())));
    QVERIFY(box.contains(QPointF(x, 400)));
    // Ends the text editing before the view is destroyed.
    board->clearOperation();
}

// Requests that come once the board is gone change nothing: the layer keeps
// its last picture.
void TestSceneDrawingLayer::grabsAfterTheBoardIsGone()
{
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    drawOnBoard(*view->getPainter(), QPointF(100, 100), QPointF(600, 100), Qt::red);
    QCoreApplication::processEvents();
    view->getPainter()->viewport()->repaint();
    view->slot_sendPainterImage();
    QVERIFY(isRedAt(queued(*view), QPoint(350, 100)));

    // Deletes the board while its view lives on. The view has to notice, which the null
    // getPainter() shows, as the grab after it would otherwise reach a dead object.
    delete view->getPainter();
    QVERIFY(!view->getPainter());
    view->slot_sendPainterImage();
    // The canvas's own ticks ask for grabs meanwhile.
    QTest::qWait(200);
    QVERIFY(isRedAt(queued(*view), QPoint(350, 100)));
    QImage image;
    // The composed picture draws on the same kept layer, so the stroke stays in it as well.
    view->grabSceneImage(image);
    QVERIFY(isRedAt(image, QPoint(350, 100)));
}

// The canvas reads the layer on its refresh thread while the interface
// thread grabs (the thread sanitizer's run checks the two for races).
void TestSceneDrawingLayer::refreshThreadReadsWhileGrabsRun()
{
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    VyoGraphicsViewBase *board = view->getPainter();
    drawOnBoard(*board, QPointF(100, 300), QPointF(600, 300), Qt::red);
    board->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> redReads{0};
    // The lambda captures locals by reference, so the thread has to finish before this function
    // returns. It calls the read slot alone; the board is a widget and stays with the interface
    // thread.
    QThread *reader = QThread::create([&] {
        while (!stop.load()) {
            QImage image;
            view->slot_getPainterImage(image);
            // Reading every pixel the way the merge does.
            if (!image.isNull() && isRedAt(image, QPoint(350, 300)))
                ++redReads;
            ++reads;
        }
    });
    reader->start();
    // At least 40 grabs, and more until the reader has had five turns. If the thread starts late
    // and has read twice after 40 grabs, the loop goes on, so the two really do overlap.
    for (int grab = 0; grab < 40 || reads.load() < 5; ++grab) {
        board->viewport()->repaint();
        view->slot_sendPainterImage();
        QCoreApplication::processEvents();
    }
    // The order matters: the flag ends the reader's loop, wait() sees the thread out, and only a
    // finished QThread may be deleted.
    stop = true;
    QVERIFY(reader->wait(kLayerWaitMs));
    delete reader;
    // Asks for some red reads and not for all, since the first ones may come before the first grab
    // and still get the seed.
    QVERIFY(redReads.load() > 0);
}

// The real canvas and engine: a red stroke on the board shows in the
// preview on screen and in the frame the camera reader gets.
void TestSceneDrawingLayer::strokeReachesPreviewAndCamera()
{
    // The parent runs this same function in a child process, checks its result and returns. In the
    // child inChild() is true, so the part below runs there and the canvas, engine and camera stay
    // out of the parent.
    if (!TestSuite::inChild()) {
        // Adding to the parent's own prefix keeps the child's shared memory names apart from the
        // parent's.
        const QString prefix =
            QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstlayer")) + QStringLiteral("child_");
        QVERIFY_CHILD(TestSuite::runInChild(kLayerClass, "strokeReachesPreviewAndCamera",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    // Stored before the view is made. Resolution type 0 means 1280 x 720, so the point checked
    // below is the same pixel in the layer, the preview and the camera frame.
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(0);
    std::unique_ptr<FeedProbe> view = shownView();
    QVERIFY(view);
    OcuviGraphics::VyoGraphicsScene *canvas = view->canvas();
    QVERIFY(canvas->showPixmapItem());
    drawOnBoard(*view->getPainter(), QPointF(200, 400), QPointF(1000, 400), Qt::red, 24);
    // Nothing here calls slot_sendPainterImage: the canvas's own refresh has to fetch the stroke,
    // which is why the checks poll.
    view->getPainter()->viewport()->update();
    const QPoint onStroke(600, 400);
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(queued(*view), onStroke), kLayerWaitMs);
    // The merged preview leaves the layer out: the board shows over it.
    QTRY_VERIFY_WITH_TIMEOUT(!canvas->showPixmapItem()->currentImage().isNull(), kLayerWaitMs);
    QVERIFY(!isRedAt(canvas->showPixmapItem()->currentImage(), onStroke));
    // Grabbing the widget renders its children too, so the board shows over the merged preview as
    // it does on screen.
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(view->grab().toImage(), onStroke), kLayerWaitMs);

    CameraFrameProbe camera(6);
    QTRY_VERIFY_WITH_TIMEOUT(camera.showsRedAt(onStroke), kLayerWaitMs);
    // The canvas stops refreshing before the view and its board are destroyed at the end of the
    // function.
    canvas->stopRefreshTimer();
}

// No file: an empty layer and nothing written; the first save makes the
// missing folder and writes the board; a save after clearing writes the
// empty board over it.
void TestSceneDrawingLayer::firstShowWritesOnlyAtTheSave()
{
    // Starting without the folder makes any write visible: if loading a scene created even an
    // empty folder, the check below would find it.
    QDir(edbFolder()).removeRecursively();
    const QString sceneId = m_fixture->addPictureScene(1, Qt::darkGray);
    std::unique_ptr<FeedProbe> view = loadedView(sceneId);
    QCOMPARE(itemCount(view->getPainter()), 0);
    QVERIFY(!QFileInfo::exists(edbFolder()));

    drawOnBoard(*view->getPainter(), QPointF(100, 100), QPointF(500, 100), Qt::red);
    view->savePainterInfo();
    const QString path = SceneDrawingLayer::filePath(sceneId);
    // Spelled out from the folder and the id, so a change in how the file is named, which would
    // lose stored drawings, fails here.
    QCOMPARE(path, edbFolder() + QLatin1Char('/') + sceneId + QStringLiteral(".edb"));
    QVERIFY(QFileInfo::exists(path));
    std::unique_ptr<FeedProbe> reread = loadedView(sceneId);
    // The file is read in the background, so the count is taken together with getHasAuthority(),
    // which turns true when loading has ended.
    QTRY_VERIFY_WITH_TIMEOUT(reread->getPainter()->getHasAuthority() && itemCount(reread->getPainter()) == 1,
                             kLayerWaitMs);

    // An emptied board replaces the stored drawing.
    emit BridgeConnector::getInstance()->signalNeedClearCurrentPainter(sceneId);
    // Checked without a wait: the signal is emitted on the board's own thread and the board is
    // emptied before emit returns.
    QCOMPARE(itemCount(view->getPainter()), 0);
    view->savePainterInfo();
    std::unique_ptr<FeedProbe> emptied = loadedView(sceneId);
    QTRY_VERIFY_WITH_TIMEOUT(emptied->getPainter()->getHasAuthority(), kLayerWaitMs);
    // An item count of zero is also what a late load would show at first, so leftover strokes get
    // a moment to appear.
    QTest::qWait(50);
    QCOMPARE(itemCount(emptied->getPainter()), 0);
}

void TestSceneDrawingLayer::nothingWrittenWithoutAcceptedScene_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("sceneId");
    QTest::newRow("no scene loaded") << false << QString();
    // Joined to the folder this id climbs out of it: edb/../escape.edb is escape.edb in the cache
    // folder itself.
    QTest::newRow("path outside the folder") << true << QStringLiteral("../escape");
    QTest::newRow("not a store id") << true << QStringLiteral("scene-7");
}

// A save before a scene is loaded, or for an id that fails the path check,
// writes nothing; a file named by a refused id is not read.
void TestSceneDrawingLayer::nothingWrittenWithoutAcceptedScene()
{
    QFETCH(bool, loaded);
    QFETCH(QString, sceneId);
    QDir(edbFolder()).removeRecursively();
    // The folder has to exist even for the id that climbs out of it, since a path through edb/..
    // resolves only when edb is there.
    QDir().mkpath(edbFolder());
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    // Plants a board with one stroke just where the refused id points. If the view read it, the
    // item count would be 1 and not 0.
    if (!sceneId.isEmpty())
        writeBoardFile(QStringLiteral("%1/edb/%2.edb").arg(cache, sceneId), 1);
    // Taken after the planted file is in place, and over both folders, so a file written inside or
    // one level up would change the list. It compares names, not contents.
    const QStringList before = QDir(cache).entryList(QDir::Files) + QDir(edbFolder()).entryList(QDir::Files);

    FeedProbe view;
    if (loaded) {
        // Made by hand instead of fetched, as the store holds no scene with such an id.
        SceneData scene;
        scene.sceneId = sceneId;
        view.createScene_new(scene);
    }
    QTest::qWait(50);
    QCOMPARE(itemCount(view.getPainter()), 0);
    drawOnBoard(*view.getPainter(), QPointF(100, 100), QPointF(500, 100), Qt::red);
    view.savePainterInfo();
    QCOMPARE(QDir(cache).entryList(QDir::Files) + QDir(edbFolder()).entryList(QDir::Files), before);
    // This file lies outside the edb folder, so removing that folder would leave it behind. In the
    // rows that never made it the call does nothing.
    QFile::remove(QStringLiteral("%1/escape.edb").arg(cache));
}

void TestSceneDrawingLayer::readOnceAtTheFirstLoad()
{
    const QString sceneId = m_fixture->addPictureScene(1, Qt::darkGray);
    const QString path = SceneDrawingLayer::filePath(sceneId);
    writeBoardFile(path, 1);
    std::unique_ptr<FeedProbe> view = loadedView(sceneId);
    VyoGraphicsViewBase *board = view->getPainter();
    QTRY_VERIFY_WITH_TIMEOUT(board->getHasAuthority() && itemCount(board) == 1, kLayerWaitMs);

    // The file now holds three strokes and the board one. Loading the same scene again must leave
    // the count at 1, since reading anew would replace strokes drawn since the last save.
    writeBoardFile(path, 3);
    SceneData scene;
    EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
    view->createScene_new(scene);
    QTest::qWait(100);
    QCOMPARE(itemCount(board), 1);
}

void TestSceneDrawingLayer::strokeSurvivesSwitchesAndRestart()
{
    const QString sceneA = m_fixture->addPictureScene(1, Qt::darkGray);
    const QString sceneB = m_fixture->addPictureScene(1, Qt::darkBlue);
    {
        // The inner scope stands for one run of the program: its boards are destroyed at the
        // closing brace, so the second area can get the stroke only from the file.
        CSceneShowWidget area;
        area.switchToShowItemByID(sceneA);
        VyoGraphicsViewBase *boardA = area.getCurrentPainter();
        QVERIFY(boardA);
        drawOnBoard(*boardA, QPointF(100, 100), QPointF(500, 100), Qt::red);
        area.switchToShowItemByID(sceneB);
        QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), sceneB, kLayerWaitMs);
        // Scenes have separate boards, and going back must bring the same object with its stroke,
        // not a new one read from the file.
        QVERIFY(area.getCurrentPainter() != boardA);
        area.switchToShowItemByID(sceneA);
        QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), sceneA, kLayerWaitMs);
        QCOMPARE(area.getCurrentPainter(), boardA);
        QCOMPARE(itemCount(boardA), 1);
        // What the page does before it restarts the program.
        area.saveAllPainterInfo();
    }
    CSceneShowWidget restarted;
    restarted.switchToShowItemByID(sceneA);
    VyoGraphicsViewBase *board = restarted.getCurrentPainter();
    QVERIFY(board);
    QTRY_VERIFY_WITH_TIMEOUT(board->getHasAuthority() && itemCount(board) == 1, kLayerWaitMs);
}

void TestSceneDrawingLayer::unreadableFileKeptAsideAtTheNextSwitch_data()
{
    QTest::addColumn<QString>("stands");
    QTest::newRow("a damaged file") << QStringLiteral("garbage");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
}

// The board keeps a file it could not read aside before its next save
// replaces it; the scene opens at once with what could be read, and the
// presenter is told. A FIFO or device in the file's place never holds the
// window.
void TestSceneDrawingLayer::unreadableFileKeptAsideAtTheNextSwitch()
{
    QFETCH(QString, stands);
    const QString sceneA = m_fixture->addPictureScene(1, Qt::darkGray);
    const QString sceneB = m_fixture->addPictureScene(1, Qt::darkBlue);
    const QString path = SceneDrawingLayer::filePath(sceneA);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray garbage = QByteArray(300, '\x7f') + QByteArray("no board at all");
    if (stands == QLatin1String("fifo")) {
        // Opening a FIFO to read waits until something opens it to write, and nothing here does,
        // so a loader that simply opened it would hang.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (stands == QLatin1String("zero")) {
        // /dev/zero never reaches an end, so a loader that read until the end of the file would
        // not return.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    // Set up before the scene is opened, so the tip shown during loading is counted. One is
    // expected, not one for each attempt.
    QSignalSpy tips(BridgeConnector::getInstance(), &BridgeConnector::signal_showTipMsg);
    CSceneShowWidget area;
    area.switchToShowItemByID(sceneA);
    VyoGraphicsViewBase *board = area.getCurrentPainter();
    // The board is released for use although nothing could be read, so the presenter can draw on
    // an empty one.
    QTRY_VERIFY_WITH_TIMEOUT(board->getHasAuthority(), kLayerWaitMs);
    QCOMPARE(itemCount(board), 0);
    QCOMPARE(tips.size(), 1);
    // Leaving the scene saves its board. No save is called for here: the switch itself has to move
    // the unreadable file aside and then write the new one.
    area.switchToShowItemByID(sceneB);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), sceneB, kLayerWaitMs);

    const QString kept = path + QStringLiteral(".broken");
    const QFileInfo keptInfo(kept);
    if (stands == QLatin1String("garbage")) {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    } else if (stands == QLatin1String("zero")) {
        // The link itself was moved, still pointing at the device; its content was not copied.
        QCOMPARE(keptInfo.symLinkTarget(), QStringLiteral("/dev/zero"));
    } else {
        // A FIFO exists but is neither a file nor a folder. Its type is checked without opening
        // it, which would block.
        QVERIFY(keptInfo.exists() && !keptInfo.isFile() && !keptInfo.isDir());
    }
    // The scene's own file is a board again.
    QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    QVERIFY(QFile::remove(kept));
}

void TestSceneDrawingLayer::deletingASceneRemovesOnlyItsFile()
{
    const QString sceneA = m_fixture->addPictureScene(1, Qt::darkGray);
    const QString sceneB = m_fixture->addPictureScene(1, Qt::darkBlue);
    CSceneShowWidget area;
    area.switchToShowItemByID(sceneA);
    area.switchToShowItemByID(sceneB);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), sceneB, kLayerWaitMs);
    // Both files have to be there before the deletion, or the check that one is gone would prove
    // nothing.
    area.saveAllPainterInfo();
    QVERIFY(QFileInfo::exists(SceneDrawingLayer::filePath(sceneA)));
    QVERIFY(QFileInfo::exists(SceneDrawingLayer::filePath(sceneB)));

    area.slot_DeleteScene(sceneA);
    QVERIFY(!QFileInfo::exists(SceneDrawingLayer::filePath(sceneA)));
    QVERIFY(QFileInfo::exists(SceneDrawingLayer::filePath(sceneB)));
}

// The page's orientation button, to portrait and back, leaves the strokes
// of the shown scene's board and of the scene shown before.
void TestSceneDrawingLayer::portraitRoundTripKeepsEveryBoard()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const bool newSurface = settings->isNewSurface();
    // Restores the settings however the function ends, including a failed check that returns
    // early. Declared before the page, it runs after the page has been destroyed.
    const auto restore = qScopeGuard([settings, newSurface] {
        settings->setNewSurface(newSurface);
        settings->setViewPortrait(false);
    });
    // Set before the page is built, because the page is made from the settings it finds.
    settings->setNewSurface(true);
    MainHandleUI page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, kLayerWaitMs));
    auto *area = page.findChild<CSceneShowWidget *>();
    auto *orientation = page.findChild<QPushButton *>(QStringLiteral("viewOrientationButton"));
    QVERIFY(area && orientation);
    const QString sceneA = m_fixture->addPictureScene(1, Qt::darkGray);
    const QString sceneB = m_fixture->addPictureScene(1, Qt::darkBlue);
    QHash<QString, VyoGraphicsViewBase *> boards;
    for (const QString &sceneId : {sceneA, sceneB}) {
        area->switchToShowItemByID(sceneId);
        QTRY_COMPARE_WITH_TIMEOUT(area->getCurrentSceneId(), sceneId, kLayerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(area->getCurrentPainter(), kLayerWaitMs);
        // The pointers are kept across the round trip on purpose: the counts below are read
        // through them, so the boards must survive it as the same objects.
        boards.insert(sceneId, area->getCurrentPainter());
        drawOnBoard(*boards.value(sceneId), QPointF(100, 100), QPointF(500, 100), Qt::red);
        drawOnBoard(*boards.value(sceneId), QPointF(100, 300), QPointF(500, 300), Qt::red);
    }

    orientation->click();
    QVERIFY(page.isViewPortrait());
    orientation->click();
    QVERIFY(!page.isViewPortrait());
    QCOMPARE(itemCount(boards.value(sceneB)), 2);
    // Scene A was not shown during the round trip. Its board is counted before the switch back to
    // it, so a reload from the file could not hide a loss.
    QCOMPARE(itemCount(boards.value(sceneA)), 2);
    area->switchToShowItemByID(sceneA);
    QTRY_COMPARE_WITH_TIMEOUT(area->getCurrentSceneId(), sceneA, kLayerWaitMs);
    QCOMPARE(itemCount(area->getCurrentPainter()), 2);
}

void TestSceneDrawingLayer::clearRequests_data()
{
    QTest::addColumn<bool>("thisScene");
    QTest::addColumn<int>("mode");
    QTest::newRow("another scene") << false << int(VyoPainterBase::PaintModeDraw);
    QTest::newRow("this scene, writing text") << true << int(VyoPainterBase::PaintModeText);
    QTest::newRow("this scene, drawing") << true << int(VyoPainterBase::PaintModeDraw);
}

// A clear for this scene deletes in pen mode and gives the board its mode
// back; one for another scene leaves the board alone.
void TestSceneDrawingLayer::clearRequests()
{
    QFETCH(bool, thisScene);
    QFETCH(int, mode);
    std::unique_ptr<FeedProbe> view = loadedView(m_fixture->addPictureScene(1, Qt::darkGray));
    VyoGraphicsViewBase *board = view->getPainter();
    drawOnBoard(*board, QPointF(100, 100), QPointF(500, 100), Qt::red);
    board->setCurrentPaintMode(VyoPainterBase::PaintMode(mode));
    // Connected after the mode was set, so it counts the changes made by the clear alone.
    QSignalSpy modes(board, &VyoGraphicsViewBase::currentPaintModeChange);

    // Without the board's own id a newly created one is sent, which belongs to no scene that is
    // open.
    emit BridgeConnector::getInstance()->signalNeedClearCurrentPainter(thisScene ? view->getSceneId()
                                                                                 : ScenarioIds::create());
    QCOMPARE(itemCount(board), thisScene ? 0 : 1);
    QCOMPARE(board->getCurrentPaintMode(), VyoPainterBase::PaintMode(mode));
    // Two changes mean into pen mode and back, as in the text row. A board already in pen mode has
    // nothing to change, and a clear for another scene does not touch the mode, so both give 0.
    QCOMPARE(modes.count(), thisScene && mode != VyoPainterBase::PaintModeDraw ? 2 : 0);
}

// The page leaves keys to the current scene's board while it holds a
// selection or edits a text.
void TestSceneDrawingLayer::painterEditingFollowsTheSelection()
{
    MainHandleUI page;
    // Asked before the page is shown or a scene chosen, when there may be no board at all; the
    // answer has to be no.
    QVERIFY(!page.isPainterEditing());
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, kLayerWaitMs));
    auto *area = page.findChild<CSceneShowWidget *>();
    QVERIFY(area);
    area->switchToShowItemByID(m_fixture->addPictureScene(1, Qt::darkGray));
    QTRY_VERIFY_WITH_TIMEOUT(area->getCurrentPainter(), kLayerWaitMs);
    VyoGraphicsViewBase *board = area->getCurrentPainter();
    // A board that is there but has neither a selection nor an open text leaves the keys to the
    // page.
    QVERIFY(!page.isPainterEditing());

    board->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
    drawOnBoard(*board, QPointF(100, 100), QPointF(500, 100), Qt::red);
    board->slotSelectAll();
    QCOMPARE(board->getSelectedItemCount(), 1);
    QVERIFY(page.isPainterEditing());
    board->clearSelectedItems();
    // The stroke is still on the board; it is the selection that decides, not the content.
    QVERIFY(!page.isPainterEditing());

    // A text being written keeps the keys too; its editor shows the prompt.
    board->setCurrentPaintMode(VyoPainterBase::PaintModeText);
    const QPointF at(600, 400);
    const QPointF global = board->viewport()->mapToGlobal(board->mapFromScene(at));
    for (auto status : {VyoXGesturePoint::Start, VyoXGesturePoint::End})
        board->drawGeometry(VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status,
                                             VyoXGesturePoint::Normal));
    QVERIFY(board->isEditingText());
    QVERIFY(page.isPainterEditing());
    QCOMPARE(board->getInputMngr()->getTextEdit()->getTextPrompt(), QStringLiteral("Input text"));
    board->clearOperation();
    // Ending the text gives the keys back to the page, although the board is still in text mode as
    // far as this test set it.
    QVERIFY(!page.isPainterEditing());
    board->clearAll(false);
}

OCUVI_TEST_CLASS(TestSceneDrawingLayer)
#include "tst_scenedrawinglayer.moc"
