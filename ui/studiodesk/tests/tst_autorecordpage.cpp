/*
 * Drives a real record page through automatic recording runs and judges each by its log lines, its
 * run guard, the page's widgets and, for one full run, the recorded file. Before each test init()
 * stores a scene, builds the page on it and stores a narration; cleanup() undoes this, because the
 * scene store, the settings and the recording controller are shared by the whole process. A test
 * normally calls runToCountdown(), then countdownEnds(), and from there stops the run or lets it
 * finish. The order matters: the log capture and the signal spies are made before the step they
 * watch, and a run's end is awaited on the guard before the page is inspected.
 */
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "AnnouncedCameras.h"
#include "AutoRecordSessionTestAccess.h"
#include "ChannelItemTestAccess.h"
#include "ClipServer.h"
#include "MediaClips.h"
#include "ContentManagerTestAccess.h"
#include "SceneAreaTestAccess.h"
#include "StoryboardCoordinatorTestAccess.h"
#include "MainHandleUITestAccess.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "MessageCapture.h"
#include "NarrationAudio.h"
#include "RecordPageFixture.h"
#include "RecorderTestKit.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "TwoSegmentStoryboard.h"
#include "studiodesk/UserCacheManager.h"
#include "capture/CFileBase.h"
#include "VyoSettings.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordController.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleSession.h"
#include "studiodesk/toolbar/NewResolutionSelectWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using RunToken = CurrentSceneAutoRecordToken;
// Upper bound for one phase of a run, passed through TestSuite::guardMs() at each use. The waits
// return as soon as their condition holds, so a passing test does not spend it.
const int kRunWaitMs = 30000;

// Near-white pixels in the lower fifth of a decoded 1280 x 720 picture,
// where the caption is drawn; the test's scene has none of its own there.
int lowerBandWhitePixels(const QImage &picture)
{
    int count = 0;
    // For 720 rows this starts at 720 * 4 / 5 = 576 and covers the last 144. A null picture has
    // height 0, so the loop is skipped and the result is 0.
    for (int y = picture.height() * 4 / 5; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // All three channels must be bright, so the scene's own fill of (20, 30, 90) is far
            // from counting.
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                ++count;
        }
    }
    return count;
}

// The picture of the file at second, decoded.
QImage frameAt(const QString &file, double second)
{
    // With -ss before -i ffmpeg seeks in the input, then writes one raw frame to standard output,
    // scaled to the size that the check below expects.
    const RecorderTestKit::Run decoded = RecorderTestKit::run(
        QStringLiteral("ffmpeg"), {"-v", "error", "-ss", QString::number(second), "-i", file, "-frames:v", "1",
                                   "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "1280x720", "-"});
    // A seek past the end can leave the output empty without an error code, so the size is checked
    // too: one frame is exactly 1280 * 720 * 3 = 2764800 bytes.
    if (decoded.exitCode != 0 || decoded.out.size() != 1280 * 720 * 3)
        return QImage();
    // This QImage constructor only wraps the bytes, which belong to the local result; copy() gives
    // the returned picture its own memory. The row length is passed because the rows are packed at
    // three bytes a pixel.
    return QImage(reinterpret_cast<const uchar *>(decoded.out.constData()), 1280, 720, 1280 * 3,
                  QImage::Format_RGB888)
        .copy();
}

} // namespace

// The studio page's side of an automatic recording, on a real page with its
// coordinator, run controller, scene area and recorder: a scene of two dark
// picture areas, and a stored narration with two caption lines.
class TestAutoRecordPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // each row of its _data function.
    void initTestCase();
    void init();
    void cleanup();
    void refusedStartLeavesTheRunAlone_data();
    void refusedStartLeavesTheRunAlone();
    void countdownAfterThePreparationClosedCancels();
    void stopsDuringTheRunEndItAsUserStop_data();
    void stopsDuringTheRunEndItAsUserStop();
    void lateOrForeignStartsAreRefused();
    void recorderReadyForThePieceOnly();
    void silentRecorderFailsTheRun();
    void lockTakesAndGivesBackTheManualControls();
    void narrationFollowsItsModeAndOwner();
    void runRecordsSegmentsWithCaptions();
    void runGivesBackEveryAreaVisibility_data();
    void runGivesBackEveryAreaVisibility();
    void runKeepsEveryAreaInPlace();

private:
    // Needs a live m_fixture, as the document is taken from the page's own storyboard window.
    CurrentSceneStoryboardDocument twoSegments(bool narrated) const;
    // An area of that source kind; a network camera plays the address.
    ChannelData placedArea(int kind, const QRectF &geometry, const QString &cameraAddress) const;
    // Starts a run of the document through the coordinator and waits until
    // the page has asked for its countdown.
    bool runToCountdown(const CurrentSceneStoryboardDocument &document);
    // The run's mask gives its start cue and counts down to its last picture.
    bool countdownEnds();
    // These three look the object up through m_fixture on each call, so they stay right after a
    // test has replaced the page.
    AutoRecordSession *autoRecord() { return MainHandleUITestAccess::autoRecordSession(m_fixture->page()); }
    CurrentSceneAutoRecordController *controller() { return AutoRecordSessionTestAccess::controller(*autoRecord()); }
    CurrentSceneStoryboardCoordinator *coordinator() { return MainHandleUITestAccess::storyboardCoordinator(m_fixture->page()); }

    // Encoded once for the class; init() stores it anew as an asset for each test.
    QByteArray m_mp3;
    // Holds the files that the scene's sources point to, so it has to outlive both the page and
    // the scene.
    std::unique_ptr<QTemporaryDir> m_pictures;
    std::unique_ptr<RecordPageFixture> m_fixture;
    // Filled in by addBlankScene(). A test that builds a second scene moves the old id to
    // m_otherScenes, so that cleanup() deletes both.
    QString m_scene;
    QStringList m_otherScenes;
    // The scene that was current before init(), made current again by cleanup().
    QString m_previousScene;
    // twoSegments(true) hands out the address of this record, so init() must have filled it first.
    CurrentNarrationAssetRecord m_asset;
};

