/*
 * Edits the title, transition, rotation and perspective of one channel, which it finds by scene
 * and channel index in EpisodeInfoManager. setCurrentChannel() binds a channel: it disconnects the
 * boxes and sliders, loads the stored values into them and connects them again, so loading is not
 * mistaken for input. After that a change is written to the store and announced on the
 * BridgeConnector hub, where other parts of the interface pick it up. The text edits are committed
 * by an event filter on the whole application, which watches for focus loss, commit keys and mouse
 * presses elsewhere. Deleting is only confirmed here and then handed on by signal.
 */
#include "ChannelSettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "VyoConfirmDialog.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/CustomizeIconButton.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>

using namespace ChannelSettingFields;

namespace {

const QString kSectionStyle = QStringLiteral(
    "QLabel{ background:none; border:none; color:#1F1F22; font-size:16px; font-weight:DemiBold; }");
const QString kFieldStyle = QStringLiteral("QLabel{ background:none; border:none; color:#991F1F22; font-size:14px; }");
const QString kBoxHeaderStyle = QStringLiteral(
    "QWidget#%1{background:#FFFFFF; border:none; border-radius:8px;}"
    " QWidget#%1:hover{background:#FFFFFF; border:1px solid #DCDEE0; border-radius:8px;}");
const QString kPanelPictures = QStringLiteral(":/surface/resources/surface/channel/");

// The button's object name serves both as style selector and as picture name, so renaming a button
// also needs renamed pictures. For "delete" the rules load delete.png and delete_hover.png from
// the panel's folder, and a checkable button also needs a _checked.png.
QString imageButtonStyle(const QString &name, bool checkable)
{
    QString style = QStringLiteral("QPushButton#%1{border:none; border-image:url(%2%1.png);}"
                                   " QPushButton#%1:hover{border-image:url(%2%1_hover.png);}")
                        .arg(name, kPanelPictures);
    if (checkable)
        style += QStringLiteral(" QPushButton#%1:checked{border-image:url(%2%1_checked.png);}").arg(name, kPanelPictures);
    return style;
}

QLabel *caption(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setScaledContents(true);
    return label;
}

// Passing the owner to the constructor installs the layout on it, so each widget can go through
// here only once.
QVBoxLayout *column(QWidget *owner, const QMargins &margins, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// The text of a duration in the box and also its key in m_mapDuration. The 'g' format drops
// trailing zeros, so 0.5 gives "0.5 s" and 1.0 gives "1 s". Comparing this text avoids comparing
// doubles, but both filling the box and loading a channel have to use it.
QString shownSpan(double seconds)
{
    return QStringLiteral("%1 %2").arg(seconds, 0, 'g', 6).arg(ChannelSettingWidget::tr("s"));
}

} // namespace

// Builds the panel with no channel bound. The boxes and sliders stay unconnected until the first
// setCurrentChannel(), so setting them up writes nothing to the store.
ChannelSettingWidget::ChannelSettingWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("channelSettingWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{ background:#F5F6F7;}").arg(objectName()));
    QVBoxLayout *layout = column(this, QMargins(0, 0, 3, 0), 0);
    layout->addWidget(buildTopBar());

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{ border:none; background:transparent; }"
        " QScrollBar:vertical{width:6px; background:transparent;}"
        " QScrollBar::handle:vertical{background:#797979; min-height:30px; border-radius:3px;}"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Hidden until the pointer enters the area; eventFilter() switches it.
    m_pScrollArea->verticalScrollBar()->hide();
    m_pScrollArea->installEventFilter(this);
    auto *content = new QWidget(m_pScrollArea);
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    QVBoxLayout *sections = column(content, QMargins(20, 24, 20, 20), 24);
    sections->addWidget(buildTitleSection(content));
    sections->addWidget(buildEffectsSection(content));
    sections->addWidget(buildRotateSection(content));
    sections->addWidget(buildPerspectiveSection(content));
    sections->addStretch();
    m_pScrollArea->setWidget(content);
    layout->addWidget(m_pScrollArea);

    // The filter sits on the application because a click anywhere, even outside this panel, has to
    // end an edit. eventFilter() therefore sees the events of every widget and must test what it
    // is given.
    qApp->installEventFilter(this);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalChannelItemSelected, this, &ChannelSettingWidget::slotSelectedByChannelItem);
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this,
            &ChannelSettingWidget::slotHidePopup);
}

