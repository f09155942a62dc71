#include "touch/Gesture/VyoGesture.h"
#include "touch/VyoTouch.h"
#include "hardware/RawInputReader.h"

#include "TestSuite.h"

#include <QSet>
#include <QtTest>

class TestVyoTouch : public QObject
{
    Q_OBJECT

private slots:
    void idleStateAndReader();
    void eventTypesAreTheLibrarysOwn();
    void prepareEventReplies_data();
    void prepareEventReplies();
};

void TestVyoTouch::idleStateAndReader()
{
    VyoTouch *touch = VyoTouch::instance();
    VyoTouch::start();
    QCOMPARE(VyoTouch::instance(), touch);
    QCOMPARE(touch->getTouchCount(), 0);
    QCOMPARE(touch->getMaxTouchCount(), 0);
    QVERIFY(!touch->isThinTouch());
    QCOMPARE(touch->touchScreenSize(), 0);
    QCOMPARE(touch->keyboardModifiers(), Qt::KeyboardModifiers(Qt::NoModifier));

    // The raw sample reader opens on first use; with no touch screen it matches nothing.
    RawInputReader *reader = touch->rawInputReader();
    QCOMPARE(touch->rawInputReader(), reader);
    bool found = true;
    QVERIFY(reader->getHidDataToPoints(QPointF(10, 10), &found, true).isEmpty());
    QVERIFY(!found);
}

void TestVyoTouch::eventTypesAreTheLibrarysOwn()
{
    const QSet<int> types{VyoGestureEvent::eventType(), VyoGesturePrepare, VyoGrabTriggered, VyoLongTouched,
                          VyoTouchResetEvent::eventType()};
    QCOMPARE(types.size(), 5);
    for (int type : types)
        QVERIFY2(type >= QEvent::User && type <= QEvent::MaxUser, qPrintable(QString::number(type)));

    const VyoTouchResetEvent reset(VyoGesture::PainterMouse);
    QCOMPARE(int(reset.type()), int(VyoTouchResetEvent::eventType()));
    QCOMPARE(reset.gestureType(), int(VyoGesture::PainterMouse));
    VyoGrabTriggeredEvent grab(QPoint(3, 4));
    grab.ignore();
    const VyoGrabTriggeredEvent copy(grab);
    QCOMPARE(copy.point(), QPoint(3, 4));
    QVERIFY(!copy.isAccepted());
    QCOMPARE(copy.type(), VyoGrabTriggered);
    QCOMPARE(VyoLongTouchedEvent().type(), VyoLongTouched);
}

void TestVyoTouch::prepareEventReplies_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("acceptIfNotNormalDraw");
    QTest::addColumn<bool>("onlyNotNormalDraw");
    QTest::newRow("left accepted") << true << false << false;
    QTest::newRow("accepted, not-normal draw asked") << true << true << false;
    QTest::newRow("refused") << false << false << false;
    QTest::newRow("refused but not-normal draw welcome") << false << true << true;
}

void TestVyoTouch::prepareEventReplies()
{
    QFETCH(bool, accepted);
    QFETCH(bool, acceptIfNotNormalDraw);
    QFETCH(bool, onlyNotNormalDraw);

    VyoGesturePrepareEvent event(QPoint(5, 6), VyoGesture::PainterMouse);
    QVERIFY(event.isAccepted());
    QVERIFY(!event.isSimpleTablet() && !event.isSingleScrollDisabled());
    event.setAccepted(accepted);
    event.setAcceptIfNotNormalDraw(acceptIfNotNormalDraw);
    event.setSimpleForTablet(true);
    QCOMPARE(event.onlyAcceptNoneNormalDraw(), onlyNotNormalDraw);

    const VyoGesturePrepareEvent copy(event);
    QCOMPARE(copy.type(), VyoGesturePrepare);
    QCOMPARE(copy.startPoint(), QPoint(5, 6));
    QCOMPARE(copy.gestureType(), VyoGesture::PainterMouse);
    QVERIFY(copy.isSimpleTablet());
    QCOMPARE(copy.onlyAcceptNoneNormalDraw(), onlyNotNormalDraw);
}

OCUVI_TEST_CLASS(TestVyoTouch)
#include "tst_vyotouch.moc"
