#include "CameraSetWindow.h"

#include "BridgeConnector.h"
#include "CameraPreview.h"
#include "CameraSetSliderWidget.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "V3DInfoManager.h"
#include "VideoSourceManager.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const char kBackground[] = ":/res/resources/newui/mainui/s4r6_bg.png";
const char kCirclePlaceholder[] = ":/surface/resources/surface/camerasetting/circledefault.png";
const char kRectPlaceholder[] = ":/others/images/camera.png";
const QSize kWindowSize(608, 648);
const QRect kPreviewRect(25, 55, 560, 314);
const int kSliderInterval = 50;
const int kCameraAddedDelay = 500;
const int kTipDuration = 3000;
const int kGreenScreenStep = 10;   // a move at least this far applies at once

// The usage event's property of each action; the value comes with the action.
const char *const kTrackKeys[] = {
    "cam_panel_move",   "cam_bg",           "cam_skin",       "cam_skin",          "cam_white",
    "cam_face",         "cam_lipstick",     "cam_transparency", "cam_zoom",        "cam_saturation",
    "cam_contrast",     "cam_brightness",   "cam_green_similarity", "cam_green_smoothness",
    "cam_green_keycolor", "cam_sticker",    "cam_shape",      "cam_greenscreen",   "cam_mirror",
    "cam_Avatars",      "is_main_camera",   "cam_rotate"};

// The held look's numbers are decimal texts; anything else counts as 0.
int lookNumber(const QString &text, const char *field)
{
    bool ok = false;
    const int value = int(text.toDouble(&ok));
    if (!ok) {
        qWarning() << "AAAAA--lookNumber: not a number in" << field << text;
        return 0;
    }
    return value;
}

QString noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("None") : text;
}

} // namespace

CameraSetWindow::CameraSetWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kBackground), 10, 10, 10, 10, true, true, parent)
{
    setFixedSize(kWindowSize);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_bChineseUi = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_strAppDir = QCoreApplication::applicationDirPath();

    buildPreviewArea();
    buildButtonRow();
    buildTipBar();

    m_pSliderTimer = new QTimer(this);
    m_pSliderTimer->setTimerType(Qt::PreciseTimer);
    m_pSliderTimer->setInterval(kSliderInterval);
    connect(m_pSliderTimer, &QTimer::timeout, this, &CameraSetWindow::slot_SliderTimeout);
    connect(this, &BaseMoveDialog::sig_windowMovefinished, this, [this]() { trackCameraSetting(0); });
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, this,
            &CameraSetWindow::slot_CurLocalCameraChanged);
    VideoSourceManager::getInstance()->getLocalCameraList(m_cameraList);
}

CameraSetWindow::~CameraSetWindow() = default;

void CameraSetWindow::buildPreviewArea()
{
    auto *title = new QLabel(tr("Camera Settings"), this);
    title->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#111111; font-size:16px;}"));
    title->setGeometry(24, 14, 300, 26);
    auto *closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("cameraSetClose"));
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/mainui/close18.svg);}"
        "QPushButton:hover{image:url(:/res/resources/newui/mainui/close18_hover.svg);}"));
    closeButton->setGeometry(width() - 42, 18, 18, 18);
    connect(closeButton, &QPushButton::clicked, this, &CameraSetWindow::slotCancelClicked);

    m_pPreview = new CameraPreview(this);
    m_pPreview->setChinese(m_bChineseUi);
    m_pPreview->setFixedSize(kPreviewRect.size());
    m_pPreview->move(kPreviewRect.topLeft());
    connect(m_pPreview, &CameraPreview::sig_toPauseOtherV3DSet, this, &CameraSetWindow::onPauseRequest);

    m_pMaskStrip = new QWidget(this);
    m_pMaskStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMaskStrip->setGeometry(25, 309, 560, 60);

    m_pCameraCombo = new CustomShadowCombox(true, 30, this);
    m_pCameraCombo->setFixedSize(200, 26);
    m_pCameraCombo->setHeaderStyle(QStringLiteral("#%1{background:#FFFFFF; border-radius:4px;}"));
    connect(m_pCameraCombo, &CustomShadowCombox::currentIndexChanged, this, &CameraSetWindow::slotComboxVolueChanged);

    m_pShapeBtn = makePreviewButton(QString(), tr("Circle"), QRect(45, 0, 57, 26));
    connect(m_pShapeBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnShapeClicked);
    m_pMirrorBtn = makePreviewButton(QString(), tr("Mirror"), QRect(0, 0, 68, 26));
    connect(m_pMirrorBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnMirrorClicked);
    m_pRotateBtn = makePreviewButton(QString(), tr("Rotate"), QRect(0, 0, 68, 26));
    m_pRotateBtn->setCheckable(false);
    connect(m_pRotateBtn, &QPushButton::clicked, this, &CameraSetWindow::slot_btnRotateClicked);
    adjustBottomControls(false);
}

