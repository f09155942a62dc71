/*
 * Edits the look of one channel in one scene: sliders with text fields, two switches, rotation,
 * mirroring and a grid of background tiles. The constructor builds the widgets and fills them from
 * ScenarioInfoManager while the value signals are still unconnected; a queued signal then loads
 * the pictures and connects them. From then on the slider holds a row's value: a text field only
 * sets the slider, whose valueChanged slot updates the text, tells BridgeConnector and stores the
 * value. Radius, circle and clip share one announcement, sent after storing. The chosen background
 * is remembered by picture path, because uploads and deletions can move tiles to other indexes.
 */
#include "PropertySettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/recordmanager/VideoOperationWidget.h"
#include "studiodesk/UserCacheManager.h"
#include "vyocommonlib/widgets/CustomBidirectionSlider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The one-way rows 0..100, the two-way rows -50..50 while typing.
const char kPercentPattern[] = "(0|[1-9]?\\d|100)$";
// The validator lets a beginning of a match stand while typing, so a lone "-" is possible on the
// way to "-7". "-0" and "-55" cannot be typed, since neither can grow into a match.
const char kTwoWayPattern[] = "^(?:-(?:[1-4]\\d|50|[1-9])|\\d|[1-4]\\d|50)$";
// What a two-way text must be when editing ends.
const char kTwoWayCommitPattern[] = "^(?:-50|0|[1-4]?\\d|-[1-4]?\\d|50)$";
const int kTwoWaySnapDistance = 5;

struct RowSpec
{
    const char *title;
    int minimum;
    int maximum;
    const char *pattern;   // null: the radius pattern
};

// Indexed by Row, so the order must agree with the enum and with the slot tables in editOverSlot
// and connectValueSignals and the stored array in loadProperties; an entry out of place would tie
// a slider to another row's property. The titles are only marked here and are translated when the
// row is built.
const RowSpec kPropertyRows[PropertySettingWidget::RowCount] = {
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Rounded Rectangle"), 0, 360, nullptr},
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Transparency"), 0, 100, kPercentPattern},
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Zoom"), 0, 100, kPercentPattern},
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Saturation"), -50, 50, kTwoWayPattern},
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Contrast"), -50, 50, kTwoWayPattern},
    {QT_TRANSLATE_NOOP("PropertySettingWidget", "Brightness"), -50, 50, kTwoWayPattern},
};

// The sign of the minimum decides which slider class a row gets and whether dragging it snaps to
// 0.
bool isTwoWay(int row)
{
    return kPropertyRows[row].minimum < 0;
}

QString switchSheet()
{
    return QStringLiteral(
        "QCheckBox::indicator{width:39px; height:22px;}"
        " QCheckBox::indicator:unchecked{border-image:url(:/resources/common_icons/switch_off.png);}"
        " QCheckBox::indicator:checked{border-image:url(:/resources/common_icons/switch_on.png);}");
}

QLabel *propertyCaption(const QString &text, int pixels, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:%1px;}").arg(pixels));
    return label;
}

ScenarioInfoManager *channelStore()
{
    return ScenarioInfoManager::getInstance();
}

} // namespace

