/*
 * Tests how a start of the program chooses its way in and what follows from it, in two QtTest
 * classes. TestStartDecisions feeds tables of inputs to side-effect-free decisions, plus a helper
 * process whose verdict is checked. TestSignInFlow runs a real ApplicationFacade against a local
 * web service and watches it from outside, through its visible windows, captured log lines, the
 * service's request list and the records left by fake helper programs. These checks share
 * process-wide state such as environment variables, settings and the signed-in user, so init() and
 * cleanup() set it back around each run, and anything a start reads must be set before
 * startFacade().
 */
#include "ApplicationFacade.h"
#include "BackgroundProbe.h"
#include "BuildPaths.h"
#include "studiodesk/BridgeConnector.h"
#include "capture/CSSCaptureType.h"
#include "CoreEngine.h"
#include "FakeHelperRecord.h"
#include "FakeXdgOpen.h"
#include "platform/X11Windows.h"
#include "LocalServiceProcess.h"
#include "studiodesk/MainHandleUI.h"
#include "MainWindowPlacement.h"
#include "MessageCapture.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/tests/VirtualCamTestPrefix.h"
#include "vyoimage/OpenglImageManager.h"
#include "ProgramRunner.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "SignInRoad.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "platform/TerminationWatcher.h"
#include "platform/UserFolders.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "touch/VyoXGesturePoint.h"
#include "vyocommonlib/widgets/PopupDlgWithMask.h"
#include "vyocommonlib/widgets/VyoUpdateTipDlg.h"
#include "VyoConfirmDialog.h"
#include "VyoSettings.h"
#include "newLoginMainWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>

using VyoEngine::CoreEngine;

namespace {

const QString kEmail = QStringLiteral("presenter@localhost");
const QString kPassword = QStringLiteral("pw-Zt4-facade");
// Path that upgradeRequests() counts in the local service's request list, which is how the tests
// see that a start asked for updates.
const QString kUpgradePath = QStringLiteral("/api/v1/app/upgrade");
const QString kReminderText = QStringLiteral("display driver issue");
// Upper bound for waits on other processes and on the local service. The QTRY macros return as
// soon as their condition holds, so a large value costs time only when a check fails.
const int kWaitMs = 20000;
// Only a bound for a loop that hangs: these loops end within seconds.
const int kLoopGuardMs = 60000;
// The mode probeDecidesTheGpuMode() expects after a failed probe. When it is already stored, no
// probe is expected to start at all.
const int kCpuMode = 3;

// While this file exists, a start does not count as the first one. init() creates it for each
// test, and silentSignIn() removes it again to get a first start.
QString firstRunMarker()
{
    return UserFolders::dataDir() + QStringLiteral("/vyo.data.new");
}

// The application's loop until the program ends it, or 1 after the guard
// time. The guard goes with the call: one left running would end whatever
// loop runs when it fires, a later test's included.
int runApplicationLoop()
{
    // Being a local object, the timer is stopped by its destructor when exec() returns, so no path
    // out of the function can leave it running.
    QTimer guard;
    guard.setSingleShot(true);
    // The code 1 tells a hanging loop from an orderly end: callers compare the result with 0,
    // which is what the program's own quit gives.
    guard.callOnTimeout([] { QCoreApplication::exit(1); });
    guard.start(TestSuite::guardMs(kLoopGuardMs));
    return QApplication::exec();
}

// Windows of the program's own facade, made by other tests of this program.
QSet<QWidget *> g_otherWindows;

// Works on a snapshot of the application's windows, so callers may delete what they get. Hidden
// windows are included, which cleanup() relies on to remove windows a test has only hidden.
template <typename T>
QList<T *> topLevels()
{
    QList<T *> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *typed = qobject_cast<T *>(window);
        // qobject_cast gives null for windows of other types. Windows noted in g_otherWindows are
        // left out, so a facade made elsewhere in the process cannot satisfy or spoil a check.
        if (typed && !g_otherWindows.contains(window))
            found << typed;
    }
    return found;
}

// Gives the first match, and Qt promises no order among top-level widgets, so it suits places
// where at most one window of the type is expected. The null result serves the tests as "no such
// window is shown".
template <typename T>
T *visibleTopLevel()
{
    const QList<T *> windows = topLevels<T>();
    for (T *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

// Searches the whole widget tree below the window by object name. A null window gives null instead
// of a crash, but many callers dereference the result directly, so renaming a widget in the
// program breaks the tests here.
template <typename T>
T *child(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Puts a signed-in user straight into the engine, without a request to the service. Tests call it
// before they emit sig_LoginSuccess() by hand; init() and cleanup() clear the user again.
void signInSession()
{
    VyoEngine::SessionUser user;
    user.userId = 4242;
    user.email = kEmail;
    CoreEngine::instance()->setSignedInUser(user);
    CoreEngine::instance()->getLoginObject()->setLoginTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                             QStringLiteral("sec-1"), QDateTime());
}

// The values travel through the environment, which a child process copies when it starts, so this
// has to run before the probe is launched. The exit value is text because the tables use "crash"
// as well as numbers.
void setFakeProbe(const QByteArray &exit, const QByteArray &output, int delayMs = 0)
{
    qputenv("OCUVI_FAKE_EXIT", exit);
    qputenv("OCUVI_FAKE_OUTPUT", output);
    qputenv("OCUVI_FAKE_DELAY_MS", QByteArray::number(delayMs));
}

// Also drops the record folder, which setFakeProbe() does not set. The folders the tests use are
// temporary, so the variable must not outlive them and point later helpers at a deleted path.
void clearFakeProbe()
{
    for (const char *name : {"OCUVI_FAKE_EXIT", "OCUVI_FAKE_OUTPUT", "OCUVI_FAKE_DELAY_MS", "OCUVI_FAKE_RECORD_DIR"})
        qunsetenv(name);
}

// Closes every reminder dialog as soon as it is shown and remembers its text.
class ReminderCloser : public QObject
{
public:
    // The timer also fires inside a dialog's own event loop. That lets a test emit a signal whose
    // handler blocks on a dialog: the closer ends the dialog and the emit returns. The object must
    // therefore exist before the signal is emitted.
    ReminderCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { closeShown(); });
        m_timer.start(20);
    }
    // One entry for each closed dialog, made of its label texts joined with '|'. The number of
    // entries is thus the number of reminders shown; closed guide pages are not listed.
    QStringList messages;

private:
    void closeShown()
    {
        const QList<VyoConfirmDialog *> dialogs = topLevels<VyoConfirmDialog>();
        for (VyoConfirmDialog *dialog : dialogs) {
            // A closed dialog may still exist on the next tick 20 ms later. Skipping hidden ones
            // keeps it from being counted twice.
            if (!dialog->isVisible())
                continue;
            // The texts are collected before forceToExit(), since nothing guarantees the dialog's
            // labels afterwards.
            QStringList texts;
            const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
            for (const QLabel *label : labels)
                texts << label->text();
            messages << texts.join(QLatin1Char('|'));
            dialog->forceToExit();
        }
        // A first start's guide pages wait for a click in a loop of their own.
        const QList<PopupDlgWithMask *> guidePages = topLevels<PopupDlgWithMask>();
        // Guide pages are closed without a note in messages, so tests that expect an empty list
        // still pass when a guide appeared.
        for (PopupDlgWithMask *page : guidePages) {
            if (page->isVisible())
                page->forceToExit();
        }
    }
    QTimer m_timer;
};

// What the silent road may change of a stored account.
QString accountText(const UserAccountInfo &account)
{
    // Turns the compared fields into one string, so a failed comparison prints all of them at
    // once. The second account of silentSignIn() reads "bob@localhost access=acc-bob
    // refresh=ref-bob stays=1"; the flag is printed as 0 or 1.
    return QStringLiteral("%1 access=%2 refresh=%3 stays=%4")
        .arg(account.strAccount, account.strAccessToken, account.strRefreshToken)
        .arg(account.bRememberLoginState);
}

// An account as the store keeps it: the tokens only while it stays signed in.
UserAccountInfo asKept(UserAccountInfo account)
{
    // The account is taken by value, so the caller's copy keeps its tokens and can still be
    // compared with what was stored.
    if (!account.bRememberLoginState)
        account.strAccessToken = account.strRefreshToken = account.strLoginSecret = QString();
    return account;
}

// Builds a complete, successful refresh answer for the service to replay. silentSignIn() varies
// only the remaining period: 0 still signs in, while -5 counts as run out.
QByteArray refreshAnswer(const QString &access, const QString &refresh, int remain)
{
    const QJsonObject data{{QStringLiteral("accessToken"), access},
                           {QStringLiteral("refreshToken"), refresh},
                           {QStringLiteral("expireAt"), QStringLiteral("2030-01-01T00:00:00.000Z")},
                           {QStringLiteral("remain"), remain}};
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// Adds up the hits in all files below the folder, several on one line included. A missing folder
// or unreadable file adds nothing, so comparing with exactly 1 fails both for a message never
// written and for one written twice.
int logOccurrences(const QString &folder, const QString &needle)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            count += QString::fromUtf8(file.readAll()).count(needle);
    }
    return count;
}

} // namespace

