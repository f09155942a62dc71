#pragma once

#include "studiodesk/RecordingFormat.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/studiopage/RecordingFiles.h"
#include "studiodesk/studiopage/RecordNotices.h"
#include "studiodesk/studiopage/RecordOutputSize.h"
#include "studiodesk/studiopage/RecordStartSound.h"
#include "studiodesk/studiopage/RecordTimerStatus.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>

class CSceneShowWidget;
class NewToolbar;
class PopupLoadingDlgWithMask;
class QWidget;
class RecordSessionTestAccess;
class VyoTitleBar;
class maskWidget;

// A recording as the studio page runs it, all on the main thread: the mode
// choice, the countdown, the start sound and the one real start it lets
// through, pause to the clip page, continue, finish, abandon, the recorder's
// exceptions, and output-size changes held until the recording or push ends.
// It drives the tool bar, the title bar's "Record Paused" button, the
// recording controller and its own clock, files and notices; the page only
// hands it requests and passes its signals on.
class RecordSession : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QWidget *page = nullptr;   // parent of the chooser, the veil and the notices
        CSceneShowWidget *sceneArea = nullptr;
        NewToolbar *toolBar = nullptr;
        VyoTitleBar *titleBar = nullptr;
    };

    RecordSession(const Widgets &widgets, bool chineseUi, QObject *parent = nullptr);
    ~RecordSession() override;

    // The tool bar's record button and the hub's request for the resolution
    // picker; a continued recording resumes the scene's media.
    void connectControls();
    // The recorder's exceptions, clock starts, closes and state changes.
    void connectRecorder(recordVideoManager *recorder);

    // The "VideoPreview" usage event of a recording operation.
    static void trackVideoPreviewEvent(const QString &operation, const QTime *recordTime);

    RecordTimerStatus *timer() const { return m_pTimer; }
    RecordNotices *notices() const { return m_pNotices; }
    // The start sound beside the program, unless set otherwise.
    void setPlateSoundPath(const QString &path) { m_startSound.setPath(path); }
    maskWidget *recordMask() const;

    bool isRecording() const { return m_bIsRecording; }
    bool isRecordSessionActive() const { return m_bRecordSessionActive; }
    bool isContinueRecord() const { return m_bIsContinueRecord; }
    QString recordMidDir() const { return m_strRecordMidDir; }
    // The recorder key of the recording's format, empty before a first start.
    QString resolutionKey() const { return m_format ? m_format->profileKey() : QString(); }

    void setLiveStreaming(bool streaming) { m_bIsLiveStreaming = streaming; }
    // The storyboard preparation holds the scene: starts and output-size
    // changes are refused.
    void setPreparationLocked(bool locked) { m_bPreparationLocked = locked; }
    // An automatic run drives this road past the preparation lock: its
    // countdown end, capture start and the user's pause or stop are reported
    // instead of acted on. Finishing lets the run's own stop through.
    void setAutoRecordRun(bool active, bool finishing = false)
    {
        m_bAutoRecordRun = active;
        m_bAutoRecordFinishing = finishing;
    }
    // The run asked for its piece to start; the real start answers it once.
    void setAutoStartPending(bool pending) { m_bAutoRecordStartPending = pending; }
    bool startAutoRecordCountdown();
    // The resolution picker goes when an automatic run takes the page.
    void closeResolutionPicker();
    void setCurrentSceneIndex(int index) { m_nCurrentSceneIndex = index; }
    // The recordings folder changed in the settings: now, or at the end.
    void recordSavePathChanged();

    // The title bar's "Record Paused" button.
    void setSwitchClipBtnVisible(bool visible);

    // The start road.
    void slotStartRecord(bool &bRet);
    bool startRecordCountdown();
    void slotRecording();
    void playRecordPlateAudio(bool bPlay);
    void startRecordingForToken(qint64 token);
    void slot_toRealStartRecording();
    void cancelPlateAudio();
    void slotStopRecord();
    void stopRecordingOrReset();
    // The program ends while recording: the piece is closed whole and left
    // for the next start, which keeps a recording that ended with the program.
    void closeAtProgramEnd();

    // Pieces.
    void slotPauseRecord();
    void showRecordClipPage(bool bAutoStop);
    void slotContinueRecordWithMaskAnimation();
    void slotContinueDealFun();
    void slotContinueRecord();
    void autoStopRecord();

    // The end of a recording.
    void slotFinishRecord();
    void re_recordVideo();
    void slot_finishedRecord();
    void slot_abandonRecord(const QString &strMidDir);
    void slot_continueRecord();
    void slot_videoDurationChanged(int iDuration);
    void slot_enableContinueRecordBtn(bool bEnable);
    void slotRecordingStateChanged(bool bIsRecording);

    // The recorder's reports.
    void slotStartRefreshRecordTimer();
    void slot_newLogicExceptionDuringRecord(EXCEPTIONERRORCODE code);
    void onRecorderClosed();
    void slotExceptionDuringRecord();

    // Output size.
    void slot_showResolutionSetWid(const QPoint &pos);
    void slot_resolutionChanged(const QString &strText);
    void changeResolutionAndFps(const RecordingFormat &format);
    void applyResolutionAndFps(const RecordingFormat &format);
    // A size held back during a recording or push, once.
    void applyPendingResolution();

