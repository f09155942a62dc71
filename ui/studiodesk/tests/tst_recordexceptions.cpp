#include "FileSizeLimit.h"
#include "RecordSessionTestAccess.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"
#include "studiodesk/recordmanager/RecordPieceProbe.h"
#include "studiodesk/studiopage/RecordNotices.h"
#include "RecordPageFixture.h"
#include "StudioTestHome.h"
#include "RecordClipUITestAccess.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "VyoConfirmDialog.h"
#include "feedbackTipWidget.h"
#include "studiodesk/livestream/NewLiveEnterBtn.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"

#include "studiodesk/RecordClipUI.h"
#include "studiodesk/VyoTitleBar.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Confirms the next notice dialog the page opens.
void confirmNextNotice(QWidget *page)
{
    QTimer::singleShot(0, page, [page] {
        VyoConfirmDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<VyoConfirmDialog *>()) && dialog->isVisible());
        dialog->accept();
    });
}

// Whether a notice dialog of the page shows the text.
bool noticeShows(QWidget *page, const QString &text)
{
    for (const VyoConfirmDialog *dialog : page->findChildren<VyoConfirmDialog *>()) {
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (dialog->isVisible() && label->text() == text)
                return true;
        }
    }
    return false;
}

} // namespace

// Cancel, pause and the output size around a recording of the page.
class TestRecordPauseAndCancel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cancelAtZeroTimeGoesIdle();
    void cancelAfterRecordedTimeStopsOnlyThePiece();
    void cancelDuringAContinueStaysPaused();
    void pauseOpensTheClipPageForAUsablePiece_data();
    void pauseOpensTheClipPageForAUsablePiece();
    void sizeChangeWaitsForTheEnd();
    void rowTextsAreCaseSensitive();

private:
    std::unique_ptr<RecordPageFixture> m_fixture;
};

void TestRecordPauseAndCancel::init()
{
    m_fixture = std::make_unique<RecordPageFixture>();
    m_fixture->session()->setPlateSoundPath(QString());
}

void TestRecordPauseAndCancel::cleanup()
{
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    m_fixture->session()->slot_abandonRecord(QString());
    m_fixture.reset();
}

void TestRecordPauseAndCancel::cancelAtZeroTimeGoesIdle()
{
    RecordSession *session = m_fixture->session();
    QVERIFY(session->startRecordCountdown());
    QVERIFY(m_fixture->page().isRecordStarting());
    session->slotStopRecord();
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnIdle));
    QVERIFY(!session->isRecording() && !m_fixture->page().isRecordStarting());
    QVERIFY(!RecordPageFixture::controller()->getIsInRecordingLogic());
    QTRY_VERIFY(!session->recordMask());
    const QList<QPushButton *> live = m_fixture->toolBar()->findChild<NewLiveEnterBtn *>()->findChildren<QPushButton *>();
    QVERIFY(std::any_of(live.begin(), live.end(), [](QPushButton *b) { return b->text() == "Go Live" && b->isEnabled(); }));
}

void TestRecordPauseAndCancel::cancelAfterRecordedTimeStopsOnlyThePiece()
{
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(300));
    // The stop waits for the recorder to close, and the display's ticks run
    // meanwhile, each counting the live piece as far as its clock got: on a
    // busy machine more than a second. That piece stands at its start here,
    // so the kept 5 s is what any machine shows.
    session->timer()->setRecorderClock([] { return qint64(0); });
    session->slot_videoDurationChanged(5000);
    session->slotStopRecord();
    QVERIFY(!RecordPageFixture::controller()->getRecordingState());
    QVERIFY(session->isRecording());
    QCOMPARE(session->timer()->recordTime(), QTime(0, 0, 5));
}

void TestRecordPauseAndCancel::cancelDuringAContinueStaysPaused()
{
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(300));
    session->slotPauseRecord();
    session->slotContinueRecordWithMaskAnimation();
    QVERIFY(!m_fixture->clipSwitchShown());
    session->slotStopRecord();
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnContinue));
    QVERIFY(m_fixture->clipSwitchShown());
}

