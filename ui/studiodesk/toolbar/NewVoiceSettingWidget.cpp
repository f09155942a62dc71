/*
 * Builds the microphone panel and keeps its device list, volume controls and two switches in step
 * with the microphone manager, the settings store and the recorder. The constructor creates the
 * widgets, connects the outside signals and only then loads the current state, so handlers find
 * their widgets in place. User changes enter through the slots of the combo box, slider, edit and
 * switches, and device changes from either side end in showDeviceVolume or showNoneSelected.
 * m_iCurIndex and m_iCurVolume hold what is shown, and the slots compare against them to stop
 * signals that the panel's own updates cause.
 */
#include "NewVoiceSettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/StudioWidgetLook.h"
#include "SettingsDataManager.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/MicVolumeRules.h"
#include "studiodesk/toolbar/volumeAnimationButton.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kVoicePanelBackground[] = ":/resources/common_icons/voicesetting.png";
const QSize kVoicePanelSize(260, 270);
// Must match the real size of the tool-bar button, because setMicBtnRect is given a position only
// and pointerInArrowStrip works out the arrow's place from this size.
const QSize kMicButtonSize(62, 40);
// The arrow of the tool-bar button: its own click toggles the panel.
const int kArrowStripWidth = 30;
using MicVolumeRules::kAutomaticGainVolume;
// The pause between the volume of 1 and the volume of 0 sent when automatic gain is switched off
// on a device stored at 0.
const int kZeroVolumeDelayMs = 100;
// The panel's 260 minus the layout's side margins of 21 and 23 leaves 216 for each row.
const int kAreaWidth = 216;

const QString kCaptionStyle =
    QStringLiteral("font-size: 12px;font-weight:Medium;color: #111111;line-height: 16.8px;");
const QString kSwitchLabelStyle = QStringLiteral(
    "QLabel{background:transparent; font-size:12px; font-weight:Normal; color:#111111; line-height:16px;}");
// The disabled look appears while "None" is selected or automatic gain holds the volume.
const QString kVolumeEditStyle = QStringLiteral(
    "QLineEdit{padding-left:4px; padding-right:4px; border:1px solid #DFDFDF; border-radius:4px;"
    " background:#FFFFFF; color:#222222; font-size:12px;}"
    " QLineEdit:hover{background:#F4F4F4;}"
    " QLineEdit:disabled{background:#F5F5F5; color:#B9BAC4;}");

} // namespace

NewVoiceSettingWidget::NewVoiceSettingWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QString::fromLatin1(kVoicePanelBackground), 17, 13, 19, 23, true, true, parent)
{
    // Closing also deletes the panel, so a caller must not keep using its pointer after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kVoicePanelSize);
    // Needs the fixed size set above, since it reads width(): 260 - 20 gives a drag strip 240 wide
    // and 36 high along the top.
    setRectOfCanDrag(QRect(9, 5, width() - 20, 36));
    initUI();
    // The senders here and below are shared objects that don't belong to the panel. Qt drops the
    // connections when the panel is destroyed, so no disconnect is needed.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNotifyWidVoiceBtnState, this,
            &NewVoiceSettingWidget::slot_notifyWidVoiceBtnState);
    connect(recordVideoManager::getInstance(), &recordVideoManager::audioVolumeChanged, this,
            &NewVoiceSettingWidget::slot_audioVolumeChanged);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    connect(microphones, &microphonePropertyManager::sig_updateMicrophoneListContent, this,
            &NewVoiceSettingWidget::slot_updateMicrophoneListContent);
    connect(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged, this,
            &NewVoiceSettingWidget::slot_currentSelectMicrophoneChanged);
    // The panel filters its own events to notice its window losing activation. This comes after
    // initUI because the filter reads m_pCombox.
    installEventFilter(this);
    initData();
}

void NewVoiceSettingWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(21, 21, 23, 39);
    layout->setSpacing(0);
    layout->addWidget(initDeviceArea());
    layout->addSpacing(20);
    auto *separator = new QLabel(this);
    separator->setFixedSize(kAreaWidth, 2);
    separator->setStyleSheet(QStringLiteral("background:#F4F4F4;"));
    layout->addWidget(separator);
    layout->addSpacing(16);
    auto *volume = new QLabel(tr("Volume"), this);
    volume->setFixedSize(kAreaWidth, 17);
    volume->setStyleSheet(kCaptionStyle);
    layout->addWidget(volume);
    layout->addSpacing(12);
    layout->addWidget(initVolumeRow());
    layout->addSpacing(24);
    layout->addWidget(initSwitchArea());
}

