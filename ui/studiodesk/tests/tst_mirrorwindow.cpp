// The phone-mirroring window: the companion-app page admitted only while no
// area holds a companion-app mirror, the failure pages and tips of each kind
// with their try-again, the start reported with the window's ids, closing on
// a press outside, and the receivers released on closing unless an area uses
// them. The AirPlay receiver program is missing here, so its start fails.
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "feedbackTipWidget.h"
#include "platform/LocalAddress.h"
#include "studiodesk/share/AirPlaySetWidget.h"

#include "MessageCapture.h"
#include "MirrorTestParts.h"
#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// Ids of an area other than the window's own "{scene}" and "{area}", used to make the registry
// report a mirror in use elsewhere.
const QString kMirrorScene = QStringLiteral("{mirror-scene}");
const QString kMirrorArea = QStringLiteral("{mirror-area}");

// The window closes on a press wherever the pointer is outside it: the
// pointer goes where the press is.
bool pressWithPointer(QWidget *widget, const QPoint &pos)
{
    // The simulated click does not move the real pointer, so it is moved first, in global
    // coordinates; the click itself takes the widget's own.
    const QPoint global = widget->mapToGlobal(pos);
    QCursor::setPos(global);
    // The move may take effect only after events are processed. If the pointer never arrives, no
    // press is sent and the caller's QVERIFY fails.
    if (!QTest::qWaitFor([&global] { return QCursor::pos() == global; }, TestSuite::guardMs(5000)))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    return true;
}

bool clickButton(QPushButton *button)
{
    return pressWithPointer(button, button->rect().center());
}

} // namespace

using namespace MirrorTestParts;

class TestMirrorWindow : public QObject
{
    Q_OBJECT

private slots:
    // The settings are made once, before the first window opens, so that the receivers started
    // later find them in the environment.
    void initTestCase();
    void init();
    void cleanup();

    void companionTabRefusedWhileAnAreaHoldsOne();
    void emptyAddressOnEachPage();
    void tryAgainPerKind();
    void startReportsTheWindowsIds();
    void pressOutsideCloses();
    void closingReleasesUnusedReceivers();
    void closingStopsListeningForAnAreasPhone();

private:
    AirPlaySetWidget *openWindow();
    void admitCompanionPage(AirPlaySetWidget *window);

    // Both the parent of the window and the place outside it that pressOutsideCloses() presses.
    std::unique_ptr<QWidget> m_host;
    // Turns null when the window is destroyed, which is how the tests see that closing also
    // deleted it.
    QPointer<AirPlaySetWidget> m_window;
};

void TestMirrorWindow::initTestCase()
{
    // Lets QSignalSpy record the mirror kind carried by signal_StartMirror, which
    // startReportsTheWindowsIds() reads back.
    qRegisterMetaType<mirrorDataManager::mirrorType>();
    qputenv("OCUVI_CASTRELAY_PROGRAM", "/nonexistent/CastRelay");
    qputenv("OCUVI_AIRPLAY_SHM_PREFIX", TestSuite::sharedMemoryPrefix("ocuvi_mirrorwindow_"));
    // Listening on loopback is enough for the connection attempts in
    // closingStopsListeningForAnAreasPhone().
    qputenv("OCUVI_MIRROR_LISTEN", "127.0.0.1");
}

void TestMirrorWindow::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->setGeometry(900, 600, 300, 200);
    m_host->show();
}

// The window goes first, then its host, the registry entries and at last the receivers, so no
// window is left using a receiver when it is released.
void TestMirrorWindow::cleanup()
{
    // Does nothing when the test already closed the window, since the pointer is null by then.
    delete m_window.data();
    m_host.reset();
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    while (mirrors->hasAndroidMirrorChannel(kMirrorScene, kMirrorArea))
        mirrors->removeAndroidMirrorChannel(kMirrorScene, kMirrorArea);
    while (mirrors->hasAirPlayMirrorChannel(kMirrorScene, kMirrorArea))
        mirrors->removeAirPlayMirrorChannel(kMirrorScene, kMirrorArea);
    CMirrorApple::releaseServer();
    CMirrorAndroid::releaseServer();
    // The tip is one shared widget, so a tip left showing would satisfy the next test's
    // tipShows().
    feedbackTipWidget::hideText();
}

// A window that is not exposed in time only gives a warning here; tests that depend on exposure
// check it again themselves.
AirPlaySetWidget *TestMirrorWindow::openWindow()
{
    m_window = new AirPlaySetWidget(QStringLiteral("{scene}"), QStringLiteral("{area}"), m_host.get());
    m_window->move(40, 40);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning() << "the mirroring window was not exposed";
    return m_window;
}

// The first address answer on the page replaces the waiting picture.
void TestMirrorWindow::admitCompanionPage(AirPlaySetWidget *window)
{
    // A failed check in this helper returns from the helper only, and the calling test carries on.
    // Page 2 of qrStack is the waiting picture, 0 the page for an address, 1 the one for an empty
    // answer.
    QVERIFY(clickButton(part<QPushButton>(window, "companionTab")));
    QTRY_VERIFY_WITH_TIMEOUT(part<QStackedWidget>(window, "qrStack")->currentIndex() != 2,
                             TestSuite::guardMs(20000));
}