void TestRecordPauseAndCancel::pauseOpensTheClipPageForAUsablePiece_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("clipPages");
    QTest::addColumn<int>("look");
    QTest::newRow("512 bytes") << 512 << 0 << int(RecordBtnIdle);
    QTest::newRow("513 bytes") << 513 << 1 << int(RecordBtnContinue);
}

// The piece is swapped for a file of the given size while it records: the
// recorder goes on writing the file it opened.
void TestRecordPauseAndCancel::pauseOpensTheClipPageForAUsablePiece()
{
    QFETCH(int, bytes);
    QFETCH(int, clipPages);
    QFETCH(int, look);
    RecordSession *session = m_fixture->session();
    QSignalSpy clipPage(&m_fixture->page(), &MainHandleUI::sig_switchToRecordclipPage);
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(300));
    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    QVERIFY(QFile::rename(piece, piece + QStringLiteral(".recorded")));
    QFile stand(piece);
    QVERIFY(stand.open(QIODevice::WriteOnly) && stand.write(QByteArray(bytes, 'x')) == bytes);
    stand.close();
    session->slotPauseRecord();
    QCOMPARE(clipPage.count(), clipPages);
    QCOMPARE(m_fixture->buttonLook(), look);
    QVERIFY(m_fixture->toolBar()->getRecordBtn()->isEnabled());
    // A piece not worth keeping ends the session: nothing holds sizes back.
    QCOMPARE(m_fixture->page().isRecordStarting(), clipPages == 1);
}

void TestRecordPauseAndCancel::sizeChangeWaitsForTheEnd()
{
    RecordSession *session = m_fixture->session();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QVERIFY(m_fixture->countdownDone());
    confirmNextNotice(&m_fixture->page());
    MessageCapture messages;
    session->slot_resolutionChanged(QStringLiteral("720p*15FPS"));
    QCOMPARE(settings->getUserResolutionType(), 0);
    QCOMPARE(settings->getUserFpsType(), 0);
    QVERIFY(RecordSessionTestAccess::isResolutionPending(*session));
    session->changeResolutionAndFps(RecordingFormat(RecordingFormat::Resolution::FullHd, RecordingFormat::FrameRate::Fps30));
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps")), 0);
    const QString before = RecordSessionTestAccess::recordPath(*session);
    QTemporaryDir moved;
    VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"), moved.path());
    session->recordSavePathChanged();
    QCOMPARE(RecordSessionTestAccess::recordPath(*session), before);

    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    session->slot_finishedRecord();
    QVERIFY(!RecordSessionTestAccess::isResolutionPending(*session));
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps")), 1);
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps: 1920 1080 30")), 1);
    QVERIFY(RecordSessionTestAccess::recordPath(*session).startsWith(moved.path() + QLatin1Char('/')));
    session->slot_abandonRecord(QString());
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps")), 1);
    VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"), m_fixture->recorder().tempPath());
}

void TestRecordPauseAndCancel::rowTextsAreCaseSensitive()
{
    RecordSession *session = m_fixture->session();
    SettingsDataManager::Instance()->setUserResolutionType(1);
    MessageCapture messages;
    session->slot_resolutionChanged(QStringLiteral("1080p*30fps"));
    QCOMPARE(SettingsDataManager::Instance()->getUserResolutionType(), 0);
    QCOMPARE(SettingsDataManager::Instance()->getUserFpsType(), 0);
    QVERIFY(!RecordSessionTestAccess::isResolutionPending(*session));
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps")), 0);
    session->slot_resolutionChanged(QStringLiteral("1080p*30FPS"));
    QCOMPARE(messages.count(QStringLiteral("applyResolutionAndFps: 1920 1080 30")), 1);
}

// What the page does when the recorder reports an exception.
class TestRecordExceptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void soundTroublesKeepRecording_data();
    void soundTroublesKeepRecording();
    void recorderFailureKeepsEveryPlayablePiece_data();
    void recorderFailureKeepsEveryPlayablePiece();
    void onePiece_data();
    void onePiece();
    void notRecordingOnlyToasts();
    void lastMicrophoneGoneWhileIdle();
    void toastCentredOverTheSceneArea();
    void recorderFailuresSaySoAndKeepThePiece_data();
    void recorderFailuresSaySoAndKeepThePiece();

