// The studio page opens its settings windows from their real senders, one of
// each kind, where the user expects them (the storyboard editor's gear among
// them), and refuses the area settings during an automatic recording; and the "Add IP Camera" window: its field
// rules, a save against a loopback stream, a failed and a cancelled test,
// presses on the main window's frame and the help link.
#include "SettingsWindowHostTestAccess.h"
#include "MessageCapture.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ClipServer.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "SettingsDataManager.h"
#include "studiodesk/studiopage/SettingsWindowHost.h"
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "studiodesk/channelmanager/NewChannelSettingWidget.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "feedbackTipWidget.h"
#include "studiodesk/share/AddWebcamWidget.h"
#include "studiodesk/share/WebCamInputWidget.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "WebCamSourceManagerTestAccess.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/StoryboardHeaderView.h"
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "studiodesk/toolbar/NewVoiceSettingWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for the two waits that depend on a real connection attempt reaching its end: the
// clip being accepted, and the closed port being reported. The other waits use Qt's default
// timeout, since they need just a few rounds of the event loop.
const int kOpenersTimeoutMs = TestSuite::guardMs(20000);

// The lookup goes by object name, so a rename inside the window has to be repeated here; findChild
// gives null when nothing matches.
QPushButton *saveButton(AddWebcamWidget &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("saveButton"));
}

WebCamInputWidget *input(AddWebcamWidget &window, const char *name)
{
    return window.findChild<WebCamInputWidget *>(QLatin1String(name));
}

// The line edit inside the field is needed as such, because key events must go to the widget that
// has the input rules, and because the tests compare the raw text it shows.
QLineEdit *editOf(WebCamInputWidget *field)
{
    return field->findChild<QLineEdit *>(QStringLiteral("inputEdit"));
}

// Types the text as a presenter would and leaves the field.
void fillIn(WebCamInputWidget *field, const QString &text)
{
    // Focus and selection come first so that one Backspace empties whatever the field held before.
    // After that the text enters character by character, which lets the field's own filter and
    // length limit act as they would on real input.
    QLineEdit *edit = editOf(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            edit->insert(QString(c));
    }
    edit->clearFocus();
}

// Searches by name because a camera that was not stored has no id to ask for. Tests relying on a
// false result therefore need a name that no other test leaves behind in the shared store.
bool storeHolds(const QString &name)
{
    for (const WebCamInfo &camera : WebCamSourceManagerTestAccess::webCams(*WebCamSourceManager::getInstance())) {
        if (camera.name == name)
            return true;
    }
    return false;
}

} // namespace

// Each test builds its own MainHandleUI, raises the request from the widget that sends it in the
// studio, and then looks at the windows held by that page's SettingsWindowHost. The page and the
// host are fresh per test, but the settings, the episode store and the camera manager are
// singletons, so changes to them have to be put back.
class TestSettingsOpeners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachRequestOpensOneWindow();
    void storyboardGearOpensTheAreaPanel();
    void lostMainCameraIsToldWhileItsWindowIsHidden();
};

