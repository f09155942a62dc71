#include "ChannelItemTestAccess.h"
#include "ChannelThumbnailFeedTestAccess.h"
#include "AnnouncedCameras.h"
#include "CountingSource.h"
#include "LoggedSlides.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"
#include "VyoSyntheticCamera.h"
#include "XWindowHelper.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "vyoimage/OpenglImageManager.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// What reaches an area from outside its pointer: page keys for its channel
// or source, cameras leaving and joining the device list, a network camera's
// state, shared windows and monitors, and the refusals of an automatic
// recording.
namespace {

using EventItem = vyoGraphicsRectItem;
// File types as setChannelInfo receives them. They are separate from the SourceType kinds:
// pageKeys gives each row the kind MultiPageDocument and varies only this number.
const int kEventsPdf = 4;
const int kEventsPicture = 5;
// Upper limit for waits that depend on a capture starting or delivering a picture. The waits end
// as soon as their condition holds, so a large value costs time only when a case fails.
const int kEventsWaitMs = TestSuite::guardMs(10000);

// An area of channel "ch" in scene "sc" showing the source "src" of the kind.
std::unique_ptr<EventItem> eventArea(int kind, const QSharedPointer<CFileBase> &source,
                                     int channelType = ChannelType::Content)
{
    // The ids "sc", "ch" and "src" are repeated literally in the signals the cases emit and in the
    // argument lists they expect, so changing one here breaks those comparisons. The source may be
    // null: the page key cases need only the kind and the id, and the main camera case sets its
    // source afterwards.
    auto item = std::make_unique<EventItem>(QRectF(0, 0, 320, 180));
    item->setSceneID(QStringLiteral("sc"));
    item->setChannelID(QStringLiteral("ch"));
    item->sourceSwitch().setChannelType(channelType);
    item->sourceSwitch().setCurrentSource(source, kind, QStringLiteral("src"));
    return item;
}

// Thumbnails the item hands out over that many fetch calls.
int thumbnailsOver(EventItem &item, int calls)
{
    // The item is polled, as sendImgeToThumbnailWidget answers for one call at a time. Polling
    // many times shows both that a thumbnail is handed out and that it is not repeated: 30 calls
    // with one thumbnail due give 1.
    int sent = 0;
    for (int i = 0; i < calls; ++i)
        sent += item.sendImgeToThumbnailWidget() ? 1 : 0;
    return sent;
}

} // namespace

// Qt Test runs the private slots as test functions, apart from the reserved names initTestCase and
// cleanup and the _data slots, which supply the rows for the function of the same name. A new case
// has to be declared here to run at all.
class TestItemEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageKeys_data();
    void pageKeys();
    void slideShowKeys();
    void slidePageReports();
    void cameraLeavesAndComesBack_data();
    void cameraLeavesAndComesBack();
    void mainCameraLoss();
    void networkCameraStates();
    void sharedWindowEvents();
    void monitorChangesSettleIntoOneThumbnail();
    void mirrorButtons();
    void oneRefusalPerRequest_data();
    void oneRefusalPerRequest();
};

void TestItemEvents::initTestCase()
{
    // Some cases write to the settings singleton, so nothing may run against a real settings
    // store. A failure in initTestCase makes Qt Test skip all the test functions.
    QVERIFY(settingsStoreIsIsolated());
}

void TestItemEvents::cleanup()
{
    // Runs after each function and after each data row, also when a comparison failed and returned
    // early. Without it a failed recording case would leave the flag on, and later cases would see
    // their manual actions refused.
    setCurrentSceneAutoRecordActive(false);
}

