/*
 * Drives the classic recording bar, its camera button and the title bar's paused pill as real
 * widgets, and reads back what they show and signal. Controls are found by object name or type
 * beneath the widget under test and are clicked, or have their signals emitted. The bar reports
 * through its own signals, the camera button through the shared BridgeConnector. The bar tests
 * revolve around two pieces of state: which centre button is showing, and whether the recording is
 * paused. Hot keys, resolution, language and the tooltip are shared singletons, so each test class
 * resets the ones it touches in its cleanup.
 */
#include "studiodesk/toolbar/CToolBar.h"
#include "studiodesk/toolbar/CameraToolBtn.h"
#include "studiodesk/toolbar/showIconButton.h"
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "studiodesk/toolbar/voiceDisplayBtn.h"

#include "AnnouncedCameras.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CommonTooltipButton.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/livestream/LiveEnterBtn.h"
#include "studiodesk/recordmanager/TitleBarRecordingWid.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// The bar's own record of its camera button, which it drops when the button
// goes, and which button it shows in the centre.
class ClassicToolBarTestAccess
{
public:
    // Null once the button has been destroyed, which missingControlEndsTheChain checks before it
    // lays out the bar again.
    static CameraToolBtn *cameraButton(const CToolBar &bar) { return bar.m_pCameraBtn; }
    static int centreButton(const CToolBar &bar) { return bar.m_iCentreButton; }
};

namespace {

// The bar's controls, by the names it gives them.
QPushButton *recordButton(const QWidget *bar) { return bar->findChild<QPushButton *>(QStringLiteral("recordbtn")); }
showIconButton *cancelButton(const QWidget *bar) { return bar->findChild<showIconButton *>(QStringLiteral("cancelrecordbtn")); }
showIconButton *pauseButton(const QWidget *bar) { return bar->findChild<showIconButton *>(QStringLiteral("pausebtn")); }
CommonTooltipButton *viewPatternButton(const QWidget *bar)
{
    return bar->findChild<CommonTooltipButton *>(QStringLiteral("viewpatternbtn"));
}
CommonTooltipButton *prompterButton(const QWidget *bar)
{
    return bar->findChild<CommonTooltipButton *>(QStringLiteral("prompterbtn"));
}
CameraToolBtn *cameraButton(const QWidget *bar) { return bar->findChild<CameraToolBtn *>(QStringLiteral("cameraControlWidget")); }
MicrophoneToolBtn *microphoneButton(const QWidget *bar)
{
    return bar->findChild<MicrophoneToolBtn *>(QStringLiteral("voiceControlWidget"));
}
SourceOperationWidget *sourceOperation(const QWidget *bar)
{
    return bar->findChild<SourceOperationWidget *>(QStringLiteral("sourceoperation"));
}
// Looked up by type alone, so a second LiveEnterBtn under the bar would make the result ambiguous.
LiveEnterBtn *liveButton(const QWidget *bar) { return bar->findChild<LiveEnterBtn *>(); }
// Takes the camera button, not the bar: the checkable switch is a child inside it.
QPushButton *switchButton(const QWidget *camera) { return camera->findChild<QPushButton *>(QStringLiteral("cameraswitchbtn")); }
QLabel *textLabel(const QWidget *button) { return button->findChild<QLabel *>(QStringLiteral("label_text_content")); }

// A bar in a shown window. isVisible() is true only for widgets whose ancestors are shown too, so
// the visibility checks depend on this window being up. The window is the bar's parent and deletes
// it.
struct ShownClassicBar
{
    QWidget window;
    CToolBar *bar = nullptr;

