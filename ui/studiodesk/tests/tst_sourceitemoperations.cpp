// What a source tile does with its card, menu, slider and the hub: the menu
// rows by type, pop-up placement at the screen edge, deletion, the slider
// rules, saving the position or page, page thumbnails, renaming and the
// current-source bar's requests.
#include "SourceItemTestAccess.h"
#include "SourceTileFixture.h"

#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "studiodesk/MoreOperationWindow.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "StudioTestHome.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "CustomTextItemTestAccess.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"

#include "TestSuite.h"
#include "XWindowHelper.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Codes = QVector<int>;

// The settings windows' requests with the screen position they carry.
struct SettingsRequests
{
    // Both lambdas capture this and are connected without a context object, so Qt can't drop the
    // connections when this struct goes. The handles are kept for the destructor, and the object
    // must stay at one address while connected.
    explicit SettingsRequests(BridgeConnector *hub)
    {
        camera = QObject::connect(hub, &BridgeConnector::signalShowCameraSourceSetWindow,
                                  [this](QString, QString, QString sourceId, QPoint &pos) {
                                      // The position arrives as a mutable reference; the list
                                      // stores a copy and leaves the sender's point untouched.
                                      positions << pos;
                                      ids << sourceId;
                                  });
        media = QObject::connect(hub, &BridgeConnector::signalShowAVSettingWindow,
                                 [this](QString, QString, QString sourceId, QPoint &pos) {
                                     positions << pos;
                                     // The prefix tells which of the two signals carried the id,
                                     // since both fill one list: a camera request for {x} is
                                     // stored as "{x}", a media request as "av:{x}".
                                     ids << QStringLiteral("av:") + sourceId;
                                 });
    }
    // Without this, a request emitted by a later test would still run the lambdas and append to
    // lists that no longer exist.
    ~SettingsRequests()
    {
        QObject::disconnect(camera);
        QObject::disconnect(media);
    }

    QMetaObject::Connection camera;
    QMetaObject::Connection media;
    // positions and ids grow together, one entry per request in order of arrival, so equal indexes
    // belong to the same request.
    QList<QPoint> positions;
    QStringList ids;
};

// Finds an open menu by walking the application's top-level windows, as the tile hands out no
// pointer to it. Hidden menus are skipped because a closed one stays in that list until it is
// destroyed. Returns null when no menu is visible.
MoreOperationWindow *shownMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<MoreOperationWindow *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// A digest that tells whether a file's bytes changed between two moments. A file that can't be
// opened gives an empty array, while a readable file of zero length still gives a 20-byte digest.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// QSignalSpy is itself a list of argument lists. Returning it by value as that base type gives
// QCOMPARE two operands of the same type, and the copy doesn't grow with later emissions.
QList<QVariantList> spyCalls(const QSignalSpy &spy)
{
    return spy;
}

// A picture of one flat colour, so that a single sampled pixel shows whether it reached the card,
// however it was scaled.
QImage tileFill(Qt::GlobalColor colour)
{
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

// The tests build their own fixture and tile, drive the tile through its slots or through signals
// emitted on the hub, and read the outcome from signal spies, the source store and the test access
// classes. The hub and the settings are shared by the whole process, so what a test changes there
// has to be undone before the next one.
class TestSourceItemOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void menuRowsByType_data();
    void menuRowsByType();
    void popupPlacement_data();
    void popupPlacement();
    void deleteRequests_data();
    void deleteRequests();
    void sliderRules();
    void saveSourceStatus_data();
    void saveSourceStatus();
    void pageThumbnailsWrittenOnce();
    void pageThumbnailsOnlyInsideTheCacheFolder();
    void rename_data();
    void rename();
    void currentSourceBarRequests();
    void pagesStepsAndPlay();
    void coversByType();
    void sharedWindowOfAnEndedProgram();
};

// Runs once before the tests. A failed check here makes Qt Test skip the test functions, so none
// of them writes settings unless the store is isolated.
void TestSourceItemOperations::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    // The language is fixed because sharedWindowOfAnEndedProgram compares the card with the
    // English version of the lost picture.
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
}

