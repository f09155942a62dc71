// The channel list over the scenario store: its rows (rename, visibility,
// tool tip, hover), the list (limit, additions, deletions, selection, the
// background row, usage events, scene deletion, empty scenes) and the
// channel settings panel (spans, rotations, perspectives, titles, deletion).
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "ChannelItemWidget2TestAccess.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/ChannelItemWidget2.h"
#include "studiodesk/channelmanager/ChannelManageWidget.h"
#include "studiodesk/channelmanager/ChannelSettingWidget.h"
#include "studiodesk/channelmanager/DraggableListWidget2.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include "ConfirmDialogAnswer.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The row the channel list has selected.
class ChannelManageTestAccess
{
public:
    // Reads the member directly, so a test sees what the list itself holds as current. The row
    // stays owned by the list, and the pointer is null when no row is current, as in a scene
    // without channels. Ask again after a deletion instead of keeping an earlier result.
    static ChannelItemWidget2 *currentRow(const ChannelManageWidget &list) { return list.m_pCurrentItem; }
};

namespace {

// One store is shared by the whole test run, so what a test leaves in it is visible to the next
// one. That is why the tests build their channels through a FrontScene, which takes its scene out
// again.
EpisodeInfoManager *store()
{
    return EpisodeInfoManager::getInstance();
}

// A blank scene moved to the front of the store (the list shows scene 0),
// holding plain channels before its background; gone again at the end.
class FrontScene
{
public:
    // The count includes the background: with 3, channels 0 and 1 are plain and channel 2 is the
    // background. A constructor cannot report failure, so an early return leaves isValid() false
    // and the test has to check it before going on.
    explicit FrontScene(int channels)
    {
        QString id;
        // The two calls run left to right, so the scene count is read after the blank scene was
        // added. With 2 scenes before, there are now 3, and the new one is moved from index 2 to
        // index 0. If the addition fails, no move is tried.
        if (!store()->addBlankScene(id) || !store()->moveScene(store()->scenarioData()->scenes.size() - 1, 0))
            return;
        m_valid = true;
        // scene() returns a fresh copy on each call, so the condition sees the channel added in
        // the previous turn. A copy taken once before the loop would keep its old size and the
        // loop would not end.
        while (scene().channels.size() < channels)
            store()->addDefaultChannel(0);
        // Channels are taken from the front, so the background at the end is the last to go. A
        // count of 0 removes it as well, which gives the empty scene one of the tests needs.
        while (scene().channels.size() > channels)
            store()->deleteChannel(0, 0, true);
        // Stores channel 0 as the selected one, so that a list built on this scene does not start
        // from whatever selection the additions and deletions left behind.
        store()->setSceneChannelSel(0, 0);
    }
    // Deletes by position, not by id, so a test must leave its scene at index 0. Widgets declared
    // after the FrontScene are destroyed before it, while their scene is still in the store.
    ~FrontScene()
    {
        if (m_valid)
            store()->deleteScene(0);
    }
    bool isValid() const { return m_valid; }
    // A snapshot of scene 0: changing it does not change the store, and it has to be taken again
    // after an operation. If the lookup fails, the default scene comes back, with no channels.
    static SceneData scene()
    {
        SceneData data;
        store()->getSceneDataByIndex(0, data);
        return data;
    }
    // value() gives a default ChannelData for an index out of range where at() would assert, so a
    // missing channel shows up as a failed comparison and not as a crash.
    static ChannelData channel(int index) { return scene().channels.value(index); }

private:
    bool m_valid = false;
};

// Records from the moment it is constructed. Tests create it after their setup, so the signals of
// building scenes and rows are not counted.
struct HubSpies
{
    // Has to stay the first member: the default initialisers run in declaration order, and the
    // spies below connect to this pointer.
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy visibility{hub, &BridgeConnector::signalChannelVisibility};
    QSignalSpy tracked{hub, &BridgeConnector::signalTrackChannelOperation};
    QSignalSpy highlight{hub, &BridgeConnector::signalHighlightChannel};
    QSignalSpy usher{hub, &BridgeConnector::signalShowStarterUsherWidget};
    // Listens to the usage tracker and not to the hub: a hub signal and the event a widget makes
    // of it are counted separately.
    QSignalSpy events{CSaTrack::CreateInstance(), &CSaTrack::trackSignal};

