/*
 * Tests the scroll and swipe recognisers that forKind builds for a gesture kind, by dragging one
 * or two fingers over a real QScrollArea. drag feeds a press, four moves and a release to the
 * recogniser, and checkKind then expects one of three things: scroll bars moved along one axis,
 * swipe signals from the hub, or nothing. The remaining tests end a running gesture early, by a
 * lifted finger, by more fingers on another window, or by a reset event. init builds a new area
 * and driver for each test, so the scroll bars start at zero.
 */
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoTwoFingerScrollerGesture.h"
#include "touch/Gesture/VyoTwoFingerScrollerRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTouchDevice>
#include <QWindow>
#include <QtTest>

#include <memory>

using Result = QGestureRecognizer::Result;

namespace {

// As Qt's gesture manager does: a finished or cancelled gesture is reset.
Result deliverTo(VyoGestureRecognizer &recognizer, QGesture *gesture, QObject *watched, QEvent *event)
{
    const Result result = recognizer.recognize(gesture, watched, event);
    if (result & (QGestureRecognizer::FinishGesture | QGestureRecognizer::CancelGesture))
        recognizer.reset(gesture);
    return result;
}

}

class TestTwoFingerScroll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void kinds_data();
    void kinds();
    void oneFingerKinds();
    void loneFingerEndsWhereOneIsNotAllowed();
    void thirdFingerEndsAScroll();
    void swipeEndsOnAReset();

private:
    // Fingers (one or two) pressed at the area's centre and dragged by delta in
    // four steps, 10 ms apart; what the recogniser answered last before the release.
    Result drag(VyoGestureRecognizer &recognizer, QGesture *gesture, int fingers, const QPoint &delta);
    // A failing check leaves only checkKind itself, so a caller that goes on afterwards has to
    // look at QTest::currentTestFailed.
    void checkKind(int kind, int fingers, const QPoint &delta, const QString &outcome);

    QTouchDevice *m_screen = nullptr;
    std::unique_ptr<QScrollArea> m_area;
    std::unique_ptr<TouchDriver> m_touch;
    // The manager counts fingers on a window, as in the studio.
    QWindow m_window;
};

void TestTwoFingerScroll::initTestCase()
{
    // QSignalSpy can only store an argument whose type is registered, and the swipe signals carry
    // an orientation.
    qRegisterMetaType<Qt::Orientation>();
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    // Creates the manager and runs whatever is posted by then, before the first test sends a
    // touch.
    VyoTouch::instance();
    QCoreApplication::processEvents();
}

void TestTwoFingerScroll::init()
{
    m_area = std::make_unique<QScrollArea>();
    auto *content = new QLabel;
    // Much larger than the 600 by 500 area, so both bars have room to move. The area owns the
    // label from setWidget on.
    content->setFixedSize(4000, 4000);
    m_area->setWidget(content);
    m_area->setGeometry(100, 100, 600, 500);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    m_touch = std::make_unique<TouchDriver>(m_screen);
}

void TestTwoFingerScroll::cleanup()
{
    m_area.reset();
    m_touch.reset();
}

// Sends the sequence to the recogniser directly, not through a window. A delta of -160 becomes
// moves to -40, -80, -120 and -160 at times 1010 to 1040, a second finger keeps 80 to the right,
// and the release comes at 1050. The answer to the last move is returned because the answer to the
// release would not tell whether the drag was still triggering.
Result TestTwoFingerScroll::drag(VyoGestureRecognizer &recognizer, QGesture *gesture, int fingers,
                                 const QPoint &delta)
{
    const QPointF centre = m_area->mapToGlobal(m_area->rect().center());
    for (int i = 0; i < fingers; ++i)
        m_touch->press(i, centre + QPointF(80 * i, 0));
    ulong at = 1000;
    deliverTo(recognizer, gesture, m_area.get(), m_touch->take(at));
    Result last = QGestureRecognizer::Ignore;
    for (int step = 1; step <= 4; ++step) {
        for (int i = 0; i < fingers; ++i)
            m_touch->move(i, centre + QPointF(80 * i, 0) + QPointF(delta) * step / 4.0);
        at += 10;
        last = deliverTo(recognizer, gesture, m_area.get(), m_touch->take(at));
    }
    m_touch->releaseAll();
    deliverTo(recognizer, gesture, m_area.get(), m_touch->take(at + 10));
    return last;
}

