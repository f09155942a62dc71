/*
 * Tests the parts that decide how the studio starts, first within this process and then with the
 * real program as a child process. The in-process tests feed tables of input to the command line,
 * version, sign-in address and style sheet code, and let several guards compete for one lock. The
 * program tests start a studio in a temporary home and judge it by its exit code, its output and
 * the files it leaves. One studio serves the slots from firstStartPreparesAndRuns to
 * shutdownRunsInOrder; the crash test starts its own.
 */
#include "AppVersion.h"
#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "platform/SignInHandOver.h"
#include "SingleInstanceGuard.h"
#include "StartHandOver.h"
#include "StartParameters.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "platform/WakeMessage.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <thread>

#include <csignal>

#include <sys/resource.h>

namespace {

const QString Scheme = QStringLiteral("ocuvi://");
// An upper limit for each wait on a child process, not a delay: the waits end as soon as their
// condition holds.
const int StartTimeoutMs = 20000;

// A file that cannot be opened reads as empty, so the searches below count it as holding nothing.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file below the folder whose text contains the needle.
QStringList filesContaining(const QString &folder, const QString &needle)
{
    QStringList found;
    // Without the Hidden filter, files below folders such as .sentry-native would be missed, and a
    // search for a leaked token would pass too easily.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (readAll(path).contains(needle))
            found << path;
    }
    return found;
}

// How often the needle occurs in the files below the folder.
int occurrences(const QString &folder, const QString &needle)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        count += readAll(it.next()).count(needle);
    return count;
}

// The "thread <tid> <name>" lines of a crash report: one per stack.
int stackCount(const QString &report)
{
    // With (?m) the ^ matches at the start of each line, so "thread 12 main" counts once and the
    // same words in the middle of a line do not.
    return report.count(QRegularExpression(QStringLiteral("(?m)^thread \\d+ ")));
}

} // namespace

class tst_Ocuvi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared here, and runs this one before
    // the tests. If it fails, the tests are skipped.
    void initTestCase();

    // A slot ending in _data fills a table, and the slot of the same name without the ending then
    // runs once for each row.
    void parseCommandLine_data();
    void parseCommandLine();
    void resolveVersion_data();
    void resolveVersion();
    void versionIsPrintedWithoutADisplay();
    void takeRestartSignInAddress_data();
    void takeRestartSignInAddress();

    void styleSheetDecidesSignIn_data();
    void styleSheetDecidesSignIn();

    void lockIsKeptUntilItsHolderEnds();
    void restartWaitsForTheOldStudio();
    void heldLockWakesTheStudioWindow();

    // The order from here to shutdownRunsInOrder matters: the first starts the studio, the next
    // three need it running, and the last stops it and reads in its log what they caused.
    void firstStartPreparesAndRuns();
    void secondPlainStartEndsAtOnce();
    void secondStartForwardsItsAddress();
    void secondStartHandsOverWithoutTheBrowserEngine();
    void shutdownRunsInOrder();
    void crashLeavesItsDumpForTheNextStart();

private:
    QString writeSheet(const QString &name, const QByteArray &content);
    bool startStudio();

    // Home of the in-process tests, given up before the studio's own home is made.
    std::unique_ptr<TempHome> m_home;
    QTemporaryDir m_sheets;
    // Outlives the studio that writes into it, so its logs and dumps can still be read after the
    // program has ended.
    std::unique_ptr<TempHome> m_studioHome;
    // Null until startStudio makes it, so the slots that need a running studio check it first and
    // fail plainly instead of crashing.
    std::unique_ptr<ProgramRunner> m_studio;
    // How many "$AppStart" records the first start left. Second starts must not change this
    // number, as they end before their event loop.
    int m_appStarts = 0;
};

void tst_Ocuvi::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(m_sheets.isValid());
}

