#pragma once

#include "studiodesk/recordmanager/recordVideoManager.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QImage>
#include <QPointer>
#include <QVector>

#include <vector>

class CMediaType;
class DeleteVideoClipsTipDlg;
class MultiChunkSider;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class RecordVideoView;
class RecorderPreviewTestAccess;
class VolumeSetPopDlg;

// The review window of a recording made in pieces, over a host widget: the
// pieces joined by the media manager and played with a piece slider under
// the picture; a piece can be deleted, the whole recording thrown away
// (re-record), continued, or completed by saving a copy as MP4. The owner
// calls initVideoVector with the joined file's path, connects the four
// signals and shows it. Main thread.
class RecorderPreviewDlg : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // The most pieces a recording may have, and its longest length.
    static constexpr int kMaxPieces = 40;
    static constexpr int kMaxDurationMs = 9000000;

    explicit RecorderPreviewDlg(QWidget *owner = nullptr);
    ~RecorderPreviewDlg() override;

    // The recording controller's pieces, to be joined into mergeFile.
    void initVideoVector(const QString &mergeFile);
    void initVideoVector(const QString &mergeFile, const QList<recordVideoManager::stuVideoInfo> &pieces);
    // The dialog covers its host exactly instead of 5 px inside it.
    void setFillHost(bool fill) { m_bFillHost = fill; }
    void setSaveDir(const QString &dir) { m_strSaveDir = dir; }

    // The length class a finished recording is reported with.
    static QString lengthClass(int durationMs);
    static QString timeText(int ms);

signals:
    void sig_abandonRecord(QString strMergeFile);
    void sig_continueRecord(QString strMergeFile);
    void sig_finishedRecord(QString strMergeFile);
    void sig_videoDurationChanged(int iDuration);

public slots:
    void slot_playStateBtnClicked();
    void slot_seekVideoToPos(qulonglong value);
    void slot_showDeleteTipDlg(int index);
    void slot_toDeleteVideoClipByIndex(int index);
    void slot_abandonBtnClicked();
    void slot_continueBtnClicked();
    void slot_finishedBtnClicked();
    void slot_updateVideoImg();
    void slot_mergeVideoFilesFinish(QString dst);
    void slot_mergeVideoFilesError(int errorNo);
    void slot_volumeSetBtnClicked();
    void slot_mediaSourceDurationChanged(qint64 d);
    void slot_mediaStarted();
    void slot_mediaPaused(bool bPaused);
    void slot_mediaPlayPositionChanged(qint64 p);
    void slot_mediaStopped();
    void slot_ImageExtract(const QImage &img);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::RecorderPreviewTestAccess;

    void buildTop(QLayout *dialogLayout);
    QWidget *buildBottom();
    QPushButton *makeActionButton(const QString &stem, const QSize &size, bool disabledPicture);
    void initMultiChunkSlider(bool afterDelete);
    void startJoin();
    void openVideoFile(const QString &path);
    void closePlayer();
    void resetPreview(bool keepPieces);
    void setPosition(int ms);
    void showCover();
    void onBlockPressed();
    void onBlockReleased();
    void onVolumeValueChanged(int value);
    void updateContinueEnabled();
    bool confirm(const QString &title, const QString &text, int buttonType, const QString &confirmText,
                 const QString &cancelText);
    void tellSaveFailed(const QString &text);
    // Saves the joined file at the chosen path; false leaves it where it is.
    bool saveJoinedFile(const QString &target);
    void track(const QString &operation, const QString &length = QString());

    QWidget *m_pOwner = nullptr;
    QHBoxLayout *m_pTopLayout = nullptr;
    QWidget *m_pTopWidget = nullptr;
    RecordVideoView *m_pVideoView = nullptr;
    CMediaType *m_pPlayer = nullptr;
    QString m_strMergeFile;
    QString m_strCurrentFile;
    QTimer *m_pFrameTimer = nullptr;
    QLabel *m_pCurPosLabel = nullptr;
    QLabel *m_pDurationLabel = nullptr;
    MultiChunkSider *m_pChunkSlider = nullptr;
    QPushButton *m_pPlayStateBtn = nullptr;
    QPushButton *m_pReRecordBtn = nullptr;
    QPushButton *m_pContinueBtn = nullptr;
    QPushButton *m_pCompleteBtn = nullptr;
    bool m_bReady = false;
    VolumeSetPopDlg *m_pVolumeDlg = nullptr;
    int m_iPreviewVolume = 100;
    std::vector<QString> m_vecAllPieceFiles;
    std::vector<QString> m_vecMergeFiles;
    QVector<int> m_vecPieceDurations;
    int m_iTotalDuration = 0;
    QList<recordVideoManager::stuVideoInfo> m_listPieces;
    int m_iDuration = 0;
    int m_iCurPos = 0;
    int m_iPieceCount = 0;
    QPointer<DeleteVideoClipsTipDlg> m_pDeleteTipDlg;
    QImage m_coverImage;
    QString m_strSaveDir;
    bool m_bAfterDelete = false;
    bool m_bNeedCover = false;
    bool m_bPriming = false;
    bool m_bDragging = false;
    bool m_bSeeking = false;
    bool m_bWasPaused = false;
    bool m_bJustReleased = false;
    bool m_bFillHost = false;
    int m_iMergeRetry = 0;
    // Joins asked for and not answered; only the answer to the last one counts.
    int m_iPendingJoins = 0;
};
