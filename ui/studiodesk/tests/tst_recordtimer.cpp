/*
 * Drives a recording clock by hand and checks what it shows, when it reports the time limit and
 * how its worker thread ends. Each test gets a fresh scene and clock from init(), and the clock
 * reads the recorder through a callback that returns m_recorderMs, so a test sets finished time
 * and recorder time and then calls one tick itself. Only the last-half-second and thread tests let
 * ticks or signals arrive through the event loop. The final table checks two static helpers, time
 * formatting and taking the host out of a stream address.
 */
#include "RecordTimerTestAccess.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/studiopage/RecordNotices.h"
#include "studiodesk/studiopage/RecordTimerStatus.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "promptWidget.h"
#include "studiodesk/recordmanager/recordTimerRefreshWork.h"
#include "studiodesk/recordmanager/remainingTimePromptWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

// The notices a page's recording puts over the page, which the page owns.
class RecordNoticesTestAccess
{
public:
    static promptWidget *noMicSoundPrompt(const RecordNotices &notices) { return notices.m_pNoMicSoundPrompt; }
    static promptWidget *recordErrorPrompt(const RecordNotices &notices) { return notices.m_pRecordErrorPrompt; }
};

namespace {

// In milliseconds, so 180 * kMinute is 10800000.
const int kMinute = 60000;

} // namespace

// The recording's clock: ticks that follow the recorder, the limit notice
// and the stop at 180 minutes, and a worker thread that ends with the clock.
class TestRecordTimer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void builtHidden();
    void tickFollowsTheRecorder_data();
    void tickFollowsTheRecorder();
    void tickAfterTheStop_data();
    void tickAfterTheStop();
    void limitNotice_data();
    void limitNotice();
    void lastHalfSecondStopsLater();
    void minimisedStillStops();
    void threadEndsWithTheClock();
    void formatsAndPushServer_data();
    void formatsAndPushServer();

private:
    std::unique_ptr<QWidget> m_scene;
    std::unique_ptr<RecordTimerStatus> m_timer;
    // The callback given to the clock reads this at each call, so a test moves the recorder simply
    // by assigning here before a tick.
    qint64 m_recorderMs = 0;
};

void TestRecordTimer::init()
{
    m_scene = std::make_unique<QWidget>();
    m_scene->resize(1000, 600);
    m_timer = std::make_unique<RecordTimerStatus>(m_scene.get(), nullptr);
    m_recorderMs = 0;
    m_timer->setRecorderClock([this] { return m_recorderMs; });
}

void TestRecordTimer::cleanup()
{
    // The clock goes first because its REC label is a child of the scene; the other order would
    // delete that label under a living clock.
    m_timer.reset();
    m_scene.reset();
}

void TestRecordTimer::builtHidden()
{
    RecordNotices notices(m_scene.get(), m_scene.get(), nullptr);
    QVERIFY(RecordNoticesTestAccess::noMicSoundPrompt(notices) && RecordNoticesTestAccess::noMicSoundPrompt(notices)->isHidden());
    QVERIFY(RecordNoticesTestAccess::recordErrorPrompt(notices) && RecordNoticesTestAccess::recordErrorPrompt(notices)->isHidden());
    QVERIFY(RecordTimerTestAccess::remainTimePrompt(*m_timer)->isHidden());
    remainingTimePromptWidget *rec = RecordTimerTestAccess::recTimePrompt(*m_timer);
    QVERIFY(rec->isHidden());
    QFont bold;
    bold.setPixelSize(16);
    bold.setWeight(75);
    QCOMPARE(rec->geometry().topLeft(), QPoint(20, 20));
    QCOMPARE(rec->width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("REC")) + 40);
    QCOMPARE(rec->parentWidget(), m_scene.get());
}

void TestRecordTimer::tickFollowsTheRecorder_data()
{
    QTest::addColumn<int>("aheadMs");
    QTest::addColumn<int>("shownMs");
    // One tick may not leap to a recorder far ahead: from 60000 the clock shows 61000, not 65000.
    // At 1.9 s ahead it takes the whole step and shows 61900.
    QTest::newRow("5 s ahead moves 1 s") << 5000 << 1000;
    QTest::newRow("1.9 s ahead follows") << 1900 << 1900;
}

void TestRecordTimer::tickFollowsTheRecorder()
{
    QFETCH(int, aheadMs);
    QFETCH(int, shownMs);
    m_timer->setFinishedPiecesMs(kMinute);
    m_recorderMs = aheadMs;
    m_timer->onUpdateTimeTimer();
    QCOMPARE(m_timer->recordTime().msecsSinceStartOfDay(), kMinute + shownMs);
}

void TestRecordTimer::tickAfterTheStop_data()
{
    QTest::addColumn<bool>("continued");
    QTest::addColumn<int>("shownMs");
    QTest::newRow("paused on the kept length") << false << kMinute + 1234;
    QTest::newRow("next piece follows its recorder") << true << kMinute + 1234 + 300;
}

// A tick the worker fired while this thread handled the pause lands after
// the kept length is set: the piece it would count is already in it.
void TestRecordTimer::tickAfterTheStop()
{
    QFETCH(bool, continued);
    QFETCH(int, shownMs);
    m_timer->slotStartRefreshRecordTimer();
    // The recorder still reads 7400 when the stray tick lands. Adding it to the kept 61234 would
    // count the piece twice and show 68634.
    m_recorderMs = 7400;
    m_timer->stopTimer();
    m_timer->setFinishedPiecesMs(kMinute + 1234);
    if (continued) {
        // A restart makes the recorder count again, now from its own zero: 61234 + 300 gives
        // 61534.
        m_timer->slotStartRefreshRecordTimer();
        m_recorderMs = 300;
    }
    m_timer->onUpdateTimeTimer();
    QCOMPARE(m_timer->recordTime().msecsSinceStartOfDay(), shownMs);
}