    explicit ShownClassicBar(int width = 1200)
    {
        window.resize(width, 200);
        bar = new CToolBar(&window);
        bar->setGeometry(0, 100, width, 56);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// The visible centre button: 0 record, 1 cancel, 2 pause; -1 for none or several.
int visibleCentre(const CToolBar *bar)
{
    // The order of this array gives the centre numbers, so it must match the bar's own numbering.
    const bool shown[] = {recordButton(bar)->isVisible(), cancelButton(bar)->isVisible(),
                          pauseButton(bar)->isVisible()};
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        if (!shown[i])
            continue;
        // Two visible buttons give -1, which equals no expected centre, so an overlap fails the
        // test instead of passing for the first button found.
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

// Text of the shared tooltip, or an empty string while it is hidden, so that text left from an
// earlier tip is not taken for a visible one.
QString tipText()
{
    QCustomToolTip *tip = QCustomToolTip::instance();
    return tip->isVisible() ? tip->text() : QString();
}

} // namespace

class TestClassicToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void looks_data();
    void looks();
    void pauseGuardTakesOnePressASecond();
    void resumeNamesTheResolution_data();
    void resumeNamesTheResolution();
    void layoutPlacesTheControls_data();
    void layoutPlacesTheControls();
    void missingControlEndsTheChain();
    void recordingTipsCarryTheHotKey();
    void keyboardPathFollowsTheCentre();
    void iconButtonShowsPictureAndText();
};

void TestClassicToolBar::initTestCase()
{
    // cleanup and several tests write settings, so nothing here may run unless the store is
    // isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestClassicToolBar::cleanup()
{
    QCustomToolTip::hideText();
    SettingsDataManager::Instance()->setUserResolutionType(0);
    SettingsDataManager::Instance()->setRecordHotkey(QString());
}

// Steps: r record press, c cancel press, p pause press, R setRecordingState,
// P setPausedState, I slot_recoverRecordBtnStyle.
void TestClassicToolBar::looks_data()
{
    // Confirmed is the answer that the listener writes back when the bar asks to start.
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("centre");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("stops");

    QTest::newRow("idle") << true << "" << 0 << false << 0 << 0;
    // The request goes out and is counted, but without a taker the bar stays on the record button.
    QTest::newRow("start nobody takes") << false << "r" << 0 << false << 1 << 0;
    QTest::newRow("start requested") << true << "r" << 1 << false << 1 << 0;
    QTest::newRow("recording") << true << "rR" << 2 << false << 1 << 0;
    QTest::newRow("paused") << true << "rRP" << 2 << true << 1 << 0;
    // Before the recording has begun, cancel signals a stop and returns to the record button at
    // once.
    QTest::newRow("cancel before start") << true << "rc" << 0 << false << 1 << 1;
    // Here cancel also signals a stop, but the paused look stays; the next row shows
    // slot_recoverRecordBtnStyle as the way back to idle.
    QTest::newRow("cancel while paused keeps pause") << true << "rRPc" << 2 << true << 1 << 1;
    QTest::newRow("idle again") << true << "rRPI" << 0 << false << 1 << 0;
}

void TestClassicToolBar::looks()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, steps);
    ShownClassicBar shown;
    CToolBar *bar = shown.bar;
    int starts = 0;
    QSignalSpy stops(bar, &CToolBar::signal_recordStop);
    // The signal passes its bool by reference, so the listener has to run directly within the emit
    // for its answer to be there when the bar goes on.
    connect(bar, &CToolBar::signal_recordStart, bar, [confirmed, &starts](bool &taken) {
        ++starts;
        taken = confirmed;
    });
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'r': emit recordButton(bar)->pressed(); break;
        // Emitting the signal reaches the bar even while the button is hidden, as the cancel
        // button is in the steps rRPc.
        case 'c': emit cancelButton(bar)->pressed(); break;
        case 'R': bar->setRecordingState(); break;
        case 'P': bar->setPausedState(); break;
        case 'I': bar->slot_recoverRecordBtnStyle(); break;
        default: QFAIL("unknown step");
        }
    }
    QTEST(visibleCentre(bar), "centre");
    // Checked against the same column as the visible button, so the bar's record and its real look
    // cannot drift apart.
    QTEST(ClassicToolBarTestAccess::centreButton(*bar), "centre");
    QTEST(bar->isPaused(), "paused");
    QTEST(starts, "starts");
    QTEST(int(stops.count()), "stops");
    if (pauseButton(bar)->isVisible())
        QCOMPARE(CToolBar::iconOf(pauseButton(bar)),
                 bar->isPaused() ? QStringLiteral("continue.svg") : QStringLiteral("recording.svg"));
}