void TestMirrorWindow::companionTabRefusedWhileAnAreaHoldsOne()
{
    // Stands in for another area's phone, so the window finds the one companion mirror already
    // taken.
    mirrorDataManager::getInstance()->addAndroidMirrorChannel(kMirrorScene, kMirrorArea);
    AirPlaySetWidget *window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *airplayTab = part<QPushButton>(window, "airplayTab");
    auto *companionTab = part<QPushButton>(window, "companionTab");
    auto *pages = window->findChild<QStackedLayout *>(QStringLiteral("pageLayout"));
    // The click itself goes through, but the refusal must leave the AirPlay tab checked, page 0
    // showing and no receiver created.
    QVERIFY(clickButton(companionTab));
    QVERIFY(tipShows("Casting failed. There's already 1 device casting"));
    QVERIFY(airplayTab->isChecked());
    QVERIFY(!companionTab->isChecked());
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(!CMirrorAndroid::receiver());
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    // The tip is centred across the window, 56 below its top. With the window 400 wide at x 40 and
    // a tip 200 wide, its left edge is 40 - 100 + 200 = 140.
    QCOMPARE(tip->pos(), QPoint(topLeft.x() - tip->width() / 2 + window->width() / 2, topLeft.y() + 56));

    // Freeing the pair lets the same open window admit the page, so the registry is asked at each
    // click and not once on opening.
    mirrorDataManager::getInstance()->removeAndroidMirrorChannel(kMirrorScene, kMirrorArea);
    admitCompanionPage(window);
    QVERIFY(companionTab->isChecked());
    QVERIFY(!airplayTab->isChecked());
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(CMirrorAndroid::receiver());
    // The result depends on the machine: without an IPv4 address the failure page shows and the
    // label reads just "IP: ".
    const bool online = !LocalAddress::firstIPv4().isEmpty();
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), online ? 0 : 1);
    QCOMPARE(part<QLabel>(window, "companionIpLabel")->text(), "IP: " + LocalAddress::firstIPv4());
}

void TestMirrorWindow::emptyAddressOnEachPage()
{
    AirPlaySetWidget *window = openWindow();
    // Calls the slot by name through the meta-object. Window and test share a thread, so it has
    // finished when the call returns and the checks can follow directly.
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QString())));
    QVERIFY(tipShows(serverError()));
    // Hidden so that the next tipShows() can only be met by a new tip.
    feedbackTipWidget::hideText();

    admitCompanionPage(window);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QString())));
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), 1);
    QCOMPARE(part<QLabel>(window, "companionIpLabel")->text(), QString("IP: "));
    QVERIFY(tipShows(serverError()));
    // A later address must undo the failure, taking the stack from page 1 back to page 0.
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QStringLiteral("192.0.2.7"))));
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), 0);
    QCOMPARE(part<QLabel>(window, "companionIpLabel")->text(), QString("IP: 192.0.2.7"));
}

// Try again restarts the receiver of the kind that failed last; only the
// companion app's asks for the address again, whose next non-empty answer
// hides the tip. The AirPlay receiver's start hides it too.
void TestMirrorWindow::tryAgainPerKind()
{
    AirPlaySetWidget *window = openWindow();
    QSignalSpy addressAsked(window, &AirPlaySetWidget::sig_getLocalIP);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QString())));
    QVERIFY(tipShows(serverError()));
    // Drops the requests counted so far, so that only those caused by the try-again remain.
    addressAsked.clear();
    // The empty answer came while the AirPlay page was showing, so this try-again belongs to
    // AirPlay and asks for no address.
    emit feedbackTipWidget::getInstance()->sig_tryAgainClicked();
    QCOMPARE(addressAsked.count(), 0);
    // Called by hand because the receiver program is missing and can never report a start itself.
    QVERIFY(QMetaObject::invokeMethod(window, "slot_onServerStarted"));
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());

    admitCompanionPage(window);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QString())));
    QVERIFY(tipShows(serverError()));
    auto *ipLabel = part<QLabel>(window, "companionIpLabel");
    addressAsked.clear();
    // The last failure now came on the companion page, so the same signal must ask for the address
    // exactly once.
    emit feedbackTipWidget::getInstance()->sig_tryAgainClicked();
    QCOMPARE(addressAsked.count(), 1);
    QVERIFY(QMetaObject::invokeMethod(window, "slot_getIP", Q_ARG(QString, QStringLiteral("192.0.2.9"))));
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());
    QCOMPARE(part<QStackedWidget>(window, "qrStack")->currentIndex(), 0);
    // The worker's own answer to the try-again follows.
    QTRY_COMPARE_WITH_TIMEOUT(ipLabel->text(), "IP: " + LocalAddress::firstIPv4(), TestSuite::guardMs(20000));
}

