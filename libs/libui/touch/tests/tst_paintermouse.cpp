/*
 * Tests the gesture that turns mouse, pen and single-finger input into one list of stroke points,
 * and the recogniser that feeds it. The first group calls the gesture directly: samples are added,
 * then genData() drains them, so every check depends on what was drained before. The second group
 * passes hand-made events to recognize() through send(), with PrepareView deciding whether a
 * stroke may begin, and then drains the gesture in the same way. The last test also sends events
 * to a window, because the recogniser reads touch counts and the current device from the shared
 * VyoTouch instance.
 */
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoPainterMouseGesture.h"
#include "touch/Gesture/VyoPainterMouseRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using Point = VyoXGesturePoint;
using Result = QGestureRecognizer::Result;

namespace {

// A board view as the recogniser sees it: answers the prepare event by its policy.
class PrepareView : public QWidget
{
public:
    // SimpleTablet accepts and adds the simple-tablet flag. ThinOnly does not accept, but sets the
    // flag that still lets a thin contact through.
    enum Answer { Accept, Refuse, SimpleTablet, ThinOnly };
    Answer answer = Accept;
    // Counts the prepare events, which tells a refusal by the view from one the recogniser made
    // without asking.
    int asked = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != VyoGesturePrepare)
            return QWidget::event(event);
        ++asked;
        auto *prepare = static_cast<VyoGesturePrepareEvent *>(event);
        prepare->setAccepted(answer == Accept || answer == SimpleTablet);
        prepare->setSimpleForTablet(answer == SimpleTablet);
        prepare->setAcceptIfNotNormalDraw(answer == ThinOnly);
        // The event is reported as handled even on a refusal; the answer is carried only by the
        // flags set on it.
        return true;
    }
};

QMouseEvent mouse(QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
{
    // Qt reports the buttons still held after the event, so a release has none. Passing
    // Qt::NoButton with a move gives a hover.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Local, window and screen position are all the same point, so a test that expects view-local
    // coordinates proves they were worked out from the screen position.
    return QMouseEvent(type, at, at, at, button, buttons, Qt::NoModifier, source);
}

QTabletEvent tablet(QEvent::Type type, const QPointF &at, double pressure,
                    QTabletEvent::PointerType pointer = QTabletEvent::Pen)
{
    // The 1 is the tablet's unique id in Qt and has nothing to do with the id 2 that pen points
    // carry in the gesture's output.
    return QTabletEvent(type, at, at, QTabletEvent::Stylus, pointer, pressure, 0, 0, 0, 0, 0, Qt::NoModifier, 1,
                        Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
}

QTouchEvent::TouchPoint finger(int id, const QPointF &start, const QPointF &now, Qt::TouchPointState state)
{
    // The start position stays the same across the events of one contact while the current one
    // moves on, so the pair gives the distance travelled. Only screen positions are set; the
    // point's local position stays at the origin.
    QTouchEvent::TouchPoint point(id);
    point.setStartScreenPos(start);
    point.setScreenPos(now);
    point.setState(state);
    return point;
}

QList<Point::PointStatus> statuses(const QVector<Point> &points)
{
    QList<Point::PointStatus> result;
    for (const Point &point : points)
        result.append(point.status());
    return result;
}

QList<bool> confirmations(const QVector<Point> &points)
{
    QList<bool> result;
    for (const Point &point : points)
        result.append(point.isConfirmed());
    return result;
}

}

class TestPainterMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mouseConfirmsAfterFifteenPixels_data();
    void mouseConfirmsAfterFifteenPixels();
    void endMouseClosesOrDrops();
    void penReleaseFarAwayStaysAtLastSample_data();
    void penReleaseFarAwayStaysAtLastSample();
    void penPressClosesMouseAndTouchClosesBoth();
    void touchIsTentativeUntilConfirmed();
    void thinTouchWaitsForThreeSamples();
    void noWidgetTargetQueuesNothing();

    void recogniserMouse();
    void recogniserSimpleTablet();
    void recogniserEraserEnd();
    void recogniserTouchBeginRefusals_data();
    void recogniserTouchBeginRefusals();
    void recogniserTouchMoveTriggersConfirmed();
    void recogniserSecondFingerEndsUnconfirmed();
    void recogniserStandsDownForAnotherKind();
    void recogniserWithTheManagersCounts();

private:
    // Calls the recogniser directly and not through Qt's gesture framework, so a test sees the
    // exact result and no other event moves the recogniser's state.
    Result send(QEvent *event) { return m_recognizer->recognize(m_gesture, m_view.get(), event); }
    QTouchEvent touch(QEvent::Type type, const QList<QTouchEvent::TouchPoint> &points);

    QTouchDevice *m_screen = nullptr;
    std::unique_ptr<PrepareView> m_view;
    std::unique_ptr<VyoPainterMouseRecognizer> m_recognizer;
    // Not owned here: the gesture is a child of m_view and is valid only as long as the view
    // lives.
    VyoPainterMouseGesture *m_gesture = nullptr;
};