// Qt Test skips every test function of the class when initTestCase fails, so nothing below writes
// settings unless the store is isolated.
void TestSettingsOpeners::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// For the area panel and the camera window, a repeated request must yield the very same object,
// which is why pointers are compared and not just visibility. The microphone panel differs: its
// second request closes it.
void TestSettingsOpeners::eachRequestOpensOneWindow()
{
    SceneShowFixture fixture;
    const ChannelData channel = SceneShowFixture::pictureChannel(fixture.picture(QStringLiteral("o.png"), Qt::red), 0);
    const QString sceneId = fixture.addScene({channel});
    // A process-wide setting, switched on before the page is built and back to false in the last
    // line of the test.
    SettingsDataManager::Instance()->setNewSurface(true);
    MainHandleUI page;
    page.resize(1280, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    SettingsWindowHost *host = MainHandleUITestAccess::settingsWindows(page);
    // The parent owns the area widget and stays hidden, since the slot is called directly and no
    // click has to land. As a later local than the page, it is destroyed first, together with the
    // area.
    QWidget list;
    auto *area = new ContentContainerWidget(sceneId, channel.channelId, EpisodeInfoManager::getInstance(), &list);

    // The area menu's Settings row.
    area->slotClickOperation(SingleOperationWidget::Settings);
    // A QPointer turns null when the panel is destroyed, so the wait after close() proves that the
    // panel is really gone and not merely hidden. The wait is needed because the deletion may
    // happen in a later event loop round.
    QPointer<NewChannelSettingWidget> panel = SettingsWindowHostTestAccess::channelSettingWidget(*host);
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->channelId(), channel.channelId);
    area->slotClickOperation(SingleOperationWidget::Settings);
    QCOMPARE(SettingsWindowHostTestAccess::channelSettingWidget(*host), panel.data());
    panel->close();
    QTRY_VERIFY(panel.isNull());
    // The panel must be gone before the lock is set; otherwise the null check after the refused
    // request would find the old one.
    page.setAutoRecordLocked(true);
    // Captured from here on, so the two earlier openings cannot add to the counts. One refused
    // request has to leave exactly one rejection message and one mention of the reason.
    MessageCapture trace;
    area->slotClickOperation(SingleOperationWidget::Settings);
    QVERIFY(!SettingsWindowHostTestAccess::channelSettingWidget(*host));
    QCOMPARE(trace.count(QStringLiteral("manual-action-rejected")), 1);
    QCOMPARE(trace.count(QStringLiteral("auto-record-active")), 1);
    page.setAutoRecordLocked(false);

    // The tool bar's microphone arrow opens the panel over the button and closes it.
    auto *microphone = page.findChild<MicrophoneToolBtn *>();
    QVERIFY(microphone);
    emit microphone->sig_openSettings();
    QPointer<NewVoiceSettingWidget> voice = SettingsWindowHostTestAccess::voiceSettingWidget(*host);
    QVERIFY(voice && voice->isVisible());
    // The expected place is computed from the button's top-left corner in global coordinates,
    // through the panel's own static function, so the test follows a change of the offsets there.
    QCOMPARE(voice->pos(), NewVoiceSettingWidget::popupPosition(microphone->mapToGlobal(QPoint(0, 0))));
    emit microphone->sig_openSettings();
    QTRY_VERIFY(voice.isNull());

    // "Add an IP Camera" of the area's camera list.
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    // The list window is told the scene and area here because its own signalNewIPCamera carries
    // neither. The manager's signal of the same name, emitted directly further down, passes both.
    webCams->showWebCamListWindow(sceneId, channel.channelId, QPoint(100, 100));
    emit webCams->webCamListWindow()->signalNewIPCamera();
    webCams->hideWebCamListWindow();
    QPointer<AddWebcamWidget> camera = SettingsWindowHostTestAccess::addWebCamWidget(*host);
    QVERIFY(camera && camera->isVisible());
    // QRect::center() rounds to whole pixels: a page 1280 by 800 has its centre at (639, 399), not
    // (640, 400). The limit of 2 lets each axis be off by one pixel.
    QVERIFY((camera->geometry().center() - page.mapToGlobal(page.rect().center())).manhattanLength() <= 2);
    emit webCams->signalNewIPCamera(sceneId, channel.channelId);
    QCOMPARE(SettingsWindowHostTestAccess::addWebCamWidget(*host), camera.data());
    camera->close();
    QTRY_VERIFY(camera.isNull());
    SettingsDataManager::Instance()->setNewSurface(false);
}

