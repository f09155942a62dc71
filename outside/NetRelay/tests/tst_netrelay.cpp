/*
 * Drives the web client against a real local service process and checks the values of its signals,
 * the requests the service recorded and the captured log. A shared table of service behaviours,
 * built by addScriptRows() and put in place by applyScript(), is run against many calls; signed-in
 * calls go through prepareSignedIn() and answerOnce(). The session lives in one CoreEngine
 * instance and the service in one process, so init() clears both before each row. Later tests
 * cover token renewal, downloads and cancelling, where the number of signals matters as much as
 * their content.
 */
#include "CommonWebProxy.h"
#include "CoreEngine.h"
#include "DownloadFileTask.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "SettingLocalAccount.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"
#include "WebProxyHelper.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>

using VyoEngine::CoreEngine;
using VyoEngine::WebProxyEngine;

// The idle time after which the engine gives a request up.
class WebProxyEngineTestAccess
{
public:
    // Lets timeoutFromEnvironment() compare the setting directly, so no row has to wait for a real
    // time-out.
    static int requestTimeout(const WebProxyEngine &engine) { return engine.m_timeoutMs; }
};

namespace {

const QString kEmail = QStringLiteral("presenter@localhost");
const QString kPassword = QStringLiteral("s3cret pass");
const QString kAppVersion = QStringLiteral("3.3.1.17");
const QString kRefreshPath = QStringLiteral("/api/v1/account/token/refresh");
const QString kUpgradePath = QStringLiteral("/api/v1/app/upgrade");
const QString kLoginPath = QStringLiteral("/api/v1/account/login");
const QString kMirrorCodePath = QStringLiteral("/api/v1/mirror/code");
const QString kUserInfoPath = QStringLiteral("/api/v1/account/user/info");
const QString kBindPath = QStringLiteral("/api/v1/account/bind");
const QString kWebLaunchPath = QStringLiteral("/api/v1/account/weblaunch/check");
const QString kLogOutPath = QStringLiteral("/api/v1/account/logout");
const QString kOtherEmail = QStringLiteral("guest@localhost");
// Qt's network errors are not negative, so this mark cannot be taken for a real one. It serves a
// dropped connection, where the exact error is left open.
const int kAnyError = -1;      // any non-zero network error
// Far below the 5000 ms delay of the "no answer" row, so the client gives up long before the
// service replies.
const int kShortTimeoutMs = 300;
const int kWaitMs = 20000;

// A time-out of 0 leaves the engine with its own setting; a positive value replaces it.
std::unique_ptr<WebProxyEngine> newEngine(int timeoutMs = 0)
{
    // The unique_ptr owns the engine, which ends with the test. Spies are declared after it and so
    // are destroyed first.
    std::unique_ptr<WebProxyEngine> engine(WebProxyEngine::createInstance(nullptr));
    if (timeoutMs > 0)
        engine->setRequestTimeout(timeoutMs);
    return engine;
}

QJsonObject headersOf(const QJsonValue &request)
{
    // A value of another JSON type turns into an empty object, so a missing header reads as an
    // empty string and does not crash.
    return request.toObject().value(QStringLiteral("headers")).toObject();
}

} // namespace

class TestNetRelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refreshToken_data();
    void refreshToken();
    void login_data();
    void login();
    void mirrorCode_data();
    void mirrorCode();
    void upgradeList_data();
    void upgradeList();
    void unusableBaseAddress_data();
    void unusableBaseAddress();
    void requestsCarryTheSessionHeaders();
    void timeoutFromEnvironment_data();
    void timeoutFromEnvironment();
    void userBasicInfo_data();
    void userBasicInfo();
    void bindInfo_data();
    void bindInfo();
    void webLaunchCheck_data();
    void webLaunchCheck();
    void webLaunchOfAnotherAuthor_data();
    void webLaunchOfAnotherAuthor();
    void logOut_data();
    void logOut();
    void returnCodeTexts_data();
    void returnCodeTexts();
    void sessionTakesOverUserAndTokens();
    void teamFoldersAndStorage();
    void tokenAndMessageRequests_data();
    void tokenAndMessageRequests();
    void teamDetailAndUnbinding();
    void downloadsToMemoryOrFile_data();
    void downloadsToMemoryOrFile();
    void cancelledDownloadsEndOnce_data();
    void cancelledDownloadsEndOnce();
    void mediaLibraryRequests();
    void abortEndsRunningDownloads_data();
    void abortEndsRunningDownloads();
    void refusedTokenIsRenewedOnce_data();
    void refusedTokenIsRenewedOnce();
    void concurrentRefusalsShareOneRenewal();

private:
    struct SignIn
    {
        QString accessToken;
        QString refreshToken;
        // Decimal text rather than a number, because the user information signal is compared as a
        // string.
        QString userId;
        QString studioAccountId;
    };

    void addScriptColumns();
    void addScriptRows();
    void addSignedInRows();
    void applyScript();
    QString freshRefreshToken();
    SignIn signInAt(const QString &email, const QString &password);
    SignIn signInSession();
    struct Answer
    {
        QList<QVariant> args;
        // Derived from what the row expects, not from the arguments received; see answerOnce().
        bool success = false;
    };
    SignIn prepareSignedIn(std::unique_ptr<WebProxyEngine> *engine);
    Answer answerOnce(QSignalSpy *spy, const MessageCapture &capture, const QStringList &tokens);
    int requestCount(const QString &path);

    // m_service is initialised from this member's data directory, so the order of the two
    // declarations matters.
    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
    QString m_baseUrl;
};

void TestNetRelay::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The version shows up in the device header, in the upgrade query and as the answer when no
    // update exists; the tests compare all three with this value.
    QCoreApplication::setApplicationVersion(kAppVersion);
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    // The second account exists for the web-launch test, which needs a token that belongs to
    // someone else. Both accounts are added before the service starts.
    QVERIFY2(m_service.addAccount(kOtherEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // Kept so that init() can put the address back after a test has changed or removed the
    // variable.
    m_baseUrl = m_service.baseUrl().toString();
    // The session header test expects this language in each recorded request.
    VyoSettings::instance()->setSettings(QStringLiteral("language"), QStringLiteral("en"));
}

void TestNetRelay::init()
{
    qputenv("OCUVI_SERVICE_BASE_URL", m_baseUrl.toUtf8());
    CoreEngine::instance()->clearSignedInUser();
    QVERIFY(m_service.reset());
    // A list left by the "update listed" row would turn a later "no update" into an update.
    QFile::remove(m_service.dataDir() + QStringLiteral("/upgrade.json"));
}

// Every call is tried against the same set of service behaviours.
void TestNetRelay::addScriptColumns()
{
    // False leaves the real service to answer, and the next four columns are then unused.
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<int>("scriptStatus");
    QTest::addColumn<QByteArray>("scriptBody");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("drop");
    // 0 keeps the engine's own time-out.
    QTest::addColumn<int>("timeoutMs");
    // From here on the columns hold what the client must report, not what the service does. Rows
    // are streamed by position, so a new column needs a value in each row, including those added
    // by the tests themselves.
    QTest::addColumn<int>("networkError");
    QTest::addColumn<int>("returnCode");
    QTest::addColumn<int>("httpStatus");
}

void TestNetRelay::addScriptRows()
{
    // Both numbers are expected: Qt turns the 500 into a network error, and the body's code must
    // still be read.
    QTest::newRow("HTTP error with service code")
        << true << 500 << QByteArray("{\"code\":1500,\"msg\":\"boom\"}") << 0 << false << 0
        << int(QNetworkReply::InternalServerError) << 1500 << 500;
    // A body that is no JSON gives return code -1, while the HTTP status is still reported.
    QTest::newRow("HTTP error, HTML body") << true << 502 << QByteArray("<html>bad gateway</html>") << 0 << false << 0
                                           << int(QNetworkReply::UnknownServerError) << -1 << 502;
    QTest::newRow("bad JSON") << true << 200 << QByteArray("{\"code\":0,") << 0 << false << 0 << 0 << -1 << 200;
    QTest::newRow("not an object") << true << 200 << QByteArray("[0]") << 0 << false << 0 << 0 << -1 << 200;
    // Code 0 alone is no success: without the keys a call needs, the answer counts as unreadable,
    // -1. The sign-out needs no keys and handles this row by itself.
    QTest::newRow("missing keys") << true << 200 << QByteArray("{\"code\":0,\"msg\":\"ok\",\"data\":{\"x\":\"\"}}") << 0
                                  << false << 0 << 0 << -1 << 200;
    // The reverse of the first row: no network error at all, and the failure shows only in the
    // body's code.
    QTest::newRow("refused in a 200") << true << 200 << QByteArray("{\"code\":1007,\"msg\":\"no\"}") << 0 << false << 0
                                      << 0 << 1007 << 200;
    // The answer takes 5000 ms and the client gives up after 300, so no HTTP status exists and 0
    // is expected.
    QTest::newRow("no answer") << true << 200 << QByteArray("{}") << 5000 << false << kShortTimeoutMs
                               << int(QNetworkReply::TimeoutError) << -1 << 0;
    QTest::newRow("connection dropped") << true << 200 << QByteArray() << 0 << true << 0 << kAnyError << -1 << 0;
}

// "times" 0: the scripted answer holds for the client's own retries too.
void TestNetRelay::applyScript()
{
    // QFETCH looks the column up by name in the running row, so it works in a helper as well as in
    // the test itself.
    QFETCH(bool, scripted);
    QFETCH(int, scriptStatus);
    QFETCH(QByteArray, scriptBody);
    QFETCH(int, delayMs);
    QFETCH(bool, drop);
    if (!scripted)
        return;
    // The route follows from the name of the running test function. A renamed test, or a new one
    // that uses these rows, must be entered here; an unknown name falls through to the upgrade
    // route and would script the wrong call.
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString path = function == QLatin1String("refreshToken")     ? kRefreshPath
                         : function == QLatin1String("login")          ? kLoginPath
                         : function == QLatin1String("mirrorCode")     ? kMirrorCodePath
                         : function == QLatin1String("userBasicInfo")  ? kUserInfoPath
                         : function == QLatin1String("bindInfo")       ? kBindPath
                         : function == QLatin1String("webLaunchCheck") ? kWebLaunchPath
                         : function == QLatin1String("logOut")         ? kLogOutPath
                                                                       : kUpgradePath;
    QVERIFY(m_service.script(path, scriptStatus, scriptBody, delayMs, 0, drop));
}

QString TestNetRelay::freshRefreshToken()
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("account"), kEmail},
                                                      {QStringLiteral("password"), kPassword}})
                                .toJson(QJsonDocument::Compact);
    // Goes straight to the service, past the client under test. A failed login ends in an empty
    // string, which the caller has to check.
    const LocalServiceProcess::Reply reply = m_service.post(QStringLiteral("/api/v1/account/login"), body);
    return reply.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("refreshToken")).toString();
}

