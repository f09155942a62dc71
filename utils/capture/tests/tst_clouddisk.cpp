#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "QCefManager.h"
#include "QCefWebPage.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "WebEngineTestSetup.h"
#include "nativeBridge/CCloudFileDownload.h"
#include "nativeBridge/CloudDiskBridge.h"
#include "nativeBridge/CloudDiskDownloadAddress.h"
#include "nativeBridge/ClassroomCloudDiskBridge.h"
#include "nativeBridge/CloudDiskPageRequests.h"
#include "nativeBridge/CloudDiskWebView.h"
#include "nativeBridge/ImCloudSubWindowBridge.h"
#include "nativeBridge/ImCloudWebBridge.h"
#include "nativeBridge/ImExamCloudWebBride.h"
#include "nativeBridge/ImHomeworkCloudWebBride.h"
#include "nativeBridge/WebSubWindow.h"
#include "nativeBridge/WebSubWindowBridge.h"
#include "nativeBridge/WebSubWindowManger.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

namespace {
constexpr int kDiskTimeoutMs = 30000;
const bool kDiskWebEngineReady = prepareWebEngineForTests();
const QString kDiskEmail = QStringLiteral("drive@localhost");
const QString kDiskPassword = QStringLiteral("drive-password-1");

// Logs the page functions the studio calls, as "name|arguments".
const char kDiskOpenerPage[] =
    "<html><head><script>"
    "window.vyoClientAPI = { callback: function(key, data) { console.log('callback|' + key + '|' + data); },"
    " visibilitychange: function() { console.log('visibilitychange'); } };"
    "function maximizedStateChange(m) { console.log('max|' + m); }"
    "</script></head><body>page</body></html>";

QJsonObject diskConfig(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class TestCloudDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void subWindowReadsItsConfiguration_data();
    void subWindowReadsItsConfiguration();
    void subWindowShowsCloseButtonForALatePage();
    void subWindowTellsThePageItsState();
    void subWindowClosesOnItsOwnKeyOnly_data();
    void subWindowClosesOnItsOwnKeyOnly();
    void subWindowResultsAndRegistry();
    void subWindowBridgeActsOnItsOwnerOnly();
    void downloaderOutcomes_data();
    void downloaderOutcomes();
    void downloaderReplacesOnlyWhenConfirmed_data();
    void downloaderReplacesOnlyWhenConfirmed();
    void downloaderStartedTwice();
    void openFilesReportsOneEntry_data();
    void openFilesReportsOneEntry();
    void downloadAddresses_data();
    void downloadAddresses();
    void saveDialogFilterAndSuffix_data();
    void saveDialogFilterAndSuffix();
    void proposedNamesArePlain_data();
    void proposedNamesArePlain();
    void subWindowsOpenOncePerAddressAndAnswerThePage();
    void viewOfTheStudio();
    void viewOfAnUnknownKind_data();
    void viewOfAnUnknownKind();
    void viewOfAClassroom();
    void messagingSubWindowsAnswerInText();
    void variantBridgesPassThePageOn_data();
    void variantBridgesPassThePageOn();
    void variantRequestsAreRead();
    void drivePageOpensAndSavesFiles();

private:
    void loadOpener(VyoWebView *view, QStringList *console);
    QString uploadToDisk(const QString &name, const QByteArray &bytes);
    QString m_accessToken;
    QTemporaryDir m_dir;
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
};

void TestCloudDisk::initTestCase()
{
    QVERIFY(kDiskWebEngineReady);
    QVERIFY(m_dir.isValid());
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    m_service = std::make_unique<LocalServiceProcess>(m_home->dataDir() + QStringLiteral("/localservice"));
    QVERIFY2(m_service->addAccount(kDiskEmail, kDiskPassword), qPrintable(m_service->output()));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    const QByteArray login = QJsonDocument(QJsonObject{{"account", kDiskEmail}, {"password", kDiskPassword}}).toJson();
    const QJsonObject data = m_service->post("/api/v1/account/login", login).json().value("data").toObject();
    m_accessToken = data.value("accessToken").toString();
    QVERIFY(!m_accessToken.isEmpty());
    VyoEngine::SessionUser user;
    user.userId = data.value("userId").toVariant().toULongLong();
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        m_accessToken, data.value("refreshToken").toString(), QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    QVERIFY(m_service->servePage("/page/opener", kDiskOpenerPage));
}

void TestCloudDisk::cleanupTestCase()
{
    CloudDiskBridge::setSaveDialog(nullptr);
    QCefManager::instance()->deinitCef();
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    VyoEngine::CoreEngine::instance()->clearSignedInUser();
    m_service.reset();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    m_home.reset();
}

// Windows close later; none may outlive its test.
void TestCloudDisk::cleanup()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<WebSubWindow *>(top))
            top->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("OCUVI_SERVICE_ENV");
    qunsetenv("OCUVI_DISK_DOWNLOAD_HOST");
}

void TestCloudDisk::loadOpener(VyoWebView *view, QStringList *console)
{
    connect(view->webPage(), &QCefWebPage::javaScriptConsoleMessage, this,
            [console](int, const QString &message) { *console << message; });
    QSignalSpy loaded(view->webPage(), &QCefWebPage::loadFinished);
    view->load(m_service->baseUrl().toString() + "/page/opener");
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kDiskTimeoutMs);
}

