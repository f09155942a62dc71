#pragma once

#include "studiodesk/mic_state.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class CameraToolBtn;
class ClassicToolBarTestAccess;
class CommonTooltipButton;
class LiveEnterBtn;
class MicrophoneToolBtn;
class QPushButton;
class SketchToolBarWidget;
class SourceOperationWidget;
class showIconButton;

// The classic 56 px tool bar: view pattern, camera, microphone and current
// source at the left, prompter, record / cancel / pause in the centre, and
// the live entry at the right. It turns presses into signals and keeps only
// the recording controls' look; the owner drives recording and calls back
// setRecordingState / setPausedState / slot_recoverRecordBtnStyle. The
// drawing tool bar is not part of it yet. Main thread.
class CToolBar : public QWidget
{
    Q_OBJECT

public:
    // Which recording button stands in the centre.
    enum CentreButton { CentreRecord = 0, CentreCancel = 1, CentrePause = 2 };

    explicit CToolBar(QWidget *parent = nullptr);
    ~CToolBar() override;

    void setRecordingState();
    void setPausedState();
    void showCancelButton();
    void setPausedFlag() { m_bPaused = true; }
    void triggerRecordAction();
    void setRecordBtnDisabled(bool disabled);
    void setPauseBtnEnabled(bool enabled);
    void setPauseBtnText(const QString &text);
    void setLiveState(int state);
    void setSourcePlaying(bool playing);
    void setSourceOperationVisible(bool visible);
    void hideSketchToolPopups();
    void resetMicrophoneLevel();
    void setMicSettingsBtnHeld(bool held);
    QPoint getViewPatternBtnPos() const;

    bool isPaused() const { return m_bPaused; }
    // The icon a recording button shows, from its picture label's style.
    static QString iconOf(const showIconButton *button);
    void updateButtonsLayout();

signals:
    void signal_recordStart(bool &bRet);
    void signal_recordStop();
    void signal_pauseRecord();
    void signal_continueRecord(QString videoOutput);
    void signal_livebtnClicked();
    void signal_teleprompterClicked();
    void signal_showViewPatternWidget();
    void signal_bindToolbarToPainter();
    void signal_showFloatSourceContainer(bool bCollapsed);
    void signal_showNoMicDeviceTip(QString strMsg);
    void sig_screenshotBtnClick();
    void sig_voicesetBtnclick();
    void sig_showStickerWindow(QPoint pos);
    void signal_zoomView(bool bZoomIn);

public slots:
    void slot_btnRecordClicked();
    void slot_cancelClicked();
    void slot_btnPauseClicked();
    void slot_liveBtnClicked() { emit signal_livebtnClicked(); }
    void slot_btnTeleprompterClicked() { emit signal_teleprompterClicked(); }
    void slot_changeTelepromterBtnCheckedState(bool bChecked);
    void slotChangeVoiceBtnStyle(mic_state micState);
    void slot_recoverRecordBtnStyle();
    void slot_btnGraffitiClicked() {}
    void slot_btnVoiceClicked() {}
    void slot_btnStickerClicked() {}
    void slotChangeVoiceSettingState() {}
    void slotMicrophoneSetByHotKey() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ClassicToolBarTestAccess;

    void createCentreButtons();
    void forgetWhenDestroyed();
    showIconButton *makeIconButton(const QString &name, const QString &text);
    void setRecordStyle(const char *style);
    void showRecordingTip(QWidget *button, const QString &label);
    bool filterRecordButton(QEvent *event);
    bool filterCancelButton(QEvent *event);
    bool filterPauseButton(QEvent *event);
    void layoutLeftChain(int top);

    CommonTooltipButton *m_pViewPatternBtn = nullptr;
    CameraToolBtn *m_pCameraBtn = nullptr;
    MicrophoneToolBtn *m_pMicrophoneBtn = nullptr;
    CommonTooltipButton *m_pPrompterBtn = nullptr;
    SourceOperationWidget *m_pSourceOperation = nullptr;
    SketchToolBarWidget *m_pSketchToolBar = nullptr;
    QPushButton *m_pRecordBtn = nullptr;
    showIconButton *m_pCancelBtn = nullptr;
    showIconButton *m_pPauseBtn = nullptr;
    LiveEnterBtn *m_pLiveBtn = nullptr;
    bool m_bPaused = false;
    QTimer m_pauseGuard;
    int m_iCentreButton = CentreRecord;
};
