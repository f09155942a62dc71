/*
 * Lets the user adjust the look of a camera, a mirrored device or the main camera with a live
 * preview. setCameraInfo or setMainCameraInfo loads the stored look and starts the preview;
 * applyCameraSettingsToUi spreads the look over helper objects for tiles, keying, picture values,
 * sliders and avatar, and applySettingsToPreview sends their values on. User input updates a
 * helper and the preview, then reports a numbered usage action. OK collects the helpers' values
 * and saves them; cancel leaves the look unsaved. While m_bApplyingSettings is set, control
 * changes count as loading, not as input.
 */
#include "CameraSetWindow.h"

#include "studiodesk/cameraset/V3DInfoManager.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/cameraset/CameraPreview.h"
#include "studiodesk/cameraset/CameraSetLayout.h"
#include "studiodesk/cameraset/CameraSetLookWriter.h"
#include "studiodesk/cameraset/CameraSetShownLook.h"
#include "studiodesk/cameraset/CameraSetSliderTable.h"
#include "studiodesk/cameraset/CameraSetSliderWidget.h"
#include "studiodesk/cameraset/CameraSetUsage.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/RecordingFormat.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/TipsDlgWithCheckbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kBackground[] = ":/res/resources/newui/mainui/s4r6_bg.png";
const char kCirclePlaceholder[] = ":/surface/resources/surface/camerasetting/circledefault.png";
const char kRectPlaceholder[] = ":/others/images/camera.png";
const QSize kWindowSize(608, 648);
// Milliseconds a held-back green screen value waits before slot_SliderTimeout applies it.
const int kSliderInterval = 50;
const int kCameraAddedDelay = 500;

// The page stack's table numbers the pages by these kinds.
static_assert(CameraSetWindow::BackgroundsPage == 0 && CameraSetWindow::AvatarsPage == 1
                  && CameraSetWindow::AdvancedPage + 1 == CameraSetPageStack::kKinds,
              "page kinds");

const int kTransparentTile = CameraSetTilePages::kTransparentTile;
const int kBlurTile = CameraSetTilePages::kBlurTile;

} // namespace

CameraSetWindow::CameraSetWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kBackground), 10, 10, 10, 10, true, true, parent)
{
    setFixedSize(kWindowSize);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    // The language, avatar support and both background lists must be known before initUI: they
    // decide which pages, slider rows and tiles are created, and the pages are built just once.
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_bChineseUi = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_bAvatarPages = SettingsDataManager::Instance()->getV3DSupportState();
    initDependBaseInfo();
    m_tiles.backgrounds().loadUserBackgrounds();
    m_tiles.backgrounds().loadBuiltinBackgrounds();
    initUI();

    // Serves the green screen sliders alone. It repeats until stopped, and
    // onGreenScreenSliderValue starts it when a value has to wait.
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
    m_tiles.backgrounds().openUserFolder(UserCacheManager::instance()->currentUserCacheDir(), m_strAppDir);
}

void CameraSetWindow::initUI()
{
    // The order matters. Controls and tip strip are children of the window and come after the
    // body, so Qt stacks them above the preview. The preview must also exist before
    // initPreviewControls, since adjustBottomControls does nothing without it.
    const CameraSetLayout::BodyRows rows = CameraSetLayout::makeBody(this);
    initTitleRow(rows.title);
    m_pPreviewArea = rows.preview;
    initPreviewArea(m_pPreviewArea);
    m_pTabRow = rows.tabs;
    initTabBar(m_pTabRow);
    m_pPagesArea = rows.pages;
    initPagesArea(m_pPagesArea);
    initButtonRow(rows.buttons);
    initPreviewControls();
    initTipStrip();
}

void CameraSetWindow::initTipStrip()
{
    m_tipBar.build(this);
}

void CameraSetWindow::setTipBarStyle(int style)
{
    m_tipBar.setStyle(style);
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
    m_pPreview->setObjectName(QStringLiteral("cameraSetPreview"));
    m_pPreview->setFixedSize(560, 314);
    // A placeholder stands in until a source is started.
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
    // Tabs and pages are built from the same m_bAvatarPages flag. With different flags the tab ids
    // would no longer match the order of the pages in the stack.
    connect(m_pages.buildTabs(row, m_bAvatarPages), &QButtonGroup::idClicked, this,
            &CameraSetWindow::slot_handleSetPageChanged);
}

void CameraSetWindow::initPagesArea(QWidget *area)
{
    if (!area)
        return;
    m_pages.buildStack(area);
    // The index of a page in the stack is its place in this list, while page.kind says what it
    // holds. The two differ once the avatar page is left out, so they must not be mixed up.
    for (const CameraSetPageStack::Page &page : CameraSetPageStack::pages(m_bAvatarPages)) {
        auto *widget = new QWidget(area);
        initPage(widget, page.kind);
        m_pages.addPage(widget);
    }
    m_pages.showPage(0);
}

