// The tile of one source in a channel strip: its first picture and lost state
// by source type and the files present, placeholders by language, cameras
// coming and going, the empty tile of a missing record, selection with the
// mirror selection counters, dragging along the strip and the rename start.
#include "SourceItemTestAccess.h"
#include "SourceTileFixture.h"

#include "AnnouncedCameras.h"
#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "StudioTestHome.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "CustomTextItemTestAccess.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"

#include "TestSuite.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

namespace {

// Expected paths are built as this prefix, a picture name, an underscore, a language suffix and
// ".png", so the prefix has to keep its closing slash.
const QString kTilePictures = QStringLiteral(":/surface/resources/surface/channel/");

// QVERIFY returns only from this helper. When a save fails the test is marked as failed, but the
// calling function runs on.
void writeTilePicture(const QString &path, QSize size = QSize(64, 36))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path));
}

// The file is closed, and its bytes flushed, when the QFile goes out of scope, so a tile built
// after this call finds the content on disk.
void writeTileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Asks through the hub for the page size of a source. The signal hands over two references, so a
// receiver has to fill them before the emit returns. Starting from -1 keeps "nobody answered"
// apart from an answer of 0 by 0, which several rows of firstPicture expect.
QSize tilePageBaseSize(const QString &sourceId)
{
    int width = -1;
    int height = -1;
    emit BridgeConnector::getInstance()->signalGetMultiPageDocBaseSize(sourceId, width, height);
    return QSize(width, height);
}

} // namespace

// The test functions build their own tile fixture, but the language setting, the hub and the
// mirror counters are process-wide. Whatever a test changes there has to be put back or set afresh
// before it is relied on.
class TestSourceItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstPicture_data();
    void firstPicture();
    void placeholderLanguage_data();
    void placeholderLanguage();
    void cameraGoesAndComesBack();
    void missingRecordGivesEmptyTile();
    void captionAndSlider();
    void mirrorSelectionCounters();
    void multiPageBackToFirstPageOnSelection();
    void dragReorders_data();
    void dragReorders();
    void releaseWithinStartDistanceIsAClick();
    void doubleClickOnCaptionStartsRename();
};

// The isolation check comes before the first write to the settings. If it fails, Qt Test skips the
// test functions, so the language is not written into a store that is in real use.
void TestSourceItem::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
}

// Qt Test runs this after each data row too, so the language chosen by a row of
// placeholderLanguage does not reach the tests that expect "_en" pictures.
void TestSourceItem::cleanup()
{
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
}

