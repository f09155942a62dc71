// The way to the source strips: the source list of every scene and area, the
// tool bar's current-source bar and the floating container it folds, and
// the studio page's holder that keeps the list on the shown scene and area.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/FloatSourceContainer.h"
#include "studiodesk/studiopage/SourceStripHolder.h"
#include "SourceTileFixture.h"
#include "TestSuite.h"
#include "studiodesk/channelmanager/ChannelContentWidget2.h"
#include "studiodesk/channelmanager/ChannelSourceWidget.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/SourceManagerWidget2.h"
#include "SourceManagerWidget2TestAccess.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/channelmanager/StackedContentWidget.h"
#include "StackedContentWidgetTestAccess.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/MoreOperationWindow.h"
#include "capture/CTrans.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/VideoSourceManager.h"
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

// The widget the floating container holds now.
class FloatSourceContainerTestAccess
{
public:
    // An empty layout has no item at index 0 and itemAt returns null, so a null result means that
    // the container holds no content.
    static QWidget *content(const FloatSourceContainer &container)
    {
        QLayoutItem *item = container.m_pContentLayout->itemAt(0);
        return item ? item->widget() : nullptr;
    }
};

namespace {

// Two scenes of its own at the end of the store's scenario, each with two
// areas; removed again at the end.
class TwoScenes
{
public:
    // Writes straight to the store. The tests make this object before their widgets, so that the
    // lists find the scenes when they are built, and the widgets are gone again before the scenes
    // are removed.
    TwoScenes() : m_store(EpisodeInfoManager::getInstance())
    {
        for (int scene = 0; scene < 2; ++scene) {
            QString id;
            m_store->addBlankScene(id);
            m_scenes << id;
            for (int area = 0; area < 2; ++area) {
                ChannelData channel;
                channel.channelId = QUuid::createUuid().toString();
                channel.type = 3;
                m_store->addChannel(id, channel);
                m_areas[id] << channel.channelId;
            }
        }
    }
    // The index is looked up anew for each id, because deleting one scene shifts those behind it.
    // A scene that is no longer in the store is passed over.
    ~TwoScenes()
    {
        for (const QString &id : qAsConst(m_scenes)) {
            int index = -1;
            if (m_store->getSceneIndexById(id, index))
                m_store->deleteScene(index);
        }
    }
    QString scene(int i) const { return m_scenes.at(i); }
    // Counted in the store instead of assumed to be the two areas added here, so the comparison
    // with the panels holds for whatever the scene contains.
    int areaCount(int i) const
    {
        SceneData data;
        m_store->getSceneData(m_scenes.at(i), data);
        return data.channels.size();
    }
    QString area(int scene, int i) const { return m_areas.value(m_scenes.at(scene)).at(i); }
    // Adds a picture to the store only and returns its fresh id. Nothing is announced on the hub,
    // so a test that needs a widget to notice has to rebuild the panel or emit the signal itself.
    QString addPicture(int scene, int area, const QString &name)
    {
        SourceData source = makeSource(0, 5, name);
        source.sourceId = QUuid::createUuid().toString();
        m_store->addSource(this->scene(scene), this->area(scene, area), source);
        return source.sourceId;
    }

private:
    EpisodeInfoManager *m_store;
    QStringList m_scenes;
    // Maps a scene id to the ids of its areas in the order they were added; area() relies on that
    // order.
    QMap<QString, QStringList> m_areas;
};

} // namespace

// The store and the hub are shared by the whole process, and a hub signal reaches whatever widgets
// are alive. The tests therefore keep their widgets local, so that their connections end with the
// test.
class TestSourceList : public QObject
{
    Q_OBJECT

private slots:
    void oneStackPerSceneOnePanelPerArea();
    void opensOnTheCurrentScene();
    void areasAddedAndDeletedThroughTheHub();
    void transferQueriesOnlySetTheFlag();
    void keysWithNothingShown();
    void localFileKeyAsksTheShownArea();
    void barKinds_data();
    void barKinds();
    void barNameElision();
    void barFolding();
    void barIgnoresOtherSources();
    void barNamesASourceSelectedElsewhere();
    void containerCollapseButton();
    void holderUnfoldsAboveTheToolbar();
    void barAndListsFollowEveryRoad_data();
    void barAndListsFollowEveryRoad();
    void camerasNameWhatTheyPlayNow_data();
    void camerasNameWhatTheyPlayNow();
};