QTouchEvent TestPainterMouse::touch(QEvent::Type type, const QList<QTouchEvent::TouchPoint> &points)
{
    // Qt describes a touch event by the union of its points' states, so a moved finger beside a
    // newly pressed one gives both bits.
    Qt::TouchPointStates states;
    for (const QTouchEvent::TouchPoint &point : points)
        states |= point.state();
    return QTouchEvent(type, m_screen, Qt::NoModifier, states, points);
}

void TestPainterMouse::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
}

void TestPainterMouse::init()
{
    m_view = std::make_unique<PrepareView>();
    // The view sits at (100, 100), so a screen position of (200, 200) is (100, 100) in view
    // coordinates.
    m_view->setGeometry(100, 100, 400, 300);
    m_recognizer = std::make_unique<VyoPainterMouseRecognizer>();
    // A fresh recogniser and gesture for each row mean that no started stroke or queued point is
    // inherited.
    m_gesture = static_cast<VyoPainterMouseGesture *>(m_recognizer->create(m_view.get()));
}

void TestPainterMouse::cleanup()
{
    m_recognizer->finishRecognition(nullptr, false);
    m_recognizer.reset();
    m_view.reset(); // the gesture is the view's child
    // Destroying the view has deleted the gesture, so the pointer is cleared and not left
    // dangling.
    m_gesture = nullptr;
}

void TestPainterMouse::mouseConfirmsAfterFifteenPixels_data()
{
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<QList<bool>>("confirmed");
    // A null point means that no move event is sent. The flags are one per point, press first. A
    // release is confirmed whatever the distance, so even a click without movement ends confirmed.
    QTest::newRow("no move") << QPointF() << QList<bool>{false, true};
    QTest::newRow("10 px stays tentative") << QPointF(10, 0) << QList<bool>{false, false, true};
    // The limit itself counts: exactly 15 px, here straight down, confirms the move, while 10 px
    // does not. The press stays tentative in every row.
    QTest::newRow("15 px confirms") << QPointF(0, 15) << QList<bool>{false, true, true};
}

void TestPainterMouse::mouseConfirmsAfterFifteenPixels()
{
    QFETCH(QPointF, move);
    QFETCH(QList<bool>, confirmed);
    const QPointF at(200, 200);
    QMouseEvent press = mouse(QEvent::MouseButtonPress, at);
    m_gesture->addMouseEvent(&press);
    if (!move.isNull()) {
        QMouseEvent moved = mouse(QEvent::MouseMove, at + move);
        m_gesture->addMouseEvent(&moved);
    }
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, at + move);
    m_gesture->addMouseEvent(&release);
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(confirmations(points), confirmed);
    QCOMPARE(points.first().status(), Point::Start);
    QCOMPARE(points.last().status(), Point::End);
    QCOMPARE(points.first().deviceType(), Point::Mouse);
    // The id tells the devices apart: 0 for the mouse here, 1 for touch and 2 for the pen in the
    // tests below.
    QCOMPARE(points.first().id(), quint64(0));
    QCOMPARE(points.first().pos(), QPointF(100, 100)); // local to the view at (100, 100)
    QVERIFY(points.first().hasPress());
    // genData() empties the queue, so a second call without new samples gives nothing.
    QVERIFY(m_gesture->genData(false).isEmpty());
}

