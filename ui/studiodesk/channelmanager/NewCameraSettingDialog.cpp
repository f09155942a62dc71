/*
 * Builds the settings dialog of one camera source and applies what the user changes without a
 * confirming step: a change is signalled through BridgeConnector, saved in EpisodeInfoManager and
 * reported to usage tracking. The constructor builds the controls first and then loads the stored
 * values with m_bLoading set, which the change handlers test so that loading is not taken for user
 * input. Slider rows share one path, from a slot named for the row through sliderChanged() to the
 * slider table, or through a short timer for the three green-screen rows. Tiles for backgrounds
 * and stickers keep marking apart from applying, because a stored choice may have to be marked
 * again once "More" has loaded its tile.
 */
#include "NewCameraSettingDialog.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/StudioWidgetLook.h"
#include "studiodesk/UserCacheManager.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kCameraDialogBackground[] = ":/surface/resources/surface/common/operation_bg.png";
// Also supplies the "noloopplayback" picture that the no-mirror button uses, so this folder serves
// more than the sliders.
const char kSliderSkinFolder[] = ":/surface/resources/surface/avsetting";
const char kCameraSkinFolder[] = ":/surface/resources/surface/camerasetting";
const QSize kDialogSize(316, 540);
// Height in pixels of the strip at the top by which the dialog can be dragged; resizeEvent() spans
// it over the full width.
const int kCameraDialogDragBand = 40;
const int kEffectSliderWidth = 206;
// How long a small green-screen move must rest before slotSliderTimeout() commits it.
const int kRestMs = 100;
// Largest distance from the committed value that still waits. With 40 committed, 30 to 50 wait,
// while 29 and 51 are applied at once.
const int kThrottleStep = 10;
// Half-width of the catch zone around 0 on the Saturation and Contrast sliders: -5 to 5 become 0,
// 6 stays 6.
const int kSnapToZero = 5;
// Number of places in the sticker grid before "More" is used. The "no sticker" tile takes one of
// them, so at most five stickers are shown at first.
const int kFirstStickerView = 6;

using SliderKind = CameraSliderKind;
using TrackItem = CameraSettingTrackItem;

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#1F1F22; font-size:16px;}"));
    return label;
}

QWidget *moreLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedSize(100, 1);
    line->setStyleSheet(QStringLiteral("background:#EDEDEE;"));
    return line;
}

} // namespace

// The order of the steps matters. The language flag and the background store must be ready before
// buildContent(), which picks the slider rows and builds tiles from them, and loadCurrentValues()
// needs the finished controls. The dialog deletes itself when closed, so a caller must not keep a
// plain pointer to it past that.
NewCameraSettingDialog::NewCameraSettingDialog(QString sceneId, QString channelId, QString sourceId,
                                               bool greenScreenShown, QWidget *parent)
    : BaseMoveDialogWithBackImage(QString::fromLatin1(kCameraDialogBackground), 16, 16, 16, 16, true, true, parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_strSourceId(std::move(sourceId))
    , m_bGreenScreenShown(greenScreenShown)
    , m_strAppDir(QCoreApplication::applicationDirPath())
{
    setFixedSize(kDialogSize);
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets a click on the dialog itself take the keyboard focus. A value box being edited then
    // loses it, which makes eventFilter() commit the typed text.
    setFocusPolicy(Qt::ClickFocus);
    m_bIsChinese = StudioWidgetLook::isChineseInterface();
    m_backgrounds.prepare(UserCacheManager::instance()->currentUserCacheDir(), m_strAppDir);
    m_pSliderTimer = new QTimer(this);
    m_pSliderTimer->setTimerType(Qt::PreciseTimer);
    // The timer repeats unless stopped, since it is not set to single shot; slotSliderTimeout()
    // therefore stops it itself.
    m_pSliderTimer->setInterval(kRestMs);
    connect(m_pSliderTimer, &QTimer::timeout, this, &NewCameraSettingDialog::slotSliderTimeout);
    buildContent();
    loadCurrentValues();
    // The dialog filters its own events, which is how eventFilter() gets to see its
    // WindowDeactivate.
    installEventFilter(this);
    connect(this, &BaseMoveDialog::sig_windowMovefinished, this,
            [this] { trackCameraSetting(int(TrackItem::PanelMove), true); });
}

NewCameraSettingDialog::~NewCameraSettingDialog() = default;

// Creates the sections from top to bottom inside one scroll area. Default states are set before
// the click handlers are connected at the end, and the buttons react to clicked, which
// setChecked() does not emit, so neither building nor loading runs onPairClicked().
void NewCameraSettingDialog::buildContent()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 12, 16);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("cameraSettingScroll"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown only while the pointer is over the area.
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{background:#FFFFFF; border:none;}"
        " QScrollBar:vertical{width:6px; background:#FFFFFF; margin:0px; border:none;}"
        " QScrollBar::handle:vertical{background:#797979; border-radius:3px; min-height:31px;}"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none;}"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:#FFFFFF;}"));
    // Needed for the Enter and Leave events with which eventFilter() switches the scroll bar on
    // and off.
    m_pScrollArea->installEventFilter(this);
    layout->addWidget(m_pScrollArea);

    auto *content = new QWidget(m_pScrollArea);
    content->setObjectName(QStringLiteral("cameraSettingContent"));
    content->setStyleSheet(QStringLiteral("QWidget#cameraSettingContent{background:#FFFFFF;}"));
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(12, 12, 12, 22);
    sections->setSpacing(24);

    QWidget *shape = newSection(content, tr("Shape"));
    m_pRectBtn = StudioWidgetLook::makePictureButton(QString::fromLatin1(kCameraSkinFolder), QStringLiteral("rect"), shape);
    m_pCircleBtn = StudioWidgetLook::makePictureButton(QString::fromLatin1(kCameraSkinFolder), QStringLiteral("circle"), shape);
    m_pRectBtn->setChecked(true);
    shape->layout()->addWidget(initPairWid(shape, m_pRectBtn, m_pCircleBtn));
    sections->addWidget(shape);

    // Kept as a member because later tiles get it as their parent and the "More" row is taken out
    // of its layout.
    m_pBackgroundWid = new QWidget(content);
    initBackgroundSetWid(m_pBackgroundWid);
    sections->addWidget(m_pBackgroundWid);

    QWidget *touchUp = newSection(content, tr("Touch Up"));
    // A Chinese interface gets three separate sliders and any other a single Beauty slider. So
    // m_sliders holds either Beauty or the other three kinds, never both, and code that looks up
    // one of these four must expect a null pointer.
    const QList<SliderKind> beauty =
        m_bIsChinese ? QList<SliderKind>{SliderKind::Smooth, SliderKind::Whitening, SliderKind::FaceSlimming} : QList<SliderKind>{SliderKind::Beauty};
    for (SliderKind kind : beauty) {
        auto *row = new QWidget(touchUp);
        initSliderItemWid(row, kind);
        touchUp->layout()->addWidget(row);
    }
    sections->addWidget(touchUp);

    QWidget *mirror = newSection(content, tr("Mirror"));
    m_pNoMirrorBtn = StudioWidgetLook::makePictureButton(QString::fromLatin1(kSliderSkinFolder), QStringLiteral("noloopplayback"), mirror);
    m_pMirrorBtn = StudioWidgetLook::makePictureButton(QString::fromLatin1(kCameraSkinFolder), QStringLiteral("mirror"), mirror);
    m_pNoMirrorBtn->setChecked(true);
    mirror->layout()->addWidget(initPairWid(mirror, m_pNoMirrorBtn, m_pMirrorBtn));
    sections->addWidget(mirror);

    m_pStickerWid = new QWidget(content);
    initStickerSetWid(m_pStickerWid);
    sections->addWidget(m_pStickerWid);

    QWidget *advanced = newSection(content, tr("Advanced"));
    for (SliderKind kind : {SliderKind::Saturation, SliderKind::Contrast, SliderKind::Transparency, SliderKind::Zoom, SliderKind::Brightness}) {
        auto *row = new QWidget(advanced);
        initSliderItemWid(row, kind);
        advanced->layout()->addWidget(row);
    }
    sections->addWidget(advanced);
    // Set only now that the content has its layout and rows: QScrollArea requires the widget's
    // layout to be in place before setWidget().
    m_pScrollArea->setWidget(content);

    // The first flag is the value to apply (circle, or mirrored below), the second tells the shape
    // pair from the mirror pair.
    connect(m_pRectBtn, &QPushButton::clicked, this, [this] { onPairClicked(m_pRectBtn, m_pCircleBtn, false, true); });
    connect(m_pCircleBtn, &QPushButton::clicked, this, [this] { onPairClicked(m_pCircleBtn, m_pRectBtn, true, true); });
    connect(m_pNoMirrorBtn, &QPushButton::clicked, this,
            [this] { onPairClicked(m_pNoMirrorBtn, m_pMirrorBtn, false, false); });
    connect(m_pMirrorBtn, &QPushButton::clicked, this,
            [this] { onPairClicked(m_pMirrorBtn, m_pNoMirrorBtn, true, false); });
}

