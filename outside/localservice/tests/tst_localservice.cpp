#include "ClientTokens.h"
#include "LiveAuthTickets.h"
#include "LocalServiceProcess.h"
#include "ProgramRunner.h"
#include "TempHome.h"
#include "TestCertificates.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>
#include <QtTest>

#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <vector>

namespace {

const QString kEmail = QStringLiteral("presenter@localhost");
// The service's own limits, as its source states them.
constexpr int MaxConnectionsOfService = 256;
constexpr int MaxPasswordChecksOfService = 64;
constexpr int LockFailuresOfService = 8;
const QString kPassword = QStringLiteral("correct horse 7");

struct RawAnswer
{
    int status = 0;
    QJsonObject json;
    QByteArray head;
    QByteArray body;
};

// Sends bytes as they are and reads the answer until the server closes.
RawAnswer exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    answer += socket.readAll();
    const int headEnd = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    RawAnswer raw;
    raw.status = statusLine.size() >= 2 ? statusLine.at(1).toInt() : 0;
    raw.head = answer.left(headEnd);
    raw.body = answer.mid(headEnd + 4);
    raw.json = QJsonDocument::fromJson(raw.body).object();
    return raw;
}

QByteArray postRequest(const QByteArray &path, const QByteArray &body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A request of the signed-in user, body or not.
QByteArray signedRequest(const QByteArray &verb, const QByteArray &pathAndQuery, const QString &token,
                         const QByteArray &body = QByteArray())
{
    return verb + ' ' + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\nx-ocuvi-access-token: " + token.toUtf8()
           + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
           + body;
}

QJsonObject answerData(const RawAnswer &answer)
{
    return answer.json.value(QStringLiteral("data")).toObject();
}

QByteArray loginBody(const QString &account, const QString &password)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("account"), account}, {QStringLiteral("password"), password}})
        .toJson(QJsonDocument::Compact);
}

// A sign-in sent on a connection of its own, its answer read later.
struct PendingSignIn
{
    PendingSignIn(quint16 port, const QString &account, const QString &password)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(5000)) {
            socket.write(postRequest("/api/v1/account/login", loginBody(account, password)));
            socket.waitForBytesWritten(5000);
        }
    }
    bool answered() { return socket.waitForReadyRead(0) || socket.bytesAvailable() > 0; }
    // The HTTP status and the answer's code, once the service closed.
    QPair<int, int> outcome()
    {
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(20000))
            answer += socket.readAll();
        answer += socket.readAll();
        const QJsonObject json = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
        return {answer.left(answer.indexOf("\r\n")).split(' ').value(1).toInt(), json.value(QStringLiteral("code")).toInt()};
    }
    QTcpSocket socket;
};

QByteArray refreshBody(const QString &token)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), token}}).toJson(QJsonDocument::Compact);
}

QJsonObject dataOf(const LocalServiceProcess::Reply &reply)
{
    return reply.json().value(QStringLiteral("data")).toObject();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The head of a PNG picture of that size, as a client would send it.
QByteArray pngOfSize(quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    char field[4];
    const auto put = [&](quint32 value) {
        qToBigEndian(value, field);
        bytes.append(field, 4);
    };
    put(13);
    bytes.append("IHDR");
    put(width);
    put(height);
    bytes.append("\x08\x06\x00\x00\x00", 5);
    put(0);
    bytes.append(QByteArray(32, '\0'));
    return bytes;
}

QByteArray textBody(const char *key, const QString &value)
{
    return QJsonDocument(QJsonObject{{QLatin1String(key), value}}).toJson(QJsonDocument::Compact);
}

int runAddAccount(const QStringList &arguments, const QString &password)
{
    QProcess process;
    process.start(ProgramRunner::appProgram(QStringLiteral("ocuvi-localservice")), arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestLocalService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rawRequests_data();
    void rawRequests();
    void loginAnswerCarriesTheSession();
    void refreshRotatesAndSurvivesRestart();
    void addAccountKeepsNoClearPassword();
    void scriptedAnswerIsServedThenCleared();
    void droppedAndDelayedAnswers();
    void controlRoutesNeedTestControl();
    void upgradeList_data();
    void upgradeList();
    void brokenAccountsFileIsKeptAside();
    void listensOnLoopbackOnly();
    void hostileClients_data();
    void hostileClients();
    void signInsRunSideBySide_data();
    void signInsRunSideBySide();
    void liveChannels();
    void clientLivePage();
    void teamSpacesAndLimits();
    void storagePutsAreStreamedAndChecked();
    void contentFilesStayInTheirFolder_data();
    void contentFilesStayInTheirFolder();
    void helpPages_data();
    void helpPages();
    void contentRangesAndHeads_data();
    void contentRangesAndHeads();
    void httpsListenerAndMethodScripts();
    void cloudDiskKeepsUsersApart();
    void cloudDiskListsAndServesFilesAsTheyCame();
    void cloudDiskConversionPlan_data();
    void cloudDiskConversionPlan();
    void cloudDiskConvertsDocumentsWithOffice_data();
    void cloudDiskConvertsDocumentsWithOffice();
    void scriptedHeadersBinaryBodiesAndOpenEndedAnswers();
    void scriptOrdersThatAreRefused_data();
    void scriptOrdersThatAreRefused();
    void speechTaskIsSpokenAndDownloaded();
    void newcomerTasksDoneClaimedAndProfiled();
    void bannersListedWithTheirPosters();
    void mediaLibraryListsAndServesItsFiles();
    void accountDetailsOfEveryShape_data();
    void accountDetailsOfEveryShape();
    void accountDetailsChangeOnlyTheirOwnAccount();
    void videoPagesOpenOnceForTeamMembers();
    void clientTokensLapseAndMakeRoom();
    void liveAuthAddressRefusals_data();
    void liveAuthAddressRefusals();
    void liveAuthPageHandsTheResultBack();
    void liveAuthTicketsAreOneTimeAndLapse();

    void pushLink();

private:
    QString signInAs(const QString &email);
    // The put of an object; its answer.
    RawAnswer putObject(const QString &token, const QByteArray &name, const QByteArray &body);
    // A registered file of the user; its id.
    QString registerFile(const QString &token, const QString &name, const QByteArray &body = "object body");
    TempHome m_home;
    QString m_dataDir = m_home.dataDir() + QStringLiteral("/localservice");
    LocalServiceProcess m_service{m_dataDir};
};

void TestLocalService::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

void TestLocalService::rawRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    const QByteArray login("/api/v1/account/login");
    QTest::newRow("login ok") << postRequest(login, loginBody(kEmail, kPassword)) << 200 << 0;
    QTest::newRow("account in other case") << postRequest(login, loginBody(kEmail.toUpper(), kPassword)) << 200 << 0;
    QTest::newRow("wrong password") << postRequest(login, loginBody(kEmail, QStringLiteral("nope"))) << 401 << 1001;
    QTest::newRow("unknown account") << postRequest(login, loginBody(QStringLiteral("x@y"), kPassword)) << 401 << 1001;
    QTest::newRow("malformed body") << postRequest(login, "{\"account\": ") << 400 << 1000;
    QTest::newRow("password missing") << postRequest(login, "{\"account\":\"presenter@localhost\"}") << 400 << 1000;
    QTest::newRow("password not text") << postRequest(login, "{\"account\":\"a@b\",\"password\":7}") << 400 << 1000;
    QTest::newRow("oversize body")
        << QByteArray("POST /api/v1/account/login HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n") << 413 << 1013;
    QTest::newRow("oversize header")
        << "GET /api/v1/app/upgrade?version=1 HTTP/1.1\r\nX-Filler: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n" << 431
        << 1031;
    QTest::newRow("malformed request line") << QByteArray("NONSENSE\r\n\r\n") << 400 << 1000;
    QTest::newRow("not HTTP") << QByteArray("GET / SMTP/1.0\r\n\r\n") << 400 << 1000;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nBroken header\r\n\r\n") << 400 << 1000;
    QTest::newRow("malformed Content-Length")
        << QByteArray("POST /api/v1/account/login HTTP/1.1\r\nContent-Length: 12x\r\n\r\n") << 400 << 1000;
    QTest::newRow("control character in path") << QByteArray("GET /api%0A HTTP/1.1\r\n\r\n") << 400 << 1000;
    QTest::newRow("unknown route") << QByteArray("GET /api/v1/nothing HTTP/1.1\r\n\r\n") << 404 << 1004;
    QTest::newRow("wrong method") << QByteArray("GET /api/v1/account/login HTTP/1.1\r\n\r\n") << 405 << 1005;
    QTest::newRow("refresh without token") << postRequest("/api/v1/account/token/refresh", "{}") << 400 << 1000;
    QTest::newRow("unknown refresh token")
        << postRequest("/api/v1/account/token/refresh", refreshBody(QStringLiteral("made-up"))) << 401 << 1012;
    // The routes of a signed-in user refuse a request without a valid access token.
    QTest::newRow("user info without token") << QByteArray("GET /api/v1/account/user/info HTTP/1.1\r\n\r\n") << 401 << 1006;
    QTest::newRow("bind info with unknown token")
        << QByteArray("GET /api/v1/account/bind HTTP/1.1\r\nx-ocuvi-access-token: made-up\r\n\r\n") << 401 << 1006;
    QTest::newRow("web launch without token")
        << postRequest("/api/v1/account/weblaunch/check", "{\"token\":\"t\",\"text\":\"\"}") << 401 << 1006;
    QTest::newRow("logout without token") << postRequest("/api/v1/account/logout", refreshBody(QStringLiteral("x")))
                                          << 401 << 1006;
    QTest::newRow("client log without token") << postRequest("/ci-api/uploadClientlog", "log lines") << 401 << 1006;
}

void TestLocalService::rawRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(int, code);

    const RawAnswer answer = exchange(m_service.port(), request);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.json.value(QStringLiteral("code")).toInt(-1), code);
    QVERIFY(!answer.json.value(QStringLiteral("msg")).toString().isEmpty());
}

void TestLocalService::loginAnswerCarriesTheSession()
{
    const LocalServiceProcess::Reply reply = m_service.post(QStringLiteral("/api/v1/account/login"),
                                                            loginBody(kEmail, kPassword));
    QCOMPARE(reply.status, 200);
    const QJsonObject data = dataOf(reply);
    for (const char *key : {"accessToken", "refreshToken", "loginSecret", "userName", "studioAccountId",
                            "vendorAccountId"})
        QVERIFY2(!data.value(QLatin1String(key)).toString().isEmpty(), key);
    QVERIFY(data.value(QStringLiteral("telephone")).isString());
    QCOMPARE(data.value(QStringLiteral("email")).toString(), kEmail);
    QVERIFY(data.value(QStringLiteral("userId")).toDouble() > 0);
    QVERIFY(data.value(QStringLiteral("expiresIn")).toInt() > 0);
    const QDateTime expireAt = QDateTime::fromString(data.value(QStringLiteral("expireAt")).toString(), Qt::ISODateWithMs);
    QVERIFY(expireAt > QDateTime::currentDateTimeUtc());
    QVERIFY(data.value(QStringLiteral("accessToken")) != data.value(QStringLiteral("refreshToken")));
    QVERIFY(!m_service.output().contains(kPassword));
    QVERIFY(!m_service.output().contains(data.value(QStringLiteral("accessToken")).toString()));
}

void TestLocalService::refreshRotatesAndSurvivesRestart()
{
    const QString refreshPath = QStringLiteral("/api/v1/account/token/refresh");
    const QJsonObject login = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)));
    const QString first = login.value(QStringLiteral("refreshToken")).toString();
    QVERIFY(!first.isEmpty());

    const LocalServiceProcess::Reply rotated = m_service.post(refreshPath, refreshBody(first));
    QCOMPARE(rotated.status, 200);
    const QJsonObject data = dataOf(rotated);
    const QString second = data.value(QStringLiteral("refreshToken")).toString();
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    QVERIFY(data.value(QStringLiteral("accessToken")).toString() != login.value(QStringLiteral("accessToken")).toString());
    QVERIFY(data.value(QStringLiteral("remain")).toDouble() > 0);
    QVERIFY(data.value(QStringLiteral("expiresIn")).toInt() > 0);

    const LocalServiceProcess::Reply reused = m_service.post(refreshPath, refreshBody(first));
    QCOMPARE(reused.status, 401);
    QCOMPARE(reused.json().value(QStringLiteral("code")).toInt(), 1012);

    // Refresh tokens outlive the process; none is written in the clear.
    m_service.stop();
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    const LocalServiceProcess::Reply afterRestart = m_service.post(refreshPath, refreshBody(second));
    QCOMPARE(afterRestart.status, 200);
    const QByteArray file = readFile(m_dataDir + QStringLiteral("/accounts.json"));
    QVERIFY(!file.isEmpty());
    for (const QString &token : {first, second, dataOf(afterRestart).value(QStringLiteral("refreshToken")).toString(),
                                 data.value(QStringLiteral("accessToken")).toString()})
        QVERIFY(!file.contains(token.toLatin1()));
}

void TestLocalService::addAccountKeepsNoClearPassword()
{
    // Without --data the account lands in the default folder, which is the
    // running service's folder here: it picks the new account up.
    const QString email = QStringLiteral("second@localhost");
    const QString password = QStringLiteral("pa55-second");
    QCOMPARE(runAddAccount({QStringLiteral("--add-account"), email}, password), 0);
    const QByteArray file = readFile(m_dataDir + QStringLiteral("/accounts.json"));
    QVERIFY(file.contains(email.toLatin1()));
    QVERIFY(!file.contains(password.toLatin1()));
    QVERIFY(!file.contains(kPassword.toLatin1()));
    const QJsonArray accounts = QJsonDocument::fromJson(file).object().value(QStringLiteral("accounts")).toArray();
    QCOMPARE(accounts.size(), 2);
    for (const QJsonValue &account : accounts) {
        const QJsonObject digest = account.toObject().value(QStringLiteral("password")).toObject();
        QVERIFY(digest.value(QStringLiteral("iterations")).toInt() >= 10000);
        QCOMPARE(digest.value(QStringLiteral("salt")).toString().size(), 32);
    }
    QCOMPARE(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(email, password)).status, 200);

    // Adding it again resets the password.
    QCOMPARE(runAddAccount({QStringLiteral("--add-account"), email}, QStringLiteral("new-one")), 0);
    QCOMPARE(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(email, password)).status, 401);
    QCOMPARE(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(email, QStringLiteral("new-one"))).status,
             200);

    QVERIFY(runAddAccount({QStringLiteral("--add-account"), QStringLiteral("no-at-sign")}, password) != 0);
    QVERIFY(runAddAccount({QStringLiteral("--add-account"), email}, QString()) != 0);
}