    // The operation's text is the fourth argument of the signal, after the scene, the channel and
    // the channel type. The list keeps the order of the emissions, so a comparison also catches a
    // repeated or swapped operation.
    QStringList trackedOperations() const
    {
        QStringList operations;
        for (const QList<QVariant> &call : tracked)
            operations << call.at(3).toString();
        return operations;
    }
};

// Sends real key events, so the field's own length limit and validation apply, which setText()
// would partly bypass. Selecting the old text first makes the typed text replace it instead of
// being added to it.
void typeAndCommit(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The test framework runs the slots in declaration order and calls a slot once per row of its
// _data partner. The class has no members: what a slot needs it builds itself, and the shared
// state is the store and the hub.
class TestChannelLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowRenames_data();
    void rowRenames();
    void rowCommitKeysAndPresses();
    void rowLimitsAndElision();
    void rowBackgroundLooks();
    void rowEyeStoresThenAnnounces();
    void rowUnknownChannelAnnouncesNothing();
    void rowHoverAndRenamesFromThePanel();
    void listLimitAndTip();
    void listAdditionById();
    void listDeletionMovesTheSelection();
    void listBackgroundAndTopCommands();
    void listUsageEvents();
    void listSceneDeletedAndEmptyScene();
    void panelLoads_data();
    void panelLoads();
    void panelRotationAndTitle();
    void panelPerspectiveDrag();
    void panelPerspectiveEdits();
    void panelDeletion();
    void panelIndexRebinding_data();
    void panelIndexRebinding();
};

void TestChannelLists::initTestCase()
{
    // The tests write channels and settings, so the run must not touch a user's real ones. A
    // failure in this slot makes the framework skip the remaining test functions.
    QVERIFY(settingsStoreIsIsolated());
}

void TestChannelLists::rowRenames_data()
{
    // The rows start from a channel named "Channel". Trimming turns "  Slides  " into "Slides";
    // three blanks trim to nothing, so the old name stays.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("trimmed") << "  Slides  " << "Slides";
    QTest::newRow("unchanged") << "Channel" << "Channel";
    QTest::newRow("blank") << "   " << "Channel";
}

// Every commit is tracked, a blank one included; the editor shows the stored name.
void TestChannelLists::rowRenames()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    // Written before the row is built, so the row takes this name when it reads the store.
    store()->setChannelName(0, 0, QStringLiteral("Channel"));
    ChannelItemWidget2 row(0, 0);
    row.show();
    // Created after the name was set and the row was shown, so the one operation expected at the
    // end can come from the commit alone.
    HubSpies spies;
    row.startEditName();
    QVERIFY(row.isEditing());
    auto *edit = row.findChild<QLineEdit *>(QStringLiteral("EditName"));
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!row.isEditing());
    QCOMPARE(FrontScene::channel(0).name, stored);
    QCOMPARE(edit->text(), stored);
    QCOMPARE(spies.trackedOperations(), QStringList{"Rename Channel"});
}

// Which keys and presses close an open name editor. Both rows have no parent and are therefore
// windows of their own, which lets the second stand for "somewhere else".
void TestChannelLists::rowCommitKeysAndPresses()
{
    FrontScene scene(3);
    QVERIFY(scene.isValid());
    ChannelItemWidget2 row(0, 0);
    ChannelItemWidget2 other(0, 1);
    row.show();
    // Placed 100 pixels beyond the first row's bottom right corner so that the two windows do not
    // overlap.
    other.move(row.geometry().bottomRight() + QPoint(100, 100));
    other.show();
    auto *edit = row.findChild<QLineEdit *>(QStringLiteral("EditName"));
    row.startEditName();
    // Return with Shift or Control held is no commit, so the editor must still be open after
    // either of them.
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyClick(edit, Qt::Key_Return, held);
        QVERIFY(row.isEditing());
    }
    // Qt reports the number pad's key as Key_Enter with KeypadModifier set. A commit that insisted
    // on no modifiers at all would miss it.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!row.isEditing());
    // The row's own eye leaves the edit open; a press elsewhere commits it.
    row.startEditName();
    QTest::mouseClick(row.findChild<QPushButton *>(QStringLiteral("visibleButton")), Qt::LeftButton);
    QVERIFY(row.isEditing());
    // The event is sent to the other row, so the edited row has to notice a press that is not
    // addressed to it.
    QTest::mousePress(&other, Qt::LeftButton);
    QVERIFY(!row.isEditing());
    // A double-click opens the closed editor.
    QTest::mouseDClick(edit, Qt::LeftButton);
    QVERIFY(row.isEditing());
}