void TestNetRelay::refreshToken_data()
{
    addScriptColumns();
    QTest::newRow("success") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    // Nothing is scripted: the service itself must refuse the token with a 401 and code 1012.
    QTest::newRow("unknown token") << false << 0 << QByteArray() << 0 << false << 0
                                   << int(QNetworkReply::AuthenticationRequiredError) << 1012 << 401;
    addScriptRows();
}

void TestNetRelay::refreshToken()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, networkError);
    QFETCH(int, returnCode);
    QFETCH(int, httpStatus);
    applyScript();
    // The test tells its rows apart by their tag, so renaming the "success" row changes what is
    // sent. Scripted rows answer alike for a real and an invented token.
    const bool realToken = QByteArray(QTest::currentDataTag()) == "success";
    const QString token = realToken ? freshRefreshToken() : QStringLiteral("not-a-token");
    QVERIFY(!token.isEmpty());

    auto engine = newEngine(timeoutMs);
    // The spy is connected only after the request. This relies on the answer coming through the
    // event loop, never from within the call.
    QVERIFY(engine->requestGetAccessTokenByRefreshToken(token));
    QSignalSpy spy(engine.get(), &WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken);
    QVERIFY(spy.wait(kWaitMs));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();

    // kAnyError asks only for a non-zero value; other rows name the exact error.
    if (networkError == kAnyError)
        QVERIFY(args.at(0).toInt() != 0);
    else
        QCOMPARE(args.at(0).toInt(), networkError);
    QCOMPARE(args.at(1).toInt(), returnCode);
    QCOMPARE(args.at(2).toInt(), httpStatus);
    const bool success = networkError == 0 && returnCode == 0;
    // These three checks hold in both directions: the error text is empty exactly on success, and
    // the two tokens are empty exactly on failure.
    QCOMPARE(args.at(3).toString().isEmpty(), success);
    QCOMPARE(args.at(4).toString().isEmpty(), !success);
    QCOMPARE(args.at(5).toString().isEmpty(), !success);
    if (success) {
        // A renewal also replaces the refresh token, so a client that kept the old one would fail
        // at its next renewal.
        QVERIFY(args.at(5).toString() != token);
        // Parsing doubles as a format check: an unreadable text gives an invalid date, which is
        // not later than now.
        QVERIFY(QDateTime::fromString(args.at(6).toString(), Qt::ISODateWithMs) > QDateTime::currentDateTimeUtc());
        QVERIFY(args.at(7).toInt() > 0);
    }
}

void TestNetRelay::login_data()
{
    addScriptColumns();
    QTest::newRow("success") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    QTest::newRow("wrong password") << false << 0 << QByteArray() << 0 << false << 0
                                    << int(QNetworkReply::AuthenticationRequiredError) << 1001 << 401;
    addScriptRows();
}

void TestNetRelay::login()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, networkError);
    QFETCH(int, returnCode);
    QFETCH(int, httpStatus);
    applyScript();
    // The wrong password is a distinctive text, so finding it in the log could not be a
    // coincidence.
    const QString password = QByteArray(QTest::currentDataTag()) == "wrong password" ? QStringLiteral("pw-wrong-1")
                                                                                      : kPassword;
    // Starts before the request so that the lines written while it is sent are captured too.
    MessageCapture capture;
    auto engine = newEngine(timeoutMs);
    QVERIFY(engine->requestLogin(kEmail, password));
    QSignalSpy spy(engine.get(), &WebProxyEngine::requestLoginFinished);
    QVERIFY(spy.wait(kWaitMs));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();

    if (networkError == kAnyError)
        QVERIFY(args.at(0).toInt() != 0);
    else
        QCOMPARE(args.at(0).toInt(), networkError);
    QCOMPARE(args.at(1).toInt(), returnCode);
    QCOMPARE(args.at(2).toInt(), httpStatus);
    const bool success = networkError == 0 && returnCode == 0;
    QCOMPARE(args.at(3).toString().isEmpty(), success);
    const QVariantMap session = args.at(4).toMap();
    // A failed login must not hand out a partly filled session.
    QCOMPARE(session.isEmpty(), !success);
    if (success) {
        QVERIFY(!session.value(QStringLiteral("accessToken")).toString().isEmpty());
        QVERIFY(!session.value(QStringLiteral("refreshToken")).toString().isEmpty());
        QCOMPARE(session.value(QStringLiteral("email")).toString(), kEmail);
        QVERIFY(session.value(QStringLiteral("userId")).toDouble() > 0);
    }
    // The password goes in the body only: never into the address or the log.
    const QJsonArray recorded = m_service.requests();
    // Without this check the loop below would pass on an empty list and prove nothing.
    QVERIFY(!recorded.isEmpty());
    for (const QJsonValue &request : recorded)
        QCOMPARE(request.toObject().value(QStringLiteral("query")).toString(), QString());
    QVERIFY(!capture.joined().contains(password));
}

void TestNetRelay::mirrorCode_data()
{
    addScriptColumns();
    QTest::newRow("success") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    // An empty clientUuid is sent, which the service refuses with a 400 and code 1000. The network
    // error and status columns of these rows are not compared, since this signal carries one text.
    QTest::newRow("no machine id") << false << 0 << QByteArray() << 0 << false << 0
                                   << int(QNetworkReply::ProtocolInvalidOperationError) << 1000 << 400;
    addScriptRows();
}

// The reply is JSON text with "data" only on success.
void TestNetRelay::mirrorCode()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, returnCode);
    applyScript();
    const bool noMachineId = QByteArray(QTest::currentDataTag()) == "no machine id";
    auto engine = newEngine(timeoutMs);
    QVERIFY(engine->requestMirrorCode({{QStringLiteral("clientUuid"), noMachineId ? QString() : QStringLiteral("m-1")},
                                       {QStringLiteral("clientData"), QStringLiteral("192.0.2.7")}}));
    QSignalSpy spy(engine.get(), &WebProxyEngine::sigMirrorCode);
    QVERIFY(spy.wait(kWaitMs));
    QCOMPARE(spy.count(), 1);
    // The answer is a single JSON string, so the code and the data have to be parsed out of it.
    const QJsonObject reply = QJsonDocument::fromJson(spy.takeFirst().at(0).toString().toUtf8()).object();

    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), returnCode);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Undefined means that the key is absent; a null or an empty object under "data" would fail
    // here.
    QCOMPARE(data.isUndefined(), returnCode != 0);
    if (returnCode == 0) {
        const QString code = data.toObject().value(QStringLiteral("screenCode")).toString();
        // Six characters with a value of at least 100000 rule out a leading zero. Text that is no
        // number would convert to 0 and fail as well.
        QCOMPARE(code.size(), 6);
        QVERIFY(code.toInt() >= 100000);
    }
}

