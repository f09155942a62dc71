/*
 * Edits the playback settings of one stored source, found by its scene, channel and source index.
 * The constructor builds the controls, connects them, fills the speed list and only then loads the
 * source, since loading looks its speed up in that list. The slider holds the volume that is sent
 * in the end; the mute button and the number field follow it. Typed names and volumes are settled
 * on Return or when the field loses focus, and nothing leaves the window until OK is clicked.
 */
#include "AVSettingWindow.h"

#include "studiodesk/channelmanager/dialogparts/MediaPlaybackFields.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogForm.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogTitle.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "studiodesk/SourceType.h"
#include "vyocommonlib/widgets/customcombox.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

AVSettingWindow::AVSettingWindow(int sceneIndex, int channelIndex, int sourceIndex, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/operatecamera_bg.png"), 43, 33, 43, 59, true,
                                  true, parent)
    , m_nSceneIndex(sceneIndex)
    , m_nChannelIndex(channelIndex)
    , m_nSourceIndex(sourceIndex)
{
    // Closing deletes the window, so it has to be created with new, and the opener must not use
    // its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(350, 498);
    setObjectName(QStringLiteral("AVSettingWindow"));
    buildControls();
    // With click focus, a click on the bare window takes the focus from a text field, and that
    // settles what was typed there.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    connectControls();
    fillSpeeds();
    loadSource();
}

void AVSettingWindow::buildControls()
{
    QVBoxLayout *layout = OlderDialogForm::windowColumn(this);
    QPushButton *close = nullptr;
    QHBoxLayout *title = olderDialogTitleRow(this, tr("Audio and video settings"), QStringLiteral("#1F1F22"),
                                             QMargins(3, 0, 0, 8), 0, close);
    layout->addLayout(title);
    // The helper returns only the layout, so the label is fetched as its first item. That item
    // must stay a QLabel, since the cast result is used unchecked. The name caption below is
    // fetched the same way.
    m_pTitleLabel = qobject_cast<QLabel *>(title->itemAt(0)->widget());
    m_pTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    QVBoxLayout *settings = OlderDialogForm::settingsColumn();
    m_pNameEdit = OlderDialogForm::makeField(this, QStringLiteral("nameEdit"), tr("Enter name"));
    // The caption starts empty because its wording depends on the source type, which loadSource
    // finds out later.
    QVBoxLayout *nameColumn = OlderDialogForm::captioned(this, QString(), m_pNameEdit, 12);
    m_pNameLabel = qobject_cast<QLabel *>(nameColumn->itemAt(0)->widget());
    m_pNameLabel->setObjectName(QStringLiteral("nameLabel"));
    settings->addLayout(nameColumn);
    m_pSpeedCombo = OlderDialogForm::makeBox(this, QStringLiteral("speedCombo"));
    settings->addLayout(OlderDialogForm::captioned(this, tr("Speed"), m_pSpeedCombo, 12));
    settings->addLayout(OlderDialogForm::captioned(this, tr("Volume"), buildVolumeRow(), 12));
    m_pLoopCheck = new QCheckBox(tr("Loop"), this);
    m_pLoopCheck->setObjectName(QStringLiteral("loopCheck"));
    m_pLoopCheck->setStyleSheet(QStringLiteral(
        "QCheckBox{color:#454A6C; font-size:12px;} QCheckBox::indicator{width:18px; height:18px;}"
        " QCheckBox::indicator:unchecked{image:url(:/resources/common_icons/uncheck.png);}"
        " QCheckBox::indicator:checked{image:url(:/resources/common_icons/check.png);}"));
    settings->addWidget(m_pLoopCheck);
    layout->addLayout(settings);

    QPushButton *cancel = nullptr;
    QPushButton *ok = nullptr;
    layout->addLayout(OlderDialogForm::buttonRow(this, tr("Cancel"), tr("OK"), cancel, ok));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &AVSettingWindow::slotConfirm);
}