private:
    std::unique_ptr<RecordPageFixture> m_fixture;
};

void TestRecordExceptions::init()
{
    m_fixture = std::make_unique<RecordPageFixture>();
    m_fixture->session()->setPlateSoundPath(QString());
    feedbackTipWidget::hideText();
}

void TestRecordExceptions::cleanup()
{
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    m_fixture->session()->slot_abandonRecord(QString());
    m_fixture.reset();
    feedbackTipWidget::hideText();
}

void TestRecordExceptions::texts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Recording exception, please try again.";
    QTest::newRow("1") << 1 << "The microphone has stopped sending sound: check the device";
    QTest::newRow("2") << 2 << "Mic/speaker initialization failed";
    QTest::newRow("3") << 3 << "Speaker error";
    QTest::newRow("4") << 4 << "The microphone has stopped sending sound: check the device";
    QTest::newRow("7") << 7 << "Recording exception, please try again.";
}

void TestRecordExceptions::texts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(RecordNotices::exceptionText(code), text);
}

void TestRecordExceptions::soundTroublesKeepRecording_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("microphone gone") << int(EXCEPTION_AUDIO_CAPTURE);
    QTest::newRow("system sound not recordable") << int(EXCEPTION_AUDIO_OPEN);
    QTest::newRow("output changed") << int(EXCEPTION_AUDIO_OUTPUT_CHANGED);
    QTest::newRow("microphone sends nothing") << int(EXCEPTION_MIC_DATA);
}

// The sound's troubles are told, and the recording goes on: the piece keeps
// growing, the button still pauses it.
void TestRecordExceptions::soundTroublesKeepRecording()
{
    QFETCH(int, code);
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(300));
    // The button shows the running recording once the recorder took its first
    // frame, which may come well after the file opened on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->buttonLook(), int(RecordBtnStop), TestSuite::guardMs(30000));
    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    emit RecordPageFixture::controller()->signal_exceptionRecord(EXCEPTIONERRORCODE(code));
    QCOMPARE(feedbackTipWidget::getInstance()->text(), RecordNotices::exceptionText(code));
    QVERIFY(feedbackTipWidget::getInstance()->isVisible());
    QVERIFY(RecordPageFixture::controller()->getRecordingState());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnStop));
    QVERIFY(!m_fixture->page().findChild<VyoConfirmDialog *>());
    const qint64 size = QFileInfo(piece).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(piece).size() > size, TestSuite::guardMs(30000));
    QVERIFY(session->isRecording());
}

void TestRecordExceptions::recorderFailureKeepsEveryPlayablePiece_data()
{
    QTest::addColumn<bool>("lastPlays");
    QTest::newRow("last piece plays") << true;
    QTest::newRow("last piece broken") << false;
}

// Two pieces and the recorder fails in the second: a second that plays is
// kept with the first, a broken one goes; the page pauses on them and says
// why.
void TestRecordExceptions::recorderFailureKeepsEveryPlayablePiece()
{
    QFETCH(bool, lastPlays);
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(500));
    session->slotPauseRecord();
    session->slot_videoDurationChanged(1234);
    QVERIFY(m_fixture->continueCountdownDone());
    QVERIFY(m_fixture->recordFor(1500));
    const QString last = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    if (!lastPlays) {
        QVERIFY(QFile::rename(last, last + QStringLiteral(".recorded")));
        QFile junk(last);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(4096, '\x5a')) == 4096);
    }
    emit RecordPageFixture::controller()->signal_exceptionRecord(EXCEPTION_RECORDER_FAILED);
    QCOMPARE(RecordPageFixture::controller()->getVideoFileListCount(), lastPlays ? 2 : 1);
    QCOMPARE(QFileInfo::exists(last), lastPlays);
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnContinue));
    QVERIFY(m_fixture->toolBar()->getRecordBtn()->isEnabled());
    const int kept = lastPlays ? RecordPageFixture::controller()->getVideoFileList().last().durationMs : 0;
    QCOMPARE(session->timer()->recordTime().msecsSinceStartOfDay(), 1234 + kept);
    QVERIFY(m_fixture->clipSwitchShown());
    auto *notice = m_fixture->page().findChild<VyoConfirmDialog *>();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->windowTitle(), QStringLiteral("Recording paused"));
}