void TestItemEvents::pageKeys_data()
{
    // The key is kept as the signal's name because pageKeys emits it by name through the
    // meta-object system. It must match the hub's declaration exactly, as the compiler does not
    // check it.
    QTest::addColumn<QString>("key");   // the hub's signal
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<int>("newPage");   // -1: none asked for
    // 0 goes with a step forward and 1 with a step back. Rows that expect no request carry 0 as a
    // filler that is not compared.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("operate");
    QTest::addColumn<int>("offset");    // the zoomed page's scroll offset after the key

    const int content = ChannelType::Content;
    const QString down = QStringLiteral("signalResponseDownKey");
    const QString up = QStringLiteral("signalResponseUpKey");
    const QString left = QStringLiteral("signalResponseLeftKey");
    const QString right = QStringLiteral("signalResponseRightKey");
    const QString next = QStringLiteral("preview_nextpage");
    const QString last = QStringLiteral("preview_lastpage");
    // Pages count from 0, so from page 2 of 5 Down asks for page 3 with direction 0, and Up in the
    // next row asks for page 1 with direction 1.
    QTest::newRow("down") << down << kEventsPdf << content << 5 << 2 << false << 3 << 0 << next << 0;
    QTest::newRow("up") << up << kEventsPdf << content << 5 << 2 << false << 1 << 1 << last << 0;
    // With 5 pages the last index is 4, so there is no page 5 to ask for. The keys stop at both
    // ends and do not wrap around.
    QTest::newRow("down on the last page") << down << kEventsPdf << content << 5 << 4 << false << -1 << 0 << "" << 0;
    QTest::newRow("up on the first page") << up << kEventsPdf << content << 5 << 0 << false << -1 << 0 << "" << 0;
    QTest::newRow("right on the last page") << right << kEventsPdf << content << 5 << 4 << false << -1 << 0 << ""
                                            << 0;
    QTest::newRow("left on the first page") << left << kEventsPdf << content << 5 << 0 << false << -1 << 0 << ""
                                            << 0;
    QTest::newRow("one page: down") << down << kEventsPdf << content << 1 << 0 << false << -1 << 0 << "" << 0;
    // Index 1 lies beyond a document of one page, whose only index is 0. Left still leads back to
    // page 0, while Down from page 0 in the row above has nowhere to go.
    QTest::newRow("one page: left past it") << left << kEventsPdf << content << 1 << 1 << false << 0 << 1 << last
                                            << 0;
    // pageKeys starts zoomed rows at scroll offset 30. One key moves it by 10, so Down ends at 40
    // and Up at 20, and neither asks for another page.
    QTest::newRow("zoomed: down scrolls a tenth") << down << kEventsPdf << content << 5 << 2 << true << -1 << 0
                                                  << "" << 40;
    QTest::newRow("zoomed: up scrolls back") << up << kEventsPdf << content << 5 << 2 << true << -1 << 0 << ""
                                             << 20;
    // Left and Right are not used for scrolling: Right turns from page 2 to 3 even when zoomed,
    // and the offset falls from 30 to 0 so that the new page begins at its top.
    QTest::newRow("zoomed: right still turns") << right << kEventsPdf << content << 5 << 2 << true << 3 << 0 << next
                                               << 0;
    // In a background channel a picture ignores Up although page 1 of 3 has a page before it. The
    // next row shows that Right still pages the same item, from 1 to 2.
    QTest::newRow("background picture: no paging by up") << up << kEventsPicture << int(ChannelType::Background)
                                                         << 3 << 1 << false << -1 << 0 << "" << 0;
    QTest::newRow("background picture: right pages") << right << kEventsPicture << int(ChannelType::Background)
                                                     << 3 << 1 << false << 2 << 0 << next << 0;
    // This signal names the source and not the channel. pageKeys recognises it by its prefix and
    // sends "src" in place of "ch".
    QTest::newRow("down by source") << QStringLiteral("signalResponseToDownKey") << kEventsPdf << content << 5 << 2
                                    << false << 3 << 0 << next << 0;
}

