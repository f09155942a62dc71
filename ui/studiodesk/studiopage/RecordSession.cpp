/*
 * Carries a studio recording from the record button through countdown, pieces, pauses and failures
 * to its finish or abandonment. A countdown mask and the start sound lead to
 * slot_toRealStartRecording, which starts either the first piece or a continued one on the shared
 * recordVideoManager. A pause closes a piece and opens the clip page; a continue adds a piece in
 * the same folder and format. m_bIsRecording, m_bIsContinueRecord and m_bRecordSessionActive steer
 * the branches, and m_bIsRecording stays set across a pause. Sizes and save folders chosen
 * meanwhile wait for slot_finishedRecord or slot_abandonRecord.
 */
#include "RecordSession.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/VyoTitleBar.h"
#include "capture/CSaTrack.h"
#include "studiodesk/recordmanager/maskWidget.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"
#include "studiodesk/recordmanager/RecordModePopup.h"
#include "studiodesk/recordmanager/RecordPieceProbe.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/toolbar/NewRecordBtn.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "vyocommonlib/widgets/PopupLoadingDlgWithMask.h"
#include "vyoimage/OpenglImageManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace {

const char kPlateSound[] = "/defaultimages/recordplate.mp3";
const int kAbandonDelayMs = 500;
// A last piece of this size or smaller counts as nothing recorded: at 512 bytes a pause drops it,
// at 513 it opens the clip page.
const qint64 kUsablePieceBytes = 512;
const char kTimeFormat[] = "hh:mm:ss.zzz";
const int kLiveIdle = 0;
const int kLiveDisabled = 3;

// Gives 0 for no piece, for a piece without a path and, since QFileInfo reports 0 there, for a
// file that does not exist. A pause treats all three like an empty recording.
qint64 lastPieceBytes()
{
    const QList<recordVideoManager::stuVideoInfo> pieces = recordVideoManager::getInstance()->getVideoFileList();
    if (pieces.isEmpty() || pieces.last().filePath.isEmpty())
        return 0;
    return QFileInfo(pieces.last().filePath).size();
}

// Length buckets of a recording's usage event, the first that holds wins.
struct LengthBucket
{
    // A strict lower bound: a length equal to it belongs to the next row down.
    qint64 moreThanMs;
    const char *text;
};
// The rows must stay in falling order, because the search stops at the first one exceeded. Exactly
// 1800000 ms is not more than the second bound, so it gets the text of the 900000 row.
const LengthBucket kLengthBuckets[] = {
    {3600000, "more than 1 hour"},
    {1800000, "more than 30 minutes,but less than 1 hour"},
    {900000, "more than 15 minutes,but less than 30 minutes"},
    {300000, "more than 5 minutes,but less than 15 minutes"},
};
const char kShortestBucket[] = "less than 5 minutes";

const char *videoLengthBucket(qint64 ms)
{
    for (const LengthBucket &bucket : kLengthBuckets) {
        if (ms > bucket.moreThanMs)
            return bucket.text;
    }
    return kShortestBucket;
}

} // namespace

RecordSession::RecordSession(const Widgets &widgets, bool chineseUi, QObject *parent)
    : QObject(parent)
    , m_widgets(widgets)
    , m_pToolBar(widgets.toolBar)
    , m_bChineseUi(chineseUi)
    , m_startSound(QCoreApplication::applicationDirPath() + QLatin1String(kPlateSound))
    , m_outputSize(widgets.page, widgets.sceneArea)
{
    m_pTimer = new RecordTimerStatus(widgets.sceneArea, widgets.toolBar, this);
    connect(m_pTimer, &RecordTimerStatus::limitReached, this, &RecordSession::autoStopRecord);
    m_files.initRecordPath();
    // The path set up above comes first. The result is held in a local because the notice can only
    // be shown once m_pNotices exists.
    const QString kept = m_files.handleLastRecordTempFile();
    m_pNotices = new RecordNotices(widgets.page, widgets.sceneArea, widgets.toolBar, this);
    if (!kept.isEmpty())
        m_pNotices->showKeptRecordingNotice(kept);
    connect(&m_startSound, &RecordStartSound::startDue, this, &RecordSession::slot_toRealStartRecording);
    connect(&m_outputSize, &RecordOutputSize::picked, this, &RecordSession::slot_resolutionChanged);
}

RecordSession::~RecordSession() = default;

