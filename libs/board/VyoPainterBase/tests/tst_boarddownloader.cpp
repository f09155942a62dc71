#include "BoardHttpServer.h"
#include "BuildPaths.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoPainterBase/interfacedefault/VyoWebProxyDefault.h"
#include "VyoPainterBase/model/utils/VyoAssistFileDownloader.h"
#include "VyoPainterBase/model/utils/VyoNetworkAccessManager.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;
using Downloader = Vpb::VyoAssistFileDownloader;

namespace {

// One downloader with spies on its ends.
struct Fetch
{
    explicit Fetch(const QByteArray &url, const QString &savePath = QString())
        : downloader(std::make_unique<Downloader>())
        , finished(downloader.get(), &Downloader::finished)
        , failed(downloader.get(), &Downloader::error)
        , progress(downloader.get(), &Downloader::downloadProgress)
        , responses(downloader.get(), &Downloader::signalLogResponse)
    {
        downloader->setIdAndUrl(QStringLiteral("item"), QUrl(QString::fromLatin1(url)));
        if (!savePath.isEmpty())
            downloader->setSavePath(savePath);
    }

    // Starts and waits for the end; true when it finished.
    bool run(QNetworkRequest::CacheLoadControl control = QNetworkRequest::PreferNetwork)
    {
        const int before = finished.size() + failed.size();
        emit downloader->download(control);
        return waitEnd(before);
    }

    bool waitEnd(int before)
    {
        if (!QTest::qWaitFor([&] { return finished.size() + failed.size() > before; }, TestSuite::guardMs(10000)))
            return false;
        QTest::qWait(100);   // nothing more may follow
        return failed.isEmpty() && finished.size() == before + 1;
    }

    int errorCode() const { return failed.isEmpty() ? -1 : failed.last().at(1).toInt(); }

    std::unique_ptr<Downloader> downloader;
    QSignalSpy finished;
    QSignalSpy failed;
    QSignalSpy progress;
    QSignalSpy responses;
};

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The board's downloader and its network access against a scripted server
// on 127.0.0.1.
class TestBoardDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userAgent_data();
    void userAgent();
    void requestCarriesTheAgent();
    void sslErrorsStayInForce();
    void zeroLength();
    void redirects_data();
    void redirects();
    void refusedAddresses_data();
    void refusedAddresses();
    void noCacheHeaders();
    void cacheHit();
    void secondStartDeliversTheNewBodyAlone();
    void rateLimitedFirstSlice();
    void fileDownloads();
    void stagingFileInAMissingFolder();
    void stalledTransferTimesOut();
    void abortGivesCancelled();
    void webProxyAnswersEachDownloadOnce();
    void webProxyGoesMidDownload();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<BoardHttpServer> m_server;
};

void TestBoardDownloader::init()
{
    m_home = std::make_unique<TempHome>();
    m_server = std::make_unique<BoardHttpServer>();
    QVERIFY(m_server->listen());
}

void TestBoardDownloader::cleanup()
{
    m_server.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_home.reset();
}

void TestBoardDownloader::userAgent_data()
{
    const QString app = QStringLiteral("%1/%2").arg(QCoreApplication::applicationName(),
                                                     QCoreApplication::applicationVersion());
    const QString agent = Vpb::VyoNetworkAccessManager::defaultAgent();
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("made");
    QTest::newRow("none") << QString() << agent;
    QTest::newRow("foreign agent") << QStringLiteral("Other/1") << QStringLiteral("Other/1 ") + app;
    QTest::newRow("carries the application") << QStringLiteral("x ") + app + QStringLiteral(" y")
                                             << QStringLiteral("x ") + agent + QStringLiteral(" y");
}

