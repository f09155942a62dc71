/*
 * Drives the two-finger recognisers for pinch, box selection and browser scroll with made-up touch
 * events and checks what they answer and report. A TouchDriver collects presses, moves and
 * releases, its take turns them into one event, and deliver hands that to a recogniser and resets
 * it after a finish or cancel. Results are read from the returned flags, the gesture object, the
 * hub's signals kept by PinchLog, and AskedWidget, which accepts or refuses the prepare event.
 * Recognisers carry state from one event to the next, so the order of events within a test
 * matters.
 */
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoTwoFingerBoxSelectGesture.h"
#include "touch/Gesture/VyoTwoFingerBoxSelectRecognizer.h"
#include "touch/Gesture/VyoTwoFingerCefScrollerGesture.h"
#include "touch/Gesture/VyoTwoFingerCefScrollerRecognizer.h"
#include "touch/Gesture/VyoTwoFingerScaleRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QSignalSpy>
#include <QTouchDevice>
#include <QWidget>
#include <QtTest>

#include <memory>

using Result = QGestureRecognizer::Result;

namespace {

// A target that answers the prepare event as told and counts the asks.
class AskedWidget : public QWidget
{
public:
    bool accept = true;
    int asked = 0;

protected:
    // The answer travels in the event's accepted flag; returning true only says that the event was
    // handled.
    bool event(QEvent *event) override
    {
        if (event->type() != VyoGesturePrepare)
            return QWidget::event(event);
        ++asked;
        event->setAccepted(accept);
        return true;
    }
};

// Every hub signal of a pinch, in order, with its numbers.
class PinchLog : public QObject
{
public:
    QStringList lines;

    // The hub is shared between the tests, so this is given as context to drop the connections
    // when the log is destroyed. Otherwise a later signal would write into a dead log.
    PinchLog()
    {
        VyoGesture *hub = VyoGesture::instance();
        connect(hub, &VyoGesture::scaleAboutToStart, this, [this](QObject *) { lines << QStringLiteral("start"); });
        connect(hub, &VyoGesture::painterScaleUpdated, this, [this](QObject *, double total, double step) {
            lines << QStringLiteral("total %1 step %2").arg(total, 0, 'f', 2).arg(step, 0, 'f', 2);
        });
        connect(hub, &VyoGesture::scaleUpdated, this, [this](QObject *, double h, double v) {
            lines << QStringLiteral("h %1 v %2").arg(h, 0, 'f', 2).arg(v, 0, 'f', 2);
        });
        connect(hub, &VyoGesture::scaleEnded, this, [this](QObject *) { lines << QStringLiteral("end"); });
    }
};

}

class TestTwoFinger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pinchSteps_data();
    void pinchSteps();
    void scrollIsNoPinch();
    void coincidingFingersGiveNoStep();
    void liftedFingerPausesThePinch();
    void thirdFingerEndsBeforeTheTrigger();
    void painterPinchOncePerSequence();

    void boxFromASecondFinger();
    void boxLandingAtOnce();
    void boxEndsOnAThirdFinger();
    void boxOnlyFromATouchScreen();
    void boxCancelledByAReset();

    void browserScrollRecordsTheSequence();
    void browserScrollCancels_data();
    void browserScrollCancels();

private:
    Result send(VyoGestureRecognizer &recognizer, QGesture *gesture, QObject *watched);

    QTouchDevice *m_screen = nullptr;
    QTouchDevice *m_pad = nullptr;
    std::unique_ptr<TouchDriver> m_touch;
    AskedWidget m_widget;
};

void TestTwoFinger::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    m_pad = QTest::createTouchDevice(QTouchDevice::TouchPad);
}

// A new driver means that no finger stays down from one test to the next. The widget is shared, so
// its answer and its count have to be put back.
void TestTwoFinger::init()
{
    m_touch = std::make_unique<TouchDriver>(m_screen);
    m_widget.accept = true;
    m_widget.asked = 0;
}

