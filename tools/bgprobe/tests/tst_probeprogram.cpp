/*
 * Starts the built probe as a child process and checks what its caller can see: how it ended, its
 * exit code, its output and the timing file. init provides a new temporary folder, runProbe
 * gathers one run into a ProbeEnd, and probeLines picks out the probe's lines before they are
 * compared. The tests that expect code 185 need a working accelerated path on the machine.
 */
#include "BackgroundProbe.h"
#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProbeProgram : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so no run finds a timing file
    // left by an earlier test.
    void init();
    void passesAsTheStudioReadsIt();
    void failures_data();
    void failures();
    void outputLinesInOrder();
    void defaultFolderIsTheDataFolder();
    void timeoutWaitsWholeSeconds();
    void crashTestIsSeenAsACrash();
    void runsAppendTimingLines();

private:
    // Replacing the pointer destroys the previous QTemporaryDir, which by default removes its
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The defaults describe a probe that did not start: it is not finished, and -1 is neither the
// failure code 0 nor the success code 185.
struct ProbeEnd
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString output;
};

ProbeEnd runProbe(const QStringList &arguments, const QList<QPair<QString, QString>> &environment = {})
{
    ProgramRunner probe(ProgramRunner::appProgram(QStringLiteral("bgprobe")));
    probe.setArguments(arguments);
    for (const auto &value : environment)
        probe.setEnvironmentValue(value.first, value.second);
    ProbeEnd end;
    if (!probe.start())
        return end;
    end.finished = probe.waitForFinished(TestSuite::guardMs(60000));
    end.status = probe.exitStatus();
    end.code = probe.exitCode();
    end.output = probe.output();
    return end;
}

// The probe's own lines: Qt and Mesa may add theirs to the merged output.
QStringList probeLines(const QString &output)
{
    // Of the help output, only the first line of each text begins with one of these, so the rest
    // is dropped. The last entry catches the line where the notice's closing bracket and the next
    // message run together.
    static const QStringList starts = {"VYO_DNNL", "Unknown flag", "argv error", "App dir", "test ", "FLAG_APP_DIR",
                                       "blRet", "blGpuWork", "7758521", "bgprobe [", "[Notion", "]argv"};
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        for (const QString &start : starts) {
            if (line.startsWith(start)) {
                lines << line;
                // One matching start is enough; without the break a line that fits two of them
                // would be added twice.
                break;
            }
        }
    }
    return lines;
}

} // namespace

void TestProbeProgram::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProbeProgram::passesAsTheStudioReadsIt()
{
    const ProbeEnd end = runProbe({"--app_dir=" + m_dir->path()});
    QVERIFY(BackgroundProbe::passed(end.finished, end.status, end.code, end.output.toUtf8()));
    QCOMPARE(end.status, QProcess::NormalExit);
    QCOMPARE(end.code, 185);
    const QStringList lines = probeLines(end.output);
    // value() gives an empty string for an index outside the list, so output that is too short
    // fails here and last() is not reached on an empty list.
    QCOMPARE(lines.value(lines.size() - 3), QStringLiteral("blGpuWork = 1"));
    QCOMPARE(lines.value(lines.size() - 2),
             QStringLiteral("VYO_DNNL crash test return: 7758521(successful code is 7758521)"));
    QCOMPARE(lines.last(), QStringLiteral("7758521"));
}

void TestProbeProgram::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reportLine");
    // In both rows composing still succeeds and gives a picture; the hardware flag alone turns the
    // verdict.
    QTest::newRow("library reports no support")
        << "OCUVI_VIRTUAL_BACKGROUND_UNSUPPORTED" << "1" << "blRet = 1, hardwareAccSupport = 0, composit.empty() = 0";
    QTest::newRow("no OpenGL from the window system")
        << "QT_XCB_GL_INTEGRATION" << "none" << "blRet = 1, hardwareAccSupport = 0, composit.empty() = 0";
}

void TestProbeProgram::failures()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, reportLine);
    const ProbeEnd end = runProbe({"--app_dir=" + m_dir->path()}, {{name, value}});
    QVERIFY(end.finished);
    QCOMPARE(end.status, QProcess::NormalExit);
    // A failed probe ends normally with status 0, as an ordinary program does on success, so a
    // caller has to look for 185.
    QCOMPARE(end.code, 0);
    const QStringList lines = probeLines(end.output);
    QVERIFY2(lines.contains(reportLine), qPrintable(end.output));
    // This must be the last line, which also proves that the bare success number was not printed
    // after it.
    QCOMPARE(lines.last(), QStringLiteral("VYO_DNNL crash test return: 0(successful code is 7758521)"));
    QVERIFY(!BackgroundProbe::passed(end.finished, end.status, end.code, end.output.toUtf8()));
}

