/*
 * Builds a real MainHandleUI page, drives it through its slots, buttons and the shared hub
 * signals, and checks what comes out: page signals, dialogs, log lines, requests to a local web
 * service and the command line of a restarted program. The session, the settings, the uploads and
 * the hub are process-wide singletons, so a test sets them up before it builds the page and puts
 * them back afterwards. A restart is seen by letting the page start this same binary, which writes
 * its arguments to a record file that the test waits for. The order of an exit is read from the
 * log, where the tests' own step lines mix with the page's save message.
 */
#include "studiodesk/AnimationWidget.h"
#include "AnimationWidgetTestAccess.h"
#include "SettingsDialogTestAccess.h"
#include "RecordSessionTestAccess.h"
#include "AutoRecordSessionTestAccess.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/NavigateWidget.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "StoryboardCoordinatorTestAccess.h"
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "StoryboardWindowTestAccess.h"
#include "platform/SignInHandOver.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/VyoTitleBar.h"
#include "studiodesk/teammanager/ThumbButton.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "studiodesk/RecordingFormat.h"
#include "CBaseSetWidget.h"
#include "studiodesk/userinfoandset/UserStatusWidget.h"
#include "newUserInfoWidget.h"
#include "VyoUtils.h"
#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneTtsHttpGateway.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "msgTransManager.h"

#include "FakeHelperRecord.h"
#include "studiodesk/publish/CaptureRecordUploader.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/channelmanager/MyCloudDiskWindow.h"
#include "studiodesk/studiopage/SessionUpkeep.h"
#include "TokenRenewal.h"
#include "studiodesk/studiopage/LiveSession.h"
#include "PublishFixture.h"
#include "RecordPageFixture.h"
#include "studiodesk/publish/UploadManager.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The speech service's settings, as the page handed them over.
class TtsGatewayTestAccess
{
public:
    // Reads a private member, which needs the gateway to grant this class access under this exact
    // name. The result is a reference into the gateway, so it must not be used once the page that
    // holds the gateway is gone.
    static const CurrentSceneTtsHttpGateway::Configuration &configuration(const CurrentSceneTtsHttpGateway &gateway)
    {
        return gateway.m_configuration;
    }
};

namespace {

// One word with three uses that must agree: the first argument that selects the child mode, the
// name of the record file, and the first entry of the argument lists the tests expect.
const char kRestartWord[] = "restart";
// Names the environment variable that tells the child where to write. A test sets it before the
// sign-out, because the started program inherits the environment as it is at that moment.
const char kRecordDirVariable[] = "OCUVI_FAKE_RECORD_DIR";

// Stands in for the restarted program: the page starts this test binary,
// whose first argument "restart" lands here. It writes what it was given.
int recordRestart(int argc, char **argv)
{
    // The program path in argv[0] is left out, so the record begins with "restart" itself and
    // compares directly with lists such as {"restart", "0", "1", "", "0"}.
    QJsonArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QJsonObject environment;
    // Inserted only when it is set, so that contains() on the record tells a missing variable from
    // one that is set but empty.
    const char *const variable = SignInHandOver::Variable;
    if (qEnvironmentVariableIsSet(variable))
        environment.insert(QLatin1String(variable), qEnvironmentVariable(variable));
    QJsonObject root{{"program", kRestartWord}, {"arguments", arguments}, {"environment", environment}};

    // QSaveFile writes to a temporary file and renames it on commit, so the waiting test cannot
    // pick up a half-written record. If commit fails, no file appears under the final name and the
    // child ends with 1.
    QSaveFile file(FakeHelperRecord::recordPath(qEnvironmentVariable(kRecordDirVariable), kRestartWord));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(root).toJson());
    return file.commit() ? 0 : 1;
}

// Builds a stored account that is remembered by default, so a test can see which entries an exit
// has switched off. A caller that needs another state overwrites the field afterwards.
UserAccountInfo account(const QString &name, const QString &userId)
{
    UserAccountInfo info;
    info.strAccount = name;
    info.strUserId = userId;
    info.bRememberLoginState = true;
    return info;
}

// Points the process's web-service address at a test service for one scope.
class ServiceBaseOverride
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable. The
    // tests create this object after the service has started, since it takes the address once and
    // does not follow later changes.
    explicit ServiceBaseOverride(const LocalServiceProcess &service) : m_saved(qgetenv(kBaseVariable))
    {
        qputenv(kBaseVariable, service.baseUrl().toString().toUtf8());
    }
    // An empty saved value counts as "was not set": the variable is then removed instead of being
    // left behind as an empty string, which the code under test could take for an address.
    ~ServiceBaseOverride()
    {
        if (m_saved.isEmpty())
            qunsetenv(kBaseVariable);
        else
            qputenv(kBaseVariable, m_saved);
    }

private:
    static constexpr const char *kBaseVariable = "OCUVI_SERVICE_BASE_URL";
    const QByteArray m_saved;
};

// A service with one account, started; its sign-in answer's data.
QJsonObject startSignedIn(LocalServiceProcess &service, const QString &account, const QString &password)
{
    // The account is added before the service starts. Either failure gives an empty object, which
    // is why callers check the result with isEmpty() before they read tokens from it.
    if (!service.addAccount(account, password) || !service.start())
        return QJsonObject();
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("account"), account},
                                                      {QStringLiteral("password"), password}})
                                .toJson(QJsonDocument::Compact);
    // A refused sign-in or an answer without "data" also ends as an empty object, because
    // toObject() of a missing value is empty. Callers thus have one failure case to check.
    return service.post(QStringLiteral("/api/v1/account/login"), body)
        .json()
        .value(QStringLiteral("data"))
        .toObject();
}

// quit() marks the thread's loops as ended; a short run of the application
// loop clears the mark so later waits in this process still work.
void clearQuitRequest()
{
    // The zero timer cannot fire before the loop on the next line runs, so exec() starts, handles
    // this one call and returns. Calling exit() directly, with no loop running, would have no
    // effect.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The ways out of the studio the exit flow serves.
enum class WayOut {
    Quit,
    Termination,
    SignOut,
    RefreshRefused,
    LinkSessionExpired,
    ForcedSignOut,
    LanguageChange,
    PasswordChange,
    PasswordNotice,
    // This value and those after it must stay at the end: the table of exits skips them with a
    // ">=" comparison when some work is running. A new way placed behind them is skipped in the
    // same way.
    PushedPasswordNotice,
    DeviceSignedOutLogOut,
    DeviceSignedOutResetPassword
};

// Marks the log lines that belong to the exit order. The reader strips exactly this prefix, and a
// few checks spell it out as "exit-order: closed", so a change here has to be made there too.
const char kExitOrder[] = "exit-order:";

void logExitStep(const char *step)
{
    // qInfo() puts one space between the two pieces and no quotes around plain C strings, so
    // logExitStep("push") gives "exit-order: push". The searches in the log rely on that form.
    qInfo() << kExitOrder << step;
}

// An upload that says in the log when the exit cancels it.
class LoggedUploader : public UploaderDouble
{
public:
    using UploaderDouble::UploaderDouble;
    bool cancel() override
    {
        // Logged before the base class cancels, so the step stands in the log ahead of whatever
        // the cancelling itself sets off.
        logExitStep("uploads");
        return UploaderDouble::cancel();
    }
};

// Answers the studio's questions before a quit as they open, each once: the
// prompt of a push or uploads, the notice of a recording.
class ExitQuestions : public QObject
{
public:
    enum Answer { Quit, GiveUp };
    explicit ExitQuestions(Answer answer)
        : m_answer(answer)
    {
        // Polling is used instead of a call after the exit request, because a timer also fires
        // inside the nested event loop of a modal question, where the code that asked has not
        // returned yet.
        connect(&m_look, &QTimer::timeout, this, &ExitQuestions::answerOpen);
        m_look.start(20);
    }
    // Changes the reply for questions still to come. The rows that give up first use it to let the
    // final quit through, so that the page is closed at the end of the row.
    void answerLaterOnes(Answer answer) { m_answer = answer; }
    // Counts the dialogs that were answered, not the looks of the timer, so a test can check both
    // that a question came and that no second one followed.
    int asked = 0;

private:
    void answerOpen()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Two kinds of dialog are served, and they name their buttons differently, so the kind
            // is kept for the choice of button further down.
            const bool prompt = top->objectName() == QLatin1String("publishingtipdlg");
            // Passes over hidden windows, dialogs already answered and windows that are neither of
            // the two questions. Without the mark, a dialog that stays visible for more than 20 ms
            // after its click would be counted again.
            if (!top->isVisible() || top->property("ocuviTestAnswered").toBool()
                || (!prompt && top->objectName() != QLatin1String("quitWhileRecordingNotice")))
                continue;
            // Set before the click, because the click may run events and let this timer look at
            // the same dialog once more.
            top->setProperty("ocuviTestAnswered", true);
            ++asked;
            // Four cases: to quit, the prompt needs "publishingTipQuitButton" and the recording
            // notice "confirmButton"; to give up, the prompt needs "publishingTipCloseButton" and
            // the notice "cancelButton".
            const char *button = m_answer == Quit ? (prompt ? "publishingTipQuitButton" : "confirmButton")
                                                  : (prompt ? "publishingTipCloseButton" : "cancelButton");
            top->findChild<QPushButton *>(QLatin1String(button))->click();
        }
    }

    Answer m_answer;
    QTimer m_look;
};

} // namespace

// Both enums travel through the test table as QVariant values, which needs them declared as meta
// types. The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(WayOut)
Q_DECLARE_METATYPE(ExitQuestions::Answer)

