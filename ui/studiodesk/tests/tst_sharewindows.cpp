// Shareable windows and their watcher, the share window and the local camera
// list: the window rule over another program's windows (with and without a
// window manager), bringing a window to the front, the watcher's reports, the
// share window's entries, fillers, selection, Share and audio check box, and
// the camera pop-up's rows, placement and existence test.
#include "MoreOperationWindowTestAccess.h"
#include "SingleOperationWidgetTestAccess.h"
#include "AnnouncedCameras.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MoreOperationWindow.h"
#include "SettingsDataManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CTrans.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/desktopOrAppSourceItemWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/share/shareSourceDataManager.h"
#include "vyocommonlib/widgets/customWrapTextToolTip.h"

#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"
#include "XWindowHelper.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <unistd.h>

// Checks window sharing and the camera pop-up on a live X display, with helper programs opening
// real windows in processes of their own. Handles listed from that display go to the shareability
// rule, to a watcher that compares one listing with the next, and to the share window, which turns
// them into entries and tiles. The camera tests announce synthetic devices instead and read back
// the rows of the pop-up. Recorder, settings, shared-window and camera managers are process-wide
// singletons, so what one test sets there reaches the next unless it is put back; the cleanup
// slots and the closing lines of several tests do that.
Q_DECLARE_METATYPE(XWindowHelper::Window)

// The windows the share window lists, and its audio tip made on first hover.
class ShareWindowTestAccess
{
public:
    // Hands out the window's own list, not a copy. Iterators taken from it last only until the
    // list changes, so a test that waits for new entries has to read it again.
    static const QList<shareScreenInfo> &shareEntries(const shareDesktopOrAppWidget &share) { return share.m_listShareInfo; }
    // Null before the first hover and null again after the tip has deleted itself, so callers test
    // the pointer before using it.
    static customWrapTextToolTip *audioToolTip(const shareDesktopOrAppWidget &share) { return share.m_pAudioToolTip; }
};

namespace {

// Takes in the windows of every program on the display, not just those a test opened, in
// front-to-back order. Tests therefore search or filter the result instead of comparing it whole.
std::vector<quint64> shareableNow()
{
    std::vector<quint64> windows;
    listShareableWindows(&windows);
    return windows;
}

// Puts each handle in as both key and value, the shape a watcher cycle takes. The map sorts by
// handle, so the stacking order of the listing is lost here.
std::map<quint64, quint64> listingMap()
{
    std::map<quint64, quint64> map;
    for (quint64 window : shareableNow())
        map.emplace(window, window);
    return map;
}

// Makes a fresh listing on each call, so the answer reflects the display at that moment.
bool listed(quint64 window)
{
    const std::vector<quint64> windows = shareableNow();
    return std::find(windows.cbegin(), windows.cend(), window) != windows.cend();
}

// Takes the first argument of each recorded emission, in order. Repeats are kept on purpose: some
// tests expect the same handle twice.
QList<quint64> reported(const QSignalSpy &spy)
{
    QList<quint64> handles;
    for (const QList<QVariant> &call : spy)
        handles.append(call.at(0).value<quint64>());
    return handles;
}

// Linux gives each thread of the process a directory here, so the number of entries is the number
// of live threads, including those started by Qt or other libraries.
int threadsOfProcess()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Leaves the other window properties at their defaults. The name is the helper's own key for later
// close, unmap, map or iconify calls, while the title is what the listing sees; the returned
// handle is 0 when nothing was opened.
quint64 openTitled(XWindowHelper &helper, const QString &name, const QString &title)
{
    XWindowHelper::Window window;
    window.title = title;
    return helper.open(name, window);
}

// A watcher of the test's own, its cycle callable directly.
class OwnWatcher : public shareSourceDataManager
{
public:
    // A direct call on the test's own thread: the test decides when a cycle runs and which listing
    // it sees, without starting the watching thread.
    void cycle(const std::map<quint64, quint64> &listing) { slot_loopGetAppSourceInfo(listing); }
};

// Shared windows have their process checked in every watcher cycle, so a handle left by one test
// would add exit reports to the next one's counts.
void clearSharedWindows()
{
    for (quint64 handle : shareAppHWndManager::getInstance()->getSharedWindows())
        shareAppHWndManager::getInstance()->removeSharedWindow(handle);
}

} // namespace

class TestShareableWindows : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void frontToBack_data();
    void frontToBack();
    void vanishedWindowSkipped();
    void nullVectorCollectsNothing();
    void foregroundWithoutWindowManager();
    void foregroundThroughWindowManager();
};