void TestPainterMouse::endMouseClosesOrDrops()
{
    // With no button held this is a hover and no stroke. endMouse() then has nothing to close: it
    // returns false and also drops the hover that was still queued.
    QMouseEvent hover = mouse(QEvent::MouseMove, QPointF(150, 150), Qt::NoButton);
    m_gesture->addMouseEvent(&hover);
    QVERIFY(!m_gesture->endMouse());
    QVERIFY(m_gesture->genData(false).isEmpty());

    // The same hover, drained without endMouse() in between, does come out as a Move, marked as
    // having no press.
    m_gesture->addMouseEvent(&hover);
    const QVector<Point> hovered = m_gesture->genData(false);
    QCOMPARE(statuses(hovered), QList<Point::PointStatus>{Point::Move});
    QVERIFY(!hovered.first().hasPress());

    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPointF(200, 200));
    // When the recogniser takes a press, it marks the mouse as accepted; here that is done by hand
    // so that the test can see endMouse() take it back.
    m_gesture->setAcceptDevice(VyoPainterMouseGesture::MouseDevice);
    m_gesture->addMouseEvent(&press);
    // The Start is drained before the stroke is interrupted, so the End that follows is made from
    // the last known position, (200, 200). It is unconfirmed, unlike the End of a real release.
    QCOMPARE(m_gesture->genData(false).size(), 1);
    QVERIFY(m_gesture->endMouse());
    QVERIFY(!m_gesture->isAcceptMouse());
    const QVector<Point> interrupted = m_gesture->genData(false);
    QCOMPARE(statuses(interrupted), QList<Point::PointStatus>{Point::End});
    QVERIFY(!interrupted.first().isConfirmed());
    QCOMPARE(interrupted.first().globalPos(), QPointF(200, 200));
}

void TestPainterMouse::penReleaseFarAwayStaysAtLastSample_data()
{
    QTest::addColumn<qreal>("jump");
    QTest::addColumn<QPointF>("endsAt");
    // A release less than 50 px from the last sample is used as it is: 200 + 49 ends at 249. From
    // exactly 50 px on, the jump is disregarded and the stroke ends at the last sample, 200.
    QTest::newRow("49 px takes its own position") << qreal(49) << QPointF(249, 200);
    QTest::newRow("50 px stays at the last sample") << qreal(50) << QPointF(200, 200);
}

void TestPainterMouse::penReleaseFarAwayStaysAtLastSample()
{
    QFETCH(qreal, jump);
    QFETCH(QPointF, endsAt);
    QTabletEvent press = tablet(QEvent::TabletPress, QPointF(200, 200), 0.6);
    QTabletEvent release = tablet(QEvent::TabletRelease, QPointF(200 + jump, 200), 0);
    m_gesture->addTabletEvent(&press);
    m_gesture->addTabletEvent(&release);
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::End}));
    // The press keeps its own pressure although the release that follows reports 0.
    QCOMPARE(points.first().pressure(), 0.6);
    QCOMPARE(points.first().id(), quint64(2));
    QCOMPARE(points.first().type(), Point::Draw);
    QCOMPARE(points.last().globalPos(), endsAt);
}

void TestPainterMouse::penPressClosesMouseAndTouchClosesBoth()
{
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPointF(200, 200));
    m_gesture->addMouseEvent(&press);
    // Draining here leaves the mouse stroke open with its Start already delivered, so the next
    // batch shows only what the pen press causes: the mouse End first, then the pen's own point.
    m_gesture->genData(false);
    QTabletEvent pen = tablet(QEvent::TabletPress, QPointF(300, 300), 0.5);
    m_gesture->addTabletEvent(&pen);
    QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).deviceType(), Point::Mouse);
    QCOMPARE(points.at(0).status(), Point::End);
    QCOMPARE(points.at(1).deviceType(), Point::Tablet);

    // A touch start closes the open pen stroke with pressure 0 and then adds its own Start. The
    // mouse stroke was closed earlier and gets no second End, hence two points and not three.
    m_gesture->setStartPoint(QPointF(400, 300), 10, false);
    points = m_gesture->genData(false);
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).deviceType(), Point::Tablet);
    QCOMPARE(points.at(0).status(), Point::End);
    QCOMPARE(points.at(0).pressure(), 0.0);
    QCOMPARE(points.at(1).deviceType(), Point::Touch);
    QCOMPARE(points.at(1).status(), Point::Start);
}