// Callers add their rows through section->layout(), so the layout has to be installed here, with
// the title as its first item.
QWidget *NewCameraSettingDialog::newSection(QWidget *content, const QString &title)
{
    auto *section = new QWidget(content);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(titleLabel(title, section));
    return section;
}

// Puts two buttons side by side that exclude each other. The exclusion itself is done by
// onPairClicked(); no button group is involved.
QWidget *NewCameraSettingDialog::initPairWid(QWidget *section, QPushButton *first, QPushButton *second)
{
    auto *pair = new QWidget(section);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    first->setParent(pair);
    second->setParent(pair);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return pair;
}

// Builds caption, slider and value box for one kind, taking range, caption and accepted text from
// the slider table, and enters both controls in the maps by which the other methods find them.
// Without a row widget or a table entry nothing is built and the maps stay without that kind.
void NewCameraSettingDialog::initSliderItemWid(QWidget *row, CameraSliderKind kind)
{
    const CameraSliderRow *info = CameraDialogSliderTable::row(kind);
    if (!row || !info)
        return;
    row->setObjectName(QStringLiteral("sliderRow%1").arg(int(kind)));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *caption = new QLabel(tr(info->caption), row);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#78797B; font-size:14px;}"));
    // The Beauty row is the only one in its section, directly under the "Touch Up" title, and
    // shows no caption of its own.
    caption->setVisible(kind != SliderKind::Beauty);
    layout->addWidget(caption);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(18);
    // These two kinds get the two extra slider flags and, at the end of the method, the snap to
    // zero.
    const bool centred = kind == SliderKind::Saturation || kind == SliderKind::Contrast;
    auto *slider = new HorizontalSlider(row, centred, centred, 3, QSize(4, 4));
    slider->setSkinPath(QString::fromLatin1(kSliderSkinFolder));
    slider->setFixedWidth(kEffectSliderWidth);
    slider->setRange(info->minimum, info->maximum);
    // Starts at 0, or at the minimum where that is above 0: a minimum of -50 gives 0, a minimum of
    // 10 gives 10. The signals are connected further down, so this announces nothing.
    slider->setValue(qMax(info->minimum, 0));
    line->addWidget(slider);
    auto *box = new QLineEdit(row);
    box->setFixedSize(38, 20);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setStyleSheet(QStringLiteral("QLineEdit{color:#1F1F22; font-size:12px; background:#F5F5F5; padding:0px 5px;"
                                      " border-radius:2px; border:none;} QLineEdit:disabled{color:#B9BAC4;}"));
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(info->accepted)), this));
    // Lets eventFilter() see the box lose focus. QLineEdit emits editingFinished only for text its
    // validator accepts, so an emptied or half-typed box could otherwise keep its text.
    box->installEventFilter(this);
    line->addWidget(box);
    layout->addLayout(line);
    m_sliders.insert(kind, slider);
    m_valueBoxes.insert(kind, box);

    using D = NewCameraSettingDialog;
    // Ties a slider kind to its pair of slots. A new kind needs an entry in this table as well as
    // in the slider table; without it the row appears but its slider and box do nothing.
    struct Slots
    {
        SliderKind kind;
        void (D::*changed)(int);
        void (D::*editOver)();
    };
    static const Slots kSlots[] = {
        {SliderKind::Beauty, &D::slotBeautyEnglishChanged, &D::slotBeautyEngEditOver},
        {SliderKind::Smooth, &D::slotGrindingChanged, &D::slotGrindingEditOver},
        {SliderKind::Whitening, &D::slotWhitenChanged, &D::slotWhitenEditOver},
        {SliderKind::FaceSlimming, &D::slotThinFaceChanged, &D::slotThinFaceEditOver},
        {SliderKind::Transparency, &D::slotAlphaSlideChanged, &D::slotAlphaEditOver},
        {SliderKind::Zoom, &D::slotZoomSlideChanged, &D::slotZoomEditOver},
        {SliderKind::Saturation, &D::slotSaturationSliderChanged, &D::slotSaturationEditOver},
        {SliderKind::Contrast, &D::slotContrastSlideChanged, &D::slotContrastEditOver},
        {SliderKind::Brightness, &D::slotBrightnessSlideChanged, &D::slotBrightnessEditOver},
        {SliderKind::Similarity, &D::slotSimilaritySlideChanged, &D::slotSimilarityEditOver},
        {SliderKind::Smoothness, &D::slotSmoothnessSlideChanged, &D::slotSmoothnessEditOver},
        {SliderKind::ColorReduce, &D::slotColorReduceSlideChanged, &D::slotColorReduceEditOver},
    };
    for (const Slots &wired : kSlots) {
        if (wired.kind != kind)
            continue;
        connect(slider, &HorizontalSlider::valueChanged, this, wired.changed);
        connect(box, &QLineEdit::editingFinished, this, wired.editOver);
    }
    // The snap listens to sliderMoved, not to valueChanged, so values set by loading or typing are
    // not pulled to 0: a typed 3 stays 3.
    if (centred)
        connect(slider, &HorizontalSlider::sliderMoved, this, &NewCameraSettingDialog::slotSliderMoved);
}