// Each row departs from an acceptable window, titled "Editor", in as little as possible, so a
// failure names the property at fault. Where the variable is not rebuilt with titled(), the row
// deliberately carries over the setting of the row before it.
void TestShareableWindows::rule_data()
{
    QTest::addColumn<XWindowHelper::Window>("window");
    QTest::addColumn<bool>("shareable");

    auto titled = [](const QString &title) {
        XWindowHelper::Window window;
        window.title = title;
        window.size = QSize(120, 80);
        return window;
    };
    XWindowHelper::Window window = titled(QStringLiteral("Editor"));
    QTest::newRow("plain") << window << true;
    window.mapped = false;
    QTest::newRow("unmapped") << window << false;
    // Still unmapped from the row above. A minimised window is unmapped too under X, so the iconic
    // state is what separates it from a hidden one and keeps it in the list.
    window.iconic = true;
    QTest::newRow("iconic stays listed") << window << true;
    // The row is named after the window type, so the type under test shows in the output.
    for (const char *type : {"utility", "dock", "notification"}) {
        window = titled(QStringLiteral("Editor"));
        window.type = QLatin1String(type);
        QTest::newRow(type) << window << false;
    }
    for (const char *type : {"normal", "dialog"}) {
        window = titled(QStringLiteral("Editor"));
        window.type = QLatin1String(type);
        QTest::newRow(type) << window << true;
    }
    window = titled(QStringLiteral("Editor"));
    window.states = QStringList{QStringLiteral("skip_taskbar")};
    QTest::newRow("skip taskbar") << window << false;
    window = titled(QStringLiteral("Editor"));
    // Override-redirect windows bypass the window manager, as menus and tooltips do, so they do
    // not count as application windows.
    window.overrideRedirect = true;
    QTest::newRow("override redirect") << window << false;
    window = titled(QStringLiteral("Editor"));
    window.inputHint = 0;
    QTest::newRow("input false: a view-only window") << window << true;
    // The input hint stays 0 from the row above. Together the two rows show that refusing keyboard
    // input does not exclude a window, with or without the take-focus protocol.
    window.takeFocus = true;
    QTest::newRow("input false, takes focus") << window << true;
    QTest::newRow("empty title") << titled(QString()) << false;
    // The four prefix rows pin down the match: the title has to begin with exactly this text, in
    // this case. Nothing need follow it, and the same text further inside the title does no harm.
    QTest::newRow("prefix alone") << titled(QStringLiteral("Ocuvi-ScreenShare_")) << false;
    QTest::newRow("prefix at start") << titled(QStringLiteral("Ocuvi-ScreenShare_Recorder")) << false;
    QTest::newRow("prefix inside") << titled(QStringLiteral("Notes Ocuvi-ScreenShare_")) << true;
    QTest::newRow("prefix other case") << titled(QStringLiteral("ocuvi-screenshare_notes")) << true;
    window = titled(QStringLiteral("Editor"));
    window.desktop = 1;
    QTest::newRow("another desktop") << window << false;
    // The window manager hints use this all-ones 32-bit value for a window present on every
    // desktop, so it must not be compared as an ordinary desktop number.
    window.desktop = 0xFFFFFFFFLL;
    QTest::newRow("all desktops") << window << true;
    window = titled(QStringLiteral("Editor"));
    // The window belongs to the helper process but claims the test's process id, so the rule is
    // seen to go by the id the window declares.
    window.pid = ::getpid();
    QTest::newRow("studio's own process") << window << false;
    QTest::newRow("long title") << titled(QString(1500, QLatin1Char('t'))) << true;
}

// Opens the row's window from a separate program and compares the listing's verdict with the row's
// flag.
void TestShareableWindows::rule()
{
    QFETCH(XWindowHelper::Window, window);
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 id = helper.open(QStringLiteral("w"), window);
    QVERIFY(id != 0);
    QTEST(listed(id), "shareable");
    // Facts come back one per handle asked for, so front() is this window's. The title is checked
    // for refused windows as well, and cut at the maximum length because reading stops there.
    const X11Windows::Facts facts = X11Windows::shared().facts({id}).front();
    QCOMPARE(facts.title, window.title.left(X11Windows::MaxTitleLength));
}

// The stacking order has two possible sources, and the row chooses which one the listing has to
// use. Both must give the same result.
void TestShareableWindows::frontToBack_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("root's children") << false;
    QTest::newRow("window manager's stacking") << true;
}

void TestShareableWindows::frontToBack()
{
    QFETCH(bool, windowManager);
    XWindowHelper helper;
    QVERIFY(helper.start());
    if (windowManager)
        QVERIFY(helper.actAsWindowManager(true));
    // Checked before opening anything: if the wrong source were in use, the order could still come
    // out right and the row would prove nothing.
    QVERIFY(X11Windows::shared().hasWindowManager() == windowManager);
    std::vector<quint64> opened;
    // Each new window lands on top of the earlier ones, so opening them from back to front gives a
    // known stacking.
    for (const QString &name : {QStringLiteral("back"), QStringLiteral("middle"), QStringLiteral("front")}) {
        opened.push_back(openTitled(helper, name, name));
    }
    std::vector<quint64> ours;
    // Keeps the listing's order but drops windows of other programs, whose presence the test
    // cannot control.
    for (quint64 window : shareableNow()) {
        if (std::find(opened.cbegin(), opened.cend(), window) != opened.cend())
            ours.push_back(window);
    }
    // Opened as back, middle, front, the windows must be listed as front, middle, back, hence the
    // reversed iterators.
    QCOMPARE(ours, std::vector<quint64>(opened.rbegin(), opened.rend()));
    // Runs in both rows, and is harmless where the helper never took the role. The next check
    // makes sure no window manager stays behind for tests that expect none.
    QVERIFY(helper.actAsWindowManager(false));
    QVERIFY(!X11Windows::shared().hasWindowManager());
}

// A window gone between the listing and the reading of its properties is
// skipped; the windows around it are read as usual.
void TestShareableWindows::vanishedWindowSkipped()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 first = openTitled(helper, QStringLiteral("a"), QStringLiteral("First"));
    // Has the same title as the first window, so mixing up the two would not show in a title; the
    // test tells them apart by handle and by the exists flag.
    const quint64 gone = openTitled(helper, QStringLiteral("b"), QStringLiteral("First"));
    const quint64 last = openTitled(helper, QStringLiteral("c"), QStringLiteral("Last"));
    QVERIFY(helper.close(QStringLiteral("b")));
    // The answer keeps a slot for the vanished window, so facts[i] still belongs to the i-th
    // handle asked for.
    const std::vector<X11Windows::Facts> facts = X11Windows::shared().facts({first, gone, last});
    QVERIFY(facts[0].exists && facts[2].exists);
    QVERIFY(!facts[1].exists);
    QCOMPARE(facts[2].title, QStringLiteral("Last"));
    std::vector<quint64> windows;
    ShareableListing listing;
    // The call returns true for the vanished window too: true means the listing goes on, not that
    // the window was collected. The collected handles are compared separately below.
    for (std::size_t i = 0; i < 3; ++i)
        QVERIFY(enumShareableWindow(std::vector<quint64>{first, gone, last}[i], facts[i], listing, &windows));
    QCOMPARE(windows, (std::vector<quint64>{first, last}));
}

// With nowhere to put the handles, both the whole listing and the step for a single window still
// return true and must not write through the null pointer.
void TestShareableWindows::nullVectorCollectsNothing()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    QVERIFY(openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor")));
    QVERIFY(listShareableWindows(nullptr));
    // Facts made by hand for an existing, viewable, titled window, so the call is not turned away
    // for a missing window or an empty title before the null vector matters.
    X11Windows::Facts facts;
    facts.exists = facts.viewable = true;
    facts.title = QStringLiteral("Editor");
    QVERIFY(enumShareableWindow(42, facts, ShareableListing(), nullptr));
}