void CameraSetWindow::initPage(QWidget *page, int kind)
{
    if (!page)
        return;
    using Builder = void (CameraSetWindow::*)(QWidget *);
    // Indexed by page kind, so the entries have to follow the order of the kinds. The range check
    // below keeps an unknown kind from reading past the table; such a page stays empty and is
    // logged.
    const Builder builders[] = {&CameraSetWindow::initBackgroundPage, &CameraSetWindow::initAvatarPage,
                                &CameraSetWindow::initBeautyPage,     &CameraSetWindow::initStickerPage,
                                &CameraSetWindow::initGreenScreenPage, &CameraSetWindow::initAdvancedPage};
    QWidget *content = nullptr;
    QScrollArea *area = CameraSetLayout::framePage(page, content);
    if (kind >= BackgroundsPage && kind <= AdvancedPage) {
        if (kind == StickersPage)
            m_pStickerPageContent = content;
        (this->*builders[kind])(content);
        m_pages.setScrollArea(kind, area);
    } else {
        qWarning() << "AAAAA--initPage: no page of kind" << kind;
    }
    // Set after the builder has filled the content, because QScrollArea expects the widget's
    // layout to be in place by then.
    area->setWidget(content);
    // Brings the area's events to eventFilter, which passes them on for the scroll bar's hover
    // effect.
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

void CameraSetWindow::createSliderRow(QWidget *parent, const QString &key, const QString &caption,
                                      CameraSetSliderType type, bool bidirectional)
{
    auto *row = new CameraSetSliderWidget(CameraSetSliderTable::info(type, caption, bidirectional, m_strResourceDir),
                                          parent);
    connect(row, &CameraSetSliderWidget::sig_slideValueChangedByType, this,
            &CameraSetWindow::slot_slideValueChangedByType);
    // Filed under its key here but looked up by type elsewhere, which is how addSliderRows gets
    // hold of the row it has just created.
    m_sliders.file(key, row);
}

CameraSetSliderWidget *CameraSetWindow::sliderRow(CameraSetSliderType type) const
{
    return m_sliders.row(type);
}

void CameraSetWindow::addSliderRows(QWidget *content, QBoxLayout *layout, int page)
{
    // The table chooses the rows by page and language. Captions are kept there as source texts and
    // translated here with tr.
    for (const CameraSetSliderTable::PageRow &row :
         CameraSetSliderTable::pageRows(CameraSetSliderTable::Page(page), m_bChineseUi)) {
        createSliderRow(content, QLatin1String(row.key), tr(row.caption), row.type, row.bidirectional);
        if (CameraSetSliderWidget *made = sliderRow(row.type))
            layout->addWidget(made);
    }
}

void CameraSetWindow::initBeautyPage(QWidget *content)
{
    QBoxLayout *layout = CameraSetLayout::makeSliderColumn(content);
    addSliderRows(content, layout, int(CameraSetSliderTable::Page::TouchUp));
    layout->addStretch();
}

void CameraSetWindow::initGreenScreenPage(QWidget *content)
{
    QBoxLayout *rows = nullptr;
    m_pGreenScreenCheck = CameraSetLayout::fillGreenScreenPage(content, tr("I have a green screen"), rows);
    connect(m_pGreenScreenCheck, &QCheckBox::stateChanged, this, &CameraSetWindow::slot_greenScreenStateChanged);
    addSliderRows(content, rows, int(CameraSetSliderTable::Page::GreenScreen));
}

void CameraSetWindow::initAdvancedPage(QWidget *content)
{
    addSliderRows(content, CameraSetLayout::makeSliderColumn(content), int(CameraSetSliderTable::Page::More));
}

void CameraSetWindow::initBackgroundPage(QWidget *content)
{
    connectChoosingTiles(m_tiles.buildBackgroundPage(content, m_bChineseUi), &CameraSetWindow::slotSelectedBackImage);
    // The upload tile is not among the tiles handed back by the builder, so it gets its own slot
    // and never counts as a choice of background.
    connect(m_tiles.backgroundTiles().at(CameraSetTilePages::kUploadTile), &CustomImageNodeWidget::signalItemClicked,
            this, &CameraSetWindow::slotUploadUserBackImage);
}

void CameraSetWindow::initStickerPage(QWidget *content)
{
    connectChoosingTiles(m_tiles.buildStickerPage(content, m_strAppDir), &CameraSetWindow::slotSelectedSticker);
    m_bStickersLoaded = true;
}

void CameraSetWindow::initAvatarPage(QWidget *content)
{
    m_pAvatarPageContent = content;
    // The "no avatar" tile is connected once because it outlives catalogue updates. The other
    // tiles are replaced on each update and are connected in loadVavatarDatas.
    connect(m_avatarPage.buildNoAvatarTile(content), &CustomImageNodeWidget::signalItemClicked, this,
            &CameraSetWindow::slotSelectedVirtualAvatar);
    loadVavatarDatas(content);
    connect(&m_avatarPage, &CameraSetAvatarPage::avatarChosen, this, &CameraSetWindow::showChosenAvatar);
    // The catalogue reports by avatar id, not by tile index, so its messages still find their tile
    // after the list has been rebuilt. The slots merely forward them to m_avatarPage.
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    connect(catalogue, &V3DInfoManager::signalDownloadFailedByID, this, &CameraSetWindow::slotDownloadFailedByID);
    connect(catalogue, &V3DInfoManager::signalDownloadFinishedByID, this, &CameraSetWindow::slotDownloadFinishedByID);
    connect(catalogue, &V3DInfoManager::signalDownloadProgressByID, this, &CameraSetWindow::slotDownloadProgressByID);
    connect(catalogue, &V3DInfoManager::signalUpdateV3DAvatarListShow, this,
            &CameraSetWindow::slotUpdateV3dAvatarListShow);
}

void CameraSetWindow::loadVavatarDatas(QWidget *content)
{
    // Runs for the first list and again after every catalogue update, since new tiles come without
    // connections.
    for (CustomImageNodeWidget *tile : m_avatarPage.addCatalogueTiles(content)) {
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &CameraSetWindow::slotSelectedVirtualAvatar);
        connect(tile, &CustomImageNodeWidget::signalToDownload, this, &CameraSetWindow::slotToDownloadVAvatar);
    }
}