void TestRecordExceptions::onePiece_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("readable piece kept") << true;
    QTest::newRow("unreadable piece finished") << false;
}

// An unreadable piece: the file at its path is swapped for bytes that are no
// video while the recorder goes on writing the file it opened.
void TestRecordExceptions::onePiece()
{
    QFETCH(bool, readable);
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(m_fixture->recordFor(1000));
    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    if (!readable) {
        QVERIFY(QFile::rename(piece, piece + QStringLiteral(".recorded")));
        QFile junk(piece);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(4096, '\x5a')) == 4096);
    }
    emit RecordPageFixture::controller()->signal_exceptionRecord(EXCEPTION_RECORDER_FAILED);
    QCOMPARE(bool(m_fixture->page().findChild<VyoConfirmDialog *>()), readable);
    QCOMPARE(QFileInfo::exists(piece), readable);
    QCOMPARE(RecordPageFixture::controller()->getVideoFileListCount(), readable ? 1 : 0);
    QCOMPARE(session->isRecording(), readable);
    QCOMPARE(m_fixture->clipSwitchShown(), readable);
    QCOMPARE(m_fixture->buttonLook(), int(readable ? RecordBtnContinue : RecordBtnIdle));
    if (readable) {
        const int kept = RecordPageFixture::controller()->getVideoFileList().last().durationMs;
        QVERIFY(kept > 500);
        QCOMPARE(session->timer()->recordTime().msecsSinceStartOfDay(), kept);
    }
}

void TestRecordExceptions::notRecordingOnlyToasts()
{
    RecordSession *session = m_fixture->session();
    emit RecordPageFixture::controller()->signal_exceptionRecord(EXCEPTIONERRORCODE(7));
    QCOMPARE(feedbackTipWidget::getInstance()->text(), QStringLiteral("Recording exception, please try again."));
    QVERIFY(feedbackTipWidget::getInstance()->isVisible());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnIdle));
    QVERIFY(!session->isRecording());
    QVERIFY(!m_fixture->clipSwitchShown());
}

void TestRecordExceptions::lastMicrophoneGoneWhileIdle()
{
    emit microphonePropertyManager::getInstance()->sig_currentSelectMicrophoneChanged(QStringLiteral("None"));
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnIdle));
}

void TestRecordExceptions::recorderFailuresSaySoAndKeepThePiece_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("recorderError");
    QTest::addColumn<int>("keptPieces");
    QTest::newRow("disk full in the first piece") << "full-first" << 10007 << 1;
    QTest::newRow("disk full in the second piece") << "full-second" << 10007 << 2;
    QTest::newRow("recordings folder gone at the start") << "no-folder" << 10006 << 0;
}

