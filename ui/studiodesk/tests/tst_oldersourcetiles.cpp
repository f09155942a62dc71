// The earlier interface's source tile over the older store: its picture by
// kind and what is on disk, renames (web cameras in the settings library
// too), the position slider's notices, page pictures and positions the
// store does not hold.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "studiodesk/channelmanager/ChannelSourceItemWidget.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "vyocommonlib/widgets/CustomSlider.h"

#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QLineEdit *nameEditor(const ChannelSourceItemWidget &tile)
{
    return tile.findChild<QLineEdit *>(QStringLiteral("sourceName"));
}

CustomSlider *positionSlider(const ChannelSourceItemWidget &tile)
{
    return tile.findChild<CustomSlider *>(QStringLiteral("positionSlider"));
}

ScenarioInfoManager *tileStore()
{
    return ScenarioInfoManager::getInstance();
}

// A scene of the older store whose first channel takes the sources a test adds.
class TileScene
{
public:
    TileScene() { index = tileStore()->addScene(QStringLiteral("Tiles"), false); }
    ~TileScene()
    {
        if (index >= 0)
            tileStore()->deleteScene(index);
    }
    int add(const SourceInfo &source) const { return tileStore()->addSource(index, 0, source); }
    SourceInfo source(int i) const
    {
        SourceInfo info;
        tileStore()->getSourceInfo(index, 0, i, info);
        return info;
    }

    int index = -1;
};

SourceInfo makeSource(int type, const QString &fullName, int fileType = 0, const QString &folder = QString())
{
    SourceInfo source;
    source.sourceId = QStringLiteral("id-%1-%2").arg(type).arg(qHash(fullName + folder));
    source.name = QStringLiteral("Source");
    source.type = type;
    source.fullName = fullName;
    source.fileType = fileType;
    source.contentFolder = folder;
    source.sourceMd5 = QStringLiteral("cover");
    return source;
}

void writePicture(const QString &path)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
}

void rename(ChannelSourceItemWidget &tile, const QString &typed)
{
    QTest::mouseDClick(nameEditor(tile), Qt::LeftButton);
    nameEditor(tile)->setText(typed);
    QTest::keyClick(nameEditor(tile), Qt::Key_Return);
}

} // namespace

class TestOlderSourceTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictures_data();
    void pictures();
    void renames();
    void webCameraRenames();
    void mediaSlider();
    void pagePictures();
    void unknownPositions();
};

void TestOlderSourceTiles::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestOlderSourceTiles::pictures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");   // "" none, "real" an existing one
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("withCover");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("picture");   // a resource name, or "file", "cover", "page1"
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("needCover");
    QTest::newRow("camera missing") << int(SourceType::LocalCamera) << "no such camera" << 0 << false << false
                                    << "camera_lost.png" << true << false;
    QTest::newRow("picture") << int(SourceType::Picture) << "real" << 5 << false << false << "file" << false
                             << false;
    QTest::newRow("picture missing") << int(SourceType::Picture) << "" << 5 << false << false << "file_lost.png"
                                     << true << false;
    QTest::newRow("slides missing") << int(SourceType::Picture) << "" << 8 << false << false << "file_default.png"
                                    << false << true;
    QTest::newRow("audio, cover, no file") << int(SourceType::Audio) << "" << 6 << true << false << "audio_lost.png"
                                           << true << false;
    QTest::newRow("cloud audio, cover") << int(SourceType::Audio) << "" << 13 << true << false << "cover" << false
                                        << false;
    QTest::newRow("video, no cover") << int(SourceType::Video) << "real" << 7 << false << false
                                     << "default_video.png" << false << true;
    QTest::newRow("pages, no folder") << int(SourceType::MultiPageDocument) << "real" << 4 << false << false
                                      << "file_lost.png" << false << false;
    QTest::newRow("pages, first page") << int(SourceType::MultiPageDocument) << "real" << 4 << false << true
                                       << "page1" << false << false;
}

