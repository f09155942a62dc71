// The earlier interface's channel panel over the older store: its rows
// (renames, buttons by kind and state, clicks, stale indexes), the panel
// (limit, adding, duplicating, deleting with and without the question,
// the background hot key, scene deletions, indexes the store lacks) and
// the delete question itself.
#include "SingleOperationWidgetTestAccess.h"
#include "ChannelItemWidgetTestAccess.h"
#include "OlderStoreTestAccess.h"
#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "VyoSettings.h"
#include "studiodesk/cameraset/CameraSettingDialog.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/ChannelItemWidget.h"
#include "studiodesk/channelmanager/ChannelManagerWidget.h"
#include "studiodesk/channelmanager/DeleteChannelConfirmWindow.h"
#include "studiodesk/channelmanager/DraggableListWidget.h"
#include "studiodesk/channelmanager/FileSettingDialog.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/recordmanager/VideoOperationWidget.h"

#include "ConfirmDialogAnswer.h"
#include "OlderSceneFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"

#include <QCheckBox>
#include <QPointer>
#include <QSlider>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The panel's menu of area operations, made on first use.
class ChannelManagerTestAccess
{
public:
    static MoreOperationWindow *moreMenu(const ChannelManagerWidget &panel) { return panel.m_pMoreMenu; }
    // Tests compare this pointer with rowOf(), which shows that the panel's own idea of the
    // current row moved and not only the selection in the store.
    static ChannelItemWidget *currentRow(const ChannelManagerWidget &panel) { return panel.m_pCurrentItem; }
};

namespace {

// Finds the editor by object name. findChild gives null when no child has that name and the
// callers use the result unchecked, so the name "EditName" has to stay in step with the row.
QLineEdit *nameEdit(QWidget *row)
{
    return row->findChild<QLineEdit *>(QStringLiteral("EditName"));
}

// Delivers the Enter event directly and synchronously, so hover behaviour can be checked without
// moving the real pointer and even on a row that was never shown.
void sendEnter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The tests share process-wide objects: the older store, the BridgeConnector hub, the CSaTrack
// event source and VyoSettings. A test that changes the delete reminder therefore sets it back to
// true at its end, and connections to the shared objects hang on a local object or spy so that
// they end with the test. Qt Test runs the slots in declaration order and uses each _data slot
// only to feed the test of the same name.
class TestOlderChannels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowRenames_data();
    void rowRenames();
    void rowButtons_data();
    void rowButtons();
    void rowClicksAndStaleIndexes();
    void panelLimit();
    void panelAddsCameraChannel();
    void panelDuplicates();
    void panelDeletes_data();
    void panelDeletes();
    void panelBackgroundHotKeyAndScenes();
    void panelIgnoresUnknownIndexes();
    void confirmWindow_data();
    void confirmWindow();
    void operationBar();
    void documentDialogLoads_data();
    void documentDialogLoads();
    void documentDialogEdits();
    void documentDialogReports();
    void panelOpensSettings();
};

void TestOlderChannels::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the other tests, so the reminder setting
    // written further down can't reach a store that isn't isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestOlderChannels::rowRenames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("announced");
    QTest::newRow("trimmed") << "  Notes " << "Notes";
    // Return on an unchanged name is still announced: the row does not compare with the old name,
    // so the signal count is 1 here too.
    QTest::newRow("unchanged") << "Camera" << "Camera";
    // An empty announced name stands for "no signal": the count must be 0 and the row must fall
    // back to "Camera".
    QTest::newRow("blank") << "  " << "";
}

// The row stores nothing: the owner hears the trimmed name.
void TestOlderChannels::rowRenames()
{
    QFETCH(QString, typed);
    QFETCH(QString, announced);
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    // The name is set before the row is built, so the row starts from a known text, which is also
    // the one the blank case must return to.
    olderStore()->renameChannel(scene.index, 0, QStringLiteral("Camera"));
    ChannelItemWidget row(scene.index, 0);
    row.show();
    QSignalSpy renamed(&row, &ChannelItemWidget::signalChannelRenameOver);
    row.startEditName();
    nameEdit(&row)->setText(typed);
    QTest::keyClick(nameEdit(&row), Qt::Key_Return);
    QVERIFY(!row.isEditing());
    // Checked straight after the key press with no wait, so the row has to leave editing and send
    // its signal within the key handling itself.
    QCOMPARE(renamed.count(), announced.isEmpty() ? 0 : 1);
    if (!announced.isEmpty())
        QCOMPARE(renamed.at(0), (QList<QVariant>{0, announced}));
    QCOMPARE(ChannelItemWidgetTestAccess::channelName(row), announced.isEmpty() ? QStringLiteral("Camera") : announced);
    QCOMPARE(scene.channel(0).name, QStringLiteral("Camera"));
}

