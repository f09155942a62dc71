// The message push link: the handshake's headers, pushed counts and forced
// sign-outs as hub signals, the heartbeat's reconnection, the retry after a
// failed start and one token refresh per refused connection.
#include "MessageCapture.h"
#include "TestCertificates.h"
#include "TestSuite.h"
#include "studiodesk/messagecenter/MsgWebSocket.h"

#include "studiodesk/BridgeConnector.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "VyoUtils.h"
#include "msgTransManager.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>

#include <memory>

namespace {

const int kLinkWaitMs = 10000;
// Short enough for several heartbeats to fit in one wait: three unanswered pings take about 750 ms
// of the 10000 ms allowed.
const int kTestHeartbeatMs = 250;
const char kPushToken[] = "push-token-5d1e7f";

// Points the studio at a loopback service for one test.
class ServiceBase
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable. The
    // object must live as long as the client under test, since retries may need the address again.
    explicit ServiceBase(quint16 port, const QByteArray &scheme = "http")
        : m_saved(qgetenv("OCUVI_SERVICE_BASE_URL"))
    {
        QUrl base;
        base.setScheme(QString::fromLatin1(scheme));
        base.setHost(QStringLiteral("127.0.0.1"));
        base.setPort(port);
        qputenv("OCUVI_SERVICE_BASE_URL", base.toString().toUtf8());
    }
    ~ServiceBase()
    {
        // qgetenv() returns an empty array for an unset variable and for an empty one, so both end
        // up unset here.
        if (m_saved.isEmpty())
            qunsetenv("OCUVI_SERVICE_BASE_URL");
        else
            qputenv("OCUVI_SERVICE_BASE_URL", m_saved);
    }

private:
    QByteArray m_saved;
};

// A push server on 127.0.0.1: counts links and pings and answers pings as
// told (nothing, "pong", two "pong"s for the first ping, "PONG").
class PushServer : public QObject
{
public:
    enum class Answer { None, Pong, DoublePongFirst, UpperPong };

    // Port 0 lets the system choose a free port, which port() then reports. A non-null ssl selects
    // secure mode; it is read only in the constructor, so the caller need not keep it afterwards.
    explicit PushServer(Answer answer, quint16 port = 0, const QSslConfiguration *ssl = nullptr)
        : m_server(QStringLiteral("push"), ssl ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode)
        , m_answer(answer)
    {
        // Set before listen(), so that the very first handshake already has the certificate.
        if (ssl)
            m_server.setSslConfiguration(*ssl);
        m_server.listen(QHostAddress::LocalHost, port);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket *link = m_server.nextPendingConnection();
            link->setParent(this);
            // rawHeader() gives an empty array for a missing header, so an entry is added for
            // every link and the three lists stay in step.
            headers.append(link->request().rawHeader("x-ocuvi-access-token"));
            devices.append(link->request().rawHeader("x-ocuvi-device"));
            pingsPerLink.append(0);
            m_last = link;
            connect(link, &QWebSocket::textMessageReceived, this, [this, link](const QString &text) {
                // An older link may still deliver a ping after a new one has opened. Counting it
                // would credit the wrong entry, as pingsPerLink.last() belongs to the newest link.
                if (text != QLatin1String("ping") || link != m_last)
                    return;
                ++pingsPerLink.last();
                answerPing(link);
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool listening() const { return m_server.isListening(); }
    // Sends over the newest link and dereferences it unchecked, so a test must first wait until
    // links() is above zero.
    void push(const QString &text) { m_last->sendTextMessage(text); }
    int links() const { return headers.size(); }

    // Index n in these lists is the nth link since the server was built. Entries stay after a link
    // closes, which lets a test compare the first link with the second.
    QList<QByteArray> headers;
    QList<QByteArray> devices;
    QList<int> pingsPerLink;

private:
    void answerPing(QWebSocket *link)
    {
        switch (m_answer) {
        case Answer::None:
            return;
        case Answer::Pong:
            link->sendTextMessage(QStringLiteral("pong"));
            return;
        case Answer::DoublePongFirst:
            // Only the first ping of the first link is answered, with two pongs in a row; later
            // pings and later links get silence.
            if (pingsPerLink.size() == 1 && pingsPerLink.last() == 1) {
                link->sendTextMessage(QStringLiteral("pong"));
                link->sendTextMessage(QStringLiteral("pong"));
            }
            return;
        case Answer::UpperPong:
            link->sendTextMessage(QStringLiteral("PONG"));
            return;
        }
    }

    QWebSocketServer m_server;
    Answer m_answer;
    // The newest link; it becomes null if that socket is deleted.
    QPointer<QWebSocket> m_last;
};

// Lets the system pick a port and releases it on return, when the probe is destroyed. Nothing
// reserves the port after that, so the caller checks that its own server could listen on it.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Sets the interval before starting, so the client never runs with its default heartbeat. The
// service address must already be in the environment when this is called.
std::unique_ptr<MsgWebSocket> startedClient()
{
    auto client = std::make_unique<MsgWebSocket>();
    client->setHeartbeatInterval(kTestHeartbeatMs);
    client->slot_onStarted();
    return client;
}

} // namespace

class TestMsgWebSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pushAddress_data();
    void pushAddress();
    void pushedFrames_data();
    void pushedFrames();
    void unansweredPingsReconnect_data();
    void unansweredPingsReconnect();
    void serverDownAtStartIsRetried();
    void refusedConnectionAsksOneTokenRefresh();
    void secureLinkChecksTheCertificate();
};

void TestMsgWebSocket::initTestCase()
{
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(QString::fromLatin1(kPushToken), QStringLiteral("r"),
                                                                         QString(), QDateTime());
}

void TestMsgWebSocket::cleanupTestCase()
{
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
}

void TestMsgWebSocket::pushAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    QTest::newRow("https") << "https://svc.example.org" << "wss://svc.example.org/co/";
    // The base's path is dropped and its port kept: "/api" gives way to "/co/", while 8443 stays.
    QTest::newRow("https with port and path") << "https://svc.example.org:8443/api" << "wss://svc.example.org:8443/co/";
    QTest::newRow("loopback http") << "http://127.0.0.1:5123" << "ws://127.0.0.1:5123/co/";
    // Plain http is accepted for the loopback address alone; a refused base yields an empty URL,
    // which reads as "".
    QTest::newRow("remote http refused") << "http://svc.example.org" << "";
    QTest::newRow("other scheme") << "ftp://svc.example.org" << "";
    QTest::newRow("empty") << "" << "";
}

