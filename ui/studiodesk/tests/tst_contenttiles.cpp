// The pictures of a content tile (the first picture by source kind and the
// files present, lost sources and the release of their files, languages,
// slide pages kept as files, a shared window gone, a camera unplugged and
// back, a tile gone while its picture loads) and the page list of a document
// tile.
#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/PageThumbWidget.h"
#include "studiodesk/contentmanager/ContentItemTagWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"

#include "AnnouncedCameras.h"
#include "ContentItemTestAccess.h"
#include "ContentPanelFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "XWindowHelper.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

const QString kSpec = QStringLiteral(":/res/resources/newui/spec/");
// The same key is the source's md5, the folder name built by content() and the key of the file
// record, so a check on any of them speaks of the same content.
const QString kTileKey = QStringLiteral("tile-key");

// Makes the missing parent folders first, because QImage::save does not create them. The format
// follows from the path's suffix, and false means the file was not written.
bool writeContentPicture(const QString &path, const QColor &colour, const QSize &size = QSize(320, 180))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

// Looks the picture up by object name and gives null when there is none. The tests dereference the
// result at once, so renaming the widget breaks them all here.
CustomImageNodeWidget *nodeOf(ContentItemWidget *tile)
{
    return tile->findChild<CustomImageNodeWidget *>(QStringLiteral("thumbNode"));
}

// A picture not yet loaded gives an invalid colour, which equals none of the expected ones, so
// QTRY_COMPARE can poll this until the load is through.
QColor pictureCentre(CustomImageNodeWidget *node)
{
    const QImage picture = node->currentImage();
    return picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
}

// Holds every thread of the application's pool until released, so a load
// started meanwhile waits behind them.
class BlockedPool
{
public:
    // Returns only when one job sits on each thread: with four threads, four jobs each release
    // m_started once and acquire(4) waits for all of them. A load already running delays this
    // until it ends. The jobs use this object's semaphores, so it must outlive them.
    BlockedPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_gate.acquire();
            });
        m_started.acquire(m_threads);
    }
    ~BlockedPool() { release(); }
    // Opens the gate for every blocked job and then waits for the whole pool, which includes the
    // loads queued behind them. When it returns, no job uses the semaphores any more.
    void release()
    {
        m_gate.release(m_threads);
        // With the count at zero, the destructor's call after an explicit release() adds no
        // permits and merely waits for an idle pool.
        m_threads = 0;
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    int m_threads;
    // Counts the jobs that have begun, while m_gate holds them back. Both start at zero, so the
    // constructor and the jobs block until the other side releases.
    QSemaphore m_started;
    QSemaphore m_gate;
};

} // namespace

// Each test row runs between init() and cleanup() with a fixture of its own. A test writes its
// content files first, then opens the store and the host window, then makes the tile, because the
// tile picks its picture by the files it finds.
class TestContentTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPicture_data();
    void firstPicture();
    void pictureLanguage_data();
    void pictureLanguage();
    void slidePageKeptOnce();
    void sharedWindowGone();
    void cameraUnpluggedAndBack();
    void tileGoneWhileItsPictureLoads();

    void pageListHeights_data();
    void pageListHeights();
    void pageListBuiltOnce();
    void pageClicks_data();
    void pageClicks();
    void pageNoticesMoveTheHighlight();
    void pageListScrollsWithoutEcho();

private:
    // The tile's source in the scenario too when inModel, so its page is stored.
    ContentItemWidget *openTile(const SourceData &source, bool inModel = false);
    void openStore(const SourceData &source, bool inModel);
    ContentItemWidget *makeTile(const SourceData &source);
    SourceData documentSource(int pages) const;
    // An empty name gives the folder itself with a slash at the end, which callers chop off before
    // they use it as contentFolder.
    QString content(const QString &name) const
    {
        return m_fixture->cacheDir() + "/channelcontent/" + kTileKey + "/" + name;
    }
    void recordFile(const SourceData &source);

    // Declared before m_host so that it is destroyed after it: the tiles are children of the host
    // and were given a pointer to this fixture's store.
    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
};

