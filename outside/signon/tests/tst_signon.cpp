/*
 * Drives the sign-in window against a local service process and checks its signals, the session in
 * CoreEngine and the accounts stored on disk. Each test starts signed out, with an empty account
 * list and a reset service; most fill in the form through signInThroughForm() and then wait on
 * signal spies. The keyring cases need two processes: keyringIsWaitedFor() puts a keyring program
 * on the session bus and runs keyringSignIn() in a child, which gets its instructions through
 * environment variables, and afterwards asks the keyring what it holds.
 */
#include "BuildPaths.h"
#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "SettingLocalAccount.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "newLoginMainWidget.h"
#include "platform/SecretStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using VyoEngine::CoreEngine;

namespace {

const QString kEmail = QStringLiteral("presenter@localhost");
const QString kPassword = QStringLiteral("pw-Kq81-secret");
const QString kLoginPath = QStringLiteral("/api/v1/account/login");
// An upper limit only: the waiting checks go on as soon as their condition holds.
const int kWaitMs = 20000;

template <typename T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// A question to the test keyring (tests/support/fake_secret_service.py); 0 without an answer.
uint askTestKeyring(const char *method, const QVariantList &arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                       QStringLiteral("/org/ocuvi/FakeKeyring"),
                                                       QStringLiteral("org.ocuvi.FakeKeyring"), QLatin1String(method));
    call.setArguments(arguments);
    // Blocks until the keyring answers or the call fails.
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(call);
    return reply.isValid() ? reply.value() : 0;
}

} // namespace

// Qt Test calls initTestCase() once and init() before each test and each data row. keyringSignIn()
// is listed as a test so that the child process can be told to run it; in a normal run it skips
// itself.
class TestSignon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void passwordSignIn_data();
    void passwordSignIn();
    void signInLinkShowsAMessage_data();
    void signInLinkShowsAMessage();
    void accessTokenSignIn();
    void unrememberedAccountIsToldOnce();
    void keyringIsWaitedFor_data();
    void keyringIsWaitedFor();
    void keyringSignIn();
    void centredByTheFirstScreen();
    void forgetPageAndStayedState();

private:
    void signInThroughForm(newLoginMainWidget &window, const QString &password, bool stay);

    // Declared before m_service, which takes its folder from here and must be gone before that
    // folder is removed.
    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
};

void TestSignon::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // Has to be in place before a test creates a window, whose engine is meant to reach the local
    // service.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service.baseUrl().toString().toUtf8());
}

void TestSignon::init()
{
    CoreEngine::instance()->clearSignedInUser();
    SettingLocalAccount::saveLocalAccount({});
    // Tests count requests and script answers, so neither may carry over from the test or row
    // before.
    QVERIFY(m_service.reset());
}

// Returns right after the click, while the request is still under way; the caller has to wait for
// a signal or a message.
void TestSignon::signInThroughForm(newLoginMainWidget &window, const QString &password, bool stay)
{
    child<QLineEdit>(&window, "loginEmailEdit")->setText(kEmail);
    child<QLineEdit>(&window, "loginPasswordEdit")->setText(password);
    child<QCheckBox>(&window, "loginStayedCheck")->setChecked(stay);
    QTest::mouseClick(child<QPushButton>(&window, "loginButton"), Qt::LeftButton);
}

void TestSignon::passwordSignIn_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("scriptStatus");   // 0: the service answers itself
    QTest::addColumn<QByteArray>("scriptBody");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("right password") << kPassword << 0 << QByteArray() << true;
    QTest::newRow("wrong password") << QStringLiteral("pw-wrong") << 0 << QByteArray() << false;
    // The status says success, but the JSON breaks off after the code, so the answer must count as
    // a failure.
    QTest::newRow("broken answer") << kPassword << 200 << QByteArray("{\"code\":0,") << false;
    // Code 0 alone is not enough: without tokens there is no session to use, so this must fail as
    // well.
    QTest::newRow("answer without tokens") << kPassword << 200
                                           << QByteArray("{\"code\":0,\"msg\":\"ok\",\"data\":{\"userId\":5}}")
                                           << false;
    // Here the HTTP status and the code in the body both say no.
    QTest::newRow("refused") << kPassword << 503 << QByteArray("{\"code\":1500,\"msg\":\"down\"}") << false;
}

