#include "CameraSetWindow.h"

#include "BridgeConnector.h"
#include "CameraPreview.h"
#include "CameraSetLayout.h"
#include "CameraSetLookWriter.h"
#include "CameraSetShownLook.h"
#include "CameraSetSliderTable.h"
#include "CameraSetSliderWidget.h"
#include "CameraSetUsage.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "TiledImageWidget.h"
#include "UserCacheManager.h"
#include "V3DInfoManager.h"
#include "VideoSourceManager.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kBackground[] = ":/res/resources/newui/mainui/s4r6_bg.png";
const char kCirclePlaceholder[] = ":/surface/resources/surface/camerasetting/circledefault.png";
const char kRectPlaceholder[] = ":/others/images/camera.png";
const char kThumbFolder[] = "/defaultimages/vbthumb";
const QSize kWindowSize(608, 648);
const int kSliderInterval = 50;
const int kCameraAddedDelay = 500;
const int kGreenScreenStep = 10;   // a move at least this far applies at once

const int kTransparentTile = CameraSetTilePages::kTransparentTile;
const int kBlurTile = CameraSetTilePages::kBlurTile;

// The page buttons in stack order; the avatar page only with 3D avatars.
struct PageButton
{
    const char *caption;
    const char *objectName;
    int kind;
    bool avatarsOnly;
};
const PageButton kPageButtons[] = {
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Backgrounds"), "virtual back", CameraSetWindow::BackgroundsPage, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Green Screen"), "GreenScreen", CameraSetWindow::GreenScreenPage, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Touch Up"), "Beauty", CameraSetWindow::BeautyPage, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Stickers"), "HeadDress", CameraSetWindow::StickersPage, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Avatars"), "Virtual head picture", CameraSetWindow::AvatarsPage, true},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "More"), "Advanced", CameraSetWindow::AdvancedPage, false},
};

} // namespace

CameraSetWindow::CameraSetWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kBackground), 10, 10, 10, 10, true, true, parent)
{
    setFixedSize(kWindowSize);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_bChineseUi = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_bAvatarPages = SettingsDataManager::Instance()->getV3DSupportState();
    initDependBaseInfo();
    m_tiles.backgrounds().loadUserBackgrounds();
    m_tiles.backgrounds().loadBuiltinBackgrounds();
    initUI();

    m_pSliderTimer = new QTimer(this);
    m_pSliderTimer->setTimerType(Qt::PreciseTimer);
    m_pSliderTimer->setInterval(kSliderInterval);
    connect(m_pSliderTimer, &QTimer::timeout, this, &CameraSetWindow::slot_SliderTimeout);
    connect(this, &BaseMoveDialog::sig_windowMovefinished, this, [this]() { trackCameraSetting(0); });
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, this,
            &CameraSetWindow::slot_CurLocalCameraChanged);
    VideoSourceManager::getInstance()->getLocalCameraList(m_devices.cameras());
}

CameraSetWindow::~CameraSetWindow() = default;

// Without a cache folder nothing is kept of the user's own backgrounds.
void CameraSetWindow::initDependBaseInfo()
{
    m_strAppDir = QCoreApplication::applicationDirPath();
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    if (cache.isEmpty()) {
        qInfo() << "AAAAA--initDependBaseInfo: no user cache folder; no user backgrounds";
    } else {
        m_strVirtualBackgroundDir = cache + QStringLiteral("/virtualbackground");
        m_strBackgroundIni = cache + QStringLiteral("/virtualbackground/background.ini");
        if (!QDir().mkpath(m_strVirtualBackgroundDir))
            qInfo() << "create virtualbackground folder error";
    }
    m_tiles.backgrounds().setFolders(m_strVirtualBackgroundDir, m_strBackgroundIni, m_strAppDir);
}

void CameraSetWindow::initUI()
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(24, 4, 24, 16);
    const auto row = [this](int height) {
        auto *widget = new QWidget(this);
        if (height > 0)
            widget->setFixedHeight(height);
        return widget;
    };
    QWidget *title = row(34);
    initTitleRow(title);
    m_pPreviewArea = row(314);
    initPreviewArea(m_pPreviewArea);
    m_pTabRow = row(18);
    initTabBar(m_pTabRow);
    auto *separator = new QLabel(this);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("QLabel{background:#F4F4F4;}"));
    m_pPagesArea = row(0);
    initPagesArea(m_pPagesArea);
    QWidget *buttons = row(32);
    initButtonRow(buttons);
    column->addWidget(title);
    column->addSpacing(16);
    column->addWidget(m_pPreviewArea);
    column->addSpacing(12);
    column->addWidget(m_pTabRow);
    column->addSpacing(12);
    column->addWidget(separator);
    column->addWidget(m_pPagesArea);
    column->addSpacing(12);
    column->addWidget(buttons);
    initPreviewControls();
    initTipStrip();
}

void CameraSetWindow::initTitleRow(QWidget *row)
{
    if (!row)
        return;
    const CameraSetLayout::TitleRow made = CameraSetLayout::fillTitleRow(row, m_bChineseUi);
    m_pSubtitleLabel = made.subtitle;
    connect(made.close, &QPushButton::clicked, this, &CameraSetWindow::slotCancelClicked);
}

void CameraSetWindow::initPreviewArea(QWidget *area)
{
    if (!area)
        return;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pPreview = new CameraPreview(area);
    m_pPreview->setFixedSize(560, 314);
    m_pPreview->showImage(QImage(QLatin1String(kRectPlaceholder)));
    m_pPreview->setChinese(m_bChineseUi);
    layout->addWidget(m_pPreview);
    connect(m_pPreview, &CameraPreview::sig_toPauseOtherV3DSet, this, &CameraSetWindow::onPauseRequest);
}

