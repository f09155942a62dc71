#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataCircle.h"

#include <QtTest>

namespace Vpb = VyoPainterBase;

// The board's further items: the circle's square and from-centre rules.
class TestBoardItems : public QObject
{
    Q_OBJECT

private slots:
    void circle_data();
    void circle();
};

void TestBoardItems::circle_data()
{
    QTest::addColumn<bool>("fromCenter");
    QTest::addColumn<QPointF>("dragTo");
    QTest::addColumn<QRectF>("square");
    QTest::addColumn<QPointF>("filtered");
    QTest::newRow("corner to corner, down-left") << false << QPointF(40, 130) << QRectF(70, 100, 30, 30)
                                                 << QPointF(100, 130);
    QTest::newRow("corner to corner, up-right") << false << QPointF(150, 80) << QRectF(100, 80, 20, 20)
                                                << QPointF(120, 100);
    QTest::newRow("from the centre") << true << QPointF(103, 104) << QRectF(95, 95, 10, 10) << QPointF(105, 105);
}

void TestBoardItems::circle()
{
    QFETCH(bool, fromCenter);
    QFETCH(QPointF, dragTo);
    QFETCH(QRectF, square);
    QFETCH(QPointF, filtered);
    Vpb::ItemDataCircle circle(Vpb::ItemTypeCircle, Vpb::VyoXUuid(1, 0, 0, 1), 1, 2, Qt::black, {});
    circle.setDrawMode(fromCenter);
    circle.startPoint(TestBoard::sample({100, 100}));
    const QVector<Vpb::VyoXTabletPoint> sent = circle.filterPoint(TestBoard::sample(dragTo), 0);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().pos(), filtered);
    QCOMPARE(sent.first().pressure(), 1.0);
    circle.addPoints({TestBoard::sample(dragTo)});
    QCOMPARE(circle.ellipseRect(), square);
    QCOMPARE(circle.getPoints().last().pos(), square.bottomRight());
}

OCUVI_TEST_CLASS(TestBoardItems)
#include "tst_boarditems.moc"