void TestBoardDownloader::userAgent()
{
    QFETCH(QString, given);
    QFETCH(QString, made);
    const QVersionNumber qt = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    const int packed = (qt.majorVersion() << 16) | (qt.minorVersion() << 8) | qt.microVersion();
    QVERIFY(Vpb::VyoNetworkAccessManager::defaultAgent().startsWith(QStringLiteral("QT/%1 ").arg(packed)));
    QCOMPARE(Vpb::VyoNetworkAccessManager::composeUserAgent(given), made);
}

// The copy that goes out carries the agent and the running Qt; the caller's
// request stays as it was.
void TestBoardDownloader::requestCarriesTheAgent()
{
    m_server->answer("/a", "abc");
    Vpb::VyoNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromLatin1(m_server->url("/a"))));
    QNetworkReply *reply = manager.get(request);
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, TestSuite::guardMs(10000)));
    reply->deleteLater();
    QVERIFY(!request.header(QNetworkRequest::UserAgentHeader).isValid());
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(QString::fromLatin1(m_server->requests().first().headers.value("user-agent")),
             Vpb::VyoNetworkAccessManager::defaultAgent() + QStringLiteral(" QNAM/") + QString::fromLatin1(qVersion()));
}

// A self-signed server fails; its codes, each once, come before the
// failure.
void TestBoardDownloader::sslErrorsStayInForce()
{
    BoardHttpServer secure;
    const QString data = BuildPaths::source(QStringLiteral("libs/board/VyoPainterBase/tests/data/"));
    QVERIFY(secure.listenTls(data + QStringLiteral("selfsigned.crt"), data + QStringLiteral("selfsigned.key")));
    secure.answer("/a", "secret");
    Fetch fetch(secure.url("/a"));
    QList<int> order;
    QList<int> codes;
    connect(fetch.downloader.get(), &Downloader::signalUnexpectedSslError, this, [&](QList<int> errors) {
        order.append(1);
        codes = errors;
    });
    connect(fetch.downloader.get(), &Downloader::error, this, [&] { order.append(2); });
    QVERIFY(!fetch.run());
    QCOMPARE(fetch.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(order, QList<int>({1, 2}));
    QVERIFY(!codes.isEmpty());
    QCOMPARE(QSet<int>(codes.begin(), codes.end()).size(), codes.size());
    QVERIFY(fetch.downloader->downloadedData().isEmpty());

    Vpb::VyoNetworkAccessManager manager;
    QSignalSpy reported(&manager, &Vpb::VyoNetworkAccessManager::signalSslErrors);
    const QList<QSslError> twice{QSslError(QSslError::CertificateExpired), QSslError(QSslError::CertificateExpired),
                                 QSslError(QSslError::HostNameMismatch)};
    QVERIFY(QMetaObject::invokeMethod(&manager, "copeSslErrors", Qt::DirectConnection,
                                      Q_ARG(QNetworkReply *, nullptr), Q_ARG(QList<QSslError>, twice)));
    QCOMPARE(reported.size(), 1);
    QList<int> distinct = reported.first().first().value<QList<int>>();
    std::sort(distinct.begin(), distinct.end());
    QCOMPARE(distinct, QList<int>({int(QSslError::CertificateExpired), int(QSslError::HostNameMismatch)}));
}

// An empty body ends from the finished handler, without progress; into a
// file, an empty file replaces the old one.
void TestBoardDownloader::zeroLength()
{
    m_server->answer("/empty", QByteArray());
    Fetch memory(m_server->url("/empty"));
    QVERIFY(memory.run());
    QVERIFY(memory.downloader->downloadedData().isEmpty());
    QCOMPARE(memory.progress.size(), 0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.png"));
    writeFile(path, "old");
    Fetch file(m_server->url("/empty"), path);
    QVERIFY(file.run());
    QCOMPARE(readFile(path), QByteArray());
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
}

void TestBoardDownloader::redirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("body");
    for (int status : {301, 302, 303, 305, 307})
        QTest::addRow("%d", status) << status << QByteArray("/target") << QByteArray("moved here");
    QTest::newRow("relative target") << 302 << QByteArray("target") << QByteArray("moved here");
    QTest::newRow("308 is a body") << 308 << QByteArray("/target") << QByteArray("own body");
}

void TestBoardDownloader::redirects()
{
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, body);
    m_server->answer("/from/start", "own body", status, "Location: " + location + "\r\n");
    m_server->answer("/target", "moved here");
    m_server->answer("/from/target", "moved here");
    Fetch fetch(m_server->url("/from/start"));
    QVERIFY(fetch.run());
    QCOMPARE(fetch.downloader->downloadedData(), body);
    // Each redirect is followed once.
    QVERIFY(m_server->count("/target") + m_server->count("/from/target") <= 1);
}