QWidget *NewVoiceSettingWidget::initDeviceArea()
{
    auto *area = new QWidget(this);
    // 57 leaves 17 for the caption above the spacing of 8 and the box of 32.
    area->setFixedSize(kAreaWidth, 57);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *caption = new QLabel(tr("Input Device"), area);
    caption->setStyleSheet(kCaptionStyle);
    layout->addWidget(caption);
    m_pCombox = new CustomShadowCombox(true, 36, area);
    m_pCombox->setObjectName(QStringLiteral("microphoneBox"));
    m_pCombox->setFixedSize(kAreaWidth, 32);
    m_pCombox->setHeaderStyle(StudioWidgetLook::settingsBoxHeaderStyle());
    m_pCombox->setHeaderTextStyle(QStringLiteral(
        "QLabel{background:transparent; color: #333333; font-size:13px; font-weight:Normal;}"));
    connect(m_pCombox, &CustomShadowCombox::currentIndexChanged, this, &NewVoiceSettingWidget::slotComboxIndexChanged);
    // While the box's list is open, eventFilter leaves the panel alone on deactivation. This
    // signal covers the click that closes the list, which may have landed outside the panel too.
    connect(m_pCombox, &CustomShadowCombox::signalPopWidHideWhenClickOtherPos, this,
            &NewVoiceSettingWidget::closeIfClickedOutside);
    layout->addWidget(m_pCombox);
    return area;
}

QWidget *NewVoiceSettingWidget::initVolumeRow()
{
    // Lets a click on an empty part of the panel take the focus away from the number edit, whose
    // focus-out then applies the typed number.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    auto *row = new QWidget(this);
    // The parts fill the width exactly: button 20, gap 6, slider 146, gap 8 and edit 36 make 216.
    row->setFixedSize(kAreaWidth, 20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pVolumeBtn = new volumeAnimationButton(row);
    m_pVolumeBtn->setObjectName(QStringLiteral("volumeButton"));
    m_pVolumeBtn->setFixedSize(20, 20);
    m_pVolumeBtn->setFlat(true);
    m_pVolumeBtn->setBtnSizeType(volumeAnimationButton::SmallSize);
    m_pVolumeBtn->setCheckable(true);
    layout->addWidget(m_pVolumeBtn);
    layout->addSpacing(6);
    m_pVolumeSlider = new NewHorizontalSlider(QSize(146, 10), QSize(10, 10), false, row);
    m_pVolumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_pVolumeSlider->setRange(0, 100);
    // Set before the connect below, so this placeholder value never reaches the manager or the
    // recorder. initData puts the real volume in.
    m_pVolumeSlider->setValue(50);
    connect(m_pVolumeSlider, &NewHorizontalSlider::valueChanged, this,
            &NewVoiceSettingWidget::slotVolSliderValueChanged);
    layout->addWidget(m_pVolumeSlider);
    layout->addSpacing(8);
    m_pVolumeEdit = new QLineEdit(row);
    m_pVolumeEdit->setObjectName(QStringLiteral("volumeEdit"));
    m_pVolumeEdit->setFixedSize(36, 20);
    m_pVolumeEdit->setAlignment(Qt::AlignCenter);
    m_pVolumeEdit->setValidator(MicVolumeRules::volumeValidator(m_pVolumeEdit));
    m_pVolumeEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pVolumeEdit->setStyleSheet(kVolumeEditStyle);
    connect(m_pVolumeEdit, &QLineEdit::editingFinished, this, &NewVoiceSettingWidget::slotEditVolumeOver);
    // QLineEdit does not emit editingFinished for text its validator rejects. The focus-out seen
    // by the filter runs the same slot, so an emptied box gets its number back as well.
    m_pVolumeEdit->installEventFilter(this);
    layout->addWidget(m_pVolumeEdit);
    return row;
}

QWidget *NewVoiceSettingWidget::initSwitchArea()
{
    auto *area = new QWidget(this);
    // Two rows of 16 with a spacing of 12 make 44.
    area->setFixedSize(kAreaWidth, 44);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const auto addSwitch = [area, layout](const QString &text, const QString &name) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto *label = new QLabel(text, area);
        label->setFixedHeight(16);
        label->setStyleSheet(kSwitchLabelStyle);
        auto *box = new QCheckBox(area);
        // Both switches share this object name, so the accessible name is what tells them apart.
        box->setObjectName(QStringLiteral("gsswitch"));
        box->setAccessibleName(name);
        box->setFixedSize(32, 16);
        box->setCheckable(true);
        box->setAttribute(Qt::WA_MacShowFocusRect, false);
        row->addWidget(label);
        row->addStretch();
        row->addWidget(box);
        layout->addLayout(row);
        return box;
    };
    m_pAutoAdjustBox = addSwitch(tr("Auto adjust Mic volume"), QStringLiteral("autoAdjust"));
    m_pNoiseBox = addSwitch(tr("Background noise reduction"), QStringLiteral("noiseReduction"));
    // Connected while both boxes are still unchecked, so in initData a setting stored as on causes
    // a stateChanged, and one stored as off causes none.
    connect(m_pAutoAdjustBox, &QCheckBox::stateChanged, this, &NewVoiceSettingWidget::slot_autoAdjustVolumeChecked);
    connect(m_pNoiseBox, &QCheckBox::stateChanged, this, &NewVoiceSettingWidget::slot_adjustBgNoiceChecked);
    return area;
}