void CameraSetWindow::initPreviewControls()
{
    const CameraSetLayout::PreviewControls made = CameraSetLayout::makePreviewControls(this, m_bChineseUi);
    m_pMaskStrip = made.mask;
    m_pShapeBtn = made.shape;
    m_pMirrorBtn = made.mirror;
    m_pRotateBtn = made.rotate;
    m_pCameraCombo = made.cameras;
    connect(m_pShapeBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnShapeClicked);
    connect(m_pMirrorBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnMirrorClicked);
    connect(m_pRotateBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnRotateClicked);
    connect(m_pCameraCombo, &CustomShadowCombox::currentIndexChanged, this, &CameraSetWindow::slotComboxVolueChanged);
    adjustBottomControls(false);
}

void CameraSetWindow::initTabBar(QWidget *row)
{
    if (!row)
        return;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTabGroup = new QButtonGroup(row);
    connect(m_pTabGroup, &QButtonGroup::idClicked, this, &CameraSetWindow::slot_handleSetPageChanged);
    int id = 0;
    for (const PageButton &page : kPageButtons) {
        if (page.avatarsOnly && !m_bAvatarPages)
            continue;
        QPushButton *button = CameraSetLayout::makeTabButton(row, QLatin1String(page.objectName), tr(page.caption),
                                                             m_bAvatarPages);
        layout->addWidget(button);
        m_pTabGroup->addButton(button, id++);
        if (!m_pBackgroundsTab) {
            m_pBackgroundsTab = button;
            button->setChecked(true);
        }
    }
}

void CameraSetWindow::initPagesArea(QWidget *area)
{
    if (!area)
        return;
    m_pPageStack = new QStackedLayout(area);
    m_pPageStack->setContentsMargins(20, 20, 20, 0);
    for (const PageButton &page : kPageButtons) {
        if (page.avatarsOnly && !m_bAvatarPages)
            continue;
        auto *widget = new QWidget(area);
        initPage(widget, page.kind);
        m_pPageStack->addWidget(widget);
        if (!m_pBackgroundPage)
            m_pBackgroundPage = widget;
    }
    m_pPageStack->setCurrentIndex(0);
}

void CameraSetWindow::initPage(QWidget *page, int kind)
{
    if (!page)
        return;
    using Builder = void (CameraSetWindow::*)(QWidget *);
    const Builder builders[] = {&CameraSetWindow::initBackgroundPage, &CameraSetWindow::initAvatarPage,
                                &CameraSetWindow::initBeautyPage,     &CameraSetWindow::initStickerPage,
                                &CameraSetWindow::initGreenScreenPage, &CameraSetWindow::initAdvancedPage};
    QWidget *content = nullptr;
    QScrollArea *area = CameraSetLayout::framePage(page, content);
    if (kind >= BackgroundsPage && kind <= AdvancedPage) {
        if (kind == StickersPage)
            m_pStickerPageContent = content;
        (this->*builders[kind])(content);
        m_pageScrollAreas[size_t(kind)] = area;
    } else {
        qWarning() << "AAAAA--initPage: no page of kind" << kind;
    }
    area->setWidget(content);
    area->installEventFilter(this);
}

void CameraSetWindow::initButtonRow(QWidget *row)
{
    if (!row)
        return;
    const CameraSetLayout::ButtonRow made = CameraSetLayout::fillButtonRow(row);
    connect(made.cancel, &QPushButton::clicked, this, &CameraSetWindow::slotCancelClicked);
    connect(made.ok, &QPushButton::clicked, this, &CameraSetWindow::slotOkClicked);
}

void CameraSetWindow::initTipStrip()
{
    m_tipBar.build(this);
}

void CameraSetWindow::createSliderRow(QWidget *parent, const QString &key, const QString &caption,
                                      CameraSetSliderType type, bool bidirectional)
{
    auto *row = new CameraSetSliderWidget(CameraSetSliderTable::info(type, caption, bidirectional, m_strResourceDir),
                                          parent);
    connect(row, &CameraSetSliderWidget::sig_slideValueChangedByType, this,
            &CameraSetWindow::slot_slideValueChangedByType);
    const CameraSetSliderType filed = CameraSetSliderTable::typeOfKey(key);
    if (filed != CameraSetSliderNone)
        m_pSliders[size_t(filed - 1)] = row;
}

CameraSetSliderWidget *CameraSetWindow::sliderRow(CameraSetSliderType type) const
{
    return type >= CameraSetSliderBeauty && type <= CameraSetSliderKeyColor ? m_pSliders[size_t(type - 1)] : nullptr;
}

void CameraSetWindow::addSliderRows(QWidget *content, QBoxLayout *layout, int page)
{
    for (const CameraSetSliderTable::PageRow &row :
         CameraSetSliderTable::pageRows(CameraSetSliderTable::Page(page), m_bChineseUi)) {
        createSliderRow(content, QLatin1String(row.key), tr(row.caption), row.type, row.bidirectional);
        if (CameraSetSliderWidget *made = sliderRow(row.type))
            layout->addWidget(made);
    }
}

void CameraSetWindow::initBeautyPage(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(12);
    addSliderRows(content, layout, int(CameraSetSliderTable::Page::TouchUp));
    layout->addStretch();
}

void CameraSetWindow::initGreenScreenPage(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(28);
    auto *switchLine = new QHBoxLayout;
    switchLine->setContentsMargins(0, 0, 0, 0);
    switchLine->setSpacing(0);
    m_pGreenScreenCheck = CameraSetLayout::makeGreenScreenSwitch(content, tr("I have a green screen"));
    connect(m_pGreenScreenCheck, &QCheckBox::stateChanged, this, &CameraSetWindow::slot_greenScreenStateChanged);
    switchLine->addWidget(m_pGreenScreenCheck);
    switchLine->addStretch();
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    addSliderRows(content, rows, int(CameraSetSliderTable::Page::GreenScreen));
    layout->addLayout(switchLine);
    layout->addLayout(rows);
    layout->addStretch();
}