// Compares the list with the whole scenario, then follows a change of scene and a change of area
// down to the signals that feed the tool bar.
void TestSourceList::oneStackPerSceneOnePanelPerArea()
{
    TwoScenes scenes;
    SourceManagerWidget2 list(nullptr);
    const ScenarioData *scenario = EpisodeInfoManager::getInstance()->scenarioData();
    QCOMPARE(SourceManagerWidget2TestAccess::stackCount(list), scenario->scenes.size());
    StackedContentWidget *second = list.stack(scenes.scene(1));
    QVERIFY(second);
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*second), scenes.areaCount(1));

    // The expectation is set before the call that logs. Qt Test fails the test if the message does
    // not come, so this also checks that an unknown scene is reported.
    QTest::ignoreMessage(QtInfoMsg, "can not find the scene");
    list.setCurrentScene(QStringLiteral("no such scene"));
    // Scene ids are matched here without regard to case.
    list.setCurrentScene(scenes.scene(1).toUpper());
    QCOMPARE(list.currentStack(), second);

    // The selected area's panel announces its current source.
    const QString picture = scenes.addPicture(1, 1, QStringLiteral("slide"));
    // The panel is thrown away and built again to pick up what was written to the store behind its
    // back, first the new picture and then, below, its selection.
    second->deleteChannelWidget(scenes.area(1, 1));
    second->addChannelContentWidget(scenes.area(1, 1));
    EpisodeInfoManager::getInstance()->setChannelSourceSel(scenes.scene(1), scenes.area(1, 1), picture);
    second->deleteChannelWidget(scenes.area(1, 1));
    second->addChannelContentWidget(scenes.area(1, 1));
    // The spies start after the setup, so the counts of 1 below belong to the two area changes
    // alone.
    QSignalSpy target(BridgeConnector::getInstance(), &BridgeConnector::signalTargetSourceChanged);
    QSignalSpy cleared(BridgeConnector::getInstance(), &BridgeConnector::signalClearTargetSource);
    emit BridgeConnector::getInstance()->signalChannelSelected(scenes.scene(1), scenes.area(1, 1));
    QCOMPARE(second->currentPanel()->getChannelId(), scenes.area(1, 1));
    QCOMPARE(target.count(), 1);
    QCOMPARE(target.at(0).at(0).toString(), picture);
    // The other area has no source, so going there clears the target instead of naming one. The
    // upper-case id shows that areas are found without regard to case.
    emit BridgeConnector::getInstance()->signalChannelSelected(scenes.scene(1), scenes.area(1, 0).toUpper());
    QCOMPARE(second->currentPanel()->getChannelId(), scenes.area(1, 0));
    QCOMPARE(cleared.count(), 1);
}

// The list and the store's selected scene follow the scene the presenter
// works in, not the first one.
void TestSourceList::opensOnTheCurrentScene()
{
    TwoScenes scenes;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString before = store->getCurrentSceneId();
    // Declared after the scenes, the guard runs before they are removed, so the store is already
    // back on its earlier scene when they go.
    auto restore = qScopeGuard([&] { store->setCurrentSceneId(before); });
    store->setCurrentSceneId(scenes.scene(1));
    SourceManagerWidget2 list(nullptr);
    QCOMPARE(list.currentStack(), list.stack(scenes.scene(1)));
    SceneData selected;
    QVERIFY(store->getSelectedSceneData(selected));
    QCOMPARE(selected.sceneId, scenes.scene(1));
    // An id that matches no scene is not an error: the selected scene falls back to the first one
    // of the scenario.
    store->setCurrentSceneId(QStringLiteral("no such scene"));
    QVERIFY(store->getSelectedSceneData(selected));
    QCOMPARE(selected.sceneId, store->scenarioData()->scenes.first().sceneId);
}

void TestSourceList::areasAddedAndDeletedThroughTheHub()
{
    TwoScenes scenes;
    SourceManagerWidget2 list(nullptr);
    StackedContentWidget *first = list.stack(scenes.scene(0));
    BridgeConnector *hub = BridgeConnector::getInstance();
    ChannelData extra;
    extra.channelId = QUuid::createUuid().toString();
    extra.type = 3;
    // The area goes into the store before a panel is asked for, as the hub signal carries only the
    // ids of scene and area.
    EpisodeInfoManager::getInstance()->addChannel(scenes.scene(0), extra);
    // The scene is named with case; a second request for the same area adds no second panel.
    const int before = StackedContentWidgetTestAccess::panelCount(*first);
    // On this road the scene id has to match exactly, unlike in setCurrentScene, so the upper-case
    // id adds no panel.
    emit hub->signalAddChannelContentWidget(scenes.scene(0).toUpper(), extra.channelId);
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*first), before);
    emit hub->signalAddChannelContentWidget(scenes.scene(0), extra.channelId);
    // The area id, in contrast, is compared without case: this names the area just added and the
    // count must stay at one more than before.
    emit hub->signalAddChannelContentWidget(scenes.scene(0), extra.channelId.toUpper());
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*first), before + 1);
    QVERIFY(first->panel(extra.channelId));

    QTest::ignoreMessage(QtInfoMsg, "can not find the channel");
    emit hub->signalDeleteChannelContentWidget(scenes.scene(0), QStringLiteral("gone"));
    // Deleting also finds the area in upper case. The unknown id in the line before only logs, and
    // the other scene's stack is left alone.
    emit hub->signalDeleteChannelContentWidget(scenes.scene(0), extra.channelId.toUpper());
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*first), before);
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*list.stack(scenes.scene(1))), scenes.areaCount(1));

    first->deleteAllChannelWidgets();
    QCOMPARE(StackedContentWidgetTestAccess::panelCount(*first), 0);
    list.deleteScene(scenes.scene(0));
    // The stack is looked up again through the list, because the pointer taken earlier must not be
    // used once its scene is deleted.
    QVERIFY(!list.stack(scenes.scene(0)));
}

