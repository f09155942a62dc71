// The content-area panel over a scenario written by the test: the current
// area from the scene's selection, areas added for the shown scene only, the
// six-area limit, deletion and the area below taking over, make-top and the
// model's word on every move, the lock of an automatic recording, and the
// scroll rule that brings a tile into view.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CommonIconWidget.h"
#include "QCustomToolTip.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"

#include "ContentContainerTestAccess.h"
#include "ContentManagerTestAccess.h"
#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ContentPanelFixture;

// Qt Test keeps each data cell in a QVariant, so the function type a row carries has to be known
// to the meta-type system. The macro must stand at global scope, which is why it comes before the
// unnamed namespace and spells the type out instead of using the alias below.
Q_DECLARE_METATYPE(std::function<void(ContentManagerWidget *)>)

namespace {

using PanelAction = std::function<void(ContentManagerWidget *)>;

// Reads the order from the panel's own containers. The tests set it beside channelIds(), which
// reads the store, to see that panel and model agree.
QStringList panelIds(const ContentManagerWidget *panel)
{
    QStringList ids;
    for (const ContentContainerWidget *container : panel->containers())
        ids << container->channelId();
    return ids;
}

// The order changes the panel announces, as "from>to".
class OrderLog : public QObject
{
public:
    // The log is the context object of its connection, so it hears moves from its construction
    // until it goes out of scope. It is therefore created after the panel is open and just before
    // the action under test.
    OrderLog()
    {
        // The signal passes "to" by reference, which lets a receiver change it. This receiver just
        // reads it, so the log holds the value left by the receivers connected earlier.
        connect(BridgeConnector::getInstance(), &BridgeConnector::signalAdjustChannelOrder2, this,
                [this](QString, int from, int &to) { moves << QStringLiteral("%1>%2").arg(from).arg(to); });
    }
    QStringList moves;
};

// An empty string stands for "no current area", so a data row can give the expected id or its
// absence in one column.
QString currentId(const ContentManagerWidget *panel)
{
    const ContentContainerWidget *current = ContentManagerTestAccess::currentContainer(*panel);
    return current ? current->channelId() : QString();
}

// Takes the selection from the store, not from the panel, so a test notices when the two drift
// apart.
int storedChannelSel(EpisodeInfoManager &store)
{
    SceneData scene;
    store.getSceneData(kScene, scene);
    return scene.channelSel;
}

} // namespace

class TestContentManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelSelPicksTheCurrentArea_data();
    void channelSelPicksTheCurrentArea();
    void addForAnotherSceneChangesNothing_data();
    void addForAnotherSceneChangesNothing();
    void addTakesTheNewAreaOnTop();
    void sixAreasDisableNewArea();
    void deleteHandsTheSelectionDown_data();
    void deleteHandsTheSelectionDown();
    void moves_data();
    void moves();
    void lockRefusesEveryManualAction_data();
    void lockRefusesEveryManualAction();
    void lockLeavesOutsideRequestsActing();
    void scrollBringsTheTileIntoView_data();
    void scrollBringsTheTileIntoView();

private:
    ContentManagerWidget *openPanel(const QJsonArray &channels, int channelSel);

    // Members are destroyed in reverse order, so the panel goes before the fixture whose store it
    // points to, even without cleanup().
    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<ContentManagerWidget> m_panel;
};

void TestContentManager::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

