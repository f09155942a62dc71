/*
 * A small panel that edits the settings of one area: its title, transition type and duration,
 * rotation and two perspectives. setCurrentChannel binds it to an area and loads the stored
 * values; until then the lists and sliders are not connected to their slots. After that a change
 * by the user runs a slot that stores the value through EpisodeInfoManager, announces it on the
 * BridgeConnector hub and reports usage from the stored area. Text edits are committed through an
 * event filter on the whole application, while mouse presses announced by the hub decide when the
 * panel closes. Deleting the area is confirmed here but carried out by whoever listens to the hub.
 */
#include "NewChannelSettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/StudioWidgetLook.h"
#include "VyoConfirmDialog.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kAreaPanelBackground[] = ":/res/resources/newui/mainui/s4r6_bg.png";
const QSize kAreaPanelSize(218, 561);
// The panel width less the side margins of the main layout: 218 - 16 - 16 = 186. Change it
// together with those margins and with the widths in buildPerspectiveRow.
const int kFieldWidth = 186;

const QString kSectionLabelStyle =
    QStringLiteral("QLabel{background:transparent; font-size:12px; font-weight:Medium; color:#111111;}");
const QString kFieldLabelStyle =
    QStringLiteral("QLabel{background:transparent; font-size:12px; font-weight:Normal; color:#666666;}");
const QString kTitleEditStyle = QStringLiteral(
    "QLineEdit{background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px; padding-left:12px;"
    " padding-right:12px; color:#222222; font-size:12px;} QLineEdit:hover{background:#F4F4F4;}");
// Differs from the title style in its padding, because the perspective boxes are just 36 wide: 36
// - 2 of border - 8 of padding leaves 26 for the number, where the title's padding would leave 10.
const QString kPerspectiveEditStyle = QStringLiteral(
    "QLineEdit{background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px; padding-left:4px;"
    " padding-right:4px; color:#222222; font-size:12px;} QLineEdit:hover{background:#F4F4F4;}");

QLabel *sectionLabel(const QString &text, QWidget *parent, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(17);
    label->setStyleSheet(style);
    return label;
}

// Without the context menu, text is edited by keyboard and selection alone. The caller still has
// to set size, object name and validator.
QLineEdit *plainEdit(QWidget *parent, const QString &style)
{
    auto *edit = new QLineEdit(parent);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setStyleSheet(style);
    return edit;
}

} // namespace

using namespace ChannelSettingFields;

NewChannelSettingWidget::NewChannelSettingWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QString::fromLatin1(kAreaPanelBackground), 12, 12, 12, 12, true, true, parent)
{
    // Closing destroys the panel, so a pointer to it must not be used after close() has taken
    // effect.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kAreaPanelSize);
    setObjectName(QStringLiteral("NewChannelSettingWidget"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 36);
    layout->setSpacing(0);
    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(18);
    buildTitleBar(titleBar);
    layout->addWidget(titleBar);
    layout->addSpacing(27);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    // The content has a fixed width of 186, which just fits between the margins, so there is
    // nothing to scroll sideways.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{background:transparent;}"
        " QScrollBar:vertical{width:6px; background:transparent; margin:0px;}"
        " QScrollBar::handle:vertical{background:#F4F4F4; border-radius:3px; min-height:30px;}"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}"));
    // Starts hidden; eventFilter shows the bar when the pointer enters the scroll area and hides
    // it again when the pointer leaves.
    m_pScrollArea->verticalScrollBar()->hide();
    // Has to exist before the build calls below, since each section takes it as its parent.
    m_pContentWidget = new QWidget(m_pScrollArea);
    m_pContentWidget->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *content = new QVBoxLayout(m_pContentWidget);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(24);
    content->addWidget(buildTitleSection());
    content->addWidget(buildEffectsSection());
    content->addWidget(buildRotationSection());
    content->addWidget(buildPerspectiveSection());
    content->addStretch();
    m_pScrollArea->setWidget(m_pContentWidget);
    layout->addWidget(m_pScrollArea);

    // The application's events include those of the edits and the scroll area.
    qApp->installEventFilter(this);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this,
            &NewChannelSettingWidget::slotHidePopup);
    connect(hub, &BridgeConnector::signalAppMousePressed, this, &NewChannelSettingWidget::closeOnOutsidePress);
}