void TestMsgWebSocket::pushAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, address);
    QCOMPARE(MsgWebSocket::pushAddress(base).toString(), address);
}

void TestMsgWebSocket::pushedFrames_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<int>("passwordSignOuts");
    QTest::addColumn<int>("deviceSignOuts");
    // The first arg() fills the message number, the second the total: unread.arg(5).arg(1) is
    // message 5 with a total of 1.
    const QString unread = QStringLiteral(R"({"t":1,"s":2,"no":%1,"c":{"total":%2}})");
    QTest::newRow("unread count") << QStringList{unread.arg(1).arg(4)} << QList<int>{4} << 0 << 0;
    QTest::newRow("numbers as strings")
        << QStringList{QStringLiteral(R"({"t":1,"s":2,"no":"3","c":{"total":"12"}})")} << QList<int>{12} << 0 << 0;
    // Message 4 comes after message 5 and is dropped, so only the total 1 is reported. The next
    // row shows that a repeated number is not stale.
    QTest::newRow("stale dropped") << QStringList{unread.arg(5).arg(1), unread.arg(4).arg(2)} << QList<int>{1} << 0 << 0;
    QTest::newRow("equal handled again") << QStringList{unread.arg(5).arg(1), unread.arg(5).arg(2)} << QList<int>{1, 2}
                                         << 0 << 0;
    // A frame without a total emits no count, yet its number 5 is remembered: message 4 with total
    // 9 is then stale, and no total is seen.
    QTest::newRow("no total: number only")
        << QStringList{QStringLiteral(R"({"t":1,"s":2,"no":5,"c":{}})"), unread.arg(4).arg(9)} << QList<int>{} << 0 << 0;
    QTest::newRow("other type ignored") << QStringList{QStringLiteral(R"({"t":2,"s":2,"no":1,"c":{"total":3}})")}
                                        << QList<int>{} << 0 << 0;
    // None of these frames may raise a signal or break the link, because the closing count must
    // still arrive over it.
    QTest::newRow("not JSON, missing keys, huge")
        << QStringList{QStringLiteral("hello"), QStringLiteral("{}"), QString(100000, QLatin1Char('x')),
                       QStringLiteral("[1,2]")}
        << QList<int>{} << 0 << 0;
    QTest::newRow("password changed") << QStringList{QStringLiteral(R"({"t":1,"s":100,"a":1,"no":6})")} << QList<int>{}
                                      << 1 << 0;
    // The two frames together must raise the device signal exactly once.
    QTest::newRow("device signed out") << QStringList{QStringLiteral(R"({"t":1,"s":100,"a":2,"no":7})"),
                                                      QStringLiteral(R"({"t":1,"s":100,"a":3,"no":8})")}
                                       << QList<int>{} << 0 << 1;
}

