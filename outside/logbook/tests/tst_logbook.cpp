/*
 * Checks the log by sending real Qt messages and reading back the files it leaves. Around each
 * test, init() installs a capturing handler that the log finds as its predecessor, and cleanup()
 * closes the log and gives the messages back to the test framework. A test can therefore compare
 * two results: the text in the file and the messages in passedOn. Logs are looked up under
 * m_home's data folder, and each test uses its own application name to keep its files apart.
 */
#include "Logger.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Stands for whatever handler the program had before the log: it sees what
// the log passes on.
QStringList passedOn;

void captureHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    passedOn << message;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TstLogbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesFlushesAndCloses();
    void everyLineReachesTheFile_data();
    void everyLineReachesTheFile();
    void initialTwiceClosesFirst();
    void keepsNewestLogs();
    void concurrentMessagesStayWhole();
    void unwritableFolderDoesNotCrash();
    void pageTokensLeftOut();

private:
    QString logDir() const { return m_home.dataDir() + "/logs"; }

    TempHome m_home;
    QtMessageHandler m_testHandler = nullptr;
};

void TstLogbook::initTestCase()
{
    QVERIFY(m_home.isValid());
}

void TstLogbook::init()
{
    passedOn.clear();
    // Must come before Logger::Initial(), which remembers the handler it finds here as the one to
    // forward to.
    m_testHandler = qInstallMessageHandler(captureHandler);
}

void TstLogbook::cleanup()
{
    // Runs after a failed test too, so a log left open by an early return does not leak into the
    // next test. On a closed log it does nothing.
    Logger::close();
    qInstallMessageHandler(m_testHandler);
}

void TstLogbook::writesFlushesAndCloses()
{
    QVERIFY(Logger::Initial("tstlog", "9.8.7"));
    const QString path = Logger::currentFilePath();
    QCOMPARE(QFileInfo(path).absolutePath(), logDir());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QVERIFY2(QRegularExpression("^tstlog_\\d{8}-\\d{6}_" + pid + "\\.log$").match(QFileInfo(path).fileName()).hasMatch(),
             qPrintable(path));

    qInfo("first message %d", 1);
    // File, line and function are given by hand, because the qInfo() and qWarning() macros leave
    // them out in builds without message context. For the same reason the pattern for the plain
    // message below allows anything before its text.
    QMessageLogger("src/some/file.cpp", 77, "void Some::function()").warning("context message");
    qInfo("two\nlines");
    // The warning has already pushed out the first message, but the information after it still
    // waits in the buffer.
    Logger::flush();

    const QStringList lines = readText(path).split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 4);
    QVERIFY2(lines[0].startsWith("tstlog 9.8.7 pid " + pid + ' '), qPrintable(lines[0]));
    const QRegularExpression infoLine("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} info \\[\\d+\\] .*first message 1$");
    QVERIFY2(infoLine.match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QVERIFY2(lines[2].contains(" warning [") && lines[2].endsWith("] src/some/file.cpp:77 void Some::function() context message"),
             qPrintable(lines[2]));
    // The expected text holds a backslash and an "n", not a line break: the message took one line
    // in the file.
    QVERIFY2(lines[3].endsWith("two\\nlines"), qPrintable(lines[3]));
    // Warnings go on to the previous handler too; information stays in the log.
    QCOMPARE(passedOn, QStringList{"context message"});

    Logger::close();
    qInfo("after close");
    QVERIFY(!readText(path).contains("after close"));
    QVERIFY(readText(path).contains("log closed"));
    // With the log closed, information arrives here directly; while it was open, only the warning
    // did.
    QCOMPARE(passedOn.last(), QStringLiteral("after close"));
    QVERIFY(Logger::currentFilePath().isEmpty());
}

// A whole address in a message, as Qt's own warning quotes it when no
// browser is found, keeps its token out of the log and what is passed on.
void TstLogbook::pageTokensLeftOut()
{
    QVERIFY(Logger::Initial("tsttoken", "1"));
    qWarning("Unable to detect a web browser to launch '%s'",
             "http://127.0.0.1:9/video/detail/v1?teamid=t&spaceid=s&ctoken=Secret_Tok-en1");
    // Covers a parameter in mixed case, a value that ends at "&" and one that ends at "#". The
    // doubled percent sign is printf's way to write one, so the value sent is "Secret%2Fx", and
    // the escape must vanish with the rest.
    qInfo("page http://h/account/video?CToken=Secret%%2Fx&teamid=0 and ctoken=Secret2#part");
    qInfo("empty ctoken= stays");
    Logger::flush();
    const QString text = readText(Logger::currentFilePath());
    QVERIFY(!text.contains("Secret"));
    // The closing quote is still there: the value stops before it.
    QVERIFY(text.contains("spaceid=s&ctoken=(hidden)'"));
    QVERIFY(text.contains("CToken=(hidden)&teamid=0 and ctoken=(hidden)#part"));
    QVERIFY(text.contains("empty ctoken= stays"));
    QCOMPARE(passedOn.size(), 1);
    QVERIFY(!passedOn.first().contains("Secret"));
}

void TstLogbook::initialTwiceClosesFirst()
{
    QVERIFY(Logger::Initial("tsttwice", "1"));
    const QString first = Logger::currentFilePath();
    // Both calls may fall into the same second and then share one file name, as the process id is
    // the same too. The file is opened for appending, so the first session's "log closed" survives
    // and the checks hold in either case.
    QVERIFY(Logger::Initial("tsttwice", "2"));
    const QString second = Logger::currentFilePath();
    qWarning("exactly once");
    Logger::flush();
    QVERIFY(readText(first).contains("log closed"));
    QCOMPARE(readText(second).count("exactly once"), 1);
    QCOMPARE(passedOn.count("exactly once"), 1);
}

