// What the canvas, the tiles, the content panel and the studio page send
// each other over the hub arrives: each wire is driven by its real sender
// (a playing video, a tile's buttons, a slide step, a reorder in the panel,
// the clip page, the studio's way out) and checked at its real receiver.
#include "ChannelItemTestAccess.h"
#include "LoggedSlides.h"
#include "SceneAreaTestAccess.h"
#include "MediaClips.h"
#include "RecordControllerFixture.h"
#include "RecordPageFixture.h"
#include "MessageCapture.h"
#include "PictureChecks.h"
#include "SceneShowFixture.h"
#include "SourceItemTestAccess.h"
#include "SourceTileFixture.h"
#include "StudioTestHome.h"
#include "WebEngineTestSetup.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "QueuedSignalSpy.h"
#include "studiodesk/RecordClipUI.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "studiodesk/studiopage/StudioLeave.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/PPTWebview.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "capture/CSSCaptureType.h"

#include <QGraphicsScene>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Slide shows run a web view.
const bool kHubWiresWebEngineReady = prepareWebEngineForTests();
// An upper limit in milliseconds, not a pause: the waiting checks go on as soon as their condition
// holds.
const int kHubWiresWaitMs = 20000;

// Takes the fixture's picture channel and turns its one source into a video. Both the type and the
// file type are set, so that they agree.
ChannelData videoChannel(const QString &path, int index)
{
    ChannelData channel = SceneShowFixture::pictureChannel(path, index);
    channel.sources[0].type = SourceType::Video;
    channel.sources[0].fileType = SupportedFileType::Video;
    return channel;
}

// Reads the store anew on each call, so a canvas built from the result starts with whatever was
// saved in the meantime, such as a play position.
SceneData storedScene(const QString &sceneId)
{
    SceneData scene;
    EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
    return scene;
}

// Null while the view has no canvas yet, which lets the waiting checks call it early.
vyoGraphicsRectItem *itemOf(const CSceneShowItemWidget &view, const QString &channelId)
{
    return view.canvas() ? view.canvas()->findChannelItemById(channelId) : nullptr;
}

// Gives null if the area is absent or its current source is not a media player. A non-null result
// therefore shows that the canvas built a player for the channel.
CMediaType *channelMedia(const CSceneShowItemWidget &view, const QString &channelId)
{
    vyoGraphicsRectItem *item = itemOf(view, channelId);
    return item ? qobject_cast<CMediaType *>(item->currentSource().data()) : nullptr;
}

// A strip tile of the channel's current source, selected as a strip selects
// it, so its slider follows the player.
SourceItem *selectedStripTile(QGraphicsScene &strip, const QString &sceneId, const ChannelData &channel)
{
    auto *tile = new SourceItem(sceneId, channel.channelId, channel.sourceSel);
    // The scene takes ownership of the tile and deletes it, so callers keep only a plain pointer
    // that is valid as long as the strip.
    strip.addItem(tile);
    tile->setSelectedState(true);
    return tile;
}

// A null image means that the tile has no picture node or no picture yet; the tests wait for it to
// become non-null before they take a copy for comparison.
QImage tilePicture(const ContentItemWidget &tile)
{
    const auto *node = tile.findChild<CustomImageNodeWidget *>(QStringLiteral("thumbNode"));
    return node ? node->currentImage() : QImage();
}

// The channel ids of a canvas, front first.
QStringList stacking(const CSceneShowItemWidget &view)
{
    QStringList ids;
    // Descending order lists the topmost item first. Items of other kinds on the canvas fail the
    // cast and are left out. The view must already have a canvas.
    for (QGraphicsItem *item : view.canvas()->items(Qt::DescendingOrder)) {
        if (const auto *channel = qgraphicsitem_cast<vyoGraphicsRectItem *>(item))
            ids << channel->getChannelID();
    }
    return ids;
}

} // namespace