void RecordSession::connectControls()
{
    // This signal is sent only when the recorder accepted the continued piece, so a failed
    // continue leaves the scene's media as they were.
    connect(this, &RecordSession::sig_recordingContinued, this, [this] {
        if (m_widgets.sceneArea)
            m_widgets.sceneArea->resumeMediaOfCurrentScene();
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalShowResolutionSetWid, this,
            &RecordSession::slot_showResolutionSetWid);
    if (!m_pToolBar)
        return;
    // Direct, because slotStartRecord answers through its bool reference: the tool bar can read
    // the answer as soon as its emit returns.
    connect(m_pToolBar, &NewToolbar::signal_recordStart, this, &RecordSession::slotStartRecord, Qt::DirectConnection);
    connect(m_pToolBar, &NewToolbar::signal_recordStop, this, &RecordSession::slotStopRecord);
    connect(m_pToolBar, &NewToolbar::signal_pauseRecord, this, &RecordSession::slotPauseRecord);
    connect(m_pToolBar, &NewToolbar::signal_continueRecord, this, &RecordSession::slotContinueRecordWithMaskAnimation);
}

void RecordSession::connectRecorder(recordVideoManager *recorder)
{
    connect(recorder, &recordVideoManager::signal_exceptionRecord, this,
            &RecordSession::slot_newLogicExceptionDuringRecord);
    // Queued, so the recorder's thread never waits for this one.
    connect(recorder, &recordVideoManager::startRefreshRecordTimer, this, &RecordSession::slotStartRefreshRecordTimer,
            Qt::QueuedConnection);
    connect(recorder, &recordVideoManager::signal_closeAVRecord, this, &RecordSession::onRecorderClosed);
    connect(recorder, &recordVideoManager::sig_recordingStateChanged, this, &RecordSession::slotRecordingStateChanged);
}

maskWidget *RecordSession::recordMask() const
{
    return m_pRecordMask;
}

// A null time counts as 0 ms and so falls in the shortest bucket. A time of 00:20:00 is 1200000 ms
// and is sent as more than 15 but less than 30 minutes.
void RecordSession::trackVideoPreviewEvent(const QString &operation, const QTime *recordTime)
{
    const qint64 ms = recordTime ? recordTime->msecsSinceStartOfDay() : 0;
    EVENTPARAMS params;
    params.insert(QStringLiteral("platform_source"), QStringLiteral("PC"));
    params.insert(QStringLiteral("operation_type"), operation);
    params.insert(QStringLiteral("video_length"), QLatin1String(videoLengthBucket(ms)));
    CSaTrack::CreateInstance()->track(QStringLiteral("VideoPreview"), params);
}

void RecordSession::recordSavePathChanged()
{
    // A paused recording counts as running here, since a pause keeps m_bIsRecording. The new
    // folder is then only noted, and takeUpChangedSavePath reads it at the end, so one recording's
    // pieces are not split over two folders.
    if (m_bIsRecording) {
        m_bRecordPathReset = true;
        return;
    }
    m_files.initRecordPath();
}

void RecordSession::setSwitchClipBtnVisible(bool visible)
{
    if (m_widgets.titleBar)
        m_widgets.titleBar->setRecordPausedVisible(visible);
}

// Asks for the mode and answers in bRet whether a countdown began. It stays false while streaming,
// when the popup is dismissed and for the automatic mode, which only asks for the storyboard by
// signal; the direct mode alone can turn it true.
void RecordSession::slotStartRecord(bool &bRet)
{
    bRet = false;
    if (m_bIsLiveStreaming)
        return;
    const CurrentSceneAutoRecordTraceContext context{};
    CurrentSceneAutoRecordTrace::info(QStringLiteral("record-mode-popup-opened"), context);
    RecordModePopup popup(m_widgets.page);
    QWidget *anchor = m_pToolBar ? static_cast<QWidget *>(m_pToolBar->getRecordBtn()) : nullptr;
    if (popup.execAt(anchor) != 1) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("record-mode-popup-dismissed"), context,
                                          {{QStringLiteral("reason"), QStringLiteral("no-selection")}});
        return;
    }
    if (popup.selection() == RecordModePopup::AutomaticRecord) {
        const QString teamId = SettingsDataManager::Instance()->getCurrentTeamId();
        CSaTrack::CreateInstance()->track(QStringLiteral("AutoRecord"),
                                          {{QStringLiteral("operation_type"), QStringLiteral("select")},
                                           {QStringLiteral("team_id"), teamId.isEmpty() ? QStringLiteral("0") : teamId}});
        CurrentSceneAutoRecordTrace::info(QStringLiteral("record-mode-selected"), context,
                                          {{QStringLiteral("mode"), QStringLiteral("automatic")}});
        emit signalRequestCurrentSceneStoryboard();
        return;
    }
    if (popup.selection() != RecordModePopup::DirectRecord)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("record-mode-selected"), context,
                                      {{QStringLiteral("mode"), QStringLiteral("direct")}});
    bRet = startRecordCountdown();
}

// The audio environment is checked before any mask appears, so a refusal leaves the page
// unchanged. The startRecord connection has to follow beginFirstCountdown, which creates the mask
// it is made on.
bool RecordSession::startRecordCountdown()
{
    if (m_bPreparationLocked || !recordVideoManager::getInstance()->checkAudioRecordEnvironment())
        return false;
    beginFirstCountdown();
    connect(m_pRecordMask, &maskWidget::startRecord, this, &RecordSession::slotRecording, Qt::DirectConnection);
    return true;
}