// Qt Test calls this after each test function and after each data row, so one row's menu or
// setting can't leak into the next.
void TestSourceItemOperations::cleanup()
{
    SettingsDataManager::Instance()->setEnableAirSettings(false);
    // shownMenu() returns one menu at a time, so the search is repeated until none is visible. The
    // loop ends because closing a menu hides it.
    while (MoreOperationWindow *menu = shownMenu())
        menu->close();
    // Objects released with deleteLater() normally wait for the event loop. Sending their events
    // here destroys them before the next row starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The codes are expected in this order from top to bottom. The mirror setting adds row 27 in front
// for types 9 and 10; types 7 and 8 run with the setting on and still expect 21 alone.
void TestSourceItemOperations::menuRowsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mirrorSettings");
    QTest::addColumn<Codes>("rows");

    QTest::newRow("local camera") << 1 << true << Codes{11, 12};
    QTest::newRow("ip camera") << 2 << true << Codes{19};
    QTest::newRow("video") << 3 << false << Codes{17, 18};
    QTest::newRow("audio") << 4 << false << Codes{17, 18};
    QTest::newRow("picture") << 0 << true << Codes{19};
    QTest::newRow("multi-page document") << 6 << false << Codes{19};
    QTest::newRow("desktop share") << 7 << true << Codes{21};
    QTest::newRow("window share") << 8 << true << Codes{21};
    QTest::newRow("airplay, mirror settings on") << 9 << true << Codes{27, 21};
    QTest::newRow("airplay, mirror settings off") << 9 << false << Codes{21};
    QTest::newRow("companion app, mirror settings on") << 10 << true << Codes{27, 21};
    QTest::newRow("companion app, mirror settings off") << 10 << false << Codes{21};
}

// The rows of the menu the card's more icon opens; its last row deletes the
// source and closes the menu. A tile whose scene has no view opens none.
void TestSourceItemOperations::menuRowsByType()
{
    QFETCH(int, type);
    QFETCH(bool, mirrorSettings);
    QFETCH(Codes, rows);
    // Set before the tile and its menu exist, so the rows are built under the setting that the
    // data row names.
    SettingsDataManager::Instance()->setEnableAirSettings(mirrorSettings);

    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(type, 5));
    tile->slotShowMore();
    // A QPointer turns null when the menu is destroyed, which is what the wait further down looks
    // for; a plain pointer would dangle.
    QPointer<MoreOperationWindow> menu = shownMenu();
    QVERIFY(menu);
    Codes shown;
    for (SingleOperationWidget *row : menu->operations())
        shown << row->operationType();
    QCOMPARE(shown, rows);

    QSignalSpy deletes(tile, &SourceItem::signalDeleteSource);
    // Emits the menu's own signal in place of a mouse click. The last code of each data row is its
    // delete or stop row, for example 12 out of {11, 12}.
    emit menu->signalOperation(rows.last(), -1);
    QCOMPARE(deletes.count(), 1);
    // The delete request is expected at once, but the menu may be destroyed later from the event
    // loop, so this check keeps processing events until the pointer is null or the time runs out.
    QTRY_VERIFY(!menu);

    // A view doesn't own its scene, so the tile survives being detached and its slot can still be
    // called.
    holder.view().setScene(nullptr);
    tile->slotShowMore();
    QVERIFY(!shownMenu());
}

// Two flags give the four combinations: which window is opened, and whether the anchor leaves room
// for it on the right.
void TestSourceItemOperations::popupPlacement_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("atEdge");
    QTest::newRow("menu away from the edge") << true << false;
    QTest::newRow("menu at the right edge") << true << true;
    QTest::newRow("settings away from the edge") << false << false;
    QTest::newRow("settings at the right edge") << false << true;
}