class TestHubWires : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void playingVideoReachesItsTiles();
    void mediaResumesAfterTheStudioLeft_data();
    void mediaResumesAfterTheStudioLeft();
    void tileRequestsReachThePlayer();
    void slideStepsReachTheSlideShow();
    void slideStepOfAGoneAreaIsIgnored();
    void slidePageReachesItsTile();
    void sharedScreenCapturesInASession();
    void panelOrderRestacksTheCanvas();
    void orderForAnUnknownSceneIsIgnored();
    void recordingFollowsTheSceneOnScreen();

private:
    QString clip(const QString &name) const { return m_folder.filePath(name); }

    // Holds the clips that initTestCase() writes once for the tests to share; it lasts as long as
    // the test object.
    QTemporaryDir m_folder;
};

void TestHubWires::initTestCase()
{
    // The tests change settings and scenes, so they stop here unless the store is one of their
    // own.
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(kHubWiresWebEngineReady);
    // The 2 second clip is short enough to be played to its end. The 30 second ones are long
    // enough that a seek, a pause or a stop still falls inside them.
    QVERIFY(MediaClips::writeColourVideo(clip(QStringLiteral("red.mp4")), QStringLiteral("red"), 2));
    QVERIFY(MediaClips::writeColourVideo(clip(QStringLiteral("long.mp4")), QStringLiteral("red"), 30));
    QVERIFY(MediaClips::writeTone(clip(QStringLiteral("tone.m4a")), 30));
}

void TestHubWires::cleanup()
{
    // The flag is global and one test turns it on. Clearing it here also covers a test that ended
    // early on a failed check.
    setCurrentSceneAutoRecordActive(false);
}