// The hub asks with a flag passed by reference, and a receiver may only turn it on. That lets
// several lists or areas answer one question, and it obliges the caller to start from false.
void TestSourceList::transferQueriesOnlySetTheFlag()
{
    TwoScenes scenes;
    scenes.addPicture(0, 0, QStringLiteral("a"));
    SourceManagerWidget2 list(nullptr);
    ChannelSourceWidget *strip = list.stack(scenes.scene(0))->panel(scenes.area(0, 0))->findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget"));
    strip->addTransitionNode(4, QStringLiteral("/nonexistent/ocuvi/x.pdf"), QStringLiteral("md5-t"),
                             QStringLiteral("x"), QStringLiteral("pdf"));
    TransitionNodeItem *card = strip->transitionNodes().last();
    // The state is set by hand, and the card's file does not exist, so the answer depends on the
    // card's state and not on a real conversion.
    card->slotSynStateUI(TransitionState::Converting);

    bool transfering = false;
    // The question names the other area, so the converting card must not answer it.
    emit BridgeConnector::getInstance()->signalChannelSourceTransfering(scenes.area(0, 1), transfering);
    QVERIFY(!transfering);
    emit BridgeConnector::getInstance()->signalChannelSourceTransfering(scenes.area(0, 0), transfering);
    QVERIFY(transfering);
    card->slotSynStateUI(TransitionState::Failed);
    // The card has failed and no longer counts as transferring, but the flag was true before the
    // question and stays true. The fresh flag below shows what a failed card really answers:
    // false.
    emit BridgeConnector::getInstance()->signalChannelSourceTransfering(scenes.area(0, 0), transfering);
    QVERIFY(transfering);

    bool scene = false;
    list.slotSceneHasSourceTransfering(scenes.scene(0), scene);
    QVERIFY(!scene);
    card->slotSynStateUI(TransitionState::Converting);
    // The scene query follows the same rule: the converting card in scene 0 must not answer for
    // scene 1.
    list.slotSceneHasSourceTransfering(scenes.scene(1), scene);
    QVERIFY(!scene);
    list.slotSceneHasSourceTransfering(scenes.scene(0), scene);
    QVERIFY(scene);
}

void TestSourceList::keysWithNothingShown()
{
    TwoScenes scenes;
    SourceManagerWidget2 list(nullptr);
    StackedContentWidget *first = list.stack(scenes.scene(0));
    // The panels go before the scene is shown, so the list has a current stack with no current
    // panel. The two key signals and the two direct calls below must get through that state, and
    // no down key may be passed on.
    first->deleteAllChannelWidgets();
    list.setCurrentScene(scenes.scene(0));
    QSignalSpy down(BridgeConnector::getInstance(), &BridgeConnector::signalResponseToDownKey);
    emit BridgeConnector::getInstance()->signalKeyDownHotkey();
    emit BridgeConnector::getInstance()->signalSelectNextContentByHotKey();
    list.deleteCurrentSource();
    list.makeCurrentSourceResponseToEnterKey();
    QCOMPARE(down.count(), 0);
}

// Ctrl+N reaches the list through the hub: only the area on show asks for a
// local file.
void TestSourceList::localFileKeyAsksTheShownArea()
{
    TwoScenes scenes;
    SourceManagerWidget2 list(nullptr);
    list.slotChannelSelected(scenes.scene(1), scenes.area(1, 1));
    QStringList asked;
    for (int area = 0; area < 2; ++area) {
        const QString id = scenes.area(1, area);
        auto *strip = list.stack(scenes.scene(1))->panel(id)->findChild<ChannelSourceWidget *>(
            QStringLiteral("channelSourceWidget"));
        QVERIFY(strip);
        // Stands in for the file dialog, which would block the test. It notes which area asked and
        // returns an empty path, as when nothing was chosen. Both strips get one, so a request
        // from the hidden area would show up too.
        strip->setFileChooser([&asked, id](QWidget *, const QString &, const QString &) {
            asked << id;
            return QString();
        });
    }
    emit BridgeConnector::getInstance()->signalAddLocalFileToCurrentChannel();
    QCOMPARE(asked, QStringList{scenes.area(1, 1)});
    list.slotChannelSelected(scenes.scene(1), scenes.area(1, 0));
    // The second request calls the slot directly, after the hub signal has shown the connection;
    // what matters here is that the answer follows the change of area.
    list.slotAddLocalFileToCurrentChannel();
    // The extra parentheses keep the comma between the two list entries from being read as a
    // separator of macro arguments.
    QCOMPARE(asked, (QStringList{scenes.area(1, 1), scenes.area(1, 0)}));
}

void TestSourceList::barKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("icon");
    // The group of buttons the bar must show: "play", "settings" or "pages" for the previous and
    // next pair, and an empty text for none.
    QTest::addColumn<QString>("buttons");
    // How much wider the source part is than its name part: 8 with no button, 48 with one and 80
    // with the pair, so the first button adds 40 and the second another 32.
    QTest::addColumn<int>("extra");
    QTest::newRow("video playing") << 3 << 7 << true << "video" << "play" << 48;
    QTest::newRow("camera") << 1 << 0 << false << "camera" << "settings" << 48;
    QTest::newRow("multi-page pdf") << 6 << 4 << false << "pdf" << "pages" << 80;
    // A slide show gets the page buttons even with the single-page type, just like the multi-page
    // document above.
    QTest::newRow("single-page slide show") << 5 << 1 << false << "ppt" << "pages" << 80;
    QTest::newRow("shared window") << 8 << 0 << false << "share" << "" << 8;
    QTest::newRow("picture") << 0 << 5 << false << "image" << "" << 8;
}