void TestItemEvents::pageKeys()
{
    QFETCH(QString, key);
    QFETCH(int, fileType);
    QFETCH(int, channelType);
    QFETCH(int, pageCount);
    QFETCH(int, page);
    QFETCH(bool, zoomed);
    QFETCH(int, newPage);
    QFETCH(int, direction);
    QFETCH(QString, operate);
    QFETCH(int, offset);

    // A null source is enough here, since the page and the page count come from setChannelInfo.
    std::unique_ptr<EventItem> item = eventArea(SourceType::MultiPageDocument, {}, channelType);
    item->setChannelInfo(true, page, pageCount, fileType, false);
    if (zoomed)
        item->look().showDocument(1, 30, true);
    // Confirms the setup before any key is sent: a zoomed row must really be in scrolling mode, or
    // its offset would say nothing about the key.
    QCOMPARE(ChannelItemTestAccess::paging(*item).isLongPageScrolling(), zoomed);
    QSignalSpy asked(item.get(), &EventItem::sig_notifyPageChangedByHandle);
    QSignalSpy usage(item.get(), &EventItem::sig_trackChannelSourceOperate);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The prefix includes "To", so "signalResponseDownKey" does not match while
    // "signalResponseToDownKey" does.
    const bool bySource = key.startsWith(QLatin1String("signalResponseTo"));

    // Another area's key first: nothing happens here.
    QMetaObject::invokeMethod(hub, key.toLatin1().constData(), Q_ARG(QString, QStringLiteral("other")));
    // Both spies stay empty for a foreign id. This also ensures that the counts below come from
    // the second call alone.
    QCOMPARE(asked.count() + usage.count(), 0);
    QMetaObject::invokeMethod(hub, key.toLatin1().constData(),
                              Q_ARG(QString, bySource ? QStringLiteral("src") : QStringLiteral("ch")));

    // A page request and its usage record go together: both are sent once when a page is turned
    // and neither when the key only scrolls or does nothing.
    QCOMPARE(asked.count(), newPage >= 0 ? 1 : 0);
    QCOMPARE(usage.count(), newPage >= 0 ? 1 : 0);
    if (newPage >= 0) {
        QCOMPARE(asked.first(), (QList<QVariant>{"ch", "src", newPage, direction}));
        // The third argument is the operation name, which tells next from previous in the usage
        // record.
        QCOMPARE(usage.first().at(2).toString(), operate);
    }
    if (zoomed)
        QCOMPARE(ChannelItemTestAccess::paging(*item).scrollOffset(), offset);
}

// Left and Right turn a slide show at once, also during an automatic
// recording; Up and Down are its steps, which the recording refuses.
void TestItemEvents::slideShowKeys()
{
    // The pointer is kept because the scripts the slide show sends are read from it at the end.
    auto *view = new ScriptLog;
    auto slides = QSharedPointer<LoggedSlides>::create(view);
    std::unique_ptr<EventItem> item = eventArea(SourceType::SinglePageDocument, slides);
    item->setSlideShowSource(true);
    // The recording is switched on before the first key, so Right and Left are shown to work in
    // spite of it.
    setCurrentSceneAutoRecordActive(true);
    MessageCapture log;
    BridgeConnector *hub = BridgeConnector::getInstance();

    emit hub->signalResponseRightKey(QStringLiteral("ch"));
    emit hub->signalResponseLeftKey(QStringLiteral("ch"));
    // Checked between the two pairs of keys, so that the two refusals counted later can only come
    // from Down and Up.
    QCOMPARE(log.count(QStringLiteral("manual-action-rejected")), 0);
    emit hub->signalResponseDownKey(QStringLiteral("ch"));
    emit hub->signalResponseUpKey(QStringLiteral("ch"));

    QCOMPARE(log.count(QStringLiteral("manual-action-rejected")), 2);
    QCOMPARE(log.count(QStringLiteral("page-next")), 1);
    QCOMPARE(log.count(QStringLiteral("page-previous")), 1);
    // Four keys were sent but only two scripts arrive, in the order Right, Left. The refused Down
    // and Up must not reach the slide show.
    QCOMPARE(view->scripts, (QStringList{QStringLiteral("syncClient.apiNode('gotoNextSlide')"),
                                         QStringLiteral("syncClient.apiNode('gotoPreviousSlide')")}));
    item->clearChannelSources();
}