// The channel's first picture and its play position reach the area tile and
// the strip tile of that source, its end reaches the strip tile; a tile of
// another scene keeps its picture.
void TestHubWires::playingVideoReachesItsTiles()
{
    SceneShowFixture fixture;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const ChannelData video = videoChannel(clip(QStringLiteral("red.mp4")), 0);
    const QString sceneId = fixture.addScene({video});
    const ChannelData picture = SceneShowFixture::pictureChannel(fixture.picture("blue.png", Qt::blue), 0);
    const QString otherScene = fixture.addScene({picture});

    // One tile for the playing video and one for a picture in another scene, which serves as the
    // control.
    ContentItemWidget tile(sceneId, video.channelId, video.sources.first(), store, nullptr);
    ContentItemWidget otherTile(otherScene, picture.channelId, picture.sources.first(), store, nullptr);
    // First pictures come from the thread pool.
    QTRY_VERIFY(!tilePicture(tile).isNull() && !tilePicture(otherTile).isNull());
    // Copies taken before anything plays: the first to notice when a video frame arrives, the
    // second to prove that the other tile was left alone.
    const QImage placeholder = tilePicture(tile);
    const QImage otherBefore = tilePicture(otherTile);
    QGraphicsScene strip;
    SourceItem *stripTile = selectedStripTile(strip, sceneId, video);

    CSceneShowItemWidget view;
    // Building the canvas starts the player; from here on the hub carries its frames and positions
    // to the tiles.
    view.createScene_new(storedScene(sceneId));
    QVERIFY(channelMedia(view, video.channelId));

    QTRY_VERIFY_WITH_TIMEOUT(tilePicture(tile) != placeholder, kHubWiresWaitMs);
    const QImage shown = tilePicture(tile);
    // The clip is red throughout, so a red centre shows that a frame of it arrived and not merely
    // another placeholder.
    QVERIFY(isRedAt(shown, shown.rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(SourceItemTestAccess::slider(*stripTile)->value() > 0, kHubWiresWaitMs);
    // The slider counts in milliseconds, so a 2 second clip should give about 2000; 1500 leaves
    // room for a file that comes out a little shorter.
    QVERIFY(SourceItemTestAccess::slider(*stripTile)->maximum() >= 1500);
    // The area tile also keeps the position in its own copy of the source data.
    QVERIFY(tile.sourceData().mediaPosition > 0);

    // The end of the clip: the slider reaches its maximum, and the tile must no longer count as
    // playing.
    QTRY_COMPARE_WITH_TIMEOUT(SourceItemTestAccess::slider(*stripTile)->value(), SourceItemTestAccess::slider(*stripTile)->maximum(), kHubWiresWaitMs);
    QVERIFY(!stripTile->isPlaying());
    QCOMPARE(tilePicture(otherTile), otherBefore);
}

void TestHubWires::mediaResumesAfterTheStudioLeft_data()
{
    QTest::addColumn<QString>("file");
    // The source type travels as a plain int, a type the test table already knows.
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("savedBefore");   // -1: the studio saves where it played
    QTest::newRow("video half played") << "long.mp4" << int(SourceType::Video) << qint64(-1);
    QTest::newRow("audio half played") << "tone.m4a" << int(SourceType::Audio) << qint64(-1);
    // 90000 ms lies far beyond the 30 second clip, so playing has to begin at the start.
    QTest::newRow("saved past the end") << "long.mp4" << int(SourceType::Video) << qint64(90000);
}

// The studio's way out has each area's current tile write where its media
// played; the scene restored at the next start plays from there, or from the
// start when that lies past the end of the file.
void TestHubWires::mediaResumesAfterTheStudioLeft()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(qint64, savedBefore);
    SceneShowFixture fixture;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    ChannelData channel = videoChannel(clip(file), 0);
    channel.sources[0].type = kind;
    channel.sources[0].fileType = kind == SourceType::Audio ? SupportedFileType::Audio : SupportedFileType::Video;
    // The mark -1 becomes 0, so those rows begin unplayed, while 90000 is stored as it is.
    channel.sources[0].mediaPosition = qMax<qint64>(savedBefore, 0);
    const QString sceneId = fixture.addScene({channel});
    const QString sourceId = channel.sourceSel;
    // Asks the store each time, so it shows what was really saved and not what this test put into
    // its own copy.
    const auto storedPosition = [&] {
        SourceData source;
        store->getSourceData(sceneId, channel.channelId, sourceId, source);
        return source.mediaPosition;
    };
    // Only the rows marked -1 play a first session. Its scene area is gone at the end of the
    // block, so its player cannot add reports to those gathered from the second canvas.
    if (savedBefore < 0) {
        CSceneShowWidget sceneArea;
        sceneArea.resize(960, 540);
        sceneArea.switchToShowItemByID(sceneId);
        QTRY_VERIFY_WITH_TIMEOUT(sceneArea.showItemOf(sceneId), kHubWiresWaitMs);
        const CSceneShowItemWidget &view = *sceneArea.showItemOf(sceneId);
        QVERIFY(channelMedia(view, channel.channelId));
        // Playing must have begun before the seek is sent, so that there is a running player to
        // take it.
        QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*itemOf(view, channel.channelId)).position() > 0, kHubWiresWaitMs);
        // The jump goes over the hub by source id, as from a tile's slider, and spares the test
        // nine seconds of playing.
        emit BridgeConnector::getInstance()->signalMediaSliderMoved(sourceId, 9000);
        QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*itemOf(view, channel.channelId)).position() >= 9000, kHubWiresWaitMs);
        // The store is read straight after this call, so the position must be written before
        // saveAll() returns.
        StudioLeave::saveAll(&sceneArea, nullptr);
        // The clip plays on between the seek and the save, so the stored place may be somewhat
        // past 9000. The upper limit still keeps it well short of the clip's end.
        QVERIFY2(storedPosition() >= 9000 && storedPosition() < 20000, qPrintable(QString::number(storedPosition())));
    }
    const qint64 saved = storedPosition();

    QList<int> reported;
    // The handler below refers to local variables. Tying it to this object ends the connection
    // when the test returns.
    QObject context;
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateMediaSliderValue, &context,
            [&](QString id, int position) {
                // The signal goes to all listeners on the hub, so reports for other sources are
                // dropped by id.
                if (id == sourceId)
                    reported << position;
            });
    CSceneShowItemWidget next;
    next.createScene_new(storedScene(sceneId));
    QVERIFY(channelMedia(next, channel.channelId));
    // A last report of at least 1000 shows that the second canvas plays and does not merely report
    // its opening position.
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty() && reported.last() >= 1000, kHubWiresWaitMs);
    // A player may report its start before it jumps, so values below 1000 pass. With 9200 saved, a
    // report of 5000 would fail, as it could come only from playing the skipped stretch, while
    // 8200 and above are fine.
    if (savedBefore < 0) {
        // It jumped there: no report of the stretch before the saved place.
        for (int position : reported)
            QVERIFY2(position < 1000 || position >= saved - 1000, qPrintable(QString::number(position)));
    } else {
        // A value under 10000 shows that playing began at the start and did not jump towards the
        // end of the 30 second clip.
        QVERIFY2(reported.last() < 10000, qPrintable(QString::number(reported.last())));
        QVERIFY(channelMedia(next, channel.channelId)->isPlaying());
    }
}

