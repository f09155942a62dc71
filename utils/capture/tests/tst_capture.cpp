#include "CSaTrack.h"
#include "CollectorStub.h"
#include "MachineIdentity.h"
#include "MessageCapture.h"
#include "SaCollector.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "WebProxyHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const QString kAppVersion = QStringLiteral("3.3.1.17");
const QString kUuid = QStringLiteral("6f3c2a9e-1b7d-4e8a-9c55-2d4b8e1f0a37");

// Everything queued to the analytics thread before this call has been handled.
void waitForAnalyticsThread()
{
    QMetaObject::invokeMethod(CSaTrack::instance, [] {}, Qt::BlockingQueuedConnection);
}

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).simplified() : QString();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QStringList eventNames(const QJsonArray &events)
{
    QStringList names;
    for (const QJsonValue &event : events)
        names.append(event.toObject().value("event").toString());
    return names;
}

} // namespace

class TestCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void machineIdentity_data();
    void machineIdentity();
    void projectChoice_data();
    void projectChoice();
    void collectorUrl_data();
    void collectorUrl();

    void trackBeforeInitIsDropped();
    void initStagesOpenOcuvi();
    void propertyConversion_data();
    void propertyConversion();
    void trackFromAnotherThread();
    void loginAttributesLaterEvents();
    void appCrashedFlushedAtOnce();
    void releaseStopsTheThread();

private:
    QString stagingPath() const { return m_home.dataDir() + QStringLiteral("/ocuvi_staging_file"); }
    QJsonArray stagedEvents() const;
    void useCollector(const QString &baseUrl);
    CSaTrack *startTracking();

    TempHome m_home;
    std::unique_ptr<MessageCapture> m_messages;
};

void TestCapture::initTestCase()
{
    QVERIFY(m_home.isValid());
    QCoreApplication::setApplicationVersion(kAppVersion);
    m_messages = std::make_unique<MessageCapture>();
}

void TestCapture::cleanupTestCase()
{
    m_messages.reset();
}

void TestCapture::cleanup()
{
    CSaTrack::release();
    QFile::remove(stagingPath());
    QFile::remove(m_home.configDir() + QStringLiteral("/services.ini"));
    m_messages->clear();
}

QJsonArray TestCapture::stagedEvents() const
{
    QJsonArray events;
    QFile file(stagingPath());
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            events.append(QJsonDocument::fromJson(line).object());
    }
    return events;
}

void TestCapture::useCollector(const QString &baseUrl)
{
    writeFile(m_home.configDir() + QStringLiteral("/services.ini"),
              QStringLiteral("[services]\nanalytics=%1\n").arg(baseUrl).toUtf8());
}

CSaTrack *TestCapture::startTracking()
{
    CSaTrack *track = CSaTrack::CreateInstance();
    track->init();
    return track;
}

void TestCapture::machineIdentity_data()
{
    QTest::addColumn<QByteArray>("content");   // null: no file
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("keptAside");

    QTest::newRow("first start") << QByteArray() << false << false;
    QTest::newRow("stored id") << ("id=" + kUuid.toUtf8() + "\n") << true << false;
    QTest::newRow("not a uuid") << QByteArray("id=abc\n") << false << false;
    QTest::newRow("empty id") << QByteArray("id=\n") << false << false;
    QTest::newRow("nil uuid") << QByteArray("id=00000000-0000-0000-0000-000000000000\n") << false << false;
    QTest::newRow("braces") << ("id={" + kUuid.toUtf8() + "}\n") << false << false;
    QTest::newRow("not ini") << QByteArray("[unterminated\nid=abc\n") << false << true;
}

void TestCapture::machineIdentity()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);
    QFETCH(bool, keptAside);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Ocuvi/machineId");
    if (!content.isNull())
        writeFile(path, content);

    const QString id = MachineIdentity::loadOrCreate(path);
    QVERIFY(MachineIdentity::isValid(id));
    QCOMPARE(id == kUuid, kept);
    QCOMPARE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch(),
             true);
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("id").toString(), id);
    QCOMPARE(QFile::exists(path + ".broken"), keptAside);
    QCOMPARE(MachineIdentity::loadOrCreate(path), id);   // the next start reuses it
}

void TestCapture::projectChoice_data()
{
    QTest::addColumn<QByteArray>("inAppDir");    // null: no file
    QTest::addColumn<QByteArray>("inDataDir");
    QTest::addColumn<QString>("project");

    const QByteArray none;
    QTest::newRow("no file") << none << none << "production";
    QTest::newRow("data folder, value") << none << QByteArray("LB_SERVER=lb-7\n") << "default";
    QTest::newRow("data folder, spaces") << none << QByteArray("LB_SERVER=   \n") << "production";
    QTest::newRow("data folder, no key") << none << QByteArray("OTHER=1\n") << "production";
    QTest::newRow("data folder, list") << none << QByteArray("LB_SERVER=a,b\n") << "default";
    QTest::newRow("app folder, value") << QByteArray("LB_SERVER=lb-7\n") << none << "default";
    QTest::newRow("app folder first, no key")
        << QByteArray("OTHER=1\n") << QByteArray("LB_SERVER=lb-7\n") << "production";
    QTest::newRow("app folder first, spaces")
        << QByteArray("LB_SERVER= \t \n") << QByteArray("LB_SERVER=lb-7\n") << "production";
}