void CameraSetWindow::initAdvancedPage(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(12);
    addSliderRows(content, layout, int(CameraSetSliderTable::Page::More));
}

void CameraSetWindow::initBackgroundPage(QWidget *content)
{
    connectChoosingTiles(m_tiles.buildBackgroundPage(content, m_bChineseUi), &CameraSetWindow::slotSelectedBackImage);
}

void CameraSetWindow::initStickerPage(QWidget *content)
{
    connectChoosingTiles(m_tiles.buildStickerPage(content, m_strAppDir), &CameraSetWindow::slotSelectedSticker);
    m_bStickersLoaded = true;
}

// The catalogue's tiles come with the avatar choice.
void CameraSetWindow::initAvatarPage(QWidget *content)
{
    m_tiles.buildAvatarPage(content);
    m_pAvatarPageContent = content;
}

void CameraSetWindow::connectChoosingTiles(const QList<CustomImageNodeWidget *> &tiles,
                                           void (CameraSetWindow::*slot)(int))
{
    for (CustomImageNodeWidget *tile : tiles) {
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, slot);
        connect(tile, &CustomImageNodeWidget::signalDeleteItem, this, &CameraSetWindow::slotDeleteUserBkg);
    }
}

// The tile asked for its own removal: it goes once its signal has returned.
void CameraSetWindow::deleteUserBackground(int position)
{
    QMutexLocker lock(&m_tileMutex);
    if (!m_tiles.removeUserBackground(position))
        return;
    if (!m_strBackgroundPath.isEmpty() && findBackgroundTile(m_strBackgroundPath) == -1)
        slotSelectedBackImage(0);
}

void CameraSetWindow::slotDeleteUserBkg(int index)
{
    deleteUserBackground(index);
}

int CameraSetWindow::findBackgroundTile(const QString &path) const
{
    return m_tiles.backgroundTiles().find(path);
}

int CameraSetWindow::findStickerTile(const QString &path) const
{
    return path.isEmpty() ? -1 : m_tiles.stickerTiles().find(path);
}

// Marks the tile and takes its value; the preview is the caller's.
void CameraSetWindow::selectBackgroundTile(int index)
{
    CustomImageNodeWidget *tile = m_tiles.backgroundTiles().at(index);
    if (!tile)
        return;
    m_tiles.backgroundTiles().setSelected(findBackgroundTile(m_strBackgroundPath), false);
    m_tiles.backgroundTiles().setSelected(m_iBackgroundIndex, false);
    tile->setSelected(true);
    m_strBackgroundPath = tile->effectiveImagePath();
    if (index == kBlurTile)
        m_strBackgroundPic = QStringLiteral("blur");
    else if (index == kTransparentTile)
        m_strBackgroundPic = QStringLiteral("transparent");
    else if (tile->imagePath().contains(QLatin1String(kThumbFolder)))
        m_strBackgroundPic = m_strAppDir + m_strBackgroundPath;
    else
        m_strBackgroundPic = m_strBackgroundPath;
    m_iBackgroundIndex = index;
}

void CameraSetWindow::slotSelectedBackImage(int index)
{
    if (!m_tiles.backgroundTiles().at(index))
        return;
    selectBackgroundTile(index);
    if (index == kBlurTile)
        m_strBackgroundName = QStringLiteral("blur");
    else if (index == kTransparentTile)
        m_strBackgroundName = tr("transparent");
    else
        m_strBackgroundName = QFileInfo(m_tiles.backgroundTiles().at(index)->imagePath()).fileName();
    if (m_pPreview)
        m_pPreview->adjustChannelVirtualBack(m_strBackgroundPic, m_bGreenScreenOn, m_iSimilarity, m_iSmoothness,
                                             m_iColorReduce, m_bApplyingSettings);
    trackCameraSetting(1);
}

void CameraSetWindow::selectStickerTile(int index, bool restoring)
{
    CustomImageNodeWidget *tile = m_tiles.stickerTiles().at(index);
    if (!tile || index == m_iStickerIndex)
        return;
    m_tiles.stickerTiles().setSelected(m_iStickerIndex, false);
    tile->setSelected(true);
    m_iStickerIndex = index;
    if (m_pPreview)
        m_pPreview->adjustChannelSticker(tile->imagePath(), restoring);
    m_bStickerChanged = true;
    m_strStickerPath = tile->effectiveImagePath();
    if (restoring)
        return;
    m_strStickerName = QFileInfo(tile->imagePath()).fileName();
    trackCameraSetting(15);
}

void CameraSetWindow::slotSelectedSticker(int index)
{
    selectStickerTile(index, false);
}

void CameraSetWindow::selectBackgroundOfSettings()
{
    if (!m_bSettingsLoaded)
        return;
    const QString &value = m_cameraSettings.backgroundPic;
    const int index = value == QLatin1String("blur")          ? kBlurTile
                      : value == QLatin1String("transparent") ? kTransparentTile
                                                              : findBackgroundTile(value);
    if (index >= 0) {
        selectBackgroundTile(index);
        return;
    }
    // A picture known by part of its path is shown without a tile; one that
    // is gone falls back to no background.
    QString entry;
    if (!m_tiles.backgrounds().findEntry(value, entry)) {
        slotSelectedBackImage(0);
        return;
    }
    m_tiles.backgroundTiles().setSelected(m_iBackgroundIndex, false);
    m_iBackgroundIndex = -1;
    m_strBackgroundPath = value;
    m_strBackgroundPic = entry;
}