// Play, pause and seek from a strip tile reach the channel showing its
// source and no other.
void TestHubWires::tileRequestsReachThePlayer()
{
    SceneShowFixture fixture;
    const ChannelData playing = videoChannel(clip(QStringLiteral("long.mp4")), 0);
    ChannelData other = playing;
    // The second channel is a copy playing the same file. It needs its own channel and source ids,
    // and sourceSel must name the new source, or requests for one would match both.
    other.channelId = ScenarioIds::create();
    other.sources[0].sourceId = ScenarioIds::create();
    other.sourceSel = other.sources[0].sourceId;
    const QString sceneId = fixture.addScene({playing, other});
    QGraphicsScene strip;
    SourceItem *stripTile = selectedStripTile(strip, sceneId, playing);

    CSceneShowItemWidget view;
    view.createScene_new(storedScene(sceneId));
    CMediaType *media = channelMedia(view, playing.channelId);
    CMediaType *untouched = channelMedia(view, other.channelId);
    QVERIFY(media && untouched);
    // Both must be playing before the pause; otherwise the check that the other one goes on would
    // mean nothing.
    QTRY_VERIFY_WITH_TIMEOUT(media->isPlaying() && untouched->isPlaying(), kHubWiresWaitMs);
    // The tile must know the length first: its range has to include the 1200 sought below.
    QTRY_VERIFY_WITH_TIMEOUT(SourceItemTestAccess::slider(*stripTile)->maximum() >= 1500, kHubWiresWaitMs);

    // False asks for a pause, true for play.
    stripTile->slotPauseOrPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(media->isPaused(), kHubWiresWaitMs);
    QVERIFY(!untouched->isPaused());

    // The player is paused, so after the seek it stays in place and a narrow tolerance of 150 ms
    // is enough.
    stripTile->slotSliderClickValue(1200);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(media->getPosition() - 1200) < 150, kHubWiresWaitMs);
    // The channel's own slider on the canvas must follow the seek too, not just the strip tile
    // that asked for it.
    const CustomSliderItem *inItemSlider = ChannelItemTestAccess::inItemControls(*itemOf(view, playing.channelId)).progressSlider();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(inItemSlider->value() - 1200) < 150, kHubWiresWaitMs);

    stripTile->slotPauseOrPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(media->isPlaying() && !media->isPaused(), kHubWiresWaitMs);

    // While an automatic recording runs the channel refuses, with a trace:
    // one, from the channel that shows the source.
    setCurrentSceneAutoRecordActive(true);
    // Opened just before the refused request, so that the count covers this request alone.
    MessageCapture log;
    stripTile->slotPauseOrPlay(false);
    // A fixed wait, because the test looks for something that must not happen and there is no
    // condition to wait for.
    QTest::qWait(300);
    QVERIFY(!media->isPaused());
    // Two channels are on the canvas; a single line shows that the one not concerned stayed
    // silent.
    QCOMPARE(log.count(QStringLiteral(" action media-play-pause reason auto-record-active")), 1);
}

