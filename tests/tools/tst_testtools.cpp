// The command's tools: the benchmark runner fails on a missed target, a
// failed check or a ratio it could not measure; the leftover checks fail a run
// that leaves shared-memory objects, files or processes behind; the run
// command keeps its local service for the studios it started.
#include "BuildPaths.h"
#include "LocalServiceProcess.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sched.h>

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
    void pinnedBenchmarksGetCoresOfTheirOwn();
    void testCommandTellsFlakesSkipsAndLeftovers_data();
    void testCommandTellsFlakesSkipsAndLeftovers();
    void recapNamesFlakesWithoutFailing_data();
    void recapNamesFlakesWithoutFailing();
    void testLeftovers_data();
    void testLeftovers();
    void runRecordHoldsOnlyTheTestsOwnRun();
    void runKeepsItsServiceForItsStudios_data();
    void runKeepsItsServiceForItsStudios();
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
    QTest::newRow("known fault missed in the full run")
        << QStringList{"OCUVI_PROBE_SUBJECT=2", "OCUVI_PROBE_GATE=fault"} << QStringList{} << 1
        << QStringList{"ratio 2.000 (target <= 1, MISSED)", "Missed a target or could not measure: bench_probe"};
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
    QTest::newRow("correctness target with a known fault")
        << "fault" << 0 << "(target <= 1, MISSED, not held in the short run until the product mends it)";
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
    QVERIFY(shm.isValid());
    const QStringList environment{QStringLiteral("OCUVI_SHM_DIR=") + shm.path()};
    const QString prefix = QStringLiteral("ocuvirunAb12Cd_");
    for (const QString &name : {QStringLiteral("held_by_the_studio"), QStringLiteral("ocuvirunZz99Zz_queue"),
                                prefix + QStringLiteral("tstleft_OcuviVirtualCamVideo")}) {
        QFile object(shm.filePath(name));
        QVERIFY(object.open(QIODevice::WriteOnly));
    }

    const Run run = runTool(QStringLiteral("leftover-check.sh"), {"shm", prefix}, environment);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(prefix + QLatin1String("tstleft_OcuviVirtualCamVideo")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QLatin1String("held_by_the_studio")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QLatin1String("ocuvirunZz99Zz_queue")), qPrintable(run.output));
    // The run's own object goes; what other programs hold stays.
    QCOMPARE(QDir(shm.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("held_by_the_studio"), QStringLiteral("ocuvirunZz99Zz_queue")}));
    QCOMPARE(runTool(QStringLiteral("leftover-check.sh"), {"shm", prefix}, environment).exitCode, 0);
}