// The pure decisions of the start: the road, the placement, the probe's verdict.
class TestStartDecisions : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the slot of the same name plus _data: the data slot fills a table,
    // then the test runs once for each row. The names must be changed together.
    void road_data();
    void road();
    void mainWindowPlacement_data();
    void mainWindowPlacement();
    void firstScreenPlacement_data();
    void firstScreenPlacement();
    void probeOutcome_data();
    void probeOutcome();
    void probeTimeOut();
    void reminderNeeded_data();
    void reminderNeeded();
    void forcedUpdate_data();
    void forcedUpdate();
    void updateAddress_data();
    void updateAddress();
};

// The rows fix the order of precedence: scheme text, then start address, then the forget flag,
// then the silent road, and the plain window when nothing else applies. Only the silent road does
// not ask for updates at the start, because it may still end in showing the window.
void TestStartDecisions::road_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("startAddress");
    QTest::addColumn<bool>("forget");
    QTest::addColumn<bool>("silentAllowed");
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("upgradeAtStart");

    const QString scheme = QStringLiteral("ocuvi://login?token=t");
    const QString address = QStringLiteral("ocuvi://x?t=log&token=t");
    QTest::newRow("plain start") << "" << "" << false << false << int(SignInRoad::Window) << true;
    QTest::newRow("stored tokens") << "" << "" << false << true << int(SignInRoad::Silent) << false;
    QTest::newRow("restart with scheme text, forget flag, tokens")
        << scheme << address << true << true << int(SignInRoad::SchemeText) << true;
    QTest::newRow("start address, forget flag") << "" << address << true << true << int(SignInRoad::StartAddress)
                                                << true;
    QTest::newRow("forget flag beats stored tokens") << "" << "" << true << true << int(SignInRoad::ForgetPage)
                                                     << true;
    // A password change reaches the decision only as silentAllowed being false, so the inputs
    // equal those of "plain start"; the row records that this case must end there too.
    QTest::newRow("password changed: no silent road") << "" << "" << false << false << int(SignInRoad::Window)
                                                      << true;
}

void TestStartDecisions::road()
{
    QFETCH(QString, scheme);
    QFETCH(QString, startAddress);
    QFETCH(bool, forget);
    QFETCH(bool, silentAllowed);
    QFETCH(int, road);
    // The inputs are passed in order of precedence. The result is compared as int because the
    // table stores the road as int.
    const SignInRoad::Road decided = SignInRoad::decide(scheme, startAddress, forget, silentAllowed);
    QCOMPARE(int(decided), road);
    QTEST(SignInRoad::requestsUpgradeAtStart(decided), "upgradeAtStart");
}

// The window is centred in the available size and then moved by the screen's top left corner. For
// 1920x1040 and a window of 1152x728 that gives (1920-1152)/2 = 384 and (1040-728)/2 = 156.
void TestStartDecisions::mainWindowPlacement_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QRect>("placed");

    QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1080) << QSize(1920, 1040) << QRect(384, 156, 1152, 728);
    // The height is cut to the 680 available, which leaves no vertical margin: y is 0, and x is
    // (1280-1152)/2 = 64.
    QTest::newRow("1280x680") << QRect(0, 0, 1280, 720) << QSize(1280, 680) << QRect(64, 0, 1152, 680);
    // 580 is below the smallest height of 596, so width and height both fall back to 746x596. The
    // centring then gives (1024-746)/2 = 139 and (580-596)/2 = -8; the negative offset is kept,
    // not clamped to the screen.
    QTest::newRow("1024x580: both reset") << QRect(0, 0, 1024, 600) << QSize(1024, 580)
                                          << QRect(139, -8, 746, 596);
    // One side too small is enough to reset both: the width becomes 746 although 1920 is
    // available. Hence x is (1920-746)/2 = 587 and y is (590-596)/2 = -3.
    QTest::newRow("only the height too small") << QRect(0, 0, 1920, 600) << QSize(1920, 590)
                                               << QRect(587, -3, 746, 596);
    // A task bar at the top: centred in the available size, measured from the screen's top.
    QTest::newRow("top task bar") << QRect(0, 0, 1920, 1080) << QSize(1920, 1040) << QRect(384, 156, 1152, 728);
    // The offset inside the screen is the same 384 as on the first one, added to the screen's left
    // edge: 1920+384 = 2304.
    QTest::newRow("second screen right of the first") << QRect(1920, 0, 1920, 1080) << QSize(1920, 1040)
                                                      << QRect(2304, 156, 1152, 728);
    // Negative screen origins are added in the same way: -1280+64 = -1216 for x, and -200+0 = -200
    // for y.
    QTest::newRow("screen left of and above the origin") << QRect(-1280, -200, 1280, 720) << QSize(1280, 680)
                                                         << QRect(-1216, -200, 1152, 680);
    // With both sides too small the smallest size still wins, and the window sticks out evenly:
    // (640-746)/2 = -53 and (450-596)/2 = -73.
    QTest::newRow("smaller than the smallest size") << QRect(0, 0, 640, 480) << QSize(640, 450)
                                                    << QRect(-53, -73, 746, 596);
}

void TestStartDecisions::mainWindowPlacement()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, available);
    QTEST(MainWindowPlacement::mainWindow(screen, available), "placed");
}

// Half of the space left over on each axis, as whole numbers: (1920-400)/2 = 760 and (1080-440)/2
// = 320. Only sizes go in, so the result is relative to the screen's own corner.
void TestStartDecisions::firstScreenPlacement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("full HD") << QSize(1920, 1080) << QSize(400, 440) << QPoint(760, 320);
    // Odd remainders lose their half: 1366-401 = 965 gives 482, and 768-441 = 327 gives 163.
    QTest::newRow("odd remainder") << QSize(1366, 768) << QSize(401, 441) << QPoint(482, 163);
    // The missing height is 400-441 = -41. Integer division rounds toward zero, so y is -20 and
    // not -21.
    QTest::newRow("screen smaller than the window") << QSize(640, 400) << QSize(400, 441) << QPoint(120, -20);
}

void TestStartDecisions::firstScreenPlacement()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QTEST(MainWindowPlacement::onFirstScreen(screen, window), "position");
}

// The probe passes only when it ends normally with code 185 and also prints 7758521 on a line of
// its own. The failing rows take away one condition at a time.
void TestStartDecisions::probeOutcome_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exit");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("passed");

    const QString fake = ProgramRunner::testProgram(QStringLiteral("bgprobe"));
    QTest::newRow("success code and line") << fake << QByteArray("185") << QByteArray("7758521") << 0 << true;
    // The expected line comes second and the answer arrives after 300 ms, so the verdict has to
    // use the output gathered up to the end, not just the first line.
    QTest::newRow("success after a while") << fake << QByteArray("185") << QByteArray("blGpuWork = 1\n7758521") << 300
                                           << true;
    QTest::newRow("185 without the line") << fake << QByteArray("185") << QByteArray("blGpuWork = 1") << 0 << false;
    QTest::newRow("the line, other code") << fake << QByteArray("0") << QByteArray("7758521") << 0 << false;
    // The number appears here, and the code is right, but the line holds other text too. A plain
    // search for the number would wrongly pass this row.
    QTest::newRow("line inside other text") << fake << QByteArray("185")
                                            << QByteArray("(successful code is 7758521)") << 0 << false;
    QTest::newRow("crash") << fake << QByteArray("crash") << QByteArray("7758521") << 0 << false;
    // A program that cannot be started must still produce an answer, namely false; otherwise the
    // wait for one answer below would run out.
    QTest::newRow("missing program") << ProgramRunner::testProgram(QStringLiteral("no-such-bgprobe")) << QByteArray("185")
                                     << QByteArray("7758521") << 0 << false;
}

// Starts the helper with each row's behaviour, checks the verdict, then reads the record the fake
// helper left to see which arguments it was given.
void TestStartDecisions::probeOutcome()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, exit);
    QFETCH(QByteArray, output);
    QFETCH(int, delayMs);
    QTemporaryDir records;
    QVERIFY(records.isValid());
    setFakeProbe(exit, output, delayMs);
    qputenv("OCUVI_FAKE_RECORD_DIR", records.path().toUtf8());

    QObject context;
    // Answers are collected in a list rather than a flag, so that a callback called twice by the
    // time of the check makes the size differ from 1.
    QList<bool> answers;
    BackgroundProbe::start(program, QStringLiteral("/data/Ocuvi"), &context, [&answers](bool passed) {
        answers << passed;
    });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, kWaitMs);
    // The variables go as soon as the answer is in, ahead of the checks that may leave the
    // function early. The record is already on disk by then.
    clearFakeProbe();
    QTEST(answers.first(), "passed");
    // The row with the missing program never ran anything, so there is no record to look for.
    if (!QFileInfo::exists(program))
        return;
    const FakeHelperRecord record = FakeHelperRecord::load(records.path(), QStringLiteral("bgprobe"));
    QVERIFY(record.valid);
    // Comparing the whole list also proves that no further argument was passed. The folder is the
    // text given to start() and need not exist.
    QCOMPARE(record.arguments, QStringList{QStringLiteral("--app_dir=/data/Ocuvi")});
}