// A strip tile's previous and next steps reach the slide show of its source.
void TestHubWires::slideStepsReachTheSlideShow()
{
    SourceTileFixture tiles;
    SourceData slides;
    slides.type = SourceType::SinglePageDocument;
    slides.fileType = SupportedFileType::SlideShow;
    SourceItem *deck = tiles.addSourceTile(slides);
    // A second deck whose source is on no canvas; its step must reach nobody.
    SourceItem *otherDeck = tiles.addSourceTile(slides, 1);

    QGraphicsScene canvas;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.addItem(item);
    // Records the scripts sent to it instead of running slides, so a step can be checked by its
    // text.
    auto *view = new ScriptLog;
    // The item carries the source id of the first deck, which is how that tile's steps find it.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new LoggedSlides(view)),
                                          SourceType::SinglePageDocument, deck->sourceId());
    item->setSlideShowSource(true);

    deck->slotNextStep(QStringLiteral("nextpage"));
    deck->slotPreviousStep(QStringLiteral("previouspage"));
    otherDeck->slotNextStep(QStringLiteral("nextpage"));
    // Exactly two scripts, in order: the third step, from the other deck, left none. They are read
    // while the item still holds the slides, before its sources are cleared.
    QCOMPARE(view->scripts, (QStringList{QStringLiteral("syncClient.apiNode('gotoNextSlide')"),
                                         QStringLiteral("syncClient.apiNode('gotoPreviousSlide')")}));
    item->clearChannelSources();
}

// A step from the tile of an area the scenario no longer has: one log line,
// and the slide show of a live area stays where it was.
void TestHubWires::slideStepOfAGoneAreaIsIgnored()
{
    SourceData slides;
    slides.type = SourceType::SinglePageDocument;
    slides.fileType = SupportedFileType::SlideShow;
    SourceTileFixture live;
    SourceItem *liveDeck = live.addSourceTile(slides);
    SourceTileFixture gone;
    SourceItem *goneDeck = gone.addSourceTile(slides);
    // The area goes from the store while its tile lives on, which leaves a tile whose ids lead
    // nowhere.
    gone.store()->deleteChannelById(gone.sceneId(), gone.channelId(), false);

    QGraphicsScene canvas;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.addItem(item);
    auto *view = new ScriptLog;
    // The slides on the canvas belong to the live deck, so any script recorded after the first
    // step would be a step gone astray.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new LoggedSlides(view)),
                                          SourceType::SinglePageDocument, liveDeck->sourceId());
    item->setSlideShowSource(true);
    CSceneShowWidget area;

    MessageCapture log;
    goneDeck->slotNextStep(QStringLiteral("nextpage"));
    QCOMPARE(log.count(QStringLiteral("slide step of an unknown area ignored")), 1);
    QVERIFY(view->scripts.isEmpty());
    // The counter-check: the same kind of step from a live area does get through, and the log
    // count stays at one.
    liveDeck->slotNextStep(QStringLiteral("nextpage"));
    QCOMPARE(log.count(QStringLiteral("slide step of an unknown area ignored")), 1);
    QCOMPARE(view->scripts, QStringList{QStringLiteral("syncClient.apiNode('gotoNextSlide')")});
    item->clearChannelSources();
}