// Two benchmarks that pin themselves to two cores, run side by side by the
// test command, each get the two cores ctest gave them, never the same pair.
// A machine with fewer than four cores runs them one after the other.
void TestTestTools::pinnedBenchmarksGetCoresOfTheirOwn()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    QVERIFY(sched_getaffinity(0, sizeof allowed, &allowed) == 0);
    const bool sideBySide = CPU_COUNT(&allowed) >= 4;
    QTemporaryDir build;
    QVERIFY(build.isValid());
    const QStringList probes{QStringLiteral("probe_a"), QStringLiteral("probe_b")};
    QByteArray tests;
    for (const QString &name : probes) {
        const QString other = build.filePath(probes.at(1 - probes.indexOf(name)));
        tests += "add_test(" + name.toUtf8() + " \"" + probeDir().toUtf8() + "/bench_probe\")\n"
                 + "set_tests_properties(" + name.toUtf8() + " PROPERTIES RESOURCE_GROUPS \"2,cores:1\" ENVIRONMENT "
                 + "\"OCUVI_PROBE_SUBJECT=0.5;OCUVI_PROBE_PINNED=" + build.filePath(name).toUtf8()
                 + (sideBySide ? ";OCUVI_PROBE_AWAIT=" + other.toUtf8() : QByteArray()) + "\")\n";
    }
    QFile testFile(build.filePath(QStringLiteral("CTestTestfile.cmake")));
    QVERIFY(testFile.open(QIODevice::WriteOnly));
    testFile.write(tests);
    testFile.close();

    const Run run = runTool(QStringLiteral("ocuvi.sh"), {QStringLiteral("retest")},
                            {"OCUVI_BUILD_DIR=" + build.path(), QStringLiteral("OCUVI_JOBS=2")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QStringList pinned;
    for (const QString &name : probes) {
        QFile record(build.filePath(name));
        QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(name));
        const QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
        // "id:3,slots:1 id:5,slots:1" from ctest against "3,5" from the kernel.
        const QStringList given = lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(given.size(), 2);
        QStringList givenCores;
        for (const QString &group : given)
            givenCores << group.section(QLatin1Char(','), 0, 0).section(QLatin1Char(':'), 1);
        std::sort(givenCores.begin(), givenCores.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QCOMPARE(lines.value(0), givenCores.join(QLatin1Char(',')));
        pinned << lines.value(0);
    }
    if (sideBySide) {
        const QStringList first = pinned.at(0).split(QLatin1Char(','));
        for (const QString &core : pinned.at(1).split(QLatin1Char(',')))
            QVERIFY2(!first.contains(core), qPrintable(pinned.join(QLatin1String(" and "))));
    }
}

void TestTestTools::testCommandTellsFlakesSkipsAndLeftovers_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("flakyList");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("fails once, then passes")
        << QStringList{"tst_flaky", "tst_skips"} << 0 << "tst_flaky\n"
        << QStringList{"FLAKY: 1 failed and then passed when run again",
                       "--- tst_flaky: its first run failed",
                       "FAIL!  : TestFlaky::once() 'firstRun' returned FALSE.",
                       "Skipped functions (1):\n  TestSkips::secondScreen(wide) the test display has one screen",
                       "\n1 passed, 0 failed, 1 flaky, 1 skipped\n"};
    QTest::newRow("fails twice")
        << QStringList{"tst_fails"} << 8 << ""
        << QStringList{"Failed checks:\n", "FAIL!  : TestFails::always() 'false' returned FALSE.",
                       "\n0 passed, 1 failed, 0 flaky, 0 skipped\n"};
    QTest::newRow("another program makes objects meanwhile")
        << QStringList{"tst_waits"} << 0 << "" << QStringList{"\n1 passed, 0 failed, 0 flaky, 0 skipped\n"};
    // One program run as two tests, by its argument: the runs of one are not
    // the reruns of the other, so the second's skip is seen and the first's
    // failure is no flake.
    QTest::newRow("one program as two tests")
        << QStringList{"tst_modes_broken=tst_modes broken", "tst_modes_plain=tst_modes plain"} << 8 << ""
        << QStringList{"FAIL!  : TestModes::broken() 'false' returned FALSE.",
                       "Skipped functions (1):\n  TestModes::broken() another mode's process",
                       "\n1 passed, 1 failed, 0 flaky, 1 skipped\n"};
    QTest::newRow("a test leaves an object")
        << QStringList{"tst_leaves"} << 1 << ""
        << QStringList{"by the tests:\n  ocuvirun",
                       "\n1 passed, 0 failed, 0 flaky, 0 skipped; the run failed: shared memory left\n"};
}