void TestBoardDownloader::refusedAddresses_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("code");
    QTest::newRow("plain http off loopback") << QByteArray("http://192.0.2.1/a") << QByteArray() << int(Downloader::ErrorAddress);
    QTest::newRow("file address") << QByteArray("file:///etc/hostname") << QByteArray() << int(Downloader::ErrorAddress);
    QTest::newRow("credentials") << QByteArray("https://user:secret@192.0.2.1/a") << QByteArray()
                                 << int(Downloader::ErrorAddress);
    QTest::newRow("redirect to plain http off loopback") << QByteArray("/jump") << QByteArray("http://192.0.2.1/a")
                                                         << int(QNetworkReply::InsecureRedirectError);
    QTest::newRow("redirect to a file") << QByteArray("/jump") << QByteArray("file:///etc/hostname")
                                        << int(QNetworkReply::InsecureRedirectError);
    QTest::newRow("redirect loop") << QByteArray("/loop") << QByteArray("/loop")
                                   << int(QNetworkReply::TooManyRedirectsError);
}

// Refused before any request to the refused address.
void TestBoardDownloader::refusedAddresses()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, location);
    QFETCH(int, code);
    m_server->answer(start, QByteArray(), 302, "Location: " + location + "\r\n");
    Fetch fetch(start.startsWith('/') ? m_server->url(start) : start);
    fetch.downloader->setMaxRedirects(3);
    QVERIFY(!fetch.run());
    QCOMPARE(fetch.errorCode(), code);
    QCOMPARE(fetch.finished.size(), 0);
    QCOMPARE(m_server->requests().size(), code == int(QNetworkReply::TooManyRedirectsError) ? 4 : start.startsWith('/') ? 1 : 0);
}

// AlwaysNetwork asks for no cached copy; an address of the no-cache set is
// fetched that way whatever the caller asks, and never cached.
void TestBoardDownloader::noCacheHeaders()
{
    m_server->answer("/fresh", "one", 200, "Cache-Control: max-age=3600\r\n");
    Fetch asked(m_server->url("/fresh"));
    QVERIFY(asked.run(QNetworkRequest::AlwaysNetwork));
    QCOMPARE(m_server->requests().last().headers.value("vyo-cache-control"), QByteArray("no-cache"));

    m_server->answer("/never", "two", 200, "Cache-Control: max-age=3600\r\n");
    Downloader::addNoCacheUrl(QString::fromLatin1(m_server->url("/never")));
    QVERIFY(Downloader::isNoCacheUrl(QString::fromLatin1(m_server->url("/never"))));
    Fetch listed(m_server->url("/never"));
    QVERIFY(listed.run(QNetworkRequest::PreferCache));
    QVERIFY(listed.run(QNetworkRequest::PreferCache));
    QCOMPARE(m_server->count("/never"), 2);
    QCOMPARE(m_server->requests().last().headers.value("vyo-cache-control"), QByteArray("no-cache"));
    QVERIFY(QFileInfo(Vpb::VyoNetworkAccessManager::cacheFolder()).absoluteFilePath().startsWith(m_home->cacheDir()));
}

