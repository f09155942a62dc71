// The avatar catalogue against the local service: the list and each
// avatar's model, posters and models fetched into the cache folder by the
// download task, and the answers of the service in all their odd forms.
#include "studiodesk/cameraset/DownloadV3d.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "vyocommonlib/totalcommon.h"

#include "AvatarServiceAnswers.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

const int kWaitMs = 20000;

QJsonObject avatar(const QString &id, const QString &poster)
{
    QJsonObject object{{"poster", poster}};
    if (!id.isEmpty())
        object.insert("virtualId", id);
    return object;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One download task on the global pool, waited for to its end.
struct Download
{
    Download(const QString &url, const QString &folder, DownloadV3DType type)
    {
        auto *task = new DownloadV3d(url, folder, QStringLiteral("id"), type);
        progress = std::make_unique<QSignalSpy>(task, &DownloadV3d::signalDownloadProgress);
        finished = std::make_unique<QSignalSpy>(task, &DownloadV3d::signalDownloadFinished);
        failed = std::make_unique<QSignalSpy>(task, &DownloadV3d::signalDownloadFailed);
        QThreadPool::globalInstance()->start(task);
    }
    bool ended() const
    {
        return QTest::qWaitFor([this] { return finished->count() + failed->count() > 0; },
                               TestSuite::guardMs(kWaitMs));
    }
    std::unique_ptr<QSignalSpy> progress;
    std::unique_ptr<QSignalSpy> finished;
    std::unique_ptr<QSignalSpy> failed;
};

} // namespace

class TestV3DCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void downloadNames_data();
    void downloadNames();
    void downloadReplacesAndReports();
    void downloadRefusedOrUnwritable_data();
    void downloadRefusedOrUnwritable();
    void catalogueFromService();
    void listAnswers_data();
    void listAnswers();
    void infoAnswers();
    void failedListKeepsWhatWasHeld();

private:
    QString content(const QString &name, const QByteArray &bytes) const;
    QString cacheDir() const { return m_home->dataDir() + QStringLiteral("/vritualavatar"); }
    // The catalogue's own requests are refused before they leave (plain
    // http to a host that is not loopback), so only the test's answers count.
    // Every test starts so: a request an earlier test asked for may still wait
    // on the catalogue's thread, and must not reach the service once it runs.
    static void offline() { qputenv("OCUVI_SERVICE_BASE_URL", "http://example.invalid"); }
    void online() const { qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8()); }

    std::unique_ptr<LocalServiceProcess> m_service;
    std::unique_ptr<TempHome> m_home;
    QString m_files;
    QByteArray m_savedBase;
};

void TestV3DCatalogue::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
    m_service = std::make_unique<LocalServiceProcess>(studioTestHome().path() + QStringLiteral("/avatar-service"));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

void TestV3DCatalogue::cleanupTestCase()
{
    m_home.reset();
    m_service.reset();
    m_savedBase.isEmpty() ? qunsetenv("OCUVI_SERVICE_BASE_URL") : qputenv("OCUVI_SERVICE_BASE_URL", m_savedBase);
}

// A fresh home (and so a fresh cache folder) for every test, the catalogue offline.
void TestV3DCatalogue::init()
{
    offline();
    m_home.reset();
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_service->reset());
    m_files = m_home->path() + QStringLiteral("/received");
    QVERIFY(QDir().mkpath(m_files));
}

QString TestV3DCatalogue::content(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_service->dataDir() + QStringLiteral("/content/") + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return m_service->baseUrl().toString() + QStringLiteral("/content/") + QString::fromUtf8(QUrl::toPercentEncoding(name, "/"));
}

void TestV3DCatalogue::downloadNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "https://cdn.example.test/a/dancer.rig.bin" << "dancer.rig.bin";
    QTest::newRow("encoded blank") << "https://cdn.example.test/a/my%20figure.bin?x=1" << "my figure.bin";
    QTest::newRow("encoded slash") << "https://cdn.example.test/a/..%2Fup.bin" << "up.bin";
    QTest::newRow("dot dot") << "https://cdn.example.test/a/%2E%2E" << "";
    QTest::newRow("empty segment") << "https://cdn.example.test/a/" << "";
    QTest::newRow("backslash") << "https://cdn.example.test/a/x%5C..%5Cy.bin" << "";
    QTest::newRow("control") << "https://cdn.example.test/a/x%0Ay.bin" << "";
}