void TestSignon::passwordSignIn()
{
    QFETCH(QString, password);
    QFETCH(int, scriptStatus);
    QFETCH(QByteArray, scriptBody);
    QFETCH(bool, succeeds);
    if (scriptStatus != 0)
        QVERIFY(m_service.script(kLoginPath, scriptStatus, scriptBody));

    // Created before the window, so that what is logged during the whole sign-in is searched for
    // the password.
    MessageCapture capture;
    newLoginMainWidget window;
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    QSignalSpy failure(&window, &newLoginMainWidget::sig_LoginFailed);
    signInThroughForm(window, password, true);
    // Counting both signals ends the wait on either outcome; a wait for success alone would run
    // into the time limit in the failing rows.
    QTRY_COMPARE_WITH_TIMEOUT(success.count() + failure.count(), 1, kWaitMs);
    QCOMPARE(success.count(), succeeds ? 1 : 0);

    // The password travels in the request body, never in the address or the log.
    const QJsonArray requests = m_service.requests();
    // One click must send exactly one request.
    QCOMPARE(requests.size(), 1);
    QVERIFY(!requests.at(0).toObject().value(QStringLiteral("query")).toString().contains(password));
    QVERIFY2(!capture.joined().contains(password), qPrintable(capture.joined()));

    QVector<UserAccountInfo> stored;
    SettingLocalAccount::readLocalAccount(stored);
    QCOMPARE(CoreEngine::instance()->getLoginObject()->haveLogin(), succeeds);
    // The list was emptied in init(), so after a failure it must still be empty.
    QCOMPARE(stored.size(), succeeds ? 1 : 0);
    if (!succeeds) {
        QVERIFY(!child<QLabel>(&window, "loginMessageLabel")->text().isEmpty());
        // onLoginFinished() frees the form before it emits sig_LoginFailed, so the button is
        // already usable here.
        QVERIFY(child<QPushButton>(&window, "loginButton")->isEnabled());
        return;
    }
    QCOMPARE(CoreEngine::instance()->getEmail(), kEmail);
    QVERIFY(CoreEngine::instance()->getUserId() > 0);
    QVERIFY(!CoreEngine::instance()->getLoginObject()->getLoginSecret().isEmpty());
    QCOMPARE(stored.first().strAccount, kEmail);
    // Window and engine turn the session's id into a number in the same way, so the stored text
    // must match digit for digit.
    QCOMPARE(stored.first().strUserId, QString::number(CoreEngine::instance()->getUserId()));
    QVERIFY(stored.first().bRememberLoginState);
    // The tokens read back from storage must be those the engine holds, or a later start would
    // restore a different session.
    QCOMPARE(stored.first().strAccessToken, CoreEngine::instance()->getLoginObject()->getLoginAccessToken());
    QCOMPARE(stored.first().strRefreshToken, CoreEngine::instance()->getLoginObject()->getLoginRefreshToken());
    QVERIFY(child<QLineEdit>(&window, "loginPasswordEdit")->text().isEmpty());

    // Tokens go to the secret store, never into the account file.
    QFile file(SettingLocalAccount::accountFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // An empty token would fail here too, because every byte array contains the empty one; the
    // check thus also proves that there is a token.
    QVERIFY(!content.contains(stored.first().strAccessToken.toUtf8()));
    QVERIFY(!content.contains(stored.first().strRefreshToken.toUtf8()));
}

void TestSignon::signInLinkShowsAMessage_data()
{
    QTest::addColumn<QString>("link");
    // The right scheme and a token still do not sign in; the window answers with a message.
    QTest::newRow("scheme text with token") << QStringLiteral("ocuvi://login?token=tok-SECRET-1");
    QTest::newRow("foreign scheme") << QStringLiteral("https://x.example/?token=tok-SECRET-1");
    QTest::newRow("empty") << QString();
    // The query has an item, but it is called t, so the link counts as one without a token.
    QTest::newRow("no token") << QStringLiteral("ocuvi://login?t=log");
}

void TestSignon::signInLinkShowsAMessage()
{
    QFETCH(QString, link);
    MessageCapture capture;
    newLoginMainWidget window;
    // Leaves the sign-in page first, so that index 0 below proves that the link brought it back.
    window.openForgetWidget();
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    QSignalSpy failure(&window, &newLoginMainWidget::sig_LoginFailed);
    window.loginMgrInstance(link);
    // Gives queued work a chance to run before the signals are counted as zero.
    QCoreApplication::processEvents();

    QCOMPARE(success.count() + failure.count(), 0);
    QCOMPARE(child<QStackedWidget>(&window, "loginPages")->currentIndex(), 0);
    QVERIFY(!child<QLabel>(&window, "loginMessageLabel")->text().isEmpty());
    // The tokens in the rows contain this word, so one search covers the message here and the log
    // below.
    QVERIFY(!child<QLabel>(&window, "loginMessageLabel")->text().contains(QLatin1String("SECRET")));
    QVERIFY2(!capture.joined().contains(QLatin1String("SECRET")), qPrintable(capture.joined()));
    QVERIFY(m_service.requests().isEmpty());
}

void TestSignon::accessTokenSignIn()
{
    newLoginMainWidget window;
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    QSignalSpy failure(&window, &newLoginMainWidget::sig_LoginFailed);
    // init() emptied the account list, so this first call must fail, and does so before it
    // returns; no wait is needed.
    window.loginUseAccessToken();
    QCOMPARE(failure.count(), 1);
    QVERIFY(!CoreEngine::instance()->getLoginObject()->haveLogin());

    signInThroughForm(window, kPassword, true);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
    const quint64 userId = CoreEngine::instance()->getUserId();
    const QString access = CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    // Wipes the session in memory, so the id and token compared below can only come from the
    // stored account.
    CoreEngine::instance()->clearSignedInUser();

    window.loginUseAccessToken();
    // The second success is likewise emitted inside the call; the first came from the form.
    QCOMPARE(success.count(), 2);
    QCOMPARE(CoreEngine::instance()->getUserId(), userId);
    QCOMPARE(CoreEngine::instance()->getLoginObject()->getLoginAccessToken(), access);
}

// An account that cannot be kept is said once, in the window and the log,
// before the window reports the sign-in.
void TestSignon::unrememberedAccountIsToldOnce()
{
    // A data folder that cannot be made: the account file cannot be written.
    QTemporaryDir elsewhere;
    // A plain file takes the name that the data folder needs, so the folder cannot be created.
    QFile blocker(elsewhere.filePath(QStringLiteral("Ocuvi")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(elsewhere.path()));
    // Puts the old path back even when a failed check leaves the test early; otherwise later tests
    // would write to the blocked folder.
    const auto restore = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
    MessageCapture capture;
    newLoginMainWidget window;
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    auto *message = child<QLabel>(&window, "loginMessageLabel");

    signInThroughForm(window, kPassword, true);
    QTRY_VERIFY_WITH_TIMEOUT(message->text().contains(QLatin1String("cannot be remembered")), kWaitMs);
    // The window holds its signal back for 3000 ms while the notice stands, which leaves time to
    // see the message before any success.
    QCOMPARE(success.count(), 0);
    QVERIFY(capture.joined().contains(QLatin1String("the account could not be stored")));
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);

    // The same window on purpose: it remembers that the notice was given and now goes straight to
    // success with an empty message, although the account still cannot be stored.
    signInThroughForm(window, kPassword, true);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 2, kWaitMs);
    QVERIFY(message->text().isEmpty());
}