void TestNetRelay::upgradeList_data()
{
    addScriptColumns();
    // This row and the next expect the same codes; the tag decides whether upgradeList() puts a
    // file in place.
    QTest::newRow("no update") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    QTest::newRow("update listed") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    addScriptRows();
}

void TestNetRelay::upgradeList()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, networkError);
    QFETCH(int, returnCode);
    applyScript();
    const bool listed = QByteArray(QTest::currentDataTag()) == "update listed";
    if (listed) {
        QFile file(m_service.dataDir() + QStringLiteral("/upgrade.json"));
        // The file object closes at the end of this block, so the text is on disk before the
        // request goes out. The service is already running and must pick the file up then.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"version\":\"3.4.0.0\",\"url\":\"https://updates.example/o.tar\",\"info\":\"notes\","
                   "\"lowestVersion\":\"3.3.2.0\"}");
    }

    auto engine = newEngine(timeoutMs);
    QVERIFY(engine->requestUpgradeList());
    QSignalSpy spy(engine.get(), &WebProxyEngine::requestUpgradeFinished);
    QVERIFY(spy.wait(kWaitMs));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();

    const bool success = networkError == 0 && returnCode == 0;
    // The first argument is the error text; version, address, notes and lowest version follow it.
    QCOMPARE(args.at(0).toString().isEmpty(), success);
    if (!success) {
        QVERIFY(args.at(1).toString().isEmpty());
        QVERIFY(args.at(2).toString().isEmpty());
        return;
    }
    QCOMPARE(args.at(1).toString(), listed ? QStringLiteral("3.4.0.0") : kAppVersion);
    QCOMPARE(args.at(2).toString(), listed ? QStringLiteral("https://updates.example/o.tar") : QString());
    QCOMPARE(args.at(3).toString(), listed ? QStringLiteral("notes") : QString());
    QCOMPARE(args.at(4).toString(), listed ? QStringLiteral("3.3.2.0") : QString());
}

void TestNetRelay::unusableBaseAddress_data()
{
    // "sent" is what the request functions must return: false when the address is rejected before
    // anything goes out.
    QTest::addColumn<QByteArray>("baseUrl");   // empty: unset
    QTest::addColumn<bool>("sent");

    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("malformed") << QByteArray("http//no host here") << false;
    // Plain http is turned down for a remote host but accepted for the loopback address two rows
    // below.
    QTest::newRow("plain http to a remote host") << QByteArray("http://service.example") << false;
    QTest::newRow("not http") << QByteArray("ftp://127.0.0.1/") << false;
    // The address itself is usable, so the calls return true; the failure comes later, when the
    // connection finds no listener.
    QTest::newRow("nobody listening") << QByteArray("http://127.0.0.1:1") << true;
}

void TestNetRelay::unusableBaseAddress()
{
    QFETCH(QByteArray, baseUrl);
    QFETCH(bool, sent);
    // An empty variable and an absent one are different things, so the row removes it. init()
    // restores the address for the next test.
    if (baseUrl.isEmpty())
        qunsetenv("OCUVI_SERVICE_BASE_URL");
    else
        qputenv("OCUVI_SERVICE_BASE_URL", baseUrl);

    auto engine = newEngine();
    QCOMPARE(engine->requestGetAccessTokenByRefreshToken(QStringLiteral("some-token")), sent);
    QCOMPARE(engine->requestUpgradeList(), sent);
    // The web page's token goes to the configured service or nowhere.
    QCOMPARE(engine->requestIsSameAuthorForWebLaunchToken(QStringLiteral("page-token"), QString()), sent);
    // Connected after the calls: the answers still arrive.
    QSignalSpy refreshSpy(engine.get(), &WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken);
    QSignalSpy upgradeSpy(engine.get(), &WebProxyEngine::requestUpgradeFinished);
    QSignalSpy webLaunchSpy(engine.get(), &WebProxyEngine::signalIsSameAuthorByWebLaunchToken);
    // A rejected address must still produce one signal per call, so a caller waiting for the
    // answer is not left hanging.
    QTRY_VERIFY_WITH_TIMEOUT(refreshSpy.count() == 1 && upgradeSpy.count() == 1 && webLaunchSpy.count() == 1, 5000);
    // A request that could not be made must not claim the same author: the error is set and the
    // last value is false.
    QVERIFY(webLaunchSpy.at(0).at(0).toInt() != 0);
    QVERIFY(!webLaunchSpy.at(0).at(2).toBool());

    const QList<QVariant> refresh = refreshSpy.takeFirst();
    // Both numbers are non-zero here: the network failed, and no return code could be read.
    QVERIFY(refresh.at(0).toInt() != 0);
    QVERIFY(refresh.at(1).toInt() != 0);
    QVERIFY(!refresh.at(3).toString().isEmpty());
    QVERIFY(!upgradeSpy.takeFirst().at(0).toString().isEmpty());
    // The local service kept running, so a client that fell back to an address it had used before
    // would be seen here.
    QVERIFY(m_service.requests().isEmpty());
}

void TestNetRelay::requestsCarryTheSessionHeaders()
{
    // Invented values that are easy to find: each may appear in its proper place but in no address
    // and no log line. The service need not accept them, because the checks look at what was sent.
    const QString access = QStringLiteral("access-7f3a9c");
    const QString refresh = QStringLiteral("refresh-51e0b2");
    const QString secret = QStringLiteral("secret-2d4411");
    VyoEngine::SessionUser user;
    user.userId = 10001;
    user.email = kEmail;
    CoreEngine::instance()->setSignedInUser(user);
    CoreEngine::instance()->getLoginObject()->setLoginTokens(access, refresh, secret,
                                                             QDateTime::currentDateTimeUtc().addSecs(3600));
    QVERIFY(CoreEngine::instance()->getLoginObject()->haveLogin());
    MessageCapture capture;

    auto engine = newEngine();
    QSignalSpy refreshSpy(engine.get(), &WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken);
    QSignalSpy upgradeSpy(engine.get(), &WebProxyEngine::requestUpgradeFinished);
    engine->requestGetAccessTokenByRefreshToken(refresh);
    // The requests run one after the other so that the recorded order is fixed: renewal, upgrade
    // list, upgrade list after the sign-out.
    QVERIFY(refreshSpy.wait(kWaitMs));
    engine->requestUpgradeList();
    QVERIFY(upgradeSpy.wait(kWaitMs));
    // Signing out takes the token out of the requests.
    QSignalSpy sessionSpy(CoreEngine::instance(), &CoreEngine::sessionChanged);
    CoreEngine::instance()->clearSignedInUser();
    // Signing out must announce itself exactly once; a listener would otherwise do its work twice.
    QCOMPARE(sessionSpy.count(), 1);
    QCOMPARE(CoreEngine::instance()->getUserId(), quint64(0));
    QVERIFY(!CoreEngine::instance()->getLoginObject()->haveLogin());
    engine->requestUpgradeList();
    QVERIFY(upgradeSpy.wait(kWaitMs));
    const QString log = capture.joined();

    const QJsonArray recorded = m_service.requests();
    QCOMPARE(recorded.size(), 3);
    for (int i = 0; i < recorded.size(); ++i) {
        const QJsonObject request = recorded.at(i).toObject();
        const QJsonObject headers = headersOf(request);
        // Path and query are joined so that one search covers the whole address.
        const QString address = request.value(QStringLiteral("path")).toString() + '?'
                                + request.value(QStringLiteral("query")).toString();
        for (const QString &text : {access, refresh, secret})
            QVERIFY2(!address.contains(text), qPrintable(address));
        QCOMPARE(headers.value(QStringLiteral("x-ocuvi-language")).toString(), QStringLiteral("en"));
        const QJsonObject device = QJsonDocument::fromJson(headers.value(QStringLiteral("x-ocuvi-device")).toString().toUtf8()).object();
        QCOMPARE(device.value(QStringLiteral("os")).toString(), QStringLiteral("linux"));
        QCOMPARE(device.value(QStringLiteral("appVersion")).toString(), kAppVersion);
        QVERIFY(!device.value(QStringLiteral("deviceId")).toString().isEmpty());
        QVERIFY(!device.value(QStringLiteral("arch")).toString().isEmpty());
        // Entries 0 and 1 were sent while signed in, entry 2 after the sign-out.
        const bool signedIn = i < 2;
        QCOMPARE(headers.value(QStringLiteral("x-ocuvi-access-token")).toString(), signedIn ? access : QString());
        // A missing header and an empty one both read as an empty string above, so its presence is
        // checked separately: signed out, the header must not be there at all.
        QCOMPARE(headers.contains(QStringLiteral("x-ocuvi-access-token")), signedIn);
    }
    QCOMPARE(recorded.at(0).toObject().value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    QCOMPARE(recorded.at(0).toObject().value(QStringLiteral("query")).toString(), QString());
    QVERIFY(recorded.at(1).toObject().value(QStringLiteral("query")).toString().contains(QStringLiteral("version=") + kAppVersion));

    // The machine identifier goes out hashed, never as it is.
    QFile machineId(QStringLiteral("/etc/machine-id"));
    // Where the file cannot be read the check is skipped. An empty id needs the exception below
    // because each string contains the empty string.
    if (machineId.open(QIODevice::ReadOnly)) {
        const QByteArray raw = machineId.readAll().trimmed();
        QVERIFY(raw.isEmpty() || !WebProxyHelper::getXVyoDeviceMapInfo().contains(QString::fromLatin1(raw)));
    }

    // No status is given for the renewal, as the service does not know the invented token; the
    // upgrade list must have ended in a 200.
    QVERIFY(log.contains(QStringLiteral("[Proxy] POST ") + kRefreshPath));
    QVERIFY(log.contains(QStringLiteral("[Proxy] GET ") + kUpgradePath + QStringLiteral(" 200")));
    for (const QString &text : {access, refresh, secret})
        QVERIFY2(!log.contains(text), qPrintable(log));
}

void TestNetRelay::timeoutFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("timeoutMs");

    // The empty value stands for a removed variable.
    QTest::newRow("unset") << QByteArray() << int(WebProxyEngine::DefaultTimeoutMs);
    QTest::newRow("set") << QByteArray("250") << 250;
    // Text that is no number and a negative number both lead to the default, not to a time-out of
    // zero.
    QTest::newRow("not a number") << QByteArray("soon") << int(WebProxyEngine::DefaultTimeoutMs);
    QTest::newRow("negative") << QByteArray("-5") << int(WebProxyEngine::DefaultTimeoutMs);
}