// Switches stored on run their handlers as a presenter's would.
void NewVoiceSettingWidget::initData()
{
    // Holds back the combo box and slider slots while the list and volume are filled in. The
    // switch handlers don't look at this flag.
    m_bInitData = true;
    setVolumeSliderEnabled(true);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->compareRealAndRecordMircophone();
    loadComboxData();
    if (isNoneCurrent()) {
        setVolumeBtnMuted(true);
        // With no device selected there is no device volume to ask for, so the greyed slider shows
        // the one slotComboxIndexChanged saved when "None" was chosen.
        const int volume = shownVolume(microphones->getVolumeBeforeMute());
        setVolumeSliderValue(volume);
        setVolumeEditText(volume);
        setVolumeSliderEnabled(false);
        setVolumeEditEnabled(false);
    } else {
        setVolumeBtnMuted(false);
        const int volume = shownVolume(microphones->getVolume(m_strCurDevGuid));
        setVolumeSliderEnabled(true);
        setVolumeEditEnabled(true);
        setVolumeSliderValue(volume);
        setVolumeEditText(volume);
    }
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The branch above leaves the controls enabled for a real device even under automatic gain.
    // The handler started by this setChecked disables them through showDeviceVolume.
    m_pAutoAdjustBox->setChecked(settings->isEnableMicAgc());
    // Read after the line above on purpose: with automatic gain on, that handler has already
    // switched noise reduction on, and this must not work from an older value.
    m_pNoiseBox->setChecked(settings->isUseRnn());
    m_bInitData = false;
}