void TestContentTiles::initTestCase()
{
    // A failure here keeps Qt Test from running any test function, so the language changes below
    // happen only with an isolated settings store.
    QVERIFY(settingsStoreIsIsolated());
}

void TestContentTiles::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

void TestContentTiles::cleanup()
{
    // The order matters: the tiles go first, then the loads still in the pool finish, then what
    // they posted is delivered, and only then does the fixture with its store and folder go.
    m_host.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    m_fixture.reset();
    // Undoes the change made by pictureLanguage(), since the other tests expect the English
    // placeholders.
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
}

// Writes the scenario before opening it, with the source in channel "a" or with that channel
// empty. It is separate from makeTile() so that firstPicture() can add a file record between the
// two.
void TestContentTiles::openStore(const SourceData &source, bool inModel)
{
    QJsonObject record = ContentPanelFixture::source(source.sourceId, source.type, source.fileType);
    record["pageCount"] = source.pageCount;
    record["currentPage"] = source.currentPage;
    record["contentFolder"] = source.contentFolder;
    const QJsonArray list = inModel ? QJsonArray{record} : QJsonArray{};
    m_fixture->writeScenario(scenario({channel("a", list), channel("bg", {}, {}, 0)}, 0));
    m_fixture->open();
    m_host = std::make_unique<QWidget>();
    m_host->setGeometry(300, 100, 200, 600);
    // A widget counts as visible only when its ancestors are shown, so the isVisible() checks on
    // parts of the tile need the host on screen.
    m_host->show();
}

ContentItemWidget *TestContentTiles::makeTile(const SourceData &source)
{
    // The host owns the tile, so cleanup() deletes it with the host; a test may also delete it
    // earlier, which takes it out of the host's children.
    auto *tile = new ContentItemWidget(kScene, "a", source, &m_fixture->store(), m_host.get());
    // A child made after its parent was shown stays hidden until it is shown itself.
    tile->show();
    return tile;
}

ContentItemWidget *TestContentTiles::openTile(const SourceData &source, bool inModel)
{
    openStore(source, inModel);
    return makeTile(source);
}

// Writes a page and a thumbnail for each page, numbered from 1, and returns a source that points
// at them. With 0 pages it writes nothing and does not even create the folder, so such a caller
// has to make it.
SourceData TestContentTiles::documentSource(int pages) const
{
    SourceData source;
    source.sourceId = QStringLiteral("doc");
    source.type = SourceType::MultiPageDocument;
    source.fileType = SupportedFileType::Pdf;
    source.pageCount = pages;
    source.contentFolder = content(QString());
    source.contentFolder.chop(1);
    source.md5 = kTileKey;
    for (int page = 1; page <= pages; ++page) {
        writeContentPicture(content(QStringLiteral("Page%1.png").arg(page)), Qt::white, QSize(640, 480));
        // The red part tells the thumbnails apart: page 4 gets (80, 100, 200). It stays a valid
        // colour up to page 12, as 20 * 13 = 260 is above 255.
        writeContentPicture(content(QStringLiteral("Thumbnail%1.png").arg(page)), QColor(20 * page, 100, 200));
    }
    return source;
}

// QVERIFY leaves only this function when it fails; the failure is recorded but the calling test
// goes on.
void TestContentTiles::recordFile(const SourceData &source)
{
    UsingFileInfo record;
    record.md5 = kTileKey;
    record.name = QStringLiteral("file");
    // Sources without a path of their own, such as those from documentSource(), are described by
    // their content folder.
    record.description = source.description.isEmpty() ? source.contentFolder : source.description;
    record.fileType = source.fileType;
    record.contentFolder = source.contentFolder;
    QVERIFY(m_fixture->files().addUsingFileInfo(record));
}

