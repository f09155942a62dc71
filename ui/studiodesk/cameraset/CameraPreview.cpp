/*
 * Shows a live picture by having a capture source feed an engine channel and reading the filtered
 * frame back on a timer. A start call first picks the scene's channel, then replaces the source
 * and restarts the poll; the channel must come first, since the source is built with its number.
 * Edited values go past the source straight to the engine as filters on that channel, so they show
 * up in a frame read later. Sticker, background and avatar values can wait in members until their
 * timer fires, and stopping drops whatever still waits. A round picture takes two steps: the
 * request is stored at once, and the item on screen follows when a frame of the matching shape
 * arrives.
 */
#include "CameraPreview.h"

#include "SettingsDataManager.h"
#include "studiodesk/SourceData.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CCameraType.h"
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/sceneshow/graphicspart/pixmapitem.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDebug>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

namespace {

const QSize kPreviewSize(552, 310);
const int kPollInterval = 50;
const int kDebounceInterval = 200;
// Counted in frames that hold a picture, not in polls: at one frame per 50 ms poll, 5 frames are
// about 250 ms and 20 about one second.
const int kSkipAfterStart = 5;
const int kSkipAfterShapeChange = 20;
const char kLoadingZh[] = ":/surface/resources/surface/camerasetting/rect_loadingv3d_zh.png";
const char kLoadingEn[] = ":/surface/resources/surface/camerasetting/rect_loadingv3d_en.png";

// Values that leave the picture as the camera gives it.
bool isAtRest(const _filter6_param &param)
{
    // The casts cut off fractions, so a brightness of 0.4 still counts as 0. Alpha is compared in
    // whole percent: 1.0 gives 100 and is at rest, 0.995 gives 99 and is not.
    return int(param.scale) == 0 && int(param.brightness) == 0 && int(param.contrast) == 0
           && int(param.saturation) == 0 && int(param.rotationX) == 0 && int(param.rotationY) == 0
           && int(param.rotationZ) == 0 && int(param.alpha * 100) == 100 && param.isMirrored == 0
           && param.cornerRadius == 0 && param.isRoundCamera == 0 && param.isClip == 0;
}

// The timers repeat, which the poll relies on; the debounce slots therefore stop their own timer
// when it fires.
QTimer *makeTimer(int interval, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

// A beauty level: 0 takes the effect off, any other is its strength.
template <typename Record>
void sendStrength(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, int level)
{
    // The level is not clamped here; whatever is not 0 goes to the engine as it is. Record must be
    // the parameter type that belongs to the given code, because the engine receives only its
    // address.
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (level == 0) {
        engine->removeChannelImageFilter(sceneId, channelId, kind);
        return;
    }
    Record record;
    record.strength = level;
    engine->setChannelFilterParas(sceneId, channelId, kind, code, &record);
}

// The interval counts from the latest call, which makes a debounce timer wait for the last of a
// run of changes.
void restart(QTimer *timer)
{
    timer->stop();
    timer->start();
}

} // namespace

CameraPreview::CameraPreview(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kPreviewSize);
    m_pGraphicsView = new QGraphicsView(this);
    m_pGraphicsView->resize(kPreviewSize);
    m_pGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pGraphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_pGraphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pGraphicsView->setFrameShape(QFrame::NoFrame);
    m_pGraphicsView->setStyleSheet(
        QStringLiteral("padding:0px;border:none;border-radius:6px;background-color:#353535"));
    m_pGraphicsScene = new QGraphicsScene(this);
    m_pGraphicsView->setScene(m_pGraphicsScene);
    m_pGraphicsView->viewport()->resize(m_pGraphicsView->size());
    // The scene is still empty, so the item starts without a real size; resizeEvent gives the
    // scene and the item the size of the view. Once added, the item belongs to the scene.
    m_pPixmapItem = new pixmapitem(m_pGraphicsScene->sceneRect().toRect());
    m_pPixmapItem->fill(QColor(QStringLiteral("#353535")));
    m_pGraphicsScene->addItem(m_pPixmapItem);
    m_pGraphicsScene->update();