void TstLogbook::keepsNewestLogs()
{
    QVERIFY(QDir().mkpath(logDir()));
    // Stamps run from 000001 to 000025, one second apart, so the file number is also its age
    // order.
    for (int i = 1; i <= 25; ++i)
        QVERIFY(!m_home.writeFile(QStringLiteral("data/Ocuvi/logs/tstprune_20200101-0000%1_42.log").arg(i, 2, 10, QChar('0')), "old\n").isEmpty());
    // Names that pruning must not touch: one that fits the wildcard but not the exact pattern, one
    // of another application and one that is no log.
    const QStringList others{"tstprune_extra_20200101-000000_1.log", "other_20200101-000000_1.log", "tstprune_notes.txt"};
    for (const QString &other : others)
        m_home.writeFile("data/Ocuvi/logs/" + other, "keep\n");

    QVERIFY(Logger::Initial("tstprune", "1"));
    const QStringList kept = QDir(logDir()).entryList({"tstprune_2*.log"}, QDir::Files, QDir::Name);
    QCOMPARE(kept.size(), Logger::kKeptLogFiles);
    QVERIFY(kept.contains(QFileInfo(Logger::currentFilePath()).fileName()));
    // The new log and the 19 newest of the 25 make 20. The six oldest, 000001 to 000006, are gone,
    // so 000007 comes first by name.
    QCOMPARE(kept.first(), QStringLiteral("tstprune_20200101-000007_42.log"));
    for (const QString &other : others)
        QVERIFY2(QFile::exists(logDir() + '/' + other), qPrintable(other));
}

void TstLogbook::concurrentMessagesStayWhole()
{
    QVERIFY(Logger::Initial("tstthreads", "1"));
    const QString path = Logger::currentFilePath();
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        // The workers send information only, which the open log does not forward; passedOn has no
        // lock and must not be changed from several threads.
        workers.emplace_back(QThread::create([t] {
            for (int i = 0; i < perThread; ++i)
                qInfo("worker %d line %d", t, i);
        }));
        workers.back()->start();
    }
    for (auto &worker : workers)
        QVERIFY(worker->wait(30000));
    // Writes out what still waits in the buffer, so the file is complete before it is read.
    Logger::close();

    // The twelve characters after "T" are the time with milliseconds, such as "10:20:30.456". The
    // anchors at both ends reject a line that another thread's text has cut into.
    const QRegularExpression whole("^\\d{4}-\\d\\d-\\d\\dT[\\d:.]{12} info \\[\\d+\\] .*worker (\\d) line (\\d+)$");
    QSet<QString> seen;
    for (const QString &line : readText(path).split('\n')) {
        const QRegularExpressionMatch match = whole.match(line);
        if (match.hasMatch())
            seen.insert(match.captured(1) + '/' + match.captured(2));
    }
    // The set holds each worker and line pair once, so a lost or torn line leaves fewer than 4 *
    // 250 = 1000 entries, and a repeated one cannot make up for it.
    QCOMPARE(seen.size(), threads * perThread);
}

void TstLogbook::everyLineReachesTheFile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("crash");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("warning at once") << int(QtWarningMsg) << false << true;
    QTest::newRow("critical at once") << int(QtCriticalMsg) << false << true;
    // Not at once: the line waits for the flusher thread, which wakes every 1000 ms.
    QTest::newRow("info within a second") << int(QtInfoMsg) << false << false;
    QTest::newRow("debug within a second") << int(QtDebugMsg) << false << false;
    QTest::newRow("info at a crash") << int(QtInfoMsg) << true << true;
}

// No line may wait for a flush that never comes: a crash or a kill gives
// the log no chance to close.
void TstLogbook::everyLineReachesTheFile()
{
    QFETCH(int, type);
    QFETCH(bool, crash);
    QFETCH(bool, atOnce);
    QVERIFY(Logger::Initial("tstreach", "1"));
    const QString line = QStringLiteral("line %1 before a crash").arg(type);
    // Hands the message to the installed handler with the type from the table, so one call serves
    // all levels.
    qt_message_output(QtMsgType(type), QMessageLogContext(), line);
    if (crash)
        Logger::flushAtCrash();
    if (atOnce)
        QVERIFY(readText(Logger::currentFilePath()).contains(line));
    else
        QTRY_VERIFY(readText(Logger::currentFilePath()).contains(line));
}

void TstLogbook::unwritableFolderDoesNotCrash()
{
    // An ordinary file stands where a parent folder would be needed, so creating the log folder
    // fails whatever rights the user has.
    const QString blocker = m_home.writeFile("blocker", "a file where a folder should be\n");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + "/data"));
    const bool opened = Logger::Initial("tstblocked", "1");
    qInfo("still running");
    qWarning("still warning");
    Logger::flush();
    Logger::close();
    // Put back before the checks, since a failed QVERIFY leaves the function at once and later
    // tests would inherit the blocked path.
    qputenv("XDG_DATA_HOME", dataHome);

    QVERIFY(!opened);
    QVERIFY(Logger::currentFilePath().isEmpty());
    // Initial() gave up before installing its handler, so even information reaches the capturing
    // one.
    QVERIFY(passedOn.contains("still running"));
    QVERIFY(passedOn.contains("still warning"));
}

QTEST_GUILESS_MAIN(TstLogbook)
#include "tst_logbook.moc"