// The first slide the canvas renders becomes the slide show's area tile picture.
void TestHubWires::slidePageReachesItsTile()
{
    QTemporaryDir content;
    SourceData slides;
    slides.sourceId = ScenarioIds::create();
    slides.type = SourceType::SinglePageDocument;
    slides.fileType = SupportedFileType::SlideShow;
    // The page's thumbnail is written here; a temporary folder keeps it out of other tests.
    slides.contentFolder = content.path();
    // Scene and channel ids are fresh and used nowhere else, so the source id alone links this
    // tile to the item on the canvas.
    ContentItemWidget tile(ScenarioIds::create(), ScenarioIds::create(), slides, EpisodeInfoManager::getInstance(),
                           nullptr);
    QTRY_VERIFY(!tilePicture(tile).isNull());
    const QImage placeholder = tilePicture(tile);

    QGraphicsScene canvas;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.addItem(item);
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new LoggedSlides(new ScriptLog)),
                                          SourceType::SinglePageDocument, slides.sourceId);
    item->setSlideShowSource(true);
    // A plain red page stands in for a rendered slide, so the centre of the tile is easy to judge.
    QImage page(320, 180, QImage::Format_RGB32);
    page.fill(Qt::red);
    // Hands the page over as a finished rendering would. The tile is read on the next line, so the
    // picture has to arrive within the call.
    item->slot_toSendThumbImg(page);
    const QImage shown = tilePicture(tile);
    QVERIFY(shown != placeholder);
    QVERIFY(isRedAt(shown, shown.rect().center()));
    // Kept as the page's thumbnail file, which later tiles read.
    QVERIFY(QFileInfo::exists(content.filePath("Thumbnail1.png")));
    item->clearChannelSources();
}

// A shared screen captures through the X server's damage session where the
// server offers it, and its thumbnail reaches the area tile.
void TestHubWires::sharedScreenCapturesInASession()
{
    // A requirement, not a skip: on a server without this kind of capture the test fails here.
    QVERIFY(SettingsDataManager::Instance()->isSupportWGCCapture());
    SceneShowFixture fixture;
    // Starts from a picture channel with no file and turns it into a shared screen. The type
    // stands both in the source and in its share details, and the two must agree.
    ChannelData screen = SceneShowFixture::pictureChannel(QString(), 0);
    screen.sources[0].type = SourceType::SharedScreen;
    screen.sources[0].fileType = 0;
    screen.sources[0].shareInfo.type = SourceType::SharedScreen;
    const QString sceneId = fixture.addScene({screen});
    ContentItemWidget tile(sceneId, screen.channelId, screen.sources.first(), EpisodeInfoManager::getInstance(),
                           nullptr);
    QTRY_VERIFY(!tilePicture(tile).isNull());
    const QImage placeholder = tilePicture(tile);

    CSceneShowItemWidget view;
    view.createScene_new(storedScene(sceneId));
    vyoGraphicsRectItem *item = itemOf(view, screen.channelId);
    QVERIFY(item);
    // The cast gives null for any other kind of source, so the next check also proves that a
    // screen capture was created.
    auto *share = qobject_cast<CSSCaptureType *>(item->currentSource().data());
    QVERIFY(share);
    // Checks how the screen is captured, as a picture alone would not tell a session from another
    // technique.
    QCOMPARE(share->technique(), ShareTechnique::Session);
    // The screen's content is unknown, so any picture other than the placeholder counts.
    QTRY_VERIFY_WITH_TIMEOUT(tilePicture(tile) != placeholder, kHubWiresWaitMs);
}