    m_pTimer = makeTimer(kPollInterval, this);
    connect(m_pTimer, &QTimer::timeout, this, &CameraPreview::slot_timeout);
    m_pVBKTimer = makeTimer(kDebounceInterval, this);
    connect(m_pVBKTimer, &QTimer::timeout, this, &CameraPreview::slot_adjustVBKTimeout);
    m_pV3dTimer = makeTimer(kDebounceInterval, this);
    connect(m_pV3dTimer, &QTimer::timeout, this, &CameraPreview::slot_adjustV3dTimeout);
    m_pStickerTimer = makeTimer(kDebounceInterval, this);
    connect(m_pStickerTimer, &QTimer::timeout, this, &CameraPreview::slot_adjustStickerTimeout);
}

CameraPreview::~CameraPreview()
{
    // The timers and the graphics objects are children and are destroyed only after this body, so
    // stopPreview can still use them.
    stopPreview();
}

void CameraPreview::useSceneChannel(int sceneId)
{
    // The scene is stored even when no channel can be made. The channel number is then negative,
    // stopPreview leaves the engine alone, and nothing enters the map. A scene that is already in
    // the map gets its earlier channel back, also after a stop.
    m_iSceneId = sceneId;
    const auto known = m_mapSceneChannel.constFind(sceneId);
    if (known != m_mapSceneChannel.constEnd()) {
        m_iChannelId = known.value();
        return;
    }
    m_iChannelId = OpenglImageManager::instance()->genChannelFilters(sceneId, false);
    if (m_iChannelId < 0) {
        qWarning() << "AAAAA--useSceneChannel: the engine made no preview channel in scene" << sceneId;
        return;
    }
    m_mapSceneChannel.insert(sceneId, m_iChannelId);
}

std::shared_ptr<CFileBase> CameraPreview::createCameraSource(const QString &deviceName, int fps, int width,
                                                             int height)
{
    auto camera = std::make_shared<CCameraType>(m_iSceneId, m_iChannelId, deviceName, unsigned(fps),
                                                unsigned(width), unsigned(height), nullptr);
    return camera;
}

std::shared_ptr<CFileBase> CameraPreview::createMirrorSource(bool bApple)
{
    if (bApple) {
        auto apple = std::make_shared<CMirrorApple>(m_iSceneId, m_iChannelId, 640, 480, nullptr);
        // The handlers hold the source weakly: the connection lives as long as the sender, so a
        // shared pointer inside it would keep the source alive for good. A handler only stops the
        // capture; the source stays in place and the poll goes on until stopCameraSource runs.
        std::weak_ptr<CFileBase> weak = apple;
        auto stop = [weak]() {
            if (std::shared_ptr<CFileBase> source = weak.lock())
                source->stopCapture();
        };
        // With the preview as context object, the handlers run in its thread and are disconnected
        // when it is destroyed.
        connect(apple.get(), &CMirrorApple::appleConnectError, this, stop);
        connect(apple.get(), &CMirrorApple::appleProcessError, this, stop);
        connect(apple.get(), &CMirrorApple::castRelayStartError, this, stop);
        CMirrorApple::openAudio();
        return apple;
    }
    auto android = std::make_shared<CMirrorAndroid>(m_iSceneId, m_iChannelId, 1815, 786, nullptr);
    std::weak_ptr<CFileBase> weak = android;
    connect(android.get(), &CMirrorAndroid::AndroidMirrorStop, this, [weak]() {
        if (std::shared_ptr<CFileBase> source = weak.lock())
            source->stopCapture();
    });
    CMirrorAndroid::openAudio();
    return android;
}

void CameraPreview::replaceSource(std::shared_ptr<CFileBase> source)
{
    // The caller has already built the new source but not started it, so the old capture is
    // stopped before the new one begins. The assignment then releases the preview's hold on the
    // old source.
    if (m_pSource)
        m_pSource->stopCapture();
    m_pSource = std::move(source);
}