void CameraSetWindow::slotSelectedVirtualAvatar(int index)
{
    m_avatarPage.tileClicked(index);
}

void CameraSetWindow::slotToDownloadVAvatar(int index)
{
    m_avatarPage.requestDownload(index);
}

void CameraSetWindow::slotDownloadProgressByID(QString virtualID, int iProgress)
{
    m_avatarPage.downloadProgress(virtualID, iProgress);
}

void CameraSetWindow::slotDownloadFinishedByID(QString virtualID)
{
    m_avatarPage.downloadFinished(virtualID);
}

void CameraSetWindow::slotDownloadFailedByID(QString virtualID)
{
    m_avatarPage.downloadFailed(virtualID);
}

// The avatar in the preview stays as it is.
void CameraSetWindow::slotUpdateV3dAvatarListShow()
{
    if (!m_pAvatarPageContent)
        return;
    QMutexLocker lock(&m_tileMutex);
    // The chosen tile is deleted along with the others, so its mark is set again on the new tile
    // once the list has been rebuilt. reselect must therefore come last.
    m_avatarPage.removeCatalogueTiles();
    loadVavatarDatas(m_pAvatarPageContent);
    m_avatarPage.reselect();
}

void CameraSetWindow::connectChoosingTiles(const QList<CustomImageNodeWidget *> &tiles,
                                           void (CameraSetWindow::*slot)(int))
{
    for (CustomImageNodeWidget *tile : tiles) {
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, slot);
        // Connected for every tile, fixed ones too. That is harmless because removeUserBackground
        // refuses positions that hold no user picture.
        connect(tile, &CustomImageNodeWidget::signalDeleteItem, this, &CameraSetWindow::slotDeleteUserBkg);
    }
}

// The tile asked for its own removal: it goes once its signal has returned.
void CameraSetWindow::slotDeleteUserBkg(int position)
{
    deleteUserBackground(position);
}

void CameraSetWindow::deleteUserBackground(int position)
{
    QMutexLocker lock(&m_tileMutex);
    if (!m_tiles.removeUserBackground(position))
        return;
    // If the picture in use was the one removed, the "none" tile takes over. The lock is still
    // held here, so nothing reached from slotSelectedBackImage may wait for m_tileMutex in another
    // thread.
    if (m_choice.backgroundGone(m_tiles.backgroundTiles()))
        slotSelectedBackImage(0);
}

int CameraSetWindow::findBackgroundTile(const QString &path) const
{
    return m_tiles.backgroundTiles().find(path);
}

int CameraSetWindow::findStickerTile(const QString &path) const
{
    // An empty path counts as not found without asking the grid. Callers turn -1 into tile 0 when
    // restoring, and into an empty sticker path for the preview.
    return path.isEmpty() ? -1 : m_tiles.stickerTiles().find(path);
}

// Marks the tile and takes its value; the preview is the caller's.
void CameraSetWindow::selectBackgroundTile(int index)
{
    m_choice.selectBackground(m_tiles.backgroundTiles(), index, m_strAppDir);
}

void CameraSetWindow::slotSelectedBackImage(int index)
{
    if (!m_tiles.backgroundTiles().at(index))
        return;
    // The reminder is modal, so the selection waits until it is closed. It then goes ahead however
    // the reminder was closed, because the result of exec is not used.
    if (TipsDlgWithCheckbox *tips = m_backTips.takeIfDue(this, index, m_bChineseUi)) {
        connect(tips, &TipsDlgWithCheckbox::sig_checkboxStateChanged, this,
                &CameraSetWindow::slot_noMoreReminderCheckboxChanged);
        tips->exec();
    }
    // The choice must be stored before the preview is updated, since showKeyingInPreview and
    // avatarBackground both read the background from m_choice.
    selectBackgroundTile(index);
    m_choice.setBackgroundName(CameraSetTileChoice::backgroundNameOf(m_tiles.backgroundTiles(), index, tr("transparent")));
    if (m_pPreview) {
        // The flag makes the change immediate while stored settings are being loaded; a click by
        // the user passes false.
        showKeyingInPreview(m_bApplyingSettings);
        // The avatar is drawn over the new background.
        if (m_bAvatarPages && !m_avatar.modelFile().isEmpty())
            m_pPreview->adjustChannelVirtualAvatar(m_avatar.modelFile(), avatarBackground(), m_avatar.posterFile(),
                                                   m_bApplyingSettings);
    }
    trackCameraSetting(1);
}

void CameraSetWindow::slot_noMoreReminderCheckboxChanged(bool bCheck)
{
    qInfo() << "AAAAA--slot_noMoreReminderCheckboxChanged:" << bCheck;
    // The checkbox means "do not remind me again" while the setting means "show the reminder",
    // hence the negation.
    SettingsDataManager::Instance()->setShowTipsForVirtualBk(!bCheck);
}