PropertySettingWidget::PropertySettingWidget(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
{
    // Has to come before buildPanel, which already asks m_backgrounds for its fixed tiles.
    initDependBaseInfo();
    // Queued, so the emit at the end of the constructor returns at once and the pictures are
    // loaded from the event loop, after the constructor is done.
    connect(this, &PropertySettingWidget::signalDelayedLoading, this, &PropertySettingWidget::slotDelayedLoading,
            Qt::QueuedConnection);
    buildPanel();
    loadProperties();
    emit signalDelayedLoading();
}

PropertySettingWidget::~PropertySettingWidget() = default;

void PropertySettingWidget::initDependBaseInfo()
{
    m_backgrounds.prepare(UserCacheManager::instance()->currentUserCacheDir(),
                          QCoreApplication::applicationDirPath());
}

void PropertySettingWidget::buildPanel()
{
    // Lets a click on an empty part of the panel take the focus from a text field, which ends the
    // editing there. takeOverOneWay and takeOverTwoWay also move the focus to the panel.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 0);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("propertyScrollArea"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown while the pointer is over the area (eventFilter).
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{background:#FFFFFF;}"
        " QScrollBar:vertical{width:9px; background:transparent; margin:0px;}"
        " QScrollBar::handle:vertical{background:#C2C3CE; min-height:31px; border-radius:4px;}"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}"));
    m_pScrollArea->installEventFilter(this);
    m_pScrollArea->setWidget(buildSections());
    layout->addWidget(m_pScrollArea);
}

QWidget *PropertySettingWidget::buildSections()
{
    // Has no parent here: setWidget in buildPanel hands it to the scroll area, which owns it from
    // then on.
    m_pContent = new QWidget;
    m_pContent->setObjectName(QStringLiteral("propertyContent"));
    // Selecting by object name keeps the white background from being applied to the child widgets
    // as well.
    m_pContent->setStyleSheet(QStringLiteral("QWidget#propertyContent{background:#FFFFFF;}"));
    auto *layout = new QVBoxLayout(m_pContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);

    m_pOperationBar = new VideoOperationWidget(m_pContent);
    m_pOperationBar->setObjectName(QStringLiteral("operationBar"));
    connect(m_pOperationBar, &VideoOperationWidget::signalClickAntiClock, this,
            &PropertySettingWidget::slotClickAntiClock);
    connect(m_pOperationBar, &VideoOperationWidget::signalClickClockWise, this,
            &PropertySettingWidget::slotClickClockWise);
    connect(m_pOperationBar, &VideoOperationWidget::signalMirror, this, &PropertySettingWidget::slotMirror);
    layout->addWidget(m_pOperationBar);
    layout->addLayout(buildShapeSwitches(m_pContent));

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(16, 0, 7, 0);
    rows->setSpacing(7);
    rows->addWidget(buildRadiusRow(m_pContent));
    // Starts after Radius, which buildRadiusRow has added just above.
    for (int row = Transparency; row < RowCount; ++row)
        rows->addWidget(buildSliderRow(row, m_pContent));
    layout->addLayout(rows);
    layout->addWidget(buildBackgroundSection(m_pContent));
    layout->addStretch();
    return m_pContent;
}

QLayout *PropertySettingWidget::buildShapeSwitches(QWidget *content)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(24, 0, 7, 0);
    line->setSpacing(0);
    auto addSwitch = [&](const QString &caption, const QString &name) {
        auto *pair = new QHBoxLayout;
        pair->setSpacing(12);
        pair->addWidget(propertyCaption(caption, 12, content));
        auto *box = new QCheckBox(content);
        box->setObjectName(name);
        box->setFixedSize(39, 22);
        box->setStyleSheet(switchSheet());
        pair->addWidget(box);
        line->addLayout(pair);
        return box;
    };
    m_pCircleSwitch = addSwitch(tr("Circular"), QStringLiteral("circleSwitch"));
    line->addStretch();
    m_pClipSwitch = addSwitch(tr("Border cropping"), QStringLiteral("clipSwitch"));
    return line;
}

QWidget *PropertySettingWidget::buildRadiusRow(QWidget *content)
{
    return buildSliderRow(Radius, content);
}

QWidget *PropertySettingWidget::buildSliderRow(int row, QWidget *content)
{
    QSlider *slider = nullptr;
    // Plain sliders go through styleSlider, which also installs the event filter that holds back
    // the wheel; a two-way slider gets neither the style nor the filter here.
    if (isTwoWay(row)) {
        slider = new CustomBidirectionSlider(5, 18, QColor(0x42, 0x57, 0xFF), content);
    } else {
        slider = new QSlider(Qt::Horizontal, content);
        styleSlider(slider);
    }
    // The range is set before any value: QSlider clamps later values to it, which loadProperties
    // relies on for stored numbers outside the range.
    slider->setRange(kPropertyRows[row].minimum, kPropertyRows[row].maximum);
    m_sliders[row] = slider;
    return buildSliderLine(row, slider, content);
}

QWidget *PropertySettingWidget::buildSliderLine(int row, QSlider *slider, QWidget *content)
{
    auto *box = new QWidget(content);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 0, 7, 0);
    column->setSpacing(0);
    const QString title = QCoreApplication::translate("PropertySettingWidget", kPropertyRows[row].title);
    column->addWidget(propertyCaption(title, 12, box));
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(18);
    slider->setParent(box);
    line->addWidget(slider);
    auto *edit = new QLineEdit(box);
    // The radius row has no pattern in the table and takes the one from ChannelSettingFields.
    styleValueEdit(edit, kPropertyRows[row].pattern ? QString::fromLatin1(kPropertyRows[row].pattern)
                                                    : ChannelSettingFields::radiusPattern());
    m_edits[row] = edit;
    line->addWidget(edit);
    column->addLayout(line);
    // Can be connected this early because setText does not emit editingFinished, so filling the
    // fields in loadProperties does not run these slots.
    connect(edit, &QLineEdit::editingFinished, this, editOverSlot(row));
    return box;
}