// files: "file" the source's own file, "thumb" a converted page and its
// thumbnail, "page" the page alone, "empty" an empty content folder, "none"
// nothing. picture: "own" the source's file, "thumb" the first thumbnail
// file (also when missing), else a placeholder's name.
void TestContentTiles::firstPicture_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("released");
    using F = SupportedFileType::Code;
    QTest::newRow("picture") << 0 << int(F::Picture) << "file" << "own" << false << false;
    QTest::newRow("picture deleted") << 0 << int(F::Picture) << "none" << "image_lost_en.png" << true << true;
    QTest::newRow("animation deleted") << 11 << int(F::AnimatedPicture) << "none" << "image_lost_en.png" << true
                                       << true;
    QTest::newRow("audio") << 4 << int(F::Audio) << "file" << "audio_en.png" << false << false;
    // Lost and released are separate columns because they differ: the lost audio, video and camera
    // rows keep the file record, while the lost pictures and documents give it up.
    QTest::newRow("audio deleted") << 4 << int(F::Audio) << "none" << "audio_lost_en.png" << true << false;
    // Cloud sound and film have no file here either, yet are not lost, unlike the local kinds with
    // the same missing file.
    QTest::newRow("cloud audio") << 4 << int(F::CloudAudio) << "none" << "audio_en.png" << false << false;
    QTest::newRow("cloud video") << 3 << int(F::CloudVideo) << "none" << "video_en.png" << false << false;
    QTest::newRow("video deleted") << 3 << int(F::Video) << "none" << "video_lost_en.png" << true << false;
    QTest::newRow("local camera unlisted") << 1 << 0 << "none" << "camera_lost_en.png" << true << false;
    QTest::newRow("ip camera") << 2 << 0 << "none" << "camera_en.png" << false << false;
    QTest::newRow("window share") << 8 << 0 << "none" << "screen_en.png" << false << false;
    QTest::newRow("mirror") << 9 << 0 << "none" << "air_en.png" << false << false;
    QTest::newRow("word page with thumbnail") << 5 << int(F::WordDocument) << "thumb" << "thumb" << false << false;
    QTest::newRow("word page without thumbnail") << 5 << int(F::WordDocument) << "page" << "word.png" << false
                                                 << false;
    QTest::newRow("word page gone") << 5 << int(F::WordDocument) << "none" << "word_lost.png" << true << true;
    QTest::newRow("one slide") << 5 << int(F::SlideShow) << "none" << "ppt_en.png" << false << false;
    // Slides may wait for their pages: with an empty folder the tile already names Thumbnail1.png,
    // though the file is missing, and is not lost. A pdf with the same empty folder is lost.
    QTest::newRow("slides, empty folder") << 6 << int(F::SlideShow) << "empty" << "thumb" << false << false;
    QTest::newRow("slides, folder gone") << 6 << int(F::CloudSlideShow) << "none" << "ppt_lost_en.png" << true
                                         << true;
    QTest::newRow("pdf, empty folder") << 6 << int(F::Pdf) << "empty" << "pdf_lost.png" << true << true;
    QTest::newRow("pdf pages") << 6 << int(F::CloudPdf) << "thumb" << "thumb" << false << false;
    QTest::newRow("epub without thumbnails") << 6 << int(F::EBook) << "page" << "epub.png" << false << false;
    QTest::newRow("paged pictures, folder gone") << 6 << int(F::CloudPicture) << "none" << "document_lost_en.png"
                                                 << true << true;
}

