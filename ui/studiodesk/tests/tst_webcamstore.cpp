// The IP camera store: "webcam.ini" read leniently and written whole and
// atomically, its secrets kept in the secret store only, the list window in
// step with the list, cameras placed in areas, and the test connection.
#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "platform/FileQuarantine.h"
#include "platform/MemorySecretStore.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/graffiti/DynamicTextWidget.h"

#include "ClipServer.h"
#include "ContentPanelFixture.h"
#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "RefusingSecretStore.h"
#include "TestSuite.h"
#include "WebCamListWidgetTestAccess.h"
#include "WebCamSourceManagerTestAccess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

const QString kAccount = QStringLiteral("door-admin");
const QString kPassword = QStringLiteral("s3cr3t-pw");
const QString kUserInfoUrl = QStringLiteral("rtsp://cam-user:cam-pass@10.0.0.5:554/live");

QByteArray webcamsFile(const QJsonArray &cameras)
{
    return QJsonDocument(QJsonObject{{"webcams", cameras}}).toJson();
}

QJsonObject camera(const QString &id, const QString &name, const QString &url = QString(),
                   const QString &account = QString(), const QString &password = QString())
{
    return {{"id", id}, {"name", name}, {"url", url}, {"account", account}, {"password", password}};
}

QStringList cameraIds(const QList<WebCamInfo> &cameras)
{
    QStringList list;
    for (const WebCamInfo &info : cameras)
        list << info.id;
    return list;
}

// The camera as a store opened afresh reads it back.
bool readsBackWithSecrets(WebCamSourceManager &store, const QString &id)
{
    WebCamInfo info;
    return store.getWebCamInfoById(id, info) && info.url == kUserInfoUrl && info.account == kAccount
           && info.password == kPassword;
}

QStringList windowIds(const WebCamSourceManager &store)
{
    QStringList list;
    for (const DynamicTextWidget *row : WebCamListWidgetTestAccess::rows(*store.webCamListWindow()))
        list << row->data();
    return list;
}

} // namespace

class TestWebCamStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsWhatItCan_data();
    void loadsWhatItCan();
    void roundTripNewestFirst();
    void duplicateIds();
    void plainSecretsMoveToTheSecretStore();
    void refusingSecretStoreWritesEmpty();
    void failedWriteKeepsTheOldFile();
    void unreadableFileKeptAsideBeforeSave();
    void noCacheFolderNoStore();
    void idByAddressForTheSettings();
    void cameraIntoANewOrExistingArea();
    void testConnectionReportsOnce();
    void testConnectionStopAndRefusals();
    void secretsThroughGnomeKeyring();

private:
    QString filePath() const { return m_dir->path() + QStringLiteral("/webcam.ini"); }
    QByteArray fileText() const { return ScenarioFixture::readFile(filePath()); }
    std::unique_ptr<WebCamSourceManager> openStore(SecretStore *secrets = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
};

void TestWebCamStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_secrets = std::make_unique<MemorySecretStore>();
}

void TestWebCamStore::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

std::unique_ptr<WebCamSourceManager> TestWebCamStore::openStore(SecretStore *secrets)
{
    return std::make_unique<WebCamSourceManager>(m_dir->path(), secrets ? secrets : m_secrets.get(), nullptr);
}

void TestWebCamStore::loadsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("missing") << QByteArray() << QStringList() << "webcam file does not exist, no usable webcam";
    QTest::newRow("empty") << QByteArray("") << QStringList() << "parse json error";
    QTest::newRow("not json") << QByteArray("{\"webcams\": [") << QStringList() << "parse json error";
    QTest::newRow("root array") << QByteArray("[{\"webcams\": []}]") << QStringList()
                                << "parse json error : no webcams node";
    QTest::newRow("no webcams") << QByteArray("{\"cams\": []}") << QStringList()
                                << "parse json error : no webcams node";
    QTest::newRow("webcams not an array") << QByteArray("{\"webcams\": 5}") << QStringList() << "";
    QTest::newRow("elements not objects")
        << webcamsFile({1, "text", QJsonArray(), camera("a", "Door", "rtsp://10.0.0.5/a")}) << QStringList{"a"}
        << "";
    QTest::newRow("keys missing or not strings")
        << webcamsFile({QJsonObject{{"id", "b"}, {"name", 7}}, QJsonObject{{"name", "No id"}}})
        << QStringList{"b", ""} << "";
    QTest::newRow("secrets of another account")
        << webcamsFile({camera("c", "Copied", "@secret-store:rtsp://10.0.0.9/c", "@secret-store:",
                               "@secret-store:")})
        << QStringList{"c"} << "webcam secret could not be read: camera \"c\" field password";
}

