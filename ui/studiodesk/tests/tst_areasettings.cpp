// An area's settings panel: what it loads (and that loading announces
// nothing), its two validators, Enter with and without Ctrl, what each change
// stores, announces and reports, the outside-press rule around its own
// confirmation, the deletion flow with a converting source, and the canvas
// item of the area taking every change.
#include "ChannelItemTestAccess.h"
#include "SceneShowFixture.h"
#include "SceneAreaTestAccess.h"
#include "ConfirmDialogAnswer.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "VyoConfirmDialog.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/NewChannelSettingWidget.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The hub's five look announcements of the panel, and its renames.
struct PanelSpies
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // spies below connect to it.
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy rotate{hub, &BridgeConnector::signalRotate2};
    QSignalSpy horizontal{hub, &BridgeConnector::signalHorPerspectiveChanged2};
    QSignalSpy vertical{hub, &BridgeConnector::signalVerPerspectiveChanged2};
    QSignalSpy type{hub, &BridgeConnector::signalChannelAnimationTypeChanged2};
    QSignalSpy span{hub, &BridgeConnector::signalChannelAnimationSpanChanged2};
    QSignalSpy rename{hub, &BridgeConnector::signalChannelRenameOver2};
    // Reports come from the tracker, not from the hub, and are counted apart from the
    // announcements.
    QSignalSpy events{CSaTrack::CreateInstance(), &CSaTrack::trackSignal};

    // A spy counts from its construction. Tests that watch the loading create this struct before
    // the panel; the others create it afterwards, so that loading cannot add to their counts.
    int announcements() const
    {
        return rotate.count() + horizontal.count() + vertical.count() + type.count() + span.count() + rename.count();
    }
    // Other parts of the program may report through the same signal, so an event counts only if
    // its first argument names the panel's event.
    int reports() const
    {
        int count = 0;
        for (const QList<QVariant> &event : events)
            count += event.at(0).toString() == QLatin1String("ChannelSetting") ? 1 : 0;
        return count;
    }
    // Takes the newest event of whatever name and unpacks its second argument. At least one event
    // must have been recorded.
    EVENTPARAMS lastReport() const { return events.last().at(1).value<EVENTPARAMS>(); }
};

// Reaches the whole group through one known button. A stored angle without a matching button
// leaves the group unchecked, which gives "none".
QString checkedRotation(NewChannelSettingWidget &panel)
{
    for (QAbstractButton *button : panel.findChild<QPushButton *>(QStringLiteral("zero"))->group()->buttons()) {
        if (button->isChecked())
            return button->objectName();
    }
    return QStringLiteral("none");
}

// Key by key; text beyond ASCII arrives as one input, as from an input method.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The focus matters beyond the typing: losing it later is what makes a field commit.
    edit->setFocus();
    // The old text is removed by a key press, so an empty text leaves the field empty, as a user
    // would by clearing it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Sent key by key, each character meets the validator alone: of "31" the 3 is taken and the 1
    // refused, which leaves "3".
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

} // namespace

// Each test stores a scene with one picture area and opens the real panel on it. Input goes in
// through the panel's controls; the outcome is read from the spies and from the store, which the
// panel and the test share.
class TestAreaSettingsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsWithoutAnnouncing_data();
    void loadsWithoutAnnouncing();
    void titleCommits_data();
    void titleCommits();
    void perspectiveEdits_data();
    void perspectiveEdits();
    void enterWithAndWithoutCtrl();
    void deletedWhileEditingAnnouncesNothing();
    void rotationAndTransitionChoices();
    void sliderDragSnapsToTheMiddle();
    void outsidePresses();
    void deletion_data();
    void deletion();
    void canvasTakesEachChange();

private:
    // A scene of the store with one picture area of these settings; the
    // panel is bound to it and shown.
    NewChannelSettingWidget *openPanel(const ChannelSettings &settings, const QString &name = QStringLiteral("Area"));
    // Reads the area from the store on each call, whereas m_channel keeps the state it was added
    // with. Compare against this to see what the panel wrote.
    ChannelData stored() const;

    std::unique_ptr<SceneShowFixture> m_fixture;
    QString m_sceneId;
    ChannelData m_channel;
    // The panel can delete itself on an outside press, and one test deletes it by hand; the
    // QPointer then turns null.
    QPointer<NewChannelSettingWidget> m_panel;
};