void TestTwoFingerScroll::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fingers");
    QTest::addColumn<QPoint>("delta");
    // "h" and "v": the area scrolled that way; "swipe": start, updates and finish; "": nothing.
    QTest::addColumn<QString>("outcome");
    using G = VyoGesture;
    const QPoint left(-160, 0);
    const QPoint up(0, -160);
    QTest::newRow("two-finger H scroll") << int(G::TwoFingerHScroll) << 2 << left << "h";
    // The empty outcomes cover a drag across the kind's axis and, further down, one finger on a
    // kind for two.
    QTest::newRow("two-finger H scroll, moved up") << int(G::TwoFingerHScroll) << 2 << up << "";
    QTest::newRow("two-finger V scroll") << int(G::TwoFingerVScroll) << 2 << up << "v";
    QTest::newRow("two-finger scroll, left") << int(G::TwoFingerScroll) << 2 << left << "h";
    QTest::newRow("two-finger scroll, up") << int(G::TwoFingerScroll) << 2 << up << "v";
    QTest::newRow("one-two H scroll") << int(G::OneTwoFingerHScroll) << 2 << left << "h";
    QTest::newRow("two-finger V scroll, one finger") << int(G::TwoFingerVScroll) << 1 << up << "";
    QTest::newRow("two-finger H swipe") << int(G::TwoFingerHSwipe) << 2 << left << "swipe";
    QTest::newRow("two-finger V swipe") << int(G::TwoFingerVSwipe) << 2 << up << "swipe";
    QTest::newRow("one-two H swipe") << int(G::OneTwoFingerHSwipe) << 2 << left << "swipe";
}

void TestTwoFingerScroll::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, fingers);
    QFETCH(QPoint, delta);
    QFETCH(QString, outcome);
    checkKind(kind, fingers, delta, outcome);
}

// One finger is judged by what the widget grabbed through the hub, which
// registers the kinds' recognisers for good: in a process of its own.
void TestTwoFingerScroll::oneFingerKinds()
{
    // The parent only starts this same slot in a child process and takes over its verdict; the
    // cases below run in the child.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestTwoFingerScroll", "oneFingerKinds"));
        return;
    }
    using G = VyoGesture;
    const QPoint left(-160, 0);
    const QPoint up(0, -160);
    const struct
    {
        int kind;
        QPoint delta;
        const char *outcome;
    } cases[] = {{G::OneTwoFingerVScroll, up, "v"},
                 {G::OneTwoFingerScroll, up, "v"},
                 // Any one-finger move counts as a scroll here; the scroller follows the finger.
                 {G::OneTwoFingerScroll, left, "h"},
                 {G::OneTwoFingerHScroll, left, ""},
                 // The swipe kinds exclude the one-finger scroll kinds on a widget, so one finger never swipes.
                 {G::OneTwoFingerVSwipe, up, ""}};
    // QtTest runs init and cleanup only around the whole slot, so they are called by hand: each
    // case gets a new area with its bars at zero and without the grab of the case before.
    for (const auto &one : cases) {
        cleanup();
        init();
        QVERIFY(VyoGesture::grab(m_area.get(), VyoGesture::Type(one.kind)));
        checkKind(one.kind, 1, one.delta, QString::fromLatin1(one.outcome));
        if (QTest::currentTestFailed())
            return;
    }
}

// Runs one drag on a new recogniser and compares what it left behind with the outcome. The spies
// are set up before the drag so that they catch the signals sent during it. Any outcome but the
// empty one demands that the last move was answered with TriggerGesture, and the empty one demands
// that it was not.
void TestTwoFingerScroll::checkKind(int kind, int fingers, const QPoint &delta, const QString &outcome)
{
    std::unique_ptr<VyoGestureRecognizer> recognizer(
        VyoTwoFingerScrollerRecognizer::forKind(VyoGesture::Type(kind)));
    QVERIFY(recognizer);
    std::unique_ptr<QGesture> gesture(recognizer->create(m_area.get()));
    VyoGesture *hub = VyoGesture::instance();
    QSignalSpy started(hub, &VyoGesture::swipeStart);
    QSignalSpy updated(hub, &VyoGesture::swipeUpdate);
    QSignalSpy finished(hub, &VyoGesture::swipeFinished);
    const Result last = drag(*recognizer, gesture.get(), fingers, delta);
    QCOMPARE(last == QGestureRecognizer::TriggerGesture, !outcome.isEmpty());
    if (outcome == QLatin1String("swipe")) {
        QCOMPARE(started.size(), 1);
        // The start reports one total; the steps after it their own share.
        QCOMPARE(started.first().at(2).toInt(), started.first().at(3).toInt());
        QVERIFY(!updated.isEmpty());
        QCOMPARE(finished.size(), 1);
        const int axis = kind == VyoGesture::TwoFingerVSwipe || kind == VyoGesture::OneTwoFingerVSwipe ? 1 : 0;
        // The finish reports the whole way along the kind's axis, -160 for these drags, and not
        // the last step of -40.
        QCOMPARE(finished.first().at(2).toInt(), axis ? delta.y() : delta.x());
        QCOMPARE(finished.first().at(1).value<Qt::Orientation>(), axis ? Qt::Vertical : Qt::Horizontal);
        // A swipe must leave the area where it is. The bars do not go below 0, so a sum of 0 means
        // that both are at 0.
        QCOMPARE(m_area->horizontalScrollBar()->value() + m_area->verticalScrollBar()->value(), 0);
        return;
    }
    QVERIFY(started.isEmpty() && finished.isEmpty());
    if (outcome == QLatin1String("h")) {
        // The value is polled because the area may still be moving after the drag. 100 of the 160
        // dragged is enough, so the exact distance is left open, but the other axis has to stay at
        // 0.
        QTRY_VERIFY(m_area->horizontalScrollBar()->value() >= 100);
        QCOMPARE(m_area->verticalScrollBar()->value(), 0);
    } else if (outcome == QLatin1String("v")) {
        QTRY_VERIFY(m_area->verticalScrollBar()->value() >= 100);
        QCOMPARE(m_area->horizontalScrollBar()->value(), 0);
    } else {
        QCOMPARE(m_area->horizontalScrollBar()->value() + m_area->verticalScrollBar()->value(), 0);
    }
}