QString TestCloudDisk::uploadToDisk(const QString &name, const QByteArray &bytes)
{
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest put(QUrl(m_service->baseUrl().toString() + "/api/v1/disk/object?name=" + QUrl::toPercentEncoding(name)));
    put.setRawHeader("x-ocuvi-access-token", m_accessToken.toUtf8());
    QNetworkReply *reply = network.put(put, bytes);
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!done.wait(kDiskTimeoutMs))
        return QString();
    const QString objectKey = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject().value("objectKey").toString();
    delete reply;
    const QByteArray registration = QJsonDocument(QJsonObject{{"objectKey", objectKey}, {"name", name}}).toJson();
    return m_service->postSignedIn(m_accessToken, "/api/v1/disk/file", registration).json().value("data").toObject().value("fileId").toString();
}

void TestCloudDisk::subWindowReadsItsConfiguration_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<int>("titleWidthCut");
    QTest::addColumn<QString>("expand");
    QTest::addColumn<bool>("embedded");
    QTest::newRow("only url") << QByteArray(R"({"url":"about:blank"})") << QSize(740, 600) << 36 << 100 << "{}" << false;
    QTest::newRow("zeros take the defaults")
        << QByteArray(R"({"url":"about:blank","titleHeight":0,"titleWidthCuts":0,"size":""})") << QSize(740, 600) << 36
        << 100 << "{}" << false;
    QTest::newRow("own values") << QByteArray(R"({"size":"1024*768","titleHeight":50,"titleWidthCuts":80,"expand":{"a":1}})")
                                << QSize(1024, 768) << 50 << 80 << R"({"a":1})" << false;
    QTest::newRow("size without a star, texts") << QByteArray(R"({"size":"900","titleHeight":"7","windowModality":true})")
                                               << QSize(740, 600) << 36 << 100 << "{}" << true;
    QTest::newRow("size with a bad part") << QByteArray(R"({"size":"x*500"})") << QSize(740, 500) << 36 << 100 << "{}"
                                          << false;
}

void TestCloudDisk::subWindowReadsItsConfiguration()
{
    QFETCH(QByteArray, json);
    QFETCH(QSize, size);
    VyoWebView opener(false);
    auto *window = new WebSubWindow(diskConfig(json), "k", 0, &opener);
    QCOMPARE(window->size(), size);
    QTEST(window->titleHeight(), "titleHeight");
    QTEST(window->titleWidthCut(), "titleWidthCut");
    QTEST(window->expand(), "expand");
    QTEST(window->isEmbedded(), "embedded");
    QCOMPARE(window->isWindow(), !window->isEmbedded());
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("webTitleStrip"))->geometry(), QRect(0, 0, size.width() - window->titleWidthCut(), window->titleHeight()));
    QVERIFY(window->findChild<QToolButton *>(QStringLiteral("closeButton"))->isHidden());
    QTRY_VERIFY(window->isRevealed());
    window->close();
}

// The page at the address never reports its load: after 3000 ms the close
// button shows at the top right; the report hides it again.
void TestCloudDisk::subWindowShowsCloseButtonForALatePage()
{
    VyoWebView opener(false);
    auto *window = new WebSubWindow(diskConfig(R"({"url":"about:blank"})"), "k", 0, &opener);
    auto *close = window->findChild<QToolButton *>(QStringLiteral("closeButton"));
    QVERIFY(close->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), kDiskTimeoutMs);
    QCOMPARE(close->geometry(), QRect(window->width() - 30 - 15, 15, 30, 24));
    window->webView()->pageLoadFinished();
    QVERIFY(close->isHidden());
    QPointer<WebSubWindow> gone(window);
    close->click();
    QTRY_VERIFY(gone.isNull());
}

void TestCloudDisk::subWindowTellsThePageItsState()
{
    VyoWebView opener(false);
    auto *window = new WebSubWindow(QJsonObject{{"url", m_service->baseUrl().toString() + "/page/opener"}}, "k", 0, &opener);
    QStringList console;
    connect(window->webView()->webPage(), &QCefWebPage::javaScriptConsoleMessage, this,
            [&console](int, const QString &message) { console << message; });
    QSignalSpy loaded(window->webView()->webPage(), &QCefWebPage::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kDiskTimeoutMs);
    window->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("max|true"), kDiskTimeoutMs);
    window->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("max|false"), kDiskTimeoutMs);
    window->close();
}

void TestCloudDisk::subWindowClosesOnItsOwnKeyOnly_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("its key") << "help-1" << true;
    QTest::newRow("other case") << "Help-1" << false;
    QTest::newRow("one character more") << "help-12" << false;
}

