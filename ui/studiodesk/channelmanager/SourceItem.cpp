#include "SourceItem.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MoreOperationWindow.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoUtils.h"
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/pictures/SourceItemPictures.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QScreen>

namespace {

const QSize kSourceCardPicture(176, 99);
const QSize kMultiPageCardPicture(162, 99);
constexpr int kSourceCardRadius = 8;
const QRectF kSourceCaptionRect(9, 119, 176, 17);
const QRectF kSourceSliderRect(0, 0, 136, 7);
const QPointF kSourceSliderPos(26, 91);
const char kSourceSliderPictures[] = ":/surface/resources/surface/channel/slideritem2/";
// A play position this close to the end starts the source over next time.
constexpr int kNearEndMs = 1000;

struct CardKind
{
    int sourceType;
    int kind;
};

const CardKind kSourceCardKinds[] = {
    {SourceType::Picture, CustomImageNodeItem::PictureCard},
    {SourceType::SinglePageDocument, CustomImageNodeItem::PictureCard},
    {SourceType::AnimatedPicture, CustomImageNodeItem::PictureCard},
    {SourceType::LocalCamera, CustomImageNodeItem::CameraCard},
    {SourceType::NetworkCamera, CustomImageNodeItem::CameraCard},
    {SourceType::Video, CustomImageNodeItem::MediaCard},
    {SourceType::Audio, CustomImageNodeItem::MediaCard},
    {SourceType::MultiPageDocument, CustomImageNodeItem::MultiPageCard},
    {SourceType::SharedScreen, CustomImageNodeItem::DesktopShareCard},
    {SourceType::SharedWindow, CustomImageNodeItem::WindowShareCard},
    {SourceType::AirPlayMirror, CustomImageNodeItem::AirPlayCard},
    {SourceType::AndroidMirror, CustomImageNodeItem::AppMirrorCard},
};

bool isCameraType(int type)
{
    return type == SourceType::LocalCamera || type == SourceType::NetworkCamera;
}

bool isMediaType(int type)
{
    return type == SourceType::Video || type == SourceType::Audio;
}

bool isMirrorType(int type)
{
    return type == SourceType::AirPlayMirror || type == SourceType::AndroidMirror;
}

// Sources whose pictures come live from their player or capture.
bool takesCovers(int type)
{
    return isCameraType(type) || type == SourceType::Video || SourceType::isTransient(type);
}

} // namespace