// New pictures are listed first and not selected.
void CameraSetWindow::slotUploadUserBackImage()
{
    qInfo() << "slot upload user back image";
    // m_fileChooser, when set, takes the place of the file dialog. Files are chosen before the
    // mutex is taken, so the tiles are not locked while the dialog is open.
    const QStringList files = m_fileChooser ? m_fileChooser(this) : CameraSetTilePages::chooseUserPictures(this);
    QMutexLocker lock(&m_tileMutex);
    connectChoosingTiles(m_tiles.uploadUserPictures(this, files), &CameraSetWindow::slotSelectedBackImage);
}

void CameraSetWindow::selectStickerTile(int index, bool restoring)
{
    // Returns null when there is nothing to select, and then neither preview nor usage is touched.
    // With restoring set, the preview changes immediately and no usage is reported, as the user
    // did nothing.
    CustomImageNodeWidget *tile = m_choice.selectSticker(m_tiles.stickerTiles(), index, restoring);
    if (!tile)
        return;
    if (m_pPreview)
        m_pPreview->adjustChannelSticker(tile->imagePath(), restoring);
    if (!restoring)
        trackCameraSetting(15);
}

void CameraSetWindow::slotSelectedSticker(int index)
{
    selectStickerTile(index, false);
}

// A picture known by part of its path is shown without a tile; one that is
// gone falls back to no background.
void CameraSetWindow::selectBackgroundOfSettings()
{
    // Before any look has been loaded there is no stored background to show. Afterwards the stored
    // path is tried first, and tile 0 is selected only if that fails.
    if (m_bSettingsLoaded && !m_choice.showStored(m_tiles, m_cameraSettings.backgroundPic, m_strAppDir))
        slotSelectedBackImage(0);
}

void CameraSetWindow::slot_handleSetPageChanged(int id)
{
    hideTipBar();
    if (!m_bStickersLoaded && m_pStickerPageContent) {
        connectChoosingTiles(m_tiles.addStickerTiles(m_pStickerPageContent, m_strAppDir),
                             &CameraSetWindow::slotSelectedSticker);
        m_bStickersLoaded = true;
    }
    m_pages.showPage(id);
}

// Turning the green screen on asks first; without a background the person
// is cut out onto transparency.
void CameraSetWindow::slot_greenScreenStateChanged(int state)
{
    // applyCameraSettingsToUi sets the checkbox from code, which also lands here. Without this
    // return, loading a look with the green screen on would ask the question and report usage.
    if (m_bApplyingSettings)
        return;
    bool on = state != Qt::Unchecked;
    if (on && !CameraSetLayout::confirmGreenScreen(this)) {
        // After a refusal the box is cleared again and the rest runs as for switching off, so
        // keying, slider rows and preview agree with the box.
        on = false;
        if (m_pGreenScreenCheck) {
            m_pGreenScreenCheck->setChecked(false);
            m_pGreenScreenCheck->setCheckState(Qt::Unchecked);
        }
    }
    m_keying.setOn(on);
    enableKeyingRows(on);
    // An existing background is kept. Otherwise the transparent tile is selected before the
    // preview call at the end, which reads the new background. The tip has a fixed width, so the
    // shorter Chinese text gets a narrower strip.
    if (on && m_choice.backgroundPic().isEmpty()) {
        selectBackgroundTile(kTransparentTile);
        m_choice.setBackgroundName(tr("transparent"));
        showTipBar(tr("Green Screen is turned on, Background switched to Transparent"), false,
                   m_bChineseUi ? 275 : 438, CameraSetTipBar::Success);
    }
    trackCameraSetting(17);
    if (m_pPreview)
        showKeyingInPreview(false);
}

void CameraSetWindow::enableKeyingRows(bool on) const
{
    m_sliders.enableKeying(on);
}

void CameraSetWindow::showKeyingInPreview(bool immediately) const
{
    // Background and keying always go to the preview together, read from m_choice and m_keying.
    // Callers must therefore update those first, and m_pPreview must exist.
    m_pPreview->adjustChannelVirtualBack(m_choice.backgroundPic(), m_keying.isOn(), m_keying.similarity(),
                                         m_keying.smoothness(), m_keying.colorReduce(), immediately);
}

bool CameraSetWindow::eventFilter(QObject *watched, QEvent *event)
{
    m_pages.hoverScrollBar(watched, event->type());
    // The event is only observed; the base class's answer lets it go on to the scroll area.
    return QObject::eventFilter(watched, event);
}

QString CameraSetWindow::tabButtonStyleSheet(QObject *button) const
{
    return button ? CameraSetLayout::tabButtonStyleSheet(button->objectName()) : QString();
}

void CameraSetWindow::loadOutputFormat(int &fps)
{
    // The preview is landscape whatever the view's orientation.
    fps = m_picture.setOutputFormat(RecordingFormat::fromSettings(*SettingsDataManager::Instance()).landscape());
}