// The base destructor hides the panel, which takes the focus from a field:
// a perspective edit would then finish its editing into a panel that is
// already half destroyed.
NewChannelSettingWidget::~NewChannelSettingWidget()
{
    qApp->removeEventFilter(this);
    disconnect(m_pHorEdit, nullptr, this, nullptr);
    disconnect(m_pVerEdit, nullptr, this, nullptr);
    // The lists and sliders are cut off too, so a late change of their values cannot store or
    // announce anything during destruction.
    disconnectValues();
}

// The delete button stands beside the close button, so the area can be
// deleted from its panel.
void NewChannelSettingWidget::buildTitleBar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sectionLabel(tr("Settings"), bar, kSectionLabelStyle));
    row->addStretch();
    m_pDeleteButton = new QPushButton(bar);
    m_pDeleteButton->setObjectName(QStringLiteral("delete"));
    m_pDeleteButton->setFixedSize(18, 18);
    m_pDeleteButton->setCursor(Qt::PointingHandCursor);
    m_pDeleteButton->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent;"
        " border-image:url(:/surface/resources/surface/channel/delete.png);}"
        " QPushButton:hover{border-image:url(:/surface/resources/surface/channel/delete_hover.png);}"));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &NewChannelSettingWidget::slotDeleteChannel);
    row->addWidget(m_pDeleteButton);
    row->addSpacing(10);
    auto *close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(18, 18);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/mainui/close18.svg);}"
        " QPushButton:hover{image:url(:/res/resources/newui/mainui/close18_hover.svg);}"));
    // A plain close, which also deletes the panel through WA_DeleteOnClose. The edits need no
    // extra save here: they commit on losing the focus.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
}

QWidget *NewChannelSettingWidget::buildTitleSection()
{
    auto *section = new QWidget(m_pContentWidget);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(sectionLabel(tr("Title"), section, kSectionLabelStyle));
    m_pTitleEdit = plainEdit(section, kTitleEditStyle);
    m_pTitleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_pTitleEdit->setFixedSize(kFieldWidth, 32);
    // The validator limits what can be typed, not what setText puts in, so a stored name that does
    // not match the pattern is still shown. The edit has no editingFinished connection: its commit
    // comes from the FocusOut branch of eventFilter.
    m_pTitleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(titlePattern()), m_pTitleEdit));
    layout->addWidget(m_pTitleEdit);
    return section;
}

QWidget *NewChannelSettingWidget::buildEffectsSection()
{
    auto *section = new QWidget(m_pContentWidget);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(sectionLabel(tr("Effects"), section, kSectionLabelStyle));
    // Builds one captioned choice list, adds it to the section and returns it for filling. It
    // captures the two pointers by value and is used within this method alone.
    const auto addBox = [section, layout](const QString &caption) {
        auto *field = new QVBoxLayout;
        field->setSpacing(6);
        field->addWidget(sectionLabel(caption, section, kFieldLabelStyle));
        auto *box = new CustomShadowCombox(true, section);
        box->setFixedSize(kFieldWidth, 32);
        box->setHeaderStyle(StudioWidgetLook::settingsBoxHeaderStyle());
        box->setHeaderTextStyle(
            QStringLiteral("QLabel{background:transparent; border:none; color:#222222; font-size:12px;}"));
        field->addWidget(box);
        layout->addLayout(field);
        return box;
    };
    m_pTypeBox = addBox(tr("Types"));
    m_pTypeBox->setObjectName(QStringLiteral("typeBox"));
    // The position in this list is the stored animation type: slotSelectAnimationType saves the
    // index and refreshChannelSettings selects by it. Reordering the names would change the
    // meaning of areas already saved. The name serves as the translation key, so it has to survive
    // the conversion to Latin-1.
    for (const QString &name : transitionNames())
        m_pTypeBox->addItem(tr(name.toLatin1().constData()), 36, 13, 16);
    m_pDurationBox = addBox(tr("Duration"));
    m_pDurationBox->setObjectName(QStringLiteral("durationBox"));
    for (const double seconds : durations()) {
        // This text is also the key for finding the entry again, so refreshChannelSettings must
        // format a stored span in exactly the same way. With 'g' trailing zeros vanish: 1.50 gives
        // "1.5", followed by the translated unit.
        const QString shown = QStringLiteral("%1 %2").arg(seconds, 0, 'g', 6).arg(tr("s"));
        // Read before the item is added, when the count equals the index the new item will get: 0
        // for the first, 1 for the second.
        const int position = m_pDurationBox->count();
        m_pDurationBox->addItem(shown, 36, 13, 16);
        // The item carries the span in its stored form, apart from the shown text, so the
        // translated unit never reaches the episode data.
        m_pDurationBox->setItemData(position, spanText(seconds));
        m_mapDuration.insert(shown, position);
    }
    return section;
}

