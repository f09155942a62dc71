// Pacing and the frame-rate governor, driven by a clock and durations the
// tests choose.
#include "MessageCapture.h"
#include "TestSuite.h"
#include "channel/EngineClock.h"
#include "channel/FramePacer.h"
#include "channel/FrameRateGovernor.h"

#include <QThread>
#include <QtTest>

#include <memory>

// The rate the studio set and the governor's count of slow runs.
class FrameRateGovernorTestAccess
{
public:
    static int studioRate(const FrameRateGovernor &governor) { return governor.m_studioRate; }
    static int slowCount(const FrameRateGovernor &governor) { return governor.m_slowCount; }
};

namespace {

// Time stands still except when the test moves it or the pacer sleeps.
class ManualClock : public EngineClock
{
public:
    qint64 nowMs() const override { return now; }
    void sleepMs(qint64 ms) override
    {
        slept << ms;
        now += ms;
    }

    qint64 now = 1000000;
    QVector<qint64> slept;
};

// Feeds a governor a script of "count*durationMs" runs and "wait:ms" pauses,
// one frame a millisecond as a channel would (only when it may measure), and
// returns the rates it switched to.
QVector<int> replay(FrameRateGovernor &governor, const QString &script, qint64 &now)
{
    QVector<int> changes;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("wait:"))) {
            now += step.mid(5).toLongLong();
            continue;
        }
        const int count = step.section(QLatin1Char('*'), 0, 0).toInt();
        const qint64 duration = step.section(QLatin1Char('*'), 1, 1).toLongLong();
        for (int i = 0; i < count; ++i) {
            ++now;
            if (!governor.mayMeasure(now))
                continue;
            if (const int rate = governor.measure(duration, now))
                changes << rate;
        }
    }
    return changes;
}

} // namespace

class TestFrameTiming : public QObject
{
    Q_OBJECT

private slots:
    void pacing_data();
    void pacing();
    void pacingStartsFromTheEndOfTheSleep();
    void governor_data();
    void governor();
    void governorRestsAfterAChange();
    void badStudioRateIsIgnored();
    void wakeCutsTheSleepShort();
};

void TestFrameTiming::pacing_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("expectedSleepMs");

    QTest::newRow("below the interval sleeps the rest") << qint64(10) << qint64(23);
    QTest::newRow("nothing elapsed sleeps the interval") << qint64(0) << qint64(33);
    QTest::newRow("at the interval sleeps the floor") << qint64(33) << qint64(5);
    QTest::newRow("above the interval sleeps the floor") << qint64(250) << qint64(5);
    QTest::newRow("clock set back sleeps nothing") << qint64(-40) << qint64(0);
}

void TestFrameTiming::pacing()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, expectedSleepMs);

    ManualClock clock;
    FramePacer pacer(&clock);
    pacer.restart();
    clock.now += elapsedMs;

    QCOMPARE(pacer.pace(33), expectedSleepMs);
    const QVector<qint64> expectedSleeps = expectedSleepMs ? QVector<qint64>{expectedSleepMs} : QVector<qint64>{};
    QCOMPARE(clock.slept, expectedSleeps);
}

void TestFrameTiming::pacingStartsFromTheEndOfTheSleep()
{
    ManualClock clock;
    FramePacer pacer(&clock);
    pacer.restart();
    clock.now += 10;
    pacer.pace(66);   // sleeps 56, ends at +66

    clock.now += 16;
    QCOMPARE(pacer.pace(66), qint64(50));
}