// Checks the empty bar, then the row's source, then a file type without an icon, and last the
// cleared bar. The order matters, since the third step has to find the row's icon still in place.
void TestSourceList::barKinds()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(bool, playing);
    QFETCH(QString, icon);
    QFETCH(QString, buttons);
    QFETCH(int, extra);
    SourceOperationWidget bar(nullptr);
    QCOMPARE(bar.sourceName(), QStringLiteral("Select"));
    QVERIFY(bar.iconLabel()->styleSheet().contains(QLatin1String("select_none.svg")));
    QCOMPARE(bar.findChild<QWidget *>(QStringLiteral("SourceWidget"))->width(), bar.findChild<QWidget *>(QStringLiteral("SourceNameWidget"))->width() + 8);
    QCOMPARE(bar.height(), 56);

    bar.slotCurrentSourceChanged(QStringLiteral("id"), QStringLiteral("Item"), type, fileType, playing);
    QVERIFY(bar.iconLabel()->styleSheet().contains(icon + QStringLiteral(".svg")));
    // The style sheet only names the icon; loading it proves that the resource exists and can be
    // read as a picture.
    QVERIFY(!QImage(QStringLiteral(":/surface/resources/surface/zoomview/%1.svg").arg(icon)).isNull());
    // The bar is never shown in this test, so isVisible would be false for all its children.
    // isHidden tells whether the button itself has been hidden.
    QCOMPARE(!bar.findChild<QPushButton *>(QStringLiteral("sourcePreviousButton"))->isHidden(), buttons == QLatin1String("pages"));
    QCOMPARE(!bar.findChild<QPushButton *>(QStringLiteral("sourceNextButton"))->isHidden(), buttons == QLatin1String("pages"));
    QCOMPARE(!bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->isHidden(), buttons == QLatin1String("play"));
    QCOMPARE(!bar.findChild<QPushButton *>(QStringLiteral("sourceSettingsButton"))->isHidden(), buttons == QLatin1String("settings"));
    QCOMPARE(bar.findChild<QWidget *>(QStringLiteral("SourceWidget"))->width(), bar.findChild<QWidget *>(QStringLiteral("SourceNameWidget"))->width() + extra);
    // The whole bar has a fixed 17 beyond its source part. For a playing video it is therefore 48
    // + 17 = 65 wider than the name part.
    QCOMPARE(bar.width(), bar.findChild<QWidget *>(QStringLiteral("SourceWidget"))->width() + 17);
    if (buttons == QLatin1String("play")) {
        QVERIFY(bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->isChecked());
        QSignalSpy play(BridgeConnector::getInstance(), &BridgeConnector::signalTargetSourcePlayOrPause);
        bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->click();
        // The row starts as playing, so the button is checked and the click turns it off: the
        // signal has to carry the source's id and false.
        QCOMPARE(play.at(0), QVariantList({QStringLiteral("id"), false}));
    }
    // A file kind outside the table keeps the icon and says so.
    bar.slotCurrentSourceChanged(QStringLiteral("id2"), QStringLiteral("Item"), 5, 42, false);
    // The message is expected from the updateNameWidgetUI call that follows, so the expectation is
    // placed directly before it.
    QTest::ignoreMessage(QtInfoMsg, "m_filetype may be wrong :  42");
    bar.updateNameWidgetUI(false);
    QVERIFY(bar.iconLabel()->styleSheet().contains(icon + QStringLiteral(".svg")));
    bar.slotClearCurrentSource();
    QCOMPARE(bar.sourceName(), QStringLiteral("Select"));
    QVERIFY(bar.findChild<QPushButton *>(QStringLiteral("sourceSettingsButton"))->isHidden() && bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->isHidden());
}

void TestSourceList::barNameElision()
{
    SourceOperationWidget bar(nullptr);
    auto *name = bar.findChild<QLabel *>(QStringLiteral("sourceNameLabel"));
    const QFontMetrics metrics(name->font());
    QString wide = QStringLiteral("W");
    // Measured with the label's own font, so the name is at least 200 wide whatever font the
    // platform supplies, well past the limit of 56 at which the label is cut.
    while (metrics.boundingRect(wide).width() < 200)
        wide += QLatin1Char('W');
    bar.slotCurrentSourceChanged(QStringLiteral("id"), wide, 0, 5, false);
    QCOMPARE(name->width(), 56);
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    const QString narrow = QStringLiteral("ab");
    bar.slotCurrentSourceChanged(QStringLiteral("id"), narrow, 0, 5, false);
    // Below the limit the label shrinks to its text, and the name part stays 40 wider than the
    // label. A text 14 wide would give 54, and a name cut at 56 gives 96.
    QCOMPARE(name->width(), metrics.boundingRect(narrow).width());
    QCOMPARE(bar.findChild<QWidget *>(QStringLiteral("SourceNameWidget"))->width(), name->width() + 40);
}