// The run's countdown: its end is the run controller's to answer.
bool RecordSession::startAutoRecordCountdown()
{
    // Needs a run already marked by m_bAutoRecordRun. The preparation lock is not asked here,
    // since it only holds back manual starts, and the same rule applies later in
    // slot_toRealStartRecording.
    if (!m_bAutoRecordRun || !recordVideoManager::getInstance()->checkAudioRecordEnvironment())
        return false;
    beginFirstCountdown();
    connect(m_pRecordMask, &maskWidget::startRecord, this, &RecordSession::autoRecordCountdownEnded,
            Qt::DirectConnection);
    return true;
}

// Shared by the manual and the automatic start. Clearing m_bIsContinueRecord sends the later start
// to startFirstPiece instead of slotContinueRecord. The session counts as active from here on,
// before m_bIsRecording is set, and the live button is disabled for as long as it lasts.
void RecordSession::beginFirstCountdown()
{
    m_bIsContinueRecord = false;
    m_startSound.arm();
    showCountdownMask(false);
    m_bRecordSessionActive = true;
    if (m_pToolBar)
        m_pToolBar->setLiveState(kLiveDisabled);
    playRecordPlateAudio(false);
}

// The end of a manual countdown; the run's own countdown reports elsewhere.
void RecordSession::slotRecording()
{
    // While an automatic run is on, the end of a manual countdown must not trigger the start
    // sound; it is only traced as ignored.
    if (!m_bAutoRecordRun) {
        playRecordPlateAudio(true);
        return;
    }
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("countdown-callback-ignored"), CurrentSceneAutoRecordTraceContext{},
                                         {{QStringLiteral("reason"), QStringLiteral("mask-identity-mismatch")}});
}

void RecordSession::playRecordPlateAudio(bool bPlay)
{
    m_startSound.play(bPlay);
}

void RecordSession::startRecordingForToken(qint64 token)
{
    m_startSound.startForToken(token);
}

void RecordSession::cancelPlateAudio()
{
    m_startSound.cancel();
}

// The single gate before the recorder starts, reached through the start sound's startDue. It
// refuses a manual start under the preparation lock, answers an automatic start whose run is gone,
// and lets a second startDue pass without effect. Only then does it choose between a continued and
// a first piece.
void RecordSession::slot_toRealStartRecording()
{
    if (m_bPreparationLocked && !m_bAutoRecordRun)
        return;
    qInfo() << "RRRRR--slot_toRealStartRecording---m_bRealStartedRecord:" << m_startSound.hasStarted() << "--"
            << m_startSound.sinceSoundStart();
    // The start was asked for by a run that has ended since. The flag is dropped before the signal
    // goes out, so the same start is not answered twice.
    if (m_bAutoRecordStartPending && !m_bAutoRecordRun) {
        m_bAutoRecordStartPending = false;
        emit autoRecordStartIgnored();
        return;
    }
    if (m_startSound.hasStarted())
        return;
    if (m_bAutoRecordStartPending) {
        bool proceed = true;
        // The listener may veto by setting proceed to false, which works only if it is connected
        // directly; with no listener the start goes on. A veto returns before markStarted, so the
        // start is not counted as made.
        emit autoRecordStartChecked(proceed);
        if (!proceed)
            return;
    }
    // Marked before the recorder is touched, so another startDue arriving during the start ends at
    // the hasStarted check above.
    m_startSound.markStarted();
    if (m_bIsContinueRecord) {
        setSwitchClipBtnVisible(false);
        slotContinueRecord();
        if (m_pToolBar)
            m_pToolBar->blockRecordBtnClicks();
        return;
    }
    startFirstPiece();
}

// Opens a new recording: flags, folder, format, then the recorder. The flags are set before
// anything can fail, so each failing branch calls clearRecordingLogic to take them back. Every way
// out ends in reportAutoRecordCapture, which lets a waiting run learn the outcome.
void RecordSession::startFirstPiece()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    m_bIsRecording = true;
    manager->setIsInRecordingLogic(true);
    emit BridgeConnector::getInstance()->signal_notifyRecordingStart();
    trackVideoPreviewEvent(QStringLiteral("start recording"), &m_pTimer->recordTime());
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Start Recording,record time is"
            << m_pTimer->recordTime().toString(QLatin1String(kTimeFormat));
    manager->reset();
    const RecordingFiles::FirstPiece piece = m_files.firstPiece();
    // Remembered for the whole recording: slotContinueRecord puts its pieces in this folder, and
    // endOfRecording clears it.
    m_strCurRecordDir = piece.folder;
    RecordingFiles::ensureFolder(piece.folder);
    manager->setRecordVideoSaveFolderPath(piece.folder);
    manager->setFinishedVideoRecordState(false);
    // Asked again although the countdown already asked, because a device can go away while it
    // runs. The run is then told the reason with error code 0, since the recorder itself was never
    // started.
    if (!manager->checkAudioRecordEnvironment()) {
        if (m_pToolBar) {
            m_pToolBar->setRecordBtnIdle();
            m_pToolBar->clearMicWaveForm();
        }
        clearRecordingLogic();
        qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Start Recording call end";
        reportAutoRecordCapture(QStringLiteral("record-environment-unavailable"), piece.file, 0);
        return;
    }
    // Read once: the recording's later pieces keep it.
    m_format = RecordingFormat::fromSettings(*SettingsDataManager::Instance());
    // The recorder gets the size before the start, taken from the same format object that
    // startAVRecord receives, so the two agree.
    manager->updateResolution(m_format->size().width(), m_format->size().height());
    QString file = piece.file;
    const int result = manager->startAVRecord(file, *m_format);
    // Zero is success. Any other value is shown to the user, takes the recording flags back and is
    // passed on to the run as the error code.
    if (result != 0) {
        qWarning() << "recordVideoManager::getInstance()->startAVRecord return" << result;
        manager->showErrorStringDialog(result);
        clearRecordingLogic();
    }
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Start Recording call end";
    reportAutoRecordCapture(result == 0 ? QString() : QStringLiteral("record-manager-start-failed"), file, result);
}

