/*
 * Drives the studio's main window in a temporary home: launch addresses, page switches, key
 * routing, closing to the tray, window placement, the upload queue and notices. Most tests build
 * their own NewMainWindowHandler, act through its signals, slots or key events, and read the
 * result from signal spies, captured log messages or child widgets found by type or name.
 * Settings, the upload manager, the scenario store and BridgeConnector are singletons that outlive
 * each window, so cleanup resets the settings and tests remove what they added. The upload queue
 * is restored once per process, which is why its test runs first and the broken queue is tried in
 * a child process.
 */
#include "studiodesk/BridgeConnector.h"
#include "FakeXdgOpen.h"
#include "feedbackTipWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/RecordClipUI.h"
#include "studiodesk/StudioKeyRouter.h"
#include "SettingsDataManager.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/VyoTitleBar.h"
#include "platform/WakeMessage.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamBridgeStarter.h"
#include "msgTransManager.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/tipMessageWidget.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include "MessageCapture.h"
#include "XWindowHelper.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/teleprompter/ContextEditWidget.h"
#include "studiodesk/teleprompter/PrompterWindows.h"
#include "studiodesk/teleprompter/teleprompterPlayWidget.h"
#include "VyoConfirmDialog.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "UploadManagerTestAccess.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"
#include "studiodesk/studiopage/RecordNotices.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaMethod>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QtTest>

#include <memory>

namespace {

// The tests start their own executable again with one of these words as the only argument, and the
// child then runs the matching function instead of the tests.
const char kWakeSenderWord[] = "wake-sender";
const char kRestoreQueueWord[] = "restore-upload-queue";
// Serves as the title the wake sender looks for and, in wakeMessageShowsWindow, as the application
// name.
const QString kWindowTitle = QStringLiteral("Ocuvi");
// A distinctive text that schemeAddresses can search for in the captured log.
const QString kSecretToken = QStringLiteral("tok-9Zq-launch");

// A second start of the program: wakes the running one and ends.
int sendWake(int, char **)
{
    // The result becomes the child's exit code, and wakeMessageShowsWindow expects at least 1, so
    // here 0 does not mean success.
    return WakeMessage::sendToTopLevel(kWindowTitle, WakeMessage::kShowAndRaise);
}

// A fresh process restores its upload queue: once per process. The restore
// ends on the event loop.
int restoreUploadQueue(int argc, char **argv)
{
    // Needed before the manager is used, because the restore finishes through the event loop; a
    // core application is enough as no window is shown.
    QCoreApplication application(argc, argv);
    UploadManager *manager = UploadManager::getInstance();
    manager->initUploadTasks();
    const QDeadlineTimer guard(TestSuite::guardMs(10000));
    // Polls instead of calling exec, so a restore that never ends costs the guard time and then
    // gives exit code 1.
    while (UploadManagerTestAccess::isRestoring(*manager) && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return UploadManagerTestAccess::isRestoring(*manager) ? 1 : 0;
}

QList<tipMessageWidget *> visibleBubbles()
{
    QList<tipMessageWidget *> bubbles;
    // A bubble is a window of its own, so it is searched among the top-level windows and not below
    // the main window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *bubble = qobject_cast<tipMessageWidget *>(window);
        if (bubble && bubble->isVisible())
            bubbles.append(bubble);
    }
    return bubbles;
}

void deleteBubbles()
{
    // Bubbles left open would be counted by the next row of closingTheWindow, so they are deleted
    // at once and not through deleteLater.
    const QList<tipMessageWidget *> bubbles = visibleBubbles();
    qDeleteAll(bubbles);
}

QString uploadQueuePath()
{
    // The folder depends on the current user, so the path is asked for each time. Despite its
    // ending the file holds JSON.
    return UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/uploaddatainfo.ini");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // Creates the missing parent folders first, as QFile::open does not. A short write counts as
    // failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives the same empty result as an empty file; callers that care
    // check for existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the key presses that reach the object it watches.
class KeyDeliveries : public QObject
{
public:
    explicit KeyDeliveries(QObject *watched) { watched->installEventFilter(this); }
    int presses = 0;

protected:
    // Qt runs filters on the application object before those on the receiver, so a press swallowed
    // there never gets here and the count stays 0.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Never swallows the event, so the watched widget reacts as it would without the counter.
        return false;
    }
};

// How often each key signal of the hub fired.
class HubKeySignals
{
public:
    HubKeySignals()
    {
        // The signals are looked up by name at run time, so one loop can spy on all of them and
        // keyTable can name the expected one as text.
        const QMetaObject *meta = BridgeConnector::getInstance()->metaObject();
        for (const char *name :
             {"signalAppKeyPressed", "signalSpaceKeyPressedOnMainUI", "signalEnterKeyPressedOnMainUI",
              "signalLeftKeyPressedOnMainUI", "signalRightKeyPressedOnMainUI", "signalUpKeyPressedOnMainUI",
              "signalDownKeyPressedOnMainUI", "signalAddLocalFileToCurrentChannel", "signalClearPainter",
              "signalSwitchPainterClose", "signalSwitchPainterPen", "signalSwitchPainterText",
              "signalSwitchPainterEraser", "signalExecutePainterUndo", "signalWillPainterHotKeyActivated"}) {
            // Starts at methodOffset to skip the methods inherited from QObject.
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                // Slots can carry a matching name too, hence the check of the method type. If a
                // name occurs more than once, the last match replaces the earlier spy.
                if (method.methodType() == QMetaMethod::Signal && method.name() == name)
                    m_spies.insert(QLatin1String(name),
                                   std::make_shared<QSignalSpy>(BridgeConnector::getInstance(), method));
            }
        }
    }
    QStringList names() const { return m_spies.keys(); }
    // A name without a spy gives -1, which matches neither 0 nor 1, so a comparison fails instead
    // of passing for a signal that does not exist.
    int fired(const QString &name) const { return m_spies.contains(name) ? m_spies.value(name)->count() : -1; }

private:
    // Shared pointers, because a QSignalSpy is a QObject and cannot be copied into the map.
    QMap<QString, std::shared_ptr<QSignalSpy>> m_spies;
};

} // namespace

