// One scene view: the channel selection it relays, the hub's media requests
// that reach every view, the forwarders without a canvas, the crop tool tip,
// the end of its grab thread, converted files that reach the canvas, the
// page turns of the channel items and the page strip's way back to a page's top.
#include "ChannelItemTestAccess.h"
#include "DocContentTestAccess.h"
#include "PageItemTestAccess.h"
#include "PdfFixture.h"
#include "SceneShowFixture.h"
#include "SceneViewTestAccess.h"
#include "StudioTestHome.h"
#include "TransferTestSupport.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "capture/CMediaType.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/DocContentWidget.h"
#include "studiodesk/channelmanager/PageItem.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/filetransfermanager/FileSourceProcessor.h"
#include "studiodesk/FileTransferInfo.h"
#include "MessageCapture.h"

#include <QDataStream>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// One second of silence as 16-bit mono PCM at 8 kHz.
void writeSilentWav(const QString &path)
{
    // 8000 samples of 2 bytes each make 16000 bytes, the same number the byte rate field below
    // carries, so the sound lasts exactly one second.
    const quint32 dataBytes = 16000;
    QFile file(path);
    // A failed QVERIFY returns from this helper alone; the calling test runs on, although it is
    // already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // QDataStream writes big-endian by default, while RIFF stores its numbers little-endian, so
    // the order has to be set before the first number goes out.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the head of the data chunk make 36, so the field holds 16036 here.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk length 16, format 1 for PCM, one channel, 8000 samples a second, 8000 * 2 =
    // 16000 bytes a second, 2 bytes a frame, 16 bits a sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // Writing past the stream is in order here because QDataStream keeps no buffer of its own: the
    // head is already with the file when the silence follows it.
    file.write(QByteArray(int(dataBytes), '\0'));
}

// The scene lives in memory and is not put into the store. Tests that read results back from the
// store go through storeDocument and showStoredScene instead.
SceneData sceneWith(const QList<ChannelData> &channels, int channelSel)
{
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.channels = channels;
    scene.channelSel = channelSel;
    return scene;
}

// Null when the view has no channel item at index 0 or its source is not a media source. The
// pointer is borrowed: the temporary shared pointer is gone on return, so use the result at once,
// while the item still holds the source. The view must have a canvas.
CMediaType *mediaOf(CSceneShowItemWidget &view)
{
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    return item ? qobject_cast<CMediaType *>(item->currentSource().data()) : nullptr;
}

} // namespace

// The tests drive a real view from both ends: they emit the signals of its canvas or of the
// BridgeConnector hub, then compare the canvas items, the store and the signals that come out.
// Hub, store and settings are process-wide, so a view or setting that outlives its test would take
// part in the next one.
class TestSceneShowItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickSelectsOnce();
    void deletingChannelsKeepsSelection();
    void hubMediaRequestsReachTheirSource();
    void nothingWithoutCanvas();
    void cropToolTipPlacement_data();
    void cropToolTipPlacement();
    void destroyedWithGrabThreadRunning();
    void resizeCarriesTheAreas();
    void convertedFileReachesTheCanvas_data();
    void convertedFileReachesTheCanvas();
    void pageTurnsShowStoreAndAnnounce_data();
    void pageTurnsShowStoreAndAnnounce();
    void scrollPastThePageTurnsIt();
    void choosingTheShownPageScrollsItsTop();
    void waitingAreaShowsItsConvertedPdf();
    void pointerLeavingClearsHover();

private:
    // A scene of the store whose one channel holds the source, shown by a
    // view whose canvas holds it only when shown.
    ChannelData storeDocument(const SourceData &source, bool shown, QString &sceneId);
    // The view shows the stored scene, as a scene switch loads it.
    static bool showStoredScene(CSceneShowItemWidget &view, const QString &sceneId);
    // One fixture serves the whole class, so the tests share its folder and the PageN.png names in
    // it. A test that needs special page pictures has to write them itself before its view loads
    // the scene.
    SceneShowFixture m_fixture;
};

void TestSceneShowItem::initTestCase()
{
    // QtTest skips the test functions when initTestCase fails, so settings are changed, as in
    // cropToolTipPlacement, only after this check has passed.
    QVERIFY(settingsStoreIsIsolated());
}