void TestLocalService::scriptedAnswerIsServedThenCleared()
{
    QVERIFY(m_service.reset());
    const QString path = QStringLiteral("/api/v1/app/upgrade");
    QVERIFY(m_service.script(path, 500, "oops"));

    const LocalServiceProcess::Reply scripted = m_service.get(path + QStringLiteral("?version=1.0&platform=linux"));
    QCOMPARE(scripted.status, 500);
    QCOMPARE(scripted.body, QByteArray("oops"));
    const LocalServiceProcess::Reply normal = m_service.get(path + QStringLiteral("?version=1.0&platform=linux"));
    QCOMPARE(normal.status, 200);
    QCOMPARE(normal.json().value(QStringLiteral("code")).toInt(-1), 0);

    const QJsonArray recorded = m_service.requests();
    QCOMPARE(recorded.size(), 2);
    const QJsonObject first = recorded.first().toObject();
    QCOMPARE(first.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    QCOMPARE(first.value(QStringLiteral("path")).toString(), path);
    QCOMPARE(first.value(QStringLiteral("query")).toString(), QStringLiteral("version=1.0&platform=linux"));
    QVERIFY(first.value(QStringLiteral("headers")).toObject().contains(QStringLiteral("host")));

    QVERIFY(!m_service.script(QStringLiteral("no-slash"), 200));
    QVERIFY(m_service.reset());
    QVERIFY(m_service.requests().isEmpty());
}

void TestLocalService::droppedAndDelayedAnswers()
{
    const QString path = QStringLiteral("/api/v1/app/upgrade?version=1");
    QVERIFY(m_service.reset());
    // "times" 0 holds until reset: the client's own retry is dropped as well.
    QVERIFY(m_service.script(QStringLiteral("/api/v1/app/upgrade"), 200, QByteArray(), 0, 0, true));
    const LocalServiceProcess::Reply dropped = m_service.get(path);
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.error != QNetworkReply::NoError);

    QVERIFY(m_service.reset());
    QVERIFY(m_service.script(QStringLiteral("/api/v1/app/upgrade"), 503, "{}", 300));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m_service.get(path).status, 503);
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(m_service.reset());
}

void TestLocalService::controlRoutesNeedTestControl()
{
    QTemporaryDir data;
    const QString portFile = data.filePath(QStringLiteral("port"));
    ProgramRunner runner(ProgramRunner::appProgram(QStringLiteral("ocuvi-localservice")));
    runner.setArguments({QStringLiteral("--data"), data.path(), QStringLiteral("--port"), QStringLiteral("0"),
                         QStringLiteral("--port-file"), portFile});
    QVERIFY(runner.start());
    QVERIFY2(runner.waitForOutput(QStringLiteral("listening on 127.0.0.1:"), 10000), qPrintable(runner.output()));
    const quint16 port = quint16(readFile(portFile).trimmed().toUInt());
    QVERIFY(port != 0);
    QVERIFY(runner.output().contains(QStringLiteral("listening on 127.0.0.1:%1\n").arg(port)));

    QCOMPARE(exchange(port, postRequest("/_local/script", "{\"path\":\"/api/v1/app/upgrade\"}")).status, 404);
    QCOMPARE(exchange(port, "GET /_local/requests HTTP/1.1\r\n\r\n").status, 404);
    QCOMPARE(exchange(port, "GET /api/v1/app/upgrade?version=2 HTTP/1.1\r\n\r\n").status, 200);
    runner.stop();
    QVERIFY(runner.output().contains(QStringLiteral("POST /_local/script 404")));
    QVERIFY(runner.output().contains(QStringLiteral("GET /api/v1/app/upgrade 200")));

    ProgramRunner badPort(ProgramRunner::appProgram(QStringLiteral("ocuvi-localservice")));
    badPort.setArguments({QStringLiteral("--data"), data.path(), QStringLiteral("--port"), QStringLiteral("70000")});
    QVERIFY(badPort.start());
    QVERIFY(badPort.waitForFinished(10000));
    QCOMPARE(badPort.exitCode(), 2);
}

void TestLocalService::upgradeList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");

    QTest::newRow("no list: no update") << QByteArray() << 200 << QStringLiteral("3.3.1.17") << QString();
    QTest::newRow("list")
        << QByteArray("{\"version\":\"3.4.0.0\",\"url\":\"https://u.example/p\",\"info\":\"x\",\"lowestVersion\":\"3.0.0.0\"}")
        << 200 << QStringLiteral("3.4.0.0") << QStringLiteral("https://u.example/p");
    QTest::newRow("broken list") << QByteArray("{\"version\":") << 503 << QString() << QString();
    QTest::newRow("wrong types") << QByteArray("{\"version\":3,\"url\":[]}") << 503 << QString() << QString();
}

void TestLocalService::upgradeList()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QString, version);
    QFETCH(QString, url);

    const QString path = m_dataDir + QStringLiteral("/upgrade.json");
    QFile::remove(path);
    if (!file.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const LocalServiceProcess::Reply reply = m_service.get(QStringLiteral("/api/v1/app/upgrade?version=3.3.1.17&platform=linux"));
    QFile::remove(path);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QCOMPARE(reply.json().value(QStringLiteral("code")).toInt(), 1003);
        return;
    }
    const QJsonObject data = dataOf(reply);
    QCOMPARE(data.value(QStringLiteral("version")).toString(), version);
    QCOMPARE(data.value(QStringLiteral("url")).toString(), url);
    QVERIFY(data.value(QStringLiteral("info")).isString());
    QVERIFY(data.value(QStringLiteral("lowestVersion")).isString());
}

void TestLocalService::brokenAccountsFileIsKeptAside()
{
    QTemporaryDir data;
    const QByteArray garbage("{\"format\":1,\"accounts\":[{\"email\":");
    QFile file(data.filePath(QStringLiteral("accounts.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();

    LocalServiceProcess service(data.path());
    QVERIFY2(service.start(), qPrintable(service.output()));
    QCOMPARE(readFile(data.filePath(QStringLiteral("accounts.json.broken"))), garbage);
    QCOMPARE(service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)).status, 401);
    QVERIFY(service.addAccount(kEmail, kPassword));
    QCOMPARE(service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)).status, 200);
    QCOMPARE(readFile(data.filePath(QStringLiteral("accounts.json.broken"))), garbage);
}

void TestLocalService::listensOnLoopbackOnly()
{
    QHostAddress outside;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && !address.isLinkLocal() && !address.isNull()) {
            outside = address;
            break;
        }
    }
    if (outside.isNull())
        QSKIP("this machine has no address besides loopback");
    QTcpSocket socket;
    socket.connectToHost(outside, m_service.port());
    QVERIFY2(!socket.waitForConnected(3000), qPrintable(outside.toString()));
}

void TestLocalService::hostileClients_data()
{
    QTest::addColumn<QString>("input");

    QTest::newRow("idle connections past the cap") << "idle";
    QTest::newRow("256 idle connections of one client, requests of another") << "held";
    QTest::newRow("descriptors run out") << "emfile";
    QTest::newRow("request, then half-close") << "half-close";
    QTest::newRow("wrong passwords in a row") << "guessing";
    QTest::newRow("round count from the accounts file") << "rounds";
}

// A local user can reach the service: none of these stops it serving others.
void TestLocalService::hostileClients()
{
    QFETCH(QString, input);
    QTemporaryDir data;
    LocalServiceProcess service(data.path());
    QVERIFY(service.addAccount(kEmail, kPassword));
    QVERIFY2(service.start(), qPrintable(service.output()));
    const QString loginPath = QStringLiteral("/api/v1/account/login");
    std::vector<std::unique_ptr<QTcpSocket>> held;
    const auto holdConnections = [&](int count) {
        for (int i = 0; i < count; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QHostAddress::LocalHost, service.port());
            held.back()->waitForConnected(5000);
        }
    };

    if (input == "idle") {
        holdConnections(MaxConnectionsOfService + 6);
        const auto closedByService = [&] {
            int closed = 0;
            for (const auto &socket : held) {
                socket->waitForReadyRead(0);
                closed += socket->state() != QAbstractSocket::ConnectedState;
            }
            return closed;
        };
        QTRY_VERIFY_WITH_TIMEOUT(closedByService() >= 6, 10000);
        QVERIFY(service.waitForOutput(QStringLiteral("closed an idle connection to make room:"), 10000));
        held.clear();
    } else if (input == "held") {
        // Another client is served while one holds every connection it can.
        holdConnections(MaxConnectionsOfService);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(service.post(loginPath, loginBody(kEmail, kPassword)).status, 200);
        QVERIFY(service.waitForOutput(QStringLiteral("closed an idle connection to make room:"), 10000));
        return;
    } else if (input == "emfile") {
        const pid_t pid = pid_t(service.processId());
        const int open = QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                             .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                             .size();
        QVERIFY(open > 0);
        // The soft limit only: raising a hard limit again needs a capability.
        struct rlimit saved = {};
        QCOMPARE(prlimit(pid, RLIMIT_NOFILE, nullptr, &saved), 0);
        const struct rlimit tight = {rlim_t(open + 4), saved.rlim_max};
        QCOMPARE(prlimit(pid, RLIMIT_NOFILE, &tight, nullptr), 0);
        holdConnections(12);
        QVERIFY2(service.waitForOutput(QStringLiteral("accepting paused:"), 10000), qPrintable(service.output()));
        held.clear();
        QCOMPARE(prlimit(pid, RLIMIT_NOFILE, &saved, nullptr), 0);
    } else if (input == "half-close") {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(postRequest(loginPath.toLatin1(), loginBody(kEmail, kPassword)));
        QVERIFY(socket.waitForBytesWritten(5000));
        QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
        QByteArray answer;
        while (socket.waitForReadyRead(10000))
            answer += socket.readAll();
        answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 200 "), answer.constData());
    } else if (input == "guessing") {
        // Answered in parallel, so the growing waits add up only once.
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        for (int i = 0; i < LockFailuresOfService; ++i) {
            guesses.push_back(std::make_unique<QTcpSocket>());
            guesses.back()->connectToHost(QHostAddress::LocalHost, service.port());
            QVERIFY(guesses.back()->waitForConnected(5000));
            guesses.back()->write(postRequest(loginPath.toLatin1(), loginBody(kEmail, QStringLiteral("guess %1").arg(i))));
        }
        for (const auto &guess : guesses) {
            QByteArray answer;
            while (guess->waitForReadyRead(10000))
                answer += guess->readAll();
            QVERIFY2(answer.startsWith("HTTP/1.1 401 "), answer.constData());
        }
        const LocalServiceProcess::Reply locked = service.post(loginPath, loginBody(kEmail, kPassword));
        QCOMPARE(locked.status, 429);
        QCOMPARE(locked.json().value(QStringLiteral("code")).toInt(), 1029);
        const QString other = QStringLiteral("other@localhost");
        QVERIFY(service.addAccount(other, kPassword));
        QCOMPARE(service.post(loginPath, loginBody(other, kPassword)).status, 200);
        return;
    } else {
        QFile file(data.filePath(QStringLiteral("accounts.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray accounts = root.value(QStringLiteral("accounts")).toArray();
        QJsonObject account = accounts.at(0).toObject();
        QJsonObject password = account.value(QStringLiteral("password")).toObject();
        password.insert(QStringLiteral("iterations"), 2000000);
        account.insert(QStringLiteral("password"), password);
        accounts.replace(0, account);
        root.insert(QStringLiteral("accounts"), accounts);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(root).toJson());
        file.close();
        QCOMPARE(service.post(loginPath, loginBody(kEmail, kPassword)).status, 401);
        QVERIFY(service.waitForOutput(QStringLiteral("password rounds"), 10000));
        return;
    }
    // The service serves others again.
    QTRY_VERIFY2_WITH_TIMEOUT(service.post(loginPath, loginBody(kEmail, kPassword)).status == 200,
                              qPrintable(service.lastRequestReport()), 10000);
}


void TestLocalService::signInsRunSideBySide_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("16 clients of 4 accounts") << "clients";
    QTest::newRow("more sign-ins than the checks hold") << "flood";
    QTest::newRow("nine guesses for one account at once") << "guesses";
    QTest::newRow("100 open connections and a sign-in") << "connections";
}