// Refills the box from the manager's list and derives m_strCurDevGuid and m_iCurIndex from the
// manager's selection. Box index and vector index agree for devices, and the extra "None" entry
// sits at index size(). It doesn't touch the volume controls, so callers must update those
// afterwards.
void NewVoiceSettingWidget::loadComboxData(bool)
{
    qInfo() << "AAAAA--loadComboxData";
    m_pCombox->clear();
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    m_vecMicrophoneInfo = microphones->getMicrophoneList();
    const QString selected = microphones->getSelectedDeviceGuid();
    const int count = int(m_vecMicrophoneInfo.size());
    qInfo() << "AAAAA--loadComboxData---iCount:" << count;
    // The message is the box's single entry here and no "None" is added. The guid still becomes
    // "None", so isNoneCurrent() holds, and the empty vector makes slotComboxIndexChanged return
    // at once.
    if (count == 0) {
        qInfo() << "AAAAA--No microphone detected";
        m_pCombox->addItem(tr("No microphone detected"), 36, m_iItemFontSize, 16);
        m_pCombox->setCurrentIndex(0);
        m_iCurIndex = 0;
        m_strCurDevGuid = m_strNoneGuid;
        return;
    }
    int selectedIndex = -1;
    for (int i = 0; i < count; ++i) {
        const MicrophoneInfo &info = m_vecMicrophoneInfo[size_t(i)];
        qInfo() << "--- CustomShadowCombox add Item" << info.deviceName << " ---";
        m_pCombox->addItem(info.deviceName, 36, m_iItemFontSize, 16);
        if (info.deviceGuid == selected)
            selectedIndex = i;
    }
    qInfo() << "--- CustomShadowCombox add item count:" << count << " ---";
    m_pCombox->addItem(tr("None"), 36, m_iItemFontSize, 16);
    qInfo() << "--- end add Item to the microphone combox ---";
    qInfo() << "******************** current select mic device guid:" << selected;
    qInfo() << "AAAAA--loadComboxData---iCount:" << count << "--iSelectIndex:" << selectedIndex;
    // The selection is "None" or a device no longer listed. With two devices at 0 and 1, count is
    // 2 and the index points at the "None" entry.
    if (selectedIndex < 0) {
        m_strCurDevGuid = m_strNoneGuid;
        m_iCurIndex = count;
    } else {
        m_strCurDevGuid = selected;
        m_iCurIndex = selectedIndex;
    }
    // m_iCurIndex is already set, so the change signal from this call finds an equal index in
    // slotComboxIndexChanged and is not taken for a user's choice.
    m_pCombox->setCurrentIndex(m_iCurIndex);
}

// Only changes what is shown or sent to the recorder. The stored volume stays as it was, so it can
// come back when automatic gain is switched off.
int NewVoiceSettingWidget::shownVolume(int stored) const
{
    return SettingsDataManager::Instance()->isEnableMicAgc() ? kAutomaticGainVolume : stored;
}

// Gives the panel the look of a selected, unmuted device. It also clears the mute look on the tool
// bar, through the signal setVolumeBtnMuted emits. It stores nothing and does not call the
// recorder.
void NewVoiceSettingWidget::showDeviceVolume(int volume)
{
    setVolumeBtnMuted(false);
    setVolumeSliderEnabled(true);
    setVolumeEditEnabled(true);
    setVolumeSliderValue(volume);
    setVolumeEditText(volume);
    // Under automatic gain the controls go on displaying the volume but can't be used to change
    // it.
    if (SettingsDataManager::Instance()->isEnableMicAgc()) {
        setVolumeSliderEnabled(false);
        setVolumeEditEnabled(false);
    }
}

// Leaves the slider's value and m_iCurVolume alone, which lets slotComboxIndexChanged save that
// volume right after calling this.
void NewVoiceSettingWidget::showNoneSelected()
{
    setVolumeBtnMuted(true);
    setVolumeSliderEnabled(false);
    setVolumeEditEnabled(false);
}

// The local copy keeps the caller's string, often m_strCurDevGuid itself, out of reach of the
// recorder call.
void NewVoiceSettingWidget::applyOnRecorder(const QString &guid, int volume)
{
    QString device = guid;
    recordVideoManager::getInstance()->slotMicrophoneDeviceChanged(device, volume);
}

// Handles a choice made in the box. It updates the panel's own state first and tells the manager
// last, so if the manager reports the new selection back, slot_currentSelectMicrophoneChanged sees
// an equal guid and returns.
void NewVoiceSettingWidget::slotComboxIndexChanged(int iIndex)
{
    if (m_bInitData || iIndex == m_iCurIndex || m_vecMicrophoneInfo.empty())
        return;
    m_iCurIndex = iIndex;
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    // Device indexes end at size() - 1, so this is the "None" entry.
    if (iIndex >= int(m_vecMicrophoneInfo.size())) {
        m_strCurDevGuid = m_strNoneGuid;
        showNoneSelected();
        // Kept so that the next panel opened on "None" can show this volume; see initData.
        microphones->setVolumeBeforeMute(m_iCurVolume);
        QString none = m_strNoneGuid;
        microphones->setSelectedDeviceGuid(none);
        return;
    }
    MicrophoneInfo &entry = m_vecMicrophoneInfo[size_t(iIndex)];
    m_strCurDevGuid = entry.deviceGuid;
    // Choosing a device also unmutes it, in the panel's copy and in the manager.
    if (entry.mutestate) {
        entry.mutestate = false;
        microphones->setMuteState(entry.deviceGuid, false);
    }
    int volume = shownVolume(entry.volume);
    // A freshly chosen device must not stay silent, so a stored 0 is replaced by the value from
    // MicVolumeRules and saved in both places. Under automatic gain the shown volume is
    // kAutomaticGainVolume, so the stored one is left alone.
    if (volume == 0) {
        volume = MicVolumeRules::unmutedVolume(volume);
        microphones->setVolume(entry.deviceGuid, volume);
        entry.volume = volume;
    }
    showDeviceVolume(volume);
    QString guid = entry.deviceGuid;
    microphones->setSelectedDeviceGuid(guid);
}