OCUVI_TEST_CHILD_MODE(kWakeSenderWord, sendWake)
OCUVI_TEST_CHILD_MODE(kRestoreQueueWord, restoreUploadQueue)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // First: the queue is restored by the first window shown in the process.
    void firstShowRestoresUploadQueue();
    void schemeAddresses_data();
    void schemeAddresses();
    void browserOpensWebPagesOnly_data();
    void browserOpensWebPagesOnly();
    void keptRecordingOpenFolder_data();
    void keptRecordingOpenFolder();
    void missingCameraDeviceShowsTheCommand();
    void clipPageRoundTrip();
    void shiftFTogglesTheFullView();
    void keyTable_data();
    void keyTable();
    void clipPageKeysOnlyWhileItIsShown();
    void keysElsewhereLoggedOncePerChange();
    void closingTheWindow_data();
    void closingTheWindow();
    void topLevelsOpenOverTheStudio_data();
    void topLevelsOpenOverTheStudio();
    void tokenRefreshDebounced();
    void framelessRestoreSizeAndPosition();
    void wakeMessageShowsWindow();
    void brokenUploadQueueKeptAside();
    void theStudioAttachesItsStore();

private:
    // Owns the temporary home from initTestCase to cleanupTestCase, so the files of all tests
    // share it.
    std::unique_ptr<TempHome> m_home;
};

void TestMainWindow::initTestCase()
{
    // Has to exist before recordingsRoot and uploadQueuePath are asked for below, so that the
    // files written here land in the temporary home.
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());

    // Saved before any window shows: the first show restores it. The videos
    // lie in recording folders, their covers beside them.
    const auto recorded = [](const char *stamp, const char *name) {
        const QString path = RecordingFolderGuard::recordingsRoot() + '/' + stamp + '/' + name;
        // An empty path on failure turns the record into one without a file, which the restore
        // drops, so firstShowRestoresUploadQueue would notice.
        return writeFile(path, "recorded") ? path : QString();
    };
    // The complete record: its level 3 and screenscale 2 must survive the restore, while its state
    // and videoid must not.
    const QJsonObject first{{"videoid", "v-1"},
                            {"filepath", recorded("20240301-110000.000", "a.mp4")},
                            {"coverpath", recorded("20240301-110000.000", "a.png")},
                            {"title", "First"},
                            {"teamid", "team-1"},
                            {"level", 3},
                            {"screenscale", 2},
                            {"state", 1}};
    // Has its video but no coverpath, so it must be dropped.
    const QJsonObject noCover{{"filepath", recorded("20240301-110001.000", "b.mp4")}, {"title", "No cover"}};
    // Leaves out the numbers and the videoid, to show what a restored task gets for missing
    // fields.
    const QJsonObject second{{"filepath", recorded("20240301-110002.000", "c.mp4")},
                             {"coverpath", recorded("20240301-110002.000", "c.png")},
                             {"title", "Second"},
                             {"teamid", "team-2"}};
    // Four entries, one of them the bare number 5 instead of an object; only the first and the
    // second record are to come back.
    const QJsonObject saved{{"uploadarray", QJsonArray{first, noCover, 5, second}}};
    QVERIFY(writeFile(uploadQueuePath(), QJsonDocument(saved).toJson()));
}

void TestMainWindow::cleanupTestCase()
{
    m_home.reset();
}

void TestMainWindow::cleanup()
{
    // QtTest calls cleanup after each test function and after each data row, also when the row
    // failed, so no row inherits a bubble or a changed setting.
    deleteBubbles();
    SettingsDataManager::Instance()->setNeedShowTrayTip(false);
    SettingsDataManager::Instance()->setUseFramelessFlagForMainUI(false);
    SettingsDataManager::Instance()->setNewSurface(false);
    SettingsDataManager::Instance()->setZoomView(false);
}

void TestMainWindow::schemeAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("liveReport");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("tokenCheck");

    // Only isSuccess=1 makes a success; the two rows below show that 0 and a missing value both
    // pass on as false, still with the openId.
    QTest::newRow("live success") << "ocuvi://?t=live&isSuccess=1&openId=abc" << true << "abc" << true << false;
    QTest::newRow("live failure") << "ocuvi://?t=live&isSuccess=0&openId=abc" << true << "abc" << false << false;
    QTest::newRow("live without isSuccess") << "ocuvi://?t=live&openId=abc" << true << "abc" << false << false;
    // The slash at the end imitates an address to which one was appended; the token must stay out
    // of the log in this form as well.
    QTest::newRow("web launch") << "ocuvi://?t=log&token=" + kSecretToken + "/" << false << "" << false << true;
    // The token alone starts the check, so t=log is not required.
    QTest::newRow("web launch without t") << "ocuvi://?token=" + kSecretToken << false << "" << false << true;
    QTest::newRow("neither t nor token") << "ocuvi://?a=1" << false << "" << false << false;
    // Carries a full live query, so only the scheme can be the reason that nothing is reported.
    QTest::newRow("other scheme") << "https://x/?t=live&isSuccess=1&openId=abc" << false << "" << false << false;
}

// Every address shows the window; a live report only passes on as a claim,
// and a web-launch token never reaches the log.
void TestMainWindow::schemeAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, liveReport);
    QFETCH(QString, openId);
    QFETCH(bool, success);
    QFETCH(bool, tokenCheck);

    NewMainWindowHandler window;
    auto *page = window.findChild<MainHandleUI *>();
    QVERIFY(page);
    QSignalSpy live(page, &MainHandleUI::signalLiveAuthorizeSucc);
    MessageCapture messages;

    // The window has not been shown before, so the visibility checked next comes from this call.
    window.slotWebSchemeLogin(address);
    QVERIFY(window.isVisible());
    QCOMPARE(live.count(), liveReport ? 1 : 0);
    if (liveReport) {
        QCOMPARE(live.first().at(0).toString(), openId);
        QCOMPARE(live.first().at(1).toBool(), success);
    }
    // The log tells that a token arrived, by this fixed text, while the next check makes sure the
    // token itself is in no message.
    QCOMPARE(messages.count(QStringLiteral("scheme login token is:")), tokenCheck ? 1 : 0);
    QCOMPARE(messages.count(kSecretToken), 0);
}