// Only a start the run asked for is reported, once.
void RecordSession::reportAutoRecordCapture(const QString &failure, const QString &pieceFile, int errorCode)
{
    // Reads and clears the flag in one step, before the signal is sent. A manual start finds it
    // false and reports nothing, and a listener that calls back in cannot cause a second report.
    if (!std::exchange(m_bAutoRecordStartPending, false))
        return;
    emit autoRecordCaptureStarted(failure.isEmpty(), failure, pieceFile, errorCode);
}

// A first start that failed leaves nothing to hold: the button keeps its
// look until the presenter cancels.
void RecordSession::clearRecordingLogic()
{
    m_bIsRecording = false;
    recordVideoManager::getInstance()->setIsInRecordingLogic(false);
    m_bRecordSessionActive = false;
}

// During a run the button does not stop the recorder itself: the run is told and decides. Once
// m_bAutoRecordFinishing is set, the same click goes through to the real stop, which keeps the
// run's own ending from being sent round again. slotPauseRecord follows the same rule.
void RecordSession::slotStopRecord()
{
    if (m_bAutoRecordRun && !m_bAutoRecordFinishing) {
        emit autoRecordUserStop();
        return;
    }
    stopRecordingOrReset();
}

// Stops sound, clock and recorder without touching the tool bar or opening the clip page.
void RecordSession::closeAtProgramEnd()
{
    cancelPlateAudio();
    m_pTimer->stopTimer();
    recordVideoManager *manager = recordVideoManager::getInstance();
    // The state goes to false before the task is stopped, as in every stop here. onRecorderClosed
    // takes a true state to mean that a newer piece is running, so the reverse order could make it
    // misjudge this close.
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
}

// Ends a countdown or a recording without the clip page. With time on the clock it stops the
// recorder; at zero it also resets the flags and the clock. A continued recording then returns to
// its paused look, because its earlier pieces are still there, while a first one goes back to
// idle.
void RecordSession::stopRecordingOrReset()
{
    cancelPlateAudio();
    if (m_pRecordMask)
        m_pRecordMask->closeMask();
    recordVideoManager *manager = recordVideoManager::getInstance();
    if (!m_pTimer->isRecordTimeZero()) {
        manager->setRecordingState(false);
        manager->stopRecordVideoTask();
    } else {
        if (m_pToolBar) {
            m_pToolBar->setRecordBtnIdle();
            // A continued recording still has a session open, so the live button stays disabled
            // for it.
            if (!m_bIsContinueRecord)
                m_pToolBar->setLiveState(kLiveIdle);
            m_pToolBar->clearMicWaveForm();
        }
        m_bIsRecording = false;
        manager->setIsInRecordingLogic(false);
        manager->setRecordingState(false);
        manager->stopRecordVideoTask();
        m_pTimer->resetRecordTime();
        if (!m_bIsContinueRecord)
            m_bRecordSessionActive = false;
    }
    if (m_bIsContinueRecord) {
        if (m_pToolBar)
            m_pToolBar->setRecordBtnPaused();
        setSwitchClipBtnVisible(true);
        return;
    }
    if (m_pToolBar) {
        m_pToolBar->setRecordBtnIdle();
        m_pToolBar->setLiveState(kLiveIdle);
    }
}