void TestContentManager::cleanup()
{
    // The tip is one shared instance that outlives the panel. Left visible, it would be found by
    // the next test.
    QCustomToolTip::hideText();
    // The panel was given a pointer to the fixture's store, so it has to go first.
    m_panel.reset();
    // No event loop runs between here and the next line, so objects handed to deleteLater() would
    // otherwise live on after the store is gone. The null receiver covers the pending deletions of
    // every object in this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

// The scenario must be written before open() is called, so that the store behind the panel starts
// from this test's areas. The returned pointer is owned by m_panel and is valid until cleanup().
ContentManagerWidget *TestContentManager::openPanel(const QJsonArray &channels, int channelSel)
{
    m_fixture->writeScenario(scenario(channels, channelSel));
    m_panel = std::make_unique<ContentManagerWidget>(&m_fixture->open(), nullptr);
    // The scroll test relies on this height: its 700 pixel tile has to be taller than the view,
    // while its 120 pixel tiles have to fit.
    m_panel->resize(240, 600);
    // A child's isVisible() is true only when its window is shown too, and several tests ask for
    // it.
    m_panel->show();
    return m_panel.get();
}

void TestContentManager::channelSelPicksTheCurrentArea_data()
{
    // The scenario has three areas at 0 to 2, so 3 is the first index past the end and -1 the
    // first before the start.
    QTest::addColumn<int>("channelSel");
    QTest::addColumn<QString>("current");
    QTest::newRow("first") << 0 << "a";
    QTest::newRow("background") << 2 << "bg";
    QTest::newRow("past the end") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

// Without a current area the hot keys find nothing to act on.
void TestContentManager::channelSelPicksTheCurrentArea()
{
    QFETCH(int, channelSel);
    QFETCH(QString, current);
    QJsonArray channels = areas({"a", "b", "bg"});
    // Area "a" gets two sources with the first one selected, so the next-source key has somewhere
    // to go.
    channels[0] = channel("a", sources({"s1", "s2"}), "s1");
    ContentManagerWidget *panel = openPanel(channels, channelSel);
    QCOMPARE(panelIds(panel), QStringList({"a", "b", "bg"}));
    QCOMPARE(currentId(panel), current);

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The spies start after the panel is open, so signals sent while it was being built are not
    // counted.
    QSignalSpy space(hub, &BridgeConnector::signalResponseSpaceKey);
    QSignalSpy changed(hub, &BridgeConnector::signalSourceChanged);
    emit hub->signalSpaceKeyPressedOnMainUI();
    emit hub->signalSelectNextContentByHotKey();
    // The two keys differ in what they need. Space is answered wherever there is a current area,
    // while the next-source key needs a second source as well. The expected counts for space and
    // source change are 1 and 1 for "a", 1 and 0 for "bg", and 0 and 0 without a current area.
    QCOMPARE(space.count(), current.isEmpty() ? 0 : 1);
    QCOMPARE(changed.count(), current == "a" ? 1 : 0);
}

void TestContentManager::addForAnotherSceneChangesNothing_data()
{
    QTest::addColumn<QString>("sceneId");
    QTest::addColumn<QString>("channelId");
    // This row names a channel of the other scene. The two below name "a", which the shown scene
    // does have, so there the scene id is the one thing that can stop the add. The upper-case row
    // requires the ids to be compared with regard to case.
    QTest::newRow("other scene") << "{scene-2}" << "{other}";
    QTest::newRow("empty scene") << "" << "a";
    QTest::newRow("case-different scene") << kScene.toUpper() << "a";
}

void TestContentManager::addForAnotherSceneChangesNothing()
{
    QFETCH(QString, sceneId);
    QFETCH(QString, channelId);
    // "bg" is the current area and not the first one, so an add that wrongly took the selection to
    // the top would show.
    ContentManagerWidget *panel = openPanel(areas({"a", "bg"}), 1);
    QSignalSpy added(BridgeConnector::getInstance(), &BridgeConnector::signalAddChannel);
    emit BridgeConnector::getInstance()->signalAddChannelById(sceneId, channelId);
    QCOMPARE(panelIds(panel), QStringList({"a", "bg"}));
    QCOMPARE(currentId(panel), QString("bg"));
    QCOMPARE(added.count(), 0);
}

// The guide puts the new channel first in the model, then announces it.
void TestContentManager::addTakesTheNewAreaOnTop()
{
    ContentManagerWidget *panel = openPanel(areas({"a", "bg"}), 1);
    ChannelData created;
    created.channelId = QStringLiteral("new");
    created.name = QStringLiteral("Area");
    created.type = 3;
    // The signal carries two ids and no data, so the channel has to be in the store before it is
    // emitted.
    QVERIFY(m_fixture->store().addChannel(kScene, created));
    QSignalSpy added(BridgeConnector::getInstance(), &BridgeConnector::signalAddChannel);
    emit BridgeConnector::getInstance()->signalAddChannelById(kScene, "new");
    QCOMPARE(panelIds(panel), QStringList({"new", "a", "bg"}));
    // The selection starts at 1, on "bg". Finding "new" here and 0 in the store below shows that
    // both sides were moved to the new area, not that an old index happened to fit.
    QCOMPARE(currentId(panel), QString("new"));
    QVERIFY(!ContentContainerTestAccess::isSourcesFolded(*panel->containers().first()));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first(), QVariantList({0, 0}));
    QCOMPARE(storedChannelSel(m_fixture->store()), 0);
}

void TestContentManager::sixAreasDisableNewArea()
{
    // The background counts towards the limit: five areas and "bg" make six.
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c", "d", "e", "bg"}), 0);
    CommonIconWidget *button = panel->findChild<CommonIconWidget *>(QStringLiteral("newAreaButton"));
    QVERIFY(!button->isEnabled());

    // The button is disabled at this point, and the tip is how it tells the user why. sendEvent()
    // delivers at once, so the tip can be checked without waiting.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>()->text(), QString("You can only add up to 6 areas."));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(!tip->isVisible());

    // Deletion through the hub takes effect before emit returns. Five areas are left, one below
    // the limit, so the button is enabled again.
    emit BridgeConnector::getInstance()->signalDeleteChannel2(kScene, "c");
    QVERIFY(button->isEnabled());
    QCOMPARE(channelIds(m_fixture->store()), QStringList({"a", "b", "d", "e", "bg"}));
}

void TestContentManager::deleteHandsTheSelectionDown_data()
{
    QTest::addColumn<int>("channelSel");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("storedSel");
    // With "b" at 1 gone, "c" moves up into 1: the stored number stays the same and the area it
    // means changes.
    QTest::newRow("current in the middle") << 1 << "b" << "c" << 1;
    // Nothing lies below "c", so no area takes over. The stored 2 is now past the end of "a" and
    // "b", which reads as no current area, just as when a scenario is opened with such an index.
    QTest::newRow("current is last") << 2 << "c" << "" << 2;
    QTest::newRow("other than current") << 0 << "b" << "a" << 0;
}

void TestContentManager::deleteHandsTheSelectionDown()
{
    QFETCH(int, channelSel);
    QFETCH(QString, deleted);
    QFETCH(QString, current);
    QFETCH(int, storedSel);
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c"}), channelSel);
    QSignalSpy notified(BridgeConnector::getInstance(), &BridgeConnector::signalNotifyChannelDeleted);
    emit BridgeConnector::getInstance()->signalDeleteChannel2(kScene, deleted);
    QCOMPARE(currentId(panel), current);
    QCOMPARE(storedChannelSel(m_fixture->store()), storedSel);
    // One deletion must give one notice; a second one would reach the other listeners as another
    // deletion.
    QCOMPARE(notified.count(), 1);
    QVERIFY(!channelIds(m_fixture->store()).contains(deleted));
    QVERIFY(!panelIds(panel).contains(deleted));
}

void TestContentManager::moves_data()
{
    QTest::addColumn<QStringList>("modelIds");
    // "request" is a verb and an area id with a blank between them, split in moves(). "announced"
    // is what OrderLog collects, as "from>to", and is empty when no move may be announced.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("panelAfter");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("logged");
    const QStringList plain{"a", "b", "c", "bg"};
    QTest::newRow("make-top") << plain << "top c" << QStringList({"c", "a", "b", "bg"}) << "2>0" << "";
    QTest::newRow("make-top at the top") << plain << "top a" << plain << "" << "the channel is alreay at the top";
    QTest::newRow("make-top of the background") << plain << "top bg" << plain << "" << "";
    QTest::newRow("bring forward") << plain << "up b" << QStringList({"b", "a", "c", "bg"}) << "1>0" << "";
    QTest::newRow("send backward") << plain << "down a" << QStringList({"b", "a", "c", "bg"}) << "0>1" << "";
    // "c" is at 2, and one place further down is 3, which the background holds, so the order
    // stays.
    QTest::newRow("send backward onto the last place") << plain << "down c" << plain << "" << "";
    // The model lost "a" behind the panel's back: index 3 is out of its range.
    QTest::newRow("model refuses") << QStringList({"b", "c", "bg"}) << "top bg3" << QStringList({"a", "b", "c", "bg3"})
                                   << "" << "save adjust order info failed";
}

// A move happens in the panel only when the model took it, so panel, model
// and canvas keep one order.
void TestContentManager::moves()
{
    QFETCH(QStringList, modelIds);
    QFETCH(QString, request);
    QFETCH(QStringList, panelAfter);
    QFETCH(QString, announced);
    QFETCH(QString, logged);
    QJsonArray channels = areas({"a", "b", "c", "bg"});
    // Make-top of "bg" changes nothing by its own row above, so the row that must be refused by
    // the model puts a different area in the last place.
    if (panelAfter.contains("bg3"))
        channels[3] = channel("bg3");
    ContentManagerWidget *panel = openPanel(channels, 0);
    // Only the number of model ids matters here: three mark the refusing row. The area is taken
    // straight from the store and not through the hub, so the panel still shows four.
    if (modelIds.size() < 4)
        m_fixture->store().deleteChannel(0, 0, false);
    const QStringList before = panelIds(panel);

    MessageCapture log;
    OrderLog adjusted;
    const QStringList words = request.split(' ');
    // Make-top is requested through the hub, the single steps by a direct call. Index 0 is the
    // top, so "up" is -1 and "down" is +1.
    if (words.first() == "top")
        emit BridgeConnector::getInstance()->signalMakeChannelTop(kScene, words.last());
    else
        panel->moveChannelZOrder(words.last(), words.first() == "up" ? -1 : +1);

    QCOMPARE(panelIds(panel), panelAfter);
    QCOMPARE(adjusted.moves.join(' '), announced);
    // An empty text means that the log is not checked in this row, not that it must be empty.
    if (!logged.isEmpty())
        QCOMPARE(log.count(logged), 1);
    // An announced move must be in the store as well, and a move that was not announced must leave
    // the store as it was. The refusing row fits neither case, because its store has already lost
    // an area.
    if (!announced.isEmpty())
        QCOMPARE(channelIds(m_fixture->store()), panelAfter);
    else if (modelIds.size() == 4)
        QCOMPARE(channelIds(m_fixture->store()), before);
}

void TestContentManager::lockRefusesEveryManualAction_data()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Each row holds the request as a function to be run later on the locked panel, and the action
    // name that the log line must then give.
    QTest::addColumn<PanelAction>("action");
    QTest::addColumn<QString>("name");
    QTest::newRow("add") << PanelAction([](ContentManagerWidget *p) {
        // The slot is called by its name through the meta-object, so the test does not need access
        // to it.
        QMetaObject::invokeMethod(p, "slotAddChannel");
    }) << "channel-add";
    QTest::newRow("add by id") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalAddChannelById(kScene, "a");
    }) << "channel-add";
    QTest::newRow("delete") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalDeleteChannel2(kScene, "b");
    }) << "channel-delete";
    QTest::newRow("make-top") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalMakeChannelTop(kScene, "b");
    }) << "channel-reorder";
    QTest::newRow("drag start") << PanelAction([](ContentManagerWidget *p) {
        // The container's own signal is emitted, so the lock is tested at the panel, without any
        // mouse movement before it.
        emit p->containers().first()->signalBeginDrag(1, QPoint());
    }) << "channel-reorder";
    QTest::newRow("visibility hot key") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalSwitchCurrentChannelVisibility();
    }) << "channel-visibility";
    QTest::newRow("next source") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalSelectNextContentByHotKey();
    }) << "source-select-hotkey";
    QTest::newRow("previous source") << PanelAction([hub](ContentManagerWidget *) {
        emit hub->signalSelectPreviousContentByHotKey();
    }) << "source-select-hotkey";
    QTest::newRow("space") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalSpaceKeyPressedOnMainUI(); })
                           << "media-toggle-hotkey";
    QTest::newRow("enter") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalEnterKeyPressedOnMainUI(); })
                           << "media-toggle-hotkey";
    QTest::newRow("left") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalLeftKeyPressedOnMainUI(); })
                          << "page-change-hotkey";
    QTest::newRow("right") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalRightKeyPressedOnMainUI(); })
                           << "page-change-hotkey";
    QTest::newRow("up") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalUpKeyPressedOnMainUI(); })
                        << "page-change-hotkey";
    QTest::newRow("down") << PanelAction([hub](ContentManagerWidget *) { emit hub->signalDownKeyPressedOnMainUI(); })
                          << "page-change-hotkey";
    QTest::newRow("press on the panel") << PanelAction([](ContentManagerWidget *p) {
        // A click is a press and a release, and the test allows one log line for both.
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }) << "content-interaction";
}