// Gives the slot that ends editing in a row. Both the editingFinished connection and the focus-out
// branch of eventFilter take it from here, so the two routes cannot disagree. The table follows
// the order of Row, and at() throws for a row outside it.
PropertySettingWidget::EditOverSlot PropertySettingWidget::editOverSlot(int row)
{
    static const std::array<EditOverSlot, RowCount> kSlots{
        &PropertySettingWidget::slotRadiusEditOver,   &PropertySettingWidget::slotAlphaEditOver,
        &PropertySettingWidget::slotZoomEditOver,     &PropertySettingWidget::slotSaturationEditOver,
        &PropertySettingWidget::slotContrastEditOver, &PropertySettingWidget::slotBrightnessEditOver};
    return kSlots.at(row);
}

QWidget *PropertySettingWidget::buildBackgroundSection(QWidget *content)
{
    m_pBackgroundSection = new QWidget(content);
    m_pBackgroundSection->setObjectName(QStringLiteral("backgroundSection"));
    m_pBackgroundLayout = new QVBoxLayout(m_pBackgroundSection);
    m_pBackgroundLayout->setContentsMargins(13, 0, 7, 0);
    m_pBackgroundLayout->setSpacing(10);
    m_pBackgroundLayout->addWidget(propertyCaption(tr("Virtual Background"), 14, m_pBackgroundSection));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(5);
    m_pBackgroundLayout->addLayout(grid);
    const QString language = SettingsDataManager::Instance()->getLanguage();
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    // The returned list is read by the tile constants, so it must hold the fixed tiles at those
    // positions. None, blur and transparent select a background; the upload tile opens the file
    // choice instead.
    const QList<CustomImageNodeWidget *> fixed = m_backgrounds.buildFixed(m_pBackgroundSection, grid, chinese);
    connect(fixed.at(PropertyBackgroundTiles::kNoneTile), &CustomImageNodeWidget::signalItemClicked, this,
            [this] { slotSelectedBackImage(PropertyBackgroundTiles::kNoneTile); });
    connect(fixed.at(PropertyBackgroundTiles::kUploadTile), &CustomImageNodeWidget::signalItemClicked, this,
            &PropertySettingWidget::slotUploadUserBackImage);
    connect(fixed.at(PropertyBackgroundTiles::kBlurTile), &CustomImageNodeWidget::signalItemClicked, this,
            [this] { slotSelectedBackImage(PropertyBackgroundTiles::kBlurTile); });
    connect(fixed.at(PropertyBackgroundTiles::kTransparentTile), &CustomImageNodeWidget::signalItemClicked, this,
            [this] { slotSelectedBackImage(PropertyBackgroundTiles::kTransparentTile); });
    // Holds the section's height until the pictures come.
    m_pBackgroundLayout->addSpacerItem(new QSpacerItem(20, 72, QSizePolicy::Fixed, QSizePolicy::Fixed));
    return m_pBackgroundSection;
}

void PropertySettingWidget::styleSlider(QSlider *slider)
{
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:6px; border:none; border-radius:3px; background:#EBEBEB;}"
        " QSlider::handle:horizontal{width:24px; height:24px; margin:-9px -4px;"
        " border-image:url(:/resources/channels/slider_handle.png);}"
        " QSlider::sub-page:horizontal{height:6px; border-radius:3px; background:#4257FF;}"
        " QSlider::sub-page:horizontal:disabled{background:#B8B9C4;}"));
    // Brings the wheel events of the slider to eventFilter.
    slider->installEventFilter(this);
}

void PropertySettingWidget::styleValueEdit(QLineEdit *edit, const QString &pattern)
{
    edit->setFixedSize(38, 22);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setStyleSheet(QStringLiteral("QLineEdit{padding:0px 4px; border:none; border-radius:4px; background:#EBEBEB;"
                                       " color:#454A6C; font-size:12px;} QLineEdit:disabled{color:#B9BAC4;}"));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // Brings the focus loss of the field to eventFilter, which ends the editing even where
    // editingFinished is not emitted.
    edit->installEventFilter(this);
}