void TestNetRelay::timeoutFromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, timeoutMs);
    if (value.isEmpty())
        qunsetenv("OCUVI_NET_TIMEOUT_MS");
    else
        qputenv("OCUVI_NET_TIMEOUT_MS", value);
    // The variable counts when the engine is created. It is removed right after that and before
    // the comparison, because a failed QCOMPARE returns at once and would leave it set for later
    // tests.
    const auto engine = newEngine();
    qunsetenv("OCUVI_NET_TIMEOUT_MS");
    QCOMPARE(WebProxyEngineTestAccess::requestTimeout(*engine), timeoutMs);
}

TestNetRelay::SignIn TestNetRelay::signInAt(const QString &email, const QString &password)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("account"), email},
                                                      {QStringLiteral("password"), password}})
                                .toJson(QJsonDocument::Compact);
    // If the login fails, the missing keys turn into empty strings and the user id into "0"; no
    // error is raised here.
    const QJsonObject data = m_service.post(kLoginPath, body).json().value(QStringLiteral("data")).toObject();
    // The id passes through qint64 because QString::number() on a double would write 12345678 as
    // 1.23457e+07.
    return {data.value(QStringLiteral("accessToken")).toString(), data.value(QStringLiteral("refreshToken")).toString(),
            QString::number(qint64(data.value(QStringLiteral("userId")).toDouble())),
            data.value(QStringLiteral("studioAccountId")).toString()};
}

// Signs the session in as the studio does; the row "refused token" holds a
// token the service never issued.
TestNetRelay::SignIn TestNetRelay::signInSession()
{
    SignIn signIn = signInAt(kEmail, kPassword);
    // Only the access token is swapped; the refresh token and the ids stay real. A test without
    // rows has no tag, which gives an empty array here and leaves the token alone.
    if (QByteArray(QTest::currentDataTag()) == "refused token")
        signIn.accessToken = QStringLiteral("access-never-issued");
    VyoEngine::SessionUser user;
    user.userId = signIn.userId.toULongLong();
    user.email = kEmail;
    user.studioAccountId = signIn.studioAccountId;
    CoreEngine::instance()->setSignedInUser(user);
    CoreEngine::instance()->getLoginObject()->setLoginTokens(signIn.accessToken, signIn.refreshToken, QString(),
                                                             QDateTime::currentDateTimeUtc().addSecs(3600));
    // Clears the recorded login and earlier scripts. It therefore has to run before applyScript(),
    // or the row's script would be lost.
    m_service.reset();
    return signIn;
}

void TestNetRelay::addSignedInRows()
{
    addScriptColumns();
    QTest::newRow("success") << false << 0 << QByteArray() << 0 << false << 0 << 0 << 0 << 200;
    // The service answers by itself: signInSession() recognises this tag and gives the session a
    // token that was never issued.
    QTest::newRow("refused token") << false << 0 << QByteArray() << 0 << false << 0
                                   << int(QNetworkReply::AuthenticationRequiredError) << 1006 << 401;
    addScriptRows();
}

// A signed-in session and a client with the row's time-out; the row's
// script is in place.
TestNetRelay::SignIn TestNetRelay::prepareSignedIn(std::unique_ptr<WebProxyEngine> *engine)
{
    QFETCH(int, timeoutMs);
    const SignIn signIn = signInSession();
    // Comes after the sign-in, whose reset would otherwise remove the script again.
    applyScript();
    *engine = newEngine(timeoutMs);
    return signIn;
}

// The request's one answer, with the row's codes; no second answer follows,
// the service saw the access token in its header only and the log holds none
// of the tokens.
TestNetRelay::Answer TestNetRelay::answerOnce(QSignalSpy *spy, const MessageCapture &capture,
                                              const QStringList &tokens)
{
    QFETCH(int, networkError);
    QFETCH(int, returnCode);
    Answer answer;
    // QVERIFY and QCOMPARE leave with a plain return, which a function returning a value does not
    // allow, so they sit in a void lambda. A failed check leaves only the lambda; callers must ask
    // currentTestFailed() before they index the arguments, which may be empty.
    [&] {
        QVERIFY(spy->wait(kWaitMs));
        // wait() returning false is the good case: 100 ms passed without a second signal.
        QVERIFY(!spy->wait(100));
        QCOMPARE(spy->count(), 1);
        answer.args = spy->takeFirst();
        if (networkError == kAnyError)
            QVERIFY(answer.args.at(0).toInt() != 0);
        else
            QCOMPARE(answer.args.at(0).toInt(), networkError);
        QCOMPARE(answer.args.at(1).toInt(), returnCode);
        for (const QJsonValue &request : m_service.requests()) {
            QCOMPARE(request.toObject().value(QStringLiteral("query")).toString(), QString());
            // Compares with the token the session holds now, so a request sent under another one,
            // a repeated request included, fails.
            QCOMPARE(headersOf(request).value(QStringLiteral("x-ocuvi-access-token")).toString(),
                     CoreEngine::instance()->getLoginObject()->getLoginAccessToken());
        }
        // Callers choose which tokens to pass; the whole log since the capture began is searched
        // for each.
        for (const QString &token : tokens)
            QVERIFY(!capture.joined().contains(token));
    }();
    // The row's expectation, which the checks above have matched against the real answer.
    answer.success = networkError == 0 && returnCode == 0;
    return answer;
}

void TestNetRelay::userBasicInfo_data()
{
    addSignedInRows();
}

void TestNetRelay::userBasicInfo()
{
    QFETCH(int, httpStatus);
    std::unique_ptr<WebProxyEngine> engine;
    const SignIn signIn = prepareSignedIn(&engine);
    MessageCapture capture;
    QSignalSpy spy(engine.get(), &WebProxyEngine::requestUserBasicInfoFinishedUseWebservice);
    // The two extra signals come from the same request. They are watched from before it starts so
    // that one sent ahead of the main answer is counted too.
    QSignalSpy uids(engine.get(), &WebProxyEngine::emitSourceUid);
    QSignalSpy tasks(engine.get(), &WebProxyEngine::signalUserTaskInfo);
    QVERIFY(engine->requestUserBasicInfoUseWebservice());
    const Answer answer = answerOnce(&spy, capture, {signIn.accessToken, signIn.refreshToken});
    // Needed because a failure inside answerOnce() does not end this function.
    if (QTest::currentTestFailed())
        return;

    const bool success = answer.success;
    QCOMPARE(answer.args.at(2).toInt(), httpStatus);
    QCOMPARE(answer.args.at(3).toString().isEmpty(), success);
    // On failure each of these fields must be empty, so nothing from the session is passed off as
    // an answer.
    QCOMPARE(answer.args.at(4).toString(), success ? signIn.userId : QString());
    QCOMPARE(answer.args.at(5).toString(), success ? signIn.studioAccountId : QString());
    // No nickname was set for the account; the name expected is the part of its e-mail address
    // before the @.
    QCOMPARE(answer.args.at(6).toString(), success ? QStringLiteral("presenter") : QString());
    QCOMPARE(answer.args.at(9).toString(), success ? kEmail : QString());
    // A failed request must leave the listeners of both side signals alone.
    QCOMPARE(uids.count(), success ? 1 : 0);
    QCOMPARE(tasks.count(), success ? 1 : 0);
    if (success) {
        QCOMPARE(uids.at(0).at(0).toString(), signIn.userId);
        const QJsonObject status = QJsonDocument::fromJson(tasks.at(0).at(0).toString().toUtf8()).object();
        QVERIFY(status.contains(QStringLiteral("RecordVideo")) && status.contains(QStringLiteral("record")));
    }
}