// Password checks held under way: the service goes on answering, refuses
// what would pass its caps at once, and answers every sign-in once released.
void TestLocalService::signInsRunSideBySide()
{
    QFETCH(QString, input);
    QTemporaryDir data;
    LocalServiceProcess service(data.path());
    QStringList accounts;
    for (int i = 0; i < (input == QLatin1String("clients") ? 4 : 1); ++i) {
        accounts << QStringLiteral("presenter%1@localhost").arg(i);
        QVERIFY(service.addAccount(accounts.last(), kPassword));
    }
    QVERIFY2(service.start(), qPrintable(service.output()));
    // The checks under way after the order, or -1.
    const auto hold = [&service](bool held) {
        const LocalServiceProcess::Reply reply = service.post(
            QStringLiteral("/_local/password-checks"), QJsonDocument(QJsonObject{{QStringLiteral("held"), held}}).toJson());
        return reply.status == 200 ? dataOf(reply).value(QStringLiteral("waiting")).toInt(-1) : -1;
    };
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    if (input == QLatin1String("connections")) {
        for (int i = 0; i < 100; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, service.port());
            QVERIFY(idle.back()->waitForConnected(5000));
        }
    }
    QCOMPARE(hold(true), 0);
    std::vector<std::unique_ptr<PendingSignIn>> pending;
    const auto signIn = [&](const QString &account, const QString &password) {
        pending.push_back(std::make_unique<PendingSignIn>(service.port(), account, password));
    };
    int expectedStatus = 200;
    int expectedCode = 0;
    if (input == QLatin1String("clients") || input == QLatin1String("connections")) {
        for (int i = 0; i < (input == QLatin1String("clients") ? 16 : 1); ++i)
            signIn(accounts.at(i % accounts.size()), kPassword);
    } else if (input == QLatin1String("flood")) {
        for (int i = 0; i < MaxPasswordChecksOfService; ++i)
            signIn(QStringLiteral("nobody%1@localhost").arg(i), kPassword);
        expectedStatus = 401;
        expectedCode = 1001;
    } else {
        for (int i = 0; i < LockFailuresOfService; ++i)
            signIn(accounts.first(), QStringLiteral("guess %1").arg(i));
        expectedStatus = 401;
        expectedCode = 1001;
    }
    QTRY_COMPARE_WITH_TIMEOUT(hold(true), int(pending.size()), 20000);
    // The service answers others while every check waits.
    QCOMPARE(service.get(QStringLiteral("/api/v1/app/upgrade?version=1&platform=linux")).status, 200);
    if (input == QLatin1String("flood") || input == QLatin1String("guesses")) {
        PendingSignIn refused(service.port(), input == QLatin1String("flood") ? QStringLiteral("one@more") : accounts.first(),
                              kPassword);
        QCOMPARE(refused.outcome(), qMakePair(503, 1030));
    }
    for (const auto &signInUnderWay : pending)
        QVERIFY(!signInUnderWay->answered());
    QCOMPARE(hold(false), int(pending.size()));
    for (const auto &signInUnderWay : pending)
        QCOMPARE(signInUnderWay->outcome(), qMakePair(expectedStatus, expectedCode));
    if (input == QLatin1String("guesses"))
        QCOMPARE(service.post(QStringLiteral("/api/v1/account/login"), loginBody(accounts.first(), kPassword)).status, 429);
}

void TestLocalService::contentFilesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("a file") << "/content/doc/a.pdf" << 200;
    QTest::newRow("climbing out") << "/content/doc/%2e%2e/%2e%2e/accounts.json" << 404;
    QTest::newRow("a folder") << "/content/doc" << 404;
    QTest::newRow("missing") << "/content/doc/b.pdf" << 404;
}

// The content-delivery files: what lies below "<data>/content" as it is, and
// nothing outside it.
void TestLocalService::contentFilesStayInTheirFolder()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QVERIFY(QDir().mkpath(m_dataDir + QStringLiteral("/content/doc")));
    QFile file(m_dataDir + QStringLiteral("/content/doc/a.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 content");
    file.close();
    const LocalServiceProcess::Reply reply = m_service.get(path);
    QCOMPARE(reply.status, status);
    if (status == 200)
        QCOMPARE(reply.body, QByteArray("%PDF-1.4 content"));
    QDir(m_dataDir + QStringLiteral("/content")).removeRecursively();
}

void TestLocalService::helpPages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");
    QTest::newRow("help site") << "/help/" << 200 << "Ocuvi User Guide";
    QTest::newRow("help site's FAQ") << "/help/faq/" << 200 << "Ocuvi FAQ";
    QTest::newRow("support site") << "/support/" << 200 << "Ocuvi User Guide";
    QTest::newRow("support guide") << "/support/docs/category/get-started" << 200 << "Ocuvi User Guide";
    QTest::newRow("support FAQ") << "/support/docs/category/faq" << 200 << "Ocuvi FAQ";
    QTest::newRow("support guide, China") << "/support/docs/category/%E4%BD%BF%E7%94%A8%E6%8C%87%E5%8D%97" << 200
                                          << "Ocuvi User Guide";
    QTest::newRow("support FAQ, China") << "/support/docs/category/%E5%B8%B8%E8%A7%81%E9%97%AE%E9%A2%98/" << 200
                                        << "Ocuvi FAQ";
    QTest::newRow("contact") << "/contact" << 200 << "Contact";
    QTest::newRow("style sheet") << "/help/style.css" << 200 << "";
    QTest::newRow("no such page") << "/help/nothing" << 404 << "";
}

// The studio's offline guide, at the paths its help centre opens.
void TestLocalService::helpPages()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, title);
    const LocalServiceProcess::Reply reply = m_service.get(path);
    QCOMPARE(reply.status, status);
    if (!title.isEmpty())
        QVERIFY2(reply.body.contains("<title>" + title.toUtf8() + "</title>"), reply.body.left(200).constData());
}

// The "/co/" push link: a signed-in user's token only; "ping" answered;
// pushed counts numbered in one sequence; test control can drop the links.
void TestLocalService::pushLink()
{
    const QUrl address(QStringLiteral("ws://127.0.0.1:%1/co/").arg(m_service.port()));
    const auto open = [&address](QWebSocket &socket, const QByteArray &token) -> bool {
        QNetworkRequest request(address);
        if (!token.isEmpty())
            request.setRawHeader("x-ocuvi-access-token", token);
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy failed(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
        socket.open(request);
        QTest::qWaitFor([&] { return connected.count() + failed.count() > 0; }, 10000);
        return connected.count() == 1;
    };
    for (const QByteArray &token : {QByteArray(), QByteArray("made-up")}) {
        QWebSocket refused;
        QVERIFY(!open(refused, token));
    }
    QWebSocket link;
    QSignalSpy frames(&link, &QWebSocket::textMessageReceived);
    QVERIFY(open(link, signInAs(kEmail).toUtf8()));
    link.sendTextMessage(QStringLiteral("ping"));
    QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 1, 10000);
    QCOMPARE(frames.takeFirst().at(0).toString(), QStringLiteral("pong"));

    QCOMPARE(dataOf(m_service.post(QStringLiteral("/_local/push"), R"({"unread": 3})")).value(QStringLiteral("links")),
             QJsonValue(1));
    m_service.post(QStringLiteral("/_local/push"), R"({"account": 2})");
    QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 2, 10000);
    const QJsonObject unread = QJsonDocument::fromJson(frames.at(0).at(0).toString().toUtf8()).object();
    const QJsonObject signOut = QJsonDocument::fromJson(frames.at(1).at(0).toString().toUtf8()).object();
    QCOMPARE(unread.value(QStringLiteral("c")).toObject().value(QStringLiteral("total")), QJsonValue(3));
    QCOMPARE(unread.value(QStringLiteral("s")), QJsonValue(2));
    QCOMPARE(signOut.value(QStringLiteral("a")), QJsonValue(2));
    QCOMPARE(signOut.value(QStringLiteral("no")).toInt(), unread.value(QStringLiteral("no")).toInt() + 1);

    // The message centre's page: for a signed-in user's token only.
    const RawAnswer page = exchange(m_service.port(), "GET /ocuvi/notification/?atoken=" + signInAs(kEmail).toUtf8()
                                                          + " HTTP/1.1\r\n\r\n");
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("No notifications yet"));
    QCOMPARE(exchange(m_service.port(), "GET /ocuvi/notification/?atoken=made-up HTTP/1.1\r\n\r\n").status, 401);

    QSignalSpy closed(&link, &QWebSocket::disconnected);
    m_service.post(QStringLiteral("/_local/push"), R"({"close": true})");
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
}

QString TestLocalService::signInAs(const QString &email)
{
    return dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(email, kPassword)))
        .value(QStringLiteral("accessToken"))
        .toString();
}

RawAnswer TestLocalService::putObject(const QString &token, const QByteArray &name, const QByteArray &body)
{
    return exchange(m_service.port(), signedRequest("PUT", "/api/v1/disk/object?name=" + name, token, body));
}

QString TestLocalService::registerFile(const QString &token, const QString &name, const QByteArray &body)
{
    const RawAnswer put = putObject(token, QUrl::toPercentEncoding(name), body);
    const QJsonObject registration{{QStringLiteral("objectKey"), answerData(put).value(QStringLiteral("objectKey"))},
                                   {QStringLiteral("name"), name}};
    const RawAnswer registered = exchange(m_service.port(), signedRequest("POST", "/api/v1/disk/file", token,
                                                                          QJsonDocument(registration).toJson()));
    return answerData(registered).value(QStringLiteral("fileId")).toString();
}

// Objects are stored under names of the service's own; a user reaches only
// objects and files of their own; every route needs an access token.
void TestLocalService::contentRangesAndHeads_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("whole") << QByteArray("GET") << QByteArray() << 200 << QByteArray() << QByteArray("0123456789abcdef");
    QTest::newRow("head") << QByteArray("HEAD") << QByteArray() << 200 << QByteArray() << QByteArray();
    QTest::newRow("a range") << QByteArray("GET") << QByteArray("bytes=2-5") << 206 << QByteArray("bytes 2-5/16")
                             << QByteArray("2345");
    QTest::newRow("to the end") << QByteArray("GET") << QByteArray("bytes=10-") << 206 << QByteArray("bytes 10-15/16")
                                << QByteArray("abcdef");
    QTest::newRow("the last bytes") << QByteArray("GET") << QByteArray("bytes=-3") << 206
                                    << QByteArray("bytes 13-15/16") << QByteArray("def");
    QTest::newRow("past the end cut") << QByteArray("GET") << QByteArray("bytes=14-99") << 206
                                      << QByteArray("bytes 14-15/16") << QByteArray("ef");
    QTest::newRow("beyond the file") << QByteArray("GET") << QByteArray("bytes=16-20") << 416 << QByteArray("bytes */16")
                                     << QByteArray();
    QTest::newRow("backwards: whole") << QByteArray("GET") << QByteArray("bytes=5-2") << 200 << QByteArray()
                                      << QByteArray("0123456789abcdef");
    QTest::newRow("two ranges: whole") << QByteArray("GET") << QByteArray("bytes=0-1,4-5") << 200 << QByteArray()
                                       << QByteArray("0123456789abcdef");
    QTest::newRow("head of a range") << QByteArray("HEAD") << QByteArray("bytes=2-5") << 206
                                     << QByteArray("bytes 2-5/16") << QByteArray();
}

// Content files answer HEAD and single byte ranges; the body is read from
// the file while it is sent.
void TestLocalService::contentRangesAndHeads()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(QByteArray, contentRange);
    QFETCH(QByteArray, body);
    QVERIFY(QDir().mkpath(m_dataDir + QStringLiteral("/content")));
    QFile file(m_dataDir + QStringLiteral("/content/p.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0123456789abcdef");
    file.close();
    const QByteArray rangeLine = range.isEmpty() ? QByteArray() : "Range: " + range + "\r\n";
    const RawAnswer answer =
        exchange(m_service.port(), method + " /content/p.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n" + rangeLine + "\r\n");
    QCOMPARE(answer.status, status);
    if (status != 416)
        QCOMPARE(answer.body, body);
    if (!contentRange.isEmpty())
        QVERIFY2(answer.head.contains("\r\nContent-Range: " + contentRange + "\r\n"), answer.head.constData());
    // A HEAD answer announces the length its GET would have.
    const QByteArray length = method != "HEAD" ? QByteArray::number(body.size()) : QByteArray(range.isEmpty() ? "16" : "4");
    if (status != 416)
        QVERIFY2(answer.head.contains("\r\nContent-Length: " + length + "\r\n"), answer.head.constData());
    QDir(m_dataDir + QStringLiteral("/content")).removeRecursively();
}

// The https listener serves the same routes; a script scoped to one method
// leaves the others to the route, and may announce a length of its own; the
// upgrade list points a relative address at the listener.
void TestLocalService::httpsListenerAndMethodScripts()
{
    const TestCertificates certificates;
    QVERIFY2(certificates.made(), qPrintable(certificates.output()));
    const TrustedAuthority trusted(certificates.authority());
    LocalServiceProcess secure(m_dataDir);
    secure.setTls(certificates.certificateFile(), certificates.keyFile());
    QVERIFY2(secure.start(), qPrintable(secure.output()));
    QVERIFY(QDir().mkpath(m_dataDir + QStringLiteral("/content")));
    QFile file(m_dataDir + QStringLiteral("/content/p.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0123456789abcdef");
    file.close();
    QVERIFY(secure.script(QJsonObject{{QStringLiteral("path"), QStringLiteral("/content/p.bin")},
                                      {QStringLiteral("method"), QStringLiteral("HEAD")},
                                      {QStringLiteral("noContentLength"), true},
                                      {QStringLiteral("headers"),
                                       QJsonObject{{QStringLiteral("Content-Length"), QStringLiteral("99")}}}}));
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    const QUrl url(secure.tlsBaseUrl().toString() + QStringLiteral("/content/p.bin"));
    auto waited = [](QNetworkReply *reply) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(TestSuite::guardMs(15000));
        reply->deleteLater();
        return reply;
    };
    QNetworkReply *head = waited(network.head(QNetworkRequest(url)));
    QCOMPARE(head->error(), QNetworkReply::NoError);
    QCOMPARE(head->rawHeader("Content-Length"), QByteArray("99"));
    QNetworkReply *get = waited(network.get(QNetworkRequest(url)));
    QCOMPARE(get->error(), QNetworkReply::NoError);
    QCOMPARE(get->readAll(), QByteArray("0123456789abcdef"));
    QCOMPARE(get->sslConfiguration().peerCertificate(), QSslCertificate::fromPath(certificates.certificateFile()).value(0));
    QDir(m_dataDir + QStringLiteral("/content")).removeRecursively();

    // A relative update address of the upgrade list names a file on the https listener.
    const QString list = m_dataDir + QStringLiteral("/upgrade.json");
    QFile upgrade(list);
    QVERIFY(upgrade.open(QIODevice::WriteOnly));
    upgrade.write(R"({"version":"3.4.0.0","url":"ocuvi/update.json"})");
    upgrade.close();
    const LocalServiceProcess::Reply reply = secure.get(QStringLiteral("/api/v1/app/upgrade?version=3.3.1.17"));
    QFile::remove(list);
    QCOMPARE(dataOf(reply).value(QStringLiteral("url")).toString(),
             secure.tlsBaseUrl().toString() + QStringLiteral("/content/ocuvi/update.json"));
}