// Before any value connection: nothing is announced or stored.
void PropertySettingWidget::loadProperties()
{
    ChannelInfo channel;
    // For an unknown channel the defaults of ChannelInfo fill the widgets, and the content is
    // disabled below so that nothing can be changed for it.
    m_bKnownChannel = channelStore()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel);
    if (!m_bKnownChannel)
        qInfo() << "AAAAA--PropertySettingWidget: no channel" << m_iSceneIndex << m_iChannelIndex
                << "in the older store; defaults shown";
    m_pContent->setEnabled(m_bKnownChannel);
    const PropertySettings &look = channel.propertySettings;
    m_pOperationBar->setMirrorChecked(look.isMirror);
    const std::array<QString, RowCount> stored{look.radius,   look.alpha,    look.zoom,
                                               look.saturation, look.contrast, look.brightness};
    for (int row = 0; row < RowCount; ++row) {
        // The text is read back from the slider, so both agree after clamping: a stored radius of
        // "400" shows as 360 in both. Text that is not a number becomes 0.
        m_sliders[row]->setValue(stored.at(row).toInt());
        m_edits[row]->setText(QString::number(m_sliders[row]->value()));
    }
    m_pCircleSwitch->setChecked(look.isCircle);
    // Called directly because slotCircleStateChanged, which does this later, is not connected yet.
    setRadiusControlsDisabled(look.isCircle);
    m_pClipSwitch->setChecked(look.isClip);
    // Just the fixed tiles exist at this point. A stored picture path is usually not found yet, so
    // no tile is marked until selectCurrentBackground runs after the pictures are loaded.
    const int tile = storedBackgroundTile();
    if (tile >= 0)
        selectBackgroundTile(tile);
}

void PropertySettingWidget::slotDelayedLoading()
{
    // A second pass would connect the value signals twice, so that each change is sent and stored
    // twice, and would take one more item out of the section's layout.
    if (m_bLoaded)
        return;
    // The order matters: the stored picture can be found only once its tile exists, and the value
    // signals are connected last.
    loadBackgroundTiles();
    selectCurrentBackground();
    connectValueSignals();
    m_bLoaded = true;
}

void PropertySettingWidget::loadBackgroundTiles()
{
    // Takes the last item, which is the spacer buildBackgroundSection adds at its end; a widget
    // added after the spacer would be deleted in its place. takeAt gives up ownership, hence the
    // delete. For a spacer, widget() is null and deleting it does nothing.
    if (QLayoutItem *gap = m_pBackgroundLayout->takeAt(m_pBackgroundLayout->count() - 1)) {
        delete gap->widget();
        delete gap;
    }
    connectPictureTiles(m_backgrounds.loadPictures(m_pBackgroundSection));
}

void PropertySettingWidget::selectCurrentBackground()
{
    // A stored picture without a tile gives a negative index, which qMax turns into the tile for
    // no background. The stored path itself is left unchanged.
    selectBackgroundTile(qMax(storedBackgroundTile(), PropertyBackgroundTiles::kNoneTile));
}

int PropertySettingWidget::storedBackgroundTile() const
{
    ChannelInfo channel;
    channelStore()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel);
    const QString &picture = channel.propertySettings.backgroundPic;
    // The words "blur" and "transparent" stand in the store where a path would be;
    // slotSelectedBackImage writes them, and both places must use the same spelling.
    if (picture == QLatin1String("blur"))
        return PropertyBackgroundTiles::kBlurTile;
    if (picture == QLatin1String("transparent"))
        return PropertyBackgroundTiles::kTransparentTile;
    if (picture.isEmpty())
        return PropertyBackgroundTiles::kNoneTile;
    return findBackgroundTile(picture);
}