// Builds mute button, slider and number field as children of one row widget, so that the row can
// be placed under a caption like a single control.
QWidget *AVSettingWindow::buildVolumeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pMuteBtn = new QPushButton(row);
    m_pMuteBtn->setObjectName(QStringLiteral("muteButton"));
    m_pMuteBtn->setFlat(true);
    m_pMuteBtn->setCheckable(true);
    m_pMuteBtn->setFixedSize(40, 40);
    m_pMuteBtn->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;"
                                             " image:url(:/resources/common_icons/volumn.png);}"
                                             " QPushButton:checked{image:url(:/resources/common_icons/mute.png);}"));
    layout->addWidget(m_pMuteBtn);
    m_pVolumeSlider = new QSlider(Qt::Horizontal, row);
    m_pVolumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_pVolumeSlider->setRange(0, MediaPlaybackFields::kMaxVolume);
    m_pVolumeSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:6px; border:none; border-radius:3px; background:#EBEBEB;}"
        " QSlider::handle:horizontal{width:24px; height:24px; margin:-9px -4px;"
        " border-image:url(:/resources/channels/slider_handle.png);}"
        " QSlider::sub-page:horizontal{height:6px; border-radius:3px; background:#4257FF;}"));
    layout->addWidget(m_pVolumeSlider);
    layout->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pVolumeEdit = new QLineEdit(row);
    m_pVolumeEdit->setObjectName(QStringLiteral("volumeEdit"));
    m_pVolumeEdit->setFixedSize(38, 22);
    m_pVolumeEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pVolumeEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pVolumeEdit->setValidator(MediaPlaybackFields::volumeValidator(m_pVolumeEdit));
    m_pVolumeEdit->setStyleSheet(QStringLiteral("QLineEdit{background:#F7F9FC; border:none; border-radius:4px;"
                                                " color:#454A6C; font-size:12px;}"));
    layout->addWidget(m_pVolumeEdit);
    return row;
}

// Runs before loadSource, so a stored volume set on the slider already passes through
// slotVolChanged.
void AVSettingWindow::connectControls()
{
    m_pNameEdit->installEventFilter(this);
    // With a validator set, QLineEdit does not emit editingFinished while the text is
    // unacceptable. The event filter sees every loss of focus, so such text is settled too.
    m_pVolumeEdit->installEventFilter(this);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &AVSettingWindow::slotEditOver);
    connect(m_pVolumeSlider, &QSlider::valueChanged, this, &AVSettingWindow::slotVolChanged);
    connect(m_pVolumeEdit, &QLineEdit::editingFinished, this, &AVSettingWindow::slotEditVolumeOver);
    // clicked comes only from the user or click(), not from setChecked, so correcting the button
    // here cannot call this handler again.
    connect(m_pMuteBtn, &QPushButton::clicked, this, [this](bool muted) {
        m_pVolumeSlider->setValue(
            MediaPlaybackFields::volumeAfterMuteClick(muted, m_pVolumeSlider->value(), m_iVolumeBeforeMute));
        // The click has already toggled the button. Its final state is taken from the slider, so
        // it is checked exactly when the volume is 0, whatever the click asked for.
        m_pMuteBtn->setChecked(m_pVolumeSlider->value() == 0);
    });
}

void AVSettingWindow::fillSpeeds()
{
    for (const QString &speed : MediaPlaybackFields::speeds()) {
        // The count before adding is the index the new item will get: 0 for the first speed, 1 for
        // the second. The raw speed is kept as item data beside the caption shown, and chosenSpeed
        // reads it back.
        m_mapSpeedIndex.insert(speed, m_pSpeedCombo->count());
        m_pSpeedCombo->addItem(MediaPlaybackFields::speedCaption(speed), speed);
    }
    // This first entry stays selected when the source has no speed stored.
    m_pSpeedCombo->setCurrentIndex(0);
}