void TestMainWindow::clipPageRoundTrip()
{
    NewMainWindowHandler window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *stack = window.findChild<QStackedWidget *>();
    auto *page = window.findChild<MainHandleUI *>();
    auto *clip = window.findChild<RecordClipUI *>();
    auto *paused = window.findChild<VyoTitleBar *>()->findChild<CustomPictureBtn *>();
    QVERIFY(stack && page && clip && paused);
    // The stack's pages are 0 for the studio, 1 for the clip page and 2 for the page shown while
    // switching.
    QCOMPARE(stack->currentIndex(), 0);

    MessageCapture messages;
    QString fileName = QStringLiteral("take.mp4");
    emit page->sig_showRecordClipWidget(true, fileName);
    // The message comes from the clip page's slot, so it proves that the window connected the two
    // pages.
    QCOMPARE(messages.count(QStringLiteral("RecordClipUI::slot_showRecordClipWidget:autostop:")), 1);

    emit page->sig_switchToRecordclipPage();
    // The switching page shows at once and the clip page follows from the event loop, so the first
    // check is immediate and the second one waits.
    QCOMPARE(stack->currentIndex(), 2);
    QTRY_COMPARE(stack->currentIndex(), 1);

    // Back with the recording paused: the title bar offers the way back.
    emit clip->sig_switchToMainHandlePage(true);
    // The way back also passes through page 2 before the studio page appears.
    QCOMPARE(stack->currentIndex(), 2);
    QTRY_COMPARE(stack->currentIndex(), 0);
    QVERIFY(paused->isVisible());
    // The argument true above says that the recording is paused, and the window still has to
    // report a recording in progress.
    QVERIFY(window.getRecordingState());
}

