/*
 * Follows a recording from the record button to the finished files, on a real page with a real
 * recorder. The first class checks the way to the start: chooser, countdown, start sound, and the
 * two cues, sound stopped and fallback timer, of which one may start the recording. It proves a
 * start by counting one log line, so the message capture has to exist before the countdown. The
 * second class records pieces, pauses to the clip page, continues and finishes, then compares a
 * file's first frame with the scene before the countdown. The controller outlives each page, so
 * tests stop it and give back its frame source.
 */
#include "RecordTimerTestAccess.h"
#include "RecordSessionTestAccess.h"
#include "MessageCapture.h"
#include "studiodesk/RecordClipUI.h"
#include "RecordPageFixture.h"
#include "RecorderTestKit.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "capture/CMediaType.h"
#include "studiodesk/livestream/NewLiveEnterBtn.h"
#include "studiodesk/recordmanager/RecordModePopup.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/recordmanager/maskWidget.h"
#include "studiodesk/recordmanager/remainingTimePromptWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Counted in the captured messages as the sign of a real start: 0 is none, and 2 would mean that
// both cues got through.
const char kStartLine[] = "RRRRR--slot_toRealStartRecording";

// The button is found by its caption. False therefore means disabled, or that no button bears this
// text.
bool liveButtonEnabled(NewToolbar *toolBar)
{
    for (QPushButton *button : toolBar->findChild<NewLiveEnterBtn *>()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Go Live"))
            return button->isEnabled();
    }
    return false;
}

// Answers the recording-mode chooser once it is open.
void answerChooser(QWidget *page, const QString &answer)
{
    // Queued before the click that opens the chooser, and run by the event loop that turns while
    // the chooser is open. The caller checks the outcome straight after the click, so the answer
    // has to be given within it.
    QTimer::singleShot(0, page, [page, answer] {
        RecordModePopup *popup = nullptr;
        // On a timeout this returns from the lambda and not from the test, which then carries on
        // to its own checks.
        QTRY_VERIFY((popup = page->findChild<RecordModePopup *>()) && popup->isVisible());
        // An empty answer closes the chooser without a choice; any other is the object name of the
        // button to press.
        if (answer.isEmpty())
            popup->close();
        else
            popup->findChild<QAbstractButton *>(answer)->click();
    });
}

// A sound of the test's own that plays for three seconds.
QString longSound(const QTemporaryDir &dir)
{
    // Three seconds is well beyond the 500 ms fallback, so the sound can't end by itself before a
    // test has sent its own cue. An empty path reports that ffmpeg failed.
    const QString file = dir.filePath(QStringLiteral("long.mp3"));
    const RecorderTestKit::Run made = RecorderTestKit::run(
        QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=3", "-c:a", "libmp3lame", "-y", file});
    return made.exitCode == 0 ? file : QString();
}

// What a share of the presenter's screen records: the scene area as it is
// shown, countdown and all, taken by the interface thread 30 times a second
// and, while started, handed to the sink as taken.
class SceneAreaScreen : public RecordFrameSource
{
public:
    explicit SceneAreaScreen(QWidget *area)
        : m_area(area)
    {
        // The timer is a member, so the connection ends with this object and the captured pointer
        // can't outlive it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { take(); });
        m_timer.start(33);
        // The first picture is taken at once, so latest() has one to return even before the timer
        // has fired.
        take();
    }

    void start(int, Sink sink) override
    {
        // The sink is changed and called under the same lock. Once stop() returns, no call of the
        // old sink is running and none will follow.
        QMutexLocker lock(&m_mutex);
        m_sink = std::move(sink);
    }
    void stop(int) override
    {
        QMutexLocker lock(&m_mutex);
        m_sink = nullptr;
    }

    QImage latest()
    {
        QMutexLocker lock(&m_mutex);
        return m_latest;
    }

private:
    void take()
    {
        // Grabbing a widget is allowed on the interface thread only, which is where the timer
        // fires. It is done before locking, so other threads don't wait for the drawing. scaled()
        // ignores the aspect ratio by default, so the size is exactly 1280 x 720.
        const QImage shot = m_area->grab().toImage().scaled(1280, 720).convertToFormat(QImage::Format_BGR888);
        QMutexLocker lock(&m_mutex);
        m_latest = shot;
        // Called with the lock held, and the mutex isn't recursive: a sink that called start(),
        // stop() or latest() would block forever.
        if (m_sink)
            m_sink(shot, nullptr, 0);
    }

    QWidget *m_area;
    QTimer m_timer;
    QMutex m_mutex;
    QImage m_latest;
    Sink m_sink;
};

// The first picture of the file, decoded to BGR.
QImage firstFrame(const QString &file)
{
    const RecorderTestKit::Run decoded =
        RecorderTestKit::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-frames:v", "1", "-f", "rawvideo",
                                                        "-pix_fmt", "bgr24", "-s", "1280x720", "-"});
    // One frame is 1280 x 720 x 3 = 2,764,800 bytes. Any other amount means that no whole picture
    // was decoded, and a null image is returned.
    if (decoded.exitCode != 0 || decoded.out.size() != 1280 * 720 * 3)
        return QImage();
    // The image built here only points into the decoder's output, which is gone on return, so
    // copy() gives the caller pixels of its own. The row length is passed because the raw rows
    // have no padding.
    return QImage(reinterpret_cast<const uchar *>(decoded.out.constData()), 1280, 720, 1280 * 3,
                  QImage::Format_BGR888)
        .copy();
}