// In a scene of two, channel 1 is the background, and its row shows no button in whatever state.
// For channel 0 the eye shows when the channel is hidden or the row is hovered or selected, and
// the more button only when hovered or selected. The spacer appears just where the eye stands
// without the more button: hidden and normal gives eye 1, more 0, spacer 1.
void TestOlderChannels::rowButtons_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("eye");
    QTest::addColumn<bool>("more");
    QTest::addColumn<bool>("spacer");
    QTest::newRow("background, normal") << 1 << true << "normal" << false << false << false;
    QTest::newRow("background, selected") << 1 << true << "selected" << false << false << false;
    QTest::newRow("background, hidden, hover") << 1 << false << "hover" << false << false << false;
    QTest::newRow("visible, normal") << 0 << true << "normal" << false << false << false;
    QTest::newRow("hidden, normal") << 0 << false << "normal" << true << false << true;
    QTest::newRow("visible, hover") << 0 << true << "hover" << true << true << false;
    QTest::newRow("hidden, selected") << 0 << false << "selected" << true << true << false;
}

void TestOlderChannels::rowButtons()
{
    QFETCH(int, channel);
    QFETCH(bool, visible);
    QFETCH(QString, state);
    QFETCH(bool, eye);
    QFETCH(bool, more);
    QFETCH(bool, spacer);
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    // Visibility goes into the store first because the row is given only indexes and takes its
    // state from there.
    olderStore()->setChannelVisible(scene.index, channel, visible);
    ChannelItemWidget row(scene.index, channel);
    if (state == QLatin1String("selected"))
        row.setSelectedStyle(true);
    else if (state == QLatin1String("hover"))
        sendEnter(&row);
    auto *eyeButton = row.findChild<QPushButton *>(QStringLiteral("visibleButton"));
    // The row is never shown in this test, so isVisible() would be false for each button.
    // isHidden() tells whether the row itself hid the button.
    QCOMPARE(!eyeButton->isHidden(), eye);
    QCOMPARE(!row.findChild<QPushButton *>(QStringLiteral("moreButton"))->isHidden(), more);
    int spacers = 0;
    // The spacer is recognised as a push button without an object name. Another unnamed button in
    // the row, or a name given to the spacer, would change this count.
    for (QPushButton *button : row.findChildren<QPushButton *>())
        spacers += button->objectName().isEmpty() && !button->isHidden();
    QCOMPARE(spacers, spacer ? 1 : 0);
    if (eye && !visible && state == QLatin1String("normal"))
        QVERIFY(eyeButton->styleSheet().contains(QLatin1String("unvisible-hover.png")));
    QCOMPARE(row.findChild<QLineEdit *>(QStringLiteral("LowerText"))->text(), QStringLiteral("0 files"));
}

void TestOlderChannels::rowClicksAndStaleIndexes()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    ChannelItemWidget row(scene.index, 0);
    row.show();
    QSignalSpy clicked(&row, &ChannelItemWidget::signalItemClicked);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One pixel of movement between press and release still counts as a click.
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, QPoint(6, 5));
    QCOMPARE(clicked.count(), 1);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A release exactly startDragDistance() away already belongs to a drag, so the count stays at
    // 1. With a distance of 10 the pointer goes from x 5 to x 15. The distance is read from Qt
    // because it can differ by platform.
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, QPoint(5 + QApplication::startDragDistance(), 5));
    QCOMPARE(clicked.count(), 1);
    // A double-click in the open editor puts the name back.
    row.startEditName();
    const QString name = ChannelItemWidgetTestAccess::channelName(row);
    nameEdit(&row)->setText(QStringLiteral("half typed"));
    QTest::mouseDClick(nameEdit(&row), Qt::LeftButton);
    QVERIFY(row.isEditing());
    QCOMPARE(nameEdit(&row)->text(), name);
    // Entering the unselected row commits the edit.
    nameEdit(&row)->setText(QStringLiteral("Entered"));
    sendEnter(&row);
    QVERIFY(!row.isEditing());
    QCOMPARE(ChannelItemWidgetTestAccess::channelName(row), QStringLiteral("Entered"));
    // Positions the store lacks: no icon, the texts stay.
    ChannelItemWidget stale(scene.index, 0);
    // Taken while the index is still valid, as the text that must survive the move to a missing
    // channel.
    const QString shown = stale.findChild<QLineEdit *>(QStringLiteral("LowerText"))->text();
    stale.setIndex(scene.index, 9);
    // Position 9 is past the two channels. Selecting the row now makes it restyle with the stale
    // index, so that path has to cope with a missing channel as well.
    stale.setSelectedStyle(true);
    QVERIFY(stale.findChild<QLabel *>(QStringLiteral("LabelIcon"))->pixmap()->isNull());
    QCOMPARE(stale.findChild<QLineEdit *>(QStringLiteral("LowerText"))->text(), shown);
}