ChannelSettingWidget::~ChannelSettingWidget()
{
    // The application outlives this widget, so the filter comes off before the children it
    // compares against are destroyed.
    qApp->removeEventFilter(this);
}

QWidget *ChannelSettingWidget::buildTopBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("operateWidget"));
    bar->setStyleSheet(QStringLiteral("QWidget{ background:transparent;}"));
    QVBoxLayout *layout = column(bar, QMargins(20, 0, 20, 0), 20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(0);
    m_pBackButton = new CustomizeIconButton(QSize(20, 20), tr("Back"), 0, bar);
    m_pBackButton->setObjectName(QStringLiteral("BackButton"));
    const QString overall = QStringLiteral("QWidget#BackButton{background:transparent;}");
    m_pBackButton->setOveralStyle(overall, overall, overall, overall);
    const QString back = kPanelPictures + QStringLiteral("back.svg");
    m_pBackButton->setIconImage(back, kPanelPictures + QStringLiteral("back_hover.svg"), back, back);
    const QString text = QStringLiteral(
        "QLabel{ background:transparent; border:none; color:#4257FF; font-size:16px; font-weight:Medium;}");
    m_pBackButton->setTextStyle(text,
                                QStringLiteral("QLabel{ background:transparent; border:none; color:#8A96FB;"
                                               " font-size:16px; font-weight:Medium;}"),
                                text, text);
    m_pBackButton->setCursor(Qt::PointingHandCursor);
    // Connected signal to signal: the panel does nothing itself on Back, and a listener on the hub
    // has to change the view.
    connect(m_pBackButton, &CustomizeIconButton::clicked, BridgeConnector::getInstance(),
            &BridgeConnector::signalShowNavigateWidget);
    row->addWidget(m_pBackButton);
    row->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pDeleteButton = new QPushButton(bar);
    m_pDeleteButton->setObjectName(QStringLiteral("delete"));
    m_pDeleteButton->setFixedSize(20, 20);
    m_pDeleteButton->setCursor(Qt::PointingHandCursor);
    m_pDeleteButton->setStyleSheet(imageButtonStyle(m_pDeleteButton->objectName(), false));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &ChannelSettingWidget::slotDeleteChannel);
    row->addWidget(m_pDeleteButton);
    layout->addLayout(row);
    auto *line = new QFrame(bar);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(260, 1);
    line->setStyleSheet(QStringLiteral("QFrame#line{border:none; border-bottom:1px solid #E3E4E6;}"));
    layout->addWidget(line);
    return bar;
}

// The title edit has no signal connected. It is committed from eventFilter(), which calls
// slotRenameOver() when the focus leaves or a commit key is pressed.
QWidget *ChannelSettingWidget::buildTitleSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    QVBoxLayout *layout = column(section, QMargins(), 16);
    layout->addWidget(caption(tr("Channel Title"), kSectionStyle, section));
    m_pTitleEdit = new QLineEdit(section);
    m_pTitleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_pTitleEdit->setFixedSize(260, 48);
    m_pTitleEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pTitleEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTitleEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{background:#FFFFFF; border:none; border-radius:8px; padding-left:16px; padding-right:16px;"
        " color:#1F1F22; font-size:16px;} QLineEdit:hover{border:1px solid #DCDEE0;}"));
    m_pTitleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(titlePattern()), this));
    m_pTitleEdit->installEventFilter(this);
    layout->addWidget(m_pTitleEdit);
    return section;
}