void TestPainterMouse::touchIsTentativeUntilConfirmed()
{
    // The last argument tells whether the contact is thin; an ordinary one is not held back for
    // more samples.
    m_gesture->setStartPoint(QPointF(200, 200), 1, false);
    m_gesture->addUpdatePoint(QPointF(205, 200), 2, false);
    // Asking for confirmed points only does not discard the tentative ones: the next call, with
    // false, still returns both.
    QVERIFY(m_gesture->genData(true).isEmpty()); // tentative points wait for confirmation
    QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::Move}));
    QCOMPARE(confirmations(points), (QList<bool>{false, false}));
    QCOMPARE(points.first().id(), quint64(1));
    QVERIFY(m_gesture->genData(false).isEmpty());

    // The points drained above keep the tentative flag they were handed out with; confirming
    // affects what is drained from now on.
    m_gesture->setConfirmed(true);
    m_gesture->addUpdatePoint(QPointF(230, 200), 3, false);
    QCOMPARE(confirmations(m_gesture->genData(true)), QList<bool>{true});
    // The End is queued while the stroke is confirmed, and confirmation is withdrawn before the
    // drain. It comes out unconfirmed, so what counts for touch points is the state when they are
    // drained.
    m_gesture->setEndPoint(VyoPainterMouseGesture::NoPosition, 0);
    m_gesture->setConfirmed(false);
    points = m_gesture->genData(false);
    QCOMPARE(statuses(points), QList<Point::PointStatus>{Point::End});
    QCOMPARE(points.first().globalPos(), QPointF(230, 200)); // the sentinel keeps the last position
    QVERIFY(!points.first().isConfirmed());
    m_gesture->addUpdatePoint(QPointF(240, 200), 4, false);
    QVERIFY(m_gesture->genData(false).isEmpty()); // ended strokes take no more points
}

void TestPainterMouse::thinTouchWaitsForThreeSamples()
{
    // The start and the first two updates are held back and nothing is returned. The fourth sample
    // releases the whole stroke, so the waiting delays points but loses none.
    m_gesture->setStartPoint(QPointF(200, 200), 1, true);
    m_gesture->addUpdatePoint(QPointF(201, 200), 2, true);
    m_gesture->addUpdatePoint(QPointF(202, 200), 3, true);
    QVERIFY(m_gesture->genData(false).isEmpty());
    m_gesture->addUpdatePoint(QPointF(203, 200), 4, true);
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(points.size(), 4);
    QVERIFY(points.first().isThin());

    // A contact that stops being thin is an ordinary touch from then on.
    m_gesture->setStartPoint(QPointF(200, 200), 5, true);
    // One update that is not thin lifts the waiting at once: the three samples come out, where a
    // thin stroke would still be held at three. The later thin update does not turn the stroke
    // thin again.
    m_gesture->addUpdatePoint(QPointF(210, 200), 6, false);
    m_gesture->addUpdatePoint(QPointF(211, 200), 7, true);
    const QVector<Point> ordinary = m_gesture->genData(false);
    QCOMPARE(ordinary.size(), 3);
    QVERIFY(!ordinary.last().isThin());
}

void TestPainterMouse::noWidgetTargetQueuesNothing()
{
    // The gesture's parent is a plain QObject, so there is no widget to map positions to, and both
    // mouse and touch samples are dropped. It is declared first so that the gesture, its child, is
    // destroyed before it.
    QObject notAWidget;
    VyoPainterMouseGesture gesture(&notAWidget);
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPointF(10, 10));
    gesture.addMouseEvent(&press);
    gesture.setStartPoint(QPointF(10, 10), 1, false);
    QVERIFY(gesture.genData(false).isEmpty());
}