void TestOlderChannels::panelLimit()
{
    OlderScene scene(6);
    QVERIFY(scene.index >= 0);
    ChannelManagerWidget panel;
    panel.switchScene(scene.index);
    panel.show();
    auto *rows = panel.findChild<DraggableListWidget *>(QStringLiteral("channelList"));
    // Six channels give seven list entries: a filled list holds one entry more than the scene has
    // channels. Code that turns list positions into channel indexes has to allow for it.
    QCOMPARE(rows->count(), 7);
    auto *add = panel.findChild<QPushButton *>(QStringLiteral("button_add_channel"));
    QVERIFY(!add->isEnabled());
    // The hint has to come up although the button is disabled, since that is when the user needs
    // the reason.
    QCOMPARE(toolTipAfterEnter(add), QStringLiteral("The maximum number of channels is 6"));
    leave(add);
    panel.slotShowMore(QPoint(300, 300), 1);
    QVERIFY(ChannelManagerTestAccess::moreMenu(panel));
    // It opens under the pointer, the pointer on its first operation.
    QVERIFY(ChannelManagerTestAccess::moreMenu(panel)->isVisible());
    const QWidget *first = ChannelManagerTestAccess::moreMenu(panel)->operation(ChannelManagerWidget::ChannelSettings);
    QVERIFY(first);
    // The operation's rectangle is its offset inside the menu added to the menu's own position,
    // which puts it in the same coordinates as the point given to slotShowMore. On failure the
    // message prints the rectangle as x,y and width x height.
    const QRect firstArea(ChannelManagerTestAccess::moreMenu(panel)->pos() + first->mapTo(ChannelManagerTestAccess::moreMenu(panel), QPoint()), first->size());
    QVERIFY2(firstArea.contains(QPoint(300, 300)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(firstArea.x())
                                                                 .arg(firstArea.y())
                                                                 .arg(firstArea.width())
                                                                 .arg(firstArea.height())));
    QVERIFY(SingleOperationWidgetTestAccess::isItemDisabled(
        *ChannelManagerTestAccess::moreMenu(panel)->operation(ChannelManagerWidget::DuplicateChannel)));
    QSignalSpy added(&panel, &ChannelManagerWidget::signalAddChannel);
    // Calling the slot directly goes past the disabled menu item and proves that the slot keeps
    // the limit of six by itself.
    panel.slotChannelOperation(ChannelManagerWidget::DuplicateChannel, 1);
    QCOMPARE(added.count(), 0);
    QCOMPARE(scene.scene().channels.size(), 6);
}

// The store first, then the panel's signal, the usage event, the selection
// and the open name editor.
void TestOlderChannels::panelAddsCameraChannel()
{
    OlderScene scene(3);
    QVERIFY(scene.index >= 0);
    // Channel 1 is selected beforehand, so "sel 0" in the recorded order can only come from the
    // panel changing the store's selection before it announces the switch.
    olderStore()->setSceneChannelSel(scene.index, 1);
    ChannelManagerWidget panel;
    panel.switchScene(scene.index);
    panel.show();
    // One list takes the entries of all three connections. Separate spies would give the counts
    // but not the order between the signals.
    QStringList order;
    connect(&panel, &ChannelManagerWidget::signalAddChannel, &panel,
            [&](int index, bool copy) { order << QStringLiteral("add %1 %2").arg(index).arg(copy); });
    connect(CSaTrack::CreateInstance(), &CSaTrack::trackSignal, &panel, [&](QString name, EVENTPARAMS params) {
        order << QStringLiteral("%1 %2 %3 %4")
                     .arg(name, params.value("opera_type").toString(), params.value("channel_type").toString())
                     .arg(params.value("channel_num").toInt());
    });
    // The selection is read from the store at the moment of the signal, not afterwards, which is
    // what makes the order of store and signal visible.
    connect(&panel, &ChannelManagerWidget::signalSwitchChannel, &panel, [&](int s, int c) {
        order << QStringLiteral("switch %1 %2 sel %3").arg(s == scene.index).arg(c).arg(scene.scene().channelSel);
    });
    // Adding refers to no existing row, so the channel argument is -1.
    panel.slotChannelOperation(ChannelManagerWidget::AddCameraChannel, -1);
    // The new channel lands at 0 with the copy flag false, hence "add 0 0". The usage event gives
    // 5, one more than the four channels the scene then holds. Comparing the whole list also shows
    // that nothing was sent twice.
    QCOMPARE(order, (QStringList{"add 0 0", "ChannelOperation add_channel camerachannel 5", "switch 1 0 sel 0"}));
    QCOMPARE(scene.channel(0).type, 1);
    QVERIFY(panel.rowOf(0)->isEditing());
    QCOMPARE(ChannelManagerTestAccess::currentRow(panel), panel.rowOf(0));
    // Inserting at the front moves the three old channels from 0, 1, 2 to 1, 2, 3. Each row keeps
    // its own index, so all four must be renumbered, or later clicks and operations would act on
    // the wrong channel.
    for (int c = 0; c < 4; ++c) {
        int s = -1, index = -1;
        panel.rowOf(c)->getIndex(s, index);
        QCOMPARE(index, c);
    }
}

