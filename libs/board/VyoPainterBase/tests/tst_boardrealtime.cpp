#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "touch/VyoXGesturePoint.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QGraphicsRectItem>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace VyoPainterBase;

namespace {

// Opaque pixels of the picture: what the board drew into its layer.
int layerOpaquePixels(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

void drawLayerStroke(TestBoard &board, int number, qreal y)
{
    board.begin(number, ItemTypeTraceLine, QPointF(100, y), 0, 0, VyoXUuid(1, 0, 0, quint64(1900 + number)));
    board.move(number, QPointF(600, y));
    board.end(number);
}

// Shown on the test display at its page size, painted once.
void showLayerPainted(VyoGraphicsViewBase &view)
{
    view.resize(640, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestSuite::guardMs(5000)));
    view.viewport()->repaint();
}

// Pieces of a stroke painted apart shade its edges a few levels apart from
// the stroke painted whole.
const int kEdgeShades = 48;

// Pixels of the two pictures further apart than edge shades, as shown:
// premultiplied, so that no colour counts where nothing covers.
int differingPixels(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return one.width() * one.height();
    const QImage a = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int apart = std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                        std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            count += apart > kEdgeShades ? 1 : 0;
        }
    }
    return count;
}

// What the display shows of the board's viewport: the window system's
// pixels, not a fresh paint.
QImage onScreen(VyoGraphicsViewBase &view)
{
    QCoreApplication::processEvents();
    QWidget *window = view.window();
    const QPoint at = view.viewport()->mapTo(window, QPoint(0, 0));
    const QSize size = view.viewport()->size();
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), size.width(), size.height()).toImage();
}

// The board painted whole over its viewport's background, as the display
// would show it, at the screen's pixel ratio.
QImage paintedWhole(VyoGraphicsViewBase &view)
{
    const qreal ratio = view.viewport()->devicePixelRatioF();
    QImage whole(view.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(ratio);
    whole.fill(view.viewport()->palette().color(view.viewport()->backgroundRole()));
    QPainter painter(&whole);
    view.render(&painter, QRectF(view.viewport()->rect()), view.viewport()->rect(), Qt::KeepAspectRatio);
    painter.end();
    return whole;
}

// A rectangle beneath the strokes that counts its paints into pictures.
class CountedRect : public QGraphicsRectItem
{
public:
    explicit CountedRect(const QRectF &rect) : QGraphicsRectItem(rect)
    {
        setPen(Qt::NoPen);
        setBrush(QColor(40, 160, 90));
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        if (painter->device()->devType() == QInternal::Image)
            ++paints;
        // As the board's own items paint.
        painter->setRenderHint(QPainter::Antialiasing);
        QGraphicsRectItem::paint(painter, option, widget);
    }
    int paints = 0;
};

void penAt(VyoGraphicsViewBase &view, const QPointF &scene, VyoXGesturePoint::PointStatus status, quint64 finger = 1)
{
    const QPointF global = view.viewport()->mapToGlobal(view.mapFromScene(scene));
    VyoXGesturePoint point(finger, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
    point.setDeviceType(finger == 1 ? VyoXGesturePoint::Mouse : VyoXGesturePoint::Touch);
    view.drawGeometry(point);
    QCoreApplication::processEvents();
}

} // namespace

// The board's picture for a host's layer: rendered at most once per paint,
// only when the board itself changed, on the interface thread only.
class TestBoardRealTime : public QObject
{
    Q_OBJECT

private slots:
    void rendersOncePerPaint();
    void hiddenBoardStillGivesItsPicture();
    void otherThreadsGetTheNewestWithoutRendering();
    void changedAreasRepaintToTheWholeBoard();
    void penStrokeRepaintsAloneUntilSomethingElseChanges_data();
    void penStrokeRepaintsAloneUntilSomethingElseChanges();
    void twoFingersDrawTogetherOverTheBoard();
    void finishedStrokeLeavesNoKinkBehind();
    void strokeBeingDrawnShowsAsPaintedWhole_data();
    void strokeBeingDrawnShowsAsPaintedWhole();
    void strokeOnAScaledScreenShowsAsPaintedWhole();
};

void TestBoardRealTime::rendersOncePerPaint()
{
    TestBoard board;
    QVERIFY(board.view().getRealTimeImage().isNull());
    showLayerPainted(board.view());
    drawLayerStroke(board, 1, 100);
    board.view().viewport()->repaint();

    const QImage first = board.view().getRealTimeImage();
    QCOMPARE(first.size(), board.view().size());
    QCOMPARE(first.format(), QImage::Format_ARGB32);
    QVERIFY(layerOpaquePixels(first) > 0);
    QCOMPARE(qAlpha(first.pixel(5, 5)), 0);
    // No paint in between: the same pixels, nothing rendered.
    QCOMPARE(board.view().getRealTimeImage().cacheKey(), first.cacheKey());

    // A repaint from outside (the host's picture beneath the overlay) leaves
    // an unchanged board alone; its own new stroke renders it again.
    QCoreApplication::processEvents();
    const QImage settled = board.view().getRealTimeImage();
    board.view().viewport()->repaint();
    board.view().update();
    QCoreApplication::processEvents();
    QCOMPARE(board.view().getRealTimeImage().cacheKey(), settled.cacheKey());
    drawLayerStroke(board, 2, 200);
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getRealTimeImage().cacheKey() != settled.cacheKey(),
                             TestSuite::guardMs(5000));
    const QImage painted = board.view().getRealTimeImage();
    QVERIFY(layerOpaquePixels(painted) > layerOpaquePixels(first));

    board.view().resize(320, 180);
    QCoreApplication::processEvents();
    const QImage resized = board.view().getRealTimeImage();
    QVERIFY(resized.cacheKey() != painted.cacheKey());
    QCOMPARE(resized.size(), QSize(320, 180));

    board.view().clearAll(false);
    const QImage cleared = board.view().getRealTimeImage();
    QVERIFY(cleared.cacheKey() != resized.cacheKey());
    QCOMPARE(layerOpaquePixels(cleared), 0);
}