void TestOlderSourceTiles::pictures()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(int, fileType);
    QFETCH(bool, withCover);
    QFETCH(bool, withFolder);
    QFETCH(QString, picture);
    QFETCH(bool, lost);
    QFETCH(bool, needCover);
    QTemporaryDir dir;
    TileScene scene;
    QVERIFY(scene.index >= 0);
    const QString real = dir.filePath(QStringLiteral("file.png"));
    writePicture(real);
    const QString folder = dir.filePath(QStringLiteral("content"));
    if (withCover || withFolder)
        QDir().mkpath(folder);
    if (withCover)
        writePicture(folder + QStringLiteral("/cover.png"));
    if (withFolder)
        writePicture(folder + QStringLiteral("/Page1.png"));
    const QString fullName = file == QLatin1String("real") ? real : file.isEmpty() ? dir.filePath("gone") : file;
    const int i = scene.add(makeSource(type, fullName, fileType, folder));
    ChannelSourceItemWidget tile(scene.index, 0, i);
    QString expected = QStringLiteral(":/resources/channels/") + picture;
    if (picture == QLatin1String("file"))
        expected = real;
    else if (picture == QLatin1String("cover"))
        expected = folder + QStringLiteral("/cover.png");
    else if (picture == QLatin1String("page1"))
        expected = folder + QStringLiteral("/Page1.png");
    QCOMPARE(tile.imagePath(), expected);
    QCOMPARE(tile.isLost(), lost);
    QCOMPARE(tile.needUpdateCover(), needCover);
    if (type == SourceType::LocalCamera) {
        tile.setLostState(false);
        QCOMPARE(tile.imagePath(), QStringLiteral(":/resources/channels/default_camerapic.png"));
    }
}

void TestOlderSourceTiles::renames()
{
    QTemporaryDir dir;
    TileScene scene;
    QVERIFY(scene.index >= 0);
    const int i = scene.add(makeSource(SourceType::Picture, dir.filePath("a.png"), 5));
    ChannelSourceItemWidget tile(scene.index, 0, i);
    tile.show();
    // Return in the closed editor, and a blank rename, change nothing.
    QTest::keyClick(nameEditor(tile), Qt::Key_Return);
    rename(tile, QStringLiteral("   "));
    QCOMPARE(scene.source(i).name, QStringLiteral("Source"));
    QCOMPARE(nameEditor(tile)->text(), QStringLiteral("Source"));
    rename(tile, QStringLiteral("  Holiday  "));
    QCOMPARE(scene.source(i).name, QStringLiteral("Holiday"));
    QVERIFY(nameEditor(tile)->isReadOnly());
    // Any text for a picture; a camera takes 48 letters, digits or blanks.
    rename(tile, QStringLiteral("a.b,c!"));
    QCOMPARE(scene.source(i).name, QStringLiteral("a.b,c!"));
    const int camera = scene.add(makeSource(SourceType::LocalCamera, QStringLiteral("cam")));
    ChannelSourceItemWidget cameraTile(scene.index, 0, camera);
    cameraTile.show();
    QTest::mouseDClick(nameEditor(cameraTile), Qt::LeftButton);
    nameEditor(cameraTile)->clear();
    QTest::keyClicks(nameEditor(cameraTile), QString(49, QLatin1Char('x')) + QStringLiteral("!"));
    QCOMPARE(nameEditor(cameraTile)->text(), QString(48, QLatin1Char('x')));
}

// The store keeps the trimmed name, the settings the typed one; the other
// tile of the camera hears of it with operation 0.
void TestOlderSourceTiles::webCameraRenames()
{
    TileScene scene;
    QVERIFY(scene.index >= 0);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    WebCamItemDataInfo camera;
    camera.id = QStringLiteral("webcam-older-1");
    camera.name = QStringLiteral("Door");
    camera.url = QStringLiteral("rtsp://127.0.0.1:1/door");
    settings->addOneWebcamInfo(camera);
    SourceInfo first = makeSource(SourceType::NetworkCamera, camera.id);
    SourceInfo second = first;
    second.sourceId = QStringLiteral("second");
    const int a = scene.add(first);
    const int b = scene.add(second);
    ChannelSourceItemWidget tile(scene.index, 0, a);
    ChannelSourceItemWidget other(scene.index, 0, b);
    tile.show();
    QSignalSpy renamed(BridgeConnector::getInstance(), &BridgeConnector::signalWebCameraNameChanged);
    QSignalSpy told(&other, &ChannelSourceItemWidget::signalUpdateCamera);
    QSignalSpy selfTold(&tile, &ChannelSourceItemWidget::signalUpdateCamera);
    rename(tile, QStringLiteral(" Gate "));
    QCOMPARE(scene.source(a).name, QStringLiteral("Gate"));
    WebCamItemDataInfo stored;
    settings->getOneWebcamByID(camera.id, stored);
    QCOMPARE(stored.name, QStringLiteral(" Gate "));
    QCOMPARE(renamed.count(), 1);
    // The settings library's own notice (operation 1) reaches both tiles; the
    // rename's reaches only the other one.
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.at(1), (QList<QVariant>{b, int(SourceType::NetworkCamera), " Gate ", camera.id, 0}));
    QCOMPARE(nameEditor(other)->text(), QStringLiteral("Source"));
    for (const QList<QVariant> &call : selfTold)
        QVERIFY(call.at(4).toInt() != 0);
    settings->deleteWebcamItem(camera.id);
}