void TestOlderChannels::panelDuplicates()
{
    // Five channels leave room for exactly one copy. Duplicating makes six, which is why the add
    // button must be disabled at the end.
    OlderScene scene(5);
    QVERIFY(scene.index >= 0);
    ChannelManagerWidget panel;
    panel.switchScene(scene.index);
    QSignalSpy added(&panel, &ChannelManagerWidget::signalAddChannel);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // The name is read before the call because the copy goes to position 0 and pushes its source
    // from 2 to 3.
    const QString copied = scene.channel(2).name;
    panel.slotChannelOperation(ChannelManagerWidget::DuplicateChannel, 2);
    QCOMPARE(added.count(), 1);
    // The second argument is the copy flag, which tells a duplicate from a newly added channel.
    QCOMPARE(added.at(0), (QList<QVariant>{0, true}));
    QCOMPARE(scene.channel(0).name, copied);
    QCOMPARE(ChannelManagerTestAccess::currentRow(panel), panel.rowOf(0));
    QVERIFY(panel.rowOf(0)->isEditing());
    // Unlike adding a camera channel, duplicating sends no usage event.
    QCOMPARE(events.count(), 0);
    auto *add = panel.findChild<QPushButton *>(QStringLiteral("button_add_channel"));
    QVERIFY(!add->isEnabled());
}

void TestOlderChannels::panelDeletes_data()
{
    QTest::addColumn<bool>("converting");
    QTest::addColumn<bool>("remind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("tracked");
    QTest::addColumn<bool>("remindAfter");
    // A running conversion stops the deletion even with the reminder off, after a message instead
    // of the question.
    QTest::newRow("converting") << true << false << "" << false << false << false;
    // Only this path, deletion without the question, is expected to raise a usage event from the
    // panel. The confirmed rows below delete as well but count none.
    QTest::newRow("direct") << false << false << "" << true << true << false;
    QTest::newRow("asked, cancel") << false << true << "cancel" << false << false << true;
    QTest::newRow("asked, ok") << false << true << "ok" << true << false << true;
    QTest::newRow("asked, ok, don't show again") << false << true << "never" << true << false << false;
}

void TestOlderChannels::panelDeletes()
{
    QFETCH(bool, converting);
    QFETCH(bool, remind);
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    QFETCH(bool, tracked);
    QFETCH(bool, remindAfter);
    OlderScene scene(4);
    QVERIFY(scene.index >= 0);
    VyoSettings::instance()->setRemindDeleteChannel(remind);
    ChannelManagerWidget panel;
    panel.switchScene(scene.index);
    // The row to be deleted is made current before the spies exist, so this switch isn't counted
    // and the single one expected later comes from the deletion.
    panel.selectChannel(1);
    const QString next = scene.channel(2).channelId;
    QObject guard;
    // The panel asks its question through a signal with a bool reference, and the connected
    // function writes the answer into it. That works because the call is direct, on the same
    // thread. Tying it to guard drops the connection when the data row ends.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalChannelHasSourceTransfering, &guard,
            [converting](int, int, bool &busy) { busy = converting; });
    QSignalSpy removed(&panel, &ChannelManagerWidget::signalDeleteChannel);
    QSignalSpy switched(&panel, &ChannelManagerWidget::signalSwitchChannel);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QString shown;
    // The answer is arranged before the slot is called, because the message has already been shown
    // and closed by the time the slot returns.
    if (converting)
        answerConfirmDialog(true, &shown);
    panel.slotChannelOperation(ChannelManagerWidget::DeleteChannel, 1);
    if (converting)
        QVERIFY(shown.contains(QLatin1String("being converted")));
    // The delete question does not block: the slot returns with the window open as a child of the
    // panel, and the channel goes only when the OK button is clicked.
    if (!answer.isEmpty()) {
        auto *window = panel.findChild<DeleteChannelConfirmWindow *>();
        QVERIFY(window);
        QCOMPARE(window->channelIndex(), 1);
        window->findChild<QCheckBox *>()->setChecked(answer == QLatin1String("never"));
        window->findChild<QPushButton *>(answer == QLatin1String("cancel") ? QStringLiteral("cancelButton")
                                                                           : QStringLiteral("okButton"))
            ->click();
    }
    QCOMPARE(removed.count(), deleted ? 1 : 0);
    QCOMPARE(scene.scene().channels.size(), deleted ? 3 : 4);
    QCOMPARE(events.count(), tracked ? 1 : 0);
    QCOMPARE(VyoSettings::instance()->isRemindDeleteChannel(), remindAfter);
    // The selection stays at position 1, where the following channel has moved up: deleting 1 from
    // 0, 1, 2, 3 puts the former channel 2 there. The switch is announced even though the index is
    // the same, because the channel behind it is another one.
    if (deleted) {
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(1).toInt(), 1);
        QCOMPARE(scene.channel(1).channelId, next);
        QCOMPARE(ChannelManagerTestAccess::currentRow(panel), panel.rowOf(1));
    }
    VyoSettings::instance()->setRemindDeleteChannel(true);
}