QString tst_Ocuvi::writeSheet(const QString &name, const QByteArray &content)
{
    const QString path = m_sheets.filePath(name);
    QFile file(path);
    // If the file cannot be opened the path is returned all the same, and the test then meets a
    // missing sheet. The file is closed, and so written out, when it leaves scope.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

// --- command line ---------------------------------------------------------

void tst_Ocuvi::parseCommandLine_data()
{
    // The columns after the first are the expected fields of StartParameters, in the order the
    // test compares them.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("webPage");
    QTest::addColumn<QString>("startUrl");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("language");
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("forget");

    // What the decoder puts in place of bytes that are not UTF-8.
    const QString replaced = QString(QChar::ReplacementCharacter);
    // Not even the program's name, so the parser must not take a first entry for granted.
    QTest::newRow("nothing at all") << QByteArrayList{} << false << "" << false << false << false << "" << false;
    QTest::newRow("program alone") << QByteArrayList{"Ocuvi"} << false << "" << false << false << false << ""
                                   << false;
    QTest::newRow("web-page address") << QByteArrayList{"Ocuvi", "ocuvi://x?token=t"} << true
                                      << "ocuvi://x?token=t" << false << false << false << "" << false;
    // Any single argument makes it a web-page start, but the start address is filled only when the
    // argument begins with the scheme in this exact case.
    QTest::newRow("scheme in capitals") << QByteArrayList{"Ocuvi", "OCUVI://x"} << true << "" << false << false
                                        << false << "" << false;
    QTest::newRow("other single argument") << QByteArrayList{"Ocuvi", "restart"} << true << "" << false << false
                                           << false << "" << false;
    // C3 opens a two-byte sequence that is never completed, so one replacement character stands at
    // the end.
    QTest::newRow("web-page address, not UTF-8") << QByteArrayList{"Ocuvi", "ocuvi://x\xc3"} << true
                                                 << "ocuvi://x" + replaced << false << false << false << ""
                                                 << false;
    // Six entries form a restart: the word, the language flag, the password flag, the sign-in
    // address and the flag for the forget page.
    QTest::newRow("restart 1 0 address 1") << QByteArrayList{"Ocuvi", "restart", "1", "0", "ocuvi://s", "1"}
                                           << false << "" << true << true << false << "ocuvi://s" << true;
    QTest::newRow("restart 0 1 empty 0") << QByteArrayList{"Ocuvi", "restart", "0", "1", "", "0"} << false << ""
                                         << true << false << true << "" << false;
    // Only the exact text "1" switches a flag on, so "2", "true" and " 1" with its leading space
    // leave all three off.
    QTest::newRow("restart, flags other than 1") << QByteArrayList{"Ocuvi", "restart", "2", "true", "a", " 1"}
                                                 << false << "" << true << false << false << "a" << false;
    // The length 9 is the eight characters of the scheme and one byte FF, which cannot occur in
    // UTF-8.
    QTest::newRow("restart, address not UTF-8")
        << QByteArrayList{"Ocuvi", "restart", "0", "0", QByteArray("ocuvi://\xff", 9), "0"} << false << "" << true
        << false << false << "ocuvi://" + replaced << false;
    // Five entries instead of six. Neither a restart nor a web-page start is recognised, and the
    // values are dropped rather than half used.
    QTest::newRow("restart word, three more") << QByteArrayList{"Ocuvi", "restart", "1", "1", "a"} << false << ""
                                              << false << false << false << "" << false;
    // The right number of entries, but the restart word is compared with its case.
    QTest::newRow("six entries, no restart word") << QByteArrayList{"Ocuvi", "Restart", "1", "1", "a", "1"}
                                                  << false << "" << false << false << false << "" << false;
    QTest::newRow("restart word, six more")
        << QByteArrayList{"Ocuvi", "restart", "1", "1", "a", "1", "x"} << false << "" << false << false << false
        << "" << false;
}

void tst_Ocuvi::parseCommandLine()
{
    QFETCH(QByteArrayList, arguments);
    const StartParameters parameters = StartParameters::parse(arguments, Scheme);
    // QTEST compares the value with the current row's column of that name.
    QTEST(parameters.webPageStart, "webPage");
    QTEST(parameters.startUrl, "startUrl");
    QTEST(parameters.restart, "restart");
    QTEST(parameters.languageChanged, "language");
    QTEST(parameters.passwordChanged, "password");
    QTEST(parameters.signInAddress, "address");
    QTEST(parameters.openForgetPage, "forget");
}

// --- version ----------------------------------------------------------------

void tst_Ocuvi::resolveVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("version");

    // The version expected whenever the stored one is not accepted.
    const QString builtIn = QStringLiteral(OCUVI_PROJECT_VERSION);
    QTest::newRow("none stored") << "" << builtIn;
    // Accepted are three numbers with points and, after the third point, at least one more
    // character. That last part need not be a number, as the next two rows show.
    QTest::newRow("four numbers") << "3.4.0.2" << "3.4.0.2";
    QTest::newRow("three numbers and a word") << "1.2.3.beta" << "1.2.3.beta";
    QTest::newRow("long runs, suffix") << "10.20.300.4-rc1" << "10.20.300.4-rc1";
    // From here on each row breaks the form in one place, and the whole stored text must then be
    // dropped rather than repaired.
    QTest::newRow("three numbers alone") << "1.2.3" << builtIn;
    QTest::newRow("nothing after the third point") << "1.2.3." << builtIn;
    QTest::newRow("leading letter") << "v1.2.3.4" << builtIn;
    QTest::newRow("space inside") << "1.2.3.4 5" << builtIn;
    QTest::newRow("leading space") << " 1.2.3.4" << builtIn;
    // A regular expression ending in $ also matches just before a final line break, so this row
    // catches a check anchored in that way.
    QTest::newRow("trailing line break") << "1.2.3.4\n" << builtIn;
    QTest::newRow("empty run") << "1..2.3.4" << builtIn;
}