void CameraSetWindow::slot_handleSetPageChanged(int id)
{
    hideTipBar();
    if (!m_bStickersLoaded && m_pStickerPageContent) {
        connectChoosingTiles(m_tiles.addStickerTiles(m_pStickerPageContent, m_strAppDir),
                             &CameraSetWindow::slotSelectedSticker);
        m_bStickersLoaded = true;
    }
    if (m_pPageStack)
        m_pPageStack->setCurrentIndex(id);
}

// Turning the green screen on asks first; without a background the person
// is cut out onto transparency.
void CameraSetWindow::slot_greenScreenStateChanged(int state)
{
    if (m_bApplyingSettings)
        return;
    bool on = state != Qt::Unchecked;
    if (on && !CameraSetLayout::confirmGreenScreen(this)) {
        on = false;
        if (m_pGreenScreenCheck) {
            m_pGreenScreenCheck->setChecked(false);
            m_pGreenScreenCheck->setCheckState(Qt::Unchecked);
        }
    }
    m_bGreenScreenOn = on;
    for (CameraSetSliderType type : {CameraSetSliderSimilarity, CameraSetSliderSmoothness, CameraSetSliderKeyColor}) {
        if (CameraSetSliderWidget *row = sliderRow(type))
            row->setSliderDisabled(!on);
    }
    if (on && m_strBackgroundPic.isEmpty()) {
        selectBackgroundTile(kTransparentTile);
        m_strBackgroundName = tr("transparent");
        showTipBar(tr("Green Screen is turned on, Background switched to Transparent"), false,
                   m_bChineseUi ? 275 : 438, CameraSetTipBar::Success);
    }
    trackCameraSetting(17);
    if (m_pPreview)
        m_pPreview->adjustChannelVirtualBack(m_strBackgroundPic, m_bGreenScreenOn, m_iSimilarity, m_iSmoothness,
                                             m_iColorReduce, false);
}

bool CameraSetWindow::eventFilter(QObject *watched, QEvent *event)
{
    const auto area = std::find(m_pageScrollAreas.begin(), m_pageScrollAreas.end(), watched);
    if (area != m_pageScrollAreas.end() && *area) {
        if (event->type() == QEvent::Enter)
            (*area)->verticalScrollBar()->show();
        else if (event->type() == QEvent::Leave)
            (*area)->verticalScrollBar()->hide();
    }
    return QObject::eventFilter(watched, event);
}

QString CameraSetWindow::tabButtonStyleSheet(QObject *button) const
{
    return button ? CameraSetLayout::tabButtonStyleSheet(button->objectName()) : QString();
}

void CameraSetWindow::loadOutputFormat(int &fps)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    fps = settings->getUserFpsType() == 1 ? 30 : 15;
    const bool fullHd = settings->getUserResolutionType() == 1;
    m_iOutputWidth = fullHd ? 1920 : 1280;
    m_iOutputHeight = fullHd ? 1080 : 720;
    m_imageParam.channelWidth = m_iOutputWidth;
    m_imageParam.channelHeight = m_iOutputHeight;
    m_imageParam.resWidth = m_iOutputWidth;
    m_imageParam.resHeight = m_iOutputHeight;
}

void CameraSetWindow::setCameraInfo(int previewSceneId, QString sceneId, QString channelId, QString sourceId)
{
    m_iPreviewSceneId = previewSceneId;
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    m_strSourceId = sourceId;
    m_bOtherAvatarPaused = false;
    m_bStickerChanged = false;
    m_bMainCamera = false;
    m_bMirroringSource = false;
    adjustBottomControls(false);
    SourceData source;
    if (!EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source)) {
        qInfo() << "AAAAA--setCameraInfo: no source" << sceneId << channelId << sourceId;
        return;
    }
    const bool camera = source.type == SourceType::LocalCamera || source.type == SourceType::NetworkCamera;
    const bool mirror = source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror;
    if (mirror && !SettingsDataManager::Instance()->isEnableAirSettings()) {
        qInfo() << "AAAAA--setCameraInfo: mirroring is switched off";
        return;
    }
    if (camera || mirror) {
        m_bMirroringSource = mirror;
        m_cameraSettings = source.camerasettings;
        m_bSettingsLoaded = true;
        int fps = 15;
        loadOutputFormat(fps);
        m_imageParam.rotationZ = 0;
        updatePreviewShape(true);
        if (camera)
            m_pPreview->startCameraPreview(previewSceneId, source.description, fps, m_iOutputWidth, m_iOutputHeight);
        else
            m_pPreview->startMirrorPreview(previewSceneId, source.type == SourceType::AirPlayMirror);
    }
    applyCameraSettingsToUi();
    applySettingsToPreview(true);
    m_devices.cameras().clear();
    VideoSourceManager::getInstance()->getLocalCameraList(m_devices.cameras());
}

void CameraSetWindow::setMainCameraInfo(int previewSceneId)
{
    m_iPreviewSceneId = previewSceneId;
    m_bOtherAvatarPaused = false;
    m_bStickerChanged = false;
    m_bMirroringSource = false;
    m_bMainCamera = true;
    m_strCameraId.clear();
    adjustBottomControls(true);
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    SceneData scene;
    if (!model->getSceneData(model->getCurrentSceneId(), scene)) {
        qInfo() << "AAAAA--setMainCameraInfo: no current scene";
        return;
    }
    m_strSceneId = scene.sceneId;
    m_mainCameraChannel = scene.mainCamera;
    m_strChannelId = m_mainCameraChannel.channelId;
    SourceData source;
    if (!m_mainCameraChannel.getSelectedSource(source)) {
        qInfo() << "AAAAA--setMainCameraInfo: the main camera has no selected source";
        return;
    }
    m_strSourceId = source.sourceId;
    if (source.type == SourceType::LocalCamera || source.type == SourceType::NetworkCamera) {
        m_cameraSettings = source.camerasettings;
        m_bSettingsLoaded = true;
        const bool present = VideoSourceManager::getInstance()->isCameraExist(source.description);
        int fps = 15;
        loadOutputFormat(fps);
        m_imageParam.rotationZ = CameraSetShownLook::number(m_mainCameraChannel.settings.rotate, "rotate", 0, 359);
        updatePreviewShape(true);
        if (present) {
            m_pPreview->startCameraPreview(previewSceneId, source.description, fps, m_iOutputWidth,
                                           m_iOutputHeight);
            m_strCameraId = source.description;
        }
    }
    applyCameraSettingsToUi();
    applySettingsToPreview(false);
    loadCameraList();
    selectCameraItem(m_strCameraId, false);
}