// With no window manager to ask, success is read from the X input focus, which has to end up on
// the window itself.
void TestShareableWindows::foregroundWithoutWindowManager()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 id = openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor"));
    const quint64 closed = openTitled(helper, QStringLiteral("closed"), QStringLiteral("Editor"));
    QVERIFY(helper.close(QStringLiteral("closed")));
    // Read after the second window is closed, since closing may itself move the focus. The two
    // refused calls below must then leave it where it was.
    const quint64 focusBefore = helper.inputFocus();
    QVERIFY(!bringWindowToForeground(0));
    QVERIFY(!bringWindowToForeground(closed));
    QCOMPARE(helper.inputFocus(), focusBefore);
    QVERIFY(bringWindowToForeground(id));
    QCOMPARE(helper.inputFocus(), id);
}

// Here the helper plays the window manager and records which window it was asked to activate, so
// success is read from that record instead of from the focus.
void TestShareableWindows::foregroundThroughWindowManager()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    QVERIFY(helper.actAsWindowManager(true));
    const quint64 id = openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor"));
    const quint64 closed = openTitled(helper, QStringLiteral("closed"), QStringLiteral("Editor"));
    QVERIFY(helper.close(QStringLiteral("closed")));
    QVERIFY(!bringWindowToForeground(0));
    QVERIFY(!bringWindowToForeground(closed));
    // Still zero, so neither the null handle nor the closed window led to a request: both are
    // refused before the window manager hears of them.
    QCOMPARE(helper.lastActivated(), quint64(0));
    QVERIFY(bringWindowToForeground(id));
    QCOMPARE(helper.lastActivated(), id);
    QVERIFY(helper.actAsWindowManager(false));
}

class TestShareWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cycleReportsHiddenAndClosed();
    void emptyListingReportsNothing();
    void endedProgramRepeatsWhileShared();
    void killedProgramReportedTwice();
    void threadReportsWithinACycle();
    void stopBeforeStartReturns();
    void windowIdsKeepDuplicates();
};

// Clearing before as well as after each test covers handles shared by other test classes in the
// same process.
void TestShareWatcher::init()
{
    clearSharedWindows();
}

// A failed check leaves a test function at once, skipping its own removal of the shared window;
// this slot runs all the same.
void TestShareWatcher::cleanup()
{
    clearSharedWindows();
}

// Hidden and closed windows are told apart; a minimised and an unchanged
// window report nothing; the hub hears both kinds.
void TestShareWatcher::cycleReportsHiddenAndClosed()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    std::map<QString, quint64> ids;
    for (const QString &name : {QStringLiteral("kept"), QStringLiteral("hidden"), QStringLiteral("closed"),
                                QStringLiteral("minimised")}) {
        ids[name] = openTitled(helper, name, name);
    }
    // The watcher has to exist before the windows change: its very first cycle is expected to
    // report the changes, with no earlier cycle to compare against.
    OwnWatcher watcher;
    QSignalSpy hidden(&watcher, &shareSourceDataManager::signal_appHide);
    QSignalSpy exited(&watcher, &shareSourceDataManager::signal_appExit);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy hubHidden(hub, &BridgeConnector::signalShareWindowSourceHide);
    // The hub announces a closed window through its thumbnail signal, while a hidden one has a
    // signal of its own. Listeners on the hub need both to learn of the two kinds.
    QSignalSpy hubExited(hub, &BridgeConnector::signalUpdateShareWindowSourceThumbnail);
    QVERIFY(helper.unmap(QStringLiteral("hidden")));
    QVERIFY(helper.close(QStringLiteral("closed")));
    QVERIFY(helper.iconify(QStringLiteral("minimised")));
    watcher.cycle(listingMap());
    QCOMPARE(reported(hidden), QList<quint64>{ids["hidden"]});
    QCOMPARE(reported(exited), QList<quint64>{ids["closed"]});
    QCOMPARE(hubHidden.count(), 1);
    QCOMPARE(hubExited.count(), 1);

    // Shown again: nothing.
    QVERIFY(helper.map(QStringLiteral("hidden")));
    watcher.cycle(listingMap());
    // The two are the one hidden and the one closed report of the first cycle; the second cycle
    // must add none, neither for the window shown again nor for the closed one a second time.
    QCOMPARE(hidden.count() + exited.count(), 2);
}

// An empty listing is not read as every window having closed. The closed window goes unreported in
// that cycle, and the real listing that follows does not report it late.
void TestShareWatcher::emptyListingReportsNothing()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor"));
    OwnWatcher watcher;
    QSignalSpy hidden(&watcher, &shareSourceDataManager::signal_appHide);
    QSignalSpy exited(&watcher, &shareSourceDataManager::signal_appExit);
    QVERIFY(helper.close(QStringLiteral("w")));
    watcher.cycle({});
    watcher.cycle(listingMap());
    QCOMPARE(hidden.count() + exited.count(), 0);
}

// Separates the process check from the comparison of listings: the window stays open throughout,
// but the process id it declares belongs to a program that has ended.
void TestShareWatcher::endedProgramRepeatsWhileShared()
{
    const qint64 ended = ProgramRunner::endedProcessId();
    QVERIFY(ended > 0);
    XWindowHelper helper;
    QVERIFY(helper.start());
    XWindowHelper::Window window;
    window.title = QStringLiteral("Orphan");
    window.pid = ended;
    const quint64 id = helper.open(QStringLiteral("w"), window);
    shareAppHWndManager::getInstance()->addSharedWindow(id);
    OwnWatcher watcher;
    QSignalSpy exited(&watcher, &shareSourceDataManager::signal_appExit);
    watcher.cycle(listingMap());
    watcher.cycle(listingMap());
    // One report per cycle, two cycles. The check repeats for as long as the handle is registered
    // as shared, so receivers must cope with hearing of the same window again.
    QCOMPARE(reported(exited), (QList<quint64>{id, id}));
    shareAppHWndManager::getInstance()->removeSharedWindow(id);
    watcher.cycle(listingMap());
    QCOMPARE(exited.count(), 2);
    // False although the window is still on the display: the test is about the process behind the
    // window, not the window itself.
    QVERIFY(watcher.checkAppIsExist(id) == false);
}