void TestChannelLists::rowLimitsAndElision()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    // The name has 21 characters; left(20) drops the last one and gives the longest name the
    // editor takes. It is also wider than the row can show.
    const QString longName = QStringLiteral("A rather long channel");
    store()->setChannelName(0, 0, longName.left(20));
    ChannelItemWidget2 row(0, 0);
    row.show();
    auto *edit = row.findChild<QLineEdit *>(QStringLiteral("EditName"));
    // The closed editor shows a shortened text once the row has its width, so the check waits
    // instead of reading at once. U+2026 is the single ellipsis character, not three dots.
    QTRY_VERIFY(edit->text() != longName.left(20));
    QVERIFY(edit->text().endsWith(QChar(0x2026)));
    row.startEditName();
    // Opening has to bring the full name back. Otherwise a commit without typing would store the
    // shortened text as the new name.
    QCOMPARE(edit->text(), longName.left(20));
    // End drops a selection and puts the cursor behind the last letter. Without it the "x" could
    // replace selected text, and the limit would not be tested.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), longName.left(20));
}

// With two channels, index 0 is the plain one and index 1 the background, whose type is 0. The
// open hand announces that a row can be dragged; the background keeps its place at the end, so it
// shows the arrow and a lock icon.
void TestChannelLists::rowBackgroundLooks()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelItemWidget2 plain(0, 0);
    ChannelItemWidget2 background(0, 1);
    QCOMPARE(background.getChannelType(), 0);
    auto *plainIcon = plain.findChild<QLabel *>(QStringLiteral("LabelIcon"));
    auto *backgroundIcon = background.findChild<QLabel *>(QStringLiteral("LabelIcon"));
    QCOMPARE(plainIcon->cursor().shape(), Qt::OpenHandCursor);
    QCOMPARE(backgroundIcon->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(plainIcon->styleSheet().contains(QLatin1String("icon_normal.png")));
    QVERIFY(backgroundIcon->styleSheet().contains(QLatin1String("lock_normal.png")));
    background.setSelectedStyle(true);
    QVERIFY(backgroundIcon->styleSheet().contains(QLatin1String("lock_selected.png")));
}

void TestChannelLists::rowEyeStoresThenAnnounces()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelItemWidget2 row(0, 0);
    row.show();
    auto *eye = row.findChild<QPushButton *>(QStringLiteral("visibleButton"));
    QVERIFY(FrontScene::channel(0).visible);
    // Read from the settings instead of being written out here, so the expected tip follows
    // whatever key is configured.
    const QString hotKey = SettingsDataManager::Instance()->getChannelVisibleHotKey();
    // The tip names what a click would do, not the current state: a visible channel offers "Hide",
    // a hidden one "Show".
    QCOMPARE(toolTipAfterEnter(eye), QStringLiteral("Hide Channel %1").arg(hotKey));
    // Ends the hover, so that the next tip comes from a new enter event and is built from the
    // changed state.
    leave(eye);
    HubSpies spies;
    QTest::mouseClick(eye, Qt::LeftButton);
    QVERIFY(!FrontScene::channel(0).visible);
    QCOMPARE(toolTipAfterEnter(eye), QStringLiteral("Show Channel %1").arg(hotKey));
    leave(eye);
    // The direct call must do the same work as the click on the eye: after one of each, the
    // channel is visible again and two announcements were made.
    row.toggleVisibility();
    QVERIFY(FrontScene::channel(0).visible);
    QCOMPARE(spies.visibility.count(), 2);
    // The arguments are the scene, the channel and the new state. The first click hid channel 0 of
    // scene 0, so the third one is false.
    QCOMPARE(spies.visibility.at(0), (QList<QVariant>{0, 0, false}));
    QCOMPARE(spies.trackedOperations(), (QStringList{"Hide Channel", "Unhide Channel"}));
    // Later writes follow the moved positions.
    row.setIndex(0, 1);
    // The row was built for channel 0 but now stands at position 1. The toggle therefore hides
    // channel 1 and leaves channel 0 visible.
    row.toggleVisibility();
    QVERIFY(!FrontScene::channel(1).visible);
    QVERIFY(FrontScene::channel(0).visible);
}