void TestNetRelay::bindInfo_data()
{
    addSignedInRows();
}

// Local accounts are bound to nothing; a failure says "not bound" too.
void TestNetRelay::bindInfo()
{
    std::unique_ptr<WebProxyEngine> engine;
    const SignIn signIn = prepareSignedIn(&engine);
    MessageCapture capture;
    QSignalSpy spy(engine.get(), &WebProxyEngine::signalGetBindInfo);
    QVERIFY(engine->requestGetBindInfo());
    const Answer answer = answerOnce(&spy, capture, {signIn.accessToken});
    // The value is false in both cases, so a caller can tell "not bound" from a failure only by
    // the first two arguments.
    if (!QTest::currentTestFailed())
        QCOMPARE(answer.args.at(2).toBool(), false);
}

void TestNetRelay::webLaunchCheck_data()
{
    addSignedInRows();
}

// The web page's token is one of its own sign-in to the same account.
void TestNetRelay::webLaunchCheck()
{
    // Fetched before prepareSignedIn(), whose reset drops this login from the recorded requests;
    // otherwise answerOnce() would find a request without the session's token.
    const QString pageToken = signInAt(kEmail, kPassword).accessToken;
    std::unique_ptr<WebProxyEngine> engine;
    const SignIn signIn = prepareSignedIn(&engine);
    MessageCapture capture;
    QSignalSpy spy(engine.get(), &WebProxyEngine::signalIsSameAuthorByWebLaunchToken);
    QVERIFY(engine->requestIsSameAuthorForWebLaunchToken(pageToken, CoreEngine::instance()->getStudioAccountId()));
    // The page's token is looked for in the log as well: it is a credential of its own, not part
    // of the session.
    const Answer answer = answerOnce(&spy, capture, {signIn.accessToken, pageToken});
    if (!QTest::currentTestFailed())
        QCOMPARE(answer.args.at(2).toBool(), answer.success);
}

void TestNetRelay::webLaunchOfAnotherAuthor_data()
{
    QTest::addColumn<bool>("otherAccount");
    QTest::addColumn<QString>("text");   // empty: the session's own
    QTest::newRow("another account's page") << true << QString();
    // "-" is a mark for the test function, not an id that is sent.
    QTest::newRow("a token nobody issued") << false << QStringLiteral("-");
    QTest::newRow("another studio account id") << false << QStringLiteral("S-not-mine");
}

void TestNetRelay::webLaunchOfAnotherAuthor()
{
    QFETCH(bool, otherAccount);
    QFETCH(QString, text);
    signInSession();
    // Signs in a second time, to the other account or to the same one, so the page's token differs
    // from the session's.
    QString pageToken = signInAt(otherAccount ? kOtherEmail : kEmail, kPassword).accessToken;
    if (text == QLatin1String("-")) {
        pageToken = QStringLiteral("page-token-never-issued");
        // With the text cleared, the session's own id is sent, so the unknown token is the only
        // thing wrong in this row.
        text.clear();
    }
    auto engine = newEngine();
    QSignalSpy spy(engine.get(), &WebProxyEngine::signalIsSameAuthorByWebLaunchToken);
    QVERIFY(engine->requestIsSameAuthorForWebLaunchToken(
        pageToken, text.isEmpty() ? CoreEngine::instance()->getStudioAccountId() : text));
    QVERIFY(spy.wait(kWaitMs));
    const QList<QVariant> args = spy.takeFirst();
    // A different author is a regular answer, not an error: both codes are 0 and only the last
    // value says no.
    QCOMPARE(args.at(0).toInt(), 0);
    QCOMPARE(args.at(1).toInt(), 0);
    QCOMPARE(args.at(2).toBool(), false);
}

void TestNetRelay::logOut_data()
{
    addSignedInRows();
}

// After a sign-out the service refuses both tokens of the session.
void TestNetRelay::logOut()
{
    std::unique_ptr<WebProxyEngine> engine;
    const SignIn signIn = prepareSignedIn(&engine);
    MessageCapture capture;
    QSignalSpy spy(engine.get(), &WebProxyEngine::signalLogOutFinishedUseWebservice);
    QVERIFY(engine->requestLogOutUseWebservice());
    // A sign-out needs nothing in its answer's data.
    if (QByteArray(QTest::currentDataTag()) == "missing keys") {
        // The row's expected code is -1, which answerOnce() would insist on; the sign-out reports
        // 0 here, so this row is judged apart.
        QVERIFY(spy.wait(kWaitMs));
        QCOMPARE(spy.takeFirst().at(1).toInt(), 0);
        return;
    }
    const Answer answer = answerOnce(&spy, capture, {signIn.accessToken, signIn.refreshToken});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answer.args.at(3).toString().isEmpty(), answer.success);
    if (!answer.success)
        return;

    // The reset forgets recorded requests but not the sign-out, so the same tokens can now be
    // tried again.
    m_service.reset();
    QSignalSpy info(engine.get(), &WebProxyEngine::requestUserBasicInfoFinishedUseWebservice);
    engine->requestUserBasicInfoUseWebservice();
    QVERIFY(info.wait(kWaitMs));
    // The codes differ by token: 1006 for the access token here, 1012 for the refresh token below.
    QCOMPARE(info.takeFirst().at(1).toInt(), 1006);
    QSignalSpy refresh(engine.get(), &WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken);
    engine->requestGetAccessTokenByRefreshToken(signIn.refreshToken);
    QVERIFY(refresh.wait(kWaitMs));
    QCOMPARE(refresh.takeFirst().at(1).toInt(), 1012);
}

void TestNetRelay::returnCodeTexts_data()
{
    QTest::addColumn<int>("networkError");
    QTest::addColumn<int>("returnCode");
    // Pieces that must occur in the text rather than the full sentence, so the wording around them
    // can change.
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("success") << 0 << 0 << QStringList{QStringLiteral("no error")};
    QTest::newRow("known code") << 0 << 1012 << QStringList{QStringLiteral("1012"), QStringLiteral("no longer valid")};
    // A code that is not in the table must still show its number.
    QTest::newRow("unknown code") << 0 << 4242 << QStringList{QStringLiteral("4242")};
    QTest::newRow("unreadable") << 0 << -1 << QStringList{QStringLiteral("could not be read")};
    // Both numbers are set, and neither may hide the other.
    QTest::newRow("network and code") << int(QNetworkReply::AuthenticationRequiredError) << 1006
                                      << QStringList{QStringLiteral("AuthenticationRequiredError"),
                                                     QStringLiteral("1006")};
    QTest::newRow("time-out") << int(QNetworkReply::TimeoutError) << -1
                              << QStringList{QStringLiteral("TimeoutError"), QStringLiteral("could not be read")};
}