void PropertySettingWidget::connectValueSignals()
{
    static const std::array<void (PropertySettingWidget::*)(int), RowCount> kChanged{
        &PropertySettingWidget::slotRadiusChanged,     &PropertySettingWidget::slotAlphaChanged,
        &PropertySettingWidget::slotZoomChanged,       &PropertySettingWidget::slotSaturationChanged,
        &PropertySettingWidget::slotContrastChanged,   &PropertySettingWidget::slotBrightnessChanged};
    for (int row = 0; row < RowCount; ++row) {
        // valueChanged also fires for values set by code, not just for drags. That is what carries
        // typed values on to the hub and the store, and why loadProperties has to run before this.
        connect(m_sliders[row], &QSlider::valueChanged, this, kChanged.at(row));
        // sliderMoved comes while the handle is dragged, so a typed 3 stays 3 and is not snapped
        // to 0.
        if (isTwoWay(row))
            connect(m_sliders[row], &QSlider::sliderMoved, this, &PropertySettingWidget::slotSliderMoved);
    }
    connect(m_pCircleSwitch, &QCheckBox::stateChanged, this, &PropertySettingWidget::slotCircleStateChanged);
    connect(m_pClipSwitch, &QCheckBox::stateChanged, this, &PropertySettingWidget::slotClipStateChanged);
}

void PropertySettingWidget::connectPictureTiles(const QList<CustomImageNodeWidget *> &tiles)
{
    // Used for the loaded pictures as well as each uploaded one. A tile must pass here once only,
    // or one click would be handled twice.
    for (CustomImageNodeWidget *tile : tiles) {
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &PropertySettingWidget::slotSelectedBackImage);
        connect(tile, &CustomImageNodeWidget::signalShowMore, this, &PropertySettingWidget::slotShowMore);
        connect(tile, &CustomImageNodeWidget::signalDeleteItem, this, &PropertySettingWidget::slotDeleteUserBkg);
    }
}

int PropertySettingWidget::findBackgroundTile(const QString &path) const
{
    // An empty path names no picture; callers that read it as "no background" handle that before
    // asking.
    if (path.isEmpty())
        return -1;
    return m_backgrounds.grid().find(path);
}

void PropertySettingWidget::selectBackgroundTile(int index)
{
    const CameraSetTileGrid &tiles = m_backgrounds.grid();
    // The old tile is looked up by path because its index may have changed since it was chosen. If
    // its picture has been deleted, the lookup is negative and there is nothing to unmark.
    const int previous = m_strSelectedPicture.isEmpty() ? int(PropertyBackgroundTiles::kNoneTile)
                                                        : findBackgroundTile(m_strSelectedPicture);
    if (previous >= 0)
        tiles.setSelected(previous, false);
    index = qBound(0, index, tiles.count() - 1);
    tiles.setSelected(index, true);
    // Later lookups and the general branch of slotSelectedBackImage depend on this path, so it is
    // set together with the mark.
    m_strSelectedPicture = tiles.at(index)->imagePath();
}

void PropertySettingWidget::setRadiusControlsDisabled(bool disabled)
{
    m_sliders[Radius]->setDisabled(disabled);
    m_edits[Radius]->setDisabled(disabled);
}

bool PropertySettingWidget::isTwoWayTextRejected(const QString &text)
{
    // Compiled once and kept. A lone "-" or an empty text is rejected, while "-7", "0" and "50"
    // pass.
    static const QRegularExpression commit(QString::fromLatin1(kTwoWayCommitPattern));
    return !commit.match(text).hasMatch();
}

// ---- Changes: the hub first, then the store ----

void PropertySettingWidget::slotClickAntiClock()
{
    // The panel keeps no angle of its own, so hub and store each get the signed step of a quarter
    // turn.
    emit BridgeConnector::getInstance()->signalRotate(m_iSceneIndex, m_iChannelIndex, -90);
    channelStore()->rotateChannel(m_iSceneIndex, m_iChannelIndex, -90);
}

void PropertySettingWidget::slotClickClockWise()
{
    emit BridgeConnector::getInstance()->signalRotate(m_iSceneIndex, m_iChannelIndex, 90);
    channelStore()->rotateChannel(m_iSceneIndex, m_iChannelIndex, 90);
}

void PropertySettingWidget::slotMirror(bool bMirror)
{
    emit BridgeConnector::getInstance()->signalMirror(m_iSceneIndex, m_iChannelIndex, bMirror);
    channelStore()->setChannelMirror(m_iSceneIndex, m_iChannelIndex, bMirror);
}

