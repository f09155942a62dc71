/*
 * Runs NewToolbar inside a shown window and checks how it links the record button, the settings,
 * the BridgeConnector hub and the other buttons. A click on the record button goes through the
 * bar, which emits its own signal, lets a receiver accept or refuse a start, and then sets the
 * next state and the portrait switch. ShownBar builds a new bar for each test, but the settings,
 * the hub, the tooltip and the sticker library are single shared objects. That is why init resets
 * four settings before a bar is built, and why tests close the tooltip or library they opened. The
 * last tests cover the live button, both through the bar and on its own.
 */
#include "studiodesk/toolbar/NewToolbar.h"

#include "studiodesk/BridgeConnector.h"
#include "NewRecordBtnTestAccess.h"
#include "SettingsDataManager.h"
#include "studiodesk/StaticStickerWindow.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "studiodesk/graffiti/GraffitiToolbarWidget.h"
#include "studiodesk/livestream/NewLiveEnterBtn.h"
#include "studiodesk/teleprompter/TelePrompterBtn.h"
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "studiodesk/toolbar/NewRecordBtn.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The bar inside a shown window, with its right-hand buttons found by look.
struct ShownBar
{
    // Declared as a value, so it goes away with the ShownBar and takes the bar, its child, along.
    // The pointers below are borrowed from that tree.
    QWidget window;
    NewToolbar *bar = nullptr;
    QPushButton *portrait = nullptr;
    QPushButton *fullscreen = nullptr;
    CustomPictureBtn *resolution = nullptr;

    ShownBar()
    {
        window.resize(1200, 200);
        bar = new NewToolbar(&window);
        // The fixed width is the 1200 in the position sums of fullScreenLayout.
        bar->setFixedWidth(1200);
        window.show();
        const QList<QPushButton *> switches = bar->findChildren<QPushButton *>();
        for (QPushButton *button : switches) {
            // The two switches are told apart by the picture named in their style sheet, and plain
            // buttons are skipped. A pointer stays null if no picture matches, so renaming an svg
            // file breaks the tests that use it.
            if (!button->isCheckable())
                continue;
            if (button->styleSheet().contains(QLatin1String("portrait.svg")))
                portrait = button;
            else if (button->styleSheet().contains(QLatin1String("fullscreen.svg")))
                fullscreen = button;
        }
        resolution = bar->findChild<CustomPictureBtn *>(QStringLiteral("newttoolbarsetresolutionbtn"));
    }

    // In the tests below 1 is idle, 2 is an accepted start or continue that can still be
    // cancelled, 3 is paused and 4 is started.
    int state() const { return NewRecordBtnTestAccess::recordBtnType(*bar->getRecordBtn()); }
};

} // namespace

class TestNewToolbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startTakenOrRefused_data();
    void startTakenOrRefused();
    void cancelAfterFirstStartGoesIdle();
    void cancelAfterContinueGoesBackToPaused();
    void pauseWinsOverReceivers();
    void continueReadsResolutionAtTheCall();
    void lastHubSignalWinsForPortraitSwitch();
    void fullScreenLayout();
    void resolutionRequestPoint();
    void toolTipsOfRightButtons();
    void stickerButtonOpensTheLibrary();
    void liveCaptionFollowsState_data();
    void liveCaptionFollowsState();
    void liveButtonIconAndToolTip();

private:
    SettingsDataManager *m_settings = nullptr;
};

void TestNewToolbar::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_settings = SettingsDataManager::Instance();
    QVERIFY(m_settings->setLanguage(QStringLiteral("en")));
}

// Qt Test calls this before each test function and again before each data row. Without it a value
// set by one test, such as the resolution type 7, could reach the next one.
void TestNewToolbar::init()
{
    m_settings->setZoomView(false);
    m_settings->setViewPortrait(false);
    m_settings->setUserResolutionType(0);
    m_settings->setUserFpsType(1);
}

