/*
 * Checks multi-finger writing at two levels. The cluster tests build an EraserCluster by hand and
 * look at which contacts it takes in, what eraser point it hands out and what is left once its
 * points have ended. The gesture tests send touch events from a TouchDriver to a WritingView that
 * has grabbed the gesture, and compare the rows the view recorded with the expected strokes and
 * erasers. Contact sizes are given in millimetres, so init() has to set the screen size and have
 * the pixel factor measured before a test calls mm().
 */
#include "touch/Gesture/EraserCluster.h"
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoMultiWrittingGesture.h"
#include "touch/Gesture/VyoMultiWrittingRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QTouchDevice>
#include <QWidget>
#include <QtTest>

#include <memory>

using Point = VyoXGesturePoint;

namespace {

Point contact(quint64 id, const QPointF &at, Point::PointStatus status = Point::Move,
              Point::EnumPriority priority = Point::Normal)
{
    return Point(id, at, at, 1, Point::Draw, status, priority);
}

// A cluster opened by contact 1 at (100, 100), as the writing recogniser opens one.
EraserCluster openedAt100()
{
    // High priority sets the opener apart from the Normal default of contact(). The tests below
    // expect this point to supply the eraser position even after other contacts join.
    EraserCluster cluster;
    cluster.upsertPointDirectly(contact(1, QPointF(100, 100), Point::Start, Point::High));
    cluster.setId(1);
    return cluster;
}

// (type, id, status, x) of each point: what the board reads of one event.
using WritingRow = std::tuple<int, quint64, int, int>;

QList<WritingRow> rows(const QVector<Point> &points)
{
    QList<WritingRow> result;
    // The x is rounded to a whole pixel so that floating-point noise cannot break a comparison; y
    // is left out, so these rows do not check vertical movement.
    for (const Point &point : points)
        result.append(WritingRow(point.type(), point.id(), point.status(), qRound(point.pos().x())));
    return result;
}

// A board view that took multi-finger writing: the data of every gesture event.
class WritingView : public QWidget
{
public:
    QList<QList<WritingRow>> events;

protected:
    bool event(QEvent *event) override
    {
        // Gesture events are reported as handled whether or not they carry this kind. gesture()
        // gives null for a kind that is absent, the cast passes null on, and nothing is appended.
        // So events has one entry per event with writing data, oldest first.
        if (event->type() != QEvent::Gesture)
            return QWidget::event(event);
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *writing = qobject_cast<VyoMultiWrittingGesture *>(
                gestures->gesture(VyoGesture::type(VyoGesture::MultiWritting))))
            events.append(rows(writing->getData()));
        return true;
    }
};

}

// QtTest calls initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows, so no view or contact is carried from one row to the next.
class TestMultiWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clusterRectangles_data();
    void clusterRectangles();
    void clusterFollowsTheOpeningContact();
    void clusterHandsOutOnlyChanges();
    void clusterEmptiedByEndedPoints();

    void twoThinFingersWrite();
    void palmBesideAFingerErases();
    void fingerAbsorbedByACluster();
    void liftingAllContactsClosesClusters();
    void mouseFromTouchIsConsumed_data();
    void mouseFromTouchIsConsumed();

private:
    // A contact of the given millimetres, in pixels at the measured factor.
    QSizeF mm(qreal size) const;

    QTouchDevice *m_screen = nullptr;
    std::unique_ptr<WritingView> m_view;
    std::unique_ptr<TouchDriver> m_touch;
};

void TestMultiWriting::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    // Area declares that the device reports contact sizes, which the gesture tests vary to tell a
    // thin finger from a palm.
    m_screen->setCapabilities(QTouchDevice::Position | QTouchDevice::Area);
}

void TestMultiWriting::init()
{
    // This is state of a shared instance that outlives the test, which is why cleanup() sets it
    // again.
    VyoTouch::instance()->setTouchScreenSize(65);
    m_view = std::make_unique<WritingView>();
    m_view->setGeometry(0, 0, 1200, 900);
    QVERIFY(VyoGesture::grab(m_view.get(), VyoGesture::MultiWritting));
    m_touch = std::make_unique<TouchDriver>(m_screen);
    // The factor the recogniser measures at each event.
    TouchDriver probe(m_screen);
    // The probe is a driver of its own, so its contact 0 does not join the contacts of m_touch.
    // Its event goes straight to the measurement and not to the view, which leaves events empty
    // for the test.
    probe.press(0, QPointF(10, 10), QSizeF(1, 1));
    VyoGestureRecognizer::updateMillimetresPerPixel(probe.take());
    // mm() divides by this factor, so zero would make every contact size infinite.
    QVERIFY(VyoGestureRecognizer::millimetresPerPixel() > 0);
}

void TestMultiWriting::cleanup()
{
    m_view.reset();
    m_touch.reset();
    VyoTouch::instance()->setTouchScreenSize(0);
}