// Bring Forward and Send Backward in the content panel change the stacking
// of the shown scene's canvas; a canvas of another scene stays as it was.
void TestHubWires::panelOrderRestacksTheCanvas()
{
    SceneShowFixture fixture;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString path = fixture.picture("order.png", Qt::green);
    QList<ChannelData> channels;
    for (int i = 0; i < 3; ++i)
        channels << SceneShowFixture::pictureChannel(path, i);
    // The last channel is the background, at the very back of the canvas.
    channels.last().type = ChannelType::Background;
    const QString sceneId = fixture.addScene(channels);
    const QString otherScene = fixture.addPictureScene(2, Qt::green);
    // The current scene is shared by the whole store; it is noted here and put back at the end.
    const QString before = store->getCurrentSceneId();
    store->setCurrentSceneId(sceneId);

    CSceneShowWidget area;
    // The other scene is loaded first, so the area already had a canvas before the one under test
    // came on screen.
    area.loadSceneInfoToShowByID(otherScene);
    area.loadSceneInfoToShowByID(sceneId);
    CSceneShowItemWidget *shown = SceneAreaTestAccess::currentItem(area);
    QVERIFY(shown && shown->getSceneId() == sceneId);
    const QStringList ids{channels.at(0).channelId, channels.at(1).channelId, channels.at(2).channelId};
    // Before any move the canvas shows the channels in list order, the first one in front.
    QCOMPARE(stacking(*shown), ids);
    ContentManagerWidget panel(store, nullptr);

    // Minus one moves a channel a place towards the front: 0, 1, 2 becomes 1, 0, 2. The background
    // keeps its place at the back.
    panel.moveChannelZOrder(ids.at(1), -1);
    QCOMPARE(stacking(*shown), (QStringList{ids.at(1), ids.at(0), ids.at(2)}));
    // Plus one undoes the move, so the first order must return exactly.
    panel.moveChannelZOrder(ids.at(1), +1);
    QCOMPARE(stacking(*shown), ids);
    store->setCurrentSceneId(before);
}

// A scene the scenario no longer has: one log line, no canvas touched.
void TestHubWires::orderForAnUnknownSceneIsIgnored()
{
    SceneShowFixture fixture;
    const QString sceneId = fixture.addPictureScene(2, Qt::red);
    CSceneShowWidget area;
    area.loadSceneInfoToShowByID(sceneId);
    // Taken as a copy of the ids before the signal, to compare with afterwards.
    const QStringList before = stacking(*SceneAreaTestAccess::currentItem(area));

    MessageCapture log;
    int newIndex = 1;
    // The id belongs to no scene, while the indexes would be valid for the scene on screen, so a
    // receiver that overlooked the id would visibly swap its two pictures.
    emit BridgeConnector::getInstance()->signalAdjustChannelOrder2(QStringLiteral("{gone}"), 0, newIndex);
    QCOMPARE(log.count(QStringLiteral("channel order of an unknown scene ignored")), 1);
    QCOMPARE(stacking(*SceneAreaTestAccess::currentItem(area)), before);
}

// A scene shown for the first time gets its canvas without a transition; the
// studio page and the recorder follow it all the same.
void TestHubWires::recordingFollowsTheSceneOnScreen()
{
    SceneShowFixture fixture;
    const QString first = fixture.addPictureScene(1, Qt::red);
    const QString second = fixture.addPictureScene(1, Qt::blue);
    RecordPageFixture studio;
    auto *area = studio.page().findChild<CSceneShowWidget *>();
    QVERIFY(area);
    // Asked anew at each use, since the canvas on screen changes with every pass of the loop.
    const auto engineSceneOnScreen = [area] { return SceneAreaTestAccess::currentItem(*area)->getSceneEngineId(); };
    // Two passes are needed: the first shows a scene as the page opens, the second proves that
    // page and recorder follow a change.
    for (const QString &sceneId : {first, second}) {
        area->switchToShowItemByID(sceneId);
        // The area may take a while to switch, so its scene id is awaited before the engine's id
        // is compared.
        QTRY_COMPARE_WITH_TIMEOUT(area->getCurrentSceneId(), sceneId, kHubWiresWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(MainHandleUITestAccess::currentSceneIndex(studio.page()), engineSceneOnScreen(), kHubWiresWaitMs);
        RecordPageFixture::controller()->startOrStopGenBgr(true);
        // The recorder must have started on the engine scene now on screen, not on the one of the
        // previous pass.
        QCOMPARE(studio.recorder().source().startedScene(), engineSceneOnScreen());
        // Stopped within the pass, so that the next one makes a start of its own.
        RecordPageFixture::controller()->startOrStopGenBgr(false);
    }
}

// The studio window around the clip page: the scene's media pause when the
// clip page comes, and play again when the recording continues.
class TestClipPageMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mediaPauseForTheClipPageAndResumeOnContinue();

private:
    QTemporaryDir m_folder;
};