// The largest mean difference of one 64 x 72 block of the two pictures, in
// levels: the encoder's loss stays in single figures, the countdown's dim
// veil and its numbers do not.
int largestBlockDifference(const QImage &a, const QImage &b)
{
    // The picture is cut into 20 x 10 blocks so that a small change isn't averaged away: one block
    // off by 40 levels counts as 40 here, but as 0.2 over all 200 blocks. Both pictures must be
    // 1280 x 720 with three bytes a pixel in the same order.
    int largest = 0;
    for (int top = 0; top < 720; top += 72) {
        for (int left = 0; left < 1280; left += 64) {
            qint64 sum = 0;
            for (int y = top; y < top + 72; ++y) {
                const uchar *lineA = a.constScanLine(y) + left * 3;
                const uchar *lineB = b.constScanLine(y) + left * 3;
                for (int x = 0; x < 64 * 3; ++x)
                    sum += qAbs(lineA[x] - lineB[x]);
            }
            // A block has 64 x 72 x 3 = 13,824 values. The division drops the fraction, so a mean
            // of 15.9 counts as 15.
            largest = qMax(largest, int(sum / (64 * 72 * 3)));
        }
    }
    return largest;
}

} // namespace

// From the record button to the one real start: the chooser, the countdown,
// the start sound and the ticket that lets exactly one cue through.
class TestRecordStartRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneStartWhicheverCueComesFirst_data();
    void oneStartWhicheverCueComesFirst();
    void cancelDuringTheSoundNeverStarts();
    void closedDuringTheSoundNeverStarts();
    void lockedStartDoesNothing();
    void missingSoundStartsAtOnce();
    void cueBeforeTheCountdownEndsWaitsForIt();
    void chooserAnswers_data();
    void chooserAnswers();
    void pushBlocksTheStart();

private:
    // Holds the sound file for the whole class, so it is made once and not for each test.
    QTemporaryDir m_sounds;
    QString m_longSound;
    std::unique_ptr<RecordPageFixture> m_fixture;
};

void TestRecordStartRoad::initTestCase()
{
    // Stops the class before it can write to settings outside the test's own store.
    QVERIFY(settingsStoreIsIsolated());
    m_longSound = longSound(m_sounds);
    QVERIFY(!m_longSound.isEmpty());
}

void TestRecordStartRoad::init()
{
    // Each test and each data row gets a new page and session, so no ticket, timer or lock is
    // carried over.
    m_fixture = std::make_unique<RecordPageFixture>();
    m_fixture->session()->setPlateSoundPath(m_longSound);
}

void TestRecordStartRoad::cleanup()
{
    // The controller isn't part of the fixture and would go on recording after the page is gone,
    // so it is stopped first.
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    // The fixture may already be gone, as after the test that closes the page during the sound.
    if (m_fixture)
        m_fixture->session()->slot_abandonRecord(QString());
    m_fixture.reset();
}

void TestRecordStartRoad::oneStartWhicheverCueComesFirst_data()
{
    QTest::addColumn<bool>("soundStopsFirst");
    QTest::newRow("sound stops before 500 ms") << true;
    QTest::newRow("500 ms timer first") << false;
}