void TestOlderSourceTiles::mediaSlider()
{
    QTemporaryDir dir;
    TileScene scene;
    QVERIFY(scene.index >= 0);
    const QString file = dir.filePath("clip.mp4");
    writePicture(file);
    SourceInfo source = makeSource(SourceType::Video, file, 7);
    const int i = scene.add(source);
    ChannelSourceItemWidget tile(scene.index, 0, i);
    QVERIFY(positionSlider(tile));
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalUpdateMediaSourceDuration(scene.index, 0, source.sourceId, 10000);
    emit hub->signalUpdateMediaSourceDuration(scene.index, 0, source.sourceId, 0);
    QCOMPARE(positionSlider(tile)->maximum(), 10000);
    emit hub->signalUpdateMediaPlaySliderValue(scene.index, 0, source.sourceId, 4000);
    QCOMPARE(positionSlider(tile)->value(), 0);
    tile.setSelectedState(true);
    emit hub->signalUpdateMediaPlaySliderValue(scene.index, 0, QStringLiteral("other"), 3000);
    emit hub->signalUpdateMediaPlaySliderValue(scene.index, 0, source.sourceId, 4000);
    QCOMPARE(positionSlider(tile)->value(), 4000);
    emit hub->signalUpdateMediaPlaySliderValue(scene.index, 0, source.sourceId, 25000);
    QCOMPARE(positionSlider(tile)->value(), 10000);
    emit positionSlider(tile)->sliderPressed();
    emit hub->signalUpdateMediaPlaySliderValue(scene.index, 0, source.sourceId, 2000);
    QCOMPARE(positionSlider(tile)->value(), 10000);
    QSignalSpy moved(&tile, &ChannelSourceItemWidget::signalSliderMoved);
    emit positionSlider(tile)->sliderMoved(1500);
    emit positionSlider(tile)->sliderReleased();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0), (QList<QVariant>{i, 1500}));
    tile.setSliderValue(100);
    emit hub->signalNotifyMediaSourceStopped(scene.index, 0, source.sourceId);
    QCOMPARE(positionSlider(tile)->value(), 10000);
    tile.setSelectedState(false);
    QCOMPARE(positionSlider(tile)->value(), 0);
}

void TestOlderSourceTiles::pagePictures()
{
    QTemporaryDir dir;
    TileScene scene;
    QVERIFY(scene.index >= 0);
    const QString folder = dir.filePath("pages");
    QDir().mkpath(folder);
    SourceInfo source = makeSource(SourceType::MultiPageDocument, dir.filePath("deck.pptx"), 1, folder);
    const int i = scene.add(source);
    ChannelSourceItemWidget tile(scene.index, 0, i);
    QSignalSpy written(&tile, &ChannelSourceItemWidget::signalUpdatePptPageThumbnail);
    QImage page(16, 9, QImage::Format_RGB32);
    page.fill(Qt::blue);
    emit BridgeConnector::getInstance()->signalUpdatePptSourceThumbnail(scene.index, 0, source.sourceId, page, 0);
    QCOMPARE(written.count(), 1);
    QVERIFY(QFileInfo::exists(folder + "/Page1.png"));
    QCOMPARE(tile.imagePath(), folder + "/Page1.png");
    page.fill(Qt::green);
    emit BridgeConnector::getInstance()->signalUpdatePptSourceThumbnail(scene.index, 0, source.sourceId, page, 0);
    QCOMPARE(written.count(), 1);
    QCOMPARE(QImage(folder + "/Page1.png").pixelColor(0, 0), QColor(Qt::blue));
}

// Positions the store lacks give an empty tile that ignores every notice.
void TestOlderSourceTiles::unknownPositions()
{
    TileScene scene;
    QVERIFY(scene.index >= 0);
    for (const QList<int> &at : {QList<int>{scene.index, 0, 5}, QList<int>{scene.index, 7, 0}, QList<int>{-1, 0, 0}}) {
        ChannelSourceItemWidget tile(at.at(0), at.at(1), at.at(2));
        QVERIFY(!tile.findChild<CustomImageNodeWidget *>(QStringLiteral("sourceImageNode")));
        QVERIFY(!nameEditor(tile));
        tile.setSelectedState(true);
        tile.setSourceName(QStringLiteral("x"));
        tile.setLostState(true);
        emit VideoSourceManager::getInstance()->signalCameraChanged();
    }
}

OCUVI_TEST_CLASS(TestOlderSourceTiles)
#include "tst_oldersourcetiles.moc"
