/*
 * Keeps four things in step: the pop-up's widgets, the copied list m_vecMicrophoneInfo, the
 * microphone manager and the recorder. A rebuild request copies the manager's list, refills the
 * device box and shows the selected entry. User input goes the other way: a handler changes the
 * entry in the copy, updates the widgets and calls writeBack(), which passes on list, selection
 * and volume. Setting one widget from code can set off another's handler, so signal blockers, busy
 * counters and m_bRebuilding cut these echoes. Device rows in the box have the same index as in
 * the copy, with None one past the last.
 */
#include "voiceSettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/toolbar/MicVolumeRules.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/voiceProgressBar.h"
#include "studiodesk/toolbar/volumeAnimationButton.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using MicVolumeRules::kAutomaticGainVolume;
constexpr int kVoiceRowWidth = 300;
constexpr int kLevelDrainMs = 20;
const char kExcludedDevice[] = "Vyo Audio Device";
const QString kCaptionLook =
    QStringLiteral("font-size: 14px;font-weight: 400;color: #1F1F22;line-height: 20px;");
const QString kSwitchLook = QStringLiteral(
    "QCheckBox{color:#666666; font-size:14px; background:#FFFFFF;}"
    "QCheckBox::indicator{width:32px; height:16px;}"
    "QCheckBox::indicator:unchecked{image:url(:/res/resources/newui/cameraset/gsswitch.png);}"
    "QCheckBox::indicator:checked{image:url(:/res/resources/newui/cameraset/gsswitch_check.png);}");

// Counts a handler's run for as long as it lasts, on every way out.
class BusyRun
{
public:
    explicit BusyRun(int &depth)
        : m_depth(depth)
    {
        // Handlers can nest: slotVolBtnToggled() may pick row 0, whose handler calls
        // slotVolBtnToggled() again. The count then goes 1, 2, 1, 0, so the inner run's end does
        // not lift the outer guard.
        ++m_depth;
    }
    ~BusyRun() { --m_depth; }
    BusyRun(const BusyRun &) = delete;
    BusyRun &operator=(const BusyRun &) = delete;

private:
    int &m_depth;
};

// Marks a run with a single flag. Two must not nest on one flag, since the inner one's end would
// clear it while the outer run goes on; rebuild() therefore tests the flag before it makes one.
class BusyFlag
{
public:
    explicit BusyFlag(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    bool &m_flag;
};

} // namespace

voiceSettingWidget::voiceSettingWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/common_icons/voicesetting.png"), 17, 13, 19, 23, true,
                                  true, parent)
{
    // close() deletes the pop-up, while slotConfirm() and hideAndReset() only hide it and leave
    // its contents as they are.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(320, 332);
    setRectOfCanDrag(QRect(9, 5, width() - 20, 36));
    m_pDrainTimer = new QTimer(this);
    m_pDrainTimer->setObjectName(QStringLiteral("levelDrainTimer"));
    m_pDrainTimer->setSingleShot(true);
    m_pDrainTimer->setInterval(kLevelDrainMs);
    connect(m_pDrainTimer, &QTimer::timeout, this, &voiceSettingWidget::levelZero);
    connect(recordVideoManager::getInstance(), &recordVideoManager::updateVoiceSettingWidgetData, this,
            &voiceSettingWidget::slot_newAudioInputChanged);
    buildControls();
    // Watching itself lets eventFilter() see the pop-up's own WindowDeactivate event.
    installEventFilter(this);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalMicrophoneSetByHotKey, this,
            &voiceSettingWidget::slot_hotKeyOfMicrophone);
}

voiceSettingWidget::~voiceSettingWidget()
{
    m_pDrainTimer->stop();
    qInfo() << "voiceSettingWidget destory";
}

void voiceSettingWidget::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 25, 11, 35);
    layout->setSpacing(0);
    layout->addWidget(buildDeviceRow());
    layout->addSpacing(28);
    auto *title = new QWidget(this);
    title->setFixedSize(kVoiceRowWidth, 32);
    auto *titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(20, 0, 20, 12);
    auto *volume = new QLabel(tr("Volume"), title);
    volume->setStyleSheet(kCaptionLook);
    titleLayout->addWidget(volume);
    layout->addWidget(title);
    layout->addWidget(buildVolumeRow());
    layout->addWidget(buildLevelRow());
    layout->addSpacing(5);
    layout->addWidget(buildSwitchRow());
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
}