void TestSourceItemOperations::popupPlacement()
{
    QFETCH(bool, menu);
    QFETCH(bool, atEdge);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // At the edge the anchor leaves about 20 pixels to its right. With an available area from x =
    // 0 to 1919, it sits at 1899, and a window wider than that remainder has to open to the left.
    // The other anchor lies 100 pixels in from the left side.
    const QPoint anchor(atEdge ? available.right() - 20 : available.left() + 100, available.top() + 100);
    SourceTileFixture holder;
    holder.answerGlobal(anchor);
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::LocalCamera));
    QList<QPointF> asked;
    // A second listener on the mapping signal. It records the item position being asked for and
    // leaves the answer parameter alone, so the fixture's answer stands.
    connect(tile, &SourceItem::signalMapItemToGlobal, this, [&asked](QPointF pos, QPoint &) { asked << pos; });

    if (menu) {
        tile->slotShowMore();
        MoreOperationWindow *window = shownMenu();
        QVERIFY(window);
        // At the edge the menu is shifted left by its own width, so that it ends where it would
        // otherwise begin: an anchor at 1899 and a width of 150 give x = 1749. The y coordinate
        // stays the same in both cases.
        QCOMPARE(window->pos(), QPoint(atEdge ? anchor.x() - window->width() : anchor.x(), anchor.y()));
    } else {
        SettingsRequests requests(BridgeConnector::getInstance());
        tile->slotClickOperation(SingleOperationWidget::CameraSettings);
        // No settings window is opened here, just the request for one, so the shift is worked out
        // from the tile's width constant and not from a real window.
        const int x = atEdge ? anchor.x() - SourceItem::kSettingsWindowWidth : anchor.x();
        QCOMPARE(requests.positions, QList<QPoint>{QPoint(x, anchor.y())});
        QCOMPARE(requests.ids, QStringList{tile->sourceId()});
    }
    // Menu and settings share one anchor: the position of the card's top right icon, mapped
    // exactly once per opening.
    QCOMPARE(asked, QList<QPointF>{SourceItemTestAccess::node(*tile)->topRightIconPos()});
}

// Every way of deleting asks the holder to delete, reported by kind.
void TestSourceItemOperations::deleteRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    // The menu code to trigger; -1 means that the delete icon's slot is called instead.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("word");

    QTest::newRow("local camera") << 1 << 0 << 12 << "Camera";
    QTest::newRow("ip camera") << 2 << 0 << 19 << "Camera";
    QTest::newRow("video") << 3 << 7 << 18 << "Video";
    QTest::newRow("audio") << 4 << 6 << 18 << "Audio";
    // For type 0 the reported word depends on the file type: 5 gives "Image", while 0, two rows
    // further down, gives an empty word and the source is still deleted.
    QTest::newRow("picture") << 0 << 5 << 19 << "Image";
    QTest::newRow("pdf") << 6 << 4 << 19 << "PDF";
    QTest::newRow("unknown file kind") << 0 << 0 << 19 << "";
    QTest::newRow("stop sharing a desktop") << 7 << 0 << 21 << "desktop";
    QTest::newRow("stop sharing a window") << 8 << 0 << 21 << "app";
    QTest::newRow("stop mirroring") << 9 << 0 << 21 << "screenmirror";
    QTest::newRow("delete icon") << 5 << 1 << -1 << "PPT";
}

void TestSourceItemOperations::deleteRequests()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(int, code);
    QFETCH(QString, word);

    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(type, fileType));
    QSignalSpy deletes(tile, &SourceItem::signalDeleteSource);
    QSignalSpy reports(BridgeConnector::getInstance(), &BridgeConnector::signalTrackSourceOperation);
    if (code < 0)
        tile->slotDeleteItem();
    else
        tile->slotClickOperation(code);

    QCOMPARE(deletes.count(), 1);
    QCOMPARE(deletes.first().at(0).toString(), tile->sourceId());
    QCOMPARE(reports.count(), 1);
    // The report carries scene, channel, kind word, action and an empty last field. The action
    // reads "Delete Source" for the stop-sharing rows too.
    QCOMPARE(reports.first(), QVariantList({holder.sceneId(), holder.channelId(), word,
                                            QStringLiteral("Delete Source"), QString()}));
}