void TestBoardRealTime::hiddenBoardStillGivesItsPicture()
{
    TestBoard board;
    board.view().setIsDisplay(false);
    board.view().setStyleSheet(QStringLiteral("background:transparent;"));
    showLayerPainted(board.view());
    drawLayerStroke(board, 1, 200);
    board.view().viewport()->repaint();

    QVERIFY(layerOpaquePixels(board.view().getRealTimeImage()) > 0);
    const QImage onScreen = board.view().viewport()->grab().toImage();
    QCOMPARE(layerOpaquePixels(onScreen), 0);

    board.view().setIsDisplay(true);
    board.view().viewport()->repaint();
    QVERIFY(layerOpaquePixels(board.view().viewport()->grab().toImage()) > 0);
}

void TestBoardRealTime::otherThreadsGetTheNewestWithoutRendering()
{
    TestBoard board;
    showLayerPainted(board.view());
    const QImage rendered = board.view().getRealTimeImage();
    QVERIFY(!rendered.isNull());
    drawLayerStroke(board, 1, 300);
    QCoreApplication::processEvents();

    QImage fromThread;
    QThread *reader = QThread::create([&] { fromThread = board.view().getRealTimeImage(); });
    reader->start();
    QVERIFY(reader->wait(TestSuite::guardMs(10000)));
    delete reader;
    // The newest made, not a new rendering: the stroke appears at the next
    // request on the board's own thread.
    QCOMPARE(fromThread.cacheKey(), rendered.cacheKey());
    const QImage next = board.view().getRealTimeImage();
    QVERIFY(next.cacheKey() != rendered.cacheKey());
    QVERIFY(layerOpaquePixels(next) > layerOpaquePixels(rendered));
}

// A change repaints only its area over the last picture: what comes out is
// the board a whole render gives, where strokes came, moved and went, and a
// picture handed out before keeps its pixels.
void TestBoardRealTime::changedAreasRepaintToTheWholeBoard()
{
    TestBoard board;
    showLayerPainted(board.view());
    drawLayerStroke(board, 1, 100);
    QCoreApplication::processEvents();
    const QImage handedOut = board.view().getRealTimeImage();
    const QImage handedOutPixels = handedOut.copy();
    QGraphicsItem *first = board.item(VyoXUuid(1, 0, 0, 1901))->getGraphicsItem();
    QVERIFY(first);

    const QVector<std::function<void()>> changes{
        [&] { drawLayerStroke(board, 2, 250); },
        [&] { first->moveBy(40, 60); },
        [&] { first->setVisible(false); },
        [&] { drawLayerStroke(board, 3, 20); },
    };
    QImage newest = handedOut;
    for (const std::function<void()> &change : changes) {
        change();
        QCoreApplication::processEvents();
        const QImage next = board.view().getRealTimeImage();
        QVERIFY(next.cacheKey() != newest.cacheKey());
        QVERIFY(next != newest);
        newest = next;
    }
    QCOMPARE(handedOut, handedOutPixels);
    board.view().setIsDisplay(false);
    board.view().setIsDisplay(true);
    const QImage whole = board.view().getRealTimeImage();
    QVERIFY(whole.cacheKey() != newest.cacheKey());
    QCOMPARE(newest, whole);
}

