#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/VyoAsyncLog.h"
#include "VyoPainterBase/VyoLog.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// One tick of the writer's timer, as its thread's loop would deliver it.
void tick(Vpb::VyoAsyncLog &writer)
{
    QTimerEvent event(writer.timerId());
    QCoreApplication::sendEvent(&writer, &event);
}

} // namespace

// The board log: records wait for the writer's next tick, at most 102 a
// tick, the timer runs only while records wait, and the log thread ends
// with the application, writing what is queued.
class TestBoardLog : public QObject
{
    Q_OBJECT

private slots:
    void recordWaitsForTheNextTick();
    void ticksOf102();
    void recordJoinsARunningTimer();
    void quitEndsTheThreadAfterWriting();
};

void TestBoardLog::recordWaitsForTheNextTick()
{
    MessageCapture messages;
    Vpb::VyoAsyncLog writer;
    emit writer.recordLogInfo({QStringLiteral("a"), QStringLiteral("b")});
    emit writer.recordLogInfo({});
    QVERIFY(writer.timerId() != 0);
    QCOMPARE(messages.count(QStringLiteral("\"a\"")), 0);
    // Another timer's tick writes nothing.
    QTimerEvent other(writer.timerId() + 1000);
    QCoreApplication::sendEvent(&writer, &other);
    QCOMPARE(writer.queuedCount(), 2);
    tick(writer);
    QVERIFY(messages.messages().contains(QStringLiteral("(\"a\", \"b\")")));
    QVERIFY(messages.messages().contains(QStringLiteral("()")));
    QCOMPARE(writer.timerId(), 0);
}

void TestBoardLog::ticksOf102()
{
    MessageCapture messages;
    Vpb::VyoAsyncLog writer;
    for (int record = 0; record < 250; ++record)
        emit writer.recordLogInfo({QStringLiteral("record %1").arg(record)});
    for (int written : {102, 204, 250}) {
        QVERIFY(writer.timerId() != 0);
        tick(writer);
        QCOMPARE(messages.count(QStringLiteral("record ")), written);
    }
    QCOMPARE(writer.timerId(), 0);
}

void TestBoardLog::recordJoinsARunningTimer()
{
    MessageCapture messages;
    Vpb::VyoAsyncLog writer;
    emit writer.recordLogInfo({QStringLiteral("first")});
    const int timer = writer.timerId();
    emit writer.recordLogInfo({QStringLiteral("second")});
    QCOMPARE(writer.timerId(), timer);
    tick(writer);
    QCOMPARE(messages.count(QStringLiteral("first")) + messages.count(QStringLiteral("second")), 2);
}

// In a process of its own: quitting the application stops the process-wide
// log's thread, and what it held is written first.
void TestBoardLog::quitEndsTheThreadAfterWriting()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestBoardLog", "quitEndsTheThreadAfterWriting");
        QVERIFY_CHILD(output);
        return;
    }
    MessageCapture messages;
    Vpb::VyoLog &log = Vpb::VyoLog::instance();
    QVERIFY(log.isRunning());
    log.postLogInfo({QStringLiteral("held"), QStringLiteral("until quit")});
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    QVERIFY(!log.isRunning());
    QVERIFY(messages.messages().contains(QStringLiteral("(\"held\", \"until quit\")")));
    log.postLogInfo({QStringLiteral("dropped")});
}

OCUVI_TEST_CLASS(TestBoardLog)
#include "tst_boardlog.moc"