// Shift+F on the studio page turns the full view on and off; typed into a
// line edit it is text. The current interface has the tool bar's full view.
void TestMainWindow::shiftFTogglesTheFullView()
{
    // Set before the window is built, so that it is created with the current interface; cleanup
    // turns it off again.
    SettingsDataManager::Instance()->setNewSurface(true);
    {
        NewMainWindowHandler window;
        auto *page = window.findChild<MainHandleUI *>();
        QVERIFY(page);
        // Added before the show, so it becomes visible together with the page and can take the
        // focus later.
        auto *edit = new QLineEdit(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // F without Shift must leave the view alone, so the modifier is part of the shortcut.
        QTest::keyClick(&window, Qt::Key_F);
        QVERIFY(!page->isZoomView());
        QTest::keyClick(&window, Qt::Key_F, Qt::ShiftModifier);
        QVERIFY(page->isZoomView());
        QTest::keyClick(&window, Qt::Key_F, Qt::ShiftModifier);
        QVERIFY(!page->isZoomView());
        // The full view is off at this point, so a shortcut that still fired inside the line edit
        // would turn it on.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_F, Qt::ShiftModifier);
        QVERIFY(!page->isZoomView());
        // Compared in upper case, so the test asks only that the letter arrived and not which case
        // the synthetic key carried.
        QCOMPARE(edit->text().toUpper(), QStringLiteral("F"));
    }
    // Runs after the block has destroyed the window, so saves still pending in the store are
    // flushed before the next test.
    EpisodeInfoManager::getInstance()->flushSaves();
}

void TestMainWindow::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");        // 0 studio, 1 clip, 2 switching
    QTest::addColumn<QString>("focus");   // "widget", "line edit" or "other window"
    QTest::addColumn<QString>("signal");  // the hub's key signal, or none
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("appKey");
    QTest::addColumn<int>("clip");        // the clip page's action; -1 off the clip page
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    const QString widget = QStringLiteral("widget");
    const QString hot = QStringLiteral("signalWillPainterHotKeyActivated");

    // On the studio page each listed key is consumed and also announced through
    // signalAppKeyPressed; the signal column names the one further signal expected, if any.
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 0 << widget << "signalSpaceKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 0 << widget << "signalEnterKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 0 << widget << "signalEnterKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 0 << widget << "signalLeftKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("keypad Right") << int(Qt::Key_Right) << keypad << 0 << widget << "signalRightKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 0 << widget << "signalUpKeyPressedOnMainUI" << true << true << -1;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 0 << widget << "signalDownKeyPressedOnMainUI" << true << true << -1;
    // Keys without an action of their own go to the painter hot key signal. Down alone has one,
    // but Shift+Down does not and ends up here, like Backspace and A.
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 0 << widget << hot << true << true << -1;
    // Taken and announced as an app key, yet none of the other watched signals fires, not even the
    // hot key one.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 0 << widget << "" << true << true << -1;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << 0 << widget << "signalAddLocalFileToCurrentChannel" << true << true << -1;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << 0 << widget << "signalClearPainter" << true << true << -1;
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << 0 << widget << "signalSwitchPainterClose" << true << true << -1;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << 0 << widget << "signalSwitchPainterPen" << true << true << -1;
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << ctrl << 0 << widget << "signalSwitchPainterText" << true << true << -1;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << 0 << widget << "signalSwitchPainterEraser" << true << true << -1;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 0 << widget << "signalExecutePainterUndo" << true << true << -1;
    // Must not count as Ctrl+Z: the extra Shift means no undo on the studio page.
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << ctrl + int(Qt::ShiftModifier) << 0 << widget << "" << true << true << -1;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << 0 << widget << "" << true << true << -1;
    QTest::newRow("keypad Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl + keypad << 0 << widget << "" << true << true << -1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0 << widget << hot << true << true << -1;
    QTest::newRow("A") << int(Qt::Key_A) << none << 0 << widget << hot << true << true << -1;
    // Space and Return on the clip page are the only consumed rows without signalAppKeyPressed.
    QTest::newRow("clip Space") << int(Qt::Key_Space) << none << 1 << widget << "" << true << false << int(ClipKeyRouter::Action::PlayPause);
    QTest::newRow("clip Return") << int(Qt::Key_Return) << none << 1 << widget << "" << true << false << int(ClipKeyRouter::Action::PlayPause);
    // With the keypad modifier the arrow is merely consumed; the plain Left further down steps
    // backward.
    QTest::newRow("clip keypad Left") << int(Qt::Key_Left) << keypad << 1 << widget << "" << true << true << int(ClipKeyRouter::Action::Consume);
    // Ctrl+N does its work on every page: the clip action is only Consume, but the hub's signal
    // still fires.
    QTest::newRow("clip Ctrl+N") << int(Qt::Key_N) << ctrl << 1 << widget << "signalAddLocalFileToCurrentChannel" << true << true << int(ClipKeyRouter::Action::Consume);
    QTest::newRow("clip A") << int(Qt::Key_A) << none << 1 << widget << "" << true << true << int(ClipKeyRouter::Action::Consume);
    const int ctrlShift = ctrl + int(Qt::ShiftModifier);
    QTest::newRow("clip Left") << int(Qt::Key_Left) << none << 1 << widget << "" << true << true
                               << int(ClipKeyRouter::Action::StepBackward);
    // The keypad modifier makes no difference to Split and Delete, in contrast to the arrow above.
    QTest::newRow("clip K") << int(Qt::Key_K) << keypad << 1 << widget << "" << true << true
                            << int(ClipKeyRouter::Action::Split);
    QTest::newRow("clip keypad Delete") << int(Qt::Key_Delete) << keypad << 1 << widget << "" << true << true
                                        << int(ClipKeyRouter::Action::Delete);
    QTest::newRow("clip Ctrl+Z") << int(Qt::Key_Z) << ctrl << 1 << widget << "" << true << true
                                 << int(ClipKeyRouter::Action::Undo);
    // Keypad Ctrl+Z is only consumed, while keypad Ctrl+Shift+Z in the next row still redoes, so
    // the keypad modifier cannot simply be stripped before the lookup.
    QTest::newRow("clip keypad Ctrl+Z") << int(Qt::Key_Z) << ctrl + keypad << 1 << widget << "" << true << true
                                        << int(ClipKeyRouter::Action::Consume);
    QTest::newRow("clip keypad Ctrl+Shift+Z") << int(Qt::Key_Z) << ctrlShift + keypad << 1 << widget << "" << true
                                              << true << int(ClipKeyRouter::Action::Redo);
    QTest::newRow("clip Ctrl+Shift+Right") << int(Qt::Key_Right) << ctrlShift << 1 << widget << "" << true << true
                                           << int(ClipKeyRouter::Action::MoveRight);
    // While the pages switch, Space is swallowed without its studio signal, so it reaches neither
    // page.
    QTest::newRow("switching Space") << int(Qt::Key_Space) << none << 2 << widget << "" << true << true << -1;
    QTest::newRow("switching Ctrl+N") << int(Qt::Key_N) << ctrl << 2 << widget << "signalAddLocalFileToCurrentChannel" << true << true << -1;
    // A line edit keeps all its keys, even Ctrl+N, so the press arrives and the hub stays silent.
    QTest::newRow("line edit Space") << int(Qt::Key_Space) << none << 0 << "line edit" << "" << false << false << -1;
    QTest::newRow("line edit Ctrl+N") << int(Qt::Key_N) << ctrl << 0 << "line edit" << "" << false << false << -1;
    QTest::newRow("other window Space") << int(Qt::Key_Space) << none << 0 << "other window" << "" << false << false << -1;
    // On the clip page, but with another window active nothing is routed, hence -1 in the clip
    // column.
    QTest::newRow("clip, other window A") << int(Qt::Key_A) << none << 1 << "other window" << "" << false << false << -1;
}

// The main window's filter takes a press from the focused widget unless a
// line edit has the focus or another window is active.
void TestMainWindow::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(QString, signal);
    QFETCH(bool, consumed);
    QFETCH(bool, appKey);
    QFETCH(int, clip);
    // Asks the router directly first, without a window, so a wrong table entry shows up apart from
    // a fault in the window's filter.
    if (clip >= 0)
        QCOMPARE(int(StudioKeyRouter::routeFor(key, Qt::KeyboardModifiers(modifiers)).clip), clip);

    NewMainWindowHandler window;
    auto *stack = window.findChild<QStackedWidget *>();
    QVERIFY(stack);
    // A plain button stands for any focused widget that does not edit text.
    auto *probe = new QPushButton(&window);
    auto *edit = new QLineEdit(&window);
    probe->setGeometry(0, 0, 10, 10);
    edit->setGeometry(20, 0, 40, 10);
    // Declared after the main window and so destroyed before it.
    QWidget other;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    stack->setCurrentIndex(page);
    // The cast gives both branches a common type; a button and a line edit pointer do not convert
    // to each other.
    QWidget *target = focus == QLatin1String("line edit") ? static_cast<QWidget *>(edit) : probe;
    // The target stays the button in the main window although the other window is active, so the
    // row tests the check for the active window and not the choice of receiver.
    if (focus == QLatin1String("other window")) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    }
    // Created only after focus and activation have settled, so that nothing from the setup is
    // counted.
    HubKeySignals hub;
    KeyDeliveries reached(target);

    // The press alone: a keyboard's modifier presses are keys of their own.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_A ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    // Sent straight to the target, which passes the application's event filters but needs no key
    // event from the window system.
    QApplication::sendEvent(target, &press);

    // Consumed means that the target saw nothing; otherwise the press must have reached it.
    QCOMPARE(reached.presses == 0, consumed);
    QCOMPARE(hub.fired(QStringLiteral("signalAppKeyPressed")), appKey ? 1 : 0);
    // Every spied signal is checked, not only the expected one: the named signal fires once and
    // the others not at all. An empty name demands silence from all of them.
    for (const QString &name : hub.names()) {
        if (name != QLatin1String("signalAppKeyPressed"))
            QCOMPARE(hub.fired(name), name == signal ? 1 : 0);
    }
    // Leaves the window on the studio page before it is destroyed, since rows may have moved it to
    // the clip or switching page.
    stack->setCurrentIndex(0);
}

// The clip page's keys are taken from whichever widget has the focus, but
// only while the page is on show and no line edit is being typed into.
void TestMainWindow::clipPageKeysOnlyWhileItIsShown()
{
    NewMainWindowHandler window;
    auto *stack = window.findChild<QStackedWidget *>();
    auto *clip = window.findChild<RecordClipUI *>();
    // The button's checked state shows whether the clip is playing, so the test needs no real
    // playback.
    auto *play = clip->findChild<QPushButton *>(QStringLiteral("recordpreview_playstate"));
    QVERIFY(stack && clip && play);
    auto *edit = new QLineEdit(clip);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The studio page is showing, so Space must not reach the hidden clip page.
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(!play->isChecked());
    stack->setCurrentIndex(1);
    // Sent to the window and not to the clip page, as the key has to work wherever the focus is.
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(play->isChecked());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Space);
    // Still playing: the space went into the line edit as text and did not toggle anything.
    QVERIFY(play->isChecked());
    QCOMPARE(edit->text(), QStringLiteral(" "));
    // Once the edit has lost the focus, the same key pauses again.
    edit->clearFocus();
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(!play->isChecked());
    stack->setCurrentIndex(0);
}

