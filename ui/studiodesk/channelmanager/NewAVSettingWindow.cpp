/*
 * Lets the user set volume, speed and looping of one audio or video source. The window is built,
 * filled from the episode store and only then connected; from there each user change ends in
 * announce, which emits the complete set of values and sends a tracking event. It does not write
 * to the store itself, so applying the values is up to the receivers of signalAVSetttingChanged.
 * It closes when it loses activation, except while the speed list is active, and is deleted on
 * closing.
 */
#include "NewAVSettingWindow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/dialogparts/MediaPlaybackFields.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/StudioWidgetLook.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kWindowBackground[] = ":/surface/resources/surface/common/operation_bg.png";
const QString kSkinFolder = QStringLiteral(":/surface/resources/surface/avsetting");
const QSize kMediaWindowSize(316, 326);
const int kDragBandHeight = 40;

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#1F1F22; font-size:14px;}"));
    return label;
}

} // namespace

NewAVSettingWindow::NewAVSettingWindow(QString sceneId, QString channelId, QString sourceId, QWidget *parent)
    : BaseMoveDialogWithBackImage(QString::fromLatin1(kWindowBackground), 16, 16, 16, 16, true, true, parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_strSourceId(std::move(sourceId))
{
    // Closing ends in deletion, so the window must be created on the heap and pointers to it must
    // not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // A click on an empty part of the window takes the focus from the volume field, which commits
    // the typed text.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(kMediaWindowSize);
    buildControls();
    loadAVSettings();
    connectControls();
    // The window filters its own events to notice its deactivation. eventFilter then uses
    // m_pSpeedBox, so this comes after buildControls.
    installEventFilter(this);
    // With this window as the context object, Qt drops the connection when the window is deleted,
    // so the lambda cannot run on a dead speed box.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this,
            [this] { m_pSpeedBox->hidePopup(); });
}

NewAVSettingWindow::~NewAVSettingWindow() = default;

void NewAVSettingWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 32);
    layout->setSpacing(0);
    layout->addWidget(captionLabel(tr("Volume"), this));
    layout->addSpacing(12);
    layout->addWidget(buildVolumeRow());
    layout->addSpacing(26);
    layout->addWidget(captionLabel(tr("Speed"), this));
    layout->addSpacing(14);
    m_pSpeedBox = new CustomShadowCombox(true, 36, this);
    m_pSpeedBox->setObjectName(QStringLiteral("speedBox"));
    m_pSpeedBox->setFixedSize(265, 40);
    m_pSpeedBox->setHeaderStyle(StudioWidgetLook::settingsBoxHeaderStyle());
    layout->addWidget(m_pSpeedBox);
    layout->addSpacing(26);
    layout->addWidget(captionLabel(tr("Loop Playback"), this));
    layout->addSpacing(14);
    auto *loopRow = new QHBoxLayout;
    loopRow->setContentsMargins(0, 0, 0, 0);
    loopRow->setSpacing(10);
    m_pPlayOnceButton = StudioWidgetLook::makePictureButton(kSkinFolder, QStringLiteral("noloopplayback"), this);
    m_pLoopButton = StudioWidgetLook::makePictureButton(kSkinFolder, QStringLiteral("loopplayback"), this);
    // Agrees with the other start values, which remain visible when loadAVSettings finds no usable
    // source.
    m_pPlayOnceButton->setChecked(true);
    loopRow->addWidget(m_pPlayOnceButton);
    loopRow->addWidget(m_pLoopButton);
    loopRow->addStretch();
    layout->addLayout(loopRow);
}

