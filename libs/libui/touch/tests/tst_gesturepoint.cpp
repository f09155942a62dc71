/*
 * Checks VyoXGesturePoint, the point a touch gesture is made of, and custom_priority_queue, which
 * ranks such points. The first tests build or update a point from Qt's touch point and pin which
 * fields follow it and which are defaults or left alone. Then come the rule that a thin point
 * draws, the debug text and the double-click states. The queue test runs small programs of push,
 * upsert, remove and pop taken from its rows and compares the answers and the container's order.
 */
#include "touch/VyoXGesturePoint.h"
#include "touch/custom_priority_queue.h"

#include "TestSuite.h"

#include <QtTest>

#include <algorithm>

class TestGesturePoint : public QObject
{
    Q_OBJECT

private slots:
    void fromTouchPoint_data();
    void fromTouchPoint();
    void updateKeepsTheRest();
    void thinPointsDraw();
    void debugText();
    void doubleClickStates_data();
    void doubleClickStates();
    void queue_data();
    void queue();
};

using Point = VyoXGesturePoint;

void TestGesturePoint::fromTouchPoint_data()
{
    // Enum values travel as int, so the enums need no meta-type declaration.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<quint64>("pointId");
    QTest::newRow("pressed") << int(Qt::TouchPointPressed) << 7 << int(Point::Start) << quint64(7);
    QTest::newRow("moved") << int(Qt::TouchPointMoved) << 7 << int(Point::Move) << quint64(7);
    // A resting finger is still down, so it counts as Move and has no status of its own.
    QTest::newRow("stationary") << int(Qt::TouchPointStationary) << 7 << int(Point::Move) << quint64(7);
    QTest::newRow("released") << int(Qt::TouchPointReleased) << 7 << int(Point::End) << quint64(7);
    // The int id widens with its sign.
    QTest::newRow("negative id") << int(Qt::TouchPointMoved) << -1 << int(Point::Move) << ~quint64(0);
}

void TestGesturePoint::fromTouchPoint()
{
    QFETCH(int, state);
    QFETCH(int, id);
    QFETCH(int, status);
    QFETCH(quint64, pointId);
    QTouchEvent::TouchPoint touch(id);
    touch.setState(Qt::TouchPointState(state));
    // Local and screen position differ, so that a mix-up of the two would show.
    touch.setPos(QPointF(10.5, 20));
    touch.setScreenPos(QPointF(110.5, 220));
    touch.setPressure(0.25);

    const Point point(touch);
    QCOMPARE(int(point.status()), status);
    QCOMPARE(point.id(), pointId);
    QCOMPARE(point.pos(), QPointF(10.5, 20));
    QCOMPARE(point.globalPos(), QPointF(110.5, 220));
    QCOMPARE(point.pressure(), 0.25);
    // The touch says nothing about the values from here on, so a new point must start with these
    // defaults.
    QCOMPARE(point.type(), Point::Draw);
    QCOMPARE(point.deviceType(), Point::Unspecified);
    QVERIFY(point.isConfirmed());
    QCOMPARE(point.timestamp(), quint32(0));
    QVERIFY(point.toString().endsWith(QLatin1String("priority:0")));
    QVERIFY(!point.isThin() && !point.isPressureLine() && !point.hasPress());
}

void TestGesturePoint::updateKeepsTheRest()
{
    // What the update must keep gets values other than the defaults checked in fromTouchPoint, so
    // that an update which rebuilt the whole point would be noticed.
    Point point(4, QPointF(1, 1), QPointF(2, 2), 0.5, Point::Eraser, Point::Start, Point::High);
    point.setTimestamp(99);
    point.setDeviceType(Point::Touch);
    point.setIsConfirmed(false);
    // The text shows enums as numbers: type 0 is Eraser, status 0 is Start and priority 1 is High.
    QCOMPARE(point.toString(), QStringLiteral("id:4,type:0,status:0,x:1,y:1,priority:1"));

    QTouchEvent::TouchPoint touch(9);
    touch.setState(Qt::TouchPointReleased);
    touch.setPos(QPointF(3, 4));
    touch.setScreenPos(QPointF(30, 40));
    touch.setPressure(0.75);
    point.updateFromQTouchPoint(touch);
    QCOMPARE(point.id(), quint64(9));
    QCOMPARE(point.pos(), QPointF(3, 4));
    QCOMPARE(point.globalPos(), QPointF(30, 40));
    QCOMPARE(point.pressure(), 0.75);
    QVERIFY(point.isEnd());
    QCOMPARE(point.type(), Point::Eraser);
    QCOMPARE(point.timestamp(), quint32(99));
    QCOMPARE(point.deviceType(), Point::Touch);
    QVERIFY(!point.isConfirmed());
    QVERIFY(point.toString().endsWith(QLatin1String("priority:1")));
}

void TestGesturePoint::thinPointsDraw()
{
    Point point;
    point.setType(Point::Eraser);
    // Making a point thin turns its stored Eraser into Draw at once.
    point.setIsThin(true);
    QCOMPARE(point.type(), Point::Draw);

    // setType stores what it is given; only a copy applies the rule.
    point.setType(Point::Eraser);
    QCOMPARE(point.type(), Point::Eraser);
    // Assigning a point to itself must change nothing, while the real copies below switch to Draw.
    // A thin Eraser therefore loses its type when it is passed by value.
    Point &self = point;
    point = self;
    QCOMPARE(point.type(), Point::Eraser);
    const Point copied(point);
    QCOMPARE(copied.type(), Point::Draw);
    Point assigned;
    assigned = point;
    QCOMPARE(assigned.type(), Point::Draw);
    QVERIFY(assigned.isThin());

    // Clearing the flag leaves the type alone, and a copy of a point that is not thin keeps
    // Eraser.
    point.setIsThin(false);
    QCOMPARE(point.type(), Point::Eraser);
    const Point notThin(point);
    QCOMPARE(notThin.type(), Point::Eraser);
}

