// The studio page's add-source guide: one guide beside the area list for
// the hub's request, and the paths that close it (a press outside it and its
// pop-ups unless a confirmation keeps it, a key on the page).
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/studiopage/ChannelUsherHost.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/NavigateWidget.h"
#include "SettingsDataManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"

#include "ContentPanelFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

// Whether presses outside the guide are kept from closing it.
class ChannelUsherHostTestAccess
{
public:
    // True while the host ignores presses outside the guide; the host exposes no getter that these
    // tests use, so the flag is read directly.
    static bool keepsOpen(const ChannelUsherHost &host) { return host.m_bKeepOpen; }
};

// Most tests here work on a bare host over the fixture's store; the last drives a whole page
// through BridgeConnector signals. Guides are held in QPointer, because a closed guide is seen as
// gone once its destruction has run.
class TestChannelUsherHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pressDecides_data();
    void pressDecides();
    void keyClosesGuideAndLists();
    void anotherAppleDevice_data();
    void anotherAppleDevice();
    void pageShowsOneGuideBesideTheAreaList();

private:
    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QWidget> m_page;
    // Raw pointer that this class never deletes. init makes a new host for each test on m_page and
    // the fixture's store, so it must not be used once either has been reset.
    ChannelUsherHost *m_host = nullptr;
};

void TestChannelUsherHost::initTestCase()
{
    // A failure here makes Qt Test skip the test functions of the class, so none of them runs
    // against settings that are not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestChannelUsherHost::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
    m_fixture->writeScenario(scenario({channel("a"), channel("bg", {}, {}, 0)}, 0));
    m_fixture->open();
    m_page = std::make_unique<QWidget>();
    m_host = new ChannelUsherHost(m_page.get(), &m_fixture->store());
}

void TestChannelUsherHost::cleanup()
{
    // The page goes first because the host was given a pointer to the fixture's store. The camera
    // window belongs to a singleton and would outlive the page, so it is closed by hand, and
    // deferred deletes are delivered while the fixture still exists.
    m_page.reset();
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

// Claimed and closes are separate answers: a press outside closes the guide but is not claimed, a
// press inside is claimed and closes nothing, and under keepOpen neither happens.
void TestChannelUsherHost::pressDecides_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("keepOpen");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<bool>("closes");
    QTest::newRow("outside") << true << false << false << false << true;
    QTest::newRow("inside") << true << true << false << true << false;
    QTest::newRow("outside while a confirmation runs") << true << false << true << false << false;
    QTest::newRow("hidden guide") << false << false << false << false << false;
}

void TestChannelUsherHost::pressDecides()
{
    QFETCH(bool, shown);
    QFETCH(bool, inside);
    QFETCH(bool, keepOpen);
    QFETCH(bool, claimed);
    QFETCH(bool, closes);
    // guideFor returns the guide without showing it, which the hidden row relies on.
    QPointer<NewChannelUsherWidget> guide = m_host->guideFor(kScene);
    guide->move(200, 150);
    if (shown)
        guide->show();
    m_host->setKeepOpen(keepOpen);
    // Presses use the coordinates of the guide's parent, as geometry() does. (900, 700) is 700 px
    // right of and 550 px below the guide's corner, so it is outside unless the guide grows past
    // both.
    const QPoint press = inside ? guide->geometry().center() : QPoint(900, 700);
    QCOMPARE(m_host->handlePress(press), claimed);
    // No event loop runs in this test, so a pending deleteLater has to be delivered by hand before
    // the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(guide.isNull(), closes);
}

void TestChannelUsherHost::keyClosesGuideAndLists()
{
    QPointer<NewChannelUsherWidget> guide = m_host->guideFor(kScene);
    // The guide exists but has not been shown yet, and a key press leaves such a guide alone.
    m_host->closeOnKeyPress();
    QVERIFY(guide);

    guide->show();
    // Opens the camera list for the guide's own scene and channel, so that one key press has two
    // things to close.
    VideoSourceManager::getInstance()->showLocalCameraWindow(kScene, guide->channelId(), QPoint(600, 300), false);
    m_host->closeOnKeyPress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guide.isNull());
    QVERIFY(!VideoSourceManager::getInstance()->localCameraWindow());
}

void TestChannelUsherHost::anotherAppleDevice_data()
{
    QTest::addColumn<bool>("casting");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    // Agree has no effect in this row, since no question is put to the user.
    QTest::newRow("nothing casting: at once") << false << false << false << true;
    QTest::newRow("casting, user agrees") << true << true << true << true;
    QTest::newRow("casting, user discards") << true << false << true << false;
}