void TestCloudDisk::subWindowClosesOnItsOwnKeyOnly()
{
    QFETCH(QString, key);
    QFETCH(bool, closes);
    VyoWebView opener(false);
    QPointer<WebSubWindow> window = new WebSubWindow(diskConfig(R"({"url":"about:blank#key"})"), "help-1", 1, &opener);
    window->closeByCbKey(key);
    if (closes) {
        QTRY_VERIFY(window.isNull());
        QVERIFY(!WebSubWindowManger::getInstance()->getWindow("about:blank#key"));
    } else {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.isNull() && window->isVisible());
        window->close();
    }
}

void TestCloudDisk::subWindowResultsAndRegistry()
{
    VyoWebView opener(false);
    QPointer<WebSubWindow> first = new WebSubWindow(diskConfig(R"({"url":"about:blank#r","expand":{"e":2}})"), "key", 1, &opener);
    QSignalSpy results(first.data(), &WebSubWindow::signalCbKeyData);
    first->setCbKeyData("one");
    first->setCbKeyData("two");
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.last(), (QVariantList{"key", "two", R"({"e":2})"}));
    QCOMPARE(first->cbKeyData(), QString("two"));
    QCOMPARE(WebSubWindowManger::getInstance()->getWindow("about:blank#r"), first.data());
    QPointer<WebSubWindow> second = new WebSubWindow(diskConfig(R"({"url":"about:blank#r"})"), "key2", 1, &opener);
    QCOMPARE(WebSubWindowManger::getInstance()->getWindow("about:blank#r"), second.data());
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(!WebSubWindowManger::getInstance()->getWindow("about:blank#r"));
    second->close();
    QTRY_VERIFY(second.isNull());
}

void TestCloudDisk::subWindowBridgeActsOnItsOwnerOnly()
{
    VyoWebView view(false);
    WebSubWindowBridge stray(&view, &view);
    stray.closeWindow();
    stray.changeMaximizedState();
    stray.setCbKeyData("x");
    stray.changeWindowSize(R"({"size":"300*200"})");
    QVERIFY(!stray.isMaximized());
    QVERIFY(view.isVisible() == false && view.size() != QSize(300, 200));

    auto *window = new WebSubWindow(diskConfig(R"({"url":"about:blank#b","size":"500*400"})"), "k", 0, &view);
    auto *bridge = new WebSubWindowBridge(window->webView(), window);
    bridge->changeWindowSize(R"({"other":1})");
    QCOMPARE(window->size(), QSize(740, 600));
    bridge->changeWindowSize("not json");
    QCOMPARE(window->size(), QSize(740, 600));
    QSignalSpy results(window, &WebSubWindow::signalCbKeyData);
    bridge->setCbKeyData("done");
    QCOMPARE(results.count(), 1);
    QPointer<WebSubWindow> gone(window);
    bridge->closeWindow();
    QTRY_VERIFY(gone.isNull());
}

void TestCloudDisk::downloaderOutcomes_data()
{
    QTest::addColumn<QJsonObject>("script");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<qint64>("lastTotal");
    QTest::addColumn<qint64>("lastReceived");
    const QString body(1000, QLatin1Char('a'));
    QTest::newRow("1000 bytes with length") << QJsonObject{{"status", 200}, {"body", body}} << true << qint64(1000) << qint64(1000);
    QTest::newRow("no length") << QJsonObject{{"status", 200}, {"body", body}, {"noContentLength", true}} << true
                               << qint64(0) << qint64(1000);
    QTest::newRow("drop after 300 bytes")
        << QJsonObject{{"status", 200}, {"body", QString(300, 'b')}, {"noContentLength", true},
                       {"headers", QJsonObject{{"Content-Length", "1000"}}}}
        << false << qint64(1000) << qint64(300);
    QTest::newRow("404") << QJsonObject{{"status", 404}, {"body", "{}"}} << false << qint64(2) << qint64(0);
    QTest::newRow("redirect not followed")
        << QJsonObject{{"status", 302}, {"body", "moved"}, {"headers", QJsonObject{{"Location", "/elsewhere"}}}} << false
        << qint64(5) << qint64(0);
}

void TestCloudDisk::downloaderOutcomes()
{
    QFETCH(QJsonObject, script);
    QFETCH(bool, saved);
    script.insert("path", "/dl/file.bin");
    QVERIFY(m_service->script(script));
    const QString target = m_dir.filePath(QString("out-%1.bin").arg(QTest::currentDataTag()).replace(' ', '_'));
    QPointer<CCloudFileDownload> download = new CCloudFileDownload(m_service->baseUrl().toString() + "/dl/file.bin", target);
    QPointer<QThread> thread = download->thread();
    QSignalSpy progress(download.data(), &CCloudFileDownload::sigDownloadSlider);
    QSignalSpy failed(download.data(), &CCloudFileDownload::sigDownloadFailed);
    QSignalSpy finished(download.data(), &CCloudFileDownload::sigDownloadFileFinish);
    QMetaObject::invokeMethod(download.data(), "slotStartDownload", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kDiskTimeoutMs);
    QCOMPARE(QFile::exists(target), saved);
    QVERIFY(!QFile::exists(target + ".html"));
    QCOMPARE(failed.count(), saved ? 0 : 1);
    QVERIFY(!progress.isEmpty());
    QTEST(progress.last().at(0).toLongLong(), "lastTotal");
    QTEST(progress.last().at(1).toLongLong(), "lastReceived");
    if (saved)
        QCOMPARE(QFileInfo(target).size(), qint64(1000));
    QTRY_VERIFY(download.isNull());
    QTRY_VERIFY(thread.isNull());
}

void TestCloudDisk::downloaderReplacesOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed") << false;
}

void TestCloudDisk::downloaderReplacesOnlyWhenConfirmed()
{
    QFETCH(bool, confirmed);
    QVERIFY(m_service->script("/dl/new.txt", 200, "new content"));
    const QString target = m_dir.filePath(QString("kept-%1.txt").arg(confirmed));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    auto *download = new CCloudFileDownload(m_service->baseUrl().toString() + "/dl/new.txt", target);
    download->setReplaceExisting(confirmed);
    QSignalSpy succeeded(download, &CCloudFileDownload::sigDownloadSucceeded);
    QMetaObject::invokeMethod(download, "slotStartDownload", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(succeeded.count() == 1, kDiskTimeoutMs);
    const QString finalPath = succeeded.first().first().toString();
    QCOMPARE(finalPath == target, confirmed);
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), confirmed ? QByteArray("new content") : QByteArray("old"));
    QFile fresh(finalPath);
    QVERIFY(fresh.open(QIODevice::ReadOnly));
    QCOMPARE(fresh.readAll(), QByteArray("new content"));
}

// The second start drops the first reply; counts begin again.
void TestCloudDisk::downloaderStartedTwice()
{
    QVERIFY(m_service->script(QJsonObject{{"path", "/dl/twice.bin"}, {"status", 200}, {"body", QString(600, 'c')},
                                          {"delayMs", 300}, {"times", 2}}));
    const QString target = m_dir.filePath("twice.bin");
    auto *download = new CCloudFileDownload(m_service->baseUrl().toString() + "/dl/twice.bin", target);
    QSignalSpy started(download, &CCloudFileDownload::sigNewDownload);
    QSignalSpy finished(download, &CCloudFileDownload::sigDownloadFileFinish);
    QSignalSpy progress(download, &CCloudFileDownload::sigDownloadSlider);
    QMetaObject::invokeMethod(download, "slotStartDownload", Qt::QueuedConnection);
    QMetaObject::invokeMethod(download, "slotStartDownload", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kDiskTimeoutMs);
    QCOMPARE(started.count(), 2);
    QCOMPARE(progress.last(), (QVariantList{qint64(600), qint64(600)}));
    QCOMPARE(QFileInfo(target).size(), qint64(600));
}

void TestCloudDisk::openFilesReportsOneEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariantList>("reported");
    const QString one = R"([{"userFileId":12,"userFileName":"a.pdf","size":3,"fileExt":"pdf"}])";
    QTest::newRow("index 0") << one << 0 << QVariantList{"12", "a.pdf", 3.0, "pdf"};
    QTest::newRow("index 1") << one << 1 << QVariantList();
    QTest::newRow("index -1") << one << -1 << QVariantList();
    QTest::newRow("id and size as text")
        << R"([{"userFileId":"12","userFileName":"a.pdf","size":"3","fileExt":"pdf"}])" << 0
        << QVariantList{"12", "a.pdf", 0.0, "pdf"};
    QTest::newRow("empty extension kept") << R"([{"userFileId":7,"userFileName":"b","size":1}])" << 0
                                          << QVariantList{"7", "b", 1.0, ""};
    QTest::newRow("not json") << "[{" << 0 << QVariantList();
    QTest::newRow("not an array") << R"({"userFileId":1})" << 0 << QVariantList();
    QTest::newRow("entry not an object") << "[1]" << 0 << QVariantList();
    QTest::newRow("empty list") << "[]" << 0 << QVariantList();
}

void TestCloudDisk::openFilesReportsOneEntry()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QVariantList, reported);
    VyoWebView view(false);
    CloudDiskBridge bridge(&view, CloudDiskBridge::FromStudio, &view);
    QSignalSpy profile(&bridge, &CloudDiskBridge::signalFileProfile);
    bridge.openFiles(list, index);
    QCOMPARE(profile.count(), reported.isEmpty() ? 0 : 1);
    if (!reported.isEmpty())
        QCOMPARE(profile.first(), reported);
}

void TestCloudDisk::downloadAddresses_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    QTest::newRow("environment 14") << "14" << "f/a.pdf" << "https://download14.example/f/a.pdf";
    QTest::newRow("environment 13") << "13" << "/f/a.pdf" << "https://d13.example/f/a.pdf";
    QTest::newRow("environment im") << "im" << "f/a.pdf" << "https://dim.example/f/a.pdf";
    QTest::newRow("any other environment") << "staging" << "f/a%20b.pdf" << "https://dall.example/f/a%20b.pdf";
    QTest::newRow("download path, no host") << "13" << "download14.example/x/y.pdf" << "https://download14.example/x/y.pdf";
    QTest::newRow("download path of another host") << "14" << "download.evil.example/x.pdf" << "";
    QTest::newRow("empty") << "14" << "" << "";
    QTest::newRow("dot dot") << "14" << "f/../../etc/passwd" << "";
    QTest::newRow("encoded dot dot") << "14" << "f/%2e%2e/x" << "";
    QTest::newRow("scheme") << "14" << "https://evil.example/x" << "";
    QTest::newRow("other host") << "14" << "//evil.example/x" << "";
    QTest::newRow("user part") << "14" << "x@evil.example/y" << "";
    QTest::newRow("http download path") << "14" << "download://d14.example/x" << "";
}