QWidget *voiceSettingWidget::buildDeviceRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(kVoiceRowWidth, 72);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(12);
    auto *caption = new QLabel(tr("Input Device"), row);
    caption->setStyleSheet(kCaptionLook);
    layout->addWidget(caption);
    m_pCombox = new CustomShadowCombox(row);
    m_pCombox->setObjectName(QStringLiteral("voiceDeviceBox"));
    m_pCombox->setFixedSize(260, 40);
    m_pCombox->setHeaderStyle(
        QStringLiteral("QWidget#%1{ background: #F7F9FC; border:none; border-radius:8px; padding-left: 16px;}")
            .arg(m_pCombox->objectName()));
    m_pCombox->setHeaderTextStyle(QStringLiteral(
        "QLabel{background:transparent; color: #666666; font-size:14px; font-weight:Normal;}"));
    // eventFilter() leaves the pop-up shown while m_pCombox->isActive(), so a click outside the
    // drop-down is judged here: the pop-up goes only if the cursor is outside its frame too.
    connect(m_pCombox, &CustomShadowCombox::signalPopWidHideWhenClickOtherPos, this, [this] {
        if (!frameGeometry().contains(QCursor::pos()))
            hideAndReset();
    });
    layout->addWidget(m_pCombox);
    return row;
}

QWidget *voiceSettingWidget::buildVolumeRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(kVoiceRowWidth, 40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);
    m_pVolumeBtn = new volumeAnimationButton(row);
    m_pVolumeBtn->setObjectName(QStringLiteral("voiceVolumeButton"));
    m_pVolumeBtn->setFixedSize(40, 40);
    m_pVolumeBtn->setFlat(true);
    m_pVolumeBtn->setBtnSizeType(volumeAnimationButton::SmallSize);
    m_pVolumeBtn->setCheckable(true);
    m_pVolumeBtn->setEnabled(true);
    // toggled() also fires for setChecked() from code. When slotVolChanged(0) checks the button,
    // m_iVolumeBusy is 1 and the toggle is dropped here; otherwise the mute handler would run in
    // the middle of the slider's.
    connect(m_pVolumeBtn, &QPushButton::toggled, this, [this](bool checked) {
        if (m_iVolumeBusy == 0)
            slotVolBtnToggled(checked);
    });
    connect(recordVideoManager::getInstance(), &recordVideoManager::audioVolumeChanged, m_pVolumeBtn,
            &volumeAnimationButton::slotVolumeChanged);
    layout->addWidget(m_pVolumeBtn);
    layout->addSpacing(6);
    m_pVolumeSlider = new HorizontalSlider(row, false, false);
    m_pVolumeSlider->setObjectName(QStringLiteral("voiceVolumeSlider"));
    m_pVolumeSlider->setSkinPath(QStringLiteral(":/surface/resources/surface/avsetting"));
    m_pVolumeSlider->setRange(0, 100);
    // Set before valueChanged is connected: slotVolChanged() uses m_pVolumeEdit and m_pLevelBar,
    // which are still null at this point.
    m_pVolumeSlider->setValue(50);
    m_pVolumeSlider->setFixedWidth(168);
    connect(m_pVolumeSlider, &HorizontalSlider::valueChanged, this, &voiceSettingWidget::slotVolChanged);
    layout->addWidget(m_pVolumeSlider);
    layout->addSpacing(8);
    m_pVolumeEdit = new QLineEdit(row);
    m_pVolumeEdit->setObjectName(QStringLiteral("voiceVolumeEdit"));
    m_pVolumeEdit->setFixedSize(38, 20);
    m_pVolumeEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pVolumeEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{padding:5px; border:none; border-radius:4px; background:#F5F5F5; color:#454A6C; font-size:12px;}"
        "QLineEdit:disabled{color:#B9BAC4;}"));
    m_pVolumeEdit->setValidator(MicVolumeRules::volumeValidator(m_pVolumeEdit));
    connect(m_pVolumeEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_iEditBusy == 0)
            slotEditVolumeOver();
    });
    // QLineEdit does not emit editingFinished on text its validator finds incomplete, so
    // eventFilter() watches for a box left empty and refills it.
    m_pVolumeEdit->installEventFilter(this);
    layout->addWidget(m_pVolumeEdit);
    return row;
}

