#pragma once

#include "studiodesk/mic_state.h"
#include "studiodesk/toolbar/MicrophoneInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class CustomShadowCombox;
class NewHorizontalSlider;
class QCheckBox;
class QLineEdit;
class volumeAnimationButton;

// The microphone pop-up over the tool bar's microphone button: the input
// device (or "None"), its volume by slider or number, and the switches
// "Auto adjust Mic volume" and "Background noise reduction". Changes go to
// the microphone manager, the settings store and the recorder; hot-plugged
// devices and the tool bar's switch show in the open panel. Made anew at
// every opening and deleted when it closes. Main thread.
class NewVoiceSettingWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit NewVoiceSettingWidget(QWidget *parent = nullptr);

    // The tool-bar button's screen position; its arrow's strip never closes the panel.
    void setMicBtnRect(QPoint pos);
    // Where the panel goes so its bottom meets the button's top.
    static QPoint popupPosition(QPoint pos);
    void loadComboxData(bool unused = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotComboxIndexChanged(int iIndex);
    void slotVolSliderValueChanged(int value);
    void slotEditVolumeOver();
    void slot_autoAdjustVolumeChecked(int state);
    void slot_adjustBgNoiceChecked(int state);
    void slot_audioVolumeChanged(float fValue);
    void slot_notifyWidVoiceBtnState(mic_state state);
    void slot_updateMicrophoneListContent();
    void slot_currentSelectMicrophoneChanged(QString strSelGuid);

private:
    void initUI();
    QWidget *initDeviceArea();
    QWidget *initVolumeRow();
    QWidget *initSwitchArea();
    void initData();
    bool isNoneCurrent() const { return m_strCurDevGuid == m_strNoneGuid; }
    // The volume a device shows: its stored one, or 80 under automatic gain.
    int shownVolume(int stored) const;
    // Slider and text show the volume, enabled unless automatic gain holds them.
    void showDeviceVolume(int volume);
    void showNoneSelected();
    void applyOnRecorder(const QString &guid, int volume);
    bool pointerInArrowStrip(const QPoint &globalPos) const;
    void closeIfClickedOutside();

    void setVolumeBtnMuted(bool muted);
    void setVolumeSliderEnabled(bool enabled);
    void setVolumeSliderValue(int value);
    void setVolumeEditEnabled(bool enabled);
    void setVolumeEditText(int value);

    CustomShadowCombox *m_pCombox = nullptr;
    volumeAnimationButton *m_pVolumeBtn = nullptr;
    NewHorizontalSlider *m_pVolumeSlider = nullptr;
    QLineEdit *m_pVolumeEdit = nullptr;
    QCheckBox *m_pAutoAdjustBox = nullptr;
    QCheckBox *m_pNoiseBox = nullptr;
    bool m_bVolumeMuted = false;
    QRect m_rectMicBtn;
    bool m_bInitData = false;
    int m_iItemFontSize = 13;
    const QString m_strNoneGuid = QStringLiteral("None");
    std::vector<MicrophoneInfo> m_vecMicrophoneInfo;
    QString m_strCurDevGuid;
    int m_iCurIndex = 0;
    int m_iCurVolume = 0;
};