OCUVI_TEST_CHILD_MODE(kRestartWord, recordRestart)

class TestMainHandleUI : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order of declaration and pairs a slot with its table by the
    // suffix "_data", so a renamed test needs its table renamed as well or it runs without rows.
    void resolutionChipFollowsTheSettingsDialog();
    void titleBarRelays_data();
    void titleBarRelays();
    void zoomFollowsMaximizedState();
    void buildsOneStoryboardCoordinator();
    void automaticRecordingIsGivenBackUnlocked();
    void plainExitClosesOnly();
    void exitEndsTheServerSessionUnlessRemembered_data();
    void exitEndsTheServerSessionUnlessRemembered();
    void signOutRestarts_data();
    void signOutRestarts();
    void tokenRefreshIsAnsweredOnTheRelay_data();
    void tokenRefreshIsAnsweredOnTheRelay();
    void expiredSignInAsksOnceThenSignsOut();
    void expiryPromptOpensOverTheWindowInFront_data();
    void expiryPromptOpensOverTheWindowInFront();
    void webLaunchOfAnotherAccountAsksToSwitch_data();
    void webLaunchOfAnotherAccountAsksToSwitch();
    void everyWayOutStopsWhatRunsThenSaves_data();
    void everyWayOutStopsWhatRunsThenSaves();
    void sessionDetailsAreAskedAtStart_data();
    void sessionDetailsAreAskedAtStart();
    void tipMessageShowsTheErrorToast();
    void addedContentFoldsTheFloatingPane_data();
    void addedContentFoldsTheFloatingPane();
    void avatarAndNickNameReachTheUserMenu();
    void profileIsChangedFromTheSettings();
    void avatarOfAnEarlierRunIsFetched();
    void leftPaneReturnsToTheNavigationPanel();
};

// The signals are kept as SIGNAL() text because the spy is built from a string. The macro puts a
// code in front of the signature, and QSignalSpy refuses a plain "sig_toMinimize()" without it.
void TestMainHandleUI::titleBarRelays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("minimise") << "mainwidget_winminbtn" << QByteArray(SIGNAL(sig_toMinimize()));
    QTest::newRow("maximise") << "mainwidget_winmaxbtn" << QByteArray(SIGNAL(sig_toMaximize()));
    QTest::newRow("close") << "mainwidget_winclosebtn" << QByteArray(SIGNAL(sig_toQuitWindow()));
}

// Clicks a button found by object name inside the title bar and expects the page, not the bar, to
// send the matching signal once. This covers the forwarding from the bar to the page.
void TestMainHandleUI::titleBarRelays()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);

    MainHandleUI page;
    auto *titleBar = page.findChild<VyoTitleBar *>();
    QVERIFY(titleBar);
    // Equal limits of 40 mean that a layout can neither stretch nor squeeze the bar.
    QCOMPARE(titleBar->maximumHeight(), 40);
    QCOMPARE(titleBar->minimumHeight(), 40);

    QSignalSpy spy(&page, signal.constData());
    auto *pushButton = titleBar->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    pushButton->click();
    QCOMPARE(spy.count(), 1);
}

// The zoom click has no argument, so the page has to know the current state to choose between
// maximising and restoring. The test counts both signals to show which one was chosen.
void TestMainHandleUI::zoomFollowsMaximizedState()
{
    MainHandleUI page;
    QSignalSpy maximised(&page, &MainHandleUI::sig_toMaximize);
    QSignalSpy restored(&page, &MainHandleUI::sig_toRestoreSize);

    // The first click maximises and the second restores, although no window changes its size here:
    // the state flips with the click itself. Afterwards the counts are 1 and 1 and the state is
    // "not maximised".
    page.clickTitleBarZoom();
    page.clickTitleBarZoom();
    QCOMPARE(maximised.count(), 1);
    QCOMPARE(restored.count(), 1);

    // The window maximised by other means: the next zoom restores.
    page.setTitleBarMaximized(true);
    // Were the outside change ignored, this third click would maximise again and give 2 and 1. The
    // expected counts are 1 and 2.
    page.clickTitleBarZoom();
    QCOMPARE(maximised.count(), 1);
    QCOMPARE(restored.count(), 2);
}

// One coordinator with its speech client, which asks the services file's web-service address.
void TestMainHandleUI::buildsOneStoryboardCoordinator()
{
    TempHome home;
    // Written before the page is built, because the address is expected in the gateway right after
    // construction. The temporary home comes first so that the file does not land in the user's
    // own configuration.
    QVERIFY(!home.writeFile("config/Ocuvi/services.ini", "[web]\nbaseUrl=https://studio.example.test\n").isEmpty());
    MainHandleUI page;
    QCOMPARE(page.findChildren<CurrentSceneStoryboardCoordinator *>().size(), 1);
    QCOMPARE(page.findChildren<CurrentSceneTtsHttpGateway *>().size(), 1);
    CurrentSceneStoryboardCoordinator *coordinator = MainHandleUITestAccess::storyboardCoordinator(page);
    CurrentSceneTtsHttpGateway *gateway = MainHandleUITestAccess::storyboardTtsGateway(page);
    // As a child of the page the coordinator is deleted together with it, so nobody else may
    // delete it while the page lives.
    QCOMPARE(coordinator->parent(), &page);
    // The coordinator must speak through the very gateway the page built. Since exactly one exists
    // below the page, a second client with other settings cannot go unnoticed.
    QCOMPARE(StoryboardCoordinatorTestAccess::ttsGateway(*coordinator), gateway);
    const CurrentSceneTtsHttpGateway::Configuration &speech = TtsGatewayTestAccess::configuration(*gateway);
    QCOMPARE(speech.serviceBaseUrl(), QStringLiteral("https://studio.example.test"));
    // The limit is 20 * 1024 * 1024 = 20971520 bytes, that is 20 MiB for one audio answer.
    QCOMPARE(speech.maximumAudioResponseBytes, qint64(20971520));
}

// "Automatic recording" opens the editor; a prepared run the page cannot take
// yet ends with its message, and neither the editor nor the page stays locked.
void TestMainHandleUI::automaticRecordingIsGivenBackUnlocked()
{
    TempHome home;
    MainHandleUI page;
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    QString sceneId;
    // The run needs a scene to work on, so a blank one is added and made current before the editor
    // is asked for.
    QVERIFY(model->addBlankScene(sceneId));
    model->setCurrentSceneId(sceneId);
    CurrentSceneStoryboardCoordinator *coordinator = MainHandleUITestAccess::storyboardCoordinator(page);
    emit page.signalRequestCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *window = coordinator->editorWindow();
    QVERIFY(window && window->isVisible());

    // A copy is edited here and handed over with the start request below; the test does not write
    // it back to the editor window.
    CurrentSceneStoryboardDocument document = window->document();
    CurrentSceneStoryboardRow &row = document.rows.first();
    // The row gets a fixed length of 2000 ms, no pause after it and no visible channel, which
    // leaves a small document for the preparation to get through.
    row.durationMode = CurrentSceneStoryboardDurationMode::Manual;
    row.durationMs = 2000;
    row.postPauseMs.reset();
    for (CurrentSceneStoryboardChannelState &state : row.channelStates)
        state.visible = false;
    // The spy is attached before the start so that it sees both changes: the first when the run
    // locks the editor, the second when it gives the lock back.
    QSignalSpy locks(coordinator, &CurrentSceneStoryboardCoordinator::preparationLockChanged);
    coordinator->onStartRecordingRequested(document);
    // Checked without waiting: the page has to be locked by the time the start request returns, or
    // the user could still change the scene in between.
    QVERIFY(MainHandleUITestAccess::isAutoRecordUiLocked(page));
    // The second change is the unlocking. Only after it do the following checks make sense, which
    // look for a lock or a run identifier left behind.
    QTRY_COMPARE_WITH_TIMEOUT(locks.count(), 2, TestSuite::guardMs(10000));
    QVERIFY(!MainHandleUITestAccess::isAutoRecordUiLocked(page));
    QVERIFY(!StoryboardWindowTestAccess::isPreparationLocked(*window));
    QVERIFY(StoryboardCoordinatorTestAccess::activeRunId(*coordinator).isEmpty());
    QString notice;
    // The message may open after the unlocking, so it is awaited separately. It is looked up as
    // the active modal widget because the test holds no pointer to it.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget()), TestSuite::guardMs(3000));
    auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
    // The text is gathered from all labels of the dialog, so the check does not depend on which
    // label carries the reason.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        notice += label->text();
    // The run itself ran on the page and failed: its reason is given back.
    QVERIFY2(notice.contains("Automatic recording is temporarily unavailable"), qPrintable(notice));
    QVERIFY2(!notice.contains("Unable to start automatic recording."), qPrintable(notice));
    // Besides the page's own lock there is a guard in the session and a process-wide flag. Either
    // of them left active would make later tests behave as if a recording were still running.
    QVERIFY(!AutoRecordSessionTestAccess::guard(*MainHandleUITestAccess::autoRecordSession(page)).isActive());
    QVERIFY(!isCurrentSceneAutoRecordActive());
    dialog->close();
    delete window;
}