QWidget *NewChannelSettingWidget::buildRotationSection()
{
    auto *section = new QWidget(m_pContentWidget);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(sectionLabel(tr("Rotate"), section, kSectionLabelStyle));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    m_pRotateGroup = new QButtonGroup(section);
    m_pRotateGroup->setExclusive(true);
    const QStringList buttons = rotationButtons();
    // The id is the button's position, and the angle is id times kRotationStep. The order of
    // rotationButtons() therefore decides which angle a picture stands for.
    for (int id = 0; id < buttons.size(); ++id) {
        const QString &name = buttons.at(id);
        auto *button = new QPushButton(section);
        button->setObjectName(name);
        button->setFixedSize(36, 36);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        // arg() replaces every %1, so one name selects the normal, hover and checked pictures. A
        // new button needs all three files under its name.
        button->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;"
                                             " border-image:url(:/surface/resources/surface/channel/%1.png);}"
                                             " QPushButton:hover{border-image:url(:/surface/resources/surface/"
                                             "channel/%1_hover.png);}"
                                             " QPushButton:checked{border-image:url(:/surface/resources/surface/"
                                             "channel/%1_checked.png);}")
                                  .arg(name));
        m_pRotateGroup->addButton(button, id);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    // Connected once and left up while an area loads: idClicked comes from clicks, not from
    // setChecked, so showRotation cannot trigger a store.
    connect(m_pRotateGroup, &QButtonGroup::idClicked, this, &NewChannelSettingWidget::slotRotateButtonClicked);
    return section;
}

QWidget *NewChannelSettingWidget::buildPerspectiveSection()
{
    auto *section = new QWidget(m_pContentWidget);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(sectionLabel(tr("Perspective"), section, kSectionLabelStyle));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(10);
    // One validator serves both edits, so it belongs to the section rather than to either of them.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(perspectivePattern()), section);
    // The row builder fills in the slider and edit members, which is why validators, names and
    // connections follow after both calls.
    rows->addWidget(buildPerspectiveRow(tr("Horizontal Perspective"), m_pHorSlider, m_pHorEdit));
    rows->addWidget(buildPerspectiveRow(tr("Vertical Perspective"), m_pVerSlider, m_pVerEdit));
    m_pHorEdit->setValidator(validator);
    m_pVerEdit->setValidator(validator);
    m_pHorSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_pVerSlider->setObjectName(QStringLiteral("verticalSlider"));
    m_pHorEdit->setObjectName(QStringLiteral("horizontalEdit"));
    m_pVerEdit->setObjectName(QStringLiteral("verticalEdit"));
    // These two stay connected during loading, since setText does not emit editingFinished. Qt
    // also withholds that signal while the validator finds the text unacceptable; the FocusOut
    // branch in eventFilter calls the same slots without that condition.
    connect(m_pHorEdit, &QLineEdit::editingFinished, this, &NewChannelSettingWidget::slotHorPerspectiveEditOver);
    connect(m_pVerEdit, &QLineEdit::editingFinished, this, &NewChannelSettingWidget::slotVerPerspectiveEditOver);
    layout->addLayout(rows);
    return section;
}

// Creates one caption with a slider and a number box below it. The two pointers are passed by
// reference and set here, so the caller's members are valid once it returns.
QWidget *NewChannelSettingWidget::buildPerspectiveRow(const QString &caption, NewHorizontalSlider *&slider,
                                                      QLineEdit *&edit)
{
    auto *row = new QWidget(m_pContentWidget);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel *label = sectionLabel(caption, row, kFieldLabelStyle);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(label);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // The slider, the gap and the box fill the field width exactly: 142 + 8 + 36 = 186.
    slider = new NewHorizontalSlider(QSize(142, 10), QSize(10, 10), true, row);
    // The range is symmetric, so 0, the starting value, lies in the middle of the track.
    slider->setRange(-kPerspectiveLimit, kPerspectiveLimit);
    slider->setValue(0);
    edit = plainEdit(row, kPerspectiveEditStyle);
    edit->setFixedSize(36, 20);
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(QStringLiteral("0"));
    line->addWidget(slider);
    line->addWidget(edit);
    layout->addLayout(line);
    return row;
}