CustomPictureBtn *CameraSetWindow::makePreviewButton(const QString &icon, const QString &caption,
                                                     const QRect &textRect)
{
    auto *button = new CustomPictureBtn(this);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none; border-radius:4px; background:rgba(0,0,0,0.5);}"));
    button->setFontColor(QColor(Qt::white));
    if (!icon.isEmpty())
        button->setCustomImg(icon, QRect(8, 5, 16, 16));
    button->setCustomText(caption, textRect);
    return button;
}

void CameraSetWindow::buildButtonRow()
{
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cameraSetCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #DFDFDF; border-radius:4px; background:#FFFFFF;"
                                         " color:#222222; font-size:13px;}"));
    cancel->setGeometry(392, 592, 92, 32);
    connect(cancel, &QPushButton::clicked, this, &CameraSetWindow::slotCancelClicked);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cameraSetOk"));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("QPushButton{border:none; border-radius:4px; background:#4B66EB; color:#FFFFFF;"
                                     " font-size:13px;}"));
    ok->setGeometry(496, 592, 88, 32);
    connect(ok, &QPushButton::clicked, this, &CameraSetWindow::slotOkClicked);
}

void CameraSetWindow::buildTipBar()
{
    m_pTipWidget = new QWidget(this);
    m_pTipWidget->setObjectName(QStringLiteral("cameraSetTip"));
    m_pTipWidget->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(m_pTipWidget);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(6);
    m_pTipIconLabel = new QLabel(m_pTipWidget);
    m_pTipIconLabel->setFixedSize(16, 16);
    m_pTipTextLabel = new QLabel(m_pTipWidget);
    m_pTipButton = new QPushButton(tr("OK"), m_pTipWidget);
    m_pTipButton->setCursor(Qt::PointingHandCursor);
    connect(m_pTipButton, &QPushButton::clicked, this, &CameraSetWindow::hideTipBar);
    layout->addWidget(m_pTipIconLabel);
    layout->addWidget(m_pTipTextLabel, 1);
    layout->addWidget(m_pTipButton);
    m_pTipWidget->hide();
    m_pTipTimer = new QTimer(this);
    m_pTipTimer->setSingleShot(true);
    m_pTipTimer->setInterval(kTipDuration);
    connect(m_pTipTimer, &QTimer::timeout, this, &CameraSetWindow::hideTipBar);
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
    m_cameraList.clear();
    VideoSourceManager::getInstance()->getLocalCameraList(m_cameraList);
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
        m_imageParam.rotationZ = lookNumber(m_mainCameraChannel.settings.rotate, "rotate");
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
    const CameraSettings &look = m_cameraSettings;
    m_bGreenScreenOn = look.bOpenGreenScreen;
    m_iSimilarity = look.similarity;
    m_iSmoothness = look.smoothness;
    m_iColorReduce = look.colorreduce;
    m_iGrinding = m_bChineseUi ? look.grinding : look.beauty;
    m_iWhiten = m_bChineseUi ? look.whiten : look.beauty;
    m_iThinFace = m_bChineseUi ? look.thinface : look.beauty;
    m_iLipstick = look.lipstick;
    m_imageParam.alpha = (100 - qBound(0, lookNumber(look.alpha, "alpha"), 100)) / 100.0;
    m_imageParam.scale = qBound(0, lookNumber(look.zoom, "zoom"), 100);
    m_imageParam.saturation = qBound(-50, lookNumber(look.saturation, "saturation"), 50);
    m_imageParam.contrast = qBound(-50, lookNumber(look.contrast, "contrast"), 50);
    m_imageParam.brightness = qBound(0, lookNumber(look.brightness, "brightness"), 100);
    m_imageParam.isMirrored = look.isMirror ? 1 : 0;
    m_pShapeBtn->setChecked(look.isCircle);
    m_pMirrorBtn->setChecked(look.isMirror);
    m_strBackgroundPic = look.backgroundPic;
    m_iBackgroundIndex = look.backgroundPic == QLatin1String("blur")          ? 3
                         : look.backgroundPic == QLatin1String("transparent") ? 2
                                                                              : -1;
    m_strBackgroundPath = m_iBackgroundIndex < 0 ? look.backgroundPic : QString();
    m_strStickerPath = look.dynamicStickerSel.isEmpty() ? QString() : m_strAppDir + look.dynamicStickerSel;
    m_avatarList = V3DInfoManager::getInstance()->getAvatarList();
    m_strAvatarId = findAvatarTile(look.virtual3dID) > 0 ? look.virtual3dID : QString();
    m_strAvatarModelFile = V3DInfoManager::getInstance()->getModelFilePath(m_strAvatarId);
    m_strAvatarPosterFile = V3DInfoManager::getInstance()->getLoadingImagePath(look.isCircle);
    m_bSimilarityChanged = false;
    m_bSmoothnessChanged = false;
    m_bKeyColorChanged = false;
    m_bApplyingSettings = false;
}