// An exit without restart closes the window and keeps the login in memory. The tokens are set
// first so that haveLogin() has something to lose.
void TestMainHandleUI::plainExitClosesOnly()
{
    TempHome home;
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    login->setLoginTokens(QStringLiteral("access"), QStringLiteral("refresh"), QStringLiteral("secret"),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    MainHandleUI page;
    QSignalSpy closed(&page, &MainHandleUI::sig_closeMainWindow);
    QSignalSpy released(&page, &MainHandleUI::releaseParentWidget);

    page.setRestartAfterExit(false);
    page.slot_exitExec();
    // Waits for the close signal. The count of the release signal is read after it, because that
    // signal belongs to a restart and must stay at 0 here.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(released.count(), 0);
    QVERIFY(login->haveLogin());
    // The login object is shared by the whole process, so tokens left here would make the pages of
    // later tests start with a session.
    login->clearLoginInfo();
}

// An account that stays signed in leaves its session at the server for the
// next start; any other exit ends it there first, and goes on whatever the
// answer, or after the time-out when none comes.
void TestMainHandleUI::exitEndsTheServerSessionUnlessRemembered_data()
{
    // The rows differ in two ways: whether the stored account is remembered, and how the service
    // answers the sign-out. The "logged" text shows which branch the exit took, as the window
    // closes in each case.
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<int>("status");   // scripted answer of the sign-out; 0: the service's own
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("logged");

    QTest::newRow("stays signed in") << true << 0 << 0 << 0 << QString();
    QTest::newRow("signed out at the server") << false << 0 << 0 << 1
                                              << QStringLiteral("Ocuvi access logout interface successfully.");
    QTest::newRow("sign-out refused") << false << 500 << 0 << 1
                                      << QStringLiteral("slotLogoutFinishedUseWebservice-network error:");
    // The service holds its answer back for 60000 ms while the test waits 30000 ms at most, so the
    // row passes only if the exit goes on by its own time-out.
    QTest::newRow("no answer") << false << 200 << 60000 << 1 << QStringLiteral("did not answer the sign-out");
}

void TestMainHandleUI::exitEndsTheServerSessionUnlessRemembered()
{
    QFETCH(bool, remembered);
    QFETCH(int, status);
    QFETCH(int, delayMs);
    QFETCH(int, requests);
    QFETCH(QString, logged);

    TempHome home;
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    const QJsonObject session =
        startSignedIn(service, QStringLiteral("presenter@localhost"), QStringLiteral("exit-pass-69"));
    QVERIFY(!session.isEmpty());
    const ServiceBaseOverride address(service);
    const QString logoutPath = QStringLiteral("/api/v1/account/logout");
    // With status 0 nothing is scripted and the service handles the sign-out itself, using the
    // real token from the sign-in above.
    if (status != 0)
        QVERIFY(service.script(logoutPath, status, "{}", delayMs));
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    const QString accessToken = session.value(QStringLiteral("accessToken")).toString();
    login->setLoginTokens(accessToken, session.value(QStringLiteral("refreshToken")).toString(), QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    // The other stored account is remembered in all rows, because account() sets that by default.
    // The exit must therefore look at the entry of the signed-in account and not at just any
    // remembered one.
    UserAccountInfo stored = account(QStringLiteral("presenter@localhost"), QStringLiteral("0"));
    stored.strAccessToken = accessToken;
    stored.bRememberLoginState = remembered;
    QVERIFY(SettingLocalAccount::saveLocalAccount({account("other", "7"), stored}));

    // Every start of the studio switches to this web service.
    SettingsDataManager::Instance()->setUseNewWebService(true);
    // Declared before the page, so it runs after the page has been destroyed and the setting does
    // not change under a living page.
    const auto oldService = qScopeGuard([] { SettingsDataManager::Instance()->setUseNewWebService(false); });
    MessageCapture messages;
    MainHandleUI page;
    QSignalSpy closed(&page, &MainHandleUI::sig_closeMainWindow);
    page.setRestartAfterExit(false);
    page.slot_exitExec();
    // Read right after the request: a remembered account closes at once, while the other rows must
    // still be open because they wait for the service.
    QCOMPARE(closed.count(), remembered ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);

    int sent = 0;
    // Counts the sign-out requests by their path, since the service also lists the sign-in made
    // during the setup. A remembered account must give 0, the other rows exactly 1.
    for (const QJsonValue &request : service.requests())
        sent += request.toObject().value(QStringLiteral("path")).toString() == logoutPath ? 1 : 0;
    QCOMPARE(sent, requests);
    if (!logged.isEmpty())
        QVERIFY2(messages.count(logged) >= 1, qPrintable(logged));
    // The access token is a secret and must not reach the log, not even when the sign-out is
    // refused or times out.
    QVERIFY(!messages.joined().contains(accessToken));
    login->clearLoginInfo();
    SettingLocalAccount::saveLocalAccount({});
    service.stop();
}

void TestMainHandleUI::signOutRestarts_data()
{
    QTest::addColumn<bool>("languageChanged");
    QTest::addColumn<bool>("passwordChanged");
    QTest::addColumn<QStringList>("arguments");
    // One value per stored account, in the order in which the test saves them: "other" with id 7,
    // then "me" and "me again", both with id 42.
    QTest::addColumn<QList<bool>>("remembered");

    QTest::newRow("language changed") << true << false << QStringList{"restart", "1", "0", "", "0"}
                                      << QList<bool>{true, true, true};
    // Only the first stored account of the signed-in user stops signing in by itself.
    QTest::newRow("password changed") << false << true << QStringList{"restart", "0", "1", "", "0"}
                                      << QList<bool>{true, false, true};
}

void TestMainHandleUI::signOutRestarts()
{
    QFETCH(bool, languageChanged);
    QFETCH(bool, passwordChanged);
    QFETCH(QStringList, arguments);
    QFETCH(QList<bool>, remembered);

    TempHome home;
    const QString recordDir = home.path();
    qputenv(kRecordDirVariable, QFile::encodeName(recordDir));
    // Id 42 matches the second and third stored accounts, which is what makes the "first match"
    // rule visible: after a password change the list reads true, false, true.
    VyoEngine::SessionUser user;
    user.userId = 42;
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    login->setLoginTokens(QStringLiteral("access"), QStringLiteral("refresh"), QStringLiteral("secret"),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    QVERIFY(SettingLocalAccount::saveLocalAccount(
        {account("other", "7"), account("me", "42"), account("me again", "42")}));

    MessageCapture messages;
    QWidget window;
    // Created on the heap and below a window because the sign-out deletes the page; an object on
    // the stack would be deleted twice. The QPointer turns null when that happens, and the test
    // checks it.
    QPointer<MainHandleUI> page = new MainHandleUI(&window);
    QSignalSpy closed(page.data(), &MainHandleUI::sig_closeMainWindow);
    QSignalSpy released(page.data(), &MainHandleUI::releaseParentWidget);

    // Starts the restart and ends the thread's loops. The waiting below needs working loops again,
    // hence the clearing call straight after it.
    page->slotLogOut(languageChanged, passwordChanged);
    clearQuitRequest();

    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir, kRestartWord, 10000);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, arguments);
    // No web page started this sign-out, so there is no address to hand over and the variable must
    // be missing altogether.
    QVERIFY(!record.environment.contains(QLatin1String(SignInHandOver::Variable)));
    // The store forgot the account: the sign-in window has nothing to tell.
    QVERIFY(!record.environment.contains(QLatin1String(SignInHandOver::KeyringKeptVariable)));
    // A restart and a plain close exclude each other: the parent is released once and the close
    // signal does not come.
    QCOMPARE(released.count(), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(page.isNull());
    QVERIFY(!login->haveLogin());
    // A single log line shows that the program is started once, even though the sign-out passes
    // through several steps.
    QCOMPARE(messages.count(QStringLiteral("QQQQ--Restart the Ocuvi program with these parameters:")), 1);

    QVector<UserAccountInfo> accounts;
    QVERIFY(SettingLocalAccount::readLocalAccount(accounts));
    // The sizes are compared first, so the loop below can index both lists with the same i.
    QCOMPARE(accounts.size(), remembered.size());
    for (int i = 0; i < accounts.size(); ++i)
        QCOMPARE(accounts.at(i).bRememberLoginState, remembered.at(i));

    VyoEngine::CoreEngine::instance()->clearSignedInUser();
    qunsetenv(kRecordDirVariable);
}

// The two rows differ in the refresh token alone, so the different outcome can come from nothing
// else.
void TestMainHandleUI::tokenRefreshIsAnsweredOnTheRelay_data()
{
    QTest::addColumn<bool>("validRefreshToken");
    QTest::newRow("renewed") << true;
    QTest::newRow("refresh token refused") << false;
}

// A request refused for its token asks the relay; the page renews the
// session's tokens and the relay tells every listener how it went.
void TestMainHandleUI::tokenRefreshIsAnsweredOnTheRelay()
{
    QFETCH(bool, validRefreshToken);
    TempHome home;
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    QVERIFY(service.addAccount(QStringLiteral("presenter@localhost"), QStringLiteral("renew-pass-48")));
    QVERIFY(service.start());
    const ServiceBaseOverride address(service);
    const QJsonObject session =
        service.post(QStringLiteral("/api/v1/account/login"),
                     R"({"account":"presenter@localhost","password":"renew-pass-48"})")
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    // "never-issued" is a token this service has not handed out, so it refuses the renewal without
    // any scripted answer.
    const QString refreshToken =
        validRefreshToken ? session.value(QStringLiteral("refreshToken")).toString() : QStringLiteral("never-issued");
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    // The access token is a made-up text, but its end is set an hour ahead. The renewal is thus
    // started by the signal below and not by a token that has run out by the clock.
    login->setLoginTokens(QStringLiteral("expired-access"), refreshToken, QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    MainHandleUI page;
    QSignalSpy finished(msgTransManager::getInstance(), &msgTransManager::signal_refreshTokenFinished);
    emit BridgeConnector::getInstance()->signalRefreshAccessTokenWithTokenExpired();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // The signal's first argument is the outcome, and it must be true exactly in the row with the
    // real refresh token.
    QCOMPARE(finished.first().first().toBool(), validRefreshToken);
    // Covers both rows in one line: after a renewal the token differs from "expired-access", so
    // true equals true; after a refusal the old text is still there, so false equals false.
    QCOMPARE(login->getLoginAccessToken() != QLatin1String("expired-access"), validRefreshToken);
    login->clearLoginInfo();
    service.stop();
}

// A refresh token the service no longer takes: two refusals open one
// prompt, and its "OK" signs out and restarts the program.
void TestMainHandleUI::expiredSignInAsksOnceThenSignsOut()
{
    TempHome home;
    const QString recordDir = home.path();
    qputenv(kRecordDirVariable, QFile::encodeName(recordDir));
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    // Started without any account, so no refresh token can be valid here and each renewal is
    // refused.
    QVERIFY(service.start());
    const ServiceBaseOverride address(service);
    const auto restore = qScopeGuard([] { qunsetenv(kRecordDirVariable); });
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    login->setLoginTokens(QStringLiteral("expired-access"), QStringLiteral("never-issued"), QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    QWidget window;
    QPointer<MainHandleUI> page = new MainHandleUI(&window);
    QSignalSpy released(page.data(), &MainHandleUI::releaseParentWidget);
    QSignalSpy finished(msgTransManager::getInstance(), &msgTransManager::signal_refreshTokenFinished);
    // Looks below the window because the prompt hangs there, and counts visible ones alone, so a
    // closed prompt that still exists is not taken for a second question.
    const auto prompts = [&window] {
        QList<QWidget *> shown;
        for (QWidget *prompt : window.findChildren<QWidget *>(QStringLiteral("sessionExpiredPrompt")))
            if (prompt->isVisible())
                shown << prompt;
        return shown;
    };

    // Each round waits until the number of finished renewals equals the round, so the second
    // refusal has really been handled before the prompts are counted again. Both rounds must find
    // one prompt.
    for (int refusal = 1; refusal <= 2; ++refusal) {
        emit BridgeConnector::getInstance()->signalRefreshAccessTokenWithTokenExpired();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), refusal, 20000);
        QCOMPARE(prompts().size(), 1);
    }
    // Up to this point the user has not answered, and nothing may have signed out by itself.
    QCOMPARE(released.count(), 0);
    QTest::mouseClick(prompts().first()->findChild<QPushButton *>(QStringLiteral("rightButton")), Qt::LeftButton);
    clearQuitRequest();
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir, kRestartWord, 20000);
    QVERIFY(record.valid);
    // An expired sign-in is neither a change of language nor of password, so both flags stay "0".
    QCOMPARE(record.arguments, QStringList({"restart", "0", "0", "", "0"}));
    QCOMPARE(released.count(), 1);
    QVERIFY(!login->haveLogin());
    service.stop();
}

// The "over" column names the window expected as the parent of the prompt. In the last row the
// settings win although the picker is on top as well.
void TestMainHandleUI::expiryPromptOpensOverTheWindowInFront_data()
{
    QTest::addColumn<bool>("pickerShown");
    QTest::addColumn<bool>("pickerOnTop");
    QTest::addColumn<bool>("settingsOpen");
    QTest::addColumn<QString>("over");

    QTest::newRow("main window alone") << false << false << false << "main window";
    QTest::newRow("cloud picker on top") << true << true << false << "picker";
    QTest::newRow("cloud picker minimised") << true << false << false << "main window";
    QTest::newRow("settings dialog before the picker") << true << true << true << "settings";
}

// The expiry prompt is modal: it opens over the window the user looks at, so
// that it is not hidden behind the cloud picker.
void TestMainHandleUI::expiryPromptOpensOverTheWindowInFront()
{
    QFETCH(bool, pickerShown);
    QFETCH(bool, pickerOnTop);
    QFETCH(bool, settingsOpen);
    QFETCH(QString, over);

    TempHome home;
    QWidget window;
    QPointer<MainHandleUI> page = new MainHandleUI(&window);
    CloudDiskSington *cloud = CloudDiskSington::getInstance();
    cloud->createCloudDiskWindow();
    QPointer<QWidget> prompt;
    // The prompt may be a child of the picker's window, so it is closed before that window is
    // destroyed. showNormal() undoes the minimising of one row, since the picker belongs to a
    // singleton used by later rows.
    const auto restore = qScopeGuard([cloud, &prompt] {
        if (prompt)
            prompt->close();
        cloud->picker()->showNormal();
        cloud->hideCloudDiskWindow();
        cloud->destroyCloudDiskWindow();
    });
    if (pickerShown) {
        cloud->showCloudDiskWindow(false);
        // The state signal is sent by hand, so that the row does not depend on whether the window
        // system activates the picker during a test.
        emit cloud->picker()->signalWindowStateChanged(true);
        // Uses the picker's own button, so its "on top" state has to fall through the real
        // minimising path.
        if (!pickerOnTop)
            cloud->picker()->findChild<QPushButton *>(QStringLiteral("cloud_min"))->click();
    }
    // Confirms the starting position before the prompt is asked for; otherwise a wrong parent
    // could come from a picker in the wrong state.
    QCOMPARE(cloud->isCloudDiskTop(), pickerOnTop);
    if (settingsOpen)
        page->slotNewSettingsdlgShow();
    QPointer<NewSettingsDialog> settings = page->findChild<NewSettingsDialog *>();
    QCOMPARE(!settings.isNull(), settingsOpen);

    // The failure is sent directly, without a service or a renewal. What matters here is where the
    // prompt opens, not how the refusal came about.
    emit TokenRenewal::instance()->renewalFailed(0, SessionUpkeep::RefreshInvalidCode);

    // The whole application is searched, because the parent differs from row to row and is the
    // very thing under test.
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("sessionExpiredPrompt") && widget->isVisible())
            prompt = widget;
    QVERIFY(prompt);
    QWidget *expected = over == QLatin1String("picker") ? cloud->cloudDiskWindow()
                        : over == QLatin1String("settings") ? static_cast<QWidget *>(settings.data())
                                                              : &window;
    QCOMPARE(prompt->parentWidget(), expected);
    if (settings)
        settings->close();
}