// Fills a row with the "More" button between two thin lines. The value 1 for which loads the
// remaining backgrounds, any other value the remaining stickers.
void NewCameraSettingDialog::initMoreWid(QWidget *row, int which)
{
    if (!row)
        return;
    row->setFixedSize(260, 20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(moreLine(row));
    auto *more = new CustomPictureBtn(QImage(QString::fromLatin1(kCameraSkinFolder) + QStringLiteral("/arrow.png")),
                                      tr("More"), 4, row);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setFixedSize(70, 20);
    QFont font = more->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    more->setFont(font, font, font, font);
    more->setFontColor(QColor(0x1F, 0x1F, 0x22), QColor(0x42, 0x57, 0xFF), QColor(0x42, 0x57, 0xFF),
                       QColor(0x1F, 0x1F, 0x22));
    more->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    layout->addWidget(more);
    layout->addWidget(moreLine(row));
    connect(more, &QPushButton::clicked, this, [this, row, which] {
        // Hidden before the loading starts, so the button cannot be clicked a second time.
        row->hide();
        if (which == 1)
            slotDelayedLoadingBKImage();
        else
            slotDelayedLaodingDynamic();
    });
}

// Fetches the current data of this dialog's source. The result is true only if the source is found
// and is a local camera; on false the contents of source must not be used, since it may have been
// filled with a source of another type.
bool NewCameraSettingDialog::readSource(SourceData &source) const
{
    return EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, m_strSourceId, source)
           && source.type == SourceType::LocalCamera;
}

// A source that is no camera, or none, keeps the controls as built.
void NewCameraSettingDialog::loadCurrentValues()
{
    // While this is set, the slider, checkbox and background handlers return before they signal,
    // save or track. No path between here and the reset below returns early, which would leave the
    // dialog deaf to the user.
    m_bLoading = true;
    SourceData source;
    if (readSource(source)) {
        const CameraSettings &look = source.camerasettings;
        m_pRectBtn->setChecked(!look.isCircle);
        m_pCircleBtn->setChecked(look.isCircle);
        m_pNoMirrorBtn->setChecked(!look.isMirror);
        m_pMirrorBtn->setChecked(look.isMirror);
        // All four stored values are listed, but only the kinds built for the interface language
        // have a slider; the null check in the loop skips the others.
        const QList<QPair<SliderKind, int>> beauty = {{SliderKind::Beauty, look.beauty},
                                                {SliderKind::Smooth, look.grinding},
                                                {SliderKind::Whitening, look.whiten},
                                                {SliderKind::FaceSlimming, look.thinface}};
        for (const auto &value : beauty) {
            if (HorizontalSlider *slider = m_sliders.value(value.first)) {
                slider->setValue(value.second);
                // The box is filled by hand because sliderChanged(), which normally writes it,
                // returns early while loading.
                m_valueBoxes.value(value.first)->setText(QString::number(value.second));
            }
        }
        // These five are stored as text. The slider gets the number, or 0 if the text is none, and
        // the box shows the stored text as it is. Their rows are built for both kinds of
        // interface, so no null check is needed.
        const QList<QPair<SliderKind, QString>> colour = {{SliderKind::Transparency, look.alpha},
                                                    {SliderKind::Zoom, look.zoom},
                                                    {SliderKind::Saturation, look.saturation},
                                                    {SliderKind::Contrast, look.contrast},
                                                    {SliderKind::Brightness, look.brightness}};
        for (const auto &value : colour) {
            m_sliders.value(value.first)->setValue(value.second.toInt());
            m_valueBoxes.value(value.first)->setText(value.second);
        }
        restoreStoredBackground(look.backgroundPic);
        // Silent, so that the stored sticker is only marked. One whose tile is not loaded yet is
        // marked by restoreStickerSelection() after "More".
        selectStickerNode(indexOfStickerNode(look.dynamicStickerSel), true);
        // Taken over by hand, since slotGreenScreenStateChanged() ignores the setChecked() below
        // while loading. For the same reason the visibility of the panel stays as the constructor
        // argument set it.
        m_bOpenGreenScreen = look.bOpenGreenScreen;
        m_pGreenScreenCheckbox->setChecked(look.bOpenGreenScreen);
        m_iSimilarity = look.similarity;
        m_iSmoothness = look.smoothness;
        m_iColorReduce = look.colorreduce;
        // The three members are set before the sliders because they are the committed values from
        // which greenScreenSliderChanged() later measures a move.
        for (const auto &value : {qMakePair(SliderKind::Similarity, m_iSimilarity), qMakePair(SliderKind::Smoothness, m_iSmoothness),
                                  qMakePair(SliderKind::ColorReduce, m_iColorReduce)}) {
            m_sliders.value(value.first)->setValue(value.second);
            m_valueBoxes.value(value.first)->setText(QString::number(value.second));
        }
    }
    m_bLoading = false;
}

// Handles a click on either button of a pair. The flag is the new circle state if shape is true
// and the new mirror state otherwise; the live picture is told first, then the value is saved and
// reported.
void NewCameraSettingDialog::onPairClicked(QPushButton *clicked, QPushButton *other, bool flag, bool shape)
{
    if (m_bLoading)
        return;
    // A checkable button has already toggled when clicked arrives, so being unchecked here means
    // the active choice was clicked again. It is checked once more and nothing is announced;
    // otherwise the pair could end up with no choice at all.
    if (!clicked->isChecked()) {
        clicked->setChecked(true);
        return;
    }
    other->setChecked(false);
    BridgeConnector *hub = BridgeConnector::getInstance();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (shape) {
        emit hub->signalCameraCircleByID(m_strSceneId, m_strChannelId, m_strSourceId, flag);
        store->setSourceCircle(m_strSceneId, m_strChannelId, m_strSourceId, flag);
        trackCameraSetting(int(TrackItem::Shape), false);
    } else {
        emit hub->signalMirrorByID(m_strSceneId, m_strChannelId, m_strSourceId, flag);
        store->setSourceMirror(m_strSceneId, m_strChannelId, m_strSourceId, flag);
        trackCameraSetting(int(TrackItem::Mirror), false);
    }
}