// The editor's gear over an area's column opens that area's panel beside the
// gear; while an automatic recording holds the studio it opens nothing.
void TestSettingsOpeners::storyboardGearOpensTheAreaPanel()
{
    // The path under test runs from a mouse click in the table header, through the editor's
    // requestChannelSettings signal, to the page and its settings host. The spy on that signal
    // shows which half failed when no panel appears.
    SceneShowFixture fixture;
    const ChannelData first = SceneShowFixture::pictureChannel(fixture.picture(QStringLiteral("g1.png"), Qt::red), 0);
    const ChannelData second = SceneShowFixture::pictureChannel(fixture.picture(QStringLiteral("g2.png"), Qt::blue), 1);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The current scene belongs to the shared store. It is set before the storyboard is requested,
    // because the editor is opened for the current scene, and the earlier one is restored at the
    // end.
    const QString previousScene = store->getCurrentSceneId();
    store->setCurrentSceneId(fixture.addScene({first, second}));
    MainHandleUI page;
    page.resize(1280, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    emit page.signalRequestCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *editor = MainHandleUITestAccess::storyboardCoordinator(page)->editorWindow();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    auto *header = dynamic_cast<StoryboardHeaderView *>(
        editor->findChild<QTableWidget *>(QStringLiteral("storyboardTable"))->horizontalHeader());
    QVERIFY(header);
    // Arguments 1 and 2 of this signal are the area's id and the gear's rectangle; both are read
    // below to work out which panel is due and where.
    QSignalSpy asked(editor, &CurrentSceneStoryboardWindow::requestChannelSettings);
    // Builds the section's rectangle in viewport coordinates and asks the header where the gear
    // lies inside it, so the click follows the layout. The event goes to the viewport because a
    // header view, being a scroll area, receives its mouse input there.
    const auto clickGear = [header](int section) {
        const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, StoryboardHeaderView::settingsIconRect(rect).center());
    };

    clickGear(1);
    QCOMPARE(asked.count(), 1);
    const QString channelId = asked.at(0).at(1).toString();
    const QRect anchor = asked.at(0).at(2).toRect();
    // Either area is accepted, as the test does not fix the column order. What matters is that the
    // panel shows the same id the signal named.
    QVERIFY(channelId == first.channelId || channelId == second.channelId);
    QPointer<NewChannelSettingWidget> panel =
        SettingsWindowHostTestAccess::channelSettingWidget(*MainHandleUITestAccess::settingsWindows(page));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->channelId(), channelId);
    // The screen is taken from the gear's centre, so on a desktop with several monitors the panel
    // is kept within the one that shows the editor.
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    QVERIFY(screen);
    QCOMPARE(panel->pos(), popupPositionNearAnchor(anchor, panel->size(), screen->availableGeometry()));
    panel->close();
    QTRY_VERIFY(panel.isNull());

    page.setAutoRecordLocked(true);
    MessageCapture trace;
    clickGear(2);
    // The count rises although the studio is locked: the editor still passes the request on, and
    // the refusal happens behind it. Moving the check into the editor would break this line.
    QCOMPARE(asked.count(), 2);
    QVERIFY(!SettingsWindowHostTestAccess::channelSettingWidget(*MainHandleUITestAccess::settingsWindows(page)));
    QCOMPARE(trace.count(QStringLiteral("manual-action-rejected")), 1);
    page.setAutoRecordLocked(false);
    editor->close();
    store->setCurrentSceneId(previousScene);
}

class TestAddIpCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fieldRules_data();
    void fieldRules();
    void savedCameraGoesIntoItsArea();
    void failedTestKeepsTheInputs();
    void cancelDuringTheTest();
    void framePresses();
    void helpPages_data();
    void helpPages();

private:
    // The default ids are enough for tests that place no camera. The saving test passes its own,
    // to recognise them in the signal.
    AddWebcamWidget *openWindow(const QString &sceneId = QStringLiteral("{scene}"),
                                const QString &channelId = QStringLiteral("{area}"));

    // The window deletes itself after a save, a cancel or a close. The QPointer then reads null,
    // which the tests use as proof of closing and which makes the delete in cleanup() harmless.
    QPointer<AddWebcamWidget> m_window;
};