QWidget *ChannelSettingWidget::buildEffectsSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    QVBoxLayout *layout = column(section, QMargins(0, 0, 0, 8), 16);
    layout->addWidget(caption(tr("Effects"), kSectionStyle, section));
    // Builds one captioned box and returns it; the group widget belongs to the section through its
    // parent, and the caller keeps just the box.
    const auto addGroup = [section, layout](const QString &text, const QMargins &margins) {
        auto *group = new QWidget(section);
        QVBoxLayout *groupLayout = column(group, margins, 8);
        groupLayout->addWidget(caption(text, kFieldStyle, group));
        auto *box = new CustomShadowCombox(group);
        box->setHeaderStyle(kBoxHeaderStyle);
        groupLayout->addWidget(box);
        layout->addWidget(group);
        return box;
    };
    m_pTypeBox = addGroup(tr("Types"), QMargins(0, 0, 0, 4));
    m_pTypeBox->setObjectName(QStringLiteral("typeBox"));
    m_pTypeBox->setFixedSize(260, 48);
    // The position of a name in this list is the animation type that is stored, and
    // refreshChannelSettings() uses it as an index in turn. Reordering the names would therefore
    // change the meaning of saved channels.
    for (const QString &name : transitionNames())
        m_pTypeBox->addItem(tr(name.toLatin1().constData()));
    m_pDurationBox = addGroup(tr("Duration"), QMargins());
    m_pDurationBox->setObjectName(QStringLiteral("durationBox"));
    for (const double seconds : durations()) {
        // Read before the item is added, when the count equals the position the new item will get.
        const int position = m_pDurationBox->count();
        m_pDurationBox->addItem(shownSpan(seconds));
        // Each item carries the text to store, separate from the translated text on show, so what
        // is saved does not depend on the language. The map leads back from a shown text to its
        // position.
        m_pDurationBox->setItemData(position, spanText(seconds));
        m_mapDuration.insert(shownSpan(seconds), position);
    }
    return section;
}

QWidget *ChannelSettingWidget::buildRotateSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    QVBoxLayout *layout = column(section, QMargins(0, 0, 0, 8), 16);
    layout->addWidget(caption(tr("Rotate"), kSectionStyle, section));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_pRotateGroup = new QButtonGroup(section);
    m_pRotateGroup->setExclusive(true);
    const QStringList names = rotationButtons();
    for (int id = 0; id < names.size(); ++id) {
        auto *button = new QPushButton(section);
        button->setObjectName(names.at(id));
        button->setCheckable(true);
        button->setFixedSize(56, 56);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(imageButtonStyle(names.at(id), true));
        // The id is the button's place in the row and, multiplied by kRotationStep, the rotation
        // in degrees: button 0 is no rotation, button 2 is two steps. Loading divides by the same
        // step.
        m_pRotateGroup->addButton(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
    // idClicked comes only from the user's click. setChecked() does not emit it, which is why this
    // connection may stay in place while a channel loads.
    connect(m_pRotateGroup, &QButtonGroup::idClicked, this, &ChannelSettingWidget::slotRotateButtonClicked);
    return section;
}

QWidget *ChannelSettingWidget::buildPerspectiveSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    QVBoxLayout *layout = column(section, QMargins(), 20);
    layout->addWidget(caption(tr("Perspective"), kSectionStyle, section));
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // The row builder fills in the slider and edit members through its reference parameters, so
    // the validators, names and connections below have to come after both calls.
    rows->addWidget(buildPerspectiveRow(section, tr("Horizontal Perspective"), m_pHorSlider, m_pHorEdit));
    rows->addWidget(buildPerspectiveRow(section, tr("Vertical Perspective"), m_pVerSlider, m_pVerEdit));
    auto *validator = new QRegularExpressionValidator(QRegularExpression(perspectivePattern()), this);
    m_pHorEdit->setValidator(validator);
    m_pVerEdit->setValidator(validator);
    m_pHorSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_pVerSlider->setObjectName(QStringLiteral("verticalSlider"));
    m_pHorEdit->setObjectName(QStringLiteral("horizontalEdit"));
    m_pVerEdit->setObjectName(QStringLiteral("verticalEdit"));
    connect(m_pHorEdit, &QLineEdit::editingFinished, this, &ChannelSettingWidget::slotHorPerspectiveEditOver);
    connect(m_pVerEdit, &QLineEdit::editingFinished, this, &ChannelSettingWidget::slotVerPerspectiveEditOver);
    layout->addLayout(rows);
    return section;
}