// Common end of the value slots. Green-screen kinds branch off to the delayed path; the others
// write the box, then signal, save and report every new value, also in the middle of a drag.
void NewCameraSettingDialog::sliderChanged(CameraSliderKind kind, int value)
{
    if (m_bLoading)
        return;
    if (CameraDialogSliderTable::isGreenScreen(kind)) {
        greenScreenSliderChanged(kind, value);
        return;
    }
    // Not null here: the slots that lead to this point are connected only for rows that
    // initSliderItemWid() built from a table entry.
    const CameraSliderRow *info = CameraDialogSliderTable::row(kind);
    m_valueBoxes.value(kind)->setText(QString::number(value));
    CameraDialogSliderTable::announce(kind, m_strSceneId, m_strChannelId, m_strSourceId, value);
    CameraDialogSliderTable::store(kind, m_strSceneId, m_strChannelId, m_strSourceId, value);
    trackCameraSetting(int(info->item), false);
}

// An emptied box gets the slider's value back; text that is no number
// (such as a lone "-") counts as 0. An unchanged value does nothing.
void NewCameraSettingDialog::editOver(CameraSliderKind kind)
{
    QLineEdit *box = m_valueBoxes.value(kind);
    HorizontalSlider *slider = m_sliders.value(kind);
    if (!box || !slider)
        return;
    if (box->text().isEmpty()) {
        box->setText(QString::number(slider->value()));
        return;
    }
    // Only moves the slider. If its value changes, valueChanged leads to sliderChanged(), which
    // applies it, so typing and dragging end in the same code.
    slider->setValue(box->text().toInt());
}

// Moves within ten of the committed value wait for 100 ms of rest, and a
// later one of any of the three rows replaces the waiting one; larger
// jumps commit at once.
void NewCameraSettingDialog::greenScreenSliderChanged(CameraSliderKind kind, int value)
{
    const CameraSliderRow *info = CameraDialogSliderTable::row(kind);
    m_valueBoxes.value(kind)->setText(QString::number(value));
    // Only one waiting move is remembered for all three rows, as a tracking item together with its
    // value.
    m_iPendingKind = int(info->item);
    m_iPendingValue = value;
    // The pointer is used without a test, so the table must give each green-screen kind one of the
    // three items known to committedGreenScreenValue().
    const int committed = *committedGreenScreenValue(m_iPendingKind);
    m_pSliderTimer->stop();
    // The distance is measured from the last committed value, not from the last slider position.
    // In a drag up from 40, 51 is committed at once; after that 52 to 61 wait and 62 is the next
    // to go through directly.
    if (value > committed + kThrottleStep || value < committed - kThrottleStep) {
        m_bSliderPending = false;
        updateGreenScreenParam(m_iPendingKind, value);
        return;
    }
    // Starting after the stop above begins a full new interval, so a steady stream of small moves
    // keeps putting the commit off until the slider rests.
    m_pSliderTimer->start();
    m_bSliderPending = true;
}

// Commits the waiting move after the rest period. The flag is cleared before the update, so one
// waiting move is applied at most once.
void NewCameraSettingDialog::slotSliderTimeout()
{
    if (!m_bSliderPending)
        return;
    m_bSliderPending = false;
    m_pSliderTimer->stop();
    updateGreenScreenParam(m_iPendingKind, m_iPendingValue);
}

// Maps a green-screen tracking item to the member holding its committed value, so that callers can
// both compare and overwrite it. Other items give a null pointer.
int *NewCameraSettingDialog::committedGreenScreenValue(int item)
{
    switch (TrackItem(item)) {
    case TrackItem::GreenSimilarity:
        return &m_iSimilarity;
    case TrackItem::GreenSmoothness:
        return &m_iSmoothness;
    case TrackItem::GreenKeyColor:
        return &m_iColorReduce;
    default:
        return nullptr;
    }
}

// Commits one green-screen value: it becomes the new reference for later moves, goes out in one
// signal together with the other two values, the on/off state and the background key, and is
// saved. An item that is not one of the three is ignored.
void NewCameraSettingDialog::updateGreenScreenParam(int item, int value)
{
    int *committed = committedGreenScreenValue(item);
    if (!committed)
        return;
    // A reference to the flag of the row concerned, so the line below writes to the member itself.
    bool &changed = item == int(TrackItem::GreenSimilarity)   ? m_bSimilarityChanged
                    : item == int(TrackItem::GreenSmoothness) ? m_bSmoothnessChanged
                                                         : m_bColorReduceChanged;
    // Must be worked out before the committed value is overwritten. Once true the flag stays true
    // for the life of the dialog, so going from 40 to 60 and back to 40 still counts as changed.
    changed = changed || value != *committed;
    *committed = value;
    emit BridgeConnector::getInstance()->signalCameraGreenScreenByID(m_strSceneId, m_strChannelId, m_strSourceId,
                                                                    m_bOpenGreenScreen, m_strGreenScreenPath,
                                                                    m_iSimilarity, m_iSmoothness, m_iColorReduce);
    const SliderKind kind = item == int(TrackItem::GreenSimilarity)   ? SliderKind::Similarity
                      : item == int(TrackItem::GreenSmoothness) ? SliderKind::Smoothness
                                                           : SliderKind::ColorReduce;
    CameraDialogSliderTable::store(kind, m_strSceneId, m_strChannelId, m_strSourceId, value);
    if (changed)
        trackCameraSetting(item, false);
}

// Works only as a slot, because it takes the slider from sender(). Setting 0 goes through
// valueChanged like any other move, so the box and the stored value follow the snap.
void NewCameraSettingDialog::slotSliderMoved(int value)
{
    auto *slider = qobject_cast<HorizontalSlider *>(sender());
    if (slider && value >= -kSnapToZero && value <= kSnapToZero)
        slider->setValue(0);
}