// The frames arrive in order; a last count with a high number shows they
// have all been handled.
void TestMsgWebSocket::pushedFrames()
{
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, totals);
    QFETCH(int, passwordSignOuts);
    QFETCH(int, deviceSignOuts);
    PushServer server(PushServer::Answer::Pong);
    QVERIFY(server.listening());
    const ServiceBase base(server.port());
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The hub is shared by the whole process. The spies are made per row and before the client
    // starts, so they count from zero and miss nothing.
    QSignalSpy counts(hub, &BridgeConnector::signalUpdateUnreadMsgCount);
    QSignalSpy password(hub, &BridgeConnector::signalLoginInvalidForModifyPassword);
    QSignalSpy device(hub, &BridgeConnector::signalLoginInvalidForDeleteDevice);
    MessageCapture log;
    auto client = startedClient();
    QTRY_COMPARE_WITH_TIMEOUT(server.links(), 1, TestSuite::guardMs(kLinkWaitMs));
    QCOMPARE(server.headers.first(), QByteArray(kPushToken));
    QVERIFY(!server.devices.first().isEmpty());
    for (const QString &frame : frames)
        server.push(frame);
    // The number 100000 is above those in the table, so this frame cannot be dropped as stale, and
    // no row uses 777 as a total.
    server.push(QStringLiteral(R"({"t":1,"s":2,"no":100000,"c":{"total":777}})"));
    QTRY_VERIFY_WITH_TIMEOUT(!counts.isEmpty() && counts.last().at(0).toInt() == 777, TestSuite::guardMs(kLinkWaitMs));
    QList<int> seen;
    // Stops one short of the end to leave out the closing 777, so that only the row's own totals
    // are compared.
    for (int i = 0; i < counts.size() - 1; ++i)
        seen.append(counts.at(i).at(0).toInt());
    QCOMPARE(seen, totals);
    QCOMPARE(password.count(), passwordSignOuts);
    QCOMPARE(device.count(), deviceSignOuts);
    QVERIFY(!log.joined().contains(QLatin1String(kPushToken)));
}

void TestMsgWebSocket::unansweredPingsReconnect_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("pingsBeforeReconnect");
    QTest::newRow("silent server: three") << int(PushServer::Answer::None) << 3;
    QTest::newRow("PONG is no answer") << int(PushServer::Answer::UpperPong) << 3;
    // Ping 1 is answered and pings 2, 3 and 4 are not, which makes 4. If the second pong were
    // saved up for a later ping, the first link would see 5.
    QTest::newRow("two pongs for one ping count once") << int(PushServer::Answer::DoublePongFirst) << 4;
}

// Three unanswered pings, then a fresh link at the next tick; only that
// second link is announced as a reconnection.
void TestMsgWebSocket::unansweredPingsReconnect()
{
    QFETCH(int, answer);
    QFETCH(int, pingsBeforeReconnect);
    PushServer server{PushServer::Answer(answer)};
    QVERIFY(server.listening());
    const ServiceBase base(server.port());
    QSignalSpy reconnected(BridgeConnector::getInstance(), &BridgeConnector::signalMsgWebSocketReconnected);
    MessageCapture log;
    auto client = startedClient();
    QTRY_COMPARE_WITH_TIMEOUT(server.links(), 1, TestSuite::guardMs(kLinkWaitMs));
    QCOMPARE(reconnected.count(), 0);
    // At least two, not exactly two: the server stays silent on the second link as well, so a
    // further reconnection may follow before the check runs.
    QTRY_VERIFY_WITH_TIMEOUT(server.links() >= 2, TestSuite::guardMs(kLinkWaitMs));
    QCOMPARE(server.pingsPerLink.first(), pingsBeforeReconnect);
    // The server can see the link before the client has announced it, so the signal is waited for
    // as well.
    QTRY_COMPARE_WITH_TIMEOUT(reconnected.count(), 1, TestSuite::guardMs(kLinkWaitMs));
    QCOMPARE(server.headers.at(1), QByteArray(kPushToken));
    // The log has a line for the new link, none for a heartbeat or its answers.
    const int ticksLogged = log.count(QStringLiteral("slot_timeOut"));
    // At least one line must come from the reconnecting tick. A line for each heartbeat would give
    // three or more, so staying below the ping count shows that ordinary ticks are silent.
    QVERIFY2(ticksLogged >= 1 && ticksLogged < pingsBeforeReconnect, qPrintable(log.joined()));
    QCOMPARE(log.count(QStringLiteral("AAAAA--message: \"pong\"")), 0);
}