void TestPainterMouse::recogniserMouse()
{
    // Any further check would be wasted on the right button: it is ignored before the view is
    // asked, as the count of 0 shows.
    QMouseEvent right = mouse(QEvent::MouseButtonPress, QPointF(200, 200), Qt::RightButton);
    QCOMPARE(send(&right), Result(QGestureRecognizer::Ignore));
    QCOMPARE(m_view->asked, 0);

    m_view->answer = PrepareView::Refuse;
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPointF(200, 200));
    // Each ignoreMessage() covers one message, and the test fails if that message does not appear.
    // So a refused press must log two lines that match the pattern and then the refusal itself.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("QMouseEvent"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("QMouseEvent"));
    QTest::ignoreMessage(QtInfoMsg, "not accept mouse");
    QCOMPARE(send(&press), Result(QGestureRecognizer::Ignore));
    QVERIFY(m_gesture->genData(false).isEmpty());

    m_view->answer = PrepareView::Accept;
    // The very same press now starts a stroke, which shows that the refusal left nothing behind
    // that would block a later attempt.
    QCOMPARE(send(&press), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_gesture->isAcceptMouse());
    // 40 px from the press is beyond the 15 px limit, so this move is confirmed while the Start
    // before it stays tentative.
    QMouseEvent moved = mouse(QEvent::MouseMove, QPointF(240, 200));
    QCOMPARE(send(&moved), Result(QGestureRecognizer::TriggerGesture));
    // Made from a touch: the touch path draws it, the mouse path does not.
    QMouseEvent fromTouch = mouse(QEvent::MouseMove, QPointF(260, 200), Qt::LeftButton,
                                  Qt::MouseEventSynthesizedByQt);
    QCOMPARE(send(&fromTouch), Result(QGestureRecognizer::Ignore));
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::Move}));
    QCOMPARE(confirmations(points), (QList<bool>{false, true}));
}

void TestPainterMouse::recogniserSimpleTablet()
{
    m_view->answer = PrepareView::SimpleTablet;
    QTabletEvent press = tablet(QEvent::TabletPress, QPointF(200, 200), 0.7);
    QCOMPARE(send(&press), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_gesture->isSimpleTablet());
    // In a simple-tablet stroke the moves come from the mouse events Qt derives from the pen, and
    // the pen's own moves are ignored so that nothing is drawn twice. This reverses the rule for a
    // plain mouse stroke, where such derived events are the ones ignored.
    QTabletEvent penMove = tablet(QEvent::TabletMove, QPointF(210, 200), 0.8);
    QCOMPARE(send(&penMove), Result(QGestureRecognizer::Ignore));
    QMouseEvent fromPen = mouse(QEvent::MouseMove, QPointF(220, 200), Qt::LeftButton, Qt::MouseEventSynthesizedByQt);
    QCOMPARE(send(&fromPen), Result(QGestureRecognizer::TriggerGesture));
    // The release is taken from the pen again. It closes the stroke and clears both the accepted
    // and the simple state, so that the next stroke starts by asking the view.
    QTabletEvent release = tablet(QEvent::TabletRelease, QPointF(222, 200), 0);
    QCOMPARE(send(&release), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(!m_gesture->isAcceptTable());
    QVERIFY(!m_gesture->isSimpleTablet());

    // The pen move to 210 is absent. The point at 220 came from a mouse event, which has no
    // pressure, so it reads 0 and not the pen's 0.8.
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::Move, Point::End}));
    QCOMPARE(points.at(0).pressure(), 0.7);
    QCOMPARE(points.at(1).pressure(), 0.0);
    QCOMPARE(points.at(1).globalPos(), QPointF(220, 200));
    QCOMPARE(points.at(2).globalPos(), QPointF(222, 200));
}

void TestPainterMouse::recogniserEraserEnd()
{
    // The refusal comes first, so the accepted press after it also shows that the view is asked
    // afresh for each press.
    m_view->answer = PrepareView::Refuse;
    QTabletEvent press = tablet(QEvent::TabletPress, QPointF(200, 200), 0.4, QTabletEvent::Eraser);
    QTest::ignoreMessage(QtInfoMsg, "not accept tablet");
    QCOMPARE(send(&press), Result(QGestureRecognizer::Ignore));
    m_view->answer = PrepareView::Accept;
    QCOMPARE(send(&press), Result(QGestureRecognizer::TriggerGesture));
    QTabletEvent move = tablet(QEvent::TabletMove, QPointF(210, 200), 0.5, QTabletEvent::Eraser);
    QCOMPARE(send(&move), Result(QGestureRecognizer::TriggerGesture));
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(points.size(), 2);
    // The type follows the pointer end that Qt reports: the eraser end gives Eraser points on the
    // press and the move alike, where the pen tip gives Draw.
    for (const Point &point : points)
        QCOMPARE(point.type(), Point::Eraser);
    QCOMPARE(points.at(1).pressure(), 0.5);
}