void TestAutoRecordPage::initTestCase()
{
    // Comes first, because the tests write settings and scenes. A failure here makes Qt Test skip
    // the test functions, so none of them writes to a store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
    // Deleted when this function returns; only the encoded bytes are kept, in m_mp3.
    QTemporaryDir scratch;
    m_mp3 = NarrationAudio::make(scratch.path(), "mp3");
    QVERIFY(!m_mp3.isEmpty());
}

// Works in dependency order: the pictures, the scene that points to them, the page that loads the
// scene, then the narration asset.
void TestAutoRecordPage::init()
{
    m_pictures = std::make_unique<QTemporaryDir>();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // Read before setCurrentSceneId() below replaces it.
    m_previousScene = store->getCurrentSceneId();
    QList<ChannelData> channels;
    for (int i = 0; i < 2; ++i) {
        const QString path = m_pictures->filePath(QStringLiteral("dark%1.png").arg(i));
        QImage image(320, 180, QImage::Format_RGB32);
        image.fill(QColor(20, 30, 90));
        QVERIFY(image.save(path));
        channels << SceneShowFixture::pictureChannel(path, i);
    }
    QVERIFY(store->addBlankScene(m_scene));
    // The store is addressed by index, so the new scene's id is turned into one before its
    // channels are written.
    int index = -1;
    QVERIFY(store->verifySceneId(m_scene, index));
    // Written straight into the stored scene while no page exists yet, so the page built below
    // finds both areas when it loads the scene.
    store->scenarioData()->scenes[index].channels = channels;
    store->setCurrentSceneId(m_scene);

    m_fixture = std::make_unique<RecordPageFixture>();
    m_fixture->session()->setPlateSoundPath(QString());
    auto *area = m_fixture->page().findChild<CSceneShowWidget *>();
    area->switchToShowItemByID(m_scene);
    // The switch need not be finished when the call returns. Without this wait a test could begin
    // its run while the area still shows another scene.
    QTRY_COMPARE_WITH_TIMEOUT(area->getCurrentSceneId(), m_scene, TestSuite::guardMs(10000));

    CurrentNarrationGenerationParameters voice;
    voice.voiceId = QStringLiteral("v1");
    // The two units lie back to back, 0 to 500 and 500 to 1000, and their texts joined by a space
    // are the text that is stored with them.
    const QList<CurrentSceneSubtitleUnit> units{{"First caption line.", 0, 500, {}}, {"Second line.", 500, 1000, {}}};
    // runRecordsSegmentsWithCaptions() builds the same path to read the stored audio back, so the
    // two must stay equal.
    const QString root = UserCacheManager::instance()->currentUserCacheDir() + "/current-scene-auto-record";
    const CurrentNarrationAssetStoreResult stored =
        CurrentNarrationAssetStore(root).store("req-1", "First caption line. Second line.", voice, m_mp3, units);
    QVERIFY2(stored.success, qPrintable(stored.errorCode));
    m_asset = stored.asset;
    // A process-wide setting, on for each test here; the caption pixels counted in the recorded
    // file depend on it.
    SettingsDataManager::Instance()->setBurnSubtitleEnabled(true);
}

// Also runs after a test or init() stopped at a failed check, so it has to cope with a page, a
// scene or a recording left in any state.
void TestAutoRecordPage::cleanup()
{
    // The recording state is taken down before the task is stopped, and both before the page goes,
    // because the controller outlives the page.
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    // The fixture is empty when init() failed before building it.
    if (m_fixture)
        m_fixture->session()->slot_abandonRecord(QString());
    // The page goes before its scenes are deleted, so it is not left showing a scene that the
    // store no longer has.
    m_fixture.reset();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The << appends m_scene to the member list itself, which is why the list is cleared after the
    // loop.
    for (const QString &sceneId : m_otherScenes << m_scene) {
        int index = -1;
        // The index is looked up again for each id, since deleting one scene can move the ones
        // behind it. An id the store does not know, such as an empty one, is skipped.
        if (store->verifySceneId(sceneId, index))
            store->deleteScene(index);
    }
    m_otherScenes.clear();
    store->setCurrentSceneId(m_previousScene);
    // Leaves no stored page buffer for the next test; refusedStartLeavesTheRunAlone() expects 200
    // without setting it.
    VyoSettings::instance()->removeSettings(QStringLiteral("AutoRecord/DocumentPageBufferMs"));
    // lateOrForeignStartsAreRefused() changes this to 1 in the middle of a run.
    SettingsDataManager::Instance()->setUserResolutionType(0);
    // Last, after the page and the scenes that refer to these files are gone.
    m_pictures.reset();
}

// Two segments of a second each showing both areas; the first narrated.
CurrentSceneStoryboardDocument TestAutoRecordPage::twoSegments(bool narrated) const
{
    // The request goes out before the window is read, so that its document is the one for the
    // scene the page now shows.
    emit m_fixture->page().signalRequestCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *window = MainHandleUITestAccess::storyboardCoordinator(m_fixture->page())->editorWindow();
    return twoSegmentStoryboard(window->document(), 1200, narrated ? &m_asset : nullptr,
                                QStringLiteral("First caption line. Second line."));
}

bool TestAutoRecordPage::runToCountdown(const CurrentSceneStoryboardDocument &document)
{
    coordinator()->onStartRecordingRequested(document);
    // Ends on either outcome: the countdown has begun, or the coordinator has no active run any
    // more. A run that fails in its preparation is thus reported at once instead of after the full
    // wait.
    if (!QTest::qWaitFor([this] { return AutoRecordSessionTestAccess::guard(*autoRecord()).countdownBegun || StoryboardCoordinatorTestAccess::activeRunId(*coordinator()).isEmpty(); },
                         TestSuite::guardMs(kRunWaitMs)))
        return false;
    // Tells the two outcomes of the wait apart, and makes sure there is a mask for countdownEnds()
    // to use.
    return AutoRecordSessionTestAccess::guard(*autoRecord()).countdownBegun && m_fixture->session()->recordMask();
}