void TestCapture::projectChoice()
{
    QFETCH(QByteArray, inAppDir);
    QFETCH(QByteArray, inDataDir);
    QFETCH(QString, project);

    QTemporaryDir appDir;
    QTemporaryDir dataDir;
    if (!inAppDir.isNull())
        writeFile(appDir.path() + "/VYOServerProxy.ini", inAppDir);
    if (!inDataDir.isNull())
        writeFile(dataDir.path() + "/VYOServerProxy.ini", inDataDir);

    const QString path = SaCollector::proxySettingsPath(appDir.path(), dataDir.path());
    QCOMPARE(SaCollector::project(path), project);
    QCOMPARE(m_messages->startingWith("strLB:").size(), 1);
}

void TestCapture::collectorUrl_data()
{
    QTest::addColumn<QString>("configured");   // empty: no [services] analytics
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("url");

    QTest::newRow("not configured") << QString() << "production" << QString();
    QTest::newRow("host only") << "https://collector.example" << "production"
                               << "https://collector.example/sa?project=production";
    QTest::newRow("with a path") << "https://collector.example/in/" << "default"
                                 << "https://collector.example/in/sa?project=default";
    QTest::newRow("loopback") << "http://127.0.0.1:8106" << "default" << "http://127.0.0.1:8106/sa?project=default";
}

void TestCapture::collectorUrl()
{
    QFETCH(QString, configured);
    QFETCH(QString, project);
    QFETCH(QString, url);

    if (!configured.isEmpty())
        useCollector(configured);
    QCOMPARE(SaCollector::collectorUrl(project), url);
}

void TestCapture::trackBeforeInitIsDropped()
{
    CSaTrack *track = CSaTrack::CreateInstance();
    QCOMPARE(CSaTrack::CreateInstance(), track);
    QCOMPARE(CSaTrack::instance, track);
    track->track(QStringLiteral("Early"), EVENTPARAMS{{"n", 1}});
    track->login(QStringLiteral("user-1"));
    waitForAnalyticsThread();
    QVERIFY(!QFile::exists(stagingPath()));

    track->init();
    QCOMPARE(eventNames(stagedEvents()), QStringList{"OpenOcuvi"});
    QVERIFY(!stagedEvents().first().toObject().contains("login_id"));
}

void TestCapture::initStagesOpenOcuvi()
{
    startTracking();
    QVERIFY(QFile::exists(stagingPath()));
    const QJsonArray events = stagedEvents();
    QCOMPARE(eventNames(events), QStringList{"OpenOcuvi"});

    const QString machineId = QSettings(m_home.dataDir() + "/machineId", QSettings::IniFormat).value("id").toString();
    QVERIFY(MachineIdentity::isValid(machineId));
    const QJsonObject event = events.first().toObject();
    QCOMPARE(event.value("distinct_id").toString(), machineId);

    const QJsonObject properties = event.value("properties").toObject();
    const QJsonObject expected{{"$app_version", kAppVersion},
                               {"$app_name", "ocuvi"},
                               {"$app_id", "ocuvi"},
                               {"platform_source", "PC"},
                               {"brand", WebProxyHelper::getXVyoDeviceMapInfo()},
                               {"$manufacturer", readFile("/sys/class/dmi/id/sys_vendor")},
                               {"$model", readFile("/sys/class/dmi/id/product_name")},
                               {"$os", "linux"},
                               {"$os_version", QSysInfo::prettyProductName()}};
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(properties.value(it.key()), it.value());
    QVERIFY(properties.value("cpu_name").isString());
    QVERIFY2(QRegularExpression("^[1-9][0-9]*(\\.[0-9]+)?inch$").match(properties.value("screen_size").toString()).hasMatch(),
             qPrintable(properties.value("screen_size").toString()));

    QCOMPARE(m_messages->startingWith("server_url:"), QStringList{"server_url: "});
    QCOMPARE(m_messages->startingWith("distinct_id: "), QStringList{"distinct_id:  " + machineId});
}