void TestNetRelay::returnCodeTexts()
{
    QFETCH(int, networkError);
    QFETCH(int, returnCode);
    QFETCH(QStringList, parts);
    const QString text = WebProxyError::convertReturnCodeErrorString(networkError, returnCode);
    for (const QString &part : parts)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// The session's side of the user information, token renewal and bind
// answers, as the studio page connects them.
void TestNetRelay::sessionTakesOverUserAndTokens()
{
    CoreEngine *session = CoreEngine::instance();
    VyoEngine::LoginObject *login = session->getLoginObject();
    // Set directly, without the service: these checks concern only what the session object keeps
    // and announces.
    login->setLoginTokens(QStringLiteral("a-1"), QStringLiteral("r-1"), QStringLiteral("s-1"),
                          QDateTime::currentDateTimeUtc().addSecs(60));
    QSignalSpy avatar(session, &CoreEngine::signalUserAvatarGet);
    QSignalSpy changed(session, &CoreEngine::sessionChanged);

    // A phone number can arrive in two places: here as the second argument, in the next call as
    // the fifth with the second left empty. getTelephone() must return whichever was filled.
    session->setUserInfoUseWebservice(10001, QStringLiteral("555"), QStringLiteral("Nick"),
                                      QStringLiteral("https://cdn.example/a.png"), QString(), kEmail,
                                      QStringLiteral("S-1"));
    QCOMPARE(session->getUserId(), quint64(10001));
    QCOMPARE(session->getNickName(), QStringLiteral("Nick"));
    QCOMPARE(session->getTelephone(), QStringLiteral("555"));
    QCOMPARE(session->getStudioAccountId(), QStringLiteral("S-1"));
    QCOMPARE(session->getAvatarUrl(), QStringLiteral("https://cdn.example/a.png"));
    QCOMPARE(avatar.count(), 1);
    // The same avatar again is no news.
    session->setUserInfoUseWebservice(10001, QString(), QStringLiteral("Nick 2"), QStringLiteral("https://cdn.example/a.png"),
                                      QStringLiteral("556"), kEmail, QStringLiteral("S-1"));
    QCOMPARE(avatar.count(), 1);
    QCOMPARE(session->getTelephone(), QStringLiteral("556"));
    // Two calls give two session changes although the avatar was announced once: the address alone
    // decides about the avatar signal.
    QCOMPARE(changed.count(), 2);

    login->slotUpdateTokenWithTokenExpired(QStringLiteral("a-2"), QStringLiteral("r-2"));
    QCOMPARE(login->getLoginAccessToken(), QStringLiteral("a-2"));
    QCOMPARE(login->getLoginRefreshToken(), QStringLiteral("r-2"));
    // A renewal brings two new tokens and no secret, so the old secret has to survive it;
    // signatures depend on it.
    QCOMPARE(login->getLoginSecret(), QStringLiteral("s-1"));
    login->slotUpdateBindStatus(true);
    QVERIFY(login->getBindStatus());

    // Clearing has to take the bind status along, or the next account would inherit it.
    login->clearLoginInfo();
    QVERIFY(!login->haveLogin());
    QVERIFY(login->getLoginRefreshToken().isEmpty());
    QVERIFY(!login->getBindStatus());
}

int TestNetRelay::requestCount(const QString &path)
{
    int count = 0;
    // Compares the recorded path, which excludes the query, so requests that differ only in their
    // parameters count together.
    for (const QJsonValue &request : m_service.requests())
        count += request.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
    return count;
}

void TestNetRelay::refusedTokenIsRenewedOnce_data()
{
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("refreshKnown");
    QTest::addColumn<int>("answerCode");   // 0 accepted, else the service's code
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("renewals");
    // The bind request goes out twice, refused and then accepted, with one renewal between.
    QTest::newRow("renewed and sent again") << true << true << 0 << 2 << 1;
    // Without the retry setting the refusal is passed on at once and no renewal is attempted.
    QTest::newRow("not asked to retry") << false << true << 1006 << 1 << 0;
    // The caller sees 1006, the refusal of its own request, and not the 1012 that answers the
    // failed renewal. The request is not repeated.
    QTest::newRow("renewal refused") << true << false << 1006 << 1 << 1;
}

// An access token the service does not take: the request renews it with
// the session's refresh token and goes out once more.
void TestNetRelay::refusedTokenIsRenewedOnce()
{
    QFETCH(bool, retry);
    QFETCH(bool, refreshKnown);
    QFETCH(int, answerCode);
    QFETCH(int, sent);
    QFETCH(int, renewals);
    const SignIn signIn = signInAt(kEmail, kPassword);
    VyoEngine::LoginObject *login = CoreEngine::instance()->getLoginObject();
    login->setLoginTokens(QStringLiteral("access-never-issued"),
                          refreshKnown ? signIn.refreshToken : QStringLiteral("refresh-never-issued"), QString(),
                          QDateTime::currentDateTimeUtc().addSecs(3600));
    // Drops the login from the recorded requests so that the counts below start at zero.
    QVERIFY(m_service.reset());
    UserAccountInfo remembered;
    remembered.strUserId = QStringLiteral("1");
    // The stored account starts out with the session's tokens, so a difference at the end can only
    // come from the renewal.
    remembered.strAccessToken = login->getLoginAccessToken();
    remembered.strRefreshToken = login->getLoginRefreshToken();
    remembered.bRememberLoginState = true;
    QVERIFY(SettingLocalAccount::saveLocalAccount({remembered}));
    MessageCapture capture;
    CommonWebProxy proxy;
    if (retry)
        proxy.needRetryAfterTokenRefreshed();
    QSignalSpy accepted(&proxy, &CommonWebProxy::signalCommonRequestSucced);
    QSignalSpy refused(&proxy, &CommonWebProxy::signalServerReturnError);
    proxy.sendGetRequest(m_baseUrl + kBindPath);
    // Waits for the sum, so either outcome ends the wait; the short pause after it would let a
    // second signal show up.
    QTRY_COMPARE_WITH_TIMEOUT(accepted.count() + refused.count(), 1, kWaitMs);
    QTest::qWait(50);
    QCOMPARE(accepted.count() + refused.count(), 1);
    // A row with code 0 has no refusal to look at, and index 0 would then be out of range.
    if (answerCode != 0)
        QCOMPARE(refused.at(0).at(0).toInt(), answerCode);
    QCOMPARE(requestCount(kBindPath), sent);
    QCOMPARE(requestCount(kRefreshPath), renewals);
    // The token changes exactly in the row whose request succeeds; a refused renewal must leave
    // the session's token in place.
    QCOMPARE(login->getLoginAccessToken() != QLatin1String("access-never-issued"), answerCode == 0);
    QVERIFY(!capture.joined().contains(signIn.refreshToken));
    // The remembered account follows the session, so the next start signs in.
    QVector<UserAccountInfo> stored;
    // Read back from storage, not from memory. Where the renewal failed, the stored tokens must
    // equal the unchanged ones of the session.
    QVERIFY(SettingLocalAccount::readLocalAccount(stored));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().strRefreshToken, login->getLoginRefreshToken());
    QCOMPARE(stored.first().strAccessToken, login->getLoginAccessToken());
    // The stored list outlasts this row, so it is emptied again.
    QVERIFY(SettingLocalAccount::saveLocalAccount({}));
}