void PropertySettingWidget::slotAlphaChanged(int value)
{
    // Typed values come through here as well as drags, so the field ends up with the slider's
    // number. setText does not emit editingFinished, so the text does not run back into the
    // slider. The zoom, saturation, contrast and brightness slots work the same way.
    m_edits[Transparency]->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalAlphaChanged(m_iSceneIndex, m_iChannelIndex, value);
    channelStore()->setChannelAlpha(m_iSceneIndex, m_iChannelIndex, value);
}

void PropertySettingWidget::slotZoomChanged(int value)
{
    m_edits[Zoom]->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalZoomChanged(m_iSceneIndex, m_iChannelIndex, value);
    channelStore()->setChannelZoom(m_iSceneIndex, m_iChannelIndex, value);
}

void PropertySettingWidget::slotSaturationChanged(int value)
{
    m_edits[Saturation]->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalSaturationChanged(m_iSceneIndex, m_iChannelIndex, value);
    channelStore()->setChannelSaturation(m_iSceneIndex, m_iChannelIndex, value);
}

void PropertySettingWidget::slotContrastChanged(int value)
{
    qInfo() << "contrast slider value is " << value;
    m_edits[Contrast]->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalContrastChanged(m_iSceneIndex, m_iChannelIndex, value);
    channelStore()->setChannelContrast(m_iSceneIndex, m_iChannelIndex, value);
}

void PropertySettingWidget::slotBrightnessChanged(int value)
{
    m_edits[Brightness]->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalBrightnessChanged(m_iSceneIndex, m_iChannelIndex, value);
    channelStore()->setChannelBrightness(m_iSceneIndex, m_iChannelIndex, value);
}

// The radius is stored first and announced with the shape it belongs to.
void PropertySettingWidget::slotRadiusChanged(int value)
{
    m_edits[Radius]->setText(QString::number(value));
    channelStore()->setChannelRadius(m_iSceneIndex, m_iChannelIndex, value);
    announceRadius();
}

void PropertySettingWidget::announceRadius()
{
    // Reads all three values from the widgets, so a change of any one is sent with the current
    // state of the other two. With the circle on and the slider at 40, the receiver gets both true
    // and 40. As callers store first, a directly connected receiver finds the new value in the
    // store.
    emit BridgeConnector::getInstance()->signalChannelRadiusChanged(
        m_iSceneIndex, m_iChannelIndex, m_pCircleSwitch->isChecked(), m_pClipSwitch->isChecked(),
        m_sliders[Radius]->value());
}

void PropertySettingWidget::slotCircleStateChanged(int state)
{
    const bool on = state == Qt::Checked;
    // Disabling leaves the slider's value alone, so switching the circle off announces the radius
    // that was set before.
    setRadiusControlsDisabled(on);
    channelStore()->setChannelCircle(m_iSceneIndex, m_iChannelIndex, on);
    announceRadius();
}

void PropertySettingWidget::slotClipStateChanged(int state)
{
    channelStore()->setChannelClip(m_iSceneIndex, m_iChannelIndex, state == Qt::Checked);
    announceRadius();
}

// A drag on a two-way slider near its middle lands on 0.
void PropertySettingWidget::slotSliderMoved(int value)
{
    // sender() names the slider that sent the signal, so one slot serves the three two-way rows. A
    // drag to 4 or -5 becomes 0, while 6 stays.
    auto *slider = qobject_cast<CustomBidirectionSlider *>(sender());
    if (slider && value >= -kTwoWaySnapDistance && value <= kTwoWaySnapDistance)
        slider->setValue(0);
}

// ---- Typed values ----

// Taking the focus away runs the slot once more from the focus loss; the
// second run finds the value taken over already.
void PropertySettingWidget::takeOverOneWay(Row row)
{
    // In the nested run the panel already has the focus, so this call does nothing there and the
    // recursion ends.
    setFocus();
    // Read after the focus has moved, so it is the text the nested run left. An empty field with
    // the slider at 30 gets "30" back. A typed "45" sets the slider, and repeating it emits
    // nothing because the value is unchanged.
    const QString text = m_edits[row]->text();
    if (text.isEmpty())
        m_edits[row]->setText(QString::number(m_sliders[row]->value()));
    else
        m_sliders[row]->setValue(text.toInt());
}