void CameraSetWindow::applyCameraSettingsToUi()
{
    m_bApplyingSettings = true;
    if (m_bSettingsLoaded) {
        const CameraSettings &look = m_cameraSettings;
        const CameraSetShownLook shown = CameraSetShownLook::of(look, m_bChineseUi);
        m_imageParam.scale = shown.zoom;
        m_imageParam.brightness = shown.brightness;
        m_imageParam.saturation = shown.saturation;
        m_imageParam.contrast = shown.contrast;
        m_imageParam.alpha = (100 - shown.transparency) / 100.0;
        m_imageParam.isMirrored = look.isMirror ? 1 : 0;
        m_imageParam.isRoundCamera = look.isCircle ? 1 : 0;
        m_imageParam.isClip = look.isCircle ? 0 : 1;
        if (m_bMirroringSource)
            m_imageParam.isClip = SettingsDataManager::Instance()->isCurAirplayClip() || look.isCircle ? 1 : 0;
        m_pShapeBtn->setChecked(look.isCircle);
        m_pMirrorBtn->setChecked(look.isMirror);
        m_iGrinding = shown.grinding;
        m_iWhiten = shown.whiten;
        m_iThinFace = shown.thinFace;
        m_iLipstick = shown.lipstick;
        const std::pair<CameraSetSliderType, int> rows[] = {
            {CameraSetSliderGrinding, shown.grinding},    {CameraSetSliderWhiten, shown.whiten},
            {CameraSetSliderThinFace, shown.thinFace},    {CameraSetSliderBeauty, shown.beauty},
            {CameraSetSliderLipstick, shown.lipstick},    {CameraSetSliderTransparency, shown.transparency},
            {CameraSetSliderZoom, shown.zoom},            {CameraSetSliderSaturation, shown.saturation},
            {CameraSetSliderContrast, shown.contrast},    {CameraSetSliderBrightness, shown.brightness},
            {CameraSetSliderSimilarity, shown.similarity}, {CameraSetSliderSmoothness, shown.smoothness},
            {CameraSetSliderKeyColor, shown.colorReduce}};
        for (const auto &row : rows)
            showSliderValue(row.first, row.second);

        selectBackgroundOfSettings();
        const int sticker = findStickerTile(look.dynamicStickerSel);
        selectStickerTile(sticker < 0 ? 0 : sticker, true);

        m_bGreenScreenOn = look.bOpenGreenScreen;
        if (m_pGreenScreenCheck)
            m_pGreenScreenCheck->setChecked(m_bGreenScreenOn);
        m_iSimilarity = shown.similarity;
        m_iSmoothness = shown.smoothness;
        m_iColorReduce = shown.colorReduce;
        for (CameraSetSliderType type : {CameraSetSliderSimilarity, CameraSetSliderSmoothness,
                                         CameraSetSliderKeyColor}) {
            if (CameraSetSliderWidget *row = sliderRow(type))
                row->setSliderDisabled(!m_bGreenScreenOn);
        }

        m_avatarList = V3DInfoManager::getInstance()->getAvatarList();
        m_strAvatarId = findAvatarTile(look.virtual3dID) > 0 ? look.virtual3dID : QString();
        m_strAvatarModelFile = V3DInfoManager::getInstance()->getModelFilePath(m_strAvatarId);
        m_strAvatarPosterFile = V3DInfoManager::getInstance()->getLoadingImagePath(look.isCircle);
    }
    m_bApplyingSettings = false;
    m_bSimilarityChanged = false;
    m_bSmoothnessChanged = false;
    m_bKeyColorChanged = false;
}

void CameraSetWindow::showSliderValue(CameraSetSliderType type, int value) const
{
    if (CameraSetSliderWidget *row = sliderRow(type))
        row->setValue(value);
}

void CameraSetWindow::applySettingsToPreview(bool mirroringSource)
{
    if (mirroringSource)
        m_pPreview->setMirrorSource(m_bMirroringSource);
    m_pPreview->adjustChannelBasicParam(&m_imageParam);
    const QString &sticker = m_cameraSettings.dynamicStickerSel;
    m_pPreview->adjustChannelSticker(findStickerTile(sticker) < 0 ? QString() : m_strAppDir + sticker, true);
    m_pPreview->adjustChannelVirtualBack(m_strBackgroundPic, m_bGreenScreenOn, m_iSimilarity, m_iSmoothness,
                                         m_iColorReduce, true);
    m_pPreview->adjustChannelSmooth(m_iGrinding);
    m_pPreview->adjustChannelWhiten(m_iWhiten);
    m_pPreview->adjustChannelThinFace(m_iThinFace);
    m_pPreview->adjustChannelLipstick(m_iLipstick);
    qInfo() << "AAAAA---m_strCurV3dModelFile:" << m_strAvatarModelFile << "--m_strSelectItemFile:"
            << m_strBackgroundPic;
    const QString avatarBackground = m_strBackgroundPic.isEmpty() ? QStringLiteral("transparent") : m_strBackgroundPic;
    m_pPreview->adjustChannelVirtualAvatar(m_strAvatarModelFile, avatarBackground, m_strAvatarPosterFile, true);
    slot_btnShapeClicked();
}