// One tile goes through a fixed sequence of states: unselected, selected, held, released, paused,
// playing, stopped. The steps build on the slider value and play state left by the ones before, so
// their order matters.
void TestSourceItemOperations::sliderRules()
{
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::Video, 7, "clip", "mp4"));
    CustomSliderItem *slider = SourceItemTestAccess::slider(*tile);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy seeks(hub, &BridgeConnector::signalMediaSliderMoved);
    const QString id = tile->sourceId();

    // Not selected: the slider shows the start and seeks nothing.
    emit hub->signalUpdateMediaDuration(id, 10000);
    // The duration becomes the slider's maximum even while the tile is unselected.
    QCOMPARE(slider->maximum(), 10000);
    // A value other than 0 is set first, so that the 0 read after the move shows a reset and not
    // just the initial state.
    slider->setValue(300);
    tile->slotSliderMoved(500);
    QCOMPARE(slider->value(), 0);
    slider->setValue(300);
    tile->slotSliderClickValue(500);
    QCOMPARE(slider->value(), 0);
    emit hub->signalUpdateMediaSliderValue(id, 700);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(seeks.count(), 0);

    tile->setSelectedState(true);
    // A duration of 0 and a duration meant for another source both leave the maximum at 10000.
    emit hub->signalUpdateMediaDuration(id, 0);
    emit hub->signalUpdateMediaDuration(QStringLiteral("{other}"), 5);
    QCOMPARE(slider->maximum(), 10000);
    emit hub->signalUpdateMediaSliderValue(id, 4000);
    QCOMPARE(slider->value(), 4000);
    emit hub->signalUpdateMediaSliderValue(QStringLiteral("{other}"), 100);
    emit hub->signalUpdateMediaSliderValue(id, -50);
    QCOMPARE(slider->value(), 0);
    // Reported positions are limited to the slider's range: -50 became 0 above, and 12000 becomes
    // 10000 here.
    emit hub->signalUpdateMediaSliderValue(id, 12000);
    QCOMPARE(slider->value(), 10000);

    // A held slider follows the hand, not the player.
    tile->slotSliderPressed();
    // While the slider is pressed, the report of 2000 is dropped and the value stays at 10000; the
    // hand's move to 6000 is taken.
    emit hub->signalUpdateMediaSliderValue(id, 2000);
    QCOMPARE(slider->value(), 10000);
    tile->slotSliderMoved(6000);
    QCOMPARE(slider->value(), 6000);
    tile->slotSliderReleased();
    // After the release a move no longer counts, so 6500 changes neither the slider nor the seeks.
    tile->slotSliderMoved(6500);
    QCOMPARE(slider->value(), 6000);
    // The whole drag results in a single seek, to the 6000 where the slider was let go.
    QCOMPARE(seeks.count(), 1);
    // Taking the entry out empties the spy, so the comparison after the two clicks sees just those
    // clicks.
    QCOMPARE(seeks.takeFirst(), QVariantList({id, 6000}));

    // A click on the groove moves a paused source's slider at once; a
    // playing one's follows its next position report.
    tile->setPlayState(false);
    tile->slotSliderClickValue(3000);
    QCOMPARE(slider->value(), 3000);
    tile->setPlayState(true);
    tile->slotSliderClickValue(8000);
    QCOMPARE(slider->value(), 3000);
    // Both clicks seek, whether or not the slider moved at once: 3000 while paused and 8000 while
    // playing.
    QCOMPARE(spyCalls(seeks), (QList<QVariantList>{{id, 3000}, {id, 8000}}));

    // Created after the setPlayState() calls above, so that the count covers the stop alone.
    QSignalSpy states(hub, &BridgeConnector::signalUpdateTargetAVSourceState);
    emit hub->signalMediaStopped(QStringLiteral("{other}"));
    QVERIFY(tile->isPlaying());
    emit hub->signalMediaStopped(id);
    QVERIFY(!tile->isPlaying());
    // A stop moves the slider to its end, from 3000 to the maximum of 10000, and the tile
    // announces that it is no longer playing. The stop of another source just before changed
    // nothing.
    QCOMPARE(slider->value(), 10000);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first(), QVariantList({id, false}));
}