void TestSourceList::barFolding()
{
    // Fixes the limit between click and drag, so that the 2 pixels of the first gesture are a
    // click and the 20 of the second are a drag on any platform.
    QApplication::setStartDragDistance(10);
    SourceOperationWidget bar(nullptr);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The signal's argument is the folded state: false asks for the container to open, true for it
    // to close.
    QSignalSpy fold(&bar, &SourceOperationWidget::signalShowFloatSourceContainer);
    QWidget *name = bar.findChild<QWidget *>(QStringLiteral("SourceNameWidget"));
    QTest::mousePress(name, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(12, 10));
    QCOMPARE(fold.count(), 1);
    QCOMPARE(fold.at(0).at(0).toBool(), false);
    QTest::mousePress(name, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(30, 10));
    // A gesture that counts as a drag must leave the folding alone: no further signal, and the bar
    // stays unfolded.
    QCOMPARE(fold.count(), 1);
    QVERIFY(!bar.isCollapsed());

    // The container's collapse button folds an unfolded bar; entering a folded name unfolds it.
    emit BridgeConnector::getInstance()->signalHideSourceContainer();
    QCOMPARE(fold.count(), 2);
    QCOMPARE(fold.at(1).at(0).toBool(), true);
    // The event is sent by hand, so the result does not depend on where the real pointer is.
    // Entering unfolds a folded bar only; the second event finds it open and must change nothing.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(name, &enter);
    QCOMPARE(fold.count(), 3);
    QCOMPARE(fold.at(2).at(0).toBool(), false);
    QApplication::sendEvent(name, &enter);
    QCOMPARE(fold.count(), 3);

    // A hidden bar ignores the collapse request, although it is unfolded at this point, so the
    // count stays at 3.
    bar.hide();
    emit BridgeConnector::getInstance()->signalHideSourceContainer();
    QCOMPARE(fold.count(), 3);
}

void TestSourceList::barIgnoresOtherSources()
{
    SourceOperationWidget bar(nullptr);
    bar.slotCurrentSourceChanged(QStringLiteral("clip"), QStringLiteral("Talk"), 3, 7, false);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The bar compares source ids with case: "CLIP" is another source to it, unlike the area ids
    // that the source list accepts in either case.
    emit hub->signalUpdateTargetAVSourceState(QStringLiteral("CLIP"), true);
    emit hub->signalUpdateTargetSourceName(QStringLiteral("other"), QStringLiteral("Other"));
    QVERIFY(!bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->isChecked());
    QCOMPARE(bar.sourceName(), QStringLiteral("Talk"));
    emit hub->signalUpdateTargetAVSourceState(QStringLiteral("clip"), true);
    emit hub->signalUpdateTargetSourceName(QStringLiteral("clip"), QStringLiteral("Keynote"));
    QVERIFY(bar.findChild<QPushButton *>(QStringLiteral("sourcePlayButton"))->isChecked());
    QCOMPARE(bar.sourceName(), QStringLiteral("Keynote"));
}

// The content panel adds a source to the area on show and selects it: the
// bar names the new one; a selection in a scene not on show leaves it.
void TestSourceList::barNamesASourceSelectedElsewhere()
{
    TwoScenes scenes;
    SourceManagerWidget2 list(nullptr);
    list.setCurrentScene(scenes.scene(1));
    BridgeConnector *hub = BridgeConnector::getInstance();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The area is selected before the bar exists, so the bar starts empty and the names it shows
    // can only come from the selections below.
    emit hub->signalChannelSelected(scenes.scene(1), scenes.area(1, 0));
    SourceOperationWidget bar(nullptr);
    // Repeats the steps of a selection made elsewhere: add the source, store it as the area's
    // selection, then announce it. The store has to be up to date before the signal, because the
    // signal carries ids and no name.
    const auto selectElsewhere = [&](int scene, const QString &name) {
        const QString id = scenes.addPicture(scene, 0, name);
        store->setChannelSourceSel(scenes.scene(scene), scenes.area(scene, 0), id);
        emit hub->signalSourceChanged(scenes.scene(scene), scenes.area(scene, 0), id, 0, -1);
    };
    selectElsewhere(1, QStringLiteral("first"));
    QCOMPARE(bar.sourceName(), QStringLiteral("first"));
    selectElsewhere(1, QStringLiteral("second"));
    QCOMPARE(bar.sourceName(), QStringLiteral("second"));
    // The store's selection changes in scene 0 as well, but the list shows scene 1, so the bar
    // must keep "second".
    selectElsewhere(0, QStringLiteral("elsewhere"));
    QCOMPARE(bar.sourceName(), QStringLiteral("second"));
}

void TestSourceList::containerCollapseButton()
{
    FloatSourceContainer container(nullptr);
    // Declared after the container and so destroyed before it. In the other order a container that
    // had taken the widget as its child would delete an object living on the stack.
    QWidget content;
    container.setContentWidget(&content);
    container.resize(400, 193);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // The button keeps 8 from the top and the right edge: 400 - 32 - 8 = 360. After the resize to
    // 700 the same sum gives 660.
    QCOMPARE(container.findChild<QPushButton *>(QStringLiteral("collapseButton"))->geometry(), QRect(360, 8, 32, 32));
    container.resize(700, 193);
    QCOMPARE(container.findChild<QPushButton *>(QStringLiteral("collapseButton"))->pos(), QPoint(660, 8));
    QSignalSpy hide(BridgeConnector::getInstance(), &BridgeConnector::signalHideSourceContainer);
    container.findChild<QPushButton *>(QStringLiteral("collapseButton"))->click();
    QCOMPARE(hide.count(), 1);
    QWidget stranger;
    // Removing a widget the container does not hold must leave the present content in place.
    container.removeContentWidget(&stranger);
    QCOMPARE(FloatSourceContainerTestAccess::content(container), &content);
    container.removeContentWidget(&content);
    QVERIFY(!FloatSourceContainerTestAccess::content(container));
}

