/*
 * Declares the widget that joins a timeline bar, one current player and the editing buttons,
 * mostly through slots. Timeline and player slots usually carry a segment id, and clipFor gives
 * back the current player only when it plays that id, so a late call about another segment can be
 * told apart. The timeline's limits go straight to the edit buttons through small inline slots,
 * while results leave the page as signals. The current player can be replaced during the page's
 * life, whereas recorded pieces and finished segments are kept in lists of their own.
 */
#pragma once

#include "studiodesk/clippage/ClipEditButtons.h"
#include "studiodesk/recordmanager/ClipPieceQueue.h"
#include "studiodesk/recordmanager/ClipPreviewFit.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/recordmanager/SegmentData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

// Below, these types appear only behind pointers or as the friend, so forward declarations are
// enough. A source file that works on the QPointer's MediaClip still needs that class's full
// definition.
class ClipCoverGrabber;
class ClipFinisher;
class ClipVolumeControl;
class CustomPictureBtn;
class FinishRecordBtn;
class MediaClip;
class PublishVideoDlg;
class QHBoxLayout;
class QLabel;
class QMovie;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class RecordClipUITestAccess;
class RecordVideoView;
class VideoClipBar;

// The clip editor page, the main window's second page: after a recording is
// paused or stopped it previews the recorded pieces on a timeline, edits them
// and leaves by continuing, discarding or finishing the recording. Its
// signals reach the studio page through the main window. Main thread only.
class RecordClipUI : public QWidget
{
    Q_OBJECT

public:
    explicit RecordClipUI(QWidget *parent = nullptr);
    ~RecordClipUI() override;

    // Qt calls this before a watched object sees its event, and only for objects that had this
    // page installed as their filter. Returning true stops the event there, so events of no
    // interest must be passed on.
    bool eventFilter(QObject *watched, QEvent *event) override;

    void initVideoVector(const QString &fileName);
    // The pieces of the recording, in recording order: every one not on the
    // timeline yet is loaded onto it, oldest first.
    void loadRecordedPieces(const QList<recordVideoManager::stuVideoInfo> &pieces);
    void modifyVideoPreviewSize(QSize size, bool bPortrait);
    void createPublishVideoDlg();
    void createVolumesetDlg();
    void resetVideoInfo(bool bContinue);
    void finishAndLeave();
    void setBusy(bool busy);
    void setContinueEnabled(bool enabled);
    void setPlayButtonEnabled(bool enabled);
    void setPreviewImage(const QImage &image);
    void setCurrentTimeText(int ms);
    void setDurationText(int ms);
    // Static, so a time can be formatted without a page. It takes 64 bits, while the two label
    // setters take an int, which holds at most 2147483647 ms, or about 24.8 days.
    static QString formatTime(qint64 ms);

    // The keys the main window routes here; each does nothing while the
    // page is busy or its button is disabled.
    void responseSpaceHotkey();
    void responseClipHotKey();
    void responseDeleteHotKey();
    void responseUndoHotKey();
    void responseRedoHotKey();
    void responseLeftArrowKey();
    void responseRightArrowKey();
    void responseLeftMoveHotKey();
    void responseRightMoveHotKey();

    // What the page holds, for the main window.
    bool isBusy() const { return m_bProcessing; }
    // Null when no player is held. The plain pointer returned is not reset if the player is
    // deleted later, so callers should ask again rather than keep it.
    MediaClip *currentClip() const;

signals:
    void sig_switchToMainHandlePage(bool bShowTipRecording);
    void sig_abandonRecord(QString strMiddDir);
    void sig_continueRecord();
    void sig_finishedRecord();
    void sig_videoDurationChanged(int iDuration);
    void sig_enableContinueRecordBtn(bool bEnable);

public slots:
    // The file name is a non-const reference, so the caller must pass a QString variable; a
    // literal or a temporary does not bind.
    void slot_showRecordClipWidget(bool bAutoStop, QString &fileName);
    // What the timeline allows, to the editing buttons.
    void slot_enbleUndoBtn(bool bEnable) { m_pEditButtons->enableUndo(bEnable); }
    // Like the other inline slots here, this uses m_pEditButtons without a null check, so the
    // buttons must be created before the timeline's signals are connected or the slot is called.
    void slot_enbaleRedoBtn(bool bEnable) { m_pEditButtons->enableRedo(bEnable); }
    void slot_showDeleteBtn(bool bshow) { m_pEditButtons->showDelete(bshow); }
    // Takes no flag, unlike its neighbours: it can ask for the restore state but not withdraw it.
    void slot_showRestoreBtn() { m_pEditButtons->showRestore(); }
    void slot_enableClipBtn(bool bEnable) { m_pEditButtons->enableClip(bEnable); }
    void slot_reachMaxSegmentCount(bool bHasReached);
    void slot_normalDurationChanged(quint64 iNormalDuration);
    void slot_trackOperation(QString operateType, bool bEditingOperation);
    void slot_updateUserTimeTip();
    void slot_relocatePosition(QString id, qint64 iTime, bool bPlay);
    void slot_pauseClip(QString id);
    void slot_adjustClipHead(QString id, qint64 normalStart, bool bNeedAdjustHead);
    void slot_adjustClipTail(QString id, qint64 normalEnd, bool bNeedAdjustTail);
    // A caller that leaves curTime out passes -1, which can be told apart from a real position of
    // 0. Connections made with member function pointers ignore default arguments, so a signal with
    // three arguments needs a lambda in between.
    void slot_synTimeRange(QString id, qint64 normalStart, qint64 normalEnd, qint64 curTime = -1);
    void slot_currentClipChanged(QString id, QString mediaFile, qint64 normalStart, qint64 normalEnd,
                                 bool bNeedPause, qint64 initPos);
    void slot_reInitClip(QString id);
    void slot_timeoutToAddClip();

private slots:
    void slot_playStateBtnClicked();
    void slot_volumeSetBtnClicked();
    void slot_abandonBtnClicked();
    void slot_continueBtnClicked();
    void slot_finishedBtnClicked();
    void slot_addClip(QString id, QString file, qint64 duration);
    void slot_positionChanged(QString id, qint64 position);
    void slot_clipPlayOver(QString id);
    void slot_reInitOver(QString id);
    void slot_initOver(QString id);
    void slot_renderFrame(QString id, const QImage &img);
    void slot_clipNotifyStarted();
    void slot_clipNotifyPaused(bool bPaused);
    void slot_prepareNextClip();
    void slot_reAdjustClipInfo(QString id, qint64 newStart);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The leading :: ties the friend to the global class declared above, which gives it access to
    // the private slots and fields.
    friend class ::RecordClipUITestAccess;