// The recorder's own failures: a full disk (every write past a size fails,
// as on a full disk) and a folder the piece cannot be made in. The page says
// what happened and what to do, once, and a piece that plays is kept and
// handed to the clip page with its sound picture.
void TestRecordExceptions::recorderFailuresSaySoAndKeepThePiece()
{
    QFETCH(QString, input);
    QFETCH(int, recorderError);
    QFETCH(int, keptPieces);
    RecordSession *session = m_fixture->session();
    recordVideoManager *manager = RecordPageFixture::controller();
    QueuedSignalSpy exceptions(manager, &recordVideoManager::signal_exceptionRecord);
    QSignalSpy offered(session, &RecordSession::sig_showRecordClipWidget);
    QueuedSignalSpy wave(manager, &recordVideoManager::signal_sendWavePic);
    QElapsedTimer recording;
    if (input == QLatin1String("no-folder")) {
        const QString gone = m_fixture->recorder().tempPath() + QStringLiteral("/missing-folder/a_video.mp4");
        QCOMPARE(RecordControllerFixture::startPiece(gone), 0);
        QTRY_VERIFY_WITH_TIMEOUT(exceptions.count() >= 1, TestSuite::guardMs(20000));
    } else {
        QVERIFY(m_fixture->countdownDone());
        // From before the last piece begins: a starved wait records longer
        // than it asked, never longer than this.
        recording.start();
        QVERIFY(m_fixture->recordFor(500));
        if (input == QLatin1String("full-second")) {
            session->slotPauseRecord();
            session->slot_videoDurationChanged(1234);
            // The paused piece's sound picture, before the next piece begins.
            QTRY_VERIFY_WITH_TIMEOUT(wave.count() == 1, TestSuite::guardMs(30000));
            QVERIFY(m_fixture->continueCountdownDone());
            recording.start();
            QVERIFY(m_fixture->recordFor(500));
        }
        const QString piece = manager->getVideoFileList().last().filePath;
        // Full once the piece holds a part that plays: a busy machine may not
        // have written one within the time recorded.
        QTRY_VERIFY_WITH_TIMEOUT(RecordPieceProbe::isReadable(piece), TestSuite::guardMs(30000));
        offered.clear();
        FileSizeLimit full(QFileInfo(piece).size() + 32 * 1024);
        QTRY_VERIFY_WITH_TIMEOUT(exceptions.count() >= 1, TestSuite::guardMs(60000));
    }
    const qint64 waited = recording.isValid() ? recording.elapsed() : 0;
    QCOMPARE(manager->recorderError(), recorderError);
    const QString words = RecordErrorTexts::recordingFailure(recorderError);
    QVERIFY(!words.isEmpty());
    QTRY_VERIFY(noticeShows(&m_fixture->page(), words));
    // The recorder's close after its failure is no second exception.
    QCoreApplication::processEvents();
    QCOMPARE(exceptions.count(), 1);
    QCOMPARE(m_fixture->page().findChildren<VyoConfirmDialog *>().size(), 1);
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());
    if (keptPieces == 0)
        return;
    QCOMPARE(manager->getVideoFileListCount(), keptPieces);
    const recordVideoManager::stuVideoInfo last = manager->getVideoFileList().last();
    QVERIFY(RecordPieceProbe::isReadable(last.filePath));
    QVERIFY(last.durationMs > 0 && last.durationMs <= waited + 1000);
    const int before = keptPieces > 1 ? 1234 : 0;
    QCOMPARE(session->timer()->recordTime().msecsSinceStartOfDay(), before + last.durationMs);
    QVERIFY(session->isRecording());
    QVERIFY(m_fixture->clipSwitchShown());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnContinue));
    QCOMPARE(offered.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(wave.count() == keptPieces, TestSuite::guardMs(30000));
    QVERIFY(QFileInfo(wave.last().first().toString()).size() > 0);
}

void TestRecordExceptions::toastCentredOverTheSceneArea()
{
    m_fixture->session()->notices()->showExceptionToast(QStringLiteral("Speaker error"), RecordNotices::ToastError);
    QWidget *scene = m_fixture->page().findChild<CSceneShowWidget *>();
    QWidget *tip = feedbackTipWidget::getInstance();
    const QPoint sceneTop = scene->mapToGlobal(QPoint(0, 0));
    QCOMPARE(tip->pos(), QPoint(sceneTop.x() + scene->width() / 2 - tip->width() / 2, sceneTop.y() + 16));
    QVERIFY(scene->width() < m_fixture->page().width());
}


// Recordings go below the test program's own home.
void TestRecordPauseAndCancel::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}


// Recordings go below the test program's own home.
void TestRecordExceptions::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// A recording the recorder pauses by itself, on the main window: the
// recorder really fails (a file size limit in a child process cuts each
// piece after its second fragment).
class TestRecordAutomaticPause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clipPageHoldsEveryPieceOfTheSession();
};

