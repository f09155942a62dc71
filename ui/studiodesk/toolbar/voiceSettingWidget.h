#pragma once

#include "studiodesk/mic_state.h"
#include "studiodesk/toolbar/MicrophoneInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CustomShadowCombox;
class HorizontalSlider;
class QCheckBox;
class QLineEdit;
class QTimer;
class voiceProgressBar;
class volumeAnimationButton;

// The earlier interface's microphone pop-up: the input device, its volume by
// slider or number, mute on the volume button, the live level, and the
// switches "Auto adjust Mic volume" and "Background noise reduction". It
// keeps a copy of the microphone manager's list, writes volume and mute
// back, and switches the recorder to the chosen device and volume. Created
// hidden, deleted when closed. Main thread.
class voiceSettingWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit voiceSettingWidget(QWidget *parent = nullptr);
    ~voiceSettingWidget() override;

    void setAnchorWidget(QWidget *anchor) { m_pAnchor = anchor; }

signals:
    void changeVoiceBtnStyle(mic_state micState);
    void signal_microphoneSettingsChanged(QString &strDeviceGuid, QString &strSoundVolume);
    void signalOnlyResetButtonState();

public slots:
    void slotInitAudioResource();
    void slotAudioInputChanged();
    void slot_newAudioInputChanged();
    void slotComboxIndexChanged(int iIndex);
    void slotVolBtnToggled(bool bChecked);
    void slotVolChanged(int value);
    void slotEditVolumeOver();
    void slot_adjustVolumeChecked(int state);
    void slot_adjustBgNoiceChecked(int state);
    void slot_hotKeyOfMicrophone();
    void slotConfirm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Rebuild { Init, Changed, New };

    void buildControls();
    QWidget *buildDeviceRow();
    QWidget *buildVolumeRow();
    QWidget *buildLevelRow();
    QWidget *buildSwitchRow();
    // The common part; false when there are no devices.
    bool rebuildList(const char *name);
    void rebuild(Rebuild kind);
    void applyListed(Rebuild kind, int index, bool listed);
    void setNoDeviceState();
    void showMuted();
    void showUnmuted();
    void applyGain() { slot_adjustVolumeChecked(Qt::Checked); }
    bool isNoneEntry(int index) const;
    int currentDevice() const;
    void setSliderAndText(int value);
    void setVolumeButtonChecked(bool checked);
    void switchRecorder(const QString &guid, int volume);
    void writeBack(const MicrophoneInfo &device, int volume);
    void selectNoneInManager();
    void levelZero();
    // Stops level notices and puts the level at 0 once the last ones have come.
    void drainLevel();
    void hideAndReset();

    CustomShadowCombox *m_pCombox = nullptr;
    volumeAnimationButton *m_pVolumeBtn = nullptr;
    HorizontalSlider *m_pVolumeSlider = nullptr;
    QLineEdit *m_pVolumeEdit = nullptr;
    QCheckBox *m_pAutoAdjustBox = nullptr;
    QCheckBox *m_pNoiseBox = nullptr;
    const QString m_strNoneGuid = QStringLiteral("None");
    voiceProgressBar *m_pLevelBar = nullptr;
    std::vector<MicrophoneInfo> m_vecMicrophoneInfo;
    bool m_bMuted = false;
    QTimer *m_pDrainTimer = nullptr;
    QPointer<QWidget> m_pAnchor;
    bool m_bFirstFillPending = true;
    bool m_bFirstFillEmpty = false;
    const int m_iEntryTextSize = 14;
    // Runs of the volume handlers: while above 0 the volume button's toggles
    // and (for the slider) the text box's edits do not reach them.
    int m_iVolumeBusy = 0;
    int m_iEditBusy = 0;
    bool m_bIndexAttached = false;
    bool m_bRebuilding = false;
};