    void initBottomWid(QWidget *bottomPanel);
    void initStackedPages(QStackedWidget *stack);
    void initEditToolBar(QWidget *bar);
    void initPlayBar(QWidget *bar);
    void initTimeBar(QWidget *bar);
    void initActionBar(QWidget *bar);
    void initPickupBar(QWidget *bar);
    void connectClipBar();
    void connectClipBarToPlayer();
    void openNextRecordedPiece();
    // Qt connections belong to the player object and end when it is destroyed, so each new player
    // has to be connected afresh.
    void connectCurrentClip();
    void replaceCurrentClip(MediaClip *clip);
    void releaseCurrentClip();
    // The current player, when it plays the segment id.
    MediaClip *clipFor(const QString &id) const;
    void onPickupClicked();
    void onAllPlayOver();
    void trackOperation(const QString &operationType);
    void handleFinishBtnClicked();
    bool handOffFile(const QString &file);
    void showPublishDialog(const QString &file);
    void showFinishError(int failure);
    void showTip(const QString &text);

    // The initialisers make the raw pointers null before the constructor body runs, so an event
    // that arrives while the page is being built can test them.
    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pTopLayout = nullptr;
    RecordVideoView *m_pVideoView = nullptr;
    // Becomes null by itself when the player is deleted anywhere, which the raw pointers around it
    // do not. Test it again after any call that could delete the player.
    QPointer<MediaClip> m_pCurrentClip;
    ClipCoverGrabber *m_pCoverGrabber = nullptr;
    QWidget *m_pBottomWid = nullptr;
    QStackedWidget *m_pStackedWid = nullptr;
    QMovie *m_pLoadingMovie = nullptr;
    QLabel *m_pLoadingLabel = nullptr;
    QWidget *m_pTopWid = nullptr;
    QLabel *m_pCurTimeLabel = nullptr;
    QLabel *m_pDurationLabel = nullptr;
    ClipEditButtons *m_pEditButtons = nullptr;
    QPushButton *m_pPlayStateBtn = nullptr;
    VideoClipBar *m_pVideoClipBar = nullptr;
    QList<SegmentData> m_listFinishSegments;
    QPushButton *m_pVolumeBtn = nullptr;
    CustomPictureBtn *m_pAbandonBtn = nullptr;
    QPushButton *m_pContinueBtn = nullptr;
    FinishRecordBtn *m_pFinishBtn = nullptr;
    QPushButton *m_pPickupBtn = nullptr;
    ClipVolumeControl *m_pVolume = nullptr;
    QList<recordVideoManager::stuVideoInfo> m_listVideoInfo;
    int m_iRecordedDuration = 0;
    int m_iUserPlayTime = 0;
    int m_iPieceCount = 0;
    QString m_strMiddleDir;
    bool m_bAutoStop = false;
    QString m_strWavePic;
    // Held by value, so the queue lives exactly as long as the page and needs its header included
    // above.
    ClipPieceQueue m_pieceQueue;
    bool m_bEnglish = false;
    bool m_bEdited = false;
    // Unsigned, so subtracting a larger value wraps to a huge number instead of going negative.
    // Convert it to qint64 before taking differences with segment positions.
    quint64 m_iNormalDuration = 0;
    PublishVideoDlg *m_pPublishVideoDlg = nullptr;
    ClipFinisher *m_pFinisher = nullptr;
    QTimer *m_pAddClipTimer = nullptr;
    // These three fields describe one pending segment and belong together. There is room for just
    // one, so storing another replaces the first.
    QString m_strPendingClipId;
    QString m_strPendingClipFile;
    qint64 m_iPendingClipDuration = 0;
    // A plain flag, not a count: isBusy reports the last value written, so overlapping busy
    // periods cannot be told apart.
    bool m_bProcessing = false;
    bool m_bPlayToggleAllowed = true;
    ClipPreviewFit m_previewFit;
};