SourceItem::SourceItem(QString sceneId, QString channelId, QString sourceId, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_strSourceId(std::move(sourceId))
    , m_drag(this, [](const QGraphicsItem *item) {
        return qobject_cast<const SourceItem *>(item->toGraphicsObject()) != nullptr;
    })
{
    setAcceptHoverEvents(true);
    setFlags(ItemIsFocusable | ItemIsSelectable | ItemSendsGeometryChanges);
    initUI();
    connectHub();
}

SourceItem::~SourceItem()
{
    disconnect(this, nullptr, nullptr, nullptr);
}

int SourceItem::nodeKind(int sourceType)
{
    for (const CardKind &entry : kSourceCardKinds) {
        if (entry.sourceType == sourceType)
            return entry.kind;
    }
    return 0;
}

QVector<int> SourceItem::menuRows(int sourceType, bool mirrorSettings)
{
    if (sourceType == SourceType::LocalCamera)
        return {SingleOperationWidget::CameraSettings, SingleOperationWidget::CameraDelete};
    if (isMediaType(sourceType))
        return {SingleOperationWidget::AvSettings, SingleOperationWidget::AvDelete};
    if (SourceType::isTransient(sourceType)) {
        if (isMirrorType(sourceType) && mirrorSettings)
            return {SingleOperationWidget::MirrorSettings, SingleOperationWidget::StopSharing};
        return {SingleOperationWidget::StopSharing};
    }
    return {SingleOperationWidget::SourceDelete};
}

QPoint SourceItem::popupPosition(const QPoint &anchor, int width, const QRect &available)
{
    if (anchor.x() + width > available.left() + available.width())
        return QPoint(anchor.x() - width, anchor.y());
    return anchor;
}

bool SourceItem::isPlaying() const
{
    return isMediaType(m_iType) && m_pNode && m_pNode->isPlaying();
}

void SourceItem::initUI()
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (!store->getSourceData(m_strSceneId, m_strChannelId, m_strSourceId, m_source)) {
        qInfo() << "can not find the source info";
        return;
    }
    m_strName = m_source.name;
    m_strExt = m_source.ext;
    m_iType = m_source.type;
    m_strContentFolder = m_source.contentFolder;
    m_iFileType = m_source.fileType;

    const SourceItemPictures pictures(SourceItemPictures::currentPictureLanguage());
    const QString cover = isMediaType(m_iType) && !m_source.contentFolder.isEmpty()
                              ? QStringLiteral("%1/%2.png").arg(m_source.contentFolder, m_source.md5)
                              : QString();
    const bool cameraThere =
        isCameraType(m_iType) && VideoSourceManager::getInstance()->isCameraExist(m_source.description);
    const SourceItemPictures::Choice first = pictures.choose(m_source, cover, cameraThere);
    m_bLost = first.lost;
    m_iPageBaseWidth = first.pageBaseSize.width();
    m_iPageBaseHeight = first.pageBaseSize.height();
    if (first.releaseFile)
        store->usingFiles()->removeFile(m_source.md5);

    const QSize picture = m_iType == SourceType::MultiPageDocument ? kMultiPageCardPicture : kSourceCardPicture;
    m_pNode = new CustomImageNodeItem(picture, nodeKind(m_iType), first.path, kSourceCardRadius, this);
    if (SourceItemPictures::isSlideShow(m_iFileType))
        m_pNode->setSlideShowMode();
    // Clicks reach the card only through this tile's release handling.
    m_pNode->setClickable(false);
    if (m_iType == SourceType::MultiPageDocument)
        m_pNode->setPageCount(m_source.pageCount);
    connect(m_pNode, &CustomImageNodeItem::signalShowMore, this, &SourceItem::slotShowMore);
    connect(m_pNode, &CustomImageNodeItem::signalItemClicked, this, &SourceItem::slotSourceSelected);
    connect(m_pNode, &CustomImageNodeItem::signalShowPages, this, &SourceItem::slotShowPages);
    connect(m_pNode, &CustomImageNodeItem::signalPageSwitched, this, &SourceItem::slotPageSwitched);
    connect(m_pNode, &CustomImageNodeItem::signalPauseOrPlay, this, &SourceItem::slotPauseOrPlay);
    connect(m_pNode, &CustomImageNodeItem::signalShowSettings, this, &SourceItem::slotShowSettings);
    connect(m_pNode, &CustomImageNodeItem::signalClickDeleteIcon, this, &SourceItem::slotDeleteItem);
    connect(m_pNode, &CustomImageNodeItem::signalPreviousStep, this, &SourceItem::slotPreviousStep);
    connect(m_pNode, &CustomImageNodeItem::signalNextStep, this, &SourceItem::slotNextStep);
    m_pNode->setPos(0, 0);

    if (nodeKind(m_iType) == CustomImageNodeItem::MediaCard)
        createSlider();
    createCaption();
}

void SourceItem::createSlider()
{
    m_pSlider = new CustomSliderItem(kSourceSliderRect, QLatin1String(kSourceSliderPictures), QSize(3, 7), 3, this);
    // A click on the groove only reports its value: a playing source moves
    // the slider through its next position report.
    m_pSlider->setClickSetsValue(false);
    m_pSlider->setVisible(false);
    connect(m_pSlider, &CustomSliderItem::sliderPressed, this, &SourceItem::slotSliderPressed);
    connect(m_pSlider, &CustomSliderItem::sliderMoved, this, &SourceItem::slotSliderMoved);
    connect(m_pSlider, &CustomSliderItem::sliderReleased, this, &SourceItem::slotSliderReleased);
    connect(m_pSlider, &CustomSliderItem::signalClickValue, this, &SourceItem::slotSliderClickValue);
    m_pSlider->setPos(kSourceSliderPos);
}