// Started as the program starts it, the probe is given 30 s; a short wait
// stands for them, and a probe still running then is killed.
void TestStartDecisions::probeTimeOut()
{
    // The first half checks the default wait without sitting through it: the timer is looked up
    // and its interval read while the probe runs. The second half passes a short wait of 300 ms to
    // a probe that sleeps much longer.
    setFakeProbe("185", "7758521");
    {
        // The inner scope ends the first context, with everything it owns, before the second probe
        // starts.
        QObject context;
        bool answered = false;
        BackgroundProbe::start(ProgramRunner::testProgram(QStringLiteral("bgprobe")), QString(), &context,
                               [&answered](bool) { answered = true; });
        // Found by type among the context's children, so the probe's timer has to stay a child of
        // the context for this check to work, and be the only QTimer there.
        const QTimer *wait = context.findChild<QTimer *>();
        QVERIFY(wait && wait->isActive());
        QCOMPARE(wait->interval(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
    }
    // The probe would run twice as long as the check allows, in any build.
    setFakeProbe("185", "7758521", TestSuite::guardMs(20000));
    QObject context;
    QList<bool> answers;
    // Both variables start with the values that would fail the checks at the end, so they can pass
    // only if the callback really ran and saw a killed process.
    bool stillRunning = true;
    QProcess::ExitStatus ended = QProcess::NormalExit;
    BackgroundProbe::start(ProgramRunner::testProgram(QStringLiteral("bgprobe")), QString(), &context,
                           [&](bool passed) {
                               answers << passed;
                               // The process is inspected inside the callback, at the moment the
                               // verdict is given. It has to have ended by then; looking later
                               // would also accept a probe that died only after the answer.
                               const QProcess *probe = context.findChild<QProcess *>();
                               stillRunning = probe && probe->state() != QProcess::NotRunning;
                               ended = probe ? probe->exitStatus() : QProcess::NormalExit;
                           },
                           300);
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, kWaitMs);
    clearFakeProbe();
    QCOMPARE(answers, QList<bool>{false});
    QVERIFY2(!stillRunning, "a probe still running after the wait is killed, not waited for");
    // On this platform QProcess reports a process ended by a signal as CrashExit, so this tells
    // the kill from a probe that finished by itself.
    QCOMPARE(ended, QProcess::CrashExit);
}

// All four combinations are listed: the reminder is left out only when both OpenGL and the
// hardware path are available.
void TestStartDecisions::reminderNeeded_data()
{
    QTest::addColumn<bool>("openGl");
    QTest::addColumn<bool>("bgHw");
    QTest::addColumn<bool>("reminder");
    QTest::newRow("all supported") << true << true << false;
    QTest::newRow("no OpenGL") << false << true << true;
    QTest::newRow("hardware path unsupported") << true << false << true;
    QTest::newRow("neither") << false << false << true;
}

void TestStartDecisions::reminderNeeded()
{
    QFETCH(bool, openGl);
    QFETCH(bool, bgHw);
    QTEST(ApplicationFacade::needsDisplayDriverReminder(openGl, bgHw), "reminder");
}

// Versions are compared number by number from the left, and only when both have exactly four
// parts. An update is forced when the running version is lower than the lowest compatible one.
void TestStartDecisions::forcedUpdate_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("compatible");
    QTest::addColumn<bool>("forced");
    QTest::newRow("older than the lowest") << "3.3.1.17" << "3.3.2.0" << true;
    QTest::newRow("the lowest itself") << "3.3.1.17" << "3.3.1.17" << false;
    QTest::newRow("two parts") << "3.3.1.17" << "3.3" << false;
    // At the second part 10 is greater than 9, so nothing is forced. Compared as text, "10" would
    // sort before "9" and give the opposite answer; the next row checks the reverse case.
    QTest::newRow("numbers, not texts") << "3.10.0.0" << "3.9.9.9" << false;
    QTest::newRow("numbers, not texts, older") << "3.9.9.9" << "3.10.0.0" << true;
    // By its numbers the running version would be older, 1 against 2 in the third part, yet five
    // parts are not an accepted form and the answer is false.
    QTest::newRow("five parts each") << "3.3.1.17.1" << "3.3.2.0.0" << false;
    // The last part "x" is read as 0, and 0 is lower than 1, so this update is forced.
    QTest::newRow("letters count as 0") << "3.3.1.x" << "3.3.1.1" << true;
    QTest::newRow("empty lowest") << "3.3.1.17" << "" << false;
}

void TestStartDecisions::forcedUpdate()
{
    QFETCH(QString, current);
    QFETCH(QString, compatible);
    QFETCH(bool, forced);
    QCOMPARE(ApplicationFacade::isForceUpdate(current, compatible), forced);
}

// An address is accepted only with the https scheme and exactly the host of the service's base
// address, whatever the case of its letters. The path plays no part: the base ends in /api, the
// accepted address does not.
void TestStartDecisions::updateAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https on the service's host") << "https://Service.example/ocuvi-3.4.deb" << true;
    QTest::newRow("plain http") << "http://service.example/ocuvi-3.4.deb" << false;
    QTest::newRow("another host") << "https://elsewhere.example/ocuvi-3.4.deb" << false;
    QTest::newRow("a host that only starts alike") << "https://service.example.evil/x" << false;
    // In an address, the text before '@' is user information. The host here is elsewhere.example,
    // which differs from the service's, so comparing the start of the text would not do.
    QTest::newRow("user part before the host") << "https://service.example@elsewhere.example/x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not an address") << "ocuvi-3.4.deb" << false;
}

void TestStartDecisions::updateAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(ApplicationFacade::isUpdateAddressAllowed(address, QUrl(QStringLiteral("https://service.example/api"))),
             allowed);
}

// The facade in this process, against the local web service.
class TestSignInFlow : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase() runs once for the class; init() and cleanup() run around every test and, for
    // tests with a table, around every row.
    void initTestCase();
    void init();
    void cleanup();

    void roadsShowTheWindowAndAskForUpdatesOnce_data();
    void roadsShowTheWindowAndAskForUpdatesOnce();
    void silentSignIn_data();
    void silentSignIn();
    void updateNotice_data();
    void updateNotice();
    void featuresLinkWithoutABrowser();
    void failedUpdateNotOfferedAgain();
    void noticeOfferedUnderAModalWindowBelongsOverIt();
    void forcedNoticeClosedQuits_data();
    void forcedNoticeClosedQuits();
    void automaticUpdateHandsOverAndQuits_data();
    void automaticUpdateHandsOverAndQuits();
    void messageRouting_data();
    void messageRouting();
    void probeDecidesTheGpuMode_data();
    void probeDecidesTheGpuMode();
    void qrSignInShowsTheMainWindowLater();
    void reminderOnEveryHardwareReport();
    void activeStateSwitchesTheSharedCursor();
    void studioShowsTheSignInWindowAndEndsOnTerm();
    void signInToExitInProcess();
    void terminationSavesTheBoardText();
    void refusingKeyringIsToldOnTheStudioPage();
    // QtTest runs slots in the order they are declared here, so this declaration has to stay the
    // last one for the test to run last.
    void noOpenGlRemindsAfterSignIn();

private:
    int upgradeRequests();
    ApplicationFacade *startFacade(const QString &scheme = QString(), bool forget = false);
    void waitForUpgradeRequests(int count);
    int requestsTo(const QString &path);
    void announceVersion(const QString &version, const QString &url, const QString &lowest);

    // Members are initialised in this order and destroyed in reverse. The service's folder is
    // taken from this home, so the home must come first, and the facade at the end is gone before
    // the service and the home are.
    TempHome m_home;
    // The studio page the roads reach feeds a virtual camera: one of the test's own.
    VirtualCamTestPrefix m_virtualCam{"tstsignin"};
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
    // The facade of the running test. startFacade() fills it and cleanup() empties it, so none
    // lives on into the next test.
    std::unique_ptr<ApplicationFacade> m_facade;
};

// Prepares what all tests of the class share: the running version, the silence of any other
// facade, and the local service with one account.
void TestSignInFlow::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The fixed version that the notice tables are written against. The facade compares it with
    // the announced one, and the updater receives it as its first argument.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.3.1.17"));
    // The program's own facade may exist already: it stays out of these tests.
    QObject::disconnect(OpenglImageManager::instance(), nullptr, ApplicationFacade::instance(), nullptr);
    // Null for signal and slot cuts every connection between these two objects. The tests emit
    // this signal, and the OpenGL manager's, by hand; a second connected facade would react as
    // well and, for example, double the number of reminders.
    QObject::disconnect(qGuiApp, nullptr, ApplicationFacade::instance(), nullptr);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        window->hide();
        // The set keeps bare pointers that are only compared, not followed, so it does no harm if
        // such a window is destroyed later.
        g_otherWindows.insert(window);
    }
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // Facades in this process find the local service through this variable. The separately started
    // program in studioShowsTheSignInWindowAndEndsOnTerm() is given the address explicitly.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service.baseUrl().toString().toUtf8());
}

// Gives each test the same start: nobody signed in, no stored account, a GPU mode that lets the
// probe run, a probe that passes, and an empty request list.
void TestSignInFlow::init()
{
    CoreEngine::instance()->clearSignedInUser();
    // A remembered account would take the silent road.
    QVERIFY(SettingLocalAccount::saveLocalAccount({}));
    // Any mode other than the CPU mode makes a sign-in start the probe. The value also replaces
    // what an earlier test stored, such as the 7 of signInToExitInProcess().
    SettingsDataManager::Instance()->setGpuModeType(0);
    // A passing probe by default keeps the stored mode unchanged, so tests that do not care about
    // the probe are not affected by it.
    setFakeProbe("185", "7758521");
    // The tests compare request counts exactly, so requests of the test before must not be in the
    // list any more.
    QVERIFY2(m_service.reset(), qPrintable(m_service.lastRequestReport()));
    // No first start unless a test asks for one: the guide would wait for a click.
    QVERIFY(QDir().mkpath(UserFolders::dataDir()));
    // Opening for writing is enough to create the file; it stays empty, as only its existence is
    // used here.
    QFile marker(firstRunMarker());
    QVERIFY(marker.open(QIODevice::WriteOnly));
}