bool TestAutoRecordPage::countdownEnds()
{
    // Without a mask there is no countdown to end, and the caller gets false instead of a signal
    // sent through a null pointer.
    const QPointer<maskWidget> mask = m_fixture->session()->recordMask();
    if (!mask)
        return false;
    // The cue has to come from the run's own mask: a start from elsewhere is refused with
    // "mask-identity-mismatch", as lateOrForeignStartsAreRefused() checks.
    emit mask->startRecord();
    return m_fixture->countedDown();
}

void TestAutoRecordPage::refusedStartLeavesTheRunAlone_data()
{
    QTest::addColumn<QString>("secondRunId");
    // One row has a usable id and is refused because of the active run; the other has an id that
    // could not name a run at all.
    QTest::newRow("second run while one is active") << "second-run";
    QTest::newRow("empty run id") << "";
}

// A refused start releases only its own id, with the start notice, and the
// active run goes on; the run controller got the 200 ms page buffer.
void TestAutoRecordPage::refusedStartLeavesTheRunAlone()
{
    QFETCH(QString, secondRunId);
    // Made before the run starts, because the page buffer line is written on the way to the
    // countdown.
    MessageCapture log;
    QVERIFY(runToCountdown(twoSegments(false)));
    QVERIFY(log.joined().contains("event document-page-buffer-configured"));
    QVERIFY(log.joined().contains(" bufferMs 200"));
    // Kept from before the refused start, to show afterwards that the active run has not been
    // replaced.
    const RunToken running = controller()->currentToken();
    autoRecord()->onAutoRecordStartRequested(CurrentSceneStoryboardScript(), secondRunId);
    QCOMPARE(log.count("event main-flow-start-rejected"), 1);
    // The page's guard and the run controller each hold the run's identity, so both are compared
    // with the token from before.
    QVERIFY(AutoRecordSessionTestAccess::guard(*autoRecord()).matches(running));
    QCOMPARE(controller()->currentToken(), running);
    QVERIFY(MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
    // The first run is still at its countdown; this ends it before cleanup() takes the page down.
    m_fixture->session()->slotStopRecord();
}

// A countdown asked twice is refused the second time; a run whose
// preparation is not the coordinator's open one is cancelled at its countdown.
void TestAutoRecordPage::countdownAfterThePreparationClosedCancels()
{
    MessageCapture log;
    // Catches the script that the coordinator sends for the first run; it is used again below for
    // a run the coordinator did not open.
    QSignalSpy scripts(coordinator(), &CurrentSceneStoryboardCoordinator::requestStartRecording);
    QVERIFY(runToCountdown(twoSegments(false)));
    // The token is the right one, so only the fact that the countdown has already begun can cause
    // the refusal.
    autoRecord()->onAutoRecordCountdownRequested(controller()->currentToken());
    QCOMPARE(log.count("event countdown-request-ignored"), 1);
    QVERIFY(AutoRecordSessionTestAccess::guard(*autoRecord()).isActive());
    m_fixture->session()->slotStopRecord();
    // The first run has to be over, or the start below would be refused as a second run instead of
    // reaching its countdown.
    QTRY_VERIFY(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive());

    QCOMPARE(scripts.count(), 1);
    const auto script = scripts.first().at(0).value<CurrentSceneStoryboardScript>();
    // The script is valid but the id is unknown to the coordinator, so the run gets through its
    // preparation and is cancelled when it asks for the countdown.
    autoRecord()->onAutoRecordStartRequested(script, QStringLiteral("closed-run"));
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    // An inactive guard alone could also mean that the start was refused outright; this reason
    // shows that the run got as far as the countdown check.
    QVERIFY(log.joined().contains("reason preparation-no-longer-current"));
    // Whether the mask was removed or only hidden does not matter, as long as no countdown is on
    // screen.
    QVERIFY(!m_fixture->session()->recordMask() || m_fixture->session()->recordMask()->isHidden());
    QVERIFY(!MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
    // This flag is read through a free function, not through the page, so it is checked besides
    // the page's lock.
    QVERIFY(!isCurrentSceneAutoRecordActive());
}

void TestAutoRecordPage::stopsDuringTheRunEndItAsUserStop_data()
{
    QTest::addColumn<bool>("pause");
    QTest::addColumn<bool>("afterCapture");
    QTest::newRow("stop in the countdown") << false << false;
    QTest::newRow("pause in the countdown") << true << false;
    QTest::newRow("pause while recording") << true << true;
}

// The tool bar's stop or pause during a run that is not finishing cancels it
// as "user-stop"; after a capture the piece ends on the clip page, before one
// the page is idle; either way the page is unlocked and the timer stopped.
void TestAutoRecordPage::stopsDuringTheRunEndItAsUserStop()
{
    QFETCH(bool, pause);
    QFETCH(bool, afterCapture);
    MessageCapture log;
    // Connected before the run, so that an opening of the clip page at any point of it is counted.
    QSignalSpy clipPage(&m_fixture->page(), &MainHandleUI::sig_switchToRecordclipPage);
    QVERIFY(runToCountdown(twoSegments(false)));
    if (afterCapture) {
        QVERIFY(countdownEnds());
        // The end of the countdown only asks for the start; the guard's flag tells that the
        // recording has really begun.
        QTRY_VERIFY_WITH_TIMEOUT(AutoRecordSessionTestAccess::guard(*autoRecord()).recordingStarted, TestSuite::guardMs(kRunWaitMs));
        // Gives the piece some content before the pause, so that there is something to show on the
        // clip page.
        QVERIFY(m_fixture->recordFor(600));
    }
    RecordSession *session = m_fixture->session();
    if (pause)
        session->slotPauseRecord();
    else
        session->slotStopRecord();
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    // An inactive guard says only that the run ended; the reason shows that it was the stop or
    // pause that ended it.
    QVERIFY(log.joined().contains("reason user-stop"));
    QVERIFY(!MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
    QVERIFY(!isCurrentSceneAutoRecordActive());
    QCOMPARE(clipPage.count(), afterCapture ? 1 : 0);
    // With a piece recorded the button offers to continue; a run stopped in its countdown leaves
    // it idle. The cast gives QCOMPARE the same type on both sides.
    QCOMPARE(m_fixture->buttonLook(), int(afterCapture ? RecordBtnContinue : RecordBtnIdle));
    const QTime shown = session->timer()->recordTime();
    // Longer than a second, so a timer still running would show a later time even if it counts in
    // whole seconds.
    QTest::qWait(1200);
    QCOMPARE(session->timer()->recordTime(), shown);
}

// A start cue after the run ended, or a countdown end of a mask that is not
// the run's, moves nothing.
void TestAutoRecordPage::lateOrForeignStartsAreRefused()
{
    MessageCapture log;
    RecordSession *session = m_fixture->session();
    QVERIFY(runToCountdown(twoSegments(false)));
    // Called directly and not through the mask's signal, so it does not count as the run's own
    // countdown end.
    session->slotRecording();
    QCOMPARE(log.count("reason mask-identity-mismatch"), 1);
    // The refused call must leave the countdown standing; the stop after it is what ends this run.
    QVERIFY(session->recordMask());
    session->slotStopRecord();
    QTRY_VERIFY(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive());

    // Set by hand to stand for a start cue that was still on its way when the run ended.
    session->setAutoStartPending(true);
    session->slot_toRealStartRecording();
    QCOMPARE(log.count("event recording-start-ignored"), 1);
    // The refused start also uses up the pending mark, so it cannot turn a later start into an
    // automatic one.
    QVERIFY(!RecordSessionTestAccess::isAutoStartPending(*session));
    QVERIFY(!session->isRecording());

    // An output size changed since the script was made cancels the start.
    QVERIFY(runToCountdown(twoSegments(false)));
    // Must come after the countdown was reached and before it ends: the script was made with type
    // 0, and the size is compared again when the recording is about to start.
    SettingsDataManager::Instance()->setUserResolutionType(1);
    QVERIFY(countdownEnds());
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    QVERIFY(log.joined().contains("reason recording-output-size-changed"));
    QVERIFY(!session->isRecording());
    // The start was cancelled before a piece was added to the controller's list.
    QCOMPARE(RecordPageFixture::controller()->getVideoFileListCount(), 0);
}

// The recorder's first frame of another file leaves the run waiting; that of
// the run's piece moves it on, once.
void TestAutoRecordPage::recorderReadyForThePieceOnly()
{
    MessageCapture log;
    QVERIFY(runToCountdown(twoSegments(false)));
    QVERIFY(countdownEnds());
    // This line marks the point where the run begins to wait for the recorder's first frame.
    QTRY_VERIFY_WITH_TIMEOUT(log.count("event recording-backend-ready-wait") == 1, TestSuite::guardMs(kRunWaitMs));
    // The recorder may have answered before the wait began, and the run went
    // on at once; while it waits, another piece's answer leaves it waiting.
    if (controller()->state() == CurrentSceneAutoRecordController::StartingRecording) {
        // Emitted on the test's thread, so with Qt's default connection a receiver living here has
        // handled it before the next line compares the state.
        emit RecordPageFixture::controller()->recordingReady(QStringLiteral("/elsewhere/other_video.mp4"));
        QCOMPARE(controller()->state(), CurrentSceneAutoRecordController::StartingRecording);
    }
    // The space at the end of the text keeps the "-wait" and "-timeout" lines, which begin the
    // same way, out of the count.
    QTRY_COMPARE_WITH_TIMEOUT(log.count("event recording-backend-ready "), 1, TestSuite::guardMs(kRunWaitMs));
    QVERIFY(controller()->state() != CurrentSceneAutoRecordController::StartingRecording);
    // The newest entry of the list is the piece of this run.
    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    // The same answer a second time must add no second line, hence the unchanged count of 1.
    emit RecordPageFixture::controller()->recordingReady(piece);
    QCOMPARE(log.count("event recording-backend-ready "), 1);
    // Pausing ends the run, so the test need not wait for both segments.
    m_fixture->session()->slotPauseRecord();
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
}

// A recorder that never shows its first frame fails the run after the
// deadline, shortened here, with the failure notice.
void TestAutoRecordPage::silentRecorderFailsTheRun()
{
    MessageCapture log;
    // With 0 the deadline expires as soon as the event loop gets to it after the wait has begun.
    // It is set before the run, which takes it up later.
    autoRecord()->setReadyTimeoutMs(0);
    // The recorder's answer passes the recording controller's own thread:
    // held there, it comes only after the deadline, as a silent recorder's.
    recordVideoManager *manager = RecordPageFixture::controller();
    // The controller moves to its own thread at its first piece: one piece,
    // started and stopped, makes sure it is there, however the program runs.
    QCOMPARE(RecordControllerFixture::startPiece(m_fixture->recorder().recordingFolder("first") + "/first_video.mp4"), 0);
    // The same order as in cleanup(): first the state, then the task.
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    RecordControllerFixture::idle();
    // If the controller still lived on this thread, the blocking call queued below would run here
    // and hang the test itself.
    QVERIFY2(manager->thread() != QThread::currentThread(), "the controller has no thread of its own yet");
    // The held thread touches the semaphore again once it wakes, maybe after
    // this function returned: it shares the semaphore. Any way out lets it go.
    const auto hold = std::make_shared<QSemaphore>();
    // In place before the blocking call is queued, because a failed QVERIFY returns from the
    // function and would otherwise leave the thread held.
    const auto letGo = qScopeGuard([hold] { hold->release(); });
    // The semaphore starts at 0, so acquire() blocks the controller's thread, and whatever is
    // queued to that thread afterwards waits behind it.
    QMetaObject::invokeMethod(manager, [hold] { hold->acquire(); }, Qt::QueuedConnection);
    // Only remembered here, so that the run is awaited to its end before a failed countdown makes
    // the test return.
    const bool counted = runToCountdown(twoSegments(false)) && countdownEnds();
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    QVERIFY(counted);
    QCOMPARE(log.count("event recording-backend-ready-timeout"), 1);
    // No ready line at all: the run failed by its deadline and was not moved on by a late answer.
    QCOMPARE(log.count("event recording-backend-ready "), 0);
    bool notice = false;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The notice is looked for in visible top-level windows only; a hidden one yields an empty
        // list, so its labels do not count.
        for (QLabel *label : widget->isVisible() ? widget->findChildren<QLabel *>() : QList<QLabel *>())
            notice = notice || label->text().contains("failed to produce a valid video");
    }
    QVERIFY(notice);
    QVERIFY(!MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
}

// One call locks the scene lists, the content areas and the orientation,
// closes the resolution picker, and writes one line even without a change;
// a list made while locked is not locked by it.
void TestAutoRecordPage::lockTakesAndGivesBackTheManualControls()
{
    MessageCapture log;
    MainHandleUI &page = m_fixture->page();
    NewToolbar *toolBar = m_fixture->toolBar();
    // Opens the picker first, so that there is something for the lock to close.
    m_fixture->session()->slot_showResolutionSetWid(QPoint(200, 200));
    auto *picker = page.findChild<NewResolutionSelectWidget *>();
    QVERIFY(picker && picker->isVisible());
    // Taken before the lock; the same widgets are checked after it and again after the release.
    const QList<SceneNavigateWidget *> lists = page.findChildren<SceneNavigateWidget *>();
    QVERIFY(!lists.isEmpty());

    page.setAutoRecordInteractionLocked(true);
    // The repeated call changes nothing but still writes its line, hence the counts of 2 below.
    page.setAutoRecordInteractionLocked(true);
    QCOMPARE(log.count("event interaction-lock-changed"), 2);
    QCOMPARE(log.count(" locked true"), 2);
    QVERIFY(!picker->isVisible());
    QVERIFY(MainHandleUITestAccess::isAutoRecordUiLocked(page));
    QVERIFY(!toolBar->findChild<QPushButton *>(QStringLiteral("viewOrientationButton"))->isEnabled());
    for (SceneNavigateWidget *scenes : lists)
        QVERIFY(!scenes->isEnabled());
    for (ContentManagerWidget *panel : page.findChildren<ContentManagerWidget *>())
        QVERIFY(ContentManagerTestAccess::isAutoRecordLocked(*panel));
    // On the stack with the page as parent: it is destroyed at the end of this function, before
    // the page, and takes itself off the page's children.
    SceneNavigateWidget later(&page);
    // This also shows that the page itself was not disabled, since a Qt widget made under a
    // disabled parent starts disabled.
    QVERIFY(later.isEnabled());

    page.setAutoRecordInteractionLocked(false);
    QCOMPARE(log.count("event interaction-lock-changed"), 3);
    // Releasing the lock does not open the picker again.
    QVERIFY(!picker->isVisible());
    QVERIFY(toolBar->findChild<QPushButton *>(QStringLiteral("viewOrientationButton"))->isEnabled());
    for (SceneNavigateWidget *scenes : lists)
        QVERIFY(scenes->isEnabled());

    // Given back during a manual recording, the orientation stays off.
    QVERIFY(m_fixture->countdownDone());
    // No run was started in this test, so this is a manual recording.
    QTRY_VERIFY(m_fixture->session()->isRecording());
    page.setAutoRecordInteractionLocked(true);
    page.setAutoRecordInteractionLocked(false);
    // The release has to take the running recording into account and not simply enable the button.
    QVERIFY(!toolBar->findChild<QPushButton *>(QStringLiteral("viewOrientationButton"))->isEnabled());
}

// Mode 0 plays without captions, mode 1 with a missing asset clears them and
// fails the narration, and a preview's reports reach neither the run nor the
// captions.
void TestAutoRecordPage::narrationFollowsItsModeAndOwner()
{
    MessageCapture log;
    CurrentSceneSubtitleSession *session = AutoRecordSessionTestAccess::subtitleSession(*autoRecord());
    CurrentNarrationPlayer *player = AutoRecordSessionTestAccess::narrationPlayer(*autoRecord());
    // Counts from here to the end of the test, so the final check for 0 covers the preview and the
    // missing asset as well.
    QSignalSpy captions(session, &CurrentSceneSubtitleSession::subtitleChanged);
    QVERIFY(runToCountdown(twoSegments(false)));
    const RunToken token = controller()->currentToken();
    const QString asset = m_asset.assetId;
    // The three reports carry the run's own token and asset id, so the owner is the only thing
    // that can tell them apart from the run's narration.
    emit player->playbackPositionChanged(CurrentNarrationPlaybackOwner::Preview, token, asset, 100);
    emit player->playbackFinished(CurrentNarrationPlaybackOwner::Preview, token, asset);
    emit player->playbackFailed(CurrentNarrationPlaybackOwner::Preview, token, asset, QStringLiteral("x"));
    QCOMPARE(log.count("narration-finished"), 0);
    QCOMPARE(log.count("narration-failed"), 0);

    CurrentSceneRuntimeNarration narration;
    narration.assetId = asset;
    narration.durationMs = m_asset.durationMs;
    // One cue over the whole first second, so a caption would have something to show if the mode
    // let it through.
    narration.subtitleCues = {{QStringLiteral("Caption"), 0, 1000}};
    narration.subtitleMode = CurrentSceneSubtitleMode::Required;
    // Sent in the run controller's name with the current token, so it is taken as a request of the
    // active run. The failure is expected before emit returns.
    emit controller()->requestPlayNarration(token, QStringLiteral("missing-asset"), narration);
    QCOMPARE(log.count("event subtitle-session-started"), 0);
    QCOMPARE(log.count("narration-failed"), 1);

    // The cues stay in place; only the mode is changed, so the absence of captions below comes
    // from the mode.
    narration.subtitleMode = CurrentSceneSubtitleMode::Disabled;
    emit controller()->requestPlayNarration(token, asset, narration);
    // Playback starts after the request has returned, so the line has to be waited for.
    QTRY_VERIFY(log.count("event narration-started") >= 1);
    QCOMPARE(log.count("event subtitle-session-started"), 0);
    QCOMPARE(captions.count(), 0);
    m_fixture->session()->slotStopRecord();
    QTRY_VERIFY(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive());
}

// The whole run through the real controller and scene: countdown, a piece
// recorded from the engine's picture with the first segment's caption burnt
// in, the clip page opened, the timer stopped and the page given back.
void TestAutoRecordPage::runRecordsSegmentsWithCaptions()
{
    // The test runs itself again in a process of its own. The parent only passes on the child's
    // verdict; in the child inChild() is true and the real test follows.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestAutoRecordPage", "runRecordsSegmentsWithCaptions"));
        return;
    }
    MessageCapture log;
    // Takes away the frame source, so that the recorder does not record the fixture's frames in
    // place of the engine's picture.
    RecordPageFixture::controller()->setFrameSource(nullptr);
    QSignalSpy clipPage(&m_fixture->page(), &MainHandleUI::sig_switchToRecordclipPage);
    QVERIFY(runToCountdown(twoSegments(true)));
    QVERIFY(MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
    QVERIFY(countdownEnds());
    // Nothing here stops the run: the clip page has to open because the segments have come to
    // their end.
    QTRY_COMPARE_WITH_TIMEOUT(clipPage.count(), 1, TestSuite::guardMs(kRunWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    // On a failure the last 3000 characters of the log are printed, as they show where the run
    // stopped.
    QVERIFY2(log.count("event recording-preview-entered") == 1, qPrintable(log.joined().right(3000)));
    // Only the first of the two segments has a narration, so exactly one caption session is
    // expected.
    QCOMPARE(log.count("event subtitle-session-started"), 1);
    QVERIFY(!MainHandleUITestAccess::isAutoRecordUiLocked(m_fixture->page()));
    QVERIFY(!isCurrentSceneAutoRecordActive());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnContinue));
    const QTime shown = m_fixture->session()->timer()->recordTime();
    QTest::qWait(1200);
    QCOMPARE(m_fixture->session()->timer()->recordTime(), shown);

    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    // Two segments of one second make about 2 s; 1.8 leaves room for a few frames lost at the
    // ends.
    QVERIFY(RecorderTestKit::probe(piece).duration > 1.8);
    // 0.3 s lies within the first caption, which runs from 0 to 0.5 s; 1.9 s, below, lies near the
    // end of the segment without a narration.
    const int narrated = lowerBandWhitePixels(frameAt(piece, 0.3));
    const int silent = lowerBandWhitePixels(frameAt(piece, 1.9));
    // Relative as well as absolute: with 400 bright pixels in the narrated frame the silent one
    // must have fewer than 40.
    QVERIFY2(narrated > 300 && silent < narrated / 10,
             qPrintable(QStringLiteral("caption pixels %1 narrated, %2 silent").arg(narrated).arg(silent)));
    // The narration's voice is in its segment at the level of its own file
    // (played at 1.0); the second segment, silent here, is silent.
    const QString root = UserCacheManager::instance()->currentUserCacheDir() + "/current-scene-auto-record";
    const double voice = RecorderTestKit::soundRmsDb(CurrentNarrationAssetStore(root).audioFilePath(m_asset.assetId));
    const QVector<double> levels = RecorderTestKit::soundWindowsDb(piece, 100);
    // The loops below read windows up to index 17, so at least 18 of them are needed.
    QVERIFY(levels.size() >= 18);
    // Windows 1 to 7 of 100 ms cover 100 to 800 ms, clear of the voice's start and of the change
    // of segment at 1 s. Each must be within 3 dB of the asset's own level.
    for (int window = 1; window < 8; ++window)
        QVERIFY2(std::abs(levels[window] - voice) < 3,
                 qPrintable(QStringLiteral("%1 dB at %2 ms, the voice %3 dB").arg(levels[window]).arg(window * 100).arg(voice)));
    // Windows 12 to 17 cover 1200 to 1800 ms, inside the second segment and away from both of its
    // ends.
    for (int window = 12; window < 18; ++window)
        QVERIFY2(levels[window] < -60, qPrintable(QString::number(levels[window])));
}

void TestAutoRecordPage::runGivesBackEveryAreaVisibility_data()
{
    // The areas have to come back both when the run ends by itself and when it is cut short.
    QTest::addColumn<bool>("stopped");
    QTest::newRow("run to its end") << false;
    QTest::newRow("presenter's pause while recording") << true;
}

// A run whose segments hide the second area shows it again when it ends,
// in the store, on the canvas and in the left pane, as it was before.
void TestAutoRecordPage::runGivesBackEveryAreaVisibility()
{
    QFETCH(bool, stopped);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    SceneData scene;
    QVERIFY(store->getSceneData(m_scene, scene));
    // The second of the two areas made in init(); the first stays visible throughout.
    const QString hidden = scene.channels.at(1).channelId;
    CurrentSceneStoryboardDocument document = twoSegments(false);
    // Hidden in both segments, so no segment of the document shows the area again; only the end of
    // the run can.
    for (CurrentSceneStoryboardRow &row : document.rows) {
        for (CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (state.channelId != hidden)
                continue;
            // A hidden state also gives up its source and page, so the row keeps no content for an
            // area that it does not show.
            state.visible = false;
            state.sourceId.clear();
            state.pageNum.reset();
        }
    }
    // Reads the store afresh on each call; a channel that cannot be found counts as not visible.
    const auto visibleInStore = [store, this, hidden] {
        ChannelData channel;
        return store->getChannelData(m_scene, hidden, channel) && channel.visible;
    };
    auto *area = m_fixture->page().findChild<CSceneShowWidget *>();
    // Looks the item up on each call and keeps no pointer, so it would also find an item made anew
    // during the run.
    const auto visibleOnCanvas = [area, hidden] {
        return SceneAreaTestAccess::currentItem(*area)->canvas()->findChannelItemById(hidden)->isVisible();
    };
    QPushButton *eye = nullptr;
    for (ContentContainerWidget *container : m_fixture->page().findChildren<ContentContainerWidget *>()) {
        // The pane has one container for each area; the button wanted is the one whose container
        // carries the hidden area's id.
        if (container->channelId() == hidden)
            eye = container->findChild<QPushButton *>(QStringLiteral("visibleButton"));
    }
    QVERIFY(eye);
    // The starting point must be visible in all three places, or the comparison at the end would
    // prove nothing.
    QVERIFY(visibleInStore() && visibleOnCanvas() && eye->isChecked());

    QSignalSpy clipPage(&m_fixture->page(), &MainHandleUI::sig_switchToRecordclipPage);
    QVERIFY(runToCountdown(document));
    QVERIFY(countdownEnds());
    QTRY_VERIFY_WITH_TIMEOUT(AutoRecordSessionTestAccess::guard(*autoRecord()).recordingStarted, TestSuite::guardMs(kRunWaitMs));
    // Shows that the run did hide the area in all three places; without this a run that changed
    // nothing would pass as well.
    QTRY_VERIFY_WITH_TIMEOUT(!visibleInStore() && !visibleOnCanvas() && !eye->isChecked(),
                             TestSuite::guardMs(kRunWaitMs));
    if (stopped)
        m_fixture->session()->slotPauseRecord();
    QTRY_COMPARE_WITH_TIMEOUT(clipPage.count(), 1, TestSuite::guardMs(kRunWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    // Checked without waiting: by the time the guard is inactive the areas must already be back.
    QVERIFY(visibleInStore());
    QVERIFY(visibleOnCanvas());
    QVERIFY(eye->isChecked());
}

// Starts from a ready picture channel and replaces what its single source refers to. The video and
// document kinds also write the files they need into m_pictures.
ChannelData TestAutoRecordPage::placedArea(int kind, const QRectF &geometry, const QString &cameraAddress) const
{
    ChannelData area = SceneShowFixture::pictureChannel(m_pictures->filePath(QStringLiteral("dark1.png")), 1);
    area.geometry = geometry;
    SourceData &source = area.sources.first();
    source.type = kind;
    // 0 stays for the cameras and the shared screen; the caller takes it as the sign that there is
    // no file to look for.
    source.fileType = 0;
    if (kind == SourceType::LocalCamera) {
        // The same name that runKeepsEveryAreaInPlace() announces, so the source finds its camera.
        source.description = QStringLiteral("synthetic:place");
    } else if (kind == SourceType::NetworkCamera) {
        source.description = cameraAddress;
    } else if (kind == SourceType::Video) {
        source.fileType = SupportedFileType::Video;
        source.description = m_pictures->filePath(QStringLiteral("place.mp4"));
        MediaClips::writeColourVideo(source.description, QStringLiteral("blue"), 4);
    } else if (kind == SourceType::MultiPageDocument) {
        source.fileType = SupportedFileType::Pdf;
        // Has to agree with the number of page files written into the folder below.
        source.pageCount = 2;
        source.contentFolder = m_pictures->filePath(QStringLiteral("document"));
        QDir().mkpath(source.contentFolder);
        // A document is described by its first page; the other pages are found beside it in
        // contentFolder.
        source.description = source.contentFolder + QStringLiteral("/Page1.png");
        QFile::copy(m_pictures->filePath(QStringLiteral("dark0.png")), source.description);
        QFile::copy(m_pictures->filePath(QStringLiteral("dark0.png")), source.contentFolder + QStringLiteral("/Page2.png"));
    } else {
        // Reached for SharedScreen, the one kind in the caller's list that has no branch above.
        source.shareInfo.type = SourceType::SharedScreen;
    }
    return area;
}

// Areas a run hides in its first segment come back where the presenter put
// them and as large, in the scene and in the output, with their pictures
// fitted as before. The network camera is away when its area opens: its
// card is 16:9, its frames 4:3, and the area fits the frames once they come.
void TestAutoRecordPage::runKeepsEveryAreaInPlace()
{
    // Has to live as long as the test, since the camera area opens the announced name more than
    // once at will of the page.
    AnnouncedCameras cameras({QStringLiteral("synthetic:place")});
    ClipServer server(ClipServer::makeClip(m_pictures->path()));
    // Port 0 lets the system choose a free one. It is noted and the server closed again, so the
    // address is known while nothing answers there yet.
    QVERIFY(server.listen(0));
    const quint16 port = server.port();
    server.close();
    const QString address = QStringLiteral("http://127.0.0.1:%1/place.ts").arg(port);
    const QList<int> kinds{SourceType::LocalCamera, SourceType::NetworkCamera, SourceType::Video,
                           SourceType::MultiPageDocument, SourceType::SharedScreen};
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    SceneData scene;
    QVERIFY(store->getSceneData(m_scene, scene));
    // The dark picture stays as the first channel and is the area that remains visible in each
    // segment.
    QList<ChannelData> channels{scene.channels.first()};
    for (int i = 0; i < kinds.size(); ++i) {
        // Squares of 300 in rows of three with gaps of 30: i = 2 starts at (700, 40), i = 3 at
        // (40, 370) and i = 4 at (370, 370).
        channels << placedArea(kinds[i], QRectF(40 + 330 * (i % 3), 40 + 330 * (i / 3), 300, 300), address);
        const SourceData &source = channels.last().sources.first();
        QVERIFY(source.fileType == 0 || QFileInfo::exists(source.description));
    }
    // Hands the scene from init() to cleanup() for deletion and leaves m_scene empty for the new
    // id.
    m_otherScenes << std::exchange(m_scene, QString());
    QVERIFY(store->addBlankScene(m_scene));
    int index = -1;
    QVERIFY(store->verifySceneId(m_scene, index));
    store->scenarioData()->scenes[index].channels = channels;
    store->setCurrentSceneId(m_scene);
    // Destroys the old page before the new one is built; a plain assignment would have both alive
    // for a moment.
    m_fixture.reset();
    m_fixture = std::make_unique<RecordPageFixture>(RecordPageFixture::InMainWindow);
    m_fixture->session()->setPlateSoundPath(QString());
    auto *view = m_fixture->page().findChild<CSceneShowWidget *>();
    view->switchToShowItemByID(m_scene);
    QTRY_COMPARE_WITH_TIMEOUT(view->getCurrentSceneId(), m_scene, TestSuite::guardMs(10000));
    QList<vyoGraphicsRectItem *> items;
    // Starts at 1 to leave out the dark picture, so items[i] is the area of kinds[i].
    for (int i = 1; i < channels.size(); ++i) {
        items << SceneAreaTestAccess::currentItem(*view)->canvas()->findChannelItemById(channels[i].channelId);
        QVERIFY(items.last());
    }
    vyoGraphicsRectItem *camera = items.at(kinds.indexOf(SourceType::NetworkCamera));
    // Showing its own picture: a camera's frames, a video's first picture.
    const auto showing = [&items] {
        // An area counts as showing when it has a source, no status card in its place, a known
        // source size and a picture rectangle that is not empty.
        for (vyoGraphicsRectItem *item : items) {
            const QSharedPointer<CFileBase> current = item->currentSource();
            if (!current || !current->statusCard().isNull() || !ChannelItemTestAccess::getSourceRealSize(*item).isValid()
                || current->getImgRect().isEmpty())
                return false;
        }
        return true;
    };
    // The frames are 160 x 120. A fit of 300 x 225 gives 900 - 900 = 0; the tolerance of 4 allows
    // for rounding by a pixel, as 299 x 225 gives 3.
    const auto fitsItsFrames = [camera] {
        const QRect fitted = camera->getSourceViewRect(false);
        return ChannelItemTestAccess::getSourceRealSize(*camera) == QSize(160, 120)
            && std::abs(fitted.width() * 3 - fitted.height() * 4) <= 4
            && fitted.center() == camera->getViewRect().center();
    };
    // The card has to be seen before the server listens again, or the change from the card's size
    // to the frames' size would not be tested.
    QTRY_VERIFY_WITH_TIMEOUT(camera->currentSource() && !camera->currentSource()->statusCard().isNull(),
                             TestSuite::guardMs(kRunWaitMs));
    // The card's size, which is 16:9. The area has to drop it once frames arrive.
    QCOMPARE(ChannelItemTestAccess::getSourceRealSize(*camera), QSize(960, 540));
    // The same port as before, as the address is already stored in the scene.
    QVERIFY(server.listen(port));
    QTRY_VERIFY_WITH_TIMEOUT(showing(), TestSuite::guardMs(kRunWaitMs));
    const auto taken = [camera] {
        const QSize size = ChannelItemTestAccess::getSourceRealSize(*camera);
        return QStringLiteral("%1x%2 taken").arg(size.width()).arg(size.height()).toUtf8();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsFrames(), taken().constData(), TestSuite::guardMs(kRunWaitMs));
    // Noted only after the frames are fitted: the place in the scene, the place in the output and
    // the picture's place inside the area.
    QList<QRectF> placed;
    QList<QRect> output;
    QList<QRect> fitted;
    for (vyoGraphicsRectItem *item : items) {
        placed << item->mapRectToScene(item->itemRect());
        output << item->getViewRect();
        fitted << item->getSourceViewRect(false);
    }

    CurrentSceneStoryboardDocument document = twoSegments(false);
    // Only the first segment hides the areas, so the second one brings them back while the run is
    // still going.
    for (CurrentSceneStoryboardChannelState &state : document.rows.first().channelStates) {
        if (state.channelId == channels.first().channelId)
            continue;
        state.visible = false;
        state.sourceId.clear();
        state.pageNum.reset();
    }
    QVERIFY(runToCountdown(document));
    QVERIFY(countdownEnds());
    QTRY_VERIFY_WITH_TIMEOUT(AutoRecordSessionTestAccess::guard(*autoRecord()).recordingStarted, TestSuite::guardMs(kRunWaitMs));
    const auto anyShown = [&items] {
        return std::any_of(items.begin(), items.end(), [](vyoGraphicsRectItem *item) { return item->isVisible(); });
    };
    // Catches the moment when all five areas are hidden, which proves that the run really took
    // them away.
    QTRY_VERIFY_WITH_TIMEOUT(!anyShown(), TestSuite::guardMs(kRunWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*autoRecord()).isActive(), TestSuite::guardMs(kRunWaitMs));
    // The sources may have to open again after being hidden, so their pictures are awaited before
    // the rectangles are compared.
    QTRY_VERIFY_WITH_TIMEOUT(showing(), TestSuite::guardMs(kRunWaitMs));
    // Not waited for: once the camera shows its own picture, the fit must already follow the
    // frames and not the card.
    QVERIFY2(fitsItsFrames(), taken().constData());
    for (int i = 0; i < items.size(); ++i) {
        // Names the source kind in the failure message, since the loop runs over all of them.
        const QByteArray row = QByteArray::number(kinds[i]);
        QVERIFY2(items[i]->isVisible(), row);
        QCOMPARE(items[i]->mapRectToScene(items[i]->itemRect()), placed[i]);
        QCOMPARE(items[i]->getViewRect(), output[i]);
        QCOMPARE(items[i]->getSourceViewRect(false), fitted[i]);
    }
}

// The .moc file included after this holds the meta-object code of the class, which is needed here
// because a Q_OBJECT class is defined in a .cpp file.
OCUVI_TEST_CLASS(TestAutoRecordPage)
#include "tst_autorecordpage.moc"