// A page the slide show reports counts from the current source only; the
// page and the area's tiles hear of it.
void TestItemEvents::slidePageReports()
{
    auto slides = QSharedPointer<LoggedSlides>::create(new ScriptLog);
    // A second slide show that is never set as the item's source. It is connected to the same slot
    // as the real one, so the item has to tell the two apart by who reported the page.
    LoggedSlides stranger(new ScriptLog);
    std::unique_ptr<EventItem> item = eventArea(SourceType::SinglePageDocument, slides);
    item->setSlideShowSource(true);
    QObject::connect(slides.data(), &CPptType::pageChanged, item.get(), &EventItem::slot_pptPageChangedByClick);
    QObject::connect(&stranger, &CPptType::pageChanged, item.get(), &EventItem::slot_pptPageChangedByClick);
    QSignalSpy pages(item.get(), &EventItem::sig_notifyPageChangedByHandle);
    QSignalSpy tiles(item.get(), &EventItem::sig_pptPageChangedByClick);
    emit stranger.pageChanged(4);
    QVERIFY(pages.isEmpty());
    emit slides->pageChanged(2);

    QCOMPARE(pages.count(), 1);
    // The report is passed on as a page request for "ch" and "src" with page 2 and direction 0.
    QCOMPARE(pages.first(), (QList<QVariant>{"ch", "src", 2, 0}));
    QCOMPARE(tiles.first().at(2).toInt(), 2);
    // Reporting the same page again is passed on again: the item does not filter repeated pages.
    emit slides->pageChanged(2);
    QCOMPARE(pages.count(), 2);
}

void TestItemEvents::cameraLeavesAndComesBack_data()
{
    QTest::addColumn<bool>("sceneStopped");
    QTest::newRow("capturing") << false;
    QTest::newRow("the scene stopped its capture") << true;
}

// A camera that leaves the device list stops once; back, it captures again
// and its thumbnail follows. When the scene stopped the capture, only the
// state changes.
void TestItemEvents::cameraLeavesAndComesBack()
{
    QFETCH(bool, sceneStopped);

    // Each row uses its own camera name, because liveDevices counts by name and a device still
    // closing from the first row must not disturb the second.
    const QString camera = QStringLiteral("synthetic:leave-%1").arg(sceneStopped ? 1 : 0);
    AnnouncedCameras cameras({camera});
    OpenglImageManager *engine = OpenglImageManager::instance();
    // The item draws through engine filters, so the scene must exist before the channel filter is
    // created in it.
    const int sceneId = engine->genSceneFilters();
    engine->initImageParam(sceneId, false, 0, 15, false, false);
    {
        EventItem item(QRectF(0, 0, 320, 180));
        item.setSceneFilterID(sceneId);
        item.setChannelFilterID(engine->genChannelFilters(sceneId, true));
        item.setItemSource(0, camera, SourceType::LocalCamera, QStringLiteral("cam"), QString(), QString());
        item.startSourceCapture();
        QTRY_COMPARE_WITH_TIMEOUT(VyoSyntheticCamera::liveDevices(camera.toUtf8()), 1, kEventsWaitMs);
        if (sceneStopped)
            item.stopSourceCapture(false);
        // Taken after the optional stop, so the stopped row can later demand that the number is
        // unchanged without assuming how many devices such a stop leaves open.
        const int devicesBefore = VyoSyntheticCamera::liveDevices(camera.toUtf8());
        // Waits until the first thumbnail has been handed out, which proves that the capture
        // delivers pictures before the camera is taken away.
        if (!sceneStopped)
            QVERIFY(QTest::qWaitFor([&item] { return thumbnailsOver(item, 1) == 1; }, kEventsWaitMs));

        cameras.withdraw(camera);
        // The device list change reaches the item through the event loop, so the state is awaited
        // and not read at once.
        QTRY_VERIFY(ChannelItemTestAccess::cameraDevice(item).isMissing());
        if (!sceneStopped)
            QTRY_COMPARE(VyoSyntheticCamera::liveDevices(camera.toUtf8()), 0);

        cameras.announce(camera);
        QTRY_VERIFY(!ChannelItemTestAccess::cameraDevice(item).isMissing());
        // A running capture must be back at exactly one device, so it is reopened but not twice.
        // In the stopped row the count must equal the earlier one: the camera's return does not
        // restart what the scene stopped.
        QTRY_COMPARE_WITH_TIMEOUT(VyoSyntheticCamera::liveDevices(camera.toUtf8()), sceneStopped ? devicesBefore : 1,
                                  kEventsWaitMs);
        // Checked in both rows: a returning camera makes a new thumbnail due even while its
        // capture stays stopped.
        QCOMPARE(ChannelThumbnailFeedTestAccess::isWanted(ChannelItemTestAccess::thumbnails(item)), true);
        item.clearChannelSources();
    }
    engine->releaseScene(sceneId);
}