// The fixed parts add up to 25 + 8 + 174 + 16 + 38 = 261 pixels. The window leaves 316 - 48 = 268
// between its margins, and the stretch takes the other 7; widen a part only with that in mind.
QWidget *NewAVSettingWindow::buildVolumeRow()
{
    auto *row = new QWidget(this);
    row->setFixedHeight(24);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pMuteButton = new QPushButton(row);
    m_pMuteButton->setObjectName(QStringLiteral("muteButton"));
    m_pMuteButton->setFlat(true);
    m_pMuteButton->setCheckable(true);
    m_pMuteButton->setFixedSize(25, 26);
    m_pMuteButton->setCursor(Qt::PointingHandCursor);
    m_pMuteButton->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;"
                                                " border-image:url(%1/volumn.png);}"
                                                " QPushButton:checked{border-image:url(%1/mute.png);}")
                                     .arg(kSkinFolder));
    layout->addWidget(m_pMuteButton);
    layout->addSpacing(8);
    m_pVolumeSlider = new HorizontalSlider(row, false, false, 3, QSize(4, 4));
    m_pVolumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    // The range is set before any value, so that loaded and typed volumes are held within it.
    m_pVolumeSlider->setRange(0, MediaPlaybackFields::kMaxVolume);
    m_pVolumeSlider->setValue(MediaPlaybackFields::kStartVolume);
    m_pVolumeSlider->setSkinPath(kSkinFolder);
    m_pVolumeSlider->setFixedWidth(174);
    layout->addWidget(m_pVolumeSlider);
    layout->addSpacing(16);
    m_pVolumeEdit = new QLineEdit(row);
    m_pVolumeEdit->setObjectName(QStringLiteral("volumeEdit"));
    m_pVolumeEdit->setFixedSize(38, 20);
    m_pVolumeEdit->setAlignment(Qt::AlignCenter);
    m_pVolumeEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pVolumeEdit->setValidator(MediaPlaybackFields::volumeValidator(m_pVolumeEdit));
    m_pVolumeEdit->setStyleSheet(QStringLiteral("QLineEdit{background:#FFFFFF; border:1px solid #DFDFDF;"
                                                " border-radius:4px; color:#222222; font-size:12px;}"
                                                " QLineEdit:hover{background:#F4F4F4;}"));
    // eventFilter needs the field's FocusOut to commit text for which editingFinished stays
    // silent.
    m_pVolumeEdit->installEventFilter(this);
    layout->addWidget(m_pVolumeEdit);
    layout->addStretch();
    return row;
}

// Made after the values are loaded, so loading announces and reports nothing.
void NewAVSettingWindow::connectControls()
{
    connect(m_pVolumeSlider, &HorizontalSlider::valueChanged, this, &NewAVSettingWindow::slotVolChanged);
    connect(m_pVolumeEdit, &QLineEdit::editingFinished, this, &NewAVSettingWindow::slotEditVolumeOver);
    connect(m_pSpeedBox, &CustomShadowCombox::currentIndexChanged, this, &NewAVSettingWindow::slotComboxVolueChanged);
    connect(m_pSpeedBox, &CustomShadowCombox::signalPopWidHideWhenClickOtherPos, this,
            &NewAVSettingWindow::closeWhenPointerOutside);
    connect(m_pMuteButton, &QPushButton::clicked, this, &NewAVSettingWindow::onMuteClicked);
    connect(m_pPlayOnceButton, &QPushButton::clicked, this, [this] { onLoopClicked(false); });
    connect(m_pLoopButton, &QPushButton::clicked, this, [this] { onLoopClicked(true); });
}

// A stored speed that is none of the five shows the first one; a volume
// outside 0 to 100 shows the nearest end.
void NewAVSettingWindow::loadAVSettings()
{
    for (const QString &text : MediaPlaybackFields::speeds()) {
        // The count before adding is the index the new item gets. The map leads from the stored
        // text to that index, and the item data leads back, so the caption is free to differ from
        // the stored text.
        const int position = m_pSpeedBox->count();
        m_pSpeedBox->addItem(MediaPlaybackFields::speedCaption(text), 36, 13, 16);
        m_mapSpeed.insert(text, position);
        m_pSpeedBox->setItemData(position, text);
    }
    SourceData source;
    // A failed lookup and a source of another type are treated alike: the controls keep the values
    // they were built with.
    if (!EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, m_strSourceId, source)
        || (source.type != SourceType::Audio && source.type != SourceType::Video)) {
        qInfo() << "media settings of a source that is no video or audio file:" << m_strSourceId;
        return;
    }
    // The unknown text is mapped to index 0 only for display. The next change of any control
    // announces the first entry's speed in place of the stored one.
    if (!m_mapSpeed.contains(source.avsettings.speed))
        m_mapSpeed.insert(source.avsettings.speed, 0);
    m_pSpeedBox->setCurrentIndex(m_mapSpeed.value(source.avsettings.speed));
    m_pVolumeSlider->setValue(source.avsettings.volumn);
    // The slider is not connected yet, so the button and the field are updated by hand. Reading
    // the value back from the slider gives the limited one: a stored 130 shows as 100.
    MediaPlaybackFields::showVolume(m_pVolumeSlider->value(), m_pMuteButton, m_pVolumeEdit);
    m_bLoop = source.avsettings.loopPlay;
    m_pPlayOnceButton->setChecked(!m_bLoop);
    m_pLoopButton->setChecked(m_bLoop);
}