// The chip under the canvas names the size chosen in the settings at once, and
// the picker opens on it.
void TestMainHandleUI::resolutionChipFollowsTheSettingsDialog()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const int resolution = settings->getUserResolutionType();
    const int fps = settings->getUserFpsType();
    const bool newSurface = settings->isNewSurface();
    // The settings are shared by the process, so the three values read above are put back even
    // when a check fails and returns early.
    const auto restore = qScopeGuard([&] {
        settings->setUserResolutionType(resolution);
        settings->setUserFpsType(fps);
        settings->setNewSurface(newSurface);
    });
    settings->setNewSurface(true);
    // Stored before the page is built, because the chip has to show the saved size from the start,
    // before any change is signalled.
    RecordingFormat(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps30).store(*settings);
    MainHandleUI page;
    auto *chip = page.findChild<CustomPictureBtn *>(QStringLiteral("newttoolbarsetresolutionbtn"));
    QVERIFY(chip);
    QCOMPARE(chip->accessibleName(), QStringLiteral("720p*30FPS"));
    page.slotNewSettingsdlgShow();
    QPointer<NewSettingsDialog> dialog = page.findChild<NewSettingsDialog *>();
    QVERIFY(dialog);
    // The settings page is made to send the signal a choice would send. It spells the size
    // "1080P@30fps" while the chip writes "1080p*30FPS", so the text has to be converted and not
    // copied.
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_resolutionChange(
        QStringLiteral("1080P@30fps"));
    // Read without waiting, so the chip must follow within the signal call itself.
    QCOMPARE(chip->accessibleName(), QStringLiteral("1080p*30FPS"));
    // Closed here so that no open settings dialog remains when the page goes out of scope.
    dialog->close();
}

// In the first row "confirm" has no effect, since no question may open there. A fourth combination
// would repeat that row.
void TestMainHandleUI::webLaunchOfAnotherAccountAsksToSwitch_data()
{
    QTest::addColumn<bool>("sameAccount");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("the signed-in account") << true << false;
    QTest::newRow("another account, discarded") << false << false;
    QTest::newRow("another account, switched") << false << true;
}