void TestRecordStartRoad::oneStartWhicheverCueComesFirst()
{
    QFETCH(bool, soundStopsFirst);
    MessageCapture messages;
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    CMediaType *sound = RecordSessionTestAccess::plateAudio(*session);
    QVERIFY(sound);
    if (soundStopsFirst) {
        // Sent by hand in place of the player's own signal. The next line doesn't wait, so the
        // start has to happen within this call.
        emit sound->Stopped();
        QCOMPARE(messages.count(kStartLine), 1);
    } else {
        // Here the fallback timer makes the start, and the sound's signal then comes too late to
        // make another.
        QTRY_COMPARE(messages.count(kStartLine), 1);
        emit sound->Stopped();
    }
    // The other cue has come too once the fallback has run.
    QTRY_VERIFY(!RecordSessionTestAccess::plateFallback(*session).isActive());
    QCOMPARE(messages.count(kStartLine), 1);
    QVERIFY(session->isRecording());
    // One start leaves one piece in the list.
    QCOMPARE(RecordPageFixture::controller()->getVideoFileListCount(), 1);
}

void TestRecordStartRoad::cancelDuringTheSoundNeverStarts()
{
    MessageCapture messages;
    RecordSession *session = m_fixture->session();
    QVERIFY(m_fixture->countdownDone());
    // The cancel may delete the player, so it is held by a pointer that turns null when that
    // happens.
    QPointer<CMediaType> sound = RecordSessionTestAccess::plateAudio(*session);
    session->slotStopRecord();
    // Waits until the fallback can no longer fire, since a start it caused would only show after
    // that.
    QTRY_VERIFY(!RecordSessionTestAccess::plateFallback(*session).isActive());
    QCOMPARE(messages.count(kStartLine), 0);
    QVERIFY(!session->isRecording());
    QCOMPARE(m_fixture->buttonLook(), int(RecordBtnIdle));

    // A late cue of the cancelled sound meets a new countdown's ticket.
    QVERIFY(m_fixture->countdownDone());
    // Ticket 1 belongs to the cancelled countdown. The second countdown has replaced it, so
    // neither this call nor the old player's signal may start anything, and the new countdown
    // stays waiting for its own cue.
    session->startRecordingForToken(1);
    if (sound)
        emit sound->Stopped();
    QCOMPARE(messages.count(kStartLine), 0);
    QVERIFY(RecordSessionTestAccess::isWaitingForPlate(*session));
}

// The page closes while the start sound plays: the sound stops as its player
// closes, and that stop starts nothing in the session going away.
void TestRecordStartRoad::closedDuringTheSoundNeverStarts()
{
    // Declared outside the page's lifetime, so that lines logged while the page is destroyed are
    // still caught.
    MessageCapture messages;
    QVERIFY(m_fixture->countdownDone());
    QVERIFY(RecordSessionTestAccess::isWaitingForPlate(*m_fixture->session()));
    m_fixture.reset();
    QCOMPARE(messages.count(kStartLine), 0);
}

void TestRecordStartRoad::lockedStartDoesNothing()
{
    MessageCapture messages;
    RecordSession *session = m_fixture->session();
    m_fixture->page().setAutoRecordUiLocked(true);
    QVERIFY(!session->startRecordCountdown());
    // The slot is called directly, past the refused countdown, to show that the lock also holds at
    // the last step.
    session->slot_toRealStartRecording();
    QCOMPARE(messages.count(kStartLine), 0);
    QVERIFY(!session->isRecording());
    m_fixture->page().setAutoRecordUiLocked(false);
}

void TestRecordStartRoad::missingSoundStartsAtOnce()
{
    MessageCapture messages;
    RecordSession *session = m_fixture->session();
    session->setPlateSoundPath(m_sounds.filePath(QStringLiteral("missing.mp3")));
    QVERIFY(m_fixture->countdownDone());
    QCOMPARE(messages.count(QStringLiteral("RRRRR---plate vioce mp3 not exist")), 1);
    // No waiting here: without a sound to play, the recording has already started when the
    // countdown is done.
    QCOMPARE(messages.count(kStartLine), 1);
    QVERIFY(session->isRecording());
}

// In the studio the cue comes at 2050 ms and the last picture a second later.
void TestRecordStartRoad::cueBeforeTheCountdownEndsWaitsForIt()
{
    MessageCapture messages;
    RecordSession *session = m_fixture->session();
    // With no sound to wait for, the end of the countdown is the one thing left that can hold the
    // start back.
    session->setPlateSoundPath(m_sounds.filePath(QStringLiteral("missing.mp3")));
    QVERIFY(session->startRecordCountdown());
    // Gives the cue by hand right after the countdown has begun, much earlier than it would come
    // by itself.
    session->slotRecording();
    // Longer than the 500 ms fallback, so a start that followed the cue and not the countdown
    // would show by now.
    QTest::qWait(700);
    QCOMPARE(messages.count(kStartLine), 0);
    QVERIFY(RecordSessionTestAccess::isCountingDown(*session));
    QVERIFY(m_fixture->countedDown());
    QCOMPARE(messages.count(kStartLine), 1);
    QVERIFY(session->isRecording());
}