void TestBoardDownloader::cacheHit()
{
    m_server->answer("/cached", "kept", 200, "Cache-Control: max-age=3600\r\n");
    Fetch first(m_server->url("/cached"));
    QVERIFY(first.run());
    Fetch second(m_server->url("/cached"));
    QVERIFY(second.run(QNetworkRequest::PreferCache));
    QCOMPARE(second.downloader->downloadedData(), QByteArray("kept"));
    QCOMPARE(m_server->count("/cached"), 1);
    QVERIFY(second.responses.last().at(1).toBool());
}

void TestBoardDownloader::secondStartDeliversTheNewBodyAlone()
{
    m_server->answer("/long", QByteArray(5000, 'L'));
    m_server->answer("/short", "short");
    Fetch fetch(m_server->url("/long"));
    QVERIFY(fetch.run());
    fetch.downloader->setIdAndUrl(QStringLiteral("item"), QUrl(QString::fromLatin1(m_server->url("/short"))));
    QVERIFY(fetch.run());
    QCOMPARE(fetch.downloader->downloadedData(), QByteArray("short"));
}

// The first slice of a limited start is at most one second's worth; once
// the reply is complete the rest comes in one slice.
void TestBoardDownloader::rateLimitedFirstSlice()
{
    const QByteArray body(1000, 'r');
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    m_server->answerRaw("/slow", head + body, head.size() + 500);
    Fetch fetch(m_server->url("/slow"));
    fetch.downloader->setRateLimit(100);
    emit fetch.downloader->download();
    QVERIFY(QTest::qWaitFor([&] { return !fetch.downloader->downloadedData().isEmpty(); }, TestSuite::guardMs(10000)));
    QCOMPARE(fetch.downloader->downloadedData().size(), 100);
    m_server->release("/slow");
    QVERIFY(fetch.waitEnd(0));
    QCOMPARE(fetch.downloader->downloadedData(), body);
    QCOMPARE(fetch.progress.last(), QVariantList({qint64(1000), qint64(1000)}));
}

// The old file stays until a complete body that matches its checksum
// replaces it.
void TestBoardDownloader::fileDownloads()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    m_server->answer("/picture", "new picture");

    writeFile(path, "old picture");
    Fetch wrongSum(m_server->url("/picture"), path);
    wrongSum.downloader->setExpectedMd5(md5("something else"));
    QVERIFY(!wrongSum.run());
    QCOMPARE(wrongSum.errorCode(), int(Downloader::ErrorChecksum));
    QCOMPARE(readFile(path), QByteArray("old picture"));

    Fetch missing(m_server->url("/gone"), path);
    QVERIFY(!missing.run());
    QCOMPARE(missing.errorCode(), int(QNetworkReply::ContentNotFoundError));
    QCOMPARE(readFile(path), QByteArray("old picture"));

    Fetch good(m_server->url("/picture"), path);
    good.downloader->setExpectedMd5(md5("new picture"));
    QVERIFY(good.run());
    QCOMPARE(readFile(path), QByteArray("new picture"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));

    Fetch memory(m_server->url("/picture"));
    memory.downloader->setExpectedMd5(md5("other"));
    QVERIFY(!memory.run());
    QCOMPARE(memory.errorCode(), int(Downloader::ErrorChecksum));
    QVERIFY(memory.downloader->downloadedData().isEmpty());
}

void TestBoardDownloader::stagingFileInAMissingFolder()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no/such/folder/picture.png"));
    m_server->answer("/picture", "new picture");
    Fetch fetch(m_server->url("/picture"), path);
    QVERIFY(!fetch.run());
    QCOMPARE(fetch.errorCode(), int(Downloader::ErrorOpenFile));
    QVERIFY(fetch.failed.last().at(2).toString().contains(path));
    QCOMPARE(m_server->requests().size(), 0);
}

void TestBoardDownloader::stalledTransferTimesOut()
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
    m_server->answerRaw("/stall", head + QByteArray(100, 's'), head.size() + 10);
    Fetch fetch(m_server->url("/stall"));
    fetch.downloader->setTransferTimeout(300);
    QVERIFY(!fetch.run());
    QCOMPARE(fetch.errorCode(), int(QNetworkReply::TimeoutError));
    QCOMPARE(fetch.failed.size(), 1);
    QVERIFY(!fetch.downloader->isRunning());
}