// A web page's sign-in token of the signed-in account changes nothing; one of
// another account asks, and "Yes,log in" restarts with the page's address,
// whose token never shows on the command line.
void TestMainHandleUI::webLaunchOfAnotherAccountAsksToSwitch()
{
    QFETCH(bool, sameAccount);
    QFETCH(bool, confirm);
    TempHome home;
    const QString recordDir = home.path();
    qputenv(kRecordDirVariable, QFile::encodeName(recordDir));
    const auto restore = qScopeGuard([] { qunsetenv(kRecordDirVariable); });
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    QVERIFY(service.addAccount(QStringLiteral("ann@localhost"), QStringLiteral("ann-pass-69")));
    QVERIFY(service.addAccount(QStringLiteral("bob@localhost"), QStringLiteral("bob-pass-69")));
    QVERIFY(service.start());
    const ServiceBaseOverride address(service);
    // Signs in with a prepared body and returns the answer's data. It is called for both accounts,
    // which gives two valid tokens from the same service.
    const auto signIn = [&service](const char *body) {
        return service.post(QStringLiteral("/api/v1/account/login"), body).json().value(QStringLiteral("data")).toObject();
    };
    const QJsonObject ann = signIn(R"({"account":"ann@localhost","password":"ann-pass-69"})");
    const QJsonObject bob = signIn(R"({"account":"bob@localhost","password":"bob-pass-69"})");
    VyoEngine::SessionUser user;
    // JSON numbers are read as double, which holds whole numbers exactly up to 2^53. That is ample
    // for the ids of a fresh test service.
    user.userId = quint64(ann.value(QStringLiteral("userId")).toDouble());
    user.studioAccountId = ann.value(QStringLiteral("studioAccountId")).toString();
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    login->setLoginTokens(ann.value(QStringLiteral("accessToken")).toString(),
                          ann.value(QStringLiteral("refreshToken")).toString(), QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    // The studio is signed in as the first account in all rows; just the token in the page's
    // address changes. Either token is valid, so the outcome depends on whose it is.
    const QString pageToken = (sameAccount ? ann : bob).value(QStringLiteral("accessToken")).toString();
    const QString pageAddress = QStringLiteral("ocuvi://?t=log&token=") + pageToken;

    QWidget window;
    QPointer<MainHandleUI> page = new MainHandleUI(&window);
    QSignalSpy released(page.data(), &MainHandleUI::releaseParentWidget);
    int asked = 0;
    QTimer answer;
    // Answers the question from a timer, as the dialog may wait in a loop of its own. The lambda
    // refers to local variables, which is fine because the timer is declared after them and goes
    // first.
    connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(top);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("switchAccountDialog"))
                continue;
            ++asked;
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        }
    });
    answer.start(20);
    MessageCapture messages;
    page->setWebLaunchUrl(pageAddress);
    page->checkWebLaunchTokenAuthor(pageToken);
    // Counts the checks the studio sent to the service. It reads the service's request list anew
    // at each call, so it can be used in a waiting comparison.
    const auto checks = [&service] {
        int count = 0;
        for (const QJsonValue &request : service.requests())
            count += request.toObject().value(QStringLiteral("path")).toString()
                == QLatin1String("/api/v1/account/weblaunch/check");
        return count;
    };
    if (!confirm) {
        QTRY_COMPARE_WITH_TIMEOUT(checks(), 1, 20000);
        // For the signed-in account the expected 0 is met at once, so this proves nothing yet
        // about a late dialog. The pause of 200 ms and the repeated comparison give one the time
        // to show up.
        QTRY_COMPARE_WITH_TIMEOUT(asked, sameAccount ? 0 : 1, 20000);
        QTest::qWait(200);
        QCOMPARE(asked, sameAccount ? 0 : 1);
        QCOMPARE(released.count(), 0);
        login->clearLoginInfo();
        VyoEngine::CoreEngine::instance()->clearSignedInUser();
        return;
    }
    // The sign-out quits the loops: the service's helpers wait in one.
    QTRY_COMPARE_WITH_TIMEOUT(released.count(), 1, 20000);
    QCOMPARE(asked, 1);
    clearQuitRequest();
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir, kRestartWord, 20000);
    QVERIFY(record.valid);
    // The fourth argument is the address without its token, as command lines can be read by other
    // processes of the machine. The complete address travels in the environment, which the next
    // check reads.
    QCOMPARE(record.arguments, QStringList({"restart", "0", "0", "ocuvi://", "0"}));
    QCOMPARE(record.environment.value(QLatin1String(SignInHandOver::Variable)), pageAddress);
    // The token must not show in the log either, where the restart arguments are written.
    QCOMPARE(messages.count(pageToken), 0);
    VyoEngine::CoreEngine::instance()->clearSignedInUser();
}

// The hub's request slides the left pane back to the navigation panel; the
// panel's own request goes back at once; page 0 on show is left alone.
void TestMainHandleUI::leftPaneReturnsToTheNavigationPanel()
{
    // The navigation panel has index 0 in the stack, and the test relies on that: "back to the
    // panel" is checked as index 0 throughout.
    MainHandleUI page;
    auto *stack = page.findChild<AnimationWidget *>();
    auto *navigation = page.findChild<NavigateWidget *>();
    QVERIFY(stack && navigation);
    QCOMPARE(stack->widget(0), navigation);
    QCOMPARE(stack->currentIndex(), 0);

    BridgeConnector *hub = BridgeConnector::getInstance();
    // With the panel already on show the request must not start a slide from page 0 to page 0.
    emit hub->signalShowNavigateWidget();
    QVERIFY(!stack->isAnimating());

    auto *settings = new QWidget;
    // addPage() gives the index of the new page, which is made current at once, so the pane now
    // shows something other than the panel.
    stack->setCurrentPage(stack->addPage(settings));
    emit hub->signalShowNavigateWidget();
    QVERIFY(stack->isAnimating());
    QCOMPARE(AnimationWidgetTestAccess::slideDirection(*stack), 0);
    // The index is compared after the slide has ended, since during the animation it says little
    // about which page will stay.
    QTRY_VERIFY_WITH_TIMEOUT(!stack->isAnimating(), TestSuite::guardMs(10000));
    QCOMPARE(stack->currentIndex(), 0);

    stack->setCurrentPage(1);
    // This time the request comes from the panel itself and not from the hub. The index must be 0
    // straight after the signal, with no slide to wait for.
    connect(navigation, &NavigateWidget::signalShowSwitchTeamWidget, &page, &MainHandleUI::slotShowNavigateWidget);
    emit navigation->signalShowSwitchTeamWidget();
    QVERIFY(!stack->isAnimating());
    QCOMPARE(stack->currentIndex(), 0);
}

OCUVI_TEST_CLASS(TestMainHandleUI)
// Running work x way out: what runs stops in its order (push, uploads,
// recording) before the saving, then the studio closes or restarts with the
// way's arguments; an expiry signs out through its prompt or notice.
void TestMainHandleUI::everyWayOutStopsWhatRunsThenSaves_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("pushing");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<ExitQuestions::Answer>("answer");   // to the question before the quit
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("arguments");   // empty: the studio only closes

    const QString saved = QStringLiteral("saved");
    const struct
    {
        const char *name;
        bool recording, pushing, uploading;
        // The steps this work must log, in the order in which they have to happen. The names must
        // match those given to logExitStep().
        QStringList stops;
    } works[] = {
        {"nothing", false, false, false, {}},
        {"recording", true, false, false, {"recording"}},
        {"push", false, true, false, {"push"}},
        {"upload", false, false, true, {"uploads"}},
        {"push, upload and recording", true, true, true, {"push", "uploads", "recording"}},
    };
    const struct
    {
        const char *name;
        WayOut way;
        // An empty list stands for a way that closes the studio; a filled one is the command line
        // of the restart. The last expected step and the fate of the page are both derived from
        // it.
        QStringList arguments;
    } ways[] = {
        {"quit", WayOut::Quit, {}},
        {"termination signal", WayOut::Termination, {}},
        {"sign-out", WayOut::SignOut, {"restart", "0", "0", "", "0"}},
        {"refresh refused", WayOut::RefreshRefused, {"restart", "0", "0", "", "0"}},
        {"session expired on the message link", WayOut::LinkSessionExpired, {"restart", "0", "1", "", "0"}},
        {"forced sign-out", WayOut::ForcedSignOut, {"restart", "0", "0", "", "0"}},
        {"language change", WayOut::LanguageChange, {"restart", "1", "0", "", "0"}},
        {"password change", WayOut::PasswordChange, {"restart", "0", "1", "", "0"}},
        {"password changed elsewhere", WayOut::PasswordNotice, {"restart", "0", "1", "", "0"}},
        {"pushed: password changed", WayOut::PushedPasswordNotice, {"restart", "0", "1", "", "0"}},
        {"pushed: device signed out, log out", WayOut::DeviceSignedOutLogOut, {"restart", "0", "0", "", "1"}},
        {"pushed: device signed out, reset password", WayOut::DeviceSignedOutResetPassword,
         {"restart", "0", "0", "", "0"}},
    };
    // Five kinds of work times twelve ways would give 60 rows. The two conditions below leave 36:
    // 12 with nothing running, 9 each for the push and the upload, and 3 each for the two kinds
    // with a recording.
    for (const auto &work : works) {
        for (const auto &way : ways) {
            // Recordings are the slow rows: one way of each kind is enough.
            if (work.recording && way.way != WayOut::Quit && way.way != WayOut::SignOut
                && way.way != WayOut::Termination)
                continue;
            // The pushed notices end like the ways above them: the plain studio is enough.
            if (qstrcmp(work.name, "nothing") != 0 && way.way >= WayOut::PushedPasswordNotice)
                continue;
            const QStringList left{way.arguments.isEmpty() ? QStringLiteral("closed") : QStringLiteral("restarted")};
            // A termination keeps the recording: it is closed, never dropped.
            QStringList stops = work.stops;
            // For push, upload and recording together, a termination therefore expects push,
            // uploads, saved, closed, while a sign-out expects push, uploads, recording, saved,
            // restarted.
            if (way.way == WayOut::Termination)
                stops.removeAll(QStringLiteral("recording"));
            QTest::addRow("%s, %s", work.name, way.name)
                << work.recording << work.pushing << work.uploading << way.way << ExitQuestions::Quit
                << stops + QStringList{saved} + left << way.arguments;
        }
    }
    // The question given up: nothing stops, the studio stays, a sign-out is given up too.
    QTest::newRow("push, quit given up") << false << true << false << WayOut::Quit << ExitQuestions::GiveUp
                                         << QStringList() << QStringList();
    // An empty order and empty arguments fit these rows, because the test takes another path for a
    // question given up and returns before it compares either.
    QTest::newRow("upload, sign-out given up") << false << false << true << WayOut::SignOut << ExitQuestions::GiveUp
                                               << QStringList() << QStringList();
    QTest::newRow("recording, sign-out given up") << true << false << false << WayOut::SignOut
                                                  << ExitQuestions::GiveUp << QStringList() << QStringList();
}