void TestCloudDisk::downloadAddresses()
{
    QFETCH(QString, environment);
    QFETCH(QString, path);
    QFETCH(QString, address);
    const QString services = m_home->writeFile(
        "config/Ocuvi/disk-services.ini",
        "[disk]\ndownloadHost=https://dall.example\ndownloadHost13=https://d13.example\ndownloadHost14=https://download14.example\n"
        "downloadHostIm=https://dim.example\n");
    qputenv("OCUVI_SERVICES_FILE", services.toUtf8());
    qputenv("OCUVI_SERVICE_ENV", environment.toUtf8());
    QString why;
    const QUrl built = CloudDiskDownloadAddress::forDownloadPath(path, &why);
    qunsetenv("OCUVI_SERVICES_FILE");
    QCOMPARE(built.toString(QUrl::FullyEncoded), address);
    QCOMPARE(why.isEmpty(), !address.isEmpty());
}

void TestCloudDisk::saveDialogFilterAndSuffix_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("savePath");
    QTest::newRow("pdf") << "report.pdf" << "/t/report" << "pdf Files (*.pdf);;All Files (*)" << "/t/report.pdf";
    QTest::newRow("capital suffix") << "report.pdf" << "/t/report.PDF" << "pdf Files (*.pdf);;All Files (*)"
                                    << "/t/report.PDF.pdf";
    QTest::newRow("same suffix") << "report.pdf" << "/t/x.pdf" << "pdf Files (*.pdf);;All Files (*)" << "/t/x.pdf";
    QTest::newRow("digit suffix") << "backup.2023" << "/t/backup" << " Files (*);;All Files (*)" << "/t/backup";
    QTest::newRow("no suffix") << "notes" << "/t/notes" << " Files (*);;All Files (*)" << "/t/notes";
}

