#include "vyoGraphicsRectItem.h"

#include "BridgeConnector.h"
#include "CFileBase.h"
#include "ChannelType.h"
#include "CustomSpeedMenuItem.h"
#include "CustomVolumeBarItem.h"
#include "ItemAssistWorker.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "VyoImageRenderLog.h"
#include "channelmanager/customslideritem/CustomSliderItem.h"
#include "manageAnimateThread.h"
#include "storyboard/CurrentSceneAutoRecordTrace.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>
#include <QtMath>

#include <cmath>

namespace {

std::atomic<bool> g_autoRecordActive{false};

const int kMainCameraChannel = 4;
const qreal kHandleSize = 12;
const qreal kHandleHalf = 6;
const qreal kEdgeHitMargin = 6;
const qreal kBarHeight = 34;
const int kMinimumExtent = 120;
const int kFixedOutputWidth = 1280;
const int kFixedOutputHeight = 720;

const char *const kControlPictureFiles[] = {
    "handling.png", "hoverhandle.png", "itemscale.png", "itemscale_hover.png", "itemrestore.png",
    "itemrestore_hover.png", "leftscale.png", "leftscale_hover.png", "leftrestore.png", "leftrestore_hover.png",
    "top.png", "top_hover.png", "righttop.png", "righttop_hover.png", "imagebk.png",
    "camerasetbk_normal.png", "cameraset.png", "sethoverbk.png", "circleicon.png", "circlehoverbk.png",
    "recticon.png", "recthoverbk.png", "preview_avbg.png", "play.png", "play_hover.png",
    "pause.png", "pause_hover.png", "preview_avvolume.png", "preview_avvolume_hover.png",
    "preview_avvolume_mute.png", "preview_avvolume_mute_hover.png", "preview_avloop.png",
    "preview_avloop_hover.png", "preview_avloop_check.png", "preview_avloop_check_hover.png",
    "preview_volumebg.png", "preview_speedbg.png", "pagebk.png", "preview_previous.png", "preview_next.png",
    "preview_previous_hover.png", "preview_next_hover.png", "showsharebk.png", "showshare.png",
    "showshare_hover.png", "airplaybg.png", "airplayclip.png", "airplayclip_check.png",
    "airplayclip_checkhover.png", "airplayclip_hover.png",
};
const int kControlPictureCount = int(sizeof(kControlPictureFiles) / sizeof(kControlPictureFiles[0]));

int cursorForArea(int area)
{
    switch (area) {
    case vyoGraphicsRectItem::LeftTop:
    case vyoGraphicsRectItem::RightBottom:
        return Qt::SizeFDiagCursor;
    case vyoGraphicsRectItem::Top:
    case vyoGraphicsRectItem::Bottom:
        return Qt::SizeVerCursor;
    case vyoGraphicsRectItem::RightTop:
    case vyoGraphicsRectItem::LeftBottom:
        return Qt::SizeBDiagCursor;
    case vyoGraphicsRectItem::Right:
    case vyoGraphicsRectItem::Left:
        return Qt::SizeHorCursor;
    case vyoGraphicsRectItem::ControlBar:
    case vyoGraphicsRectItem::NoArea:
        return Qt::ArrowCursor;
    default:
        break;
    }
    if (area > vyoGraphicsRectItem::Left && area <= vyoGraphicsRectItem::BringToTopButton && area != 8)
        return Qt::PointingHandCursor;
    return Qt::ArrowCursor;
}

bool isAnchor(int area)
{
    return area >= vyoGraphicsRectItem::LeftTop && area <= vyoGraphicsRectItem::Left;
}

// One axis of an anchor drag: the edge that follows the point and the edge
// that stays, both in whole pixels; the high edge is inclusive when the low
// edge moves, so the extent is high - low + 1 there.
struct AxisDrag
{
    int start = 0;
    int extent = 0;
};

// The low edge (left or top) follows m; fixed is the inclusive high edge.
AxisDrag dragLowEdge(int fixed, qreal point, int length, bool overflow)
{
    int m = int(point);
    if (overflow) {
        const qreal centre = (fixed + point) / 2;
        if (fixed >= length) {
            if (centre < fixed - length) {
                m = fixed - 2 * length;
            } else if (centre >= length) {
                if (m < length - 60) {
                    fixed = 2 * length - m;
                } else {
                    m = length - 60;
                    fixed = length + 60;
                }
            }
        } else if (int(centre) <= 0) {
            m = -fixed;
        }
    }
    if (fixed - m < kMinimumExtent)
        m = fixed - kMinimumExtent;
    return {m, fixed - m + 1};
}

// The high edge (right or bottom) follows m; fixed is the low edge.
AxisDrag dragHighEdge(int fixed, qreal point, int length, bool overflow)
{
    int m = int(point);
    if (overflow) {
        const qreal centre = (fixed + point) / 2;
        if (fixed < 0) {
            if (int(centre) > 0 && centre > fixed + length) {
                m = fixed + 2 * length;
            } else if (int(centre) <= 0) {
                if (m > 60) {
                    fixed = -m;
                } else {
                    m = 60;
                    fixed = -60;
                }
            }
        } else if (centre > length) {
            m = 2 * length - fixed;
        }
    }
    if (m - fixed <= kMinimumExtent)
        m = fixed + kMinimumExtent;
    return {fixed, m - fixed};
}

} // namespace

bool isCurrentSceneAutoRecordActive()
{
    return g_autoRecordActive;
}

void setCurrentSceneAutoRecordActive(bool active)
{
    g_autoRecordActive = active;
}

vyoGraphicsRectItem::vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_itemRect(rect)
{
    updateAnchorRects();
    m_rectBounding = calcBoundingRect();
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    createAnimationThread();
    createAssistThread();
    loadControlPictures();
    connectHub();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_bChineseInterface = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_screenChangeTimer.setSingleShot(true);
    m_screenChangeTimer.setInterval(500);
    QObject::connect(&m_screenChangeTimer, &QTimer::timeout, this, [this]() { m_bThumbnailFetchEnabled = true; });
    m_bPortrait = SettingsDataManager::Instance()->isViewPortrait();
    createInItemControls();
}

// The threads end before any member goes; the members then go in reverse
// order, so the source objects are released last.
vyoGraphicsRectItem::~vyoGraphicsRectItem()
{
    delete m_pAnimateThread;
    m_pAnimateThread = nullptr;
    m_pAssistThread->quit();
    m_pAssistThread->wait();
    delete m_pAssistThread;
    m_pAssistThread = nullptr;
}

