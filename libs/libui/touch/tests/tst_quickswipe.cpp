#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoSingleFingerQuickSwipeRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QSignalSpy>
#include <QTouchDevice>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// One update of the flick: how far the finger moved and when.
struct Step
{
    qreal dx;
    ulong at;
};
using Steps = QList<Step>;

}

Q_DECLARE_METATYPE(Steps)

class TestQuickSwipe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void flicks_data();
    void flicks();
    void noWidgetNoSignal();
};

void TestQuickSwipe::initTestCase()
{
    QTest::createTouchDevice(QTouchDevice::TouchScreen);
}

void TestQuickSwipe::cleanup()
{
    VyoTouch::instance()->setTouchScreenSize(0);
}

void TestQuickSwipe::flicks_data()
{
    QTest::addColumn<qreal>("lead");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("secondFinger");
    QTest::addColumn<bool>("measured");
    // -1 no swipe, 0 right to left, 1 left to right.
    QTest::addColumn<int>("swipe");
    QTest::newRow("three 5 px right in 20 ms") << 0.0 << Steps{{5, 100}, {5, 110}, {5, 120}} << false << true << 1;
    QTest::newRow("newest 12 px left, 40 ms") << 0.0 << Steps{{-3, 100}, {-5, 120}, {-12, 140}} << false << true << 0;
    QTest::newRow("two updates") << 0.0 << Steps{{8, 100}, {12, 110}} << false << true << -1;
    QTest::newRow("a second finger") << 0.0 << Steps{{5, 100}, {5, 110}, {5, 120}} << true << true << -1;
    QTest::newRow("slow and small") << 0.0 << Steps{{3, 100}, {3, 120}, {3, 140}} << false << true << -1;
    // After a long drag the last quick steps are no flick, unless nothing was measured yet.
    QTest::newRow("long drag, then quick") << 1000.0 << Steps{{3, 100}, {3, 105}, {3, 110}} << false << true << -1;
    QTest::newRow("long drag, factor 0") << 1000.0 << Steps{{3, 100}, {3, 105}, {3, 110}} << false << false << 1;
}

void TestQuickSwipe::flicks()
{
    QFETCH(qreal, lead);
    QFETCH(Steps, steps);
    QFETCH(bool, secondFinger);
    QFETCH(bool, measured);
    QFETCH(int, swipe);
    QTouchDevice *device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    if (measured)
        device->setCapabilities(QTouchDevice::Position | QTouchDevice::Area);
    VyoTouch::instance()->setTouchScreenSize(65);
    TouchDriver finger(device);
    QWidget widget;
    VyoSingleFingerQuickSwipeRecognizer recognizer(VyoGesture::instance());
    std::unique_ptr<QGesture> gesture(recognizer.create(&widget));
    QSignalSpy swiped(VyoGesture::instance(), &VyoGesture::singleFingerQuickSwiped);
    auto send = [&](ulong at) {
        QTouchEvent *event = finger.take(at);
        VyoGestureRecognizer::updateMillimetresPerPixel(event);
        QCOMPARE(recognizer.recognize(gesture.get(), &widget, event), QGestureRecognizer::Ignore);
    };
    QPointF at(300, 300);
    finger.press(1, at, QSizeF(4, 4));
    send(0);
    QVERIFY(measured == (VyoGestureRecognizer::millimetresPerPixel() > 0));
    if (lead > 0) {
        at.rx() += lead;
        finger.move(1, at);
        send(50);
    }
    for (int i = 0; i < steps.size(); ++i) {
        at.rx() += steps.at(i).dx;
        finger.move(1, at);
        if (secondFinger && i == 1)
            finger.press(2, QPointF(600, 600));
        if (secondFinger && i == 2)
            finger.release(2);
        send(steps.at(i).at);
    }
    finger.releaseAll();
    send(steps.last().at + 5);
    QCOMPARE(swiped.size(), swipe < 0 ? 0 : 1);
    if (swipe >= 0) {
        QCOMPARE(swiped.first().at(0).value<QWidget *>(), &widget);
        QCOMPARE(swiped.first().at(1).toBool(), swipe == 1);
    }
}

void TestQuickSwipe::noWidgetNoSignal()
{
    TouchDriver finger(QTest::createTouchDevice(QTouchDevice::TouchScreen));
    QObject notAWidget;
    VyoSingleFingerQuickSwipeRecognizer recognizer(VyoGesture::instance());
    std::unique_ptr<QGesture> gesture(recognizer.create(&notAWidget));
    QSignalSpy swiped(VyoGesture::instance(), &VyoGesture::singleFingerQuickSwiped);
    finger.press(1, QPointF(100, 100));
    recognizer.recognize(gesture.get(), &notAWidget, finger.take(0));
    for (int i = 1; i <= 3; ++i) {
        finger.move(1, QPointF(100 + 15 * i, 100));
        recognizer.recognize(gesture.get(), &notAWidget, finger.take(ulong(i)));
    }
    finger.releaseAll();
    recognizer.recognize(gesture.get(), &notAWidget, finger.take(5));
    QVERIFY(swiped.isEmpty());
}

OCUVI_TEST_CLASS(TestQuickSwipe)
#include "tst_quickswipe.moc"
