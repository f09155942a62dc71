// The board frame item on a real canvas and the real image engine: its
// geometry and repaints, and the pictures it hands to the engine's channel.
#include "TestSuite.h"
#include "studiodesk/graffiti/DrawingBoardItem.h"

#include "vyoimage/OpenglImageManager.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QtTest>

namespace {

const int kEngineMs = 10000;

// Region the scene asks its views to repaint, gathered from changed().
QRectF changedArea(QSignalSpy &spy)
{
    QRectF area;
    for (const QList<QVariant> &call : spy) {
        for (const QRectF &rect : call.at(0).value<QList<QRectF>>())
            area |= rect;
    }
    return area;
}

} // namespace

class TestDrawingBoardItem : public QObject
{
    Q_OBJECT

private slots:
    void standsInvisiblyInTheLayout()
    {
        QGraphicsScene scene(0, 0, 1280, 720);
        auto *item = new DrawingBoardItem(QRectF(10, 20, 300, 200));
        scene.addItem(item);
        QCOMPARE(item->boundingRect(), QRectF(10, 20, 300, 200));
        QCOMPARE(item->zValue(), 100.0);
        QCOMPARE(item->type(), 65547);
        QCOMPARE(qgraphicsitem_cast<DrawingBoardItem *>(static_cast<QGraphicsItem *>(item)), item);
        QCOMPARE(item->sceneId(), -1);
        QCOMPARE(item->channelId(), -1);

        // The scene repaints where the item was and where it goes.
        qRegisterMetaType<QList<QRectF>>();
        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        item->setRect(QRectF(600, 400, 100, 100));
        QCOMPARE(item->boundingRect(), QRectF(600, 400, 100, 100));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), kEngineMs);
        const QRectF area = changedArea(changed);
        QVERIFY(area.contains(QRectF(10, 20, 300, 200)));
        QVERIFY(area.contains(QRectF(600, 400, 100, 100)));
    }

    // The engine publishes the sent picture for the target channel, as it
    // was when sent; the caller's later painting does not reach it.
    void feedsTheEngineChannel()
    {
        OpenglImageManager *engine = OpenglImageManager::instance();
        const int sceneId = engine->genSceneFilters();
        const int channelId = engine->genChannelFilters(sceneId, false);
        QVERIFY(channelId >= 0);
        DrawingBoardItem item(QRectF(0, 0, 64, 36));
        item.setFrameTarget(sceneId, channelId);
        QImage board(64, 36, QImage::Format_ARGB32);
        board.fill(Qt::blue);
        item.sendImage(board);
        board.fill(Qt::red);
        QImage published;
        QVERIFY(QTest::qWaitFor([&] { return engine->getChannelFrame(sceneId, channelId, published); }, kEngineMs));
        QCOMPARE(published.size(), QSize(64, 36));
        const QColor centre = published.pixelColor(32, 18);
        QVERIFY2(centre.blue() > 200 && centre.red() < 50, qPrintable(centre.name()));

        // Unknown ids and null pictures are dropped by the engine or the item.
        DrawingBoardItem stray(QRectF(0, 0, 8, 8));
        stray.sendImage(board);
        stray.setFrameTarget(sceneId + 1000, channelId + 1000);
        stray.sendImage(board);
        item.sendImage(QImage());
        QImage none;
        QVERIFY(!engine->getChannelFrame(sceneId + 1000, channelId + 1000, none));
        engine->releaseScene(sceneId);
    }
};

OCUVI_TEST_CLASS(TestDrawingBoardItem)
#include "tst_drawingboarditem.moc"