void TestContentTiles::firstPicture()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(QString, files);
    QFETCH(QString, picture);
    QFETCH(bool, lost);
    QFETCH(bool, released);

    SourceData source;
    source.sourceId = QStringLiteral("s1");
    source.type = type;
    source.fileType = fileType;
    source.md5 = kTileKey;
    source.pageCount = 3;
    // No camera is announced under this name, so a local camera counts as unplugged. For the other
    // kinds the path exists only in the "file" rows.
    source.description = type == SourceType::LocalCamera ? QStringLiteral("synthetic:nowhere") : content("own.png");
    source.contentFolder = content(QString());
    source.contentFolder.chop(1);
    if (files == "file")
        QVERIFY(writeContentPicture(content("own.png"), Qt::red));
    if (files == "thumb")
        QVERIFY(writeContentPicture(content("Thumbnail1.png"), Qt::green));
    if (files == "thumb" || files == "page")
        QVERIFY(writeContentPicture(content("Page1.png"), Qt::white, QSize(600, 800)));
    if (files == "empty")
        QVERIFY(QDir().mkpath(source.contentFolder));
    openStore(source, false);
    recordFile(source);
    ContentItemWidget *tile = makeTile(source);

    const QString expected = picture == "own" ? source.description
                             : picture == "thumb" ? content("Thumbnail1.png")
                                                  : kSpec + picture;
    CustomImageNodeWidget *node = nodeOf(tile);
    // Only the path is polled. The checks after it run once, so they rely on the lost state and
    // the release being settled when the path appears.
    QTRY_COMPARE(node->imagePath(), expected);
    QCOMPARE(tile->isLost(), lost);
    QCOMPARE(m_fixture->files().containsFile(kTileKey), !released);
    // Says most for the "pdf, empty folder" row, where the folder was there before the tile was
    // made; releasing has to remove it.
    if (released)
        QVERIFY(!QFileInfo::exists(source.contentFolder));
    // A placeholder or a file that is there is shown; a missing page stays empty.
    QCOMPARE(node->currentImage().isNull(), !QFileInfo::exists(expected));
    // The signal hands these over by reference. Starting at -1 shows that they were really
    // answered, since even a source without a page size has to write 0 x 0.
    int width = -1;
    int height = -1;
    emit BridgeConnector::getInstance()->signalGetMultiPageDocBaseSize("s1", width, height);
    // The size comes from Page1.png, 600 x 800, and not from the 320 x 180 thumbnail. Slides
    // answer 0 x 0 even with a folder.
    const bool pages = type == SourceType::MultiPageDocument && files != "none" && !lost
                       && fileType != SupportedFileType::SlideShow;
    QCOMPARE(QSize(width, height), pages ? QSize(600, 800) : QSize(0, 0));
}

// Placeholders with text follow the interface language, every language
// without pictures of its own shows the English ones.
void TestContentTiles::pictureLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("zh") << "zh" << "cn";
    QTest::newRow("zh-tw") << "zh-tw" << "cn";
    QTest::newRow("en") << "en" << "en";
    QTest::newRow("fr") << "fr" << "en";
}

void TestContentTiles::pictureLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    // Set before the tile is made, so the first placeholder is already chosen in this language.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    SourceData video;
    video.sourceId = QStringLiteral("v1");
    video.type = SourceType::Video;
    video.fileType = SupportedFileType::Video;
    // This file is never written, so the tile falls to the lost picture: "zh" expects
    // video_lost_cn.png, and "fr" expects video_lost_en.png.
    video.description = content("gone.mp4");
    ContentItemWidget *tile = openTile(video);
    QTRY_COMPARE(nodeOf(tile)->imagePath(), kSpec + "video_lost_" + suffix + ".png");
    QVERIFY(!nodeOf(tile)->currentImage().isNull());
}