void TestOlderChannels::panelBackgroundHotKeyAndScenes()
{
    OlderScene scene(3);
    QVERIFY(scene.index >= 0);
    ChannelManagerWidget panel;
    panel.switchScene(scene.index);
    auto *rows = panel.findChild<DraggableListWidget *>(QStringLiteral("channelList"));
    QCOMPARE(rows->count(), 4);
    // The background is the last channel, index 2 of three, and its row can't be dragged away from
    // there.
    QVERIFY(!panel.rowOf(2)->isDragEnabled());
    QSignalSpy switched(&panel, &ChannelManagerWidget::signalSwitchChannel);
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalSelectedBgChannelHotkey();
    QCOMPARE(switched.count(), 1);
    QCOMPARE(ChannelManagerTestAccess::currentRow(panel), panel.rowOf(2));
    // The background is already current, so pressing the hot key again announces nothing. The same
    // holds for selectChannel() below.
    emit hub->signalSelectedBgChannelHotkey();
    QCOMPARE(switched.count(), 1);
    panel.selectChannel(2);
    QCOMPARE(switched.count(), 1);
    // A later scene changes nothing; an earlier one shifts every row.
    panel.sceneDeleted(scene.index + 1);
    QCOMPARE(panel.sceneIndex(), scene.index);
    // Moving the panel one scene up makes scene.index an earlier scene, so its deletion must bring
    // the panel from n + 1 back to n. The store keeps its scene throughout; only the panel is
    // told.
    panel.setSceneIndex(scene.index + 1);
    panel.sceneDeleted(scene.index);
    QCOMPARE(panel.sceneIndex(), scene.index);
    // Starting from -1 makes sure the values checked below were written by getIndex(). The rows
    // carry the scene index too and must shift with the panel.
    int s = -1, c = -1;
    panel.rowOf(2)->getIndex(s, c);
    QCOMPARE(s, scene.index);
    QCOMPARE(c, 2);
    // Deleting the scene on show leaves the panel without one: index -1 and an empty list.
    panel.sceneDeleted(scene.index);
    QCOMPARE(panel.sceneIndex(), -1);
    QCOMPARE(rows->count(), 0);
}