void tst_Ocuvi::resolveVersion()
{
    QFETCH(QString, stored);
    QTEST(AppVersion::resolve(stored), "version");
}

void tst_Ocuvi::versionIsPrintedWithoutADisplay()
{
    ProgramRunner studio(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
    // No display to open: a start that needed one would fail.
    studio.setEnvironmentValue(QStringLiteral("DISPLAY"), QString());
    studio.setArguments({QStringLiteral("--version")});
    QVERIFY(studio.start());
    QVERIFY(studio.waitForFinished(StartTimeoutMs));
    QCOMPARE(studio.exitCode(), 0);
    // The complete output is compared, so a single extra warning or log line would fail the test.
    QCOMPARE(studio.output(), QStringLiteral("Ocuvi " OCUVI_PROJECT_VERSION "\n"));
}

// --- restart sign-in address ----------------------------------------------

void tst_Ocuvi::takeRestartSignInAddress_data()
{
    // Kept apart from the value, because a variable that is set but empty is not the same as one
    // that is not set.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QString>("address");

    QTest::newRow("no variable") << false << QByteArray() << "ocuvi://s" << "ocuvi://s";
    // The variable wins only if it is the positional address followed by a query. The query is
    // left out of the argument and travels in the environment instead.
    QTest::newRow("address with its query") << true << QByteArray("ocuvi://s?token=T") << "ocuvi://s"
                                            << "ocuvi://s?token=T";
    QTest::newRow("address without query") << true << QByteArray("ocuvi://s") << "ocuvi://s" << "ocuvi://s";
    QTest::newRow("UTF-8 address") << true << QByteArray("ocuvi://\xc3\xa4?t=1") << QString::fromUtf8("ocuvi://\xc3\xa4")
                                   << QString::fromUtf8("ocuvi://\xc3\xa4?t=1");
    // An address left over from something else must not replace the one on the command line.
    QTest::newRow("another address") << true << QByteArray("ocuvi://other?token=T") << "ocuvi://s" << "ocuvi://s";
    QTest::newRow("longer path, same start") << true << QByteArray("ocuvi://sx?token=T") << "ocuvi://s"
                                             << "ocuvi://s";
    // An empty address followed by a query would fit the pattern, yet without a positional address
    // nothing may be taken.
    QTest::newRow("no positional address") << true << QByteArray("?token=T") << "" << "";
    QTest::newRow("empty variable") << true << QByteArray("") << "ocuvi://s" << "ocuvi://s";
}

void tst_Ocuvi::takeRestartSignInAddress()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, variable);
    QFETCH(QString, positional);
    const char *const name = SignInHandOver::Variable;
    // The environment belongs to the whole process, so rows without a variable have to remove what
    // an earlier row may have left.
    if (set)
        qputenv(name, variable);
    else
        qunsetenv(name);

    QTEST(SignInHandOver::take(positional), "address");
    QVERIFY2(!qEnvironmentVariableIsSet(name), "the full address must not stay in the environment");
    // The variable can be taken once: a second call finds it gone and falls back to the positional
    // address.
    QCOMPARE(SignInHandOver::take(positional), positional);
}