void TestCloudDisk::saveDialogFilterAndSuffix()
{
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QTEST(CloudDiskBridge::saveFilter(proposed), "filter");
    QTEST(CloudDiskBridge::savePathWithSuffix(chosen, proposed), "savePath");
}

void TestCloudDisk::proposedNamesArePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain") << "a b.pdf" << "a b.pdf";
    QTest::newRow("folders") << "../../.bashrc" << "bashrc";
    QTest::newRow("backslashes") << "x\\..\\y.txt" << "y.txt";
    QTest::newRow("control characters") << QString("a\nb\tc\x01.txt") << "abc.txt";
    QTest::newRow("nothing left") << ".." << "download";
}

void TestCloudDisk::proposedNamesArePlain()
{
    QFETCH(QString, name);
    QTEST(CloudDiskDownloadAddress::plainFileName(name), "plain");
}

// Keys and results with a quote, a backslash and a line break reach the
// opener's page unchanged; a second request raises the open window; pages
// outside the web service get none.
void TestCloudDisk::subWindowsOpenOncePerAddressAndAnswerThePage()
{
    VyoWebView opener(false);
    QStringList console;
    loadOpener(&opener, &console);
    CloudDiskBridge bridge(&opener, CloudDiskBridge::FromStudio, &opener);
    QSignalSpy hides(&bridge, &CloudDiskBridge::hideCloudDisk);
    const QString url = m_service->baseUrl().toString() + "/page/opener?sub=1";
    const QString key = "k'\\\n\"1";
    bridge.openSubWindow(QJsonDocument(QJsonObject{{"url", url}}).toJson(), key);
    WebSubWindow *window = WebSubWindowManger::getInstance()->getWindow(url);
    QVERIFY(window);
    QCOMPARE(window->theme(), int(VyoWebView::Dark));
    auto *inner = qobject_cast<CloudDiskBridge *>(window->webView()->webPage()->webChannel()->registeredObjects().value("cloudDisk"));
    QVERIFY(inner && inner->parent() == window);
    bridge.openSubWindow(QJsonDocument(QJsonObject{{"url", url}}).toJson(), "other");
    QCOMPARE(WebSubWindowManger::getInstance()->getWindow(url), window);
    QCOMPARE(hides.count(), 0);

    inner->setCbKeyData(R"({"text":"a'b\\c\nd"})");
    QTRY_VERIFY_WITH_TIMEOUT(console.size() == 1, kDiskTimeoutMs);
    QCOMPARE(console.first(), "callback|" + key + R"(|{"expand":{},"result":{"text":"a'b\\c\nd"}})");
    inner->setCbKeyData("plain text");
    QTRY_VERIFY_WITH_TIMEOUT(console.size() == 2, kDiskTimeoutMs);
    QCOMPARE(console.last(), "callback|" + key + R"(|{"expand":{},"result":{}})");

    QPointer<WebSubWindow> open(window);
    bridge.closeSubWindow("other");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!open.isNull());
    bridge.closeSubWindow(key);
    QTRY_VERIFY(open.isNull());

    for (const QByteArray &refused : {QByteArray(R"({"url":"https://elsewhere.example/p"})"), QByteArray("[]"),
                                      QByteArray("{}"), QByteArray("not json")}) {
        bridge.openSubWindow(refused, "k");
        QVERIFY(!WebSubWindowManger::getInstance()->getWindow("https://elsewhere.example/p"));
    }
}

// The messaging variant's sub-windows get their own bridge, hand results
// back as text and never hide the drive; their pages open further ones.
void TestCloudDisk::messagingSubWindowsAnswerInText()
{
    VyoWebView opener(false);
    QStringList console;
    loadOpener(&opener, &console);
    ImCloudWebBridge bridge(&opener, &opener);
    const QString url = m_service->baseUrl().toString() + "/page/opener?im=1";
    bridge.openSubWindow(QJsonDocument(QJsonObject{{"url", url}, {"isAutoHide", true}}).toJson(), "k1");
    WebSubWindow *window = WebSubWindowManger::getInstance()->getWindow(url);
    QVERIFY(window);
    auto *inner = qobject_cast<ImCloudSubWindowBridge *>(
        window->webView()->webPage()->webChannel()->registeredObjects().value("myCloudDiskWindow"));
    QVERIFY(inner && inner->parent() == window);

    // Text that is no JSON object reaches the page as it is.
    inner->setCbKeyData("plain text");
    QTRY_VERIFY_WITH_TIMEOUT(console.size() == 1, kDiskTimeoutMs);
    QCOMPARE(console.first(), QString(R"(callback|k1|{"expand":{},"result":"plain text"})"));

    const QString further = m_service->baseUrl().toString() + "/page/opener?im=2";
    inner->openSubWindow(QJsonDocument(QJsonObject{{"url", further}}).toJson(), "k2");
    QPointer<WebSubWindow> second(WebSubWindowManger::getInstance()->getWindow(further));
    QVERIFY(second && second != window);
    inner->closeSubWindow("k2");
    QTRY_VERIFY(second.isNull());

    bridge.openSubWindow(R"({"url":"https://elsewhere.example/im"})", "k3");
    QVERIFY(!WebSubWindowManger::getInstance()->getWindow("https://elsewhere.example/im"));
    QPointer<WebSubWindow> first(window);
    bridge.closeSubWindow("k1");
    QTRY_VERIFY(first.isNull());
}

void TestCloudDisk::viewOfTheStudio()
{
    CloudDiskWebView view(CloudDiskBridge::FromStudio);
    QCOMPARE(view.pagePath(), QString("/client/cloud/ocuvi/"));
    QCOMPARE(CloudDiskWebView::pageAddress(view.pagePath()), m_service->baseUrl().toString() + "/client/cloud/ocuvi/");
    QCOMPARE(view.theme(), VyoWebView::Light);
    QCOMPARE(view.webPage()->webChannel()->registeredObjects().value("cloudDisk"), view.findChild<CloudDiskBridge *>(QStringLiteral("cloudDiskBridge")));
    QCOMPARE(view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->size(), QSize(18, 18));
    QCOMPARE(view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->objectName(), QString("reloadBtn"));
    view.resize(800, 500);
    view.show();
    QCOMPARE(view.findChild<QWidget *>(QStringLiteral("cloudToolBar"))->pos(), QPoint(800 - 1 - 114 - view.findChild<QWidget *>(QStringLiteral("cloudToolBar"))->width(), 15));
    QVERIFY(view.close());
    QVERIFY(view.isVisible());

    QSignalSpy loads(view.webPage(), &QCefWebPage::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), kDiskTimeoutMs);
    loads.clear();
    view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->click();
    QVERIFY(!view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->isEnabled());
    view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(loads.count() == 1, kDiskTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->isEnabled(), kDiskTimeoutMs);
    view.refreshWebpage();
    QTRY_VERIFY_WITH_TIMEOUT(loads.count() == 2, kDiskTimeoutMs);
}

void TestCloudDisk::viewOfAnUnknownKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("0") << 0;
    QTest::newRow("past the classroom") << 3;
    QTest::newRow("5") << 5;
    QTest::newRow("negative") << -1;
}

// A caller kind the view does not know: said in the log, the plain bridge in
// the light look with its tool bar, and no page, not even once shown and
// refreshed.
void TestCloudDisk::viewOfAnUnknownKind()
{
    QFETCH(int, kind);
    MessageCapture log;
    CloudDiskWebView view(static_cast<CloudDiskBridge::FromType>(kind));
    QCOMPARE(log.count(QString("unknown caller kind %1: no page is loaded").arg(kind)), 1);
    QCOMPARE(int(view.fromType()), kind);
    auto *bridge = view.findChild<CloudDiskBridge *>(QStringLiteral("cloudDiskBridge"));
    QVERIFY(bridge && !qobject_cast<ClassroomCloudDiskBridge *>(bridge));
    QCOMPARE(view.theme(), VyoWebView::Light);
    QVERIFY(view.pagePath().isEmpty() && view.findChild<QWidget *>(QStringLiteral("cloudToolBar")));
    view.show();
    view.refreshWebpage();
    QVERIFY(view.webPage()->url().isEmpty());
}

// A classroom's drive: its page from the service in the dark look, a
// labelled reload button and the classroom bridge linked to the view.
void TestCloudDisk::viewOfAClassroom()
{
    CloudDiskWebView view(CloudDiskBridge::FromClassroom);
    QCOMPARE(view.pagePath(), QString("/client/cloud/resource/room"));
    QCOMPARE(view.theme(), VyoWebView::Dark);
    QCOMPARE(view.webPage()->backgroundColor(), QColor("#2c2c2c"));
    QCOMPARE(view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->size(), QSize(76, 24));
    QCOMPARE(view.findChild<VyoReloadButton *>(QStringLiteral("reloadBtn"))->labelText(), QString("Reload"));
    auto *bridge = qobject_cast<ClassroomCloudDiskBridge *>(view.findChild<CloudDiskBridge *>(QStringLiteral("cloudDiskBridge")));
    QVERIFY(bridge);
    QCOMPARE(view.webPage()->webChannel()->registeredObjects().value("cloudDisk"), bridge);
    QSignalSpy hides(&view, &CloudDiskWebView::hideCloudDisk);
    QSignalSpy images(&view, &CloudDiskWebView::imageShowRequested);
    emit bridge->hideCloudDisk();
    emit bridge->imageShowRequested("data");
    QCOMPARE(hides.count(), 1);
    QCOMPARE(images.first().first().toString(), QString("data"));
    QCOMPARE(bridge->classroomInfo(), QString("{}"));
    QCOMPARE(bridge->lessonInfo(), QString(R"({"identity":"1","lessonId":"0"})"));
    MessageCapture log;
    bridge->showImages("not json", 0);
    QCOMPARE(log.count("parse json error!"), 1);
    ClassroomCloudDiskBridge studioKind(&view, CloudDiskBridge::FromStudio, &view);
    log.clear();
    studioKind.showImages("not json", 0);
    QCOMPARE(log.count("parse json error!"), 0);

    view.resize(800, 500);
    view.show();
    QSignalSpy loads(view.webPage(), &QCefWebPage::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), kDiskTimeoutMs);
    QVERIFY(loads.first().first().toBool());
    QCOMPARE(view.webPage()->url().toString(), m_service->baseUrl().toString() + "/client/cloud/resource/room");
}

