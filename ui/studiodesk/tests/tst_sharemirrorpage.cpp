// The share window's screen-mirroring page once its tab row, page and
// network thread are made: entering it and going back, the companion kind
// refused while any area holds a companion-app mirror, the address replies
// of each kind shown, the start reported with the window's ids, and the
// receivers released on destruction unless an area uses them. The AirPlay
// receiver program is missing here, so its start fails.
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "feedbackTipWidget.h"
#include "studiodesk/channelmanager/desktopOrAppSourceItemWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"

#include "MirrorTestParts.h"
#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The first pair is given to the window under test as its own scene and area; the second stands
// for an area elsewhere. cleanup() empties the mirror records of exactly these two pairs, so a
// test that records a mirror under other ids would leave it behind for the next test.
const QString kShareScene = QStringLiteral("{share-scene}");
const QString kShareArea = QStringLiteral("{share-area}");
const QString kOtherShareScene = QStringLiteral("{other-scene}");
const QString kOtherShareArea = QStringLiteral("{other-area}");
// companionKind() looks for this text after a click on the companion kind, so it has to follow the
// wording of the tip.
const QString kRefusedTip = QStringLiteral("Casting failed. There's already 1 device casting");

} // namespace

using namespace MirrorTestParts;

// A test gets its window from openWindow(), presses buttons found by object name and reads the
// outcome from labels, stacked pages and signal spies. Mirror records, receivers and the tip are
// shared by the whole process, so cleanup() must reset them or one test's state would decide the
// next one's result.
class TestShareMirrorPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void enteringAndLeaving();
    void companionKind_data();
    void companionKind();
    void addressReplies_data();
    void addressReplies();
    void startReportsTheWindowsIds();
    void destructionReleasesUnusedReceivers_data();
    void destructionReleasesUnusedReceivers();

private:
    // With enter true the mirror tab has been clicked before the window is returned. Spies a
    // caller attaches afterwards therefore do not count the address request of that first entry.
    shareDesktopOrAppWidget *openWindow(bool enter = true);
    // A timeout in here leaves this helper alone; the calling test goes on to its own checks.
    void showCompanion(shareDesktopOrAppWidget *window);

    // Turns null when the window is deleted, so a test may delete the window itself and the delete
    // in cleanup() then does nothing.
    QPointer<shareDesktopOrAppWidget> m_window;
};

void TestShareMirrorPage::initTestCase()
{
    // The start signal carries this enum; the spy can record it, and value<>() read it back, once
    // the type is registered.
    qRegisterMetaType<mirrorDataManager::mirrorType>();
    // The environment is set before the first test function runs, and so before any window or
    // receiver exists that could read it.
    qputenv("OCUVI_CASTRELAY_PROGRAM", "/nonexistent/CastRelay");
    qputenv("OCUVI_AIRPLAY_SHM_PREFIX",
            TestSuite::sharedMemoryPrefix("ocuvi_sharemirror_"));
    qputenv("OCUVI_MIRROR_LISTEN", "127.0.0.1");
}

void TestShareMirrorPage::cleanup()
{
    // The window goes first, while the records and receivers its destructor deals with are still
    // in place.
    delete m_window.data();
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    for (const auto &ids : {qMakePair(kShareScene, kShareArea), qMakePair(kOtherShareScene, kOtherShareArea)}) {
        // A loop and not a single removal, so that a pair recorded more than once also ends up
        // empty.
        while (mirrors->hasAndroidMirrorChannel(ids.first, ids.second))
            mirrors->removeAndroidMirrorChannel(ids.first, ids.second);
        while (mirrors->hasAirPlayMirrorChannel(ids.first, ids.second))
            mirrors->removeAirPlayMirrorChannel(ids.first, ids.second);
    }
    // Needed although the window is gone: its destruction keeps the AirPlay receiver when an area
    // holds such a mirror, as the last test shows.
    CMirrorApple::releaseServer();
    CMirrorAndroid::releaseServer();
    // A tip left standing could satisfy the next test's tipShows().
    feedbackTipWidget::hideText();
}

// Two monitors and no windows, so the tiles are the test's own.
shareDesktopOrAppWidget *TestShareMirrorPage::openWindow(bool enter)
{
    // No parent is given, so the test owns the window and cleanup() deletes it. The two names A
    // and B are what gives the two tiles counted in enteringAndLeaving().
    m_window = new shareDesktopOrAppWidget(
        kShareScene, kShareArea, shareDesktopOrAppWidget::buildShareEntries({QStringLiteral("A"), QStringLiteral("B")}, {}),
        nullptr);
    m_window->initTabBar(m_window);
    m_window->initMirrorPage();
    m_window->initNetworkThread();
    m_window->show();
    // Just a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns a pointer.
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning() << "the share window was not exposed";
    if (enter)
        part<QPushButton>(m_window, "mirrorTab")->click();
    return m_window;
}