void PropertySettingWidget::takeOverTwoWay(Row row)
{
    setFocus();
    const QString text = m_edits[row]->text();
    // With the slider at 12, a leftover "-" is replaced by "12", while "-7" moves the slider to
    // -7. The check is needed because toInt would turn a lone "-" into 0 and so change the
    // property.
    if (!text.isEmpty() && !isTwoWayTextRejected(text))
        m_sliders[row]->setValue(text.toInt());
    else
        m_edits[row]->setText(QString::number(m_sliders[row]->value()));
}

void PropertySettingWidget::slotRadiusEditOver()
{
    // editingFinished carries no argument, so each row has a slot of its own that names the row.
    takeOverOneWay(Radius);
}

void PropertySettingWidget::slotAlphaEditOver()
{
    takeOverOneWay(Transparency);
}

void PropertySettingWidget::slotZoomEditOver()
{
    takeOverOneWay(Zoom);
}

void PropertySettingWidget::slotSaturationEditOver()
{
    qInfo() << "saturation value is " << m_edits[Saturation]->text();
    takeOverTwoWay(Saturation);
}

void PropertySettingWidget::slotContrastEditOver()
{
    qInfo() << "contrast value is " << m_edits[Contrast]->text();
    takeOverTwoWay(Contrast);
}

void PropertySettingWidget::slotBrightnessEditOver()
{
    takeOverTwoWay(Brightness);
}

bool PropertySettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // QLineEdit does not emit editingFinished on focus loss while its validator finds the text
        // incomplete, as with an empty field or a lone "-". Running the row's slot from here
        // restores the slider's number in that case.
        for (int row = 0; row < RowCount; ++row) {
            if (watched != m_edits[row])
                continue;
            if (row == Contrast)
                qInfo() << "contrast focus out";
            (this->*editOverSlot(row))();
        }
        break;
    case QEvent::Wheel:
        if (watched == m_sliders[Radius] || watched == m_sliders[Transparency] || watched == m_sliders[Zoom]) {
            // Returning true keeps the wheel from the slider, and ignore() lets Qt pass the event
            // on to the parent. Turning the wheel over a one-way slider therefore scrolls the
            // panel instead of changing a value.
            event->ignore();
            return true;
        }
        break;
    case QEvent::Enter:
        if (watched == m_pScrollArea)
            m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        break;
    case QEvent::Leave:
        if (watched == m_pScrollArea)
            m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        break;
    default:
        break;
    }
    // The field still receives its own focus loss after the filter. If it then emits
    // editingFinished, the slot runs again and finds the value already set.
    return QWidget::eventFilter(watched, event);
}

// ---- Backgrounds ----

// Choosing the background already chosen sends nothing: its tile does not
// report the click.
void PropertySettingWidget::slotSelectedBackImage(int index)
{
    // Comes first because it sets m_strSelectedPicture, which the last branch sends and stores.
    // Choosing no background also goes through that branch, with the image path of its tile.
    selectBackgroundTile(index);
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (index == PropertyBackgroundTiles::kBlurTile) {
        // Blur and transparency have signals of their own and no path; the store gets a fixed word
        // that storedBackgroundTile turns back into the tile.
        emit hub->signalBlurBackground(m_iSceneIndex, m_iChannelIndex);
        channelStore()->setChannelBackgroundPic(m_iSceneIndex, m_iChannelIndex, QStringLiteral("blur"));
    } else if (index == PropertyBackgroundTiles::kTransparentTile) {
        emit hub->signalTransparentBackground(m_iSceneIndex, m_iChannelIndex);
        channelStore()->setChannelBackgroundPic(m_iSceneIndex, m_iChannelIndex, QStringLiteral("transparent"));
    } else {
        emit hub->signalVirtualBackImageChanged(m_iSceneIndex, m_iChannelIndex, m_strSelectedPicture);
        channelStore()->setChannelBackgroundPic(m_iSceneIndex, m_iChannelIndex, m_strSelectedPicture);
    }
}

void PropertySettingWidget::slotShowMore(int index)
{
    const CameraSetTileGrid &tiles = m_backgrounds.grid();
    // Checked before the index is used to fetch the tile below.
    if (index < 0 || index >= tiles.count())
        return;
    // Built at the first request and reused, with the connection made in the same block so that
    // one choice does not delete twice.
    if (!m_pMoreWindow) {
        m_pMoreWindow = new MoreOperationWindow(this);
        m_pMoreWindow->addOperation(SingleOperationWidget::ScriptDelete, 0, -1);
        connect(m_pMoreWindow, &MoreOperationWindow::signalOperation, this, &PropertySettingWidget::slotDeleteItem);
    }
    // Set at every showing, since one window serves all the picture tiles.
    m_pMoreWindow->setItemIndex(index);
    CustomImageNodeWidget *tile = tiles.at(index);
    // Global coordinates of the tile's top right corner: a tile 80 wide at (500, 300) on the
    // screen puts the window at (580, 300).
    m_pMoreWindow->move(tile->mapToGlobal(QPoint(tile->width(), 0)));
    m_pMoreWindow->show();
}