// The comparison and the process check both tell of a shared window whose
// program was killed.
void TestShareWatcher::killedProgramReportedTwice()
{
    // A second program keeps a window open so that the listing after the kill is not empty; an
    // empty listing reports nothing, and the comparison's half of the two reports would be
    // missing.
    XWindowHelper other;
    QVERIFY(other.start());
    QVERIFY(openTitled(other, QStringLiteral("kept"), QStringLiteral("Kept")));
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 id = openTitled(helper, QStringLiteral("w"), QStringLiteral("Shared app"));
    shareAppHWndManager::getInstance()->addSharedWindow(id);
    OwnWatcher watcher;
    QVERIFY(watcher.checkAppIsExist(id));
    QSignalSpy exited(&watcher, &shareSourceDataManager::signal_appExit);
    QCOMPARE(::kill(pid_t(helper.processId()), SIGKILL), 0);
    helper.quit();
    // The X server removes the windows once it notices the broken connection, which may be after
    // kill() has returned. A cycle run before that could still find the window listed.
    QTRY_VERIFY(!X11Windows::shared().isWindow(id));
    watcher.cycle(listingMap());
    QCOMPARE(reported(exited), (QList<quint64>{id, id}));
}

void TestShareWatcher::threadReportsWithinACycle()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    // Stays open so that the listing is not empty once the other window closes, as an empty one
    // produces no report.
    QVERIFY(openTitled(helper, QStringLiteral("kept"), QStringLiteral("Kept")));
    const quint64 id = openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor"));
    OwnWatcher watcher;
    QSignalSpy exited(&watcher, &shareSourceDataManager::signal_appExit);
    const int threadsBefore = threadsOfProcess();
    watcher.startWatching(50);
    const int threadsWatching = threadsOfProcess();
    // Exactly one thread, and it already exists when startWatching() returns. The second call
    // below must not start another.
    QCOMPARE(threadsWatching, threadsBefore + 1);
    // Other threads of the program (idle pool threads) may end meanwhile:
    // the count may fall, never grow.
    watcher.startWatching(50);
    QVERIFY(threadsOfProcess() <= threadsWatching);
    QVERIFY(helper.close(QStringLiteral("w")));
    // Looks for the handle instead of comparing the whole list, since other windows on the display
    // may close meanwhile or a report may repeat. The wait keeps the event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(reported(exited).contains(id), 10000);
    // Locals go in reverse order, the spy before the watcher, so watching ends first and no report
    // comes while the spy is being taken down.
    watcher.stopWatching();
}

void TestShareWatcher::stopBeforeStartReturns()
{
    const int threadsBefore = threadsOfProcess();
    {
        // The inner scope makes the destructor run before threads are counted, so it too has to
        // cope with a watcher that was never started.
        OwnWatcher watcher;
        watcher.stopWatching();
    }
    // Not an equality, because idle pool threads may end in between.
    QVERIFY(threadsOfProcess() <= threadsBefore);
}

// The ids are a plain sequence: adding 7, 9, 7 gives back 7, 9, 7, neither sorted nor merged. The
// handles need not belong to real windows.
void TestShareWatcher::windowIdsKeepDuplicates()
{
    OwnWatcher watcher;
    watcher.addWindowId(7);
    watcher.addWindowId(9);
    watcher.addWindowId(7);
    QCOMPARE(watcher.getWindowIds(), (std::vector<quint64>{7, 9, 7}));
}

class TestShareWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void entries();
    void fillers_data();
    void fillers();
    void selection();
    void sharePayload();
    void windowStartedWhileOpenJoins();
    void shareWithoutEntriesOnlyLogs();
    void audioCheckBoxFollowsRecording();
    void audioTipSurvivesItsDeletion();
    void deactivation_data();
    void deactivation();
};

// Both flags live in the recorder singleton and lock the audio check box. One test leaves
// recording switched on and relies on this slot to end it, which also works when a check fails
// midway.
void TestShareWindow::cleanup()
{
    recordVideoManager::getInstance()->setRecordingState(false);
    recordVideoManager::getInstance()->setIsInPushStreamingLogic(false);
}

void TestShareWindow::entries()
{
    // A single monitor keeps its screen name unchanged. Titles count from 1, so the first is
    // "Desktop1", and monitor entries carry type 7.
    const QList<shareScreenInfo> one = shareDesktopOrAppWidget::buildShareEntries({QStringLiteral("VGA-1")}, {});
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.at(0).name, QStringLiteral("VGA-1"));
    QCOMPARE(one.at(0).target.title, QStringLiteral("Desktop1"));
    QCOMPARE(one.at(0).type, 7);

    // With several monitors the zero-based index is appended to each screen name: "DP-1" becomes
    // "DP-10" and "HDMI-2" becomes "HDMI-21". The titles still count from 1, and windows follow
    // after the monitors.
    const QList<shareScreenInfo> two = shareDesktopOrAppWidget::buildShareEntries(
        {QStringLiteral("DP-1"), QStringLiteral("HDMI-2")}, {{0x4200007, QStringLiteral("Editor")}});
    QCOMPARE(two.size(), 3);
    QCOMPARE(two.at(0).name, QStringLiteral("DP-10"));
    QCOMPARE(two.at(1).name, QStringLiteral("HDMI-21"));
    QCOMPARE(two.at(1).target.title, QStringLiteral("Desktop2"));
    QCOMPARE(int(two.at(1).target.monitorIndex), 1);
    // Window entries carry type 8 and are identified by handle and title; their name stays empty
    // and their monitor index 0.
    QCOMPARE(two.at(2).type, 8);
    QVERIFY(two.at(2).name.isEmpty());
    QCOMPARE(two.at(2).target.hwnd, quint64(0x4200007));
    QCOMPARE(two.at(2).target.title, QStringLiteral("Editor"));
    QCOMPARE(int(two.at(2).target.monitorIndex), 0);
}