QWidget *voiceSettingWidget::buildLevelRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(kVoiceRowWidth, 39);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(30, 0, 20, 0);
    auto *holder = new QWidget(row);
    holder->setFixedSize(12, 39);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 21);
    auto *corner = new QLabel(holder);
    corner->setFixedSize(12, 18);
    corner->setStyleSheet(QStringLiteral(
        "background:transparent;border-left:1px solid #EBEBEB;border-bottom:1px solid #EBEBEB;"));
    holderLayout->addWidget(corner);
    layout->addWidget(holder);
    layout->addSpacing(4);
    m_pLevelBar = new voiceProgressBar(row);
    m_pLevelBar->setFixedHeight(10);
    m_pLevelBar->setStyleSheet(QStringLiteral("background:transparent;"));
    connect(recordVideoManager::getInstance(), &recordVideoManager::audioVolumeChanged, m_pLevelBar,
            &voiceProgressBar::slotSetCurValue);
    layout->addWidget(m_pLevelBar);
    return row;
}

QWidget *voiceSettingWidget::buildSwitchRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(kVoiceRowWidth, 52);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(12);
    m_pAutoAdjustBox = new QCheckBox(tr("Auto adjust Mic volume"), row);
    m_pNoiseBox = new QCheckBox(tr("Background noise reduction"), row);
    m_pAutoAdjustBox->setObjectName(QStringLiteral("voiceAutoGainBox"));
    m_pNoiseBox->setObjectName(QStringLiteral("voiceNoiseBox"));
    for (QCheckBox *box : {m_pAutoAdjustBox, m_pNoiseBox}) {
        box->setFixedHeight(20);
        box->setStyleSheet(kSwitchLook);
        layout->addWidget(box);
    }
    // stateChanged also fires for setChecked() from code. rebuildList() blocks it while showing
    // saved settings, but slot_adjustBgNoiceChecked() relies on it to run the gain handler.
    connect(m_pAutoAdjustBox, &QCheckBox::stateChanged, this, &voiceSettingWidget::slot_adjustVolumeChecked);
    connect(m_pNoiseBox, &QCheckBox::stateChanged, this, &voiceSettingWidget::slot_adjustBgNoiceChecked);
    return row;
}

// ---- Small steps.

bool voiceSettingWidget::isNoneEntry(int index) const
{
    // With two devices the rows are 0 and 1, and None is 2, the size of the list. With no devices
    // the only row, "No microphone detected", is 0 and equals the size as well, hence the test for
    // an empty list.
    return !m_vecMicrophoneInfo.empty() && index == int(m_vecMicrophoneInfo.size());
}

// Gives the index into m_vecMicrophoneInfo, or -1 for None, for the "No microphone detected" row
// and when nothing is selected. Callers must test for -1 before indexing.
int voiceSettingWidget::currentDevice() const
{
    const int index = m_pCombox->currentIndex();
    return index >= 0 && index < int(m_vecMicrophoneInfo.size()) ? index : -1;
}

// Changes the display only. Without the blocker, showing 0 for a muted device would run
// slotVolChanged(0), which stores 0 as the device's volume and loses the value to return to.
void voiceSettingWidget::setSliderAndText(int value)
{
    const QSignalBlocker quiet(m_pVolumeSlider);
    m_pVolumeSlider->setValue(value);
    m_pVolumeEdit->setText(QString::number(value));
}

// Moves the button without running slotVolBtnToggled(): the raised count makes the lambda on
// toggled() ignore the change.
void voiceSettingWidget::setVolumeButtonChecked(bool checked)
{
    const BusyRun quiet(m_iVolumeBusy);
    m_pVolumeBtn->setChecked(checked);
}

// Shows the mute without touching the device entry or the recorder. m_bMuted must follow the
// button, since slot_hotKeyOfMicrophone() inverts it.
void voiceSettingWidget::showMuted()
{
    setVolumeButtonChecked(true);
    m_bMuted = true;
    emit changeVoiceBtnStyle(mic_muted);
}

void voiceSettingWidget::showUnmuted()
{
    setVolumeButtonChecked(false);
    m_bMuted = false;
    emit changeVoiceBtnStyle(mic_normal);
}

// The volume button stays enabled on purpose of use: releasing it while None is selected makes
// slotVolBtnToggled() pick the first device, if there is one.
void voiceSettingWidget::setNoDeviceState()
{
    setVolumeButtonChecked(true);
    m_bMuted = true;
    m_pVolumeSlider->setEnabled(false);
    m_pVolumeEdit->setEnabled(false);
    setSliderAndText(0);
    levelZero();
}

void voiceSettingWidget::levelZero()
{
    m_pVolumeBtn->slotVolumeChanged(0);
    m_pLevelBar->slotSetCurValue(0);
}