// A scroll begun with two fingers does not go on with one if the kind does not allow it. The
// finish is checked at the next move of the finger left, at 1030; the answer to the lift itself,
// at 1020, is not tested.
void TestTwoFingerScroll::loneFingerEndsWhereOneIsNotAllowed()
{
    std::unique_ptr<VyoGestureRecognizer> recognizer(VyoTwoFingerScrollerRecognizer::forKind(VyoGesture::TwoFingerVScroll));
    std::unique_ptr<QGesture> gesture(recognizer->create(m_area.get()));
    const QPointF centre = m_area->mapToGlobal(m_area->rect().center());
    m_touch->press(0, centre);
    m_touch->press(1, centre + QPointF(80, 0));
    deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1000));
    m_touch->move(0, centre + QPointF(0, -40));
    m_touch->move(1, centre + QPointF(80, -40));
    QCOMPARE(deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1010)),
             Result(QGestureRecognizer::TriggerGesture));
    m_touch->release(1);
    deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1020));
    m_touch->move(0, centre + QPointF(0, -60));
    QCOMPARE(deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1030)),
             Result(QGestureRecognizer::FinishGesture));
    m_touch->releaseAll();
    m_touch->take(1040);
}

// The recogniser's own events hold two fingers throughout, so further fingers can reach it only
// through the manager's count. A second driver puts three down on m_window, and the next move of
// the scroll is answered with FinishGesture instead of TriggerGesture.
void TestTwoFingerScroll::thirdFingerEndsAScroll()
{
    std::unique_ptr<VyoGestureRecognizer> recognizer(VyoTwoFingerScrollerRecognizer::forKind(VyoGesture::TwoFingerScroll));
    std::unique_ptr<QGesture> gesture(recognizer->create(m_area.get()));
    const QPointF centre = m_area->mapToGlobal(m_area->rect().center());
    TouchDriver window(m_screen);
    m_touch->press(0, centre);
    m_touch->press(1, centre + QPointF(80, 0));
    deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1000));
    m_touch->move(0, centre + QPointF(0, -40));
    m_touch->move(1, centre + QPointF(80, -40));
    QCOMPARE(deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1010)),
             Result(QGestureRecognizer::TriggerGesture));
    // A third finger anywhere: the manager counts three.
    window.press(7, QPointF(1500, 900));
    window.press(8, QPointF(1520, 900));
    window.press(9, QPointF(1540, 900));
    window.sendTo(&m_window);
    m_touch->move(0, centre + QPointF(0, -60));
    m_touch->move(1, centre + QPointF(80, -60));
    QCOMPARE(deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1020)),
             Result(QGestureRecognizer::FinishGesture));
    // Lifted through the same window they were pressed on, so that the manager does not carry them
    // into the next test.
    window.releaseAll();
    window.sendTo(&m_window);
    m_touch->releaseAll();
    m_touch->take(1030);
}

void TestTwoFingerScroll::swipeEndsOnAReset()
{
    std::unique_ptr<VyoGestureRecognizer> recognizer(VyoTwoFingerScrollerRecognizer::forKind(VyoGesture::TwoFingerHSwipe));
    std::unique_ptr<QGesture> gesture(recognizer->create(m_area.get()));
    QSignalSpy finished(VyoGesture::instance(), &VyoGesture::swipeFinished);
    const QPointF centre = m_area->mapToGlobal(m_area->rect().center());
    m_touch->press(0, centre);
    m_touch->press(1, centre + QPointF(80, 0));
    deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1000));
    m_touch->move(0, centre + QPointF(50, 0));
    m_touch->move(1, centre + QPointF(130, 0));
    deliverTo(*recognizer, gesture.get(), m_area.get(), m_touch->take(1010));
    // A reset ends a swipe with a finish and not a cancel, so listeners still get their
    // swipeFinished. It carries the total of 50 from the one move, and 0 as its last number, since
    // the reset itself adds no movement.
    VyoTouchResetEvent reset(VyoGesture::TwoFingerHSwipe);
    QCOMPARE(deliverTo(*recognizer, gesture.get(), m_area.get(), &reset), Result(QGestureRecognizer::FinishGesture));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(2).toInt(), 50);
    QCOMPARE(finished.first().at(3).toInt(), 0);
    m_touch->releaseAll();
    m_touch->take(1020);
}

OCUVI_TEST_CLASS(TestTwoFingerScroll)
#include "tst_twofingerscroll.moc"
