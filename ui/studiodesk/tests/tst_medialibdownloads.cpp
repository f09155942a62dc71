// The media library's downloads against the local service: cached files
// answered at once, percent progress, bodies that are empty, cut or no
// picture, withdrawn tasks, one transfer per destination and addresses the
// studio does not fetch.
#include "MediaLibFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject posterItem(int uniqId, const QString &poster, const QString &file)
{
    return QJsonObject{{"uniqId", uniqId}, {"poster", poster}, {"file", file}, {"classify", 6}, {"fileType", 1}};
}

} // namespace

class TestMediaLibDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cachedFilesAnswerAtOnce();
    void progressInPercent_data();
    void progressInPercent();
    void fileDownloadsWholeOrNotAtAll_data();
    void fileDownloadsWholeOrNotAtAll();
    void failedPosterTellsThePickerNothing();
    void postersOfACategory();
    void stopWithdrawsQueuedTasks();
    void oneTransferPerDestination();
    void addressesOutsideTheRuleAreNotFetched_data();
    void addressesOutsideTheRuleAreNotFetched();

private:
    std::unique_ptr<MediaLibService> m_service;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestMediaLibManager> m_catalogue;
};

void TestMediaLibDownloads::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<MediaLibService>(studioTestHome().path() + QStringLiteral("/medialib-downloads"));
    QVERIFY2(m_service->start(), qPrintable(m_service->service->output()));
}

void TestMediaLibDownloads::cleanupTestCase()
{
    m_catalogue.reset();
    m_folder.reset();
    m_service.reset();
}

void TestMediaLibDownloads::init()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kMediaLibWaitMs));
    QCoreApplication::sendPostedEvents();
    m_catalogue.reset();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_service->service->reset());
    m_catalogue = std::make_unique<TestMediaLibManager>(m_folder->filePath(QStringLiteral("medialibrary")));
    m_catalogue->loadMLRecentlyInfos();
}

void TestMediaLibDownloads::cachedFilesAnswerAtOnce()
{
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    QVERIFY(QFile(m_catalogue->getMLPosterCachePath() + "/p.png").open(QIODevice::WriteOnly));
    QVERIFY(QFile(m_catalogue->getMLFileCachePath() + "/f.mp4").open(QIODevice::WriteOnly));
    const QString url = m_service->content(QStringLiteral("ml/x.png"), "x");
    m_catalogue->startToDownloadTask(2, url, 5, DOWNLOAD_POSTER, QStringLiteral("p.png"));
    m_catalogue->toDownLoadFileByUniqID(2, url, 6, QStringLiteral("f.mp4"));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(2).value<DownloadMLType>(), DOWNLOAD_POSTER);
    QCOMPARE(finished.at(1).at(1).toInt(), 6);
    QCOMPARE(m_catalogue->getDownloadTaskCount(), 0);
}

void TestMediaLibDownloads::progressInPercent_data()
{
    QTest::addColumn<qulonglong>("done");
    QTest::addColumn<qulonglong>("total");
    QTest::addColumn<int>("percent");   // -1: no signal
    QTest::newRow("a quarter") << 512ULL << 2048ULL << 25;
    QTest::newRow("truncated") << 2047ULL << 2048ULL << 99;
    QTest::newRow("whole") << 2048ULL << 2048ULL << 100;
    QTest::newRow("unknown total") << 10ULL << 0ULL << -1;
    QTest::newRow("big") << (1ULL << 40) << (1ULL << 41) << 50;
}

void TestMediaLibDownloads::progressInPercent()
{
    QFETCH(qulonglong, done);
    QFETCH(qulonglong, total);
    QFETCH(int, percent);
    QSignalSpy progress(m_catalogue.get(), &MediaLibManager::signalDownloadProgressByID);
    m_catalogue->slotDownloadProgress(1, 2, done, total, DOWNLOAD_FILE);
    QCOMPARE(progress.count(), percent < 0 ? 0 : 1);
    if (percent >= 0)
        QCOMPARE(progress.first().at(2).toInt(), percent);
}

void TestMediaLibDownloads::fileDownloadsWholeOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<bool>("done");
    QTest::newRow("whole") << QByteArray(300000, 'v') << 200 << false << true;
    QTest::newRow("empty body") << QByteArray() << 200 << false << false;
    QTest::newRow("not there") << QByteArray("no") << 404 << false << false;
    QTest::newRow("folder cannot be written") << QByteArray(1000, 'v') << 200 << true << false;
}

// A file is there whole after a download, or not at all; progress is told
// along the way.
void TestMediaLibDownloads::fileDownloadsWholeOrNotAtAll()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, folderGone);
    QFETCH(bool, done);
    const QString url = m_service->content(QStringLiteral("ml/clip.mp4"), body);
    if (status != 200)
        QVERIFY(m_service->service->script("/content/ml/clip.mp4", status, body));
    const QString folder = m_catalogue->getMLFileCachePath();
    if (folderGone)
        QVERIFY(QDir(folder).removeRecursively() && QFile(folder).open(QIODevice::WriteOnly));
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    QSignalSpy failed(m_catalogue.get(), &MediaLibManager::signalDownloadFailedByID);
    QSignalSpy progress(m_catalogue.get(), &MediaLibManager::signalDownloadProgressByID);
    m_catalogue->toDownLoadFileByUniqID(6, url, 3, QStringLiteral("clip.mp4"));
    QCOMPARE(m_catalogue->getDownloadTaskCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count() + failed.count(), 1, kMediaLibWaitMs);
    QCOMPARE(finished.count(), done ? 1 : 0);
    QCOMPARE(m_catalogue->getDownloadTaskCount(), 0);
    const QString target = folder + QStringLiteral("/clip.mp4");
    QCOMPARE(QFile::exists(target), done);
    if (done) {
        QCOMPARE(QFileInfo(target).size(), qint64(body.size()));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(2).toInt(), 100);
    }
    if (!folderGone)
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), done ? 1 : 0);
}