void TestPainterMouse::recogniserTouchBeginRefusals_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("fingers");
    QTest::addColumn<int>("asked");
    // The asked column separates the cases: two fingers are turned down before the view is
    // consulted, while the other two rows fail only after its answer. The ThinOnly row fails
    // because finger() sets no contact size and the contact is not taken as thin.
    QTest::newRow("two fingers, view not asked") << int(PrepareView::Accept) << 2 << 0;
    QTest::newRow("view refuses") << int(PrepareView::Refuse) << 1 << 1;
    QTest::newRow("thin only, contact not thin") << int(PrepareView::ThinOnly) << 1 << 1;
}

void TestPainterMouse::recogniserTouchBeginRefusals()
{
    QFETCH(int, answer);
    QFETCH(int, fingers);
    QFETCH(int, asked);
    m_view->answer = PrepareView::Answer(answer);
    QList<QTouchEvent::TouchPoint> points;
    // Contacts are laid out 40 px apart, at x 200 and 240, each pressed where it started.
    for (int i = 0; i < fingers; ++i)
        points.append(finger(i, QPointF(200 + 40 * i, 200), QPointF(200 + 40 * i, 200), Qt::TouchPointPressed));
    QTouchEvent begin = touch(QEvent::TouchBegin, points);
    QCOMPARE(send(&begin), Result(QGestureRecognizer::Ignore));
    QCOMPARE(m_view->asked, asked);
    // A refused begin must leave neither a started recogniser nor a queued Start.
    QVERIFY(!m_recognizer->isStarted());
    QVERIFY(m_gesture->genData(false).isEmpty());
}

void TestPainterMouse::recogniserTouchMoveTriggersConfirmed()
{
    const QPointF at(200, 200);
    QTouchEvent begin = touch(QEvent::TouchBegin, {finger(0, at, at, Qt::TouchPointPressed)});
    // The begin triggers at once, before it is known whether the finger will draw; until then its
    // points are only tentative.
    QCOMPARE(send(&begin), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_recognizer->isStarted());
    QTouchEvent small = touch(QEvent::TouchUpdate, {finger(0, at, at + QPointF(4, 0), Qt::TouchPointMoved)});
    QCOMPARE(send(&small), Result(QGestureRecognizer::TriggerGesture));
    // 4 px is too little to confirm. Draining here hands out the Start and this Move as tentative,
    // so the later batch holds only what follows the confirmation.
    QCOMPARE(confirmations(m_gesture->genData(false)), (QList<bool>{false, false}));

    // 40 px from the start confirms the stroke. The Move and the End after it are both confirmed,
    // and the points already drained are not sent again.
    QTouchEvent far = touch(QEvent::TouchUpdate, {finger(0, at, at + QPointF(40, 0), Qt::TouchPointMoved)});
    QCOMPARE(send(&far), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_recognizer->isTriggered());
    QTouchEvent end = touch(QEvent::TouchEnd, {finger(0, at, at + QPointF(50, 0), Qt::TouchPointReleased)});
    QCOMPARE(send(&end), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_recognizer->isEnded());
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Move, Point::End}));
    QCOMPARE(confirmations(points), (QList<bool>{true, true}));
    QCOMPARE(points.last().globalPos(), at + QPointF(50, 0));
}

void TestPainterMouse::recogniserSecondFingerEndsUnconfirmed()
{
    const QPointF at(200, 200);
    QTouchEvent begin = touch(QEvent::TouchBegin, {finger(0, at, at, Qt::TouchPointPressed)});
    QCOMPARE(send(&begin), Result(QGestureRecognizer::TriggerGesture));
    // Two fingers cannot be one stroke. The stroke ends at the first finger's newest position, x
    // 203, so that sample comes out as the End and not as a Move followed by an End. Nothing was
    // confirmed, so both points stay tentative.
    QTouchEvent second = touch(QEvent::TouchUpdate, {finger(0, at, at + QPointF(3, 0), Qt::TouchPointMoved),
                                                     finger(1, QPointF(300, 200), QPointF(300, 200),
                                                            Qt::TouchPointPressed)});
    QCOMPARE(send(&second), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_recognizer->isEnded());
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::End}));
    QCOMPARE(confirmations(points), (QList<bool>{false, false}));
    QCOMPARE(points.last().globalPos(), at + QPointF(3, 0));
}