void TestShareWindow::fillers_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("columnFillers");   // first-row columns holding a 154 px filler
    QTest::addColumn<int>("rowFillerRow");           // -1: none
    QTest::addColumn<int>("rowFillerHeight");
    // The rows sit on the edges of a grid four tiles wide. Three entries leave column 3 to fill,
    // four complete the row, and both leave row 1 to a 187 px filler. Five to eight entries occupy
    // two rows and need 51 px in row 2; the ninth starts a third row, so nothing is filled.
    QTest::newRow("3") << 3 << QList<int>{3} << 1 << 187;
    QTest::newRow("4") << 4 << QList<int>() << 1 << 187;
    QTest::newRow("5") << 5 << QList<int>() << 2 << 51;
    QTest::newRow("8") << 8 << QList<int>() << 2 << 51;
    QTest::newRow("9") << 9 << QList<int>() << -1 << 0;
}

// The grid gets no tiles, just the fillers for the given count, so every layout found in it is a
// filler.
void TestShareWindow::fillers()
{
    QFETCH(int, entries);
    QFETCH(QList<int>, columnFillers);
    QFETCH(int, rowFillerRow);
    QFETCH(int, rowFillerHeight);
    QWidget page;
    auto *grid = new QGridLayout(&page);
    shareDesktopOrAppWidget::addGridFillers(grid, entries);
    QList<int> columns;
    for (int column = 0; column < 4; ++column) {
        // A filler is a nested layout whose margins give it its size: the left margin for a
        // column, the top margin for a row. Positions without one yield a null item.
        QLayoutItem *item = grid->itemAtPosition(0, column);
        if (item && item->layout() && item->layout()->contentsMargins().left() == 154)
            columns.append(column);
    }
    QCOMPARE(columns, columnFillers);
    int fillers = 0;
    for (int row = 1; row < 3; ++row) {
        QLayoutItem *item = grid->itemAtPosition(row, 0);
        if (!item || !item->layout())
            continue;
        ++fillers;
        QCOMPARE(row, rowFillerRow);
        QCOMPARE(item->layout()->contentsMargins().top(), rowFillerHeight);
    }
    // The loop compares just the fillers it finds, so a missing one would go unnoticed without
    // this count. A negative row means none is expected.
    QCOMPARE(fillers, rowFillerRow < 0 ? 0 : 1);
}

// Exactly one tile is selected: the first monitor at the start, then the
// last one clicked, also when clicked twice.
void TestShareWindow::selection()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 id = openTitled(helper, QStringLiteral("w"), QStringLiteral("Editor"));
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), nullptr);
    const QList<shareScreenInfo> &entries = ShareWindowTestAccess::shareEntries(share);
    // Tiles and entries run in parallel: the tile at an index shows the entry at that index, which
    // the lookups below depend on.
    QCOMPARE(entries.size(), share.tiles().size());
    QCOMPARE(entries.first().type, 7);
    const auto windowEntry = std::find_if(entries.cbegin(), entries.cend(),
                                          [id](const shareScreenInfo &entry) { return entry.target.hwnd == id; });
    QVERIFY(windowEntry != entries.cend());
    QCOMPARE(windowEntry->target.title, QStringLiteral("Editor"));
    // Collects every selected index instead of stopping at the first, so a tile left selected by
    // mistake shows up in the comparison.
    auto selectedTiles = [&share]() {
        QList<int> selected;
        for (int i = 0; i < share.tiles().size(); ++i) {
            if (share.tiles().at(i)->findChild<CustomImageNodeWidget *>(QStringLiteral("shareImageNode"))->isSelected())
                selected.append(i);
        }
        return selected;
    };
    QCOMPARE(selectedTiles(), QList<int>{0});
    const int index = int(windowEntry - entries.cbegin());
    desktopOrAppSourceItemWidget *tile = share.tiles().at(index);
    // Emits the tile's signal directly, so no mouse event or visible window is needed. The index
    // decides the selection, with the second argument false as well as true.
    emit tile->signalClickedItem(index, false);
    QCOMPARE(share.currentIndex(), index);
    emit tile->signalClickedItem(index, true);
    QCOMPARE(selectedTiles(), QList<int>{index});
    // An index outside the list must leave the current selection alone.
    emit tile->signalClickedItem(-1, true);
    QCOMPARE(share.currentIndex(), index);
}

void TestShareWindow::sharePayload()
{
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), nullptr);
    QVERIFY(!ShareWindowTestAccess::shareEntries(share).isEmpty());
    // Both settings start out opposite to what Share is expected to leave, so the checks after the
    // click cannot pass on old values.
    SettingsDataManager::Instance()->setRecordBySystemAudio(false);
    CSSCaptureType::setDrawCursorForScreenShare(true);
    QSignalSpy shared(&share, &shareDesktopOrAppWidget::signal_AddShareSoure);
    share.findChild<QCheckBox *>(QStringLiteral("shareCheckBox"))->setChecked(true);
    // Ticking the box stores nothing yet; the choice is written when Share is pressed, so leaving
    // without sharing keeps the old setting.
    QVERIFY(!SettingsDataManager::Instance()->isRecordBySystemAudio());
    share.findChild<QPushButton *>(QStringLiteral("shareButton"))->click();
    QCOMPARE(shared.count(), 1);
    QCOMPARE(shared.at(0).at(0).toString(), QStringLiteral("s"));
    QCOMPARE(shared.at(0).at(1).toString(), QStringLiteral("c"));
    const shareScreenInfo entry = shared.at(0).at(2).value<shareScreenInfo>();
    // No tile was clicked, so the first monitor goes out, being selected from the start. The plain
    // screen name holds on a display with one monitor; with more, the index would be appended.
    QCOMPARE(entry.name, QGuiApplication::screens().first()->name());
    QCOMPARE(entry.target.title, QStringLiteral("Desktop1"));
    QVERIFY(SettingsDataManager::Instance()->isRecordBySystemAudio());
    // Share also switches off cursor drawing for screen sharing, in a static setting that outlives
    // the window.
    QVERIFY(!CSSCaptureType::getDrawCursorForScreenShare());
    SettingsDataManager::Instance()->setRecordBySystemAudio(false);
}