void SourceItem::createCaption()
{
    m_pCaption = new CustomTextItem(kSourceCaptionRect.size(), this);
    QFont font = m_pCaption->font();
    font.setPixelSize(13);
    m_pCaption->setFont(font);
    m_pCaption->setColor(QColor(0x1F, 0x1F, 0x22));
    m_pCaption->setText(displayName());
    m_pCaption->setPos(kSourceCaptionRect.topLeft());
}

void SourceItem::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, this,
            &SourceItem::slotCamereChanged);
    connect(hub, &BridgeConnector::signalUpdateSourceThumbnail, this, &SourceItem::slotUpdateItemCover);
    connect(hub, &BridgeConnector::signalUpdateMediaDuration, this, &SourceItem::slotUpdateMediaDuration);
    connect(hub, &BridgeConnector::signalUpdateMediaSliderValue, this, &SourceItem::slotUpdateMediaSliderValue);
    connect(hub, &BridgeConnector::signalMediaStopped, this, &SourceItem::slotMediaStopped);
    connect(hub, &BridgeConnector::signalUpdatePPTSourceThumbnail, this, &SourceItem::slotPPTSourceThumbnail);
    connect(hub, &BridgeConnector::signalUpdateShareWindowSourceThumbnail, this,
            &SourceItem::slotUpdateShareWindowSourceThumnail);
    connect(hub, &BridgeConnector::signalTargetSourcePreOperation, this, [this](const QString &sourceId) {
        if (sourceId == m_strSourceId)
            doPreviousStep();
    });
    connect(hub, &BridgeConnector::signalTargetSourceNextOperation, this, [this](const QString &sourceId) {
        if (sourceId == m_strSourceId)
            doNextStep();
    });
    connect(hub, &BridgeConnector::signalTargetSourcePlayOrPause, this,
            [this](const QString &sourceId, bool play) {
                if (sourceId == m_strSourceId)
                    slotPauseOrPlay(play);
            });
    connect(hub, &BridgeConnector::signalTargetSourceOpenSettings, this, [this](const QString &sourceId) {
        if (sourceId == m_strSourceId)
            slotClickOperation(SingleOperationWidget::CameraSettings);
    });
    connect(hub, &BridgeConnector::signalGetMultiPageDocBaseSize, this, &SourceItem::slotGetMultiPageDocBaseSize);
    connect(hub, &BridgeConnector::signalUpdateSourceMirrorSelCnt, this, &SourceItem::slotUpdateSourceMirrorSelCnt);
    // A rename in the left pane, or a camera taking its device's name, reaches this tile too.
    connect(hub, &BridgeConnector::signalUpdateTargetSourceName, this, [this](QString sourceId, QString) {
        SourceData source;
        if (sourceId != m_strSourceId
            || !EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, sourceId, source))
            return;
        m_strName = source.name;
        if (m_pCaption)
            m_pCaption->setText(displayName());
    });
}

QString SourceItem::displayName() const
{
    return m_strExt.isEmpty() ? m_strName : QStringLiteral("%1.%2").arg(m_strName, m_strExt);
}

QString SourceItem::typeName() const
{
    return BridgeConnector::getInstance()->getSourceTypeName(m_iFileType);
}

QString SourceItem::deletionWord() const
{
    if (isCameraType(m_iType))
        return QStringLiteral("Camera");
    if (m_iType == SourceType::SharedScreen)
        return QStringLiteral("desktop");
    if (m_iType == SourceType::SharedWindow)
        return QStringLiteral("app");
    if (isMirrorType(m_iType))
        return QStringLiteral("screenmirror");
    return typeName();
}

void SourceItem::track(const QString &sourceWord, const QString &operationWord)
{
    emit BridgeConnector::getInstance()->signalTrackSourceOperation(m_strSceneId, m_strChannelId, sourceWord,
                                                                    operationWord, QString());
}

QRectF SourceItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_itemSize);
}

QPainterPath SourceItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void SourceItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

