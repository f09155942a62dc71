// The updater's requests: the User-Agent, the address in the log, https to
// the update host only with certificate checks in force, and the upload of
// a failed run's log with the user's details taken out.
#include "ExtractArguments.h"
#include "FailedLogUpload.h"
#include "UpdaterLog.h"
#include "VyoNetworkAccessManager.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "UpdateServer.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestUpdaterNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void userAgent_data();
    void userAgent();
    void addressesOutsideTheRuleAreNotAsked_data();
    void addressesOutsideTheRuleAreNotAsked();
    void certificateOfAnotherHostIsRefused();
    void failedLogGoesOutRedacted();

private:
    std::unique_ptr<UpdateServer> m_server;
};

namespace {

// Sends the request and waits until its reply ends.
QNetworkReply *finished(QNetworkReply *reply)
{
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        done.wait(TestSuite::guardMs(20000));
    return reply;
}

} // namespace

void TestUpdaterNetwork::initTestCase()
{
    m_server = std::make_unique<UpdateServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->failure()));
    QVERIFY(m_server->putContent(QStringLiteral("p.bin"), "package"));
}

void TestUpdaterNetwork::userAgent_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("none set") << QByteArray() << QByteArray(" QNAM/5.15.1 Lumetra/4.2.0 VyoUpdater/4.21.12.6");
    QTest::newRow("one set") << QByteArray("Studio/1.0")
                             << QByteArray("Studio/1.0 QNAM/5.15.1 Lumetra/4.2.0 VyoUpdater/4.21.12.6");
}

// The header as it leaves, and one "request url:" line without the query's values.
void TestUpdaterNetwork::userAgent()
{
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, sent);
    QVERIFY(m_server->service().reset());
    MessageCapture capture;
    VyoNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_server->url(QStringLiteral("p.bin?token=s3cret&x=1"))));
    if (!own.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, own);
    QScopedPointer<QNetworkReply> reply(finished(manager.get(request)));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("package"));
    const QJsonArray requests = m_server->requestsFor(QStringLiteral("/content/p.bin"));
    QCOMPARE(requests.size(), 1);
    // The service trims the value it records, as headers are read.
    QCOMPARE(requests.at(0).toObject().value(QStringLiteral("headers")).toObject().value(QStringLiteral("user-agent"))
                 .toString()
                 .toUtf8(),
             sent.trimmed());
    const QStringList lines = capture.startingWith(QStringLiteral("request url:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().endsWith(QStringLiteral("/content/p.bin?token=&x=\"")), qPrintable(lines.first()));
    QVERIFY(!capture.joined().contains(QStringLiteral("s3cret")));
}

void TestUpdaterNetwork::addressesOutsideTheRuleAreNotAsked_data()
{
    QTest::addColumn<QString>("url");
    // {plain} and {tls} stand for the service's two ports.
    QTest::newRow("http to the update host") << QStringLiteral("http://127.0.0.1:{plain}/content/p.bin");
    QTest::newRow("another host name") << QStringLiteral("https://localhost:{tls}/content/p.bin");
    QTest::newRow("another port") << QStringLiteral("https://127.0.0.1:{plain}/content/p.bin");
    QTest::newRow("user information") << QStringLiteral("https://me:pw0rd@127.0.0.1:{tls}/content/p.bin");
}

void TestUpdaterNetwork::addressesOutsideTheRuleAreNotAsked()
{
    QFETCH(QString, url);
    QVERIFY(m_server->service().reset());
    MessageCapture capture;
    VyoNetworkAccessManager manager;
    const QUrl address(QString(url)
                           .replace(QStringLiteral("{plain}"), QString::number(m_server->service().port()))
                           .replace(QStringLiteral("{tls}"), QString::number(m_server->service().tlsPort())));
    QScopedPointer<QNetworkReply> reply(finished(manager.get(QNetworkRequest(address))));
    QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
    QCOMPARE(capture.startingWith(QStringLiteral("request url:")).size(), 1);
    QCOMPARE(capture.startingWith(QStringLiteral("request refused:")).size(), 1);
    QVERIFY(!capture.joined().contains(QStringLiteral("pw0rd")));
    QVERIFY(m_server->requestsFor(QStringLiteral("/content/p.bin")).isEmpty());
}