void TestNewToolbar::startTakenOrRefused_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

void TestNewToolbar::startTakenOrRefused()
{
    QFETCH(bool, accept);
    ShownBar shown;
    int asked = 0;
    // The bar hands on the bool reference of the record button's start signal, so the direct
    // connection matters here as well: the answer must be there when the emit returns.
    connect(shown.bar, &NewToolbar::signal_recordStart, this, [&](bool &bRet) {
        ++asked;
        bRet = accept;
    }, Qt::DirectConnection);
    shown.bar->clickRecordBtn();
    QCOMPARE(asked, 1);
    QCOMPARE(shown.state(), accept ? 2 : 1);
    // An accepted start locks the portrait switch, while a refused one leaves it usable.
    QCOMPARE(shown.portrait->isEnabled(), !accept);
}

void TestNewToolbar::cancelAfterFirstStartGoesIdle()
{
    ShownBar shown;
    connect(shown.bar, &NewToolbar::signal_recordStart, this, [](bool &bRet) { bRet = true; },
            Qt::DirectConnection);
    QSignalSpy stop(shown.bar, &NewToolbar::signal_recordStop);
    shown.bar->clickRecordBtn();
    // The first click moved 1 to 2, so this one cancels: the bar emits signal_recordStop, returns
    // to 1 and frees the portrait switch.
    shown.bar->clickRecordBtn();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(shown.state(), 1);
    QVERIFY(shown.portrait->isEnabled());
}

void TestNewToolbar::cancelAfterContinueGoesBackToPaused()
{
    ShownBar shown;
    shown.bar->setRecordBtnStarted();
    QCOMPARE(shown.state(), 4);
    shown.bar->setRecordBtnPaused();
    // Switched off by hand so that the check after the cancel means something: going back to
    // paused must not enable the switch, unlike a cancel that goes back to idle.
    shown.bar->setViewAdjustBtnEnabled(false);
    QSignalSpy continued(shown.bar, &NewToolbar::signal_continueRecord);
    QSignalSpy stop(shown.bar, &NewToolbar::signal_recordStop);
    shown.bar->clickRecordBtn();
    QCOMPARE(continued.count(), 1);
    QCOMPARE(shown.state(), 2);
    shown.bar->clickRecordBtn();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(shown.state(), 3);
    QVERIFY(!shown.portrait->isEnabled());

    // Started again, the paused flag is clear and a cancel goes idle.
    shown.bar->setRecordBtnStarted();
    shown.bar->toContinueRecord();
    shown.bar->clickRecordBtn();
    QCOMPARE(shown.state(), 1);
    // The same two calls as before now end in 3 and not in 1. The flag decides where a cancel
    // leads, not the state from which toContinueRecord was called.
    shown.bar->setPausedFlag(true);
    shown.bar->toContinueRecord();
    shown.bar->clickRecordBtn();
    QCOMPARE(shown.state(), 3);
    shown.bar->setRecordBtnIdle();
    QCOMPARE(shown.state(), 1);
}

void TestNewToolbar::pauseWinsOverReceivers()
{
    ShownBar shown;
    shown.bar->setRecordBtnStarted();
    // The receiver sets the state to idle while the pause signal is being emitted. The result is
    // still 3, which requires the bar to set the paused state after the receivers have run.
    connect(shown.bar, &NewToolbar::signal_pauseRecord, shown.bar, &NewToolbar::setRecordBtnIdle);
    shown.bar->clickRecordBtn();
    QCOMPARE(shown.state(), 3);
    shown.bar->setRecordBtnEnableState(false);
    QVERIFY(!shown.bar->getRecordBtn()->findChild<QPushButton *>(QStringLiteral("newrecordbtn"))->isEnabled());
}