void CameraSetWindow::setCameraInfo(int previewSceneId, QString sceneId, QString channelId, QString sourceId)
{
    m_iPreviewSceneId = previewSceneId;
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    m_strSourceId = sourceId;
    // Leftovers of the previous source are cleared before the lookups, because several paths below
    // return early.
    m_bOtherAvatarPaused = false;
    m_choice.forgetStickerChange();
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
        // A mirrored device shares the camera's settings but takes another preview start, and its
        // shape and picture are computed differently, which this flag tells m_picture.
        m_bMirroringSource = mirror;
        m_cameraSettings = source.camerasettings;
        m_bSettingsLoaded = true;
        int fps = 15;
        loadOutputFormat(fps);
        // A plain source starts unrotated. Only the main camera has a stored rotation, read in
        // setMainCameraInfo.
        m_picture.setRotation(0);
        // Reads the shape from m_cameraSettings, so the stored look must already have been copied
        // in.
        updatePreviewShape(true);
        if (camera)
            m_pPreview->startSourcePreview(previewSceneId, source, fps, m_picture.outputWidth(),
                                           m_picture.outputHeight());
        else
            m_pPreview->startMirrorPreview(previewSceneId, source.type == SourceType::AirPlayMirror);
    }
    // Controls first, preview second: applySettingsToPreview reads the picture, keying, background
    // and avatar values that this call loads.
    applyCameraSettingsToUi();
    applySettingsToPreview(true);
    // Emptied before fetching, so the list holds just the devices present now.
    m_devices.cameras().clear();
    VideoSourceManager::getInstance()->getLocalCameraList(m_devices.cameras());
}

void CameraSetWindow::setMainCameraInfo(int previewSceneId)
{
    m_iPreviewSceneId = previewSceneId;
    m_bOtherAvatarPaused = false;
    m_choice.forgetStickerChange();
    m_bMirroringSource = false;
    m_bMainCamera = true;
    // Stays empty unless the preview really starts below. A main camera whose device is unplugged
    // thus has no current camera id.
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
        // A network camera is not a local device, so it counts as present without a lookup. A
        // local one is checked by its description, which serves as the device id.
        const bool present = source.type == SourceType::NetworkCamera
                             || VideoSourceManager::getInstance()->isCameraExist(source.description);
        int fps = 15;
        loadOutputFormat(fps);
        // The stored rotation is read as a number within 0 to 359 degrees, with "rotate" as its
        // name for the reader.
        m_picture.setRotation(CameraSetShownLook::number(m_mainCameraChannel.settings.rotate, "rotate", 0, 359));
        updatePreviewShape(true);
        if (present) {
            m_pPreview->startSourcePreview(previewSceneId, source, fps, m_picture.outputWidth(),
                                           m_picture.outputHeight());
            m_strCameraId = source.description;
        }
    }
    applyCameraSettingsToUi();
    applySettingsToPreview(false);
    // The entries must be in the combo box before one can be selected. The false means that an id
    // not found does not fall back to the first camera.
    loadCameraList();
    selectCameraItem(m_strCameraId, false);
}

void CameraSetWindow::applyCameraSettingsToUi()
{
    // Setting controls sends the same signals as user input. The flag lets the slots that check it
    // tell the two apart, and it must be cleared on every way out.
    m_bApplyingSettings = true;
    if (m_bSettingsLoaded) {
        const CameraSettings &look = m_cameraSettings;
        const CameraSetShownLook shown = CameraSetShownLook::of(look, m_bChineseUi);
        m_picture.load(look, shown, m_bMirroringSource,
                       m_bMirroringSource && SettingsDataManager::Instance()->isCurAirplayClip());
        m_pShapeBtn->setChecked(look.isCircle);
        m_pMirrorBtn->setChecked(look.isMirror);
        m_sliders.showLook(shown);

        selectBackgroundOfSettings();
        const int sticker = findStickerTile(look.dynamicStickerSel);
        // A stored sticker without a tile (-1) selects tile 0, "none". The restoring flag is set,
        // so this is not taken as a choice of the user.
        selectStickerTile(sticker < 0 ? 0 : sticker, true);

        // Loaded before the checkbox and the rows are set, because both take their state from
        // m_keying.
        m_keying.load(look.bOpenGreenScreen, shown.similarity, shown.smoothness, shown.colorReduce);
        if (m_pGreenScreenCheck)
            m_pGreenScreenCheck->setChecked(m_keying.isOn());
        enableKeyingRows(m_keying.isOn());
        m_avatar.load(look.virtual3dID, look.isCircle);
        // An unknown avatar id gives a negative index, which qMax turns into tile 0, "no avatar".
        selectVirtualAvatar(qMax(0, m_avatar.tileOf(look.virtual3dID)), true);
        m_avatar.dropPending();
    }
    m_bApplyingSettings = false;
    // Comes last so that the changes made by loading are not reported as the user's: the usage
    // report asks m_keying whether similarity, smoothness or key colour was changed.
    m_keying.forgetChanges();
}

void CameraSetWindow::applySettingsToPreview(bool mirroringSource)
{
    if (mirroringSource)
        m_pPreview->setMirrorSource(m_bMirroringSource);
    m_pPreview->adjustChannelBasicParam(&m_picture.imageParam());
    const QString &sticker = m_cameraSettings.dynamicStickerSel;
    // The stored path is relative, so the application folder goes in front of it. A sticker
    // without a tile is sent as an empty path.
    m_pPreview->adjustChannelSticker(findStickerTile(sticker) < 0 ? QString() : m_strAppDir + sticker, true);
    showKeyingInPreview(true);
    m_pPreview->adjustChannelSmooth(m_picture.grinding());
    m_pPreview->adjustChannelWhiten(m_picture.whiten());
    m_pPreview->adjustChannelThinFace(m_picture.thinFace());
    m_pPreview->adjustChannelLipstick(m_picture.lipstick());
    qInfo() << "AAAAA---m_strCurV3dModelFile:" << m_avatar.modelFile()
            << "--m_strSelectItemFile:" << m_choice.backgroundPic();
    m_pPreview->adjustChannelVirtualAvatar(m_avatar.modelFile(), avatarBackground(), m_avatar.posterFile(), true);
    // setChecked does not send clicked, so the slot is called directly to bring the caption,
    // m_cameraSettings and the picture's shape in line with the button.
    slot_btnShapeClicked();
}