// The value connections are down while an area loads, so loading writes,
// announces and reports nothing.
void NewChannelSettingWidget::connectValues()
{
    // Connect must always be paired with an earlier disconnectValues, as setCurrentChannel does. A
    // second call on its own would double the connections, and each change would then be stored,
    // announced and reported twice.
    connect(m_pTypeBox, &CustomShadowCombox::currentIndexChanged, this,
            &NewChannelSettingWidget::slotSelectAnimationType);
    connect(m_pDurationBox, &CustomShadowCombox::currentIndexChanged, this, &NewChannelSettingWidget::slotSelectTime);
    connect(m_pHorSlider, &NewHorizontalSlider::valueChanged, this,
            &NewChannelSettingWidget::slotHorPerspectiveChanged);
    connect(m_pVerSlider, &NewHorizontalSlider::valueChanged, this,
            &NewChannelSettingWidget::slotVerPerspectiveChanged);
    connect(m_pHorSlider, &NewHorizontalSlider::sliderMoved, this, &NewChannelSettingWidget::slotSliderMoved);
    connect(m_pVerSlider, &NewHorizontalSlider::sliderMoved, this, &NewChannelSettingWidget::slotSliderMoved);
}

// Drops every connection from these four widgets to the panel, whatever the signal. A connection
// added elsewhere would be lost at the next load unless connectValues restores it. With nothing
// connected, as on the first load, it has no effect.
void NewChannelSettingWidget::disconnectValues()
{
    disconnect(m_pTypeBox, nullptr, this, nullptr);
    disconnect(m_pDurationBox, nullptr, this, nullptr);
    disconnect(m_pHorSlider, nullptr, this, nullptr);
    disconnect(m_pVerSlider, nullptr, this, nullptr);
}

// The order matters: the connections go down first, the ids are set before refreshChannelSettings
// looks the area up by them, and the connections return once the widgets hold the loaded values.
void NewChannelSettingWidget::setCurrentChannel(const QString &sceneId, const QString &channelId)
{
    disconnectValues();
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    refreshChannelSettings();
    connectValues();
}

void NewChannelSettingWidget::refreshChannelSettings()
{
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "get channel info failed";
        return;
    }
    m_iChannelType = channel.type;
    m_strChannelId = channel.channelId;
    // Kept as the last accepted name, which slotRenameOver puts back when the title is left blank.
    m_strChannelName = channel.name;
    m_pTitleEdit->setText(channel.name);
    m_pTypeBox->setCurrentIndex(channel.settings.animationType);
    // The stored text goes through a number, so spellings of one span meet at the same key: "0.50"
    // and "0.5" both give "0.5" plus the unit. A span that is not among the offered durations
    // selects the first entry.
    const QString shownSpan =
        QStringLiteral("%1 %2").arg(channel.settings.animationSpan.toDouble(), 0, 'g', 6).arg(tr("s"));
    m_pDurationBox->setCurrentIndex(m_mapDuration.value(shownSpan, 0));
    showRotation(channel.settings.rotate);
    m_pHorSlider->setValue(channel.settings.lateralPerspective.toInt());
    // The value slots are disconnected while loading, so the box has to be filled by hand. It is
    // read back from the slider, which keeps the two in agreement.
    m_pHorEdit->setText(QString::number(m_pHorSlider->value()));
    m_pVerSlider->setValue(channel.settings.verticalPerspective.toInt());
    m_pVerEdit->setText(QString::number(m_pVerSlider->value()));
}

// A stored rotation without a button (360, -90, 45) checks none and stays
// stored as it is until the presenter picks one.
void NewChannelSettingWidget::showRotation(const QString &rotate)
{
    const int degree = rotate.toInt();
    const int id = degree / kRotationStep;
    // The remainder is tested because the division drops it: with a step of 90, a rotation of 45
    // would otherwise give id 0 and check the wrong button. A multiple beyond the last button
    // yields null from the group. Text that is not a number reads as 0 and checks the button with
    // id 0.
    QAbstractButton *button = degree % kRotationStep == 0 ? m_pRotateGroup->button(id) : nullptr;
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored afterwards.
    m_pRotateGroup->setExclusive(false);
    for (QAbstractButton *each : m_pRotateGroup->buttons())
        each->setChecked(false);
    m_pRotateGroup->setExclusive(true);
}