void TestSourceList::holderUnfoldsAboveTheToolbar()
{
    QWidget page;
    page.resize(1000, 800);
    auto *sceneArea = new QWidget(&page);
    sceneArea->setGeometry(20, 10, 900, 500);
    auto *toolbar = new NewToolbar(&page);
    toolbar->setGeometry(20, 510, 900, 126);
    // The page owns the scene area and the tool bar, while the holder only works with them. Being
    // declared last, the holder is destroyed before the page takes those two down.
    SourceStripHolder holder(sceneArea, toolbar, nullptr);
    // Folded: no source container on the page, or a hidden one.
    const auto folded = [&page] {
        // Searched anew at each call, because the container need not exist before the bar is first
        // unfolded.
        const auto *container = page.findChild<FloatSourceContainer *>(QStringLiteral("FloatSourceContainer"));
        return !container || !container->isVisible();
    };
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(folded());
    SourceOperationWidget *bar = toolbar->sourceOperationWidget();
    QTRY_VERIFY(bar->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar->findChild<QWidget *>(QStringLiteral("SourceNameWidget")), &enter);
    QVERIFY(!folded());
    // The container stands on the tool bar's upper edge: its height of 193 puts its top at 510 -
    // 193 = 317. Left edge and width are those of the scene area.
    QCOMPARE(page.findChild<FloatSourceContainer *>(QStringLiteral("FloatSourceContainer"))->geometry(), QRect(20, 510 - 193, 900, 193));
    // Only the scene area is resized, the tool bar stays 900 wide, so a width of 800 shows which
    // of the two the container follows.
    sceneArea->setGeometry(20, 10, 800, 500);
    QCOMPARE(page.findChild<FloatSourceContainer *>(QStringLiteral("FloatSourceContainer"))->width(), 800);
    page.findChild<FloatSourceContainer *>(QStringLiteral("FloatSourceContainer"))->findChild<QPushButton *>(QStringLiteral("collapseButton"))->click();
    QVERIFY(folded());
    QVERIFY(bar->isCollapsed());
    // In full screen the bar goes like the microphone button.
    toolbar->toggleFullscreen();
    QVERIFY(!bar->isVisible());
    toolbar->toggleFullscreen();
    QVERIFY(bar->isVisible());
}

namespace {

// No selection gives an empty text, which equals the empty selection the store keeps for an area
// without sources, so one comparison covers both cases. The overload for the strip keeps the same
// rule.
QString selectedIn(const ContentContainerWidget &pane)
{
    return pane.selectedItem() ? pane.selectedItem()->sourceId() : QString();
}

QString selectedIn(const ChannelSourceWidget &strip)
{
    return strip.selectedItem() ? strip.selectedItem()->sourceId() : QString();
}

// The studio page's canvas, tool bar and left pane of one area, on a scene.
struct StudioPageFixture
{
    // The canvas, the tool bar and the pane are children of the page and owned by it. The switch
    // to the scene may still be animating when the constructor ends, so the tests wait for the
    // canvas before they check it.
    StudioPageFixture(const QString &scene, const QString &channelId)
        : canvas(new CSceneShowWidget(&page))
        , toolbar(new NewToolbar(&page))
        , pane(new ContentContainerWidget(scene, channelId, EpisodeInfoManager::getInstance(), &page))
        , holder(canvas, toolbar, nullptr)
    {
        page.resize(1400, 900);
        canvas->setGeometry(240, 0, 1100, 620);
        toolbar->setGeometry(240, 620, 1100, 126);
        pane->setGeometry(0, 0, 230, 900);
        pane->setSourcesFolded(false);
        page.show();
        canvas->switchToShowItemByID(scene);
    }

    // The order of the members matters. The page is built first because the widgets take it as
    // their parent, and the holder is destroyed first, while the canvas and the tool bar it works
    // with still exist.
    QWidget page;
    CSceneShowWidget *canvas;
    NewToolbar *toolbar;
    ContentContainerWidget *pane;
    SourceStripHolder holder;
};

// The pattern camera's entry of the area's camera menu, clicked.
bool pickPatternCamera(const QString &sceneId, const QString &channelId)
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    // The device list is read again, with the file camera named.
    emit CTrans::instance()->updateAll();
    cameras->showLocalCameraWindow(sceneId, channelId, QPoint(600, 400), false);
    // Closes the menu on both ways out, after the click as well as when no entry matches.
    const auto closeMenu = qScopeGuard([cameras] { cameras->closeLocalCameraWindow(); });
    for (SingleOperationWidget *entry : cameras->localCameraWindow()->operations()) {
        // The entry is found by its text. If it is missing the function returns false, which the
        // caller turns into a failure.
        if (entry->text() != QStringLiteral("Pattern camera"))
            continue;
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        return true;
    }
    return false;
}

} // namespace