// Another program's window mapped while the share window is open gets a tile.
void TestShareWindow::windowStartedWhileOpenJoins()
{
    XWindowHelper program;
    QVERIFY(program.start());
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), nullptr);
    share.show();
    QVERIFY(QTest::qWaitForWindowExposed(&share));
    // Counted once the window is exposed and before the new window opens, so the difference is
    // that one window.
    const int before = share.tiles().size();
    XWindowHelper::Window shape;
    shape.title = QStringLiteral("Started later");
    const quint64 window = program.open(QStringLiteral("late"), shape);
    QVERIFY(window != 0);
    // Fetches the list again on each try, because it changes while the test waits.
    const auto listed = [&] {
        const QList<shareScreenInfo> &entries = ShareWindowTestAccess::shareEntries(share);
        return std::any_of(entries.cbegin(), entries.cend(),
                           [window](const shareScreenInfo &entry) { return entry.target.hwnd == window; });
    };
    QTRY_VERIFY(listed());
    // Exactly one more: the tiles already there must be neither dropped nor doubled when the new
    // one joins.
    QCOMPARE(share.tiles().size(), before + 1);
}

// Nothing to share: Share neither reports nor stores the audio choice.
void TestShareWindow::shareWithoutEntriesOnlyLogs()
{
    SettingsDataManager::Instance()->setRecordBySystemAudio(false);
    CSSCaptureType::setDrawCursorForScreenShare(true);
    // This constructor takes the entries from the caller instead of the display, which is how a
    // share window without even a monitor can be had on a running screen.
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), QList<shareScreenInfo>(), nullptr);
    QVERIFY(share.tiles().isEmpty());
    QSignalSpy shared(&share, &shareDesktopOrAppWidget::signal_AddShareSoure);
    share.findChild<QCheckBox *>(QStringLiteral("shareCheckBox"))->setChecked(true);
    // Created just before the click, so messages from building the window are not counted.
    MessageCapture log;
    share.findChild<QPushButton *>(QStringLiteral("shareButton"))->click();
    QCOMPARE(shared.count(), 0);
    QCOMPARE(log.count(QStringLiteral("no monitor or window to share")), 1);
    QVERIFY(!SettingsDataManager::Instance()->isRecordBySystemAudio());
    QVERIFY(CSSCaptureType::getDrawCursorForScreenShare());
    // Puts back the static setting changed above, which would otherwise carry over into later
    // tests.
    CSSCaptureType::setDrawCursorForScreenShare(false);
}

void TestShareWindow::audioCheckBoxFollowsRecording()
{
    recordVideoManager *recorder = recordVideoManager::getInstance();
    SettingsDataManager::Instance()->setRecordBySystemAudio(true);
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), nullptr);
    auto *check = share.findChild<QCheckBox *>(QStringLiteral("shareCheckBox"));
    // The stored setting is true, yet a new window starts unticked: the box takes up the setting
    // on refresh, not on construction.
    QVERIFY(!check->isChecked());
    share.refreshSystemAudioCheckBox();
    QVERIFY(check->isChecked() && check->isEnabled());
    recorder->setIsInPushStreamingLogic(true);
    share.refreshSystemAudioCheckBox();
    // While streaming the box is locked but keeps showing the stored choice; clearing the flag and
    // refreshing unlocks it again.
    QVERIFY(check->isChecked() && !check->isEnabled());
    recorder->setIsInPushStreamingLogic(false);
    share.refreshSystemAudioCheckBox();
    QVERIFY(check->isEnabled());
    recorder->setRecordingState(true);
    // No refresh call here: the window itself listens to the hub and locks the box when recording
    // starts. The recorder flag is set first so that the handler finds the new state.
    emit BridgeConnector::getInstance()->signal_notifyRecordingStart();
    QVERIFY(!check->isEnabled());
    SettingsDataManager::Instance()->setRecordBySystemAudio(false);
}

// The tip deletes itself when it loses activation; the next hover shows a new one.
void TestShareWindow::audioTipSurvivesItsDeletion()
{
    shareDesktopOrAppWidget share(QStringLiteral("s"), QStringLiteral("c"), nullptr);
    share.show();
    auto *icon = share.findChild<QPushButton *>(QStringLiteral("audioTipButton"));
    QEvent enter(QEvent::Enter);
    // The hover is sent as an event to the icon, so the test does not depend on where the pointer
    // is.
    QCoreApplication::sendEvent(icon, &enter);
    QPointer<customWrapTextToolTip> tip = ShareWindowTestAccess::audioToolTip(share);
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->width(), 336);
    const QPoint anchor = icon->mapToGlobal(QPoint(icon->width(), 0));
    // The tip sits on the icon's top edge and reaches 37 px past its right edge. With the icon's
    // top-right corner at (500, 300) and a tip 60 px high, it stands at (500 - 336 + 37, 300 - 60)
    // = (201, 240).
    QCOMPARE(tip->pos(), QPoint(anchor.x() - 336 + 37, anchor.y() - tip->height()));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(icon, &leave);
    // Leaving merely hides the tip; the object is still there, as the close() that follows needs.
    QVERIFY(!tip->isVisible());
    tip->close();
    // Ordinary event processing does not deliver a deferred deletion to this nesting level, so it
    // is sent explicitly; until then the old tip would still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tip.isNull() && !ShareWindowTestAccess::audioToolTip(share));
    QCoreApplication::sendEvent(icon, &enter);
    QVERIFY(ShareWindowTestAccess::audioToolTip(share) && ShareWindowTestAccess::audioToolTip(share)->isVisible());
}

void TestShareWindow::deactivation_data()
{
    QTest::addColumn<bool>("pointerInside");
    QTest::newRow("pointer outside") << false;
    QTest::newRow("pointer inside") << true;
}