void TestPainterMouse::recogniserStandsDownForAnotherKind()
{
    const QPointF at(200, 200);
    QTouchEvent begin = touch(QEvent::TouchBegin, {finger(0, at, at, Qt::TouchPointPressed)});
    send(&begin);
    // An event that announces the recogniser's own kind is no reason to stop and is ignored. One
    // for another kind ends the stroke where it last was, unconfirmed; sent again, it finds the
    // stroke already ended and has no effect.
    VyoGestureEvent own(m_view.get(), VyoGesture::PainterMouse);
    QCOMPARE(send(&own), Result(QGestureRecognizer::Ignore));
    VyoGestureEvent other(m_view.get(), VyoGesture::TwoFingerScale);
    QCOMPARE(send(&other), Result(QGestureRecognizer::TriggerGesture));
    QVERIFY(m_recognizer->isEnded());
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::End}));
    QVERIFY(!points.last().isConfirmed());
    QCOMPARE(points.last().globalPos(), at);
    QCOMPARE(send(&other), Result(QGestureRecognizer::Ignore)); // ended
}

// What reaches a window goes through the touch-device manager first, as in
// the studio: the counts and the device the recogniser reads are its.
void TestPainterMouse::recogniserWithTheManagersCounts()
{
    QWindow window;
    QCoreApplication::processEvents(); // the manager's filter goes in from the event loop
    // Two inputs run side by side in this test: this driver feeds the window and so the shared
    // counts, while touch() events go straight to the recogniser. They have to describe the same
    // finger for the outcome to make sense.
    TouchDriver fingers(m_screen);
    const QPointF at(200, 200);
    fingers.press(0, at);
    fingers.sendTo(&window);
    QCOMPARE(VyoTouch::instance()->getMaxTouchCount(), 1);

    // A finger is down: a real mouse press is no stroke.
    QMouseEvent press = mouse(QEvent::MouseButtonPress, at);
    // The refusal comes before the view is asked, as the count of 0 shows.
    QCOMPARE(send(&press), Result(QGestureRecognizer::Ignore));
    QCOMPARE(m_view->asked, 0);

    // A one-finger tap ends confirmed.
    QTouchEvent begin = touch(QEvent::TouchBegin, {finger(0, at, at, Qt::TouchPointPressed)});
    QCOMPARE(send(&begin), Result(QGestureRecognizer::TriggerGesture));
    // The window has to see the release before the recogniser gets its TouchEnd, because only then
    // does the last maximum count read 1 for this tap.
    fingers.releaseAll();
    fingers.sendTo(&window);
    QCOMPARE(VyoTouch::instance()->getLastMaxTouchCount(), 1);
    QTouchEvent end = touch(QEvent::TouchEnd, {finger(0, at, at, Qt::TouchPointReleased)});
    QCOMPARE(send(&end), Result(QGestureRecognizer::TriggerGesture));
    const QVector<Point> points = m_gesture->genData(false);
    QCOMPARE(statuses(points), (QList<Point::PointStatus>{Point::Start, Point::End}));
    // The Start is confirmed as well, although the finger never moved: nothing was drained before
    // the end, so both points are handed out with the stroke's final state.
    QCOMPARE(confirmations(points), (QList<bool>{true, true}));

    // The pen is down: the mouse copy of it is no mouse stroke.
    QTabletEvent pen = tablet(QEvent::TabletPress, at, 0.5);
    QCoreApplication::sendEvent(&window, &pen);
    QCOMPARE(VyoTouch::instance()->deviceType(), VyoTouch::TabletDevice);
    QCOMPARE(send(&press), Result(QGestureRecognizer::Ignore));
    // Still the one question asked at the touch begin: the press was refused without a new one.
    QCOMPARE(m_view->asked, 1);
    // A real release and press hand the device back to the mouse.
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, at);
    QCoreApplication::sendEvent(&window, &release);
    QCoreApplication::sendEvent(&window, &press);
    // The closing release leaves no mouse button down in the shared instance, which lives on after
    // this test.
    QCoreApplication::sendEvent(&window, &release);
    QCOMPARE(VyoTouch::instance()->deviceType(), VyoTouch::Mouse);
}

OCUVI_TEST_CLASS(TestPainterMouse)
#include "tst_paintermouse.moc"