// Runs after failed tests as well, so it must cope with whatever is left: no facade, windows that
// are only hidden, or a setting half changed.
void TestSignInFlow::cleanup()
{
    QFile::remove(m_service.dataDir() + QStringLiteral("/upgrade.json"));
    // Notices show only while automatic updates are off, so a flag left on by
    // automaticUpdateHandsOverAndQuits() would break later notice tests.
    SettingsDataManager::Instance()->setAutoUpdateFlag(false);
    // Open notices go first, then the facade, then the windows that outlive it. Each list is
    // fetched just before its deletion, so it holds no window that an earlier step already
    // destroyed.
    qDeleteAll(topLevels<VyoUpdateTipDlg>());
    m_facade.reset();
    qDeleteAll(topLevels<newLoginMainWidget>());
    qDeleteAll(topLevels<NewMainWindowHandler>());
    clearFakeProbe();
    CoreEngine::instance()->clearSignedInUser();
}

// Asks the service for its request list on each call and counts exact path matches, so it can be
// polled inside a QTRY macro.
int TestSignInFlow::requestsTo(const QString &path)
{
    int count = 0;
    const QJsonArray requests = m_service.requests();
    for (const QJsonValue &request : requests)
        count += request.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
    return count;
}

// Writes the file from which the local service takes its upgrade answer. It has to be called
// before startFacade(), because the start may already send the request; cleanup() removes the
// file. An empty lowest version means that no update is forced.
void TestSignInFlow::announceVersion(const QString &version, const QString &url, const QString &lowest)
{
    QFile file(m_service.dataDir() + QStringLiteral("/upgrade.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                         {QStringLiteral("url"), url},
                                         {QStringLiteral("lowestVersion"), lowest}})
                   .toJson());
}

int TestSignInFlow::upgradeRequests()
{
    return requestsTo(kUpgradePath);
}

// The count is the total since init() reset the service, not the number of new requests: a test
// that starts a second facade waits for 1 and then for 2.
void TestSignInFlow::waitForUpgradeRequests(int count)
{
    QTRY_COMPARE_WITH_TIMEOUT(upgradeRequests(), count, kWaitMs);
    // Reaching the count does not show that it stays there. The short pause gives a superfluous
    // request time to arrive before the second comparison.
    QTest::qWait(200);
    QCOMPARE(upgradeRequests(), count);
}

// Takes the steps of a program start in their order: first-start check, then the sign-in road. The
// window may be visible on return, but answers of the service still need the event loop.
ApplicationFacade *TestSignInFlow::startFacade(const QString &scheme, bool forget)
{
    // On assignment the new facade is built before the old one is destroyed, so for a moment both
    // would exist. A test that starts twice therefore resets m_facade itself first.
    m_facade = std::make_unique<ApplicationFacade>();
    m_facade->checkOcuviIsFirstRunning();
    // The first flag is set whenever a scheme text or the forget flag is handed over, as these
    // come with a restart. silentSignIn() calls startLogin() itself because it needs the third
    // flag too.
    m_facade->startLogin(!scheme.isEmpty() || forget, false, false, scheme, forget);
    // The member stays the owner; the returned pointer is valid until the next start or cleanup().
    return m_facade.get();
}

// The page column holds the object name of the page expected in front; the empty name is that of
// the ordinary sign-in page. The message column says whether the window shows any text to the
// user.
void TestSignInFlow::roadsShowTheWindowAndAskForUpdatesOnce_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("forget");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("keyringKept");

    QTest::newRow("plain start") << QString() << false << QString() << false << false;
    QTest::newRow("scheme text beats the forget flag") << QStringLiteral("ocuvi://login?token=tok-SECRET") << true
                                                       << QString() << true << false;
    QTest::newRow("forgotten password") << QString() << true << QStringLiteral("loginForgetPage") << false << false;
    QTest::newRow("signed out, the keyring kept the account") << QString() << false << QString() << true << true;
}

void TestSignInFlow::roadsShowTheWindowAndAskForUpdatesOnce()
{
    QFETCH(QString, scheme);
    QFETCH(bool, forget);
    QFETCH(QString, page);
    QFETCH(bool, message);
    QFETCH(bool, keyringKept);
    // Capturing begins before the start, so the log check at the end covers everything written
    // while the scheme text was handled.
    MessageCapture capture;
    startFacade(scheme, forget);
    if (keyringKept)
        m_facade->tellKeyringKeptAccount();

    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    const QRect first = QGuiApplication::screens().first()->geometry();
    // The expected place is computed from the window's real size with the same function that
    // firstScreenPlacement() checks with fixed numbers.
    QCOMPARE(window->pos(), MainWindowPlacement::onFirstScreen(first.size(), window->size()));
    QCOMPARE(child<QStackedWidget>(window, "loginPages")->currentWidget()->objectName(), page);
    const QString text = child<QLabel>(window, "loginMessageLabel")->text();
    QCOMPARE(!text.isEmpty(), message);
    QCOMPARE(text.contains(QLatin1String("still remembered in the desktop's keyring")), keyringKept);
    QCOMPARE(text.contains(QLatin1String("keyring manager")), keyringKept);
    QVERIFY(!visibleTopLevel<NewMainWindowHandler>());
    QCOMPARE(SettingsDataManager::Instance()->isUseNewWebService(), true);
    waitForUpgradeRequests(1);

    // Every failed sign-in asks again.
    emit window->sig_LoginFailed();
    waitForUpgradeRequests(2);
    QVERIFY(window->isVisible());
    // Only the row with "tok-SECRET" can trip this check: the token handed over in the scheme text
    // must not appear in any log message.
    QVERIFY2(!capture.joined().contains(QLatin1String("SECRET")), qPrintable(capture.joined()));
}

// The first stored account signs in without the window when it stays signed
// in and its refresh succeeds; every other start shows the window. Only a
// refresh that answered writes the stored accounts; the second one goes back
// unchanged. Each road asks for updates once.
void TestSignInFlow::silentSignIn_data()
{
    // The first columns describe the start, the last three the outcome. "Signed in" and "stored
    // accounts rewritten" are separate, because a refresh can answer and still not sign in.
    QTest::addColumn<QString>("first");   // "none", "stays", "leaves", "no token", "real"
    QTest::addColumn<bool>("passwordChanged");
    QTest::addColumn<int>("status");      // scripted answer of the refresh; 0: the service's own
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("storedAccess");   // empty: the stored accounts are unchanged
    QTest::addColumn<bool>("staysAfter");

    // A success answer that lacks only the remaining period. It must count as no answer at all: no
    // sign-in and nothing stored.
    const QByteArray noRemain = R"({"code":0,"msg":"ok","data":{"accessToken":"a","refreshToken":"r","expireAt":""}})";
    QTest::newRow("no stored account") << "none" << false << 0 << QByteArray() << false << false << "" << false;
    QTest::newRow("stay signed in off") << "leaves" << false << 0 << QByteArray() << false << false << "" << false;
    QTest::newRow("token missing") << "no token" << false << 0 << QByteArray() << false << false << "" << false;
    QTest::newRow("after a password change") << "stays" << true << 0 << QByteArray() << false << false << "" << false;
    // The service makes its own tokens here, so their text is not known in advance; "*" means only
    // that they must differ from the old ones.
    QTest::newRow("the service's own refresh") << "real" << false << 0 << QByteArray() << false << true << "*" << true;
    // The boundary of the remaining period: 0 still signs in and stores the new token, while -5 in
    // the next row shows the window. That row still writes the accounts, but with the
    // stay-signed-in flag off and without tokens.
    QTest::newRow("remaining period 0") << "stays" << false << 200 << refreshAnswer("acc-new", "ref-new", 0) << false
                                        << true << "acc-new" << true;
    QTest::newRow("remaining period run out") << "stays" << false << 200 << refreshAnswer("acc-new", "ref-new", -5)
                                              << false << false << "acc-new" << false;
    QTest::newRow("refresh refused") << "stays" << false << 401 << QByteArray(R"({"code":1012,"msg":"expired"})")
                                     << false << false << "" << false;
    QTest::newRow("server error") << "stays" << false << 500 << QByteArray("oops") << false << false << "" << false;
    QTest::newRow("not JSON") << "stays" << false << 200 << QByteArray("{not json") << false << false << "" << false;
    QTest::newRow("field missing") << "stays" << false << 200 << noRemain << false << false << "" << false;
    QTest::newRow("connection dropped") << "stays" << false << 200 << QByteArray() << true << false << "" << false;
}