// Values set by the panel itself pass here too and stop at the first check.
void NewVoiceSettingWidget::slotVolSliderValueChanged(int value)
{
    qInfo() << "tftft----slotVolSliderValueChanged:" << value << "--m_iCurVolume:" << m_iCurVolume
            << "---m_bInitData:" << m_bInitData;
    if (m_bInitData || value == m_iCurVolume)
        return;
    // Must be set before the other steps, because the rest of the panel, such as the level display
    // in slot_audioVolumeChanged, reads the current volume from here.
    m_iCurVolume = value;
    setVolumeEditText(value);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->setVolume(m_strCurDevGuid, value);
    microphones->setMuteState(m_strCurDevGuid, false);
    applyOnRecorder(m_strCurDevGuid, value);
    // Keeps the panel's copy equal to the manager's. The switch handlers take the volume from this
    // list, so an old entry here would bring back an old volume.
    if (m_iCurIndex >= 0 && m_iCurIndex < int(m_vecMicrophoneInfo.size())) {
        m_vecMicrophoneInfo[size_t(m_iCurIndex)].volume = value;
        m_vecMicrophoneInfo[size_t(m_iCurIndex)].mutestate = false;
    }
    if (value > 0) {
        setVolumeBtnMuted(false);
        setVolumeSliderEnabled(true);
        setVolumeEditEnabled(true);
        return;
    }
    // A volume of 0 is not the same as muted: the mute state was cleared above and the button
    // isn't given its muted look. Only the level display is emptied, here and on the tool bar.
    emit BridgeConnector::getInstance()->signalRemoveVoiceSetBtnWaveForm();
    m_pVolumeBtn->slotVolumeChanged(0);
}

// The number takes effect through the slider: setValue leads to slotVolSliderValueChanged, which
// stores and applies it. Enter followed by focus-out runs this twice, and the second run finds the
// same value and changes nothing. An empty box takes the slider's number back.
void NewVoiceSettingWidget::slotEditVolumeOver()
{
    if (m_pVolumeEdit->text().isEmpty()) {
        setVolumeEditText(m_pVolumeSlider->value());
        return;
    }
    m_pVolumeSlider->setValue(m_pVolumeEdit->text().toInt());
}

void NewVoiceSettingWidget::slot_autoAdjustVolumeChecked(int state)
{
    qInfo() << "AAAAA---slot_autoAdjustVolumeChecked:stateChanged--" << state;
    const bool on = state != 0;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Stored before anything else, because shownVolume and showDeviceVolume below read this
    // setting back.
    settings->setEnableMicAgc(on);
    // With no device there is no volume to show or apply, so only the settings change. The rule
    // that automatic gain brings noise reduction along still holds.
    if (isNoneCurrent()) {
        if (on) {
            m_pNoiseBox->setChecked(true);
            settings->setUseRnn(true);
        }
        return;
    }
    if (m_iCurIndex < 0 || m_iCurIndex >= int(m_vecMicrophoneInfo.size())) {
        qInfo() << "AAAAA---vector error---m_iCurIndex:" << m_iCurIndex
                << "---m_vecMicrophoneInfo:" << m_vecMicrophoneInfo.size();
        return;
    }
    if (on) {
        showDeviceVolume(kAutomaticGainVolume);
        applyOnRecorder(m_strCurDevGuid, kAutomaticGainVolume);
        m_pNoiseBox->setChecked(true);
        // Written directly as well, since setChecked emits nothing when the box is already checked
        // and its handler then doesn't run.
        settings->setUseRnn(true);
    } else {
        // The device's own volume, which automatic gain never overwrote. With 35 stored, switching
        // on shows kAutomaticGainVolume, and switching off shows 35 and sends 35 to the recorder.
        const int volume = m_vecMicrophoneInfo[size_t(m_iCurIndex)].volume;
        showDeviceVolume(volume);
        if (volume == 0) {
            // The recorder takes a volume of 0 only after a start above it.
            applyOnRecorder(m_strCurDevGuid, 1);
            // Copied for the lambda, because the selection may change during the delay. With this
            // as the timer's context, the call isn't made once the panel is deleted.
            const QString device = m_strCurDevGuid;
            QTimer::singleShot(kZeroVolumeDelayMs, this, [this, device] { applyOnRecorder(device, 0); });
        } else {
            applyOnRecorder(m_strCurDevGuid, volume);
        }
    }
    microphonePropertyManager::getInstance()->reportControlPanelEvent();
}