void TestV3DCatalogue::downloadNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(DownloadV3d::localFileName(url), name);
}

// A model replaces what was there with the body alone and passes every
// progress notice on; a poster reports none and is stored as a picture.
void TestV3DCatalogue::downloadReplacesAndReports()
{
    const QByteArray body(300000, 'm');
    const QString url = content(QStringLiteral("models/my figure.bin"), body);
    const QString local = m_files + QStringLiteral("/my figure.bin");
    QVERIFY(QFile(local).open(QIODevice::WriteOnly) && QFile::resize(local, 400000));
    Download model(url, m_files, DownloadV3DModel);
    QVERIFY(model.ended());
    QCOMPARE(model.finished->count(), 1);
    QCOMPARE(readAll(local), body);
    QVERIFY(!model.progress->isEmpty());
    QCOMPARE(model.progress->last().at(2).toULongLong(), quint64(body.size()));

    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    Download poster(content(QStringLiteral("posters/p.png"), png), m_files, DownloadV3DPoster);
    QVERIFY(poster.ended());
    QCOMPARE(poster.finished->count(), 1);
    QVERIFY(poster.progress->isEmpty());
    QCOMPARE(QImage(m_files + QStringLiteral("/p.png")).size(), QSize(32, 18));
}

void TestV3DCatalogue::downloadRefusedOrUnwritable_data()
{
    QTest::addColumn<QString>("path");   // below the service, or a whole address
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("reachesService");
    QTest::newRow("name leaves the folder") << "/content/%2E%2E" << true << false;
    QTest::newRow("plain http elsewhere") << "http://example.test/m.bin" << true << false;
    QTest::newRow("cannot be written") << "/content/models/w.bin" << false << true;
    QTest::newRow("missing at the service") << "/content/models/none.bin" << true << true;
}

void TestV3DCatalogue::downloadRefusedOrUnwritable()
{
    QFETCH(QString, path);
    QFETCH(bool, folderExists);
    QFETCH(bool, reachesService);
    content(QStringLiteral("models/w.bin"), "body");
    const QString url = path.startsWith('/') ? m_service->baseUrl().toString() + path : path;
    const QString folder = folderExists ? m_files : m_files + QStringLiteral("/gone");
    Download model(url, folder, DownloadV3DModel);
    QVERIFY(model.ended());
    QCOMPARE(model.failed->count(), 1);
    QCOMPARE(model.finished->count(), 0);
    QCOMPARE(m_service->requests().size() > 0, reachesService);
    QCOMPARE(QDir(m_files).entryList(QDir::Files), QStringList());
}

// The list, each avatar's model and the posters from the service; a model
// fetched on request, kept with its digest, and not trusted once changed.
void TestV3DCatalogue::catalogueFromService()
{
    online();
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    QSignalSpy shown(catalogue, &V3DInfoManager::signalUpdateV3DAvatarListShow);
    catalogue->init();
    QVERIFY(shown.wait(TestSuite::guardMs(kWaitMs)));
    const QList<V3DAvatarInfo> list = catalogue->getV3dAvatarList();
    QCOMPARE(list.size(), 3);
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i).order, i + 1);
        QVERIFY(!list.at(i).modelLink.isEmpty());
        QVERIFY(!list.at(i).downloadstate);
        const QString poster = cacheDir() + QLatin1Char('/') + list.at(i).posterName;
        QVERIFY2(QTest::qWaitFor([&] { return !QImage(poster).isNull(); }, TestSuite::guardMs(kWaitMs)),
                 qPrintable(poster));
    }
    const V3DAvatarInfo first = list.first();
    QCOMPARE(catalogue->getModelBaseName(first.virtualID), first.modelName.section('.', 0, 0));

    QSignalSpy progress(catalogue, &V3DInfoManager::signalDownloadProgressByID);
    QSignalSpy finished(catalogue, &V3DInfoManager::signalDownloadFinishedByID);
    catalogue->startToDownloadModel(first.virtualID);
    catalogue->startToDownloadModel(first.virtualID);   // the running task answers for both
    QVERIFY(finished.wait(TestSuite::guardMs(kWaitMs)));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(progress.last().at(1).toInt(), 100);
    const QString model = catalogue->getModelFilePath(first.virtualID);
    QCOMPARE(model, cacheDir() + QLatin1Char('/') + first.modelName);
    QVERIFY(readAll(model).contains("\"format\": \"ocuvi-figure\""));

    // The stored digest keeps a changed file from passing for the model.
    const int received = m_service->requests().size();
    catalogue->init();
    QCOMPARE(catalogue->getModelFilePath(first.virtualID), model);
    QFile changed(model);
    QVERIFY(changed.open(QIODevice::Append) && changed.write("x") == 1);
    changed.close();
    catalogue->init();
    QVERIFY(catalogue->getModelFilePath(first.virtualID).isEmpty());
    QVERIFY(shown.wait(TestSuite::guardMs(kWaitMs)));
    // Both rounds asked for here (a list, then each avatar's info) reach the
    // service now, not once the next test counts what it receives.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), received + 2 * (1 + list.size()),
                              TestSuite::guardMs(kWaitMs));
}