// Indexes from callers and the hub that the store lacks change nothing.
void TestOlderChannels::panelIgnoresUnknownIndexes()
{
    OlderScene empty(0);
    QVERIFY(empty.index >= 0);
    ChannelManagerWidget panel;
    panel.switchScene(empty.index);
    auto *rows = panel.findChild<DraggableListWidget *>(QStringLiteral("channelList"));
    // A scene without channels gives a fully empty list, without the extra entry that filled lists
    // have.
    QCOMPARE(rows->count(), 0);
    panel.switchScene(empty.index + 40);
    QCOMPARE(rows->count(), 0);

    OlderScene scene(3);
    QVERIFY(scene.index >= 0);
    panel.switchScene(scene.index);
    QSignalSpy renamed(&panel, &ChannelManagerWidget::signalRenameChannel);
    QSignalSpy visibility(&panel, &ChannelManagerWidget::signalChannelVisibility);
    QSignalSpy removed(&panel, &ChannelManagerWidget::signalDeleteChannel);
    // For channels 0 to 2 these are one below the range, the first index past it and one far
    // beyond.
    for (int bad : {-1, 3, 99}) {
        panel.slotChannelOperation(ChannelManagerWidget::DeleteChannel, bad);
        // Called directly as well, so that this slot's own handling of a bad index is covered
        // apart from slotChannelOperation.
        panel.slotDeleteChannel(bad);
        panel.slotChannelOperation(ChannelManagerWidget::DuplicateChannel, bad);
        panel.slotChannelOperation(ChannelManagerWidget::RenameChannel, bad);
        // Qt looks these slots up by name at run time, and a name it can't find gives only a
        // warning and false. The strings must match the panel's slots letter for letter, odd
        // spelling included.
        QMetaObject::invokeMethod(&panel, "slotRenameOver", Q_ARG(int, bad), Q_ARG(QString, QStringLiteral("x")));
        QMetaObject::invokeMethod(&panel, "slotChangeVisiblity", Q_ARG(int, bad), Q_ARG(bool, false));
        // The scene index is valid here, so only the channel index can make the panel ignore the
        // notice.
        emit BridgeConnector::getInstance()->signalNotifySourceCountChange(scene.index, bad);
        panel.setChannelEditingState(bad);
    }
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(visibility.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(scene.scene().channels.size(), 3);
}

void TestOlderChannels::confirmWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<bool>("remind");
    QTest::newRow("ok, checked") << "okButton" << true << 1 << false;
    // OK stores the opposite of the box: checked gives false, unchecked gives true. The test
    // starts from false, so this row shows that OK really writes the setting.
    QTest::newRow("ok, unchecked") << "okButton" << false << 1 << true;
    // Cancel and close send no signal and leave the reminder at its starting value.
    QTest::newRow("cancel, checked") << "cancelButton" << true << 0 << false;
    QTest::newRow("close, checked") << "closeButton" << true << 0 << false;
}

void TestOlderChannels::confirmWindow()
{
    QFETCH(QString, button);
    QFETCH(bool, checked);
    QFETCH(int, emitted);
    QFETCH(bool, remind);
    VyoSettings::instance()->setRemindDeleteChannel(false);
    // The window deletes itself after closing, so it is made with new and watched through a
    // QPointer. A window on the stack would be destroyed twice.
    QPointer<DeleteChannelConfirmWindow> window = new DeleteChannelConfirmWindow;
    QCOMPARE(window->channelIndex(), -1);
    window->setChannelIndex(3);
    window->show();
    QSignalSpy confirmed(window.data(), &DeleteChannelConfirmWindow::signalDeleteChannel);
    window->findChild<QCheckBox *>()->setChecked(checked);
    window->findChild<QPushButton *>(button)->click();
    QCOMPARE(confirmed.count(), emitted);
    if (emitted)
        QCOMPARE(confirmed.at(0).at(0).toInt(), 3);
    QCOMPARE(VyoSettings::instance()->isRemindDeleteChannel(), remind);
    // The deletion comes later through the event loop, so this keeps processing events until the
    // pointer is null.
    QTRY_VERIFY(!window);
    VyoSettings::instance()->setRemindDeleteChannel(true);
}

void TestOlderChannels::operationBar()
{
    VideoOperationWidget bar;
    QSignalSpy mirrored(&bar, &VideoOperationWidget::signalMirror);
    auto *mirror = bar.findChild<QPushButton *>(QStringLiteral("mirror"));
    mirror->click();
    mirror->click();
    QCOMPARE(mirrored.count(), 2);
    QCOMPARE(mirrored.at(0).at(0).toBool(), true);
    QCOMPARE(mirrored.at(1).at(0).toBool(), false);
    // Setting the state from code must stay silent, or loading a channel would look like a user's
    // change. The next click goes from checked to unchecked and sends false, which proves the
    // state was taken over.
    bar.setMirrorChecked(true);
    QCOMPARE(mirrored.count(), 2);
    mirror->click();
    QCOMPARE(mirrored.last().at(0).toBool(), false);
    // Turning is a single action per click, so unlike mirror this button holds no state.
    QVERIFY(!bar.findChild<QPushButton *>(QStringLiteral("anticlock"))->isCheckable());
}