// --- style sheet and hand-over ----------------------------------------------

void tst_Ocuvi::styleSheetDecidesSignIn_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("styleSheet");

    // A path for which no file is written, unlike the empty sheet, which exists but has no
    // content.
    const QString missing = m_sheets.filePath(QStringLiteral("missing.qss"));
    const QString empty = writeSheet(QStringLiteral("empty.qss"), QByteArray());
    const QString first = writeSheet(QStringLiteral("first.qss"), "QWidget { color: #101010; }\n");
    const QString second = writeSheet(QStringLiteral("second.qss"), "QLabel { color: #202020; }\n");

    QTest::newRow("all missing") << QStringList{missing, missing, missing, missing} << QString();
    QTest::newRow("all empty") << QStringList{empty, empty, empty, empty} << QString();
    QTest::newRow("no sheets") << QStringList{} << QString();
    // Missing and empty sheets are passed over, and one sheet with content is enough for the
    // sign-in to start.
    QTest::newRow("only a later sheet") << QStringList{missing, empty, second, missing}
                                        << "QLabel { color: #202020; }\n";
    // The sheets are joined in list order with nothing between them; the line break comes from the
    // end of the first.
    QTest::newRow("all in order") << QStringList{first, second}
                                  << "QWidget { color: #101010; }\nQLabel { color: #202020; }\n";
}

void tst_Ocuvi::styleSheetDecidesSignIn()
{
    QFETCH(QStringList, sheets);
    QFETCH(QString, styleSheet);
    // The sign-in is expected exactly when some style text is expected.
    const bool loads = !styleSheet.isEmpty();
    // The application object is shared by the rows. Without this, a sheet from an earlier row
    // could hide that nothing was loaded in this one.
    qApp->setStyleSheet(QString());

    StartParameters parameters;
    parameters.restart = true;
    // The word in the token is a marker: finding it in the messages below would mean that the
    // start line printed the address with its query.
    parameters.signInAddress = QStringLiteral("ocuvi://s?token=SECRET");
    bool started;
    QString messages;
    {
        // Limited to the call itself, and the messages are copied out before the capture goes
        // away.
        MessageCapture capture;
        started = StartHandOver::startLogin(sheets, parameters);
        messages = capture.joined();
    }

    QCOMPARE(started, loads);
    QCOMPARE(qApp->styleSheet(), styleSheet);
    // Each row must give one of the two messages and not the other.
    QCOMPARE(messages.contains(QLatin1String("qss can not be loaded,maybe error!")), !loads);
    QCOMPARE(messages.contains(QLatin1String("Start the Ocuvi program with these parameters -- Restart value: true")),
             loads);
    QVERIFY2(!messages.contains(QLatin1String("SECRET")), qPrintable(messages));
}

// --- single-instance guard --------------------------------------------------