// Stores accounts, lets the refresh answer as the row says, starts the program and then checks
// four things: which window shows, how often the service was asked, what the store holds now, and
// what was logged.
void TestSignInFlow::silentSignIn()
{
    QFETCH(QString, first);
    QFETCH(bool, passwordChanged);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, drop);
    QFETCH(bool, signedIn);
    QFETCH(QString, storedAccess);
    QFETCH(bool, staysAfter);

    UserAccountInfo ann;
    ann.strAccount = kEmail;
    ann.strUserId = QStringLiteral("4242");
    ann.strAccessToken = QStringLiteral("acc-old");
    ann.strRefreshToken = first == QLatin1String("no token") ? QString() : QStringLiteral("ref-old");
    ann.bRememberLoginState = first != QLatin1String("leaves");
    // This row needs tokens the service itself has issued, so it signs in by a direct request
    // first. The other rows can use made-up tokens, because their refresh is scripted or not sent.
    if (first == QLatin1String("real")) {
        const QJsonObject login = m_service.post(QStringLiteral("/api/v1/account/login"),
                                                 QJsonDocument(QJsonObject{{QStringLiteral("account"), kEmail},
                                                                           {QStringLiteral("password"), kPassword}})
                                                     .toJson())
                                      .json()
                                      .value(QStringLiteral("data"))
                                      .toObject();
        ann.strAccessToken = login.value(QStringLiteral("accessToken")).toString();
        ann.strRefreshToken = login.value(QStringLiteral("refreshToken")).toString();
        QVERIFY(!ann.strRefreshToken.isEmpty());
    }
    // The second account could sign in silently too. Its distinct tokens make it visible if the
    // start used or rewrote any account other than the first.
    UserAccountInfo bob;
    bob.strAccount = QStringLiteral("bob@localhost");
    bob.strUserId = QStringLiteral("77");
    bob.strAccessToken = QStringLiteral("acc-bob");
    bob.strRefreshToken = QStringLiteral("ref-bob");
    bob.bRememberLoginState = true;
    const QVector<UserAccountInfo> before =
        first == QLatin1String("none") ? QVector<UserAccountInfo>() : QVector<UserAccountInfo>{ann, bob};
    QVERIFY(SettingLocalAccount::saveLocalAccount(before));
    const QString refreshPath = QStringLiteral("/api/v1/account/token/refresh");
    // With status 0 nothing is scripted and the service handles the refresh itself.
    if (status != 0)
        QVERIFY(m_service.script(refreshPath, status, answer, 0, drop ? 0 : 1, drop));
    // The marker is removed below, so a road into the studio is a first start and opens guide
    // pages that block until something closes them.
    ReminderCloser closer;
    MessageCapture capture;

    // Turns this start into a first one. The check on the result also confirms that init() had
    // really created the file.
    QVERIFY(QFile::remove(firstRunMarker()));
    m_facade = std::make_unique<ApplicationFacade>();
    m_facade->checkOcuviIsFirstRunning();
    m_facade->startLogin(passwordChanged, false, passwordChanged, QString(), false);
    // The silent road waits for the service's answer, and either window may be the outcome.
    // Waiting for whichever comes first lets one test serve all rows.
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<NewMainWindowHandler>() || visibleTopLevel<newLoginMainWidget>(),
                             kWaitMs);
    waitForUpgradeRequests(1);

    // Together with the next line this demands exactly one of the two windows, so a sign-in window
    // left behind the studio fails as well.
    QCOMPARE(bool(visibleTopLevel<NewMainWindowHandler>()), signedIn);
    QCOMPARE(bool(visibleTopLevel<newLoginMainWidget>()), !signedIn);
    // Once the studio opened, later starts are no first start: no guide again.
    if (signedIn)
        QVERIFY(QFileInfo::exists(firstRunMarker()));
    // A refresh may be sent only for an account that stays signed in, has a refresh token and was
    // not affected by a password change. For all other starts the request count must be zero.
    const bool tried = ann.bRememberLoginState && !ann.strRefreshToken.isEmpty() && !passwordChanged
        && first != QLatin1String("none");
    // Qt sends a request again once when the connection closed without an answer.
    QCOMPARE(requestsTo(refreshPath) > 0, tried);
    QVector<UserAccountInfo> after;
    SettingLocalAccount::readLocalAccount(after);
    QCOMPARE(after.size(), before.size());
    if (after.isEmpty())
        return;
    QCOMPARE(accountText(after.at(1)), accountText(bob));
    // Without a new token the stored account must equal what was saved before. asKept() matters
    // for the "leaves" row, where the store had already dropped the tokens on saving.
    if (storedAccess.isEmpty()) {
        QCOMPARE(accountText(after.first()), accountText(asKept(ann)));
        return;
    }
    QCOMPARE(after.first().strAccount, kEmail);
    QCOMPARE(after.first().bRememberLoginState, staysAfter);
    // Holds for the row with the run-out period too: its stored tokens are empty, which also
    // differs from the old ones.
    QVERIFY(after.first().strAccessToken != ann.strAccessToken);
    QVERIFY(after.first().strRefreshToken != ann.strRefreshToken);
    // An account that no longer stays signed in keeps none of the new tokens.
    if (storedAccess != QLatin1String("*"))
        QCOMPARE(after.first().strAccessToken, staysAfter ? storedAccess : QString());
    if (signedIn)
        QCOMPARE(CoreEngine::instance()->getLoginObject()->getLoginAccessToken(), after.first().strAccessToken);
    else
        QVERIFY(!child<QCheckBox>(visibleTopLevel<newLoginMainWidget>(), "loginStayedCheck")->isChecked());
    // An account that no longer stays signed in has an empty stored token, and an empty text is
    // contained in every text. The scripted "ref-new" is searched for instead, since that is the
    // token the log could have held.
    const QString newRefresh = staysAfter ? after.first().strRefreshToken : QStringLiteral("ref-new");
    QVERIFY2(!capture.joined().contains(newRefresh), "the new refresh token is never logged");
}

// The running version is 3.3.1.17. A notice shows for any other version, with
// "Later" only when the update is not forced, sized by the language.
void TestSignInFlow::updateNotice_data()
{
    // The height depends on the language: 226 for English and 212 for German, at the same width of
    // 420. The rows without a notice carry 0, which is not used.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("later");
    QTest::addColumn<int>("height");

    const QString url = QStringLiteral("https://127.0.0.1/ocuvi-3.4.0.0.deb");
    QTest::newRow("optional, english") << "3.4.0.0" << url << "3.3.0.0" << "en" << true << true << 226;
    QTest::newRow("optional, german") << "3.4.0.0" << url << "" << "de" << true << true << 212;
    QTest::newRow("forced") << "3.4.0.0" << url << "3.3.2.0" << "en" << true << false << 226;
    QTest::newRow("an older server version too") << "3.3.0.0" << url << "" << "en" << true << true << 226;
    QTest::newRow("same version") << "3.3.1.17" << url << "3.3.2.0" << "en" << false << false << 0;
    QTest::newRow("no address") << "3.4.0.0" << "" << "3.3.2.0" << "en" << false << false << 0;
}

void TestSignInFlow::updateNotice()
{
    QFETCH(QString, version);
    QFETCH(QString, url);
    QFETCH(QString, lowest);
    QFETCH(QString, language);
    QFETCH(bool, shown);
    QFETCH(bool, later);
    QFETCH(int, height);
    announceVersion(version, url, lowest);
    const QString before = SettingsDataManager::Instance()->getLanguage();
    // The guard also restores the language when a failed check leaves the function early, so later
    // tests see the texts they expect.
    const auto restore = qScopeGuard([&] { SettingsDataManager::Instance()->setLanguage(before); });
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    MessageCapture capture;
    startFacade();
    waitForUpgradeRequests(1);
    // This log line marks that the answer has been judged. Without waiting for it, the rows that
    // expect no notice would pass simply because the check came too early.
    QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(QLatin1String("isNeedUpdate:")), kWaitMs);

    auto *notice = visibleTopLevel<VyoUpdateTipDlg>();
    QCOMPARE(bool(notice), shown);
    if (!notice)
        return;
    QCOMPARE(notice->size(), QSize(420, height));
    QCOMPARE(child<QPushButton>(notice, "updateCancelButton")->isVisible(), later);
    QVERIFY(child<QLabel>(notice, "updateContentLabel")->text().contains(version));
    const QRect first = QGuiApplication::screens().first()->geometry();
    // Centred on the first screen. On one of 1920x1080 with the English height, this is
    // (1920-420)/2 = 750 and (1080-226)/2 = 427.
    QCOMPARE(notice->pos(), QPoint((first.width() - 420) / 2, (first.height() - height) / 2));

    // "Later" and the close cross of an optional notice change nothing.
    if (later) {
        QTest::mouseClick(child<QPushButton>(notice, "updateCancelButton"), Qt::LeftButton);
        // Closing may need the event loop, so the check is repeated; the sign-in window must still
        // be there, since declining an optional update does not end the start.
        QTRY_VERIFY(!visibleTopLevel<VyoUpdateTipDlg>());
        QVERIFY(visibleTopLevel<newLoginMainWidget>());
    }
}