void CameraSetWindow::onPauseRequest()
{
    if (m_bOtherAvatarPaused)
        return;
    m_bOtherAvatarPaused = true;
    emit BridgeConnector::getInstance()->signalPauseCameraV3DSet(m_strSceneId, m_strChannelId, m_strSourceId);
}

void CameraSetWindow::slotOkClicked()
{
    close();
    AvatarBindInfo binding;
    V3DInfoManager::getInstance()->getAvatarBindInfo(m_strSceneId, binding);
    if (binding.channelFilterId != -1 && binding.sourceId != m_strSourceId && !binding.virtual3dID.isEmpty()) {
        BridgeConnector *hub = BridgeConnector::getInstance();
        if (m_strAvatarId.isEmpty())
            emit hub->signalRestoreCameraV3DSet(m_strSceneId, m_strChannelId, m_strSourceId);
        else
            emit hub->signalRemoveCameraSettingsV3D(m_strSceneId, m_strChannelId, m_strSourceId);
    }
    saveCameraSettings();
}

void CameraSetWindow::slotCancelClicked()
{
    close();
    emit BridgeConnector::getInstance()->signalRestoreCameraV3DSet(m_strSceneId, m_strChannelId, m_strSourceId);
}

void CameraSetWindow::closeEvent(QCloseEvent *event)
{
    BaseMoveDialogWithBackImage::closeEvent(event);
    qInfo() << "AAAAA--closeEvent";
    m_pSliderTimer->stop();
    m_bSliderPending = false;
    m_pPreview->stopPreview();
    updatePreviewShape(false);
}

void CameraSetWindow::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    // Over the studio, where no window manager places it.
    if (QWidget *studio = parentWidget() ? parentWidget()->window() : nullptr)
        move(studio->geometry().center() - rect().center());
    if (m_pPageStack && m_pBackgroundsTab) {
        m_pBackgroundsTab->setChecked(true);
        m_pPageStack->setCurrentIndex(0);
    }
    trackCameraSetting(20);
}

void CameraSetWindow::resizeEvent(QResizeEvent *event)
{
    setRectOfCanDrag(QRect(4, 4, width() - 8, 34));
    QWidget::resizeEvent(event);
}

QString CameraSetWindow::backgroundValue() const
{
    if (m_iBackgroundIndex == 3)
        return QStringLiteral("blur");
    if (m_iBackgroundIndex == 2)
        return QStringLiteral("transparent");
    return m_strBackgroundPath;
}

int CameraSetWindow::sliderValue(CameraSetSliderType type, int held) const
{
    CameraSetSliderWidget *row = m_pSliders[type - 1];
    return row ? row->value() : held;
}

void CameraSetWindow::saveCameraSettings()
{
    CameraSettings look = m_cameraSettings;
    look.backgroundPic = backgroundValue();
    look.bOpenGreenScreen = m_bGreenScreenOn;
    look.similarity = m_iSimilarity;
    look.smoothness = m_iSmoothness;
    look.colorreduce = m_iColorReduce;
    if (m_bStickerChanged)
        look.dynamicStickerSel = m_strStickerPath;
    look.virtual3dID = m_strAvatarId;
    if (m_bChineseUi) {
        look.grinding = sliderValue(CameraSetSliderGrinding, m_iGrinding);
        look.whiten = sliderValue(CameraSetSliderWhiten, m_iWhiten);
        look.thinface = sliderValue(CameraSetSliderThinFace, m_iThinFace);
    } else {
        look.beauty = sliderValue(CameraSetSliderBeauty, m_iGrinding);
    }
    look.lipstick = sliderValue(CameraSetSliderLipstick, m_iLipstick);
    look.alpha = QString::number(sliderValue(CameraSetSliderTransparency, qRound((1.0 - m_imageParam.alpha) * 100)));
    look.zoom = QString::number(sliderValue(CameraSetSliderZoom, int(m_imageParam.scale)));
    look.brightness = QString::number(sliderValue(CameraSetSliderBrightness, int(m_imageParam.brightness)));
    look.contrast = QString::number(sliderValue(CameraSetSliderContrast, int(m_imageParam.contrast)));
    look.saturation = QString::number(sliderValue(CameraSetSliderSaturation, int(m_imageParam.saturation)));
    look.isCircle = m_pShapeBtn->isChecked();
    look.isMirror = m_pMirrorBtn->isChecked();
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (!m_bMainCamera) {
        CameraSetLookWriter::writeSource({m_strSceneId, m_strChannelId, m_strSourceId}, look, m_bChineseUi,
                                         m_bStickerChanged);
        emit hub->signalResetCameraSettings(m_strSceneId, m_strChannelId, m_strSourceId);
        return;
    }
    if (m_mainCameraChannel.sources.isEmpty()) {
        qWarning() << "AAAAA--saveCameraSettings: the main camera has no source, nothing saved";
        return;
    }
    SourceData &source = m_mainCameraChannel.sources.first();
    source.camerasettings = look;
    m_mainCameraChannel.visible = true;
    source.description = m_strCameraId;
    if (m_strCameraId.isEmpty())
        m_mainCameraChannel.visible = false;
    m_mainCameraChannel.settings.rotate = QString::number(m_imageParam.rotationZ, 'g', 6);
    EpisodeInfoManager::getInstance()->setMainCameraChannel(m_strSceneId, m_mainCameraChannel);
    emit hub->signalResetMainCameraFilterSettings(m_strSceneId, m_strCameraId);
}

void CameraSetWindow::loadCameraList()
{
    m_devices.reload(m_pCameraCombo, tr("None"));
}