void TestLocalService::cloudDiskKeepsUsersApart()
{
    const QString other = QStringLiteral("other@localhost");
    QVERIFY(m_service.addAccount(other, kPassword));
    const QString token = signInAs(kEmail);
    const QString otherToken = signInAs(other);
    QVERIFY(!token.isEmpty() && !otherToken.isEmpty());

    const RawAnswer put = putObject(token, "..%2F..%2Fx", QByteArray(2048, 'o'));
    QCOMPARE(put.status, 200);
    QCOMPARE(answerData(put).value(QStringLiteral("name")).toString(), QStringLiteral("../../x"));
    const QString objectKey = answerData(put).value(QStringLiteral("objectKey")).toString();
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/../x")) && !QFile::exists(m_dataDir + QStringLiteral("/x")));
    const QStringList stored = QDir(m_dataDir + QStringLiteral("/disk")).entryList(QDir::Files);
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.first().endsWith(QLatin1String(".object")));
    QCOMPARE(QFileInfo(m_dataDir + QStringLiteral("/disk/") + stored.first()).size(), qint64(2048));

    const QByteArray registration = QJsonDocument(QJsonObject{{QStringLiteral("objectKey"), objectKey},
                                                              {QStringLiteral("name"), QStringLiteral("x.odg")}})
                                        .toJson(QJsonDocument::Compact);
    QCOMPARE(exchange(m_service.port(), signedRequest("POST", "/api/v1/disk/file", otherToken, registration)).status, 404);
    const RawAnswer registered = exchange(m_service.port(), signedRequest("POST", "/api/v1/disk/file", token, registration));
    const QByteArray fileId = answerData(registered).value(QStringLiteral("fileId")).toString().toUtf8();
    QVERIFY(!fileId.isEmpty());
    // An upload registers once; its object goes once its conversion has ended.
    QCOMPARE(exchange(m_service.port(), signedRequest("POST", "/api/v1/disk/file", token, registration)).status, 404);
    QVERIFY(QDir(m_dataDir + QStringLiteral("/disk")).entryList(QDir::Files).isEmpty());
    for (const QByteArray &route : {QByteArray("/api/v1/disk/file/state?fileId="), QByteArray("/api/v1/disk/file/info?fileId=")})
        QCOMPARE(exchange(m_service.port(), signedRequest("GET", route + fileId, otherToken)).status, 404);

    const QList<QPair<QByteArray, QByteArray>> routes{{"PUT", "/api/v1/disk/object?name=a.docx"},
                                                      {"POST", "/api/v1/disk/file"},
                                                      {"GET", "/api/v1/disk/file/state?fileId=" + fileId},
                                                      {"GET", "/api/v1/disk/file/info?fileId=" + fileId}};
    for (const auto &route : routes) {
        const RawAnswer refused =
            exchange(m_service.port(), signedRequest(route.first, route.second, QStringLiteral("forged"), registration));
        QCOMPARE(refused.status, 401);
        QCOMPARE(refused.json.value(QStringLiteral("code")).toInt(), 1006);
    }
    QVERIFY(QDir(m_dataDir + QStringLiteral("/disk")).entryList(QDir::Files).isEmpty());
}

