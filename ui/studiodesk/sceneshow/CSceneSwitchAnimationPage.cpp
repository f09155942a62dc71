#include "CSceneSwitchAnimationPage.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/sceneshow/SceneSwitchEngine.h"
#include "SettingsDataManager.h"
#include "vyoimage/VyoImageTypes.h"
#include "studiodesk/sceneshow/graphicspart/pixmapitem.h"
#include "studiodesk/sceneshow/sceneAnimationWorker.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamUsageTracker.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QBitmap>
#include <QPixmap>
#include <QResizeEvent>

#include <utility>

namespace {

constexpr char kNoFrameLine[] = "CSceneSwitchAnimationPage::slot_AnimateValueChanged----image is null";
constexpr char kCSceneSwitchAnimationPageMaskPicture[] = ":/resources/scenes/scenemask.png";
constexpr int kMaskCorner = 18;

// The page's own look at the camera's consumer, kept for the life of the
// process apart from the virtual-camera workers'.
VirtualCamUsageTracker &switchUsage()
{
    static VirtualCamUsageTracker tracker;
    return tracker;
}

} // namespace

CSceneSwitchAnimationPage::CSceneSwitchAnimationPage(QWidget *parent, SceneSwitchEngine *engine)
    : QWidget(parent)
    , m_engine(engine ? engine : SceneSwitchEngine::studio())
{
    if (parent)
        resize(parent->size());
    setContentsMargins(0, 0, 0, 0);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_pGraphicsView = new QGraphicsView(this);
    m_pGraphicsView->resize(size());
    m_pGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pGraphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_pGraphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pGraphicsScene = new QGraphicsScene(this);
    m_pGraphicsView->setScene(m_pGraphicsScene);
    m_pGraphicsScene->setSceneRect(QRect(QPoint(0, 0), m_pGraphicsView->size()));
    createPictureItem();

    m_pAnimateworker = new sceneAnimationWorker(m_engine);
    m_pAnimateworker->moveToThread(&m_animateThread);
    connectWorker();
    m_animateThread.start(QThread::InheritPriority);

    const RecordingFormat format = RecordingFormat::fromSettings(*SettingsDataManager::Instance());
    m_iFps = format.fps();
    m_iWidth = format.size().width();
    m_iHeight = format.size().height();
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalViewOrientationChanged, this,
            [this](const QString &, bool portrait) {
                std::swap(m_iWidth, m_iHeight);
                resizeViewByPortrait(portrait);
            });
}

CSceneSwitchAnimationPage::~CSceneSwitchAnimationPage()
{
    m_animateThread.quit();
    m_animateThread.wait();
}

void CSceneSwitchAnimationPage::connectWorker()
{
    connect(&m_animateThread, &QThread::finished, m_pAnimateworker, &QObject::deleteLater);
    connect(this, &CSceneSwitchAnimationPage::sig_startSwitchAnimate, m_pAnimateworker,
            &sceneAnimationWorker::slot_startAnimation);
    connect(this, &CSceneSwitchAnimationPage::sig_needToForceStopAnimation, m_pAnimateworker,
            &sceneAnimationWorker::slot_forceStopAnimation);
    connect(this, &CSceneSwitchAnimationPage::sig_resolutionChanged, m_pAnimateworker,
            &sceneAnimationWorker::slot_resolutionChanged);
    connect(m_pAnimateworker, &sceneAnimationWorker::sig_AnimationFinished, this, [this] {
        m_bIsRunningAnimation = false;
        emit sig_SceneAnimationFinished(m_strSceneID);
    });
    connect(m_pAnimateworker, &sceneAnimationWorker::sig_ForceStopAnimationFinished, this, [this] {
        m_bIsRunningAnimation = false;
        emit sig_forceAnimationFinished(m_strSceneID);
    });
    connect(m_pAnimateworker, &sceneAnimationWorker::sig_AnimateValueChanged, this,
            &CSceneSwitchAnimationPage::slot_AnimateValueChanged);
}

void CSceneSwitchAnimationPage::setAnimationTime(int ms)
{
    m_iAnimateTime = ms;
}

void CSceneSwitchAnimationPage::setAnimationType(int type)
{
    m_iAnimateType = type;
}

bool CSceneSwitchAnimationPage::isRunningAnimation() const
{
    return m_bIsRunningAnimation;
}

void CSceneSwitchAnimationPage::showScenePicture(int sceneId)
{
    if (sceneId == -1)
        return;
    QImage picture;
    m_engine->lastPicture(sceneId, picture);
    showImage(picture);
}

void CSceneSwitchAnimationPage::startSwitchAnimation(int oldSceneId, int newSceneId, const QString &sceneId)
{
    m_strSceneID = sceneId;
    m_iOldSceneID = oldSceneId;
    m_iNewSceneID = newSceneId;
    restartSwitchAnimation();
}

void CSceneSwitchAnimationPage::startSwitchAnimationByIndex(int oldSceneId, int newSceneId, int sceneIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iOldSceneID = oldSceneId;
    m_iNewSceneID = newSceneId;
    restartSwitchAnimation();
}

void CSceneSwitchAnimationPage::restartSwitchAnimation()
{
    m_bIsRunningAnimation = true;
    emit sig_startSwitchAnimate(m_iOldSceneID, m_iNewSceneID, m_iAnimateType, m_iAnimateTime);
}

void CSceneSwitchAnimationPage::forceStopAnimation()
{
    if (m_bIsRunningAnimation)
        emit sig_needToForceStopAnimation();
}