// The test command's run of a build's tests, on a tiny build of stand-in
// programs: a flake is counted apart, shown with its first failure and
// listed; a skip is listed with its reason; a shared-memory object fails the
// run only when the run made it.
void TestTestTools::testCommandTellsFlakesSkipsAndLeftovers()
{
    QFETCH(QStringList, programs);
    QFETCH(int, exitCode);
    QFETCH(QString, flakyList);
    QFETCH(QStringList, said);

    QTemporaryDir build;
    QTemporaryDir shm;
    QVERIFY(build.isValid() && shm.isValid());
    const QString outside = shm.filePath(QStringLiteral("OcuviVirtualCamVideo"));
    const QString waiting = build.filePath(QStringLiteral("waiting"));
    const QMap<QString, QString> scripts{
        {"tst_flaky", "if [ ! -e \"$0.ran\" ]; then touch \"$0.ran\"\n"
                      "  echo \"FAIL!  : TestFlaky::once() 'firstRun' returned FALSE.\"; exit 1; fi\n"},
        {"tst_skips", "echo 'SKIP   : TestSkips::secondScreen(wide) the test display has one screen'\n"},
        {"tst_fails", "echo \"FAIL!  : TestFails::always() 'false' returned FALSE.\"; exit 1\n"},
        // Ends once a program outside the run has made its objects.
        {"tst_waits", "touch " + waiting + "\nwhile [ ! -e " + outside + " ]; do sleep 0.05; done\n"},
        {"tst_leaves", "touch \"$OCUVI_SHM_DIR/${OCUVI_TEST_SHM_PREFIX}OcuviVirtualCamVideo\"\n"},
        {"tst_modes", "if [ \"$1\" = broken ]; then echo \"FAIL!  : TestModes::broken() 'false' returned FALSE.\"; exit 1; fi\n"
                      "echo \"SKIP   : TestModes::broken() another mode's process\"\n"},
    };
    QByteArray tests;
    // "test=program argument" runs a program with an argument as that test,
    // named to the display wrapper as the build's tests are.
    for (const QString &entry : programs) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QStringList command = entry.section(QLatin1Char('='), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString program = command.isEmpty() ? name : command.first();
        QFile script(build.filePath(program));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + scripts.value(program).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        tests += "add_test(" + name.toUtf8() + " \"" + BuildPaths::source("tools/with-display.sh").toUtf8()
                 + "\" \"" + script.fileName().toUtf8() + "\" " + command.mid(1).join(QLatin1Char(' ')).toUtf8()
                 + ")\n";
        if (!command.isEmpty())
            tests += "set_tests_properties(" + name.toUtf8() + " PROPERTIES ENVIRONMENT OCUVI_TEST_NAME=" + name.toUtf8()
                     + ")\n";
    }
    QFile testFile(build.filePath(QStringLiteral("CTestTestfile.cmake")));
    QVERIFY(testFile.open(QIODevice::WriteOnly));
    testFile.write(tests);
    testFile.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OCUVI_BUILD_DIR"), build.path());
    env.insert(QStringLiteral("OCUVI_SHM_DIR"), shm.path());
    env.insert(QStringLiteral("OCUVI_JOBS"), QStringLiteral("2"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(BuildPaths::source(QStringLiteral("tools/ocuvi.sh")), {QStringLiteral("retest")});
    QVERIFY(run.waitForStarted());
    if (programs.contains(QStringLiteral("tst_waits"))) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(waiting), TestSuite::guardMs(120000));
        for (const QString &name : {outside, shm.filePath(QStringLiteral("ocuvirunZz99Zz_queue"))}) {
            QFile object(name);
            QVERIFY(object.open(QIODevice::WriteOnly));
        }
    }
    QVERIFY(run.waitForFinished(TestSuite::guardMs(300000)));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == exitCode, qPrintable(output));
    for (const QString &text : said)
        QVERIFY2(output.contains(text), qPrintable(output));
    // The counts come last, where CI reads them.
    QVERIFY2(output.trimmed().endsWith(said.last().trimmed()), qPrintable(output));
    QFile flaky(build.filePath(QStringLiteral("flaky-tests.txt")));
    QVERIFY(flaky.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(flaky.readAll()), flakyList);
    // Objects of other programs are never the run's to remove.
    QCOMPARE(QFile::exists(outside), programs.contains(QStringLiteral("tst_waits")));
    QVERIFY(QDir(shm.path()).entryList(QStringList{QStringLiteral("ocuvirun*")}, QDir::Files).size()
            == (programs.contains(QStringLiteral("tst_waits")) ? 1 : 0));
}

void TestTestTools::recapNamesFlakesWithoutFailing_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("said");
    QTest::newRow("all passed") << "100% tests passed, 0 tests failed out of 2\n" << "";
    QTest::newRow("a test's check failed once")
        << " 3/9 Test  #4: tst_x ....***Failed  2.00 sec\nFAIL!  : TestX::one() 'a' returned FALSE.\n   Loc: [x.cpp(7)]\n"
        << "Failed runs (one that passed when run again is a flake to mend):\nTest  #4: tst_x ....***Failed  2.00 "
           "sec\nFailed checks:\nFAIL!  : TestX::one() 'a' returned FALSE.\n   Loc: [x.cpp(7)]";
    // A benchmark's miss has no check line of its own.
    QTest::newRow("a benchmark missed once") << "10/103 Test  #95: bench_y ....***Failed  104.25 sec\n"
                                             << "Test  #95: bench_y ....***Failed  104.25 sec\nFailed checks:";
}