// QtTest runs this after each test function and each data row, also when a failed check returned
// early. Setting and tool tip are shared by the process, so leftovers would reach the next test.
void TestSceneShowItem::cleanup()
{
    SettingsDataManager::Instance()->setViewPortrait(false);
    QCustomToolTip::hideText();
}

void TestSceneShowItem::clickSelectsOnce()
{
    const QString path = m_fixture.picture("click.png", Qt::red);
    CSceneShowItemWidget view;
    // The scene index 3 differs from both channel indexes, so swapped arguments in the hub's
    // signal would show in the comparison with {3, 1} below.
    view.setSceneIndex(3);
    view.createScene_new(
        sceneWith({SceneShowFixture::pictureChannel(path, 0), SceneShowFixture::pictureChannel(path, 1)}, 0));
    QSignalSpy viewClicks(&view, &CSceneShowItemWidget::sig_selectedChannelItemChangedByClickItem);
    QSignalSpy hubClicks(BridgeConnector::getInstance(), &BridgeConnector::signalChannelItemSelected);

    // Channel 0 is already selected by createScene_new, so a click on it must not be relayed,
    // neither by the view nor by the hub.
    emit view.canvas()->sig_selectedChannelItemChangedByClickItem(0);
    QCOMPARE(viewClicks.count(), 0);
    QCOMPARE(hubClicks.count(), 0);
    emit view.canvas()->sig_selectedChannelItemChangedByClickItem(1);
    QCOMPARE(viewClicks.count(), 1);
    QCOMPARE(viewClicks.at(0).at(0).toInt(), 1);
    QCOMPARE(hubClicks.count(), 1);
    // The hub's signal carries the scene index first and the channel index second, while the
    // view's own signal starts with the channel index.
    QCOMPARE(hubClicks.at(0), (QList<QVariant>{3, 1}));
    QCOMPARE(view.currentChannelIndex(), 1);
}

void TestSceneShowItem::deletingChannelsKeepsSelection()
{
    const QString path = m_fixture.picture("delete.png", Qt::green);
    QList<ChannelData> channels;
    for (int i = 0; i < 3; ++i)
        channels << SceneShowFixture::pictureChannel(path, i);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith(channels, 1));
    // Index 2 lies behind the selected channel 1, so the selection keeps its index. Deleting the
    // selected channel itself then leaves -1, no selection, rather than moving on to a neighbour.
    view.deleteChannelItem(2);
    QCOMPARE(view.currentChannelIndex(), 1);
    view.deleteChannelItem(1);
    QCOMPARE(view.currentChannelIndex(), -1);
}

// Both views hear the request; only the one whose channel shows the named
// source pauses.
void TestSceneShowItem::hubMediaRequestsReachTheirSource()
{
    const QString path = m_fixture.folder() + QStringLiteral("/silence.wav");
    writeSilentWav(path);
    QList<std::shared_ptr<CSceneShowItemWidget>> views;
    QStringList sourceIds;
    for (int i = 0; i < 2; ++i) {
        // The picture channel serves as a template: its path already names the wav file, and the
        // two type fields below turn it into an audio source.
        ChannelData channel = SceneShowFixture::pictureChannel(path, 0);
        channel.sources[0].type = SourceType::Audio;
        channel.sources[0].fileType = SupportedFileType::Audio;
        // The sound lasts one second, but the waits below may take up to five. Looping keeps it
        // playing, so a view that stops at the end of the file cannot blur the paused checks.
        channel.sources[0].avsettings.loopPlay = true;
        sourceIds << channel.sourceSel;
        views << std::make_shared<CSceneShowItemWidget>();
        views.last()->createScene_new(sceneWith({channel}, 0));
        QVERIFY(mediaOf(*views.last()));
    }
    // Playback starts by itself after the scene loads, with some delay. Both views have to play
    // before the first request, or the later check that view 0 is not paused would say little.
    for (const auto &view : views)
        QTRY_VERIFY_WITH_TIMEOUT(mediaOf(*view)->isPlaying(), 5000);

    // Both views have a channel 0, so the index alone does not settle which one is meant; the
    // source id picks the second view. The last argument, false, asks for a pause.
    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 0, sourceIds.at(1), false);
    QTRY_VERIFY_WITH_TIMEOUT(mediaOf(*views.at(1))->isPaused(), 5000);
    QVERIFY(!mediaOf(*views.at(0))->isPaused());

    // Each of these requests matches view 0 by half: the first has its source id but a channel
    // index it does not have, the second has its channel 0 but a foreign source id. Neither may
    // pause it.
    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 1, sourceIds.at(0), false);
    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 0, QStringLiteral("{other}"), false);
    // That nothing happens cannot be waited for as a condition, so the test gives a late pause 200
    // ms to show itself.
    QTest::qWait(200);
    QVERIFY(!mediaOf(*views.at(0))->isPaused());
}