// Sends one "CameraSetting" usage event for the given item. The values are read from the controls
// and members as they are now, so callers must update these first; the flag argument is used for
// PanelMove alone.
void NewCameraSettingDialog::trackCameraSetting(int item, bool flag)
{
    // Sliders are reported as on or off, not with their number: any value other than 0 counts as
    // on, and a row that was not built counts as off.
    const auto sliderOn = [this](SliderKind kind) {
        HorizontalSlider *slider = m_sliders.value(kind);
        return slider && slider->value() != 0;
    };
    EVENTPARAMS properties;
    const QString key = CameraDialogSliderTable::usageKey(TrackItem(item));
    switch (TrackItem(item)) {
    case TrackItem::PanelMove:
        properties.insert(key, flag);
        break;
    case TrackItem::Background:
        properties.insert(key, m_strTrackBackground.isEmpty() ? QStringLiteral("None") : m_strTrackBackground);
        break;
    // The single Beauty slider stands for the three separate ones, so all three keys get the same
    // answer.
    case TrackItem::Beauty:
        for (const char *beautyKey : {"cam_skin", "cam_white", "cam_face"})
            properties.insert(QLatin1String(beautyKey), sliderOn(SliderKind::Beauty));
        break;
    case TrackItem::GreenSimilarity:
        properties.insert(key, m_bSimilarityChanged);
        break;
    case TrackItem::GreenSmoothness:
        properties.insert(key, m_bSmoothnessChanged);
        break;
    case TrackItem::GreenKeyColor:
        properties.insert(key, m_bColorReduceChanged);
        break;
    case TrackItem::Sticker:
        properties.insert(key, m_strTrackSticker.isEmpty() ? QStringLiteral("None") : m_strTrackSticker);
        break;
    case TrackItem::Shape:
        properties.insert(key, m_pRectBtn->isChecked() ? QStringLiteral("rect") : QStringLiteral("circle"));
        break;
    case TrackItem::GreenScreen:
        properties.insert(key, m_pGreenScreenCheckbox->isChecked());
        break;
    case TrackItem::Mirror:
        properties.insert(key, m_pMirrorBtn->isChecked());
        break;
    // The remaining items belong to plain sliders and are looked up through the table. An item
    // that matches no slider built here leaves the set empty, and no event is sent.
    default:
        for (SliderKind kind : m_sliders.keys()) {
            if (CameraDialogSliderTable::row(kind)->item == TrackItem(item))
                properties.insert(key, sliderOn(kind));
        }
        if (properties.isEmpty())
            return;
    }
    CSaTrack::CreateInstance()->track(QStringLiteral("CameraSetting"), properties);
}