// Losing activation makes the share window delete itself, unless the pointer is over it at that
// moment.
void TestShareWindow::deactivation()
{
    QFETCH(bool, pointerInside);
    // Guarded because the window may delete itself during the test. The pointer then turns null,
    // and the final delete does nothing.
    QPointer<shareDesktopOrAppWidget> share(new shareDesktopOrAppWidget(QStringLiteral("s"), QStringLiteral("c"), nullptr));
    share->move(40, 40);
    share->show();
    share->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(share));
    QCursor::setPos(pointerInside ? share->geometry().center() : QPoint(1200, 900));
    // Moving the pointer goes through the X server and can lag, so the position is confirmed
    // before the activation changes; the outcome depends on it.
    QTRY_COMPARE(QCursor::pos(), pointerInside ? share->geometry().center() : QPoint(1200, 900));
    QWidget other;
    // Covers x 1100 to 1299 and y 800 to 949, so the outside position (1200, 900) lies within this
    // window, away from the share window near the top-left corner.
    other.setGeometry(1100, 800, 200, 150);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after pending deletions were delivered: with the pointer inside, the share window
    // has to have survived them.
    QTRY_COMPARE(share.isNull(), !pointerInside);
    delete share;
}

class TestLocalCameraList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void placement_data();
    void placement();
    void retargetedToSecondArea();
    void devicesChangeWhileOpen();
    void cameraExists_data();
    void cameraExists();
    void listAppends();
    void unavailableFileCameraShownWithItsReason();
};

// The pop-up belongs to the singleton and would be reused, still open, by the next test. Cameras
// added to the settings are removed too, as they would appear as further rows.
void TestLocalCameraList::cleanup()
{
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    for (const WebCamItemDataInfo &camera : SettingsDataManager::Instance()->getWebcamList())
        SettingsDataManager::Instance()->deleteWebcamItem(camera.id);
}

void TestLocalCameraList::placement_data()
{
    QTest::addColumn<QPoint>("offset");   // from the available area's top-left; negative: from its bottom-right
    QTest::addColumn<bool>("upwards");
    QTest::newRow("normal") << QPoint(200, 150) << false;
    QTest::newRow("near the bottom") << QPoint(200, -20) << true;
    QTest::newRow("at the right edge") << QPoint(-3, 150) << false;
}

void TestLocalCameraList::placement()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, upwards);
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    AnnouncedCameras announced({QStringLiteral("synthetic:cam-1"), QStringLiteral("synthetic:cam-2")});
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // right() and bottom() are the last pixels inside the area. On an area of 1920 by 1080 from
    // the origin, an offset of (200, -20) gives (200, 1079 - 20) = (200, 1059).
    const QPoint pos(offset.x() >= 0 ? available.left() + offset.x() : available.right() + offset.x(),
                     offset.y() >= 0 ? available.top() + offset.y() : available.bottom() + offset.y());
    cameras->showLocalCameraWindow(QStringLiteral("s"), QStringLiteral("a"), pos, false);
    MoreOperationWindow *list = cameras->localCameraWindow();
    QVERIFY(list && list->isVisible());
    // Two camera rows of 36 px plus 16 px of surround make 88.
    QCOMPARE(list->height(), 2 * 36 + 16);
    QVERIFY(!MoreOperationWindowTestAccess::closesOnOutsideClick(*list));
    // Normally the list starts 4 px above and left of the position. Near the bottom it opens
    // upwards, with its lower end 40 px below the position: for (200, 700) and a height of 88 it
    // stands at (196, 652). The right edge causes no shift.
    const QPoint expected = upwards ? QPoint(pos.x() - 4, pos.y() + 40 - list->height()) : pos - QPoint(4, 4);
    QCOMPARE(list->pos(), expected);
    // bottomRight() is the last pixel inside the list, so these two checks pin the hit area to the
    // exact frame, with no margin around it.
    QVERIFY(cameras->containsPointFor(QStringLiteral("s"), QStringLiteral("a"), list->geometry().bottomRight()));
    QVERIFY(!cameras->containsPointFor(QStringLiteral("s"), QStringLiteral("a"), list->geometry().bottomRight() + QPoint(1, 1)));
}

void TestLocalCameraList::retargetedToSecondArea()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    AnnouncedCameras announced({QStringLiteral("synthetic:cam-1")});
    cameras->showLocalCameraWindow(QStringLiteral("s"), QStringLiteral("a"), QPoint(300, 200), false);
    MoreOperationWindow *first = cameras->localCameraWindow();
    cameras->showLocalCameraWindow(QStringLiteral("s"), QStringLiteral("b"), QPoint(500, 220), false);
    // The same window is moved to the new area instead of a second one being made, so what it
    // reports from now on must name area "b".
    QCOMPARE(cameras->localCameraWindow(), first);
    QVERIFY(!cameras->isLocalCameraWindowShownFor(QStringLiteral("s"), QStringLiteral("a")));
    QVERIFY(cameras->isLocalCameraWindowShownFor(QStringLiteral("s"), QStringLiteral("b")));
    QSignalSpy picked(cameras, &VideoSourceManager::signalSelectLocalCamera);
    // Stands in for a click on a row. The manager passes it on with its own addressing: argument 1
    // is the area the list was last shown for, argument 3 the device id.
    emit first->signalSelectContent(QStringLiteral("Camera 1"), QStringLiteral("synthetic:cam-1"));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(1).toString(), QStringLiteral("b"));
    QCOMPARE(picked.at(0).at(3).toString(), QStringLiteral("synthetic:cam-1"));
    // Picking a camera does not close the list.
    QVERIFY(first->isVisible());
}