void CSceneSwitchAnimationPage::setResolution(int width, int height, int fps)
{
    // The queue's frame interval and the usage seconds divide by the rate.
    if (width <= 0 || height <= 0 || fps <= 0) {
        qWarning() << "[CSceneSwitchAnimationPage::setResolution] refused" << width << height << fps;
        return;
    }
    m_iWidth = width;
    m_iHeight = height;
    m_iFps = fps;
    if (!m_bIsRunningAnimation)
        emit sig_resolutionChanged(width, height);
}

void CSceneSwitchAnimationPage::slot_AnimateValueChanged(int iValue)
{
    Q_UNUSED(iValue)
    QImage picture;
    if (!m_engine->transitionPicture(m_iNewSceneID, picture))
        return;
    writeFrame(picture);
    emit sig_currentSceneShowImage(m_iNewSceneID);
    showImage(picture);
}

// Sizes the engine cannot fill or a slot cannot hold are refused with a log
// line, and a refused conversion leaves the slot unpublished.
void CSceneSwitchAnimationPage::writeFrame(const QImage &picture)
{
    if (picture.isNull()) {
        noteNoFrame(true);
        return;
    }
    const int width = picture.width();
    const int height = picture.height();
    if (!isNv12FrameSize(width, height)) {
        qWarning().nospace() << "[CSceneSwitchAnimationPage::writeFrame] picture " << width << "x" << height
                             << " skipped: needs a width that is a multiple of 4 and an even height";
        return;
    }
    const unsigned char *bits = picture.constBits();
    const QImage::Format format = picture.format();
    // The new scene's canvas writes its frames as the switch goes on; the
    // page fills in only while it does not.
    const VirtualCamWorker::Written written = VirtualCamWorker::publishShared(
        m_iFps, m_iNewSceneID, width, height, [&](qint64) { return openglTransBgr2Yuv(bits, width, height, format); },
        VirtualCamPacer::Writer::Filler);
    noteNoFrame(written == VirtualCamWorker::Written::NoQueue);
}

// The no-frame line is written when frames start to go missing, not per frame.
void CSceneSwitchAnimationPage::noteNoFrame(bool missing)
{
    if (missing && !m_missingFrames)
        qInfo("%s", kNoFrameLine);
    m_missingFrames = missing;
}

std::shared_ptr<const SharedNv12Frame> CSceneSwitchAnimationPage::openglTransBgr2Yuv(const unsigned char *src,
                                                                                     const int &width,
                                                                                     const int &height,
                                                                                     QImage::Format format)
{
    Q_UNUSED(src)
    if (format != QImage::Format_RGBA8888) {
        qWarning() << "[CSceneSwitchAnimationPage::openglTransBgr2Yuv] source format" << format
                   << "is not RGBA8888, frame not converted";
        return nullptr;
    }
    switchUsage().countFrame(m_iFps);
    return m_engine->nv12Frame(m_iNewSceneID, width, height);
}

void CSceneSwitchAnimationPage::resizeViewByPortrait(bool portrait)
{
    const int pageWidth = width();
    const int pageHeight = height();
    QRect box;
    if (portrait) {
        const int unit = pageHeight / 16;
        box = QRect((pageWidth - 9 * unit) / 2, 0, 9 * unit, pageHeight);
    } else {
        int unit = pageHeight / 9;
        if (16 * unit > pageWidth)
            unit = pageWidth / 16;
        box = QRect(0, 0, 16 * unit, 9 * unit);
    }
    m_pGraphicsView->setGeometry(box);
    m_pGraphicsView->viewport()->resize(box.size());
    const QRect rect(QPoint(0, 0), box.size());
    qInfo() << "m_pAnimateworker->setSceneRect:" << rect;
    // The worker only keeps the rectangle; it never reads it while running.
    QMetaObject::invokeMethod(m_pAnimateworker, [worker = m_pAnimateworker, rect] { worker->setSceneRect(rect); });
    m_pGraphicsScene->setSceneRect(rect);
    m_pPixmapItem->setItemRect(rect);
}

void CSceneSwitchAnimationPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pGraphicsView && m_pGraphicsScene && m_pPixmapItem)
        resizeViewByPortrait(SettingsDataManager::Instance()->isViewPortrait());
}

void CSceneSwitchAnimationPage::drawRoundCornerBorder(QRect &rect)
{
    qInfo() << "CSceneSwitchAnimationPage::drawRoundCornerBorder call NinePatch";
    const QImage mask = totalcommon::NinePatch(QString::fromLatin1(kCSceneSwitchAnimationPageMaskPicture), kMaskCorner, kMaskCorner,
                                               kMaskCorner, kMaskCorner, rect.width(), rect.height());
    if (mask.isNull()) {
        qWarning() << "[CSceneSwitchAnimationPage::drawRoundCornerBorder] no mask for" << rect.size();
        return;
    }
    setAutoFillBackground(true);
    setMask(QPixmap::fromImage(mask).mask());
}

void CSceneSwitchAnimationPage::showImage(const QImage &image)
{
    m_pPixmapItem->submitImage(image);
}

void CSceneSwitchAnimationPage::clearPicture()
{
    m_pPixmapItem->submitImage(QImage());
}

void CSceneSwitchAnimationPage::createPictureItem()
{
    if (m_pPixmapItem)
        return;
    const QRect rect = m_pGraphicsScene->sceneRect().toRect();
    m_pPixmapItem = new pixmapitem(rect);
    m_pGraphicsScene->addItem(m_pPixmapItem);
    m_pGraphicsScene->update();
    m_pPixmapItem->setItemRect(rect);
}