void NewChannelSettingWidget::slotRenameOver()
{
    const QString text = m_pTitleEdit->text();
    const QString trimmed = text.trimmed();
    // A title of nothing but spaces counts as empty and is neither stored nor announced.
    if (!trimmed.isEmpty()) {
        m_strChannelName = trimmed;
        EpisodeInfoManager::getInstance()->renameChannel(m_strSceneId, m_strChannelId, text);
        emit BridgeConnector::getInstance()->signalChannelRenameOver2(m_strChannelId, m_strChannelName);
        trackChannelSettings();
    }
    // Runs on both paths: after a rename it shows the name without outer spaces, " Stage "
    // becoming "Stage", and after a refused one it brings back the previous name.
    m_pTitleEdit->setText(m_strChannelName);
}

void NewChannelSettingWidget::slotRotateButtonClicked(int id)
{
    const int degree = id * kRotationStep;
    EpisodeInfoManager::getInstance()->setChannelRotateById(m_strSceneId, m_strChannelId, degree);
    emit BridgeConnector::getInstance()->signalRotate2(m_strChannelId, degree);
    // Must follow the store, here and in the other slots, because the report reads the area back
    // from EpisodeInfoManager and would otherwise carry the old value.
    trackChannelSettings();
}

// The perspectives are announced before they are stored.
void NewChannelSettingWidget::slotHorPerspectiveChanged(int value)
{
    // Setting the text does not emit editingFinished, so the box does not call back into the
    // slider that is just changing.
    m_pHorEdit->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalHorPerspectiveChanged2(m_strChannelId, value);
    EpisodeInfoManager::getInstance()->setChannelLateralPerspectiveById(m_strSceneId, m_strChannelId, value);
    trackChannelSettings();
}

void NewChannelSettingWidget::slotVerPerspectiveChanged(int value)
{
    m_pVerEdit->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalVerPerspectiveChanged2(m_strChannelId, value);
    EpisodeInfoManager::getInstance()->setChannelVerticalPerspectiveById(m_strSceneId, m_strChannelId, value);
    trackChannelSettings();
}

// One loss of focus can get here twice, first from eventFilter and then from editingFinished, so
// committing the same text again has to be harmless. The same holds for the vertical edit.
void NewChannelSettingWidget::slotHorPerspectiveEditOver()
{
    ChannelSettingFields::commitPerspectiveEdit(m_pHorEdit, m_pHorSlider);
}

void NewChannelSettingWidget::slotVerPerspectiveEditOver()
{
    ChannelSettingFields::commitPerspectiveEdit(m_pVerEdit, m_pVerSlider);
}

// The value before the snap has been applied once already.
void NewChannelSettingWidget::slotSliderMoved(int value)
{
    // One slot serves both sliders and learns from sender() which one moved. That works only while
    // a signal is being delivered, so this slot must not be called directly.
    snapToMiddle(qobject_cast<NewHorizontalSlider *>(sender()), value);
}

void NewChannelSettingWidget::slotSelectAnimationType(int index)
{
    // A negative index means that no entry is selected, so there is nothing to store.
    if (index < 0)
        return;
    EpisodeInfoManager::getInstance()->setChannelAnimationTypeById(m_strSceneId, m_strChannelId, index);
    emit BridgeConnector::getInstance()->signalChannelAnimationTypeChanged2(m_strChannelId, index);
    trackChannelSettings();
}

void NewChannelSettingWidget::slotSelectTime(int index)
{
    if (index < 0)
        return;
    // Takes the stored form attached in buildEffectsSection, not the visible text with its
    // translated unit.
    const QString span = m_pDurationBox->itemData(index).toString();
    EpisodeInfoManager::getInstance()->setChannelAnimationSpanById(m_strSceneId, m_strChannelId, span);
    emit BridgeConnector::getInstance()->signalChannelAnimationSpanChanged2(m_strChannelId, span);
    trackChannelSettings();
}

void NewChannelSettingWidget::onValueChanged(int value)
{
    m_pScrollArea->verticalScrollBar()->setValue(value);
}

// Reads the area afresh instead of collecting values from the widgets, so the report shows what
// was really stored. The type comes from the last load. If the area cannot be found, nothing is
// reported.
void NewChannelSettingWidget::trackChannelSettings()
{
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "there must be something wrong";
        return;
    }
    ChannelSettingFields::trackChannelSettings(channel, m_iChannelType);
}

// Closes just the two open lists; the panel itself stays.
void NewChannelSettingWidget::slotHidePopup()
{
    m_pTypeBox->hidePopup();
    m_pDurationBox->hidePopup();
}