void TestSignon::keyringIsWaitedFor_data()
{
    QTest::addColumn<QString>("keyring");   // the program on the session bus
    QTest::addColumn<QString>("answer");    // what the user does while the keyring waits
    QTest::addColumn<bool>("stay");         // "Stay signed in"
    // The words stand for the paths of onRemembered(): "remembered" goes on without a notice,
    // "told" shows it in the window for its full time, and "at once" passes it on through
    // notRememberedNotice().
    QTest::addColumn<QString>("outcome");   // remembered, told (then signed in), at once (told by the studio)
    QTest::addColumn<uint>("stored");       // items the keyring holds afterwards
    QTest::addColumn<uint>("prompts");      // questions the keyring put to the user; -1: not counted

    const QString fake = QStringLiteral("tests/support/fake_secret_service.py");
    const QString silent = QStringLiteral("tests/support/silent_keyring.py");
    // The largest uint, which no real count reaches, marks the row whose keyring is not asked for
    // its counts.
    const uint uncounted = uint(-1);
    QTest::newRow("the keyring answers at once") << fake + " --ready" << "" << true << "remembered" << 1u << 0u;
    // One prompt, answered by the child, and one stored item.
    QTest::newRow("its first-use prompt is answered late")
        << fake + " --prompt" << "answer prompt" << true << "remembered" << 1u << 1u;
    QTest::newRow("its first-use prompt is refused") << fake + " --prompt" << "refuse prompt" << true << "at once"
                                                     << 0u << 1u;
    // Without the tick nothing goes to the keyring, so there is neither an item nor a prompt, and
    // no notice is due either.
    QTest::newRow("not staying signed in asks nothing") << fake + " --prompt" << "" << false << "remembered" << 0u
                                                        << 0u;
    // An error has the same outcome as the user's refusal, but without a prompt having been shown.
    QTest::newRow("the keyring answers with an error") << fake + " --failing" << "" << true << "at once" << 0u
                                                       << 0u;
    // The prompt is shown but left open; the child presses the window's own button instead.
    QTest::newRow("the user goes on without it") << fake + " --prompt" << "go on" << true << "told" << 0u << 1u;
    // Nobody answers and no button is pressed, so the store has to give up by itself for the
    // sign-in to finish.
    QTest::newRow("the keyring never answers") << silent << "" << true << "told" << 0u << uncounted;
}