// A row whose positions the store lacks stores, announces and tracks nothing.
void TestChannelLists::rowUnknownChannelAnnouncesNothing()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelItemWidget2 row(0, 0);
    // The row starts on a real channel and is then given position 7 in a scene of two channels.
    // The checks below look at channel 0, where a row that remembered its first position would
    // write.
    row.setIndex(0, 7);
    HubSpies spies;
    row.toggleVisibility();
    row.startEditName();
    auto *edit = row.findChild<QLineEdit *>(QStringLiteral("EditName"));
    edit->setText(QStringLiteral("Elsewhere"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(spies.visibility.count(), 0);
    QCOMPARE(spies.tracked.count(), 0);
    QVERIFY(FrontScene::channel(0).visible);
    QVERIFY(FrontScene::channel(0).name != QLatin1String("Elsewhere"));
}

void TestChannelLists::rowHoverAndRenamesFromThePanel()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelItemWidget2 row(0, 0);
    ChannelItemWidget2 unknown(0, 9);
    HubSpies spies;
    // sendEvent() delivers at once and does not take ownership, so one event on the stack can
    // serve both rows.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&row, &enter);
    QApplication::sendEvent(&unknown, &enter);
    // The highlight carries a channel id, which the row at position 9 cannot supply, so one signal
    // comes from two hovers. The usher signal needs no channel and is sent by both rows.
    QCOMPARE(spies.highlight.count(), 1);
    QCOMPARE(spies.highlight.at(0), (QList<QVariant>{FrontScene::channel(0).channelId, true}));
    QCOMPARE(spies.usher.count(), 2);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // A row takes a new name only when scene and channel both match its own. These two calls each
    // get one of them wrong: first the channel, then the scene.
    emit hub->signalChannelRenameOver(0, 1, QStringLiteral("Not mine"));
    emit hub->signalChannelRenameOver(1, 0, QStringLiteral("Not mine"));
    QVERIFY(ChannelItemWidget2TestAccess::getChannelName(row) != QLatin1String("Not mine"));
    emit hub->signalChannelRenameOver(0, 0, QStringLiteral("Mine"));
    QCOMPARE(ChannelItemWidget2TestAccess::getChannelName(row), QStringLiteral("Mine"));
}

// The limit is 6 channels, the background included. Starting from 5 lets one addition reach it and
// one deletion leave it again.
void TestChannelLists::listLimitAndTip()
{
    FrontScene scene(5);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    list.show();
    QCOMPARE(list.rowCount(), 5);
    auto *add = list.findChild<CustomPictureBtn *>(QStringLiteral("addChannelButton"));
    QVERIFY(add->isEnabled());
    // While channels can still be added the button has nothing to explain, so hovering gives an
    // empty tip.
    QVERIFY(toolTipAfterEnter(add).isEmpty());
    ChannelData added;
    added.name = QStringLiteral("Added");
    added.type = 3;
    // The store is changed first and the list is told afterwards by signal. The id sent is that of
    // channel 0, because the store puts the new channel at the front.
    QVERIFY(store()->addChannel(FrontScene::scene().sceneId, added));
    emit BridgeConnector::getInstance()->signalAddChannelById(FrontScene::scene().sceneId,
                                                              FrontScene::channel(0).channelId);
    QCOMPARE(list.rowCount(), 6);
    QVERIFY(!add->isEnabled());
    QCOMPARE(toolTipAfterEnter(add), QStringLiteral("You can only add up to 6 channels."));
    leave(add);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    // Going from 6 rows back to 5 must enable the button again, without a rebuilt list.
    list.slotDeleteChannel(1);
    QVERIFY(add->isEnabled());
}