void voiceSettingWidget::switchRecorder(const QString &guid, int volume)
{
    QString device = guid;
    recordVideoManager::getInstance()->slotMicrophoneDeviceChanged(device, volume);
}

void voiceSettingWidget::selectNoneInManager()
{
    QString none = m_strNoneGuid;
    microphonePropertyManager::getInstance()->setSelectedDeviceGuid(none);
}

// device must be an entry of m_vecMicrophoneInfo that already holds its new values, because the
// whole list is sent. volume is separate since it can differ from device.volume: a device muted at
// 60 keeps 60 in the list while the recorder gets 0. The guid is copied before the selection is
// set, as that can bring a rebuild which clears the list and leaves device dangling. Callers must
// not use their reference afterwards either.
void voiceSettingWidget::writeBack(const MicrophoneInfo &device, int volume)
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->setMicrophoneList(m_vecMicrophoneInfo);
    QString guid = device.deviceGuid;
    microphones->setSelectedDeviceGuid(guid);
    switchRecorder(guid, volume);
}

// A timer, not a nested loop: the pop-up may close and go while it waits.
void voiceSettingWidget::drainLevel()
{
    // A wait still running is completed at once, then a new one starts. Calls at 0 and 15 ms set
    // the level to 0 at 15 and again at about 35 ms. Callers stop the level notices first, so that
    // a late one is overwritten when the timer ends.
    if (m_pDrainTimer->isActive()) {
        m_pDrainTimer->stop();
        levelZero();
    }
    m_pDrainTimer->start();
}

// ---- Rebuilding the list.

bool voiceSettingWidget::rebuildList(const char *name)
{
    qInfo() << "HHHHH--voiceSettingWidget::" << name << "call start.";
    SettingsDataManager *settings = SettingsDataManager::Instance();
    {
        // Unblocked, showing the saved settings would run the two switch handlers, which write
        // settings and switch the recorder.
        const QSignalBlocker gain(m_pAutoAdjustBox);
        const QSignalBlocker noise(m_pNoiseBox);
        m_pAutoAdjustBox->setChecked(settings->isEnableMicAgc());
        m_pNoiseBox->setChecked(settings->isUseRnn());
    }
    // Undoes what an earlier None or gain state disabled; setNoDeviceState() or applyListed()
    // disables the controls again where needed.
    m_pVolumeSlider->setEnabled(true);
    m_pVolumeEdit->setEnabled(true);
    m_pVolumeBtn->setEnabled(true);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->compareRealAndRecordMircophone();
    // Clearing and refilling can move the current row while box and list do not match, so the row
    // handler is detached until both are complete. On the first run there is nothing to detach.
    if (m_bIndexAttached)
        disconnect(m_pCombox, &CustomShadowCombox::currentIndexChanged, this,
                   &voiceSettingWidget::slotComboxIndexChanged);
    m_pCombox->clear();
    m_vecMicrophoneInfo.clear();
    // The studio's own loopback device is never offered, so entries and copies keep one index.
    for (const MicrophoneInfo &info : microphones->getMicrophoneList()) {
        if (info.deviceName != QLatin1String(kExcludedDevice))
            m_vecMicrophoneInfo.push_back(info);
    }
    const bool devices = !m_vecMicrophoneInfo.empty();
    if (devices) {
        for (const MicrophoneInfo &info : m_vecMicrophoneInfo) {
            qInfo() << "--- CustomShadowCombox add Item" << info.deviceName << " ---";
            m_pCombox->addItem(info.deviceName, 36, m_iEntryTextSize, 16);
        }
        // Added last and only when there are devices, as isNoneEntry() expects.
        m_pCombox->addItem(tr("None"), 36, m_iEntryTextSize, 16);
    } else {
        m_pCombox->addItem(tr("No microphone detected"), 36, m_iEntryTextSize, 16);
        m_pCombox->setCurrentIndex(0);
        setNoDeviceState();
    }
    qInfo() << "--- CustomShadowCombox add item count:" << m_pCombox->count();
    connect(m_pCombox, &CustomShadowCombox::currentIndexChanged, this, &voiceSettingWidget::slotComboxIndexChanged,
            Qt::UniqueConnection);
    m_bIndexAttached = true;
    qInfo() << "HHHHH--voiceSettingWidget::" << name << "call end.";
    return devices;
}

void voiceSettingWidget::slotInitAudioResource()
{
    rebuild(Rebuild::Init);
}