// Listeners hear of a change before the rows are rebuilt; the list keeps its
// bottom edge and the last removal leaves the disabled "No Camera".
void TestLocalCameraList::devicesChangeWhileOpen()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    AnnouncedCameras announced({QStringLiteral("synthetic:cam-1")});
    cameras->showLocalCameraWindow(QStringLiteral("s"), QStringLiteral("a"), QPoint(300, 400), false);
    MoreOperationWindow *list = cameras->localCameraWindow();
    const int bottom = list->geometry().bottom();
    QList<int> rowsWhenTold;
    // Records the number of rows at the moment of the signal. One row at that time and two
    // afterwards show that the list was rebuilt after the listeners were told.
    const QMetaObject::Connection told = connect(cameras, &VideoSourceManager::signalCameraChanged, list,
            [&rowsWhenTold, list] { rowsWhenTold.append(list->operations().size()); });
    announced.announce(QStringLiteral("synthetic:cam-2"));
    QCOMPARE(rowsWhenTold, QList<int>{1});
    QCOMPARE(list->operations().size(), 2);
    // The list has grown by a row, so with the bottom edge fixed the added height goes upwards.
    QCOMPARE(list->geometry().bottom(), bottom);
    QCOMPARE(list->operations().at(1)->data().toString(), QStringLiteral("synthetic:cam-2"));
    // The withdrawals below change the cameras twice more and would add further counts to the
    // record.
    disconnect(told);

    announced.withdraw(QStringLiteral("synthetic:cam-1"));
    announced.withdraw(QStringLiteral("synthetic:cam-2"));
    QCOMPARE(list->operations().size(), 1);
    QCOMPARE(list->operations().first()->text(), QStringLiteral("No Camera"));
    QVERIFY(SingleOperationWidgetTestAccess::isItemDisabled(*list->operations().first()));
    // The "No Camera" row counts as one ordinary row: 36 + 16 = 52 px, again measured up from the
    // same bottom edge.
    QCOMPARE(list->height(), 36 + 16);
    QCOMPARE(list->geometry().bottom(), bottom);

    QSignalSpy changed(cameras, &VideoSourceManager::signalCameraChanged);
    SettingsDataManager::Instance()->addWebcamItem({QStringLiteral("ip-1"), QStringLiteral("Hall"), QString()});
    SettingsDataManager::Instance()->deleteWebcamItem(QStringLiteral("ip-1"));
    // Adding a settings camera and deleting it again yields one signal for the two edits, not one
    // for each.
    QCOMPARE(changed.count(), 1);
}

// Two kinds of id with different matching: ids of local devices ignore case, while ids from the
// settings have to match exactly.
void TestLocalCameraList::cameraExists_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("exists");
    QTest::newRow("local id") << "synthetic:usb-Cam_A" << true;
    QTest::newRow("local id, other case") << "SYNTHETIC:USB-CAM_a" << true;
    QTest::newRow("settings id") << "Web-Cam-1" << true;
    QTest::newRow("settings id, other case") << "web-cam-1" << false;
    QTest::newRow("unknown") << "synthetic:usb-Cam_B" << false;
}

void TestLocalCameraList::cameraExists()
{
    QFETCH(QString, asked);
    // Each row runs with one local and one settings camera present, so an id is looked up against
    // both sources at once.
    AnnouncedCameras announced({QStringLiteral("synthetic:usb-Cam_A")});
    SettingsDataManager::Instance()->addWebcamItem({QStringLiteral("Web-Cam-1"), QStringLiteral("Hall"), QString()});
    QTEST(VideoSourceManager::getInstance()->isCameraExist(asked), "exists");
}

// A file camera whose file is gone is a disabled row that says why; the
// studio neither offers it elsewhere nor takes it as present.
void TestLocalCameraList::unavailableFileCameraShownWithItsReason()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    qputenv("OCUVI_FILE_CAMERA", QFile::encodeName(QDir::temp().filePath(QStringLiteral("gone.mp4"))));
    // The file is checked off the interface thread; the list shows its answer.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            QList<VyoAVDeviceInfo> devices;
            VyoExternalMediaManager::instance()->listVideoDevices(devices);
            return !devices.isEmpty() && !devices.last().unavailable.isEmpty();
        }(),
        TestSuite::guardMs(30000));
    // The variable is read by code that is not told of its change, so this signal follows both the
    // setting and the clearing of it.
    emit CTrans::instance()->updateAll();
    cameras->showLocalCameraWindow(QStringLiteral("s"), QStringLiteral("a"), QPoint(300, 200), false);
    // All answers are gathered into locals before the first check, because a failing check returns
    // at once and would leave the variable set for later tests.
    const QList<SingleOperationWidget *> rows = cameras->localCameraWindow()->operations();
    const QString lastRow = rows.isEmpty() ? QString() : rows.last()->text();
    const bool disabled = !rows.isEmpty() && SingleOperationWidgetTestAccess::isItemDisabled(*rows.last());
    QList<QMap<QString, QString>> offered;
    cameras->getLocalCameraList(offered);
    const bool present = cameras->isCameraExist(QStringLiteral("file-camera"));
    qunsetenv("OCUVI_FILE_CAMERA");
    emit CTrans::instance()->updateAll();
    QCOMPARE(lastRow, QStringLiteral("File camera (gone.mp4) (unavailable: the file does not exist)"));
    QVERIFY(disabled);
    // Each map holds a single pair of label and device id, so first() is the id.
    for (const QMap<QString, QString> &camera : qAsConst(offered))
        QVERIFY(camera.first() != QLatin1String("file-camera"));
    QVERIFY(!present);
}

// The list is appended to, not cleared, so callers wanting just the current cameras must pass an
// empty one. Two calls with two cameras give four items, and index 3 is the second camera of the
// second call.
void TestLocalCameraList::listAppends()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    AnnouncedCameras announced({QStringLiteral("synthetic:cam-1"), QStringLiteral("synthetic:cam-2")});
    QList<QMap<QString, QString>> list;
    cameras->getLocalCameraList(list);
    cameras->getLocalCameraList(list);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(3), (QMap<QString, QString>{{QStringLiteral("Camera 2"), QStringLiteral("synthetic:cam-2")}}));
}

// The test classes use Q_OBJECT inside a .cpp file, so the moc output included at the end has to
// come after their definitions.
OCUVI_TEST_CLASS(TestShareableWindows)
OCUVI_TEST_CLASS(TestShareWatcher)
OCUVI_TEST_CLASS(TestShareWindow)
OCUVI_TEST_CLASS(TestLocalCameraList)
#include "tst_sharewindows.moc"