signals:
    void signalRequestCurrentSceneStoryboard();
    void sig_showRecordClipWidget(bool bAutoStop, QString &fileName);
    void sig_switchToRecordclipPage();
    // A paused recording records again.
    void sig_recordingContinued();
    // The automatic run's side of the road (see setAutoRecordRun).
    void autoRecordCountdownEnded();
    // Before an automatic piece starts: proceed may be cleared to refuse it.
    void autoRecordStartChecked(bool &proceed);
    // A start the run asked for came after the run had ended.
    void autoRecordStartIgnored();
    // The recorder's answer to the run's piece: pieceFile is the file it
    // writes, errorCode its refusal (0 when started).
    void autoRecordCaptureStarted(bool started, const QString &reason, const QString &pieceFile, int errorCode);
    void autoRecordUserStop();

private:
    friend class ::RecordSessionTestAccess;

    void beginFirstCountdown();
    void startFirstPiece();
    void reportAutoRecordCapture(const QString &failure, const QString &pieceFile, int errorCode);
    void endOfRecording();
    void clearRecordingLogic();
    void showLoadingVeil();
    void closeLoadingVeil();
    void keepPausedOnPieces(int keptMs);
    void offerKeptPiece(const QString &piece);
    void finishBrokenSinglePiece(const QString &piece);
    void takeUpChangedSavePath();
    void showCountdownMask(bool continueMode);
    void showOngoingNotice(const QString &text);

    Widgets m_widgets;
    QPointer<NewToolbar> m_pToolBar;
    const bool m_bChineseUi;
    RecordingFiles m_files;
    RecordTimerStatus *m_pTimer = nullptr;
    RecordNotices *m_pNotices = nullptr;
    QPointer<maskWidget> m_pRecordMask;
    QPointer<PopupLoadingDlgWithMask> m_pLoadingDlg;
    RecordStartSound m_startSound;
    bool m_bIsRecording = false;
    bool m_bIsContinueRecord = false;
    bool m_bRecordSessionActive = false;
    bool m_bIsLiveStreaming = false;
    bool m_bPreparationLocked = false;
    bool m_bAutoRecordRun = false;
    bool m_bAutoRecordFinishing = false;
    bool m_bAutoRecordStartPending = false;
    bool m_bRecordPathReset = false;
    int m_nCurrentSceneIndex = 0;
    QString m_strCurRecordDir;
    QString m_strRecordMidDir;
    std::optional<RecordingFormat> m_format;
    RecordOutputSize m_outputSize;
};