// Closes the running piece and decides by its file size what follows. A usable piece opens the
// clip page. A tiny one returns a continued recording to its paused state, or ends the whole
// session when it was the first piece.
void RecordSession::slotPauseRecord()
{
    if (m_bAutoRecordRun && !m_bAutoRecordFinishing) {
        emit autoRecordUserStop();
        return;
    }
    cancelPlateAudio();
    const QTime &recordTime = m_pTimer->recordTime();
    trackVideoPreviewEvent(QStringLiteral("stop recording"), &recordTime);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Pause Record,record time is "
            << recordTime.toString(QLatin1String(kTimeFormat));
    qInfo() << "Main UI send signal to stop record timer thread; -- from PauseRecord --.";
    m_pTimer->stopTimer();
    // Disabled while the piece is being closed, so a second click cannot start or stop anything in
    // between; both outcomes below lead to the line that enables it again.
    if (m_pToolBar)
        m_pToolBar->setRecordBtnEnableState(false);
    showLoadingVeil();
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    if (m_pToolBar)
        m_pToolBar->hideDrawingToolPopups();
    // Must be read after stopRecordVideoTask: the size decides whether the piece is kept, and a
    // file still being written would give too small a value.
    const qint64 size = lastPieceBytes();
    qInfo() << "TTTTT ----- last video file size:" << size << "bytes.";
    if (size <= kUsablePieceBytes) {
        closeLoadingVeil();
        if (m_bIsContinueRecord) {
            if (m_pToolBar)
                m_pToolBar->setRecordBtnPaused();
            setSwitchClipBtnVisible(true);
        } else {
            // Nothing worth keeping: the session ends as a finish would.
            slot_finishedRecord();
            if (m_pToolBar)
                m_pToolBar->setRecordBtnIdle();
        }
    } else {
        // Closes the loading veil itself, which is why only the other branch does so explicitly.
        showRecordClipPage(false);
        if (m_pToolBar)
            m_pToolBar->setRecordBtnPaused();
    }
    if (m_pToolBar)
        m_pToolBar->setRecordBtnEnableState(true);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Pause Record call end";
}

void RecordSession::showLoadingVeil()
{
    QWidget *page = m_widgets.page;
    // One veil at a time, and none without a page to cover.
    if (m_pLoadingDlg || !page)
        return;
    m_pLoadingDlg = new PopupLoadingDlgWithMask(page->size(), QSize(100, 100), tr("Loading"), page);
    m_pLoadingDlg->show();
    m_pLoadingDlg->move(page->mapToGlobal(QPoint(0, 0)));
}

void RecordSession::closeLoadingVeil()
{
    if (m_pLoadingDlg)
        m_pLoadingDlg->close();
}

// bAutoStop tells the clip page whether the time limit (true) or a pause (false) brought it up.
// The piece is handed over before the switch, so the page has its content when it appears.
void RecordSession::showRecordClipPage(bool bAutoStop)
{
    closeLoadingVeil();
    m_strRecordMidDir = m_files.pieceFileIn(m_strCurRecordDir);
    emit sig_showRecordClipWidget(bAutoStop, m_strRecordMidDir);
    emit sig_switchToRecordclipPage();
}

void RecordSession::slotContinueRecordWithMaskAnimation()
{
    setSwitchClipBtnVisible(false);
    // Checked before the countdown. On failure the paused look and the clip button, hidden just
    // above, come back, so the user can try again or open the clips.
    if (!recordVideoManager::getInstance()->checkAudioRecordEnvironment()) {
        if (m_pToolBar)
            m_pToolBar->setRecordBtnPaused();
        setSwitchClipBtnVisible(true);
        return;
    }
    // Set before the countdown runs: it sends the coming start to slotContinueRecord and makes a
    // stop during the countdown fall back to paused instead of idle.
    m_bIsContinueRecord = true;
    m_startSound.arm();
    showCountdownMask(true);
    connect(m_pRecordMask, &maskWidget::continueRecord, this, &RecordSession::slotContinueDealFun);
}

// The countdown covers the whole scene area.
void RecordSession::showCountdownMask(bool continueMode)
{
    QWidget *scene = m_widgets.sceneArea;
    // Each countdown gets a new mask, so its signals have to be connected anew each time, here and
    // in the callers. The mask is a child of the scene area, hence the geometry starting at 0, 0.
    m_pRecordMask = new maskWidget(scene, m_bChineseUi, continueMode);
    m_pRecordMask->setMaskRect(scene->rect());
    m_pRecordMask->setGeometry(0, 0, scene->width(), scene->height());
    m_startSound.countdownShown();
    connect(m_pRecordMask, &maskWidget::countdownEnded, &m_startSound, &RecordStartSound::countdownEnded);
    m_pRecordMask->show();
    m_pRecordMask->raise();
}

void RecordSession::slotContinueDealFun()
{
    playRecordPlateAudio(true);
}

// Records one more piece into the current recording's folder. Nothing already recorded is touched
// on failure: the button goes back to paused and is enabled, so the user can continue again.
void RecordSession::slotContinueRecord()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Continue Record,record time is "
            << m_pTimer->recordTime().toString(QLatin1String(kTimeFormat));
    manager->reset();
    // Without a remembered folder a new one is made, so the piece has somewhere to go.
    if (m_strCurRecordDir.isEmpty())
        m_strCurRecordDir = m_files.newRecordingFolder();
    RecordingFiles::ensureFolder(m_strCurRecordDir);
    QString file = m_files.pieceFileIn(m_strCurRecordDir);
    manager->setFinishedVideoRecordState(false);
    // Stands for a start that was not tried. A missing format or audio environment thus takes the
    // failure path below without an error dialog from here.
    int result = -1;
    // m_format was read by startFirstPiece and is not read again, so a size chosen during a pause
    // cannot give one recording pieces of different formats.
    if (m_format && manager->checkAudioRecordEnvironment()) {
        result = manager->startAVRecord(file, *m_format);
        if (result != 0) {
            qWarning() << "recordVideoManager::getInstance()->startAVRecord return" << result;
            manager->showErrorStringDialog(result);
        }
    }
    if (result != 0 && m_pToolBar) {
        m_pToolBar->setRecordBtnPaused();
        m_pToolBar->setRecordBtnEnableState(true);
    }
    if (result == 0)
        emit sig_recordingContinued();
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Continue Record call end";
}