// If this fails, QtTest runs none of the test functions, so they do not touch a store that is not
// isolated.
void TestAreaSettingsPanel::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// The panel goes first, while the scene it is bound to still exists, and the fixture last.
// Deleting is harmless if the panel is already gone, because the pointer is null by then.
void TestAreaSettingsPanel::cleanup()
{
    delete m_panel.data();
    endAllTransfers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

// The panel has no parent; cleanup() deletes it through m_panel if the test has not done so. It is
// bound to its area before it is shown.
NewChannelSettingWidget *TestAreaSettingsPanel::openPanel(const ChannelSettings &settings, const QString &name)
{
    m_fixture = std::make_unique<SceneShowFixture>();
    m_channel = SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("area.png"), Qt::red), 0);
    m_channel.name = name;
    m_channel.settings = settings;
    m_sceneId = m_fixture->addScene({m_channel});
    m_panel = new NewChannelSettingWidget;
    m_panel->setCurrentChannel(m_sceneId, m_channel.channelId);
    m_panel->move(300, 200);
    m_panel->show();
    // Key input and hasFocus() depend on the window being active, not just visible.
    m_panel->activateWindow();
    if (!QTest::qWaitForWindowActive(m_panel.data()))
        qWarning("the area panel did not become active");
    return m_panel;
}

ChannelData TestAreaSettingsPanel::stored() const
{
    // Stays a default record if the store does not know the area.
    ChannelData channel;
    EpisodeInfoManager::getInstance()->getChannelData(m_sceneId, m_channel.channelId, channel);
    return channel;
}

// The first four columns are what is stored, the last four what the controls show for it. They
// differ where a control cannot show the stored value.
void TestAreaSettingsPanel::loadsWithoutAnnouncing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("rotate");
    QTest::addColumn<QString>("lateral");
    QTest::addColumn<int>("shownType");
    QTest::addColumn<QString>("shownSpan");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shownLateral");
    QTest::newRow("defaults") << 0 << "0.5" << "" << "0" << 0 << "0.5" << "zero" << "0";
    QTest::newRow("span 1, iris, 90") << 3 << "1" << "90" << "-12" << 3 << "1" << "ninety" << "-12";
    // A span missing from the list falls back to 0.25 in the control, while the store keeps "2".
    QTest::newRow("span 2 is not offered") << 1 << "2" << "180" << "30" << 1 << "0.25" << "flat" << "30";
    QTest::newRow("perspective past 30") << 0 << "0.5" << "270" << "45" << 0 << "0.5" << "minusninety" << "30";
    // Angles are matched as stored and not normalised: 360 does not check "zero", nor does -90
    // check "minusninety".
    QTest::newRow("rotation 360") << 0 << "0.5" << "360" << "0" << 0 << "0.5" << "none" << "0";
    QTest::newRow("rotation -90") << 0 << "0.5" << "-90" << "0" << 0 << "0.5" << "none" << "0";
}

// What was stored stays as it was, whatever the controls can show.
void TestAreaSettingsPanel::loadsWithoutAnnouncing()
{
    QFETCH(int, type);
    QFETCH(QString, span);
    QFETCH(QString, rotate);
    QFETCH(QString, lateral);
    QFETCH(int, shownType);
    QFETCH(QString, shownSpan);
    QFETCH(QString, button);
    QFETCH(QString, shownLateral);
    // Created before the panel, so that an announcement made while loading would be counted.
    PanelSpies spies;
    ChannelSettings settings;
    settings.animationType = type;
    settings.animationSpan = span;
    settings.rotate = rotate;
    settings.lateralPerspective = lateral;
    NewChannelSettingWidget *panel = openPanel(settings);

    QCOMPARE(panel->findChild<CustomShadowCombox *>(QStringLiteral("typeBox"))->currentIndex(), shownType);
    auto *duration = panel->findChild<CustomShadowCombox *>(QStringLiteral("durationBox"));
    // Compares the data behind the chosen row, which is the span as stored, not its caption.
    QCOMPARE(duration->itemData(duration->currentIndex()).toString(), shownSpan);
    QCOMPARE(checkedRotation(*panel), button);
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("horizontalEdit"))->text(), shownLateral);
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("verticalEdit"))->text(), QStringLiteral("0"));
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("titleEdit"))->text(), QStringLiteral("Area"));
    QCOMPARE(spies.announcements(), 0);
    QCOMPARE(spies.reports(), 0);
    // The strings must come back untouched: a perspective of 45 shows as 30 but is still "45" in
    // the store.
    const ChannelSettings kept = stored().settings;
    QCOMPARE(kept.animationSpan, span);
    QCOMPARE(kept.rotate, rotate);
    QCOMPARE(kept.lateralPerspective, lateral);
}

