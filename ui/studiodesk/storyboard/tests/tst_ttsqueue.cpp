/*
 * Runs CurrentSceneTtsRequestQueue through scripted "op:id" strings and compares the ids returned
 * after each step, then the final counts. The rows feed steps(), which builds a new two-slot queue
 * per row, so no state passes between rows. A second data and test pair checks how the requested
 * limit is brought into range.
 */
#include "studiodesk/storyboard/CurrentSceneTtsRequestQueue.h"

#include "TestSuite.h"

#include <QtTest>

class TestTtsQueue : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void limitIsClamped_data();
    void limitIsClamped();
};

// Each step: "op:id" with op one of enqueue, finish, cancel, takeAll; the ids
// it starts (or takeAll returns), joined by commas; the counts after it.
void TestTtsQueue::steps_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("countsAfter");   // "active/waiting"

    // The first "finish:a" frees a slot and starts c. The second finds a already gone, so it
    // starts nothing and the counts stay at 2/0.
    QTest::newRow("fifo with two slots")
        << QStringList{"enqueue:a", "enqueue:b", "enqueue:c", "finish:a", "finish:a"}
        << QStringList{"a", "b", "", "c", ""} << "2/0";
    QTest::newRow("duplicates and blanks change nothing")
        << QStringList{"enqueue:a", "enqueue:a", "enqueue: ", "enqueue:b", "enqueue:c", "enqueue:c"}
        << QStringList{"a", "", "", "b", "", ""} << "2/1";
    QTest::newRow("ids are trimmed")
        << QStringList{"enqueue: a ", "enqueue:a", "finish:a "} << QStringList{"a", "", ""} << "0/0";
    QTest::newRow("cancel waiting starts nothing, cancel active starts the oldest")
        << QStringList{"enqueue:a", "enqueue:b", "enqueue:c", "enqueue:d", "cancel:c", "cancel:a"}
        << QStringList{"a", "b", "", "", "", "d"} << "2/0";
    QTest::newRow("finish of a waiting id leaves it waiting")
        << QStringList{"enqueue:a", "enqueue:b", "enqueue:c", "finish:c"} << QStringList{"a", "b", "", ""} << "2/1";
    QTest::newRow("cancel of unknown and blank ids")
        << QStringList{"enqueue:a", "cancel:x", "cancel: "} << QStringList{"a", "", ""} << "1/0";
    QTest::newRow("takeAll empties, then a new id starts at once")
        << QStringList{"enqueue:a", "enqueue:b", "enqueue:c", "enqueue:d", "enqueue:e", "takeAll:", "enqueue:f"}
        << QStringList{"a", "b", "", "", "", "a,b|c,d,e", "f"} << "1/0";
}

void TestTtsQueue::steps()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, results);
    QFETCH(QString, countsAfter);
    CurrentSceneTtsRequestQueue queue(2);
    // results is read with the same index, so a row needs one result for each operation.
    for (int i = 0; i < operations.size(); ++i) {
        const QString op = operations.at(i).section(':', 0, 0);
        // Takes all that follows the first colon, spaces included, so "enqueue: a " hands " a " to
        // the queue and the trimming is left to it.
        const QString id = operations.at(i).section(':', 1);
        QStringList got;
        if (op == "enqueue")
            got = queue.enqueue(id);
        else if (op == "finish")
            got = queue.finish(id);
        else if (op == "cancel")
            got = queue.cancel(id);
        else
            got = queue.takeAll();
        QString text = got.join(',');
        if (op == "takeAll") {
            // Active ids come first in no order; waiting ids follow oldest first.
            const QStringList active = results.at(i).section('|', 0, 0).split(',');
            QStringList head = got.mid(0, active.size());
            // Only the active part is sorted, so the waiting part still has its order checked. A
            // row must therefore list its active ids in ascending order, as in "a,b|c,d,e".
            std::sort(head.begin(), head.end());
            text = head.join(',') + '|' + got.mid(active.size()).join(',');
        }
        QCOMPARE(text, results.at(i));
    }
    QCOMPARE(QStringLiteral("%1/%2").arg(queue.activeCount()).arg(queue.waitingCount()), countsAfter);
    // takeAll() runs once, before the first pass, so contains() is asked of a queue that is
    // already emptied.
    for (const QString &id : queue.takeAll())
        QVERIFY(!queue.contains(id));
}

void TestTtsQueue::limitIsClamped_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("active");
    QTest::newRow("negative") << -3 << 1;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    // Five is cut down to two, just as -3 and 0 are raised to one.
    QTest::newRow("5") << 5 << 2;
}

void TestTtsQueue::limitIsClamped()
{
    QFETCH(int, limit);
    QFETCH(int, active);
    CurrentSceneTtsRequestQueue queue(limit);
    for (const QString &id : QStringList{"a", "b", "c"})
        queue.enqueue(id);
    QCOMPARE(queue.activeCount(), active);
    QCOMPARE(queue.waitingCount(), 3 - active);
    QVERIFY(queue.isActive("a") && !queue.isWaiting("a"));
    // With at most two slots, the third id waits in every row.
    QVERIFY(queue.isWaiting("c"));
}

OCUVI_TEST_CLASS(TestTtsQueue)
#include "tst_ttsqueue.moc"