// Called when the timer reports its limit. Unlike a pause it does not look at the size of the
// piece, and it leaves the record button disabled, so the recording cannot be continued past the
// limit. Finishing or abandoning enables the button again.
void RecordSession::autoStopRecord()
{
    const QTime &recordTime = m_pTimer->recordTime();
    trackVideoPreviewEvent(QStringLiteral("stop recording"), &recordTime);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI autoStopRecord, end record,record time is "
            << recordTime.toString(QLatin1String(kTimeFormat));
    qInfo() << "Main UI send signal to stop record timer thread; -- from autoStopRecord --.";
    m_pTimer->stopTimer();
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    if (m_pToolBar)
        m_pToolBar->hideDrawingToolPopups();
    showRecordClipPage(true);
    if (m_pToolBar)
        m_pToolBar->setRecordBtnEnableState(false);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI autoStopRecord call end";
}

void RecordSession::slotFinishRecord()
{
    OpenglImageManager::instance()->stopGenRecordFrame(m_nCurrentSceneIndex);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Finish Record,record time is "
            << m_pTimer->recordTime().toString(QLatin1String(kTimeFormat));
    endOfRecording();
    if (m_pToolBar)
        m_pToolBar->setRecordBtnEnableState(true);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Finish Record call end";
}

// The abandon counterpart of slotFinishRecord. It leaves the button's enabled state alone, because
// slot_abandonRecord sets that afterwards.
void RecordSession::re_recordVideo()
{
    OpenglImageManager::instance()->stopGenRecordFrame(m_nCurrentSceneIndex);
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Re_record,record time is "
            << m_pTimer->recordTime().toString(QLatin1String(kTimeFormat));
    endOfRecording();
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI Re_record call end";
}

// What finish and abandon share.
void RecordSession::endOfRecording()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->setFinishedVideoRecordState(true);
    manager->closeAudioPlayer();
    manager->clearMiddleVideoList();
    // The time first: the button's time text replaces any caption, and the
    // idle button reads "Record".
    if (m_pToolBar) {
        m_pToolBar->updateRecordTime(QStringLiteral("00:00:00"));
        m_pToolBar->setRecordBtnIdle();
        m_pToolBar->clearMicWaveForm();
    }
    m_pTimer->resetRecordTime();
    // An empty folder name marks that no recording is open; the next first piece sets its own.
    m_strCurRecordDir.clear();
    m_bIsRecording = false;
    manager->setIsInRecordingLogic(false);
}

// The order matters: the recording flags fall first, then the held size is applied, and the
// changed save folder is taken up last. Applied earlier, either would alter a recording that is
// still open.
void RecordSession::slot_finishedRecord()
{
    RecordingFiles::noteRecordingEnded();
    slotFinishRecord();
    m_bRecordSessionActive = false;
    slotRecordingStateChanged(false);
    applyPendingResolution();
    if (m_pToolBar)
        m_pToolBar->setLiveState(kLiveIdle);
    takeUpChangedSavePath();
}

// The folder is read when the timer fires; only a recording folder of this
// user is removed.
void RecordSession::slot_abandonRecord(const QString &strMidDir)
{
    RecordingFiles::noteRecordingEnded();
    re_recordVideo();
    m_bRecordSessionActive = false;
    slotRecordingStateChanged(false);
    applyPendingResolution();
    m_strRecordMidDir = strMidDir;
    // An empty folder name schedules nothing. With this session as the timer's context, the
    // removal is dropped if the session is destroyed within the 500 ms.
    if (!strMidDir.isEmpty())
        QTimer::singleShot(kAbandonDelayMs, this, [this] { m_files.removeRecordingFolder(m_strRecordMidDir); });
    if (m_pToolBar) {
        m_pToolBar->setLiveState(kLiveIdle);
        m_pToolBar->setRecordBtnEnableState(true);
        m_pToolBar->setRecordBtnIdle();
    }
    takeUpChangedSavePath();
}

// A recordings folder chosen during the recording takes over now.
void RecordSession::takeUpChangedSavePath()
{
    if (!m_bRecordPathReset)
        return;
    // Cleared before the path is read, so one change of folder is taken up once.
    m_bRecordPathReset = false;
    m_files.initRecordPath();
}

void RecordSession::slot_continueRecord()
{
    if (m_pToolBar)
        m_pToolBar->toContinueRecord();
}

void RecordSession::slot_videoDurationChanged(int iDuration)
{
    qInfo() << "RecorderPreviewDlg::sig_videoDurationChanged--iDuration:" << iDuration;
    // Milliseconds of the finished pieces. A later recorder failure adds the last readable piece
    // to this value to get the kept length.
    m_pTimer->setFinishedPiecesMs(iDuration);
}