void TestAddIpCamera::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// Runs after each test and each data row, also when one has failed. The window goes first, then
// any connection test still in progress, and then the pending deferred deletes are carried out, so
// the next row starts with no leftovers in the queue.
void TestAddIpCamera::cleanup()
{
    delete m_window.data();
    WebCamSourceManager::getInstance()->stopTryConnectWebCam();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AddWebcamWidget *TestAddIpCamera::openWindow(const QString &sceneId, const QString &channelId)
{
    // Stored in the member at once, so cleanup() gets hold of the window even if it never becomes
    // active.
    m_window = new AddWebcamWidget(sceneId, channelId, nullptr, false);
    m_window->show();
    m_window->activateWindow();
    // A line edit gains keyboard focus only in an active window, and fillIn() depends on that.
    // Callers get null after a timeout and must check for it.
    if (!QTest::qWaitForWindowActive(m_window.data()))
        return nullptr;
    return m_window;
}

void TestAddIpCamera::fieldRules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shownAddress");
    QTest::addColumn<QString>("titleError");
    QTest::addColumn<QString>("addressError");
    const QString required = QStringLiteral("This field is required");
    const QString invalid = QStringLiteral("This URL is invalid");
    const QString refused = QStringLiteral("rtsp://127.0.0.1:1/live");
    // 48 characters is the longest title that fits, so this row sits on the limit and has to pass.
    QTest::newRow("48 characters") << QString(48, 'c') << refused << refused << "" << "";
    // Blanks count as an empty title, so the required message appears although the field shows
    // three characters.
    QTest::newRow("blanks only") << "   " << refused << refused << required << "";
    QTest::newRow("no address") << "Door" << "" << "" << "" << required;
    QTest::newRow("capital scheme") << "Door" << "RTSP://127.0.0.1:1/live" << "RTSP://127.0.0.1:1/live" << "" << "";
    QTest::newRow("no scheme") << "Door" << "127.0.0.1:1/live" << "127.0.0.1:1/live" << "" << invalid;
    QTest::newRow("scheme later") << "Door" << "xrtsp://127.0.0.1:1" << "xrtsp://127.0.0.1:1" << "" << invalid;
    QTest::newRow("another scheme") << "Door" << "udp://127.0.0.1:1" << "udp://127.0.0.1:1" << "" << invalid;
    // Passes the field rules without a host: the check covers the scheme, and the rest is left to
    // the connection test.
    QTest::newRow("only a scheme") << "Door" << "http://" << "http://" << "" << "";
    QTest::newRow("spaces and non-ASCII never enter") << "Door" << QString::fromUtf8("rtsp://127.0.0.1:1/ä b")
                                                      << "rtsp://127.0.0.1:1/b" << "" << "";
}

// Passing every check starts the test connection (here to a closed port).
void TestAddIpCamera::fieldRules()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, shownAddress);
    QFETCH(QString, titleError);
    QFETCH(QString, addressError);
    AddWebcamWidget *window = openWindow();
    QVERIFY(window);
    fillIn(input(*window, "titleInput"), title);
    fillIn(input(*window, "urlInput"), address);
    QCOMPARE(editOf(input(*window, "urlInput"))->text(), shownAddress);
    QTest::mouseClick(saveButton(*window), Qt::LeftButton);
    QCOMPARE(input(*window, "titleInput")->errorText(), titleError);
    // When a title error is expected, the address line is expected to be empty whatever the row's
    // last column says. Among these rows that concerns "blanks only", whose address is a valid
    // one.
    QCOMPARE(input(*window, "urlInput")->errorText(), titleError.isEmpty() ? addressError : QString());
    // The connection test has to start exactly when both messages are empty: "no scheme" leaves
    // the window idle, "only a scheme" sets it connecting. The manager must agree with the window
    // each time.
    QCOMPARE(window->isConnecting(), titleError.isEmpty() && addressError.isEmpty());
    QCOMPARE(WebCamSourceManagerTestAccess::isTestingConnection(*WebCamSourceManager::getInstance()),
             window->isConnecting());

    // A 49th character never enters; an edit clears the error line.
    QTest::keyClicks(editOf(input(*window, "titleInput")), QString(60, 'x'));
    // From "Door" the first 44 of the 60 keys fit and 16 are dropped; from the row that already
    // holds 48 characters none fits.
    QCOMPARE(editOf(input(*window, "titleInput"))->text().size(), 48);
    QVERIFY(input(*window, "titleInput")->errorText().isEmpty());
}

