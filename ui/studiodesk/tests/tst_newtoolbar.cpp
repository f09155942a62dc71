#include "toolbar/NewToolbar.h"

#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "graffiti/GraffitiToolbarWidget.h"
#include "toolbar/MicrophoneToolBtn.h"
#include "toolbar/NewRecordBtn.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The bar inside a shown window, with its right-hand buttons found by look.
struct ShownBar
{
    QWidget window;
    NewToolbar *bar = nullptr;
    QPushButton *portrait = nullptr;
    QPushButton *fullscreen = nullptr;
    CustomPictureBtn *resolution = nullptr;

    ShownBar()
    {
        window.resize(1200, 200);
        bar = new NewToolbar(&window);
        bar->setFixedWidth(1200);
        window.show();
        const QList<QPushButton *> switches = bar->findChildren<QPushButton *>();
        for (QPushButton *button : switches) {
            if (!button->isCheckable())
                continue;
            if (button->styleSheet().contains(QLatin1String("portrait.svg")))
                portrait = button;
            else if (button->styleSheet().contains(QLatin1String("fullscreen.svg")))
                fullscreen = button;
        }
        resolution = bar->findChild<CustomPictureBtn *>(QStringLiteral("newttoolbarsetresolutionbtn"));
    }

    int state() const { return bar->getRecordBtn()->recordBtnType(); }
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

private:
    SettingsDataManager *m_settings = nullptr;
};

void TestNewToolbar::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_settings = SettingsDataManager::Instance();
    QVERIFY(m_settings->setLanguage(QStringLiteral("en")));
}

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
    connect(shown.bar, &NewToolbar::signal_recordStart, this, [&](bool &bRet) {
        ++asked;
        bRet = accept;
    }, Qt::DirectConnection);
    shown.bar->clickRecordBtn();
    QCOMPARE(asked, 1);
    QCOMPARE(shown.state(), accept ? 2 : 1);
    QCOMPARE(shown.portrait->isEnabled(), !accept);
}

void TestNewToolbar::cancelAfterFirstStartGoesIdle()
{
    ShownBar shown;
    connect(shown.bar, &NewToolbar::signal_recordStart, this, [](bool &bRet) { bRet = true; },
            Qt::DirectConnection);
    QSignalSpy stop(shown.bar, &NewToolbar::signal_recordStop);
    shown.bar->clickRecordBtn();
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
    QWidget *middle = shown.bar->getRecordBtn()->parentWidget();
    QCOMPARE(middle->size(), QSize(224, 60));
    QCOMPARE(middle->pos(), QPoint((1200 - 224) / 2, 0));
    QVERIFY(!microphone->isVisible());
    QVERIFY(!shown.portrait->isVisible());
    QVERIFY(!shown.resolution->isVisible());
    QVERIFY(shown.fullscreen->isVisible());
    QCOMPARE(shown.bar->getRecordBtn()->size(), QSize(125, 60));
    QCOMPARE(shown.bar->getGraffitiToolbar()->pos(), QPoint(0, 14));

    shown.bar->toggleFullscreen();
    QCOMPARE(zoom.at(1).at(0).toBool(), false);
    QCOMPARE(shown.bar->height(), 126);
    QCOMPARE(middle->size(), QSize(314, 82));
    QCOMPARE(middle->pos(), QPoint((1200 - 314) / 2, 44));
    QVERIFY(microphone->isVisible() && shown.portrait->isVisible() && shown.resolution->isVisible());
}

void TestNewToolbar::resolutionRequestPoint()
{
    ShownBar shown;
    QSignalSpy request(BridgeConnector::getInstance(), &BridgeConnector::signalShowResolutionSetWid);
    shown.resolution->click();
    QCOMPARE(request.count(), 1);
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
    shown.portrait->click();
    QCOMPARE(layout.at(0).at(0).toBool(), true);
    QCOMPARE(toolTipAfterEnter(shown.portrait), QStringLiteral("Switch to Landscape 16:9"));
    shown.bar->setViewAdjustBtnEnabled(false);
    QCOMPARE(toolTipAfterEnter(shown.portrait), QString());
    QCOMPARE(toolTipAfterEnter(shown.resolution), QStringLiteral("Video Quality"));
    QCOMPARE(toolTipAfterEnter(shown.fullscreen), QStringLiteral("Full screen Shift+F"));
    shown.bar->toggleFullscreen();
    QCOMPARE(toolTipAfterEnter(shown.fullscreen), QStringLiteral("Exit full screen Shift+F"));
    leave(shown.fullscreen);
}

OCUVI_TEST_CLASS(TestNewToolbar)
#include "tst_newtoolbar.moc"