void TestChannelLists::listAdditionById()
{
    FrontScene scene(3);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Collects the names of the hub's signals as they arrive. Separate spies would give counts but
    // not the order between different signals.
    QStringList order;
    // Builds a slot for one signal. The name is a string literal, so the copied pointer stays
    // valid; the list is held by reference and has to outlive the connections. Taking no
    // arguments, the slot fits signals of different shapes.
    const auto note = [&order](const char *name) { return [&order, name] { order << QLatin1String(name); }; };
    // Context object for the connections below: they end when it is destroyed, which happens
    // before the string list it was declared after. Signals sent while the channel list is torn
    // down therefore reach no dead object.
    QObject guard;
    connect(hub, &BridgeConnector::signalAddChannel, &guard, note("add"));
    connect(hub, &BridgeConnector::signalAddChannelContentWidget, &guard, note("content"));
    connect(hub, &BridgeConnector::signalSwitchChannel, &guard, note("switch"));
    connect(hub, &BridgeConnector::signalChannelSelected, &guard, note("selected"));
    ChannelData added;
    added.name = QStringLiteral("Added");
    added.type = 3;
    QVERIFY(store()->addChannel(FrontScene::scene().sceneId, added));
    const QString newId = FrontScene::channel(0).channelId;
    // Another scene, or none, changes nothing.
    emit hub->signalAddChannelById(QString(), newId);
    // Before this, an empty scene id was tried. The channel is already in the store, so a list
    // that skipped the scene check would find it and add a row.
    emit hub->signalAddChannelById(QStringLiteral("elsewhere"), newId);
    QVERIFY(order.isEmpty());
    QCOMPARE(list.rowCount(), 3);
    emit hub->signalAddChannelById(FrontScene::scene().sceneId, newId);
    // The new channel and its content are announced before the switch to it, so a receiver of the
    // switch has already heard of the channel it is to show.
    QCOMPARE(order, (QStringList{"add", "content", "switch", "selected"}));
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(ChannelManageTestAccess::currentRow(list), list.rowAt(0));
    QCOMPARE(list.rowAt(0)->getChannelId(), newId);
    // The addition goes to the front and pushes the other rows down: the row that was 0 must now
    // report 1. Starting s and c at -1 exposes a getIndex() that writes nothing. Comparing ids as
    // well shows that rows and store are in the same order.
    for (int i = 0; i < 4; ++i) {
        int s = -1, c = -1;
        list.rowAt(i)->getIndex(s, c);
        QCOMPARE(c, i);
        QCOMPARE(list.rowAt(i)->getChannelId(), FrontScene::channel(i).channelId);
    }
    // Selecting the selected row again writes and announces nothing.
    order.clear();
    // The stored selection is set to 2 behind the list's back while its current row is 0. If
    // switchChannel(0) wrote anyway, the store would go back to 0 and the last check would fail.
    store()->setSceneChannelSel(0, 2);
    list.switchChannel(0, true);
    QVERIFY(order.isEmpty());
    QCOMPARE(FrontScene::scene().channelSel, 2);
}