void CameraPreview::startPolling()
{
    restart(m_pTimer);
    // The first 5 pictures after a start are dropped in slot_timeout, so the sixth is the first
    // one shown.
    m_bSkipFrames = true;
    m_iSkipFrameCount = kSkipAfterStart;
}

void CameraPreview::startCameraPreview(int sceneId, const QString &deviceName, int fps, int width, int height)
{
    useSceneChannel(sceneId);
    // The channel has been switched by now, so later filter calls reach the new scene even without
    // a device.
    if (deviceName.isEmpty())
        return;
    m_bCameraMissing = !VideoSourceManager::getInstance()->isCameraExist(deviceName);
    startCamera(deviceName, fps, width, height);
}

void CameraPreview::startSourcePreview(int sceneId, const SourceData &source, int fps, int width, int height)
{
    if (source.type != SourceType::NetworkCamera) {
        startCameraPreview(sceneId, source.description, fps, width, height);
        return;
    }
    useSceneChannel(sceneId);
    // Clears what an earlier local camera may have left, as a missing camera makes setStickerImg
    // and setVirtualAvatarImg return early.
    m_bCameraMissing = false;
    startCamera(WebCamSourceManager::getInstance()->openingAddress(source.md5, source.description), fps, width,
                height);
}

void CameraPreview::startCamera(const QString &deviceName, int fps, int width, int height)
{
    replaceSource(createCameraSource(deviceName, fps, width, height));
    // Only a real CCameraType has to be opened before capturing; another source from the
    // overridable factory skips this and goes straight to startCapture.
    if (auto *camera = qobject_cast<CCameraType *>(m_pSource.get()))
        camera->open();
    m_pSource->startCapture();
    startPolling();
}

void CameraPreview::startMirrorPreview(int sceneId, bool bApple)
{
    useSceneChannel(sceneId);
    replaceSource(createMirrorSource(bApple));
    m_pSource->startCapture();
    startPolling();
}

void CameraPreview::setMirrorSource(bool bMirror)
{
    m_bMirrorSource = bMirror;
    if (!bMirror)
        return;
    // From here adjustChannelBasicParam sends even resting values instead of removing the filter,
    // and passing false later does not undo it. The item on screen is not touched here: if it is
    // still round, the next non-square frame that is not skipped widens it.
    m_bBasicParamApplied = true;
    m_bCircleShape = false;
}

void CameraPreview::stopCameraSource()
{
    m_pTimer->stop();
    // A value still waiting would land on the channel after it was reset.
    for (QTimer *delay : {m_pVBKTimer, m_pV3dTimer, m_pStickerTimer})
        delay->stop();
    m_bVBKPending = m_bV3dPending = m_bStickerPending = false;
    if (!m_pSource)
        return;
    m_pSource->stopCapture();
    m_pSource.reset();
}

void CameraPreview::stopPreview()
{
    stopCameraSource();
    // The source is stopped first, so it is no longer capturing when the filters come off. The
    // channel stays in the map for the next start.
    if (m_iChannelId >= 0)
        OpenglImageManager::instance()->resetChannelFilters(m_iSceneId, m_iChannelId);
}

void CameraPreview::slot_timeout()
{
    // The source is asked for a picture before the engine is read. No frame yet is a normal
    // outcome: the last picture stays on screen and the skip count is not used up.
    if (m_pSource)
        m_pSource->sendSingleImage();
    QImage picture;
    const bool ok = OpenglImageManager::instance()->getChannelFrame(m_iSceneId, m_iChannelId, picture);
    if (!ok || picture.width() == 0) {
        qDebug() << "AAAAA--OpenglImageManager::getChannelFrame--" << ok << "--img.width:" << picture.width();
        return;
    }
    if (m_bSkipFrames) {
        if (m_iSkipFrameCount > 0) {
            --m_iSkipFrameCount;
            return;
        }
        m_bSkipFrames = false;
    }
    // The item changes shape only when the wanted shape and the shape of the frame agree. After a
    // switch to round, wide frames still in flight go on filling the wide item until the first
    // square one arrives.
    if (picture.width() == picture.height()) {
        if (m_bCircleShape && !m_bCircleShown)
            setCircleShape(true);
    } else if (!m_bCircleShape && m_bCircleShown) {
        setCircleShape(false);
    }
    showImage(picture);
}