void CameraSetWindow::onPauseRequest()
{
    // The preview may ask more than once; the pause signal goes out once per loaded source, as
    // loading a source resets the flag.
    if (m_bOtherAvatarPaused)
        return;
    m_bOtherAvatarPaused = true;
    emit BridgeConnector::getInstance()->signalPauseCameraV3DSet(m_strSceneId, m_strChannelId, m_strSourceId);
}

void CameraSetWindow::slotOkClicked()
{
    // Closing first stops the preview and drops a green screen value still waiting for the timer,
    // so what is saved is what had already been applied.
    close();
    m_avatar.settleOthers(m_strSceneId, m_strChannelId, m_strSourceId);
    saveCameraSettings();
}

void CameraSetWindow::slotCancelClicked()
{
    close();
    // Counterpart of the pause signal in onPauseRequest. It is sent even when nothing was paused.
    emit BridgeConnector::getInstance()->signalRestoreCameraV3DSet(m_strSceneId, m_strChannelId, m_strSourceId);
}

void CameraSetWindow::closeEvent(QCloseEvent *event)
{
    BaseMoveDialogWithBackImage::closeEvent(event);
    qInfo() << "AAAAA--closeEvent";
    m_pSliderTimer->stop();
    // A value still waiting must not be applied to a preview that has stopped. The placeholder
    // then replaces the last frame, so it is not seen when the window opens again.
    m_keying.dropPending();
    m_pPreview->stopPreview();
    updatePreviewShape(false);
}

void CameraSetWindow::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    // Over the studio, where no window manager places it.
    if (QWidget *studio = parentWidget() ? parentWidget()->window() : nullptr)
        move(studio->geometry().center() - rect().center());
    m_pages.showFirst();
    trackCameraSetting(20);
}

void CameraSetWindow::resizeEvent(QResizeEvent *event)
{
    // Only the title strip drags the window: at a width of 608 it is 600 by 34 pixels, starting at
    // (4, 4). It is set here because it depends on the width.
    setRectOfCanDrag(QRect(4, 4, width() - 8, 34));
    QWidget::resizeEvent(event);
}

int CameraSetWindow::sliderValue(CameraSetSliderType type, int held) const
{
    return m_sliders.value(type, held);
}

int CameraSetWindow::shownValue(CameraSetSliderType type) const
{
    // Asks the slider and passes along the value m_picture holds for the same type.
    return sliderValue(type, m_picture.held(type));
}

void CameraSetWindow::saveCameraSettings()
{
    // Starts from the loaded look, so fields without a control in this window are saved unchanged.
    CameraSettings look = m_cameraSettings;
    look.backgroundPic = m_choice.backgroundValue();
    look.bOpenGreenScreen = m_keying.isOn();
    look.similarity = m_keying.similarity();
    look.smoothness = m_keying.smoothness();
    look.colorreduce = m_keying.colorReduce();
    // Written only after a change by the user. Otherwise a stored sticker that has no tile at the
    // moment, shown as "none", would be lost by pressing OK.
    if (m_choice.stickerChanged())
        look.dynamicStickerSel = m_choice.stickerPath();
    look.virtual3dID = m_avatar.avatarId();
    // The Chinese interface has a slider for each of the three levels. The other one has a single
    // beauty slider, which is saved in its own field and leaves the three levels as loaded.
    if (m_bChineseUi) {
        look.grinding = shownValue(CameraSetSliderGrinding);
        look.whiten = shownValue(CameraSetSliderWhiten);
        look.thinface = shownValue(CameraSetSliderThinFace);
    } else {
        look.beauty = sliderValue(CameraSetSliderBeauty, m_picture.grinding());
    }
    look.lipstick = shownValue(CameraSetSliderLipstick);
    look.alpha = QString::number(shownValue(CameraSetSliderTransparency));
    look.zoom = QString::number(shownValue(CameraSetSliderZoom));
    look.brightness = QString::number(shownValue(CameraSetSliderBrightness));
    look.contrast = QString::number(shownValue(CameraSetSliderContrast));
    look.saturation = QString::number(shownValue(CameraSetSliderSaturation));
    look.isCircle = m_pShapeBtn->isChecked();
    look.isMirror = m_pMirrorBtn->isChecked();
    BridgeConnector *hub = BridgeConnector::getInstance();
    // A source is written under its three ids. The main camera is written through its channel,
    // together with the device id and the rotation. Either way the signal follows the writing, so
    // receivers that read the settings find the new ones.
    if (!m_bMainCamera) {
        CameraSetLookWriter::writeSource({m_strSceneId, m_strChannelId, m_strSourceId}, look, m_bChineseUi,
                                         m_choice.stickerChanged());
        emit hub->signalResetCameraSettings(m_strSceneId, m_strChannelId, m_strSourceId);
        return;
    }
    if (!CameraSetLookWriter::writeMainCamera(m_strSceneId, m_mainCameraChannel, look, m_strCameraId,
                                              m_picture.imageParam().rotationZ)) {
        qWarning() << "AAAAA--saveCameraSettings: the main camera has no source, nothing saved";
        return;
    }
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
    // "None" stands behind the devices: with two cameras, 0 and 1 are devices and index 2 means no
    // camera, which is an empty id.
    m_strCameraId = index == m_devices.count() ? QString() : m_pCameraCombo->itemData(index).toString();
    switchPreviewCamera(m_strCameraId);
}