void vyoGraphicsRectItem::createAnimationThread()
{
    m_pAnimateThread = new manageAnimateThread(this);
    QObject::connect(this, &vyoGraphicsRectItem::sig_startSwitchAnimate, m_pAnimateThread,
                     &manageAnimateThread::startAnimate);
    QObject::connect(this, &vyoGraphicsRectItem::sig_needToForceStopAnimation, m_pAnimateThread,
                     &manageAnimateThread::stopAnimate);
    QObject::connect(m_pAnimateThread, &manageAnimateThread::threadFinished, this,
                     &vyoGraphicsRectItem::slot_animationFinishedFunc);
}

void vyoGraphicsRectItem::createAssistThread()
{
    m_pAssistThread = new QThread;
    m_pAssistWorker = new ItemAssistWorker;
    m_pAssistWorker->moveToThread(m_pAssistThread);
    QObject::connect(m_pAssistThread, &QThread::finished, m_pAssistWorker, &QObject::deleteLater);
    QObject::connect(this, &vyoGraphicsRectItem::sig_notifyItemRectChanged, m_pAssistWorker,
                     &ItemAssistWorker::slot_notifyItemRectChanged);
    QObject::connect(m_pAssistWorker, &ItemAssistWorker::sig_notifyItemRectChanged, this,
                     &vyoGraphicsRectItem::slot_notifyItemRectChanged);
    m_pAssistThread->start(QThread::InheritPriority);
}

void vyoGraphicsRectItem::loadControlPictures()
{
    m_controlPictures.reserve(kControlPictureCount);
    for (const char *file : kControlPictureFiles)
        m_controlPictures.append(QPixmap(m_strPictureFolder + QLatin1String(file)));
}

void vyoGraphicsRectItem::connectHub()
{
    QObject::connect(BridgeConnector::getInstance(), &BridgeConnector::siganlSetCurrentViewTypeChangedForV3Dset, this,
                     [this](bool changed) { m_bV3DSettingsView = changed; });
}

void vyoGraphicsRectItem::createInItemControls()
{
    const QString folder = QStringLiteral(":/surface/resources/surface/channel/slideritem3/");
    const QColor progress(QStringLiteral("#353538"));

    m_pProgressSlider = new CustomSliderItem(QRectF(0, 0, 70, 12), folder, QSize(7, 12), 4, this);
    m_pProgressSlider->setClickSetsValue(false);
    m_pProgressSlider->setProgressColor(progress);
    m_pProgressSlider->hide();
    m_pProgressSlider->setSvgHandle(false);
    m_pProgressSlider->setHoverCursor(false);
    QObject::connect(m_pProgressSlider, &CustomSliderItem::sliderPressed, this,
                     &vyoGraphicsRectItem::slot_progressSliderPressed);
    QObject::connect(m_pProgressSlider, &CustomSliderItem::sliderReleased, this,
                     &vyoGraphicsRectItem::slot_progressSliderReleased);
    m_pProgressSlider->setPos(26, 91);
    m_pProgressSlider->setRange(0, 100);
    m_pProgressSlider->setValue(30);

    m_pVolumeBar = new CustomVolumeBarItem(QRectF(0, 0, 12, 113), folder, QSize(12, 13), 4, this);
    m_pVolumeBar->setClickSetsValue(false);
    m_pVolumeBar->setProgressColor(progress);
    m_pVolumeBar->setTopDown(false);
    m_pVolumeBar->setSvgHandle(false);
    m_pVolumeBar->setHoverCursor(false);
    m_pVolumeBar->hide();
    m_pVolumeBar->setRange(0, 100);

    m_pSpeedMenu = new CustomSpeedMenuItem(QRectF(0, 0, 66, 166), this);
    m_pSpeedMenu->hide();
}

int vyoGraphicsRectItem::type() const
{
    return Type;
}

QRectF vyoGraphicsRectItem::boundingRect() const
{
    return m_rectBounding;
}

QPainterPath vyoGraphicsRectItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// The frame and the anchors; the channel's picture comes from the engine.
void vyoGraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_bActive && !m_bHovered && !isSelected())
        return;
    const QColor frame = m_bActive ? QColor(0x42, 0x57, 0xFF) : QColor(0xBB, 0xBB, 0xBB);
    for (int edge : {Top, Right, Bottom, Left})
        painter->fillRect(edgeRect(edge), frame);
    if (!isEditable())
        return;
    const QString handleName = m_bActive ? QStringLiteral("handling.png") : QStringLiteral("hoverhandle.png");
    const QPixmap &handle = controlPicture(handleName);
    for (int corner : {LeftTop, RightTop, RightBottom, LeftBottom}) {
        if (handle.isNull())
            painter->fillRect(m_rectAnchorHandle[corner], frame);
        else
            painter->drawPixmap(m_rectAnchorHandle[corner], handle, QRectF(handle.rect()));
    }
}

void vyoGraphicsRectItem::resizeItemByAnchor(int anchor, QPointF point)
{
    if (!isAnchor(anchor) || m_iChannelType == ChannelType::Background)
        return;
    const QRectF sceneArea = scene() ? QRectF(0, 0, int(scene()->width()), int(scene()->height())) : QRectF();
    const QPointF local = mapFromScene(point);
    const QPointF clamped(qBound(sceneArea.left(), local.x(), sceneArea.right()),
                          qBound(sceneArea.top(), local.y(), sceneArea.bottom()));
    applyAnchorRect(anchorDragRect(anchor, clamped, false), false);
}

void vyoGraphicsRectItem::resizeItemByAnchorOverflow(int anchor, QPointF point)
{
    if (!isAnchor(anchor) || m_iChannelType == ChannelType::Background)
        return;
    applyAnchorRect(anchorDragRect(anchor, mapFromScene(point), true), true);
}