void CameraPreview::showImage(const QImage &image)
{
    if (!m_pPixmapItem)
        return;
    // Only a mirrored screen that is neither round nor clipped is fitted below; all else goes to
    // the item as it is.
    if (!m_bMirrorSource || m_bCircleShape || SettingsDataManager::Instance()->isCurAirplayClip()) {
        m_pPixmapItem->submitImage(image);
        return;
    }
    const QRect area = m_pGraphicsScene->sceneRect().toRect();
    QImage canvas(area.size(), QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);
    // The whole picture is kept and centred on a transparent canvas. In an area of 552x310, a
    // 640x480 picture becomes 413x310 and starts at x = 69; one of 1815x786 becomes 552x239 and
    // starts at y = 35.
    const QImage scaled = image.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint at = scaled.width() < area.width() ? QPoint((area.width() - scaled.width()) / 2, 0)
                                                    : QPoint(0, (area.height() - scaled.height()) / 2);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    painter.drawImage(at, scaled);
    painter.end();
    m_pPixmapItem->submitImage(canvas);
}

void CameraPreview::setCircleShape(bool bCircle)
{
    // Set before the early returns, so each call refreshes the loading picture for the current
    // language, even when the shape cannot change. The avatar calls read this member.
    m_strV3dLoadingImgPath = QLatin1String(m_bChinese ? kLoadingZh : kLoadingEn);
    if (!m_pPixmapItem || !m_pGraphicsView)
        return;
    const QRect view = m_pGraphicsView->rect();
    if (view.isNull())
        return;
    if (!bCircle) {
        m_pPixmapItem->setItemRect(view);
        m_bCircleShown = false;
        return;
    }
    // m_bCircleShown stays as it was, so slot_timeout tries again with the next square frame.
    if (view.width() <= view.height())
        return;
    // In a view of 552x310 the square is 310 wide and starts at x = 121.
    m_pPixmapItem->setItemRect(QRect((view.width() - view.height()) / 2, 0, view.height(), view.height()));
    m_bCircleShown = true;
}

QRect CameraPreview::itemRect() const
{
    return m_pPixmapItem->boundingRect().toRect();
}

void CameraPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_pGraphicsView || !m_pGraphicsScene || !m_pPixmapItem)
        return;
    m_pGraphicsView->resize(event->size());
    m_pGraphicsView->viewport()->resize(event->size());
    const QRect view = m_pGraphicsView->rect();
    if (view.isNull())
        return;
    // The item first gets the full view; setCircleShape then narrows it again if a round picture
    // is wanted.
    m_pGraphicsScene->setSceneRect(view);
    m_pPixmapItem->setItemRect(view);
    setCircleShape(m_bCircleShape);
}

void CameraPreview::adjustChannelBasicParam(const _filter6_param *param)
{
    const bool circular = param->isRoundCamera == 1;
    // Must be compared before the new shape is stored below. While the 20 pictures are skipped,
    // the last one shown stays on screen and the item keeps its shape.
    if (m_bMirrorSource && circular != m_bCircleShape) {
        m_bSkipFrames = true;
        m_iSkipFrameCount = kSkipAfterShapeChange;
    }
    m_bCircleShape = circular;
    OpenglImageManager *engine = OpenglImageManager::instance();
    // The filter is removed only as long as no other values have been sent. After that, resting
    // values are sent like the rest, because m_bBasicParamApplied is not cleared again, not even
    // by stopPreview.
    if (!m_bBasicParamApplied && isAtRest(*param)) {
        engine->removeChannelImageFilter(m_iSceneId, m_iChannelId, BASIC_IMAGE_FILTER);
        return;
    }
    m_bBasicParamApplied = true;
    _filter6_param copy = *param;
    engine->setChannelFilterParas(m_iSceneId, m_iChannelId, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &copy);
}