void TestNetRelay::concurrentRefusalsShareOneRenewal()
{
    const SignIn signIn = signInAt(kEmail, kPassword);
    CoreEngine::instance()->getLoginObject()->setLoginTokens(QStringLiteral("access-never-issued"), signIn.refreshToken,
                                                             QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    QVERIFY(m_service.reset());
    CommonWebProxy first;
    CommonWebProxy second;
    QSignalSpy firstAccepted(&first, &CommonWebProxy::signalCommonRequestSucced);
    QSignalSpy secondAccepted(&second, &CommonWebProxy::signalCommonRequestSucced);
    // Both requests are issued before the event loop runs again, so both carry the same refused
    // token and ask for a renewal at about the same time.
    for (CommonWebProxy *proxy : {&first, &second}) {
        proxy->needRetryAfterTokenRefreshed();
        proxy->sendGetRequest(m_baseUrl + kBindPath);
    }
    QTRY_COMPARE_WITH_TIMEOUT(firstAccepted.count() + secondAccepted.count(), 2, kWaitMs);
    // A refresh token is replaced when used, so a second renewal with the old one would be
    // refused. The two clients therefore have to share one.
    QCOMPARE(requestCount(kRefreshPath), 1);
    // Two clients with two attempts each: refused, then accepted with the new token.
    QCOMPARE(requestCount(kBindPath), 4);
}

// The team's folder tree comes as the answer's text; the storage values as
// numbers; membership and token refusals keep their codes.
void TestNetRelay::teamFoldersAndStorage()
{
    signInSession();
    auto engine = newEngine();
    QSignalSpy folders(engine.get(), &WebProxyEngine::signalTeamSpaceFolders);
    QSignalSpy limit(engine.get(), &WebProxyEngine::requestUserUploadVideoLimitInfoFinished);
    QVERIFY(engine->requestTeamSpaceFoldersByTeamID(QStringLiteral("0"), QStringLiteral("en")));
    QVERIFY(folders.wait(20000));
    QCOMPARE(folders.first().at(0).toInt(), 0);
    QCOMPARE(folders.first().at(1).toInt(), 0);
    // The third argument is the answer's whole text, so the path through "data" to "spaces" is
    // walked here.
    const QJsonArray spaces = QJsonDocument::fromJson(folders.first().at(2).toString().toUtf8())
                                  .object().value(QStringLiteral("data")).toObject().value(QStringLiteral("spaces")).toArray();
    QCOMPARE(spaces.size(), 1);
    // The language argument travels in the header, not in the query.
    QCOMPARE(headersOf(m_service.requests().last()).value(QStringLiteral("x-ocuvi-language")).toString(), QStringLiteral("en"));

    QVERIFY(engine->requestUserUploadVideoLimitInfo(QStringLiteral("0"), QStringLiteral("0")));
    QVERIFY(limit.wait(20000));
    QCOMPARE(limit.first().at(2).value<quint64>(), quint64(0));
    // 5 GiB, 5368709120 bytes. The first factor is a qint64 because the product does not fit into
    // an int.
    QCOMPARE(limit.first().at(3).value<qint64>(), qint64(5) * 1024 * 1024 * 1024);

    QVERIFY(engine->requestTeamSpaceFoldersByTeamID(QStringLiteral("not-mine"), QString()));
    QVERIFY(folders.wait(20000));
    // The spy still holds the first answer, so the new one is read with last().
    QCOMPARE(folders.last().at(0).toInt(), 0);
    // The refusal arrives with network error 0, so a caller has to look at the return code to
    // notice it.
    QCOMPARE(folders.last().at(1).toInt(), 7090);
    // Takes the tokens away but not the user, so the next request goes out without an access token
    // and is refused with 1008.
    CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    QVERIFY(engine->requestUserUploadVideoLimitInfo(QStringLiteral("0"), QStringLiteral("0")));
    QVERIFY(limit.wait(20000));
    QCOMPARE(limit.last().at(0).toInt(), 0);
    QCOMPARE(limit.last().at(1).toInt(), 1008);
    QCOMPARE(limit.last().at(3).value<qint64>(), qint64(0));
}

void TestNetRelay::tokenAndMessageRequests_data()
{
    addSignedInRows();
}

// Each request ends in its one signal with the row's codes, and its values
// are zero or empty on any failure.
void TestNetRelay::tokenAndMessageRequests()
{
    QFETCH(bool, scripted);
    QFETCH(int, scriptStatus);
    QFETCH(QByteArray, scriptBody);
    QFETCH(int, delayMs);
    QFETCH(bool, drop);
    QFETCH(int, timeoutMs);
    struct Request
    {
        QString path;
        // Returns the spy it connected, because each request ends in a different signal; the loop
        // below then treats them alike.
        std::function<std::unique_ptr<QSignalSpy>(WebProxyEngine *)> start;
        // The answer's values hold for a success or a failure.
        std::function<bool(const QList<QVariant> &, bool success)> valuesHold;
    };
    const QList<Request> requests{
        {QStringLiteral("/api/v1/account/ctoken"),
         [](WebProxyEngine *engine) {
             // The spy is connected before the request is made, and the caller owns it through the
             // unique_ptr.
             auto spy = std::make_unique<QSignalSpy>(engine, &WebProxyEngine::signalFinishedGetCToken);
             engine->requsetGetCToken();
             return spy;
         },
         [](const QList<QVariant> &args, bool success) {
             // A token of at least 16 characters with no error text, or an error text with no
             // token; a mix of the two fails.
             return success ? args.at(3).toString().size() >= 16 && args.at(2).toString().isEmpty()
                            : args.at(3).toString().isEmpty() && !args.at(2).toString().isEmpty();
         }},
        {QStringLiteral("/api/v1/message/unread"),
         [](WebProxyEngine *engine) {
             auto spy = std::make_unique<QSignalSpy>(engine, &WebProxyEngine::signalFinishedGetUnreadMessages);
             engine->requestGetUnreadMessages();
             return spy;
         },
         [](const QList<QVariant> &args, bool) {
             // The success flag is ignored: a fresh account has no messages, so the counts are
             // zero either way.
             return args.at(2).toInt() == 0 && args.at(3).toInt() == 0 && args.at(4).toInt() == 0;
         }},
        {QStringLiteral("/api/v1/system/time"),
         [](WebProxyEngine *engine) {
             auto spy = std::make_unique<QSignalSpy>(engine, &WebProxyEngine::signalFinishedGetServerTime);
             engine->requestGetServerTime();
             return spy;
         },
         [](const QList<QVariant> &args, bool success) {
             // One hour, 3600000 ms, is a wide margin that still catches seconds sent in place of
             // milliseconds.
             const qint64 time = qint64(args.at(2).toULongLong());
             return success ? qAbs(time - QDateTime::currentMSecsSinceEpoch()) < 3600 * 1000 : time == 0;
         }},
        {QStringLiteral("/api/v1/message/read/all"),
         [](WebProxyEngine *engine) {
             auto spy = std::make_unique<QSignalSpy>(engine, &WebProxyEngine::signalFinishedSetOneClickRead);
             // Milliseconds since the epoch. The value needs more than 32 bits, so a narrowed
             // parameter would change it.
             engine->requestSetMessageOneClickRead(1700000000000ULL);
             return spy;
         },
         [](const QList<QVariant> &args, bool success) { return args.at(2).toBool() == success; }},
    };
    const SignIn signIn = signInSession();
    for (const Request &request : requests) {
        // Removes the previous request's script and records; the sign-in made before the loop
        // stays valid.
        QVERIFY(m_service.reset());
        if (scripted)
            QVERIFY(m_service.script(request.path, scriptStatus, scriptBody, delayMs, 0, drop));
        // A new engine for each request, so a late answer to the previous one cannot reach this
        // spy.
        auto engine = newEngine(timeoutMs);
        MessageCapture capture;
        const std::unique_ptr<QSignalSpy> spy = request.start(engine.get());
        const Answer answer = answerOnce(spy.get(), capture, {signIn.accessToken});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(request.valuesHold(answer.args, answer.success), qPrintable(request.path));
        // The fetched token is a secret too. The check is limited to success because on failure
        // the string is empty, and each log contains the empty string.
        if (request.path.endsWith(QLatin1String("ctoken")) && answer.success)
            QVERIFY(!capture.joined().contains(answer.args.at(3).toString()));
    }
}

void TestNetRelay::teamDetailAndUnbinding()
{
    const SignIn signIn = signInSession();
    // The scripted answer serves the first request only; the one for "not-mine" already gets the
    // service's own refusal.
    QVERIFY(m_service.script(QStringLiteral("/api/v1/team/detail"), 200,
                             "{\"code\":0,\"msg\":\"ok\",\"data\":{\"teamId\":\"t7\",\"inviteToken\":\"iv\","
                             "\"endStamp\":1800000000000}}"));
    auto engine = newEngine();
    QSignalSpy detail(engine.get(), &WebProxyEngine::signalRequestTeamDetailSucc);
    QSignalSpy notMember(engine.get(), &WebProxyEngine::signalUserIsNotInTheTeam);
    QSignalSpy failed(engine.get(), &WebProxyEngine::signalRequestTeamInfoError);
    QVERIFY(engine->requestTeamInfo(QStringLiteral("t7")));
    QVERIFY(detail.wait(kWaitMs));
    // The end stamp must stay a 64-bit value: 1800000000000 does not fit into an int.
    QCOMPARE(detail.first(), (QList<QVariant>{QStringLiteral("t7"), QStringLiteral("iv"), qint64(1800000000000)}));
    QVERIFY(engine->requestTeamInfo(QStringLiteral("not-mine")));
    QVERIFY(notMember.wait(kWaitMs));
    QVERIFY(m_service.script(QStringLiteral("/api/v1/team/detail"), 503, QByteArray("busy")));
    QVERIFY(engine->requestTeamInfo(QStringLiteral("t7")));
    QVERIFY(failed.wait(kWaitMs));
    // Three requests and three signals in total: each ended in exactly one of the three, with none
    // sent twice.
    QCOMPARE(detail.count() + notMember.count() + failed.count(), 3);

    QSignalSpy unbound(engine.get(), &WebProxyEngine::signalUnboundWechatFinished);
    QVERIFY(engine->requestUnboundWechat());
    QVERIFY(unbound.wait(kWaitMs));
    // The service's code comes twice, as the second and as the fourth argument, and both have to
    // agree.
    QCOMPARE(unbound.first().at(1).toInt(), 2231);
    QCOMPARE(unbound.first().at(2).toBool(), false);
    QCOMPARE(unbound.first().at(3).toInt(), 2231);
    Q_UNUSED(signIn)
}

void TestNetRelay::downloadsToMemoryOrFile_data()
{
    // Chooses between running on the engine's own thread and the thread pool; the results must not
    // differ.
    QTest::addColumn<bool>("inThread");
    QTest::addColumn<bool>("toFile");
    QTest::newRow("here, memory") << false << false;
    QTest::newRow("here, file") << false << true;
    QTest::newRow("pool, memory") << true << false;
    QTest::newRow("pool, file") << true << true;
}

// Bytes arrive in memory or in the file; a failure (refused, missing, an
// address of another kind) answers with the failure and leaves no file.
void TestNetRelay::downloadsToMemoryOrFile()
{
    QFETCH(bool, inThread);
    QFETCH(bool, toFile);
    const QString content = m_service.dataDir() + QStringLiteral("/content");
    // The service hands out what lies in this folder of its data directory under the path
    // /content/.
    QVERIFY(QDir().mkpath(content));
    // More than 64 KiB, so an answer cut off after a first block of that size would be noticed.
    const QByteArray bytes(70000, 'L');
    QFile stored(content + QStringLiteral("/logo.bin"));
    QVERIFY(stored.open(QIODevice::WriteOnly) && stored.write(bytes) == bytes.size());
    // Closing flushes the bytes to disk before the service reads them.
    stored.close();
    QTemporaryDir folder;
    // An empty destination asks for the bytes in the signal instead of a file.
    const QString target = toFile ? folder.filePath(QStringLiteral("logo.bin")) : QString();
    auto engine = newEngine();
    engine->setExecutedInThread(inThread);
    QSignalSpy finished(engine.get(), &WebProxyEngine::signalDownloadFinished);
    QSignalSpy failed(engine.get(), &WebProxyEngine::signalDownloadFailed);

    engine->downloadFile(m_baseUrl + QStringLiteral("/content/logo.bin"), target);
    QVERIFY(finished.wait(kWaitMs));
    // With a destination the signal carries no bytes; the file is then the only copy.
    QCOMPARE(finished.first().at(0).toByteArray(), toFile ? QByteArray() : bytes);
    if (toFile) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        // Removed so that the checks after each failure can take an existing file as proof of a
        // new one.
        QVERIFY(QFile::remove(target));
    }
    // From here on the address that worked before fails with a 503, although the file is still
    // there.
    QVERIFY(m_service.script(QStringLiteral("/content/logo.bin"), 503, QByteArray("busy")));
    // Four ways to fail: a refusal, a missing file, a scheme that is not http, and plain http to a
    // remote host.
    for (const QString &address : {m_baseUrl + QStringLiteral("/content/logo.bin"),
                                   m_baseUrl + QStringLiteral("/content/missing.bin"),
                                   QStringLiteral("file:///etc/hostname"), QStringLiteral("http://example.com/a")}) {
        // The spy is shared by the four rounds, so each one waits for exactly one more failure
        // than before.
        const int before = failed.count();
        engine->downloadFile(address, target);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), before + 1, kWaitMs);
        QVERIFY(!QFile::exists(target));
    }
    QCOMPARE(finished.count(), 1);
    // The rows share the service's data directory, so the test takes its own file out.
    QVERIFY(stored.remove());
}