// Each slot of the page variants' bridges emits its signal with the page's
// texts unchanged, or does nothing.
void TestCloudDisk::variantBridgesPassThePageOn_data()
{
    QTest::addColumn<QString>("bridge");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("signal");   // empty: nothing is emitted
    const QStringList four{"id", "https://x/y", "y.pdf", "aWNvbg=="};
    QTest::newRow("download") << "im" << QByteArray("downloadFile") << four << QByteArray("signalDownloadFile");
    QTest::newRow("share") << "im" << QByteArray("shareFile") << QStringList{"{}"} << QByteArray("signalShareFile");
    QTest::newRow("web share") << "im" << QByteArray("webShare") << QStringList{"{}"} << QByteArray("signalWebShare");
    QTest::newRow("folder") << "im" << QByteArray("openResourceCenterFolder") << QStringList{"{}"}
                            << QByteArray("signalOpenResourceCenterFolder");
    QTest::newRow("close") << "im" << QByteArray("closeSubWindow") << QStringList{"k"}
                           << QByteArray("signalCloseSubWindow");
    QTest::newRow("images") << "im" << QByteArray("imgsView") << QStringList{"x"} << QByteArray();
    QTest::newRow("exam sub-widget") << "exam" << QByteArray("openSubWidget") << QStringList{"https://x", "1*2"}
                                     << QByteArray("signalOpenSubWidget");
    QTest::newRow("exam key") << "exam" << QByteArray("setReloadMainWidgetCbKey") << QStringList{"k"}
                              << QByteArray("signalSetReloadMainWidgetCbKey");
    QTest::newRow("exam download") << "exam" << QByteArray("dataDownload") << QStringList{"download/a"}
                                   << QByteArray("signalDataDownload");
    QTest::newRow("exam export") << "exam" << QByteArray("exportFiles") << QStringList{"[]"}
                                 << QByteArray("signalExportFiles");
    QTest::newRow("homework sub-widget") << "homework" << QByteArray("openSubWidget")
                                         << QStringList{"https://x", ""} << QByteArray("signalOpenSubWidget");
    QTest::newRow("homework key") << "homework" << QByteArray("setReloadMainWidgetCbKey") << QStringList{"k"}
                                  << QByteArray("signalSetReloadMainWidgetCbKey");
}