QSizeF TestMultiWriting::mm(qreal size) const
{
    // At 0.5 mm per pixel, for example, 8 mm becomes a square of 16 by 16 pixels. The factor is
    // read at each call, so sizes are right only after init() has measured it.
    const double px = size / VyoGestureRecognizer::millimetresPerPixel();
    return QSizeF(px, px);
}

void TestMultiWriting::clusterRectangles_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("near");
    QTest::addColumn<bool>("inMove");
    // Offsets are taken from the opener at (100, 100). Sideways, 64.0 is near, 64.2 is only in the
    // move rectangle and 65.2 is in neither, so the move rectangle is slightly wider than the near
    // one.
    QTest::newRow("164.0: near") << QPointF(164.0, 100) << true << true;
    QTest::newRow("164.2: move only") << QPointF(164.2, 100) << false << true;
    QTest::newRow("165.2: outside") << QPointF(165.2, 100) << false << false;
    // The edge is computed in float and then widened, so the point lands on the value float
    // arithmetic gives and not on the double 35.9. A point exactly on the near edge does not count
    // as near, and one exactly on the move edge in the next row is outside too.
    QTest::newRow("near left edge") << QPointF(double(100.0f - 64.1f), 100) << false << true;
    QTest::newRow("move bottom edge") << QPointF(100, double(100.0f + 100.2f)) << false << false;
    QTest::newRow("centre") << QPointF(100, 100) << true << true;
}

void TestMultiWriting::clusterRectangles()
{
    QFETCH(QPointF, at);
    QFETCH(bool, near);
    QFETCH(bool, inMove);
    EraserCluster cluster = openedAt100();
    // Both questions are asked before the upsert, while the cluster still holds the opener alone.
    // With true, the upsert goes by the move rectangle: the 164.2 row joins although it is not
    // near. A refused point must leave no trace of its id.
    QCOMPARE(cluster.isPointTooClose(contact(2, at)), near);
    QCOMPARE(cluster.isMovePointTooClose(contact(2, at)), inMove);
    QCOMPARE(cluster.upsertPointIfTooClose(contact(2, at), true), inMove);
    QCOMPARE(cluster.contains(2), inMove);
}

void TestMultiWriting::clusterFollowsTheOpeningContact()
{
    EraserCluster cluster = openedAt100();
    // Contact 2 is 50 px right and 20 px down, well inside. The eraser still sits at the opener's
    // (100, 100) and not at the mean of the two, (125, 110).
    QVERIFY(cluster.upsertPointIfTooClose(contact(2, QPointF(150, 120)), true));
    QCOMPARE(cluster.tryGetEraserPoint(true)->pos(), QPointF(100, 100));
    // The opener replaced by a Normal point of its id stays on top, overwritten in place.
    QVERIFY(cluster.upsertPointIfContainsId(contact(1, QPointF(110, 100))));
    const Point *eraser = cluster.tryGetEraserPoint(true);
    QCOMPARE(eraser->pos(), QPointF(110, 100));
    QCOMPARE(eraser->type(), Point::Eraser);
    QCOMPARE(eraser->id(), quint64(1));
    QCOMPARE(cluster.getOrderedData().front().id(), quint64(1));
    QCOMPARE(*cluster.getIds(), (QSet<quint64>{1, 2}));
    // This upsert goes by id and not by distance: contact 3 lies within the cluster's reach but is
    // turned down because its id is not a member.
    QVERIFY(!cluster.upsertPointIfContainsId(contact(3, QPointF(100, 100))));
    QVERIFY(cluster.toString().startsWith(QStringLiteral("eraserCluster:id:1,pointsCnt:2,centerX:110,centerY:100,points:id:1")));
}

void TestMultiWriting::clusterHandsOutOnlyChanges()
{
    EraserCluster cluster = openedAt100();
    // With false, the eraser point is handed out once per change: the first call gives the Start,
    // the second gives null, and the upsert at x 105 makes a Move available. With true, as in the
    // other cluster tests, the point comes back without a new change.
    const Point *first = cluster.tryGetEraserPoint(false);
    QVERIFY(first);
    QCOMPARE(first->status(), Point::Start);
    QVERIFY(!cluster.tryGetEraserPoint(false));
    cluster.upsertPointDirectly(contact(1, QPointF(105, 100)));
    const Point *next = cluster.tryGetEraserPoint(false);
    QVERIFY(next);
    QCOMPARE(next->status(), Point::Move);
    QCOMPARE(next->pos(), QPointF(105, 100));
}

void TestMultiWriting::clusterEmptiedByEndedPoints()
{
    EraserCluster cluster = openedAt100();
    // The result tells whether the cluster is now empty: false while contact 1 is still down, true
    // once its End has been cleared away. The last position and the id set outlive the points, so
    // an emptied cluster can still say where it ended and which contacts it had.
    QVERIFY(!cluster.clearEndPoints());
    cluster.upsertPointDirectly(contact(1, QPointF(130, 140), Point::End));
    QVERIFY(cluster.clearEndPoints());
    QCOMPARE(cluster.tryGetEraserPoint(true)->pos(), QPointF(130, 140));
    QVERIFY(!cluster.contains(1));
    QVERIFY(cluster.getIds()->contains(1));
}