void TestWebCamStore::loadsWhatItCan()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expectedIds);
    QFETCH(QString, logLine);
    if (!content.isNull())
        ScenarioFixture::writeFile(filePath(), content);
    MessageCapture log;
    const auto store = openStore();
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*store)), expectedIds);
    QCOMPARE(windowIds(*store), expectedIds);
    if (!logLine.isEmpty())
        QCOMPARE(log.count(logLine), 1);
    for (const WebCamInfo &info : WebCamSourceManagerTestAccess::webCams(*store)) {
        QVERIFY(!info.url.startsWith("@"));
        QVERIFY(info.account.isEmpty() && info.password.isEmpty());
    }
    if (QTest::currentDataTag() == QLatin1String("secrets of another account"))
        QCOMPARE(WebCamSourceManagerTestAccess::webCams(*store).first().url, QString("rtsp://10.0.0.9/c"));
    if (QTest::currentDataTag() == QLatin1String("keys missing or not strings"))
        QCOMPARE(WebCamSourceManagerTestAccess::webCams(*store).first().name, QString());
}

// The newest first in the file, in the list and, after a restart, in the window.
void TestWebCamStore::roundTripNewestFirst()
{
    {
        const auto store = openStore();
        store->addWebCam({"x", "Door", "rtsp://10.0.0.5/x"});
        store->addWebCam({"y", "Yard", "http://10.0.0.6/y"});
        QCOMPARE(windowIds(*store), QStringList({"y", "x"}));
    }
    const QJsonArray saved = QJsonDocument::fromJson(fileText()).object().value("webcams").toArray();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).toObject().value("id").toString(), QString("y"));
    QCOMPARE(saved.at(1).toObject().value("url").toString(), QString("rtsp://10.0.0.5/x"));
    QVERIFY(fileText().contains("\n    "));

    const auto reopened = openStore();
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*reopened)), QStringList({"y", "x"}));
    QCOMPARE(windowIds(*reopened), QStringList({"y", "x"}));
    QCOMPARE(reopened->webCamListWindow()->height(), 135);
}

void TestWebCamStore::duplicateIds()
{
    ScenarioFixture::writeFile(filePath(),
                               webcamsFile({camera("d", "First"), camera("e", "Other"), camera("d", "Second")}));
    const auto store = openStore();
    WebCamInfo info;
    QVERIFY(store->getWebCamInfoById("d", info));
    QCOMPARE(info.name, QString("First"));
    QVERIFY(!store->getWebCamInfoById("D", info));
    QCOMPARE(info.name, QString("First"));

    const QList<DynamicTextWidget *> rows = WebCamListWidgetTestAccess::rows(*store->webCamListWindow());
    store->removeWebCam("d");
    QCOMPARE(WebCamSourceManagerTestAccess::webCams(*store).first().name, QString("First"));
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*store)), QStringList({"d", "e"}));
    QCOMPARE(WebCamListWidgetTestAccess::rows(*store->webCamListWindow()), (QList<DynamicTextWidget *>{rows.at(0), rows.at(1)}));
    QVERIFY(!fileText().contains("Second"));

    // Removing an unknown id still writes the list.
    QFile::remove(filePath());
    store->removeWebCam("unknown");
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*openStore())), QStringList({"d", "e"}));
}

