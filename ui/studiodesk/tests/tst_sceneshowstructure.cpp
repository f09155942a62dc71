// Areas added, deleted, shown, hidden, selected and moved elsewhere reach the
// scene views as the hub announces them, and moved rectangles reach the
// scenario, with real canvases.
#include "SceneShowFixture.h"
#include "SceneAreaTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtTest>

#include <memory>

namespace {

// Upper bound for the waits in prepare(). The QTRY macros poll and go on as soon as their
// condition holds, so a passing run does not spend it.
const int kStructureSwitchWaitMs = TestSuite::guardMs(30000);

} // namespace

// Each test puts an area on its stack, calls prepare(), then emits a hub or view signal by hand
// and checks the canvases or the store right after the emit, so the receivers must have acted
// before emit returns.
class TestSceneShowStructure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addedAndDeletedAreasFollowTheHub();
    void visibilityReachesSuspendedViews();
    void switchingNeedsResizeAndNoSceneIndex();
    void movedRectanglesReachTheScenario_data();
    void movedRectanglesReachTheScenario();

private:
    // Views for scenes A and B (B shown), two picture areas each.
    void prepare(CSceneShowWidget &area);
    // Null when the area holds no view for that scene.
    OcuviGraphics::VyoGraphicsScene *canvasOf(CSceneShowWidget &area, const QString &sceneId) const;

    // Replaced by each prepare() together with both scene ids, so nothing read from it may be kept
    // from one test to the next.
    std::unique_ptr<SceneShowFixture> m_fixture;
    QString m_sceneA;
    QString m_sceneB;
};

void TestSceneShowStructure::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the test functions, so no test writes to a
    // store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestSceneShowStructure::prepare(CSceneShowWidget &area)
{
    m_fixture.reset(new SceneShowFixture);
    m_sceneA = m_fixture->addPictureScene(2, Qt::red);
    m_sceneB = m_fixture->addPictureScene(2, Qt::blue);
    area.resize(640, 360);
    // A gets its view first, then B takes its place. A's view stays behind without being shown,
    // which the checks on suspended views need.
    area.switchToShowItemByID(m_sceneA);
    area.switchToShowItemByID(m_sceneB);
    // On a timeout these macros return from prepare() only; the calling test carries on.
    QTRY_VERIFY_WITH_TIMEOUT(!area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation(), kStructureSwitchWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), m_sceneB, kStructureSwitchWaitMs);
}

OcuviGraphics::VyoGraphicsScene *TestSceneShowStructure::canvasOf(CSceneShowWidget &area,
                                                                  const QString &sceneId) const
{
    CSceneShowItemWidget *view = area.showItemOf(sceneId);
    return view ? view->canvas() : nullptr;
}

void TestSceneShowStructure::addedAndDeletedAreasFollowTheHub()
{
    CSceneShowWidget area;
    prepare(area);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    BridgeConnector *hub = BridgeConnector::getInstance();
    ChannelData added = SceneShowFixture::pictureChannel(m_fixture->picture("new.png", Qt::green), 0);
    QVERIFY(store->addChannel(m_sceneB, added));
    int indexB = -1;
    QVERIFY(store->getSceneIndexById(m_sceneB, indexB));

    // The shown view takes it, whatever scene index the signal carries.
    emit hub->signalAddChannel(indexB, 0);
    OcuviGraphics::VyoGraphicsScene *canvas = canvasOf(area, m_sceneB);
    QVERIFY(canvas->findChannelItemById(added.channelId));
    // The new area sits at index 0 and the two prepared ones follow, so 0 to 2 are taken and 3 is
    // where a wrongly added item would turn up below.
    QCOMPARE(canvas->findChannelItemByIndex(0), canvas->findChannelItemById(added.channelId));
    QCOMPARE(SceneAreaTestAccess::currentItem(area)->currentChannelIndex(), 0);

    // A channel the model lacks adds nothing.
    emit hub->signalAddChannel(indexB, 7);
    QVERIFY(!canvas->findChannelItemByIndex(3));

    // Deletion by id reaches the suspended view of its own scene only.
    const QString firstOfA = store->scenarioData()->scenes.at([&] {
        int index = -1;
        store->getSceneIndexById(m_sceneA, index);
        return index;
    }()).channels.first().channelId;
    // The channel belongs to A but the signal names B, so A's view must keep it. The same id sent
    // with A's scene id then removes it.
    emit hub->signalNotifyChannelDeleted(m_sceneB, firstOfA);
    QVERIFY(canvasOf(area, m_sceneA)->findChannelItemById(firstOfA));
    emit hub->signalNotifyChannelDeleted(m_sceneA, firstOfA);
    QVERIFY(!canvasOf(area, m_sceneA)->findChannelItemById(firstOfA));

    // The scene index matches neither scene, yet the shown view drops its item 0, the area added
    // above. That area was the selected one, so the selection falls back to -1.
    emit hub->signalDeleteChannel(12345, 0);
    QVERIFY(!canvas->findChannelItemById(added.channelId));
    QCOMPARE(SceneAreaTestAccess::currentItem(area)->currentChannelIndex(), -1);
}