void CameraSetWindow::applySettingsToPreview(bool mirroringSource)
{
    if (mirroringSource)
        m_pPreview->setMirrorSource(m_bMirroringSource);
    m_pPreview->adjustChannelBasicParam(&m_imageParam);
    const bool stickerKnown = QFileInfo::exists(m_strStickerPath);
    m_pPreview->adjustChannelSticker(stickerKnown ? m_strStickerPath : QString(), true);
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
    const int alpha = sliderValue(CameraSetSliderTransparency, qRound((1.0 - m_imageParam.alpha) * 100));
    const int zoom = sliderValue(CameraSetSliderZoom, int(m_imageParam.scale));
    const int brightness = sliderValue(CameraSetSliderBrightness, int(m_imageParam.brightness));
    const int contrast = sliderValue(CameraSetSliderContrast, int(m_imageParam.contrast));
    const int saturation = sliderValue(CameraSetSliderSaturation, int(m_imageParam.saturation));
    const bool circle = m_pShapeBtn->isChecked();
    const bool mirror = m_pMirrorBtn->isChecked();
    BridgeConnector *hub = BridgeConnector::getInstance();
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();

    if (m_bMainCamera) {
        if (m_mainCameraChannel.sources.isEmpty()) {
            qWarning() << "AAAAA--saveCameraSettings: the main camera has no source, nothing saved";
            return;
        }
        look.alpha = QString::number(alpha);
        look.zoom = QString::number(zoom);
        look.brightness = QString::number(brightness);
        look.contrast = QString::number(contrast);
        look.saturation = QString::number(saturation);
        look.isCircle = circle;
        look.isMirror = mirror;
        SourceData &source = m_mainCameraChannel.sources.first();
        source.camerasettings = look;
        m_mainCameraChannel.visible = true;
        source.description = m_strCameraId;
        if (m_strCameraId.isEmpty())
            m_mainCameraChannel.visible = false;
        m_mainCameraChannel.settings.rotate = QString::number(m_imageParam.rotationZ, 'g', 6);
        model->setMainCameraChannel(m_strSceneId, m_mainCameraChannel);
        emit hub->signalResetMainCameraFilterSettings(m_strSceneId, m_strCameraId);
        return;
    }
    const QString &scene = m_strSceneId;
    const QString &channel = m_strChannelId;
    const QString &id = m_strSourceId;
    model->setSourceBackgroundPic(scene, channel, id, look.backgroundPic);
    model->setSourceGreenScreen(scene, channel, id, look.bOpenGreenScreen);
    model->setSourceSimilarity(scene, channel, id, look.similarity);
    model->setSourceSmoothness(scene, channel, id, look.smoothness);
    model->setSourceColorReduce(scene, channel, id, look.colorreduce);
    if (m_bStickerChanged)
        model->setSourceDynamicSticker(scene, channel, id, look.dynamicStickerSel);
    model->setSourceVirtual3dID(scene, channel, id, look.virtual3dID);
    if (m_bChineseUi) {
        model->setSourceGrinding(scene, channel, id, look.grinding);
        model->setSourceWhiten(scene, channel, id, look.whiten);
        model->setSourceThinFace(scene, channel, id, look.thinface);
    } else {
        model->setSourceBeauty(scene, channel, id, look.beauty);
    }
    model->setSourceLipstick(scene, channel, id, look.lipstick);
    model->setSourceAlpha(scene, channel, id, alpha);
    model->setSourceZoom(scene, channel, id, zoom);
    model->setSourceBrightness(scene, channel, id, brightness);
    model->setSourceContrast(scene, channel, id, contrast);
    model->setSourceSaturation(scene, channel, id, saturation);
    model->setSourceMirror(scene, channel, id, mirror);
    model->setSourceCircle(scene, channel, id, circle);
    emit hub->signalResetCameraSettings(scene, channel, id);
}