// Typing into a dialog or a line edit writes one line when the keys go
// there, not one line a key.
void TestMainWindow::keysElsewhereLoggedOncePerChange()
{
    NewMainWindowHandler window;
    auto *probe = new QPushButton(&window);
    auto *edit = new QLineEdit(&window);
    probe->setGeometry(0, 0, 10, 10);
    edit->setGeometry(20, 0, 40, 10);
    QWidget dialog;
    auto *dialogEdit = new QLineEdit(&dialog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto typeInto = [](QWidget *target, const QString &text) {
        for (const QChar &character : text) {
            // The key code is always A, since only the receiver decides what is logged; the text
            // carries the character that gets typed.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, character);
            QApplication::sendEvent(target, &press);
        }
    };
    // Starts capturing after the window is up, so only messages about the typing below are
    // counted.
    MessageCapture messages;

    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    typeInto(dialogEdit, QStringLiteral("twenty keys typed in"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    typeInto(edit, QStringLiteral("search text"));
    probe->setFocus();
    QTRY_VERIFY(probe->hasFocus());
    // Keys that the studio takes again end the "elsewhere" state, which is why the later return to
    // the dialog is logged anew.
    typeInto(probe, QStringLiteral("xy"));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    typeInto(dialogEdit, QStringLiteral("more"));

    // 37 presses give four lines: dialog (20 keys), line edit (11), button (2), dialog again (4).
    // Two of the changes lead to the dialog, one to the edit and one back to the studio.
    QCOMPARE(messages.count(QStringLiteral("ocuvi window not active")), 2);
    QCOMPARE(messages.count(QStringLiteral("ocuvi has control editing")), 1);
    QCOMPARE(messages.count(QStringLiteral("ocuvi takes the keys again")), 1);
}

void TestMainWindow::closingTheWindow_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("titleBar");   // the title bar's close button, else the system's close
    QTest::newRow("title bar, tray") << true << true;
    QTest::newRow("system close, tray") << true << false;
    QTest::newRow("title bar, no tray") << false << true;
    QTest::newRow("system close, no tray") << false << false;
}

// With a tray the window goes there (the title bar's button says so once, in
// a bubble); without one nothing would bring it back: the studio quits.
void TestMainWindow::closingTheWindow()
{
    QFETCH(bool, tray);
    QFETCH(bool, titleBar);
    // The test itself plays the system tray on the X display, so both cases can be had without a
    // desktop environment.
    XWindowHelper desktop;
    QVERIFY(desktop.start());
    QVERIFY(desktop.actAsSystemTray(tray));
    // Qt learns of the tray through events, so the window is built only after the answer has
    // settled.
    QTRY_COMPARE(QSystemTrayIcon::isSystemTrayAvailable(), tray);
    // The tip is switched on for each row, because a close through the title bar switches it off.
    SettingsDataManager::Instance()->setNeedShowTrayTip(true);
    NewMainWindowHandler window;
    QSignalSpy closing(&window, &NewMainWindowHandler::sig_closeMainWindow);
    auto *closeButton = window.findChild<QPushButton *>(QStringLiteral("mainwidget_winclosebtn"));
    QVERIFY(closeButton);
    const auto close = [&] {
        if (titleBar)
            closeButton->click();
        else
            QVERIFY(!window.close());
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    close();
    if (!tray) {
        // Quitting is announced by a signal from the event loop, so the test can see it without
        // the application ending.
        QTRY_COMPARE(closing.count(), 1);
        QVERIFY(visibleBubbles().isEmpty());
        QVERIFY(desktop.actAsSystemTray(false));
        return;
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(closing.count(), 0);
    // Only the title bar's button explains where the window went; a close by the system stays
    // silent.
    QCOMPARE(visibleBubbles().size(), titleBar ? 1 : 0);
    // Showing the tip clears the setting, which makes it a tip shown once.
    QCOMPARE(SettingsDataManager::Instance()->isNeedShowTrayTip(), !titleBar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    close();
    QVERIFY(!window.isVisible());
    // After the second close there is still just the first bubble, which remained open, and none
    // for the system close.
    QCOMPARE(visibleBubbles().size(), titleBar ? 1 : 0);
    QCOMPARE(closing.count(), 0);
    QVERIFY(desktop.actAsSystemTray(false));
    // Waits until Qt has noticed that the tray is gone, or the next row could start with a stale
    // answer.
    QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
}

void TestMainWindow::topLevelsOpenOverTheStudio_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("over");   // "studio", "parent" or "own place"
    QTest::newRow("prompter") << "prompter" << "studio";
    QTest::newRow("prompter's reading window") << "reading" << "studio";
    QTest::newRow("From Drive") << "drive" << "studio";
    QTest::newRow("dialog without parent") << "dialog" << "studio";
    QTest::newRow("window of a window") << "child" << "parent";
    QTest::newRow("window with its own place") << "placed" << "own place";
}

// Without a window manager (the test display has none) a top-level window
// that names no place opens over the studio, not at the screen's corner; a
// window moved since keeps its place when shown again.
void TestMainWindow::topLevelsOpenOverTheStudio()
{
    QFETCH(QString, window);
    QFETCH(QString, over);
    NewMainWindowHandler studio;
    studio.resize(1000, 640);
    // Away from the corner and, at 1000 by 640, centred on (799, 469), so a window left at the
    // screen's origin cannot pass as centred.
    studio.move(300, 150);
    studio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&studio));
    QWidget parent(nullptr, Qt::Window);
    // Its centre (1149, 699) is far from the studio's, so the "child" row can tell which of the
    // two the window was placed over.
    parent.setGeometry(900, 500, 500, 400);
    PrompterWindows prompter;
    std::unique_ptr<QWidget> own;
    QWidget *shown = nullptr;
    if (window == QLatin1String("prompter")) {
        prompter.openEditor();
        shown = prompter.editor();
    } else if (window == QLatin1String("reading")) {
        prompter.startPlayer(QString());
        shown = prompter.player();
    } else if (window == QLatin1String("drive")) {
        CloudDiskSington::getInstance()->showCloudDiskWindow(false);
        // The call hands back no window, so the drive window is found by its title among the
        // top-level ones.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *top : windows) {
            if (top->windowTitle() == QLatin1String("From Drive"))
                shown = top;
        }
    } else {
        if (window == QLatin1String("child")) {
            parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&parent));
            // Qt::Window makes it a top-level window in spite of its parent, and then the parent
            // is the anchor and not the studio.
            own = std::make_unique<QWidget>(&parent, Qt::Window);
            own->resize(200, 100);
        } else if (window == QLatin1String("dialog")) {
            own = std::make_unique<VyoConfirmDialog>(nullptr, QStringLiteral("Notice"), QStringLiteral("Text"));
        } else {
            own = std::make_unique<QWidget>(nullptr, Qt::Window);
            // An explicit position before the first show counts as naming a place, and it must be
            // left as it is.
            own->setGeometry(40, 60, 200, 100);
        }
        own->show();
        shown = own.get();
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect anchor = over == QLatin1String("parent") ? parent.frameGeometry() : studio.frameGeometry();
    // Centres are compared and not corners, so the same check works for windows of any size; the 2
    // px allowed cover integer rounding.
    const QPoint offCentre = shown->frameGeometry().center() - anchor.center();
    if (over == QLatin1String("own place"))
        QCOMPARE(shown->pos(), QPoint(40, 60));
    else
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 from the centre")
                                                                  .arg(offCentre.x())
                                                                  .arg(offCentre.y())));

    // Moved, hidden and shown again: where it was moved to.
    shown->move(10, 20);
    // The move happened while the window was visible. Showing it again must not centre it a second
    // time.
    shown->hide();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->pos(), QPoint(10, 20));
    // The drive window comes from a singleton and outlives this row, so it is closed here and not
    // left over the next one.
    shown->close();
}