void TestSourceList::barAndListsFollowEveryRoad_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("shown");   // the name the bar gives; "" for no source
    QTest::newRow("left pane tile") << "pane" << "second";
    QTest::newRow("strip tile") << "strip" << "second";
    QTest::newRow("storyboard segment") << "segment" << "second";
    QTest::newRow("camera from the area's menu") << "camera" << "Pattern camera";
    // The area holds the device under the name another camera gave it.
    QTest::newRow("camera held under an earlier name") << "held camera" << "Pattern camera";
    QTest::newRow("every source deleted") << "delete" << "";
}

// Whatever road changes what an area shows, the bar under the canvas names
// it and both lists, the left pane's area and the floating strip, mark it,
// at once: the studio page's own widgets on a scene of one area.
void TestSourceList::barAndListsFollowEveryRoad()
{
    QFETCH(QString, road);
    QFETCH(QString, shown);
    // Set before anything reads the device list, which pickPatternCamera has read again before it
    // looks for the camera by name.
    qputenv("OCUVI_FILE_CAMERA", "pattern");
    SceneShowFixture fixture;
    ChannelData area = SceneShowFixture::pictureChannel(fixture.picture("first.png", Qt::red), 0);
    area.sources.first().name = QStringLiteral("first");
    ChannelData other = SceneShowFixture::pictureChannel(fixture.picture("second.png", Qt::green), 0);
    // The second picture comes from an area of its own that is never added to the scene; only its
    // source is taken over, so the area holds two sources with the first one selected.
    area.sources << other.sources.first();
    area.sources.last().name = QStringLiteral("second");
    const QString first = area.sources.at(0).sourceId;
    const QString second = area.sources.at(1).sourceId;
    // Puts the device into the area beforehand under another name. The road then meets a source
    // with a known device id and still has to end with "Pattern camera" on the bar and the tiles.
    if (road == "held camera")
        area.sources << CaptureSourceRecords::localCamera(QStringLiteral("File camera (talk.mp4)"),
                                                          QStringLiteral("file-camera"));
    const QString scene = fixture.addScene({area});
    QVERIFY(!scene.isEmpty());
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString previousScene = store->getCurrentSceneId();
    // The variable is cleared before the devices are read again, so the pattern camera is no
    // longer named to later tests. The page is declared after this guard and is gone by the time
    // it runs.
    const auto restore = qScopeGuard([&] {
        store->setCurrentSceneId(previousScene);
        qunsetenv("OCUVI_FILE_CAMERA");
        emit CTrans::instance()->updateAll();
    });
    store->setCurrentSceneId(scene);

    StudioPageFixture studio(scene, area.channelId);
    QWidget &page = studio.page;
    CSceneShowWidget *canvas = studio.canvas;
    NewToolbar *toolbar = studio.toolbar;
    ContentContainerWidget *pane = studio.pane;
    // The scene change is animated. Until it ends, the canvas may still report or show the scene
    // it is leaving.
    QTRY_VERIFY(!canvas->findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation());
    QTRY_COMPARE(canvas->getCurrentSceneId(), scene);
    ChannelSourceWidget *strip = nullptr;
    // The page can hold strips for other scenes of the store too, so the right one is found by
    // scene and area.
    for (ChannelSourceWidget *candidate : page.findChildren<ChannelSourceWidget *>()) {
        if (candidate->sceneId() == scene && candidate->channelId() == area.channelId)
            strip = candidate;
    }
    QVERIFY(strip);
    SourceOperationWidget *bar = toolbar->sourceOperationWidget();
    // Asks the canvas itself what the area holds, so the test notices when the store has changed
    // and the picture has not.
    const auto shows = [&](const QString &id) {
        return SceneAreaTestAccess::currentItem(*canvas)->canvas()->channelHasSource(area.channelId, id);
    };
    QTRY_VERIFY(shows(first));
    // The common starting point. Without it, a row could pass on a bar or a list that had never
    // followed the area at all.
    QCOMPARE(bar->sourceName(), QStringLiteral("first"));
    QCOMPARE(selectedIn(*pane), first);
    QCOMPARE(selectedIn(*strip), first);

    if (road == "pane") {
        QTest::mouseClick(pane->contentItems().at(1)->findChild<QWidget *>(QStringLiteral("thumbNode")),
                          Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    } else if (road == "strip") {
        strip->sourceItems().at(1)->slotSourceSelected();
    } else if (road == "segment") {
        const CurrentSceneRuntimeChannelState state{area.channelId, -1, true, second, std::nullopt};
        emit BridgeConnector::getInstance()->signalApplyCurrentSceneChannelStates(
            CurrentSceneAutoRecordToken{QStringLiteral("run"), 1, 0}, scene, {state}, 40);
    } else if (road == "camera" || road == "held camera") {
        QVERIFY(pickPatternCamera(scene, area.channelId));
    } else {
        // The source not on show goes first and the shown one last, after which the area has
        // nothing left to fall back on.
        pane->slotDeleteSource(second);
        pane->slotDeleteSource(first);
    }

    ChannelData now;
    QVERIFY(store->getChannelData(scene, area.channelId, now));
    // The expected id is read from the store, because a camera picked from the menu gets its
    // record on the way and its id is not known beforehand.
    const QString expected = now.sourceSel;
    QCOMPARE(expected.isEmpty(), shown.isEmpty());
    // Only the canvas is given time. The bar and the two lists are compared without waiting, since
    // they have to follow at once.
    if (!expected.isEmpty())
        QTRY_VERIFY(shows(expected));
    QCOMPARE(bar->sourceName(), shown.isEmpty() ? QStringLiteral("Select") : shown);
    QCOMPARE(selectedIn(*pane), expected);
    QCOMPARE(selectedIn(*strip), expected);
    if (expected.isEmpty())
        return;
    // Both tiles carry the name too.
    QCOMPARE(strip->selectedItem()->sourceName(), shown);
    const auto *label = pane->selectedItem()->findChild<QLabel *>(QStringLiteral("nameLabel"));
    QVERIFY(label);
    // A new tile names itself once laid out.
    QTRY_COMPARE(label->text(), QFontMetrics(label->font()).elidedText(shown, Qt::ElideMiddle, label->width()));
}

void TestSourceList::camerasNameWhatTheyPlayNow_data()
{
    QTest::addColumn<bool>("atStart");
    // Here the names are taken over before the page exists; in the other row the page is already
    // open and has to follow the new device list.
    QTest::newRow("start with another file") << true;
    QTest::newRow("device list read again") << false;
}

// The file camera keeps its device id whatever it plays: after a start with
// the pattern instead of the file an area held it by, the area's tiles and
// the bar name what the canvas shows, while a name the presenter gave stays.
void TestSourceList::camerasNameWhatTheyPlayNow()
{
    QFETCH(bool, atStart);
    qputenv("OCUVI_FILE_CAMERA", "pattern");
    // Declared first and therefore run last, after the page, the scene guard and the scene fixture
    // are gone.
    const auto unset = qScopeGuard([] {
        qunsetenv("OCUVI_FILE_CAMERA");
        emit CTrans::instance()->updateAll();
    });
    // The device list, read again, holds the pattern camera.
    emit CTrans::instance()->updateAll();
    SceneShowFixture fixture;
    // Takes a picture area as the frame and swaps its source for the camera. The selection has to
    // be set anew, because it would otherwise still name the picture that was replaced.
    const auto cameraArea = [](const QString &name, int index) {
        ChannelData area = SceneShowFixture::pictureChannel(QString(), index);
        area.sources = {CaptureSourceRecords::localCamera(name, QStringLiteral("file-camera"))};
        area.sourceSel = area.sources.first().sourceId;
        return area;
    };
    // Both areas hold the same device id and differ in the name alone: this one carries a file
    // camera's name, which has to be replaced, the next a name of its own, which has to stay.
    const ChannelData held = cameraArea(QStringLiteral("File camera (talk.mp4)"), 0);
    const ChannelData renamed = cameraArea(QStringLiteral("Desk camera"), 1);
    const QString scene = fixture.addScene({held, renamed});
    QVERIFY(!scene.isEmpty());
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString previousScene = store->getCurrentSceneId();
    const auto restore = qScopeGuard([&] { store->setCurrentSceneId(previousScene); });
    store->setCurrentSceneId(scene);
    // Done before the page is built, so the tiles and the bar are expected to find the corrected
    // name in the store.
    if (atStart)
        VideoSourceManager::getInstance()->takeDeviceNames();

    StudioPageFixture studio(scene, held.channelId);
    QTRY_COMPARE(studio.canvas->getCurrentSceneId(), scene);
    QTRY_VERIFY(SceneAreaTestAccess::currentItem(*studio.canvas)->canvas()->channelHasSource(held.channelId,
                                                                                            held.sourceSel));
    SourceOperationWidget *bar = studio.toolbar->sourceOperationWidget();
    // Waits until the bar holds the area's source. In the second row the rename then has to reach
    // a bar that is already naming it.
    QTRY_COMPARE(bar->sourceId(), held.sourceSel);
    if (!atStart)
        emit CTrans::instance()->updateAll();

    const QString shown = QStringLiteral("Pattern camera");
    // Checked without waiting: the bar has to carry the new name as soon as the device list has
    // been read.
    QCOMPARE(bar->sourceName(), shown);
    const auto *label = studio.pane->selectedItem()->findChild<QLabel *>(QStringLiteral("nameLabel"));
    QVERIFY(label);
    QTRY_COMPARE(label->text(), QFontMetrics(label->font()).elidedText(shown, Qt::ElideMiddle, label->width()));
    SourceData source;
    QVERIFY(store->getSourceData(scene, held.channelId, held.sourceSel, source));
    // The record in the store must be renamed as well, not just the widgets, or the old name would
    // return the next time the area is built from it.
    QCOMPARE(source.name, shown);
    QVERIFY(store->getSourceData(scene, renamed.channelId, renamed.sourceSel, source));
    // The rename must go by the name held and not by the device alone, since this area has the
    // same camera.
    QCOMPARE(source.name, QStringLiteral("Desk camera"));
}

OCUVI_TEST_CLASS(TestSourceList)
#include "tst_sourcelist.moc"
