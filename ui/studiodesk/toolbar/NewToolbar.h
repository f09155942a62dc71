#pragma once

#include "studiodesk/mic_state.h"

#include <QString>
#include <QWidget>

class CustomPictureBtn;
class GraffitiToolbarWidget;
class MicrophoneToolBtn;
class NewLiveEnterBtn;
class NewRecordBtn;
class QHBoxLayout;
class QPushButton;
class SourceOperationWidget;
class TelePrompterBtn;

// The bar under the scene: the drawing tool bar and the microphone button on
// the left; the prompter, record and live buttons in the middle; the
// portrait switch, the resolution button and the full-screen switch on the
// right. It turns clicks into signals for the studio page, keeps the record
// button's look in step with the recording and re-arranges itself for full
// screen (60 high instead of 126).
class NewToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit NewToolbar(QWidget *parent = nullptr);

    void setRecordBtnStarted();
    void setRecordBtnPaused();
    void setRecordBtnIdle();
    void setPausedFlag(bool paused);
    void setRecordBtnEnableState(bool enable);
    void blockRecordBtnClicks();
    // text: the elapsed time as "hh:mm:ss".
    void updateRecordTime(const QString &text);
    // Runs the record button's click; the record hot key uses it.
    void clickRecordBtn();
    NewRecordBtn *getRecordBtn() const { return m_pRecordBtn; }
    GraffitiToolbarWidget *getGraffitiToolbar() const { return m_pGraffitiToolbar; }
    void toContinueRecord();
    void setResolutionText(const QString &text);
    void setLiveState(int state);
    void setViewAdjustBtnEnabled(bool enabled);
    // Shift+F of the main window.
    void toggleFullscreen();
    void clearMicWaveForm();
    void hideDrawingToolPopups();
    // The current-source bar at the left, shown in the normal view only.
    SourceOperationWidget *sourceOperationWidget() const { return m_pSourceOperation; }

signals:
    void signal_bindToolbarToPainter();
    void signal_zoomViewChanged(bool bZoom);
    void signal_showFloatSourceContainer(bool bCollapse);
    void sig_sceneLayoutTypeChanged(bool bPortrait);
    void sig_teleprompterClicked();
    void sig_liveEnterBtnClicked();
    // Receivers set bRet when they take the request; connect directly.
    void signal_recordStart(bool &bRet);
    void signal_recordStop();
    // videoOutput: "hd1080" or "hd720".
    void signal_continueRecord(QString videoOutput);
    void signal_pauseRecord();

public slots:
    void slotChangeVoiceBtnStyle(mic_state micState);
    void slot_UpdateViewAdjustBtnState(bool bDisabled);
    void slot_recordingStateChanged(bool bRecording);

private slots:
    void slot_viewAdjustBtnClicked();
    void slot_resolutionSetBtnClicked();
    void slot_fullscreenSetBtnClicked();
    void slot_recordStart(bool &bRet);
    void slot_toCancelRecord();
    void slot_toPauseRecord();
    // Opens the static sticker library above its button.
    void slot_stickerBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUI();
    void initRightGroup();
    void initMiddleGroup();
    void updateLayout(bool bFullScreen);
    int middleWidth() const;
    QPushButton *makeSwitch(const QString &styleSheet);
    bool showToolTipFor(QObject *watched);

    GraffitiToolbarWidget *m_pGraffitiToolbar = nullptr;
    QPushButton *m_pStickerBtn = nullptr;
    MicrophoneToolBtn *m_pMicrophoneBtn = nullptr;
    SourceOperationWidget *m_pSourceOperation = nullptr;
    QWidget *m_pRightGroup = nullptr;
    QPushButton *m_pViewAdjustBtn = nullptr;
    CustomPictureBtn *m_pResolutionBtn = nullptr;
    QPushButton *m_pFullscreenBtn = nullptr;
    const QString m_strResourceFolder = QStringLiteral(":/newtoolbar/resources/newui/newtoolbar");
    QWidget *m_pMiddleGroup = nullptr;
    QHBoxLayout *m_pMiddleLayout = nullptr;
    TelePrompterBtn *m_pTelePrompterBtn = nullptr;
    NewRecordBtn *m_pRecordBtn = nullptr;
    NewLiveEnterBtn *m_pLiveEnterBtn = nullptr;
    bool m_bChinese = false;
    bool m_bFullScreen = false;
    bool m_bPortrait = false;
    bool m_bPaused = false;
};