// Files are given per row by name: "source" the source file, "thumb"
// Thumbnail1.png, "page1" Page1.png, "cover" the media cover, "pages" two
// page pictures of which the first does not load, "empty" an empty content
// folder, "nofolder" no content folder at all.
void TestSourceItem::firstPicture_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QStringList>("files");
    // Either a key of the path map in firstPicture, which stands for a file on disk, or the stem
    // of a placeholder such as "file_lost". An empty text expects a tile with no picture path.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("lost");
    // True where making the tile must take the file out of the in-use list. It is separate from
    // "lost": the video and audio rows with a missing file are lost and still keep their entry.
    QTest::addColumn<bool>("released");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<int>("pageCount");

    // A size of 0 by 0, not Qt's invalid size of -1 by -1, so these rows still demand that the
    // page size query is answered.
    const QSize none(0, 0);
    const QSize page2(80, 45);
    using Files = QStringList;
    QTest::newRow("picture present") << 0 << 5 << Files{"source"} << "source" << false << false << none << 2;
    QTest::newRow("picture gone") << 0 << 5 << Files{} << "file_lost" << true << true << none << 2;
    QTest::newRow("animated picture gone") << 11 << 16 << Files{} << "file_lost" << true << true << none << 2;
    QTest::newRow("document thumbnail") << 5 << 2 << Files{"thumb", "page1"} << "thumb" << false << false << none
                                        << 2;
    // Page1.png alone is enough to keep the document from being lost, but it is not used as the
    // tile's picture. The plain "file" placeholder is shown, and without the page the next row
    // turns to "file_lost".
    QTest::newRow("document page only") << 5 << 2 << Files{"page1"} << "file" << false << false << none << 2;
    QTest::newRow("document nothing") << 5 << 2 << Files{} << "file_lost" << true << true << none << 2;
    // The same missing files as in the row before, but file type 1 in place of 2: the tile is
    // neither lost nor released.
    QTest::newRow("slide show nothing") << 5 << 1 << Files{} << "file" << false << false << none << 2;
    QTest::newRow("video with cover") << 3 << 7 << Files{"source", "cover"} << "cover" << false << false << none << 2;
    QTest::newRow("video without cover") << 3 << 7 << Files{"source"} << "video" << false << false << none << 2;
    // The source file decides here, not the cover. A cover left in the content folder does not
    // keep the tile from showing the lost picture.
    QTest::newRow("video file gone") << 3 << 7 << Files{"cover"} << "video_lost" << true << false << none << 2;
    QTest::newRow("cloud video 14 file gone") << 3 << 14 << Files{} << "video" << false << false << none << 2;
    QTest::newRow("audio file gone") << 4 << 6 << Files{} << "audio_lost" << true << false << none << 2;
    QTest::newRow("cloud audio 13 file gone") << 4 << 13 << Files{} << "audio" << false << false << none << 2;
    QTest::newRow("desktop share") << 7 << 0 << Files{} << "screensharing" << false << false << none << 2;
    QTest::newRow("companion mirror") << 10 << 0 << Files{} << "screensharing" << false << false << none << 2;
    QTest::newRow("pages folder missing") << 6 << 4 << Files{"nofolder"} << "file_lost" << true << true << none << 2;
    QTest::newRow("pages folder empty") << 6 << 4 << Files{"empty"} << "file_lost" << true << true << none << 2;
    QTest::newRow("slide show folder empty") << 6 << 8 << Files{"empty"} << "file" << false << false << none << 2;
    // The thumbnail gives the tile its picture while the page size still comes from the page
    // files, 80 by 45 from Page2.png.
    QTest::newRow("pages with thumbnail") << 6 << 4 << Files{"thumb", "pages"} << "thumb" << false << false << page2
                                          << 2;
    QTest::newRow("pages first unloadable") << 6 << 4 << Files{"pages"} << "file" << false << false << page2 << 2;
    // With a page count of 1 only Page1.png is looked at, and it does not load, so the size stays
    // 0 by 0 although Page2.png is there. The tile is not lost, because the folder has content.
    QTest::newRow("pages beyond the count") << 6 << 4 << Files{"pages"} << "file" << false << false << none << 1;
    QTest::newRow("page count 0") << 6 << 4 << Files{"pages"} << "file" << false << false << none << 0;
    // An unknown type still gets a picture node, which firstPicture checks first; only the node's
    // path is empty.
    QTest::newRow("unknown type") << 42 << 0 << Files{"source"} << "" << false << false << none << 2;
}