// The notice's "... version Features" opens the page of what the version
// brings, which the local service serves; without a browser the notice shows
// its address. Without such a page the link is not shown.
void TestSignInFlow::featuresLinkWithoutABrowser()
{
    announceVersion(QStringLiteral("3.4.0.0"), QStringLiteral("https://127.0.0.1/ocuvi.deb"), QString());
    const QString features = QStringLiteral("http://127.0.0.1:%1/help/features/").arg(m_service.port());
    // The page address is read from the environment, so it is set before the facade starts. The
    // guard covers early returns; the explicit unset further down opens the second half of the
    // test.
    qputenv("OCUVI_SERVICE_PAGES", "versionFeatures=" + features.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("OCUVI_SERVICE_PAGES"); });
    FakeXdgOpen noBrowser(3);
    QVERIFY(noBrowser.isReady());
    startFacade();
    waitForUpgradeRequests(1);
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<VyoUpdateTipDlg>(), kWaitMs);
    auto *notice = visibleTopLevel<VyoUpdateTipDlg>();
    auto *link = child<QLabel>(notice, "updateLinkLabel");
    QVERIFY(link->text().contains(QStringLiteral("3.4.0.0 version Features")));
    QVERIFY(link->text().contains(features));
    // Emitting the label's signal replaces a mouse click, which would need the exact position of
    // the link inside the text.
    emit link->linkActivated(features);
    QTRY_VERIFY_WITH_TIMEOUT(notice->findChild<QWidget *>(QStringLiteral("noBrowserNotice")), kWaitMs);
    QCOMPARE(notice->findChild<QLineEdit *>(QStringLiteral("noBrowserAddress"))->text(), features);
    // The fake records what it was asked to open, so this proves that a browser was tried with the
    // very address the notice then shows.
    QCOMPARE(noBrowser.opened(), QStringList{features});
    QCOMPARE(m_service.get(QStringLiteral("/help/features/")).status, 200);

    // The first notice and facade have to go before the second start; otherwise visibleTopLevel()
    // could return the old notice, which still has its link.
    qDeleteAll(topLevels<VyoUpdateTipDlg>());
    m_facade.reset();
    qunsetenv("OCUVI_SERVICE_PAGES");
    startFacade();
    // Two requests in total: one from each facade, as the service was not reset in between.
    waitForUpgradeRequests(2);
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<VyoUpdateTipDlg>(), kWaitMs);
    QCOMPARE(child<QLabel>(visibleTopLevel<VyoUpdateTipDlg>(), "updateLinkLabel")->text(), QString());
}

// A studio the updater started again after a failure offers no update.
void TestSignInFlow::failedUpdateNotOfferedAgain()
{
    announceVersion(QStringLiteral("3.4.0.0"), QStringLiteral("https://127.0.0.1/ocuvi.deb"), QString());
    // Set before the start. The update itself would be an optional one with a valid address, so
    // only this variable can keep the notice away.
    qputenv("OCUVI_UPDATE_FAILED", "1");
    const auto unset = qScopeGuard([] { qunsetenv("OCUVI_UPDATE_FAILED"); });
    MessageCapture capture;
    startFacade();
    waitForUpgradeRequests(1);
    // The log line shows that the decision was reached, which makes the missing notice below
    // meaningful.
    QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(QLatin1String("is not offered again")), kWaitMs);
    QVERIFY(!visibleTopLevel<VyoUpdateTipDlg>());
}

// The settings' check offers the update while the settings are modal: the
// notice is theirs, above them and not blocked by them.
void TestSignInFlow::noticeOfferedUnderAModalWindowBelongsOverIt()
{
    announceVersion(QStringLiteral("3.4.0.0"), QStringLiteral("https://127.0.0.1/ocuvi.deb"), QString());
    // A plain confirm dialog takes the part of the settings window, since only its being modal
    // matters for this test.
    VyoConfirmDialog settings(nullptr, QStringLiteral("Settings"), QStringLiteral("open"), VyoConfirmDialog::ConfirmOnly,
                              true, QString(), QString(), false);
    // Modality has to be set before show(): Qt applies a change to a visible window only after it
    // has been hidden and shown again.
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(&settings));
    startFacade();
    waitForUpgradeRequests(1);
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<VyoUpdateTipDlg>(), kWaitMs);
    auto *notice = visibleTopLevel<VyoUpdateTipDlg>();
    // An application-modal window blocks input to other windows but not to its own children, so
    // the notice must have the modal window as its parent to be usable.
    QCOMPARE(notice->parentWidget(), static_cast<QWidget *>(&settings));
    QVERIFY(!notice->isHidden() && notice->isEnabled());
    // Activating the lower window tries to bring it to the front; the notice has to stay above it
    // nevertheless.
    settings.activateWindow();
    const auto stackedAbove = [&] {
        // The stacking order is asked from the X server, because Qt does not know it. The
        // comparison takes the list as running from the uppermost window down, so a smaller
        // position is higher up.
        const std::vector<quint64> windows = X11Windows::shared().topLevelWindows();
        const auto upper = std::find(windows.begin(), windows.end(), quint64(notice->winId()));
        const auto lower = std::find(windows.begin(), windows.end(), quint64(settings.winId()));
        return upper != windows.end() && lower != windows.end() && upper < lower;
    };
    // The window manager restacks windows in its own time, hence the repeated check.
    QTRY_VERIFY(stackedAbove());
    // The notice is a child of the local dialog and would be deleted with it; deleting it here,
    // while its parent still exists, removes it from the parent cleanly.
    delete notice;
}

// A forced notice closed by its cross or by the window system ends the
// program without an update; the sign-in window goes with it.
void TestSignInFlow::forcedNoticeClosedQuits_data()
{
    QTest::addColumn<bool>("byCross");
    QTest::newRow("close cross") << true;
    QTest::newRow("window system") << false;
}

void TestSignInFlow::forcedNoticeClosedQuits()
{
    QFETCH(bool, byCross);
    announceVersion(QStringLiteral("3.4.0.0"), QStringLiteral("https://127.0.0.1/ocuvi.deb"),
                    QStringLiteral("3.3.2.0"));
    QTemporaryDir records;
    // Set before the start so that an updater launched by mistake would leave a record, which the
    // last check would find.
    qputenv("OCUVI_FAKE_RECORD_DIR", records.path().toUtf8());
    startFacade();
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<VyoUpdateTipDlg>(), kWaitMs);
    // The notice may be deleted while it closes, and a QPointer then turns null instead of
    // dangling. It is also the timer's context, so the call is dropped if the notice is already
    // gone.
    QPointer<VyoUpdateTipDlg> notice = visibleTopLevel<VyoUpdateTipDlg>();
    // Closing is put off until the loop runs, because a quit request made before exec() would have
    // no effect and the loop would then run until its guard.
    QTimer::singleShot(0, notice, [&] {
        if (byCross)
            QTest::mouseClick(child<QPushButton>(notice, "updateCloseButton"), Qt::LeftButton);
        else
            notice->close();
    });
    // 0 comes from the program's own quit; the guard would have returned 1.
    QCOMPARE(runApplicationLoop(), 0);
    QVERIFY(!visibleTopLevel<newLoginMainWidget>());
    QVERIFY(!FakeHelperRecord::load(records.path(), QStringLiteral("VyoUpdater")).valid);
}

// With automatic updates on no notice shows: the updater gets the running
// version, the address, the installation and the program, and the program
// ends. An address of another host
// is refused and the program goes on.
void TestSignInFlow::automaticUpdateHandsOverAndQuits_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("handed");
    QTest::newRow("the service's host") << "https://127.0.0.1/ocuvi-3.4.0.0.deb" << true;
    QTest::newRow("another host") << "https://elsewhere.example/ocuvi.deb" << false;
}

// The accepted address ends the program, so that case runs in the application's loop. The refused
// one goes on, and is checked by waiting for its log line.
void TestSignInFlow::automaticUpdateHandsOverAndQuits()
{
    QFETCH(QString, url);
    QFETCH(bool, handed);
    SettingsDataManager::Instance()->setAutoUpdateFlag(true);
    QTemporaryDir records;
    qputenv("OCUVI_FAKE_RECORD_DIR", records.path().toUtf8());
    announceVersion(QStringLiteral("3.4.0.0"), url, QString());
    MessageCapture capture;

    if (!handed) {
        startFacade();
        QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(QLatin1String("the update address is refused")),
                                 kWaitMs);
        QVERIFY(visibleTopLevel<newLoginMainWidget>());
        QVERIFY(!visibleTopLevel<VyoUpdateTipDlg>());
        QVERIFY(!FakeHelperRecord::load(records.path(), QStringLiteral("VyoUpdater")).valid);
        return;
    }
    // The start is made from inside the loop, so the quit that follows the hand-over finds a
    // running loop to end.
    QTimer::singleShot(0, [this] { startFacade(); });
    QCOMPARE(runApplicationLoop(), 0);
    QVERIFY(!visibleTopLevel<VyoUpdateTipDlg>());
    QVERIFY(!visibleTopLevel<newLoginMainWidget>());
    // The updater is a process of its own and may write its record after this program's loop has
    // ended, so the test waits instead of loading once.
    const FakeHelperRecord record = FakeHelperRecord::waitFor(records.path(), QStringLiteral("VyoUpdater"), kWaitMs);
    QVERIFY(record.valid);
    // Nobody signed in: no user name, no sign-in address.
    QCOMPARE(record.arguments,
             QStringList({QStringLiteral("3.3.1.17"), url, QCoreApplication::applicationDirPath(),
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName(), QString()}));
}

// The two route columns hold the log text by which a handler shows that it received the message;
// an empty one means that the handler must stay silent. A message goes to the sign-in window while
// that is visible, to the main window once it is up, and otherwise nowhere.
void TestSignInFlow::messageRouting_data()
{
    QTest::addColumn<QString>("stage");   // "hidden", "visible", "signedIn", "main"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("loginRoute");
    QTest::addColumn<QString>("mainRoute");

    const QString address = QStringLiteral("ocuvi://x?t=log&token=tok-SECRET");
    const QString toLogin = QStringLiteral("loginMgrInstance: sign-in link received");
    const QString toMain = QStringLiteral("scheme login token is:");
    QTest::newRow("sign-in window shown") << "visible" << address << toLogin << QString();
    QTest::newRow("foreign scheme to the sign-in window") << "visible" << "https://x.example/?token=tok-SECRET"
                                                          << toLogin << QString();
    QTest::newRow("empty message") << "visible" << QString() << QString() << QString();
    QTest::newRow("sign-in window hidden") << "hidden" << address << QString() << QString();
    QTest::newRow("already signed in") << "signedIn" << address << QString() << QString();
    QTest::newRow("main window up") << "main" << address << QString() << toMain;
    QTest::newRow("main window up, empty message") << "main" << QString() << QString() << QString();
}