// The desktop's keyring on the test's own session bus, and the sign-in in a
// process of its own: the store decides once per run whether the keyring is
// used.
void TestSignon::keyringIsWaitedFor()
{
    QFETCH(QString, keyring);
    QFETCH(QString, answer);
    QFETCH(bool, stay);
    QFETCH(QString, outcome);
    QFETCH(uint, stored);
    QFETCH(uint, prompts);

    QProcess service;
    const QStringList words = keyring.split(QLatin1Char(' '));
    // The first word is the script's path in the source tree, the rest are its arguments:
    // "fake_secret_service.py --prompt" becomes the script and one option.
    service.start(QStringLiteral("/usr/bin/python3"), QStringList{BuildPaths::source(words.first())} + words.mid(1));
    // Stops the keyring on each way out of the test, so that the next row can register its own
    // program under the same bus name.
    const auto end = qScopeGuard([&service] {
        service.terminate();
        service.waitForFinished();
    });
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // The child must not start before the name is taken, or it would find no keyring on the bus.
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")), kWaitMs);

    // The child is a separate process and knows nothing of this row's data, so the answer, the
    // tick and the expected outcome travel as environment variables.
    const QString output = TestSuite::runInChild("TestSignon", "keyringSignIn",
                                                 {QStringLiteral("OCUVI_SECRET_STORE="),
                                                  QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"),
                                                  QStringLiteral("OCUVI_TEST_KEYRING_ANSWER=") + answer,
                                                  QStringLiteral("OCUVI_TEST_KEYRING_STAY=")
                                                      + (stay ? QStringLiteral("1") : QStringLiteral("0")),
                                                  QStringLiteral("OCUVI_TEST_KEYRING_OUTCOME=") + outcome});
    QVERIFY_CHILD(output);
    if (prompts == uint(-1))
        return;
    // Asked after the child has ended, so this counts what the keyring itself still holds.
    QCOMPARE(askTestKeyring("ItemCount"), stored);
    QCOMPARE(askTestKeyring("PromptsShown"), prompts);
}