// createScene_new is not called here, so the view has no canvas. The calls have to return without
// using it, and the check of canvas() after them shows that none of them created one.
void TestSceneShowItem::nothingWithoutCanvas()
{
    CSceneShowItemWidget view;
    ChannelData channel = SceneShowFixture::pictureChannel(QString(), 0);
    view.addChannelItemById(channel.channelId, channel);
    view.insertChannelItem(2, channel);
    view.selectChannelItem(4);
    view.adjustChannelOrder(0, 1);
    view.deleteChannelItem(0);
    view.clearChannelItemSource(0);
    view.resumeScene();
    view.suspendScene();
    view.releaseScene();
    view.updateFpsAndResolution(1280, 720, 30);
    // The view listens to the hub even before it has a scene, so a slider request reaches it here
    // and has to be ignored as well.
    emit BridgeConnector::getInstance()->signalChannelAVSourceSlider(-1, 0, channel.sourceSel, 10);
    QCOMPARE(view.getSceneEngineId(), -1);
    QCOMPARE(view.currentChannelIndex(), -1);
    QVERIFY(!view.canvas());
    // The drawing board comes with the view, before any canvas, and plays
    // its own audio items.
    QVERIFY(view.getPainter());
    QVERIFY(!view.getPainter()->getInClassRoom());
    QImage picture;
    // Without a canvas the grab still yields a picture of the view's size, with a transparent
    // first pixel, rather than leaving the null image as it was.
    view.grabSceneImage(picture);
    QCOMPARE(picture.size(), view.size());
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
}

void TestSceneShowItem::cropToolTipPlacement_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("offset");
    // dy is the distance from the requested point to the tip's upper edge, in pixels, and offset
    // the shift to the right that the canvas column adds: (1000 - 504) / 2 = 248 in portrait.
    QTest::newRow("above") << true << false << -48 << 0;
    QTest::newRow("below") << false << false << 22 << 0;
    // A 1000 x 900 view in portrait shows its 504 px column from x 248.
    QTest::newRow("below in portrait") << false << true << 22 << 248;
}

void TestSceneShowItem::cropToolTipPlacement()
{
    QFETCH(bool, top);
    QFETCH(bool, portrait);
    QFETCH(int, dy);
    QFETCH(int, offset);
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({}, -1));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A visible widget gets its resize event at once, so the offset and the canvas geometry can be
    // checked right after this call without a wait.
    view.resize(1000, 900);
    QCOMPARE(SceneViewTestAccess::viewOffsetX(view), offset);
    if (portrait)
        QCOMPARE(view.findChild<QGraphicsView *>(QStringLiteral("sceneCanvasView"))->geometry(), QRect(248, 0, 504, 900));

    // The point counts from the canvas column, not from the view's edge. In portrait, x 300
    // therefore means 300 + 248 = 548 in the view, and the tip is centred there; with dy 22 its
    // upper edge lies at y 422.
    const QPoint point(300, 400);
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(true, true, top, point);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    const QPoint global = view.mapToGlobal(point);
    QCOMPARE(tip->pos(), QPoint(global.x() - tip->width() / 2 + offset, global.y() + dy));
    // The first argument switches the tip: false hides it, whatever place the other arguments
    // name.
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(false, true, top, point);
    QVERIFY(!tip->isVisible());
}