void TestSignInFlow::messageRouting()
{
    QFETCH(QString, stage);
    QFETCH(QString, message);
    QFETCH(QString, loginRoute);
    QFETCH(QString, mainRoute);
    ApplicationFacade *facade = startFacade();
    // Fetched while the window is still visible, as visibleTopLevel() would no longer find it
    // after the hide below.
    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    if (stage == QLatin1String("hidden"))
        window->hide();
    // Both "signedIn" and "main" need a session; they differ in whether the success signal has
    // already brought up the main window.
    if (stage != QLatin1String("visible") && stage != QLatin1String("hidden"))
        signInSession();
    if (stage == QLatin1String("main")) {
        emit window->sig_LoginSuccess();
        QVERIFY(visibleTopLevel<NewMainWindowHandler>());
    }

    // Capturing starts only now, so the counts and route texts belong to the one message sent next
    // and not to the start.
    MessageCapture capture;
    facade->slot_messageReceived(message);
    const QString log = capture.joined();
    QCOMPARE(capture.count(QStringLiteral("ApplicationFacade::slot_messageReceived:")), 1);
    for (const QString &route : {QStringLiteral("loginMgrInstance: sign-in link received"),
                                 QStringLiteral("scheme login token is:")}) {
        // Both known routes are checked in every row, so a message that reaches the right window
        // and the wrong one as well fails.
        const bool expected = route == loginRoute || route == mainRoute;
        QVERIFY2(log.contains(route) == expected, qPrintable(log));
    }
    QVERIFY2(!log.contains(QLatin1String("SECRET")), qPrintable(log));
}

// A passing probe leaves the stored mode alone, a failing one replaces it with the CPU mode. In
// the last row the probe would pass, but must not run, as the mode is the CPU mode already.
void TestSignInFlow::probeDecidesTheGpuMode_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<QByteArray>("exit");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("probeRuns");
    QTest::addColumn<int>("mode");

    QTest::newRow("success keeps the mode") << 1 << QByteArray("185") << QByteArray("7758521") << true << 1;
    QTest::newRow("other code: CPU mode") << 1 << QByteArray("2") << QByteArray() << true << kCpuMode;
    QTest::newRow("crash: CPU mode") << 0 << QByteArray("crash") << QByteArray() << true << kCpuMode;
    QTest::newRow("CPU mode already: no probe") << kCpuMode << QByteArray("185") << QByteArray("7758521") << false
                                                << kCpuMode;
}

void TestSignInFlow::probeDecidesTheGpuMode()
{
    QFETCH(int, storedMode);
    QFETCH(QByteArray, exit);
    QFETCH(QByteArray, output);
    QFETCH(bool, probeRuns);
    QTemporaryDir records;
    QVERIFY(records.isValid());
    // Overrides the passing probe set by init(). This, the record folder and the stored mode must
    // all be in place before the success signal, which sets off the probe.
    setFakeProbe(exit, output);
    qputenv("OCUVI_FAKE_RECORD_DIR", records.path().toUtf8());
    SettingsDataManager::Instance()->setGpuModeType(storedMode);
    startFacade();
    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    signInSession();

    MessageCapture capture;
    ReminderCloser closer;
    // The signal is handled within this call. The main window must be up when it returns, while
    // the count of 0 below shows that the probe's start was put off until events are processed.
    emit window->sig_LoginSuccess();
    // The studio page is on screen first; the probe runs beside it.
    QVERIFY(visibleTopLevel<NewMainWindowHandler>());
    QCOMPARE(capture.count(QStringLiteral("detectVB process started")), 0);
    if (probeRuns)
        QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("detectVB process finished")), 1, kWaitMs);
    else
        QCoreApplication::processEvents();

    QTEST(SettingsDataManager::Instance()->getGpuModeType(), "mode");
    const FakeHelperRecord record = FakeHelperRecord::load(records.path(), QStringLiteral("bgprobe"));
    QCOMPARE(record.valid, probeRuns);
    QCOMPARE(capture.count(QStringLiteral("detectVB process started")), probeRuns ? 1 : 0);
    // The probe is given the user's data folder, unlike probeOutcome(), which passes a path of its
    // own.
    if (probeRuns)
        QCOMPARE(record.arguments, QStringList{QStringLiteral("--app_dir=") + UserFolders::dataDir()});

    // The main window takes the sign-in window's place on its screen.
    auto *mainWindow = visibleTopLevel<NewMainWindowHandler>();
    QVERIFY(mainWindow);
    QVERIFY(!window->isVisible());
    QScreen *screen = window->screen();
    // Only the size is compared. The expectation comes from the sign-in window's screen, so the
    // main window must have been sized for that screen.
    QCOMPARE(mainWindow->geometry().size(),
             MainWindowPlacement::mainWindow(screen->geometry(), screen->availableSize()).size());
    QVERIFY(capture.count(QStringLiteral("AAAAA--showMainwindowHandler:posX-")) == 1);
    QCOMPARE(capture.count(QStringLiteral("[DPI_DIAG] stage=main_window.")), 3);
    // Falling back to the CPU mode happens without a word to the user: no row, not even a failed
    // probe, may bring up a reminder.
    QVERIFY(closer.messages.isEmpty());
}

void TestSignInFlow::qrSignInShowsTheMainWindowLater()
{
    startFacade();
    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    signInSession();
    ReminderCloser closer;

    emit window->sig_wechatQRLoginSuccess();
    QElapsedTimer sinceProbe;
    sinceProbe.start();
    // One round of events must not be enough to open the main window, which tells this road from
    // the ordinary one, where it is up as soon as the signal returns.
    QCoreApplication::processEvents();
    QVERIFY(!visibleTopLevel<NewMainWindowHandler>());
    QVERIFY(window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<NewMainWindowHandler>(), kWaitMs);
    // The clock starts just after the signal and Qt's coarse timers may fire a little early, so
    // 450 ms leaves room below the nominal 500 ms.
    QVERIFY2(sinceProbe.elapsed() >= 450, "the main window follows a QR sign-in after 500 ms");
    QVERIFY(!window->isVisible());
}

void TestSignInFlow::reminderOnEveryHardwareReport()
{
    startFacade();
    ReminderCloser closer;
    // The handler returns only once its dialog is closed, which the closer does from inside the
    // dialog's loop. That is why the entry can be counted right after the emit, without waiting.
    emit OpenglImageManager::instance()->bgHwNotSupport();
    QCOMPARE(closer.messages.size(), 1);
    emit OpenglImageManager::instance()->bgHwNotSupport();
    // The second report must be shown too: the reminder is not limited to once per run.
    QCOMPARE(closer.messages.size(), 2);
    QVERIFY(closer.messages.at(1).contains(QLatin1String("Reminder")));
    QVERIFY(closer.messages.at(1).contains(kReminderText));
}

void TestSignInFlow::activeStateSwitchesTheSharedCursor()
{
    startFacade();
    // A known starting value, since the flag is shared by the whole process and may have been left
    // set by other code.
    CSSCaptureType::setDrawCursorForScreenShare(false);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY2(!CSSCaptureType::getDrawCursorForScreenShare(), "no main window yet: nothing changes");

    auto *window = visibleTopLevel<newLoginMainWidget>();
    signInSession();
    emit window->sig_LoginSuccess();
    QVERIFY(visibleTopLevel<NewMainWindowHandler>());
    // Emitting the signal by hand avoids depending on real focus changes. With the main window up,
    // inactive and hidden both switch the cursor on, and active switches it off.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(CSSCaptureType::getDrawCursorForScreenShare());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    QVERIFY(CSSCaptureType::getDrawCursorForScreenShare());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!CSSCaptureType::getDrawCursorForScreenShare());
}