void TestContentManager::lockRefusesEveryManualAction()
{
    QFETCH(PanelAction, action);
    QFETCH(QString, name);
    QJsonArray channels = areas({"a", "b", "bg"});
    // With two sources and "s1" selected, the next-source key could act if it were not for the
    // lock, so the zero counts below mean something.
    channels[0] = channel("a", sources({"s1", "s2"}), "s1");
    ContentManagerWidget *panel = openPanel(channels, 0);
    panel->setAutoRecordLocked(true);
    QVERIFY(!panel->findChild<CommonIconWidget *>(QStringLiteral("newAreaButton"))->isEnabled());
    const QByteArray fileBefore = ScenarioFixture::readFile(m_fixture->scenarioPath());

    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy changed(hub, &BridgeConnector::signalSourceChanged);
    QSignalSpy space(hub, &BridgeConnector::signalResponseSpaceKey);
    QSignalSpy usher(hub, &BridgeConnector::signalShowChannelUsherWidget);
    QSignalSpy visibility(hub, &BridgeConnector::signalChannelVisibilityChanged);
    OrderLog adjusted;
    QSignalSpy deleted(hub, &BridgeConnector::signalNotifyChannelDeleted);
    QSignalSpy dragging(panel, &ContentManagerWidget::signalBeginDrag);
    MessageCapture log;
    // File, spies and logs are all set up before this call and after the lock is put on, so what
    // they show comes from this one action.
    action(panel);

    const QStringList lines = log.lines(QtWarningMsg);
    // Exactly one warning: a request that is dropped silently fails here, and so does one that is
    // reported twice.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("manual-action-rejected"), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(" reason auto-record-active"), qPrintable(lines.first()));
    // The blanks on both sides make the whole name match, so a longer name that merely begins the
    // same way does not pass.
    QVERIFY2(lines.first().contains(" action " + name + " "), qPrintable(lines.first()));
    QCOMPARE(panelIds(panel), QStringList({"a", "b", "bg"}));
    QCOMPARE(currentId(panel), QString("a"));
    QCOMPARE(ScenarioFixture::readFile(m_fixture->scenarioPath()), fileBefore);
    for (QSignalSpy *spy : {&changed, &space, &usher, &visibility, &deleted, &dragging})
        QCOMPARE(spy->count(), 0);
    QVERIFY(adjusted.moves.isEmpty());
}