void TestV3DCatalogue::listAnswers_data()
{
    QTest::addColumn<QJsonArray>("list");
    QTest::addColumn<QStringList>("ids");        // in order
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<int>("posterRequests");
    QTest::newRow("second lacks its id")
        << QJsonArray{avatar("a", "P/a.png"), avatar(QString(), "P/x.png"), avatar("c", "P/c.png")}
        << QStringList{"a", "c"} << QList<int>{1, 3} << 3;
    QTest::newRow("a repeated id keeps the first")
        << QJsonArray{avatar("a", "P/a.png"), avatar("a", "P/a2.png"), avatar("b", "P/b.png")}
        << QStringList{"a", "b"} << QList<int>{1, 3} << 3;
    QTest::newRow("stored poster name unchanged")
        << QJsonArray{avatar("k", "P/kept.png"), avatar("n", "P/n.png")} << QStringList{"k", "n"}
        << QList<int>{1, 2} << 1;
    QTest::newRow("refused poster addresses")
        << QJsonArray{avatar("f", "ftp://127.0.0.1/f.png"), avatar("h", "http://example.test/h.png"),
                      avatar("d", "P/%2E%2E")}
        << QStringList{"f", "h", "d"} << QList<int>{1, 2, 3} << 0;
    QTest::newRow("no list") << QJsonArray() << QStringList() << QList<int>() << 0;
}

// What a list answer makes of the current list and which posters it fetches
// ("P/" stands for the service's content folder).
void TestV3DCatalogue::listAnswers()
{
    QFETCH(QJsonArray, list);
    QFETCH(QStringList, ids);
    QFETCH(QList<int>, orders);
    QFETCH(int, posterRequests);
    const QJsonObject stored{{"virtualID", "k"}, {"posterName", "kept.png"}, {"order", 1}};
    m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                      QJsonDocument(QJsonObject{{"v3dlist", QJsonArray{stored}}}).toJson());
    offline();
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    catalogue->init();
    QSignalSpy asked(catalogue, &V3DInfoManager::signalRequestOneInfoByVirtualID);
    QSignalSpy shown(catalogue, &V3DInfoManager::signalUpdateV3DAvatarListShow);

    const QString contentBase = m_service->baseUrl().toString() + QStringLiteral("/content/");
    QJsonArray answer;
    for (const QJsonValue &value : list) {
        QJsonObject entry = value.toObject();
        entry.insert("poster", entry.value("poster").toString().replace(QStringLiteral("P/"), contentBase));
        answer.append(entry);
    }
    catalogue->slotGetV3dListData(0, 0, avatarListAnswer(answer));
    const QList<V3DAvatarInfo> current = catalogue->getV3dAvatarList();
    QStringList gotIds;
    QList<int> gotOrders;
    for (const V3DAvatarInfo &info : current) {
        gotIds << info.virtualID;
        gotOrders << info.order;
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotOrders, orders);
    QCOMPARE(asked.count(), ids.size());
    if (ids.contains("a"))
        QCOMPARE(current.first().posterName, QStringLiteral("a.png"));
    // Every poster request fails at the service (404): it is only logged.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), posterRequests, TestSuite::guardMs(kWaitMs));
    QCOMPARE(shown.count(), 0);
}