// The position saved before another tile is selected: 0 near the end, none
// when negative; a multi-page document saves its page.
void TestSourceItemOperations::saveSourceStatus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("storedPosition");
    QTest::addColumn<int>("storedPage");

    // With 10000 in total, 8999 leaves 1001 and is kept. The next row's 9000 leaves exactly 1000,
    // which already counts as the end and is stored as 0.
    QTest::newRow("video midway") << 3 << 10000 << 8999 << qint64(8999) << 1;
    QTest::newRow("video 1000 before the end") << 3 << 10000 << 9000 << qint64(0) << 1;
    QTest::newRow("audio at the end") << 4 << 10000 << 10000 << qint64(0) << 1;
    QTest::newRow("no duration yet") << 3 << 0 << 0 << qint64(0) << 1;
    // 777 is the position the source starts with, so finding it again means that no position was
    // saved; a saved 0 would look different.
    QTest::newRow("negative position") << 3 << 10000 << -5 << qint64(777) << 1;
    QTest::newRow("multi-page document") << 6 << 0 << 0 << qint64(777) << 3;
    QTest::newRow("picture") << 0 << 0 << 0 << qint64(777) << 1;
}

// Gives the tile a slider position and a page, has it save, then reads the source back from the
// store and not from the tile.
void TestSourceItemOperations::saveSourceStatus()
{
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(int, position);
    QFETCH(qint64, storedPosition);
    QFETCH(int, storedPage);

    QTemporaryDir folder;
    QImage(10, 10, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("Page1.png")));
    SourceData source = makeSource(type, 4);
    source.contentFolder = folder.path();
    source.pageCount = 5;
    source.mediaPosition = 777;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(source);
    tile->setSelectedState(true);
    // Documents and pictures have no slider, so the access function returns null and the row's
    // duration and position go unused.
    if (SourceItemTestAccess::slider(*tile)) {
        SourceItemTestAccess::slider(*tile)->setRange(0, duration);
        SourceItemTestAccess::slider(*tile)->setValue(position);
    }
    // The page is set for every type, yet just the document is expected to store 3; the other rows
    // keep page 1.
    tile->setCurrentPage(3);
    tile->saveSourceStatus();

    SourceData stored;
    QVERIFY(holder.store()->getSourceData(holder.sceneId(), holder.channelId(), tile->sourceId(), stored));
    QCOMPARE(stored.mediaPosition, storedPosition);
    QCOMPARE(stored.currentPage, storedPage);
}

// Each page's thumbnail is written once into the content folder; the first
// becomes the card's picture.
void TestSourceItemOperations::pageThumbnailsWrittenOnce()
{
    // The folder has to lie inside the user's cache folder, since the tile refuses to write
    // thumbnails elsewhere. The fresh UUID ensures that no thumbnail is there beforehand.
    const QString folder = UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/channelcontent/")
                           + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QImage(20, 20, QImage::Format_RGB32).save(folder + QStringLiteral("/Page1.png")));
    SourceData document = makeSource(SourceType::MultiPageDocument, 4);
    document.contentFolder = folder;
    document.pageCount = 3;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(document);
    const QString placeholder = SourceItemTestAccess::node(*tile)->imagePath();
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy written(hub, &BridgeConnector::signalUpdatePPTPageThumbnail);
    const QString id = tile->sourceId();

    QImage second = tileFill(Qt::red);
    // The signal counts pages from 0 and the files count from 1: index 1 is written as
    // Thumbnail2.png. As it isn't the first page, the card keeps its placeholder.
    emit hub->signalUpdatePPTSourceThumbnail(id, second, 1);
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), placeholder);
    QImage first = tileFill(Qt::green);
    emit hub->signalUpdatePPTSourceThumbnail(id, first, 0);
    const QString firstPath = folder + QStringLiteral("/Thumbnail1.png");
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), firstPath);
    // Each written file is announced with its zero-based index, in the order of writing and not of
    // the pages.
    QCOMPARE(spyCalls(written), (QList<QVariantList>{{id, 1}, {id, 0}}));
    const QByteArray firstBytes = fileHash(firstPath);

    // A different colour for a page that already has its file: if it were written again, the hash
    // of Thumbnail1.png would change.
    QImage again = tileFill(Qt::blue);
    emit hub->signalUpdatePPTSourceThumbnail(id, again, 0);
    // Index -1 would give Thumbnail0.png, and index 2, sent for another source, would give
    // Thumbnail3.png. Neither file may appear.
    emit hub->signalUpdatePPTSourceThumbnail(id, again, -1);
    emit hub->signalUpdatePPTSourceThumbnail(QStringLiteral("{other}"), again, 2);
    QCOMPARE(written.count(), 2);
    QCOMPARE(fileHash(firstPath), firstBytes);
    QVERIFY(QFile::exists(folder + QStringLiteral("/Thumbnail2.png")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Thumbnail3.png")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Thumbnail0.png")));
    // This folder sits in the cache and not in a QTemporaryDir, so nothing else removes it at the
    // end of the test.
    QVERIFY(QDir(folder).removeRecursively());
}