void RecordSession::slot_enableContinueRecordBtn(bool bEnable)
{
    if (m_pToolBar)
        m_pToolBar->setRecordBtnEnableState(bEnable);
}

// Only logged: the open settings dialog reads the recording state itself at
// the moment a change needs it (its run-state source), so nothing is pushed.
void RecordSession::slotRecordingStateChanged(bool bIsRecording)
{
    // Logs true as well when only the session is active, for example during a countdown or a
    // pause.
    qInfo() << "MainHandleUI::slotRecordingStateChanged" << (bIsRecording || m_bRecordSessionActive);
}

// Queued from the recorder's thread: it only starts the REC display.
void RecordSession::slotStartRefreshRecordTimer()
{
    m_pTimer->slotStartRefreshRecordTimer();
}

void RecordSession::onRecorderClosed()
{
    // The signal names no piece, so the recorder's current state is the only way to tell whose
    // close this is.
    recordVideoManager *manager = recordVideoManager::getInstance();
    // The close is only sent once recording has stopped, so a recording
    // state here means the next piece began before the close of the
    // previous one reached this thread: that piece is not the one closed.
    if (manager->getRecordingState()) {
        qInfo() << "the close of a paused piece came after the next piece began; the new piece goes on";
        manager->generateWavePngFile(1);
        return;
    }
    if (m_pToolBar) {
        m_pToolBar->setPausedFlag(false);
        m_pToolBar->clearMicWaveForm();
    }
    m_pTimer->hideRecordingPrompts();
    // The closed piece's sound, drawn for the clip page.
    manager->generateWavePngFile();
}

// The sound's troubles leave the recording running, with silence where the
// microphone sent nothing; a recorder that failed pauses it, keeping every
// piece that plays, and says why.
void RecordSession::slot_newLogicExceptionDuringRecord(EXCEPTIONERRORCODE code)
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    // A full disk or a folder that cannot be written is said in plain words,
    // in a notice that stays until read.
    const int recorderError = code == EXCEPTION_RECORDER_FAILED ? manager->recorderError() : 0;
    const QString plainWords = RecordErrorTexts::recordingFailure(recorderError);
    // Two cases end here with a notice only: trouble other than a recorder failure, and a recorder
    // failure reported when nothing is being recorded any more. Neither stops the clock or the
    // recorder.
    if (code != EXCEPTION_RECORDER_FAILED || !manager->getRecordingState()) {
        if (plainWords.isEmpty())
            m_pNotices->recordExceptionToast(code);
        else
            m_pNotices->showRecordingFailureNotice(plainWords);
        qInfo() << ">>>>>>>>>>>>>>>MainHandleUI::slot_newLogicExceptionDuringRecord" << int(code)
                << (manager->getRecordingState() ? "- the recording goes on" : "- not recording");
        return;
    }
    trackVideoPreviewEvent(QStringLiteral("stop recording"), &m_pTimer->recordTime());
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI::slot_newLogicExceptionDuringRecord, exception record";
    m_pTimer->stopTimer();
    m_pTimer->hideRecordingPrompts();
    // Taken before the stop; the piece list below is taken after it, when the last file has been
    // closed and can be probed.
    const int count = manager->getVideoFileListCount();
    qInfo() << "~~~~~~~~~~~ video file count:" << count << "recorder error:" << recorderError;
    qInfo() << (count > 1 ? "multi-segment recording occured exception." : "single recording occured exception.");
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    const QList<recordVideoManager::stuVideoInfo> pieces = manager->getVideoFileList();
    // The recorder's failure leaves a piece that plays up to it: kept.
    const bool lastPlays = !pieces.isEmpty() && RecordPieceProbe::isReadable(pieces.last().filePath);
    // Only the unreadable last piece goes: with three pieces that is index 2, and the first two
    // stay. A lone broken piece is left to finishBrokenSinglePiece.
    if (count > 1 && !lastPlays)
        manager->removeVideoClipByIndex(count - 1);
    if (count > 1 || lastPlays) {
        // Earlier pieces of 60000 ms and a readable last one of 5000 ms give 65000; if the last
        // one does not play, 60000 remains. For a single piece the earlier value is ignored, so
        // 5000 ms gives 5000.
        keepPausedOnPieces((count > 1 ? m_pTimer->finishedPiecesMs() : 0) + (lastPlays ? pieces.last().durationMs : 0));
        if (lastPlays)
            offerKeptPiece(pieces.last().filePath);
        if (plainWords.isEmpty())
            m_pNotices->showRecordingPausedNotice(recorderError);
        else
            m_pNotices->showRecordingFailureNotice(plainWords);
    } else {
        // Reached only with no readable piece at all. An empty list passes an empty path, so
        // nothing is removed and the session simply ends.
        finishBrokenSinglePiece(pieces.isEmpty() ? QString() : pieces.last().filePath);
        if (plainWords.isEmpty())
            m_pNotices->recordExceptionToast(code);
        else
            m_pNotices->showRecordingFailureNotice(plainWords);
    }
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI::slot_newLogicExceptionDuringRecord call end.";
}