// Unlike the other two requests, this one does not keep a selection of None: the first device is
// taken instead.
void voiceSettingWidget::slotAudioInputChanged()
{
    rebuild(Rebuild::Changed);
}

void voiceSettingWidget::slot_newAudioInputChanged()
{
    // The flag becomes true only if the first request of this kind finds the box still empty. If
    // slotInitAudioResource() has filled it before, the flag stays false, and rebuild() treats a
    // stored None differently.
    if (m_pCombox->count() == 0)
        m_bFirstFillEmpty = m_bFirstFillPending;
    m_bFirstFillPending = false;
    rebuild(Rebuild::New);
}

// The manager answers a selection with a fresh rebuild request; one made
// while a rebuild runs is already reflected by it.
void voiceSettingWidget::rebuild(Rebuild kind)
{
    if (m_bRebuilding)
        return;
    const BusyFlag rebuilding(m_bRebuilding);
    // Counted before rebuildList() refills the box, because the choice about None below depends on
    // how many rows it had.
    const int entriesBefore = m_pCombox->count();
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    // The list is rebuilt even with None selected, so the devices can be picked. Without devices
    // rebuildList() has already shown the empty state, and there is no None row to select.
    if (kind == Rebuild::Init && microphones->getSelectedDeviceGuid() == m_strNoneGuid) {
        if (rebuildList("slotInitAudioResource")) {
            m_pCombox->setCurrentIndex(int(m_vecMicrophoneInfo.size()));
            setNoDeviceState();
        }
        selectNoneInManager();
        return;
    }
    const char *name = kind == Rebuild::Init      ? "slotInitAudioResource"
                       : kind == Rebuild::Changed ? "slotAudioInputChanged"
                                                  : "slot_newAudioInputChanged";
    if (!rebuildList(name))
        return;
    // Read after rebuildList(), which has the manager compare its microphones first, so a
    // selection changed by that step is the one used.
    const QString selected = microphones->getSelectedDeviceGuid();
    if (kind == Rebuild::New)
        qInfo() << "--- select mic device guid from config:" << selected;
    int index = -1;
    // The loop runs to the end, so if two entries share a guid the last one is taken.
    for (size_t i = 0; i < m_vecMicrophoneInfo.size(); ++i) {
        if (m_vecMicrophoneInfo[i].deviceGuid == selected)
            index = int(i);
    }
    // Decides whether a selection of None stays. Changed drops it. New keeps it if the box had at
    // least two rows or m_bFirstFillEmpty is set. Example with the flag unset: after "No
    // microphone detected" entriesBefore is 1, so a newly found microphone is selected; after two
    // devices and None it is 3, so None stays. Init comes here with None only if the selection
    // became None after the test above.
    const bool noneKept = selected == m_strNoneGuid
                          && (kind == Rebuild::Init
                              || (kind == Rebuild::New && !(entriesBefore <= 1 && !m_bFirstFillEmpty)));
    if (noneKept) {
        m_pCombox->setCurrentIndex(int(m_vecMicrophoneInfo.size()));
        setNoDeviceState();
        qInfo() << "--- final select mic device guid :" << m_strNoneGuid;
        return;
    }
    if (index < 0 && selected != m_strNoneGuid)
        qInfo() << "******************** select other mic,guid=" << m_vecMicrophoneInfo.front().deviceGuid;
    // An unknown selection falls back to device 0, which exists because rebuildList() returned
    // true. The last argument tells applyListed() whether the selection was really found.
    applyListed(kind, index < 0 ? 0 : index, index >= 0);
}