// Pictures need no conversion; every file stays downloadable as it came, and
// the cloud-drive page lists them for the studio's picker.
void TestLocalService::cloudDiskListsAndServesFilesAsTheyCame()
{
    const QString other = QStringLiteral("lister@localhost");
    QVERIFY(m_service.addAccount(other, kPassword));
    const QString token = signInAs(kEmail);
    const QString otherToken = signInAs(other);
    const QString fileId = registerFile(token, QStringLiteral("../my photo.png"));
    QVERIFY(!fileId.isEmpty());
    bool number = false;
    QVERIFY(fileId.toULongLong(&number) < (quint64(1) << 53) && number);

    const RawAnswer list = exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/list", token));
    QJsonObject entry;
    for (const QJsonValue &listed : answerData(list).value(QStringLiteral("files")).toArray()) {
        if (listed.toObject().value(QStringLiteral("userFileId")).toString() == fileId)
            entry = listed.toObject();
    }
    QCOMPARE(entry.value(QStringLiteral("userFileName")).toString(), QStringLiteral("../my photo.png"));
    QCOMPARE(entry.value(QStringLiteral("fileExt")).toString(), QStringLiteral("png"));
    QCOMPARE(entry.value(QStringLiteral("size")).toDouble(), 11 / 1024.0);
    QCOMPARE(entry.value(QStringLiteral("state")).toInt(), 2);
    const QString downloadPath = QStringLiteral("content/disk/%1/stored/_.._my%20photo.png").arg(fileId);
    QCOMPARE(entry.value(QStringLiteral("downloadPath")).toString(), downloadPath);

    const QJsonObject info = answerData(
        exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/info?fileId=" + fileId.toUtf8(), token)));
    QCOMPARE(info.value(QStringLiteral("path")).toString(), QStringLiteral("content/disk/%1/").arg(fileId));
    QCOMPARE(info.value(QStringLiteral("fileName")).toString(), QStringLiteral("my photo"));
    const QJsonObject file = QJsonDocument::fromJson(info.value(QStringLiteral("file")).toString().toUtf8()).object();
    QCOMPARE(file.value(QStringLiteral("vyoFileType")).toString(), QStringLiteral("vyo-image"));
    QCOMPARE(file.value(QStringLiteral("output")).toObject().value(QStringLiteral("IMAGE")).toObject()
                 .value(QStringLiteral("large")).toString(),
             QStringLiteral("stored/_.._my%20photo.png"));

    const QByteArray download = "/api/v1/disk/file/download?fileId=" + fileId.toUtf8() + "&ownerUid=1";
    const RawAnswer path = exchange(m_service.port(), signedRequest("GET", download, token));
    QCOMPARE(answerData(path).value(QStringLiteral("filePath")).toString(), downloadPath);
    QCOMPARE(answerData(path).value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(m_service.get(QLatin1Char('/') + downloadPath).body, QByteArray("object body"));

    QCOMPARE(exchange(m_service.port(), signedRequest("GET", download, otherToken)).status, 404);
    QVERIFY(answerData(exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/list", otherToken)))
                .value(QStringLiteral("files")).toArray().isEmpty());
    QCOMPARE(exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/list", QStringLiteral("forged"))).status,
             401);
    for (const QString &page : {QStringLiteral("/client/cloud/ocuvi/"), QStringLiteral("/client/cloud/ocuvi/help")}) {
        const LocalServiceProcess::Reply html = m_service.get(page);
        QCOMPARE(html.status, 200);
        QVERIFY(html.body.contains("new QWebChannel(qt.webChannelTransport"));
    }
    QVERIFY(m_service.get(QStringLiteral("/client/cloud/ocuvi/")).body.contains("disk.openFiles(JSON.stringify(files),i)"));
}

void TestLocalService::cloudDiskConversionPlan_data()
{
    QTest::addColumn<QByteArray>("plan");   // empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("infoStatus");
    QTest::newRow("two polls, then converted")
        << QByteArray(R"({"pendingPolls":2,"state":2,"path":"content/disk/p/","file":"{\"output\":{}}"})")
        << QStringLiteral("a.pptx") << QList<int>{1, 1, 2, 2} << 200;
    QTest::newRow("failed at once") << QByteArray(R"({"pendingPolls":0,"state":3})") << QStringLiteral("a.docx")
                                    << QList<int>{3, 3} << 409;
    QTest::newRow("no plan: a drawing fails") << QByteArray() << QStringLiteral("a.odg") << QList<int>{3} << 409;
}

void TestLocalService::cloudDiskConversionPlan()
{
    QFETCH(QByteArray, plan);
    QFETCH(QString, name);
    QFETCH(QList<int>, states);
    QFETCH(int, infoStatus);
    QVERIFY(m_service.reset());
    if (!plan.isEmpty())
        QCOMPARE(m_service.post(QStringLiteral("/_local/disk/conversion"), plan).status, 200);
    const QString token = signInAs(kEmail);
    const QByteArray fileId = registerFile(token, name).toUtf8();
    QVERIFY(!fileId.isEmpty());
    for (int state : states) {
        const RawAnswer answer = exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/state?fileId=" + fileId, token));
        QCOMPARE(answerData(answer).value(QStringLiteral("state")).toInt(), state);
    }
    const RawAnswer info = exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/info?fileId=" + fileId, token));
    QCOMPARE(info.status, infoStatus);
    if (infoStatus == 200) {
        QCOMPARE(answerData(info).value(QStringLiteral("path")).toString(), QStringLiteral("content/disk/p/"));
        QCOMPARE(answerData(info).value(QStringLiteral("file")).toString(), QStringLiteral("{\"output\":{}}"));
    }
    // A reset ends the plan; a drawing is not converted without one.
    QVERIFY(m_service.reset());
    const QByteArray next = registerFile(token, QStringLiteral("after-reset.odg")).toUtf8();
    const RawAnswer state = exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/state?fileId=" + next, token));
    QCOMPARE(answerData(state).value(QStringLiteral("state")).toInt(), 3);
}

namespace {

const char kFlatText[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
    "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>"
    "<text:p>Notes of the talk</text:p></office:text></office:body></office:document>";

const char kFlatSlides[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\" "
    "office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:body><office:presentation>"
    "<draw:page draw:name=\"one\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"10cm\" "
    "svg:height=\"3cm\"><draw:text-box><text:p>Slide one</text:p></draw:text-box></draw:frame></draw:page>"
    "<draw:page draw:name=\"two\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"10cm\" "
    "svg:height=\"3cm\"><draw:text-box><text:p>Slide two</text:p></draw:text-box></draw:frame></draw:page>"
    "</office:presentation></office:body></office:document>";

// A small file of the kind, written by LibreOffice from a flat OpenDocument
// of the family; empty when it could not.
QByteArray officeSample(const QString &folder, bool slides, const QString &format)
{
    const QString flat = folder + (slides ? QStringLiteral("/sample.fodp") : QStringLiteral("/sample.fodt"));
    QFile source(flat);
    if (!source.open(QIODevice::WriteOnly) || source.write(slides ? kFlatSlides : kFlatText) <= 0)
        return {};
    source.close();
    QProcess office;
    office.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + "/profile").toString(),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                  folder + QStringLiteral("/out"), flat});
    if (!office.waitForFinished(TestSuite::guardMs(120000)) || office.exitCode() != 0)
        return {};
    QFile made(folder + QStringLiteral("/out/sample.") + format);
    return made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
}

} // namespace

// Every document kind the studio offers, made by LibreOffice, becomes a PDF
// of pages; a slide show that is no slide show fails, which the studio
// tells. Only where LibreOffice is installed.
void TestLocalService::cloudDiskConvertsDocumentsWithOffice_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("format");   // empty: not a document at all
    QTest::addColumn<bool>("slides");
    QTest::addColumn<int>("state");
    QTest::newRow("doc") << "doc" << "doc" << false << 2;
    QTest::newRow("docx") << "docx" << "docx" << false << 2;
    QTest::newRow("odt") << "odt" << "odt" << false << 2;
    QTest::newRow("ppt") << "ppt" << "ppt" << true << 2;
    QTest::newRow("pptx") << "pptx" << "pptx" << true << 2;
    QTest::newRow("pptm") << "pptm" << "pptx" << true << 2;
    QTest::newRow("odp") << "odp" << "odp" << true << 2;
    QTest::newRow("corrupt pptx") << "pptx" << "" << true << 3;
}

void TestLocalService::cloudDiskConvertsDocumentsWithOffice()
{
    QFETCH(QString, suffix);
    QFETCH(QString, format);
    QFETCH(bool, slides);
    QFETCH(int, state);
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("soffice is not installed");
    QTemporaryDir folder;
    const QByteArray body = format.isEmpty() ? QByteArray("PK\x03\x04 not a slide show") : officeSample(folder.path(), slides, format);
    QVERIFY(!body.isEmpty());
    QVERIFY(m_service.reset());
    const QString token = signInAs(kEmail);
    const QByteArray fileId = registerFile(token, QStringLiteral("talk.") + suffix, body).toUtf8();
    const QByteArray statePath = "/api/v1/disk/file/state?fileId=" + fileId;
    int reached = 1;
    QTRY_VERIFY_WITH_TIMEOUT(
        (reached = answerData(exchange(m_service.port(), signedRequest("GET", statePath, token))).value(QStringLiteral("state")).toInt())
            != 1,
        150000);
    QCOMPARE(reached, state);
    if (state != 2)
        return;
    const QJsonObject info =
        answerData(exchange(m_service.port(), signedRequest("GET", "/api/v1/disk/file/info?fileId=" + fileId, token)));
    const QString pdfPath = QJsonDocument::fromJson(info.value(QStringLiteral("file")).toString().toUtf8())
                                .object().value(QStringLiteral("output")).toObject()
                                .value(QStringLiteral("PDF")).toObject().value(QStringLiteral("path")).toString();
    const LocalServiceProcess::Reply pdf =
        m_service.get(QLatin1Char('/') + info.value(QStringLiteral("path")).toString() + pdfPath);
    QCOMPARE(pdf.status, 200);
    QVERIFY(pdf.body.startsWith("%PDF"));
    QCOMPARE(pdf.body.count("/Type/Page") - pdf.body.count("/Type/Pages"), slides ? 2 : 1);
}


// The page of an authorised channel: opened with the access token in its
// address, it renames the channel with a title-only change. Texts of the
// channel cannot break out of the page's script.
void TestLocalService::clientLivePage()
{
    const QString token = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)))
                              .value(QStringLiteral("accessToken")).toString();
    const quint16 port = m_service.port();
    const QByteArray create = "{\"name\":\"</script><b>x\",\"platformKey\":\"rtmp\",\"roomLink\":\"\",\"rtmp\":\"rtmp://a/live\",\"rtmpKey\":\"k-page\"}";
    const QString id = exchange(port, signedRequest("POST", "/api/v1/live/channel/create?teamId=t2", token, create))
                           .json.value(QStringLiteral("data")).toObject().value(QStringLiteral("channelId")).toString();
    QVERIFY(!id.isEmpty());
    const QByteArray page = "/ocuvi/clientlive?atoken=" + QUrl::toPercentEncoding(token) + "&channelId=" + id.toUtf8()
                            + "&live=0&key=rtmp&teamId=t2";
    const RawAnswer shown = exchange(port, "GET " + page + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QCOMPARE(shown.status, 200);
    QVERIFY(shown.head.contains("Content-Type: text/html"));
    QVERIFY(shown.body.contains("QWebChannel = function"));
    QVERIFY(shown.body.contains("<h3>&lt;/script&gt;&lt;b&gt;x</h3>"));
    QVERIFY(!shown.body.contains("</script><b>"));
    QVERIFY(!shown.body.contains("k-page"));
    QCOMPARE(exchange(port, "GET /ocuvi/clientlive?atoken=never-issued&channelId=" + id.toUtf8()
                                + "&teamId=t2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 401);
    QCOMPARE(exchange(port, "GET /ocuvi/clientlive?atoken=" + QUrl::toPercentEncoding(token)
                                + "&channelId=none&teamId=t2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 404);

    const QByteArray modifyPath = "/api/v1/live/channel/modify/" + id.toUtf8() + "?teamId=t2";
    QCOMPARE(exchange(port, signedRequest("POST", modifyPath, token, "{\"name\":\"Renamed\"}")).status, 200);
    const QJsonObject channel = exchange(port, signedRequest("GET", "/api/v1/live/channel/detail/" + id.toUtf8(), token))
                                    .json.value(QStringLiteral("data")).toObject().value(QStringLiteral("channel")).toObject();
    QCOMPARE(channel.value(QStringLiteral("name")).toString(), QStringLiteral("Renamed"));
    QCOMPARE(channel.value(QStringLiteral("rtmpKey")).toString(), QStringLiteral("k-page"));
}

// The live routes over the channels file: create, list per team, switch,
// change, remove, and the refusals the studio relies on.
void TestLocalService::liveChannels()
{
    const QString token = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)))
                              .value(QStringLiteral("accessToken")).toString();
    QVERIFY(!token.isEmpty());
    const quint16 port = m_service.port();
    const QByteArray create = "{\"name\":\"Show\",\"platformKey\":\"rtmp\",\"roomLink\":\"\",\"rtmp\":\"rtmp://a/live\",\"rtmpKey\":\"k1\"}";

    const RawAnswer created = exchange(port, signedRequest("POST", "/api/v1/live/channel/create?teamId=t1", token, create));
    QCOMPARE(created.status, 200);
    const QString id = created.json.value(QStringLiteral("data")).toObject().value(QStringLiteral("channelId")).toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(exchange(port, signedRequest("POST", "/api/v1/live/channel/create?teamId=t1", token, create)).json
                 .value(QStringLiteral("code")).toInt(), 14051);
    QCOMPARE(exchange(port, signedRequest("POST", "/api/v1/live/channel/create?teamId=t1", QString(), create)).status, 401);

    const QByteArray modifyPath = "/api/v1/live/channel/modify/" + id.toUtf8() + "?teamId=t1";
    QCOMPARE(exchange(port, signedRequest("POST", modifyPath, token, "{\"status\":1}")).status, 200);
    const RawAnswer listed = exchange(port, signedRequest("POST", "/api/v1/live/channel/list?page=1&pagesize=100&teamId=t1", token));
    const QJsonArray list = listed.json.value(QStringLiteral("data")).toObject().value(QStringLiteral("list")).toArray();
    QCOMPARE(list.size(), 1);
    const QJsonObject channel = list.at(0).toObject();
    QCOMPARE(channel.value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(channel.value(QStringLiteral("platform")).toObject().value(QStringLiteral("style")).toInt(), 2);
    QCOMPARE(exchange(port, signedRequest("POST", "/api/v1/live/channel/list?teamId=other", token)).json
                 .value(QStringLiteral("data")).toObject().value(QStringLiteral("list")).toArray().size(), 0);

    QCOMPARE(exchange(port, signedRequest("POST", modifyPath, token, "{\"name\":\"New\",\"rtmp\":\"rtmps://b/x\",\"rtmpKey\":\"k2\"}")).status, 200);
    const RawAnswer detail = exchange(port, signedRequest("GET", "/api/v1/live/channel/detail/" + id.toUtf8(), token));
    QCOMPARE(detail.json.value(QStringLiteral("data")).toObject().value(QStringLiteral("channel")).toObject()
                 .value(QStringLiteral("name")).toString(), QStringLiteral("New"));
    QCOMPARE(exchange(port, signedRequest("POST", modifyPath, token, "{\"status\":\"on\"}")).status, 400);
    QCOMPARE(exchange(port, signedRequest("POST", modifyPath, token, "{\"deleted\":true}")).status, 200);
    QCOMPARE(exchange(port, signedRequest("GET", "/api/v1/live/channel/detail/" + id.toUtf8(), token)).json
                 .value(QStringLiteral("code")).toInt(), 14040);
    QCOMPARE(exchange(port, signedRequest("GET", "/api/v1/live/channel/detail/a/b", token)).status, 404);
    const QJsonArray platforms = exchange(port, signedRequest("GET", "/api/v1/live/platform/all", token))
                                     .json.value(QStringLiteral("data")).toObject().value(QStringLiteral("platforms")).toArray();
    QCOMPARE(platforms.size(), 3);
    QVERIFY(!m_service.output().contains(QStringLiteral("rtmps://b/x")));
    // The newest platform's drawn logo, on an open route that serves nothing else.
    const QJsonObject beamline = platforms.at(2).toObject();
    QCOMPARE(beamline.value(QStringLiteral("logo")).toString(), QStringLiteral("http://127.0.0.1/live/logo/beamline.png"));
    const auto fetched = [port](const QByteArray &path) {
        return exchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    };
    QCOMPARE(fetched("/live/logo/beamline_card.png").status, 200);
    QVERIFY(QImage::fromData(fetched("/live/logo/beamline_card.png").body, "PNG").width() > 0);
    QCOMPARE(fetched("/live/logo/platformlogos.qrc").status, 404);
    QCOMPARE(fetched("/live/logo/../avatar3d/mika_poster.png").status, 404);
}

// The team routes over a seeded teams file: the personal team of every
// account, a seeded team with nested folders, membership, the quota and the
// user's team list.
void TestLocalService::teamSpacesAndLimits()
{
    const QJsonObject session = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)));
    const QString token = session.value(QStringLiteral("accessToken")).toString();
    const double userId = session.value(QStringLiteral("userId")).toDouble();
    QVERIFY(!token.isEmpty());
    const QJsonObject folder{{QStringLiteral("resourceId"), QStringLiteral("f1")}, {QStringLiteral("title"), QStringLiteral("Top")},
                             {QStringLiteral("folders"), QJsonArray{QJsonObject{{QStringLiteral("resourceId"), QStringLiteral("f2")},
                                                                                 {QStringLiteral("title"), QStringLiteral("Inner")}}}}};
    const QJsonObject space{{QStringLiteral("spaceId"), QStringLiteral("s1")}, {QStringLiteral("name"), QStringLiteral("Studio")},
                            {QStringLiteral("logo"), QString()}, {QStringLiteral("quotaBytes"), 1000},
                            {QStringLiteral("usedBytes"), 1200}, {QStringLiteral("folders"), QJsonArray{folder}}};
    const QJsonArray teams{QJsonObject{{QStringLiteral("teamId"), QStringLiteral("t1")}, {QStringLiteral("members"), QJsonArray{userId}},
                                       {QStringLiteral("spaces"), QJsonArray{space}}},
                           QJsonObject{{QStringLiteral("teamId"), QStringLiteral("t2")}, {QStringLiteral("members"), QJsonArray{userId + 1}},
                                       {QStringLiteral("spaces"), QJsonArray{space}}}};
    QSaveFile file(m_dataDir + QStringLiteral("/teams.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("teams"), teams}}).toJson());
    QVERIFY(file.commit());
    const quint16 port = m_service.port();
    const auto code = [&](const QByteArray &pathAndQuery, const QString &withToken) {
        return exchange(port, signedRequest("GET", pathAndQuery, withToken)).json.value(QStringLiteral("code")).toInt();
    };

    const QJsonArray spaces = exchange(port, signedRequest("GET", "/api/v1/team/space/folders?teamId=t1&language=en", token))
                                  .json.value(QStringLiteral("data")).toObject().value(QStringLiteral("spaces")).toArray();
    QCOMPARE(spaces.size(), 1);
    QVERIFY(!spaces.at(0).toObject().contains(QStringLiteral("quotaBytes")));
    QCOMPARE(spaces.at(0).toObject().value(QStringLiteral("folders")).toArray().at(0).toObject()
                 .value(QStringLiteral("folders")).toArray().at(0).toObject().value(QStringLiteral("resourceId")).toString(),
             QStringLiteral("f2"));
    const QJsonObject personal = exchange(port, signedRequest("GET", "/api/v1/team/space/folders?teamId=0", token))
                                     .json.value(QStringLiteral("data")).toObject();
    QCOMPARE(personal.value(QStringLiteral("spaces")).toArray().size(), 1);
    QCOMPARE(code("/api/v1/team/space/folders?teamId=t2", token), 7090);
    QCOMPARE(code("/api/v1/team/space/folders?teamId=t1", QString()), 1008);

    const QJsonObject limit = exchange(port, signedRequest("GET", "/api/v1/video/upload/limit?teamId=t1&spaceId=s1", token))
                                  .json.value(QStringLiteral("data")).toObject();
    QCOMPARE(limit.value(QStringLiteral("usedBytes")).toDouble(), 1200.0);
    QCOMPARE(limit.value(QStringLiteral("remainBytes")).toDouble(), -200.0);
    const QJsonObject personalLimit = exchange(port, signedRequest("GET", "/api/v1/video/upload/limit?teamId=0&spaceId=0", token))
                                          .json.value(QStringLiteral("data")).toObject();
    QCOMPARE(personalLimit.value(QStringLiteral("remainBytes")).toDouble(), double(5LL * 1024 * 1024 * 1024));
    QCOMPARE(code("/api/v1/video/upload/limit?teamId=t1&spaceId=nope", token), 7100);
    QCOMPARE(code("/api/v1/video/upload/limit?teamId=t2&spaceId=s1", token), 7090);
    QCOMPARE(code("/api/v1/video/upload/limit?teamId=t1&spaceId=s1", QStringLiteral("forged")), 1008);

    // The team list: the user's teams only, the personal one left out, at
    // most a page of them and the count of all.
    const auto teamList = [&](const QByteArray &query) {
        return exchange(port, signedRequest("POST", "/api/v1/team/list" + query, token))
            .json.value(QStringLiteral("data")).toObject();
    };
    const QJsonObject listed = teamList("?page=1&pagesize=100");
    QCOMPARE(listed.value(QStringLiteral("list")).toArray().size(), 1);
    QCOMPARE(listed.value(QStringLiteral("list")).toArray().at(0).toObject().value(QStringLiteral("teamId")).toString(),
             QStringLiteral("t1"));
    QCOMPARE(listed.value(QStringLiteral("pagination")).toObject().value(QStringLiteral("total")).toInt(), 1);
    QCOMPARE(teamList("?page=1&pagesize=0").value(QStringLiteral("list")).toArray().size(), 1);
    QCOMPARE(exchange(port, signedRequest("POST", "/api/v1/team/list", QString())).json.value(QStringLiteral("code")).toInt(),
             1008);
    QVERIFY(QFile::remove(m_dataDir + QStringLiteral("/teams.json")));
}

// A put larger than the body cap of other routes is stored when signed with
// the issued credentials, and refused with a request id otherwise; the
// storage routes need an access token.
void TestLocalService::storagePutsAreStreamedAndChecked()
{
    const QString token = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)))
                              .value(QStringLiteral("accessToken"))
                              .toString();
    const RawAnswer anonymous = exchange(m_service.port(), postRequest("/api/v1/storage/sts", "{}"));
    QCOMPARE(anonymous.json.value(QStringLiteral("code")).toInt(), 1008);
    const RawAnswer bucket = exchange(m_service.port(), signedRequest("GET", "/api/v1/storage/bucket", token));
    const QJsonObject names = bucket.json.value(QStringLiteral("data")).toObject().value(QStringLiteral("bucket")).toObject();
    QVERIFY(!names.value(QStringLiteral("Bucket")).toString().isEmpty());
    const RawAnswer issued = exchange(m_service.port(), signedRequest("POST", "/api/v1/storage/sts", token,
                                                                      R"({"teamId":"t1","spaceId":"s1"})"));
    const QJsonObject data = issued.json.value(QStringLiteral("data")).toObject();
    const QString key = data.value(QStringLiteral("cosPath")).toString();
    const QJsonObject credentials =
        data.value(QStringLiteral("token")).toObject().value(QStringLiteral("credentials")).toObject();
    QVERIFY(key.startsWith(QStringLiteral("video/t1/s1/")));

    const QByteArray body(3 * 1024 * 1024 + 5, 'v');
    const QByteArray path = "/storage/" + names.value(QStringLiteral("Bucket")).toString().toUtf8() + '/' + key.toUtf8();
    const auto put = [&](const QString &secretKey, const QString &signedPath) {
        const QByteArray sessionToken = credentials.value(QStringLiteral("sessionToken")).toString().toUtf8();
        const QByteArray text = "PUT\n" + signedPath.toUtf8() + "\n1;2\n" + QByteArray::number(body.size())
                                + "\nvideo/mp4\nprivate\n" + sessionToken + '\n';
        const QByteArray signature =
            QMessageAuthenticationCode::hash(text, secretKey.toUtf8(), QCryptographicHash::Sha256).toHex();
        const QByteArray authorization = "q-sign-algorithm=sha256&q-ak="
                                         + credentials.value(QStringLiteral("tmpSecretId")).toString().toUtf8()
                                         + "&q-sign-time=1;2&q-signature=" + signature;
        return exchange(m_service.port(),
                        "PUT " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: video/mp4\r\nx-cos-acl: private\r\n"
                            "x-cos-security-token: " + sessionToken + "\r\nAuthorization: " + authorization
                            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    };
    const QString secretKey = credentials.value(QStringLiteral("tmpSecretKey")).toString();
    const RawAnswer wrongKey = put(QStringLiteral("guessed"), QString::fromUtf8(path));
    QCOMPARE(wrongKey.status, 403);
    QVERIFY(wrongKey.head.toLower().contains("x-cos-request-id: "));
    const RawAnswer otherPath = put(secretKey, QStringLiteral("/storage/elsewhere"));
    QCOMPARE(otherPath.status, 403);
    QVERIFY(m_service.get(QStringLiteral("/_local/storage/objects")).json().value(QStringLiteral("data")).toArray().isEmpty());

    const RawAnswer stored = put(secretKey, QString::fromUtf8(path));
    QCOMPARE(stored.status, 200);
    QVERIFY(stored.head.toLower().contains("x-cos-request-id: "));
    const QJsonArray objects = m_service.get(QStringLiteral("/_local/storage/objects")).json().value(QStringLiteral("data")).toArray();
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first().toObject().value(QStringLiteral("key")).toString(), key);
    QCOMPARE(qint64(objects.first().toObject().value(QStringLiteral("size")).toDouble()), qint64(body.size()));
    // Stored under a name of the service's own, never the key.
    const QStringList files = QDir(m_dataDir + QStringLiteral("/storage")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(!files.first().contains(QLatin1String("video")));
}

