#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/view/VyoViewRotateView.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace VyoPainterBase;

// The marker that follows the pointer while the selection turns: its label,
// its bounds, its size at any zoom and its announced geometry changes.
class TestRotateView : public QObject
{
    Q_OBJECT

private slots:
    void label_data();
    void label();
    void keepsItsScreenSizeAtAnyZoom();
    void announcesItsGeometryBeforeItChanges();
    void paintsIconAndLabel();
};

void TestRotateView::label_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("bounds");
    const QRectF narrow(-16, -32, 60, 48);
    const QRectF wide(-16, -32, 71, 48);
    QTest::newRow("0") << 0.0 << QStringLiteral("0°") << narrow;
    QTest::newRow("99") << 99.0 << QStringLiteral("99°") << narrow;
    QTest::newRow("100") << 100.0 << QStringLiteral("100°") << wide;
    QTest::newRow("45.6 rounds") << 45.6 << QStringLiteral("46°") << narrow;
    QTest::newRow("99.6 stays narrow") << 99.6 << QStringLiteral("100°") << narrow;
    QTest::newRow("359") << 359.0 << QStringLiteral("359°") << wide;
}

void TestRotateView::label()
{
    QFETCH(double, angle);
    TestBoard board;
    VyoViewRotateView marker(&board.view());
    QVERIFY(marker.boundingRect().isNull());
    marker.setAngle(angle);
    QTEST(marker.angleText(), "text");
    QTEST(marker.boundingRect(), "bounds");
    QCOMPARE(marker.iconRect(), QRectF(-16, -16, 32, 32));
    QCOMPARE(marker.labelRect().top(), -32.0);
    QCOMPARE(marker.updateRects(), marker.boundingRect());
}

void TestRotateView::keepsItsScreenSizeAtAnyZoom()
{
    TestBoard board;
    board.view().scale = 2.0;
    VyoViewRotateView marker(&board.view());
    marker.setAngle(10);
    marker.moveTo(300, 200);
    QCOMPARE(marker.scale(), 0.5);
    QCOMPARE(marker.pos(), QPointF(300, 200));
    QCOMPARE(marker.sceneBoundingRect().width(), 30.0);
    QCOMPARE(marker.zValue(), VyoViewRotateView::kZValue);
}

void TestRotateView::announcesItsGeometryBeforeItChanges()
{
    QGraphicsScene scene(0, 0, 800, 600);
    TestBoard board;
    auto *marker = new VyoViewRotateView(&board.view());
    scene.addItem(marker);
    marker->setAngle(50);
    marker->moveTo(400, 300);
    QCOMPARE(scene.items(QRectF(400 + 40, 300 - 30, 2, 2)).size(), 1);
    // From three digits on the label widens; the scene's index knows it at once.
    marker->setAngle(150);
    QCOMPARE(scene.items(QRectF(400 + 52, 300 - 30, 2, 2)).size(), 1);
    marker->setAngle(20);
    QVERIFY(scene.items(QRectF(400 + 52, 300 - 30, 2, 2)).isEmpty());
}

void TestRotateView::paintsIconAndLabel()
{
    TestBoard board;
    VyoViewRotateView marker(&board.view());
    marker.setAngle(90);
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(20, 40);
    marker.paint(&painter, nullptr, nullptr);
    painter.end();
    // The label's grey and the icon's dark disc.
    QCOMPARE(image.pixelColor(20 + 16 + 2, 40 - 30), QColor(0x6D, 0x6D, 0x6D));
    QVERIFY(image.pixelColor(20 - 10, 40).lightness() < 100);
}

OCUVI_TEST_CLASS(TestRotateView)
#include "tst_rotateview.moc"