void TestRecordStartRoad::chooserAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("storyboardRequests");
    QTest::addColumn<QString>("traced");
    // Only the direct answer goes on to the countdown. The automatic one asks for the storyboard
    // instead, and the button goes back to idle just as when the chooser is dismissed.
    QTest::newRow("direct") << "recordModeDirectButton" << true << 0 << "mode direct";
    QTest::newRow("automatic") << "recordModeAutomaticButton" << false << 1 << "mode automatic";
    QTest::newRow("dismissed") << "" << false << 0 << "reason no-selection";
}

void TestRecordStartRoad::chooserAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(int, storyboardRequests);
    QFETCH(QString, traced);
    MessageCapture messages;
    QSignalSpy storyboard(&m_fixture->page(), &MainHandleUI::signalRequestCurrentSceneStoryboard);
    // Has to come before the click, which doesn't return until the chooser has been answered.
    answerChooser(&m_fixture->page(), answer);
    m_fixture->toolBar()->clickRecordBtn();
    QCOMPARE(storyboard.count(), storyboardRequests);
    QCOMPARE(m_fixture->buttonLook(), int(accepted ? RecordBtnCancel : RecordBtnIdle));
    // The countdown mask, the starting state and the button's look must agree; a dismissed chooser
    // leaves no trace in any of them.
    QCOMPARE(bool(m_fixture->session()->recordMask()), accepted);
    QCOMPARE(m_fixture->page().isRecordStarting(), accepted);
    QCOMPARE(messages.count(QStringLiteral("record-mode-popup-opened")), 1);
    QCOMPARE(messages.count(traced), 1);
}

void TestRecordStartRoad::pushBlocksTheStart()
{
    MessageCapture messages;
    m_fixture->page().setLiveStreaming(true);
    // Begins as true, so that the false checked below can only have been written by the slot.
    bool accepted = true;
    m_fixture->session()->slotStartRecord(accepted);
    QVERIFY(!accepted);
    // The push is noticed before the user is asked anything.
    QCOMPARE(messages.count(QStringLiteral("record-mode-popup-opened")), 0);
    m_fixture->page().setLiveStreaming(false);
}

// One recording through the running page: real pieces from the recorder,
// paused to the clip page, continued with the first piece's key, finished.
class TestRecordEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordPauseContinueFinish();
    void firstFrameComesAfterTheCountdown();
};