// The canvas's picture of a slide page becomes the page's thumbnail file
// once; a second picture of the page changes neither file nor tile.
void TestContentTiles::slidePageKeptOnce()
{
    // Asking for 0 pages leaves the folder without thumbnails; the page count is set afterwards,
    // so the tile has three slides and no picture for any of them.
    SourceData slides = documentSource(0);
    slides.fileType = SupportedFileType::SlideShow;
    slides.pageCount = 3;
    QVERIFY(QDir().mkpath(slides.contentFolder));
    ContentItemWidget *tile = openTile(slides);
    CustomImageNodeWidget *node = nodeOf(tile);
    QTRY_COMPARE(node->imagePath(), content("Thumbnail1.png"));
    QVERIFY(!tile->isLost());

    BridgeConnector *hub = BridgeConnector::getInstance();
    QImage red(1280, 720, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The page index counts from 0 here while the file names count from 1: index 0 becomes
    // Thumbnail1.png and index 1 below becomes Thumbnail2.png.
    emit hub->signalUpdatePPTSourceThumbnail("doc", red, 0);
    // The kept file has a fixed size. Scaling 1280 x 720 in proportion to a width of 162 would
    // give a height of 91, not 99.
    QCOMPARE(QImage(content("Thumbnail1.png")).size(), QSize(162, 99));
    QCOMPARE(pictureCentre(node), QColor(Qt::red));
    QImage blue = red;
    // fill() detaches the shared pixels first, so the red picture is left as it was.
    blue.fill(Qt::blue);
    emit hub->signalUpdatePPTSourceThumbnail("doc", blue, 0);
    QCOMPARE(QImage(content("Thumbnail1.png")).pixelColor(80, 50), QColor(Qt::red));
    QCOMPARE(pictureCentre(node), QColor(Qt::red));

    // Page lists built later read the file; a page arriving afterwards reaches its page tile.
    tile->foldPages(false);
    QCOMPARE(ContentItemTestAccess::pageThumbs(*tile).size(), 3);
    // This page tile reads its file through a load and has to be polled, while the picture sent
    // for page 2 below is there as soon as the signal returns.
    QTRY_COMPARE(pictureCentre(ContentItemTestAccess::pageThumbs(*tile).at(0)->findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))), QColor(Qt::red));
    emit hub->signalUpdatePPTSourceThumbnail("doc", blue, 1);
    QVERIFY(QFileInfo::exists(content("Thumbnail2.png")));
    QCOMPARE(pictureCentre(ContentItemTestAccess::pageThumbs(*tile).at(1)->findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))), QColor(Qt::blue));
    // The tile's own picture stays on the first page when another page arrives.
    QCOMPARE(pictureCentre(node), QColor(Qt::red));
}

// The sharing-lost picture comes only when the window's program has ended.
void TestContentTiles::sharedWindowGone()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    // The window belongs to the helper's program, so quit() below can end that program while the
    // test goes on.
    const quint64 window = helper.open(QStringLiteral("shared"), XWindowHelper::Window());
    QVERIFY(window);
    SourceData share;
    share.sourceId = QStringLiteral("w1");
    share.type = SourceType::SharedWindow;
    share.shareInfo.type = SourceType::SharedWindow;
    share.shareInfo.target.hwnd = window;
    ContentItemWidget *tile = openTile(share);
    CustomImageNodeWidget *node = nodeOf(tile);
    QTRY_COMPARE(node->imagePath(), kSpec + "screen_en.png");

    BridgeConnector *hub = BridgeConnector::getInstance();
    // A notice alone is not enough: while the program still runs, the tile keeps its normal
    // placeholder.
    emit hub->signalUpdateShareWindowSourceThumbnail(window);
    QCOMPARE(node->imagePath(), kSpec + "screen_en.png");
    helper.quit();
    // The program has ended by now, but the notice names another window, so this tile must not
    // react.
    emit hub->signalUpdateShareWindowSourceThumbnail(window + 1);
    QCOMPARE(node->imagePath(), kSpec + "screen_en.png");
    emit hub->signalUpdateShareWindowSourceThumbnail(window);
    QCOMPARE(node->imagePath(), kSpec + "screen_lost_en.png");
    // An ended share changes only the picture; the source itself does not count as lost.
    QVERIFY(!tile->isLost());
}