void TestBoardDownloader::abortGivesCancelled()
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
    m_server->answerRaw("/stall", head + QByteArray(100, 's'), head.size() + 10);
    Fetch fetch(m_server->url("/stall"));
    emit fetch.downloader->download();
    QVERIFY(QTest::qWaitFor([&] { return m_server->requests().size() == 1; }, TestSuite::guardMs(10000)));
    emit fetch.downloader->abort();
    QVERIFY(!fetch.waitEnd(0));
    QCOMPARE(fetch.errorCode(), int(QNetworkReply::OperationCanceledError));
}

// One download per id: a second request while it runs starts nothing; after
// its answer a new request starts again. Empty bodies are pictures too.
void TestBoardDownloader::webProxyAnswersEachDownloadOnce()
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n";
    m_server->answerRaw("/held", head + "pix", head.size());
    m_server->answer("/empty", QByteArray());
    Vpb::VyoWebProxyDefault proxy;
    QSignalSpy answers(&proxy, &Vpb::VyoWebProxy::signalFinishDownloadPixFromCos);
    const QString held = QString::fromLatin1(m_server->url("/held"));
    proxy.downloadPixFromCos(QStringLiteral("1-0-0-1"), held, true);
    QVERIFY(QTest::qWaitFor([&] { return m_server->count("/held") == 1; }, TestSuite::guardMs(10000)));
    proxy.downloadPixFromCos(QStringLiteral("1-0-0-1"), held, false);
    m_server->release("/held");
    QVERIFY(QTest::qWaitFor([&] { return answers.size() == 1; }, TestSuite::guardMs(10000)));
    QCOMPARE(answers.first(), QVariantList({QStringLiteral("1-0-0-1"), true, QByteArray("pix")}));

    proxy.downloadPixFromCos(QStringLiteral("1-0-0-2"), QString::fromLatin1(m_server->url("/gone")), true);
    QVERIFY(QTest::qWaitFor([&] { return answers.size() == 2; }, TestSuite::guardMs(10000)));
    proxy.downloadPixFromCos(QStringLiteral("1-0-0-2"), QString::fromLatin1(m_server->url("/empty")), true);
    QVERIFY(QTest::qWaitFor([&] { return answers.size() == 3; }, TestSuite::guardMs(10000)));
    QCOMPARE(answers.at(1), QVariantList({QStringLiteral("1-0-0-2"), false, QByteArray()}));
    QCOMPARE(answers.at(2), QVariantList({QStringLiteral("1-0-0-2"), true, QByteArray()}));
    // A refused address answers at once.
    proxy.downloadPixFromCos(QStringLiteral("1-0-0-3"), QStringLiteral("file:///etc/hostname"), true);
    QCOMPARE(answers.size(), 4);
    QTest::qWait(100);
    QCOMPARE(answers.size(), 4);
    QCOMPARE(m_server->count("/held"), 1);
}

void TestBoardDownloader::webProxyGoesMidDownload()
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n";
    m_server->answerRaw("/held", head + "pix", head.size());
    int answers = 0;
    {
        Vpb::VyoWebProxyDefault proxy;
        connect(&proxy, &Vpb::VyoWebProxy::signalFinishDownloadPixFromCos, this, [&answers] { ++answers; });
        proxy.downloadPixFromCos(QStringLiteral("1-0-0-1"), QString::fromLatin1(m_server->url("/held")), true);
        QVERIFY(QTest::qWaitFor([&] { return m_server->count("/held") == 1; }, TestSuite::guardMs(10000)));
    }
    m_server->release("/held");
    QTest::qWait(200);
    QCOMPARE(answers, 0);
}

OCUVI_TEST_CLASS(TestBoardDownloader)
#include "tst_boarddownloader.moc"