void TestSceneShowStructure::visibilityReachesSuspendedViews()
{
    CSceneShowWidget area;
    prepare(area);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    ChannelData channelOfA;
    int indexA = -1;
    QVERIFY(store->getSceneIndexById(m_sceneA, indexA));
    QVERIFY(store->getChannelDataByIndex(indexA, 1, channelOfA));
    vyoGraphicsRectItem *item = canvasOf(area, m_sceneA)->findChannelItemById(channelOfA.channelId);
    // The item has to start out visible, or finding it hidden later would prove nothing.
    QVERIFY(item && item->isVisible());

    emit BridgeConnector::getInstance()->signalChannelVisibilityChanged(m_sceneA, channelOfA.channelId, false);
    QVERIFY(!item->isVisible());
    // This asks for visible again under an unknown scene id. A view that matched on the channel id
    // alone would bring the item back.
    emit BridgeConnector::getInstance()->signalChannelVisibilityChanged("{no-such-scene}", channelOfA.channelId, true);
    QVERIFY(!item->isVisible());

    // By index, the shown view's item.
    vyoGraphicsRectItem *shownItem = canvasOf(area, m_sceneB)->findChannelItemByIndex(1);
    // The index is A's while B is shown, and B's item still hides: the signal by index goes to the
    // shown view whatever scene index it carries.
    emit BridgeConnector::getInstance()->signalChannelVisibility(indexA, 1, false);
    QVERIFY(!shownItem->isVisible());
    emit BridgeConnector::getInstance()->signalChannelVisibility(-1, 1, true);
    QVERIFY(shownItem->isVisible());
}

void TestSceneShowStructure::switchingNeedsResizeAndNoSceneIndex()
{
    CSceneShowWidget area;
    prepare(area);
    CSceneShowItemWidget *view = SceneAreaTestAccess::currentItem(area);
    view->selectChannelItem(0);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Qt holds back the resize event of a hidden widget until it is shown, so the area may not
    // have been resized yet. In that state the switch is ignored and channel 0 stays selected.
    if (!SceneAreaTestAccess::isResized(area)) {
        emit hub->signalSwitchChannel(-1, 1);
        QCOMPARE(view->currentChannelIndex(), 0);
        area.show();
        QTRY_VERIFY(SceneAreaTestAccess::isResized(area));
    }
    // A scene index of 0 makes the view ignore the request; the same channel sent with -1 is
    // selected.
    emit hub->signalSwitchChannel(0, 1);
    QCOMPARE(view->currentChannelIndex(), 0);
    emit hub->signalSwitchChannel(-1, 1);
    QCOMPARE(view->currentChannelIndex(), 1);
}

void TestSceneShowStructure::movedRectanglesReachTheScenario_data()
{
    QTest::addColumn<bool>("knownScene");
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<QString>("stored");   // "channel", "main camera" or ""
    QTest::addColumn<int>("logLines");

    // Scene B has channels 0 and 1, so index 1 is its second area. Index 11 goes to the main
    // camera, and its neighbours 10 and 12 must change neither.
    QTest::newRow("area") << true << 1 << "channel" << 1;
    QTest::newRow("main camera") << true << 11 << "main camera" << 0;
    QTest::newRow("index 10 dropped") << true << 10 << "" << 0;
    QTest::newRow("index 12 dropped") << true << 12 << "" << 0;
    QTest::newRow("unknown scene") << false << 1 << "" << 0;
}

void TestSceneShowStructure::movedRectanglesReachTheScenario()
{
    QFETCH(bool, knownScene);
    QFETCH(int, channelIndex);
    QFETCH(QString, stored);
    QFETCH(int, logLines);

    CSceneShowWidget area;
    prepare(area);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    int indexB = -1;
    QVERIFY(store->getSceneIndexById(m_sceneB, indexB));
    // Copied by value before the signal, so the later change in the store does not reach it.
    const SceneData before = store->scenarioData()->scenes.at(indexB);
    const QRectF moved(101, 102, 303, 204);
    // Capturing starts after prepare(), which keeps log lines from setting up out of the count.
    MessageCapture log;

    emit SceneAreaTestAccess::currentItem(area)->sig_updateChannelItemRect(knownScene ? m_sceneB : "{no-such-scene}", channelIndex,
                                                          moved);

    const SceneData after = store->scenarioData()->scenes.at(indexB);
    // Both targets are checked in each row: with index 11 the main camera takes the new rectangle
    // while channel 1 must still have its old one.
    QCOMPARE(after.channels.at(1).geometry, stored == "channel" ? moved : before.channels.at(1).geometry);
    QCOMPARE(after.mainCamera.geometry, stored == "main camera" ? moved : before.mainCamera.geometry);
    QCOMPARE(log.count(QStringLiteral("RRRRR---slot_updateChannelItemRect:")), logLines);
}

OCUVI_TEST_CLASS(TestSceneShowStructure)
#include "tst_sceneshowstructure.moc"