void CameraPreview::adjustChannelSmooth(int level)
{
    sendStrength<_filter2_param>(m_iSceneId, m_iChannelId, SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, level);
}

void CameraPreview::adjustChannelWhiten(int level)
{
    sendStrength<_filter4_param>(m_iSceneId, m_iChannelId, WHITENING_FILTER, WHITENING_STRENGTH_PARAS, level);
}

void CameraPreview::adjustChannelThinFace(int level)
{
    sendStrength<_filter1_param>(m_iSceneId, m_iChannelId, SLIM_FACE_FILTER, SLIM_FACE_STRENGTH_PARAS, level);
}

void CameraPreview::adjustChannelLipstick(int level)
{
    sendStrength<_filter3_param>(m_iSceneId, m_iChannelId, RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, level);
}

void CameraPreview::adjustChannelSticker(const QString &strStickerPath, bool bImmediately)
{
    if (bImmediately) {
        // Without clearing the waiting value, the timer would later put the older sticker over
        // this one.
        m_bStickerPending = false;
        m_pStickerTimer->stop();
        setStickerImg(strStickerPath);
        return;
    }
    // Only the latest path is kept: calls at 0, 100 and 150 ms lead to one engine call at about
    // 350 ms, with the third path.
    m_strStickerPath = strStickerPath;
    m_bStickerPending = true;
    restart(m_pStickerTimer);
}

void CameraPreview::adjustChannelVirtualBack(const QString &strImgPath, bool bOpenGS, int similarity, int smoothness,
                                             int colorReduce, bool bImmediately)
{
    if (bImmediately) {
        m_bVBKPending = false;
        m_pVBKTimer->stop();
        setVirtualBackImg(strImgPath, bOpenGS, similarity, smoothness, colorReduce);
        return;
    }
    // All five values are stored together, so the delayed call applies one consistent set from the
    // last change.
    m_strVBKImgPath = strImgPath;
    m_bVBKOpenGS = bOpenGS;
    m_iVBKSimilarity = similarity;
    m_iVBKSmoothness = smoothness;
    m_iVBKColorReduce = colorReduce;
    m_bVBKPending = true;
    restart(m_pVBKTimer);
}

void CameraPreview::adjustChannelVirtualAvatar(const QString &strModelFile, const QString &strImgPath,
                                               const QString &strLoadingImgPath, bool bImmediately)
{
    qInfo() << "AAAAA---adjustChannelVirtualAvatar:" << strModelFile << "---strImgPath:" << strImgPath
            << "--strLoadingImgPath:" << strLoadingImgPath;
    if (bImmediately) {
        m_bV3dPending = false;
        m_pV3dTimer->stop();
        // The path passed by the caller is only logged; the member filled by setCircleShape is
        // used.
        setVirtualAvatarImg(strModelFile, strImgPath, m_strV3dLoadingImgPath);
        return;
    }
    m_strV3dModelFile = strModelFile;
    m_strV3dImgPath = strImgPath;
    m_bV3dPending = true;
    restart(m_pV3dTimer);
}

void CameraPreview::slot_adjustStickerTimeout()
{
    m_pStickerTimer->stop();
    if (!m_bStickerPending)
        return;
    // Cleared before applying, so each stored value is applied at most once.
    m_bStickerPending = false;
    setStickerImg(m_strStickerPath);
}

void CameraPreview::slot_adjustVBKTimeout()
{
    m_pVBKTimer->stop();
    if (!m_bVBKPending)
        return;
    m_bVBKPending = false;
    setVirtualBackImg(m_strVBKImgPath, m_bVBKOpenGS, m_iVBKSimilarity, m_iVBKSmoothness, m_iVBKColorReduce);
}