// The other half of the pairing: automatic gain can't stay on without noise reduction. The two
// handlers don't loop, since switching on only passes from gain to noise and switching off only
// from noise to gain.
void NewVoiceSettingWidget::slot_adjustBgNoiceChecked(int state)
{
    const bool on = state != 0;
    SettingsDataManager::Instance()->setUseRnn(on);
    // If automatic gain was on, its handler runs inside this call and stores it as off, so
    // shownVolume below already returns the device's own volume.
    if (!on)
        m_pAutoAdjustBox->setChecked(false);
    const int index = m_pCombox->currentIndex();
    // False for "None", whose index equals size(), so the recorder isn't called without a device.
    if (!m_vecMicrophoneInfo.empty() && index >= 0 && index < int(m_vecMicrophoneInfo.size())) {
        const MicrophoneInfo &entry = m_vecMicrophoneInfo[size_t(index)];
        applyOnRecorder(entry.deviceGuid, shownVolume(entry.volume));
    }
    microphonePropertyManager::getInstance()->reportControlPanelEvent();
}

// Feeds the recorder's level to the volume button's animation. Levels are dropped while muted, and
// at a volume of 0 the button is fed 0 whatever comes in.
void NewVoiceSettingWidget::slot_audioVolumeChanged(float fValue)
{
    if (m_bVolumeMuted)
        return;
    m_pVolumeBtn->slotVolumeChanged(m_iCurVolume == 0 ? 0.0f : fValue);
}

// Follows the microphone switch outside the panel. Only the button and m_bVolumeMuted change, the
// slider and edit keep their state, and any other mic_state is ignored.
void NewVoiceSettingWidget::slot_notifyWidVoiceBtnState(mic_state state)
{
    if (state == mic_normal)
        setVolumeBtnMuted(false);
    else if (state == mic_muted)
        setVolumeBtnMuted(true);
}

// Runs when the manager's device list changes while the panel is open. If the device in use is
// gone, loadComboxData falls back to "None" and the controls are disabled.
void NewVoiceSettingWidget::slot_updateMicrophoneListContent()
{
    qInfo() << "MMMMM---slot_updateMicrophoneListContent";
    loadComboxData();
    if (isNoneCurrent()) {
        showNoneSelected();
        return;
    }
    showDeviceVolume(shownVolume(microphonePropertyManager::getInstance()->getVolume(m_strCurDevGuid)));
}