void tst_Ocuvi::lockIsKeptUntilItsHolderEnds()
{
    const QString name = QString::fromLatin1(SingleInstanceGuard::kLockName);
    auto running = std::make_unique<SingleInstanceGuard>();
    QVERIFY(!running->isAnotherInstanceRunning(false));
    // True means that someone else holds the lock. Asking again on the guard that holds it must
    // therefore give false.
    QVERIFY2(!running->tryCreateInstanceMutex(name), "the holder itself is no other studio");

    SingleInstanceGuard later;
    // Both guards live in this process, so the lock has to tell guard objects apart and not just
    // processes.
    QVERIFY(later.tryCreateInstanceMutex(name));
    QVERIFY(later.isAnotherInstanceRunning(false));

    running.reset();
    // With the first guard gone the same call succeeds, and `later` now holds the lock itself.
    QVERIFY(!later.isAnotherInstanceRunning(false));
    QVERIFY(QFileInfo::exists(m_home->runtimeDir() + QStringLiteral("/ocuvi_lockfile.lock")));
}

void tst_Ocuvi::restartWaitsForTheOldStudio()
{
    auto old = std::make_unique<SingleInstanceGuard>();
    QVERIFY(!old->isAnotherInstanceRunning(false));

    // Lets go of the lock after 1.5 s, while the restarted guard is already asking for it. `old`
    // is not touched by this thread again before the join.
    std::thread oldEnds([&old] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        old.reset();
    });
    SingleInstanceGuard restarted;
    // The argument marks a restart: the call has to wait for the holder instead of giving up at
    // once, as it does with false.
    const bool ends = restarted.isAnotherInstanceRunning(true);
    // Joined before the check, because a failing QVERIFY returns from the function, and destroying
    // a thread that is still joinable ends the whole program.
    oldEnds.join();
    QVERIFY2(!ends, "a restart must go on once the old studio has let go of the lock");

    SingleInstanceGuard plain;
    // Not only did the restart go on, it also took the lock over, so a plain start is turned away.
    QVERIFY2(plain.isAnotherInstanceRunning(false), "the restarted studio keeps the lock");
}

void tst_Ocuvi::heldLockWakesTheStudioWindow()
{
    WakeEventFilter filter;
    filter.install();
    // Set up before any guard asks for the lock, so that no wake message can arrive unrecorded.
    QSignalSpy woken(&filter, &WakeEventFilter::wakeReceived);
    QWidget studio;
    studio.setWindowTitle(QStringLiteral("Ocuvi"));
    // Its title begins with the studio's, so a search by the start of the title would find both
    // windows.
    QWidget lookalike;
    lookalike.setWindowTitle(QStringLiteral("Ocuvi Studio"));
    studio.show();
    lookalike.show();
    // Both windows must really be on the display before the second guard looks for one of them.
    QVERIFY(QTest::qWaitForWindowExposed(&studio));
    QVERIFY(QTest::qWaitForWindowExposed(&lookalike));

    SingleInstanceGuard running;
    QVERIFY(!running.isAnotherInstanceRunning(false));
    SingleInstanceGuard later;
    // This call both reports the other holder and sends the wake message.
    QVERIFY(later.isAnotherInstanceRunning(false));

    // The message arrives through the event loop, which this macro keeps running while it waits.
    QTRY_COMPARE(woken.count(), 1);
    QCOMPARE(woken.at(0).at(0).toUInt(), 1124u);
    // The second value is the window that was woken, which shows that the lookalike was not
    // chosen.
    QCOMPARE(woken.at(0).at(1).toUInt(), quint32(studio.winId()));
}

// --- the program --------------------------------------------------------------

bool tst_Ocuvi::startStudio()
{
    // Replaces the runner of an earlier start. The studio's home must exist by now, as the callers
    // make it first.
    m_studio = std::make_unique<ProgramRunner>(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
    m_studio->setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
    // One argument that is no start address: a plain start that logs the version.
    m_studio->setArguments({QStringLiteral("OCUVI://plain")});
    return m_studio->start();
}

void tst_Ocuvi::firstStartPreparesAndRuns()
{
    // The tests from here on use the studio's home, so the one for the in-process tests is
    // released first.
    m_home.reset();
    m_studioHome = std::make_unique<TempHome>();
    QVERIFY(m_studioHome->isValid());
    QVERIFY(startStudio());

    // "$AppStart" is recorded right before the event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT((m_appStarts = occurrences(m_studioHome->path(), QStringLiteral("$AppStart"))) > 0,
                             StartTimeoutMs);
    QVERIFY(QFileInfo(m_studioHome->dataDir() + QStringLiteral("/dump")).isDir());
    QVERIFY(QFileInfo(m_studioHome->dataDir() + QStringLiteral("/cefcache")).isDir());
}