void TestCloudDisk::variantBridgesPassThePageOn()
{
    QFETCH(QString, bridge);
    QFETCH(QByteArray, slot);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, signal);
    VyoWebView view(VyoWebView::Profile::Private);
    std::unique_ptr<ImCloudWebBridge> object;
    if (bridge == "exam")
        object = std::make_unique<ImExamCloudWebBride>(&view, nullptr);
    else if (bridge == "homework")
        object = std::make_unique<ImHomeworkCloudWebBride>(&view, nullptr);
    else
        object = std::make_unique<ImCloudWebBridge>(&view, nullptr);
    QList<QSignalSpy *> spies;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name().startsWith("signal"))
            spies << new QSignalSpy(object.get(), ("2" + method.methodSignature()).constData());
    }
    QList<QGenericArgument> args;
    for (const QString &argument : arguments)
        args << Q_ARG(QString, argument);
    QVERIFY(QMetaObject::invokeMethod(object.get(), slot.constData(), Qt::DirectConnection, args.value(0),
                                      args.value(1), args.value(2), args.value(3)));
    int emitted = 0;
    for (QSignalSpy *spy : spies) {
        if (spy->isEmpty())
            continue;
        ++emitted;
        QVERIFY(spy->signal().contains(signal));
        QStringList got;
        for (const QVariant &value : spy->first())
            got << value.toString();
        QCOMPARE(got, arguments);
    }
    QCOMPARE(emitted, signal.isEmpty() ? 0 : 1);
    qDeleteAll(spies);
    if (bridge == "exam")
        QCOMPARE(static_cast<ImExamCloudWebBride *>(object.get())->userIdentityHasTeacher(), false);
}