// Builds one caption, slider and edit line, and hands the two controls back through references to
// the caller's pointers. Both rows are built alike; telling them apart is left to the caller.
QWidget *ChannelSettingWidget::buildPerspectiveRow(QWidget *parent, const QString &text, HorizontalSlider *&slider,
                                                   QLineEdit *&edit)
{
    auto *row = new QWidget(parent);
    QVBoxLayout *layout = column(row, QMargins(), 0);
    QLabel *label = caption(text, kFieldStyle, row);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(label);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    auto *sliderColumn = new QVBoxLayout;
    sliderColumn->setContentsMargins(0, 8, 0, 0);
    slider = new HorizontalSlider(row, true, true, 3, QSize(4, 4));
    // The range is symmetric about 0, the undistorted middle, and the slider and the edit's text
    // both start there.
    slider->setRange(-kPerspectiveLimit, kPerspectiveLimit);
    slider->setValue(0);
    sliderColumn->addWidget(slider);
    line->addLayout(sliderColumn);
    auto *editColumn = new QVBoxLayout;
    editColumn->setContentsMargins(0, 5, 0, 5);
    edit = new QLineEdit(row);
    edit->setFixedSize(38, 20);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(QStringLiteral("QLineEdit{padding:4px; border:none; border-radius:2px; background:#FFFFFF;"
                                       " color:#1F1F22; font-size:12px;}"));
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setText(QStringLiteral("0"));
    edit->installEventFilter(this);
    editColumn->addWidget(edit);
    line->addLayout(editColumn);
    layout->addLayout(line);
    return row;
}

// Draws the style sheet background, which a QWidget subclass does not paint on its own.
void ChannelSettingWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Down while a channel loads, so loading writes back nothing.
void ChannelSettingWidget::connectControls()
{
    // Calls must alternate with disconnectControls(). Connecting twice would run each slot twice,
    // so a single change would be stored and announced two times.
    connect(m_pTypeBox, &CustomShadowCombox::currentIndexChanged, this, &ChannelSettingWidget::slotSelectAnimationType);
    connect(m_pDurationBox, &CustomShadowCombox::currentIndexChanged, this, &ChannelSettingWidget::slotSelectTime);
    connect(m_pHorSlider, &HorizontalSlider::valueChanged, this, &ChannelSettingWidget::slotHorPerspectiveChanged);
    connect(m_pVerSlider, &HorizontalSlider::valueChanged, this, &ChannelSettingWidget::slotVerPerspectiveChanged);
    for (HorizontalSlider *slider : {m_pHorSlider, m_pVerSlider}) {
        connect(slider, &HorizontalSlider::sliderMoved, this, &ChannelSettingWidget::slotSliderMoved);
        connect(slider, &HorizontalSlider::sliderMoving, this, &ChannelSettingWidget::slotSliderMoving);
    }
}

void ChannelSettingWidget::disconnectControls()
{
    // Removes every connection from these four controls to this widget, whatever the signal, and
    // does no harm when there is none, as at the first load. The casts give the list one common
    // element type.
    for (QObject *control : {static_cast<QObject *>(m_pTypeBox), static_cast<QObject *>(m_pDurationBox),
                             static_cast<QObject *>(m_pHorSlider), static_cast<QObject *>(m_pVerSlider)})
        disconnect(control, nullptr, this, nullptr);
}

// Binds the panel to a channel and shows it. The indexes are set before loading because
// readBound() looks the channel up by them, and the controls are reconnected last. If the load
// fails they are reconnected all the same, and boundIds() then refuses the writes.
void ChannelSettingWidget::setCurrentChannel(int sceneIndex, int channelIndex)
{
    disconnectControls();
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
    refreshChannelSettings();
    connectControls();
}

// Follows the bound channel to its new place without reloading, as its values have not changed.
// Only the channel at oldIndex is followed: bound to 2, a move from 2 to 0 binds 0, while a move
// from 0 to 3 leaves 2 as it is. A channel that merely shifts because another one moved needs a
// call of its own.
void ChannelSettingWidget::updateChannelIndex(int sceneIndex, int oldIndex, int newIndex)
{
    if (sceneIndex == m_iSceneIndex && oldIndex == m_iChannelIndex)
        m_iChannelIndex = newIndex;
}

bool ChannelSettingWidget::readBound(ChannelData &channel) const
{
    return EpisodeInfoManager::getInstance()->getChannelDataByIndex(m_iSceneIndex, m_iChannelIndex, channel);
}