void tst_Ocuvi::secondPlainStartEndsAtOnce()
{
    QVERIFY(m_studio);
    ProgramRunner second(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
    second.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
    QVERIFY(second.start());
    QVERIFY(second.waitForFinished(StartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The same count as before shows that the second start ended without reaching its own event
    // loop.
    QCOMPARE(occurrences(m_studioHome->path(), QStringLiteral("$AppStart")), m_appStarts);
}

void tst_Ocuvi::secondStartForwardsItsAddress()
{
    QVERIFY(m_studio);
    // The token in the query and in the path: neither start's log nor its
    // output may hold it. The hand-over has a 100 ms time-out; on a loaded
    // test machine the primary can miss it, which the second start reports.
    // Try a few times.
    for (const QString &address : {QStringLiteral("ocuvi://x?token=SECRET"), QStringLiteral("ocuvi://x/token=SECRET")}) {
        bool delivered = false;
        for (int attempt = 0; attempt < 5 && !delivered; ++attempt) {
            ProgramRunner second(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
            second.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
            second.setArguments({address});
            QVERIFY(second.start());
            QVERIFY(second.waitForFinished(StartTimeoutMs));
            // Holds for a missed delivery too: the second start reports it in its output and still
            // ends with 0.
            QCOMPARE(second.exitCode(), 0);
            // Checked on every attempt, since the report of a failed hand-over must not print the
            // token either.
            QVERIFY2(!second.output().contains(QLatin1String("SECRET")), qPrintable(second.output()));
            // Delivery is judged by the absence of this report; shutdownRunsInOrder later looks
            // for the address in the studio's log.
            delivered = !second.output().contains(QLatin1String("start address not delivered"));
        }
        QVERIFY2(delivered, qPrintable(address));
    }
}

// The hand-over comes before the browser engine: a second start for which
// the engine cannot come up (as root without its sandbox switch, or with
// its helper program missing) still hands its address over and ends well.
void tst_Ocuvi::secondStartHandsOverWithoutTheBrowserEngine()
{
    QVERIFY(m_studio);
    bool delivered = false;
    for (int attempt = 0; attempt < 5 && !delivered; ++attempt) {
        ProgramRunner second(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
        second.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
        // This switch may be set in the environment of the test run and would then be inherited,
        // so it is taken away explicitly.
        second.removeEnvironmentValue(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        second.setEnvironmentValue(QStringLiteral("QTWEBENGINEPROCESS_PATH"), QStringLiteral("/nonexistent/engine"));
        second.setArguments({QStringLiteral("ocuvi://x?from=browser")});
        QVERIFY(second.start());
        QVERIFY(second.waitForFinished(StartTimeoutMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 0, qPrintable(second.output()));
        // Any mention would show that the start got as far as the browser engine before it handed
        // its address over.
        QVERIFY2(!second.output().contains(QLatin1String("initCef")), qPrintable(second.output()));
        delivered = !second.output().contains(QLatin1String("start address not delivered"));
    }
    QVERIFY(delivered);
    QCOMPARE(occurrences(m_studioHome->path(), QStringLiteral("$AppStart")), m_appStarts);
}

void tst_Ocuvi::shutdownRunsInOrder()
{
    QVERIFY(m_studio);
    m_studio->stop();
    // A crash during the shutdown would show here, even if the log below looked complete.
    QCOMPARE(m_studio->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_studio->exitCode(), 0);

    const QStringList studioLogs = filesContaining(m_studioHome->dataDir() + QStringLiteral("/logs"),
                                                   QStringLiteral("shutdown: browser engine"));
    // The second starts may have written logs of their own, but only the studio went through this
    // shutdown.
    QCOMPARE(studioLogs.size(), 1);
    const QString log = readAll(studioLogs.first());
    QVERIFY(log.contains(QLatin1String("Version: ")));
    // Counted in this process, so the test relies on the studio having run on the same display.
    const int screens = QGuiApplication::screens().size();
    QVERIFY(log.contains(QStringLiteral("[DPI_DIAG] stage=application.startup processAwareness=-1 screenCount=%1 "
                                        "highDpiScaling=1")
                             .arg(screens)));
    // Position values may be negative, for a screen left of or above the origin, while width and
    // height may not. The ratio has three decimals, as in "geometry=-1920,0,1920,1080 dpr=1.250".
    const QRegularExpression screenLine(QStringLiteral(
        "\\[DPI_DIAG\\] stage=application.screen screenIndex=(\\d+) primary=([01]) geometry=-?\\d+,-?\\d+,\\d+,\\d+ "
        "dpr=\\d+\\.\\d{3}\\n"));
    QRegularExpressionMatchIterator lines = screenLine.globalMatch(log);
    int screenLines = 0;
    int primaries = 0;
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        // Screens must be logged in order from 0: the first line has to say 0 and the second 1,
        // while screenLines ends up as their number.
        QCOMPARE(line.captured(1).toInt(), screenLines++);
        // Adds the 0 or 1 of each line, so the sum of 1 demanded below means exactly one primary
        // screen.
        primaries += line.captured(2).toInt();
    }
    QCOMPARE(screenLines, screens);
    QCOMPARE(primaries, 1);
    // The studio was started with a scheme in capitals, which is no start address, so none may be
    // logged.
    QVERIFY(!log.contains(QLatin1String("startUrl:")));
    // This is the address sent by secondStartForwardsItsAddress, logged without its query. qDebug
    // adds a space and the quotes around a string, hence the two spaces.
    QVERIFY2(log.contains(QLatin1String("check baggage:  \"ocuvi://x\"")), qPrintable(log));

    // The log closes in step 6: what follows goes to standard error.
    const QStringList inLog{QStringLiteral("shutdown: browser engine"), QStringLiteral("shutdown: image engine"),
                            QStringLiteral("shutdown: recorder audio"), QStringLiteral("shutdown: media audio"),
                            QStringLiteral("shutdown: pause"), QStringLiteral("shutdown: log"),
                            QStringLiteral("log closed")};
    int at = 0;
    for (const QString &step : inLog) {
        // Each search starts where the previous step was found, so a step logged too early is not
        // found and counts as out of order.
        const int found = log.indexOf(step, at);
        QVERIFY2(found >= 0, qPrintable(step + QStringLiteral(" missing or out of order")));
        at = found;
    }
    const QString output = m_studio->output();
    const int crashReporting = output.indexOf(QLatin1String("shutdown: crash reporting"));
    QVERIFY2(crashReporting >= 0, qPrintable(output));
    // Searched from the crash reporting line on, which makes the order part of the check.
    QVERIFY(output.indexOf(QLatin1String("shutdown: application object"), crashReporting) > crashReporting);

    // Searches the whole home with its hidden files, not just the logs, so caches and settings are
    // covered too.
    QVERIFY2(filesContaining(m_studioHome->path(), QStringLiteral("SECRET")).isEmpty(),
             "no file of the studio may hold the start address's token");
    QVERIFY(!output.contains(QLatin1String("SECRET")));
    m_studio.reset();
    m_studioHome.reset();
}

// The studio killed by SIGSEGV in its event loop keeps its log up to the
// crash, leaves a report of every thread in the dump folder, and its next
// start turns the report into the crash event.
void tst_Ocuvi::crashLeavesItsDumpForTheNextStart()
{
    // No core file of the crashed studio, wherever the system would put it.
    rlimit coreLimit{};
    QCOMPARE(getrlimit(RLIMIT_CORE, &coreLimit), 0);
    // Only the soft limit goes to 0. The hard limit stays, since an ordinary process could not
    // raise it again afterwards. The studio inherits both when it is started.
    const rlimit noCore{0, coreLimit.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_CORE, &noCore), 0);
    // Restores the limit on every way out, including the early return of a failing check.
    const auto restoreCoreLimit = qScopeGuard([coreLimit] { setrlimit(RLIMIT_CORE, &coreLimit); });
    m_studioHome = std::make_unique<TempHome>();
    QVERIFY(m_studioHome->isValid());
    QVERIFY(startStudio());
    QTRY_VERIFY_WITH_TIMEOUT(occurrences(m_studioHome->path(), QStringLiteral("$AppStart")) > 0, StartTimeoutMs);
    // An info line of the sign-in's start, logged after the event loop began.
    const QString lastLine = QStringLiteral("Start Ocuvi Login with these parameters");
    const QString logFolder = m_studioHome->dataDir() + QStringLiteral("/logs");
    QTRY_COMPARE_WITH_TIMEOUT(filesContaining(logFolder, lastLine).size(), 1, StartTimeoutMs);
    // The path is kept, so that after the crash the same file is read again and not one from a
    // later start.
    const QString log = filesContaining(logFolder, lastLine).first();

    QCOMPARE(::kill(pid_t(m_studio->processId()), SIGSEGV), 0);
    QVERIFY(m_studio->waitForFinished(StartTimeoutMs));
    // QProcess reports a crash only if the signal itself ended the process. The studio may write
    // its report when the signal comes, but must then still die from it; exiting by itself would
    // give NormalExit.
    QCOMPARE(m_studio->exitStatus(), QProcess::CrashExit);
    QCOMPARE(m_studio->exitCode(), int(SIGSEGV));
    QVERIFY(readAll(log).contains(lastLine));

    const QFileInfoList dumps = QDir(m_studioHome->dataDir() + QStringLiteral("/dump"))
                                    .entryInfoList({QStringLiteral("*_Linux_Ocuvi*.dmp")}, QDir::Files);
    QCOMPARE(dumps.size(), 1);
    const QString report = readAll(dumps.first().absoluteFilePath());
    // 11 is SIGSEGV on Linux, and the closing line shows that the report was written to its end.
    QVERIFY2(report.contains(QLatin1String("\nsignal 11\n")) && report.endsWith(QLatin1String("\nend\n")),
             qPrintable(report));
    // More than one stack is needed, as the report covers every thread and not just the one that
    // got the signal.
    QVERIFY2(stackCount(report) > 1, qPrintable(report));
    // The event id is the file name up to its first underscore: "ab12_Linux_Ocuvi.dmp" gives
    // "ab12". The next start has to use the same id.
    const QString eventId = dumps.first().fileName().section(QLatin1Char('_'), 0, 0);

    // Uses the same home as the crashed studio, which is how the new start comes across the
    // report.
    QVERIFY(startStudio());
    const QString eventFile = m_studioHome->dataDir() + QStringLiteral("/.sentry-native/events/") + eventId
                              + QStringLiteral(".json");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(eventFile), StartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!filesContaining(logFolder, QStringLiteral("dmp file info, eventId: \"%1\"").arg(eventId))
                                  .isEmpty(),
                             StartTimeoutMs);
    // Once the event exists, no dump of this id may lie in the crashes folder.
    QVERIFY(!QFile::exists(m_studioHome->dataDir() + QStringLiteral("/.sentry-native/crashes/") + eventId
                           + QStringLiteral(".dmp")));
    QVERIFY(readAll(m_studioHome->dataDir() + QStringLiteral("/.sentry-native/crashUuids.txt")).contains(eventId));
    // The start after a crash must also be able to shut down normally.
    m_studio->stop();
    QCOMPARE(m_studio->exitStatus(), QProcess::NormalExit);
    m_studio.reset();
    m_studioHome.reset();
}

// The class is declared in a source file, so the code moc generates for it has to be included
// below, after the declaration.
OCUVI_TEST_CLASS(tst_Ocuvi)
#include "tst_ocuvi.moc"