void CameraSetWindow::selectCameraItem(const QString &deviceId, bool fallbackFirst)
{
    m_devices.select(m_pCameraCombo, deviceId, fallbackFirst);
}

void CameraSetWindow::slotComboxVolueChanged(int index)
{
    m_strCameraId = index == m_devices.count() ? QString() : m_pCameraCombo->itemData(index).toString();
    switchPreviewCamera(m_strCameraId);
}

void CameraSetWindow::switchPreviewCamera(const QString &deviceId)
{
    if (deviceId.isEmpty()) {
        m_pPreview->stopCameraSource();
        m_strCameraId.clear();
        updatePreviewShape(false);
        return;
    }
    int fps = 15;
    loadOutputFormat(fps);
    m_pPreview->startCameraPreview(m_iPreviewSceneId, deviceId, fps, m_iOutputWidth, m_iOutputHeight);
    m_strCameraId = deviceId;
}

void CameraSetWindow::slot_CurLocalCameraChanged()
{
    const int oldCount = m_devices.count();
    loadCameraList();
    const int newCount = m_devices.count();
    qInfo() << "AAAAA---slot_CurLocalCameraChanged--iOldCount:" << oldCount << "---new iCount:" << newCount;
    if (newCount > oldCount && oldCount == 0 && newCount == 1) {
        QTimer::singleShot(kCameraAddedDelay, this, &CameraSetWindow::onFirstCameraPlugged);
        return;
    }
    const bool chosenGone = newCount < oldCount && !m_strCameraId.isEmpty()
                            && !VideoSourceManager::getInstance()->isCameraExist(m_strCameraId);
    // The device list belongs to the main camera: a source's preview keeps its camera.
    if (!chosenGone || !m_bMainCamera) {
        selectCameraItem(m_strCameraId, false);
        return;
    }
    selectCameraItem(m_strCameraId, isVisible());
    m_strCameraId = m_pCameraCombo->itemData(m_pCameraCombo->currentIndex()).toString();
    switchPreviewCamera(m_strCameraId);
    commitMainCameraSource();
}

void CameraSetWindow::onFirstCameraPlugged()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalSwitchMainCameraState(true);
    emit hub->signalMainCameraRestoreVisibleState(true);
    if (!isVisible() || !m_pCameraCombo || !m_bMainCamera)
        return;
    m_pCameraCombo->setCurrentIndex(0);
    m_strCameraId = m_pCameraCombo->itemData(0).toString();
    switchPreviewCamera(m_strCameraId);
    commitMainCameraSource();
}

void CameraSetWindow::commitMainCameraSource()
{
    CameraSetDeviceList::commitMainCamera(m_strSceneId, m_mainCameraChannel, m_strCameraId);
}

void CameraSetWindow::adjustBottomControls(bool mainCamera)
{
    if (!m_pPreview)
        return;
    CameraSetLayout::placePreviewControls({m_pMaskStrip, m_pShapeBtn, m_pMirrorBtn, m_pRotateBtn, m_pCameraCombo},
                                          mainCamera, m_bChineseUi);
}

void CameraSetWindow::updatePreviewShape(bool crop)
{
    if (!m_pPreview)
        return;
    const bool round = m_cameraSettings.isCircle;
    if (crop)
        m_pPreview->setCircleShape(round);
    m_pPreview->showImage(QImage(QLatin1String(round ? kCirclePlaceholder : kRectPlaceholder)));
}

void CameraSetWindow::slot_slideValueChangedByType(CameraSetSliderType type, int value)
{
    if (!m_pPreview)
        return;
    struct Level
    {
        CameraSetSliderType type;
        int *held;
        void (CameraPreview::*apply)(int);
        int action;
    };
    const Level levels[] = {{CameraSetSliderGrinding, &m_iGrinding, &CameraPreview::adjustChannelSmooth, 3},
                            {CameraSetSliderWhiten, &m_iWhiten, &CameraPreview::adjustChannelWhiten, 4},
                            {CameraSetSliderThinFace, &m_iThinFace, &CameraPreview::adjustChannelThinFace, 5},
                            {CameraSetSliderLipstick, &m_iLipstick, &CameraPreview::adjustChannelLipstick, 6}};
    for (const Level &level : levels) {
        if (type == level.type || (type == CameraSetSliderBeauty && level.action < 6)) {
            (m_pPreview->*level.apply)(value);
            *level.held = value;
        }
        if (type == level.type) {
            trackCameraSetting(level.action);
            return;
        }
    }
    switch (type) {
    case CameraSetSliderBeauty:
        trackCameraSetting(2);
        return;
    case CameraSetSliderTransparency:
        m_imageParam.alpha = (100 - value) / 100.0;
        break;
    case CameraSetSliderZoom:
        m_imageParam.scale = value;
        break;
    case CameraSetSliderSaturation:
        m_imageParam.saturation = value;
        break;
    case CameraSetSliderContrast:
        m_imageParam.contrast = value;
        break;
    case CameraSetSliderBrightness:
        m_imageParam.brightness = value;
        break;
    case CameraSetSliderSimilarity:
    case CameraSetSliderSmoothness:
    case CameraSetSliderKeyColor:
        onGreenScreenSliderValue(type + 1, value);
        return;
    default:
        return;
    }
    m_pPreview->adjustChannelBasicParam(&m_imageParam);
    trackCameraSetting(type + 1);
}

int &CameraSetWindow::appliedGreenScreenValue(int code)
{
    if (code == 12)
        return m_iSimilarity;
    if (code == 13)
        return m_iSmoothness;
    return m_iColorReduce;
}

bool &CameraSetWindow::greenScreenChangedFlag(int code)
{
    if (code == 12)
        return m_bSimilarityChanged;
    if (code == 13)
        return m_bSmoothnessChanged;
    return m_bKeyColorChanged;
}