void TestSceneShowItem::destroyedWithGrabThreadRunning()
{
    // The view is on the heap so that the test decides when it dies, in the middle of the grabbing
    // and not at the end of the scope.
    auto *view = new CSceneShowItemWidget;
    view->createScene_new(sceneWith({SceneShowFixture::pictureChannel(m_fixture.picture("grab.png", Qt::blue), 0)}, 0));
    QSignalSpy grabs(view, &CSceneShowItemWidget::sig_sendGrabImage);
    // More than two pictures prove that the grab thread is running repeatedly, so the delete below
    // really meets a working thread.
    QTRY_VERIFY_WITH_TIMEOUT(grabs.count() > 2, 5000);
    delete view;
    // The event loop runs on for a moment, so a grab or a queued call that still refers to the
    // deleted view would come to light in this test and not in a later one.
    QTest::qWait(100);
}

// The areas keep their place in the picture when the view grows, as in the
// zoom view, and when it shrinks back.
void TestSceneShowItem::resizeCarriesTheAreas()
{
    const QString path = m_fixture.picture("resize.png", Qt::yellow);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({SceneShowFixture::pictureChannel(path, 0), SceneShowFixture::pictureChannel(path, 1)}, 1));
    view.resize(800, 450);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The same item pointer is used through both resizes, so the view has to move its existing
    // items; items built anew would leave it dangling.
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(1);
    QVERIFY(item);
    const QRectF before = item->itemRect();
    // 800 x 450 and 1600 x 900 are both 16:9, exactly a factor of 2 apart, so position and size
    // must double. Going back must restore the first rectangle, without an error that adds up.
    view.resize(1600, 900);
    QCOMPARE(item->itemRect(), QRectF(before.x() * 2, before.y() * 2, before.width() * 2, before.height() * 2));
    view.resize(800, 450);
    QCOMPARE(item->itemRect(), before);
}

// Writes a scene with one channel to the store, returns its id through sceneId, and creates
// Page1.png to PageN.png for the source's pageCount. The returned channel is a copy from before
// any change, so later states have to be read from the store.
ChannelData TestSceneShowItem::storeDocument(const SourceData &source, bool shown, QString &sceneId)
{
    ChannelData channel = SceneShowFixture::pictureChannel(m_fixture.picture("other.png", Qt::gray), 0);
    channel.sources = {source};
    // An empty selection keeps the source in the channel's list without putting it on the canvas,
    // the state of a file that was converted but not yet shown.
    channel.sourceSel = shown ? source.sourceId : QString();
    sceneId = m_fixture.addScene({channel});
    for (int page = 1; page <= source.pageCount; ++page)
        m_fixture.picture(QStringLiteral("Page%1.png").arg(page), Qt::white);
    return channel;
}

// Returns false when the store does not know the scene; the view is then left without a canvas, so
// callers check the result before they use canvas().
bool TestSceneShowItem::showStoredScene(CSceneShowItemWidget &view, const QString &sceneId)
{
    SceneData scene;
    if (!EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene))
        return false;
    view.createScene_new(scene);
    return true;
}

namespace {

// Builds the source as it stands after a conversion. A picture's description is the path of its
// first page, while the other types carry JSON with an empty page list.
SourceData convertedSource(int type, int fileType, int pages, const QString &folder)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    source.fileType = fileType;
    source.pageCount = pages;
    source.contentFolder = folder;
    source.description = type == SourceType::Picture ? folder + QStringLiteral("/Page1.png")
                                                     : QStringLiteral("{\"pages\": []}");
    return source;
}

} // namespace

// shown: the page picture the channel shows afterwards, "slides" the slide
// player, "" nothing new.
void TestSceneShowItem::convertedFileReachesTheCanvas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12-page pdf") << 6 << 4 << "" << "Page1.png";
    QTest::newRow("one-page document") << 5 << 2 << "" << "Page1.png";
    QTest::newRow("slide presentation") << 6 << 1 << "" << "slides";
    QTest::newRow("converted picture") << 0 << 5 << "" << "Page1.png";
    // The last three rows differ from the pdf row only in the situation, and each of them must
    // leave the canvas as it was.
    QTest::newRow("another scene") << 6 << 4 << "other scene" << "";
    QTest::newRow("an area with two sources") << 6 << 4 << "two sources" << "";
    QTest::newRow("already shown") << 6 << 4 << "shown" << "";
}