void TestRecordEndToEnd::recordPauseContinueFinish()
{
    RecordPageFixture fixture;
    RecordSession *session = fixture.session();
    session->setPlateSoundPath(QString());
    // Type 1 gives the key hd1080 checked below. It is changed to 0 during the pause, to show that
    // later pieces keep the first one's key.
    SettingsDataManager::Instance()->setUserResolutionType(1);
    QStringList clipFiles;
    RecordClipUI clipEditor;
    connect(&fixture.page(), &MainHandleUI::sig_showRecordClipWidget, this,
            [&clipFiles, &clipEditor](bool autoStop, QString &fileName) {
                // The name arrives as a reference, so it is noted before the clip editor gets it
                // and could change it.
                clipFiles << fileName;
                clipEditor.slot_showRecordClipWidget(autoStop, fileName);
            });
    QSignalSpy clipPage(&fixture.page(), &MainHandleUI::sig_switchToRecordclipPage);

    QVERIFY(fixture.countdownDone());
    QCOMPARE(session->resolutionKey(), QStringLiteral("hd1080"));
    const QString folder = RecordSessionTestAccess::currentRecordDir(*session);
    // The recording's folder lies directly below the recorder's root, not deeper.
    QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(fixture.recorder().root()).absoluteFilePath());
    QVERIFY(fixture.recordFor(2000));
    QTRY_COMPARE(fixture.buttonLook(), int(RecordBtnStop));
    QVERIFY(!RecordTimerTestAccess::recTimePrompt(*session->timer())->isHidden());

    // The button shows stop at this point, so this click pauses the recording and hands the piece
    // to the clip page.
    fixture.toolBar()->clickRecordBtn();
    QCOMPARE(clipPage.count(), 1);
    QCOMPARE(clipFiles.size(), 1);
    const QString handed = clipFiles.first();
    const QString folderStamp = QFileInfo(folder).fileName();
    QVERIFY2(handed.startsWith(folder + QLatin1Char('/')) && handed.endsWith(QLatin1String("_video.mp4")),
             qPrintable(handed));
    // The file name begins with a stamp as long as the folder's name. Cut to that length it must
    // sort after the folder's, so an equal stamp fails as well.
    QVERIFY(QFileInfo(handed).fileName().left(folderStamp.size()) > folderStamp);
    QCOMPARE(fixture.buttonLook(), int(RecordBtnContinue));
    const QString firstPiece = RecordPageFixture::controller()->getVideoFileList().first().filePath;
    // About two seconds were recorded; asking for more than one leaves room for a slow start.
    QVERIFY(RecorderTestKit::probe(firstPiece).duration > 1.0);
    // The clip page's timeline shows the piece with the picture of its sound.
    const VideoClipBar *clipBar = clipEditor.findChild<VideoClipBar *>(QStringLiteral("multiblockslider"));
    // The segment appears some time after the page was told of the file, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(clipBar->getSegmentList().size(), 1, RecorderTestKit::kWaitMs);
    const QString wave = clipBar->getSegmentList().first().wavePic;
    QVERIFY(!wave.isEmpty());
    QCOMPARE(QImage(wave).size(), QSize(720, 50));

    SettingsDataManager::Instance()->setUserResolutionType(0);
    QVERIFY(fixture.continueCountdownDone());
    QCOMPARE(session->resolutionKey(), QStringLiteral("hd1080"));
    QCOMPARE(RecordPageFixture::controller()->getVideoFileListCount(), 2);
    // Continuing adds a second piece to the same folder and opens no new one.
    QCOMPARE(QFileInfo(RecordPageFixture::controller()->getVideoFileList().last().filePath).absolutePath(), folder);
    QVERIFY(fixture.recordFor(500));
    session->slotPauseRecord();
    QCOMPARE(clipPage.count(), 2);

    // Finishing resets the clock, the folder, the states and the button, but must not delete the
    // recorded pieces, as the last check shows.
    fixture.page().slot_finishedRecord();
    QCOMPARE(session->timer()->recordTime(), QTime(0, 0, 0, 0));
    QCOMPARE(fixture.toolBar()->getRecordBtn()->timeText(), QStringLiteral("00:00:00"));
    QVERIFY(RecordSessionTestAccess::currentRecordDir(*session).isEmpty());
    QVERIFY(!session->isRecording() && !fixture.page().isRecordStarting());
    QCOMPARE(fixture.buttonLook(), int(RecordBtnIdle));
    const auto *caption = fixture.toolBar()->getRecordBtn()->findChild<QPushButton *>("newtoolbarbtntext");
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Record"));
    // Going live is possible again once no recording is open.
    QVERIFY(liveButtonEnabled(fixture.toolBar()));
    QVERIFY(QFileInfo::exists(firstPiece));
}

// The shown page counts down for real, its start sound cut short; what the
// file opens with is the scene area without the countdown.
void TestRecordEndToEnd::firstFrameComesAfterTheCountdown()
{
    RecordPageFixture fixture;
    RecordSession *session = fixture.session();
    session->setPlateSoundPath(QString());
    fixture.page().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.page()));
    // Declared after the fixture and so destroyed before it, while the scene widget it grabs still
    // exists.
    SceneAreaScreen screen(fixture.page().findChild<CSceneShowWidget *>());
    RecordPageFixture::controller()->setFrameSource(&screen);
    // Time for about three pictures at 33 ms, so the one kept for comparison shows the settled
    // page before the countdown begins.
    QTest::qWait(100);
    const QImage before = screen.latest();

    QVERIFY(session->startRecordCountdown());
    QVERIFY(fixture.recordFor(500));
    // The recorder is stopped before its file is read, so the first frame comes from a finished
    // file.
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    // The screen source ends with this test while the controller lives on, so the controller gets
    // the fixture's source back.
    RecordPageFixture::controller()->setFrameSource(&fixture.recorder().source());
    const QImage first = firstFrame(RecordPageFixture::controller()->getVideoFileList().first().filePath);
    QVERIFY(!first.isNull());
    // The limit of 16 lies above the single-figure loss of the encoder. A countdown picture at the
    // start of the file would push at least one block past it.
    QVERIFY2(largestBlockDifference(first, before) < 16,
             qPrintable(QStringLiteral("the first frame differs by %1 levels").arg(largestBlockDifference(first, before))));
}

// Recordings go below the test program's own home.
void TestRecordEndToEnd::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// The two classes are registered one by one, but share the moc file included at the end, which
// their Q_OBJECT macros need because they are declared in a source file.
OCUVI_TEST_CLASS(TestRecordStartRoad)

OCUVI_TEST_CLASS(TestRecordEndToEnd)
#include "tst_recordsession.moc"