void TestProbeProgram::outputLinesInOrder()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    // The messages keep the order of the arguments, though they are printed as one block before
    // the other steps. The timeout of 500 prints its line without waiting, and the folder already
    // ends in a slash, so none is added.
    const ProbeEnd end = runProbe({"-vq", "--test_timeout=500", "--nope", "--app_dir=" + folder, "--help"});
    QVERIFY(end.finished);
    // Neither the unknown flags nor the help request spoil the verdict.
    QCOMPARE(end.code, 185);
    const QStringList lines = probeLines(end.output);
    // Help's notice ends without a line break, so "argv error! " follows "]".
    const QStringList expected = {
        "VYO_DNNL ver: v24.05.30.15", "Unknown flag: \"-q\"", "Unknown flag: \"--nope\"", "bgprobe [<args> ...]",
        "[Notion: There are three return states for the execution of this process.", "]argv error! ",
        "test timeout!!", "FLAG_APP_DIR:" + folder, "blRet = 1, hardwareAccSupport = 1, composit.empty() = 0",
        "blGpuWork = 1", "VYO_DNNL crash test return: 7758521(successful code is 7758521)", "7758521"};
    // Comparing the whole list makes an extra, missing or swapped line fail.
    QCOMPARE(lines, expected);
}

void TestProbeProgram::defaultFolderIsTheDataFolder()
{
    // Without a value the option leaves the folder empty, so the default is used; XDG_DATA_HOME
    // moves that default into the temporary folder.
    const ProbeEnd end = runProbe({"--app_dir"}, {{"XDG_DATA_HOME", m_dir->path()}});
    QVERIFY(end.finished);
    const QString folder = m_dir->path() + QStringLiteral("/Ocuvi");
    const QStringList lines = probeLines(end.output);
    QVERIFY2(lines.contains("App dir for virtual background crash detection not found! using default value " +
                            folder + " "),
             qPrintable(end.output));
    // The default has no closing slash, so the probe adds one before it prints and uses the
    // folder.
    QVERIFY(lines.contains("FLAG_APP_DIR:" + folder + "/"));
}

void TestProbeProgram::timeoutWaitsWholeSeconds()
{
    // The clock starts before the process does, so start-up time can only add to what is measured.
    QElapsedTimer clock;
    clock.start();
    const ProbeEnd end = runProbe({"--test_timeout=2000", "--app_dir=" + m_dir->path()});
    QVERIFY(end.finished);
    // Only a lower bound: the wait cannot end early, however busy the machine.
    QVERIFY(clock.elapsed() >= 2000);
    QVERIFY(probeLines(end.output).contains(QStringLiteral("test timeout!!")));
    QCOMPARE(end.code, 185);
}

void TestProbeProgram::crashTestIsSeenAsACrash()
{
    // -5 is cut to 0 seconds and waits for nothing, but its size is above 0.0001, so the timeout
    // line is still printed before the crash line.
    const ProbeEnd end = runProbe({"--test_timeout=-5", "--test_crash", "--app_dir=" + m_dir->path()});
    QVERIFY(end.finished);
    // abort() ends the process by a signal, which QProcess reports as CrashExit.
    QCOMPARE(end.status, QProcess::CrashExit);
    const QStringList lines = probeLines(end.output);
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"test timeout!!", "test crash!!"}));
    // The abort comes before the segmenter is built and timed, so no timing line can exist.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("test_time.txt"))));
}

void TestProbeProgram::runsAppendTimingLines()
{
    for (int run = 0; run < 2; ++run)
        QCOMPARE(runProbe({"--app_dir=" + m_dir->path()}).code, 185);
    QFile timing(m_dir->filePath(QStringLiteral("test_time.txt")));
    QVERIFY(timing.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(timing.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The stream writes a float of a million or more in a form like 1.5e+06, which is why the
    // pattern allows e and a plus sign.
    for (const QString &line : lines)
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9.e+]+ ms$")).match(line).hasMatch(), qPrintable(line));

    // A folder that cannot hold the file, or is too long for a path, still runs.
    const QString missing = m_dir->filePath(QStringLiteral("no/such/folder"));
    // 5000 characters exceed Linux's PATH_MAX of 4096, so the timing step returns before it tries
    // to open the file.
    const QString tooLong = m_dir->path() + QLatin1Char('/') + QString(5000, QLatin1Char('d'));
    for (const QString &folder : {missing, tooLong})
        QCOMPARE(runProbe({"--app_dir=" + folder}).code, 185);
}

OCUVI_TEST_CLASS(TestProbeProgram)
#include "tst_probeprogram.moc"
