/*
 * Checks the task-good stamp, a frame spanned by a drag with a trophy on its corner. stampOver
 * builds the item data from a start point and later moves, and stampView gets its view, whose
 * frame, bounds and animation the tests read. The rest covers the minimum size of a click, the
 * eraser having no effect, the stored points and the painted result.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/view/itemView/ItemViewTaskGood.h"

#include <QDataStream>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

std::unique_ptr<Vpb::ItemDataTaskGood> stampOver(const QPointF &from, const QVector<QPointF> &moves)
{
    auto stamp = std::make_unique<Vpb::ItemDataTaskGood>(Vpb::ItemTypeTaskGood, Vpb::VyoXUuid(1, 0, 0, 41), 5, 2,
                                                         QColor(0xFF8D63), QVector<qreal>());
    stamp->startPoint(TestBoard::sample(from));
    QVector<Vpb::VyoXTabletPoint> samples;
    for (const QPointF &point : moves)
        samples.append(TestBoard::sample(point));
    stamp->addPoints(samples);
    return stamp;
}

// The view is reached through the stamp, so the tests keep the stamp alive for as long as they use
// the pointer.
Vpb::ItemViewTaskGood *stampView(Vpb::ItemDataTaskGood &stamp)
{
    return dynamic_cast<Vpb::ItemViewTaskGood *>(stamp.getItemView());
}

} // namespace

class TestTaskGood : public QObject
{
    Q_OBJECT

private slots:
    void frameAndBounds();
    void clickHasItsMinimum();
    void neverErasedAndTwoPointsStored();
    void trophyPlaysOnceAndStays();
};

void TestTaskGood::frameAndBounds()
{
    // The drag runs up and to the left, so the frame must swap its corners. With 32 added on the
    // left and top and 2 on the right and bottom, the bounds run from (88, 68) to (202, 152).
    auto stamp = stampOver({200, 150}, {{120, 100}});
    Vpb::ItemViewTaskGood *view = stampView(*stamp);
    QVERIFY(view);
    QCOMPARE(view->frameTopLeft(), QPointF(120, 100));
    QCOMPARE(view->frameBottomRight(), QPointF(200, 150));
    // The trophy centred on the corner reaches 32 above and left of the frame.
    QCOMPARE(view->boundingRect(), QRectF(88, 68, 80 + 34, 50 + 34));
}

void TestTaskGood::clickHasItsMinimum()
{
    auto stamp = stampOver({50, 60}, {{50, 60}});
    const QVector<Vpb::VyoXTabletPoint> points = stamp->getPoints();
    QCOMPARE(points.size(), 2);
    // A click without movement still gets a second point, moved by 1 in each direction. The bounds
    // below treat the frame as 30 by 30, with the same margins of 32 and 2.
    QCOMPARE(points.at(1).pos(), QPointF(51, 61));
    Vpb::ItemViewTaskGood *view = stampView(*stamp);
    QCOMPARE(view->boundingRect(), QRectF(50 - 32, 60 - 32, 30 + 34, 30 + 34));
}

void TestTaskGood::neverErasedAndTwoPointsStored()
{
    auto stamp = stampOver({10, 10}, {{40, 30}, {90, 80}});
    QPainterPath eraser;
    eraser.addRect(QRectF(0, 0, 500, 500));
    // Starts as true so that the check below proves eraseByPath sets it to false, even though the
    // eraser covers the whole stamp.
    bool erased = true;
    QVERIFY(stamp->eraseByPath(nullptr, eraser, erased).isEmpty());
    QVERIFY(!erased);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    stamp->writeData(out, 0, 1280, 720);
    // The record ends with a count of 2 and the two points.
    QDataStream in(bytes.right(2 + 2 * 8));
    // The count takes 2 bytes and each point 8, so the last 18 bytes start at the count only if
    // two points were written, although three samples went in.
    quint16 count = 0;
    in >> count;
    QCOMPARE(count, quint16(2));
}

void TestTaskGood::trophyPlaysOnceAndStays()
{
    auto stamp = stampOver({100, 100}, {{180, 160}});
    Vpb::ItemViewTaskGood *view = stampView(*stamp);
    QVERIFY(view->isMovieValid());
    stamp->updateGeometry();
    QVERIFY(stamp->isModified());
    // Painting has to wait for the animation to end, because the checks below are about the still
    // picture that remains.
    QTRY_VERIFY_WITH_TIMEOUT(view->isMovieFinished(), 30000);
    // The still trophy sits on the frame's corner, the frame is orange.
    const QImage picture = paintedItem(*stamp->getGraphicsItem(), {300, 300}, Qt::white);
    // This point lies above the frame, whose top is at 100, so its colour must come from the
    // trophy. The next one is the frame's centre, where red must outweigh blue as in the stamp's
    // colour.
    QVERIFY(picture.pixelColor(100, 90) != QColor(Qt::white));
    QVERIFY(picture.pixelColor(140, 130).red() > picture.pixelColor(140, 130).blue());
}

OCUVI_TEST_CLASS(TestTaskGood)
#include "tst_taskgood.moc"