void CameraSetWindow::loadCameraList()
{
    if (!m_pCameraCombo)
        return;
    m_cameraList.clear();
    VideoSourceManager::getInstance()->getLocalCameraList(m_cameraList);
    m_pCameraCombo->clear();
    qInfo() << "AAAAA--loadCameraList:--count:" << m_cameraList.size();
    for (int i = 0; i < m_cameraList.size(); ++i) {
        const QMap<QString, QString> &camera = m_cameraList.at(i);
        m_pCameraCombo->addItem(camera.firstKey(), 26, 12, 16);
        m_pCameraCombo->setItemData(i, camera.first());
    }
    m_pCameraCombo->addItem(tr("None"), 26, 12, 16);
    m_pCameraCombo->setItemData(m_cameraList.size(), QString());
}

void CameraSetWindow::selectCameraItem(const QString &deviceId, bool fallbackFirst)
{
    int match = -1;
    for (int i = 0; i < m_cameraList.size(); ++i) {
        if (m_cameraList.at(i).first().compare(deviceId, Qt::CaseInsensitive) == 0)
            match = i;
    }
    if (match < 0)
        match = fallbackFirst ? 0 : m_cameraList.size();
    m_pCameraCombo->setCurrentIndex(match);
}

void CameraSetWindow::slotComboxVolueChanged(int index)
{
    m_strCameraId = index == m_cameraList.size() ? QString() : m_pCameraCombo->itemData(index).toString();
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
    const int oldCount = m_cameraList.size();
    loadCameraList();
    const int newCount = m_cameraList.size();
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
    // The stored channel, not the copy taken at opening: looks edited since stay.
    SceneData scene;
    if (EpisodeInfoManager::getInstance()->getSceneData(m_strSceneId, scene))
        m_mainCameraChannel = scene.mainCamera;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (m_mainCameraChannel.sources.isEmpty()) {
        emit hub->signalUpdateMainCameraSource(m_strCameraId);
        if (m_strCameraId.isEmpty())
            emit hub->signalUpdateMainCameraVisibleConfig(false);
        return;
    }
    SourceData &source = m_mainCameraChannel.sources.first();
    if (source.description == m_strCameraId)
        return;
    source.description = m_strCameraId;
    if (m_strCameraId.isEmpty())
        m_mainCameraChannel.visible = false;
    EpisodeInfoManager::getInstance()->setMainCameraChannel(m_strSceneId, m_mainCameraChannel);
}