void TestClipPageMedia::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    // Only the child process plays the clip; the parent would write it for nothing.
    if (TestSuite::inChild())
        QVERIFY(MediaClips::writeColourVideo(m_folder.filePath(QStringLiteral("long.mp4")), QStringLiteral("green"), 30));
}

// In a process of its own: the first window shown in a process restores the
// upload queue, which the main window's tests look at.
void TestClipPageMedia::mediaPauseForTheClipPageAndResumeOnContinue()
{
    // The parent runs this same function in a child process, takes over its result and returns. In
    // the child the condition is false and the real test below runs.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestClipPageMedia", "mediaPauseForTheClipPageAndResumeOnContinue"));
        return;
    }
    RecordControllerFixture recorder;
    SceneShowFixture fixture;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setNewSurface(true);
    settings->setViewPortrait(false);
    const ChannelData video = videoChannel(m_folder.filePath(QStringLiteral("long.mp4")), 0);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString before = store->getCurrentSceneId();
    // Chosen before the window is built, so the window opens with the video scene.
    store->setCurrentSceneId(fixture.addScene({video}));
    QueuedSignalSpy ready(RecordControllerFixture::controller(), &recordVideoManager::recordingReady);

    {
        // The inner block destroys the window before the earlier current scene is put back, so no
        // open page reacts to that change.
        NewMainWindowHandler window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = window.findChild<MainHandleUI *>();
        auto *stack = window.findChild<QStackedWidget *>();
        auto *area = page->findChild<CSceneShowWidget *>();
        // The left side guards the right: there is no canvas to look at until the area has a
        // current item.
        QTRY_VERIFY_WITH_TIMEOUT(SceneAreaTestAccess::currentItem(*area) && channelMedia(*SceneAreaTestAccess::currentItem(*area), video.channelId),
                                 kHubWiresWaitMs);
        // The same player is watched to the end: it must be paused and resumed, not replaced.
        CMediaType *media = channelMedia(*SceneAreaTestAccess::currentItem(*area), video.channelId);
        QTRY_VERIFY_WITH_TIMEOUT(media->isPlaying() && !media->isPaused(), kHubWiresWaitMs);

        RecordSession *session = MainHandleUITestAccess::recordSession(*page);
        session->setPlateSoundPath(QString());
        QVERIFY(session->startRecordCountdown());
        // Called directly after the countdown was started, so the test need not sit through it.
        session->slotRecording();
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1, kHubWiresWaitMs);
        // Records a stretch of one and a half seconds, so the clip page has something to show.
        QTest::qWait(1500);
        // The record button pressed during a recording ends the take and brings up the clip page,
        // at index 1 of the stack.
        page->findChild<NewToolbar *>()->clickRecordBtn();
        QTRY_COMPARE_WITH_TIMEOUT(stack->currentIndex(), 1, kHubWiresWaitMs);
        // Checked at once: the media must already be paused when the clip page is up.
        QVERIFY(media->isPaused());

        auto *resume = window.findChild<RecordClipUI *>()->findChild<QPushButton *>(
            QStringLiteral("recordpreview_continuebtn"));
        QTRY_VERIFY_WITH_TIMEOUT(resume->isEnabled(), kHubWiresWaitMs);
        resume->click();
        // The click alone does not restart the media; they wait until the recording really goes
        // on.
        QVERIFY(media->isPaused());
        // Takes the step that continues the recording directly, as with the first start.
        session->slotContinueDealFun();
        // The second ready signal belongs to the continued recording; only after it may the media
        // play again.
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 2, kHubWiresWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!media->isPaused(), kHubWiresWaitMs);
        // Ends the recording before the window and its page are destroyed.
        session->slotPauseRecord();
        page->slot_finishedRecord();
    }
    store->setCurrentSceneId(before);
}

OCUVI_TEST_CLASS(TestHubWires)
OCUVI_TEST_CLASS(TestClipPageMedia)
#include "tst_hubwires.moc"