QVariant SourceItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange || !scene())
        return QGraphicsObject::itemChange(change, value);
    // Tiles stay in their band: as high as a tile, so y is always the band's top.
    const QRectF band(0, kBandTop, scene()->width(), kTileHeight);
    QPointF pos = value.toPointF();
    pos.setX(qMin(qMax(pos.x(), band.left()), band.right() - kTileWidth));
    pos.setY(qMin(qMax(pos.y(), band.top()), band.bottom() - kTileHeight));
    return pos;
}

void SourceItem::setSelectedState(bool selected)
{
    if (m_pNode) {
        m_pNode->setSelectedState(selected);
        if (m_iType == SourceType::MultiPageDocument)
            m_pNode->setCurrentPage(1);
    }
    if (m_pSlider) {
        if (!selected)
            m_pSlider->setValue(0);
        m_pSlider->setVisible(selected);
    }
    if (selected != m_bSelected)
        changeMirrorSelection(selected ? 1 : -1);
    m_bSelected = selected;
}

void SourceItem::changeMirrorSelection(int step)
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    int count = 0;
    if (m_iType == SourceType::AirPlayMirror) {
        count = mirrors->selectedAirPlayMirrorCount() + step;
        mirrors->setSelectedAirPlayMirrorCount(count);
    } else if (m_iType == SourceType::AndroidMirror) {
        count = mirrors->selectedAndroidMirrorCount() + step;
        mirrors->setSelectedAndroidMirrorCount(count);
    } else {
        return;
    }
    qInfo() << "Current selected apple item count:" << count;
    if (count != 0)
        return;
    qInfo() << "no selected mirror tile of type" << m_iType << "left, closing its sound";
    if (m_iType == SourceType::AirPlayMirror)
        CMirrorApple::closeAudio();
    else
        CMirrorAndroid::closeAudio();
}

void SourceItem::setLostState(bool lost)
{
    qInfo() << "setLostState";
    if (lost == m_bLost)
        return;
    m_bLost = lost;
    if (!isCameraType(m_iType) || !m_pNode)
        return;
    const SourceItemPictures pictures(SourceItemPictures::currentPictureLanguage());
    m_pNode->setImagePath(pictures.placeholderPath(lost ? SourceItemPictures::CameraLostPicture
                                                        : SourceItemPictures::CameraPicture));
    qInfo() << "setLostState over";
}

void SourceItem::slotCamereChanged()
{
    if (!isCameraType(m_iType))
        return;
    qInfo() << "process camera change";
    SourceData record;
    if (!EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, m_strSourceId, record)) {
        qInfo().noquote() << QStringLiteral("can not find the source by id(%1)").arg(m_strSourceId);
        return;
    }
    const bool there = VideoSourceManager::getInstance()->isCameraExist(record.description);
    if (there && m_bLost)
        setLostState(false);
    else if (!there && !m_bLost)
        setLostState(true);
}

void SourceItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_pressPos = event->scenePos();
        m_bPressed = true;
    }
    QGraphicsObject::mousePressEvent(event);
}

void SourceItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (scene() && m_bPressed) {
        const qreal moved = (event->scenePos() - m_pressPos).manhattanLength();
        if (!m_drag.isDragging() && moved > QApplication::startDragDistance()) {
            qInfo() << "begin drag";
            emit signalBeginDrag();
            m_drag.begin(m_pressPos);
            if (m_pNode)
                m_pNode->setCursor(Qt::ClosedHandCursor);
        }
        if (m_drag.isDragging())
            m_drag.moveTo(event->scenePos());
    }
    QGraphicsObject::mouseMoveEvent(event);
}

void SourceItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drag.isDragging()) {
        finishDrag();
        m_bPressed = false;
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    m_bPressed = false;
    const bool click = (event->scenePos() - m_pressPos).manhattanLength() <= QApplication::startDragDistance();
    if (click && m_pNode && m_pNode->boundingRect().contains(event->pos()) && m_pNode->hitTest(event->pos())) {
        event->accept();
        return;
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

void SourceItem::finishDrag()
{
    qInfo() << "end drag";
    emit signalEndDrag();
    const QPair<int, int> indexes = m_drag.drop();
    if (EpisodeInfoManager::getInstance()->adjustSourceOrder(m_strSceneId, m_strChannelId, indexes.first,
                                                             indexes.second))
        emit signalAdjustSourceOrder(indexes.first, indexes.second);
    else
        qInfo() << "save adjust order info failed";
    track(typeName(), QStringLiteral("Adjust Source Order"));
    if (m_pNode)
        m_pNode->setCursor(Qt::PointingHandCursor);
}

void SourceItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (kSourceCaptionRect.contains(event->pos()))
        emit signalBeginEditingName(kSourceCaptionRect, m_strName);
    event->accept();
}

QPoint SourceItem::popupAt(int width)
{
    if (!m_pNode)
        return QPoint();
    QPoint global;
    emit signalMapItemToGlobal(mapFromItem(m_pNode, m_pNode->topRightIconPos()), global);
    const QScreen *screen = totalcommon::getScreen(global);
    if (!screen)
        return global;
    return popupPosition(global, width, screen->availableGeometry());
}

void SourceItem::slotShowSettings()
{
    if (m_iType == SourceType::LocalCamera)
        slotClickOperation(SingleOperationWidget::CameraSettings);
    else if (isMediaType(m_iType))
        slotClickOperation(SingleOperationWidget::AvSettings);
}

void SourceItem::slotShowMore()
{
    if (!m_pNode || !scene() || scene()->views().isEmpty())
        return;
    auto *menu = new MoreOperationWindow;
    connect(menu, &MoreOperationWindow::signalOperation, this, &SourceItem::slotClickOperation);
    const bool mirrorSettings = SettingsDataManager::Instance()->isEnableAirSettings();
    for (int code : menuRows(m_iType, mirrorSettings))
        menu->addOperation(code, false, -1);
    menu->adjustSize();
    menu->move(popupAt(menu->width()));
    menu->show();
}

void SourceItem::slotClickOperation(int operationType)
{
    if (auto *menu = qobject_cast<MoreOperationWindow *>(sender()))
        menu->close();
    BridgeConnector *hub = BridgeConnector::getInstance();
    switch (operationType) {
    case SingleOperationWidget::EditCamera:
    case SingleOperationWidget::CameraSettings:
    case SingleOperationWidget::MirrorSettings: {
        const bool mirror = operationType == SingleOperationWidget::MirrorSettings;
        track(mirror ? QStringLiteral("Airplay") : QStringLiteral("Camera"), QStringLiteral("Click Settings"));
        QPoint global = popupAt(kSettingsWindowWidth);
        emit hub->signalShowCameraSourceSetWindow(m_strSceneId, m_strChannelId, m_strSourceId, global);
        break;
    }
    case SingleOperationWidget::CameraDelete:
    case SingleOperationWidget::AvDelete:
    case SingleOperationWidget::SourceDelete:
    case SingleOperationWidget::StopSharing:
        requestDelete();
        break;
    case SingleOperationWidget::AvSettings: {
        track(typeName(), QStringLiteral("Click Settings"));
        QPoint global = popupAt(kSettingsWindowWidth);
        emit hub->signalShowAVSettingWindow(m_strSceneId, m_strChannelId, m_strSourceId, global);
        break;
    }
    default:
        break;
    }
}

void SourceItem::requestDelete()
{
    track(deletionWord(), QStringLiteral("Delete Source"));
    emit signalDeleteSource(m_strSourceId);
}

void SourceItem::slotDeleteItem()
{
    requestDelete();
}

void SourceItem::slotSourceSelected()
{
    emit signalSourceSelected(m_strSourceId);
}

void SourceItem::showCameraSettingsWindow()
{
    if (m_iType == SourceType::LocalCamera)
        slotClickOperation(SingleOperationWidget::CameraSettings);
    else if (isMirrorType(m_iType))
        slotClickOperation(SingleOperationWidget::MirrorSettings);
    else
        qInfo() << "there must be something wrong";
}

void SourceItem::responseToEnterKey()
{
    if (!m_pNode) {
        qInfo() << "there must be something wrong";
        return;
    }
    if (isMediaType(m_iType))
        slotPauseOrPlay(!m_pNode->isPlaying());
    else if (m_iType == SourceType::MultiPageDocument)
        slotShowPages(m_pNode->currentPage());
}

void SourceItem::slotShowPages(int iPageNo)
{
    emit BridgeConnector::getInstance()->signalShowPages(m_strSceneId, m_strChannelId, m_strSourceId, iPageNo);
    track(typeName(), QStringLiteral("Spread Out"));
}

void SourceItem::slotPageSwitched(int iPageNo, QString operationType)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalNeedClearCurrentPainter(m_strSceneId);
    emit hub->signalPageSelected(m_strSceneId, m_strChannelId, m_strSourceId, iPageNo);
    track(typeName(), operationType);
}