// The rows of the rebuild table for a device: listed is the selection found.
void voiceSettingWidget::applyListed(Rebuild kind, int index, bool listed)
{
    MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(index)];
    const bool agc = SettingsDataManager::Instance()->isEnableMicAgc();
    // The row must be set before applyGain() below, which finds its device through the box's
    // current row.
    m_pCombox->setCurrentIndex(index);
    setSliderAndText(device.volume);
    int volume = device.volume;
    // Init does not emit signal_microphoneSettingsChanged, and it hands the manager a selection
    // only when the stored one was not found.
    if (kind == Rebuild::Init) {
        if (device.mutestate) {
            if (agc) {
                m_pVolumeSlider->setEnabled(false);
                m_pVolumeEdit->setEnabled(false);
            }
            setVolumeButtonChecked(true);
            m_bMuted = true;
        } else if (agc) {
            applyGain();
        } else {
            setVolumeButtonChecked(false);
            m_bMuted = false;
        }
        if (!listed) {
            QString guid = device.deviceGuid;
            microphonePropertyManager::getInstance()->setSelectedDeviceGuid(guid);
        }
        return;
    }
    if (device.mutestate) {
        if (agc) {
            m_pVolumeSlider->setEnabled(false);
            m_pVolumeEdit->setEnabled(false);
        }
        // For a device muted at 60, New shows 0 and reports "0", while Changed goes on showing and
        // reporting 60.
        if (kind == Rebuild::New) {
            volume = 0;
            setSliderAndText(0);
        }
        showMuted();
    } else if (agc) {
        applyGain();
        setVolumeButtonChecked(false);
        m_bMuted = false;
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_normal);
        emit changeVoiceBtnStyle(mic_normal);
        // Under automatic gain New reports the gain volume and Changed the stored one; the slider
        // shows the gain volume in both cases.
        volume = kind == Rebuild::New ? kAutomaticGainVolume : device.volume;
    } else {
        showUnmuted();
    }
    // The signal takes non-const references, so local copies keep a directly connected slot from
    // writing into the device entry. Setting the selection here cannot start a second rebuild, as
    // m_bRebuilding is still set.
    QString guid = device.deviceGuid;
    microphonePropertyManager::getInstance()->setSelectedDeviceGuid(guid);
    QString text = QString::number(volume);
    emit signal_microphoneSettingsChanged(guid, text);
    qInfo() << "--- final select mic device guid :" << guid;
}

// ---- The presenter's changes.

void voiceSettingWidget::slotComboxIndexChanged(int iIndex)
{
    // The only row is then "No microphone detected", which has no device behind it.
    if (m_vecMicrophoneInfo.empty())
        return;
    // The handlers below read the entry from the box.
    m_pCombox->setCurrentIndex(iIndex);
    // None ends the level display in order: the recorder goes to None at volume 0, the notices
    // stop, and drainLevel() clears whatever still arrives.
    if (isNoneEntry(iIndex)) {
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_none);
        selectNoneInManager();
        emit changeVoiceBtnStyle(mic_none);
        switchRecorder(m_strNoneGuid, 0);
        recordVideoManager::getInstance()->stopVolumeNotify();
        setNoDeviceState();
        drainLevel();
        return;
    }
    if (iIndex < 0 || iIndex >= int(m_vecMicrophoneInfo.size()))
        return;
    MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(iIndex)];
    const bool agc = SettingsDataManager::Instance()->isEnableMicAgc();
    m_pVolumeSlider->setEnabled(true);
    m_pVolumeEdit->setEnabled(true);
    m_pVolumeBtn->setEnabled(true);
    // Picking a device always unmutes it.
    const bool wasMuted = device.mutestate;
    // wasMuted was read first because the steps below still need the old state. Under automatic
    // gain the stored volume is left alone, since it is not the volume in use.
    device.mutestate = false;
    if (wasMuted && !agc)
        device.volume = MicVolumeRules::unmutedVolume(device.volume);
    setSliderAndText(device.volume);
    if (agc)
        applyGain();
    setVolumeButtonChecked(false);
    // Called directly because the button may already be unchecked, and then setChecked() emits
    // nothing. This call sends the list, the selection and the volume to the manager and the
    // recorder.
    slotVolBtnToggled(false);
    if (agc || wasMuted)
        emit changeVoiceBtnStyle(mic_normal);
    if (wasMuted && !agc)
        microphonePropertyManager::getInstance()->setMicrophoneList(m_vecMicrophoneInfo);
    // Clears the level left over from the device selected before.
    levelZero();
}