// The main camera's device gone: the camera is released, the item and its
// engine channel hidden, and the loss told once.
void TestItemEvents::mainCameraLoss()
{
    const QString camera = QStringLiteral("synthetic:main-loss");
    AnnouncedCameras cameras({camera});
    std::unique_ptr<EventItem> item = eventArea(SourceType::LocalCamera, {}, 4);
    item->setItemSource(0, camera, SourceType::LocalCamera, QStringLiteral("src"), QString(), QString());
    QVERIFY(item->currentSource());
    // The spies are attached before the camera is withdrawn, since a signal sent earlier would not
    // be counted.
    QSignalSpy lost(BridgeConnector::getInstance(), &BridgeConnector::signalCurMainCameraLost);
    QSignalSpy shown(BridgeConnector::getInstance(), &BridgeConnector::signalMainCameraRestoreVisibleState);

    cameras.withdraw(camera);
    QTRY_COMPARE(lost.count(), 1);
    // These checks do not wait, so the release and the hiding must already be done when the loss
    // is seen.
    QVERIFY(!item->currentSource());
    QVERIFY(!ChannelItemTestAccess::isItemVisible(*item));
    QCOMPARE(shown.last().first().toBool(), false);
    // Another camera joining changes the device list while the main camera is still gone, which
    // must not tell the loss a second time. Nothing happens that could be waited for, hence the
    // fixed pause.
    cameras.announce(QStringLiteral("synthetic:main-other"));
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
    cameras.withdraw(QStringLiteral("synthetic:main-other"));
}

void TestItemEvents::networkCameraStates()
{
    auto source = QSharedPointer<CountingSource>::create();
    std::unique_ptr<EventItem> item = eventArea(SourceType::NetworkCamera, source);
    QSignalSpy states(BridgeConnector::getInstance(), &BridgeConnector::signalWebCameraStateChanged);
    BridgeConnector *hub = BridgeConnector::getInstance();

    // A restart only follows an error, and only for this scene and channel.
    emit hub->signalWebCameraNeedRestart(QStringLiteral("sc"), QStringLiteral("ch"), QStringLiteral("src"));
    // No error has been reported yet, so the restart request is ignored although its ids match.
    QCOMPARE(source->starts, 0);
    ChannelItemTestAccess::cameraDevice(*item).webCameraFailed();
    // The second failure changes nothing, because the signal marks a change of state: two failures
    // in a row give one signal, with true for the error.
    ChannelItemTestAccess::cameraDevice(*item).webCameraFailed();
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first(), (QList<QVariant>{"sc", "ch", "src", true}));
    emit hub->signalWebCameraNeedRestart(QStringLiteral("sc"), QStringLiteral("other"), QStringLiteral("src"));
    QCOMPARE(source->starts, 0);
    // The source id "x" does not match, yet the source starts: the request is matched by scene and
    // channel, not by source.
    emit hub->signalWebCameraNeedRestart(QStringLiteral("sc"), QStringLiteral("ch"), QStringLiteral("x"));
    QCOMPARE(source->starts, 1);
    // A reconnected socket restarts a camera that is in error without naming any channel, which
    // brings the starts from 1 to 2.
    emit hub->signalMsgWebSocketReconnected();
    QCOMPARE(source->starts, 2);

    // Started while the scene is paused: stopped again, nothing told.
    item->setScenePaused(true);
    ChannelItemTestAccess::cameraDevice(*item).webCameraStarted();
    QCOMPARE(source->stops, 1);
    QCOMPARE(states.count(), 1);
    item->setScenePaused(false);
    // Still one signal, because the start during the pause did not clear the error and this
    // failure is therefore no change. Only the start that follows, with the scene running, reports
    // false.
    ChannelItemTestAccess::cameraDevice(*item).webCameraFailed();
    QCOMPARE(states.count(), 1);
    ChannelItemTestAccess::cameraDevice(*item).webCameraStarted();
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.last(), (QList<QVariant>{"sc", "ch", "src", false}));
    // The error is cleared by now, so a reconnect leaves the running camera alone and the starts
    // stay at 2.
    emit hub->signalMsgWebSocketReconnected();
    QCOMPARE(source->starts, 2);
}