// Turns the bound indexes into the ids that the store's setters take, afresh for each write. It
// returns false, leaving both strings untouched, when the scene is missing or the channel index
// lies outside it, and the callers then drop the change.
bool ChannelSettingWidget::boundIds(QString &sceneId, QString &channelId) const
{
    SceneData scene;
    if (!EpisodeInfoManager::getInstance()->getSceneDataByIndex(m_iSceneIndex, scene) || m_iChannelIndex < 0
        || m_iChannelIndex >= scene.channels.size())
        return false;
    sceneId = scene.sceneId;
    channelId = scene.channels.at(m_iChannelIndex).channelId;
    return true;
}

// Loads the stored values into the controls. It runs between disconnectControls() and
// connectControls(); with the connections up, each assignment below would be written back and
// announced as if the user had made it.
void ChannelSettingWidget::refreshChannelSettings()
{
    ChannelData channel;
    if (!readBound(channel)) {
        qInfo() << QStringLiteral("get channel info failed, scene index (%1), channel index (%2)")
                       .arg(m_iSceneIndex)
                       .arg(m_iChannelIndex);
        return;
    }
    m_iChannelType = channel.type;
    m_strChannelId = channel.channelId;
    // Kept so that slotRenameOver() can put the name back when a new title is not accepted.
    m_strChannelName = channel.name;
    m_pTitleEdit->setText(channel.name);
    m_pTypeBox->setCurrentIndex(channel.settings.animationType);
    // The stored text goes through a number to the shown text, so "0.5" and "0.50" both find the
    // entry "0.5 s". A duration the box does not offer falls back to the first entry on show, and
    // the store is not changed by that.
    m_pDurationBox->setCurrentIndex(m_mapDuration.value(shownSpan(channel.settings.animationSpan.toDouble()), 0));
    // Integer division turns degrees into a button id. An angle without a button, such as a
    // negative one past the first step, leaves the earlier button checked.
    if (QAbstractButton *button = m_pRotateGroup->button(channel.settings.rotate.toInt() / kRotationStep))
        button->setChecked(true);
    m_pHorSlider->setValue(channel.settings.lateralPerspective.toInt());
    // Taken from the slider and not from the stored value, so that edit and slider agree on
    // whatever the slider accepted.
    m_pHorEdit->setText(QString::number(m_pHorSlider->value()));
    m_pVerSlider->setValue(channel.settings.verticalPerspective.toInt());
    m_pVerEdit->setText(QString::number(m_pVerSlider->value()));
    // A channel of type 0 offers no delete button.
    m_pDeleteButton->setVisible(channel.type != 0);
}

// Blank titles restore the stored name; a channel the store lacks takes none.
void ChannelSettingWidget::slotRenameOver()
{
    const QString trimmed = m_pTitleEdit->text().trimmed();
    if (!trimmed.isEmpty()
        && EpisodeInfoManager::getInstance()->setChannelName(m_iSceneIndex, m_iChannelIndex, trimmed)) {
        // Reached only after the store took the name. The last line of the method then shows
        // m_strChannelName in either case: "  Desk  " ends up as "Desk", and a refused title goes
        // back to the earlier name.
        m_strChannelName = trimmed;
        emit BridgeConnector::getInstance()->signalChannelRenameOver(m_iSceneIndex, m_iChannelIndex, trimmed);
        trackChannelSettings();
    }
    m_pTitleEdit->setText(m_strChannelName);
}

// Stores the new rotation by ids and announces it by indexes, since the hub's listeners work with
// positions. With no channel behind the indexes nothing is written or announced.
void ChannelSettingWidget::slotRotateButtonClicked(int id)
{
    QString sceneId, channelId;
    if (!boundIds(sceneId, channelId))
        return;
    const int degree = id * kRotationStep;
    EpisodeInfoManager::getInstance()->setChannelRotateById(sceneId, channelId, degree);
    emit BridgeConnector::getInstance()->signalRotate(m_iSceneIndex, m_iChannelIndex, degree);
    trackChannelSettings();
}

// The slider's identity picks the value to write: the horizontal one writes the lateral
// perspective, and anything else counts as the vertical one, so callers must pass one of the two.
void ChannelSettingWidget::storePerspective(HorizontalSlider *slider, int value)
{
    QString sceneId, channelId;
    if (!boundIds(sceneId, channelId))
        return;
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (slider == m_pHorSlider)
        store->setChannelLateralPerspectiveById(sceneId, channelId, value);
    else
        store->setChannelVerticalPerspectiveById(sceneId, channelId, value);
}