// As Qt's gesture manager does: a finished or cancelled gesture is reset.
Result deliver(VyoGestureRecognizer &recognizer, QGesture *gesture, QObject *watched, QEvent *event)
{
    const Result result = recognizer.recognize(gesture, watched, event);
    // Result is a set of flags that can carry a hint besides the state, so the end is tested by
    // mask and not by equality.
    if (result & (QGestureRecognizer::FinishGesture | QGestureRecognizer::CancelGesture))
        recognizer.reset(gesture);
    return result;
}

Result TestTwoFinger::send(VyoGestureRecognizer &recognizer, QGesture *gesture, QObject *watched)
{
    return deliver(recognizer, gesture, watched, m_touch->take());
}

void TestTwoFinger::pinchSteps_data()
{
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QStringList>("log");
    // The first finger stays at (400, 400); the second spreads in two steps of 1.4 and 1.2.
    QTest::newRow("horizontal") << QPointF(500, 400)
                                << QStringList{"start", "total 1.40 step 1.40", "h 1.40 v 1.00",
                                               "total 1.68 step 1.20", "h 1.20 v 1.00", "end"};
    // The factor lands on the axis the fingers are spread along, and the other stays at 1.00. At
    // 45 degrees, in the next row, both axes get the whole factor.
    QTest::newRow("vertical") << QPointF(400, 300)
                              << QStringList{"start", "total 1.40 step 1.40", "h 1.00 v 1.40",
                                             "total 1.68 step 1.20", "h 1.00 v 1.20", "end"};
    QTest::newRow("45 degrees") << QPointF(500, 300)
                                << QStringList{"start", "total 1.40 step 1.40", "h 1.40 v 1.40",
                                               "total 1.68 step 1.20", "h 1.20 v 1.20", "end"};
}

void TestTwoFinger::pinchSteps()
{
    QFETCH(QPointF, second);
    QFETCH(QStringList, log);
    VyoTwoFingerScaleRecognizer recognizer(VyoGesture::TwoFingerScale);
    std::unique_ptr<QGesture> gesture(recognizer.create(&m_widget));
    PinchLog pinch;
    const QPointF first(400, 400);
    const QPointF apart = second - first;
    m_touch->press(0, first);
    m_touch->press(1, second);
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::MayBeGesture));
    // Positions are scaled from the first finger, so in the horizontal row a distance of 100 goes
    // to 140 and then 168. The step is measured against the last distance, 168 / 140 = 1.20, and
    // the total against the first, 168 / 100 = 1.68.
    m_touch->move(1, first + apart * 1.4);
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::TriggerGesture));
    m_touch->move(1, first + apart * 1.68);
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::TriggerGesture));
    m_touch->releaseAll();
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::FinishGesture));
    QCOMPARE(pinch.lines, log);
}

void TestTwoFinger::scrollIsNoPinch()
{
    VyoTwoFingerScaleRecognizer recognizer(VyoGesture::TwoFingerScale);
    std::unique_ptr<QGesture> gesture(recognizer.create(&m_widget));
    PinchLog pinch;
    m_touch->press(0, QPointF(400, 400));
    m_touch->press(1, QPointF(500, 400));
    send(recognizer, gesture.get(), &m_widget);
    // Both fingers move by 30, so their distance stays 100 and there is no pinch. The recogniser
    // ignores the event but stays started, and the log stays empty through to the release.
    m_touch->move(0, QPointF(430, 400));
    m_touch->move(1, QPointF(530, 400));
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::Ignore));
    QVERIFY(recognizer.isStarted());
    m_touch->releaseAll();
    send(recognizer, gesture.get(), &m_widget);
    QVERIFY(pinch.lines.isEmpty());
}