QRect vyoGraphicsRectItem::anchorDragRect(int anchor, const QPointF &point, bool overflow) const
{
    const QRect current = integerItemRect();
    const int sceneWidth = scene() ? int(scene()->width()) : 0;
    const int sceneHeight = scene() ? int(scene()->height()) : 0;
    AxisDrag x{current.left(), current.width()};
    AxisDrag y{current.top(), current.height()};
    switch (anchor) {
    case LeftTop:
        x = dragLowEdge(current.right(), point.x(), sceneWidth, overflow);
        y = dragLowEdge(current.bottom(), point.y(), sceneHeight, overflow);
        break;
    case Top:
        y = dragLowEdge(current.bottom(), point.y(), sceneHeight, overflow);
        break;
    case RightTop:
        x = dragHighEdge(current.left(), point.x(), sceneWidth, overflow);
        y = dragLowEdge(current.bottom(), point.y(), sceneHeight, overflow);
        break;
    case Right:
        x = dragHighEdge(current.left(), point.x(), sceneWidth, overflow);
        break;
    case RightBottom:
        x = dragHighEdge(current.left(), point.x(), sceneWidth, overflow);
        y = dragHighEdge(current.top(), point.y(), sceneHeight, overflow);
        break;
    case Bottom:
        y = dragHighEdge(current.top(), point.y(), sceneHeight, overflow);
        break;
    case LeftBottom:
        x = dragLowEdge(current.right(), point.x(), sceneWidth, overflow);
        y = dragHighEdge(current.top(), point.y(), sceneHeight, overflow);
        break;
    case Left:
        x = dragLowEdge(current.right(), point.x(), sceneWidth, overflow);
        break;
    default:
        break;
    }
    return QRect(x.start, y.start, x.extent, y.extent);
}

// The drag variant also refreshes the bounds and the source's output size;
// the bounded variant only stores the rectangle.
void vyoGraphicsRectItem::applyAnchorRect(const QRect &rect, bool overflow)
{
    if (rect == integerItemRect())
        return;
    m_bMaxed = false;
    m_bMaxedDocument = false;
    if (!overflow)
        prepareGeometryChange();
    storeItemRect(QRectF(rect), true);
    if (!overflow)
        return;
    updateBoundingRect();
    updateSourceOutputSize();
    m_iAirplayClipWidth = 0;
    m_iAirplayClipHeight = 0;
}

int vyoGraphicsRectItem::setHoverArea(int area)
{
    clearHoverFlags();
    switch (area) {
    case VolumeButton:
        m_bHoverFlags[VolumeButton] = true;
        m_bVolumeBarShown = true;
        break;
    case VolumeBar:
        m_bVolumeBarShown = true;
        break;
    case SpeedButton:
        m_bHoverFlags[SpeedButton] = true;
        m_bSpeedMenuShown = true;
        break;
    case SpeedMenu:
        m_bSpeedMenuShown = true;
        break;
    case PreviousPage:
    case NextPage:
    case PlayPause:
    case LoopButton:
    case CameraSettingsButton:
    case ShowSourceButton:
    case MaximizeButton:
    case CircleShapeButton:
    case RectShapeButton:
    case AirPlayClipButton:
    case AirPlaySettingsButton:
    case BringToTopButton:
        m_bHoverFlags[area] = true;
        break;
    default:
        break;
    }
    return cursorForArea(area);
}

QRectF vyoGraphicsRectItem::getItemRect() const
{
    const QRectF rect = itemRect();
    return QRectF(rect.topLeft(), rect.bottomRight());
}

int vyoGraphicsRectItem::getChannelOrder() const
{
    return m_iChannelIndex;
}

void vyoGraphicsRectItem::setChannelOrder(int index)
{
    m_iChannelIndex = index;
    setZValue(index <= 10 ? 10 - index : index);
}

QString vyoGraphicsRectItem::getChannelID() const
{
    return m_strChannelID;
}

void vyoGraphicsRectItem::setChannelID(const QString &channelId)
{
    m_strChannelID = channelId;
}

QString vyoGraphicsRectItem::getSceneID() const
{
    return m_strSceneID;
}

void vyoGraphicsRectItem::setSceneID(const QString &sceneId)
{
    m_strSceneID = sceneId;
}

int vyoGraphicsRectItem::getChannelFilterID() const
{
    return m_iChannelFilterID;
}

void vyoGraphicsRectItem::setChannelFilterID(int channelFilterId)
{
    m_iChannelFilterID = channelFilterId;
}

int vyoGraphicsRectItem::getSceneFilterID() const
{
    return m_iSceneFilterID;
}

void vyoGraphicsRectItem::setSceneFilterID(int sceneFilterId)
{
    m_iSceneFilterID = sceneFilterId;
}

QString vyoGraphicsRectItem::getSourceID() const
{
    return m_strSourceID;
}

int vyoGraphicsRectItem::getChannelType() const
{
    return m_iChannelType;
}

void vyoGraphicsRectItem::setChannelType(int channelType)
{
    m_iChannelType = channelType;
}

int vyoGraphicsRectItem::getSourceKind() const
{
    return m_iSourceKind;
}

// The tool bar's width follows the source kind.
void vyoGraphicsRectItem::setSourceKind(int kind)
{
    m_iSourceKind = kind;
    updateBoundingRect();
    if (m_iChannelType == ChannelType::Background || m_iChannelType == kMainCameraChannel)
        return;
    const bool camera = kind == SourceType::LocalCamera || kind == SourceType::NetworkCamera;
    setChannelType(camera ? ChannelType::Camera : ChannelType::Content);
}

void vyoGraphicsRectItem::setChannelInfo(bool isDocument, int currentPage, int pageCount, int fileType,
                                         bool keepDocumentOffset)
{
    m_bIsDocument = isDocument;
    m_iCurrentPage = currentPage;
    m_iPageCount = pageCount;
    m_iFileType = fileType;
    updateBoundingRect();
    if (!keepDocumentOffset) {
        m_iCenterYOffset = 0;
        return;
    }
    const QString name = BridgeConnector::getInstance()->getSourceTypeName(fileType);
    if (name != QLatin1String("Word") && name != QLatin1String("Epub") && name != QLatin1String("PDF"))
        m_iCenterYOffset = 0;
}

void vyoGraphicsRectItem::setAnimationSpan(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        qInfo() << "channel item: transition span ignored:" << seconds;
        return;
    }
    m_iAnimationDuration = int(std::trunc(seconds * 1000));
}

int vyoGraphicsRectItem::getAnimationDuration() const
{
    return m_iAnimationDuration;
}

void vyoGraphicsRectItem::setAnimationType(int type)
{
    m_iAnimationType = type - 1;
}

int vyoGraphicsRectItem::getAnimationType() const
{
    return m_iAnimationType;
}

void vyoGraphicsRectItem::setOutputFormat(int fps, int width, int height, bool silent)
{
    if (fps > 0)
        m_iFrameRate = fps;
    if (width > 0 && height > 0) {
        m_iOutputWidth = width;
        m_iOutputHeight = height;
    } else {
        qWarning() << "channel item: output size ignored:" << width << "x" << height;
    }
    markViewRectStale();
    if (!silent)
        emit sig_notifyItemRectChanged(false);
}