// Every value previews, dragging included; only a still slider stores.
void ChannelSettingWidget::perspectiveChanged(HorizontalSlider *slider, QLineEdit *edit, int value)
{
    // Setting the text from code does not emit editingFinished, so this does not come back as a
    // second change.
    edit->setText(QString::number(value));
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (slider == m_pHorSlider)
        emit hub->signalHorPerspectiveChanged(m_iSceneIndex, m_iChannelIndex, value);
    else
        emit hub->signalVerPerspectiveChanged(m_iSceneIndex, m_iChannelIndex, value);
    // A drag passes through many values, and writing each would flood the store. They are skipped
    // here, and slotSliderMoving() writes the last one; a change by key or through the edit is
    // stored at once.
    if (!m_bMoving)
        storePerspective(slider, value);
    trackChannelSettings();
}

void ChannelSettingWidget::slotHorPerspectiveChanged(int value)
{
    perspectiveChanged(m_pHorSlider, m_pHorEdit, value);
}

void ChannelSettingWidget::slotVerPerspectiveChanged(int value)
{
    perspectiveChanged(m_pVerSlider, m_pVerEdit, value);
}

// The typed number reaches the store by way of the slider: once the slider takes a new value, its
// valueChanged leads through perspectiveChanged(), as a drag does.
void ChannelSettingWidget::slotHorPerspectiveEditOver()
{
    ChannelSettingFields::commitPerspectiveEdit(m_pHorEdit, m_pHorSlider);
}

void ChannelSettingWidget::slotVerPerspectiveEditOver()
{
    ChannelSettingFields::commitPerspectiveEdit(m_pVerEdit, m_pVerSlider);
}

// Shared by both sliders and told which one by sender(), so it has to be run by a slider's signal
// and not called directly.
void ChannelSettingWidget::slotSliderMoved(int value)
{
    snapToMiddle(qobject_cast<HorizontalSlider *>(sender()), value);
}

// The drag's end stores the value it left, without a further announcement.
void ChannelSettingWidget::slotSliderMoving(bool bMoving)
{
    // A repeated report of the same state is ignored, so a drag's end stores once.
    if (bMoving == m_bMoving)
        return;
    m_bMoving = bMoving;
    auto *slider = qobject_cast<HorizontalSlider *>(sender());
    // perspectiveChanged() has already announced this value but left it unstored. For a drag from
    // 0 to 12 the hub hears the steps on the way, while the store gets just the 12 from here.
    if (!bMoving && slider)
        storePerspective(slider, slider->value());
}

// The position in the box is the animation type itself. A negative index means that nothing is
// selected and is not stored.
void ChannelSettingWidget::slotSelectAnimationType(int index)
{
    QString sceneId, channelId;
    if (index < 0 || !boundIds(sceneId, channelId))
        return;
    EpisodeInfoManager::getInstance()->setChannelAnimationTypeById(sceneId, channelId, index);
    emit BridgeConnector::getInstance()->signalChannelAnimationTypeChanged(m_iSceneIndex, m_iChannelIndex, index);
    trackChannelSettings();
}

void ChannelSettingWidget::slotSelectTime(int index)
{
    QString sceneId, channelId;
    if (index < 0 || !boundIds(sceneId, channelId))
        return;
    // The text to store comes from the item's data, set when the box was filled, and not from the
    // translated text on show.
    const QString span = m_pDurationBox->itemData(index).toString();
    EpisodeInfoManager::getInstance()->setChannelAnimationSpanById(sceneId, channelId, span);
    emit BridgeConnector::getInstance()->signalChannelAnimationSpanChanged(m_iSceneIndex, m_iChannelIndex, span);
    trackChannelSettings();
}

// Lets a value from outside scroll the panel; the scroll bar keeps it within its own range.
void ChannelSettingWidget::onValueChanged(int value)
{
    m_pScrollArea->verticalScrollBar()->setValue(value);
}

// Reads the channel back from the store, so it reports what has been stored. Slots therefore call
// it after their write, not before.
void ChannelSettingWidget::trackChannelSettings()
{
    ChannelData channel;
    if (!readBound(channel)) {
        qInfo() << "there must be something wrong";
        return;
    }
    // The qualifier is needed: without it the name would be found in the class first, as this very
    // method, which takes no arguments.
    ChannelSettingFields::trackChannelSettings(channel, m_iChannelType);
}