void TestMainWindow::tokenRefreshDebounced()
{
    NewMainWindowHandler window;
    QSignalSpy refresh(BridgeConnector::getInstance(), &BridgeConnector::signalRefreshAccessTokenWithTokenExpired);
    msgTransManager *relay = msgTransManager::getInstance();

    // Two requests in a row count once: the first passes and the second falls into the waiting
    // time.
    emit relay->signal_startRefreshAccessTokenLogic();
    emit relay->signal_startRefreshAccessTokenLogic();
    QCOMPARE(refresh.count(), 1);
    // Each source has a window of its own.
    emit relay->signal_jsNotifyTokenInvalid();
    emit relay->signal_jsNotifyTokenInvalid();
    QCOMPARE(refresh.count(), 2);

    // The window opens again after 2 s; a loaded machine may deliver the
    // timer late, so keep asking until it does, and never before 2 s.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // The comma expression asks again on each poll and then reads the count. If each request
    // restarted the waiting time, the count would never reach 3. The macro evaluates the
    // expression once more after success, and the new waiting time absorbs that request.
    QTRY_VERIFY_WITH_TIMEOUT((emit relay->signal_startRefreshAccessTokenLogic(), refresh.count() == 3), 10000);
    // The clock starts a little after the first request, so slightly less than 2 s has to be
    // accepted.
    QVERIFY(sinceFirst.elapsed() >= 1900);
}

// The restore brings back the size saved by the maximise, centred on the
// work area less 40 px of its height.
void TestMainWindow::framelessRestoreSizeAndPosition()
{
    // Has to precede the constructor, as the next check reads the mode right after it.
    SettingsDataManager::Instance()->setUseFramelessFlagForMainUI(true);
    NewMainWindowHandler window;
    QVERIFY(window.isFrameless());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(900, 650);
    // The 5 px margin surrounds the content of a normal frameless window; maximised it has to be 0
    // so that the content reaches the screen's edge.
    QCOMPARE(window.layout()->contentsMargins(), QMargins(5, 5, 5, 5));

    // Called while the window is 900 by 650, the size the restore must bring back instead of the
    // 1500 by 900 set below.
    window.slot_toMaxmize();
    QCOMPARE(window.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    // Stands for the window manager's part of maximising.
    window.setGeometry(0, 0, 1500, 900);

    window.slot_toRestoreSize();
    QCOMPARE(window.layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    QTRY_COMPARE(window.size(), QSize(900, 650));
    const QRect available = window.screen()->availableGeometry();
    // On a 1920 by 1080 work area at the origin this gives x = (1920 - 900) / 2 = 510 and y =
    // (1080 - 40 - 650) / 2 = 195.
    const QPoint centred(available.x() + (available.width() - 900) / 2,
                         available.y() + (available.height() - 40 - 650) / 2);
    QTRY_COMPARE(window.pos(), centred);
}

// A second process finds the window by its title and wakes it.
void TestMainWindow::wakeMessageShowsWindow()
{
    const QString savedName = QCoreApplication::applicationName();
    // Changed before the window is built, and the old name returns only after the block has
    // destroyed the window.
    QCoreApplication::setApplicationName(kWindowTitle);
    {
        NewMainWindowHandler window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shown once and then hidden, so the native window exists and can be found although it is
        // not on screen.
        window.hide();
        QVERIFY(!window.isVisible());

        QProcess sender;
        sender.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kWakeSenderWord)});
        // Waiting here does not run this process's event loop, so the wake message is handled only
        // by the QTRY below.
        QVERIFY(sender.waitForFinished(10000));
        QVERIFY(sender.exitCode() >= 1);
        QTRY_VERIFY(window.isVisible());
    }
    QCoreApplication::setApplicationName(savedName);
}