QSize vyoGraphicsRectItem::getOutputSize() const
{
    return QSize(m_iOutputWidth, m_iOutputHeight);
}

int vyoGraphicsRectItem::getFrameRate() const
{
    return m_iFrameRate;
}

void vyoGraphicsRectItem::updatePortraitValue(bool portrait)
{
    qInfo() << "AAAAA---updatePortraitValue:" << portrait << "--m_bPortrait:" << m_bPortrait;
    m_bPortrait = portrait;
    emit sig_tickStateChanged();
}

bool vyoGraphicsRectItem::isPortrait() const
{
    return m_bPortrait;
}

void vyoGraphicsRectItem::setItemSelected(bool select)
{
    m_bPressed = false;
    setSelected(select);
}

void vyoGraphicsRectItem::setItemVisible(bool visible)
{
    m_bVisible = visible;
    setVisible(visible);
}

bool vyoGraphicsRectItem::isItemVisible() const
{
    return m_bVisible;
}

void vyoGraphicsRectItem::setItemActive(bool active)
{
    if (m_bActive == active)
        return;
    m_bActive = active;
    updateBoundingRect();
}

bool vyoGraphicsRectItem::isItemActive() const
{
    return m_bActive;
}

void vyoGraphicsRectItem::clearItemActive()
{
    m_bHovered = false;
    if (!m_bActive)
        return;
    m_bActive = false;
    updateBoundingRect();
}

void vyoGraphicsRectItem::setItemHovered(bool hovered)
{
    if (m_bHovered == hovered)
        return;
    m_bHovered = hovered;
    updateBoundingRect();
}

bool vyoGraphicsRectItem::isItemHovered() const
{
    return m_bHovered;
}

bool vyoGraphicsRectItem::isMaximized() const
{
    return m_bMaxed;
}

bool vyoGraphicsRectItem::isSourceLoaded() const
{
    return m_bSourceLoaded;
}

void vyoGraphicsRectItem::setSourceLoaded(bool loaded)
{
    m_bSourceLoaded = loaded;
    emit sig_tickStateChanged();
}

QSharedPointer<CFileBase> vyoGraphicsRectItem::currentSource() const
{
    QMutexLocker lock(&m_sourceMutex);
    return m_ptrFileBase;
}