void TestShareMirrorPage::showCompanion(shareDesktopOrAppWidget *window)
{
    part<QPushButton>(window, "companionKind")->click();
    // In addressReplies() page 0 goes with an address and page 1 with an empty reply, so leaving
    // page 2 means an answer has come. Without this wait the answer to the click's own request
    // could arrive later and overwrite the one a test sends.
    QTRY_VERIFY_WITH_TIMEOUT(part<QStackedWidget>(window, "qrStack")->currentIndex() != 2,
                             TestSuite::guardMs(20000));
}

void TestShareMirrorPage::enteringAndLeaving()
{
    // Not entered yet, so the label can be read while its "%1" is still unfilled; after the click
    // the same quotes hold the receiver's name.
    shareDesktopOrAppWidget *window = openWindow(false);
    auto *step = part<QLabel>(window, "airplayStepLabel");
    QVERIFY(step->text().contains(QLatin1String("\"%1\"")));
    QCOMPARE(window->tiles().size(), 2);
    // Both spies are attached before the first click, so entering must count exactly one request
    // of each kind.
    QSignalSpy address(window, &shareDesktopOrAppWidget::sig_getLocalIP);
    QSignalSpy name(window, &shareDesktopOrAppWidget::sig_getWifiName);
    auto *mirrorTab = part<QPushButton>(window, "mirrorTab");
    auto *desktopTab = part<QPushButton>(window, "desktopOrAppTab");

    mirrorTab->click();
    QVERIFY(part<QWidget>(window, "mirrorPage")->isVisible());
    QVERIFY(window->tiles().isEmpty());
    QVERIFY(!desktopTab->isChecked());
    QCOMPARE(address.count(), 1);
    QCOMPARE(name.count(), 1);
    QVERIFY(!CMirrorApple::displayName().isEmpty());
    QVERIFY(step->text().contains(QLatin1Char('"') + CMirrorApple::displayName() + QLatin1Char('"')));
    // The network worker answers on the kind shown.
    QTRY_VERIFY_WITH_TIMEOUT(part<QLabel>(window, "airplayWifiLabel")->text().size() > QStringLiteral("Wi-Fi: ").size(),
                             TestSuite::guardMs(20000));

    // Pressed again while shown: nothing changes.
    mirrorTab->click();
    // A second press must not toggle the tab off, nor ask for the address again.
    QVERIFY(mirrorTab->isChecked());
    QCOMPARE(address.count(), 1);

    desktopTab->click();
    QVERIFY(!part<QWidget>(window, "mirrorPage")->isVisible());
    QCOMPARE(window->tiles().size(), 2);
    QVERIFY(window->tiles().first()->isVisible());
    mirrorTab->click();
    QVERIFY(window->tiles().isEmpty());
    // Coming back to the page asks afresh, so the count goes from 1 to 2.
    QCOMPARE(address.count(), 2);
}

// Refused while this or any other area holds a companion-app mirror.
void TestShareMirrorPage::companionKind_data()
{
    QTest::addColumn<QString>("heldScene");
    QTest::addColumn<QString>("heldArea");
    QTest::newRow("none held") << QString() << QString();
    QTest::newRow("held by this area") << kShareScene << kShareArea;
    QTest::newRow("held by another scene's area") << kOtherShareScene << kOtherShareArea;
}

void TestShareMirrorPage::companionKind()
{
    QFETCH(QString, heldScene);
    QFETCH(QString, heldArea);
    // Recorded before the window opens, so the mirror is already held when the companion button is
    // pressed.
    if (!heldScene.isEmpty())
        mirrorDataManager::getInstance()->addAndroidMirrorChannel(heldScene, heldArea);
    shareDesktopOrAppWidget *window = openWindow();
    auto *airplay = part<QPushButton>(window, "airplayKind");
    auto *companion = part<QPushButton>(window, "companionKind");
    auto *kinds = part<QStackedWidget>(window, "mirrorKindStack");
    QSignalSpy address(window, &shareDesktopOrAppWidget::sig_getLocalIP);
    companion->click();
    // An empty scene means no mirror is held; all the checks below follow from this one value. A
    // refusal leaves AirPlay checked on page 0, makes no companion receiver and asks for no
    // address.
    const bool allowed = heldScene.isEmpty();
    QCOMPARE(tipShows(kRefusedTip), !allowed);
    QCOMPARE(airplay->isChecked(), !allowed);
    QCOMPARE(companion->isChecked(), allowed);
    QCOMPARE(kinds->currentIndex(), allowed ? 1 : 0);
    QCOMPARE(CMirrorAndroid::receiver() != nullptr, allowed);
    QCOMPARE(address.count(), allowed ? 1 : 0);
    if (!allowed)
        return;
    // Chosen again while shown: only the buttons.
    companion->click();
    // A change of kind asks once and a repeated choice asks nothing: the count stays 1 here,
    // becomes 2 on the way back to AirPlay, and stays 2 when AirPlay is pressed again.
    QCOMPARE(address.count(), 1);
    airplay->click();
    QCOMPARE(kinds->currentIndex(), 0);
    QCOMPARE(address.count(), 2);
    airplay->click();
    QCOMPARE(address.count(), 2);
}