// Two fingers on one point have the distance 0, from which no factor can be formed. The first move
// still triggers and logs the start, but without a scale; it supplies the distance 40 that the
// next one, 80, is measured against, giving 2.00 for both total and step.
void TestTwoFinger::coincidingFingersGiveNoStep()
{
    VyoTwoFingerScaleRecognizer recognizer(VyoGesture::TwoFingerScale);
    std::unique_ptr<QGesture> gesture(recognizer.create(&m_widget));
    PinchLog pinch;
    m_touch->press(0, QPointF(400, 400));
    m_touch->press(1, QPointF(400, 400));
    send(recognizer, gesture.get(), &m_widget);
    m_touch->move(1, QPointF(440, 400));
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::TriggerGesture));
    QCOMPARE(pinch.lines, QStringList{"start"});
    m_touch->move(1, QPointF(480, 400));
    send(recognizer, gesture.get(), &m_widget);
    QCOMPARE(pinch.lines, (QStringList{"start", "total 2.00 step 2.00", "h 2.00 v 1.00"}));
    m_touch->releaseAll();
    send(recognizer, gesture.get(), &m_widget);
}

// Lifting one finger of a running pinch suspends it instead of ending it: the lone finger's move
// is ignored and logs nothing, and a second press takes the pinch up again. The end comes when all
// fingers are gone.
void TestTwoFinger::liftedFingerPausesThePinch()
{
    VyoTwoFingerScaleRecognizer recognizer(VyoGesture::TwoFingerScale);
    std::unique_ptr<QGesture> gesture(recognizer.create(&m_widget));
    PinchLog pinch;
    m_touch->press(0, QPointF(400, 400));
    m_touch->press(1, QPointF(500, 400));
    send(recognizer, gesture.get(), &m_widget);
    m_touch->move(1, QPointF(540, 400));
    send(recognizer, gesture.get(), &m_widget);
    m_touch->release(1);
    send(recognizer, gesture.get(), &m_widget);
    pinch.lines.clear();
    m_touch->move(0, QPointF(390, 400));
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::Ignore));
    QVERIFY(pinch.lines.isEmpty());
    // The finger returns at a distance of 200, where it left at 140. The press triggers at once
    // and the move to 240 follows; together they log four lines, none of them an end.
    m_touch->press(1, QPointF(590, 400));
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::TriggerGesture));
    m_touch->move(1, QPointF(630, 400));
    send(recognizer, gesture.get(), &m_widget);
    QCOMPARE(pinch.lines.size(), 4);
    QVERIFY(!pinch.lines.contains(QStringLiteral("end")));
    m_touch->releaseAll();
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::FinishGesture));
    QCOMPARE(pinch.lines.last(), QStringLiteral("end"));
}

// A third finger settles the whole sequence. Lifting it again leaves two fingers that spread from
// 100 to 160, which would otherwise be a pinch, yet the answer is Ignore and even the start line
// is missing.
void TestTwoFinger::thirdFingerEndsBeforeTheTrigger()
{
    VyoTwoFingerScaleRecognizer recognizer(VyoGesture::TwoFingerScale);
    std::unique_ptr<QGesture> gesture(recognizer.create(&m_widget));
    PinchLog pinch;
    m_touch->press(0, QPointF(400, 400));
    m_touch->press(1, QPointF(500, 400));
    send(recognizer, gesture.get(), &m_widget);
    m_touch->press(2, QPointF(700, 400));
    send(recognizer, gesture.get(), &m_widget);
    QVERIFY(recognizer.isEnded());
    m_touch->release(2);
    send(recognizer, gesture.get(), &m_widget);
    m_touch->move(1, QPointF(560, 400));
    QCOMPARE(send(recognizer, gesture.get(), &m_widget), Result(QGestureRecognizer::Ignore));
    m_touch->releaseAll();
    send(recognizer, gesture.get(), &m_widget);
    QVERIFY(pinch.lines.isEmpty());
}

