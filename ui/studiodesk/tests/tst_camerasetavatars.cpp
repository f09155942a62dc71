// The camera settings window's avatar page: one tile per catalogue avatar,
// models fetched from the local service on a click, only the avatar asked
// for last applied, failures shown for a while, and the selection kept
// across a catalogue refresh.
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "CameraSetWindowTestAccess.h"

#include "AvatarServiceAnswers.h"
#include "LocalServiceProcess.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int kAvatarPageWaitMs = 20000;

QJsonArray listOf(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{"virtualId", id}});
    return list;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void click(QWidget *tile)
{
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
}

bool tipShows(const CameraSetWindow &window, const QString &text)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text() == text && label->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TestCameraSetAvatars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void avatarTabOnAFreshStart();
    void tilesShowTheCatalogue();
    void onlyTheLastAskedIsApplied();
    void failedDownloadShownForAWhile();
    void selectionKeptAcrossRefresh_data();
    void selectionKeptAcrossRefresh();

private:
    // Avatars a, b (models at the service, not on disk), c (on disk) and d
    // (its model missing at the service), stored as the catalogue.
    void seed();
    QString cache() const { return m_home->dataDir() + QStringLiteral("/vritualavatar"); }

    std::unique_ptr<LocalServiceProcess> m_service;
    std::unique_ptr<TempHome> m_home;
    QByteArray m_savedBase;
    bool m_savedAvatars = false;
};

void TestCameraSetAvatars::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
    m_savedAvatars = SettingsDataManager::Instance()->getV3DSupportState();
    m_service = std::make_unique<LocalServiceProcess>(studioTestHome().path() + QStringLiteral("/avatar-page-service"));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    for (const char *name : {"a.fig", "b.fig"})
        QVERIFY(writeFile(m_service->dataDir() + QStringLiteral("/content/models/") + name,
                                    QByteArray(200000, name[0])));
}

void TestCameraSetAvatars::cleanupTestCase()
{
    m_service.reset();
    SettingsDataManager::Instance()->setV3DSupportState(m_savedAvatars);
    m_savedBase.isEmpty() ? qunsetenv("OCUVI_SERVICE_BASE_URL") : qputenv("OCUVI_SERVICE_BASE_URL", m_savedBase);
}

// The catalogue's own list request is refused before it leaves, so the
// stored list stays the current one.
void TestCameraSetAvatars::init()
{
    m_home = std::make_unique<TempHome>();
    // The settings follow the home.
    SettingsDataManager::Instance()->setV3DSupportState(true);
    qputenv("OCUVI_SERVICE_BASE_URL", "http://example.invalid");
    QVERIFY(m_service->reset());
    seed();
}

void TestCameraSetAvatars::cleanup()
{
    m_home.reset();
}

void TestCameraSetAvatars::seed()
{
    const QString models = m_service->baseUrl().toString() + QStringLiteral("/content/models/");
    const QString onDisk = m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/c.fig"), "figure c");
    const auto entry = [&](const char *id, int order, const QString &md5) {
        return QJsonObject{{"virtualID", id}, {"modelName", QString(id) + ".fig"}, {"posterName", QString(id) + ".png"},
                           {"modelLink", models + id + ".fig"}, {"modelMD5", md5}, {"order", order},
                           {"downloadstate", !md5.isEmpty()}};
    };
    const QJsonArray list{entry("a", 1, QString()), entry("b", 2, QString()),
                          entry("c", 3, totalcommon::FileMD5(onDisk, QStringLiteral("c"))), entry("d", 4, QString())};
    m_home->writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                      QJsonDocument(QJsonObject{{"v3dlist", list}}).toJson());
    V3DInfoManager::getInstance()->init();
}

// A home that never stored the avatar flag: the figure runs on every build,
// so the window offers its page.
void TestCameraSetAvatars::avatarTabOnAFreshStart()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(SettingsDataManager::Instance()->getV3DSupportState());
    CameraSetWindow window;
    auto *tab = window.findChild<QPushButton *>(QStringLiteral("Virtual head picture"));
    QVERIFY(tab);
    QCOMPARE(tab->text(), QStringLiteral("Avatars"));
}