void TestMirrorWindow::startReportsTheWindowsIds()
{
    AirPlaySetWidget *window = openWindow();
    QSignalSpy started(window, &AirPlaySetWidget::signal_StartMirror);
    // The companion start is sent first, so it is entry 0 of the spy and the AirPlay start entry
    // 1.
    QVERIFY(QMetaObject::invokeMethod(window, "slot_LumetraMirrorStart"));
    QVERIFY(QMetaObject::invokeMethod(window, "slot_AirplayMirrorStart"));
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(0).at(0).toString(), QString("{scene}"));
    QCOMPARE(started.at(0).at(1).toString(), QString("{area}"));
    QCOMPARE(started.at(0).at(2).value<mirrorDataManager::mirrorType>(), mirrorDataManager::MirrorTypeLumetra);
    QCOMPARE(started.at(1).at(2).value<mirrorDataManager::mirrorType>(), mirrorDataManager::MirrorTypeAirPlay);
    // A reported start does not close the window by itself.
    QVERIFY(window->isVisible());
}

void TestMirrorWindow::pressOutsideCloses()
{
    AirPlaySetWidget *window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *wifiLabel = part<QLabel>(window, "airplayWifiLabel");
    // The press lands on a child widget but still lies within the window's area, so it must not
    // count as outside.
    QVERIFY(pressWithPointer(wifiLabel, QPoint(2, 2)));
    QVERIFY(pressWithPointer(window, QPoint(window->width() - 2, window->height() - 2)));
    // A wrongly closed window might still await its deferred deletion; carrying that out now makes
    // the check below meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window);

    // The middle of the 300 by 200 host, which lies outside the window though it is its parent.
    QVERIFY(pressWithPointer(m_host.get(), QPoint(150, 100)));
    QTRY_VERIFY(!m_window);
}

void TestMirrorWindow::closingReleasesUnusedReceivers()
{
    AirPlaySetWidget *window = openWindow();
    admitCompanionPage(window);
    // A non-empty display name is the sign that the AirPlay source exists; it reads empty again
    // once that is released.
    QVERIFY(!CMirrorApple::displayName().isEmpty());
    QVERIFY(CMirrorAndroid::receiver());
    window->close();
    QTRY_VERIFY(!m_window);
    QVERIFY(CMirrorApple::displayName().isEmpty());
    QVERIFY(!CMirrorAndroid::receiver());
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());

    // A second show keeps the one source; an area's AirPlay mirror keeps its receiver.
    mirrorDataManager::getInstance()->addAirPlayMirrorChannel(kMirrorScene, kMirrorArea);
    window = openWindow();
    // Kept for comparison: neither hiding and showing nor closing may change it while an area
    // holds an AirPlay mirror.
    const QString receiverName = CMirrorApple::displayName();
    window->hide();
    window->show();
    QCOMPARE(CMirrorApple::displayName(), receiverName);
    window->close();
    QTRY_VERIFY(!m_window);
    QCOMPARE(CMirrorApple::displayName(), receiverName);
}

// A phone began casting into an area while the window was open: closing the
// window keeps the receiver for it but closes its port to anyone else.
void TestMirrorWindow::closingStopsListeningForAnAreasPhone()
{
    // Set up before the window opens, so that the logged page address with its key is captured.
    MessageCapture log;
    AirPlaySetWidget *window = openWindow();
    admitCompanionPage(window);
    QTRY_VERIFY(log.joined().contains(QLatin1String("index.html?key=")));
    const QString key = QRegularExpression(QStringLiteral("index\\.html\\?key=([A-Za-z0-9_=-]{12})"))
                            .match(log.joined())
                            .captured(1);
    // Twelve base64 characters carry 72 bits, or 9 bytes; one of them being padding leaves the 8
    // bytes expected below.
    const QByteArray bytes = QByteArray::fromBase64(key.toLatin1(), QByteArray::Base64UrlEncoding);
    QCOMPARE(bytes.size(), 8);
    // Bytes 4 and 5 hold the port, high byte first: 0x1F and 0x90 give 0x1F90, which is 8080.
    const quint16 port = quint16(uchar(bytes.at(4)) << 8 | uchar(bytes.at(5)));
    // Each call tries a fresh socket that is closed on return, so no earlier connection can affect
    // the result.
    const auto connects = [port] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(TestSuite::guardMs(5000));
    };
    // Proves the port was open before closing; without this the refusal at the end would mean
    // nothing.
    QVERIFY(connects());
    // Added before close(), since the window decides on closing whether an area still needs the
    // receiver.
    mirrorDataManager::getInstance()->addAndroidMirrorChannel(kMirrorScene, kMirrorArea);
    window->close();
    QTRY_VERIFY(!m_window);
    QVERIFY(CMirrorAndroid::receiver());
    // Retried until an attempt fails, as the port need not be closed at the moment the window is
    // gone.
    QTRY_VERIFY_WITH_TIMEOUT(!connects(), TestSuite::guardMs(10000));
}

OCUVI_TEST_CLASS(TestMirrorWindow)
#include "tst_mirrorwindow.moc"