// After a press is accepted the pause button stays disabled for a while, and slot calls in that
// time are dropped. The 10 second waits are just upper limits for slow machines.
void TestClassicToolBar::pauseGuardTakesOnePressASecond()
{
    ShownClassicBar shown;
    CToolBar *bar = shown.bar;
    QSignalSpy pauses(bar, &CToolBar::signal_pauseRecord);
    QSignalSpy resumes(bar, &CToolBar::signal_continueRecord);
    bar->setRecordingState();
    // The recording look itself arms the guard.
    QVERIFY(!pauseButton(bar)->isEnabled());
    // Calls the slot directly, past the disabled button, to show that the slot itself refuses.
    bar->slot_btnPauseClicked();
    QCOMPARE(pauses.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(pauseButton(bar)->isEnabled(), 10000);
    bar->slot_btnPauseClicked();
    // This second call falls within the guard that the first one armed, so one pause is signalled.
    bar->slot_btnPauseClicked();
    QCOMPARE(pauses.count(), 1);
    // The paused flag changes with the press itself, without waiting for the owner to call
    // setPausedState.
    QVERIFY(bar->isPaused());
    // The paused look's icon comes from the owner.
    QCOMPARE(CToolBar::iconOf(pauseButton(bar)), QStringLiteral("recording.svg"));
    bar->setPausedState();
    QTRY_VERIFY_WITH_TIMEOUT(pauseButton(bar)->isEnabled(), 10000);
    bar->slot_btnPauseClicked();
    bar->slot_btnPauseClicked();
    QCOMPARE(resumes.count(), 1);
    QCOMPARE(pauses.count(), 1);
    // On resuming, the bar puts the recording icon back itself; no call from the owner comes in
    // between.
    QCOMPARE(CToolBar::iconOf(pauseButton(bar)), QStringLiteral("recording.svg"));
}

void TestClassicToolBar::resumeNamesTheResolution_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("output");
    QTest::newRow("0") << 0 << "hd720";
    QTest::newRow("1") << 1 << "hd1080";
    // Type 2 gives the same output as type 0; of these three, type 1 alone asks for hd1080.
    QTest::newRow("2") << 2 << "hd720";
}

void TestClassicToolBar::resumeNamesTheResolution()
{
    QFETCH(int, type);
    SettingsDataManager::Instance()->setUserResolutionType(type);
    ShownClassicBar shown;
    QSignalSpy resumes(shown.bar, &CToolBar::signal_continueRecord);
    // Sets the paused state without going through setRecordingState, so no guard is armed and the
    // first press already resumes.
    shown.bar->setPausedFlag();
    shown.bar->slot_btnPauseClicked();
    QCOMPARE(resumes.count(), 1);
    QTEST(resumes.at(0).at(0).toString(), "output");
}

void TestClassicToolBar::layoutPlacesTheControls_data()
{
    // Gap is the space between the prompter button and the centre button: 16 px on a wide bar,
    // none on a narrow one.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("gap");
    QTest::newRow("wide, record") << 1200 << 0 << 16;
    QTest::newRow("wide, pause") << 1200 << 2 << 16;
    QTest::newRow("narrow, record") << 400 << 0 << 0;
    QTest::newRow("narrow, pause") << 460 << 2 << 0;
}