void TestCameraSetAvatars::tilesShowTheCatalogue()
{
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).avatarTiles();
    QCOMPARE(tiles.count(), 5);
    for (int i = 1; i < tiles.count(); ++i) {
        QCOMPARE(tiles.at(i)->nodeKind(), int(CustomImageNodeWidget::Avatar));
        QCOMPARE(tiles.at(i)->imagePath(), cache() + QLatin1Char('/') + QChar('a' + i - 1) + QStringLiteral(".png"));
        QCOMPARE(tiles.at(i)->downloadState(), i == 3);
    }
    // An avatar on disk is applied at once; the no-avatar tile clears it
    // and keeps the last poster.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    click(tiles.at(3));
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).avatarId(), QStringLiteral("c"));
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).modelFile(), cache() + QStringLiteral("/c.fig"));
    click(tiles.at(0));
    QVERIFY(CameraSetWindowTestAccess::avatarChoice(window).avatarId().isEmpty());
    QVERIFY(CameraSetWindowTestAccess::avatarChoice(window).modelFile().isEmpty());
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).posterFile(), cache() + QStringLiteral("/c.png"));
    QVERIFY(tiles.at(0)->isSelected());
    QVERIFY(!tiles.at(3)->isSelected());
}

// Two avatars asked for in turn both download; only the second is applied.
// A second click on a downloading tile starts nothing.
void TestCameraSetAvatars::onlyTheLastAskedIsApplied()
{
    CameraSetWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).avatarTiles();
    QSignalSpy finished(V3DInfoManager::getInstance(), &V3DInfoManager::signalDownloadFinishedByID);
    click(tiles.at(1));
    click(tiles.at(1));
    click(tiles.at(2));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestSuite::guardMs(kAvatarPageWaitMs));
    QCOMPARE(m_service->requests().size(), 2);
    QVERIFY(tiles.at(1)->downloadState());
    QVERIFY(tiles.at(2)->downloadState());
    QVERIFY(!tiles.at(1)->isSelected());
    QVERIFY(tiles.at(2)->isSelected());
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).avatarId(), QStringLiteral("b"));
    QCOMPARE(V3DInfoManager::getInstance()->getModelFilePath("b"), cache() + QStringLiteral("/b.fig"));
    QCOMPARE(QFileInfo(cache() + QStringLiteral("/a.fig")).size(), 200000);
}

// "Loading failed" for a few seconds; the tile can ask again.
void TestCameraSetAvatars::failedDownloadShownForAWhile()
{
    CameraSetWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).avatarTiles();
    QSignalSpy failed(V3DInfoManager::getInstance(), &V3DInfoManager::signalDownloadFailedByID);
    click(tiles.at(4));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, TestSuite::guardMs(kAvatarPageWaitMs));
    QVERIFY(tipShows(window, QStringLiteral("Loading failed")));
    QVERIFY(!tiles.at(4)->downloadState());
    QVERIFY(!tiles.at(4)->isDownloading());
    QTRY_VERIFY_WITH_TIMEOUT(!tipShows(window, QStringLiteral("Loading failed")), TestSuite::guardMs(kAvatarPageWaitMs));
    click(tiles.at(4));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, TestSuite::guardMs(kAvatarPageWaitMs));
    QVERIFY(CameraSetWindowTestAccess::avatarChoice(window).avatarId().isEmpty());
}

void TestCameraSetAvatars::selectionKeptAcrossRefresh_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("selected");
    QTest::newRow("same length") << QStringList{"a", "b", "c", "d"} << 3;
    QTest::newRow("shorter") << QStringList{"a"} << 0;
}

// A new catalogue rebuilds the tiles; the selected index stays when it is
// still there, else the no-avatar tile. The preview's avatar stays.
void TestCameraSetAvatars::selectionKeptAcrossRefresh()
{
    QFETCH(QStringList, ids);
    QFETCH(int, selected);
    CameraSetWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    click(CameraSetWindowTestAccess::tilePages(window).avatarTiles().at(3));
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).currentIndex(), 3);
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    catalogue->slotGetV3dListData(0, 0, avatarListAnswer(listOf(ids)));
    for (const QString &id : ids)
        catalogue->slotGetV3dAvatarInfo(0, 0, avatarInfoAnswer(id, m_service->baseUrl().toString() + "/content/models/" + id + ".fig"));
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).avatarTiles();
    QCOMPARE(tiles.count(), ids.size() + 1);
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).currentIndex(), selected);
    QVERIFY(tiles.at(selected)->isSelected());
    QCOMPARE(CameraSetWindowTestAccess::avatarChoice(window).avatarId(), QStringLiteral("c"));
}

OCUVI_TEST_CLASS(TestCameraSetAvatars)
#include "tst_camerasetavatars.moc"