// Watches the value boxes, the scroll area and the dialog itself. Except for the deactivation that
// closes the dialog, events are passed on to the base class after they have been used here.
bool NewCameraSettingDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (auto box = m_valueBoxes.constBegin(); box != m_valueBoxes.constEnd(); ++box) {
            if (box.value() != watched)
                continue;
            if (box.key() == SliderKind::Contrast)
                qInfo() << "contrast focus out";
            // Runs before the box handles the event itself. If QLineEdit then emits
            // editingFinished as well, the second editOver() finds the slider already at that
            // value.
            editOver(box.key());
        }
    } else if (watched == m_pScrollArea && event->type() == QEvent::Enter) {
        m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else if (watched == m_pScrollArea && event->type() == QEvent::Leave) {
        // Looks only at events of the area itself; moving onto a control inside it is no Leave for
        // the area, so the bar stays while the user works there.
        m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (watched == this && event->type() == QEvent::WindowDeactivate && !m_bUploading) {
        close();
        return true;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void NewCameraSettingDialog::resizeEvent(QResizeEvent *event)
{
    setRectOfCanDrag(QRect(0, 0, width(), kCameraDialogDragBand));
    BaseMoveDialogWithBackImage::resizeEvent(event);
}

// A green-screen move still waiting is dropped with the dialog, also when
// the event loop would run the timer before the deferred deletion.
void NewCameraSettingDialog::closeEvent(QCloseEvent *event)
{
    m_pSliderTimer->stop();
    m_bSliderPending = false;
    BaseMoveDialogWithBackImage::closeEvent(event);
}

// The slots from here to the end of the section only add the slider kind to the call. They are
// reached through the table in initSliderItemWid(): the ones taking a value from the slider, the
// EditOver ones from the box.
void NewCameraSettingDialog::slotBeautyEnglishChanged(int value) { sliderChanged(SliderKind::Beauty, value); }
void NewCameraSettingDialog::slotBeautyEngEditOver() { editOver(SliderKind::Beauty); }
void NewCameraSettingDialog::slotGrindingChanged(int value) { sliderChanged(SliderKind::Smooth, value); }
void NewCameraSettingDialog::slotGrindingEditOver() { editOver(SliderKind::Smooth); }
void NewCameraSettingDialog::slotWhitenChanged(int value) { sliderChanged(SliderKind::Whitening, value); }
void NewCameraSettingDialog::slotWhitenEditOver() { editOver(SliderKind::Whitening); }
void NewCameraSettingDialog::slotThinFaceChanged(int value) { sliderChanged(SliderKind::FaceSlimming, value); }
void NewCameraSettingDialog::slotThinFaceEditOver() { editOver(SliderKind::FaceSlimming); }
void NewCameraSettingDialog::slotAlphaSlideChanged(int value) { sliderChanged(SliderKind::Transparency, value); }
void NewCameraSettingDialog::slotZoomSlideChanged(int value) { sliderChanged(SliderKind::Zoom, value); }
void NewCameraSettingDialog::slotBrightnessSlideChanged(int value) { sliderChanged(SliderKind::Brightness, value); }
void NewCameraSettingDialog::slotContrastSlideChanged(int value) { sliderChanged(SliderKind::Contrast, value); }
void NewCameraSettingDialog::slotSaturationSliderChanged(int value) { sliderChanged(SliderKind::Saturation, value); }
void NewCameraSettingDialog::slotAlphaEditOver() { editOver(SliderKind::Transparency); }
void NewCameraSettingDialog::slotZoomEditOver() { editOver(SliderKind::Zoom); }
void NewCameraSettingDialog::slotBrightnessEditOver() { editOver(SliderKind::Brightness); }
void NewCameraSettingDialog::slotContrastEditOver() { editOver(SliderKind::Contrast); }
void NewCameraSettingDialog::slotSaturationEditOver() { editOver(SliderKind::Saturation); }
void NewCameraSettingDialog::slotSimilaritySlideChanged(int value) { sliderChanged(SliderKind::Similarity, value); }
void NewCameraSettingDialog::slotSimilarityEditOver() { editOver(SliderKind::Similarity); }
void NewCameraSettingDialog::slotSmoothnessSlideChanged(int value) { sliderChanged(SliderKind::Smoothness, value); }
void NewCameraSettingDialog::slotSmoothnessEditOver() { editOver(SliderKind::Smoothness); }
void NewCameraSettingDialog::slotColorReduceSlideChanged(int value) { sliderChanged(SliderKind::ColorReduce, value); }
void NewCameraSettingDialog::slotColorReduceEditOver() { editOver(SliderKind::ColorReduce); }

// ---- Background section ----

void NewCameraSettingDialog::initBackgroundSetWid(QWidget *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(titleLabel(tr("Background"), section));
    header->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pGreenScreenCheckbox = new QCheckBox(tr("Green screen"), section);
    m_pGreenScreenCheckbox->setObjectName(QStringLiteral("greenscreenCheckBox"));
    m_pGreenScreenCheckbox->setCheckable(true);
    connect(m_pGreenScreenCheckbox, &QCheckBox::stateChanged, this,
            &NewCameraSettingDialog::slotGreenScreenStateChanged);
    header->addWidget(m_pGreenScreenCheckbox);
    layout->addLayout(header);
    layout->addSpacing(16);

    m_pGreenScreenWid = new QWidget(section);
    m_pGreenScreenWid->setObjectName(QStringLiteral("greenScreenPanel"));
    auto *panel = new QVBoxLayout(m_pGreenScreenWid);
    panel->setContentsMargins(0, 0, 0, 24);
    panel->setSpacing(10);
    for (SliderKind kind : {SliderKind::Similarity, SliderKind::Smoothness, SliderKind::ColorReduce}) {
        auto *row = new QWidget(m_pGreenScreenWid);
        initSliderItemWid(row, kind);
        panel->addWidget(row);
    }
    layout->addWidget(m_pGreenScreenWid);
    // Follows the constructor argument at first; afterwards slotGreenScreenStateChanged() shows or
    // hides the panel with the checkbox.
    m_pGreenScreenWid->setVisible(m_bGreenScreenShown);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(16);
    layout->addLayout(grid);
    connectBackgroundTiles(m_backgrounds.build(section, grid, m_bIsChinese));
    layout->addSpacing(20);
    m_pBkMoreWid = new QWidget(section);
    m_pBkMoreWid->setObjectName(QStringLiteral("backgroundMore"));
    initMoreWid(m_pBkMoreWid, 1);
    layout->addWidget(m_pBkMoreWid);
}

// Wires up newly made tiles. Pass each tile here exactly once: the connections are not unique
// ones, so a second pass would make one click run its slot twice.
void NewCameraSettingDialog::connectBackgroundTiles(const QList<CustomImageNodeWidget *> &tiles)
{
    for (CustomImageNodeWidget *tile : tiles) {
        // The upload tile opens the file chooser and is never selected, so it gets none of the
        // selection, "show more" or delete connections.
        if (tile == m_backgrounds.grid().at(CameraDialogBackgroundTiles::kUploadTile)) {
            connect(tile, &CustomImageNodeWidget::signalItemClicked, this,
                    &NewCameraSettingDialog::slotUploadUserBackImage);
            continue;
        }
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &NewCameraSettingDialog::slotSelectedBackImage);
        connect(tile, &CustomImageNodeWidget::signalShowMore, this, &NewCameraSettingDialog::slotShowMore);
        connect(tile, &CustomImageNodeWidget::signalDeleteItem, this, &NewCameraSettingDialog::slotDeleteUserBkg);
    }
}

// Position of the tile for a path. Callers treat a negative result as "no tile", which also
// happens for a picture that is still waiting behind "More".
int NewCameraSettingDialog::indexOfBackgroundNode(const QString &path) const
{
    return m_backgrounds.grid().find(path);
}

// Moves the mark and updates the three path members, but signals and saves nothing, which is why
// restoring a stored choice can use it. Without a tile at the index the old mark and paths stay.
void NewCameraSettingDialog::selectBackgroundNode(int index)
{
    const CameraSetTileGrid &tiles = m_backgrounds.grid();
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile)
        return;
    // The old tile is looked up by its stored path, not by a remembered index, since uploads and
    // deletions shift the tiles. This has to happen before the path is overwritten below.
    // Unmarking first also keeps the mark when the same tile is chosen again.
    tiles.setSelected(indexOfBackgroundNode(m_strCurBkStorePath), false);
    tile->setSelected(true);
    m_strCurBkImagePath = tile->imagePath();
    m_strCurBkStorePath = tile->effectiveImagePath();
    // The key handed over with green-screen changes: a fixed word for the blur and transparent
    // tiles, the picture's path for the others.
    m_strGreenScreenPath = index == CameraDialogBackgroundTiles::kBlurTile          ? QStringLiteral("blur")
                           : index == CameraDialogBackgroundTiles::kTransparentTile ? QStringLiteral("transparent")
                                                                                    : m_strCurBkImagePath;
}

// Marks a background and, unless loading, applies it. There are three cases with a signal of their
// own: blur, transparent, and a picture, which includes the "no background" tile. All carry the
// current green-screen values, so the receiver gets the whole state at once.
void NewCameraSettingDialog::slotSelectedBackImage(int index)
{
    if (!m_backgrounds.grid().at(index))
        return;
    selectBackgroundNode(index);
    if (m_bLoading)
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (index == CameraDialogBackgroundTiles::kBlurTile) {
        m_strTrackBackground = QStringLiteral("blur");
        emit hub->signalBlurBackgroundByID(m_strSceneId, m_strChannelId, m_strSourceId, m_bOpenGreenScreen,
                                           m_iSimilarity, m_iSmoothness, m_iColorReduce);
        store->setSourceBackgroundPic(m_strSceneId, m_strChannelId, m_strSourceId, QStringLiteral("blur"));
    } else if (index == CameraDialogBackgroundTiles::kTransparentTile) {
        m_strTrackBackground = tr("transparent");
        emit hub->signalTransparentBackgroundByID(m_strSceneId, m_strChannelId, m_strSourceId, m_bOpenGreenScreen,
                                                  m_iSimilarity, m_iSmoothness, m_iColorReduce);
        store->setSourceBackgroundPic(m_strSceneId, m_strChannelId, m_strSourceId, QStringLiteral("transparent"));
    } else {
        // Only the file name is reported: "/pictures/beach.png" becomes "beach.png". An empty name
        // is turned into "None" by trackCameraSetting().
        m_strTrackBackground = QFileInfo(m_strCurBkImagePath).fileName();
        emit hub->signalVirtualBackImageChangedByID(m_strSceneId, m_strChannelId, m_strSourceId, m_strCurBkImagePath,
                                                    m_bOpenGreenScreen, m_iSimilarity, m_iSmoothness, m_iColorReduce);
        // What is saved is the tile's effective path, while the signal above carries its image
        // path; the two must not be swapped, as tiles are found again by the saved one.
        store->setSourceBackgroundPic(m_strSceneId, m_strChannelId, m_strSourceId, m_strCurBkStorePath);
    }
    trackCameraSetting(int(TrackItem::Background), false);
}

void NewCameraSettingDialog::slotShowMore(int) {}

// A stored picture without a tile yet is kept as the green-screen key and
// marked after "More"; one that no list holds marks "no background" and
// leaves the stored value alone.
void NewCameraSettingDialog::restoreStoredBackground(const QString &stored)
{
    const int position = stored == QLatin1String("blur")          ? CameraDialogBackgroundTiles::kBlurTile
                         : stored == QLatin1String("transparent") ? CameraDialogBackgroundTiles::kTransparentTile
                                                                  : indexOfBackgroundNode(stored);
    if (position >= 0) {
        // The tile exists, so marking it is enough: the source already has this background.
        selectBackgroundNode(position);
        return;
    }
    QString entry;
    if (m_backgrounds.store().findEntry(stored, entry))
        m_strGreenScreenPath = entry;
    else
        slotSelectedBackImage(CameraDialogBackgroundTiles::kNoneTile);
}

// Marks the stored background again once more tiles exist. It reads the source anew rather than
// using the members, which still describe the previous mark if the stored picture had no tile
// until now.
void NewCameraSettingDialog::restoreBackgroundSelection()
{
    SourceData source;
    if (!readSource(source))
        return;
    const QString &stored = source.camerasettings.backgroundPic;
    selectBackgroundNode(stored == QLatin1String("blur")          ? CameraDialogBackgroundTiles::kBlurTile
                         : stored == QLatin1String("transparent") ? CameraDialogBackgroundTiles::kTransparentTile
                                                                  : indexOfBackgroundNode(stored));
}

// Loads the backgrounds that were held back behind "More", then marks the stored one, which may be
// among them.
void NewCameraSettingDialog::slotDelayedLoadingBKImage()
{
    if (m_pBkMoreWid) {
        m_pBackgroundWid->layout()->removeWidget(m_pBkMoreWid);
        // Deferred because this runs inside the click of a button that is a child of this very
        // row; deleting it directly would destroy the button while it is still emitting. The null
        // pointer makes a repeated call skip this block.
        m_pBkMoreWid->deleteLater();
        m_pBkMoreWid = nullptr;
    }
    connectBackgroundTiles(m_backgrounds.loadRemaining(m_pBackgroundWid));
    restoreBackgroundSelection();
    // Puts the focus on the dialog itself instead of leaving it to whatever widget Qt picked when
    // the "More" row was hidden.
    setFocus();
}

// The green screen never runs without a background key: switched on over
// no background it cuts the person out onto transparency.
void NewCameraSettingDialog::slotGreenScreenStateChanged(int state)
{
    qInfo() << "AAAAA---m_pGreenScreenCheckbox:stateChanged--" << state;
    if (m_bLoading)
        return;
    // Set first, because tracking and the signals below are meant to carry the new state.
    m_bOpenGreenScreen = state != Qt::Unchecked;
    m_pGreenScreenWid->setVisible(m_bOpenGreenScreen);
    BridgeConnector *hub = BridgeConnector::getInstance();
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // Holds only when switching on with no key set. Otherwise the chosen background, be it blur,
    // transparent or a picture, stays the key, and switching off sends it along too.
    if (m_bOpenGreenScreen && m_strGreenScreenPath.isEmpty()) {
        selectBackgroundNode(CameraDialogBackgroundTiles::kTransparentTile);
        // Set explicitly although marking the tile does the same, because selectBackgroundNode()
        // returns early if there is no such tile and the signal below needs the key.
        m_strGreenScreenPath = QStringLiteral("transparent");
        m_strTrackBackground = tr("transparent");
        emit hub->signalCameraGreenScreenByID(m_strSceneId, m_strChannelId, m_strSourceId, true, m_strGreenScreenPath,
                                              m_iSimilarity, m_iSmoothness, m_iColorReduce);
        // The background changed along with the checkbox, so it is saved too; the on/off state is
        // saved below for both branches.
        store->setSourceBackgroundPic(m_strSceneId, m_strChannelId, m_strSourceId, QStringLiteral("transparent"));
    } else {
        emit hub->signalCameraGreenScreenByID(m_strSceneId, m_strChannelId, m_strSourceId, m_bOpenGreenScreen,
                                              m_strGreenScreenPath, m_iSimilarity, m_iSmoothness, m_iColorReduce);
    }
    store->setSourceGreenScreen(m_strSceneId, m_strChannelId, m_strSourceId, m_bOpenGreenScreen);
    trackCameraSetting(int(TrackItem::GreenScreen), false);
}

// Asks for picture files and adds them as tiles. A chooser set in m_filesChooser takes precedence
// over the standard one.
void NewCameraSettingDialog::slotUploadUserBackImage()
{
    qInfo() << "slot upload user back image";
    // Must be set before the chooser opens: the dialog then loses activation, and eventFilter()
    // would close and delete it. It stays set through uploadFiles(), which can show notices, and
    // is cleared on both ways out.
    m_bUploading = true;
    const QStringList files = m_filesChooser ? m_filesChooser(this) : CameraSetTilePages::chooseUserPictures(this);
    if (files.isEmpty()) {
        qInfo() << "no selete files, upload over";
        m_bUploading = false;
        return;
    }
    uploadFiles(files);
    m_bUploading = false;
    qInfo() << "current node count is " << m_backgrounds.grid().layout()->count() << "upload back image over";
}

// New pictures come first, are placed at once, and are neither marked nor
// applied; the list file is written after every run that got files.
void NewCameraSettingDialog::uploadFiles(const QStringList &files)
{
    CameraSetTileGrid &tiles = m_backgrounds.grid();
    if (tiles.layout()->count() > CameraDialogBackgroundTiles::kFirstPictureTile) {
        qInfo() << "remove non-operation nodes";
        // Clears the picture places of the grid while the fixed tiles before them stay put;
        // placeFrom() below lays out the pictures again from the same position, now with the new
        // ones.
        tiles.takeFromGridFrom(CameraDialogBackgroundTiles::kFirstPictureTile);
        qInfo() << "current node is " << tiles.layout()->count();
    }
    const QStringList copies = m_backgrounds.store().copyInSelection(
        files, [this](const QString &notice) { CameraSetBackgroundStore::showNotice(this, notice); });
    // Only files the store actually copied get a tile, so rejected ones cause a notice but leave
    // no gap.
    for (const QString &copy : copies)
        connectBackgroundTiles({m_backgrounds.addUploaded(m_pBackgroundWid, copy)});
    m_backgrounds.placeFrom(CameraDialogBackgroundTiles::kFirstPictureTile);
    m_backgrounds.store().saveUserBackgrounds();
    m_backgrounds.updateUploadTile();
}

void NewCameraSettingDialog::slotDeleteUserBkg(int index)
{
    removeBackgroundTile(index);
}

// Deleting the chosen picture switches the source to no background.
void NewCameraSettingDialog::removeBackgroundTile(int index)
{
    // Held to the end of the method, so the removal, the switch to no background and the refill
    // form one unit under the lock.
    QMutexLocker lock(&m_mutex);
    // Taken before the removal, since the refill needs the old count to tell how far the tiles had
    // been filled.
    const int countBefore = m_backgrounds.grid().count();
    if (!m_backgrounds.removeUserTile(index))
        return;
    // If the chosen picture was the one removed, its path no longer finds a tile. Deleting any
    // other picture leaves the path findable and the source untouched.
    if (!m_strCurBkStorePath.isEmpty() && indexOfBackgroundNode(m_strCurBkStorePath) < 0)
        slotSelectedBackImage(CameraDialogBackgroundTiles::kNoneTile);
    connectBackgroundTiles(m_backgrounds.refillAfterRemoval(m_pBackgroundWid, index, countBefore));
}

// ---- Sticker section ----

void NewCameraSettingDialog::initStickerSetWid(QWidget *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleLabel(tr("Stickers"), section));
    layout->addSpacing(16);
    m_pStickerGridLayout = new QGridLayout;
    m_pStickerGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pStickerGridLayout->setHorizontalSpacing(1);
    m_pStickerGridLayout->setVerticalSpacing(16);
    layout->addLayout(m_pStickerGridLayout);
    m_stickerTiles.adopt(m_pStickerGridLayout);
    auto *none = new CustomOperationNodeWidget(QStringLiteral(":/resources/channels/no_image.png"), CameraDialogBackgroundTiles::tileSize(),
                                               QColor(0xF7, 0xF7, 0xF7), 2, 8, 8, 0, QString(), section);
    none->setSelectedFrameImage(QString::fromLatin1(kCameraSkinFolder) + QStringLiteral("/btn_checked.png"));
    connect(none, &CustomImageNodeWidget::signalItemClicked, this, &NewCameraSettingDialog::slotSelectedSticker);
    // Appended ahead of the stickers, so it is counted when loadStickerTiles() works out how many
    // places are left.
    m_stickerTiles.append(none);
    loadStickerTiles(section, true);
    layout->addSpacing(20);
    m_pStickerMoreWid = new QWidget(section);
    m_pStickerMoreWid->setObjectName(QStringLiteral("stickerMore"));
    initMoreWid(m_pStickerMoreWid, 2);
    layout->addWidget(m_pStickerMoreWid);
}

