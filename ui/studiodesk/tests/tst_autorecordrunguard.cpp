/*
 * Plays scripted call sequences against a fresh run guard and compares the answers step by step,
 * then checks which calls switch the process-wide recording flag and how a stored page buffer
 * setting is read. A data row is one string of steps; it is split, run through runGuardStep and
 * collected as ints, so bools and outcomes fit in one list. The flag and the settings outlive a
 * test function, so each class clears its own in cleanup.
 */
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "studiodesk/studiopage/CurrentSceneAutoRecordRunGuard.h"
#include "VyoSettings.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"

#include "TestSuite.h"

#include <QtTest>

// Each step is "operation run generation"; a step's answer is its bool (0/1)
// or terminate's outcome. terminate+ passes recordingKnownStarted = true.
class TestAutoRecordRunGuard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setCurrentSceneAutoRecordActive(false); }
    void sequences_data();
    void sequences();
    void onlyBeginAndResetWriteTheProcessFlag();
};

namespace {

int runGuardStep(CurrentSceneAutoRecordRunGuard &guard, const QString &step)
{
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString op = parts.value(0);
    CurrentSceneAutoRecordToken token;
    // A dash stands for an empty run id, so "begin - 2" asks for generation 2 with no id; value()
    // also gives an empty text for a part the step leaves out.
    token.runId = parts.value(1) == QLatin1String("-") ? QString() : parts.value(1);
    token.generation = parts.value(2).toLongLong();
    token.segmentIndex = 0;
    if (op == QLatin1String("begin"))
        return guard.begin(token.runId, token.generation);
    // The guard's reset is given a fixed 1 here, so that the list of answers stays as long as the
    // list of steps.
    if (op == QLatin1String("reset")) {
        guard.reset();
        return 1;
    }
    if (op == QLatin1String("countdown"))
        return guard.beginCountdown(token);
    if (op == QLatin1String("arm"))
        return guard.armStart(token);
    if (op == QLatin1String("started"))
        return guard.completeStart(token, true);
    if (op == QLatin1String("notstarted"))
        return guard.completeStart(token, false);
    if (op == QLatin1String("finish"))
        return guard.beginFinish(token);
    if (op == QLatin1String("terminate"))
        return guard.terminate(token, false);
    if (op == QLatin1String("terminate+"))
        return guard.terminate(token, true);
    if (op == QLatin1String("finishing"))
        return guard.isFinishing();
    if (op == QLatin1String("active"))
        return guard.isActive();
    // qFatal ends the process, so a misspelt step cannot pass for an answer of 0.
    qFatal("unknown guard step");
    return -1;
}

} // namespace

void TestAutoRecordRunGuard::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("answers");

    const QString upToStart = QStringLiteral("begin r 2|countdown r 2|arm r 2|started r 2");
    auto row = [](const char *name, const QString &steps, const QList<int> &answers) {
        QTest::newRow(name) << steps.split(QLatin1Char('|')) << answers;
    };
    row("whole run", upToStart + "|finish r 2|finishing r 2", {1, 1, 1, 1, 1, 1});
    // The refused begin leaves run r in place: r is still active, and a countdown for s finds no
    // run of its own.
    row("begin while active", "begin r 2|begin s 3|active r 2|countdown s 3", {1, 0, 1, 0});
    row("begin with empty id", "begin - 2|active - 0", {0, 0});
    row("begin with generation 0", "begin r 0|active r 0", {0, 0});
    row("arm twice", "begin r 2|countdown r 2|arm r 2|arm r 2", {1, 1, 1, 0});
    row("arm before countdown", "begin r 2|arm r 2", {1, 0});
    row("countdown twice", "begin r 2|countdown r 2|countdown r 2", {1, 1, 0});
    // A wrong generation or a wrong id is refused without using up the step, so the right token
    // still gets its countdown afterwards.
    row("older generation", "begin r 2|countdown r 1|countdown s 2|countdown r 2", {1, 0, 0, 1});
    row("start answered once", upToStart + "|started r 2", {1, 1, 1, 1, 0});
    row("finish without start", "begin r 2|countdown r 2|arm r 2|finish r 2", {1, 1, 1, 0});
    row("finish after failed start", "begin r 2|countdown r 2|arm r 2|notstarted r 2|finish r 2",
        {1, 1, 1, 1, 0});
    // Once finishing, terminate is refused with 0 and the guard goes on finishing, as the last 1
    // shows.
    row("terminate after finish", upToStart + "|finish r 2|terminate r 2|finishing r 2", {1, 1, 1, 1, 1, 0, 1});
    row("terminate before capture", "begin r 2|countdown r 2|terminate r 2", {1, 1, 1});
    row("terminate after capture", upToStart + "|terminate r 2", {1, 1, 1, 1, 2});
    // No start was answered yet, but the caller's word that the recording began is enough for
    // outcome 2 instead of 1.
    row("terminate known started", "begin r 2|countdown r 2|arm r 2|terminate+ r 2", {1, 1, 1, 2});
    row("terminate twice", "begin r 2|terminate r 2|terminate r 2", {1, 1, 0});
    row("terminate foreign", "begin r 2|terminate s 2|terminate r 3", {1, 0, 0});
    row("steps refused after terminate", "begin r 2|countdown r 2|terminate r 2|arm r 2", {1, 1, 1, 0});
    row("reset lets a new run begin", upToStart + "|reset - 0|countdown r 2|begin s 3|countdown s 3",
        {1, 1, 1, 1, 1, 0, 1, 1});
}