// Saved tasks come back as failed ones; records without a file or cover go.
void TestMainWindow::firstShowRestoresUploadQueue()
{
    // The spy has to be in place before the first show, which starts the restore.
    QSignalSpy published(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoToPublish);
    NewMainWindowHandler window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The show only starts the restore; the file and the signals are complete once the manager
    // says that it has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!UploadManagerTestAccess::isRestoring(*UploadManager::getInstance()), TestSuite::guardMs(10000));
    // Two of the four saved entries: the record without a cover and the bare number are gone.
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(0).at(1).toString(), QStringLiteral("team-1"));
    QCOMPARE(published.at(0).at(2).toString(), QStringLiteral("First"));
    QCOMPARE(published.at(1).at(2).toString(), QStringLiteral("Second"));
    // The fourth argument is the task's state, and 2 marks a failed task. The saved record had
    // state 1 or none, so the value comes from the restore.
    for (const QList<QVariant> &task : qAsConst(published))
        QCOMPARE(task.at(3).toInt(), 2);
    // Each restored task needs an id of its own, even though only one of the records was saved
    // with a videoid.
    QVERIFY(published.at(0).at(0).toString() != published.at(1).at(0).toString());

    // Tasks that earlier classes of this process cancelled by quitting stay
    // queued in the one manager; only this user's recordings count here.
    QJsonArray rewritten;
    for (const QJsonValue &task :
         QJsonDocument::fromJson(readFile(uploadQueuePath())).object().value("uploadarray").toArray()) {
        // Filters by the recordings folder, which lies in this class's temporary home.
        if (task.toObject().value("filepath").toString().startsWith(RecordingFolderGuard::recordingsRoot()))
            rewritten.append(task);
    }
    QCOMPARE(rewritten.size(), 2);
    QCOMPARE(rewritten.at(0).toObject().value("level").toInt(), 3);
    QCOMPARE(rewritten.at(0).toObject().value("screenscale").toInt(), 2);
    // The file gets 0 where the record had 1, although the signal above announced the task with
    // state 2.
    QCOMPARE(rewritten.at(0).toObject().value("state").toInt(), 0);
    // Its failure was reported to the web service: the id goes.
    QCOMPARE(rewritten.at(0).toObject().value("videoid").toString(), QString());
    // Missing numbers read as 0, not as the record's defaults.
    QCOMPARE(rewritten.at(1).toObject().value("level").toInt(), 0);
    QCOMPARE(rewritten.at(1).toObject().value("screenscale").toInt(), 0);
}

// A queue file that does not parse is kept aside before the empty queue
// replaces it.
void TestMainWindow::brokenUploadQueueKeptAside()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // Must match the path the child works out from its own XDG_DATA_HOME, since uploadQueuePath
    // here would name the queue of this process.
    const QString queue = data.path() + QStringLiteral("/Ocuvi/0/uploaddatainfo.ini");
    // Ends inside the array, so the parser has to report an error and cannot take it for an empty
    // queue.
    const QByteArray broken("{\"uploadarray\": [");
    QVERIFY(writeFile(queue, broken));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child sees this folder; the environment of the test process stays as it was.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    child.setProcessEnvironment(environment);
    // Joins the child's error output to its standard output, so readAll finds the log message in
    // either.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kRestoreQueueWord)});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitCode(), 0);

    QVERIFY(child.readAll().contains("parse json error"));
    // The bytes are compared one to one: the damaged file is put aside as it was, not repaired or
    // rewritten.
    QCOMPARE(readFile(queue + QStringLiteral(".broken")), broken);
    QVERIFY(QFileInfo::exists(queue));
    // The file that takes its place has no bytes at all, not even an empty JSON object.
    QCOMPARE(QFileInfo(queue).size(), 0);
}

void TestMainWindow::browserOpensWebPagesOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("xdgOpenStatus");
    QTest::addColumn<bool>("given");          // the address reached xdg-open
    QTest::addColumn<bool>("notice");
    QTest::newRow("https") << "https://example.com/beta" << 0 << true << false;
    QTest::newRow("http") << "http://example.com/beta" << 0 << true << false;
    // The three rows from here are refused before xdg-open is tried, and no notice appears either.
    QTest::newRow("file") << "file:///etc/passwd" << 0 << false << false;
    QTest::newRow("mailto") << "mailto:someone@example.com" << 0 << false << false;
    QTest::newRow("no scheme") << "example.com/beta" << 0 << false << false;
    // xdg-open gets the address but answers 3, so the notice has to follow from its exit status.
    QTest::newRow("xdg-open finds no browser") << "http://127.0.0.1:9/help/" << 3 << true << true;
    // There is no xdg-open to call: the address is not handed over, yet it was a web page, so the
    // notice appears instead of a refusal.
    QTest::newRow("no xdg-open") << "http://127.0.0.1:9/help/" << FakeXdgOpen::Missing << false << true;
}

// Addresses from web data reach the browser only as web pages; a desktop
// where nothing opened the page gets the address shown.
void TestMainWindow::browserOpensWebPagesOnly()
{
    QFETCH(QString, address);
    QFETCH(int, xdgOpenStatus);
    QFETCH(bool, given);
    QFETCH(bool, notice);
    // No pointer to the window is used for the request; it listens to the hub's signal, so it must
    // exist before the emit below.
    NewMainWindowHandler window;
    FakeXdgOpen xdgOpen(xdgOpenStatus);
    QVERIFY(xdgOpen.isReady());
    MessageCapture messages;
    emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(address);
    // Read directly after the emit, so a refusal has to be logged within the signal call itself.
    const bool refused = messages.count(QStringLiteral("not opened in the browser")) == 1;
    // Refused means neither handed over nor shown in a notice; the row without xdg-open is
    // therefore no refusal.
    QCOMPARE(refused, !given && !notice);
    if (given) {
        // Waits for the helper process to answer before reading what it was given.
        QTRY_VERIFY_WITH_TIMEOUT(messages.count(QStringLiteral("PageOpener: xdg-open answered")) == 1, 20000);
        // The list holds exactly one entry, so the page is opened once, in its fully encoded form.
        QCOMPARE(xdgOpen.opened(), QStringList{QUrl(address).toString(QUrl::FullyEncoded)});
    } else {
        QVERIFY(xdgOpen.opened().isEmpty());
    }
    if (!notice) {
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("noBrowserNotice")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>(QStringLiteral("noBrowserNotice")), 20000);
    auto *shown = window.findChild<QWidget *>(QStringLiteral("noBrowserNotice"));
    QTRY_VERIFY(shown->isVisible());
    // The address sits in a line edit, unchanged, where it can be copied.
    QCOMPARE(shown->findChild<QLineEdit *>(QStringLiteral("noBrowserAddress"))->text(), address);
}