// Copies the stored source into the controls. If the lookup fails it logs the indexes and returns,
// and the window still opens with the values the controls were built with.
void AVSettingWindow::loadSource()
{
    SourceInfo source;
    if (!ScenarioInfoManager::getInstance()->getSourceInfo(m_nSceneIndex, m_nChannelIndex, m_nSourceIndex, source)) {
        qInfo() << "audio and video settings of a source the older store does not hold:" << m_nSceneIndex
                << m_nChannelIndex << m_nSourceIndex;
        return;
    }
    if (source.type == SourceType::Audio) {
        m_pTitleLabel->setText(tr("Audio"));
        m_pNameLabel->setText(tr("Audio Name"));
    } else if (source.type == SourceType::Video) {
        m_pTitleLabel->setText(tr("Video"));
        m_pNameLabel->setText(tr("Video Name"));
    }
    // The stored name becomes the one slotEditOver falls back to when the field is left blank.
    m_strName = source.name;
    m_pNameEdit->setText(source.name);
    if (!source.speed.isEmpty()) {
        const auto listed = m_mapSpeedIndex.constFind(source.speed);
        if (listed != m_mapSpeedIndex.constEnd()) {
            m_pSpeedCombo->setCurrentIndex(listed.value());
        } else {
            qInfo() << "a stored speed none of the list's, kept unless another is picked:" << source.speed;
            m_strUnlistedSpeed = source.speed;
            // No selection makes chosenSpeed return the stored text. Leaving the first entry
            // selected would replace that speed on OK without the user touching it.
            m_pSpeedCombo->setCurrentIndex(-1);
        }
    }
    // The button and the field are set directly as well, because the slider emits valueChanged
    // only on a change. It starts at 0, so a stored volume of 0 would emit nothing and leave the
    // field empty.
    m_pMuteBtn->setChecked(source.volumn == 0);
    m_pVolumeSlider->setValue(source.volumn);
    m_pVolumeEdit->setText(QString::number(source.volumn));
    m_pLoopCheck->setChecked(source.loopPlay);
}

// Once the user picks an entry the index is 0 or more and the unlisted speed no longer counts,
// though it stays stored.
QString AVSettingWindow::chosenSpeed() const
{
    const int index = m_pSpeedCombo->currentIndex();
    return index >= 0 ? m_pSpeedCombo->itemData(index, Qt::UserRole).toString() : m_strUnlistedSpeed;
}

// Reached from dragging, the mute click, loading and a typed volume alike. Setting a line edit's
// text does not emit editingFinished, so this does not loop back into slotEditVolumeOver.
void AVSettingWindow::slotVolChanged(int value)
{
    MediaPlaybackFields::showVolume(value, m_pMuteBtn, m_pVolumeEdit);
}

// Settles the name: with "Intro" accepted before, a field holding only spaces returns to "Intro",
// while "Intro 2" becomes the new fallback. Outer spaces are kept here and cut in slotConfirm.
void AVSettingWindow::slotEditOver()
{
    if (m_pNameEdit->text().trimmed().isEmpty())
        m_pNameEdit->setText(m_strName);
    m_strName = m_pNameEdit->text();
}

// Can run twice for one edit, from editingFinished and from the event filter, so a repeat must
// give the same result.
void AVSettingWindow::slotEditVolumeOver()
{
    setFocus();
    const int value = MediaPlaybackFields::committedVolume(m_pVolumeEdit->text(), m_pVolumeSlider->value());
    m_pVolumeSlider->setValue(value);
    // If the settled value equals the slider's, setValue emits nothing and the typed text would
    // stay as it was; this call rewrites it in any case.
    MediaPlaybackFields::showVolume(value, m_pMuteBtn, m_pVolumeEdit);
}

void AVSettingWindow::slotConfirm()
{
    // Emitted before close, while the controls still exist. Only the source index is sent, so the
    // receiver has to know the scene and channel itself.
    emit signalSourceChanged(m_nSourceIndex, m_pNameEdit->text().trimmed(), chosenSpeed(), m_pVolumeSlider->value(),
                             m_pLoopCheck->isChecked());
    close();
}

// Runs before the field handles the event itself. The result comes from the base class, so the
// fields' focus loss is not swallowed here.
bool AVSettingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_pNameEdit)
            slotEditOver();
        else if (watched == m_pVolumeEdit)
            slotEditVolumeOver();
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