// An accepted pinch of the painter kind shuts out the plain kind for the same touch sequence. Both
// recognisers get the very same event objects, each on its own widget. The painter sees the begin
// first, since the answer it gets there decides what the plain one does on the update.
void TestTwoFinger::painterPinchOncePerSequence()
{
    VyoTwoFingerScaleRecognizer painter(VyoGesture::PainterTwoFingerScale);
    VyoTwoFingerScaleRecognizer plain(VyoGesture::TwoFingerScale);
    AskedWidget other;
    std::unique_ptr<QGesture> painterGesture(painter.create(&m_widget));
    std::unique_ptr<QGesture> plainGesture(plain.create(&other));
    // Accepting comes first, so the second round also shows that the claim of the first sequence
    // does not outlast its release.
    for (bool boardAccepts : {true, false}) {
        m_widget.accept = boardAccepts;
        m_touch->press(0, QPointF(400, 400));
        m_touch->press(1, QPointF(500, 400));
        QTouchEvent *begin = m_touch->take();
        // Accepted, the painter waits as MayBeGesture; refused, it is out already at the begin.
        // The plain one answers MayBeGesture either way, because it gives way only at the update.
        QCOMPARE(deliver(painter, painterGesture.get(), &m_widget, begin),
                 Result(boardAccepts ? QGestureRecognizer::MayBeGesture : QGestureRecognizer::Ignore));
        QCOMPARE(deliver(plain, plainGesture.get(), &other, begin), Result(QGestureRecognizer::MayBeGesture));
        m_touch->move(1, QPointF(540, 400));
        QTouchEvent *update = m_touch->take();
        // The board took the pinch: the plain one on the other widget steps aside.
        QCOMPARE(deliver(plain, plainGesture.get(), &other, update),
                 Result(boardAccepts ? QGestureRecognizer::CancelGesture : QGestureRecognizer::TriggerGesture));
        if (boardAccepts)
            QCOMPARE(deliver(painter, painterGesture.get(), &m_widget, update),
                     Result(QGestureRecognizer::TriggerGesture));
        m_touch->releaseAll();
        QTouchEvent *end = m_touch->take();
        deliver(painter, painterGesture.get(), &m_widget, end);
        deliver(plain, plainGesture.get(), &other, end);
    }
    // The plain kind sends no prepare event. The painter asks once per sequence and not once per
    // event, so two rounds make two.
    QCOMPARE(other.asked, 0);
    QCOMPARE(m_widget.asked, 2);
}

// The box starts when a second finger joins the first. The corners follow the fingers in global
// coordinates, the later finger as point 1 and the earlier as point 2, and the widget is asked
// once, not again on a move.
void TestTwoFinger::boxFromASecondFinger()
{
    VyoTwoFingerBoxSelectRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    auto *box = static_cast<VyoTwoFingerBoxSelectGesture *>(base.get());
    m_touch->press(0, QPointF(100, 100));
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::MayBeGesture));
    m_touch->press(1, QPointF(300, 250));
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::TriggerGesture));
    QCOMPARE(box->globalPoint1(), QPoint(300, 250));
    QCOMPARE(box->globalPoint2(), QPoint(100, 100));
    QVERIFY(box->isSelectStatus());
    m_touch->move(1, QPointF(320, 260));
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::TriggerGesture));
    QCOMPARE(box->globalPoint1(), QPoint(320, 260));
    QCOMPARE(m_widget.asked, 1);
    // One of the two lifts: still the box, but not selecting; at the end it was accepted.
    m_touch->release(0);
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(!box->isSelectStatus());
    m_touch->releaseAll();
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::FinishGesture));
    QVERIFY(box->isSelectStatus());
}

// With both fingers in the first event there is no MayBeGesture in between: the begin itself
// triggers. After the finish the status reads false here, where it reads true in
// boxFromASecondFinger.
void TestTwoFinger::boxLandingAtOnce()
{
    VyoTwoFingerBoxSelectRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    auto *box = static_cast<VyoTwoFingerBoxSelectGesture *>(base.get());
    m_touch->press(0, QPointF(100, 100));
    m_touch->press(1, QPointF(300, 250));
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(box->isSelectStatus());
    m_touch->releaseAll();
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::FinishGesture));
    QVERIFY(!box->isSelectStatus());
}