// The camera is stored with what was typed, then placed in its area.
void TestAddIpCamera::savedCameraGoesIntoItsArea()
{
    QTemporaryDir folder;
    // The server works from these bytes in memory, so nothing below needs a clip.ts in the folder.
    const QByteArray clip = ClipServer::makeClip(folder.path());
    QVERIFY(!clip.isEmpty());
    QFile::remove(folder.path() + QStringLiteral("/clip.ts"));
    ClipServer server(clip);
    // Port 0 asks for a free port, so the address can be put together only after listening has
    // succeeded.
    QVERIFY(server.listen(0));
    AddWebcamWidget *window = openWindow(QStringLiteral("{scene-s}"), QStringLiteral("{area-s}"));
    QVERIFY(window);
    // The spy has to be in place before the save, because the signal has already been sent by the
    // time the window is seen to be gone.
    QSignalSpy placed(WebCamSourceManager::getInstance(), &WebCamSourceManager::signalSelectWebCam);
    const QString address = QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(server.port());
    // The blanks around the title are there to be trimmed: the stored name must be "Stage left",
    // while the address is stored exactly as typed.
    fillIn(input(*window, "titleInput"), QStringLiteral("  Stage left  "));
    fillIn(input(*window, "urlInput"), address);
    QTest::mouseClick(saveButton(*window), Qt::LeftButton);
    QVERIFY(window->isConnecting());
    // The window vanishing marks success. From here on the plain pointer dangles, so the checks
    // use the spy and the store.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kOpenersTimeoutMs);
    QCOMPARE(placed.count(), 1);
    QCOMPARE(placed.at(0).at(0).toString(), QStringLiteral("{scene-s}"));
    QCOMPARE(placed.at(0).at(1).toString(), QStringLiteral("{area-s}"));
    WebCamInfo stored;
    // The signal carries scene, area and camera id in that order; the third leads to the stored
    // entry.
    QVERIFY(WebCamSourceManager::getInstance()->getWebCamInfoById(placed.at(0).at(2).toString(), stored));
    QCOMPARE(stored.name, QStringLiteral("Stage left"));
    QCOMPARE(stored.url, address);
    QCOMPARE(stored.id.size(), 36);
    // The store is shared by all tests in the process, so the camera is taken out again.
    WebCamSourceManager::getInstance()->removeWebCam(stored.id);
}

void TestAddIpCamera::failedTestKeepsTheInputs()
{
    AddWebcamWidget *window = openWindow();
    QVERIFY(window);
    // Listening briefly obtains a port that was free, and closing it leaves nobody to answer
    // there. The number must be read before close(), as a server that is not listening reports
    // port 0.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();
    fillIn(input(*window, "titleInput"), QStringLiteral("Gone"));
    fillIn(input(*window, "urlInput"), address);
    QTest::mouseClick(saveButton(*window), Qt::LeftButton);
    // Unlike after a save, the window stays open here, so the plain pointer remains valid and the
    // end of connecting is the thing to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isConnecting(), kOpenersTimeoutMs);
    QVERIFY(saveButton(*window)->isVisible());
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    QVERIFY(tip->isVisible());
    QVERIFY(tip->findChild<QLabel *>() != nullptr);
    // One pixel of tolerance covers rounding: a tip 200 wide at x = 100 has its QRect centre at
    // 199, while half the width of a 400 wide window at x = 0 gives 200.
    QVERIFY(qAbs(tip->geometry().center().x() - window->mapToGlobal(QPoint(window->width() / 2, 0)).x()) <= 1);
    QCOMPARE(input(*window, "titleInput")->text(), QStringLiteral("Gone"));
    QCOMPARE(editOf(input(*window, "urlInput"))->text(), address);
    QVERIFY(!storeHolds(QStringLiteral("Gone")));
    // The tip is a shared instance and would otherwise remain on screen during the following
    // tests.
    tip->hide();
}

// Cancel stops the test camera: nothing is stored and no late report
// reaches anything.
void TestAddIpCamera::cancelDuringTheTest()
{
    // This server listens but nothing ever reads or replies, so the connection test neither
    // succeeds nor is refused and is still running when Cancel is pressed.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    AddWebcamWidget *window = openWindow();
    QVERIFY(window);
    WebCamSourceManager *store = WebCamSourceManager::getInstance();
    QSignalSpy placed(store, &WebCamSourceManager::signalSelectWebCam);
    fillIn(input(*window, "titleInput"), QStringLiteral("Silent"));
    fillIn(input(*window, "urlInput"), QStringLiteral("http://127.0.0.1:%1/s").arg(silent.serverPort()));
    QTest::mouseClick(saveButton(*window), Qt::LeftButton);
    // Without this check the test could pass although no connection attempt had been started.
    QVERIFY(WebCamSourceManagerTestAccess::isTestingConnection(*store));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(!WebCamSourceManagerTestAccess::isTestingConnection(*store));
    // Gives a report still waiting in the queue its chance to arrive before the counts are read.
    QCoreApplication::processEvents();
    QCOMPARE(placed.count(), 0);
    QVERIFY(!storeHolds(QStringLiteral("Silent")));
}