void voiceSettingWidget::slotVolBtnToggled(bool bChecked)
{
    // Covers the setChecked() calls below, which would otherwise enter this handler again through
    // toggled().
    const BusyRun busy(m_iVolumeBusy);
    m_bMuted = bChecked;
    m_pVolumeBtn->setChecked(bChecked);
    const int entry = m_pCombox->currentIndex();
    if (entry < 0)
        return;
    recordVideoManager *recorder = recordVideoManager::getInstance();
    if (m_vecMicrophoneInfo.empty() || isNoneEntry(entry)) {
        // None stays if the user mutes, or if there is no device to unmute. With fewer than two
        // rows the button is checked again at the end, so it cannot be released without a
        // microphone.
        if (bChecked || m_pCombox->count() < 2) {
            m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_none);
            selectNoneInManager();
            emit changeVoiceBtnStyle(mic_none);
            switchRecorder(m_strNoneGuid, 0);
            recorder->stopVolumeNotify();
            drainLevel();
            setSliderAndText(0);
            if (m_pCombox->count() < 2)
                m_pVolumeBtn->setChecked(true);
            return;
        }
        m_pVolumeSlider->setEnabled(true);
        m_pVolumeEdit->setEnabled(true);
        // Unmuting on None means taking the first device. The row change can run
        // slotComboxIndexChanged(), and the code then goes on with that device.
        m_pCombox->setCurrentIndex(0);
    }
    // Read only now, because the row may just have moved from None to 0.
    const int index = currentDevice();
    if (index < 0)
        return;
    MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(index)];
    int volume = device.volume;
    // Muting leaves device.volume alone. With 60 stored, the slider shows 0 and the recorder gets
    // 0, but the list keeps 60 for the next unmute.
    if (bChecked) {
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_muted);
        setSliderAndText(0);
        m_pLevelBar->slotSetCurValue(0);
        device.mutestate = true;
        emit changeVoiceBtnStyle(mic_muted);
        volume = 0;
    } else if (SettingsDataManager::Instance()->isEnableMicAgc()) {
        // Must be cleared before applyGain(), which sends volume 0 for a device still marked as
        // muted.
        device.mutestate = false;
        applyGain();
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_normal);
        emit changeVoiceBtnStyle(mic_normal);
        volume = kAutomaticGainVolume;
    } else {
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_normal);
        device.volume = MicVolumeRules::unmutedVolume(device.volume);
        device.mutestate = false;
        m_pLevelBar->slotSetCurValue(0);
        setSliderAndText(device.volume);
        emit changeVoiceBtnStyle(mic_normal);
        volume = device.volume;
    }
    writeBack(device, volume);
    if (bChecked) {
        recorder->stopVolumeNotify();
        drainLevel();
    }
}

void voiceSettingWidget::slotVolChanged(int value)
{
    const BusyRun busy(m_iVolumeBusy);
    const BusyRun edits(m_iEditBusy);
    qInfo() << "FYFYFY0----slotVolChanged:" << "Value = " << value;
    recordVideoManager *recorder = recordVideoManager::getInstance();
    // Volume 0 counts as mute throughout: the button is checked and the level notices stop.
    if (value != 0) {
        m_pVolumeBtn->setChecked(false);
        recorder->startVolumeNotify();
    } else {
        m_pVolumeBtn->setChecked(true);
        m_pVolumeBtn->slotVolumeChanged(0);
        recorder->stopVolumeNotify();
        m_pLevelBar->slotSetCurValue(0);
    }
    m_pVolumeEdit->setText(QString::number(value));
    const int index = currentDevice();
    // With the slider disabled or no device selected, a change of value reaches only the display
    // and the level notices, not the list or the manager.
    if (!m_pVolumeSlider->isEnabled() || index < 0)
        return;
    MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(index)];
    // Dragging to 0 replaces the stored volume, unlike the mute button, which keeps it. A later
    // unmute then starts from unmutedVolume(0).
    device.volume = value;
    device.mutestate = value == 0;
    m_bMuted = value == 0;
    m_pVolumeBtn->slotChangeVoiceBtnStyle(value == 0 ? mic_muted : mic_normal);
    emit changeVoiceBtnStyle(value == 0 ? mic_muted : mic_normal);
    writeBack(device, value);
}

void voiceSettingWidget::slotEditVolumeOver()
{
    const BusyRun busy(m_iVolumeBusy);
    setFocus();
    // An empty box means no change: the slider still holds the last value, so it is shown again.
    if (m_pVolumeEdit->text().isEmpty()) {
        m_pVolumeEdit->setText(QString::number(m_pVolumeSlider->value()));
        return;
    }
    const int value = m_pVolumeEdit->text().toInt();
    {
        // The rest of this method does the slider handler's work itself; without the blocker the
        // same value would be written back twice.
        const QSignalBlocker quiet(m_pVolumeSlider);
        m_pVolumeSlider->setValue(value);
    }
    recordVideoManager *recorder = recordVideoManager::getInstance();
    if (value != 0) {
        m_pVolumeBtn->setChecked(false);
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_normal);
        recorder->startVolumeNotify();
    } else {
        m_pVolumeBtn->setChecked(true);
        m_pVolumeBtn->slotChangeVoiceBtnStyle(mic_muted);
        recorder->stopVolumeNotify();
        drainLevel();
        m_pLevelBar->slotSetCurValue(0);
    }
    const int index = currentDevice();
    // The display above is updated in any case, but without a device there is no entry to store
    // the volume in.
    if (!m_pVolumeEdit->isEnabled() || index < 0)
        return;
    MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(index)];
    device.volume = value;
    device.mutestate = value == 0;
    m_bMuted = value == 0;
    emit changeVoiceBtnStyle(value == 0 ? mic_muted : mic_normal);
    writeBack(device, value);
}