void vyoGraphicsRectItem::setCurrentSource(const QSharedPointer<CFileBase> &source, int sourceKind,
                                           const QString &sourceId)
{
    {
        QMutexLocker lock(&m_sourceMutex);
        m_ptrFileBase = source;
    }
    m_strSourceID = sourceId;
    setSourceKind(sourceKind);
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::setMirrorState(const SourceKind &kind)
{
    m_mirrorState = kind;
}

void vyoGraphicsRectItem::setShareScreenInfo(const shareScreenInfo &info)
{
    m_shareInfo = info;
}

bool vyoGraphicsRectItem::hasSourceId(const QString &sourceId) const
{
    return !m_strSourceID.isEmpty() && m_strSourceID == sourceId;
}

// While a transition runs the incoming source is still drawn by the outgoing
// one, so it is kept among the retired sources until the animation stops.
void vyoGraphicsRectItem::clearChannelSources()
{
    QSharedPointer<CFileBase> current;
    QSharedPointer<CFileBase> incoming;
    {
        QMutexLocker lock(&m_sourceMutex);
        current.swap(m_ptrFileBase);
        incoming.swap(m_ptrIncomingSource);
    }
    if (current)
        current->stopCapture();
    if (incoming) {
        incoming->stopCapture();
        if (m_bSwitchAnimationRunning)
            m_retiredSources.append(incoming);
    }
    if (m_bSwitchAnimationRunning) {
        m_bClearRequested = true;
        if (current)
            m_retiredSources.append(current);
        emit sig_needToForceStopAnimation();
    }
    m_bSourceLoaded = false;
    m_strSourceID.clear();
    m_bMediaPlaying = false;
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::startSourceCapture()
{
    m_bCaptureStopped = false;
    const QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    const bool camera = m_iSourceKind == SourceType::LocalCamera || m_iSourceKind == SourceType::NetworkCamera;
    if (camera && !m_bVisible)
        return;
    source->startCapture();
}

void vyoGraphicsRectItem::stopSourceCapture(bool release)
{
    m_bCaptureStopped = true;
    QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    source->stopCapture();
    if (!release)
        return;
    {
        QMutexLocker lock(&m_sourceMutex);
        m_ptrFileBase.reset();
    }
    emit sig_tickStateChanged();
}

bool vyoGraphicsRectItem::isCaptureStopped() const
{
    return m_bCaptureStopped;
}

void vyoGraphicsRectItem::onItemVisibleChanged(bool visible)
{
    if (m_iSourceKind != SourceType::LocalCamera && m_iSourceKind != SourceType::NetworkCamera)
        return;
    if (visible)
        startSourceCapture();
    else
        stopSourceCapture(false);
}

void vyoGraphicsRectItem::stopMediaWhenSwitchScene(bool)
{
}

void vyoGraphicsRectItem::sendSingleImage()
{
    if (m_bSwitchAnimationRunning)
        return;
    if (const QSharedPointer<CFileBase> source = currentSource())
        source->sendSingleImage();
}

bool vyoGraphicsRectItem::sendImgeToThumbnailWidget()
{
    const VyoImageRenderLog::Scope trace("thumbnail.fetch", this, -1, -1);
    if (m_bSwitchAnimationRunning || !m_bThumbnailFetchEnabled)
        return false;
    if (m_iThumbnailSkipCount > 0) {
        --m_iThumbnailSkipCount;
        return false;
    }
    QImage thumbnail;
    if (const QSharedPointer<CFileBase> source = currentSource()) {
        trace.mark("getImg.begin", 0);
        source->getImg(thumbnail);
        trace.image("getImg.end", thumbnail);
    }
    if (thumbnail.isNull()) {
        qInfo("SSSSS--image.isNull()");
        return false;
    }
    emit sig_toSendThumbImg(thumbnail);
    return true;
}

bool vyoGraphicsRectItem::isSwitchAnimationRunning() const
{
    return m_bSwitchAnimationRunning;
}

void vyoGraphicsRectItem::setScenePaused(bool paused)
{
    m_bScenePaused = paused;
}

bool vyoGraphicsRectItem::isScenePaused() const
{
    return m_bScenePaused;
}

QSize vyoGraphicsRectItem::getSourceRealSize() const
{
    return QSize(m_iSourceRealWidth, m_iSourceRealHeight);
}

void vyoGraphicsRectItem::setPendingMediaPosition(const QString &channelId, const QString &sourceId, qint64 position)
{
    if (channelId != m_strChannelID || sourceId.isEmpty() || sourceId != m_strSourceID)
        return;
    if (position < 0 || !isMediaKind())
        return;
    m_iPendingSeekPosition = position;
    m_bSeekPending = true;
}

bool vyoGraphicsRectItem::hasPendingMediaPosition() const
{
    return m_bSeekPending;
}

qint64 vyoGraphicsRectItem::pendingMediaPosition() const
{
    return m_iPendingSeekPosition;
}

QString vyoGraphicsRectItem::getAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

// Without a view the scene rectangle stands in for the visible area.
QRectF vyoGraphicsRectItem::visibleSceneRect() const
{
    QGraphicsScene *canvas = scene();
    if (!canvas)
        return QRectF();
    const QList<QGraphicsView *> views = canvas->views();
    if (views.isEmpty())
        return canvas->sceneRect();
    QGraphicsView *view = views.first();
    return view->mapToScene(view->viewport()->contentsRect()).boundingRect();
}

QSize vyoGraphicsRectItem::effectiveOutputSize() const
{
    return m_bPortrait ? QSize(m_iOutputHeight, m_iOutputWidth) : QSize(m_iOutputWidth, m_iOutputHeight);
}

// Scales by the visible area's size only; its origin is not subtracted.
QRect vyoGraphicsRectItem::mapToOutput(const QRectF &visible) const
{
    if (!(visible.width() > 0) || !(visible.height() > 0))
        return QRect();
    const QSize output = effectiveOutputSize();
    const QRect item = mapRectToScene(m_itemRect).toRect();
    const qreal sx = output.width() / visible.width();
    const qreal sy = output.height() / visible.height();
    return QRect(int(item.x() * sx), int(item.y() * sy), int(item.width() * sx), int(item.height() * sy));
}

QRect vyoGraphicsRectItem::getViewRect()
{
    QMutexLocker lock(&m_itemMutex);
    if (m_rectView.isNull() || m_bViewRectStale) {
        m_rectView = mapToOutput(visibleSceneRect());
        m_bViewRectStale = false;
    }
    return m_rectView;
}

QRect vyoGraphicsRectItem::getSourceViewRect(bool whole)
{
    QMutexLocker lock(&m_itemMutex);
    if (m_rectLastMapped.isNull())
        m_rectLastMapped = m_itemRect;
    if (m_rectVisibleScene.isNull() || m_itemRect != m_rectLastMapped)
        m_rectVisibleScene = visibleSceneRect();
    const QRect view = mapToOutput(m_rectVisibleScene);
    m_rectLastMapped = m_itemRect;
    if (whole || m_iSourceRealWidth <= 0 || m_iSourceRealHeight <= 0)
        return view;
    const qreal scale = qMin(qreal(view.width()) / m_iSourceRealWidth, qreal(view.height()) / m_iSourceRealHeight);
    QRect fitted(0, 0, int(m_iSourceRealWidth * scale), int(m_iSourceRealHeight * scale));
    fitted.moveCenter(view.center());
    return fitted;
}

void vyoGraphicsRectItem::markViewRectStale()
{
    {
        QMutexLocker lock(&m_itemMutex);
        m_bViewRectStale = true;
    }
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::updateSourceOutputSize()
{
    const QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    m_rectSourceOutput = getSourceViewRect(true);
    int width = m_rectSourceOutput.width();
    int height = m_rectSourceOutput.height();
    const int zoom = m_cameraSettings.zoom.toInt();
    if (zoom != 0) {
        const float factor = float(zoom) / 25 + 1;
        width = int(width * factor);
        height = int(height * factor);
    }
    source->changeOutput(width, height, QRect(0, 0, 0, 0));
}

void vyoGraphicsRectItem::setItemRect(const QRectF &rect, bool enforceMinimum, bool notify)
{
    if (!(rect.width() >= 1) || !(rect.height() >= 1) || !std::isfinite(rect.x()) || !std::isfinite(rect.y())) {
        qInfo() << "channel item: rectangle ignored:" << rect;
        return;
    }
    QRectF target = rect;
    if (enforceMinimum && (target.width() < kMinimumExtent || target.height() < kMinimumExtent)) {
        const QPointF visibleCentre = visibleSceneRect().center();
        const QPointF centre = target.center();
        if (target.width() < kMinimumExtent) {
            const qreal left = visibleCentre.x() >= centre.x() ? target.left() : target.right() - kMinimumExtent;
            target.setRect(left, target.top(), kMinimumExtent, target.height());
        }
        if (target.height() < kMinimumExtent) {
            const qreal top = visibleCentre.y() >= centre.y() ? target.top() : target.bottom() - kMinimumExtent;
            target.setRect(target.left(), top, target.width(), kMinimumExtent);
        }
    }
    if (m_iChannelType == ChannelType::Background)
        target = QRectF(visibleSceneRect().toRect());
    prepareGeometryChange();
    storeItemRect(target, false);
    updateBoundingRect();
    update();
    if (scene())
        scene()->update();
    if (notify)
        emit sig_notifyItemRectChanged(true);
}

QRectF vyoGraphicsRectItem::itemRect() const
{
    QMutexLocker lock(&m_itemMutex);
    return m_itemRect;
}

void vyoGraphicsRectItem::storeItemRect(const QRectF &rect, bool markStale)
{
    {
        QMutexLocker lock(&m_itemMutex);
        m_itemRect = rect;
        if (markStale)
            m_bViewRectStale = true;
    }
    updateAnchorRects();
    emit sig_tickStateChanged();
}

QRect vyoGraphicsRectItem::integerItemRect() const
{
    return itemRect().toRect();
}

void vyoGraphicsRectItem::resetRectBeforeDoubleClickedMaxed(const QRectF &rect)
{
    if (!(rect.width() >= 1) || !(rect.height() >= 1))
        return;
    m_rectBeforeMaxed = rect;
    qInfo() << "AAAAA----resetRectBeforeDoubleClickedMaxed:" << rect << "---channelIndex:" << m_iChannelIndex;
}

QRectF vyoGraphicsRectItem::getRectBeforeDoubleClickedMaxed() const
{
    return m_rectBeforeMaxed;
}

void vyoGraphicsRectItem::updateRectForBenchmark(const QRectF &rect)
{
    qInfo() << "AAAAA--updateRectForBenchmark--" << rect;
    if (rect.isNull())
        return;
    m_bMaxed = false;
    m_bMaxedDocument = false;
    storeItemRect(rect, true);
    updateBoundingRect();
    updateSourceOutputSize();
    m_iAirplayClipWidth = 0;
    m_iAirplayClipHeight = 0;
    emit sig_notifyItemRectChanged(true);
}

QSize vyoGraphicsRectItem::fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height)
{
    if (boundWidth <= 0 || boundHeight <= 0 || width <= 0 || height <= 0)
        return QSize(width, height);
    if (width > boundWidth || height > boundHeight) {
        const float factor = qMax(float(width) / boundWidth, float(height) / boundHeight);
        return QSize(int(width / factor), int(height / factor));
    }
    if (width < boundWidth && height < boundHeight) {
        const float factor = qMin(float(boundWidth) / width, float(boundHeight) / height);
        return QSize(int(width * factor), int(height * factor));
    }
    return QSize(width, height);
}

void vyoGraphicsRectItem::slot_notifyItemRectChanged(bool bUpdatethumb)
{
    QGraphicsScene *canvas = scene();
    if (!canvas || canvas->width() <= 0 || canvas->height() <= 0)
        return;
    const qreal outputWidth = m_bPortrait ? kFixedOutputHeight : kFixedOutputWidth;
    const qreal outputHeight = m_bPortrait ? kFixedOutputWidth : kFixedOutputHeight;
    const qreal sx = outputWidth / canvas->width();
    const qreal sy = outputHeight / canvas->height();
    const QRectF rect = itemRect();
    emit sig_ItemRectChanged(m_strSceneID, m_iChannelIndex,
                             QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy));
    if (bUpdatethumb)
        emit sig_needUpdateSceneThumb();
    if (m_iInteractionMode == Moving)
        emit sig_trackChannelOperation(m_iChannelIndex, m_iChannelType, QStringLiteral("channelrect_move"));
    else if (m_iInteractionMode == Resizing)
        emit sig_trackChannelOperation(m_iChannelIndex, m_iChannelType, QStringLiteral("channelrect_resize"));
    m_iInteractionMode = Idle;
}

void vyoGraphicsRectItem::slot_animationFinishedFunc()
{
    m_bSwitchAnimationRunning = false;
    m_retiredSources.clear();
    m_bClearRequested = false;
    emit sig_tickStateChanged();
}

QVariant vyoGraphicsRectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged || change == ItemZValueHasChanged || change == ItemSceneHasChanged)
        emit sig_tickStateChanged();
    return QGraphicsItem::itemChange(change, value);
}