// Info answers: an unchanged model name keeps the digest and download state,
// another name drops both; an id not asked for changes nothing but still
// ends the round when nothing is pending.
void TestV3DCatalogue::infoAnswers()
{
    const QString model = m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/dancer.rig.bin"), "figure");
    const QString md5 = totalcommon::FileMD5(model, QStringLiteral("s"));
    const QJsonArray stored{QJsonObject{{"virtualID", "s"}, {"modelName", "dancer.rig.bin"}, {"modelMD5", md5},
                                        {"downloadstate", true}, {"order", 1}},
                            QJsonObject{{"virtualID", "t"}, {"modelName", "old.bin"}, {"modelMD5", md5},
                                        {"downloadstate", true}, {"order", 2}}};
    const QString file = m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                                           QJsonDocument(QJsonObject{{"v3dlist", stored}}).toJson());
    offline();
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    QSignalSpy shown(catalogue, &V3DInfoManager::signalUpdateV3DAvatarListShow);
    catalogue->init();
    QCOMPARE(catalogue->getModelBaseName("s"), QStringLiteral("dancer"));
    QCOMPARE(catalogue->getModelBaseName("absent"), QStringLiteral("None"));
    QCOMPARE(catalogue->getModelBaseName(QString()), QStringLiteral("None"));

    catalogue->slotGetV3dListData(0, 0, avatarListAnswer({avatar("s", QString()), avatar("t", QString())}));
    catalogue->slotGetV3dAvatarInfo(0, 0, avatarInfoAnswer("zz", "https://cdn.example.test/zz.bin"));
    QCOMPARE(shown.count(), 0);
    catalogue->slotGetV3dAvatarInfo(0, 0, avatarInfoAnswer("s", "https://cdn.example.test/v2/dancer.rig.bin"));
    catalogue->slotGetV3dAvatarInfo(0, 0, avatarInfoAnswer("t", "https://cdn.example.test/new.bin"));
    QCOMPARE(shown.count(), 1);
    catalogue->slotGetV3dAvatarInfo(0, 0, avatarInfoAnswer("zz", "https://cdn.example.test/zz.bin"));
    QCOMPARE(shown.count(), 2);

    const QList<V3DAvatarInfo> list = catalogue->getV3dAvatarList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).modelMD5, md5);
    QVERIFY(list.at(0).downloadstate);
    QCOMPARE(list.at(0).modelLink, QStringLiteral("https://cdn.example.test/v2/dancer.rig.bin"));
    QCOMPARE(list.at(1).modelName, QStringLiteral("new.bin"));
    QVERIFY(list.at(1).modelMD5.isEmpty());
    QVERIFY(!list.at(1).downloadstate);
    QCOMPARE(catalogue->getModelFilePath("s"), model);
    QVERIFY(catalogue->getModelFilePath("t").isEmpty());
    const QJsonArray saved =
        QJsonDocument::fromJson(readAll(file)).object().value("v3dlist").toArray();
    QCOMPARE(saved.at(1).toObject().value("modelMD5").toString(), QString());
    // A model fetched for an avatar no longer listed changes nothing.
    QSignalSpy finished(catalogue, &V3DInfoManager::signalDownloadFinishedByID);
    catalogue->slotDownloadFinished(QStringLiteral("zz"), DownloadV3DModel);
    QCOMPARE(finished.count(), 0);
    // Progress in whole percent, nothing for an unknown total.
    QSignalSpy progress(catalogue, &V3DInfoManager::signalDownloadProgressByID);
    catalogue->slotDownloadProgress(QStringLiteral("s"), 5, 7);
    catalogue->slotDownloadProgress(QStringLiteral("s"), 0, 0);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().at(1).toInt(), 71);
}

// A list answer that failed leaves the list and its file as they were: so
// does an offline start, whose save keeps the stored avatars.
void TestV3DCatalogue::failedListKeepsWhatWasHeld()
{
    const QJsonArray stored{QJsonObject{{"virtualID", "s"}, {"posterName", "s.png"}, {"order", 1}}};
    const QString file = m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                                           QJsonDocument(QJsonObject{{"v3dlist", stored}}).toJson());
    offline();
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    QSignalSpy asked(catalogue, &V3DInfoManager::signalRequestOneInfoByVirtualID);
    catalogue->init();
    catalogue->slotGetV3dListData(1, 0, QByteArray());
    catalogue->slotGetV3dListData(0, 1003, avatarListAnswer({avatar("other", QString())}));
    QCOMPARE(asked.count(), 0);
    const QList<V3DAvatarInfo> list = catalogue->getV3dAvatarList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().virtualID, QStringLiteral("s"));
    const QJsonArray saved = QJsonDocument::fromJson(readAll(file)).object().value("v3dlist").toArray();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().toObject().value("posterName").toString(), QStringLiteral("s.png"));
}

OCUVI_TEST_CLASS(TestV3DCatalogue)
#include "tst_v3dcatalogue.moc"