void CameraSetWindow::switchPreviewCamera(const QString &deviceId)
{
    // No camera: the source stops and the placeholder for the current shape appears, without
    // changing how the preview is cropped.
    if (deviceId.isEmpty()) {
        m_pPreview->stopCameraSource();
        m_strCameraId.clear();
        updatePreviewShape(false);
        return;
    }
    int fps = 15;
    loadOutputFormat(fps);
    m_pPreview->startCameraPreview(m_iPreviewSceneId, deviceId, fps, m_picture.outputWidth(), m_picture.outputHeight());
    m_strCameraId = deviceId;
}

void CameraSetWindow::slot_CurLocalCameraChanged()
{
    // Count and membership are taken before the reload, which replaces the list they describe.
    const int oldCount = m_devices.count();
    // A network main camera is never in the list: an unplugged device leaves it.
    const bool chosenListed = m_devices.holds(m_strCameraId);
    loadCameraList();
    const int newCount = m_devices.count();
    qInfo() << "AAAAA---slot_CurLocalCameraChanged--iOldCount:" << oldCount << "---new iCount:" << newCount;
    if (newCount > oldCount && oldCount == 0 && newCount == 1) {
        // Gives the first camera half a second before it is used. The timer is bound to this
        // window, so it does not fire after the window has been destroyed.
        QTimer::singleShot(kCameraAddedDelay, this, &CameraSetWindow::onFirstCameraPlugged);
        return;
    }
    // The chosen camera counts as gone only if it was listed, the list became shorter and the
    // device no longer exists. If another of two cameras is unplugged, the chosen one still exists
    // and is merely selected again in the new list.
    const bool chosenGone = chosenListed && newCount < oldCount
                            && !VideoSourceManager::getInstance()->isCameraExist(m_strCameraId);
    // The device list belongs to the main camera: a source's preview keeps its camera.
    if (!chosenGone || !m_bMainCamera) {
        selectCameraItem(m_strCameraId, false);
        return;
    }
    // A replacement is chosen only while the window is visible. The id is then read back from the
    // combo box, since the selected entry may be another camera or "None"; in the latter case the
    // preview is stopped.
    selectCameraItem(m_strCameraId, isVisible());
    m_strCameraId = m_pCameraCombo->itemData(m_pCameraCombo->currentIndex()).toString();
    switchPreviewCamera(m_strCameraId);
    // Handed over at once, without waiting for OK.
    commitMainCameraSource();
}

void CameraSetWindow::onFirstCameraPlugged()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Sent even when this window is hidden. Only the part after the check concerns the window, and
    // it applies to the main camera alone.
    emit hub->signalSwitchMainCameraState(true);
    emit hub->signalMainCameraRestoreVisibleState(true);
    if (!isVisible() || !m_pCameraCombo || !m_bMainCamera)
        return;
    m_pCameraCombo->setCurrentIndex(0);
    // Camera and preview are set directly, so this does not depend on the combo box reporting a
    // change when entry 0 was already current.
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
    // The crop is changed only when a source is being loaded. Closing and stopping a camera just
    // exchange the placeholder.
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
        void (CameraPreview::*apply)(int);
        int action;
    };
    // The numbers are usage actions, and they also mark which effects the beauty slider drives:
    // those below 6. A beauty value of 40 sets smoothing, whitening and face thinning to 40 each,
    // skips lipstick and is reported once as action 2. A single slider stops at its own row.
    const Level levels[] = {{CameraSetSliderGrinding, &CameraPreview::adjustChannelSmooth, 3},
                            {CameraSetSliderWhiten, &CameraPreview::adjustChannelWhiten, 4},
                            {CameraSetSliderThinFace, &CameraPreview::adjustChannelThinFace, 5},
                            {CameraSetSliderLipstick, &CameraPreview::adjustChannelLipstick, 6}};
    for (const Level &level : levels) {
        if (type == level.type || (type == CameraSetSliderBeauty && level.action < 6)) {
            (m_pPreview->*level.apply)(value);
            m_picture.setLevel(level.type, value);
        }
        if (type == level.type) {
            trackCameraSetting(level.action);
            return;
        }
    }
    if (type == CameraSetSliderBeauty) {
        trackCameraSetting(2);
        return;
    }
    if (type == CameraSetSliderSimilarity || type == CameraSetSliderSmoothness || type == CameraSetSliderKeyColor) {
        // From here on the slider type plus one is the usage action. The order of the slider types
        // and the cases in CameraSetUsage must therefore change together.
        onGreenScreenSliderValue(type + 1, value);
        return;
    }
    // False means nothing to show, so neither the preview nor the usage report follows.
    if (!m_picture.setBasicValue(type, value))
        return;
    m_pPreview->adjustChannelBasicParam(&m_picture.imageParam());
    trackCameraSetting(type + 1);
}

void CameraSetWindow::onGreenScreenSliderValue(int code, int value)
{
    // Limits how often the preview is recalculated during a drag. If the value is to wait, the
    // timer starts its 50 ms afresh; if not, the value is applied now and the timer stopped, so it
    // cannot follow up.
    if (m_keying.offer(code, value)) {
        m_pSliderTimer->start();
        return;
    }
    m_pSliderTimer->stop();
    applyGreenScreenValue(code, value);
}