void TestSourceItemOperations::pageThumbnailsOnlyInsideTheCacheFolder()
{
    // A temporary directory outside the user's cache folder; apart from that, the document is set
    // up like the one in the test before.
    QTemporaryDir folder;
    QVERIFY(QImage(20, 20, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("Page1.png"))));
    SourceData document = makeSource(SourceType::MultiPageDocument, 4);
    document.contentFolder = folder.path();
    document.pageCount = 1;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(document);
    QSignalSpy written(BridgeConnector::getInstance(), &BridgeConnector::signalUpdatePPTPageThumbnail);
    // Capturing starts after the tile is built, so the single message counted below belongs to the
    // one thumbnail request.
    MessageCapture log;

    QImage page = tileFill(Qt::green);
    emit BridgeConnector::getInstance()->signalUpdatePPTSourceThumbnail(tile->sourceId(), page, 0);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Thumbnail1.png"))));
    // A refused thumbnail isn't announced either, so listeners aren't sent to a file that doesn't
    // exist.
    QCOMPARE(written.count(), 0);
    QCOMPARE(log.count(QStringLiteral("no page thumbnail written outside the user cache folder")), 1);
}

// The source starts as "Talk". An empty shown column means that nothing changes: the caption stays
// and no signal is sent.
void TestSourceItemOperations::rename_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    // Outer blanks are trimmed before comparing, so "  Talk " equals the old name. The comparison
    // is case-sensitive, which makes "talk" a real renaming further down.
    QTest::newRow("same name") << "mp4" << "  Talk " << "Talk" << "";
    QTest::newRow("blanks") << "mp4" << "   " << "Talk" << "";
    QTest::newRow("empty") << "mp4" << "" << "Talk" << "";
    QTest::newRow("other letter case") << "mp4" << "talk" << "talk" << "talk.mp4";
    // The store keeps the trimmed name "Keynote 2", while the caption adds the extension: "Keynote
    // 2.mp4". With an empty extension, as in the next row, no dot is added.
    QTest::newRow("new name with extension") << "mp4" << " Keynote 2 " << "Keynote 2" << "Keynote 2.mp4";
    QTest::newRow("new name without extension") << "" << "Board" << "Board" << "Board";
}

void TestSourceItemOperations::rename()
{
    QFETCH(QString, ext);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, shown);

    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(makeSource(SourceType::Video, 7, "Talk", ext));
    // Read before the renaming, because the rows without a change compare the caption with this
    // text.
    const QString before = CustomTextItemTestAccess::fullText(*SourceItemTestAccess::caption(*tile));
    QSignalSpy named(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateTargetSourceName);
    tile->applyEditedName(typed);

    SourceData stored;
    QVERIFY(holder.store()->getSourceData(holder.sceneId(), holder.channelId(), tile->sourceId(), stored));
    QCOMPARE(stored.name, name);
    QCOMPARE(tile->sourceName(), name);
    QCOMPARE(CustomTextItemTestAccess::fullText(*SourceItemTestAccess::caption(*tile)), shown.isEmpty() ? before : shown);
    // One signal per real renaming, none otherwise. It carries the caption with its extension, not
    // the bare name that goes into the store.
    QCOMPARE(named.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(named.first(), QVariantList({tile->sourceId(), shown}));
}