// Puts the row's files on disk, registers the file as in use and only then makes the tile. The
// picture, the lost state and the in-use list are read straight after that, with no wait for the
// event loop.
void TestSourceItem::firstPicture()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(QStringList, files);
    QFETCH(QString, picture);
    QFETCH(bool, lost);
    QFETCH(bool, released);
    QFETCH(QSize, pageSize);
    QFETCH(int, pageCount);

    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("content"));
    if (!files.contains(QLatin1String("nofolder")))
        QVERIFY(QDir().mkpath(folder));
    SourceData source = makeSource(type, fileType);
    // The row's name goes into the md5, for instance "md5-picture gone", so rows do not share an
    // entry in the in-use list or a cover file name.
    source.md5 = QStringLiteral("md5-%1").arg(QTest::currentDataTag());
    source.description = home.filePath(QStringLiteral("source.png"));
    source.contentFolder = folder;
    source.pageCount = pageCount;
    // The map serves twice: it tells where to write the files a row names, and which path a tile
    // showing one of them must report. The cover is the only file named after the md5.
    const QMap<QString, QString> paths{{"source", source.description},
                                       {"thumb", folder + "/Thumbnail1.png"},
                                       {"page1", folder + "/Page1.png"},
                                       {"cover", QStringLiteral("%1/%2.png").arg(folder, source.md5)}};
    for (const QString &name : files) {
        // "pages", "empty" and "nofolder" are no keys of the map, so they write nothing here and
        // act only through the checks around this loop.
        if (paths.contains(name))
            writeTilePicture(paths.value(name));
    }
    if (files.contains(QLatin1String("pages"))) {
        // Page1.png exists but cannot be decoded, so a page size has to come from a later page.
        // The odd 10 by 10 of Page3.png would show up if the search went on past the first page
        // that loads.
        writeTileBytes(folder + "/Page1.png", "not a picture");
        writeTilePicture(folder + "/Page2.png", QSize(80, 45));
        writeTilePicture(folder + "/Page3.png", QSize(10, 10));
    }

    SourceTileFixture holder;
    UsingFileInfoManager *inUse = holder.store()->usingFiles();
    UsingFileInfo info;
    info.md5 = source.md5;
    // The entry has to exist before the tile is made. Otherwise the released rows would pass
    // without the tile having removed anything.
    inUse->addUsingFileInfo(info);
    SourceItem *tile = holder.addSourceTile(source);

    QVERIFY(SourceItemTestAccess::node(*tile));
    const QString placeholder = QStringLiteral("%1%2_en.png").arg(kTilePictures, picture);
    // A key of the map gives the file's path, so "thumb" becomes Thumbnail1.png in the content
    // folder. Any other name falls back to the placeholder, so "file_lost" becomes
    // "file_lost_en.png" under the resource prefix, and an empty name stays empty.
    const QString expected = paths.value(picture, picture.isEmpty() ? QString() : placeholder);
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), expected);
    QCOMPARE(tile->isLost(), lost);
    QCOMPARE(inUse->containsFile(source.md5), !released);
    if (type == 6)
        QCOMPARE(tilePageBaseSize(tile->sourceId()), pageSize);
    inUse->removeUsingFile(source.md5);
}

// Only Chinese and English placeholders exist; every other language shows
// the English ones.
void TestSourceItem::placeholderLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("zh") << "zh" << "cn";
    QTest::newRow("zh-tw") << "zh-tw" << "cn";
    QTest::newRow("en") << "en" << "en";
    QTest::newRow("fr") << "fr" << "en";
}

// The picture source has no file behind it, so the tile shows the lost placeholder: "zh" must give
// "file_lost_cn.png" and "fr" "file_lost_en.png".
void TestSourceItem::placeholderLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));

    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::Picture, 5));
    const QString path = SourceItemTestAccess::node(*tile)->imagePath();
    QCOMPARE(path, kTilePictures + "file_lost_" + suffix + ".png");
    // The path alone would compare equal even if the resource had been left out of the build;
    // loading it proves that the picture is there.
    QVERIFY(!QImage(path).isNull());
}

void TestSourceItem::cameraGoesAndComesBack()
{
    const QString device = QStringLiteral("synthetic:tile-camera");
    // The device is announced before the tile is made, so the tile starts out with its camera
    // present.
    AnnouncedCameras cameras({device});

    SourceTileFixture holder;
    SourceData camera = makeSource(SourceType::LocalCamera);
    // The description carries the device id, the same text that withdraw and announce are given
    // below. The checks follow those calls directly, so the tile has to react before they return.
    camera.description = device;
    SourceItem *tile = holder.addSourceTile(camera);
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), kTilePictures + "camera_en.png");
    QVERIFY(!tile->isLost());

    cameras.withdraw(device);
    QVERIFY(tile->isLost());
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), kTilePictures + "camera_lost_en.png");

    cameras.announce(device);
    QVERIFY(!tile->isLost());
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), kTilePictures + "camera_en.png");
}