void TestRecordTimer::limitNotice_data()
{
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("stops");
    // The tip ends with the time left: 180 minus 175 minutes is "05:00", and one second short of
    // the limit is "00:01". Neither reports the limit yet.
    QTest::newRow("2:55:00") << 175 * kMinute << "05:00" << 0;
    QTest::newRow("2:59:59") << 180 * kMinute - 1000 << "00:01" << 0;
    QTest::newRow("3:00:00.000") << 180 * kMinute << "60:00" << 1;
}

void TestRecordTimer::limitNotice()
{
    QFETCH(int, totalMs);
    QFETCH(QString, left);
    QFETCH(int, stops);
    QSignalSpy limit(m_timer.get(), &RecordTimerStatus::limitReached);
    m_timer->setFinishedPiecesMs(totalMs);
    m_timer->onUpdateTimeTimer();
    const QString tip = RecordTimerTestAccess::recordLimitTip(*m_timer);
    QVERIFY2(tip.endsWith(left), qPrintable(tip));
    QVERIFY(!RecordTimerTestAccess::remainTimePrompt(*m_timer)->isHidden());
    QCOMPARE(RecordTimerTestAccess::remainTimePrompt(*m_timer)->y(), 16);
    QCOMPARE(RecordTimerTestAccess::remainTimePrompt(*m_timer)->x(), (m_scene->width() - RecordTimerTestAccess::remainTimePrompt(*m_timer)->width()) / 2);
    QCOMPARE(limit.count(), stops);
}

void TestRecordTimer::lastHalfSecondStopsLater()
{
    QSignalSpy limit(m_timer.get(), &RecordTimerStatus::limitReached);
    // At 400 ms short the tick must not report the limit. The test makes no further tick, so the
    // signal has to come while wait() runs the event loop.
    m_timer->setFinishedPiecesMs(180 * kMinute - 400);
    m_timer->onUpdateTimeTimer();
    QCOMPARE(limit.count(), 0);
    QVERIFY(limit.wait(5000));
    QCOMPARE(limit.count(), 1);
}

void TestRecordTimer::minimisedStillStops()
{
    m_scene->setWindowState(Qt::WindowMinimized);
    QSignalSpy limit(m_timer.get(), &RecordTimerStatus::limitReached);
    m_timer->setFinishedPiecesMs(180 * kMinute);
    m_timer->onUpdateTimeTimer();
    // The notice stays hidden over a minimised window, but the limit must be reported all the
    // same, or the recording would run on.
    QVERIFY(RecordTimerTestAccess::remainTimePrompt(*m_timer)->isHidden());
    QCOMPARE(limit.count(), 1);
}

void TestRecordTimer::threadEndsWithTheClock()
{
    // The guarded pointers turn null when their objects are deleted, which is how the test sees
    // both ends after the clock is gone.
    QPointer<QThread> thread = RecordTimerTestAccess::timerThread(*m_timer);
    QPointer<recordTimerRefreshWork> work = RecordTimerTestAccess::timerWork(*m_timer);
    QVERIFY(thread->isRunning());
    int ticks = 0;
    m_timer->setRecorderClock([&ticks] {
        ++ticks;
        return qint64(0);
    });
    QSignalSpy start(m_timer.get(), &RecordTimerStatus::signal_startRecordTimer);
    m_timer->slotStartRefreshRecordTimer();
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.first().at(0).toInt(), 1000);
    QVERIFY(!RecordTimerTestAccess::recTimePrompt(*m_timer)->isHidden());
    // Ticks run, each waiting for this thread; the clock goes while they do.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 10000);
    m_timer.reset();
    // Checked without running the event loop, so the thread must be gone when the clock's
    // destructor returns. The worker may be deleted a little later, hence the polling check after
    // it.
    QVERIFY(!thread);
    QTRY_VERIFY(!work);
}



void TestRecordTimer::formatsAndPushServer_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("server");
    QTest::newRow("zero, empty") << 0 << "00:00:00:000" << "" << "";
    QTest::newRow("limit, path") << 10800000 << "03:00:00:000" << "rtmp://live.example.net/app/key" << "live.example.net";
    // 86461001 ms is one day plus 61001 ms; the day is dropped and 1 minute, 1 second and 1 ms
    // remain. With no path after it, the host runs to the end and keeps its port.
    QTest::newRow("a day drops, no path") << 86400000 + 61001 << "00:01:01:001" << "rtmp://host:1935" << "host:1935";
    // The scheme is matched by case, so upper-case RTMP yields no host, just as https does.
    QTest::newRow("other case, other scheme") << 3599999 << "00:59:59:999" << "RTMP://host/app" << "";
    QTest::newRow("https") << 1 << "00:00:00:001" << "https://host/app" << "";
}

void TestRecordTimer::formatsAndPushServer()
{
    QFETCH(int, ms);
    QFETCH(QString, time);
    QFETCH(QString, url);
    QFETCH(QString, server);
    QCOMPARE(RecordTimerStatus::formatRecordTime(ms), time);
    QCOMPARE(MainHandleUI::parseRtmpHost(url), server);
}

// Recordings go below the test program's own home.
void TestRecordTimer::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so none runs against the user's own
    // settings.
    QVERIFY(settingsStoreIsIsolated());
}
OCUVI_TEST_CLASS(TestRecordTimer)
#include "tst_recordtimer.moc"