// A press on the main window's frame closes the window, but not while it connects.
void TestAddIpCamera::framePresses()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    AddWebcamWidget *window = openWindow();
    QVERIFY(window);
    fillIn(input(*window, "titleInput"), QStringLiteral("Frame"));
    fillIn(input(*window, "urlInput"), QStringLiteral("http://127.0.0.1:%1/f").arg(silent.serverPort()));
    QTest::mouseClick(saveButton(*window), Qt::LeftButton);
    emit BridgeConnector::getInstance()->signalNonClientAreaPressed();
    // A window that had wrongly called deleteLater() would still exist at this point. Forcing the
    // deferred deletes makes such a mistake visible to the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window.isNull());
    // The close button, unlike a press on the frame, also works while connecting, and it must stop
    // the running test as well.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(!WebCamSourceManagerTestAccess::isTestingConnection(*WebCamSourceManager::getInstance()));

    // A fresh window with no connection test running: now the same signal has to close it.
    window = openWindow();
    emit BridgeConnector::getInstance()->signalNonClientAreaPressed();
    QTRY_VERIFY(m_window.isNull());
}

void TestAddIpCamera::helpPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("china");   // the two page settings
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("opened");   // empty: nothing opens
    const QString china = QStringLiteral("https://help.example/zh/ipcam");
    const QString other = QStringLiteral("https://help.example/en/ipcam");
    QTest::newRow("zh-TW in capitals") << "zh-TW" << china << other << china;
    QTest::newRow("zh") << "zh" << china << other << china;
    // The code starts with "zh" and still gets the other page, so the language is compared as a
    // whole code and not by its prefix.
    QTest::newRow("zh_CN is another code") << "zh_CN" << china << other << other;
    QTest::newRow("en") << "en" << china << other << other;
    // English selects the second page, which lacks https. Nothing opens then, and the valid first
    // page is not used as a substitute.
    QTest::newRow("plain http is refused") << "en" << china << "http://help.example/ipcam" << "";
}

// The pages are settings; nothing typed into the window goes into them.
void TestAddIpCamera::helpPages()
{
    QFETCH(QString, language);
    QFETCH(QString, china);
    QFETCH(QString, other);
    QFETCH(QString, opened);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Language and pages live in the shared settings. They are put back right after the click and
    // ahead of the comparisons, because a failing QCOMPARE leaves the function at once.
    const QString previous = settings->getLanguage();
    QVERIFY(settings->setLanguage(language));
    settings->setConfigValue(QStringLiteral("help/ipCameraPageChina"), china);
    settings->setConfigValue(QStringLiteral("help/ipCameraPage"), other);
    AddWebcamWidget *window = openWindow();
    QVERIFY(window);
    // A different address is typed in first, so a help link built from the input would show up in
    // the captured signal.
    fillIn(input(*window, "urlInput"), QStringLiteral("https://evil.example/"));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("helpBtn")), Qt::LeftButton);
    settings->setConfigValue(QStringLiteral("help/ipCameraPageChina"), QString());
    settings->setConfigValue(QStringLiteral("help/ipCameraPage"), QString());
    settings->setLanguage(previous);
    QCOMPARE(browser.count(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(browser.at(0).at(0).toString(), opened);
}

// The camera settings window passes the loss on as a tip, but only while it is hidden. The spy's
// count is cumulative, so staying at 1 means that nothing was sent while the window was shown, nor
// after the host had deleted it.
void TestSettingsOpeners::lostMainCameraIsToldWhileItsWindowIsHidden()
{
    MainHandleUI page;
    SettingsWindowHost *host = MainHandleUITestAccess::settingsWindows(page);
    QVERIFY(SettingsWindowHostTestAccess::cameraSetWindow(*host));
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy told(hub, &BridgeConnector::signalToShowCameraLostTip);
    emit hub->signalCurMainCameraLost();
    QCOMPARE(told.count(), 1);
    SettingsWindowHostTestAccess::cameraSetWindow(*host)->show();
    emit hub->signalCurMainCameraLost();
    QCOMPARE(told.count(), 1);
    host->deleteCameraSetWindow();
    emit hub->signalCurMainCameraLost();
    QCOMPARE(told.count(), 1);
}

// Both classes declare Q_OBJECT in a source file, so the moc output has to be included here, after
// their definitions.
OCUVI_TEST_CLASS(TestSettingsOpeners)
OCUVI_TEST_CLASS(TestAddIpCamera)
#include "tst_settingsopeners.moc"