// The view's readers of the variants' requests: sizes, share records, shared
// items and exported files, bounded whatever the page sends.
void TestCloudDisk::variantRequestsAreRead()
{
    QCOMPARE(CloudDiskPageRequests::subWidgetSize(""), QSize(740, 600));
    QCOMPARE(CloudDiskPageRequests::subWidgetSize("1024*768"), QSize(1024, 768));
    QCOMPARE(CloudDiskPageRequests::subWidgetSize("1024"), QSize(1024, 0));
    QCOMPARE(CloudDiskPageRequests::subWidgetSize("-5*99999999999"), QSize(0, CloudDiskPageRequests::MostSubWidgetSide));

    QVERIFY(!CloudDiskPageRequests::shareRecord(R"({"type":1})", 7));
    const QJsonObject record = *CloudDiskPageRequests::shareRecord(
        R"({"shareId":"s1","fileName":"a","fileExtension":"pdf","fileSize":3,"file":"{\"authorUid\":\"18446744073709551615\"}"})", 7);
    QCOMPARE(record.value("fileSize").toString(), QString("3072"));
    QCOMPARE(record.value("fileName").toString(), QString("a.pdf"));
    QCOMPARE(record.value("shareUid").toString(), QString("7"));
    QCOMPARE(record.value("authorUid").toString(), QString("18446744073709551615"));
    QCOMPARE(CloudDiskPageRequests::shareRecord("not json", 7)->value("fileSize").toString(), QString("0"));

    const auto question = CloudDiskPageRequests::sharedItem(R"({"fileType":"question","content":{"questionId":"4294967308"}})");
    QVERIFY(question && question->kind == 1 && question->id == 4294967308ULL);
    const auto paper = CloudDiskPageRequests::sharedItem(R"({"fileType":"paper","content":{"prId":1e300}})");
    QVERIFY(paper && paper->kind == 2 && paper->id == 0);
    QCOMPARE(CloudDiskPageRequests::sharedItem(R"({"fileType":"link","content":{"link":"https://x"}})")->link,
             QString("https://x"));
    QVERIFY(!CloudDiskPageRequests::sharedItem(R"({"fileType":"video"})"));

    MessageCapture log;
    QVERIFY(!CloudDiskPageRequests::exportedFile("[", 7));
    QCOMPARE(log.count("parse json error!"), 1);
    QVERIFY(!CloudDiskPageRequests::exportedFile("[]", 7));
    const auto exported = CloudDiskPageRequests::exportedFile(R"([{"userFileid":"12","userFileName":"n"}])", 7);
    QVERIFY(exported && exported->userFileId == 12 && exported->ownerUid == 7 && exported->userFileName == "n");

    // The view keeps the last reload key; a refused download address asks nothing.
    CloudDiskWebView view(CloudDiskBridge::FromType(5));
    view.setExamReloadMainWidgetCbKey("A");
    view.setHomeworkReloadMainWidgetCbKey("B");
    QCOMPARE(view.reloadMainWidgetCbKey(), QString("B"));
    QStringList asked;
    CloudDiskBridge::setSaveDialog([&asked](QWidget *, const QString &, const QString &proposed, const QString &) {
        asked << QFileInfo(proposed).fileName();
        return QString();
    });
    view.dataDownload("https://elsewhere.example/x.pdf");
    QVERIFY(asked.isEmpty());
    view.downloadFile("1", "https://x", "../../etc/passwd", "");
    CloudDiskBridge::setSaveDialog(nullptr);
    QCOMPARE(asked.size(), 1);
    QVERIFY(!asked.first().contains('/'));
}

// The service's page lists the file on the cloud disk; "Open" hands it to
// the view, "Save" writes it where the save dialog says.
void TestCloudDisk::drivePageOpensAndSavesFiles()
{
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31);
    const QString fileId = uploadToDisk("lecture notes.bin", bytes);
    QVERIFY(!fileId.isEmpty());
    const QString target = m_dir.filePath("saved/lecture.bin");
    QDir().mkpath(QFileInfo(target).path());
    QStringList asked;
    CloudDiskBridge::setSaveDialog([&](QWidget *, const QString &, const QString &proposed, const QString &filter) {
        asked << QFileInfo(proposed).fileName() << filter;
        return target;
    });
    CloudDiskWebView view(CloudDiskBridge::FromStudio);
    QSignalSpy profile(&view, &CloudDiskWebView::signalFileProfile);
    view.resize(900, 600);
    view.show();
    QTRY_VERIFY_WITH_TIMEOUT(view.isLoadedFinished(), kDiskTimeoutMs);
    view.webPage()->runJavaScript("document.querySelector('button.open').click()");
    QTRY_VERIFY_WITH_TIMEOUT(profile.count() == 1, kDiskTimeoutMs);
    QCOMPARE(profile.first().at(0).toString(), fileId);
    QCOMPARE(profile.first().at(1).toString(), QString("lecture notes.bin"));
    QCOMPARE(profile.first().at(2).toDouble(), bytes.size() / 1024.0);
    QCOMPARE(profile.first().at(3).toString(), QString("bin"));

    view.webPage()->runJavaScript("document.querySelector('button.save').click()");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() == bytes.size(), kDiskTimeoutMs);
    QCOMPARE(asked, (QStringList{"lecture notes.bin", "bin Files (*.bin);;All Files (*)"}));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == bytes);
    QVERIFY(!QFile::exists(target + ".html"));
    QCOMPARE(VyoSettings::instance(QString())->getSaveAsFilesPath(), QFileInfo(target).absolutePath());

    // The page's file list by id: the service names the path, the save dialog the place.
    const QString second = m_dir.filePath("saved/by-id.bin");
    CloudDiskBridge::setSaveDialog([&](QWidget *, const QString &, const QString &, const QString &) { return second; });
    view.findChild<CloudDiskBridge *>(QStringLiteral("cloudDiskBridge"))->downloadFiles(QJsonDocument(QJsonArray{QJsonObject{{"userFileId", fileId},
                                                                      {"userFileName", "lecture notes.bin"},
                                                                      {"fileType", 0}},
                                                          QJsonObject{{"userFileId", "1"}}})
                                     .toJson());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(second).size() == bytes.size(), kDiskTimeoutMs);
    CloudDiskBridge::setSaveDialog(nullptr);

    QStringList console;
    connect(view.webPage(), &QCefWebPage::javaScriptConsoleMessage, this,
            [&console](int, const QString &message) { console << message; });
    emit view.signalNotifyWebviewHidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("visibilitychange"), kDiskTimeoutMs);
}

OCUVI_TEST_CLASS(TestCloudDisk)

#include "tst_clouddisk.moc"