void TestAreaSettingsPanel::titleCommits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");   // empty: nothing stored, announced or reported
    QTest::addColumn<QString>("shown");
    const QString twenty(20, QLatin1Char('t'));
    // Twenty characters are taken and the "u" is refused while typing, so the commit sees the
    // twenty.
    QTest::newRow("a 21st character is refused") << twenty + "u" << twenty << twenty;
    QTest::newRow("blanks only restore the name") << "   " << "" << "Area";
    QTest::newRow("stored as typed, shown trimmed") << "  Desk  " << "  Desk  " << "Desk";
    // Unlike the perspective fields, the title sends its commit even when nothing changed.
    QTest::newRow("unchanged still commits") << "Area" << "Area" << "Area";
    QTest::newRow("any script") << QString::fromUtf8("讲台 left") << QString::fromUtf8("讲台 left")
                                << QString::fromUtf8("讲台 left");
}

void TestAreaSettingsPanel::titleCommits()
{
    QFETCH(QString, typed);
    // Hides the member function of the same name, which is why the checks below write
    // this->stored().
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    PanelSpies spies;
    auto *title = panel->findChild<QLineEdit *>(QStringLiteral("titleEdit"));
    typeInto(title, typed);
    // Leaving the field commits it, without any key.
    title->clearFocus();

    QCOMPARE(title->text(), shown);
    QCOMPARE(spies.rename.count(), stored.isEmpty() ? 0 : 1);
    QCOMPARE(spies.reports(), stored.isEmpty() ? 0 : 1);
    if (stored.isEmpty()) {
        QCOMPARE(this->stored().name, QStringLiteral("Area"));
        return;
    }
    // The store and the report take the text as typed; the field and the rename signal take it
    // trimmed. For "  Desk  " the signal carries "Desk".
    QCOMPARE(this->stored().name, stored);
    QCOMPARE(spies.rename.at(0).at(1).toString(), shown);
    QCOMPARE(spies.lastReport().value(QStringLiteral("channel_title")).toString(), stored);
}

// A commit counts as a change only if the number differs from the starting 5. Texts that are no
// number yet put the 5 back.
void TestAreaSettingsPanel::perspectiveEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changes");
    QTest::newRow("a lone minus restores") << "-" << "5" << false;
    QTest::newRow("empty restores") << "" << "5" << false;
    // The 1 would make 31, past the limit of 30, so it is refused and the remaining 3 is
    // committed.
    QTest::newRow("31 cannot be typed") << "31" << "3" << true;
    QTest::newRow("07 cannot be typed") << "07" << "0" << true;
    // The 0 is refused after the minus, which leaves a lone minus, and that restores the 5.
    QTest::newRow("-0 cannot be typed") << "-0" << "5" << false;
    QTest::newRow("30 is the end") << "30" << "30" << true;
    QTest::newRow("-30 is the other") << "-30" << "-30" << true;
    QTest::newRow("the same value sends nothing") << "5" << "5" << false;
    // A slider drag this close to the middle would end at 0; a typed value is kept as it is.
    QTest::newRow("2 is not snapped") << "2" << "2" << true;
}