void TestAutoRecordRunGuard::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, answers);
    // A row with a miscounted list fails here, before any step is run.
    QCOMPARE(steps.size(), answers.size());
    CurrentSceneAutoRecordRunGuard guard;
    QList<int> got;
    for (const QString &step : steps)
        got << runGuardStep(guard, step);
    QCOMPARE(got, answers);
}

void TestAutoRecordRunGuard::onlyBeginAndResetWriteTheProcessFlag()
{
    CurrentSceneAutoRecordRunGuard guard;
    QVERIFY(!guard.begin(QString(), 1));
    QVERIFY(!isCurrentSceneAutoRecordActive());
    QVERIFY(guard.begin(QStringLiteral("r"), 1));
    QVERIFY(isCurrentSceneAutoRecordActive());
    QVERIFY(!guard.begin(QStringLiteral("s"), 2));
    const CurrentSceneAutoRecordToken token{QStringLiteral("r"), 1, 0};
    QCOMPARE(guard.terminate(token, false), int(CurrentSceneAutoRecordRunGuard::TerminatedBeforeCapture));
    // Terminating ends the run but leaves the flag on; it goes off only with the reset below,
    // which also empties the run id and the generation.
    QVERIFY(isCurrentSceneAutoRecordActive());
    guard.reset();
    QVERIFY(!isCurrentSceneAutoRecordActive());
    QVERIFY(guard.runId.isEmpty());
    QCOMPARE(guard.generation, qint64(0));
}

OCUVI_TEST_CLASS(TestAutoRecordRunGuard)

class TestAutoRecordPageBuffer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VyoSettings::instance()->removeSettings(QStringLiteral("AutoRecord/DocumentPageBufferMs")); }
    void bufferSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("absent") << QVariant() << 200;
        QTest::newRow("number") << QVariant(QStringLiteral("350")) << 350;
        QTest::newRow("zero") << QVariant(0) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << 200;
        QTest::newRow("empty") << QVariant(QString()) << 200;
        QTest::newRow("longest") << QVariant(QStringLiteral("3000")) << 3000;
        // 3000 is the highest value taken. One more is not cut down to 3000 but falls back to the
        // default of 200, as a negative number does, while 0 counts as a real value.
        QTest::newRow("too long") << QVariant(QStringLiteral("3001")) << 200;
        QTest::newRow("negative") << QVariant(-1) << 200;
    }
    void bufferSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        // The invalid variant of the "absent" row is not written, so that row reads a setting that
        // does not exist.
        if (stored.isValid())
            VyoSettings::instance()->setSettings(QStringLiteral("AutoRecord/DocumentPageBufferMs"), stored);
        QCOMPARE(AutoRecordSession::documentPageBufferMs(), expected);
    }
};

OCUVI_TEST_CLASS(TestAutoRecordPageBuffer)
#include "tst_autorecordrunguard.moc"