// The recap of the test command names what failed and never decides the
// run's result itself.
void TestTestTools::recapNamesFlakesWithoutFailing()
{
    QFETCH(QString, log);
    QFETCH(QString, said);
    QTemporaryDir work;
    QFile file(work.filePath(QStringLiteral("ctest.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(log.toUtf8());
    file.close();
    const Run run = runTool(QStringLiteral("failure-recap.sh"), {file.fileName()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    if (said.isEmpty())
        QVERIFY2(run.output.isEmpty(), qPrintable(run.output));
    else
        QVERIFY2(run.output.contains(said), qPrintable(run.output));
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

// The wrapper keeps the output of the test it runs, under the test's name;
// a wrapper the test itself runs records nothing there, so the build's run
// never counts the test's own inner runs as its tests or their reruns.
void TestTestTools::runRecordHoldsOnlyTheTestsOwnRun()
{
    QTemporaryDir runs;
    QVERIFY(runs.isValid());
    const QString wrapper = BuildPaths::source(QStringLiteral("tools/with-display.sh"));
    const Run run = runTool(QStringLiteral("with-display.sh"), {"bash", "-c", "\"$0\" true", wrapper},
                            {"OCUVI_TEST_RUNS=" + runs.path(), "OCUVI_TEST_NAME=tst_outer"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(QDir(runs.path()).entryList(QDir::Files, QDir::Name), QStringList({"tst_outer.1.log", "tst_outer.1.rc"}));
}

void TestTestTools::runKeepsItsServiceForItsStudios_data()
{
    QTest::addColumn<bool>("signOut");
    QTest::addColumn<bool>("userEndsTheRun");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("the studio quits") << false << false << 0;
    QTest::newRow("a sign-out restarts the studio") << true << false << 0;
    QTest::newRow("the user ends the run") << true << true << 143;
}

// A sign-out restarts the studio as a new, detached process: the run command
// keeps its service (and the help pages it names) for it, until the last studio of the run has ended or
// the user ends the run, which ends its studios too.
void TestTestTools::runKeepsItsServiceForItsStudios()
{
    QFETCH(bool, signOut);
    QFETCH(bool, userEndsTheRun);
    QFETCH(int, exitCode);
    const int waitMs = 60000;
    const QString password = QStringLiteral("run-pass-31");

    TempHome home;
    QVERIFY(home.isValid());
    // A build whose studio is the stand-in.
    const QString build = home.path() + QStringLiteral("/build");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/bin")));
    QVERIFY(QFile::link(BuildPaths::binaryDir() + QStringLiteral("/tests/tools/fakestudio/Ocuvi"),
                        build + QStringLiteral("/bin/Ocuvi")));
    QVERIFY(QFile::link(BuildPaths::binaryDir() + QStringLiteral("/bin/ocuvi-localservice"),
                        build + QStringLiteral("/bin/ocuvi-localservice")));
    LocalServiceProcess accounts(home.dataDir() + QStringLiteral("/localservice"));
    QVERIFY2(accounts.addAccount(QStringLiteral("presenter@localhost"), password), qPrintable(accounts.output()));
    const QString reportPath = home.path() + QStringLiteral("/studios");
    const auto report = [&reportPath] {
        QFile file(reportPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OCUVI_BUILD_DIR"), build);
    env.insert(QStringLiteral("OCUVI_FAKE_STUDIO_PASSWORD"), password);
    env.insert(QStringLiteral("OCUVI_FAKE_STUDIO_REPORT"), reportPath);
    env.insert(QStringLiteral("OCUVI_FAKE_STUDIO_SIGN_OUT"), signOut ? QStringLiteral("1") : QStringLiteral("0"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(BuildPaths::source(QStringLiteral("tools/ocuvi.sh")), {QStringLiteral("start")});
    QVERIFY(run.waitForStarted());

    const int studios = signOut ? 2 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(report().size(), studios, waitMs);
    const QStringList lines = report();
    // Each studio signed in and opened every help page the run command named.
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QLatin1String(" pages ok, signed in")), qPrintable(lines.join('\n')));
    if (signOut) {
        // The restarted studio signed in after the first had ended; the run goes on.
        QVERIFY(lines.at(1).contains(QLatin1String(" restart ")));
        QCOMPARE(run.state(), QProcess::Running);
        const QString restarted = lines.at(1).section(QLatin1Char(' '), 0, 0);
        if (userEndsTheRun)
            run.terminate();
        else
            QCOMPARE(::kill(restarted.toInt(), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(restarted), waitMs);
    }
    // The waits above run the event loop: the run may have been seen ending.
    QVERIFY(run.state() == QProcess::NotRunning || run.waitForFinished(waitMs));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == exitCode, qPrintable(output));

    // The desktop hands ocuvi:// addresses to this build's studio.
    const QString entry = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/ocuvi-run.desktop");
    QVERIFY2(output.contains(QStringLiteral("ocuvi:// addresses open %1/bin/Ocuvi").arg(build)), qPrintable(output));
    QFile desktopEntry(entry);
    QVERIFY(desktopEntry.open(QIODevice::ReadOnly));
    const QByteArray entryText = desktopEntry.readAll();
    QVERIFY(entryText.contains("\nExec=" + QFile::encodeName(build) + "/bin/Ocuvi %u\n"));
    QVERIFY(entryText.contains("\nMimeType=x-scheme-handler/ocuvi;\n"));
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/ocuvi")});
    QVERIFY(query.waitForFinished(waitMs));
    QCOMPARE(query.readAllStandardOutput().trimmed(), QByteArray("ocuvi-run.desktop"));

    // The service ended with the run.
    const QRegularExpressionMatch service =
        QRegularExpression(QStringLiteral("Local service at http://127.0.0.1:(\\d+)")).match(output);
    QVERIFY2(service.hasMatch(), qPrintable(output));
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(service.captured(1).toUInt()));
    QVERIFY(!probe.waitForConnected(waitMs));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

QTEST_GUILESS_MAIN(TestTestTools)
#include "tst_testtools.moc"