void SourceItem::slotPreviousStep(QString operationType)
{
    emit BridgeConnector::getInstance()->signalPptPreviousStep(m_strSceneId, m_strChannelId, m_strSourceId);
    track(typeName(), operationType);
}

void SourceItem::slotNextStep(QString operationType)
{
    emit BridgeConnector::getInstance()->signalPptNextStep(m_strSceneId, m_strChannelId, m_strSourceId);
    track(typeName(), operationType);
}

void SourceItem::doPreviousStep()
{
    if (m_pNode)
        m_pNode->gotoPreviousPage();
}

void SourceItem::doNextStep()
{
    if (m_pNode)
        m_pNode->gotoNextPage();
}

void SourceItem::setCurrentPage(int page)
{
    if (m_pNode)
        m_pNode->setCurrentPage(page);
}

void SourceItem::slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight)
{
    if (sourceId != m_strSourceId)
        return;
    iWidth = m_iPageBaseWidth;
    iHeight = m_iPageBaseHeight;
}

void SourceItem::slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex)
{
    if (sourceId != m_strSourceId || m_strContentFolder.isEmpty() || iPageIndex < 0)
        return;
    const QString path = QStringLiteral("%1/Thumbnail%2.png").arg(m_strContentFolder).arg(iPageIndex + 1);
    if (QFileInfo::exists(path))
        return;
    if (!EpisodeInfoManager::getInstance()->usingFiles()->isInsideCacheFolder(m_strContentFolder)) {
        qInfo() << "no page thumbnail written outside the user cache folder:" << m_strContentFolder;
        return;
    }
    if (!image.save(path))
        return;
    if (iPageIndex == 0 && m_pNode)
        m_pNode->setImagePath(path);
    emit BridgeConnector::getInstance()->signalUpdatePPTPageThumbnail(m_strSourceId, iPageIndex);
}

void SourceItem::slotPauseOrPlay(bool bPlay)
{
    qInfo() << "pause or play av file : " << bPlay;
    emit BridgeConnector::getInstance()->signalPauseOrPlay(m_strSourceId, bPlay);
    track(typeName(), bPlay ? QStringLiteral("Play") : QStringLiteral("Pause"));
}

void SourceItem::setPlayState(bool playing)
{
    if (m_pNode)
        m_pNode->setPlayingState(playing);
    emit BridgeConnector::getInstance()->signalUpdateTargetAVSourceState(m_strSourceId, playing);
}

void SourceItem::slotUpdateMediaDuration(QString sourceId, int duration)
{
    if (sourceId != m_strSourceId || !m_pSlider || duration <= 0)
        return;
    m_pSlider->setRange(0, duration);
    qInfo() << "media duration is : " << duration;
}

void SourceItem::slotUpdateMediaSliderValue(QString sourceId, int duration)
{
    if (sourceId != m_strSourceId || !m_pSlider || !m_bSelected || m_bSliderPressed)
        return;
    int value = qMax(duration, m_pSlider->minimum());
    if (value > m_pSlider->maximum()) {
        if (m_pSlider->value() < m_pSlider->maximum())
            qInfo() << "slider value error, the slider value is greater than duration";
        value = m_pSlider->maximum();
    }
    m_pSlider->setValue(value);
}