void TestGesturePoint::debugText()
{
    // The global position and the pressure are not part of the text, and 20 prints without
    // decimals.
    const Point point(3, QPointF(10.5, 20), QPointF(), 0, Point::Draw, Point::Move, Point::Normal);
    QCOMPARE(point.toString(), QStringLiteral("id:3,type:1,status:1,x:10.5,y:20,priority:0"));
}

void TestGesturePoint::doubleClickStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("isDblClick");
    QTest::addColumn<bool>("hasDblClick");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("at the double click") << 1 << true << false;
    QTest::newRow("after it") << 2 << false << true;
    QTest::newRow("unknown") << 3 << false << false;
    QTest::newRow("negative") << -1 << false << false;
}

void TestGesturePoint::doubleClickStates()
{
    QFETCH(int, state);
    QFETCH(bool, isDblClick);
    QFETCH(bool, hasDblClick);
    Point point;
    point.setDblClickState(state);
    QCOMPARE(point.isDblClick(), isDblClick);
    QCOMPARE(point.hasDblClick(), hasDblClick);
}

// Operations on a queue, one per ';': "push 1N" (id 1, Normal; H for High),
// "upsert 2H", "remove 3", "pop". Results collects upsert's and remove's
// answers as T or F; order is the container's ids, top first.
void TestGesturePoint::queue_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("order");
    QTest::newRow("first pushed of equals on top") << "push 1N; push 2N; push 3N; push 4N" << "" << "1,2,3,4";
    // Equal priorities leave in the order they came, which a standard heap does not promise.
    QTest::newRow("equals keep push order after pop") << "push 1N; push 2N; push 3N; push 4N; pop" << "" << "2,3,4";
    QTest::newRow("a higher push rises") << "push 1N; push 2N; push 3H" << "" << "3,1,2";
    QTest::newRow("upsert with a higher priority rises") << "push 1N; push 2N; push 3N; upsert 3H" << "F"
                                                         << "3,1,2";
    // The place among equals goes by the first push, and upsert does not renew it: 1 falls from
    // High to Normal and still stands before 2 and 3.
    QTest::newRow("the opener lowered stays first of equals") << "push 1H; push 2N; push 3N; upsert 1N" << "F"
                                                              << "1,2,3";
    // 2 is now the one High point and rises; 1 was pushed before 3, so it comes second.
    QTest::newRow("upsert with a lower priority sinks") << "push 1H; push 2H; push 3N; upsert 1N" << "F"
                                                        << "2,1,3";
    // Upsert answers T when it pushed a new point and F when it changed a queued one.
    QTest::newRow("upsert of a new id pushes") << "push 1N; upsert 2H" << "T" << "2,1";
    QTest::newRow("upsert with the same priority stays") << "push 1H; push 2N; push 3N; upsert 3N" << "F"
                                                         << "1,2,3";
    // The point given to remove is Normal while 2 was queued as High, so the match has to go by
    // id.
    QTest::newRow("remove the top") << "push 1N; push 2H; push 3N; remove 2" << "T" << "1,3";
    QTest::newRow("remove an unknown id") << "push 1N; remove 9" << "F" << "1";
    // Unlike upsert, removing and pushing again gives up the old place.
    QTest::newRow("removed then pushed again goes last") << "push 1N; push 2N; remove 1; push 1N" << "T" << "2,1";
}

void TestGesturePoint::queue()
{
    QFETCH(QString, operations);
    QFETCH(QString, results);
    QFETCH(QString, order);

    custom_priority_queue<Point> queue;
    QString answers;
    for (const QString &operation : operations.split(QLatin1Char(';'))) {
        const QStringList words = operation.trimmed().split(QLatin1Char(' '));
        const QString verb = words.first();
        // Handled first because pop has no argument, and the parsing below reads the argument's
        // last character.
        if (verb == QLatin1String("pop")) {
            queue.pop();
            continue;
        }
        const QString argument = words.value(1);
        Point point;
        // Cuts off a priority letter if there is one: 1N keeps one of its two characters and gives
        // 1, while a bare 9 is kept whole.
        point.setId(argument.left(argument.size() - (argument.back().isDigit() ? 0 : 1)).toULongLong());
        point.setPriority(argument.endsWith(QLatin1Char('H')) ? Point::High : Point::Normal);
        if (verb == QLatin1String("push"))
            queue.push(point);
        else if (verb == QLatin1String("upsert"))
            answers += queue.upsert(point) ? QLatin1Char('T') : QLatin1Char('F');
        else if (verb == QLatin1String("remove"))
            answers += queue.remove(point) ? QLatin1Char('T') : QLatin1Char('F');
    }
    QCOMPARE(answers, results);
    // Reads the container as it is stored, since a look at the top alone would miss a wrong order
    // below it.
    QStringList ids;
    for (const Point &point : queue.getContainer())
        ids.append(QString::number(point.id()));
    QCOMPARE(ids.join(QLatin1Char(',')), order);
    // The order must also be a heap by the points' own comparison, on which later pushes and pops
    // depend.
    QVERIFY(std::is_heap(queue.getContainer().begin(), queue.getContainer().end()));
    QCOMPARE(queue.size(), queue.getContainer().size());
    if (!queue.empty())
        QCOMPARE(queue.top().id(), queue.getContainer().front().id());
}

OCUVI_TEST_CLASS(TestGesturePoint)
#include "tst_gesturepoint.moc"