// Runs for dragging and also for values set by the mute button or the text field.
void NewAVSettingWindow::slotVolChanged(int value)
{
    MediaPlaybackFields::showVolume(value, m_pMuteButton, m_pVolumeEdit);
    announce();
}

void NewAVSettingWindow::slotEditVolumeOver()
{
    // Moves the focus off the field, so Return ends the editing visibly.
    setFocus();
    // The slider's present value goes along with the text, so the helper knows the volume in force
    // before the edit.
    const int value = MediaPlaybackFields::committedVolume(m_pVolumeEdit->text(), m_pVolumeSlider->value());
    m_pVolumeSlider->setValue(value);
    // Rewrites the field without relying on the slider to report a change, which matters when the
    // committed volume equals the old one.
    MediaPlaybackFields::showVolume(value, m_pMuteButton, m_pVolumeEdit);
    announce();
}

void NewAVSettingWindow::slotComboxVolueChanged(int)
{
    announce();
}

// The announced settings have no mute flag; muting is expressed through the slider's value alone.
// The helper works that value out from the new button state, the present volume and the remembered
// one.
void NewAVSettingWindow::onMuteClicked(bool muted)
{
    m_pVolumeSlider->setValue(
        MediaPlaybackFields::volumeAfterMuteClick(muted, m_pVolumeSlider->value(), m_iVolumeBeforeMute));
    announce();
}

// The two buttons are one exclusive pair: a click on the checked one keeps it.
void NewAVSettingWindow::onLoopClicked(bool loop)
{
    m_bLoop = loop;
    // setChecked does not emit clicked, so correcting both buttons cannot bring control back here.
    m_pLoopButton->setChecked(loop);
    m_pPlayOnceButton->setChecked(!loop);
    announce();
}

// Common end of the change handlers; call it after the controls and m_bLoop hold their new values,
// since both steps read them afresh.
void NewAVSettingWindow::announce()
{
    emitAVSettingChanged();
    trackMediaSetting();
}

QString NewAVSettingWindow::currentSpeed() const
{
    // Returns the stored text of the entry, not its caption, and an empty string when nothing is
    // selected.
    const int index = m_pSpeedBox->currentIndex();
    return index >= 0 ? m_pSpeedBox->itemData(index).toString() : QString();
}

void NewAVSettingWindow::emitAVSettingChanged()
{
    // All three values are sent whichever one changed, together with the ids that name the source.
    emit signalAVSetttingChanged(m_strSceneId, m_strChannelId, m_strSourceId, currentSpeed(),
                                 m_pVolumeSlider->value(), m_bLoop);
}

void NewAVSettingWindow::trackMediaSetting()
{
    EVENTPARAMS properties;
    // Only whether there is sound is tracked, not the level: 35 gives true, 0 gives false.
    properties.insert(QStringLiteral("media_volume"), m_pVolumeSlider->value() != 0);
    properties.insert(QStringLiteral("media_speed"), currentSpeed());
    // These words pass through tr, so the tracked text follows the language of the interface.
    properties.insert(QStringLiteral("media_play"), m_bLoop ? tr("loop") : tr("stop"));
    CSaTrack::CreateInstance()->track(QStringLiteral("MediaSetting"), properties);
}

// Makes up for the deactivation that eventFilter ignores while the speed list is active: when a
// click elsewhere hides the list, the window closes too, unless the pointer is over it. Both
// positions are global coordinates.
void NewAVSettingWindow::closeWhenPointerOutside()
{
    if (!frameGeometry().contains(QCursor::pos()))
        close();
}

bool NewAVSettingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the speed list can take the activation away from this window; without the isActive
    // test that would close the window under its own list.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_pSpeedBox->isActive()) {
        qInfo() << "window deactive :" << m_pSpeedBox->isActive();
        close();
        return true;
    }
    // With a validator set, QLineEdit emits editingFinished only for acceptable text. Handling
    // FocusOut as well means a field left with unacceptable text is still put in order.
    if (watched == m_pVolumeEdit && event->type() == QEvent::FocusOut)
        slotEditVolumeOver();
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void NewAVSettingWindow::resizeEvent(QResizeEvent *event)
{
    // Limits dragging to the top 40 pixels, a band of 316 by 40 at the fixed size, so that moving
    // the slider does not move the window.
    setRectOfCanDrag(QRect(0, 0, width(), kDragBandHeight));
    BaseMoveDialogWithBackImage::resizeEvent(event);
}