void TestMainHandleUI::everyWayOutStopsWhatRunsThenSaves()
{
    QFETCH(bool, recording);
    QFETCH(bool, pushing);
    QFETCH(bool, uploading);
    QFETCH(WayOut, way);
    QFETCH(ExitQuestions::Answer, answer);
    QFETCH(QStringList, order);
    QFETCH(QStringList, arguments);

    TempHome home;
    // The restart record gets a directory of its own, apart from the data the service keeps in the
    // same home.
    const QString recordDir = home.path() + QStringLiteral("/restart");
    QVERIFY(QDir().mkpath(recordDir));
    qputenv(kRecordDirVariable, QFile::encodeName(recordDir));
    // The uploader factory belongs to a singleton and must be set back to the real uploader, or
    // later tests would upload through the logging one. This also runs when a check fails halfway.
    const auto restore = qScopeGuard([] {
        qunsetenv(kRecordDirVariable);
        UploadManager::getInstance()->setUploaderFactory(
            [](QObject *owner) { return new CaptureRecordUploader(owner); });
        VyoEngine::CoreEngine::instance()->clearSignedInUser();
    });
    PublishFixture service(home.path() + QStringLiteral("/service"));
    QVERIFY(service.isReady());
    // The fixture has signed in by now. Its access token is kept because one way replaces the
    // refresh token and has to pass a good access token along with it.
    const QString signInToken = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    RecordPageFixture fixture;
    QPointer<MainHandleUI> page = &fixture.page();

    if (uploading) {
        // Set before the task is added, so that the upload runs on the uploader that logs its
        // cancelling.
        UploadManager::getInstance()->setUploaderFactory([](QObject *parent) { return new LoggedUploader(parent); });
        const QString video = service.recordedVideo(0);
        const QString cover = QFileInfo(video).path() + QStringLiteral("/cover.jpg");
        QFile coverFile(cover);
        // The cover must exist on disk before the task names it. The write is checked too: the
        // text "cover" has 5 bytes.
        QVERIFY(coverFile.open(QIODevice::WriteOnly) && coverFile.write("cover") == 5);
        coverFile.close();
        UploadManager::getInstance()->addOneUploadTask(video, cover, QStringLiteral("Exit video"), QString(),
                                                       QStringLiteral("12"), 2, 1, QLatin1String(PublishFixture::Team),
                                                       QStringLiteral("s1"), QStringLiteral("f2"), false);
        QCOMPARE(UploadManager::getInstance()->uploadingCount(), 1);
    }
    if (pushing) {
        MainHandleUITestAccess::liveSession(*page)->slotStartLiving();
        QVERIFY(MainHandleUITestAccess::liveSession(*page)->isPushing());
        // Only the end of the push is logged. The connection is made after the push has started,
        // so its start cannot add a step.
        connect(MainHandleUITestAccess::liveSession(*page), &LiveSession::pushStateChanged, this, [](bool on) {
            if (!on)
                logExitStep("push");
        });
    }
    if (recording) {
        // The countdown comes first, then a stretch of real recording, so that there is something
        // on disk to drop or, on a termination, to close.
        QVERIFY(fixture.countdownDone());
        QVERIFY(fixture.recordFor(300));
        QVERIFY(fixture.session()->isRecording());
    }
    // The page's signals are turned into log lines here. In this way they share one time line with
    // the uploader's step and the page's own save message, which separate spies could not give.
    connect(page.data(), &MainHandleUI::stopRecordAndDeleteFile, this, [] { logExitStep("recording"); });
    connect(page.data(), &MainHandleUI::sig_closeMainWindow, this, [] { logExitStep("closed"); });
    connect(page.data(), &MainHandleUI::releaseParentWidget, this, [] { logExitStep("restarted"); });

    MessageCapture messages;
    // Created before the way out is taken, because its timer must already be running when a
    // question opens and blocks the code that asked.
    ExitQuestions questions(answer);
    switch (way) {
    case WayOut::Quit:
        // Selects closing without restart. slot_exitExec() takes no argument, so the choice has to
        // be made before it is called.
        page->setRestartAfterExit(false);
        page->slot_exitExec();
        // A second request while the prompt is open asks nothing more.
        if (pushing || uploading)
            page->slot_exitExec();
        break;
    case WayOut::Termination:
        page->endOnTermination();
        break;
    case WayOut::SignOut:
        page->slotLogOut(false, false);
        break;
    case WayOut::LanguageChange:
        page->slotLogOut(true, false);
        break;
    case WayOut::PasswordChange:
        page->slotLogOut(false, true);
        break;
    case WayOut::ForcedSignOut:
        page->slot_eixtAppImmediately();
        break;
    case WayOut::LinkSessionExpired: {
        // Other errors are the link's own; a second report while the notice is open opens none.
        emit BridgeConnector::getInstance()->signalMsgWebSocketError(1);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sessionExpiredNotice")));
        emit BridgeConnector::getInstance()->signalMsgWebSocketError(0);
        emit BridgeConnector::getInstance()->signalMsgWebSocketError(0);
        const QList<QWidget *> notices = page->findChildren<QWidget *>(QStringLiteral("sessionExpiredNotice"));
        // Error 0 was reported twice, yet one notice is expected, so the page must notice that it
        // is already open.
        QCOMPARE(notices.size(), 1);
        QTRY_VERIFY(notices.first()->isVisible());
        QTest::mouseClick(notices.first()->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
        break;
    }
    case WayOut::PasswordNotice: {
        // A failed change shows nothing; a cancelled notice keeps the user in.
        VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
        int notices = 0;
        // Arms the answer before the signal is sent. The notice runs its own loop inside the emit,
        // so a click placed after the emit would come too late. If no notice is open, nothing is
        // counted.
        const auto answerNotice = [&page, &notices](const char *button) {
            QTimer::singleShot(0, page.data(), [&page, &notices, button] {
                QWidget *notice = page->findChild<QWidget *>(QStringLiteral("passwordChangedNotice"));
                if (!notice)
                    return;
                ++notices;
                QTest::mouseClick(notice->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
            });
        };
        // The first argument is the result of the change: 1 for a failure here, 0 for a success in
        // the two calls below.
        emit engine->changePasswordFinishedUseWebservice(1, 0, 1, QString());
        QTest::qWait(50);
        QCOMPARE(notices, 0);
        answerNotice("cancelButton");
        emit engine->changePasswordFinishedUseWebservice(0, 0, 1, QString());
        // The count is right straight after the emit, since the emit returns only once the notice
        // has been answered.
        QCOMPARE(notices, 1);
        // Cancelling must not sign out, so the session is still there and the second round can
        // begin from the same state.
        QVERIFY(engine->getLoginObject()->haveLogin());
        answerNotice("confirmButton");
        emit engine->changePasswordFinishedUseWebservice(0, 0, 1, QString());
        QCOMPARE(notices, 2);
        break;
    }
    case WayOut::PushedPasswordNotice: {
        // A second push while the first notice is open opens none.
        emit BridgeConnector::getInstance()->signalLoginInvalidForModifyPassword();
        emit BridgeConnector::getInstance()->signalLoginInvalidForModifyPassword();
        const QList<QWidget *> notices = page->findChildren<QWidget *>(QStringLiteral("pushedPasswordNotice"));
        QCOMPARE(notices.size(), 1);
        QTRY_VERIFY(notices.first()->isVisible());
        QTest::mouseClick(notices.first()->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
        break;
    }
    case WayOut::DeviceSignedOutLogOut:
    case WayOut::DeviceSignedOutResetPassword: {
        emit BridgeConnector::getInstance()->signalLoginInvalidForDeleteDevice();
        QWidget *notice = page->findChild<QWidget *>(QStringLiteral("deviceSignedOutNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        // The button names are easily misread: "cancelButton" is the one that logs out and
        // "confirmButton" the one that resets the password. Both restart the studio, and the last
        // argument tells them apart, "1" against "0".
        const bool logOut = way == WayOut::DeviceSignedOutLogOut;
        QTest::mouseClick(notice->findChild<QPushButton *>(logOut ? QStringLiteral("cancelButton")
                                                                   : QStringLiteral("confirmButton")),
                          Qt::LeftButton);
        break;
    }
    case WayOut::RefreshRefused: {
        // Keeps the good access token and swaps the refresh token for one the service does not
        // know, so the renewal below is refused while the rest of the session stays valid.
        VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
            signInToken, QStringLiteral("never-issued"), QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
        QSignalSpy finished(msgTransManager::getInstance(), &msgTransManager::signal_refreshTokenFinished);
        emit BridgeConnector::getInstance()->signalRefreshAccessTokenWithTokenExpired();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QWidget *prompt = page->findChild<QWidget *>(QStringLiteral("sessionExpiredPrompt"));
        QVERIFY(prompt);
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("rightButton")), Qt::LeftButton);
        break;
    }
    }
    // Counts both endings together, so the wait below finishes for either, and an exit that closed
    // and restarted would show up as 2.
    const auto left = [&messages] {
        return messages.count(QStringLiteral("exit-order: closed")) + messages.count(QStringLiteral("exit-order: restarted"));
    };
    // What the quit would lose is asked first; a forced sign-out asks nothing.
    const bool forced = way == WayOut::ForcedSignOut || way == WayOut::DeviceSignedOutLogOut
                        || way == WayOut::DeviceSignedOutResetPassword || way == WayOut::Termination;
    // One question covers everything that runs: push, upload and recording together still expect
    // 1, not 3. With nothing running, or on a forced way, it is 0.
    const int asks = (recording || pushing || uploading) && !forced ? 1 : 0;
    QTRY_COMPARE_WITH_TIMEOUT(questions.asked, asks, 30000);
    if (answer == ExitQuestions::GiveUp) {
        // Lets events that are already queued run, so an exit that went on in spite of the answer
        // would be seen by the next check.
        QCoreApplication::processEvents();
        QCOMPARE(left(), 0);
        // After giving up, all three kinds of work must be exactly as they were before, whichever
        // of them the row had started.
        QCOMPARE(UploadManager::getInstance()->uploadingCount(), uploading ? 1 : 0);
        QCOMPARE(MainHandleUITestAccess::liveSession(*page)->isPushing(), pushing);
        QCOMPARE(fixture.session()->isRecording(), recording);
        // The sign-out was given up: the next quit only closes.
        questions.answerLaterOnes(ExitQuestions::Quit);
        // The restart choice is not set again here on purpose. If a given-up sign-out left it
        // behind, this quit would restart, and the count of "restarted" two checks below would not
        // be 0.
        page->slot_exitExec();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(QStringLiteral("exit-order: closed")), 1, 30000);
        QCOMPARE(messages.count(QStringLiteral("exit-order: restarted")), 0);
        QCOMPARE(UploadManager::getInstance()->uploadingCount(), 0);
        // The recording may still be closing when the window reports itself closed, so its end is
        // awaited and not read once.
        QTRY_VERIFY_WITH_TIMEOUT(!RecordPageFixture::controller()->getRecordingState(), 30000);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(left(), 1, 30000);
    // Compared again after the exit, because a question that opened later on the way out would
    // have raised the count.
    QCOMPARE(questions.asked, asks);
    // Only the ways that restart leave the loops marked as ended, so the mark is cleared for them
    // alone.
    if (!arguments.isEmpty())
        clearQuitRequest();

    QStringList steps;
    // Rebuilds the order from the log: "exit-order: push" becomes "push", and the page's own
    // message at the start of saving becomes "saved". All other lines are passed over, so further
    // logging does no harm.
    for (const QString &message : messages.messages()) {
        if (message.startsWith(QLatin1String(kExitOrder)))
            steps << message.mid(int(qstrlen(kExitOrder))).trimmed();
        else if (message.startsWith(QLatin1String("QQQQ---saveSourceAndRestartApp--start")))
            steps << QStringLiteral("saved");
    }
    // One comparison covers the order, missing steps and repeated steps. A save that began before
    // the uploads were cancelled would fail here.
    QCOMPARE(steps, order);
    QCOMPARE(UploadManager::getInstance()->uploadingCount(), 0);
    QVERIFY(!RecordPageFixture::controller()->getIsInPushStreamingLogic());
    // A restart deletes the page and a plain close leaves it, so the pointer is null exactly when
    // there are arguments.
    QCOMPARE(page.isNull(), !arguments.isEmpty());
    QVERIFY(!RecordPageFixture::controller()->getRecordingState());
    // Other ways drop the recording, so there is a file to examine just after a termination.
    if (recording && way == WayOut::Termination) {
        // The piece is closed whole: every frame of it decodes.
        QDirIterator pieces(RecordSessionTestAccess::recordPath(*fixture.session()), {QStringLiteral("*_video.mp4")}, QDir::Files,
                            QDirIterator::Subdirectories);
        // Guards the call to next() below, and fails the row if the recording was dropped after
        // all.
        QVERIFY(pieces.hasNext());
        const QString piece = pieces.next();
        const QList<int> frames = RecorderTestKit::frameNumbers(piece);
        QVERIFY2(!frames.isEmpty(), qPrintable(piece));
        QVERIFY2(!frames.contains(-1), qPrintable(piece));
        QVERIFY(RecorderTestKit::probe(piece).ok);
    }
    // A studio that merely closes starts no program, so there is no record to wait for and the
    // session is not checked.
    if (arguments.isEmpty())
        return;
    const FakeHelperRecord record = FakeHelperRecord::waitFor(recordDir, kRestartWord, 20000);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, arguments);
    QVERIFY(!VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin());
}


void TestMainHandleUI::sessionDetailsAreAskedAtStart_data()
{
    // Status 0 means that the service gives its own answer. Otherwise the status and body are
    // scripted, for the user information alone.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("answered") << 0 << QByteArray() << false;
    QTest::newRow("service failure") << 500 << QByteArray(R"({"code":1500,"msg":"user store offline"})") << true;
    // A refused token is no failure to show to the user, so this row expects no prompt, although
    // the request fails just like the one above.
    QTest::newRow("token refused") << 401 << QByteArray(R"({"code":1006,"msg":"expired access token"})") << false;
}

// With a signed-in session the page asks for the user's information and bind
// state once; the answers reach the session, a failure other than a refused
// token is shown.
void TestMainHandleUI::sessionDetailsAreAskedAtStart()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, prompt);

    TempHome home;
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    QVERIFY(service.addAccount(QStringLiteral("details@localhost"), QStringLiteral("details-pass-69")));
    QVERIFY(service.start());
    const ServiceBaseOverride address(service);
    const QJsonObject session = service.post(QStringLiteral("/api/v1/account/login"),
                                             R"({"account":"details@localhost","password":"details-pass-69"})")
                                    .json()
                                    .value(QStringLiteral("data"))
                                    .toObject();
    const QString infoPath = QStringLiteral("/api/v1/account/user/info");
    if (status != 0)
        QVERIFY(service.script(infoPath, status, answer));
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    VyoEngine::LoginObject *login = engine->getLoginObject();
    login->setLoginTokens(session.value(QStringLiteral("accessToken")).toString(),
                          session.value(QStringLiteral("refreshToken")).toString(), QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    // Switched on before the page is built, since the page asks for the details on its own at the
    // start. The guard on the next line runs after the page is gone.
    SettingsDataManager::Instance()->setUseNewWebService(true);
    const auto oldService = qScopeGuard([] { SettingsDataManager::Instance()->setUseNewWebService(false); });

    MainHandleUI page;
    // Attached right after construction. The answer comes over the network and needs the event
    // loop, so it cannot arrive before the spy is there.
    QSignalSpy details(&page, &MainHandleUI::signal_setUserInfoUseWebservice);
    const auto asked = [&service](const QString &path) {
        int count = 0;
        for (const QJsonValue &request : service.requests())
            count += request.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
        return count;
    };
    // Both requests are awaited before the outcome is judged, so a missing prompt later on cannot
    // be due to a request that had not been sent yet.
    QTRY_COMPARE_WITH_TIMEOUT(asked(QStringLiteral("/api/v1/account/bind")), 1, TestSuite::guardMs(10000));
    QTRY_COMPARE_WITH_TIMEOUT(asked(infoPath), 1, TestSuite::guardMs(10000));
    if (status == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(details.count(), 1, TestSuite::guardMs(10000));
        QCOMPARE(engine->getNickName(), session.value(QStringLiteral("userName")).toString());
        // The first argument carries the user id. Both sides are compared as whole 64-bit numbers,
        // whatever number type the JSON value had.
        QCOMPARE(details.at(0).at(0).toULongLong(), session.value(QStringLiteral("userId")).toVariant().toULongLong());
    }
    QWidget *shown = nullptr;
    // An expected prompt ends the wait as soon as it is visible. Where none may come, the full 300
    // ms pass, which keeps these rows short while still giving a wrong prompt time to open.
    const bool appeared = QTest::qWaitFor(
        [&] {
            shown = page.findChild<QWidget *>(QStringLiteral("userInfoFailedPrompt"));
            return shown && shown->isVisible();
        },
        prompt ? TestSuite::guardMs(10000) : 300);
    QCOMPARE(appeared, prompt);
    if (shown)
        shown->close();
    // Checked once more at the end: a failed request must not pass on any details, and a good one
    // must not pass them on twice.
    QCOMPARE(details.count(), status == 0 ? 1 : 0);
    login->clearLoginInfo();
    service.stop();
}

// A new avatar address of the session redraws the user menu's avatar; a
// nick name from the hub replaces the shown name.
void TestMainHandleUI::avatarAndNickNameReachTheUserMenu()
{
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    VyoEngine::SessionUser user;
    user.userId = 777;
    user.nickName = QStringLiteral("Ann");
    engine->setSignedInUser(user);
    const auto signOut = qScopeGuard([engine] { engine->clearSignedInUser(); });
    MainHandleUI page;
    auto *status = page.findChild<UserStatusWidget *>();
    QVERIFY(status);
    // The avatar is compared as a picture, because what matters is the drawing on the screen and
    // not an address stored somewhere.
    const QImage before = status->findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage();
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Ann"));

    engine->setUserInfoUseWebservice(777, QString(), QStringLiteral("Bob"), QStringLiteral("https://cdn.example/b.png"),
                                     QString(), QString(), QString());
    // Grabbed without waiting, so the button has to be redrawn as soon as the session gets the new
    // address.
    const QImage after = status->findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage();
    QVERIFY(after != before);
    // A second grab of the same state must equal the first. This shows that drawing is repeatable,
    // so the difference found above comes from the new address and not from chance.
    QCOMPARE(after, QImage(status->findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage()));

    emit BridgeConnector::getInstance()->signal_updateNickName(QStringLiteral("Cy"));
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Cy"));
}

// The road of a user who asks for the personal account (the personal panel's
// row sends the request; tst_personalpanel drives it): the nickname typed in
// the profile reaches the user menu, and the e-mail "Change" leaves the
// settings for the sign-in library's editor and comes back to the settings'
// profile showing the new address.
void TestMainHandleUI::profileIsChangedFromTheSettings()
{
    TempHome home;
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    const QJsonObject session =
        startSignedIn(service, QStringLiteral("profile@localhost"), QStringLiteral("profile-pass-71"));
    QVERIFY(!session.isEmpty());
    const ServiceBaseOverride address(service);
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    VyoEngine::SessionUser user;
    user.userId = session.value(QStringLiteral("userId")).toVariant().toULongLong();
    user.nickName = session.value(QStringLiteral("userName")).toString();
    // The e-mail is set by hand to the account's address, so the later change to "moved@localhost"
    // starts from a known value.
    user.email = QStringLiteral("profile@localhost");
    engine->setSignedInUser(user);
    engine->getLoginObject()->setLoginTokens(session.value(QStringLiteral("accessToken")).toString(),
                                             session.value(QStringLiteral("refreshToken")).toString(), QString(),
                                             QDateTime::currentDateTimeUtc().addSecs(3600));
    const auto signOut = qScopeGuard([engine] {
        engine->getLoginObject()->clearLoginInfo();
        engine->clearSignedInUser();
    });
    MainHandleUI page;
    auto *status = page.findChild<UserStatusWidget *>();
    QVERIFY(status);

    // Opens the settings through the hub, just as another panel would ask for them, without that
    // panel being present.
    emit BridgeConnector::getInstance()->signalShowPersonInfoInSettings();
    QPointer<NewSettingsDialog> dialog = page.findChild<NewSettingsDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    newUserInfoWidget *profile = dialog->findChild<newUserInfoWidget *>(QStringLiteral("userInfoPage"));
    // The pencil button comes first and Return ends the editing, so the name goes the same way as
    // one typed by a user.
    QTest::mouseClick(profile->findChild<QPushButton *>(QStringLiteral("nickNameEditButton")), Qt::LeftButton);
    auto *nickName = profile->findChild<QLineEdit *>(QStringLiteral("nickNameEdit"));
    nickName->setText(QStringLiteral("Zed"));
    QTest::keyClick(nickName, Qt::Key_Return);
    // The name is awaited in the menu, outside the settings, which shows that it has travelled
    // from the dialog through the session to the page.
    QTRY_COMPARE_WITH_TIMEOUT(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Zed"), TestSuite::guardMs(10000));

    QTest::mouseClick(profile->findChild<QPushButton *>(QStringLiteral("emailChangeButton")), Qt::LeftButton);
    // Waits for the dialog to be deleted and not merely hidden; the QPointer tells the difference.
    // The editor takes its place on the page.
    QTRY_VERIFY(dialog.isNull());
    QPointer<QWidget> editor = page.findChild<QWidget *>(QStringLiteral("setEmailWidget"));
    QVERIFY(editor && editor->isVisible());
    editor->findChild<QLineEdit *>(QStringLiteral("accountFieldEdit"))->setText(QStringLiteral("moved@localhost"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("accountFieldSaveButton")), Qt::LeftButton);
    // The editor goes away by itself once the new address has been accepted. A refused save would
    // leave it open and let this wait run out.
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), TestSuite::guardMs(10000));
    // The first dialog no longer exists, so a new one is looked up. Pointers taken from the old
    // one, such as "profile", must not be used from here on.
    dialog = page.findChild<NewSettingsDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), QStringLiteral("Profile"));
    QCOMPARE(dialog->findChild<newUserInfoWidget *>(QStringLiteral("userInfoPage"))->findChild<QLabel *>(QStringLiteral("emailLabel"))->text(),
             QStringLiteral("moved@localhost"));
    // The label could be right while the session still held the old address, so the engine is
    // asked as well.
    QCOMPARE(engine->getEmail(), QStringLiteral("moved@localhost"));
    dialog->close();
    service.stop();
}

