// The test command's tools: the benchmark runner fails on a missed target, a
// failed check or a ratio it could not measure; the leftover checks fail a run
// that leaves shared-memory objects, files or processes behind.
#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The benchmark probe lies in a folder of its own, away from the real benchmarks.
QString probeDir()
{
    return BuildPaths::binaryDir() + QStringLiteral("/tests/tools/probe");
}

struct Run
{
    int exitCode = -1;
    QString output;
};

Run runTool(const QString &tool, const QStringList &arguments, const QStringList &environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BuildPaths::source(QStringLiteral("tools/") + tool), arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// Gone, or a zombie waiting for its new parent to reap it.
bool processGone(const QString &pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return !commandLine.open(QIODevice::ReadOnly) || commandLine.readAll().isEmpty();
}

}

class TestTestTools : public QObject
{
    Q_OBJECT

private slots:
    void benchmarkRunner_data();
    void benchmarkRunner();
    void shortRunHoldsOnlyEveryRunTargets_data();
    void shortRunHoldsOnlyEveryRunTargets();
    void sharedMemoryLeftoverFailsTheRun();
    void testLeftovers_data();
    void testLeftovers();
};

void TestTestTools::benchmarkRunner_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("target met") << QStringList{"OCUVI_PROBE_SUBJECT=0.5"} << QStringList{} << 0
                                << QStringList{"probe subject vs reference: ratio 0.500 (target <= 1, met)",
                                               "Every target met."};
    QTest::newRow("target missed") << QStringList{"OCUVI_PROBE_SUBJECT=2"} << QStringList{} << 1
                                   << QStringList{"ratio 2.000 (target <= 1, MISSED)",
                                                  "Missed a target or could not measure: bench_probe"};
    QTest::newRow("check failed") << QStringList{"OCUVI_PROBE_SUBJECT=0.5", "OCUVI_PROBE_CHECK=fail"}
                                  << QStringList{} << 1
                                  << QStringList{"bench_probe: check failed: the probe's own check"};
    QTest::newRow("nothing measured") << QStringList{"OCUVI_PROBE_SKIP=1"} << QStringList{} << 1
                                      << QStringList{"ratio unavailable"};
    QTest::newRow("chosen by its short name") << QStringList{"OCUVI_PROBE_SUBJECT=0.5"} << QStringList{"probe"} << 0
                                              << QStringList{"Every target met."};
    QTest::newRow("unknown name") << QStringList{} << QStringList{"probe", "nosuch"} << 2
                                  << QStringList{"Unknown benchmark 'nosuch'. The benchmarks are: probe"};
}

// The runner runs in full even when the test command's short mode is set.
void TestTestTools::benchmarkRunner()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, names);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);

    const Run run = runTool(QStringLiteral("run-benchmarks.sh"), QStringList{probeDir()} + names,
                            environment + QStringList{"OCUVI_BENCH_SHORT=1"});
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.output));
    for (const QString &text : said)
        QVERIFY2(run.output.contains(text), qPrintable(run.output));
}

void TestTestTools::shortRunHoldsOnlyEveryRunTargets_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    QTest::newRow("time target") << "full" << 0 << "(target <= 1, held in the full run only)";
    QTest::newRow("correctness target") << "every" << 1 << "(target <= 1, MISSED)";
}

void TestTestTools::shortRunHoldsOnlyEveryRunTargets()
{
    QFETCH(QString, gate);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OCUVI_BENCH_SHORT"), QStringLiteral("1"));
    env.insert(QStringLiteral("OCUVI_PROBE_SUBJECT"), QStringLiteral("2"));
    env.insert(QStringLiteral("OCUVI_PROBE_GATE"), gate);
    probe.setProcessEnvironment(env);
    probe.start(probeDir() + QStringLiteral("/bench_probe"), QStringList{});
    QVERIFY(probe.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    QVERIFY2(probe.exitCode() == exitCode, qPrintable(output));
    QVERIFY2(output.contains(said), qPrintable(output));
}

// A folder of its own stands in for /dev/shm: the real one holds the objects
// of the tests running beside this one.
void TestTestTools::sharedMemoryLeftoverFailsTheRun()
{
    QTemporaryDir shm;
    QTemporaryDir work;
    QVERIFY(shm.isValid() && work.isValid());
    const QStringList environment{QStringLiteral("OCUVI_SHM_DIR=") + shm.path()};
    const QString snapshot = work.filePath(QStringLiteral("before"));
    QFile existing(shm.filePath(QStringLiteral("held_by_the_studio")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QCOMPARE(runTool(QStringLiteral("leftover-check.sh"), {"shm-snapshot", snapshot}, environment).exitCode, 0);
    QFile left(shm.filePath(QStringLiteral("tstleft_OcuviVirtualCamVideo")));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();

    const Run run = runTool(QStringLiteral("leftover-check.sh"), {"shm-compare", snapshot}, environment);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QLatin1String("tstleft_OcuviVirtualCamVideo")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QLatin1String("held_by_the_studio")), qPrintable(run.output));
    // Named, not removed: it may be another run's.
    QVERIFY(left.exists());
    QVERIFY(left.remove());
    QCOMPARE(runTool(QStringLiteral("leftover-check.sh"), {"shm-compare", snapshot}, environment).exitCode, 0);
}

void TestTestTools::testLeftovers_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    QTest::newRow("clean") << "true" << 0 << "";
    QTest::newRow("own failure kept") << "exit 3" << 3 << "";
    QTest::newRow("file in the temporary folder") << "touch \"$TMPDIR/forgotten\"" << 1
                                                  << "Left in the temporary folder by the test:\n  forgotten";
    QTest::newRow("process left running") << "setsid sleep 300 </dev/null >/dev/null 2>&1 &" << 1
                                          << "Processes left running by the test:";
}

// Every test runs through the display wrapper, which holds it to leaving
// nothing behind.
void TestTestTools::testLeftovers()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    const Run run = runTool(QStringLiteral("with-display.sh"), {"bash", "-c", script});
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.output));
    QVERIFY2(run.output.contains(said), qPrintable(run.output));
    // A process found is ended, not only named.
    const QRegularExpression listed(QStringLiteral("^  (\\d+) sleep 300"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = listed.match(run.output);
    if (found.hasMatch())
        QTRY_VERIFY(processGone(found.captured(1)));
}

QTEST_GUILESS_MAIN(TestTestTools)
#include "tst_testtools.moc"