// The area starts at a horizontal perspective of 5.
void TestAreaSettingsPanel::perspectiveEdits()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, changes);
    ChannelSettings settings;
    settings.lateralPerspective = QStringLiteral("5");
    NewChannelSettingWidget *panel = openPanel(settings);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    PanelSpies spies;
    auto *edit = panel->findChild<QLineEdit *>(QStringLiteral("horizontalEdit"));
    typeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(edit->text(), shown);
    QVERIFY(!edit->hasFocus());
    // Return commits and also takes the focus away, yet the change must be announced once and not
    // a second time for the lost focus.
    QCOMPARE(spies.horizontal.count(), changes ? 1 : 0);
    if (!changes)
        return;
    const int announced = shown.toInt();
    QCOMPARE(spies.horizontal.at(0), (QList<QVariant>{m_channel.channelId, announced}));
    QCOMPARE(stored().settings.lateralPerspective, QString::number(announced));
    // The report tells only whether there is a perspective: typing "07" commits 0 and reports
    // false, "-30" reports true.
    QCOMPARE(spies.lastReport().value(QStringLiteral("channel_horpers")).toBool(), announced != 0);
}

// Enter commits and drops the focus; with Ctrl the panel leaves the key to
// the field: the title commits nothing, a perspective field commits by itself.
void TestAreaSettingsPanel::enterWithAndWithoutCtrl()
{
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    PanelSpies spies;
    auto *title = panel->findChild<QLineEdit *>(QStringLiteral("titleEdit"));
    typeInto(title, QStringLiteral("Stage"));
    QTest::keyClick(title, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(title->hasFocus());
    QCOMPARE(spies.rename.count(), 0);
    // The keypad's Enter carries a modifier of its own, which must not be mistaken for Ctrl.
    QTest::keyClick(title, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!title->hasFocus());
    QCOMPARE(spies.rename.count(), 1);

    auto *vertical = panel->findChild<QLineEdit *>(QStringLiteral("verticalEdit"));
    typeInto(vertical, QStringLiteral("-7"));
    QTest::keyClick(vertical, Qt::Key_Return, Qt::ControlModifier);
    // The value is committed although the field keeps the focus, so the commit here does not come
    // from losing it.
    QVERIFY(vertical->hasFocus());
    QCOMPARE(spies.vertical.count(), 1);
    QCOMPARE(stored().settings.verticalPerspective, QStringLiteral("-7"));
}

// Deleting an open panel (its page going) hides it in the base destructor,
// which takes the focus from the field being typed into: the half-destroyed
// panel commits nothing.
void TestAreaSettingsPanel::deletedWhileEditingAnnouncesNothing()
{
    ChannelSettings settings;
    settings.lateralPerspective = QStringLiteral("5");
    NewChannelSettingWidget *panel = openPanel(settings);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    auto *edit = panel->findChild<QLineEdit *>(QStringLiteral("horizontalEdit"));
    typeInto(edit, QStringLiteral("12"));
    QVERIFY(edit->hasFocus());
    // Created after the typing, so that what it counts can come only from the deletion.
    PanelSpies spies;
    // Clears m_panel as well, so cleanup() does not delete the panel twice.
    delete panel;
    QCOMPARE(spies.announcements(), 0);
    QCOMPARE(stored().settings.lateralPerspective, QStringLiteral("5"));
}

void TestAreaSettingsPanel::rotationAndTransitionChoices()
{
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    PanelSpies spies;
    auto *zero = panel->findChild<QPushButton *>(QStringLiteral("zero"));
    QTest::mouseClick(zero, Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("minusninety")), Qt::LeftButton);
    QCOMPARE(spies.rotate.count(), 2);
    QCOMPARE(spies.rotate.at(0).at(1).toInt(), 0);
    // The button for minus ninety sends and stores 270, in line with the stored angles that
    // loading recognises.
    QCOMPARE(spies.rotate.at(1).at(1).toInt(), 270);
    QCOMPARE(stored().settings.rotate, QStringLiteral("270"));
    QCOMPARE(spies.lastReport().value(QStringLiteral("channel_rotate")).toString(), QStringLiteral("270"));

    auto *type = panel->findChild<CustomShadowCombox *>(QStringLiteral("typeBox"));
    // A pick of the row already chosen is no change; the list reports only changes.
    QMetaObject::invokeMethod(type, "slotCurrentIndexChanged", Q_ARG(int, 0));
    QCOMPARE(spies.type.count(), 0);
    // Invoking the slot by name picks a row without opening the drop-down list.
    QMetaObject::invokeMethod(type, "slotCurrentIndexChanged", Q_ARG(int, 1));
    QCOMPARE(spies.type.count(), 1);
    QCOMPARE(stored().settings.animationType, 1);
    QCOMPARE(spies.lastReport().value(QStringLiteral("channel_effects")).toString(), QStringLiteral("Dissolve"));
    auto *duration = panel->findChild<CustomShadowCombox *>(QStringLiteral("durationBox"));
    QMetaObject::invokeMethod(duration, "slotCurrentIndexChanged", Q_ARG(int, 5));
    QCOMPARE(spies.span.at(0).at(1).toString(), QStringLiteral("1.5"));
    QCOMPARE(stored().settings.animationSpan, QStringLiteral("1.5"));
    QCOMPARE(spies.lastReport().value(QStringLiteral("chanefx_timing")).toString(), QStringLiteral("1.5"));
    // Two rotations, one type and one span. The pick of the row already chosen adds no report.
    QCOMPARE(spies.reports(), 4);
}