void voiceSettingWidget::slot_adjustVolumeChecked(int state)
{
    qInfo() << "HHHHH ---pCheckBox:stateChanged--" << state;
    const bool on = state != 0;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Saved before the test for devices, so the switch also works while no microphone is present.
    settings->setEnableMicAgc(on);
    if (m_vecMicrophoneInfo.empty())
        return;
    const int index = currentDevice();
    if (on) {
        m_pVolumeSlider->setEnabled(false);
        m_pVolumeEdit->setEnabled(false);
        if (index < 0) {
            setSliderAndText(0);
            switchRecorder(m_strNoneGuid, 0);
        } else {
            // device.volume is not changed here. With 60 stored, the slider shows the gain volume
            // while the switch is on, and 60 comes back when it is turned off.
            const MicrophoneInfo &device = m_vecMicrophoneInfo[size_t(index)];
            const int volume = device.mutestate ? 0 : kAutomaticGainVolume;
            setSliderAndText(volume);
            switchRecorder(device.deviceGuid, volume);
        }
        // Automatic gain brings noise reduction with it. The box's handler is blocked, as it would
        // switch the recorder to the stored volume, so the setting is written directly.
        const QSignalBlocker quiet(m_pNoiseBox);
        m_pNoiseBox->setChecked(true);
        settings->setUseRnn(true);
        return;
    }
    if (index < 0) {
        m_pVolumeSlider->setEnabled(false);
        m_pVolumeEdit->setEnabled(false);
        setSliderAndText(0);
        switchRecorder(m_strNoneGuid, 0);
        return;
    }
    // A copy, not a reference: slotVolBtnToggled() writes the list back, which can bring a rebuild
    // that replaces the entries before the last line reads them.
    const MicrophoneInfo device = m_vecMicrophoneInfo[size_t(index)];
    m_pVolumeSlider->setEnabled(true);
    m_pVolumeEdit->setEnabled(true);
    setSliderAndText(device.volume);
    slotVolBtnToggled(device.mutestate);
    switchRecorder(device.deviceGuid, device.mutestate ? 0 : device.volume);
}

void voiceSettingWidget::slot_adjustBgNoiceChecked(int state)
{
    const bool on = state != 0;
    SettingsDataManager::Instance()->setUseRnn(on);
    // The reverse of the link in slot_adjustVolumeChecked(): gain does not stay on without noise
    // reduction. If the box was ticked, this runs that handler with state 0, which unlocks the
    // slider when a device is selected.
    if (!on)
        m_pAutoAdjustBox->setChecked(false);
    const int index = currentDevice();
    if (index >= 0)
        switchRecorder(m_vecMicrophoneInfo[size_t(index)].deviceGuid, m_vecMicrophoneInfo[size_t(index)].volume);
}

void voiceSettingWidget::slot_hotKeyOfMicrophone()
{
    QCustomToolTip::hideText();
    // Uses m_bMuted and calls the handler directly; the handler then sets the button to match.
    if (m_pVolumeBtn->isEnabled())
        slotVolBtnToggled(!m_bMuted);
}

void voiceSettingWidget::slotConfirm()
{
    // Does not emit signalOnlyResetButtonState, unlike hideAndReset().
    hide();
}

void voiceSettingWidget::hideAndReset()
{
    hide();
    emit signalOnlyResetButtonState();
}

bool voiceSettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Losing activation hides the pop-up, except while the device box is active or the cursor is
    // over the anchor. m_pAnchor is a QPointer, so it turns null if the anchor is destroyed, and
    // the pop-up then stays.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_pCombox->isActive() && m_pAnchor) {
        const QRect anchor(m_pAnchor->mapToGlobal(QPoint(0, 0)), m_pAnchor->size());
        if (!anchor.contains(QCursor::pos()))
            hideAndReset();
    }
    if (watched == m_pVolumeEdit && event->type() == QEvent::FocusOut && m_pVolumeEdit->text().isEmpty())
        m_pVolumeEdit->setText(QString::number(m_pVolumeSlider->value()));
    // Events are only watched, not consumed, so normal handling still follows.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