// Adds sticker tiles, either the first few or all that are still missing. The list is read anew on
// each call and m_iShownStickerCount is a position in it, so its order has to be the same both
// times.
void NewCameraSettingDialog::loadStickerTiles(QWidget *parent, bool firstView)
{
    const QStringList stickers = CameraSetBackgroundStore::dynamicStickers(m_strAppDir);
    int from = m_iShownStickerCount;
    int to = stickers.size();
    if (firstView) {
        if (m_stickerTiles.count() >= kFirstStickerView)
            return;
        from = 0;
        // With only the "no sticker" tile present this gives 6 - 1 = 5 stickers, or fewer if the
        // folder holds fewer. With 12 stickers, 0 to 4 are made now and 5 to 11 after "More".
        to = qMin(kFirstStickerView - m_stickerTiles.count(), int(stickers.size()));
        m_iShownStickerCount = to;
    }
    for (int i = from; i < to; ++i) {
        auto *tile = new CustomImageNodeWidget(stickers.at(i), CameraDialogBackgroundTiles::tileSize(), CustomImageNodeWidget::Sticker, 2, 8, 8,
                                               parent);
        // Cuts the application folder off the front: with "/opt/app", the file
        // "/opt/app/stickers/hat.png" gets "/stickers/hat.png". This presumes that the listed
        // paths start with m_strAppDir, as the cut goes by length alone.
        tile->setSecondImagePath(stickers.at(i).mid(m_strAppDir.length()));
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &NewCameraSettingDialog::slotSelectedSticker);
        m_stickerTiles.append(tile);
        tile->show();
    }
    if (!firstView)
        m_iShownStickerCount = qMax(m_iShownStickerCount, to);
}