// An older file's plain values load unchanged; the next save leaves only
// markers, and neither the file nor the log ever shows a secret.
void TestWebCamStore::plainSecretsMoveToTheSecretStore()
{
    ScenarioFixture::writeFile(filePath(), webcamsFile({camera("p", "Porch", kUserInfoUrl, kAccount, kPassword)}));
    MessageCapture log;
    {
        const auto store = openStore();
        WebCamInfo info;
        QVERIFY(store->getWebCamInfoById("p", info));
        QCOMPARE(info.url, kUserInfoUrl);
        QCOMPARE(info.account, kAccount);
        QCOMPARE(info.password, kPassword);
        store->addWebCam({"n", "New", "rtsp://10.0.0.7/n"});
    }
    const QString text = QString::fromUtf8(fileText());
    for (const QString &secret : {kAccount, kPassword, QStringLiteral("cam-user"), QStringLiteral("cam-pass")}) {
        QVERIFY2(!text.contains(secret), qPrintable(text));
        QVERIFY(!log.joined().contains(secret));
    }
    QVERIFY(text.contains("rtsp://10.0.0.5:554/live"));

    const auto reopened = openStore();
    QVERIFY(readsBackWithSecrets(*reopened, "p"));

    // The last camera with an id takes its secrets along.
    reopened->removeWebCam("p");
    bool ok = false;
    QCOMPARE(m_secrets->read(QStringLiteral("webcam/%1/p/password").arg(QFileInfo(m_dir->path()).fileName()), &ok),
             QString());
    QVERIFY(ok);
}

void TestWebCamStore::refusingSecretStoreWritesEmpty()
{
    RefusingSecretStore refusing;
    MessageCapture log;
    const auto store = openStore(&refusing);
    store->addWebCam({"r", "Roof", kUserInfoUrl, kAccount, kPassword});
    const QJsonObject saved =
        QJsonDocument::fromJson(fileText()).object().value("webcams").toArray().first().toObject();
    QCOMPARE(saved.value("account").toString(), QString());
    QCOMPARE(saved.value("password").toString(), QString());
    QCOMPARE(saved.value("url").toString(), QString("rtsp://10.0.0.5:554/live"));
    QCOMPARE(log.count("webcam secret not kept, written empty: camera \"r\" field account"), 1);
    QCOMPARE(log.count("webcam secret not kept, written empty: camera \"r\" field password"), 1);
    QCOMPARE(log.count("webcam secret not kept, written empty: camera \"r\" field url"), 1);
    QVERIFY(!log.joined().contains(kPassword));
    // The camera keeps its values for this run.
    WebCamInfo info;
    QVERIFY(store->getWebCamInfoById("r", info));
    QCOMPARE(info.password, kPassword);
}

// A write beyond RLIMIT_FSIZE fails even for root, the way a full disk would.
void TestWebCamStore::failedWriteKeepsTheOldFile()
{
    const QByteArray old = webcamsFile({camera("o", "Old", "rtsp://10.0.0.5/o")});
    ScenarioFixture::writeFile(filePath(), old);
    const auto store = openStore();
    MessageCapture log;
    {
        FileSizeLimit limit(old.size());
        QVERIFY(limit.isActive());
        store->addWebCam({"n", "A camera with a long enough title", "rtsp://10.0.0.5/n"});
    }

    QCOMPARE(fileText(), old);
    QCOMPARE(log.count("saving webcam file failed"), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"webcam.ini"});
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*store)), QStringList({"n", "o"}));
}

void TestWebCamStore::unreadableFileKeptAsideBeforeSave()
{
    const QByteArray broken("{\"webcams\": [{\"id\": \"k\", \"name\": \"Kept\"");
    ScenarioFixture::writeFile(filePath(), broken);
    const auto store = openStore();
    QVERIFY(WebCamSourceManagerTestAccess::webCams(*store).isEmpty());
    QCOMPARE(fileText(), broken);
    store->addWebCam({"n", "New", "rtsp://10.0.0.5/n"});
    QCOMPARE(ScenarioFixture::readFile(FileQuarantine::keptAsidePath(filePath())), broken);
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(*openStore())), QStringList{"n"});
}

// Without a user folder there is no file, never one at the root.
void TestWebCamStore::noCacheFolderNoStore()
{
    MessageCapture log;
    WebCamSourceManager store(QString(), m_secrets.get(), nullptr);
    store.addWebCam({"n", "New", "rtsp://10.0.0.5/n"});
    QCOMPARE(log.count("The json file open failed."), 1);
    QVERIFY(!QFile::exists("/webcam.ini"));
    QCOMPARE(cameraIds(WebCamSourceManagerTestAccess::webCams(store)), QStringList{"n"});
}