void TestNewToolbar::continueReadsResolutionAtTheCall()
{
    ShownBar shown;
    QSignalSpy continued(shown.bar, &NewToolbar::signal_continueRecord);
    // 1 gives "hd1080" and 0 gives "hd720", while the unlisted 7 also falls back to "hd720".
    // Changing the setting between calls on one bar shows that the value is not kept from an
    // earlier call.
    for (int type : {1, 0, 7}) {
        m_settings->setUserResolutionType(type);
        shown.bar->toContinueRecord();
    }
    QCOMPARE(continued.count(), 3);
    QCOMPARE(continued.at(0).at(0).toString(), QStringLiteral("hd1080"));
    QCOMPARE(continued.at(1).at(0).toString(), QStringLiteral("hd720"));
    QCOMPARE(continued.at(2).at(0).toString(), QStringLiteral("hd720"));
}

void TestNewToolbar::lastHubSignalWinsForPortraitSwitch()
{
    ShownBar shown;
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalPushStreamStatusChanged(true);
    QVERIFY(!shown.portrait->isEnabled());
    // The two hub signals are not combined. This one enables the switch although streaming was
    // last reported as on, and the final one does so although recording was last reported as on.
    emit hub->signalRecordingStatusChanged(false);
    QVERIFY(shown.portrait->isEnabled());
    emit hub->signalRecordingStatusChanged(true);
    QVERIFY(!shown.portrait->isEnabled());
    emit hub->signalPushStreamStatusChanged(false);
    QVERIFY(shown.portrait->isEnabled());
}

void TestNewToolbar::fullScreenLayout()
{
    ShownBar shown;
    auto *microphone = shown.bar->findChild<MicrophoneToolBtn *>();
    QCOMPARE(shown.bar->height(), 126);
    QCOMPARE(microphone->pos(), QPoint(0, 126 - 32));
    shown.bar->setRecordBtnPaused();
    QSignalSpy zoom(shown.bar, &NewToolbar::signal_zoomViewChanged);

    shown.bar->toggleFullscreen();
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toBool(), true);
    QCOMPARE(shown.bar->height(), 60);
    // The record button's parent is the middle group, which also holds the teleprompter and live
    // buttons. The group is centred by its own width: x is (1200 - 224) / 2 = 488 in full screen
    // and (1200 - 314) / 2 = 443 otherwise.
    QWidget *middle = shown.bar->getRecordBtn()->parentWidget();
    QCOMPARE(middle->size(), QSize(224, 60));
    QCOMPARE(middle->pos(), QPoint((1200 - 224) / 2, 0));
    QVERIFY(!microphone->isVisible());
    QVERIFY(!shown.portrait->isVisible());
    QVERIFY(!shown.resolution->isVisible());
    // This switch has to stay visible, since it is also the one that leaves full screen.
    QVERIFY(shown.fullscreen->isVisible());
    QCOMPARE(shown.bar->getRecordBtn()->size(), QSize(125, 60));
    QCOMPARE(shown.bar->getGraffitiToolbar()->pos(), QPoint(0, 14));
    QCOMPARE(middle->findChild<TelePrompterBtn *>()->size(), QSize(50, 50));
    QCOMPARE(middle->findChild<NewLiveEnterBtn *>()->size(), QSize(50, 50));

    shown.bar->toggleFullscreen();
    QCOMPARE(zoom.at(1).at(0).toBool(), false);
    QCOMPARE(shown.bar->height(), 126);
    QCOMPARE(middle->size(), QSize(314, 82));
    // The y of 44 is 126 - 82, so the group stands on the bottom edge of the bar.
    QCOMPARE(middle->pos(), QPoint((1200 - 314) / 2, 44));
    QVERIFY(microphone->isVisible() && shown.portrait->isVisible() && shown.resolution->isVisible());
    QCOMPARE(middle->findChild<TelePrompterBtn *>()->size(), QSize(110, 82));
    QCOMPARE(middle->findChild<NewLiveEnterBtn *>()->size(), QSize(110, 82));
}