void TestCapture::propertyConversion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QJsonValue>("expected");   // undefined: left out

    const QJsonValue leftOut(QJsonValue::Undefined);
    QTest::newRow("text") << QVariant(QStringLiteral("Grüße")) << QJsonValue(QStringLiteral("Grüße"));
    QTest::newRow("bool") << QVariant(true) << QJsonValue(true);
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)))
                                   << QJsonValue("2024-05-06 07:08:09");
    QTest::newRow("uint64") << QVariant(quint64(1) << 40) << QJsonValue(1099511627776.0);
    QTest::newRow("int") << QVariant(-5) << QJsonValue(-5);
    QTest::newRow("uint") << QVariant(7u) << QJsonValue(7);
    QTest::newRow("uint read as int") << QVariant(4294967295u) << QJsonValue(-1);
    QTest::newRow("int64") << QVariant(qint64(5)) << leftOut;
    QTest::newRow("double") << QVariant(1.5) << leftOut;
    QTest::newRow("list") << QVariant(QVariantList{1, 2}) << leftOut;
    QTest::newRow("map") << QVariant(QVariantMap{{"a", 1}}) << leftOut;
    QTest::newRow("bytes") << QVariant(QByteArray("raw")) << leftOut;
}

void TestCapture::propertyConversion()
{
    QFETCH(QVariant, value);
    QFETCH(QJsonValue, expected);

    CSaTrack *track = startTracking();
    track->track(QStringLiteral("Converted"), EVENTPARAMS{{"value", value}, {"marker", 1}});
    waitForAnalyticsThread();

    const QJsonArray events = stagedEvents();
    QCOMPARE(eventNames(events).last(), QStringLiteral("Converted"));
    const QJsonObject properties = events.last().toObject().value("properties").toObject();
    QCOMPARE(properties.value("marker"), QJsonValue(1));
    QCOMPARE(properties.value("value"), expected);
}

void TestCapture::trackFromAnotherThread()
{
    startTracking();
    std::unique_ptr<QThread> caller(QThread::create(
        [] { CSaTrack::CreateInstance()->track(QStringLiteral("FromWorker"), EVENTPARAMS{{"n", 2}}); }));
    caller->start();
    QVERIFY(caller->wait(10000));
    waitForAnalyticsThread();
    const QJsonArray events = stagedEvents();
    QCOMPARE(eventNames(events), (QStringList{"OpenOcuvi", "FromWorker"}));
    QCOMPARE(events.last().toObject().value("properties").toObject().value("n"), QJsonValue(2));
}

void TestCapture::loginAttributesLaterEvents()
{
    CSaTrack *track = startTracking();
    track->login(QStringLiteral("user-9"));
    track->track(QStringLiteral("SignedIn"), EVENTPARAMS());
    waitForAnalyticsThread();
    const QJsonObject event = stagedEvents().last().toObject();
    QCOMPARE(event.value("event").toString(), QStringLiteral("SignedIn"));
    QCOMPARE(event.value("login_id").toString(), QStringLiteral("user-9"));
    QCOMPARE(event.value("distinct_id").toString(), QStringLiteral("user-9"));
}

// The flush runs on the calling thread at once; the crash event itself is
// queued to the analytics thread, so it goes with this flush when that thread
// was quicker, else it stays staged for the next one.
void TestCapture::appCrashedFlushedAtOnce()
{
    CollectorStub collector;
    QVERIFY(collector.listen());
    useCollector(collector.baseUrl());
    CSaTrack *track = startTracking();

    track->track(QStringLiteral("AppCrashed"), EVENTPARAMS());
    QCOMPARE(m_messages->startingWith("AppCrashed Flush:"), QStringList{"AppCrashed Flush: true"});
    QTRY_COMPARE(collector.requests().size(), 1);
    const CollectorStub::Request request = collector.requests().first();
    QCOMPARE(request.target, QByteArray("/sa?project=production"));
    const QStringList sent = eventNames(request.events());
    QVERIFY2(sent == QStringList{"OpenOcuvi"} || sent == (QStringList{"OpenOcuvi", "AppCrashed"}), qPrintable(sent.join(',')));
    if (sent.size() == 1)
        QTRY_COMPARE(eventNames(stagedEvents()), QStringList{"AppCrashed"});
}

void TestCapture::releaseStopsTheThread()
{
    startTracking();
    QThread *analyticsThread = nullptr;
    QMetaObject::invokeMethod(
        CSaTrack::instance, [] { return QThread::currentThread(); }, Qt::BlockingQueuedConnection, &analyticsThread);
    QVERIFY(analyticsThread && analyticsThread != thread());
    QPointer<QThread> watched(analyticsThread);

    CSaTrack::release();
    QVERIFY(!CSaTrack::instance);
    QVERIFY(watched.isNull());   // deleting a running QThread would abort
    CSaTrack::release();         // nothing left to release

    CSaTrack *again = startTracking();
    QVERIFY(again);
    QCOMPARE(eventNames(stagedEvents()).last(), QStringLiteral("OpenOcuvi"));
}

OCUVI_TEST_CLASS(TestCapture)
#include "tst_capture.moc"
