#pragma once

#include "studiodesk/mic_state.h"

#include <QWidget>

class voiceDisplayBtn;
class volumeAnimationButton;

// The microphone control of the tool bar: a button that shows and switches
// the microphone (also by the hot key) with the live level in its glyph, and
// an arrow that asks for the voice panel. The tool bar sets the state shown.
class MicrophoneToolBtn : public QWidget
{
    Q_OBJECT

public:
    explicit MicrophoneToolBtn(QWidget *parent = nullptr);

    void setMicState(int state);
    void clearWaveForm();
    void setSettingsBtnHeld(bool held);

signals:
    void sig_openSettings();

public slots:
    void slot_switchBtnClicked();
    void slot_setBtnClicked();
    void slot_audioVolumeChanged(float fValue);
    void slot_removeWaveForm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showVoiceBtnToolTip();

    volumeAnimationButton *m_pVoiceBtn = nullptr;
    voiceDisplayBtn *m_pDisplayBtn = nullptr;
    qint32 m_iMicState = mic_normal;
};