// An avatar chosen in an earlier run is fetched from its address once the
// user information arrives, and the user menu shows it instead of the initial.
void TestMainHandleUI::avatarOfAnEarlierRunIsFetched()
{
    TempHome home;
    LocalServiceProcess service(home.path() + QStringLiteral("/service"));
    const QJsonObject session =
        startSignedIn(service, QStringLiteral("avatar@localhost"), QStringLiteral("avatar-pass-72"));
    QVERIFY(!session.isEmpty());
    const ServiceBaseOverride address(service);
    const QString accessToken = session.value(QStringLiteral("accessToken")).toString();
    // One solid colour makes the later checks simple: whichever pixel is read, it must be blue,
    // however the picture was scaled or cut.
    QImage chosen(64, 64, QImage::Format_RGB32);
    chosen.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(chosen.save(&buffer, "PNG"));
    // Sent straight to the service before the page exists, so the studio has no copy of its own
    // and must fetch the picture.
    QCOMPARE(service.postSignedIn(accessToken, QStringLiteral("/api/v1/account/user/avatar"), png).status, 200);

    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    // Neither a picture nor its address is set for this user, so both have to come from the
    // service's user information.
    VyoEngine::SessionUser user;
    user.userId = session.value(QStringLiteral("userId")).toVariant().toULongLong();
    user.nickName = QStringLiteral("Ava");
    engine->setSignedInUser(user);
    engine->getLoginObject()->setLoginTokens(accessToken, session.value(QStringLiteral("refreshToken")).toString(),
                                             QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    SettingsDataManager::Instance()->setUseNewWebService(true);
    const auto signOut = qScopeGuard([engine] {
        SettingsDataManager::Instance()->setUseNewWebService(false);
        engine->getLoginObject()->clearLoginInfo();
        engine->clearSignedInUser();
    });
    MainHandleUI page;
    auto *status = page.findChild<UserStatusWidget *>();
    QVERIFY(status);
    // Two requests follow each other here, the user information and then the picture, hence the
    // wait on the final result.
    QTRY_VERIFY_WITH_TIMEOUT(!engine->getAvatarPicture().isNull(), TestSuite::guardMs(10000));
    // PNG keeps colours exactly, so the fetched picture must match to the last bit, unlike the
    // drawn button below.
    QCOMPARE(engine->getAvatarPicture().pixel(5, 5), QColor(Qt::blue).rgb());
    const QImage shown = status->findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage();
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    // The button is drawn with scaling and possibly other pixels around, so the centre is given
    // some room: pure blue is 0, 0, 255, and the check accepts blue above 200 with red below 60.
    QVERIFY2(qBlue(centre) > 200 && qRed(centre) < 60, qPrintable(QColor(centre).name()));
    service.stop();
}

// The microphone manager's own tip (no microphone left to switch on) reaches
// the page as its error toast.
void TestMainHandleUI::tipMessageShowsTheErrorToast()
{
    MainHandleUI page;
    page.resize(1280, 720);
    // A child counts as visible only when its parents are shown, so the page is put on the screen
    // before the toast is expected.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    QString none = QStringLiteral("None");
    // An empty list together with the selection "None" leaves no microphone to switch on, which is
    // the state that makes the next call give its tip.
    microphones->setMicrophoneList({});
    microphones->setSelectedDeviceGuid(none);
    microphones->slot_notifyWidVoiceBtnState(mic_normal);

    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), TestSuite::guardMs(5000));
    QCOMPARE(tip->text(), QStringLiteral("No Mic available, please check your device"));
    QCOMPARE(feedbackTipWidgetTestAccess::iconType(*tip), feedbackTipWidget::ICON_ERROR);
    // The toast is a single shared object, so left visible it could satisfy the check of a later
    // test by itself.
    tip->hide();
}