int NewCameraSettingDialog::indexOfStickerNode(const QString &path) const
{
    return m_stickerTiles.find(path);
}

// Moves the sticker mark. A silent call stops there, which is how a stored sticker is shown
// without being applied again; otherwise the new sticker is signalled, saved and reported. If the
// grid does not move the mark, nothing is announced either.
void NewCameraSettingDialog::selectStickerNode(int index, bool silent)
{
    if (!m_stickerTiles.moveSelection(m_iCurStickerIndex, index) || silent)
        return;
    CustomImageNodeWidget *tile = m_stickerTiles.at(index);
    emit BridgeConnector::getInstance()->signalDynamicStickerChangedByID(m_strSceneId, m_strChannelId, m_strSourceId,
                                                                        tile->imagePath());
    EpisodeInfoManager::getInstance()->setSourceDynamicSticker(m_strSceneId, m_strChannelId, m_strSourceId,
                                                               tile->effectiveImagePath());
    // Set before tracking, which reads this member; an empty name is reported as "None".
    m_strTrackSticker = QFileInfo(tile->imagePath()).fileName();
    trackCameraSetting(int(TrackItem::Sticker), false);
}

void NewCameraSettingDialog::slotSelectedSticker(int index)
{
    selectStickerNode(index, false);
}

// Marks the stored sticker once its tile may exist. If the source can no longer be read as a
// camera, the present mark stays.
void NewCameraSettingDialog::restoreStickerSelection()
{
    SourceData source;
    if (readSource(source))
        selectStickerNode(indexOfStickerNode(source.camerasettings.dynamicStickerSel), true);
}

// Counterpart of slotDelayedLoadingBKImage() for stickers. The "More" row was already hidden by
// its click handler and is not deleted here, so only tiles, mark and focus are left to do.
void NewCameraSettingDialog::slotDelayedLaodingDynamic()
{
    loadStickerTiles(m_pStickerWid, false);
    restoreStickerSelection();
    setFocus();
}