void TestSceneShowItem::convertedFileReachesTheCanvas()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(QString, situation);
    QFETCH(QString, shown);
    // Only the type 5 row gets a single page; the others get twelve, and storeDocument creates as
    // many page pictures.
    const SourceData source = convertedSource(type, fileType, type == 5 ? 1 : 12, m_fixture.folder());
    QString sceneId;
    ChannelData channel = storeDocument(source, situation == "shown", sceneId);
    CSceneShowItemWidget view;
    QVERIFY(showStoredScene(view, sceneId));
    // The second source goes into the store after the view has loaded the scene, so the view can
    // learn of it only by asking the store when the signal arrives.
    if (situation == "two sources") {
        SourceData second = source;
        second.sourceId = ScenarioIds::create();
        QVERIFY(EpisodeInfoManager::getInstance()->addSource(sceneId, channel.channelId, second));
    }
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    // Holding the shared pointer keeps the old source alive. A new source can then not land at the
    // same address and pass for the old one in the comparison.
    const QSharedPointer<CFileBase> before = item->currentSource();

    // The checks below do not wait, so the view has to finish the change before the emit returns.
    emit BridgeConnector::getInstance()->signalChannelTransitionOver(situation == "other scene" ? ScenarioIds::create()
                                                                                            : sceneId,
                                                                     channel.channelId);
    if (shown.isEmpty()) {
        QCOMPARE(item->currentSource(), before);
        return;
    }
    QCOMPARE(item->getSourceID(), source.sourceId);
    // Compared in both directions: the slide row must get the slide player, and the page picture
    // rows must not.
    QCOMPARE(ChannelItemTestAccess::isSlideShowSource(*item), shown == "slides");
    if (shown != "slides")
        QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QLatin1Char('/') + shown);
}

// A page turned on the canvas (index from 0) shows its picture, clears the
// drawing layer, is stored and announced; pages outside the document and
// unknown sources are neither stored nor announced.
void TestSceneShowItem::pageTurnsShowStoreAndAnnounce_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("announced");
    // pageIndex counts from 0, while file names, stored and announced pages count from 1: index 4
    // gives Page5.png and page 5. An announced value of -1 stands for no announcement.
    QTest::newRow("page 4 of 5, word") << 6 << 2 << 4 << true << "Page5.png" << 5 << 5;
    QTest::newRow("page equal to the stored one") << 6 << 4 << 1 << true << "Page2.png" << 2 << 2;
    QTest::newRow("slide presentation") << 6 << 1 << 3 << true << "" << 4 << 4;
    // Index 7 would be page 8 of 5. The channel takes the path of Page8.png, but the store keeps
    // page 2 and the hub hears nothing.
    QTest::newRow("page outside the document") << 6 << 4 << 7 << true << "Page8.png" << 2 << -1;
    QTest::newRow("unknown source") << 6 << 4 << 2 << false << "" << 2 << -1;
}

void TestSceneShowItem::pageTurnsShowStoreAndAnnounce()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(int, pageIndex);
    QFETCH(bool, known);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(int, announced);
    SourceData source = convertedSource(type, fileType, 5, m_fixture.folder());
    // The start page 2 is the value the two refused rows must find again in the store.
    source.currentPage = 2;
    QString sceneId;
    const ChannelData channel = storeDocument(source, true, sceneId);
    CSceneShowItemWidget view;
    QVERIFY(showStoredScene(view, sceneId));
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    const QSharedPointer<CFileBase> before = item->currentSource();
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy cleared(hub, &BridgeConnector::signalNeedClearCurrentPainter);
    QSignalSpy pages(hub, &BridgeConnector::signalNotifyPageSelected);
    // The capture has to exist before the signal goes out, since the refused rows look for a
    // logged message afterwards.
    MessageCapture log;

    emit view.canvas()->sig_notifyPageChangedByHandle(channel.channelId,
                                                      known ? source.sourceId : ScenarioIds::create(), pageIndex, 0);
    // The drawing layer is cleared once in each row, even when the page turn is refused.
    QCOMPARE(cleared.count(), 1);
    if (shown.isEmpty())
        QCOMPARE(item->currentSource(), before);
    else
        QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QLatin1Char('/') + shown);
    SourceData after;
    // The store is asked with the real source id also in the unknown source row, which shows that
    // the foreign id did not change this source's page.
    QVERIFY(EpisodeInfoManager::getInstance()->getSourceData(sceneId, channel.channelId, source.sourceId, after));
    QCOMPARE(after.currentPage, stored);
    QCOMPARE(pages.count(), announced < 0 ? 0 : 1);
    if (announced > 0)
        QCOMPARE(pages.first(), (QList<QVariant>{sceneId, channel.channelId, source.sourceId, announced}));
    else
        QCOMPARE(log.count("page turn outside the document not kept:"), 1);
}