void TestNewToolbar::resolutionRequestPoint()
{
    ShownBar shown;
    QSignalSpy request(BridgeConnector::getInstance(), &BridgeConnector::signalShowResolutionSetWid);
    shown.resolution->click();
    QCOMPARE(request.count(), 1);
    // The requested point is measured from the corner of the group that holds the portrait switch,
    // in global coordinates. It does not depend on where the mouse is.
    const QPoint groupCorner = shown.portrait->parentWidget()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(request.at(0).at(0).toPoint(), groupCorner + QPoint(38, 6));
}

void TestNewToolbar::toolTipsOfRightButtons()
{
    ShownBar shown;
    QCOMPARE(toolTipAfterEnter(shown.portrait), QStringLiteral("Switch to Portrait 9:16"));
    leave(shown.portrait);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    QSignalSpy layout(shown.bar, &NewToolbar::sig_sceneLayoutTypeChanged);
    // init has set landscape, so the first click turns portrait on, the signal carries true, and
    // the tooltip then offers the way back.
    shown.portrait->click();
    QCOMPARE(layout.at(0).at(0).toBool(), true);
    QCOMPARE(toolTipAfterEnter(shown.portrait), QStringLiteral("Switch to Landscape 16:9"));
    shown.bar->setViewAdjustBtnEnabled(false);
    // A disabled portrait switch gives no tooltip, while its two neighbours keep theirs.
    QCOMPARE(toolTipAfterEnter(shown.portrait), QString());
    QCOMPARE(toolTipAfterEnter(shown.resolution), QStringLiteral("Video Quality"));
    QCOMPARE(toolTipAfterEnter(shown.fullscreen), QStringLiteral("Full screen Shift+F"));
    shown.bar->toggleFullscreen();
    QCOMPARE(toolTipAfterEnter(shown.fullscreen), QStringLiteral("Exit full screen Shift+F"));
    leave(shown.fullscreen);
}

// The library opens centred on the button, its foot on the button's top.
void TestNewToolbar::stickerButtonOpensTheLibrary()
{
    ShownBar shown;
    QPushButton *button = shown.bar->findChild<QPushButton *>(QStringLiteral("stickerLibraryButton"));
    QVERIFY(button->isVisible());
    QCOMPARE(toolTipAfterEnter(button), QStringLiteral("Static Stickers"));
    leave(button);
    button->click();
    StaticStickerWindow *library = StaticStickerWindow::instance();
    QVERIFY(library->isVisible());
    const QPoint top = button->mapToGlobal(QPoint(button->width() / 2, 0));
    // QTRY_COMPARE keeps the event loop running until the values match or time runs out, so the
    // window may settle after the click. Half the width is added to the left edge with the same
    // integer division as for the button.
    QTRY_COMPARE(library->geometry().left() + library->width() / 2, top.x());
    // QRect::bottom() is top + height - 1, so one is added to get the edge that touches the
    // button.
    QCOMPARE(library->geometry().bottom() + 1, top.y());
    // The library is a shared instance and would otherwise stay open during the tests that follow.
    library->hide();
}

void TestNewToolbar::liveCaptionFollowsState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("btnType");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<bool>("animating");
    QTest::newRow("idle") << 0 << "Go Live" << true << "1" << true << false;
    QTest::newRow("connecting") << 1 << "Connecting..." << false << "2" << true << true;
    QTest::newRow("live") << 2 << "End Stream" << true << "2" << false << false;
    // The caption is the same as for idle, so the disabled state and the hidden icon are what set
    // the two apart.
    QTest::newRow("unavailable") << 3 << "Go Live" << false << "1" << false << false;
}