// A third finger cancels a running box at once, and the recogniser lets go of the widget. The
// release is still sent afterwards, to a recogniser that deliver has already reset.
void TestTwoFinger::boxEndsOnAThirdFinger()
{
    VyoTwoFingerBoxSelectRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    auto *box = static_cast<VyoTwoFingerBoxSelectGesture *>(base.get());
    m_touch->press(0, QPointF(100, 100));
    send(recognizer, box, &m_widget);
    m_touch->press(1, QPointF(300, 250));
    send(recognizer, box, &m_widget);
    m_touch->press(2, QPointF(900, 250));
    QCOMPARE(send(recognizer, box, &m_widget), Result(QGestureRecognizer::CancelGesture));
    QVERIFY(!box->isSelectStatus());
    QVERIFY(!recognizer.isActiveOn(&m_widget));
    m_touch->releaseAll();
    send(recognizer, box, &m_widget);
}

void TestTwoFinger::boxOnlyFromATouchScreen()
{
    VyoTwoFingerBoxSelectRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    // A touch pad is turned away before anything happens: the recogniser does not start and the
    // widget is not asked. recognize is called directly because send takes its events from the
    // touch screen's driver.
    TouchDriver pad(m_pad);
    pad.press(0, QPointF(100, 100));
    pad.press(1, QPointF(300, 250));
    QCOMPARE(recognizer.recognize(base.get(), &m_widget, pad.take()), Result(QGestureRecognizer::Ignore));
    QVERIFY(!recognizer.isStarted());
    QCOMPARE(m_widget.asked, 0);
    // A refused box at the begin leaves it waiting.
    m_widget.accept = false;
    m_touch->press(0, QPointF(100, 100));
    m_touch->press(1, QPointF(300, 250));
    QCOMPARE(send(recognizer, base.get(), &m_widget), Result(QGestureRecognizer::Ignore));
    QVERIFY(recognizer.isStarted());
    m_touch->releaseAll();
    send(recognizer, base.get(), &m_widget);
}

void TestTwoFinger::boxCancelledByAReset()
{
    VyoTwoFingerBoxSelectRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    m_touch->press(0, QPointF(100, 100));
    m_touch->press(1, QPointF(300, 250));
    send(recognizer, base.get(), &m_widget);
    // The reset is no touch event and does not come from the driver: it cancels the box while both
    // fingers are still down.
    VyoTouchResetEvent reset(VyoGesture::PainterMouse);
    QCOMPARE(deliver(recognizer, base.get(), &m_widget, &reset), Result(QGestureRecognizer::CancelGesture));
    QVERIFY(!recognizer.isActiveOn(&m_widget));
    // The release is taken but not delivered, since for the recogniser the sequence ended with the
    // reset.
    m_touch->releaseAll();
    m_touch->take();
}