void TestMediaLibDownloads::failedPosterTellsThePickerNothing()
{
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    QSignalSpy failed(m_catalogue.get(), &MediaLibManager::signalDownloadFailedByID);
    const QString missing = m_service->service->baseUrl().toString() + QStringLiteral("/content/ml/none.png");
    const QString noPicture = m_service->content(QStringLiteral("ml/text.png"), "plain words");
    m_catalogue->startToDownloadTask(6, missing, 1, DOWNLOAD_POSTER, QStringLiteral("none.png"));
    m_catalogue->startToDownloadTask(6, noPicture, 2, DOWNLOAD_POSTER, QStringLiteral("text.png"));
    QTRY_COMPARE_WITH_TIMEOUT(m_catalogue->getDownloadTaskCount(), 0, kMediaLibWaitMs);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kMediaLibWaitMs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.count() + failed.count(), 0);
    QVERIFY(QDir(m_catalogue->getMLPosterCachePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Cached posters are shown from the folder; the others are fetched and
// saved as pictures.
void TestMediaLibDownloads::postersOfACategory()
{
    const QString base = QStringLiteral("ml/posters/");
    const QJsonArray items{posterItem(1, m_service->content(base + "a.png", pngOf(QSize(160, 90))), QString()),
                           posterItem(2, m_service->content(base + "b.png", pngOf(QSize(160, 90))), QString()),
                           posterItem(3, m_service->content(base + "c.png", pngOf(QSize(160, 90))), QString())};
    QFile cached(m_catalogue->getMLPosterCachePath() + "/b.png");
    QVERIFY(cached.open(QIODevice::WriteOnly) && cached.write(pngOf(QSize(160, 90))) > 0);
    cached.close();
    m_catalogue->loadPosterByClassify(6);   // nothing held yet
    m_catalogue->slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", items));
    QSignalSpy shown(m_catalogue.get(), &MediaLibManager::signalRefreshPosterShow);
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    m_catalogue->loadPosterByClassify(6);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first(), QVariantList({6, 2, 1, "b.png"}));
    QCOMPARE(m_catalogue->getDownloadTaskCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kMediaLibWaitMs);
    for (const QString &name : {"a.png", "c.png"})
        QCOMPARE(QImage(m_catalogue->getMLPosterCachePath() + "/" + name).size(), QSize(160, 90));
    QVERIFY(m_catalogue->getMLContentByClassify(6).at(2).posterDownloaded);
}

// Queued tasks never run once withdrawn; the count is 0 at once.
void TestMediaLibDownloads::stopWithdrawsQueuedTasks()
{
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    QSignalSpy failed(m_catalogue.get(), &MediaLibManager::signalDownloadFailedByID);
    {
        BusyPool busy;
        for (int id = 1; id <= 3; ++id)
            m_catalogue->toDownLoadFileByUniqID(6, m_service->content(QStringLiteral("ml/q%1.bin").arg(id), "q"), id,
                                                QStringLiteral("q%1.bin").arg(id));
        QCOMPARE(m_catalogue->getDownloadTaskCount(), 3);
        m_catalogue->stopAllDownloadTasks();
        QCOMPARE(m_catalogue->getDownloadTaskCount(), 0);
    }
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kMediaLibWaitMs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.count() + failed.count(), 0);
    QCOMPARE(m_service->service->requests().size(), 0);
    QVERIFY(QDir(m_catalogue->getMLFileCachePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Two requests for one file while it is fetched: one transfer, both answered.
void TestMediaLibDownloads::oneTransferPerDestination()
{
    const QString url = m_service->content(QStringLiteral("ml/twice.mp4"), QByteArray(5000, 't'));
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    {
        BusyPool busy;
        m_catalogue->toDownLoadFileByUniqID(6, url, 1, QStringLiteral("twice.mp4"));
        m_catalogue->toDownLoadFileByUniqID(7, url, 2, QStringLiteral("twice.mp4"));
        QCOMPARE(m_catalogue->getDownloadTaskCount(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kMediaLibWaitMs);
    QCOMPARE(finished.at(0).at(1).toInt(), 1);
    QCOMPARE(finished.at(1).at(0).toInt(), 7);
    QCOMPARE(finished.at(1).at(1).toInt(), 2);
    QCOMPARE(m_service->requestsFor("/content/ml/twice.mp4"), 1);
}

void TestMediaLibDownloads::addressesOutsideTheRuleAreNotFetched_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("plain http elsewhere") << "http://example.test/a.mp4";
    QTest::newRow("file scheme") << "file:///etc/hostname";
    QTest::newRow("credentials") << "https://user:secret@example.test/a.mp4";
    QTest::newRow("empty") << "";
}

void TestMediaLibDownloads::addressesOutsideTheRuleAreNotFetched()
{
    QFETCH(QString, url);
    QSignalSpy failed(m_catalogue.get(), &MediaLibManager::signalDownloadFailedByID);
    QSignalSpy finished(m_catalogue.get(), &MediaLibManager::signalDownloadFinishedByID);
    m_catalogue->toDownLoadFileByUniqID(6, url, 4, QStringLiteral("a.mp4"));
    m_catalogue->startToDownloadTask(6, url, 4, DOWNLOAD_POSTER, QStringLiteral("a.png"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(2).value<DownloadMLType>(), DOWNLOAD_FILE);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(m_catalogue->getDownloadTaskCount(), 0);
}

OCUVI_TEST_CLASS(TestMediaLibDownloads)
#include "tst_medialibdownloads.moc"