// Nothing listens when the client starts; it connects once a server does.
void TestMsgWebSocket::serverDownAtStartIsRetried()
{
    const quint16 port = unusedPort();
    const ServiceBase base(port);
    auto client = startedClient();
    // Three heartbeats pass with nobody listening, so the start and the early retries have failed
    // before the server appears.
    QTest::qWait(3 * kTestHeartbeatMs);
    // Takes the very port the client was pointed at, since the address in the environment does not
    // change.
    PushServer server(PushServer::Answer::Pong, port);
    QVERIFY(server.listening());
    QTRY_COMPARE_WITH_TIMEOUT(server.links(), 1, TestSuite::guardMs(kLinkWaitMs));
}

// A server that refuses the handshake: one refresh is asked, however often
// the heartbeat tries again.
void TestMsgWebSocket::refusedConnectionAsksOneTokenRefresh()
{
    QTcpServer refusing;
    QVERIFY(refusing.listen(QHostAddress::LocalHost, 0));
    int attempts = 0;
    connect(&refusing, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = refusing.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&attempts, socket] {
            // The blank line ends the request's head; only then is the attempt counted and
            // answered.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            ++attempts;
            socket->write("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    const ServiceBase base(refusing.serverPort());
    QSignalSpy refresh(msgTransManager::getInstance(), &msgTransManager::signal_startRefreshAccessTokenLogic);
    auto client = startedClient();
    // Three refused handshakes mean at least two retries after the first, and still only one
    // refresh may have been asked.
    QTRY_VERIFY_WITH_TIMEOUT(attempts >= 3, TestSuite::guardMs(kLinkWaitMs));
    QCOMPARE(refresh.count(), 1);
}

// The wss form with certificate checks on: the server's certificate is
// refused until the authority that signed it is in the client's SSL
// configuration; then the link carries its headers and pushed counts.
void TestMsgWebSocket::secureLinkChecksTheCertificate()
{
    const TestCertificates certificates;
    QVERIFY2(certificates.made(), qPrintable(certificates.output()));
    const QSslConfiguration serverSsl = certificates.server();
    PushServer server(PushServer::Answer::Pong, 0, &serverSsl);
    QVERIFY(server.listening());
    const ServiceBase base(server.port(), "https");
    // Makes sure that the client will use TLS. An error on a plain ws link would say nothing about
    // the certificate.
    QCOMPARE(MsgWebSocket::pushAddress(VyoUtils::getDomainUrl(false)).scheme(), QStringLiteral("wss"));
    {
        // The scope destroys the first client before the authority is added. Otherwise its next
        // retry could succeed and be mistaken for the second client's link.
        MessageCapture log;
        auto untrusting = startedClient();
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("MsgWebSocket::onError")) > 0, TestSuite::guardMs(kLinkWaitMs));
        // The server reports a link only after a completed handshake, so a refused certificate
        // leaves the count at zero.
        QCOMPARE(server.links(), 0);
    }
    // Made before the second client, so that its first handshake already knows the authority.
    const TrustedAuthority trusted(certificates.authority());
    QSignalSpy counts(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateUnreadMsgCount);
    MessageCapture log;
    auto client = startedClient();
    // The client's heartbeat gives up a handshake that a busy machine draws
    // out past it and links again: the count goes over the link it holds.
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("MsgWebSocket::onConnected")) > 0 && server.links() > 0,
                             TestSuite::guardMs(kLinkWaitMs));
    // Checks every link, including any that the client gave up on the way to the one it holds.
    for (const QByteArray &header : qAsConst(server.headers))
        QCOMPARE(header, QByteArray(kPushToken));
    server.push(QStringLiteral(R"({"t":1,"s":2,"no":1,"c":{"total":12}})"));
    QTRY_VERIFY_WITH_TIMEOUT(!counts.isEmpty() && counts.last().at(0).toInt() == 12, TestSuite::guardMs(kLinkWaitMs));
    QVERIFY(!log.joined().contains(QLatin1String(kPushToken)));
}

OCUVI_TEST_CLASS(TestMsgWebSocket)
#include "tst_msgwebsocket.moc"