// A shared window's owner closing it clears the picture, hiding it hides the
// picture; "Show source" activates it through the window manager. Events for
// another window leave the area alone.
void TestItemEvents::sharedWindowEvents()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    // The helper takes the window manager's role so that it receives the activation request, which
    // lastActivated then reports.
    QVERIFY(helper.actAsWindowManager(true));
    XWindowHelper::Window window;
    window.title = QStringLiteral("Shared notes");
    const quint64 id = helper.open(QStringLiteral("notes"), window);
    QVERIFY(id);
    auto source = QSharedPointer<CountingSource>::create();
    std::unique_ptr<EventItem> item = eventArea(SourceType::SharedWindow, source);
    shareScreenInfo share;
    share.type = SourceType::SharedWindow;
    share.target.hwnd = id;
    item->setShareScreenInfo(share);
    BridgeConnector *hub = BridgeConnector::getInstance();

    // An id next to the real one stands for a foreign window. Both signals reach every item
    // through the hub, so each item has to compare the id itself.
    emit hub->signalShareWindowSourceHide(id + 1);
    emit hub->signalUpdateShareWindowSourceThumbnail(id + 1);
    QCOMPARE(source->hidden + source->cleared, 0);
    emit hub->signalShareWindowSourceHide(id);
    // The picture is hidden only where the settings report support for WGC capture. Elsewhere the
    // same signal must leave the source untouched, so the expected count follows the platform.
    QCOMPARE(source->hidden, SettingsDataManager::Instance()->isSupportWGCCapture() ? 1 : 0);

    ChannelItemTestAccess::shareWatch(*item).showWindow();
    QCOMPARE(helper.lastActivated(), id);

    // The window is really closed before the signal is sent, so the item handles an id whose
    // window no longer exists.
    QVERIFY(helper.close(QStringLiteral("notes")));
    emit hub->signalUpdateShareWindowSourceThumbnail(id);
    QCOMPARE(source->cleared, 1);
    helper.quit();
}

void TestItemEvents::monitorChangesSettleIntoOneThumbnail()
{
    std::unique_ptr<EventItem> item = eventArea(SourceType::SharedScreen, QSharedPointer<CountingSource>::create());
    // Uses up the thumbnails that are due from setting the source, so that later counts come from
    // the monitor changes alone.
    thumbnailsOver(*item, 30);
    BridgeConnector *hub = BridgeConnector::getInstance();

    // The screen pointer is null in both signals, so the item must react to the change itself
    // without using the screen.
    emit hub->signalAddScreen(nullptr);
    QTest::qWait(200);
    emit hub->signalRemoveScreen(nullptr);
    QTest::qWait(200);
    // 200 ms after the second change, and 400 ms after the first, nothing may be due yet. 500 ms
    // later exactly one thumbnail is, so the two changes share it.
    QCOMPARE(thumbnailsOver(*item, 30), 0);
    QTest::qWait(500);

    QCOMPARE(thumbnailsOver(*item, 30), 1);
}

