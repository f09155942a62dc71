/*
 * Shows the microphone state and live level in the tool bar and turns a click or the hot key into
 * a state change. Both go through slot_switchBtnClicked, which updates the glyph and then tells
 * the rest of the studio through BridgeConnector. Level values arrive from recordVideoManager and
 * are zeroed when the selected device's volume is 0. The event filter adds a tool tip on the voice
 * button, while the arrow beside it only emits sig_openSettings.
 */
#include "MicrophoneToolBtn.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/StudioWidgetLook.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/voiceDisplayBtn.h"
#include "studiodesk/toolbar/volumeAnimationButton.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

const QString kToolbarFace = QStringLiteral(":res/images/mainwidget/voicebtn-norule.png");
const int kAgcVolume = 80;

} // namespace

MicrophoneToolBtn::MicrophoneToolBtn(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(51, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);

    m_pVoiceBtn = new volumeAnimationButton(this);
    m_pVoiceBtn->setObjectName(QStringLiteral("voicebtn"));
    m_pVoiceBtn->setFocusPolicy(Qt::NoFocus);
    m_pVoiceBtn->setFixedSize(32, 32);
    m_pVoiceBtn->setBtnSizeType(volumeAnimationButton::ToolbarSize);
    m_pVoiceBtn->slotChangeVoiceBtnStyle(mic_normal);
    connect(m_pVoiceBtn, &QPushButton::clicked, this, &MicrophoneToolBtn::slot_switchBtnClicked);
    m_pVoiceBtn->installEventFilter(this);

    connect(recordVideoManager::getInstance(), &recordVideoManager::audioVolumeChanged, this,
            &MicrophoneToolBtn::slot_audioVolumeChanged);

    m_pDisplayBtn = new voiceDisplayBtn(this);
    m_pDisplayBtn->setFixedSize(19, 32);
    m_pDisplayBtn->setObjectName(QStringLiteral("camerasetbtn"));
    m_pDisplayBtn->setAttribute(Qt::WA_MacSmallSize);
    m_pDisplayBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pDisplayBtn->setFocusPolicy(Qt::NoFocus);
    m_pDisplayBtn->setCursor(Qt::PointingHandCursor);
    m_pDisplayBtn->setStyleSheet(QStringLiteral("background:transparent;"));
    connect(m_pDisplayBtn, &QPushButton::released, this, &MicrophoneToolBtn::slot_setBtnClicked);

    layout->addStretch();
    layout->addWidget(m_pVoiceBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_pDisplayBtn);

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The hot key runs the same slot as a click, so it flips whatever state is shown at that
    // moment.
    connect(hub, &BridgeConnector::signalMicrophoneSetByHotKey, this, &MicrophoneToolBtn::slot_switchBtnClicked);
    connect(hub, &BridgeConnector::signalRemoveVoiceSetBtnWaveForm, this, &MicrophoneToolBtn::slot_removeWaveForm);
}

void MicrophoneToolBtn::setMicState(int state)
{
    // The one place that writes m_iMicState; the button gets the same value, so the next switch
    // starts from what is on screen.
    m_iMicState = state;
    m_pVoiceBtn->slotChangeVoiceBtnStyle(static_cast<mic_state>(state));
}

void MicrophoneToolBtn::clearWaveForm()
{
    m_pVoiceBtn->slotVolumeChanged(0);
}

void MicrophoneToolBtn::setSettingsBtnHeld(bool held)
{
    m_pDisplayBtn->setHeld(held);
}

void MicrophoneToolBtn::slot_switchBtnClicked()
{
    // Only mic_normal leads to mic_muted. Any other state, mic_none included, goes to mic_normal.
    const mic_state next = m_iMicState == mic_normal ? mic_muted : mic_normal;
    setMicState(next);
    emit BridgeConnector::getInstance()->signalNotifyWidVoiceBtnState(next);
}

void MicrophoneToolBtn::slot_setBtnClicked()
{
    emit sig_openSettings();
}

void MicrophoneToolBtn::slot_audioVolumeChanged(float fValue)
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    int volume = microphones->getVolume(microphones->getSelectedDeviceGuid());
    // With AGC on, kAgcVolume replaces the stored volume, so the level is shown even when that
    // volume is 0. Example: stored 0 and fValue 0.4 pass on 0.4 with AGC on, and 0 with it off.
    if (SettingsDataManager::Instance()->isEnableMicAgc())
        volume = kAgcVolume;
    m_pVoiceBtn->slotVolumeChanged(volume != 0 ? fValue : 0);
}

void MicrophoneToolBtn::slot_removeWaveForm()
{
    clearWaveForm();
}

bool MicrophoneToolBtn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pVoiceBtn && event->type() == QEvent::Enter)
        showVoiceBtnToolTip();
    else if (watched == m_pVoiceBtn && event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        // Only the normal state gets this face back on leaving; a muted button keeps its own
        // picture.
        if (m_pVoiceBtn->getMicState() == mic_normal)
            m_pVoiceBtn->setBtnPixmap(kToolbarFace);
    }
    return QWidget::eventFilter(watched, event);
}

void MicrophoneToolBtn::showVoiceBtnToolTip()
{
    // Middle of the button, 30 pixels above its top edge: with the 32-pixel button this is the
    // local point (16, -30).
    const QPoint anchor = m_pVoiceBtn->mapToGlobal(QPoint(m_pVoiceBtn->width() / 2, -30));
    const QString hotKey = SettingsDataManager::Instance()->getMicrophoneHotKey();
    QString text;
    switch (m_pVoiceBtn->getMicState()) {
    case mic_normal:
        m_pVoiceBtn->setBtnPixmap(kToolbarFace);
        text = tr("Mute Mic") + QLatin1Char(' ') + hotKey;
        break;
    case mic_muted:
    case mic_none:
        text = tr("Unmute Mic") + QLatin1Char(' ') + hotKey;
        break;
    default:
        // Any other state has no tool tip, so nothing is shown or moved.
        return;
    }
    QCustomToolTip::showWidgetToolTip(anchor, text, m_pVoiceBtn, 60000, QCustomToolTip::Top, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9,
                                      13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // The width follows from the text, so the tip is centred after it is shown. A 100-pixel tip
    // starts 40 pixels left of the anchor: 50 for half its width, less the shift of 10.
    tip->move(anchor.x() - tip->width() / 2 + 10, anchor.y());
}

void MicrophoneToolBtn::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not paint a style-sheet background by itself; the hover image that
    // the tool bar sets for this widget depends on this call.
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