// A tile without its record ignores every request that would reach its card
// or slider, from the holder, the hub and the mouse.
void TestSourceItem::missingRecordGivesEmptyTile()
{
    SourceTileFixture holder;
    // The capture starts before the tile is made, since the message about the missing record is
    // logged while the tile is added.
    MessageCapture log;
    SourceItem *tile = holder.addTile(QStringLiteral("{no-such-source}"));
    QCOMPARE(log.count(QStringLiteral("can not find the source info")), 1);
    QVERIFY(!SourceItemTestAccess::node(*tile));
    QVERIFY(!SourceItemTestAccess::caption(*tile));
    QVERIFY(!SourceItemTestAccess::slider(*tile));

    QSignalSpy selected(tile, &SourceItem::signalSourceSelected);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy pause(hub, &BridgeConnector::signalPauseOrPlay);
    tile->setSelectedState(true);
    tile->setCurrentPage(3);
    tile->setPlayState(true);
    tile->doNextStep();
    tile->saveSourceStatus();
    tile->responseToEnterKey();
    QCOMPARE(log.count(QStringLiteral("there must be something wrong")), 1);
    QImage cover(8, 8, QImage::Format_RGB32);
    emit hub->signalUpdateSourceThumbnail(tile->sourceId(), cover);
    emit hub->signalUpdateMediaSliderValue(tile->sourceId(), 10);
    emit hub->signalMediaStopped(tile->sourceId());
    tile->slotShowMore();
    // Press and release at one point are a click, which selects a tile that has its record, as
    // releaseWithinStartDistanceIsAClick shows. Here it must announce nothing.
    holder.mouse(QEvent::MouseButtonPress, QPointF(60, 60));
    holder.mouse(QEvent::MouseButtonRelease, QPointF(60, 60), Qt::NoButton);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(pause.count(), 0);
}

void TestSourceItem::captionAndSlider()
{
    SourceTileFixture holder;
    SourceItem *video = holder.addSourceTile(makeSource(SourceType::Video, 14, "talk", "mp4"));
    SourceItem *picture = holder.addSourceTile(makeSource(SourceType::Picture, 12, "board"), 1);

    // The caption joins name and suffix with a dot, while sourceName gives the bare name. The
    // picture below has no suffix and must not end in a dot.
    QCOMPARE(CustomTextItemTestAccess::fullText(*SourceItemTestAccess::caption(*video)), QStringLiteral("talk.mp4"));
    QCOMPARE(video->sourceName(), QStringLiteral("talk"));
    QCOMPARE(CustomTextItemTestAccess::fullText(*SourceItemTestAccess::caption(*picture)), QStringLiteral("board"));
    QVERIFY(!SourceItemTestAccess::slider(*picture));
    QVERIFY(SourceItemTestAccess::slider(*video));
    QVERIFY(!SourceItemTestAccess::slider(*video)->isVisible());
    QCOMPARE(video->boundingRect(), QRectF(0, 0, 196, 136));

    video->setSelectedState(true);
    QVERIFY(SourceItemTestAccess::slider(*video)->isVisible());
    // The range is set first so that 40 is a valid value. The 0 read after deselecting then proves
    // a reset and not a value that was never taken.
    SourceItemTestAccess::slider(*video)->setRange(0, 100);
    SourceItemTestAccess::slider(*video)->setValue(40);
    video->setSelectedState(false);
    QVERIFY(!SourceItemTestAccess::slider(*video)->isVisible());
    QCOMPARE(SourceItemTestAccess::slider(*video)->value(), 0);
}