// The built program against the local service: it shows the sign-in window,
// asks for updates once and ends in order on SIGTERM.
void TestSignInFlow::studioShowsTheSignInWindowAndEndsOnTerm()
{
    // A home of its own gives the started program a separate log folder, so the counts below hold
    // only that program's messages.
    TempHome studioHome;
    QVERIFY(studioHome.isValid());
    ProgramRunner studio(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
    studio.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
    studio.setEnvironmentValue(QStringLiteral("OCUVI_SERVICE_BASE_URL"), m_service.baseUrl().toString());
    QVERIFY(studio.start());
    // The request follows the shown window; the log is complete once the program ended.
    QTRY_COMPARE_WITH_TIMEOUT(upgradeRequests(), 1, kWaitMs);

    studio.stop();
    // A normal end with code 0 shows that the program handled the signal and left its loop; being
    // killed by it would be reported as a crash.
    QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(studio.exitCode(), 0);
    const QString logs = studioHome.dataDir() + QStringLiteral("/logs");
    QCOMPARE(logOccurrences(logs, QStringLiteral("-- ApplicationFacade::normalLoginWithUI -- :show login window")), 1);
    QCOMPARE(logOccurrences(logs, QStringLiteral("shutdown: log")), 1);
    // Counted again after the end, to make sure that closing down sent no further request.
    QCOMPARE(upgradeRequests(), 1);
}

namespace {

// Fills in the account that initTestCase() created and clicks the real button. The sign-in goes
// through the service, so callers have to wait for the main window afterwards.
void submitSignIn(newLoginMainWidget *window)
{
    child<QLineEdit>(window, "loginEmailEdit")->setText(kEmail);
    child<QLineEdit>(window, "loginPasswordEdit")->setText(kPassword);
    QTest::mouseClick(child<QPushButton>(window, "loginButton"), Qt::LeftButton);
}

// The texts the board holds.
QStringList boardTexts(VyoPainterBase::VyoGraphicsViewBase &board)
{
    QStringList texts;
    const auto items = board.getBoardScene()->getDataMngr()->getItemsInRect(board.sceneRect(), false, false);
    for (const QPointer<VyoPainterBase::BaseItemData> &item : items) {
        // The cast gives null for items of other kinds and also for a QPointer whose item has been
        // deleted, so both are skipped.
        if (auto *text = qobject_cast<VyoPainterBase::ItemDataText *>(item.data()))
            texts << text->getPlainText();
    }
    return texts;
}

} // namespace

// The whole road in this process: sign in through the window, the main
// window comes up, the page's exit saves the settings and ends the loop.
void TestSignInFlow::signInToExitInProcess()
{
    startFacade();
    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    ReminderCloser closer;
    submitSignIn(window);

    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<NewMainWindowHandler>(), kWaitMs);
    QVERIFY(!window->isVisible());
    QCOMPARE(CoreEngine::instance()->getEmail(), kEmail);
    QVector<UserAccountInfo> stored;
    SettingLocalAccount::readLocalAccount(stored);
    // init() emptied the store, so the single entry must come from this sign-in.
    QCOMPARE(stored.size(), 1);
    QVERIFY(closer.messages.isEmpty());

    // A change not yet written, then the page's exit: the settings are on
    // disk as soon as the exit returns, before the loop gets to its end.
    const QString settingsFile = VyoSettings::instance(QString())->filePath();
    QPointer<NewMainWindowHandler> mainWindow = visibleTopLevel<NewMainWindowHandler>();
    QByteArray writtenAtExit;
    // Runs inside the loop, because the exit asks that loop to end. The captured locals stay
    // valid, as the test does not return before the loop has.
    QTimer::singleShot(0, mainWindow, [&] {
        // 7 differs from the 0 set by init(), so finding it in the file proves that this very
        // change was written.
        SettingsDataManager::Instance()->setGpuModeType(7);
        mainWindow->findChild<MainHandleUI *>()->handleAppExitOrRestart();
        QFile file(settingsFile);
        if (file.open(QIODevice::ReadOnly))
            writtenAtExit = file.readAll();
    });
    QCOMPARE(runApplicationLoop(), 0);
    QVERIFY2(writtenAtExit.contains("gpuModeType=7"), writtenAtExit.constData());
    // The window may be destroyed by a deferred deletion after the loop has ended, so the check
    // keeps processing events until the pointer turns null.
    QTRY_VERIFY(mainWindow.isNull());
}


// Ctrl+C while a text is being typed on the board: the run ends as the
// studio's quit does, asking nothing, and the next start's board holds the text.
void TestSignInFlow::terminationSavesTheBoardText()
{
    startFacade();
    // Declared in the test so that it outlives the loop below, in which the signal has to be
    // noticed.
    TerminationWatcher watcher;
    QVERIFY(watcher.install());
    m_facade->endRunOnTermination(&watcher);
    auto *window = visibleTopLevel<newLoginMainWidget>();
    QVERIFY(window);
    ReminderCloser closer;
    submitSignIn(window);
    QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<NewMainWindowHandler>(), kWaitMs);
    QPointer<NewMainWindowHandler> mainWindow = visibleTopLevel<NewMainWindowHandler>();
    auto *area = mainWindow->findChild<CSceneShowWidget *>();
    QVERIFY(area);
    // The board loads in its own time and must have been granted authority before it is drawn on;
    // an earlier stroke could be lost.
    QTRY_VERIFY_WITH_TIMEOUT(area->getCurrentPainter() && area->getCurrentPainter()->getHasAuthority(), kWaitMs);
    VyoPainterBase::VyoGraphicsViewBase *board = area->getCurrentPainter();
    // Remembered now, because the window is gone by the time the same scene is opened again.
    const QString sceneId = area->getCurrentSceneId();

    board->setCurrentPaintMode(VyoPainterBase::PaintModeText);
    // The gesture takes a screen position, so the scene point is converted to view coordinates
    // first and from there to global ones.
    const QPointF global = board->viewport()->mapToGlobal(board->mapFromScene(QPointF(600, 400)));
    // Start and end at the same spot make a tap, which in text mode opens the editor there; the
    // check below confirms it.
    for (auto status : {VyoXGesturePoint::Start, VyoXGesturePoint::End})
        board->drawGeometry(VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status,
                                             VyoXGesturePoint::Normal));
    QVERIFY(board->isEditingText());
    board->getInputMngr()->getTextEdit()->setFocus();
    const QString text = QStringLiteral("Kept at the end of the run");
    QTest::keyClicks(board->viewport(), text);
    // Typing must have reached the board's data before the signal is raised, otherwise there would
    // be nothing to save. The editor is deliberately left open.
    QTRY_VERIFY_WITH_TIMEOUT(!board->isEmptyData(), kWaitMs);

    // Raised from inside the loop, so that the watcher has a running loop in which to end the run.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QCOMPARE(runApplicationLoop(), 0);
    QVERIFY(closer.messages.isEmpty());
    QTRY_VERIFY(mainWindow.isNull());
    // A new widget opening the same scene stands for the next start: it can show the text only if
    // the ending run has stored it.
    CSceneShowWidget restarted;
    restarted.switchToShowItemByID(sceneId);
    VyoPainterBase::VyoGraphicsViewBase *restartedBoard = restarted.getCurrentPainter();
    QVERIFY(restartedBoard);
    QTRY_VERIFY_WITH_TIMEOUT(restartedBoard->getHasAuthority(), kWaitMs);
    // Comparing the whole list also rules out that the text was stored twice.
    QCOMPARE(boardTexts(*restartedBoard), QStringList{text});
}

// A keyring that answers with an error behind the sign-in window: the studio
// opens at once, and its page says the account cannot be remembered.
void TestSignInFlow::refusingKeyringIsToldOnTheStudioPage()
{
    // The test runs twice. The outer run skips this block, starts the failing keyring and runs
    // this same test again in a child process, which comes in here and does the actual sign-in.
    if (TestSuite::inChild()) {
        // Set up before the start, because a spy records only signals emitted after it was
        // created.
        QSignalSpy tips(BridgeConnector::getInstance(), &BridgeConnector::signal_showTipMsg);
        startFacade();
        auto *window = visibleTopLevel<newLoginMainWidget>();
        QVERIFY(window);
        ReminderCloser closer;
        // Only an account that is to stay signed in gives the studio a reason to use the keyring,
        // and thus a failure to report.
        child<QCheckBox>(window, "loginStayedCheck")->setChecked(true);
        submitSignIn(window);
        QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<NewMainWindowHandler>(), kWaitMs);
        int told = 0;
        for (const QList<QVariant> &tip : qAsConst(tips))
            told += tip.first().toString().contains(QLatin1String("cannot be remembered")) ? 1 : 0;
        // The user is told exactly once; other tips may appear and are not counted.
        QCOMPARE(told, 1);
        return;
    }
    QProcess keyring;
    keyring.start(QStringLiteral("/usr/bin/python3"),
                  {BuildPaths::source(QStringLiteral("tests/support/fake_secret_service.py")),
                   QStringLiteral("--failing")});
    // Ends the keyring however the test leaves, and waits for it, since a QProcess should not be
    // destroyed while its program is still running.
    const auto end = qScopeGuard([&keyring] {
        keyring.terminate();
        keyring.waitForFinished();
    });
    // A started process is not yet a reachable service. The child may run only once the name is on
    // the session bus, or it would meet a missing keyring instead of a refusing one.
    QTRY_VERIFY_WITH_TIMEOUT(
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")),
        kWaitMs);
    QVERIFY_CHILD(TestSuite::runInChild("TestSignInFlow", "refusingKeyringIsToldOnTheStudioPage",
                                        {QStringLiteral("OCUVI_SECRET_STORE="),
                                         QStringLiteral("XDG_CURRENT_DESKTOP=GNOME")}));
}

// Kept last: the released engine answers "no OpenGL" for the rest of the process.
void TestSignInFlow::noOpenGlRemindsAfterSignIn()
{
    startFacade();
    // The start has to happen before the engine is released, so that the lack of OpenGL is first
    // met after the sign-in.
    auto *window = visibleTopLevel<newLoginMainWidget>();
    OpenglImageManager::releaseInstance();
    QVERIFY(!OpenglImageManager::instance()->checkIsOpenGLSupport());
    signInSession();
    ReminderCloser closer;
    emit window->sig_LoginSuccess();
    // Countable at once, because the success signal returns only after the closer has ended the
    // reminder's loop.
    QCOMPARE(closer.messages.size(), 1);
    QVERIFY(closer.messages.first().contains(kReminderText));
    // The missing OpenGL is reported but does not stop the sign-in: the main window still opens.
    QVERIFY(visibleTopLevel<NewMainWindowHandler>());
}

// Both test classes are declared in this source file with Q_OBJECT, so the generated code included
// below is needed for the slots to be found and run.
OCUVI_TEST_CLASS(TestStartDecisions)
OCUVI_TEST_CLASS(TestSignInFlow)
#include "tst_signinroad.moc"
