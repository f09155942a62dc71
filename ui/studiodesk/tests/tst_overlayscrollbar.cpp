#include "TestSuite.h"
#include "studiodesk/livestream/OverlayScrollBar.h"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <QtTest>

class TestOverlayScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void followsTheAreaAndShowsOnlyWithSomethingToScroll();
};

// The bar and the area's own bar move together both ways; the bar shows on
// entering only when the content overflows, keeps its owner's place, and
// hides once the pointer is neither over the area nor over it.
void TestOverlayScrollBar::followsTheAreaAndShowsOnlyWithSomethingToScroll()
{
    QWidget window;
    window.resize(200, 200);
    auto *area = new QScrollArea(&window);
    area->setGeometry(10, 10, 100, 100);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setFixedSize(90, 60);
    area->setWidget(content);
    OverlayScrollBar bar(area, &window, QString(),
                         [](const QRect &place) { return QRect(place.right() - 4, place.y(), 5, place.height()); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(190, 190)));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(area, &enter);
    QVERIFY2(!bar.isVisible(), "nothing to scroll yet");

    content->setFixedSize(90, 400);
    QTRY_VERIFY(bar.maximum() > 0);
    QApplication::sendEvent(area, &enter);
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.geometry(), QRect(105, 10, 5, 100));

    bar.setValue(40);
    QCOMPARE(area->verticalScrollBar()->value(), 40);
    area->verticalScrollBar()->setValue(70);
    QCOMPARE(bar.value(), 70);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(area, &leave);
    QVERIFY2(!bar.isVisible(), "the pointer is outside both");
}

OCUVI_TEST_CLASS(TestOverlayScrollBar)
#include "tst_overlayscrollbar.moc"