void TestBoardRealTime::penStrokeRepaintsAloneUntilSomethingElseChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QSize>("size");
    QTest::newRow("nothing else") << 0 << QSize(640, 360);
    QTest::newRow("nothing else, at a studio's scale") << 0 << QSize(931, 523);
    QTest::newRow("another board's stroke under the pen") << 1 << QSize(640, 360);
    QTest::newRow("an item under the pen hidden") << 2 << QSize(640, 360);
    QTest::newRow("an item under the pen moved") << 3 << QSize(640, 360);
    QTest::newRow("an item under the pen moved, at a studio's scale") << 3 << QSize(1000, 600);
}

// While the pen draws stroke after stroke and nothing else changes, the
// items beneath are not painted into the picture again; whatever else
// changes meanwhile shows. The picture is what a whole render paints.
void TestBoardRealTime::penStrokeRepaintsAloneUntilSomethingElseChanges()
{
    QFETCH(int, change);
    QFETCH(QSize, size);
    TestBoard board;
    showLayerPainted(board.view());
    VyoGraphicsViewBase &view = board.view();
    view.resize(size);
    drawLayerStroke(board, 1, 300);
    auto *beneath = new CountedRect(QRectF(200, 250, 300, 100));
    beneath->setZValue(-1);
    view.getBoardScene()->addItem(beneath);
    view.setCurrentPaintMode(PaintModeDraw);
    QCoreApplication::processEvents();
    view.getRealTimeImage();

    penAt(view, QPointF(150, 280), VyoXGesturePoint::Start);
    view.getRealTimeImage();
    const int paintsBefore = beneath->paints;
    for (int x = 170; x <= 400; x += 23) {
        penAt(view, QPointF(x, 280 + 20 * std::sin(x / 40.0)), VyoXGesturePoint::Move);
        view.getRealTimeImage();
    }
    QCOMPARE(beneath->paints, paintsBefore);

    QGraphicsItem *first = board.item(VyoXUuid(1, 0, 0, 1901))->getGraphicsItem();
    if (change == 1)
        drawLayerStroke(board, 2, 310);
    else if (change == 2)
        first->setVisible(false);
    else if (change == 3)
        first->moveBy(20, 25);
    for (int x = 420; x <= 560; x += 23) {
        penAt(view, QPointF(x, 300), VyoXGesturePoint::Move);
        view.getRealTimeImage();
    }
    penAt(view, QPointF(580, 300), VyoXGesturePoint::End);
    view.getRealTimeImage();
    // The next stroke lies over the last one as well.
    penAt(view, QPointF(180, 330), VyoXGesturePoint::Start);
    for (int x = 200; x <= 480; x += 23) {
        penAt(view, QPointF(x, 330 - 10 * std::sin(x / 30.0)), VyoXGesturePoint::Move);
        view.getRealTimeImage();
    }
    if (change == 0)
        QCOMPARE(beneath->paints, paintsBefore);
    const QImage picture = view.getRealTimeImage();

    view.setIsDisplay(false);
    view.setIsDisplay(true);
    const QImage whole = view.getRealTimeImage();
    QVERIFY(whole.cacheKey() != picture.cacheKey());
    QCOMPARE(differingPixels(picture, whole), 0);
    QCOMPARE(differingPixels(onScreen(view), paintedWhole(view)), 0);
    penAt(view, QPointF(500, 330), VyoXGesturePoint::End);
    QCOMPARE(differingPixels(onScreen(view), paintedWhole(view)), 0);
}

// A second finger's stroke joins the first one's while both draw.
void TestBoardRealTime::twoFingersDrawTogetherOverTheBoard()
{
    TestBoard board;
    showLayerPainted(board.view());
    VyoGraphicsViewBase &view = board.view();
    drawLayerStroke(board, 1, 300);
    view.setCurrentPaintMode(PaintModeDraw);
    QCoreApplication::processEvents();
    view.getRealTimeImage();
    penAt(view, QPointF(150, 280), VyoXGesturePoint::Start, 1);
    penAt(view, QPointF(170, 290), VyoXGesturePoint::Move, 1);
    penAt(view, QPointF(150, 330), VyoXGesturePoint::Start, 2);
    for (int x = 190; x <= 500; x += 23) {
        penAt(view, QPointF(x, 290 + 10 * std::sin(x / 30.0)), VyoXGesturePoint::Move, 1);
        penAt(view, QPointF(x, 320 - 10 * std::sin(x / 30.0)), VyoXGesturePoint::Move, 2);
        view.getRealTimeImage();
    }
    const QImage picture = view.getRealTimeImage();
    view.setIsDisplay(false);
    view.setIsDisplay(true);
    QCOMPARE(differingPixels(picture, view.getRealTimeImage()), 0);
    penAt(view, QPointF(520, 290), VyoXGesturePoint::End, 1);
    penAt(view, QPointF(520, 320), VyoXGesturePoint::End, 2);
}