void TestLocalService::scriptedHeadersBinaryBodiesAndOpenEndedAnswers()
{
    QVERIFY(m_service.reset());
    const QByteArray audio("ID3\x00\x01\x02\xff\xfe", 8);
    QVERIFY(m_service.script(QJsonObject{{QStringLiteral("path"), QStringLiteral("/moved")},
                                         {QStringLiteral("status"), 302},
                                         {QStringLiteral("headers"),
                                          QJsonObject{{QStringLiteral("Location"), QStringLiteral("/elsewhere")}}}}));
    QVERIFY(m_service.script(QJsonObject{{QStringLiteral("path"), QStringLiteral("/audio")},
                                         {QStringLiteral("bodyBase64"), QString::fromLatin1(audio.toBase64())},
                                         {QStringLiteral("contentType"), QStringLiteral("audio/mpeg")},
                                         {QStringLiteral("noContentLength"), true}}));

    const RawAnswer moved = exchange(m_service.port(), "GET /moved HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QCOMPARE(moved.status, 302);
    QVERIFY2(moved.head.contains("\r\nLocation: /elsewhere"), moved.head.constData());

    const RawAnswer streamed = exchange(m_service.port(), "GET /audio HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QCOMPARE(streamed.status, 200);
    QCOMPARE(streamed.body, audio);
    QVERIFY(!streamed.head.toLower().contains("content-length"));
    QVERIFY(streamed.head.contains("Content-Type: audio/mpeg"));
    QVERIFY(m_service.reset());
}

void TestLocalService::scriptOrdersThatAreRefused_data()
{
    QTest::addColumn<QJsonObject>("order");
    const QString path = QStringLiteral("/x");
    QTest::newRow("header value with a line feed")
        << QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("headers"),
                        QJsonObject{{QStringLiteral("Location"), QStringLiteral("/a\nSet-Cookie: b=1")}}}};
    QTest::newRow("header value with a carriage return")
        << QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), QStringLiteral("/a\r")}}}};
    QTest::newRow("header name with a colon")
        << QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("headers"), QJsonObject{{QStringLiteral("X-A: b"), QStringLiteral("c")}}}};
    QTest::newRow("the service's own length")
        << QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Length"), QStringLiteral("9")}}}};
    QTest::newRow("headers not an object")
        << QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("headers"), QStringLiteral("Location: /a")}};
    QTest::newRow("body not base64")
        << QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("bodyBase64"), QStringLiteral("**")}};
    QTest::newRow("both bodies")
        << QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("body"), QStringLiteral("a")},
                       {QStringLiteral("bodyBase64"), QStringLiteral("YQ==")}};
}

void TestLocalService::scriptOrdersThatAreRefused()
{
    QFETCH(QJsonObject, order);
    QVERIFY(m_service.reset());
    QVERIFY(!m_service.script(order));
    QCOMPARE(m_service.get(QStringLiteral("/x")).status, 404);
}

// Real speech: espeak-ng and ffmpeg are among the project's packages.
void TestLocalService::speechTaskIsSpokenAndDownloaded()
{
    QVERIFY(m_service.reset());
    const QString token = signInAs(kEmail);
    QCOMPARE(exchange(m_service.port(), signedRequest("GET", "/third/v1/ai-tts/voices", QString())).status, 401);
    const RawAnswer voices = exchange(m_service.port(), signedRequest("GET", "/third/v1/ai-tts/voices", token));
    QCOMPARE(voices.status, 200);
    const QJsonArray male = answerData(voices).value(QStringLiteral("male")).toArray();
    QVERIFY(!male.isEmpty());
    const QJsonObject voice = male.first().toObject();
    const QString voiceId = voice.value(QStringLiteral("voiceId")).toString();

    const QByteArray create = QJsonDocument(QJsonObject{{QStringLiteral("text"), QStringLiteral("Good morning. ... Welcome back!")},
                                                        {QStringLiteral("voiceId"), voiceId}})
                                  .toJson(QJsonDocument::Compact);
    QCOMPARE(exchange(m_service.port(), signedRequest("POST", "/third/v1/ai-tts/task/create", token,
                                                      "{\"text\":\"Hi.\",\"voiceId\":\"en; rm\"}"))
                 .status,
             400);
    const QJsonObject created = answerData(exchange(m_service.port(),
                                                    signedRequest("POST", "/third/v1/ai-tts/task/create", token, create)));
    const QString taskId = created.value(QStringLiteral("taskId")).toString();
    QVERIFY(!taskId.isEmpty());
    QCOMPARE(created.value(QStringLiteral("voiceId")).toString(), voiceId);

    const QByteArray loop = QJsonDocument(QJsonObject{{QStringLiteral("taskId"), taskId}}).toJson(QJsonDocument::Compact);
    QJsonObject task;
    QTRY_VERIFY_WITH_TIMEOUT(
        (task = answerData(exchange(m_service.port(), signedRequest("POST", "/third/v1/ai-tts/task/loop", token, loop))))
                .value(QStringLiteral("status")).toInt() == 2,
        30000);
    const QJsonArray subtitles = task.value(QStringLiteral("subtitles")).toArray();
    QCOMPARE(subtitles.size(), 2);
    QCOMPARE(subtitles.at(1).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Welcome back!"));
    const double firstEnd = subtitles.at(0).toObject().value(QStringLiteral("endTime")).toDouble();
    QVERIFY(firstEnd > 0.2);
    QCOMPARE(subtitles.at(1).toObject().value(QStringLiteral("startTime")).toDouble(), firstEnd);

    const QUrl audioUrl(task.value(QStringLiteral("cosUrl")).toString());
    QCOMPARE(audioUrl.host(), QStringLiteral("127.0.0.1"));
    const LocalServiceProcess::Reply audio = m_service.get(audioUrl.path());
    QCOMPARE(audio.status, 200);
    QVERIFY2(audio.body.startsWith("ID3") || (audio.body.size() > 2 && uchar(audio.body.at(0)) == 0xff),
             audio.body.left(8).toHex().constData());

    // Another account does not see the task.
    const QString other = QStringLiteral("second@localhost");
    QVERIFY(m_service.addAccount(other, kPassword));
    QCOMPARE(exchange(m_service.port(), signedRequest("POST", "/third/v1/ai-tts/task/loop", signInAs(other), loop)).status,
             404);

    const LocalServiceProcess::Reply sample = m_service.get(QUrl(voice.value(QStringLiteral("cosUrl")).toString()).path());
    QCOMPARE(sample.status, 200);
    QVERIFY(sample.body.size() > 1000);
    QCOMPARE(m_service.get(QStringLiteral("/speech/sample/en-xx.mp3")).status, 404);
}


// A task goes from to-do through done (claimable) to claimed; the user
// information's flags follow; refusals of bad bodies and of a second claim.
void TestLocalService::newcomerTasksDoneClaimedAndProfiled()
{
    const QString token = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)))
                              .value(QStringLiteral("accessToken")).toString();
    const quint16 port = m_service.port();
    const auto call = [&](const QByteArray &verb, const QByteArray &path, const QByteArray &body, const QString &with) {
        return exchange(port, signedRequest(verb, path, with, body));
    };
    const auto task = [&](const QString &key) {
        const QJsonArray list = answerData(call("POST", "/api/v1/newcomer/list", "{\"language\":\"en\",\"platform\":1}", token))
                                    .value(QStringLiteral("list")).toArray();
        for (const QJsonValue &entry : list) {
            if (entry.toObject().value(QStringLiteral("key")).toString() == key)
                return entry.toObject();
        }
        return QJsonObject();
    };
    const auto success = [](const RawAnswer &answer) { return answerData(answer).value(QStringLiteral("isSuccess")).toBool(); };

    // The "How to" of a task done on a web page opens a page this service serves.
    const QUrl howTo(task(QStringLiteral("ConnectMeeting")).value(QStringLiteral("doneContent")).toString());
    QCOMPARE(howTo.authority(), QStringLiteral("127.0.0.1:%1").arg(port));
    QCOMPARE(m_service.get(howTo.path()).status, 200);
    QCOMPARE(task(QStringLiteral("RecordVideo")).value(QStringLiteral("doneStatus")).toInt(), 0);
    QVERIFY(!success(call("POST", "/api/v1/newcomer/done/claim", "{\"platform\":1,\"taskId\":\"101\",\"method\":1}", token)));
    QVERIFY(success(call("POST", "/api/v1/newcomer/done",
                         "{\"key\":\"RecordVideo\",\"language\":\"en\",\"platform\":1,\"platform_source\":\"PC\"}", token)));
    QJsonObject recorded = task(QStringLiteral("RecordVideo"));
    QCOMPARE(recorded.value(QStringLiteral("doneStatus")).toInt(), 1);
    QVERIFY(recorded.value(QStringLiteral("isAccept")).toBool());
    QVERIFY(success(call("POST", "/api/v1/newcomer/done/claim", "{\"platform\":1,\"taskId\":\"101\",\"method\":1}", token)));
    QVERIFY(!success(call("POST", "/api/v1/newcomer/done/claim", "{\"platform\":1,\"taskId\":\"101\",\"method\":1}", token)));
    recorded = task(QStringLiteral("RecordVideo"));
    QCOMPARE(recorded.value(QStringLiteral("doneStatus")).toInt(), 1);
    QVERIFY(!recorded.value(QStringLiteral("isAccept")).toBool());
    QVERIFY(success(call("GET", "/api/v1/newcomer/record", QByteArray(), token)));

    const QJsonObject flags = answerData(call("GET", "/api/v1/account/user/info", QByteArray(), token))
                                  .value(QStringLiteral("tasks")).toObject();
    QCOMPARE(flags.value(QStringLiteral("RecordVideo")).toInt(), 1);
    QCOMPARE(flags.value(QStringLiteral("record")).toInt(), 1);
    QCOMPARE(flags.value(QStringLiteral("ConnectMeeting")).toInt(), 0);

    // English answers to the first question come 999 higher.
    QVERIFY(success(call("POST", "/api/v1/newcomer/done/user-info",
                         "{\"knowMethod\":1006,\"language\":\"en\",\"platform\":1,\"useMethod\":14}", token)));
    QCOMPARE(task(QStringLiteral("UpdateProfile")).value(QStringLiteral("doneStatus")).toInt(), 1);

    const struct
    {
        const char *path;
        const char *body;
        int status;
    } refused[] = {
        {"/api/v1/newcomer/list", "{}", 401},
        {"/api/v1/newcomer/done", "not json", 400},
        {"/api/v1/newcomer/done", "{\"key\":\"UpdateProfile\",\"platform\":1,\"platform_source\":\"PC\"}", 400},
        {"/api/v1/newcomer/done", "{\"key\":\"ShareVideo\",\"platform\":1}", 400},
        {"/api/v1/newcomer/done/claim", "{\"platform\":1,\"taskId\":\"999\"}", 400},
        {"/api/v1/newcomer/done/user-info", "{\"knowMethod\":7,\"language\":\"en\",\"platform\":1,\"useMethod\":1}", 400},
        {"/api/v1/newcomer/done/user-info", "{\"knowMethod\":2,\"language\":\"zh\",\"platform\":1,\"useMethod\":15}", 400},
        {"/api/v1/newcomer/done/user-info", "{\"knowMethod\":\"2\",\"language\":\"zh\",\"platform\":1,\"useMethod\":1}", 400},
    };
    for (const auto &row : refused) {
        const RawAnswer answer = call("POST", row.path, row.body, row.status == 401 ? QString() : token);
        QVERIFY2(answer.status == row.status, row.body);
    }
    QVERIFY(QFile::remove(m_dataDir + QStringLiteral("/newcomer.json")));
}