void TestChannelLists::listDeletionMovesTheSelection()
{
    FrontScene scene(4);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    list.switchChannel(1, true);
    // The id is taken before the deletion because the index changes: channel 2 becomes channel 1
    // when channel 1 goes. The id is what shows that the following row inherited the selection.
    const QString next = FrontScene::channel(2).channelId;
    QSignalSpy deleted(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteChannel);
    list.slotDeleteChannel(1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(ChannelManageTestAccess::currentRow(list), list.rowAt(1));
    QCOMPARE(ChannelManageTestAccess::currentRow(list)->getChannelId(), next);
    QCOMPARE(FrontScene::scene().channelSel, 1);
    // An unselected row above: the selection stays and its index follows.
    list.slotDeleteChannel(0);
    // Removing row 0 moves the selected channel from index 1 to 0. The id stays the same and the
    // stored selection has to follow, or it would point at the next channel.
    QCOMPARE(ChannelManageTestAccess::currentRow(list)->getChannelId(), next);
    QCOMPARE(FrontScene::scene().channelSel, 0);
    // An index past the end is ignored, so the two remaining rows stay.
    list.slotDeleteChannel(9);
    QCOMPARE(list.rowCount(), 2);
}

void TestChannelLists::listBackgroundAndTopCommands()
{
    FrontScene scene(3);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    QVERIFY(list.rowAt(0)->isDragEnabled());
    // Of three rows the last is the background. It must not be draggable, since plain channels
    // stay in front of it.
    QVERIFY(!list.rowAt(2)->isDragEnabled());
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy switched(hub, &BridgeConnector::signalSwitchChannel);
    emit hub->signalSelectedBgChannelHotkey();
    QCOMPARE(ChannelManageTestAccess::currentRow(list), list.rowAt(2));
    QCOMPARE(switched.count(), 1);
    // The background is selected already, so the hot key announces no second switch.
    emit hub->signalSelectedBgChannelHotkey();
    QCOMPARE(switched.count(), 1);
    // With the background selected, the top and bottom commands must leave the order as it is.
    // Comparing the two plain channels' ids is enough to see a move.
    const QStringList before{FrontScene::channel(0).channelId, FrontScene::channel(1).channelId};
    emit hub->signalTopCurrentChannel();
    emit hub->signalBottomCurrentChannel();
    QCOMPARE((QStringList{FrontScene::channel(0).channelId, FrontScene::channel(1).channelId}), before);
    // The visibility hot key goes to the selected row.
    emit hub->signalSwitchCurrentChannelVisibility();
    QVERIFY(!FrontScene::channel(2).visible);
}

// The list turns tracked operations from the hub into usage events. Of the three calls, the last
// names scene 4, which is not the one shown, so two events come out.
void TestChannelLists::listUsageEvents()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    HubSpies spies;
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalTrackChannelOperation(0, 1, 0, QStringLiteral("Hide Channel"));
    emit hub->signalTrackChannelOperation(0, 0, 3, QStringLiteral("Rename Channel"));
    emit hub->signalTrackChannelOperation(4, 0, 3, QStringLiteral("Rename Channel"));
    QCOMPARE(spies.events.count(), 2);
    // The event signal carries the event's name first and its parameters second. The first call
    // concerned channel 1 of type 0, reported as "Background"; the second, of type 3, is reported
    // as "Common". The count is that of the scene's channels, here 2.
    const EVENTPARAMS first = spies.events.at(0).at(1).value<EVENTPARAMS>();
    QCOMPARE(spies.events.at(0).at(0).toString(), QStringLiteral("ChannelOperate"));
    QCOMPARE(first.value(QStringLiteral("channel_type")).toString(), QStringLiteral("Background"));
    QCOMPARE(first.value(QStringLiteral("operation_type")).toString(), QStringLiteral("Hide Channel"));
    QCOMPARE(first.value(QStringLiteral("channel_count")).toInt(), 2);
    QCOMPARE(spies.events.at(1).at(1).value<EVENTPARAMS>().value(QStringLiteral("channel_type")).toString(),
             QStringLiteral("Common"));
}

void TestChannelLists::listSceneDeletedAndEmptyScene()
{
    {
        // The inner block removes this empty scene before the next FrontScene is made. Both expect
        // to be at index 0 when they are destroyed.
        FrontScene scene(0);
        QVERIFY(scene.isValid());
        QCOMPARE(FrontScene::scene().channels.size(), 0);
        ChannelManageWidget list;
        QCOMPARE(list.rowCount(), 0);
        QVERIFY(!ChannelManageTestAccess::currentRow(list));
    }
    FrontScene scene(3);
    QVERIFY(scene.isValid());
    ChannelManageWidget list;
    // Removing a later scene leaves the shown index alone; removing the shown one sets it to -1
    // and clears the rows.
    list.handleSceneDeleted(1);
    QCOMPARE(list.sceneIndex(), 0);
    list.handleSceneDeleted(0);
    QCOMPARE(list.sceneIndex(), -1);
    QCOMPARE(list.rowCount(), 0);
    // The scene itself is still in the store, because the test only told the list about a
    // deletion. A refresh must go by the list's index of -1 and not load scene 0 again.
    list.refreshListWidget();
    QCOMPARE(list.rowCount(), 0);
}

void TestChannelLists::panelLoads_data()
{
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("rotate");
    QTest::addColumn<QString>("shownSpan");
    QTest::addColumn<QString>("checked");
    // An empty rotation selects the zero button, and "0.50" is matched by its value, so it shows
    // as "0.5 s". A span of "2" is not among the choices and is shown as 0.25 s.
    QTest::newRow("1 s, empty") << "1" << "" << "1 s" << "zero";
    QTest::newRow("0.50, 180") << "0.50" << "180" << "0.5 s" << "flat";
    QTest::newRow("2, 270") << "2" << "270" << "0.25 s" << "minusninety";
}