// A drag through a value near the middle applies it, then 0.
void TestAreaSettingsPanel::sliderDragSnapsToTheMiddle()
{
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    PanelSpies spies;
    auto *slider = panel->findChild<NewHorizontalSlider *>(QStringLiteral("horizontalSlider"));
    // The range runs equally far to both sides, so the handle of an area with perspective 0 sits
    // in the middle of the slider.
    const QPoint handle(slider->width() / 2, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    // A move with the button held, as the window system hands it over.
    QMouseEvent drag(QEvent::MouseMove, handle + QPoint(5, 0), slider->mapToGlobal(handle + QPoint(5, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &drag);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle + QPoint(5, 0));
    // The number of steps is left open; what counts is that the first value is not 0 and the last
    // one is. The 5 pixels of the drag give a small value, which is applied before the snap
    // replaces it.
    QVERIFY(spies.horizontal.count() >= 2);
    QVERIFY(spies.horizontal.first().at(1).toInt() != 0);
    QCOMPARE(spies.horizontal.last().at(1).toInt(), 0);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(stored().settings.lateralPerspective, QStringLiteral("0"));
}

// A press on the edge is inside; one outside closes the panel, except while
// its own confirmation runs.
void TestAreaSettingsPanel::outsidePresses()
{
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    BridgeConnector *hub = BridgeConnector::getInstance();
    // QRect's bottom right is the last pixel inside. For a panel at x 300 and 400 wide it is at
    // 699, so that press is inside, and the one further down with 1 added, at 700, is the first
    // outside.
    const QRect area(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    emit hub->signalAppMousePressed(area.bottomRight());
    emit hub->signalAppMousePressed(area.center());
    QVERIFY(!panel->isHidden());

    bool keptDuringDialog = false;
    // Queued now and delivered by the confirmation's own event loop inside slotDeleteChannel(),
    // when the panel has to ignore the press.
    QTimer::singleShot(0, [&] {
        emit hub->signalAppMousePressed(area.bottomRight() + QPoint(40, 40));
        // Noted here and verified later, because a failing check inside the lambda would leave
        // only the lambda and not the test.
        keptDuringDialog = !m_panel.isNull() && !m_panel->isHidden();
    });
    answerConfirmDialog(false);
    panel->slotDeleteChannel();
    QVERIFY(keptDuringDialog);
    QVERIFY(!m_panel.isNull());

    emit hub->signalAppMousePressed(area.bottomRight() + QPoint(1, 0));
    // The panel is deleted, not merely hidden, and this may happen after the emission has
    // returned, so the check waits for it.
    QTRY_VERIFY(m_panel.isNull());
}

// With a converting source the dialog shows another text, and accepting it still deletes nothing.
void TestAreaSettingsPanel::deletion_data()
{
    QTest::addColumn<bool>("converting");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("text");
    QTest::newRow("confirmed") << false << true << 1 << "The sources will also be deleted,  Are you sure";
    QTest::newRow("cancelled") << false << false << 0 << "The sources will also be deleted,  Are you sure";
    QTest::newRow("a source converting") << true << true << 0 << "You cannot delete the channel while";
}

// The area's own tile strip answers whether one of its sources is still
// converting.
void TestAreaSettingsPanel::deletion()
{
    QFETCH(bool, converting);
    QFETCH(bool, confirm);
    QFETCH(int, deleted);
    QFETCH(QString, text);
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    QWidget host;
    // The container stands for the same scene and area as the panel. The test does not connect the
    // two, so the panel has to find the running transfer by itself.
    auto *area = new ContentContainerWidget(m_sceneId, m_channel.channelId, EpisodeInfoManager::getInstance(), &host);
    // A picture download that never gets an answer keeps its card running.
    SilentHttpServer server;
    if (converting)
        area->insertTransitionNode(16, server.url(QStringLiteral("report.webp")), transferKey(QStringLiteral("doc")),
                                   QStringLiteral("report"), QStringLiteral("webp"));
    // Makes sure the transfer is really pending before the panel is asked to delete.
    QCOMPARE(area->pendingTransferCount(), converting ? 1 : 0);
    QSignalSpy deletions(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteChannel2);
    QString shown;
    // Set up before the click, which does not return until the dialog has been answered. The text
    // stays empty if no dialog came, and the check for it then fails.
    answerConfirmDialog(confirm, &shown);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("delete")), Qt::LeftButton);
    QVERIFY2(shown.contains(text), qPrintable(shown));
    QCOMPARE(deletions.count(), deleted);
    if (deleted)
        QCOMPARE(deletions.at(0), (QList<QVariant>{m_sceneId, m_channel.channelId}));
}

// The scene area applies each announcement to the channel of that id in
// the scene shown, and to no other.
void TestAreaSettingsPanel::canvasTakesEachChange()
{
    NewChannelSettingWidget *panel = openPanel(ChannelSettings());
    ChannelData other = SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("other.png"), Qt::blue), 1);
    // Added before the scene area loads the scene, so that both channels get an item on the
    // canvas.
    EpisodeInfoManager::getInstance()->addChannel(m_sceneId, other);
    CSceneShowWidget sceneArea;
    sceneArea.resize(960, 540);
    sceneArea.loadSceneInfoToShowByID(m_sceneId);
    // The canvas and its items belong to the scene area and are valid only as long as it lives.
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(sceneArea)->canvas();
    vyoGraphicsRectItem *item = canvas->findChannelItemById(m_channel.channelId);
    vyoGraphicsRectItem *untouched = canvas->findChannelItemById(other.channelId);
    QVERIFY(item && untouched);
    QVERIFY(QTest::qWaitForWindowExposed(panel));

    // From here on the canvas is not touched directly: the changes are made in the panel and have
    // to reach the item through the hub.
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("ninety")), Qt::LeftButton);
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("horizontalEdit")), QStringLiteral("12"));
    QTest::keyClick(panel->findChild<QLineEdit *>(QStringLiteral("horizontalEdit")), Qt::Key_Return);
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("verticalEdit")), QStringLiteral("-8"));
    QTest::keyClick(panel->findChild<QLineEdit *>(QStringLiteral("verticalEdit")), Qt::Key_Return);
    QMetaObject::invokeMethod(panel->findChild<CustomShadowCombox *>(QStringLiteral("typeBox")),
                              "slotCurrentIndexChanged", Q_ARG(int, 2));
    QMetaObject::invokeMethod(panel->findChild<CustomShadowCombox *>(QStringLiteral("durationBox")),
                              "slotCurrentIndexChanged", Q_ARG(int, 3));

    const _filter6_param &params = item->look().params().record();
    // The rotation buttons turn the item about Z, the horizontal perspective about Y and the
    // vertical one about X.
    QCOMPARE(params.rotationZ, 90.0);
    QCOMPARE(params.rotationY, 12.0);
    QCOMPARE(params.rotationX, -8.0);
    // The item does not number the types as the list does: the panel's row 2 arrives as 1. Row 3
    // of the durations arrives as 1000 milliseconds.
    QCOMPARE(item->getAnimationType(), 1);
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*item), 1000);
    // The second area is in the same scene, so a change applied without comparing the id would
    // show here.
    QCOMPARE(untouched->look().params().record().rotationZ, 0.0);
    QCOMPARE(untouched->getAnimationType(), -1);
}

OCUVI_TEST_CLASS(TestAreaSettingsPanel)
#include "tst_areasettings.moc"