void TestFrameTiming::governor_data()
{
    QTest::addColumn<int>("studioRate");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVector<int>>("expectedChanges");

    // At 30 fps the interval is 33 ms; 67 ms and more is slow (1000 / 67 < 15).
    QTest::newRow("201 slow frames keep 30") << 30 << "201*67" << QVector<int>{};
    QTest::newRow("the 202nd slow frame switches to 15") << 30 << "202*67" << QVector<int>{15};
    QTest::newRow("many slow frames switch once") << 30 << "2000*90" << QVector<int>{15};
    QTest::newRow("34 ms resets the slow count") << 30 << "201*67 1*34 201*67" << QVector<int>{};
    QTest::newRow("66 ms resets the slow count") << 30 << "201*67 1*66 201*67" << QVector<int>{};
    QTest::newRow("count restarts after a reset") << 30 << "201*67 1*50 202*67" << QVector<int>{15};
    QTest::newRow("33 ms leaves the slow count") << 30 << "150*67 1*33 52*67" << QVector<int>{15};
    QTest::newRow("1 ms leaves the slow count") << 30 << "200*67 5*1 2*67" << QVector<int>{15};
    QTest::newRow("0 ms counts for nothing") << 30 << "201*67 3*0 1*67" << QVector<int>{15};
    QTest::newRow("fast frames during the rest do not count") << 30 << "202*67 29000*20" << QVector<int>{15};
    QTest::newRow("201 fast frames after the rest keep 15")
        << 30 << "202*67 wait:30000 201*20" << QVector<int>{15};
    QTest::newRow("the 202nd fast frame switches back to 30")
        << 30 << "202*67 wait:30000 202*20" << QVector<int>{15, 30};
    QTest::newRow("66 ms is fast at 15") << 30 << "202*67 wait:30000 202*66" << QVector<int>{15, 30};
    QTest::newRow("a slow frame at 15 leaves the fast count")
        << 30 << "202*67 wait:30000 201*20 1*67 1*20" << QVector<int>{15, 30};
    QTest::newRow("studio rate 15 never switches") << 15 << "5000*200 5000*10" << QVector<int>{};
}

void TestFrameTiming::governor()
{
    QFETCH(int, studioRate);
    QFETCH(QString, script);
    QFETCH(QVector<int>, expectedChanges);

    FrameRateGovernor governor;
    QVERIFY(governor.setStudioRate(studioRate));
    qint64 now = 1000000;

    QCOMPARE(replay(governor, script, now), expectedChanges);
    const int expectedRate = expectedChanges.isEmpty() ? studioRate : expectedChanges.last();
    QCOMPARE(governor.currentRate(), expectedRate);
    QCOMPARE(governor.intervalMs(), 1000 / expectedRate);
}

void TestFrameTiming::governorRestsAfterAChange()
{
    FrameRateGovernor governor;
    governor.setStudioRate(30);
    qint64 now = 1000000;
    QCOMPARE(replay(governor, QStringLiteral("202*67"), now), QVector<int>{15});

    QVERIFY(!governor.mayMeasure(now + FrameRateGovernor::kRestMs));
    QVERIFY(governor.mayMeasure(now + FrameRateGovernor::kRestMs + 1));

    // A new studio rate keeps the counts: the next slow frame after the rest
    // still needs 202 of them.
    QCOMPARE(FrameRateGovernorTestAccess::slowCount(governor), 0);
    governor.setStudioRate(30);
    now += FrameRateGovernor::kRestMs;
    QCOMPARE(replay(governor, QStringLiteral("201*67"), now), QVector<int>{});
    QCOMPARE(replay(governor, QStringLiteral("1*67"), now), QVector<int>{15});
}

void TestFrameTiming::badStudioRateIsIgnored()
{
    MessageCapture capture;
    FrameRateGovernor governor;
    governor.setStudioRate(30);

    QVERIFY(!governor.setStudioRate(0));
    QVERIFY(!governor.setStudioRate(-5));

    QCOMPARE(FrameRateGovernorTestAccess::studioRate(governor), 30);
    QCOMPARE(governor.currentRate(), 30);
    QCOMPARE(governor.intervalMs(), 33);
    QCOMPARE(capture.count(QStringLiteral("[FrameRateGovernor::setStudioRate]")), 1);
}

// A wakeable pacer on the real clock: a wake during the sleep ends it, and a
// wake that comes while the loop works makes the next sleep return at once.
// The sleeps asked for last an hour: returning at all is the proof, so no
// time is compared.
void TestFrameTiming::wakeCutsTheSleepShort()
{
    constexpr int kHourMs = 3600 * 1000;
    FramePacer pacer(EngineClock::system(), FramePacer::Wakeable);
    pacer.restart();
    pacer.wake();
    pacer.pace(kHourMs);

    std::unique_ptr<QThread> waker(QThread::create([&pacer] {
        QThread::msleep(50);
        pacer.wake();
    }));
    pacer.restart();
    waker->start();
    pacer.pace(kHourMs);
    QVERIFY(waker->wait());
}

OCUVI_TEST_CLASS(TestFrameTiming)
#include "tst_frametiming.moc"
