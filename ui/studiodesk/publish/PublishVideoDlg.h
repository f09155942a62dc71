#pragma once

#include "studiodesk/RecordingFormat.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPixmap>
#include <QString>
#include <QTimer>

class CustomPictureBtn;
class FinishRecordBtn;
class PublishVideoDlgTestAccess;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpaceTreeComboBox;

// The dialog that follows the clip editor: the finished video gets a title,
// a description and a destination in the current team's cloud space, and is
// then either saved to a local file or handed to the upload queue. Before a
// video is queued the dialog checks, through the upload manager, that the
// chosen place still exists and that the space has room for the file. The
// clip page makes it once and shows it again for every finished video; a
// change of the current team while it is open offers that team's places.
class PublishVideoDlg : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int TitleLimit = 48;
    static constexpr int DescriptionLimit = 120;
    // How long the Upload button waits for the checks' answers, unless the
    // setting "publish_check_timeout_ms" says otherwise.
    static constexpr int DefaultCheckTimeoutMs = 15000;

    explicit PublishVideoDlg(QWidget *parent = nullptr);

    // A picture that cannot be read shows as an empty cover; the path is kept.
    void setCoverImg(QString path);
    void setFileNameAndDuratonInfo(const QString &file, const int duration, const RecordingFormat &format);
    void resetInputs();

    // The upload's quality level, 1 to 4: 720p before 1080p, 15 before 30
    // frames a second.
    static int qualityLevel(const RecordingFormat &format);

    QString fileName() const { return m_strFile; }
    int duration() const { return m_iDuration; }
    QString coverPath() const { return m_strCoverPath; }
    QString teamId() const { return m_strTeamId; }

signals:
    void sig_clickCancel();
    void sig_clickPublished();
    void sig_clickSaveBtnFinished();

public slots:
    void slot_saveToLacolBtnClicked();
    void slot_cancelBtnClicked();
    void slot_publishBtnClicked();
    void slot_nameEditTextChanged(QString strText);
    void slot_descEditTextChanged();
    void slot_notifyUploadBenefit(quint64 usedBytes, qint64 remainingBytes);
    void slot_notifyNetworkError(int networkError, int iReturnCode);
    void slot_spaceFolderUpdate(QString strReply);
    void slot_reqSpaceFolderInfoFinished();
    void slot_currentSelectSpaceIDChanged(QString spaceid, QString resourceid);
    void slot_toTipUserSwitchTeam(QString strTeamId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ::PublishVideoDlgTestAccess;

    QWidget *createHeadingRow(QWidget *page);
    QLayout *createMainRow(QWidget *page);
    QWidget *createBottomBar(QWidget *page);
    void connectUploadManager();
    void publishVideo();
    void adoptTeam(const QString &teamId);
    void refillPicker();
    void setUploadIdle();
    void startCheck();
    void onCheckTimedOut();
    void showFeedbackTip(const QString &text, int iconType);
    void deleteCoverFile() const;
    QString publishTitle() const;

    QLabel *m_pCoverLabel = nullptr;
    QLineEdit *m_pTitleEdit = nullptr;
    QPlainTextEdit *m_pDescEdit = nullptr;
    CustomPictureBtn *m_pSaveBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    FinishRecordBtn *m_pUploadBtn = nullptr;
    SpaceTreeComboBox *m_pLocationPicker = nullptr;
    QLabel *m_pCounterLabel = nullptr;
    QPixmap m_coverPixmap;
    QString m_strTitle;
    QString m_strDescription;
    QString m_strFile;
    int m_iDuration = 0;
    QString m_strCoverPath;
    RecordingFormat m_format{RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15};
    bool publishPending = false;
    QString m_strTeamId;
    QString m_strSpaceId;
    QString m_strFolderId;
    bool locationCheckPending = false;
    bool pickerRefreshOwed = false;
    // Ends an Upload check whose answers do not come.
    QTimer m_checkTimer;
};