// The current-source bar's four requests act only on the tile they name.
void TestSourceItemOperations::currentSourceBarRequests()
{
    QTemporaryDir folder;
    QImage(20, 20, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("Page1.png")));
    SourceData document = makeSource(SourceType::MultiPageDocument, 4);
    document.contentFolder = folder.path();
    document.pageCount = 4;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(document);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy pages(hub, &BridgeConnector::signalPageSelected);
    QSignalSpy plays(hub, &BridgeConnector::signalPauseOrPlay);
    SettingsRequests settings(hub);

    const QString other = QStringLiteral("{other}");
    // The four requests first go out with a foreign id. The page must stay at 1, and the summed
    // counts must be 0, meaning that neither a page, a play nor a settings request got through.
    emit hub->signalTargetSourceNextOperation(other);
    emit hub->signalTargetSourcePreOperation(other);
    emit hub->signalTargetSourcePlayOrPause(other, true);
    emit hub->signalTargetSourceOpenSettings(other);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 1);
    QCOMPARE(pages.count() + plays.count() + settings.ids.size(), 0);

    const QString id = tile->sourceId();
    // Next, next, previous moves the page from 1 to 2, 3 and back to 2. The four pages leave room
    // for this, and each step reports its selection, hence three signals.
    emit hub->signalTargetSourceNextOperation(id);
    emit hub->signalTargetSourceNextOperation(id);
    emit hub->signalTargetSourcePreOperation(id);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 2);
    QCOMPARE(pages.count(), 3);
    QCOMPARE(pages.last(), QVariantList({holder.sceneId(), holder.channelId(), id, 2}));
    emit hub->signalTargetSourcePlayOrPause(id, true);
    QCOMPARE(plays.count(), 1);
    QCOMPARE(plays.first(), QVariantList({id, true}));
    emit hub->signalTargetSourceOpenSettings(id);
    // The id comes without the "av:" prefix, so a document's settings are requested through the
    // camera signal and not the media one.
    QCOMPARE(settings.ids, QStringList{id});
}

// The same key acts by type: Enter spreads out a document's pages but plays or pauses a video. The
// tracking reports are collected along the way and compared at the end.
void TestSourceItemOperations::pagesStepsAndPlay()
{
    QTemporaryDir folder;
    QImage(20, 20, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("Page1.png")));
    SourceData slides = makeSource(SourceType::MultiPageDocument, 1);
    slides.contentFolder = folder.path();
    SourceTileFixture holder;
    SourceItem *show = holder.addSourceTile(slides);
    SourceItem *video = holder.addSourceTile(makeSource(SourceType::Video, 7), 1);
    SourceItem *picture = holder.addSourceTile(makeSource(SourceType::Picture, 5), 2);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy spread(hub, &BridgeConnector::signalShowPages);
    QSignalSpy next(hub, &BridgeConnector::signalPptNextStep);
    QSignalSpy plays(hub, &BridgeConnector::signalPauseOrPlay);
    QSignalSpy reports(hub, &BridgeConnector::signalTrackSourceOperation);
    SettingsRequests settings(hub);

    show->responseToEnterKey();
    QCOMPARE(spread.count(), 1);
    QCOMPARE(spread.first(), QVariantList({holder.sceneId(), holder.channelId(), show->sourceId(), 1}));
    show->doNextStep();
    QCOMPARE(next.count(), 1);
    video->responseToEnterKey();
    // Enter merely asks for playback; the tile's state changes when setPlayState() is called, as
    // done here. The second Enter then asks for a pause, and the tile still counts as playing
    // because nothing has confirmed it.
    video->setPlayState(true);
    video->responseToEnterKey();
    QCOMPARE(spyCalls(plays), (QList<QVariantList>{{video->sourceId(), true}, {video->sourceId(), false}}));
    QVERIFY(video->isPlaying());
    QStringList words;
    // Fields 2 and 3 of a report are the kind word and the action, joined here as in "Video:Play".
    for (const QVariantList &report : qAsConst(reports))
        words << report.at(2).toString() + ':' + report.at(3).toString();
    QCOMPARE(words.mid(0, 2), (QStringList{"PPT:Spread Out", "PPT:Next Page"}));
    QCOMPARE(words.mid(2), (QStringList{"Video:Play", "Video:Pause"}));

    video->slotShowSettings();
    MessageCapture log;
    // A picture has no settings window. The two calls together log one message and add no request,
    // so the video's request stays the only entry.
    picture->showCameraSettingsWindow();
    picture->slotShowSettings();
    QCOMPARE(log.count(QStringLiteral("there must be something wrong")), 1);
    QCOMPARE(settings.ids, QStringList{"av:" + video->sourceId()});
}