// New pictures come first, in reverse order of the selection; the list is
// written after every run that got files.
void PropertySettingWidget::slotUploadUserBackImage()
{
    qInfo() << "slot upload user back image";
    // Paired with an emit of false on both ways out, so a receiver is told when the file choice
    // and the copying are over; a new early return needs it too.
    emit signalFocusOnFileDialog(true);
    // A chooser set from outside takes the place of the usual file dialog.
    const QStringList files = m_filesChooser ? m_filesChooser(this) : CameraSetTilePages::chooseUserPictures(this);
    if (files.isEmpty()) {
        qInfo() << "no selete files, upload over";
        emit signalFocusOnFileDialog(false);
        return;
    }
    CameraSetTileGrid &tiles = m_backgrounds.grid();
    if (tiles.layout()->count() > PropertyBackgroundTiles::kFirstPictureTile) {
        qInfo() << "remove non-operation nodes";
        // Takes the picture tiles out of the grid but leaves the fixed ones in place; placeFrom
        // lays the pictures out again below, together with the new ones.
        tiles.takeFromGridFrom(PropertyBackgroundTiles::kFirstPictureTile);
        qInfo() << "current node is " << tiles.layout()->count();
    }
    const QStringList copies =
        m_backgrounds.store().copyInSelection(files, [this](const QString &notice) { showNotice(notice); });
    // Tiles are made from the returned copies and not from the chosen files. None of them is
    // selected: the chosen background is kept as a path, so it stays right when the tiles move.
    for (const QString &copy : copies)
        connectPictureTiles({m_backgrounds.addUploaded(m_pBackgroundSection, copy)});
    m_backgrounds.placeFrom(PropertyBackgroundTiles::kFirstPictureTile);
    // Saved after the new tiles are added and placed.
    m_backgrounds.store().saveUserBackgrounds();
    m_backgrounds.updateUploadTile();
    emit signalFocusOnFileDialog(false);
    qInfo() << "current node count is " << tiles.layout()->count() << "upload back image over";
}

void PropertySettingWidget::showNotice(const QString &notice)
{
    // A hook set from outside replaces the store's own notice.
    if (m_noticeHook)
        m_noticeHook(this, notice);
    else
        CameraSetBackgroundStore::showNotice(this, notice);
}

void PropertySettingWidget::slotDeleteUserBkg(int index)
{
    removeBackgroundTile(index);
}

void PropertySettingWidget::slotDeleteItem(int operateType, int index)
{
    // The window offers no operation but deletion, so the type need not be looked at.
    Q_UNUSED(operateType)
    if (m_pMoreWindow)
        m_pMoreWindow->close();
    removeBackgroundTile(index);
}

// The copy goes with its tile when it lies in the user's folder; deleting
// the chosen picture switches the channel to no background.
void PropertySettingWidget::removeBackgroundTile(int index)
{
    // Held to the end of the method, including the signal and the store call of
    // slotSelectedBackImage when the chosen picture is removed.
    QMutexLocker lock(&m_tileMutex);
    // If no tile was removed, the selection, the saved list and the upload tile stay as they are.
    if (!m_backgrounds.removeUserTile(index))
        return;
    // Asks by path whether the chosen picture still has a tile. Deleting another picture may shift
    // the chosen one to a new index, but its path is still found and the channel keeps its
    // background.
    if (!m_strSelectedPicture.isEmpty() && findBackgroundTile(m_strSelectedPicture) < 0) {
        // Cleared first, so that selectBackgroundTile does not search for the path of the removed
        // tile.
        m_strSelectedPicture.clear();
        slotSelectedBackImage(PropertyBackgroundTiles::kNoneTile);
    }
    // Written after the removal, so the saved list no longer names the deleted picture.
    m_backgrounds.store().saveUserBackgrounds();
    m_backgrounds.updateUploadTile();
}