// Takes over a selection made elsewhere. The guid comparison also ends the echo of a choice made
// in this panel.
void NewVoiceSettingWidget::slot_currentSelectMicrophoneChanged(QString strSelGuid)
{
    qInfo() << "MMMMM---slot_currentSelectMicrophoneChanged:" << strSelGuid;
    if (strSelGuid == m_strCurDevGuid)
        return;
    // Still tests the old guid, so it must stay ahead of the assignment below. On leaving "None",
    // the box is moved to the new device, and the list is reloaded if that device isn't in it yet.
    if (isNoneCurrent()) {
        const auto found = std::find_if(m_vecMicrophoneInfo.begin(), m_vecMicrophoneInfo.end(),
                                        [&strSelGuid](const MicrophoneInfo &info) { return info.deviceGuid == strSelGuid; });
        if (found == m_vecMicrophoneInfo.end()) {
            loadComboxData();
        } else {
            m_iCurIndex = int(found - m_vecMicrophoneInfo.begin());
            m_pCombox->setCurrentIndex(m_iCurIndex);
        }
    }
    m_strCurDevGuid = strSelGuid;
    if (isNoneCurrent()) {
        // "None" is the last entry, and with an empty list the single message entry is. The index
        // is stored before the box moves, so slotComboxIndexChanged ignores the change.
        m_iCurIndex = m_pCombox->count() - 1;
        m_pCombox->setCurrentIndex(m_iCurIndex);
        showNoneSelected();
        return;
    }
    showDeviceVolume(shownVolume(microphonePropertyManager::getInstance()->getVolume(strSelGuid)));
    if (m_iCurIndex >= 0 && m_iCurIndex < int(m_vecMicrophoneInfo.size()))
        m_vecMicrophoneInfo[size_t(m_iCurIndex)].mutestate = false;
}

// Expects screen coordinates, because the rectangle is later compared with QCursor::pos().
void NewVoiceSettingWidget::setMicBtnRect(QPoint pos)
{
    m_rectMicBtn = QRect(pos, kMicButtonSize);
}

// For a button at (500, 800) this gives (491, 530), and a height of 270 brings the bottom edge to
// 800.
QPoint NewVoiceSettingWidget::popupPosition(QPoint pos)
{
    return pos - QPoint(9, kVoicePanelSize.height());
}

// The strip is the rightmost 30 pixels of the button. QRect::right() is the last pixel inside,
// hence the + 1: a button at x = 100 covers 100 to 161, and its strip 132 to 161. Until
// setMicBtnRect is called the rectangle is empty and the answer is false.
bool NewVoiceSettingWidget::pointerInArrowStrip(const QPoint &globalPos) const
{
    if (m_rectMicBtn.isEmpty())
        return false;
    const QRect strip(m_rectMicBtn.right() - kArrowStripWidth + 1, m_rectMicBtn.top(), kArrowStripWidth,
                      m_rectMicBtn.height());
    return strip.contains(globalPos);
}

void NewVoiceSettingWidget::closeIfClickedOutside()
{
    const QPoint pointer = QCursor::pos();
    // A press on the arrow is left to the button. If the panel closed here first, the button's
    // click would find it gone and could open it again.
    if (!frameGeometry().contains(pointer) && !pointerInArrowStrip(pointer))
        close();
}

bool NewVoiceSettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // An active combo box is left out, because opening its list can deactivate the panel's window.
    // Deletion on close is deferred by Qt, so the rest of this function may still use the members.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_pCombox->isActive()
        && !pointerInArrowStrip(QCursor::pos()))
        close();
    if (watched == m_pVolumeEdit && event->type() == QEvent::FocusOut)
        slotEditVolumeOver();
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

// Sets the flag, the panel's button and, through the bridge signal, the tool bar's button
// together, so change the mute look only here. The microphone's mute state in the manager is not
// touched.
void NewVoiceSettingWidget::setVolumeBtnMuted(bool muted)
{
    m_bVolumeMuted = muted;
    m_pVolumeBtn->setChecked(muted);
    if (muted) {
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_muted);
        m_pVolumeBtn->slotVolumeChanged(0);
    } else {
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_normal);
    }
    emit BridgeConnector::getInstance()->signalChangeVoiceSetBtnStyle(muted ? mic_muted : mic_normal);
}

void NewVoiceSettingWidget::setVolumeSliderEnabled(bool enabled)
{
    m_pVolumeSlider->setSliderEnabled(enabled);
}

void NewVoiceSettingWidget::setVolumeSliderValue(int value)
{
    // Stored before the slider moves, so the resulting valueChanged carries an equal value and
    // slotVolSliderValueChanged doesn't save it as a user's change.
    m_iCurVolume = value;
    m_pVolumeSlider->setValue(value);
}

void NewVoiceSettingWidget::setVolumeEditEnabled(bool enabled)
{
    m_pVolumeEdit->setEnabled(enabled);
}

void NewVoiceSettingWidget::setVolumeEditText(int value)
{
    m_pVolumeEdit->setText(QString::number(value));
}