// Once a stroke is finished, nothing of the shapes its curve had while
// drawn is left in the picture.
void TestBoardRealTime::finishedStrokeLeavesNoKinkBehind()
{
    TestBoard board;
    showLayerPainted(board.view());
    VyoGraphicsViewBase &view = board.view();
    view.resize(896, 504);
    view.setCurrentPaintMode(PaintModeDraw);
    QCoreApplication::processEvents();
    view.getRealTimeImage();
    const auto zigzag = [](int sample) { return QPointF(200 + sample * 21, 300 + (sample % 10) * 17); };
    penAt(view, zigzag(0), VyoXGesturePoint::Start);
    for (int sample = 1; sample <= 30; ++sample) {
        penAt(view, zigzag(sample), VyoXGesturePoint::Move);
        view.getRealTimeImage();
    }
    penAt(view, zigzag(30) + QPointF(5, 0), VyoXGesturePoint::End);
    const QImage picture = view.getRealTimeImage();
    view.setIsDisplay(false);
    view.setIsDisplay(true);
    QCOMPARE(differingPixels(picture, view.getRealTimeImage()), 0);
}

void TestBoardRealTime::strokeBeingDrawnShowsAsPaintedWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    QTest::newRow("page size") << QSize(640, 360) << 1;
    QTest::newRow("at a studio's scale") << QSize(896, 504) << 1;
    QTest::newRow("a studio's pen at its scale") << QSize(896, 504) << 4;
    QTest::newRow("a wide pen at a studio's scale") << QSize(896, 504) << 12;
}

// Each sample repaints a little of a long stroke being drawn; the picture
// shows it as a whole render paints it, at every sample.
void TestBoardRealTime::strokeBeingDrawnShowsAsPaintedWhole()
{
    QFETCH(QSize, size);
    QFETCH(int, width);
    TestBoard board;
    showLayerPainted(board.view());
    VyoGraphicsViewBase &view = board.view();
    view.resize(size);
    view.setLineParam(LineParam(ItemTypeTraceLine, QColor(230, 60, 40), width, LineStyleSolid), false);
    view.setCurrentPaintMode(PaintModeDraw);
    QCoreApplication::processEvents();
    view.getRealTimeImage();
    const auto zigzag = [](int sample) { return QPointF(200 + sample * 21, 300 + (sample % 10) * 17); };
    penAt(view, zigzag(0), VyoXGesturePoint::Start);
    for (int sample = 1; sample <= 30; ++sample) {
        penAt(view, zigzag(sample), VyoXGesturePoint::Move);
        const QImage picture = view.getRealTimeImage();
        QImage whole(view.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter painter(&whole);
        view.render(&painter, QRectF(whole.rect()), view.viewport()->rect(), Qt::KeepAspectRatio);
        painter.end();
        QVERIFY2(differingPixels(picture, whole) == 0,
                 qPrintable(QStringLiteral("sample %1").arg(sample)));
        QVERIFY2(differingPixels(onScreen(view), paintedWhole(view)) == 0,
                 qPrintable(QStringLiteral("sample %1 on screen").arg(sample)));
    }
    penAt(view, zigzag(30), VyoXGesturePoint::End);
}

// A screen of a fractional pixel ratio shows the stroke as painted whole at
// its own resolution, not the picture's pixels stretched.
void TestBoardRealTime::strokeOnAScaledScreenShowsAsPaintedWhole()
{
    const QString output = TestSuite::runInChild("TestBoardRealTime", "strokeBeingDrawnShowsAsPaintedWhole",
                                                 {QStringLiteral("QT_SCALE_FACTOR=1.25")});
    QVERIFY2(!output.startsWith(QLatin1String("child ")), qPrintable(output));
}

OCUVI_TEST_CLASS(TestBoardRealTime)
#include "tst_boardrealtime.moc"