// Asks by signal: a listener that knows of a running conversion sets busy through the argument.
// The answer is read right after the emit, so listeners must be connected directly, not queued.
// With no listener the area counts as idle.
bool NewChannelSettingWidget::isAreaBusy() const
{
    bool busy = false;
    emit BridgeConnector::getInstance()->signalChannelSourceTransfering(m_strChannelId, busy);
    return busy;
}

int NewChannelSettingWidget::runDialog(const QString &text, int buttonType)
{
    VyoConfirmDialog dialog(this, tr("Delete Channel"), text, buttonType, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    // exec() runs its own event loop, so the hub keeps announcing mouse presses, including those
    // on the question. The flag stops closeOnOutsidePress from closing, and thereby deleting, the
    // panel while this dialog is still on the stack with the panel as its parent.
    m_bDialogRunning = true;
    const int result = dialog.exec();
    m_bDialogRunning = false;
    return result;
}

// A conversion that began while the question ran refuses the deletion too.
void NewChannelSettingWidget::slotDeleteChannel()
{
    if (m_strChannelId.isEmpty()) {
        qInfo() << "there must be something wrong";
        return;
    }
    const QString refusal = tr("You cannot delete the channel while there is a source being converted.");
    if (isAreaBusy()) {
        // The result is ignored: this dialog only informs, and the deletion is off whichever
        // button is pressed.
        runDialog(refusal, VyoConfirmDialog::ConfirmAndCancel);
        return;
    }
    if (runDialog(tr("The sources will also be deleted,  Are you sure to delete it?"),
                  VyoConfirmDialog::CautiousConfirmAndCancel)
        != VyoConfirmDialog::ExecConfirm)
        return;
    if (isAreaBusy()) {
        runDialog(refusal, VyoConfirmDialog::ConfirmAndCancel);
        return;
    }
    // The panel removes nothing itself and does not close here; it hands both ids to the hub's
    // listeners.
    emit BridgeConnector::getInstance()->signalDeleteChannel2(m_strSceneId, m_strChannelId);
}

// Points on the panel's edge count as inside; a press on an open choice list
// belongs to the list.
void NewChannelSettingWidget::closeOnOutsidePress(QPoint globalPos)
{
    // While a question runs or a list is open, presses outside the panel's rectangle are expected
    // and must not close it.
    if (m_bDialogRunning || m_pTypeBox->isPopupVisible() || m_pDurationBox->isPopupVisible())
        return;
    // Both sides are in screen coordinates. A panel 218 wide whose left edge is at x = 100 covers
    // 100 to 317, so a press at 317 keeps it open and one at 318 closes it.
    if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(globalPos))
        close();
}

// Sees the events of every object in the application's main thread, so each branch first checks
// the type or the watched object. Except for the commit key, events go on to the base class and
// reach their target as usual.
bool NewChannelSettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Commits before the edit handles the event itself. The event is then passed on, since the
    // edit needs it to finish its own focus change.
    if (type == QEvent::FocusOut) {
        if (watched == m_pTitleEdit)
            slotRenameOver();
        else if (watched == m_pHorEdit)
            slotHorPerspectiveEditOver();
        else if (watched == m_pVerEdit)
            slotVerPerspectiveEditOver();
        return BaseMoveDialogWithBackImage::eventFilter(watched, event);
    }
    const bool edit = watched == m_pTitleEdit || watched == m_pHorEdit || watched == m_pVerEdit;
    if (type == QEvent::KeyPress && edit && isCommitKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        // Nothing is committed here directly: clearFocus sends a FocusOut, which comes back
        // through this filter and takes the branch above. The key is accepted and swallowed so
        // that neither the edit nor its parent widgets act on it as well.
        static_cast<QWidget *>(watched)->clearFocus();
        return true;
    }
    if (watched == m_pScrollArea && (type == QEvent::Enter || type == QEvent::Leave)) {
        m_pScrollArea->verticalScrollBar()->setVisible(type == QEvent::Enter);
        return BaseMoveDialogWithBackImage::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonPress && watched != m_pScrollArea) {
        // Screen coordinates are needed because the watched object can be any widget or window,
        // each with its own origin. The same press may pass here several times, once for each
        // object it is delivered to, so releasing the focus must bear repetition.
        const QPoint globalPos = static_cast<QMouseEvent *>(event)->globalPos();
        releaseFocusOnOutsidePress({m_pTitleEdit, m_pHorEdit, m_pVerEdit}, globalPos);
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
