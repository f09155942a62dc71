// Static stickers placed on a scene are kept in the scenario file: a sticker
// picked in the sticker window lands on the current scene with its own copy
// of the picture in the user's sticker folder, its place, size and turn are
// written, a canvas built from a fresh reading of the file shows it again,
// and deleting it takes it out of the file; a sticker whose picture went
// between runs is dropped.
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "studiodesk/StaticStickerWindow.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/scenario/ScenarioJsonCodec.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"

#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QtTest>

namespace {

QString cacheDir()
{
    return UserCacheManager::instance()->currentUserCacheDir();
}

// The scene as a fresh start reads it from the file.
SceneData sceneInFile(const QString &sceneId)
{
    EpisodeInfoManager::getInstance()->flushSaves();
    QFile file(cacheDir() + QStringLiteral("/scenarioinfo.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    ScenarioData read;
    ScenarioJsonCodec::read(QJsonDocument::fromJson(file.readAll()).object(), read);
    for (const SceneData &scene : qAsConst(read.scenes)) {
        if (scene.sceneId == sceneId)
            return scene;
    }
    return {};
}

} // namespace

class TestKeptStickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickedStickerThroughSaveAndFreshLoad();
    void stickerWhosePictureWentIsDropped();

private:
    SceneShowFixture m_fixture;
    QString m_libraryCopy;
};

// The sticker window lists one picture of the user's library; it reads the
// list once, when it is first asked for.
void TestKeptStickers::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    const QString folder = cacheDir() + QStringLiteral("/staticstickers");
    QVERIFY(QDir().mkpath(folder));
    m_libraryCopy = folder + QStringLiteral("/userImage20270101-000000.0000.png");
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_libraryCopy));
    QSettings list(folder + QStringLiteral("/stickers.ini"), QSettings::IniFormat);
    list.setValue(QStringLiteral("userstickers/usercount"), QStringLiteral("1"));
    list.setValue(QStringLiteral("userstickers/image0"), m_libraryCopy);
}

void TestKeptStickers::pickedStickerThroughSaveAndFreshLoad()
{
    const QString sceneId =
        m_fixture.addScene({SceneShowFixture::pictureChannel(m_fixture.picture("area.png", Qt::blue), 0)});
    CSceneShowWidget area;
    area.resize(1280, 720);
    area.switchToShowItemByID(sceneId);
    QVERIFY(SceneAreaTestAccess::currentItem(area));
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(area)->canvas();

    StaticStickerWindow::instance()->slotItemClicked(1);
    QCOMPARE(canvas->stickers().count(), 1);
    vyoGraphicsStickerItem *sticker = canvas->stickers().stickers().first();
    const QString shown = sticker->stickerImagePath();
    QVERIFY(shown != m_libraryCopy);
    QCOMPARE(QFileInfo(shown).absolutePath(), QFileInfo(m_libraryCopy).absolutePath());
    QVERIFY(QFileInfo(shown).isFile());

    // Moved and turned as the pointer leaves it.
    sticker->setStickerRect(sticker->stickerRect().translated(40, 30), true);
    sticker->setStickerAngle(30.5, QPointF(-999, -999));
    emit sticker->signalStickerStateChanged();
    const QList<StaticStickerInfo> placed = canvas->staticStickerInfos();
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().rotate, QStringLiteral("30.5"));
    QCOMPARE(placed.first().geometry.size(), QSizeF(144, 144));

    const SceneData read = sceneInFile(sceneId);
    QCOMPARE(read.staticStickers, placed);
    CSceneShowItemWidget fresh;
    fresh.resize(1280, 720);
    fresh.setSceneId(sceneId);
    fresh.createScene_new(read);
    QCOMPARE(fresh.canvas()->staticStickerInfos(), placed);
    QCOMPARE(fresh.canvas()->stickers().stickers().first()->stickerAngle(), 30.5);
    QVERIFY(!fresh.canvas()->stickers().stickers().first()->isSelected());

    emit sticker->signalDeleteStaticSticker();
    QCOMPARE(canvas->stickers().count(), 0);
    QVERIFY(sceneInFile(sceneId).staticStickers.isEmpty());
    QVERIFY(!QFileInfo::exists(shown));
    QVERIFY(QFileInfo(m_libraryCopy).isFile());
}

void TestKeptStickers::stickerWhosePictureWentIsDropped()
{
    const QString sceneId =
        m_fixture.addScene({SceneShowFixture::pictureChannel(m_fixture.picture("gone.png", Qt::green), 0)});
    StaticStickerInfo kept{ScenarioIds::create(), QRectF(100, 100, 144, 144), QStringLiteral("0"), m_libraryCopy};
    StaticStickerInfo gone{ScenarioIds::create(), QRectF(300, 100, 144, 144), QStringLiteral("0"),
                           m_fixture.folder() + QStringLiteral("/removed.png")};
    QVERIFY(EpisodeInfoManager::getInstance()->setSceneStaticStickers(sceneId, {gone, kept}));

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("picture of a static sticker is gone.*removed\\.png"));
    CSceneShowItemWidget view;
    view.resize(1280, 720);
    view.setSceneId(sceneId);
    view.createScene_new(sceneInFile(sceneId));
    QCOMPARE(view.canvas()->stickers().count(), 1);
    QCOMPARE(sceneInFile(sceneId).staticStickers, QList<StaticStickerInfo>{kept});
}

OCUVI_TEST_CLASS(TestKeptStickers)
#include "tst_keptstickers.moc"