void vyoGraphicsRectItem::slot_progressSliderPressed()
{
    m_bProgressSliderDragged = true;
}

void vyoGraphicsRectItem::slot_progressSliderReleased()
{
    m_bProgressSliderDragged = false;
}

// Bounds: the item rectangle with the handles' margin, grown by the tool bar
// band above or below it; lays out the tool bar on the way.
QRectF vyoGraphicsRectItem::calcBoundingRect()
{
    QRectF bounds = m_itemRect.adjusted(-kHandleHalf, -kHandleHalf, kHandleHalf, kHandleHalf);
    const QRectF visible = visibleItemArea();
    if (visible.isNull())
        return bounds;
    qreal barTop = 0;
    if (visible.bottom() > bounds.bottom() + kBarHeight) {
        barTop = bounds.bottom();
        bounds.setBottom(bounds.bottom() + kBarHeight);
        m_bToolBarBelow = true;
    } else if (bounds.top() - kBarHeight > visible.top()) {
        barTop = bounds.top() - kBarHeight;
        bounds.setTop(bounds.top() - kBarHeight);
        m_bToolBarBelow = false;
    } else {
        barTop = qMin(visible.bottom(), bounds.bottom()) - 14 - kBarHeight;
        m_bToolBarBelow = true;
    }
    const qreal width = toolBarWidth();
    const qreal left = qMax(visible.left(), bounds.left());
    const qreal right = qMin(visible.right(), bounds.right());
    const qreal available = right - left;
    QRectF bar;
    if (width > available) {
        if (bounds.right() > visible.right()) {
            bar = QRectF(visible.right() - width, barTop, width, kBarHeight);
            bounds.setLeft(qMin(bounds.left(), bar.left()));
        } else {
            const qreal barLeft = bounds.left() > visible.left() ? bounds.left() : visible.left();
            bar = QRectF(barLeft, barTop, width, kBarHeight);
            bounds.setRight(bounds.right() + width - available);
        }
    } else {
        bar = QRectF(left + (available - width) / 2, barTop, width, kBarHeight);
    }
    m_rectControls[ControlBar] = bar;
    layoutToolBarControls();
    return bounds;
}

// The first view's area in item coordinates; null without a scene or view.
QRectF vyoGraphicsRectItem::visibleItemArea() const
{
    QGraphicsScene *canvas = scene();
    if (!canvas || canvas->views().isEmpty())
        return QRectF();
    QGraphicsView *view = canvas->views().first();
    const QPointF topLeft = mapFromScene(view->mapToScene(QPoint(0, 0)));
    return QRectF(topLeft, QSizeF(view->width(), view->height()));
}

void vyoGraphicsRectItem::updateBoundingRect()
{
    const QRectF bounds = calcBoundingRect();
    if (qFuzzyCompare(bounds.x(), m_rectBounding.x()) && qFuzzyCompare(bounds.y(), m_rectBounding.y())
        && qFuzzyCompare(bounds.width(), m_rectBounding.width())
        && qFuzzyCompare(bounds.height(), m_rectBounding.height()))
        return;
    prepareGeometryChange();
    m_rectBounding = bounds;
}