// The counters change only with a real change of selection; the mirror's
// sound closes exactly when its kind's counter comes down to 0.
void TestSourceItem::mirrorSelectionCounters()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // The counters belong to a singleton and may hold what an earlier test left, so the exact
    // numbers below need this reset.
    mirrors->setSelectedAirPlayMirrorCount(0);
    mirrors->setSelectedAndroidMirrorCount(0);
    SourceTileFixture holder;
    SourceItem *first = holder.addSourceTile(makeSource(SourceType::AirPlayMirror));
    SourceItem *second = holder.addSourceTile(makeSource(SourceType::AirPlayMirror), 1);
    SourceItem *companion = holder.addSourceTile(makeSource(SourceType::AndroidMirror), 2);
    SourceItem *picture = holder.addSourceTile(makeSource(SourceType::Picture, 5), 3);
    MessageCapture log;
    const QString closing = QStringLiteral("left, closing its sound");

    first->setSelectedState(true);
    // Selecting a selected tile again must not count twice: the two AirPlay tiles give 2, not 3,
    // and the picture counts for neither kind.
    first->setSelectedState(true);
    second->setSelectedState(true);
    companion->setSelectedState(true);
    picture->setSelectedState(true);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), 2);
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), 1);

    first->setSelectedState(false);
    // If the repeated call counted, the counter would already be 0 here and the sound would close
    // while the second mirror is still selected.
    first->setSelectedState(false);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), 1);
    QCOMPARE(log.count(closing), 0);
    second->setSelectedState(false);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), 0);
    QCOMPARE(log.count(closing), 1);

    // The strip removes its selected companion-app source.
    emit BridgeConnector::getInstance()->signalUpdateSourceMirrorSelCnt(QStringLiteral("{another}"));
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), 1);
    // This request takes the companion's counter from 1 to 0 and closes its sound while the tile
    // itself has not been deselected yet. The deselection that follows must therefore leave the
    // counter at 0 instead of taking it to -1.
    emit BridgeConnector::getInstance()->signalUpdateSourceMirrorSelCnt(companion->sourceId());
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), 0);
    QCOMPARE(log.count(closing), 2);
    companion->setSelectedState(false);
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), 0);
    QCOMPARE(log.count(QStringLiteral("Current selected apple item count: 0")), 2);
    // The strip sends the area's stored selection: a tile not selected keeps
    // the counter, which would otherwise go below 0.
    emit BridgeConnector::getInstance()->signalUpdateSourceMirrorSelCnt(companion->sourceId());
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), 0);
    picture->setSelectedState(false);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), 0);
}

void TestSourceItem::multiPageBackToFirstPageOnSelection()
{
    QTemporaryDir folder;
    // Only one page file exists, yet the node reports 5 pages: the count is taken from the record
    // and not from the folder.
    writeTilePicture(folder.filePath(QStringLiteral("Page1.png")));
    SourceData document = makeSource(SourceType::MultiPageDocument, 4);
    document.contentFolder = folder.path();
    document.pageCount = 5;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(document);
    QCOMPARE(SourceItemTestAccess::node(*tile)->pageCount(), 5);

    tile->setCurrentPage(3);
    tile->setSelectedState(true);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 1);
    // The page is moved away from 1 again, so that the return to the first page on deselecting can
    // be told from the one on selecting.
    tile->setCurrentPage(4);
    tile->setSelectedState(false);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 1);
}

// Four tiles in slots 0 to 3; the tile of `from` is dragged by dx and
// dropped. The others give way slot by slot.
void TestSourceItem::dragReorders_data()
{
    QTest::addColumn<int>("from");
    // Has to be a multiple of 10, because the drag loop moves in steps of 10 and stops only when
    // it meets dx exactly.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("to");
    // Indexed by tile, not by slot: the entry at i is the slot where tile i ends up. In {2, 0, 1,
    // 3} the first tile has gone to slot 2 and the next two have each moved one slot left.
    QTest::addColumn<QList<int>>("places");

    QTest::newRow("right one slot") << 0 << 150 << 1 << QList<int>{1, 0, 2, 3};
    QTest::newRow("right two slots") << 0 << 340 << 2 << QList<int>{2, 0, 1, 3};
    QTest::newRow("left one slot") << 3 << -150 << 2 << QList<int>{0, 1, 3, 2};
    QTest::newRow("left two slots") << 3 << -340 << 1 << QList<int>{0, 2, 3, 1};
    // A shift of 60 is too short to change places. The tile goes back to slot 1, and the order
    // signal still comes, with from and to both 1.
    QTest::newRow("short of the centre") << 1 << 60 << 1 << QList<int>{0, 1, 2, 3};
}