void TestNewToolbar::liveCaptionFollowsState()
{
    QFETCH(int, state);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QString, btnType);
    QFETCH(bool, iconShown);
    QFETCH(bool, animating);
    ShownBar shown;
    auto *live = shown.bar->findChild<NewLiveEnterBtn *>();
    // Going live first gives all rows the same start. The idle row then proves that "2" turns back
    // into "1" and that the icon reappears after being hidden.
    shown.bar->setLiveState(2);
    shown.bar->setLiveState(state);
    auto *text = live->findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"));
    QCOMPARE(text->text(), caption);
    QCOMPARE(text->isEnabled(), enabled);
    auto *picture = live->findChild<QPushButton *>(QStringLiteral("liveenterbtn"));
    // Connecting keeps the picture button as it was: live before, so "2".
    QCOMPARE(picture->property("btntype").toString(), btnType);
    auto *icon = picture->findChild<QLabel *>(QStringLiteral("liveIconLabel"));
    QCOMPARE(icon->isVisible(), iconShown);
    // A label without a movie and one whose movie has stopped both count as not animating. The
    // null check has to come first.
    QCOMPARE(icon->movie() != nullptr && icon->movie()->state() == QMovie::Running, animating);
    if (animating) {
        // A missing or unreadable file gives an invalid movie, and a file with a single frame
        // would not move, so both are ruled out here.
        QVERIFY(icon->movie()->isValid());
        QCOMPARE(icon->movie()->frameCount() > 1, true);
        QCOMPARE(icon->movie()->scaledSize(), QSize(15, 15));
    }
    QSignalSpy clicked(shown.bar, &NewToolbar::sig_liveEnterBtnClicked);
    picture->click();
    // While connecting, the caption is disabled but a click on the picture still reaches the bar.
    // In state 3 the picture click is ignored too.
    QCOMPARE(clicked.count(), state == 3 ? 0 : 1);
}

// A new button is ready with the still icon in the middle (drawn 3 pixels left
// of centre); only the collapsed one tells its name, above and centred.
void TestNewToolbar::liveButtonIconAndToolTip()
{
    QWidget window;
    auto *live = new NewLiveEnterBtn(&window);
    window.show();
    // The tooltip position is compared in global coordinates further down, so the window has to be
    // on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *picture = live->findChild<QPushButton *>(QStringLiteral("liveenterbtn"));
    QVERIFY(picture->isEnabled());
    QCOMPARE(picture->property("btntype").toString(), QStringLiteral("1"));
    auto *icon = picture->findChild<QLabel *>(QStringLiteral("liveIconLabel"));
    QVERIFY(icon->isVisible());
    QVERIFY(icon->styleSheet().contains(QLatin1String("border-image: url(:/surface/resources/surface/live/labelicon.png)")));
    // A style sheet with a wrong path raises no error, so the picture is loaded separately to
    // prove that the resource exists.
    QVERIFY(!QPixmap(QStringLiteral(":/surface/resources/surface/live/labelicon.png")).isNull());
    QCOMPARE(icon->size(), QSize(15, 15));
    // This gives (22, 24). An icon 15 pixels high with its top at 17 has its centre at 17 + 7 =
    // 24, which explains the - 1.
    QCOMPARE(icon->geometry().center(), QPoint((50 - 6) / 2, 50 / 2 - 1));
    QVERIFY(!icon->movie());

    QCOMPARE(toolTipAfterEnter(picture), QString());
    live->setCollapsed(true);
    QCOMPARE(toolTipAfterEnter(picture), QStringLiteral("Live Streaming"));
    // 25 is the middle of the picture button, which is 50 wide, and the tooltip's top edge lies 30
    // pixels above the button.
    const QPoint anchor = picture->mapToGlobal(QPoint(25, -30));
    const QRect tip = QCustomToolTip::instance()->geometry();
    QCOMPARE(tip.top(), anchor.y());
    // Halving an odd width drops half a pixel, so a difference of one is accepted.
    QVERIFY(qAbs(tip.left() + tip.width() / 2 - anchor.x()) <= 1);
    leave(picture);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    live->setCollapsed(false);
    QCOMPARE(toolTipAfterEnter(picture), QString());
}

OCUVI_TEST_CLASS(TestNewToolbar)
#include "tst_newtoolbar.moc"