// A server whose certificate names another host is never reached: the
// errors stay in force and the reply ends with the handshake error.
void TestUpdaterNetwork::certificateOfAnotherHostIsRefused()
{
    QVERIFY2(m_server->certificates().addServer(QStringLiteral("other"), QStringLiteral("DNS:other.example")),
             qPrintable(m_server->certificates().output()));
    LocalServiceProcess other(m_server->home().dataDir() + QStringLiteral("/other"));
    other.setTls(m_server->certificates().certificateFile(QStringLiteral("other")),
                 m_server->certificates().keyFile(QStringLiteral("other")));
    QVERIFY2(other.start(), qPrintable(other.output()));
    MessageCapture capture;
    VyoNetworkAccessManager manager;
    const QUrl address(other.tlsBaseUrl().toString() + QStringLiteral("/content/p.bin"));
    manager.setAllowedOrigin(address);
    QScopedPointer<QNetworkReply> reply(finished(manager.get(QNetworkRequest(address))));
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    const QStringList errors = capture.startingWith(QStringLiteral("SslError: "));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QString::number(int(QSslError::HostNameMismatch))), qPrintable(errors.first()));
    QVERIFY(other.requests().isEmpty());
}

void TestUpdaterNetwork::failedLogGoesOutRedacted()
{
    QVERIFY(m_server->service().reset());
    const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server->service().tlsPort());
    m_server->setSettings({{QStringLiteral("fileServiceHost"), host},
                           {QStringLiteral("failedLogSignWord"), QStringLiteral("sign-word-7f3a")}});
    QVERIFY(m_server->service().script(QStringLiteral("/api/file.api.php"), 200, "{\"ok\":1}"));
    ExtractArguments *record = ExtractArguments::instance();
    record->userName = QStringLiteral("Zhang Wei");
    record->autoLoginUrl = QStringLiteral("https://sign.example/in?ticket=T-991");
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("updater_ocuvi.log"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("step 1 for Zhang Wei\r\nsign-in https://sign.example/in?ticket=T-991\r\nmail zw@example.com\r\n");
    file.close();
    MessageCapture capture;
    FailedLogUpload::upload(log);
    record->userName.clear();
    record->autoLoginUrl.clear();
    m_server->setSettings({});

    const QJsonArray posts = m_server->requestsFor(QStringLiteral("/api/file.api.php"));
    QCOMPARE(posts.size(), 1);
    const QJsonObject post = posts.at(0).toObject();
    QCOMPARE(post.value(QStringLiteral("query")).toString(), QStringLiteral("action=putFailedData"));
    const QByteArray body = post.value(QStringLiteral("body")).toString().toUtf8();
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("name=\"timestamp\"\\r\\n\\r\\n(\\d+)\\r\\n")).match(QString::fromUtf8(body));
    QVERIFY2(time.hasMatch(), body.constData());
    QVERIFY(body.contains("name=\"key\"\r\n\r\n" + FailedLogUpload::key(QStringLiteral("sign-word-7f3a"),
                                                                       time.captured(1).toLatin1())));
    QVERIFY(body.contains("name=\"save_name\"\r\n\r\nupdater_ocuvi.log"));
    QVERIFY(body.contains("name=\"save_data\";filename=\"text.txt\""));
    QVERIFY(body.contains("step 1 for [redacted]"));
    for (const char *secret : {"Zhang Wei", "T-991", "zw@example.com", "sign-word-7f3a"})
        QVERIFY2(!body.contains(secret), secret);
    QVERIFY(!capture.joined().contains(QStringLiteral("sign-word-7f3a")));
    QCOMPARE(capture.count(QStringLiteral("========upload Log========")), 1);
}

OCUVI_TEST_CLASS(TestUpdaterNetwork)
#include "tst_updaternetwork.moc"