void ChannelSettingWidget::slotHidePopup()
{
    m_pTypeBox->hidePopup();
    m_pDurationBox->hidePopup();
}

// Shows a modal question and returns its result. Control comes back only once the dialog is
// closed, while other events go on being handled in the meantime.
int ChannelSettingWidget::runDialog(const QString &text, int buttonType)
{
    VyoConfirmDialog dialog(this, tr("Delete Channel"), text, buttonType, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    return dialog.exec();
}

// Asks whether the channel may go and then emits signalDeleteChannel; the store is not touched
// here, so the receiver has to delete. An empty channel id means that no channel has been loaded
// yet.
void ChannelSettingWidget::slotDeleteChannel()
{
    if (m_strChannelId.isEmpty()) {
        qInfo() << "there must be something wrong";
        return;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Sent before any question is asked, so it records the attempt, even one that is blocked or
    // cancelled afterwards.
    emit hub->signalTrackChannelOperation(m_iSceneIndex, m_iChannelIndex, 3, QStringLiteral("Delete Channel"));
    bool converting = false;
    // A receiver answers through the reference while the signal is being emitted. Without an
    // answer the value stays false and the confirmation follows.
    emit hub->signalChannelSourceTransfering(m_strChannelId, converting);
    if (converting) {
        // The dialog only informs, so its result is not looked at and the deletion ends here
        // whichever button is pressed.
        runDialog(tr("You cannot delete the channel while there is a source being converted."),
                  VyoConfirmDialog::ConfirmAndCancel);
        return;
    }
    // The indexes are read after the dialog closes, so a move reported through
    // updateChannelIndex() while it was open is taken into account.
    if (runDialog(tr("The sources will also be deleted,  Are you sure to delete it?"),
                  VyoConfirmDialog::CautiousConfirmAndCancel)
        == VyoConfirmDialog::ExecConfirm)
        emit signalDeleteChannel(m_iSceneIndex, m_iChannelIndex);
}

// Leads an edit to its own commit. It is called with whatever object lost the focus in the whole
// application, so any other object has to fall through without effect.
void ChannelSettingWidget::commitEdit(QObject *edit)
{
    if (edit == m_pTitleEdit)
        slotRenameOver();
    else if (edit == m_pHorEdit)
        slotHorPerspectiveEditOver();
    else if (edit == m_pVerEdit)
        slotVerPerspectiveEditOver();
}

// Ends edits and shows the scroll bar. It runs for events of the whole application, so all but the
// commit keys are passed on; swallowing anything else here would take it from unrelated widgets.
bool ChannelSettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        // Commits without consuming the event, because the edit still has to handle its own focus
        // loss.
        commitEdit(watched);
        return QWidget::eventFilter(watched, event);
    }
    const bool edit = watched == m_pTitleEdit || watched == m_pHorEdit || watched == m_pVerEdit;
    // The type is tested before the cast, which is valid for key events only, and the key counts
    // only in one of this panel's three edits.
    if (type == QEvent::KeyPress && edit && isCommitKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        auto *widget = static_cast<QWidget *>(watched);
        // The focus loss commits; an edit of an inactive window has none to lose.
        if (widget->hasFocus())
            widget->clearFocus();
        else
            commitEdit(widget);
        // The key is used up, so it does not travel on to the edit or to a parent that would react
        // to it, for instance with a default button.
        return true;
    }
    if (watched == m_pScrollArea && (type == QEvent::Enter || type == QEvent::Leave)) {
        // The bar is visible only while the pointer is over the area; leaving hides it again.
        m_pScrollArea->verticalScrollBar()->setVisible(type == QEvent::Enter);
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonPress) {
        // Screen coordinates, because the press may belong to any widget and its local position
        // would mean nothing to the edits.
        const QPoint globalPos = static_cast<QMouseEvent *>(event)->globalPos();
        // A press on something that takes no focus leaves the focus where it was, so the edit
        // would stay open. Once it gives up the focus, the branch for FocusOut above commits the
        // text.
        releaseFocusOnOutsidePress({m_pTitleEdit, m_pHorEdit, m_pVerEdit}, globalPos);
    }
    return QWidget::eventFilter(watched, event);
}