// The operator's banner file: relative posters are served here, absolute
// ones pass as listed, non-objects are skipped; no file lists nothing.
// The site's video pages: a client token opens one page of a team its user
// is in, once; the token never reaches the log.
void TestLocalService::videoPagesOpenOnceForTeamMembers()
{
    const QString stranger = QStringLiteral("stranger@localhost");
    QVERIFY(m_service.addAccount(stranger, kPassword));
    const QJsonObject session = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)));
    const QString token = session.value(QStringLiteral("accessToken")).toString();
    const QString strangerToken = signInAs(stranger);
    const double userId = session.value(QStringLiteral("userId")).toDouble();
    QSaveFile file(m_dataDir + QStringLiteral("/teams.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("teams"), QJsonArray{QJsonObject{
        {QStringLiteral("teamId"), QStringLiteral("tv")}, {QStringLiteral("members"), QJsonArray{userId}},
        {QStringLiteral("spaces"), QJsonArray{QJsonObject{{QStringLiteral("spaceId"), QStringLiteral("s1")}}}}}}}})
                   .toJson());
    QVERIFY(file.commit());
    const quint16 port = m_service.port();
    const auto post = [port](const QByteArray &path, const QString &access, const QByteArray &body) {
        return answerData(exchange(port, signedRequest("POST", path, access, body)));
    };
    const QString cosPath = post("/api/v1/storage/sts", token, R"({"teamId":"tv","spaceId":"s1"})")
                                .value(QStringLiteral("cosPath")).toString();
    const QString videoId = post("/api/v1/video/upload/start", token,
                                 QJsonDocument(QJsonObject{{QStringLiteral("cosPath"), cosPath},
                                                           {QStringLiteral("title"), QStringLiteral("Talk <one>")}})
                                     .toJson(QJsonDocument::Compact))
                                .value(QStringLiteral("resourceId")).toString();
    QVERIFY(!videoId.isEmpty());
    post("/api/v1/video/upload/finish", token, R"({"videoId":")" + videoId.toUtf8() + R"(","status":"3"})");
    const auto pageToken = [&](const QString &access) {
        return post("/api/v1/account/ctoken", access, "{}").value(QStringLiteral("ctoken")).toString();
    };
    const auto open = [port](const QString &pathAndQuery, const QString &pageToken) {
        const QByteArray target = pathAndQuery.toUtf8() + "&ctoken=" + QUrl::toPercentEncoding(pageToken);
        return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    };
    const QString detail = QStringLiteral("/video/detail/%1?teamid=tv&spaceid=s1").arg(videoId);

    const QString first = pageToken(token);
    QVERIFY(!first.isEmpty());
    const RawAnswer shown = open(detail, first);
    QCOMPARE(shown.status, 200);
    QVERIFY(shown.head.toLower().contains("content-type: text/html"));
    QVERIFY(shown.body.contains("Talk &lt;one&gt; (published)"));
    QCOMPARE(open(detail, first).status, 401);   // spent
    const QString list = pageToken(token);
    const RawAnswer videos = open(QStringLiteral("/account/video?teamid=tv"), list);
    QCOMPARE(videos.status, 200);
    QVERIFY(videos.body.contains(videoId.toUtf8()));
    QCOMPARE(open(QStringLiteral("/account/video?teamid=tv"), list).status, 401);
    QVERIFY(open(QStringLiteral("/account/video?teamid=0"), pageToken(token)).body.contains("No videos yet."));

    const RawAnswer forged = open(detail, QStringLiteral("forged"));
    QCOMPARE(forged.status, 401);
    QVERIFY(!forged.body.contains("Talk"));
    QCOMPARE(open(detail, QString()).status, 401);
    // A token of a user outside the team, and a team the user is not in.
    const RawAnswer outsider = open(detail, pageToken(strangerToken));
    QCOMPARE(outsider.json.value(QStringLiteral("code")).toInt(), 7090);
    QVERIFY(!outsider.body.contains("Talk"));
    QCOMPARE(open(QStringLiteral("/account/video?teamid=elsewhere"), pageToken(token)).json.value(QStringLiteral("code")).toInt(),
             7090);
    QCOMPARE(open(QStringLiteral("/video/detail/%1?teamid=tv&spaceid=s9").arg(videoId), pageToken(token)).status, 404);
    QCOMPARE(open(QStringLiteral("/video/detail/unknown?teamid=tv&spaceid=s1"), pageToken(token)).status, 404);
    QVERIFY(!m_service.output().contains(first));
    QVERIFY(!m_service.output().contains(list));
    QVERIFY(QFile::remove(m_dataDir + QStringLiteral("/teams.json")));
}

// Tokens lapse after two minutes, are their user's and, at the cap, the
// one closest to lapsing gives way.
void TestLocalService::clientTokensLapseAndMakeRoom()
{
    ClientTokens tokens;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString lapsing = tokens.issue(7, now);
    QCOMPARE(tokens.spend(lapsing, now.addSecs(ClientTokens::LifetimeSeconds)), quint64(0));
    const QString fresh = tokens.issue(8, now);
    QCOMPARE(tokens.spend(fresh, now.addSecs(ClientTokens::LifetimeSeconds - 1)), quint64(8));
    QCOMPARE(tokens.spend(fresh, now), quint64(0));
    const QString oldest = tokens.issue(1, now);
    QStringList later;
    for (int i = 1; i < ClientTokens::MaxTokens; ++i)
        later.append(tokens.issue(2, now.addSecs(1)));
    const QString newest = tokens.issue(3, now.addSecs(2));
    QCOMPARE(tokens.spend(oldest, now), quint64(0));
    QCOMPARE(tokens.spend(newest, now), quint64(3));
    QCOMPARE(tokens.spend(later.first(), now), quint64(2));
}

namespace {

const QByteArray kOperationId = "0f8fad5b-d9cb-469f-a165-70867728950e";

QByteArray authBody(const QByteArray &key, const QByteArray &openId, bool refresh = false)
{
    return "{\"key\":\"" + key + "\",\"openId\":\"" + openId + "\",\"refresh\":" + (refresh ? "true" : "false") + '}';
}

// The browser's side of the authorisation page: its address, or the answer's
// redirect when the page is answered.
RawAnswer openPage(quint16 port, const QString &authUrl)
{
    const QUrl url(authUrl);
    return exchange(port, "GET " + url.path().toUtf8() + '?' + url.query(QUrl::FullyEncoded).toUtf8()
                              + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

RawAnswer answerPage(quint16 port, const QString &authUrl, const QByteArray &decision)
{
    const QByteArray ticket = QUrl::toPercentEncoding(QUrlQuery(QUrl(authUrl)).queryItemValue(
        QStringLiteral("ticket"), QUrl::FullyDecoded));
    const QByteArray form = "ticket=" + ticket + "&decision=" + decision;
    return exchange(port, "POST /third/live/authorize HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                          "application/x-www-form-urlencoded\r\nContent-Length: "
                              + QByteArray::number(form.size()) + "\r\n\r\n" + form);
}

QByteArray locationOf(const RawAnswer &answer)
{
    for (const QByteArray &line : answer.head.split('\n')) {
        if (line.toLower().startsWith("location:"))
            return line.mid(int(strlen("location:"))).trimmed();
    }
    return QByteArray();
}

} // namespace

void TestLocalService::liveAuthAddressRefusals_data()
{
    QTest::addColumn<QByteArray>("team");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::newRow("another team") << QByteArray("not-mine") << authBody("beamline", kOperationId) << 200 << 7090;
    QTest::newRow("no team") << QByteArray() << authBody("beamline", kOperationId) << 400 << 1000;
    QTest::newRow("empty key") << QByteArray("0") << authBody("", kOperationId) << 400 << 1000;
    QTest::newRow("unknown platform") << QByteArray("0") << authBody("nowhere", kOperationId) << 404 << 14030;
    QTest::newRow("custom platform") << QByteArray("0") << authBody("rtmp", kOperationId) << 404 << 14030;
    QTest::newRow("short openId") << QByteArray("0") << authBody("beamline", "0f8fad5b") << 400 << 1000;
    QTest::newRow("braced openId") << QByteArray("0") << authBody("beamline", '{' + kOperationId + '}') << 400 << 1000;
    QTest::newRow("36 odd characters") << QByteArray("0") << authBody("beamline", QByteArray(36, 'z')) << 400 << 1000;
    QTest::newRow("refresh not a flag") << QByteArray("0")
                                        << QByteArray("{\"key\":\"beamline\",\"openId\":\"" + kOperationId + "\"}")
                                        << 400 << 1000;
}

void TestLocalService::liveAuthAddressRefusals()
{
    QFETCH(QByteArray, team);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, code);
    const RawAnswer answer = exchange(m_service.port(), signedRequest("POST", "/third/v1/live/auth?teamId=" + team,
                                                                      signInAs(kEmail), body));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.json.value(QStringLiteral("code")).toInt(), code);
    QVERIFY(!answerData(answer).contains(QStringLiteral("authUrl")));
    QCOMPARE(exchange(m_service.port(), signedRequest("POST", "/third/v1/live/auth?teamId=0", QString(),
                                                      authBody("beamline", kOperationId))).status, 401);
}

// A first authorisation adds the team's channel, a renewal clears its expiry,
// "Deny" and a team left meanwhile add nothing; every page address and
// answer counts once.
void TestLocalService::liveAuthPageHandsTheResultBack()
{
    const QJsonObject session = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)));
    const QString token = session.value(QStringLiteral("accessToken")).toString();
    const double userId = session.value(QStringLiteral("userId")).toDouble();
    const quint16 port = m_service.port();
    const QString teamsFile = m_dataDir + QStringLiteral("/teams.json");
    const QByteArray teamsBefore = readFile(teamsFile);
    const auto restoreTeams = qScopeGuard([&] {
        QFile::remove(teamsFile);
        if (!teamsBefore.isEmpty()) {
            QFile file(teamsFile);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(teamsBefore) == teamsBefore.size());
        }
    });
    const auto writeTeams = [&](const QJsonArray &members) {
        QSaveFile file(teamsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("teams"), QJsonArray{QJsonObject{
            {QStringLiteral("teamId"), QStringLiteral("ta")}, {QStringLiteral("members"), members}}}}}).toJson());
        QVERIFY(file.commit());
    };
    writeTeams(QJsonArray{userId});
    const auto authUrl = [&](bool refresh) {
        return answerData(exchange(port, signedRequest("POST", "/third/v1/live/auth?teamId=ta", token,
                                                       authBody("beamline", kOperationId, refresh))))
            .value(QStringLiteral("authUrl")).toString();
    };
    const auto channels = [&] {
        return answerData(exchange(port, signedRequest("POST", "/api/v1/live/channel/list?teamId=ta", token)))
            .value(QStringLiteral("list")).toArray();
    };
    const QByteArray success = "ocuvi://live?t=live&isSuccess=1&openId=" + kOperationId;
    const QByteArray failure = "ocuvi://live?t=live&isSuccess=0&openId=" + kOperationId;

    const QString denied = authUrl(false);
    QVERIFY(denied.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    QCOMPARE(openPage(port, denied).status, 200);
    const RawAnswer deny = answerPage(port, denied, "deny");
    QCOMPARE(deny.status, 303);
    QCOMPARE(locationOf(deny), failure);
    QCOMPARE(channels().size(), 0);

    const QString first = authUrl(false);
    QCOMPARE(answerPage(port, first, "authorise").status, 403);   // never shown: no decision
    const QString shownFirst = authUrl(false);
    const RawAnswer page = openPage(port, shownFirst);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("value=\"authorise\">Authorise</button>"));
    QVERIFY(page.body.contains("value=\"deny\">Deny</button>"));
    QCOMPARE(openPage(port, shownFirst).status, 403);   // the address is spent by a second look
    const QString once = authUrl(false);
    QCOMPARE(openPage(port, once).status, 200);
    const RawAnswer authorised = answerPage(port, once, "authorise");
    QCOMPARE(authorised.status, 303);
    QCOMPARE(locationOf(authorised), success);
    QVERIFY(!authorised.body.contains("ticket"));
    QCOMPARE(answerPage(port, once, "authorise").status, 403);
    QJsonArray list = channels();
    QCOMPARE(list.size(), 1);
    const QJsonObject channel = list.at(0).toObject();
    QCOMPARE(channel.value(QStringLiteral("platform")).toObject().value(QStringLiteral("style")).toInt(), 1);
    QCOMPARE(channel.value(QStringLiteral("name")).toString(), QStringLiteral("Beamline"));
    QVERIFY(!channel.value(QStringLiteral("auth")).toObject().value(QStringLiteral("authId")).toString().isEmpty());

    // The platform account lapsed: switching on is refused until renewed.
    const QString channelsFile = m_dataDir + QStringLiteral("/livechannels.json");
    QJsonObject stored = QJsonDocument::fromJson(readFile(channelsFile)).object();
    QJsonArray storedList = stored.value(QStringLiteral("channels")).toArray();
    for (int i = 0; i < storedList.size(); ++i) {
        QJsonObject entry = storedList.at(i).toObject();
        if (entry.value(QStringLiteral("channelId")) == channel.value(QStringLiteral("channelId")))
            entry.insert(QStringLiteral("authExpired"), true);
        storedList.replace(i, entry);
    }
    stored.insert(QStringLiteral("channels"), storedList);
    QSaveFile expired(channelsFile);
    QVERIFY(expired.open(QIODevice::WriteOnly) && expired.write(QJsonDocument(stored).toJson()) > 0 && expired.commit());
    const QByteArray modify = "/api/v1/live/channel/modify/" + channel.value(QStringLiteral("channelId")).toString().toUtf8()
                              + "?teamId=ta";
    QCOMPARE(exchange(port, signedRequest("POST", modify, token, "{\"status\":1}")).json.value(QStringLiteral("code")).toInt(),
             14066);
    const QString renewal = authUrl(true);
    QVERIFY(openPage(port, renewal).body.contains("for this team again"));
    QCOMPARE(locationOf(answerPage(port, renewal, "authorise")), success);
    QCOMPARE(channels().size(), 1);
    QCOMPARE(exchange(port, signedRequest("POST", modify, token, "{\"status\":1}")).status, 200);

    // Left the team while the page was open.
    const QString leaving = authUrl(false);
    QCOMPARE(openPage(port, leaving).status, 200);
    writeTeams(QJsonArray{});
    QCOMPARE(locationOf(answerPage(port, leaving, "authorise")), failure);
    writeTeams(QJsonArray{userId});
    QCOMPARE(channels().size(), 1);
    QVERIFY(!m_service.output().contains(QStringLiteral("ticket=")));
    QVERIFY(!m_service.output().contains(QUrlQuery(QUrl(once)).queryItemValue(QStringLiteral("ticket"))));
}