// The lock is meant for what the user does by hand. Selection, visibility, scrolling and scene
// changes that arrive as signals still have to work, and none of them may be logged as rejected.
void TestContentManager::lockLeavesOutsideRequestsActing()
{
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "bg"}), 0);
    panel->setAutoRecordLocked(true);
    MessageCapture log;
    BridgeConnector *hub = BridgeConnector::getInstance();

    emit hub->signalChannelItemSelected2(kScene, "b");
    QCOMPARE(currentId(panel), QString("b"));
    emit hub->signalChannelVisibilityChanged(kScene, "b", false);
    QVERIFY(panel->containers().at(1)->findChild<QWidget *>("visibleButton")->isVisible());
    const int before = panel->findChild<QScrollBar *>(QStringLiteral("contentAreaScrollBar"))->value();
    emit panel->containers().at(1)->signalScrollToShowSource(QRect(0, 2000, 100, 100));
    // Three areas may be too short to scroll at all, so the bar is just required not to go back.
    // That the request was not rejected is checked at the end.
    QVERIFY(panel->findChild<QScrollBar *>(QStringLiteral("contentAreaScrollBar"))->value() >= before);
    // This comes last because the panel now shows the areas of another scene, and "b" is no longer
    // among them.
    emit hub->signalCurrentSceneChanged("{scene-2}");
    QCOMPARE(panelIds(panel), QStringList({"{other}"}));
    QCOMPARE(log.count("manual-action-rejected"), 0);
}