void TestClassicToolBar::layoutPlacesTheControls()
{
    QFETCH(int, width);
    QFETCH(int, centre);
    QFETCH(int, gap);
    ShownClassicBar shown(width);
    CToolBar *bar = shown.bar;
    if (centre == 2)
        bar->setRecordingState();
    QCOMPARE(ClassicToolBarTestAccess::centreButton(*bar), centre);
    const int centreWidth = centre == 0 ? 40 : 112;
    // The centre button is centred on the bar: at width 1200 the 40 px record button starts at
    // 580, which puts the prompter at 580 - 40 - 16 = 524. At 460 the 112 px pause button starts
    // at 174 and the prompter at 134.
    const QRect centreRect((width - centreWidth) / 2, 8, centreWidth, 40);
    QWidget *centreButton = centre == 0 ? static_cast<QWidget *>(recordButton(bar)) : pauseButton(bar);
    QCOMPARE(centreButton->geometry(), centreRect);
    QCOMPARE(prompterButton(bar)->pos(), QPoint(centreRect.left() - 40 - gap, 8));
    // The live button is placed from the right edge, at 1104 on a 1200 px bar.
    QCOMPARE(liveButton(bar)->pos(), QPoint(width - 84 - 12, 8));
    QCOMPARE(viewPatternButton(bar)->pos(), QPoint(8, 8));
    // The left group does not depend on the bar's width. Its steps are one pixel less than the 62
    // px buttons, so neighbours share a column: the camera button covers x 63 to 124, the
    // microphone starts at 124 and the source area at 185.
    QCOMPARE(cameraButton(bar)->geometry(), QRect(8 + 39 + 16, 8, 62, 40));
    QCOMPARE(microphoneButton(bar)->geometry(), QRect(63 + 61, 8, 62, 40));
    QCOMPARE(sourceOperation(bar)->pos(), QPoint(124 + 61, 0));
}

void TestClassicToolBar::missingControlEndsTheChain()
{
    ShownClassicBar shown;
    CToolBar *bar = shown.bar;
    const QPoint sourceBefore = sourceOperation(bar)->pos();
    // Deleted behind the bar's back; the layout below depends on the bar having dropped its
    // pointer.
    delete cameraButton(bar);
    QVERIFY(!ClassicToolBarTestAccess::cameraButton(*bar));
    // Both are moved to spots that the layout would not choose, so a control that was laid out
    // again would show.
    sourceOperation(bar)->move(500, 3);
    microphoneButton(bar)->move(600, 3);
    bar->resize(1000, 56);
    bar->updateButtonsLayout();
    QCOMPARE(viewPatternButton(bar)->pos(), QPoint(8, 8));
    // Nothing after the missing camera button moves.
    QCOMPARE(microphoneButton(bar)->pos(), QPoint(600, 3));
    QCOMPARE(sourceOperation(bar)->pos(), QPoint(500, 3));
    QVERIFY(sourceBefore != QPoint(500, 3));
    // The break affects the left group alone: the centre is still placed, at (1000 - 40) / 2 =
    // 480.
    QCOMPARE(recordButton(bar)->pos(), QPoint(480, 8));
}