void TestMultiWriting::twoThinFingersWrite()
{
    // At 8 mm both contacts count as fingers, so each becomes a stroke under its own id. One send
    // gives one gesture event that carries both.
    m_touch->press(3, QPointF(100, 100), mm(8));
    m_touch->press(5, QPointF(400, 100), mm(8));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.size(), 1);
    QCOMPARE(m_view->events.first(),
             (QList<WritingRow>{WritingRow(Point::Draw, 3, Point::Start, 100), WritingRow(Point::Draw, 5, Point::Start, 400)}));
}

void TestMultiWriting::palmBesideAFingerErases()
{
    m_touch->press(1, QPointF(300, 300), mm(8));
    m_touch->sendTo(m_view.get());
    // The 40 mm contact opens a cluster that erases under that contact's id. The finger is 390 px
    // away at x 310, too far to be drawn in, so its stroke simply goes on.
    m_touch->press(2, QPointF(700, 300), mm(40));
    m_touch->move(1, QPointF(310, 300));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(),
             (QList<WritingRow>{WritingRow(Point::Draw, 1, Point::Move, 310), WritingRow(Point::Eraser, 2, Point::Start, 700)}));
}

void TestMultiWriting::fingerAbsorbedByACluster()
{
    m_touch->press(1, QPointF(300, 300), mm(8));
    m_touch->press(2, QPointF(700, 300), mm(40));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(),
             (QList<WritingRow>{WritingRow(Point::Draw, 1, Point::Start, 300), WritingRow(Point::Eraser, 2, Point::Start, 700)}));
    // Inside the palm's move rectangle: the stroke ends where the finger is and it feeds the cluster.
    m_touch->move(1, QPointF(640, 300));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(),
             (QList<WritingRow>{WritingRow(Point::Draw, 1, Point::End, 640), WritingRow(Point::Eraser, 2, Point::Move, 700)}));
    // Contact 1 now belongs to the cluster: its move to 650 yields no row, and the eraser follows
    // the palm to 710 and not the finger.
    m_touch->move(1, QPointF(650, 300));
    m_touch->move(2, QPointF(710, 300));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(), (QList<WritingRow>{WritingRow(Point::Eraser, 2, Point::Move, 710)}));
}

void TestMultiWriting::liftingAllContactsClosesClusters()
{
    m_touch->press(1, QPointF(300, 300), mm(8));
    m_touch->press(2, QPointF(700, 300), mm(40));
    m_touch->press(4, QPointF(1100, 300), mm(40));
    m_touch->sendTo(m_view.get());
    // The palms are 400 px apart, so they form two clusters. On lifting, the stroke ends first,
    // then each cluster reports a Move at its last position, and only after both Moves do the Ends
    // follow.
    m_touch->releaseAll();
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(),
             (QList<WritingRow>{WritingRow(Point::Draw, 1, Point::End, 300), WritingRow(Point::Eraser, 2, Point::Move, 700),
                         WritingRow(Point::Eraser, 4, Point::Move, 1100), WritingRow(Point::Eraser, 2, Point::End, 700),
                         WritingRow(Point::Eraser, 4, Point::End, 1100)}));
    // Nothing is left over for the next sequence.
    m_touch->press(1, QPointF(300, 300), mm(8));
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->events.last(), (QList<WritingRow>{WritingRow(Point::Draw, 1, Point::Start, 300)}));
}

void TestMultiWriting::mouseFromTouchIsConsumed_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("result");
    // Only mouse events synthesized by the system are consumed, which keeps Qt from passing them
    // on to the widget. Real ones and those Qt makes itself are ignored and so travel on.
    QTest::newRow("system") << int(Qt::MouseEventSynthesizedBySystem) << int(QGestureRecognizer::ConsumeEventHint);
    QTest::newRow("real") << int(Qt::MouseEventNotSynthesized) << int(QGestureRecognizer::Ignore);
    QTest::newRow("by Qt") << int(Qt::MouseEventSynthesizedByQt) << int(QGestureRecognizer::Ignore);
}

void TestMultiWriting::mouseFromTouchIsConsumed()
{
    QFETCH(int, source);
    QFETCH(int, result);
    VyoMultiWrittingRecognizer recognizer;
    // Declared after the recogniser, so the gesture is destroyed before it.
    std::unique_ptr<QGesture> gesture(recognizer.create(m_view.get()));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier, Qt::MouseEventSource(source));
    QCOMPARE(int(recognizer.recognize(gesture.get(), m_view.get(), &press)), result);
}

OCUVI_TEST_CLASS(TestMultiWriting)
#include "tst_multiwriting.moc"