void TestContentManager::scrollBringsTheTileIntoView_data()
{
    QTest::addColumn<int>("start");
    // tileTop is measured from the top of the area, not of the list; the test adds the area's own
    // position. "edge" picks the formula for the expected scroll value.
    QTest::addColumn<int>("tileTop");
    QTest::addColumn<int>("tileHeight");
    QTest::addColumn<QString>("edge");
    QTest::newRow("below the view") << 0 << 900 << 120 << "bottom";
    QTest::newRow("above the view") << 1000 << 300 << 120 << "top";
    // With 44 pixels of margin taken off, a tile this near the top would ask for a negative value,
    // so the bar has to stop at 0.
    QTest::newRow("near the top") << 200 << 10 << 120 << "zero";
    QTest::newRow("taller than the view") << 0 << 400 << 700 << "tall";
}

void TestContentManager::scrollBringsTheTileIntoView()
{
    QFETCH(int, start);
    QFETCH(int, tileTop);
    QFETCH(int, tileHeight);
    QFETCH(QString, edge);
    QJsonArray channels;
    QStringList ids;
    // Thirty tiles make the list long enough for the start value of 1000 and for tiles at 900 to
    // be real scroll positions.
    for (int i = 0; i < 30; ++i)
        ids << QStringLiteral("s%1").arg(i);
    channels.append(channel("a", sources(ids)));
    channels.append(channel("bg", {}, {}, 0));
    ContentManagerWidget *panel = openPanel(channels, 0);
    panel->containers().first()->setSourcesFolded(false);
    // The range grows only once the unfolded tiles are laid out. Setting the bar earlier would cut
    // the start value down to the old maximum, which the check after setValue() would report.
    QTRY_VERIFY(panel->findChild<QScrollBar *>(QStringLiteral("contentAreaScrollBar"))->maximum() > 2000);
    QScrollBar *bar = panel->findChild<QScrollBar *>(QStringLiteral("contentAreaScrollBar"));
    bar->setValue(start);
    QCOMPARE(bar->value(), start);

    ContentContainerWidget *area = panel->containers().first();
    emit area->signalScrollToShowSource(QRect(18, tileTop, 168, tileHeight));
    const int viewHeight = panel->findChild<QScrollArea *>(QStringLiteral("contentAreaScroll"))->height();
    const int target = area->y() + tileTop;
    // For an area at 0 and a view of 600: the tile at 900 ends at 1020, and with the margin of 44
    // the bar goes to 464. The tile at 300 seen from 1000 brings it to 256. The 700 pixel tile at
    // 400 is aligned at its lower end without a margin, which gives 500.
    if (edge == "bottom")
        QCOMPARE(bar->value() + viewHeight, target + tileHeight + 44);
    else if (edge == "top")
        QCOMPARE(bar->value(), target - 44);
    else if (edge == "zero")
        QCOMPARE(bar->value(), 0);
    else
        QCOMPARE(bar->value() + viewHeight, target + tileHeight);
}

OCUVI_TEST_CLASS(TestContentManager)
#include "tst_contentmanager.moc"