void TestMainHandleUI::addedContentFoldsTheFloatingPane_data()
{
    QTest::addColumn<bool>("paneShown");
    QTest::newRow("floating pane hidden: nothing changes") << false;
    QTest::newRow("floating pane shown: folds, brand button at 140") << true;
}

void TestMainHandleUI::addedContentFoldsTheFloatingPane()
{
    QFETCH(bool, paneShown);
    MainHandleUI page;
    page.resize(1280, 720);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *pane = page.findChild<QWidget *>(QStringLiteral("FloatLeftContainer"));
    auto *brand = page.findChild<QWidget *>(QStringLiteral("brandButton"));
    QVERIFY(pane && brand);
    pane->setVisible(paneShown);
    // Puts the button at a spot that no layout step of this test would choose, so both "left
    // alone" at (5, 5) and "moved" to (0, 140) can be told apart.
    brand->move(5, 5);

    // The ids belong to no scene or channel. The folding has to answer the request itself and not
    // depend on the content being found.
    emit BridgeConnector::getInstance()->signalAddChannelById(QStringLiteral("no-scene"), QStringLiteral("no-channel"));
    QVERIFY(!pane->isVisible());
    // The brand button takes the place of the folded pane, so it shows only when there was a pane
    // to fold. A hidden pane must not bring it up.
    QCOMPARE(brand->isVisible(), paneShown);
    QCOMPARE(brand->pos(), paneShown ? QPoint(0, 140) : QPoint(5, 5));
}

#include "tst_mainhandleui.moc"