void CameraSetWindow::applyGreenScreenValue(int code, int value)
{
    // Usage is reported only if apply says so, but the preview is brought up to date in either
    // case.
    if (m_keying.apply(code, value))
        trackCameraSetting(code);
    showKeyingInPreview(false);
}

void CameraSetWindow::slot_SliderTimeout()
{
    int code = 0;
    int value = 0;
    if (!m_keying.takePending(code, value))
        return;
    m_pSliderTimer->stop();
    applyGreenScreenValue(code, value);
}

void CameraSetWindow::slot_btnShapeClicked()
{
    if (!m_pShapeBtn)
        return;
    const bool round = m_pShapeBtn->isChecked();
    // Kept current at once, because updatePreviewShape picks the placeholder by this field.
    m_cameraSettings.isCircle = round;
    const QRect chineseText(32, 0, 70, 26);
    // The caption names the shape the next click leads to, not the present one: "Rectangle" while
    // the picture is round.
    if (round)
        m_pShapeBtn->setCustomText(tr("Rectangle"), m_bChineseUi ? chineseText : QRect(34, 0, 60, 26));
    else
        m_pShapeBtn->setCustomText(tr("Circle"), m_bChineseUi ? chineseText : QRect(45, 0, 57, 26));
    // The caption is already right at this point. Preview and usage follow only if m_picture
    // reports a change.
    if (!m_picture.setShape(round, m_bMirroringSource,
                            m_bMirroringSource && SettingsDataManager::Instance()->isCurAirplayClip()))
        return;
    if (m_pPreview)
        m_pPreview->adjustChannelBasicParam(&m_picture.imageParam());
    trackCameraSetting(16);
}

void CameraSetWindow::slot_btnMirrorClicked()
{
    if (!m_pMirrorBtn || !m_pPreview)
        return;
    m_picture.setMirrored(m_pMirrorBtn->isChecked());
    m_pPreview->adjustChannelBasicParam(&m_picture.imageParam());
    trackCameraSetting(18);
}

void CameraSetWindow::slot_btnRotateClicked()
{
    if (!m_pPreview)
        return;
    // The new angle lives in m_picture until OK, and saveCameraSettings passes it on for the main
    // camera only.
    m_picture.turn();
    m_pPreview->adjustChannelBasicParam(&m_picture.imageParam());
    trackCameraSetting(21);
}

int CameraSetWindow::findAvatarTile(const QString &virtualId) const
{
    return m_avatar.tileOf(virtualId);
}

QString CameraSetWindow::avatarBackground() const
{
    const QString background = m_choice.backgroundPic();
    // The avatar call is given the word "transparent" when no background is chosen, instead of an
    // empty path.
    return background.isEmpty() ? QStringLiteral("transparent") : background;
}

void CameraSetWindow::selectVirtualAvatar(int index, bool restoring)
{
    // The preview and the usage report follow only when the page says the selection is to be
    // shown. Choices that become ready later arrive through avatarChosen instead.
    if (m_avatarPage.select(index, restoring))
        showChosenAvatar();
}

void CameraSetWindow::showChosenAvatar()
{
    if (m_pPreview)
        m_pPreview->adjustChannelVirtualAvatar(m_avatar.modelFile(), avatarBackground(), m_avatar.posterFile(), false);
    trackCameraSetting(19);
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
    // The state is filled completely for every action, and properties takes what it needs. It
    // reads the helpers as they are now, so callers report after storing the change.
    CameraSetUsage::State state;
    state.backgroundName = m_choice.backgroundName();
    state.stickerName = m_choice.stickerName();
    // File name up to the first dot: "/a/cat.v1.bin" is reported as "cat". Without a model the
    // name is empty and becomes "None" in the report.
    state.avatarName = QFileInfo(m_avatar.modelFile()).baseName();
    // Outside the Chinese interface there is one beauty slider, so all three levels are read from
    // it, each with its own held value passed along.
    state.grinding = sliderValue(m_bChineseUi ? CameraSetSliderGrinding : CameraSetSliderBeauty, m_picture.grinding());
    state.whiten = sliderValue(m_bChineseUi ? CameraSetSliderWhiten : CameraSetSliderBeauty, m_picture.whiten());
    state.thinFace = sliderValue(m_bChineseUi ? CameraSetSliderThinFace : CameraSetSliderBeauty, m_picture.thinFace());
    state.lipstick = shownValue(CameraSetSliderLipstick);
    state.transparency = shownValue(CameraSetSliderTransparency);
    state.zoom = shownValue(CameraSetSliderZoom);
    state.saturation = shownValue(CameraSetSliderSaturation);
    state.contrast = shownValue(CameraSetSliderContrast);
    state.brightness = shownValue(CameraSetSliderBrightness);
    state.similarityChanged = m_keying.similarityChanged();
    state.smoothnessChanged = m_keying.smoothnessChanged();
    state.keyColorChanged = m_keying.colorReduceChanged();
    state.round = m_pShapeBtn && m_pShapeBtn->isChecked();
    state.greenScreen = m_keying.isOn();
    state.mirrored = m_pMirrorBtn && m_pMirrorBtn->isChecked();
    state.mainCamera = m_bMainCamera;
    CSaTrack::CreateInstance()->track(QStringLiteral("CameraSetting"), CameraSetUsage::properties(action, state));
}