void TestLocalService::liveAuthTicketsAreOneTimeAndLapse()
{
    LiveAuthTickets tickets;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    LiveAuthTickets::Grant grant;
    grant.userId = 7;
    grant.openId = QString::fromLatin1(kOperationId);
    LiveAuthTickets::Grant found;
    const QString inTime = tickets.issue(grant, now);
    QVERIFY(tickets.show(inTime, &found, now.addSecs(LiveAuthTickets::LifetimeSeconds - 2)));
    QCOMPARE(found.openId, grant.openId);
    QVERIFY(tickets.decide(inTime, &found, now.addSecs(LiveAuthTickets::LifetimeSeconds - 1)));
    QVERIFY(!tickets.decide(inTime, &found, now));
    const QString lapsedPage = tickets.issue(grant, now);
    QVERIFY(!tickets.show(lapsedPage, &found, now.addSecs(LiveAuthTickets::LifetimeSeconds)));
    const QString lapsedAnswer = tickets.issue(grant, now);
    QVERIFY(tickets.show(lapsedAnswer, &found, now));
    QVERIFY(!tickets.decide(lapsedAnswer, &found, now.addSecs(LiveAuthTickets::LifetimeSeconds)));
    QVERIFY(!tickets.show(QString(), &found, now));
    QVERIFY(!tickets.decide(QStringLiteral("never-issued"), &found, now));
    const QString oldest = tickets.issue(grant, now);
    for (int i = 1; i < LiveAuthTickets::MaxTickets; ++i)
        tickets.issue(grant, now.addSecs(1));
    const QString newest = tickets.issue(grant, now.addSecs(2));
    QVERIFY(!tickets.show(oldest, &found, now));   // made room for the newest
    QVERIFY(tickets.show(newest, &found, now));
}

void TestLocalService::bannersListedWithTheirPosters()
{
    const QString token = dataOf(m_service.post(QStringLiteral("/api/v1/account/login"), loginBody(kEmail, kPassword)))
                              .value(QStringLiteral("accessToken")).toString();
    const quint16 port = m_service.port();
    const auto banners = [&]() {
        return answerData(exchange(port, signedRequest("POST", "/api/v1/banner/list", token, "{\"size\":\"sm\"}")))
            .value(QStringLiteral("banners")).toArray();
    };
    QCOMPARE(banners().size(), 0);
    const QString listFile = m_dataDir + QStringLiteral("/banners.json");
    const auto removeList = qScopeGuard([&] { QFile::remove(listFile); });
    QFile file(listFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"([{"bannerId":"b1","link":"https://example.org/{{ctoken}}","params":"ctoken","poster":"banners/a.png"},
                  7, {"bannerId":"b2","poster":"https://example.org/b.png","link":3}])");
    file.close();
    const QJsonArray listed = banners();
    QCOMPARE(listed.size(), 2);
    const QJsonObject first = listed.at(0).toObject();
    // The address the studio reached the service by (this request's Host).
    QCOMPARE(first.value(QStringLiteral("poster")).toString(), QStringLiteral("http://127.0.0.1/content/banners/a.png"));
    QCOMPARE(first.value(QStringLiteral("params")).toString(), QStringLiteral("ctoken"));
    const QJsonObject second = listed.at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("poster")).toString(), QStringLiteral("https://example.org/b.png"));
    QCOMPARE(second.value(QStringLiteral("link")).toString(), QString());
    QCOMPARE(exchange(port, signedRequest("POST", "/api/v1/banner/list", QString(), "{}")).status, 401);
}

// Two categories in the asked language; each item's poster and file are
// served by the content route, pictures and one video.
void TestLocalService::mediaLibraryListsAndServesItsFiles()
{
    const QString token = signInAs(kEmail);
    const quint16 port = m_service.port();
    QCOMPARE(exchange(port, signedRequest("GET", "/api/v1/medialib/categories?language=en", QString(), "")).status, 401);
    QCOMPARE(exchange(port, signedRequest("GET", "/api/v1/medialib/resources?classify=1", QString(), "")).status, 401);
    const QJsonArray english = answerData(exchange(port, signedRequest("GET", "/api/v1/medialib/categories?language=en",
                                                                       token, ""))).value("categories").toArray();
    const QJsonArray chinese = answerData(exchange(port, signedRequest("GET", "/api/v1/medialib/categories?language=zh",
                                                                       token, ""))).value("categories").toArray();
    QCOMPARE(english.size(), 2);
    QCOMPARE(chinese.size(), 2);
    QCOMPARE(chinese.at(0).toObject().value("id"), english.at(0).toObject().value("id"));
    QVERIFY(chinese.at(0).toObject().value("name") != english.at(0).toObject().value("name"));
    int videos = 0;
    for (const QJsonValue &category : english) {
        const QByteArray path =
            "/api/v1/medialib/resources?language=en&classify=" + QByteArray::number(category.toObject().value("id").toInt());
        const QJsonArray items = answerData(exchange(port, signedRequest("GET", path, token, ""))).value("resources").toArray();
        QVERIFY(!items.isEmpty());
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            QCOMPARE(item.value("classify"), category.toObject().value("id"));
            for (const char *key : {"poster", "file"}) {
                const QUrl address(item.value(QLatin1String(key)).toString());
                QVERIFY2(address.path().startsWith("/content/medialib/"), qPrintable(address.toString()));
                const RawAnswer file = exchange(port, signedRequest("GET", address.path().toUtf8(), QString()));
                QCOMPARE(file.status, 200);
                QVERIFY(file.body.size() > 1000);
            }
            videos += item.value("fileType").toInt() == 2 ? 1 : 0;
        }
    }
    QCOMPARE(videos, 1);
    const QJsonArray none = answerData(exchange(port, signedRequest("GET", "/api/v1/medialib/resources?classify=99",
                                                                    token, ""))).value("resources").toArray();
    QVERIFY(none.isEmpty());
}

QTEST_GUILESS_MAIN(TestLocalService)
void TestLocalService::accountDetailsOfEveryShape_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    const QString nick = QStringLiteral("/api/v1/account/user/nickname");
    const QString email = QStringLiteral("/api/v1/account/user/email");
    const QString mobile = QStringLiteral("/api/v1/account/user/mobile");
    QTest::newRow("nickname empty") << nick << textBody("nickName", QString()) << 1061;
    QTest::newRow("nickname of spaces") << nick << textBody("nickName", QStringLiteral("   ")) << 1061;
    QTest::newRow("nickname of 33") << nick << textBody("nickName", QString(33, QLatin1Char('n'))) << 1061;
    QTest::newRow("nickname with a tab") << nick << textBody("nickName", QStringLiteral("a\tb")) << 1061;
    QTest::newRow("nickname turned around") << nick << textBody("nickName", QStringLiteral("ab\u202Ecd")) << 1061;
    QTest::newRow("nickname as a number") << nick << QByteArray(R"({"nickName": 5})") << 1000;
    QTest::newRow("e-mail empty") << email << textBody("email", QString()) << 1062;
    QTest::newRow("e-mail over-long")
        << email << textBody("email", QString(250, QLatin1Char('a')) + QStringLiteral("@b.cd")) << 1062;
    QTest::newRow("e-mail without @") << email << textBody("email", QStringLiteral("presenter.localhost")) << 1062;
    QTest::newRow("e-mail with two @") << email << textBody("email", QStringLiteral("a@b@c")) << 1062;
    QTest::newRow("e-mail without a name") << email << textBody("email", QStringLiteral("@localhost")) << 1062;
    QTest::newRow("e-mail with a space") << email << textBody("email", QStringLiteral("a b@c.de")) << 1062;
    QTest::newRow("e-mail with a bell") << email << textBody("email", QStringLiteral("a\u0007b@c.de")) << 1062;
    QTest::newRow("e-mail with a line break") << email << textBody("email", QStringLiteral("a@c.de\nBcc: x")) << 1062;
    QTest::newRow("e-mail missing") << email << QByteArray("{}") << 1000;
    QTest::newRow("e-mail not JSON") << email << QByteArray("email=a@b") << 1000;
    QTest::newRow("phone empty") << mobile << textBody("mobile", QString()) << 1064;
    QTest::newRow("phone of 4 digits") << mobile << textBody("mobile", QStringLiteral("1234")) << 1064;
    QTest::newRow("phone of 16 digits") << mobile << textBody("mobile", QStringLiteral("+1234567890123456")) << 1064;
    QTest::newRow("phone with letters") << mobile << textBody("mobile", QStringLiteral("0151-CALL-ME")) << 1064;
    QTest::newRow("phone with a space") << mobile << textBody("mobile", QStringLiteral("0151 2345")) << 1064;
    QTest::newRow("phone with a line break") << mobile << textBody("mobile", QStringLiteral("01512\n345")) << 1064;
    QTest::newRow("phone in other digits") << mobile << textBody("mobile", QStringLiteral("\u0661\u0662\u0663\u0664\u0665")) << 1064;
}

// Every text of the wrong shape is refused with the code that names what is
// wrong, and the account keeps what it had.
void TestLocalService::accountDetailsOfEveryShape()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    const QString token = signInAs(kEmail);
    QVERIFY(!token.isEmpty());
    const QJsonObject before =
        answerData(exchange(m_service.port(), signedRequest("GET", "/api/v1/account/user/info", token)));
    QVERIFY(!before.value(QStringLiteral("email")).toString().isEmpty());
    const RawAnswer answer = exchange(m_service.port(), signedRequest("POST", route.toLatin1(), token, body));
    QCOMPARE(answer.json.value(QStringLiteral("code")).toInt(), code);
    QCOMPARE(answer.status, 400);
    const RawAnswer info = exchange(m_service.port(), signedRequest("GET", "/api/v1/account/user/info", token));
    for (const char *key : {"nickName", "email", "mobile"})
        QCOMPARE(answerData(info).value(QLatin1String(key)).toString(), before.value(QLatin1String(key)).toString());
}

// A user changes only their own account: the e-mail address they sign in
// with, their phone and nickname and their avatar; another account's address
// or phone is refused, a user id in the body is not read, and without a token
// nothing changes.
void TestLocalService::accountDetailsChangeOnlyTheirOwnAccount()
{
    const QString first = QStringLiteral("first@localhost");
    const QString second = QStringLiteral("second@localhost");
    QVERIFY(m_service.addAccount(first, kPassword));
    QVERIFY(m_service.addAccount(second, kPassword));
    const QString token = signInAs(first);
    const QString other = signInAs(second);
    QVERIFY(!token.isEmpty() && !other.isEmpty());
    const auto post = [this](const QString &accessToken, const QByteArray &path, const QByteArray &body) {
        return exchange(m_service.port(), signedRequest("POST", path, accessToken, body));
    };
    const auto info = [this](const QString &accessToken) {
        return answerData(exchange(m_service.port(), signedRequest("GET", "/api/v1/account/user/info", accessToken)));
    };
    const QString otherId = info(other).value(QStringLiteral("userId")).toString();

    QCOMPARE(post(QString(), "/api/v1/account/user/nickname", textBody("nickName", QStringLiteral("X"))).status, 401);
    RawAnswer answer = post(token, "/api/v1/account/user/nickname",
                            QStringLiteral(R"({"nickName": "  Quinn Presenter ", "userId": "%1"})").arg(otherId).toUtf8());
    QCOMPARE(answer.json.value(QStringLiteral("code")).toInt(), 0);
    QCOMPARE(answerData(answer).value(QStringLiteral("nickName")).toString(), QStringLiteral("Quinn Presenter"));
    QCOMPARE(post(token, "/api/v1/account/user/mobile", textBody("mobile", QStringLiteral("+4915112345678")))
                 .json.value(QStringLiteral("code")).toInt(), 0);
    QCOMPARE(post(other, "/api/v1/account/user/mobile", textBody("mobile", QStringLiteral("+4915112345678")))
                 .json.value(QStringLiteral("code")).toInt(), 1065);
    answer = post(token, "/api/v1/account/user/email", textBody("email", second.toUpper()));
    QCOMPARE(answer.json.value(QStringLiteral("code")).toInt(), 1063);
    QCOMPARE(answer.status, 409);
    QCOMPARE(post(token, "/api/v1/account/user/email", textBody("email", QStringLiteral("renamed@localhost")))
                 .json.value(QStringLiteral("code")).toInt(), 0);
    const QJsonObject mine = info(token);
    QCOMPARE(mine.value(QStringLiteral("nickName")).toString(), QStringLiteral("Quinn Presenter"));
    QCOMPARE(mine.value(QStringLiteral("email")).toString(), QStringLiteral("renamed@localhost"));
    QCOMPARE(mine.value(QStringLiteral("mobile")).toString(), QStringLiteral("+4915112345678"));
    const QJsonObject theirs = info(other);
    QCOMPARE(theirs.value(QStringLiteral("nickName")).toString(), QStringLiteral("second"));
    QCOMPARE(theirs.value(QStringLiteral("mobile")).toString(), QString());
    // The new address signs in, the old one no longer does.
    QVERIFY(signInAs(first).isEmpty());
    QVERIFY(!signInAs(QStringLiteral("renamed@localhost")).isEmpty());

    // Avatars: a PNG within 1024 x 1024 is served where the answer says, a
    // second one replaces it; anything else is refused.
    const auto avatar = [&](const QByteArray &picture) {
        return exchange(m_service.port(), "POST /api/v1/account/user/avatar HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                          "x-ocuvi-access-token: " + token.toUtf8()
                                              + "\r\nContent-Type: image/png\r\nContent-Length: "
                                              + QByteArray::number(picture.size()) + "\r\n\r\n" + picture);
    };
    QCOMPARE(avatar(QByteArray("GIF89a not a png")).json.value(QStringLiteral("code")).toInt(), 1066);
    QCOMPARE(avatar(pngOfSize(1025, 10)).json.value(QStringLiteral("code")).toInt(), 1066);
    QCOMPARE(avatar(pngOfSize(0, 10)).json.value(QStringLiteral("code")).toInt(), 1066);
    QCOMPARE(avatar(pngOfSize(64, 64) + QByteArray(1024 * 1024, 'x')).json.value(QStringLiteral("code")).toInt(), 1013);
    const QByteArray picture = pngOfSize(1024, 1024);
    const QString url = answerData(avatar(picture)).value(QStringLiteral("avatarUrl")).toString();
    QVERIFY2(url.startsWith(m_service.baseUrl().toString() + QStringLiteral("/content/avatar/")), qPrintable(url));
    QCOMPARE(info(token).value(QStringLiteral("avatarUrl")).toString(), url);
    QCOMPARE(info(other).value(QStringLiteral("avatarUrl")).toString(), QString());
    QCOMPARE(m_service.get(QUrl(url).path()).body, picture);
    const QString replaced = answerData(avatar(pngOfSize(32, 32))).value(QStringLiteral("avatarUrl")).toString();
    QVERIFY(!replaced.isEmpty() && replaced != url);
    QCOMPARE(m_service.get(QUrl(url).path()).status, 404);
}

#include "tst_localservice.moc"