void TestChannelLists::panelLoads()
{
    QFETCH(QString, span);
    QFETCH(QString, rotate);
    QFETCH(QString, shownSpan);
    QFETCH(QString, checked);
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    // A reference into the store's own data, since scene() would hand out a copy. It is written
    // before the panel loads the channel, and no channel is added or removed while it is in use.
    ChannelSettings &settings = store()->scenarioData()->scenes[0].channels[0].settings;
    settings.animationSpan = span;
    settings.rotate = rotate;
    ChannelSettingWidget panel;
    HubSpies spies;
    // The panel gets its channel through the hub here, as from the list; the direct call is used
    // for the background further down.
    emit BridgeConnector::getInstance()->signalChannelItemSelected(0, 0);
    QCOMPARE(panel.channelIndex(), 0);
    QCOMPARE(panel.findChild<CustomShadowCombox *>(QStringLiteral("durationBox"))->currentText(), shownSpan);
    QVERIFY(panel.findChild<QPushButton *>(checked)->isChecked());
    // Filling the controls must not write back. With "2" stored, the box shows 0.25 s but the
    // store keeps "2", and no usage event is sent, since the user changed nothing.
    QCOMPARE(FrontScene::channel(0).settings.animationSpan, span);
    QCOMPARE(spies.events.count(), 0);
    // The panel is not shown in this test, so isVisible() would be false for its children in
    // either case. isHidden() tells whether the button itself was hidden, which is the case for
    // the background.
    QVERIFY(!panel.findChild<QPushButton *>(QStringLiteral("delete"))->isHidden());
    panel.setCurrentChannel(0, 1);
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("delete"))->isHidden());
}

void TestChannelLists::panelRotationAndTitle()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelSettingWidget panel;
    panel.setCurrentChannel(0, 0);
    panel.show();
    QSignalSpy rotated(BridgeConnector::getInstance(), &BridgeConnector::signalRotate);
    QSignalSpy renamed(BridgeConnector::getInstance(), &BridgeConnector::signalChannelRenameOver);
    // One click stores the angle as the text "90" and announces it as the number 90, once.
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("ninety")), Qt::LeftButton);
    QCOMPARE(FrontScene::channel(0).settings.rotate, QStringLiteral("90"));
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0), (QList<QVariant>{0, 0, 90}));
    auto *title = panel.findChild<QLineEdit *>(QStringLiteral("titleEdit"));
    title->setFocus();
    // The name is trimmed before it is stored and announced, and the field then shows the stored
    // form. The blanks are typed to prove that.
    typeAndCommit(title, QStringLiteral("  Notes  "));
    QCOMPARE(FrontScene::channel(0).name, QStringLiteral("Notes"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(2).toString(), QStringLiteral("Notes"));
    QCOMPARE(title->text(), QStringLiteral("Notes"));
}

// A drag previews every value, snaps near the middle and stores at release.
void TestChannelLists::panelPerspectiveDrag()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelSettingWidget panel;
    // A fixed size gives the slider a known, usable width; the drag below needs enough pixels to
    // reach 12 from the middle.
    panel.resize(320, 900);
    panel.setCurrentChannel(0, 0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *slider = panel.findChild<HorizontalSlider *>(QStringLiteral("horizontalSlider"));
    // Draws the slider once and drops the picture, so that pending layout is done before its width
    // is read below.
    slider->grab();
    QSignalSpy previews(BridgeConnector::getInstance(), &BridgeConnector::signalHorPerspectiveChanged);
    const QPoint start(slider->width() / 2, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    int x = start.x();
    // Moves one pixel at a time so that no value on the way is jumped over. The width bound ends
    // the loop if 12 is not reached. After the last move x is increased once more, so the pointer
    // stands at x - 1.
    for (; slider->value() < 12 && x < slider->width(); ++x) {
        // Built by hand because the event has to say that the left button is still held: NoButton
        // is what caused the event, LeftButton is what is down.
        QMouseEvent move(QEvent::MouseMove, QPoint(x, start.y()), slider->mapToGlobal(QPoint(x, start.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    QCOMPARE(slider->value(), 12);
    // During the drag the value goes out as a preview; the stored one must not change before the
    // release.
    QCOMPARE(FrontScene::channel(0).settings.lateralPerspective.toInt(), 0);
    const int announced = previews.count();
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x - 1, start.y()));
    QCOMPARE(FrontScene::channel(0).settings.lateralPerspective, QStringLiteral("12"));
    // The release stores the value already previewed, so it announces nothing further.
    QCOMPARE(previews.count(), announced);
    QList<int> values;
    for (const QList<QVariant> &call : previews)
        values << call.at(2).toInt();
    QCOMPARE(values.last(), 12);
    // Checks the snap in the recorded previews. A value from 1 to 3 on either side must be
    // followed by 0: a drag to 2 gives 2 and then 0. Were it the last entry, the default -99 makes
    // the comparison fail. The value 4 lies outside the snap and must occur.
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) != 0 && qAbs(values.at(i)) <= 3)
            QCOMPARE(values.value(i + 1, -99), 0);
    }
    QVERIFY(values.contains(4));
}