void TestSourceItemOperations::coversByType()
{
    SourceTileFixture holder;
    SourceItem *video = holder.addSourceTile(makeSource(SourceType::Video, 7));
    SourceItem *picture = holder.addSourceTile(makeSource(SourceType::Picture, 5), 1);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Kept for comparison, because a picture's card must ignore covers sent by the hub, even under
    // its own id.
    const QImage pictureBefore = SourceItemTestAccess::node(*picture)->currentImage();

    QImage cover = tileFill(Qt::green);
    emit hub->signalUpdateSourceThumbnail(picture->sourceId(), cover);
    emit hub->signalUpdateSourceThumbnail(QStringLiteral("{other}"), cover);
    QCOMPARE(SourceItemTestAccess::node(*picture)->currentImage(), pictureBefore);
    // So far the covers were addressed to the picture and to an unknown source, so the video's
    // card can't be green yet. It turns green once its own id is used.
    QVERIFY(SourceItemTestAccess::node(*video)->currentImage().pixelColor(88, 49) != QColor(Qt::green));
    emit hub->signalUpdateSourceThumbnail(video->sourceId(), cover);
    QCOMPARE(SourceItemTestAccess::node(*video)->currentImage().pixelColor(88, 49), QColor(Qt::green));
}

// A thumbnail request for a shared window whose program has ended turns the
// card into the sharing-lost picture; while the program runs nothing changes.
void TestSourceItemOperations::sharedWindowOfAnEndedProgram()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    // The helper opens a real window, so its handle goes out of use when the helper quits, as a
    // shared program's would.
    const quint64 window = helper.open(QStringLiteral("shared"), XWindowHelper::Window());
    QVERIFY(window);
    SourceData share = makeSource(SourceType::SharedWindow);
    share.shareInfo.type = SourceType::SharedWindow;
    share.shareInfo.target.hwnd = window;
    SourceTileFixture holder;
    SourceItem *tile = holder.addSourceTile(share);
    const QString placeholder = SourceItemTestAccess::node(*tile)->imagePath();
    BridgeConnector *hub = BridgeConnector::getInstance();
    QImage cover = tileFill(Qt::green);
    // The card gets a live picture first, so that a later change to the lost picture can be told
    // from a card that was left alone.
    emit hub->signalUpdateSourceThumbnail(tile->sourceId(), cover);
    const QImage live = SourceItemTestAccess::node(*tile)->currentImage();

    emit hub->signalUpdateShareWindowSourceThumbnail(window);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentImage(), live);
    helper.quit();
    // The program has ended, but this handle isn't the one the tile shares, so the card must keep
    // its picture.
    emit hub->signalUpdateShareWindowSourceThumbnail(window + 1);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentImage(), live);

    emit hub->signalUpdateShareWindowSourceThumbnail(window);
    const QImage gone = SourceItemTestAccess::node(*tile)->currentImage();
    const QString lostPicture = QStringLiteral(":/surface/resources/surface/channel/screensharing_lost_en.png");
    const QColor lostBackground = QImage(lostPicture).pixelColor(2, 2);
    // name() compares the colours as #rrggbb text, leaving out alpha and QColor's internal format.
    // The card is sampled near its top, where the lost picture's background is expected.
    QCOMPARE(gone.pixelColor(88, 4).name(), lostBackground.name());
    // Once the lost picture is shown, a late cover may not replace it.
    emit hub->signalUpdateSourceThumbnail(tile->sourceId(), cover);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentImage(), gone);
    // The change affects just the picture on display: the tile isn't marked as lost, and the
    // card's image path is still the placeholder's.
    QVERIFY(!tile->isLost());
    QCOMPARE(SourceItemTestAccess::node(*tile)->imagePath(), placeholder);
}

OCUVI_TEST_CLASS(TestSourceItemOperations)
#include "tst_sourceitemoperations.moc"