void TestContentTiles::cameraUnpluggedAndBack()
{
    const QString device = QStringLiteral("synthetic:tile-camera");
    // Announced before the tile is made, as a local camera that is not listed starts out lost.
    AnnouncedCameras cameras({device});
    SourceData camera;
    camera.sourceId = QStringLiteral("c1");
    camera.type = SourceType::LocalCamera;
    camera.description = device;
    ContentItemWidget *tile = openTile(camera);
    CustomImageNodeWidget *node = nodeOf(tile);
    QTRY_COMPARE(node->imagePath(), kSpec + "camera_en.png");
    QVERIFY(!tile->isLost());

    cameras.withdraw(device);
    QTRY_VERIFY(tile->isLost());
    QCOMPARE(node->imagePath(), kSpec + "camera_lost_en.png");
    cameras.announce(device);
    QTRY_VERIFY(!tile->isLost());
    QCOMPARE(node->imagePath(), kSpec + "camera_en.png");
}

// The tile, or one of its page tiles, goes while its picture is still to
// be read: the load asks nothing and hands over nothing.
void TestContentTiles::tileGoneWhileItsPictureLoads()
{
    SourceData doc = documentSource(2);
    ContentItemWidget *kept = openTile(doc);
    // Waits for this tile's own load before the pool is blocked, so that only the loads started
    // inside the block are held back.
    QTRY_VERIFY(!nodeOf(kept)->currentImage().isNull());
    {
        BlockedPool pool;
        delete makeTile(doc);
        kept->foldPages(false);
        const QList<PageThumbWidget *> pages = ContentItemTestAccess::pageThumbs(*kept);
        int asked = 0;
        // A page tile asks for its picture's path through this signal. The direct connection
        // counts in the thread that emits, so even a request made from a pool thread would be
        // seen.
        for (PageThumbWidget *page : pages)
            connect(page, &PageThumbWidget::signalGetPageThumb, page, [&asked](int, QString &) { ++asked; },
                    Qt::DirectConnection);
        QTest::qWait(50);   // the page tiles' loads are queued behind the blocked pool
        // Takes the page tiles with it while their loads still wait in the queue.
        delete kept;
        // Lets the queued loads run to their end without their tiles. The events they posted are
        // delivered next, so a late request or hand-over would happen before the count is checked.
        pool.release();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(asked, 0);
    }
}

void TestContentTiles::pageListHeights_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<bool>("outerBar");
    // A page takes 88 pixels and a gap of 4 separates pages, so n pages need n * 92 - 4: 88, 180
    // and 272. The list stops at 228, so three pages are the first to need the outer bar.
    QTest::newRow("one page") << 1 << 88 << false;
    QTest::newRow("two pages") << 2 << 180 << false;
    QTest::newRow("three pages") << 3 << 228 << true;
}

void TestContentTiles::pageListHeights()
{
    QFETCH(int, pages);
    QFETCH(int, listHeight);
    QFETCH(bool, outerBar);
    ContentItemWidget *tile = openTile(documentSource(pages));
    tile->foldPages(false);
    // Lets the pending layout run; the heights are read only after it.
    QCoreApplication::processEvents();
    QScrollArea *list = tile->findChild<QScrollArea *>(QStringLiteral("contentPageScrollArea"));
    QCOMPARE(list->height(), listHeight);
    QCOMPARE(list->widget()->height(), pages * 92 - 4);
    QVERIFY(!nodeOf(tile)->isVisible());
    QCOMPARE(tile->findChild<QScrollBar *>(QStringLiteral("contentPageScrollBar"))->isVisible(), outerBar);
    if (outerBar) {
        const QRect bar = tile->findChild<QScrollBar *>(QStringLiteral("contentPageScrollBar"))->geometry();
        QCOMPARE(bar.right(), list->geometry().right());
        QCOMPARE(bar.width(), 5);
        // The bar lies over the right edge of the list, so the pages keep the full width.
        QCOMPARE(list->widget()->width(), list->width());
    }
    QCOMPARE(ContentItemTestAccess::pageThumbs(*tile).first()->findChild<QLabel *>(QStringLiteral("pageLabel"))->text(), QStringLiteral("1/%1").arg(pages));
    tile->foldPages(true);
    QVERIFY(nodeOf(tile)->isVisible());
    QVERIFY(!list->isVisible());
}