void CameraSetWindow::onGreenScreenSliderValue(int code, int value)
{
    m_iPendingSliderCode = code;
    m_iPendingSliderValue = value;
    const int applied = appliedGreenScreenValue(code);
    if (applied - kGreenScreenStep < value && value < applied + kGreenScreenStep) {
        m_pSliderTimer->start();
        m_bSliderPending = true;
        return;
    }
    m_pSliderTimer->stop();
    m_bSliderPending = false;
    applyGreenScreenValue(code, value);
}

void CameraSetWindow::applyGreenScreenValue(int code, int value)
{
    int &applied = appliedGreenScreenValue(code);
    bool &changed = greenScreenChangedFlag(code);
    if (value != applied)
        changed = true;
    applied = value;
    if (changed)
        trackCameraSetting(code);
    m_pPreview->adjustChannelVirtualBack(m_strBackgroundPic, m_bGreenScreenOn, m_iSimilarity, m_iSmoothness,
                                         m_iColorReduce, false);
}

void CameraSetWindow::slot_SliderTimeout()
{
    if (!m_bSliderPending)
        return;
    m_bSliderPending = false;
    m_pSliderTimer->stop();
    applyGreenScreenValue(m_iPendingSliderCode, m_iPendingSliderValue);
}

void CameraSetWindow::slot_btnShapeClicked()
{
    if (!m_pShapeBtn)
        return;
    const QRect chineseText(32, 0, 70, 26);
    if (m_pShapeBtn->isChecked()) {
        m_cameraSettings.isCircle = true;
        m_pShapeBtn->setCustomText(tr("Rectangle"), m_bChineseUi ? chineseText : QRect(34, 0, 60, 26));
        m_imageParam.cornerRadius = 0;
        m_imageParam.isClip = 0;
        if (m_imageParam.isRoundCamera == 1)
            return;
        m_imageParam.isRoundCamera = 1;
    } else {
        m_cameraSettings.isCircle = false;
        m_pShapeBtn->setCustomText(tr("Circle"), m_bChineseUi ? chineseText : QRect(45, 0, 57, 26));
        m_imageParam.isClip = 1;
        m_imageParam.isRoundCamera = 0;
        m_imageParam.channelWidth = m_imageParam.resWidth = m_iOutputWidth;
        m_imageParam.channelHeight = m_imageParam.resHeight = m_iOutputHeight;
    }
    if (m_bMirroringSource)
        m_imageParam.isClip = SettingsDataManager::Instance()->isCurAirplayClip() || m_imageParam.isRoundCamera == 1;
    if (m_pPreview)
        m_pPreview->adjustChannelBasicParam(&m_imageParam);
    trackCameraSetting(16);
}

void CameraSetWindow::slot_btnMirrorClicked()
{
    if (!m_pMirrorBtn || !m_pPreview)
        return;
    m_imageParam.isMirrored = m_pMirrorBtn->isChecked() ? 1 : 0;
    m_pPreview->adjustChannelBasicParam(&m_imageParam);
    trackCameraSetting(18);
}

void CameraSetWindow::slot_btnRotateClicked()
{
    if (!m_pPreview)
        return;
    m_imageParam.rotationZ = (int(m_imageParam.rotationZ) + 90) % 360;
    m_pPreview->adjustChannelBasicParam(&m_imageParam);
    trackCameraSetting(21);
}

int CameraSetWindow::findAvatarTile(const QString &virtualId) const
{
    if (virtualId.isEmpty())
        return -1;
    for (int i = 0; i < m_avatarList.size(); ++i) {
        if (m_avatarList.at(i).virtualID == virtualId)
            return i + 1;
    }
    return -1;
}

void CameraSetWindow::showTipBar(const QString &text, bool withButton, int width, int style)
{
    m_tipBar.show(text, withButton, width, style);
}

void CameraSetWindow::hideTipBar()
{
    m_tipBar.hide();
}

void CameraSetWindow::trackCameraSetting(int action)
{
    CameraSetUsage::State state;
    state.backgroundName = m_strBackgroundName;
    state.stickerName = m_strStickerName;
    state.avatarName = QFileInfo(m_strAvatarModelFile).baseName();
    state.grinding = sliderValue(m_bChineseUi ? CameraSetSliderGrinding : CameraSetSliderBeauty, m_iGrinding);
    state.whiten = sliderValue(m_bChineseUi ? CameraSetSliderWhiten : CameraSetSliderBeauty, m_iWhiten);
    state.thinFace = sliderValue(m_bChineseUi ? CameraSetSliderThinFace : CameraSetSliderBeauty, m_iThinFace);
    state.lipstick = sliderValue(CameraSetSliderLipstick, m_iLipstick);
    state.transparency = sliderValue(CameraSetSliderTransparency, qRound((1.0 - m_imageParam.alpha) * 100));
    state.zoom = sliderValue(CameraSetSliderZoom, int(m_imageParam.scale));
    state.saturation = sliderValue(CameraSetSliderSaturation, int(m_imageParam.saturation));
    state.contrast = sliderValue(CameraSetSliderContrast, int(m_imageParam.contrast));
    state.brightness = sliderValue(CameraSetSliderBrightness, int(m_imageParam.brightness));
    state.similarityChanged = m_bSimilarityChanged;
    state.smoothnessChanged = m_bSmoothnessChanged;
    state.keyColorChanged = m_bKeyColorChanged;
    state.round = m_pShapeBtn && m_pShapeBtn->isChecked();
    state.greenScreen = m_bGreenScreenOn;
    state.mirrored = m_pMirrorBtn && m_pMirrorBtn->isChecked();
    state.mainCamera = m_bMainCamera;
    CSaTrack::CreateInstance()->track(QStringLiteral("CameraSetting"), CameraSetUsage::properties(action, state));
}