void TestRecordAutomaticPause::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// The pause says why; the paused button resumes, as its label says; the
// clip page, opened from the title bar, holds both pieces in order and works
// in the session's folder.
void TestRecordAutomaticPause::clipPageHoldsEveryPieceOfTheSession()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestRecordAutomaticPause", "clipPageHoldsEveryPieceOfTheSession"));
        return;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    RecordPageFixture fixture(RecordPageFixture::InMainWindow);
    fixture.session()->setPlateSoundPath(QString());
    recordVideoManager *manager = RecordPageFixture::controller();
    const int waitMs = TestSuite::guardMs(60000);
    // Once the first piece plays (its first fragment is out), files may grow
    // to two and a half times its size: each piece keeps a readable part
    // however late a loaded machine looks.
    bool limited = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto pieces = manager->getVideoFileList();
        if (limited || pieces.isEmpty() || !RecordPieceProbe::isReadable(pieces.last().filePath))
            return;
        const qint64 size = QFileInfo(pieces.last().filePath).size();
        const rlim_t bytes = rlim_t(size * 5 / 2);
        const rlimit limit = {bytes, bytes};
        limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    watch.start(10);
    const auto pausedByItself = [&](int pieces) {
        return QTest::qWaitFor(
            [&] { return fixture.buttonLook() == int(RecordBtnContinue) && manager->getVideoFileListCount() == pieces; },
            waitMs);
    };
    QVERIFY(fixture.countdownDone());
    QVERIFY(pausedByItself(1));
    QVERIFY(limited);
    // The cut is a full disk to the recorder: the notice says so in its
    // plain words.
    const auto pausedNotice = [&fixture, manager] {
        const QString why = RecordErrorTexts::recordingFailure(manager->recorderError());
        const QList<VyoConfirmDialog *> dialogs = fixture.page().findChildren<VyoConfirmDialog *>();
        for (VyoConfirmDialog *dialog : dialogs) {
            if (!dialog->isVisible())
                continue;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (!why.isEmpty() && label->text() == why)
                    return dialog;
        }
        return static_cast<VyoConfirmDialog *>(nullptr);
    };
    QVERIFY(pausedNotice());
    pausedNotice()->accept();

    // The paused button resumes.
    auto *button = fixture.toolBar()->getRecordBtn()->findChild<QPushButton *>(QStringLiteral("newrecordbtn"));
    QVERIFY(button);
    button->click();
    QVERIFY(fixture.session()->recordMask());
    QVERIFY(fixture.countedDown());
    fixture.session()->slotContinueDealFun();
    QVERIFY(pausedByItself(2));
    QTRY_VERIFY_WITH_TIMEOUT(pausedNotice(), waitMs);

    const auto pieces = manager->getVideoFileList();
    QVERIFY(QFileInfo(pieces.first().filePath).absolutePath() == QFileInfo(pieces.last().filePath).absolutePath());
    fixture.page().findChild<VyoTitleBar *>()->findChild<CustomPictureBtn *>()->click();
    RecordClipUI *clip = fixture.clipPage();
    const VideoClipBar *clipBar = clip->findChild<VideoClipBar *>(QStringLiteral("multiblockslider"));
    QTRY_VERIFY_WITH_TIMEOUT(clipBar->getSegmentList().size() == 2 && !clip->isBusy(), waitMs);
    const SegmentList segments = clipBar->getSegmentList();
    QCOMPARE(segments.first().mediaFile, pieces.first().filePath);
    QCOMPARE(segments.last().mediaFile, pieces.last().filePath);
    QCOMPARE(RecordClipUITestAccess::workFolder(*clip), QFileInfo(pieces.first().filePath).absolutePath());
    watch.stop();
    const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
    clip->resetVideoInfo(false);
}

OCUVI_TEST_CLASS(TestRecordPauseAndCancel)
OCUVI_TEST_CLASS(TestRecordExceptions)
OCUVI_TEST_CLASS(TestRecordAutomaticPause)
#include "tst_recordexceptions.moc"