void TestChannelUsherHost::anotherAppleDevice()
{
    QFETCH(bool, casting);
    QFETCH(bool, agree);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);
    if (casting)
        mirrorDataManager::getInstance()->addAirPlayMirrorChannel(kScene, "a");
    QPointer<NewChannelUsherWidget> guide = m_host->guideFor(kScene);
    guide->move(200, 150);
    guide->show();
    QSignalSpy confirmed(BridgeConnector::getInstance(), &BridgeConnector::signalConfirmedRepaceAppleMirror);
    bool questionSeen = false;
    bool keptWhileAsking = false;
    if (asked) {
        // The question is modal and holds up answerAnotherAppleMirror, so its answer must be
        // queued beforehand and runs inside the dialog's own event loop. Results go into flags
        // that are compared afterwards, because a failed check in the lambda would leave just the
        // lambda.
        QTimer::singleShot(0, [&] {
            auto *question = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
            if (!question)
                return;
            questionSeen = true;
            // A press outside the guide while the question runs keeps it.
            m_host->handlePress(QPoint(5, 5));
            keptWhileAsking = ChannelUsherHostTestAccess::keepsOpen(*m_host) && guide && guide->isVisible();
            // Either answer ends the dialog; without one the call below would not return.
            agree ? question->accept() : question->reject();
        });
    }
    m_host->answerAnotherAppleMirror(kScene, "{new}");
    // Removed before the comparisons, as a failing one returns at once and would leave "a" casting
    // in the singleton for later rows.
    mirrorDataManager::getInstance()->removeAirPlayMirrorChannel(kScene, "a");
    QCOMPARE(questionSeen, asked);
    QCOMPARE(keptWhileAsking, asked);
    QCOMPARE(confirmed.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(confirmed.first(), QList<QVariant>({kScene, "{new}"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guide outlives the question whichever way it is answered, and outside presses can close
    // it again.
    QVERIFY(guide);
    QVERIFY(!ChannelUsherHostTestAccess::keepsOpen(*m_host));
}

void TestChannelUsherHost::pageShowsOneGuideBesideTheAreaList()
{
    // The page opens the studio's own scenario store, which keeps the folder
    // of the home it first saw: the fixture's temporary home would leave it a
    // folder that vanishes with the fixture.
    m_page.reset();
    m_fixture.reset();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The setting lives in a singleton, so the old value is kept here and put back once the page
    // is gone.
    const bool newSurface = settings->isNewSurface();
    settings->setNewSurface(true);
    auto page = std::make_unique<MainHandleUI>();
    page->resize(1280, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    emit BridgeConnector::getInstance()->signalShowChannelUsherWidget("{scene-x}");
    QPointer<NewChannelUsherWidget> guide = MainHandleUITestAccess::channelUsher(*page)->guide();
    QVERIFY(guide && guide->isVisible());
    QCOMPARE(guide->parentWidget(), static_cast<QWidget *>(page.get()));
    QPoint anchor;
    auto *navigate = page->findChild<NavigateWidget *>();
    QVERIFY(navigate->contentAnchorPos(anchor));
    // The guide's top edge sits 4 px above the anchor: an anchor at (70, 60) gives (70, 56).
    QCOMPARE(guide->pos(), anchor - QPoint(0, 4));

    // Asked again: the same guide, with the ids it was made with.
    const QString channelId = guide->channelId();
    emit BridgeConnector::getInstance()->signalShowChannelUsherWidget("{scene-y}");
    QCOMPARE(MainHandleUITestAccess::channelUsher(*page)->guide(), guide.data());
    QCOMPARE(guide->sceneId(), QString("{scene-x}"));
    QCOMPARE(guide->channelId(), channelId);

    // A press elsewhere on the page closes it.
    const QPoint elsewhere(page->width() - 20, page->height() - 20);
    // Sent straight to the page, 20 px in from its bottom right corner; on a 1280 by 700 page that
    // is (1260, 680).
    QMouseEvent press(QEvent::MouseButtonPress, elsewhere, page->mapToGlobal(elsewhere), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guide.isNull());

    // So does a key on the page.
    emit BridgeConnector::getInstance()->signalShowChannelUsherWidget("{scene-x}");
    guide = MainHandleUITestAccess::channelUsher(*page)->guide();
    // The different channel id shows that a new guide was made for the same scene.
    QVERIFY(guide && guide->channelId() != channelId);
    page->hidePopupsOnKeyPress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guide.isNull());

    page.reset();
    settings->setNewSurface(newSurface);
}

OCUVI_TEST_CLASS(TestChannelUsherHost)
#include "tst_channelusherhost.moc"