void TestOlderChannels::documentDialogLoads_data()
{
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("lateral");
    QTest::addColumn<int>("shownRadius");
    QTest::addColumn<int>("shownLateral");
    QTest::newRow("stored") << "40" << "-12" << 40 << -12;
    // Stored texts outside the slider ranges are shown at the nearest end: 400 becomes 360 and 45
    // becomes 30.
    QTest::newRow("past the ranges") << "400" << "45" << 360 << 30;
    // Text that is no number is shown as 0.
    QTest::newRow("no numbers") << "round" << "wide" << 0 << 0;
}

// Opening shows what is stored and sends nothing anywhere.
void TestOlderChannels::documentDialogLoads()
{
    QFETCH(QString, radius);
    QFETCH(QString, lateral);
    QFETCH(int, shownRadius);
    QFETCH(int, shownLateral);
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    // Writing through a reference into the store's list plants raw text, out of range or not
    // numeric, without going through the store's setters. It has to happen before the dialog is
    // made, because the dialog loads its values on construction.
    PropertySettings &look = OlderStoreTestAccess::sceneInfoList(*olderStore())[scene.index].channels[0].propertySettings;
    look.radius = radius;
    look.lateralPerspective = lateral;
    // The spies exist before the dialog, since a signal sent while it loads would otherwise be
    // missed.
    QSignalSpy radiusSignals(BridgeConnector::getInstance(), &BridgeConnector::signalChannelRadiusChanged);
    QSignalSpy lateralSignals(BridgeConnector::getInstance(), &BridgeConnector::signalHorPerspectiveChanged);
    auto *dialog = new FileSettingDialog(scene.index, 0, true);
    QCOMPARE(dialog->findChild<QSlider *>(QStringLiteral("radiusSlider"))->value(), shownRadius);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("radiusEdit"))->text(), QString::number(shownRadius));
    QCOMPARE(dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"))->value(), shownLateral);
    QCOMPARE(radiusSignals.count() + lateralSignals.count(), 0);
    // The limited value is for display only: with "400" stored the slider stands at 360 and the
    // store still says "400".
    QCOMPARE(scene.channel(0).propertySettings.radius, radius);
    delete dialog;
}

void TestOlderChannels::documentDialogEdits()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    QPointer<FileSettingDialog> dialog = new FileSettingDialog(scene.index, 0, true);
    WindowGuard guardWindow{dialog.data()};
    dialog->show();
    auto *slider = dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("horizontalEdit"));
    QStringList order;
    QObject guard;
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHorPerspectiveChanged, &guard,
            [&](int, int, int value) {
                order << QStringLiteral("hub %1 stored %2")
                             .arg(value)
                             .arg(scene.channel(0).propertySettings.lateralPerspective);
            });
    // A drag to 2 snaps to the middle; typing 2 keeps it.
    slider->setSliderDown(true);
    slider->setSliderPosition(2);
    slider->setSliderDown(false);
    QCOMPARE(slider->value(), 0);
    edit->setText(QStringLiteral("2"));
    emit edit->editingFinished();
    // A Qt line edit can report the end of editing twice, on Return and again when it loses focus.
    // The repeat carries the same value and must not reach the hub a second time.
    emit edit->editingFinished();
    QCOMPARE(slider->value(), 2);
    // The hub hears first, the store after.
    QCOMPARE(order.filter(QStringLiteral("hub 2")), QStringList{"hub 2 stored 0"});
    QCOMPARE(scene.channel(0).propertySettings.lateralPerspective, QStringLiteral("2"));
    // An empty field and a lone minus sign are what remains of half-typed numbers. The field goes
    // back to the last valid value.
    for (const QString &bad : {QString(), QStringLiteral("-")}) {
        edit->setText(bad);
        emit edit->editingFinished();
        QCOMPARE(edit->text(), QStringLiteral("2"));
    }
    // The wheel never turns the radius; the buttons turn and mirror.
    auto *radius = dialog->findChild<QSlider *>(QStringLiteral("radiusSlider"));
    // One wheel notch upward, sent straight to the slider. A plain QSlider would change its value
    // on it.
    QWheelEvent wheel(QPointF(5, 5), radius->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(radius, &wheel);
    QCOMPARE(radius->value(), 0);
    QSignalSpy rotated(BridgeConnector::getInstance(), &BridgeConnector::signalRotate);
    dialog->findChild<QPushButton *>(QStringLiteral("anticlock"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("mirror"))->click();
    // Two buttons were clicked but only the turn goes out as signalRotate. The hub gets the angle
    // as a number in the third argument, while the store keeps it as the text "-90".
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0).at(2).toInt(), -90);
    QCOMPARE(scene.channel(0).propertySettings.rotate, QStringLiteral("-90"));
    QVERIFY(scene.channel(0).propertySettings.isMirror);
    // Clicking elsewhere closes it.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(dialog.data(), &deactivate);
    QTRY_VERIFY(!dialog);
}