// A reply goes to the kind shown when it arrives.
void TestShareMirrorPage::addressReplies_data()
{
    QTest::addColumn<bool>("companion");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("errorTip");
    QTest::addColumn<int>("qrPage");   // -1: not looked at
    QTest::newRow("AirPlay, empty") << false << QString() << true << -1;
    QTest::newRow("AirPlay, an address") << false << QStringLiteral("192.0.2.7") << false << -1;
    QTest::newRow("companion, empty") << true << QString() << true << 1;
    QTest::newRow("companion, an address") << true << QStringLiteral("192.0.2.7") << false << 0;
}

void TestShareMirrorPage::addressReplies()
{
    QFETCH(bool, companion);
    QFETCH(QString, address);
    QFETCH(bool, errorTip);
    QFETCH(int, qrPage);
    shareDesktopOrAppWidget *window = openWindow();
    if (companion)
        showCompanion(window);
    auto *ipLabel = part<QLabel>(window, "companionIpLabel");
    const QString ipBefore = ipLabel->text();
    // The worker's own reply may already have raised this tip, so it is cleared before the test's
    // reply is sent.
    feedbackTipWidget::hideText();
    // The window lives in the test's thread, so the slot runs within this call and its effects can
    // be checked at once.
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, address)));
    QCOMPARE(tipShows(serverError()), errorTip);
    // For the companion kind an empty reply leaves the bare "IP: "; a reply that arrives on the
    // AirPlay kind must not touch this label.
    QCOMPARE(ipLabel->text(), companion ? QStringLiteral("IP: ") + address : ipBefore);
    if (qrPage >= 0)
        QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), qrPage);
    // Just the "companion, empty" row goes on from here.
    if (!companion || !address.isEmpty())
        return;
    // A refresh with the network still down keeps the failure page and tips again.
    feedbackTipWidget::hideText();
    QSignalSpy asked(window, &shareDesktopOrAppWidget::sig_getLocalIP);
    part<QPushButton>(window, "refreshLink")->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), 1);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QString())));
    QVERIFY(tipShows(serverError()));
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), 1);
}

void TestShareMirrorPage::startReportsTheWindowsIds()
{
    shareDesktopOrAppWidget *window = openWindow();
    QSignalSpy started(window, &shareDesktopOrAppWidget::signal_StartMirror);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_LumetraMirrorStart"));
    QVERIFY(QMetaObject::invokeMethod(window, "slot_AirplayMirrorStart"));
    // The slots were called in this order, so entry 0 is the Lumetra start and entry 1 the AirPlay
    // one.
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(0).at(0).toString(), kShareScene);
    QCOMPARE(started.at(0).at(1).toString(), kShareArea);
    QCOMPARE(started.at(0).at(2).value<mirrorDataManager::mirrorType>(), mirrorDataManager::MirrorTypeLumetra);
    QCOMPARE(started.at(1).at(2).value<mirrorDataManager::mirrorType>(), mirrorDataManager::MirrorTypeAirPlay);
    QVERIFY(window->isVisible());
}

void TestShareMirrorPage::destructionReleasesUnusedReceivers_data()
{
    QTest::addColumn<bool>("areaHoldsAirPlay");
    QTest::newRow("no area holds a mirror") << false;
    QTest::newRow("an area holds an AirPlay mirror") << true;
}

void TestShareMirrorPage::destructionReleasesUnusedReceivers()
{
    QFETCH(bool, areaHoldsAirPlay);
    // Held under the other area's ids, so the window's destructor has to look beyond its own area.
    if (areaHoldsAirPlay)
        mirrorDataManager::getInstance()->addAirPlayMirrorChannel(kOtherShareScene, kOtherShareArea);
    shareDesktopOrAppWidget *window = openWindow();
    showCompanion(window);
    // Kept before the delete, to tell a receiver that stayed from one that was released.
    const QString receiverName = CMirrorApple::displayName();
    QVERIFY(!receiverName.isEmpty());
    QVERIFY(CMirrorAndroid::receiver());
    delete window;
    QCOMPARE(CMirrorApple::displayName(), areaHoldsAirPlay ? receiverName : QString());
    // Released in both rows, since neither records a companion-app mirror.
    QVERIFY(!CMirrorAndroid::receiver());
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());
}

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included here,
// after the class.
OCUVI_TEST_CLASS(TestShareMirrorPage)
#include "tst_sharemirrorpage.moc"