void TestSourceItem::dragReorders()
{
    QFETCH(int, from);
    QFETCH(int, dx);
    QFETCH(int, to);
    QFETCH(QList<int>, places);

    SourceTileFixture holder;
    QList<SourceItem *> tiles;
    QStringList ids;
    for (int slot = 0; slot < 4; ++slot) {
        tiles << holder.addSourceTile(makeSource(SourceType::Picture, 5, QStringLiteral("s%1").arg(slot)), slot);
        ids << tiles.last()->sourceId();
    }
    holder.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder.view()));
    // Adding the tiles leaves saves pending. They are written out before the file time is read, so
    // that a later change of that time can only come from the drag.
    holder.store()->flushSaves();
    const QString file = UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/scenarioinfo.ini");
    const QDateTime savedAt = QFileInfo(file).lastModified();

    SourceItem *dragged = tiles.at(from);
    QSignalSpy began(dragged, &SourceItem::signalBeginDrag);
    QSignalSpy ended(dragged, &SourceItem::signalEndDrag);
    QSignalSpy adjusted(dragged, &SourceItem::signalAdjustSourceOrder);
    QSignalSpy reports(BridgeConnector::getInstance(), &BridgeConnector::signalTrackSourceOperation);
    QPointF at = dragged->mapToScene(QPointF(98, 60));
    holder.mouse(QEvent::MouseButtonPress, at);
    const int step = dx > 0 ? 10 : -10;
    for (int moved = 0; moved != dx; moved += step) {
        // The pointer also sinks by 3 with each step, 45 in all for a dx of 150, while the tile
        // must stay at the height of its band: a drag moves it sideways only.
        at += QPointF(step, 3);
        holder.mouse(QEvent::MouseMove, at);
        QCOMPARE(dragged->y(), qreal(SourceItem::kBandTop));
    }
    holder.mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);

    QCOMPARE(began.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(adjusted.count(), 1);
    QCOMPARE(adjusted.first(), QVariantList({from, to}));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(3).toString(), QStringLiteral("Adjust Source Order"));
    QCOMPARE(reports.first().at(2).toString(), QStringLiteral("Image"));
    QStringList order;
    for (int slot = 0; slot < 4; ++slot) {
        QCOMPARE(tiles.at(slot)->pos(), QPointF(places.at(slot) * SourceItem::kTileWidth, SourceItem::kBandTop));
        // Blank entries give the list its full length, so the next loop can assign by index. With
        // places {2, 0, 1, 3} the expected order is the ids of tiles 1, 2, 0 and 3.
        order << QString();
    }
    for (int slot = 0; slot < 4; ++slot)
        order[places.at(slot)] = ids.at(slot);
    QCOMPARE(holder.sourceOrder(), order);
    // A drop on the tile's own slot must not write the scenario file. Flushing first brings out
    // any save the drag might have queued.
    if (from == to) {
        holder.store()->flushSaves();
        QCOMPARE(QFileInfo(file).lastModified(), savedAt);
    }
}

void TestSourceItem::releaseWithinStartDistanceIsAClick()
{
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::Picture, 5));
    holder.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder.view()));
    QSignalSpy began(tile, &SourceItem::signalBeginDrag);
    QSignalSpy selected(tile, &SourceItem::signalSourceSelected);

    const int distance = QApplication::startDragDistance();
    const QPointF at(60, 70);
    holder.mouse(QEvent::MouseButtonPress, at);
    // The move is exactly the start distance, which must not yet count as a drag. The distance is
    // read from the application because it differs between platforms.
    holder.mouse(QEvent::MouseMove, at + QPointF(distance, 0));
    holder.mouse(QEvent::MouseButtonRelease, at + QPointF(distance, 0), Qt::NoButton);
    QCOMPARE(began.count(), 0);
    QCOMPARE(tile->pos(), QPointF(0, SourceItem::kBandTop));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toString(), tile->sourceId());
}

void TestSourceItem::doubleClickOnCaptionStartsRename()
{
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::Video, 7, "lecture", "mov"));
    QSignalSpy editing(tile, &SourceItem::signalBeginEditingName);

    holder.doubleClick(tile->mapToScene(QPointF(60, 60)));
    QCOMPARE(editing.count(), 0);

    // The caption takes the lowest 17 units of the tile, from 119 to 136, so y 126 hits it while
    // the double click at y 60 lands on the picture. The editor is offered the name without its
    // suffix.
    holder.doubleClick(tile->mapToScene(QPointF(60, 126)));
    QCOMPARE(editing.count(), 1);
    QCOMPARE(editing.first().at(0).toRectF(), QRectF(9, 119, 176, 17));
    QCOMPARE(editing.first().at(1).toString(), QStringLiteral("lecture"));
}

OCUVI_TEST_CLASS(TestSourceItem)
#include "tst_sourceitems.moc"