// The browser scroller records the events of a scroll, also those it answers with Ignore, so that
// they can be replayed with their positions and times. The test keeps its own copy in sent and
// times and compares it with what fillData hands back.
void TestTwoFinger::browserScrollRecordsTheSequence()
{
    VyoTwoFingerCefScrollerRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    auto *recorded = static_cast<VyoTwoFingerCefScrollerGesture *>(base.get());
    QList<QList<QPointF>> sent;
    QList<ulong> times;
    auto sendAt = [&](ulong at) {
        QTouchEvent *event = m_touch->take(at);
        QList<QPointF> positions;
        for (const QTouchEvent::TouchPoint &point : event->touchPoints())
            positions << point.screenPos();
        sent << positions;
        times << at;
        return deliver(recognizer, base.get(), &m_widget, event);
    };
    m_touch->press(0, QPointF(100, 100));
    QCOMPARE(sendAt(10), Result(QGestureRecognizer::MayBeGesture));
    m_touch->move(0, QPointF(105, 100));
    QCOMPARE(sendAt(20), Result(QGestureRecognizer::Ignore));
    m_touch->press(1, QPointF(200, 100));
    QCOMPARE(sendAt(30), Result(QGestureRecognizer::Ignore));
    // Both fingers move by 15 with their distance kept at 95, which is still ignored. The next
    // move brings them to 30 from where they were when the second one landed, and that triggers.
    m_touch->move(0, QPointF(120, 100));
    m_touch->move(1, QPointF(215, 100));
    QCOMPARE(sendAt(40), Result(QGestureRecognizer::Ignore));
    m_touch->move(0, QPointF(135, 100));
    m_touch->move(1, QPointF(230, 100));
    QCOMPARE(sendAt(50), Result(QGestureRecognizer::TriggerGesture));
    m_touch->releaseAll();
    QCOMPARE(sendAt(60), Result(QGestureRecognizer::FinishGesture));

    QList<QList<QPointF>> replayed;
    QList<ulong> replayedTimes;
    TouchInfo info;
    // Each call hands out the oldest entry and removes it, and the loop ends on false. This runs
    // after the finish and the reset in deliver, so the recording has to outlive both.
    while (recorded->fillData(info)) {
        QList<QPointF> positions;
        for (const QTouchEvent::TouchPoint &point : qAsConst(info.touchPoints))
            positions << point.screenPos();
        replayed << positions;
        replayedTimes << info.timestamp;
    }
    QCOMPARE(replayed, sent);
    QCOMPARE(replayedTimes, times);
    // Drained: nothing more, and info stays as it was.
    QVERIFY(!recorded->fillData(info));
    QCOMPARE(info.timestamp, 60ul);

    // An undrained gesture keeps the earlier sequence in front of the next one.
    m_touch->press(0, QPointF(100, 100));
    sendAt(70);
    // Adds an entry by hand behind the begin just recorded. The entry of time 70 still comes out
    // first, so the order is that of arrival and not of the timestamp. The gesture's own reset
    // then drops the rest.
    recorded->addPoints({}, 5);
    QVERIFY(recorded->fillData(info));
    QCOMPARE(info.timestamp, 70ul);
    recorded->reset();
    QVERIFY(!recorded->fillData(info));
    m_touch->releaseAll();
    sendAt(80);
}

void TestTwoFinger::browserScrollCancels_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("pinch") << "pinch";
    QTest::newRow("third finger") << "third";
    QTest::newRow("refused") << "refused";
}

// A pinch or a third finger after an accepted begin cancels the scroll and leaves only the begin
// in the recording. If the widget refuses, the same third finger gets Ignore and nothing is
// recorded at all.
void TestTwoFinger::browserScrollCancels()
{
    QFETCH(QString, how);
    VyoTwoFingerCefScrollerRecognizer recognizer;
    std::unique_ptr<QGesture> base(recognizer.create(&m_widget));
    auto *recorded = static_cast<VyoTwoFingerCefScrollerGesture *>(base.get());
    m_widget.accept = how != QLatin1String("refused");
    m_touch->press(0, QPointF(100, 100));
    m_touch->press(1, QPointF(200, 100));
    send(recognizer, base.get(), &m_widget);
    // The spread goes from 100 to 150. The two other cases share the third finger and differ only
    // in what the widget answers.
    if (how == QLatin1String("pinch"))
        m_touch->move(1, QPointF(250, 100));
    else
        m_touch->press(2, QPointF(400, 100));
    // Kept before the release is sent, because the answer to the release is not the one tested.
    const Result result = send(recognizer, base.get(), &m_widget);
    m_touch->releaseAll();
    send(recognizer, base.get(), &m_widget);
    TouchInfo info;
    if (how == QLatin1String("refused")) {
        QCOMPARE(result, Result(QGestureRecognizer::Ignore));
        QVERIFY(!recorded->fillData(info));
        return;
    }
    QCOMPARE(result, Result(QGestureRecognizer::CancelGesture));
    // Only the begin was recorded.
    QVERIFY(recorded->fillData(info));
    QVERIFY(!recorded->fillData(info));
}

OCUVI_TEST_CLASS(TestTwoFinger)
#include "tst_twofinger.moc"