// Opening, closing and opening again builds the page tiles once; each
// opening and closing is a usage event.
void TestContentTiles::pageListBuiltOnce()
{
    ContentItemWidget *tile = openTile(documentSource(4));
    // The fourth argument of this signal, at(3) below, carries the operation's name.
    QSignalSpy usage(BridgeConnector::getInstance(), &BridgeConnector::signalTrackSourceOperation);
    auto *pagesButton = tile->findChild<QPushButton *>(QStringLiteral("pagesButton"));
    QVERIFY(pagesButton);
    pagesButton->click();
    const QList<PageThumbWidget *> built = ContentItemTestAccess::pageThumbs(*tile);
    QCOMPARE(built.size(), 4);
    pagesButton->click();
    pagesButton->click();
    // Compares pointers, so page tiles that were built anew would fail even if they looked the
    // same.
    QCOMPARE(ContentItemTestAccess::pageThumbs(*tile), built);
    QStringList operations;
    for (const QList<QVariant> &event : qAsConst(usage))
        operations << event.at(3).toString();
    QCOMPARE(operations, QStringList({"Spread Out", "Pack Up", "Spread Out"}));
    QTRY_COMPARE(pictureCentre(built.at(3)->findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))), QColor(80, 100, 200));
}

// A page click on an unselected tile asks the area to select the source at
// that page; on the selected tile it turns the canvas to it. Either way the
// clicked page ends highlighted and kept.
void TestContentTiles::pageClicks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("unselected tile") << false;
    QTest::newRow("selected tile") << true;
}

void TestContentTiles::pageClicks()
{
    QFETCH(bool, selected);
    SourceData doc = documentSource(5);
    doc.currentPage = 3;
    // The source has to be in the scenario here, because the page is read back from the store at
    // the end.
    ContentItemWidget *tile = openTile(doc, true);
    tile->setSelectedState(selected);
    tile->foldPages(false);
    const QList<PageThumbWidget *> pages = ContentItemTestAccess::pageThumbs(*tile);
    // Page 3 is current in both rows, but its highlight shows only while the tile is selected.
    QCOMPARE(pages.at(2)->isSelectedState(), selected);

    QSignalSpy byPage(tile, &ContentItemWidget::signalSelectedSourceByPage);
    QSignalSpy canvas(BridgeConnector::getInstance(), &BridgeConnector::signalPageSelected);
    // Plays the part of the area, which answers the request by selecting the tile. It runs within
    // the click, so the highlight can be checked right after it.
    connect(tile, &ContentItemWidget::signalSelectedSourceByPage, tile, [tile] { tile->setSelectedState(true); });
    // Index 1 is page 2, the number both signals carry.
    QTest::mouseClick(pages.at(1), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));

    QCOMPARE(byPage.count(), selected ? 0 : 1);
    QCOMPARE(canvas.count(), selected ? 1 : 0);
    if (selected)
        QCOMPARE(canvas.first(), (QList<QVariant>{kScene, "a", "doc", 2}));
    else
        QCOMPARE(byPage.first(), (QList<QVariant>{"doc", 2}));
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages.at(i)->isSelectedState(), i == 1);
    QCOMPARE(tile->sourceData().currentPage, 2);
    tile->saveSourceStatus();
    SourceData stored;
    QVERIFY(m_fixture->store().getSourceData(kScene, "a", "doc", stored));
    QCOMPARE(stored.currentPage, 2);
    tile->setSelectedState(false);
    QVERIFY(!pages.at(1)->isSelectedState());
}