// The clip page gets the kept piece and its sound picture as after a pause,
// so Record Paused opens on it.
void RecordSession::offerKeptPiece(const QString &piece)
{
    QString file = piece;
    // Fills the clip page without the page switch that showRecordClipPage makes, so the user stays
    // on the studio page and reads the notice there.
    emit sig_showRecordClipWidget(false, file);
    recordVideoManager::getInstance()->generateWavePngFile();
}

// The kept pieces stay paused on the page, ready to continue or to open on
// the clip page.
void RecordSession::keepPausedOnPieces(int keptMs)
{
    if (m_pToolBar) {
        m_pToolBar->hideDrawingToolPopups();
        m_pToolBar->setRecordBtnPaused();
        m_pToolBar->setRecordBtnEnableState(true);
    }
    // Replaces the earlier total, so a continue or another failure counts on from what was really
    // kept.
    m_pTimer->setFinishedPiecesMs(keptMs);
    setSwitchClipBtnVisible(true);
}

// A single piece that does not play: the recording ends and the file goes.
void RecordSession::finishBrokenSinglePiece(const QString &piece)
{
    // Index 0 is the only piece. It is removed before the finish below, which clears the
    // recorder's piece list.
    if (!piece.isEmpty())
        recordVideoManager::getInstance()->removeVideoClipByIndex(0);
    // Ends like a finish, so sizes and folders held back meanwhile apply.
    slot_finishedRecord();
}

// Stops at once and closes the session. In contrast to slot_newLogicExceptionDuringRecord it
// neither probes nor removes pieces and does not open the clip page.
void RecordSession::slotExceptionDuringRecord()
{
    trackVideoPreviewEvent(QStringLiteral("stop recording"), &m_pTimer->recordTime());
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI::slotExceptionDuringRecord, exception record,record time is "
            << m_pTimer->recordTime().toString(QLatin1String(kTimeFormat));
    m_pNotices->showRecordErrorPrompt();
    qInfo() << "Main UI send signal to stop record timer thread; -- from slotExceptionDuringRecord --.";
    m_pTimer->stopTimer();
    if (m_pToolBar)
        m_pToolBar->setPausedFlag(true);
    m_pTimer->hideRecordingPrompts();
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    qInfo() << ">>>>>>>>>>>>>>>MainHandleUI slotExceptionDuringRecord call end";
    m_bRecordSessionActive = false;
    slotRecordingStateChanged(false);
}

void RecordSession::slot_showResolutionSetWid(const QPoint &pos)
{
    if (m_bPreparationLocked)
        return;
    qInfo() << "AAAAA---slot_showResolutionSetWid---pos:" << pos;
    m_outputSize.togglePicker(pos);
}

void RecordSession::closeResolutionPicker()
{
    m_outputSize.closePicker();
}

// Takes the text shown in the picker, warns if something is running, and stores the choice in the
// settings either way. A running recording is not affected, since it keeps the format it read at
// its start.
void RecordSession::slot_resolutionChanged(const QString &strText)
{
    if (m_bPreparationLocked)
        return;
    qInfo() << "AAAAA---slot_resolutionChanged:" << strText;
    // The notice only informs; its answer is not used. A recording is tested first, so one choice
    // brings up one notice at most.
    if (m_bIsRecording)
        showOngoingNotice(tr("Recording is ongoing, your change will take effect on next recording."));
    else if (m_bIsLiveStreaming)
        showOngoingNotice(tr("Streaming is ongoing, your change will take effect on next streaming."));
    // Any other text stores 720p at 15 frames a second, as it always did.
    RecordingFormat format(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15);
    // On success the choice goes through changeResolutionAndFps, which may hold it back. Otherwise
    // format keeps its 720p and 15 frames: the chip and the settings take these, but the scene
    // area and recorder are not told.
    if (RecordingFormat::fromPickerText(strText, &format))
        changeResolutionAndFps(format);
    else if (m_pToolBar)
        m_pToolBar->setResolutionText(format.pickerText());
    format.store(*SettingsDataManager::Instance());
}

void RecordSession::showOngoingNotice(const QString &text)
{
    VyoConfirmDialog notice(m_widgets.page, tr("Reminder"), text, VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"),
                            tr("cancel"), true, QSize(420, 210), false);
    notice.exec();
}

// From the picker and the settings dialog alike: the chip names the choice.
void RecordSession::changeResolutionAndFps(const RecordingFormat &format)
{
    if (m_pToolBar)
        m_pToolBar->setResolutionText(format.pickerText());
    // Busy includes a paused recording, as m_bIsRecording is still set then. The choice is held
    // until applyPendingResolution, while the chip already shows it.
    m_outputSize.change(format, m_bIsRecording || m_bIsLiveStreaming);
}

// Applies at once without asking whether anything is running, so that check is the caller's;
// changeResolutionAndFps is the call that makes it.
void RecordSession::applyResolutionAndFps(const RecordingFormat &format)
{
    m_outputSize.apply(format);
}

void RecordSession::applyPendingResolution()
{
    m_outputSize.applyPending();
}