// The child of keyringIsWaitedFor: signs in while the keyring decides; the
// window keeps working meanwhile.
void TestSignon::keyringSignIn()
{
    // In a normal run there is neither a keyring program nor a set of instructions, so the test
    // has nothing to check.
    if (!TestSuite::inChild())
        QSKIP("run by keyringIsWaitedFor");
    const QString answer = qEnvironmentVariable("OCUVI_TEST_KEYRING_ANSWER");
    const QString outcome = qEnvironmentVariable("OCUVI_TEST_KEYRING_OUTCOME");
    newLoginMainWidget window;
    // Must be shown: isVisible() of the button below stays false in a window that is not on
    // screen.
    window.show();
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    auto *message = child<QLabel>(&window, "loginMessageLabel");
    auto *goOn = child<QPushButton>(&window, "loginWithoutKeyringButton");

    signInThroughForm(window, kPassword, qEnvironmentVariable("OCUVI_TEST_KEYRING_STAY") == QLatin1String("1"));
    if (!answer.isEmpty()) {
        // The prompt waits for the user; the window goes on meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(askTestKeyring("WaitingPrompts"), 1u, kWaitMs);
        QVERIFY(message->text().contains(QLatin1String("desktop keyring")));
        // The button appears about 1000 ms after the saving began, while the prompt is still open;
        // until then the wait looks like an ordinary save.
        QTRY_VERIFY_WITH_TIMEOUT(goOn->isVisible(), kWaitMs);
        QCOMPARE(success.count(), 0);
        // "go on" leaves the prompt open and presses the button. The other two words answer the
        // prompt through the keyring, with true standing for a refusal.
        if (answer == QLatin1String("go on"))
            QTest::mouseClick(goOn, Qt::LeftButton);
        else
            QCOMPARE(askTestKeyring("AnswerPrompts", {answer == QLatin1String("refuse prompt")}), 1u);
    }
    // Signed in either way; an account that cannot be remembered is said
    // first, or, after the keyring's own refusal, at once for the studio to say.
    if (outcome == QLatin1String("told")) {
        QTRY_VERIFY_WITH_TIMEOUT(message->text().contains(QLatin1String("cannot be remembered")), kWaitMs);
        // The notice must come before the signal; the window waits 3000 ms between the two.
        QCOMPARE(success.count(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
    // The notice is kept for the caller only after a refusal. In the "told" rows the window has
    // already shown it, so the text stays empty.
    QCOMPARE(window.notRememberedNotice().contains(QLatin1String("cannot be remembered")),
             outcome == QLatin1String("at once"));
    QCOMPARE(SecretStore::instance()->keyringRefused(), outcome == QLatin1String("at once"));
    QVERIFY(goOn->isHidden());
    QVERIFY(CoreEngine::instance()->getLoginObject()->haveLogin());
    // True after a refusal as well as after silence, which is why remember() asks about the
    // refusal first.
    QCOMPARE(SecretStore::instance()->keyringUnanswered(), outcome != QLatin1String("remembered"));
    // The session keeps the account's tokens whatever the keyring did.
    QVector<UserAccountInfo> stored;
    SettingLocalAccount::readLocalAccount(stored);
    QCOMPARE(stored.size(), 1);
    const bool kept = qEnvironmentVariable("OCUVI_TEST_KEYRING_STAY") == QLatin1String("1");
    // The account is listed with or without the tick, but its refresh token is there only if the
    // user chose to stay signed in.
    QCOMPARE(stored.first().strRefreshToken.isEmpty(), !kept);
}

void TestSignon::centredByTheFirstScreen()
{
    newLoginMainWidget window;
    const QRect first = QGuiApplication::screens().first()->geometry();
    // The constructor alone places the window; it is never shown in this test.
    QCOMPARE(window.pos(), QPoint((first.width() - window.width()) / 2, (first.height() - window.height()) / 2));
    QVERIFY(!window.isVisible());
}

void TestSignon::forgetPageAndStayedState()
{
    newLoginMainWidget window;
    auto *pages = child<QStackedWidget>(&window, "loginPages");
    window.openForgetWidget();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("loginForgetPage"));
    // Goes back by the page's own button, so its connection to showSignInPage() is tested too.
    QTest::mouseClick(child<QPushButton>(&window, "loginBackButton"), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 0);

    window.updateStayedState(true);
    QVERIFY(window.getAutoLoginState());
    window.updateStayedState(false);
    QVERIFY(!window.getAutoLoginState());

    window.firstTimeRunningOcuvi(true);
    // isHidden() tells whether the label itself is hidden; isVisible() would be false in any case,
    // since the window is not shown.
    QVERIFY(!child<QLabel>(&window, "loginWelcomeLabel")->isHidden());
}

OCUVI_TEST_CLASS(TestSignon)
OCUVI_TEST_SUITE_MAIN()
#include "tst_signon.moc"