void TestClassicToolBar::recordingTipsCarryTheHotKey()
{
    SettingsDataManager::Instance()->setRecordHotkey(QStringLiteral("Ctrl+Alt+R"));
    ShownClassicBar shown;
    CToolBar *bar = shown.bar;
    QCOMPARE(toolTipAfterEnter(recordButton(bar)), QStringLiteral("Start Recording Ctrl+Alt+R"));
    // The tip is centred on the bar's middle, 36 px above it.
    QCustomToolTip *tip = QCustomToolTip::instance();
    // The negative y lies above the bar's top edge, so for a 1200 px bar the anchor is (600, -36)
    // in its own coordinates.
    const QPoint anchor = bar->mapToGlobal(QPoint(bar->width() / 2, -36));
    QCOMPARE(tip->x() + tip->width() / 2, anchor.x());
    // Compared with <= because the tip has to end at or above the anchor; its exact height is left
    // open.
    QVERIFY(tip->geometry().bottom() <= anchor.y());
    leave(recordButton(bar));
    QVERIFY(!tip->isVisible());
    // The disabled record button shows no tip and keeps its disabled look.
    bar->setRecordBtnDisabled(true);
    QCOMPARE(toolTipAfterEnter(recordButton(bar)), QString());
    QVERIFY(recordButton(bar)->styleSheet().contains(QStringLiteral("recordbtn_disabled.png")));
    bar->setRecordBtnDisabled(false);

    bar->setRecordingState();
    // setRecordingState has just disabled this button through the guard, yet its tip still
    // appears, unlike that of the disabled record button.
    QCOMPARE(toolTipAfterEnter(pauseButton(bar)), QStringLiteral("Stop Recording Ctrl+Alt+R"));
    leave(pauseButton(bar));
    bar->setPausedState();
    QCOMPARE(toolTipAfterEnter(pauseButton(bar)), QStringLiteral("Resume Ctrl+Alt+R"));
    bar->showCancelButton();
    QCOMPARE(toolTipAfterEnter(cancelButton(bar)), QStringLiteral("Stop Recording Ctrl+Alt+R"));
    // Entering the cancel button switches to the hover icon and leaving it restores the plain one.
    QCOMPARE(CToolBar::iconOf(cancelButton(bar)), QStringLiteral("recording_hover.svg"));
    leave(cancelButton(bar));
    QCOMPARE(CToolBar::iconOf(cancelButton(bar)), QStringLiteral("recording.svg"));
    // The trailing space is part of the label's text.
    QCOMPARE(textLabel(cancelButton(bar))->text(), QStringLiteral("Cancel "));
}

// triggerRecordAction acts for whichever centre button is showing: record starts, cancel stops,
// pause pauses. The steps therefore depend on each other, and each one needs the look left by the
// one before.
void TestClassicToolBar::keyboardPathFollowsTheCentre()
{
    ShownClassicBar shown;
    CToolBar *bar = shown.bar;
    int starts = 0;
    QSignalSpy stops(bar, &CToolBar::signal_recordStop);
    QSignalSpy pauses(bar, &CToolBar::signal_pauseRecord);
    connect(bar, &CToolBar::signal_recordStart, bar, [&starts](bool &taken) {
        ++starts;
        // Taking the start brings up the cancel button, so the next trigger stops instead of
        // starting again.
        taken = true;
    });
    bar->triggerRecordAction();
    QCOMPARE(starts, 1);
    bar->triggerRecordAction();
    QCOMPARE(stops.count(), 1);
    bar->setRecordingState();
    // A pause button still under its guard is skipped, and nothing else is visible.
    bar->triggerRecordAction();
    QCOMPARE(pauses.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(pauseButton(bar)->isEnabled(), 10000);
    bar->triggerRecordAction();
    QCOMPARE(pauses.count(), 1);
}

void TestClassicToolBar::iconButtonShowsPictureAndText()
{
    showIconButton button;
    QCOMPARE(button.text(), QString());
    QCOMPARE(textLabel(&button)->text(), QString());
    QCOMPARE(button.iconLabel()->styleSheet(), QString());
    button.setIconPath(QStringLiteral("first.svg"));
    button.setIconPath(QStringLiteral("second.svg"));
    button.setText(QStringLiteral("Go"));
    // A second path replaces the whole style sheet of the label; the first one leaves no trace in
    // it.
    QCOMPARE(button.iconLabel()->styleSheet(), QStringLiteral("QLabel#label_show_icon{image:url(second.svg);}"));
    QCOMPARE(textLabel(&button)->text(), QStringLiteral("Go"));
    // The text goes to the child label, and the button's own text stays empty.
    // QAbstractButton::setText is not virtual, so a call through a base class pointer would set
    // the button's own text instead.
    QCOMPARE(button.text(), QString());
    button.setIconLabelSize(QSize(24, 24));
    QCOMPARE(button.iconLabel()->size(), QSize(24, 24));
    QVERIFY(button.styleSheet().contains(QStringLiteral("QPushButton:disabled{background:#DBDDDF;}")));
}

// The switch works in reverse: checked means the camera is off, while the signals carry true for
// on. The expectations below follow from that.
class TestCameraToolButton : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tipNamesActionAndHotKey_data();
    void tipNamesActionAndHotKey();
    void clicksSwitchTheMainCamera();
    void noCameraWarnsAndKeepsOff();
    void restoredVisibilityIsSilent();
    void lostCameraWarns();
    void settingsButtonOpensSettings();
};