void TestWebCamStore::idByAddressForTheSettings()
{
    const auto store = openStore();
    store->addWebCam({"first", "Door", "rtsp://10.0.0.5/live"});
    store->addWebCam({"second", "Door again", "rtsp://10.0.0.5/live"});
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QCOMPARE(settings->getWebCamIDByUrl("rtsp://10.0.0.5/live"), QString());
    WebCamSourceManager *lookup = store.get();
    settings->setWebCamIdLookup([lookup](const QString &url) { return lookup->webCamIdByUrl(url); });
    QCOMPARE(settings->getWebCamIDByUrl("rtsp://10.0.0.5/live"), QString("second"));
    QCOMPARE(settings->getWebCamIDByUrl("rtsp://10.0.0.5/other"), QString());
    // The scenario keeps a camera's address without its user and password.
    store->addWebCam({"third", "Yard", "rtsp://u:pw@10.0.0.6/live"});
    QCOMPARE(settings->getWebCamIDByUrl("rtsp://10.0.0.6/live"), QString("third"));
    QCOMPARE(settings->getWebCamIDByUrl("rtsp://other:pw@10.0.0.6/live"), QString("third"));
    QCOMPARE(settings->getWebCamIDByUrl(QString()), QString());
    settings->setWebCamIdLookup(nullptr);
}

void TestWebCamStore::cameraIntoANewOrExistingArea()
{
    ScenarioFixture scenarioFiles;
    scenarioFiles.writeScenario(scenario(areas({"a", "bg"}), 0));
    EpisodeInfoManager &scenarioStore = scenarioFiles.open();
    WebCamSourceManager store(m_dir->path(), m_secrets.get(), &scenarioStore);
    const WebCamInfo info{"cam-9", "Gate", kUserInfoUrl};
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalAddChannelById);
    QSignalSpy selected(&store, &WebCamSourceManager::signalSelectWebCam);

    store.addWebCamToChannel(info, kScene, "{new-area}", true);
    QCOMPARE(channelIds(scenarioStore), QStringList({"{new-area}", "a", "bg"}));
    ChannelData area;
    QVERIFY(scenarioStore.getChannelData(kScene, "{new-area}", area));
    QCOMPARE(area.name, QString("Area"));
    QCOMPARE(area.type, 3);
    QVERIFY(area.visible);
    QCOMPARE(area.sources.size(), 1);
    const SourceData source = area.sources.first();
    QCOMPARE(area.sourceSel, source.sourceId);
    QCOMPARE(source.sourceId.size(), 38);
    QCOMPARE(source.type, int(SourceType::NetworkCamera));
    QCOMPARE(source.md5, QString("cam-9"));
    QCOMPARE(source.description, QString("rtsp://10.0.0.5:554/live"));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first(), (QVariantList{kScene, "{new-area}"}));

    MessageCapture log;
    store.addWebCamToChannel(info, "{no-scene}", "{x}", true);
    QCOMPARE(log.count("add channel to ini failed"), 1);
    QCOMPARE(announced.count(), 1);

    store.addWebCamToChannel(info, kScene, "a", false);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first(), (QVariantList{kScene, "a", "cam-9"}));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(channelIds(scenarioStore), QStringList({"{new-area}", "a", "bg"}));
}