void TestOlderChannels::documentDialogReports()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    PropertySettings &look = OlderStoreTestAccess::sceneInfoList(*olderStore())[scene.index].channels[0].propertySettings;
    // The text is 40 characters long because the report carries the length of this value, not the
    // value itself.
    look.backgroundPic = QString(40, QLatin1Char('p'));
    look.rotate = QStringLiteral("180");
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QPointer<FileSettingDialog> dialog = new FileSettingDialog(scene.index, 0, true);
    dialog->close();
    QTRY_VERIFY(!dialog);
    QCOMPARE(events.count(), 1);
    const EVENTPARAMS report = events.at(0).at(1).value<EVENTPARAMS>();
    QCOMPARE(events.at(0).at(0).toString(), QStringLiteral("ChannelSetting"));
    QCOMPARE(report.value("channel_type").toString(), QStringLiteral("camerachannel"));
    QCOMPARE(report.value("attr_vr_bg").toInt(), 40);
    QCOMPARE(report.value("spin").toString(), QStringLiteral("180"));
    // Fixes the number of report entries, so adding or dropping a parameter has to be matched
    // here.
    QCOMPARE(report.size(), 15);
    // A channel gone while open: its defaults shown, nothing stored or reported.
    dialog = new FileSettingDialog(scene.index, 7, true);
    dialog->findChild<QPushButton *>(QStringLiteral("clockwise"))->click();
    dialog->close();
    QTRY_VERIFY(!dialog);
    QCOMPARE(events.count(), 1);
}

// Document and camera channels open their dialogs; the background none.
void TestOlderChannels::panelOpensSettings()
{
    OlderScene scene(3);
    QVERIFY(scene.index >= 0);
    QCOMPARE(scene.channel(0).type, 2);
    // New channels go first.
    const int camera = olderStore()->addCameraChannel(scene.index);
    QCOMPARE(camera, 0);
    QWidget host;
    host.resize(400, 800);
    auto *panel = new ChannelManagerWidget(&host);
    panel->switchScene(scene.index);
    QObject guard;
    // The dialog's height is asked for through a signal with an int reference, as with the
    // conversion question. This stands in for the main window and answers 500.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalGetMainWindowHeight, &guard,
            [](int &height) { height = 500; });
    // The camera channel added at 0 has pushed the document channel to 1.
    panel->slotChannelOperation(ChannelManagerWidget::ChannelSettings, 1);
    auto *dialog = topLevelWindow<FileSettingDialog>();
    QVERIFY(dialog);
    WindowGuard guardWindow{dialog};
    QCOMPARE(dialog->height(), 500);
    // The dialog is aligned to the bottom of the host: 800 - 500 + 4 puts its top at 304, so it
    // ends 4 pixels below the host, and it starts 6 pixels to the left.
    QCOMPARE(dialog->pos(), host.mapToGlobal(QPoint(-6, 800 - 500 + 4)));
    // Removed before the next step, because the last checks require that no settings dialog of
    // either kind is open.
    delete guardWindow.window;
    panel->slotChannelOperation(ChannelManagerWidget::ChannelSettings, camera);
    auto *cameraDialog = topLevelWindow<CameraSettingDialog>();
    QVERIFY(cameraDialog);
    WindowGuard guardCamera{cameraDialog};
    QCOMPARE(cameraDialog->pos(), host.mapToGlobal(QPoint(-6, 800 - 500 + 4)));
    delete guardCamera.window;
    // The background stays last whatever is added in front, so its index comes from the channel
    // count: four channels give 3.
    const int background = scene.scene().channels.size() - 1;
    panel->slotChannelOperation(ChannelManagerWidget::ChannelSettings, background);
    QVERIFY(!topLevelWindow<FileSettingDialog>());
    QVERIFY(!topLevelWindow<CameraSettingDialog>());
}

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included below it for
// its meta-object code to be built.
OCUVI_TEST_CLASS(TestOlderChannels)
#include "tst_olderchannels.moc"