void TestMainWindow::keptRecordingOpenFolder_data()
{
    QTest::addColumn<int>("xdgOpenStatus");
    QTest::addColumn<bool>("notice");
    QTest::newRow("a file manager shows it") << 0 << false;
    // A status other than 0 has to be treated like a missing xdg-open: both lead to the notice.
    QTest::newRow("the file manager fails") << 3 << true;
    QTest::newRow("no xdg-open") << FakeXdgOpen::Missing << true;
}

// "Open folder" of the kept recording shows the folder, or says where it is.
void TestMainWindow::keptRecordingOpenFolder()
{
    QFETCH(int, xdgOpenStatus);
    QFETCH(bool, notice);
    FakeXdgOpen fileManager(xdgOpenStatus);
    QVERIFY(fileManager.isReady());
    QTemporaryDir kept;
    // Puts a file into the folder, so it looks like a recording that was kept in pieces.
    QFile piece(kept.filePath(QStringLiteral("piece-1.mp4")));
    QVERIFY(piece.open(QIODevice::WriteOnly));
    piece.close();
    // A bare widget takes the place of the studio page; RecordNotices needs no main window here.
    QWidget page;
    page.resize(800, 600);
    page.show();
    RecordNotices notices(&page, &page, nullptr);
    MessageCapture messages;
    notices.showKeptRecordingNotice(kept.path());
    QTRY_VERIFY(page.findChild<VyoConfirmDialog *>() && page.findChild<VyoConfirmDialog *>()->isVisible());
    // The confirm button is the "Open folder" of this dialog.
    page.findChild<VyoConfirmDialog *>()->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    if (!notice) {
        // A file address is passed on here, while browserOpensWebPagesOnly refuses one: this path
        // comes from the program and not from web data.
        QTRY_COMPARE(fileManager.opened(), QStringList{QUrl::fromLocalFile(kept.path()).toString(QUrl::FullyEncoded)});
        QTRY_VERIFY(messages.count(QStringLiteral("PageOpener: xdg-open answered")) == 1);
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("folderNotShownNotice")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QWidget *>(QStringLiteral("folderNotShownNotice")), 20000);
    auto *shown = page.findChild<QWidget *>(QStringLiteral("folderNotShownNotice"));
    QTRY_VERIFY(shown->isVisible());
    // The notice offers the plain path and not the encoded file address.
    QCOMPARE(shown->findChild<QLineEdit *>()->text(), kept.path());
}

// Without the studio's camera device the presenter is shown the command that
// makes one, not only the log.
void TestMainWindow::missingCameraDeviceShowsTheCommand()
{
    NewMainWindowHandler window;
    // The notice is a shared instance, so a text left by an earlier test is hidden first;
    // otherwise the visibility check could pass without this start.
    feedbackTipWidget::hideText();
    // The device path does not exist, so the start has to fail and return false.
    QVERIFY(!VirtualCamBridgeStarter::start(QStringLiteral("/nonexistent/ocuvi-vcam"), {}, QSize(1280, 720), QString()));
    // Said at once: the notice passes after a few seconds.
    feedbackTipWidget *notice = feedbackTipWidget::getInstance();
    QVERIFY(notice->isVisible());
    // The command stands at the end of the text, so it can be read apart from the explanation.
    QVERIFY2(notice->text().endsWith(VirtualCamBridgeStarter::deviceCommand()), qPrintable(notice->text()));
    QVERIFY(VirtualCamBridgeStarter::deviceCommand().startsWith(QLatin1String("sudo modprobe v4l2loopback ")));
    // The device is to carry the label by which the studio recognises its camera, so the command
    // has to contain it.
    QVERIFY(VirtualCamBridgeStarter::deviceCommand().contains(V4l2Device::studioCameraLabel()));
}

OCUVI_TEST_CLASS(TestMainWindow)
// The studio's window attaches the scenario store it shows: a window-share
// source deleted through the store gives its window back, a mirror source
// leaves the mirror list.
void TestMainWindow::theStudioAttachesItsStore()
{
    // Building the window is what attaches the store; the deletions below rely on it although the
    // window is never shown or used again.
    NewMainWindowHandler window;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString sceneId = store->scenarioData()->currentScene;
    ChannelData board;
    // The board gets a new id, so the store can find and later remove exactly this channel.
    board.channelId = ScenarioIds::create();
    board.type = ChannelType::Content;
    QVERIFY(store->addChannel(sceneId, board));
    SourceData shared;
    shared.sourceId = ScenarioIds::create();
    shared.type = SourceType::SharedWindow;
    // Just a number for the share manager to remember; no window with this handle is created.
    shared.shareInfo.target.hwnd = 0x4a000c3;
    SourceData mirror;
    mirror.sourceId = ScenarioIds::create();
    mirror.type = SourceType::AndroidMirror;
    QVERIFY(store->addSource(sceneId, board.channelId, shared));
    QVERIFY(store->addSource(sceneId, board.channelId, mirror));
    shareAppHWndManager *windows = shareAppHWndManager::getInstance();
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Both lists are filled by hand, so the deletions below have entries to take out.
    windows->addSharedWindow(shared.shareInfo.target.hwnd);
    mirrors->addAndroidMirrorChannel(sceneId, board.channelId);
    // An unrelated entry keeps the mirror list from becoming empty when the board's own one
    // leaves.
    mirrors->addAndroidMirrorChannel(QStringLiteral("other"), QStringLiteral("area"));

    // Only the store is told of the deletions; the two managers must learn of them through what
    // the window attached.
    QVERIFY(store->deleteSource(sceneId, board.channelId, shared.sourceId));
    QVERIFY(store->deleteSource(sceneId, board.channelId, mirror.sourceId));
    QVERIFY(!windows->getSharedWindows().contains(shared.shareInfo.target.hwnd));
    QVERIFY(!mirrors->hasAndroidMirrorChannel(sceneId, board.channelId));
    // The managers and the store outlive the window, so the extra mirror entry and the board are
    // removed by hand.
    mirrors->removeAndroidMirrorChannel(QStringLiteral("other"), QStringLiteral("area"));
    store->deleteChannelById(sceneId, board.channelId, false);
}

#include "tst_mainwindow.moc"