void SourceItem::slotMediaStopped(QString sourceId)
{
    if (sourceId != m_strSourceId || !m_pNode || !m_pSlider)
        return;
    qInfo().noquote() << "media stopped, slider range is : " << m_pSlider->maximum()
                      << ", slider current value is : " << m_pSlider->value();
    setPlayState(false);
    m_pSlider->setValue(m_pSlider->maximum());
}

void SourceItem::slotSliderPressed()
{
    m_bSliderPressed = true;
    qInfo() << "slider pressed";
}

void SourceItem::slotSliderReleased()
{
    m_bSliderPressed = false;
    qInfo() << "slider released";
}

// A slider of a tile that is not selected shows the start and seeks nothing.
bool SourceItem::sliderIdle()
{
    if (m_bSelected)
        return false;
    m_pSlider->setValue(0);
    return true;
}

void SourceItem::slotSliderMoved(int value)
{
    if (!m_pSlider || sliderIdle() || !m_bSliderPressed)
        return;
    m_pSlider->setValue(value);
    emit BridgeConnector::getInstance()->signalMediaSliderMoved(m_strSourceId, value);
}

void SourceItem::slotSliderClickValue(int value)
{
    if (!m_pSlider || sliderIdle())
        return;
    if (!isPlaying())
        m_pSlider->setValue(value);
    emit BridgeConnector::getInstance()->signalMediaSliderMoved(m_strSourceId, value);
}

void SourceItem::saveSourceStatus()
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    if (isMediaType(m_iType) && m_pSlider) {
        qint64 position = m_pSlider->value();
        if (position < 0)
            return;
        const int duration = m_pSlider->maximum();
        if (duration > 0 && duration - position <= kNearEndMs) {
            qInfo().noquote() << "when switch source, the duration is :" << duration
                              << ", and the current position is :" << position;
            position = 0;
        }
        if (!store->setSourceMediaPosition(m_strSceneId, m_strChannelId, m_strSourceId, position))
            qInfo() << "update av source position failed";
        return;
    }
    if (m_iType == SourceType::MultiPageDocument && m_pNode) {
        if (!store->setSourceCurrentPage(m_strSceneId, m_strChannelId, m_strSourceId, m_pNode->currentPage()))
            qInfo() << "update multi-page doc source current page failed";
    }
}

void SourceItem::slotUpdateItemCover(QString sourceId, QImage &image)
{
    if (sourceId != m_strSourceId || !m_pNode || !takesCovers(m_iType))
        return;
    m_pNode->setImage(image.copy());
}

void SourceItem::slotUpdateShareWindowSourceThumnail(qulonglong winId)
{
    if (m_iType != SourceType::SharedWindow || !m_pNode || winId != m_source.shareInfo.target.hwnd)
        return;
    if (VyoUtils::checkProcessIsRunningByWndId(winId))
        return;
    const SourceItemPictures pictures(SourceItemPictures::currentPictureLanguage());
    m_pNode->setImage(QImage(pictures.placeholderPath(SourceItemPictures::SharingLostPicture)));
    // The card ignores later covers of the gone window; the tile's lost state stays.
    m_pNode->setLostState(true);
}

bool SourceItem::applyEditedName(QString text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name == m_strName)
        return false;
    if (!EpisodeInfoManager::getInstance()->setSourceName(m_strSceneId, m_strChannelId, m_strSourceId, name))
        return false;
    m_strName = name;
    if (m_pCaption)
        m_pCaption->setText(displayName());
    emit BridgeConnector::getInstance()->signalUpdateTargetSourceName(m_strSourceId, displayName());
    return true;
}

// The strip tells that its selected mirror source goes away; a later
// deselection of this tile must not count it a second time.
void SourceItem::slotUpdateSourceMirrorSelCnt(QString strSourceID)
{
    if (strSourceID != m_strSourceId || !isMirrorType(m_iType) || !m_bSelected)
        return;
    changeMirrorSelection(-1);
    m_bSelected = false;
}