// The channel item scrolled above its page's top turns back one page; the
// view shows that page and the scenario and the tiles hear of it.
void TestSceneShowItem::scrollPastThePageTurnsIt()
{
    SourceData source = convertedSource(SourceType::MultiPageDocument, SupportedFileType::WordDocument, 5,
                                        m_fixture.folder());
    source.currentPage = 3;
    QString sceneId;
    const ChannelData channel = storeDocument(source, true, sceneId);
    CSceneShowItemWidget view;
    QVERIFY(showStoredScene(view, sceneId));
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QStringLiteral("/Page3.png"));
    // The spy starts after the scene is shown, so the count of 1 covers the page turn alone.
    QSignalSpy pages(BridgeConnector::getInstance(), &BridgeConnector::signalNotifyPageSelected);

    // An offset of -150 lies above the page's top. The step from page 3 to page 2 has to reach the
    // canvas, the store and the hub before the call returns.
    item->look().showDocument(1, -150, true);

    QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QStringLiteral("/Page2.png"));
    SourceData after;
    QVERIFY(EpisodeInfoManager::getInstance()->getSourceData(sceneId, channel.channelId, source.sourceId, after));
    QCOMPARE(after.currentPage, 2);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().last().toInt(), 2);
}

// Choosing in the page strip the page the channel shows brings its long page
// back to its top, on the same page.
void TestSceneShowItem::choosingTheShownPageScrollsItsTop()
{
    SourceData source = convertedSource(SourceType::MultiPageDocument, SupportedFileType::Pdf, 3, m_fixture.folder());
    source.currentPage = 2;
    QString sceneId;
    const ChannelData channel = storeDocument(source, true, sceneId);
    // The tall pages replace those of storeDocument, so this has to come after it and before the
    // view loads them. At 180 x 640 a page is much higher than wide, which gives it something to
    // scroll.
    for (int page = 1; page <= source.pageCount; ++page) {
        QImage tall(180, 640, QImage::Format_RGB32);
        tall.fill(Qt::white);
        QVERIFY(tall.save(m_fixture.folder() + QStringLiteral("/Page%1.png").arg(page)));
    }
    CSceneShowItemWidget view;
    QVERIFY(showStoredScene(view, sceneId));
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QStringLiteral("/Page2.png"));
    item->look().showDocument(1, 40, false);
    // Without this check, the offset 0 at the end would prove nothing, as a page that cannot
    // scroll is at 0 anyway.
    QVERIFY(ChannelItemTestAccess::paging(*item).isLongPageScrolling());
    QCOMPARE(ChannelItemTestAccess::paging(*item).scrollOffset(), 40);

    // The strip gets ids but no pointer to the view, so its request has to find the channel
    // without a direct link between the two.
    DocContentWidget strip(sceneId, channel.channelId, source.sourceId, 1, nullptr);
    QCOMPARE(DocContentTestAccess::pageItems(strip).size(), 3);
    // Entry 1 is page 2, the page already on the canvas, so this is a repeated choice and not a
    // page turn.
    PageItemTestAccess::imageNode(*DocContentTestAccess::pageItems(strip).at(1))->signalItemReClicked();
    QCOMPARE(ChannelItemTestAccess::paging(*item).scrollOffset(), 0);
    QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QStringLiteral("/Page2.png"));
}