void TestWebCamStore::testConnectionReportsOnce()
{
    const QByteArray clip = ClipServer::makeClip(m_dir->path());
    QVERIFY2(!clip.isEmpty(), "the ffmpeg tool makes the clip");
    QFile::remove(m_dir->path() + "/clip.ts");
    ClipServer server(clip);
    QVERIFY(server.listen(0));
    const auto store = openStore();
    QSignalSpy connected(store.get(), &WebCamSourceManager::signalTestWebCamConnected);
    QSignalSpy failed(store.get(), &WebCamSourceManager::signalTestWebCamConnectedError);

    MessageCapture log;
    store->tryConnectWebCam(QStringLiteral("HTTP://u:pw@127.0.0.1:%1/clip.ts").arg(server.port()));
    QVERIFY(WebCamSourceManagerTestAccess::isTestingConnection(*store));
    store->tryConnectWebCam(QStringLiteral("http://127.0.0.1:1/second"));
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() + failed.count() > 0, TestSuite::guardMs(20000));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!WebCamSourceManagerTestAccess::isTestingConnection(*store));
    QCOMPARE(log.count("receive camera type started signal"), 1);
    QCOMPARE(log.count("u:pw"), 0);

    // A refused address fails; the first test's camera never reports again.
    server.close();
    store->tryConnectWebCam(QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(server.port()));
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, TestSuite::guardMs(20000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(log.count("receive camera type error signal"), 1);
}

void TestWebCamStore::testConnectionStopAndRefusals()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const auto store = openStore();
    QSignalSpy connected(store.get(), &WebCamSourceManager::signalTestWebCamConnected);
    QSignalSpy failed(store.get(), &WebCamSourceManager::signalTestWebCamConnectedError);

    // A server that never answers keeps the test running until it is stopped.
    store->tryConnectWebCam(QStringLiteral("http://127.0.0.1:%1/never").arg(silent.serverPort()));
    QVERIFY(WebCamSourceManagerTestAccess::isTestingConnection(*store));
    store->stopTryConnectWebCam();
    QVERIFY(!WebCamSourceManagerTestAccess::isTestingConnection(*store));
    store->tryConnectWebCam(QStringLiteral("http://127.0.0.1:%1/again").arg(silent.serverPort()));
    QVERIFY(WebCamSourceManagerTestAccess::isTestingConnection(*store));
    store->stopTryConnectWebCam();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(connected.count() + failed.count(), 0);

    // Anything but a network stream fails at once and opens nothing.
    for (const QString &address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("/dev/video0"),
                                   QStringLiteral("synthetic:idle"), QStringLiteral("ftp://10.0.0.5/x"),
                                   QString()}) {
        store->tryConnectWebCam(address);
        QVERIFY(!WebCamSourceManagerTestAccess::isTestingConnection(*store));
    }
    QCOMPARE(failed.count(), 5);
    QCOMPARE(connected.count(), 0);
}

// The desktop's real keyring, on the test's own session bus: a camera's
// secrets go in and come back to a store opened afresh.
void TestWebCamStore::secretsThroughGnomeKeyring()
{
    if (TestSuite::inChild()) {
        SecretStore *keyring = SecretStore::instance();
        QCOMPARE(keyring->backendName(), QString("keychain"));
        openStore(keyring)->addWebCam({"k", "Keyring", kUserInfoUrl, kAccount, kPassword});
        QVERIFY(!keyring->keyringUnanswered());
        for (const QString &secret : {kAccount, kPassword, QStringLiteral("cam-pass")})
            QVERIFY(!fileText().contains(secret.toUtf8()));
        const auto reopened = openStore(keyring);
        QVERIFY(readsBackWithSecrets(*reopened, "k"));
        reopened->removeWebCam("k");
        return;
    }
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty())
        QSKIP("gnome-keyring is not installed");
    QTemporaryDir keyringHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), keyringHome.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), keyringHome.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), keyringHome.path());
    QProcess keyring;
    keyring.setProcessEnvironment(environment);
    keyring.start(daemon, {"--foreground", "--unlock", "--components=secrets"});
    QVERIFY(keyring.waitForStarted());
    keyring.write("keyring-test-pass");
    keyring.closeWriteChannel();
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")),
                             TestSuite::guardMs(20000));
    const QString output = TestSuite::runInChild("TestWebCamStore", "secretsThroughGnomeKeyring",
                                                 {QStringLiteral("OCUVI_SECRET_STORE="),
                                                  QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"), QStringLiteral("NO_AT_BRIDGE=1")});
    keyring.terminate();
    QVERIFY(keyring.waitForFinished(TestSuite::guardMs(20000)));
    QVERIFY_CHILD(output);
}

OCUVI_TEST_CLASS(TestWebCamStore)
#include "tst_webcamstore.moc"