void TestCameraToolButton::cleanup()
{
    QCustomToolTip::hideText();
    SettingsDataManager::Instance()->setMainCameraHotkey(QString());
}

void TestCameraToolButton::tipNamesActionAndHotKey_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("hotKey");
    QTest::addColumn<QString>("tip");
    // Unchecked, so the camera is on and the tip offers to turn it off. Without a hot key the text
    // still ends in the space that would separate the two.
    QTest::newRow("on, no key") << false << "" << "Turn off camera ";
    QTest::newRow("on, key") << false << "Ctrl+K" << "Turn off camera Ctrl+K";
    QTest::newRow("off, key") << true << "Ctrl+K" << "Turn on camera Ctrl+K";
}

void TestCameraToolButton::tipNamesActionAndHotKey()
{
    QFETCH(bool, checked);
    QFETCH(QString, hotKey);
    SettingsDataManager::Instance()->setMainCameraHotkey(hotKey);
    QWidget window;
    auto *button = new CameraToolBtn(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    switchButton(button)->setChecked(checked);
    QEvent enter(QEvent::Enter);
    // The enter event is sent directly, so the test does not depend on where the mouse pointer is.
    QApplication::sendEvent(switchButton(button), &enter);
    QTEST(tipText(), "tip");
    leave(switchButton(button));
    QCOMPARE(tipText(), QString());
}

void TestCameraToolButton::clicksSwitchTheMainCamera()
{
    // Has to stay alive during the clicks: with no camera announced the button refuses to switch,
    // as the next test shows.
    AnnouncedCameras cameras({QStringLiteral("synthetic:tool-cam")});
    QWidget window;
    auto *button = new CameraToolBtn(&window);
    window.show();
    QSignalSpy switched(BridgeConnector::getInstance(), &BridgeConnector::signalSwitchMainCameraState);
    switchButton(button)->click();
    switchButton(button)->click();
    // The hot key acts exactly as a click.
    emit BridgeConnector::getInstance()->signalMainCameraSetByHotKey();
    QCOMPARE(switched.count(), 3);
    // Starting from on, the three switches give off, on and off, so the button ends up checked.
    QCOMPARE(switched.at(0).at(0).toBool(), false);
    QCOMPARE(switched.at(1).at(0).toBool(), true);
    QCOMPARE(switched.at(2).at(0).toBool(), false);
    QVERIFY(switchButton(button)->isChecked());
    QCOMPARE(tipText(), QString());
}

void TestCameraToolButton::noCameraWarnsAndKeepsOff()
{
    QWidget window;
    auto *button = new CameraToolBtn(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy switched(BridgeConnector::getInstance(), &BridgeConnector::signalSwitchMainCameraState);
    switchButton(button)->setChecked(true);
    // click() toggles a checkable button before its handlers run, so the button has to set the
    // check again when there is no camera to turn on.
    switchButton(button)->click();
    QVERIFY(switchButton(button)->isChecked());
    QCOMPARE(tipText(), QStringLiteral("No available camera"));
    QCOMPARE(QCustomToolTip::instance()->iconPath(),
             QStringLiteral(":/surface/resources/surface/camerasetting/warningtip.png"));
    // Hidden first, so that the next tip can only have come from the hot key.
    QCustomToolTip::hideText();
    emit BridgeConnector::getInstance()->signalMainCameraSetByHotKey();
    QVERIFY(switchButton(button)->isChecked());
    QCOMPARE(tipText(), QStringLiteral("No available camera"));
    QCOMPARE(switched.count(), 0);
}

void TestCameraToolButton::restoredVisibilityIsSilent()
{
    CameraToolBtn button;
    QSignalSpy switched(BridgeConnector::getInstance(), &BridgeConnector::signalSwitchMainCameraState);
    // The restored state arrives as visible or not and is inverted for the switch: false checks
    // it. It must not be sent on as a switch request, hence the count of 0.
    emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(false);
    QVERIFY(switchButton(&button)->isChecked());
    emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(true);
    QVERIFY(!switchButton(&button)->isChecked());
    QCOMPARE(switched.count(), 0);
}

void TestCameraToolButton::lostCameraWarns()
{
    QWidget window;
    auto *button = new CameraToolBtn(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    emit BridgeConnector::getInstance()->signalToShowCameraLostTip();
    QCOMPARE(tipText(), QStringLiteral("The camera may be unplugged，please check"));
    // Losing the camera just warns; the switch stays in the on position.
    QVERIFY(!switchButton(button)->isChecked());
}

void TestCameraToolButton::settingsButtonOpensSettings()
{
    CameraToolBtn button;
    // The camera is off here, and the settings still open.
    switchButton(&button)->setChecked(true);
    QSignalSpy opened(BridgeConnector::getInstance(), &BridgeConnector::signalShowMainCameraSettngsWid);
    // The button reacts to released, so that signal is emitted by itself, without a full click.
    emit button.findChild<voiceDisplayBtn *>(QStringLiteral("camerasetbtn"))->released();
    QCOMPARE(opened.count(), 1);
}

class TestPausedPill : public QObject
{
    Q_OBJECT

private slots:
    // The language is a shared setting, so it goes back to English for whatever runs next.
    void cleanup() { SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")); }
    void textRectFollowsTheLanguage_data();
    void textRectFollowsTheLanguage();
    void everyClickAsksForTheClipPage();
};

void TestPausedPill::textRectFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("en") << "en" << QRect(20, 0, 90, 26);
    // The wider rectangle belongs to the exact code "en"; "en-GB" gets the same one as "zh".
    QTest::newRow("en-GB") << "en-GB" << QRect(33, 0, 70, 26);
    QTest::newRow("zh") << "zh" << QRect(33, 0, 70, 26);
}

void TestPausedPill::textRectFollowsTheLanguage()
{
    QFETCH(QString, language);
    // Set before the pill is built, because the rectangle is read right after construction.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    TitleBarRecordingWid pill;
    QCOMPARE(pill.size(), QSize(194, 40));
    QTEST(pill.findChild<CustomPictureBtn *>(QStringLiteral("pausedPill"))->customTextRect(), "rect");
}

void TestPausedPill::everyClickAsksForTheClipPage()
{
    // Made with new and watched through QPointer, because closing the pill deletes it; on the
    // stack it would be destroyed twice.
    QPointer<TitleBarRecordingWid> pill = new TitleBarRecordingWid;
    pill->show();
    QSignalSpy asked(pill.data(), &TitleBarRecordingWid::sig_showRecordClipUI);
    pill->findChild<CustomPictureBtn *>(QStringLiteral("pausedPill"))->click();
    pill->findChild<CustomPictureBtn *>(QStringLiteral("pausedPill"))->click();
    // The pill stays open after a click, so every further click asks again.
    QCOMPARE(asked.count(), 2);
    QVERIFY(pill->isVisible());
    pill->close();
    // Waits with the event loop running, as the deletion may come only after close() has returned.
    QTRY_VERIFY(pill.isNull());
}

OCUVI_TEST_CLASS(TestClassicToolBar)
OCUVI_TEST_CLASS(TestCameraToolButton)
OCUVI_TEST_CLASS(TestPausedPill)
#include "tst_classictoolbar.moc"