// The area's card went while its PDF rendered: the real processor stores the
// source and tells the hub, and the view shows the first page.
void TestSceneShowItem::waitingAreaShowsItsConvertedPdf()
{
    const QString pdf = m_fixture.folder() + QStringLiteral("/waiting.pdf");
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(2, QSizeF(320, 180))));
    // This key ties the parts together: the waiting record in the store, the card and the transfer
    // info all carry it.
    const QString md5 = transferKey(pdf);
    const ChannelData channel = SceneShowFixture::pictureChannel(m_fixture.picture("before.png", Qt::gray), 0);
    const QString sceneId = m_fixture.addScene({channel});
    CSceneShowItemWidget view;
    QVERIFY(showStoredScene(view, sceneId));
    // The presenter removed the area's picture and dropped the PDF in.
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The picture has to leave the store first: an area with two sources keeps what it shows, as
    // convertedFileReachesTheCanvas checks.
    QVERIFY(store->deleteSource(sceneId, channel.channelId, channel.sources.first().sourceId));
    TransitionData waiting;
    waiting.md5 = md5;
    waiting.fileType = SupportedFileType::Pdf;
    QVERIFY(store->addTransitionData(sceneId, channel.channelId, waiting));
    QSignalSpy over(BridgeConnector::getInstance(), &BridgeConnector::signalChannelTransitionOver);

    auto *card = new TransitionNodeWidget(md5, SupportedFileType::Pdf, QString(), QStringLiteral("waiting"),
                                          QStringLiteral("pdf"));
    card->setSceneChannel(sceneId, channel.channelId);
    const FileTransferInfo info = FileTransferInfo::of(SupportedFileType::Pdf, QStringLiteral("waiting"), pdf,
                                                       QStringLiteral("pdf"), md5,
                                                       m_fixture.folder() + QStringLiteral("/content"));
    // The processor lives on the stack and must last until the wait below is over, since the
    // conversion is still under way when startProcess returns.
    FileSourceProcessor processor(info, card, nullptr, store);
    processor.startProcess();
    // From here on the processor has no card to report to; the result can reach the view only
    // through the store and the hub.
    delete card;

    QTRY_COMPARE_WITH_TIMEOUT(over.count(), 1, TestSuite::guardMs(60000));
    QCOMPARE(over.first(), (QList<QVariant>{sceneId, channel.channelId}));
    ChannelData stored;
    QVERIFY(store->getChannelData(sceneId, channel.channelId, stored));
    QCOMPARE(stored.sources.size(), 1);
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    // The folder is read from the stored source, so the test does not depend on how the processor
    // lays out its content folder.
    QCOMPARE(ChannelItemTestAccess::sourceText(*item),
             stored.sources.first().contentFolder + QStringLiteral("/Page1.png"));
}

// The canvas gets its guides, hidden; the pointer leaving the view leaves
// no area hovered or active.
void TestSceneShowItem::pointerLeavingClearsHover()
{
    const QString path = m_fixture.picture("leave.png", Qt::green);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({SceneShowFixture::pictureChannel(path, 0)}, 0));
    view.resize(1280, 720);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.canvas()->benchmarkLines());
    QVERIFY(!view.canvas()->benchmarkLines()->isVisible());
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    auto *canvasView = view.findChild<QGraphicsView *>(QStringLiteral("sceneCanvasView"));
    QWidget *viewport = canvasView->viewport();
    const QPoint inside = canvasView->mapFromScene(item->itemRect().center());
    // QGraphicsView takes mouse input through its viewport, so the event goes there, in viewport
    // coordinates. No button is pressed, which makes it a plain hover.
    QMouseEvent move(QEvent::MouseMove, inside, viewport->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The area has to be hovered and active first, or the checks after the leave event would pass
    // without it having done anything.
    QVERIFY(item->isItemActive() && ChannelItemTestAccess::isItemHovered(*item));

    QEvent leave(QEvent::Leave);
    // The event goes to the outer view, not to the canvas viewport, so the view itself has to
    // clear the state of its areas.
    QApplication::sendEvent(&view, &leave);

    QVERIFY(!item->isItemActive());
    QVERIFY(!ChannelItemTestAccess::isItemHovered(*item));
}

OCUVI_TEST_CLASS(TestSceneShowItem)
#include "tst_sceneshowitem.moc"