void TestChannelLists::panelPerspectiveEdits()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelSettingWidget panel;
    panel.setCurrentChannel(0, 0);
    panel.show();
    panel.activateWindow();
    // Keyboard focus works only in an active window, and this test depends on fields gaining and
    // losing it.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    auto *edit = panel.findChild<QLineEdit *>(QStringLiteral("verticalEdit"));
    edit->setFocus();
    typeAndCommit(edit, QStringLiteral("-3"));
    // After the commit the field takes no more typing until it gets the focus again; otherwise the
    // text would become "-31".
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(edit->text(), QStringLiteral("-3"));
    QCOMPARE(FrontScene::channel(0).settings.verticalPerspective, QStringLiteral("-3"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // A lone minus sign is the start of a number but not one yet. setText() puts it in directly,
    // and the press on the title field ends the edit, which must bring back the stored -3.
    edit->setText(QStringLiteral("-"));
    QTest::mousePress(panel.findChild<QLineEdit *>(QStringLiteral("titleEdit")), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-3"));
    QCOMPARE(FrontScene::channel(0).settings.verticalPerspective, QStringLiteral("-3"));
}

void TestChannelLists::panelDeletion()
{
    FrontScene scene(2);
    QVERIFY(scene.isValid());
    ChannelSettingWidget panel;
    QSignalSpy deleted(&panel, &ChannelSettingWidget::signalDeleteChannel);
    QSignalSpy tracked(BridgeConnector::getInstance(), &BridgeConnector::signalTrackChannelOperation);
    auto *button = panel.findChild<QPushButton *>(QStringLiteral("delete"));
    // No channel has been set yet, so this click must do nothing, not even track an operation.
    button->click();
    QCOMPARE(tracked.count(), 0);
    panel.setCurrentChannel(0, 0);
    bool converting = true;
    QObject guard;
    // The listener answers through the reference argument, so the panel has its reply as soon as
    // the signal returns. The guard ends the connection before the captured flag goes out of
    // scope.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalChannelSourceTransfering, &guard,
            [&converting](QString, bool &busy) { busy = converting; });
    QString shown;
    // Arranged before the click, because the click does not return while the dialog is open.
    answerConfirmDialog(true, &shown);
    button->click();
    // While the source is being converted the dialog only informs: even the accepting answer
    // deletes nothing.
    QVERIFY(shown.contains(QLatin1String("being converted")));
    QCOMPARE(deleted.count(), 0);
    converting = false;
    answerConfirmDialog(false);
    button->click();
    QCOMPARE(deleted.count(), 0);
    answerConfirmDialog(true);
    button->click();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0), (QList<QVariant>{0, 0}));
    // The three clicks made with a channel set were tracked, although only the last one led to a
    // deletion. The tracking therefore happens before the question is answered.
    QCOMPARE(tracked.count(), 3);
    QCOMPARE(tracked.at(0).at(3).toString(), QStringLiteral("Delete Channel"));
}

void TestChannelLists::panelIndexRebinding_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("expected");
    // The panel is bound to scene 0, channel 1. The move to 4 is taken over when scene and old
    // index both match; a mismatch in either leaves 1.
    QTest::newRow("bound") << 0 << 1 << 4;
    QTest::newRow("other scene") << 1 << 1 << 1;
    QTest::newRow("other channel") << 0 << 2 << 1;
}

void TestChannelLists::panelIndexRebinding()
{
    QFETCH(int, scene);
    QFETCH(int, oldIndex);
    QFETCH(int, expected);
    // No scene is set up here: the rebinding compares the panel's own numbers and needs no channel
    // behind them.
    ChannelSettingWidget panel;
    panel.setCurrentChannel(0, 1);
    panel.updateChannelIndex(scene, oldIndex, 4);
    QCOMPARE(panel.channelIndex(), expected);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code has to be included after it.
OCUVI_TEST_CLASS(TestChannelLists)
#include "tst_channellists.moc"