// The clip squares a phone mirror and gives the size back; switched off it
// is a rectangle again. Its settings button opens the source's settings.
void TestItemEvents::mirrorButtons()
{
    // The settings singleton outlives the item, so the switch is turned off again at the end. The
    // clip state is stored there too and returns to off with the second click.
    SettingsDataManager::Instance()->setEnableAirSettings(true);
    std::unique_ptr<EventItem> item = eventArea(SourceType::AirPlayMirror, QSharedPointer<CountingSource>::create());
    item->setItemRect(QRectF(300, 250, 400, 300));
    QSignalSpy shape(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateCameraShapeConfigSet);
    QSignalSpy settings(BridgeConnector::getInstance(), &BridgeConnector::signalShowCameraSourceSetWindow);

    item->slot_airplayClipBtnClicked();
    // The square keeps the centre: 300 + 400 / 2 and 380 + 240 / 2 are both 500, and 250 + 300 / 2
    // and 280 + 240 / 2 are both 400. Its side of 240 is four fifths of the height of 300.
    QCOMPARE(item->itemRect(), QRectF(380, 280, 240, 240));
    QVERIFY(SettingsDataManager::Instance()->isCurAirplayClip());
    // Switching the clip on sends no shape signal. Only switching it off does, with false as its
    // last argument.
    QVERIFY(shape.isEmpty());
    item->slot_airplayClipBtnClicked();
    QCOMPARE(item->itemRect(), QRectF(300, 250, 400, 300));
    QVERIFY(!SettingsDataManager::Instance()->isCurAirplayClip());
    QCOMPARE(shape.count(), 1);
    QCOMPARE(shape.first(), (QList<QVariant>{"ch", "src", false}));

    ChannelItemTestAccess::cameraDevice(*item).openMirrorSettings();
    QCOMPARE(settings.count(), 1);
    // A picture has no mirror settings, so the same call on it must leave the count at 1.
    std::unique_ptr<EventItem> picture = eventArea(SourceType::Picture, QSharedPointer<CountingSource>::create());
    ChannelItemTestAccess::cameraDevice(*picture).openMirrorSettings();
    QCOMPARE(settings.count(), 1);
    SettingsDataManager::Instance()->setEnableAirSettings(false);
}

void TestItemEvents::oneRefusalPerRequest_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<int>("refusals");

    QTest::newRow("play or pause") << "play" << "video-1" << 1;
    QTest::newRow("seek") << "seek" << "video-1" << 1;
    QTest::newRow("slide step") << "step" << "slides-1" << 1;
    // An id that no area shows gets no refusal, so nobody answers on behalf of others.
    QTest::newRow("a source nobody shows") << "play" << "gone" << 0;
    // The area showing "video-1" exists but is no slide show, so a slide step naming it is not
    // refused either.
    QTest::newRow("a step for a video") << "step" << "video-1" << 0;
}

// During an automatic recording a manual request is refused by the area
// that shows its source, once, and by no other area.
void TestItemEvents::oneRefusalPerRequest()
{
    QFETCH(QString, request);
    QFETCH(QString, sourceId);
    QFETCH(int, refusals);

    // All areas listen to the same hub at once. The second video would reveal a refusal given by
    // kind alone: a play request for "video-1" would then be counted twice.
    std::vector<std::unique_ptr<EventItem>> areas;
    for (const QString &id : {QStringLiteral("video-1"), QStringLiteral("video-2")}) {
        areas.push_back(std::make_unique<EventItem>(QRectF(0, 0, 320, 180)));
        areas.back()->sourceSwitch().setCurrentSource(
            QSharedPointer<CFileBase>(new CMediaType(-1, -1, QStringLiteral("none.mp4"))), SourceType::Video, id);
    }
    areas.push_back(std::make_unique<EventItem>(QRectF(0, 0, 320, 180)));
    areas.back()->sourceSwitch().setCurrentSource(QSharedPointer<LoggedSlides>::create(new ScriptLog),
                                                  SourceType::SinglePageDocument, QStringLiteral("slides-1"));
    areas.back()->setSlideShowSource(true);
    areas.push_back(std::make_unique<EventItem>(QRectF(0, 0, 320, 180)));
    areas.back()->sourceSwitch().setCurrentSource(QSharedPointer<CountingSource>::create(), SourceType::Picture,
                                                  QStringLiteral("picture-1"));
    setCurrentSceneAutoRecordActive(true);
    // Created after the areas and the flag, so that it records only what the request causes.
    MessageCapture log;
    BridgeConnector *hub = BridgeConnector::getInstance();

    if (request == QLatin1String("play"))
        emit hub->signalPauseOrPlay(sourceId, true);
    else if (request == QLatin1String("seek"))
        emit hub->signalMediaSliderMoved(sourceId, 1000);
    else
        emit hub->signalPptNextStep(QString(), QString(), sourceId);

    QCOMPARE(log.count(QStringLiteral("manual-action-rejected")), refusals);
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, as the next line does. Without that its meta-object code would be missing at link time.
OCUVI_TEST_CLASS(TestItemEvents)
#include "tst_itemevents.moc"