void TestNetRelay::cancelledDownloadsEndOnce_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("beforeStart");
    QTest::newRow("file, before it starts") << false << true;
    QTest::newRow("file, while the answer waits") << false << false;
    QTest::newRow("thumbnail row, before it starts") << true << true;
    QTest::newRow("thumbnail row, while the answer waits") << true << false;
}

// A cancelled download fails, once, and writes no file; nothing else follows.
void TestNetRelay::cancelledDownloadsEndOnce()
{
    QFETCH(bool, thumbnails);
    QFETCH(bool, beforeStart);
    QTemporaryDir folder;
    // The thumbnail task numbers its files from 1: the prefix "thumb" gives thumb1.png as its
    // first request, so that is the one to delay.
    const QString remote = thumbnails ? QStringLiteral("/content/thumb1.png") : QStringLiteral("/content/slow.bin");
    // The answer would take 60 seconds and the waits end after 20, so a failure in time can only
    // come from the cancelling.
    QVERIFY(m_service.script(remote, 200, QByteArray("late"), 60000));
    auto *task = thumbnails
        ? new DownloadFileTask(m_baseUrl + QStringLiteral("/content"), QStringLiteral("thumb"), folder.path(),
                               QStringLiteral("page"), 3)
        : new DownloadFileTask(m_baseUrl + remote, folder.filePath(QStringLiteral("slow.bin")));
    QueuedSignalSpy finished(task, &DownloadFileTask::signalDownloadFinished);
    QueuedSignalSpy failed(task, &DownloadFileTask::signalDownloadFailed);
    // Fetched before start(): the pool may delete the task when it has run, whereas the shared
    // flag stays usable.
    const auto stop = task->abortFlag();
    // The early row sets the flag while this thread still holds the task; the other rows must go
    // through the shared flag.
    if (beforeStart)
        task->abort();
    QThreadPool::globalInstance()->start(task);
    if (!beforeStart) {
        // A request is recorded when it arrives, before its delayed answer, so this shows that the
        // task is now waiting for the answer.
        QTRY_VERIFY_WITH_TIMEOUT(m_service.requests().size() > 0, kWaitMs);
        *stop = true;
    }
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    // Order matters: first the pool thread has to end, then the signals it queued are delivered,
    // and only then are the counts final.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);
    // No partial file may remain either, not just no finished one.
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(m_service.reset());
}

// The catalogue's two requests carry the language and the category; the
// answer's body comes as it is, also with a refusal.
void TestNetRelay::mediaLibraryRequests()
{
    const SignIn signIn = signInSession();
    auto engine = newEngine();
    QSignalSpy categories(engine.get(), &WebProxyEngine::signalForMediaLibTypeData);
    QSignalSpy items(engine.get(), &WebProxyEngine::signalForMediaLibTypeContentInfo);
    QVERIFY(engine->requestGetMediaLibType(QStringLiteral("zh")));
    // Both requests are under way together; they report through different signals, so the answers
    // cannot be mixed up.
    QVERIFY(engine->requestGetMediaLibTypeContent(2, QStringLiteral("en")));
    QTRY_VERIFY_WITH_TIMEOUT(categories.count() == 1 && items.count() == 1, kWaitMs);
    QCOMPARE(categories.first().at(1).toInt(), 0);
    // Takes the raw body out of the third argument and returns its "data" object, which is empty
    // if the body is not readable.
    const auto data = [](const QList<QVariant> &args) {
        return QJsonDocument::fromJson(args.at(2).toByteArray()).object().value(QStringLiteral("data")).toObject();
    };
    QCOMPARE(data(categories.first()).value(QStringLiteral("categories")).toArray().size(), 2);
    const QJsonArray resources = data(items.first()).value(QStringLiteral("resources")).toArray();
    QVERIFY(!resources.isEmpty());
    QCOMPARE(resources.first().toObject().value(QStringLiteral("classify")).toInt(), 2);
    QStringList queries;
    // The arrival order of the two requests is not fixed, so the queries are gathered and
    // searched, not compared by position.
    for (const QJsonValue &request : m_service.requests())
        queries << request.toObject().value(QStringLiteral("query")).toString();
    QVERIFY2(queries.contains(QStringLiteral("language=zh")), qPrintable(queries.join(' ')));
    // The exact text also fixes the order of the two parameters.
    QVERIFY2(queries.contains(QStringLiteral("classify=2&language=en")), qPrintable(queries.join(' ')));

    CoreEngine::instance()->clearSignedInUser();
    QVERIFY(engine->requestGetMediaLibType(QStringLiteral("en")));
    // Waits for the second signal in the same spy; last() then reads the refusal and not the first
    // answer.
    QTRY_COMPARE_WITH_TIMEOUT(categories.count(), 2, kWaitMs);
    QCOMPARE(categories.last().at(1).toInt(), 1006);
    Q_UNUSED(signIn)
}

void TestNetRelay::abortEndsRunningDownloads_data()
{
    QTest::addColumn<bool>("inThread");
    // When true, a file with known content is at the destination before the download starts.
    QTest::addColumn<bool>("existing");
    QTest::newRow("here") << false << false;
    QTest::newRow("pool") << true << false;
    QTest::newRow("here, over a file") << false << true;
    QTest::newRow("pool, over a file") << true << true;
}

// abort() ends what the client is fetching with one failure and leaves no new
// file; a file already at the destination stays as it was.
void TestNetRelay::abortEndsRunningDownloads()
{
    QFETCH(bool, inThread);
    QFETCH(bool, existing);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("slow.bin"));
    const QByteArray before("kept as it was");
    if (existing) {
        QFile old(target);
        // The file is closed at the end of this block, before the download could touch it.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    // 60 seconds of delay against waits of 20: without a working abort() the wait for the failure
    // would time out.
    QVERIFY(m_service.script(QStringLiteral("/content/slow.bin"), 200, QByteArray("late"), 60000));
    auto engine = newEngine();
    engine->setExecutedInThread(inThread);
    QSignalSpy finished(engine.get(), &WebProxyEngine::signalDownloadFinished);
    QSignalSpy failed(engine.get(), &WebProxyEngine::signalDownloadFailed);
    engine->downloadFile(m_baseUrl + QStringLiteral("/content/slow.bin"), target);
    // Aborting before the request has arrived would test a different case, a download that has not
    // started.
    QTRY_VERIFY_WITH_TIMEOUT(m_service.requests().size() > 0, kWaitMs);
    engine->abort();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    // Lets the pool thread finish and then delivers what it queued, so that a second failure or a
    // late success would be counted.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(failed.count(), 1);
    // Hidden files are listed too, so a temporary file left beside the destination is found.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, existing ? QStringList{QStringLiteral("slow.bin")} : QStringList());
    if (existing) {
        // The name alone would not reveal an overwritten or truncated file, so the bytes are
        // compared as well.
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
    }
    QVERIFY(m_service.reset());
}

OCUVI_TEST_CLASS(TestNetRelay)
#include "tst_netrelay.moc"
