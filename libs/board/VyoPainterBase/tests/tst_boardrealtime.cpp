#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QGraphicsItem>
#include <QPainter>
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

OCUVI_TEST_CLASS(TestBoardRealTime)
#include "tst_boardrealtime.moc"