// Pages turned elsewhere move the highlight, selected or not; a page the
// document does not have moves nothing and is not kept.
void TestContentTiles::pageNoticesMoveTheHighlight()
{
    SourceData doc = documentSource(5);
    ContentItemWidget *tile = openTile(doc);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Comes before the page list exists, so the tile has to remember page 4 and highlight it when
    // the list is built and the tile selected.
    emit hub->signalNotifyPageSelected(kScene, "a", "doc", 4);
    QCOMPARE(tile->sourceData().currentPage, 4);
    tile->foldPages(false);
    tile->setSelectedState(true);
    const QList<PageThumbWidget *> pages = ContentItemTestAccess::pageThumbs(*tile);
    QVERIFY(pages.at(3)->isSelectedState());

    emit hub->signalNotifyPageSelected(kScene, "a", "doc", 2);
    QVERIFY(pages.at(1)->isSelectedState());
    QVERIFY(!pages.at(3)->isSelectedState());
    // Pages run from 1 to 5, so these two lie just outside at the lower end and beyond the upper
    // one.
    for (int page : {7, 0}) {
        emit hub->signalNotifyPageSelected(kScene, "a", "doc", page);
        QCOMPARE(tile->sourceData().currentPage, 2);
        QVERIFY(pages.at(1)->isSelectedState());
    }
    // The source id alone does not address a tile: the same "doc" in another channel or another
    // scene must leave this one on page 2.
    emit hub->signalNotifyPageSelected(kScene, "b", "doc", 5);
    emit hub->signalNotifyPageSelected("{scene-2}", "a", "doc", 5);
    QCOMPARE(tile->sourceData().currentPage, 2);
}

// The outer bar and the list follow each other once, and each scroll counts
// as a wheel turn for the area.
void TestContentTiles::pageListScrollsWithoutEcho()
{
    ContentItemWidget *tile = openTile(documentSource(6));
    tile->foldPages(false);
    QCoreApplication::processEvents();
    QScrollBar *outer = tile->findChild<QScrollBar *>(QStringLiteral("contentPageScrollBar"));
    QScrollBar *inner = tile->findChild<QScrollArea *>(QStringLiteral("contentPageScrollArea"))->verticalScrollBar();
    // Six pages are 6 * 92 - 4 = 548 pixels high; the check makes sure that the values 60 and 20
    // used below are within reach and not cut off.
    QVERIFY(inner->maximum() > 100);
    QCOMPARE(outer->maximum(), inner->maximum());
    QSignalSpy wheel(tile, &ContentItemWidget::signalWheelOccured);
    QSignalSpy outerMoves(outer, &QScrollBar::valueChanged);
    QSignalSpy innerMoves(inner, &QScrollBar::valueChanged);

    outer->setValue(60);
    QCOMPARE(inner->value(), 60);
    QCOMPARE(wheel.count(), 1);
    inner->setValue(20);
    QCOMPARE(outer->value(), 20);
    QCOMPARE(wheel.count(), 2);
    // Two moves in all, one started at each bar, give two changes on both. A bar that answered its
    // partner with a different value would add to these counts.
    QCOMPARE(outerMoves.count(), 2);
    QCOMPARE(innerMoves.count(), 2);

    // An angle delta of -120 is one notch downwards. It goes to the viewport, where a scroll area
    // receives its wheel events.
    QWheelEvent turn(QPointF(40, 40), tile->findChild<QScrollArea *>(QStringLiteral("contentPageScrollArea"))->mapToGlobal(QPoint(40, 40)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tile->findChild<QScrollArea *>(QStringLiteral("contentPageScrollArea"))->viewport(), &turn);
    QVERIFY(inner->value() > 20);
    // The single notch is expected to raise the count by two, from 2 to 4, unlike a move of either
    // bar, which adds one.
    QCOMPARE(wheel.count(), 4);
}

OCUVI_TEST_CLASS(TestContentTiles)
#include "tst_contenttiles.moc"