void vyoGraphicsRectItem::updateAnchorRects()
{
    const QRectF r = itemRect();
    const qreal t = m_iFrameWidth;
    const qreal right = r.x() + r.width();
    const qreal bottom = r.y() + r.height();
    m_rectAnchorHandle[LeftTop] = QRectF(r.x() - kHandleHalf, r.y() - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[RightTop] = QRectF(right - kHandleHalf, r.y() - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[LeftBottom] = QRectF(r.x() - kHandleHalf, bottom + t - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[RightBottom] = QRectF(right - kHandleHalf, bottom + t - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[Left] = QRectF(r.x() - t, r.y() - t, t, r.height() + 2 * t);
    m_rectAnchorHandle[Right] = QRectF(right, r.y() - t, t, r.height() + 2 * t);
    m_rectAnchorHandle[Top] = QRectF(r.x() - t, r.y() - t, r.width() + 2 * t, t);
    m_rectAnchorHandle[Bottom] = QRectF(r.x() - t, bottom, r.width() + 2 * t, t);
    for (int edge : {Left, Right})
        m_rectEdgeHit[edge] = m_rectAnchorHandle[edge].adjusted(-kEdgeHitMargin, 0, kEdgeHitMargin, 0);
    for (int edge : {Top, Bottom})
        m_rectEdgeHit[edge] = m_rectAnchorHandle[edge].adjusted(0, -kEdgeHitMargin, 0, kEdgeHitMargin);
    for (int corner : {LeftTop, RightTop, RightBottom, LeftBottom})
        m_rectEdgeHit[corner] = m_rectAnchorHandle[corner];
}

qreal vyoGraphicsRectItem::toolBarWidth() const
{
    if (m_iSourceKind == SourceType::LocalCamera)
        return 160;
    if (m_iPageCount > 1 || m_bSlideShowSource)
        return 186;
    if (isMediaKind())
        return 262;
    if (m_iSourceKind == SourceType::SharedWindow && m_bSourceLoaded && !isSharedWindowHidden())
        return 176;
    if ((m_iSourceKind == SourceType::AirPlayMirror || m_iSourceKind == SourceType::AndroidMirror) && m_bSourceLoaded)
        return 136;
    return 64;
}

// Buttons are 22 high, 6 below the bar's top; x counts from the bar's left.
void vyoGraphicsRectItem::layoutToolBarControls()
{
    const QRectF bar = m_rectControls[ControlBar];
    const qreal l = bar.left();
    const qreal t = bar.top() + 6;
    auto after = [](const QRectF &rect) { return rect.left() + rect.width() + 2; };
    for (int area = PreviousPage; area < ControlBar; ++area)
        m_rectControls[area] = QRectF();
    m_rectControls[MaximizeButton] = QRectF(l + 7, t, 25, 22);
    m_rectControls[BringToTopButton] =
        QRectF(after(m_rectControls[MaximizeButton]), t, qFuzzyCompare(bar.width(), 64) ? 25 : 22, 22);
    switch (int(bar.width())) {
    case 186:
        m_rectControls[PreviousPage] = QRectF(l + 69, t, 22, 22);
        m_rectControls[NextPage] = QRectF(l + 155, t, 25, 22);
        break;
    case 160:
        m_rectControls[CircleShapeButton] = QRectF(l + 69, t, 22, 22);
        m_rectControls[RectShapeButton] = QRectF(after(m_rectControls[CircleShapeButton]), t, 22, 22);
        m_rectControls[CameraSettingsButton] = QRectF(l + 129, t, 25, 22);
        break;
    case 262:
        m_rectControls[PlayPause] = QRectF(l + 75, t, 22, 22);
        m_rectControls[ProgressSlider] = QRectF(int(l + 98), int(bar.top() + 11), 70, 12);
        m_rectControls[VolumeButton] = QRectF(l + 173, t, 22, 22);
        m_rectControls[LoopButton] = QRectF(after(m_rectControls[VolumeButton]), t, 22, 22);
        m_rectControls[SpeedButton] = QRectF(after(m_rectControls[LoopButton]), t, 37, 22);
        break;
    case 176:
        m_rectControls[ShowSourceButton] = QRectF(l + 67, t, 102, 22);
        break;
    case 136:
        m_rectControls[AirPlayClipButton] = QRectF(l + 69, t, 22, 22);
        m_rectControls[AirPlaySettingsButton] = QRectF(l + 105, t, 25, 22);
        break;
    default:
        break;
    }
}

QRectF vyoGraphicsRectItem::anchorRect(int anchor) const
{
    return isAnchor(anchor) ? m_rectEdgeHit[anchor] : QRectF();
}

QRectF vyoGraphicsRectItem::edgeRect(int anchor) const
{
    const bool edge = anchor == Top || anchor == Right || anchor == Bottom || anchor == Left;
    return edge ? m_rectAnchorHandle[anchor] : QRectF();
}

QRectF vyoGraphicsRectItem::controlRect(int area) const
{
    if (area == VolumeBar || area == SpeedMenu)
        return popupRect(area);
    if (area <= Left || area > BringToTopButton || area == NoArea)
        return QRectF();
    return m_rectControls[area];
}

// The open volume popup or speed menu, above the bar when the bar lies below
// the item and the other way round; null while closed.
QRectF vyoGraphicsRectItem::popupRect(int area) const
{
    const QRectF bar = m_rectControls[ControlBar];
    if (area == VolumeBar && m_bVolumeBarShown) {
        const int top = int(m_bToolBarBelow ? bar.top() - 131 : bar.bottom() - 5);
        return QRectF(m_rectControls[VolumeButton].left() - 9, top, 40, 136);
    }
    if (area == SpeedMenu && m_bSpeedMenuShown) {
        const int top = int(m_bToolBarBelow ? bar.top() - 161 : bar.bottom() - 5);
        return QRectF(bar.left() + 190, top, 66, 166);
    }
    return QRectF();
}

QRectF vyoGraphicsRectItem::toolBarRect() const
{
    return m_rectControls[ControlBar];
}

bool vyoGraphicsRectItem::isToolBarBelow() const
{
    return m_bToolBarBelow;
}

// The first matching rule wins: anchors of an editable item, the open
// popups, the top and bottom edges, then the bar's controls while active.
int vyoGraphicsRectItem::hitTestArea(const QPointF &scenePoint) const
{
    const QPointF p = mapFromScene(scenePoint);
    const bool editable = isEditable();
    for (int anchor : {LeftTop, LeftBottom, RightTop, RightBottom, Left, Right}) {
        if (editable && m_rectEdgeHit[anchor].contains(p))
            return anchor;
    }
    const bool dragging = m_bResizePressed || m_bMovePressed;
    if (m_bActive && !dragging && isMediaKind()) {
        for (int popup : {VolumeBar, SpeedMenu}) {
            if (popupRect(popup).contains(p))
                return popup;
        }
    }
    for (int anchor : {Top, Bottom}) {
        if (editable && m_rectEdgeHit[anchor].contains(p))
            return anchor;
    }
    if (!m_bActive || dragging)
        return NoArea;
    QVector<int> candidates;
    if (m_iPageCount > 1 || m_bSlideShowSource)
        candidates << PreviousPage << NextPage;
    if (isMediaKind())
        candidates << PlayPause << ProgressSlider << VolumeButton << LoopButton << SpeedButton;
    if (m_iSourceKind == SourceType::LocalCamera)
        candidates << CameraSettingsButton << CircleShapeButton << RectShapeButton;
    if (m_iSourceKind == SourceType::SharedWindow && m_bSourceLoaded && !isSharedWindowHidden())
        candidates << ShowSourceButton;
    if ((m_iSourceKind == SourceType::AirPlayMirror || m_iSourceKind == SourceType::AndroidMirror) && m_bSourceLoaded)
        candidates << AirPlayClipButton << AirPlaySettingsButton;
    candidates << MaximizeButton << BringToTopButton << ControlBar;
    for (int area : qAsConst(candidates)) {
        if (m_rectControls[area].contains(p))
            return area;
    }
    return NoArea;
}

bool vyoGraphicsRectItem::hitTest(const QPointF &scenePoint) const
{
    return itemRect().contains(scenePoint) || hitTestArea(scenePoint) != NoArea;
}

bool vyoGraphicsRectItem::handleSceneMouseMove(const QPointF &scenePoint)
{
    if (m_iGrabbedArea == NoArea && m_iInteractionMode == Idle) {
        const int area = hitTestArea(scenePoint);
        if (area != NoArea) {
            m_bHovered = true;
            static const QVector<int> backgroundAreas{PreviousPage,      NextPage,        PlayPause,
                                                      CameraSettingsButton, CircleShapeButton, RectShapeButton,
                                                      AirPlayClipButton, AirPlaySettingsButton};
            if (m_iChannelType != ChannelType::Background || backgroundAreas.contains(area))
                setViewCursor(setHoverArea(area));
            return true;
        }
        clearButtonHoverFlags();
    }
    const int area = hitTestArea(scenePoint);
    if (area != NoArea) {
        setViewCursor(cursorForArea(area));
    } else if (itemRect().contains(scenePoint)) {
        setViewCursor(Qt::ArrowCursor);
        m_bHovered = true;
    } else {
        m_bHovered = false;
    }
    return false;
}

bool vyoGraphicsRectItem::updateCursorShape(const QPointF &scenePoint)
{
    const int area = hitTestArea(scenePoint);
    setViewCursor(setHoverArea(area));
    return area != NoArea;
}

bool vyoGraphicsRectItem::isHoverFlagSet(int area) const
{
    if (area < 0 || area > BringToTopButton)
        return false;
    return m_bHoverFlags[area];
}

bool vyoGraphicsRectItem::isVolumeBarShown() const
{
    return m_bVolumeBarShown;
}

bool vyoGraphicsRectItem::isSpeedMenuShown() const
{
    return m_bSpeedMenuShown;
}

int vyoGraphicsRectItem::getInteractionMode() const
{
    return m_iInteractionMode;
}

void vyoGraphicsRectItem::setInteractionMode(int mode)
{
    m_iInteractionMode = mode;
}

int vyoGraphicsRectItem::getGrabbedArea() const
{
    return m_iGrabbedArea;
}

void vyoGraphicsRectItem::setGrabbedArea(int area)
{
    m_iGrabbedArea = area;
}

void vyoGraphicsRectItem::clearHoverFlags()
{
    std::fill(std::begin(m_bHoverFlags), std::end(m_bHoverFlags), false);
    m_bVolumeBarShown = false;
    m_bSpeedMenuShown = false;
}

// The media bar's flags and the popups stay while the pointer leaves.
void vyoGraphicsRectItem::clearButtonHoverFlags()
{
    for (int area : {PreviousPage, NextPage, CameraSettingsButton, ShowSourceButton, MaximizeButton,
                     BringToTopButton, CircleShapeButton, RectShapeButton, AirPlayClipButton, AirPlaySettingsButton})
        m_bHoverFlags[area] = false;
}

void vyoGraphicsRectItem::setViewCursor(int shape)
{
    if (!scene() || scene()->views().isEmpty())
        return;
    scene()->views().first()->setCursor(QCursor(Qt::CursorShape(shape)));
}

bool vyoGraphicsRectItem::isMediaKind() const
{
    return m_iSourceKind == SourceType::Video || m_iSourceKind == SourceType::Audio;
}

bool vyoGraphicsRectItem::isEditable() const
{
    return m_iChannelType != ChannelType::Background;
}

bool vyoGraphicsRectItem::isSharedWindowHidden() const
{
    if (m_iSourceKind != SourceType::SharedWindow || m_bSwitchAnimationRunning || m_bSharedWindowLost)
        return false;
    const QSharedPointer<CFileBase> source = currentSource();
    return source && source->hideState();
}

bool vyoGraphicsRectItem::rejectManualActionDuringAutoRecord(const QString &action)
{
    if (!isCurrentSceneAutoRecordActive())
        return false;
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = m_strSceneID;
    context.channelId = m_strChannelID;
    context.sourceId = m_strSourceID;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("manual-action-rejected"), context,
                                         {{QStringLiteral("reason"), QStringLiteral("auto-record-active")},
                                          {QStringLiteral("action"), action}});
    return true;
}

void vyoGraphicsRectItem::openCameraSettingsByButton()
{
    if (rejectManualActionDuringAutoRecord(QStringLiteral("channel-settings")))
        return;
    if (m_iSourceKind != SourceType::LocalCamera)
        return;
    if (m_iChannelType == kMainCameraChannel) {
        emit BridgeConnector::getInstance()->signalShowMainCameraSettngsWid();
        return;
    }
    emit selectItemChanged(m_iChannelIndex);
    QPoint position;
    emit BridgeConnector::getInstance()->signalShowCameraSourceSetWindow(m_strSceneID, m_strChannelID, m_strSourceID,
                                                                        position);
}

CustomSliderItem *vyoGraphicsRectItem::progressSlider() const
{
    return m_pProgressSlider;
}

CustomVolumeBarItem *vyoGraphicsRectItem::volumeBar() const
{
    return m_pVolumeBar;
}

CustomSpeedMenuItem *vyoGraphicsRectItem::speedMenu() const
{
    return m_pSpeedMenu;
}

QThread *vyoGraphicsRectItem::animationThread() const
{
    return m_pAnimateThread;
}

QThread *vyoGraphicsRectItem::assistThread() const
{
    return m_pAssistThread;
}

bool vyoGraphicsRectItem::isChineseInterface() const
{
    return m_bChineseInterface;
}

const QPixmap &vyoGraphicsRectItem::controlPicture(const QString &fileName) const
{
    static const QPixmap none;
    for (int i = 0; i < kControlPictureCount; ++i) {
        if (fileName == QLatin1String(kControlPictureFiles[i]))
            return m_controlPictures.at(i);
    }
    return none;
}