void CameraPreview::slot_adjustV3dTimeout()
{
    m_pV3dTimer->stop();
    if (!m_bV3dPending)
        return;
    m_bV3dPending = false;
    // The loading picture is read when the timer fires, so a language refresh during the wait
    // still counts.
    setVirtualAvatarImg(m_strV3dModelFile, m_strV3dImgPath, m_strV3dLoadingImgPath);
}

void CameraPreview::setStickerImg(const QString &strStickerPath)
{
    if (m_bCameraMissing)
        return;
    OpenglImageManager *engine = OpenglImageManager::instance();
    // An empty path means no sticker and removes the filter.
    if (strStickerPath.isEmpty()) {
        engine->removeChannelImageFilter(m_iSceneId, m_iChannelId, STICKER_FILTER);
        return;
    }
    _filter5_param record;
    record.path = strStickerPath.toStdString();
    record.count = 1;
    engine->setChannelFilterParas(m_iSceneId, m_iChannelId, STICKER_FILTER, STICKER_PATH_PARAS, &record);
}

void CameraPreview::setVirtualBackImg(const QString &strImgPath, bool bOpenGS, int similarity, int smoothness,
                                      int colorReduce)
{
    qInfo() << "AAAAA--setVirtualBackImg:strImgPath:" << strImgPath << "--bOpenGS:" << bOpenGS
            << "-similarity:" << similarity << "--colorreduce:" << colorReduce;
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (strImgPath.isEmpty()) {
        engine->removeChannelImageFilter(m_iSceneId, m_iChannelId, VIRTUAL_BACKGROUND_FILTER);
        return;
    }
    _virtual_background_param picture;
    picture.bgImgPath = strImgPath.toStdString();
    // "blur" and "transparent" are keywords in place of a file path. The word itself still goes
    // into bgImgPath; the flags tell the engine how to treat it.
    picture.isBgBlured = strImgPath == QLatin1String("blur");
    picture.isBgTransparent = strImgPath == QLatin1String("transparent");
    picture.isGreenScreen = bOpenGS;
    engine->setChannelFilterParas(m_iSceneId, m_iChannelId, VIRTUAL_BACKGROUND_FILTER,
                                  VIRTUAL_BACKGROUND_PICTURE_PARAS, &picture);
    // The keying values travel in a second record under their own code; the fields not set in
    // either record keep their defaults.
    _virtual_background_param key;
    key.similarity = similarity;
    key.smoothness = smoothness;
    key.spill = colorReduce;
    engine->setChannelFilterParas(m_iSceneId, m_iChannelId, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS,
                                  &key);
}

void CameraPreview::setVirtualAvatarImg(const QString &strModelFile, const QString &strImgPath,
                                        const QString &strLoadingImgPath)
{
    if (m_bCameraMissing)
        return;
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (strModelFile.isEmpty()) {
        engine->removeChannelImageFilter(m_iSceneId, m_iChannelId, AVATAR_3D_FILTER);
        return;
    }
    // No blurred background is offered behind an avatar.
    const QString background = strImgPath == QLatin1String("blur") ? QStringLiteral("transparent") : strImgPath;
    _virtual_avatar_param record;
    // The model path is converted to the system's file name encoding, while the two picture paths
    // are passed as UTF-8.
    record.modelPath = QFile::encodeName(strModelFile).toStdString();
    record.bgImgPath = background.toStdString();
    record.loadingImgPath = strLoadingImgPath.toStdString();
    record.isPaused = false;
    record.isBgBlured = false;
    record.isBgTransparent = background == QLatin1String("transparent");
    // Emitted before the engine call, so directly connected listeners have finished by the time
    // this avatar is set. Removing an avatar emits nothing.
    emit sig_toPauseOtherV3DSet();
    // Kept in a member, so the address given to the engine stays valid after this method returns,
    // until the next avatar overwrites the record.
    m_lastAvatarParam = record;
    engine->setChannelFilterParas(m_iSceneId, m_iChannelId, AVATAR_3D_FILTER, AVATAR_3D_PARAS, &m_lastAvatarParam);
}