void CameraSetWindow::adjustBottomControls(bool mainCamera)
{
    if (!m_pPreview || !m_pShapeBtn || !m_pMirrorBtn || !m_pRotateBtn || !m_pCameraCombo || !m_pMaskStrip)
        return;
    if (mainCamera) {
        m_pCameraCombo->move(48, 334);
        m_pCameraCombo->show();
        m_pShapeBtn->setGeometry(m_bChineseUi ? QRect(370, 334, 68, 26) : QRect(342, 334, 96, 26));
        m_pMirrorBtn->setGeometry(442, 334, 68, 26);
        m_pRotateBtn->setGeometry(514, 334, 68, 26);
        m_pRotateBtn->show();
    } else {
        m_pCameraCombo->hide();
        m_pShapeBtn->setGeometry(m_bChineseUi ? QRect(442, 334, 68, 26) : QRect(414, 334, 96, 26));
        m_pMirrorBtn->setGeometry(514, 334, 68, 26);
        m_pRotateBtn->hide();
        m_pMaskStrip->setGeometry(25, 309, 560, 60);
    }
    m_pShapeBtn->show();
    m_pMirrorBtn->show();
    m_pShapeBtn->raise();
    m_pMirrorBtn->raise();
    m_pRotateBtn->raise();
    m_pCameraCombo->raise();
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
    switch (type) {
    case CameraSetSliderBeauty:
        m_pPreview->adjustChannelSmooth(value);
        m_pPreview->adjustChannelWhiten(value);
        m_pPreview->adjustChannelThinFace(value);
        m_iGrinding = m_iWhiten = m_iThinFace = value;
        trackCameraSetting(2);
        return;
    case CameraSetSliderGrinding:
        m_pPreview->adjustChannelSmooth(value);
        m_iGrinding = value;
        trackCameraSetting(3);
        return;
    case CameraSetSliderWhiten:
        m_pPreview->adjustChannelWhiten(value);
        m_iWhiten = value;
        trackCameraSetting(4);
        return;
    case CameraSetSliderThinFace:
        m_pPreview->adjustChannelThinFace(value);
        m_iThinFace = value;
        trackCameraSetting(5);
        return;
    case CameraSetSliderLipstick:
        m_pPreview->adjustChannelLipstick(value);
        m_iLipstick = value;
        trackCameraSetting(6);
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
    if (!m_pTipWidget || !m_pTipTextLabel || !m_pTipButton)
        return;
    m_pTipTextLabel->setText(text);
    m_pTipButton->setVisible(withButton);
    if (withButton)
        m_pTipTimer->stop();
    else
        m_pTipTimer->start();
    m_pTipWidget->setGeometry((this->width() - width) / 2, 76, width, 30);
    setTipBarStyle(style);
    m_pTipWidget->show();
    m_pTipWidget->raise();
}

void CameraSetWindow::hideTipBar()
{
    if (m_pTipWidget)
        m_pTipWidget->hide();
}

void CameraSetWindow::setTipBarStyle(int style)
{
    if (!m_pTipWidget || !m_pTipIconLabel || !m_pTipTextLabel)
        return;
    struct Look
    {
        const char *icon;
        const char *text;
        const char *background;
        const char *border;
    };
    static const Look kLooks[] = {{":/images/icon_warning.png", "#D93535", "#FFF0F1", "#F0A8A8"},
                                  {":/images/icon_success.png", "#56C054", "#F0FFF0", "#8FCB8E"}};
    if (style != TipWarning && style != TipSuccess)
        return;
    const Look &look = kLooks[style];
    m_pTipIconLabel->setPixmap(QPixmap(QLatin1String(look.icon)).scaled(16, 16, Qt::KeepAspectRatio,
                                                                        Qt::SmoothTransformation));
    m_pTipTextLabel->setStyleSheet(QStringLiteral("QLabel{color:%1; font-size:12px; font-weight:DemiBold;"
                                                  " line-height:12px; border:none; background:transparent;}")
                                       .arg(QLatin1String(look.text)));
    m_pTipWidget->setStyleSheet(QStringLiteral("QWidget#%1{background:%2; border-radius:8px; border:1px solid %3;}")
                                    .arg(m_pTipWidget->objectName(), QLatin1String(look.background),
                                         QLatin1String(look.border)));
}

void CameraSetWindow::trackCameraSetting(int action)
{
    QMap<QString, QVariant> properties;
    const auto put = [&properties](const char *key, const QVariant &value) {
        properties.insert(QLatin1String(key), value);
    };
    switch (action) {
    case 1:
        put(kTrackKeys[1], noneIfEmpty(m_strBackgroundName));
        break;
    case 2:
        put("cam_skin", m_iGrinding != 0);
        put("cam_white", m_iWhiten != 0);
        put("cam_face", m_iThinFace != 0);
        break;
    case 3:
        put(kTrackKeys[3], m_iGrinding != 0);
        break;
    case 4:
        put(kTrackKeys[4], m_iWhiten != 0);
        break;
    case 5:
        put(kTrackKeys[5], m_iThinFace != 0);
        break;
    case 6:
        put(kTrackKeys[6], m_iLipstick != 0);
        break;
    case 7:
        put(kTrackKeys[7], qRound((1.0 - m_imageParam.alpha) * 100) != 0);
        break;
    case 8:
        put(kTrackKeys[8], int(m_imageParam.scale) != 0);
        break;
    case 9:
        put(kTrackKeys[9], int(m_imageParam.saturation) != 0);
        break;
    case 10:
        put(kTrackKeys[10], int(m_imageParam.contrast) != 0);
        break;
    case 11:
        put(kTrackKeys[11], int(m_imageParam.brightness) != 0);
        break;
    case 12:
        put(kTrackKeys[12], m_bSimilarityChanged);
        break;
    case 13:
        put(kTrackKeys[13], m_bSmoothnessChanged);
        break;
    case 14:
        put(kTrackKeys[14], m_bKeyColorChanged);
        break;
    case 15:
        put(kTrackKeys[15], noneIfEmpty(m_strStickerName));
        break;
    case 16:
        put(kTrackKeys[16], m_pShapeBtn->isChecked() ? QStringLiteral("rect") : QStringLiteral("circle"));
        break;
    case 17:
        put(kTrackKeys[17], m_bGreenScreenOn);
        break;
    case 18:
        put(kTrackKeys[18], m_pMirrorBtn->isChecked());
        break;
    case 19:
        put(kTrackKeys[19], noneIfEmpty(QFileInfo(m_strAvatarModelFile).baseName()));
        break;
    case 20:
        put(kTrackKeys[20], m_bMainCamera);
        break;
    case 0:
    case 21:
        put(kTrackKeys[action], true);
        break;
    default:
        break;
    }
    CSaTrack::CreateInstance()->track(QStringLiteral("CameraSetting"), properties);
}
