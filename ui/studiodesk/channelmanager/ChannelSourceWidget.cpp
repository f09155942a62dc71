#include "ChannelSourceWidget.h"

#include "BridgeConnector.h"
#include "EpisodeInfoManager.h"
#include "MoreOperationWindow.h"
#include "QCustomToolTip.h"
#include "ScrollBarTimer.h"
#include "SingleOperationWidget.h"
#include "SourceItem.h"
#include "SourceUsherWidget.h"
#include "SourceNameEditor.h"
#include "StripPopupPlacement.h"
#include "StripScrolling.h"
#include "TransitionNodeItem.h"
#include "TransitionState.h"
#include "VideoSourceManager.h"
#include "contentmanager/AddContentItem.h"
#include "contentmanager/ContentAreaTracking.h"
#include "contentmanager/ContentItemWidget.h"
#include "contentmanager/FileFilterTable.h"
#include "contentmanager/LocalFileCheck.h"
#include "PendingFileResults.h"
#include "SupportedFileType.h"
#include "UsingFileInfoManager.h"
#include "VyoConfirmDialog.h"
#include "mirrorDataManager.h"
#include "publish/CloudDiskSington.h"
#include "share/AirPlaySetWidget.h"
#include "share/shareDesktopOrAppWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QThread>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QRect kStripAddButtonOffset(-80, 54, 50, 50);
// The local camera list opens centred under the guide's point.
constexpr int kStripCameraListWidth = 230;

// The operation rows of the add-content window, in order, and whether each opens a sub-list.
struct AddContentRow
{
    int operation;
    int hasSubMenu;
};
const AddContentRow kStripAddContentRows[] = {
    {SingleOperationWidget::FromComputer, 0},    {SingleOperationWidget::ShareScreen, 0},
    {SingleOperationWidget::ScreenMirroring, 0}, {SingleOperationWidget::FromDrive, 0},
    {SingleOperationWidget::Camera, 1},
};

int itemWidth(const QGraphicsItem *item)
{
    return static_cast<int>(item->boundingRect().width());
}

} // namespace

ChannelSourceWidget::ChannelSourceWidget(QString sceneId, QString channelId, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_fileSources(EpisodeInfoManager::getInstance(), *this)
    , m_transfers(EpisodeInfoManager::getInstance(), m_strSceneId, m_strChannelId)
    , m_liveSources(m_strSceneId, m_strChannelId, EpisodeInfoManager::getInstance(), *this)
    , m_popups(m_strSceneId, m_strChannelId, this, *this)
{
    initUI();
    loadSources();
    qApp->installEventFilter(this);
    createAutoScrollTimer();
    connectAddingRoads();
    // The left pane's content areas announce their selection; the strip follows the store then.
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSourceChanged, this,
            [this](const QString &sceneId, const QString &channelId, const QString &, int, int) {
                if (sceneId == m_strSceneId && channelId == m_strChannelId)
                    syncWithStore();
            });
    connect(hub, &BridgeConnector::signalClearChannelSource, this,
            [this](const QString &sceneId, const QString &channelId) {
                if (sceneId == m_strSceneId && channelId == m_strChannelId)
                    syncWithStore();
            });
    connect(hub, &BridgeConnector::signalChannelSourcesChanged, this,
            [this](const QString &sceneId, const QString &channelId) {
                if (isOwnChannel(sceneId, channelId))
                    syncWithStore();
            });
}

void ChannelSourceWidget::connectAddingRoads()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    connect(cameras, &VideoSourceManager::signalSelectLocalCamera, this, &ChannelSourceWidget::slotAddLocalCamera);
    connect(cameras, &VideoSourceManager::signalMouseLeaveWindow, this,
            &ChannelSourceWidget::slotMouseLeaveLCamWindow);
    connect(CloudDiskSington::getInstance(), &CloudDiskSington::signalCloudFileSelected, this,
            &ChannelSourceWidget::slotCloudFileSelected);
    connect(hub, &BridgeConnector::signalPauseOrPlayByChannel, this, &ChannelSourceWidget::slotPauseOrPlay);
    connect(hub, &BridgeConnector::signalTrackSourceOperation, this,
            [this](QString sceneId, QString channelId, QString sourceType, QString operationType, QString) {
                slotTrackSourceOperation(sceneId, channelId, sourceType, operationType);
            });
    connect(hub, &BridgeConnector::signalShowCameraSetWinBySourceID, this,
            &ChannelSourceWidget::slotShowCameraSettingWindowByClickItem);
    connect(hub, &BridgeConnector::signalConfirmedRepaceAppleMirror, this,
            &ChannelSourceWidget::slot_confirmedReplaceAppleMirror);
    connect(hub, &BridgeConnector::signalCloseWidgetWhenOtherAppleMirrorConnected, this,
            &ChannelSourceWidget::slot_anotherAppleMirrorConnected);
    connect(hub, &BridgeConnector::signalAddLocalFileToNewlyChannel, this,
            [this](QString sceneId, QString channelId, int type, QString filePath, QString md5, QString name,
                   QString suffix, bool) {
                slot_addLocalFileForNewlyChannel(sceneId, channelId, type, filePath, md5, name, suffix);
            });
    connect(hub, &BridgeConnector::signalAddCloudFileToNewlyChannel, this,
            &ChannelSourceWidget::slotCloudFileSelected);
}

// Held lock: the strip's own announcement leaves its tiles alone.
void ChannelSourceWidget::announceSourcesChanged()
{
    QMutexLocker lock(&m_itemMutex);
    emit BridgeConnector::getInstance()->signalChannelSourcesChanged(m_strSceneId, m_strChannelId);
}

void ChannelSourceWidget::syncWithStore()
{
    // The strip's own adding and deleting announce too, with the lock held: they are in step.
    if (!m_itemMutex.tryLock())
        return;
    m_itemMutex.unlock();
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    QStringList stored;
    for (const SourceData &source : qAsConst(channel.sources))
        stored << source.sourceId;
    QStringList shown;
    for (SourceItem *item : qAsConst(m_sourceItems))
        shown << item->sourceId();
    if (stored != shown) {
        QMutexLocker lock(&m_itemMutex);
        if (m_nameEditor.editor())
            slotEndEditItemName();
        m_pSelectedItem = nullptr;
        for (SourceItem *item : qAsConst(m_sourceItems)) {
            m_pScene->removeItem(item);
            item->deleteLater();
            m_iContentWidth -= itemWidth(item);
        }
        m_sourceItems.clear();
        m_iSourcesWidth = 0;
        QPointF pos = firstItemPos();
        for (const QString &id : qAsConst(stored))
            createSourceItem(id, pos);
        layoutTransitionNodes();
        placeAddItem();
        updateAddState();
        updateEmptyState();
    }
    m_transfers.follow(*this);
    int index = -1;
    if (channel.sourceSel.isEmpty() || !findSourceItemIndex(channel.sourceSel, index)) {
        if (m_pSelectedItem)
            m_pSelectedItem->setSelectedState(false);
        m_pSelectedItem = nullptr;
        return;
    }
    // The store holds this selection already: only the tiles follow it.
    if (m_pSelectedItem != m_sourceItems.at(index)) {
        if (m_pSelectedItem)
            m_pSelectedItem->setSelectedState(false);
        m_pSelectedItem = m_sourceItems.at(index);
        m_pSelectedItem->setSelectedState(true);
        ensureItemVisible(m_pSelectedItem);
    }
}

ChannelSourceWidget::~ChannelSourceWidget()
{
    qApp->removeEventFilter(this);
    if (m_pAutoScrollThread) {
        if (m_pAutoScrollThread->isRunning())
            m_pAutoScrollThread->quit();
        m_pAutoScrollThread->wait();
        delete m_pAutoScrollThread;
        m_pAutoScrollThread = nullptr;
    }
    if (m_pView)
        m_pView->setScene(nullptr);
    m_sourceItems.clear();
    m_transitionNodes.clear();
    m_pSelectedItem = nullptr;
    m_pEditedItem = nullptr;
    delete m_pScene;
}

void ChannelSourceWidget::createAutoScrollTimer()
{
    auto *timer = new ScrollBarTimer();
    m_pAutoScrollThread = new QThread(this);
    timer->moveToThread(m_pAutoScrollThread);
    connect(this, &ChannelSourceWidget::signalBeginDrag, timer, &ScrollBarTimer::beginTimer);
    connect(this, &ChannelSourceWidget::signalEndDrag, timer, &ScrollBarTimer::stopTimer);
    connect(timer, &QTimer::timeout, this, &ChannelSourceWidget::slotAutoScroll);
    connect(m_pAutoScrollThread, &QThread::finished, timer, &QObject::deleteLater);
    m_pAutoScrollThread->start();
}

void ChannelSourceWidget::initUI()
{
    setObjectName(QStringLiteral("channelSourceWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border:0px solid #FF0000; background:transparent;}").arg(objectName()));
    setFixedHeight(kStripHeight);

    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setSpacing(0);
    m_pViewLayout = new QVBoxLayout;
    m_pViewLayout->setContentsMargins(0, 0, 0, 0);
    m_pViewLayout->setSpacing(0);
    m_pMainLayout->addLayout(m_pViewLayout, 0);

    m_pView = new QGraphicsView(this);
    m_pView->setStyleSheet(QStringLiteral("border:none; background:transparent;"));
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollBar = m_pView->horizontalScrollBar();
    m_pScrollBar->setStyleSheet(StripScrolling::thinHorizontalBarStyle());
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &ChannelSourceWidget::slotScrollChanged);
    m_pScrollBar->hide();
    m_pView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_pView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pView->installEventFilter(this);
    m_pViewLayout->addWidget(m_pView, 0);

    m_pScene = new QGraphicsScene(QRectF(0, 0, m_pView->width(), m_pView->height()));
    connect(m_pScene, &QGraphicsScene::sceneRectChanged, this, &ChannelSourceWidget::slotSceneRectChanged);
    m_pView->setScene(m_pScene);
    m_pView->show();

    m_pAddButton = new QPushButton(this);
    m_pAddButton->setObjectName(QStringLiteral("addItemButton"));
    m_pAddButton->setFixedSize(kStripAddButtonOffset.size());
    m_pAddButton->setStyleSheet(
        QStringLiteral("QPushButton#%1{border-image:url(:/surface/resources/surface/channel/additem.png);}"
                       "QPushButton#%1:hover{border-image:url(:/surface/resources/surface/channel/additem_hover.png);}"
                       "QPushButton#%1:disabled{border-image:url(:/surface/resources/surface/channel/"
                       "additem_disable.png);}")
            .arg(m_pAddButton->objectName()));
    connect(m_pAddButton, &QPushButton::clicked, this, &ChannelSourceWidget::slotShowAddContentWindow);
    m_pAddButton->installEventFilter(this);
    m_pAddButton->hide();

    createAddContentWindow();
}

void ChannelSourceWidget::createAddContentWindow()
{
    ChannelData channel;
    const bool known = EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel);
    if (known)
        m_iChannelType = channel.type;
    m_popups.createAddWindow(known ? ContentAreaPopups::StripRows : ContentAreaPopups::NoRows);
    connect(m_popups.addWindow(), &MoreOperationWindow::signalMouseLeave, this,
            &ChannelSourceWidget::slotMouseLeaveLCamWindow);
}

void ChannelSourceWidget::loadSources()
{
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    QPointF pos = firstItemPos();
    for (const SourceData &source : channel.sources)
        createSourceItem(source.sourceId, pos);
    if (!channel.sourceSel.isEmpty())
        setSourceSelected(channel.sourceSel);
    placeAddItem();
    m_transfers.restore(*this);
    updateAddState();
    updateEmptyState();
}

QPointF ChannelSourceWidget::firstItemPos()
{
    if (!m_bFirstItemPosReady && m_pView) {
        m_firstItemPos = m_pView->mapToScene(QPoint(0, 20));
        m_bFirstItemPosReady = true;
    }
    return m_firstItemPos;
}

void ChannelSourceWidget::createSourceItem(const QString &sourceId, QPointF &pos)
{
    auto *item = new SourceItem(m_strSceneId, m_strChannelId, sourceId, nullptr);
    connect(item, &SourceItem::signalBeginDrag, this, &ChannelSourceWidget::signalBeginDrag);
    connect(item, &SourceItem::signalEndDrag, this, &ChannelSourceWidget::signalEndDrag);
    connect(item, &SourceItem::signalMapItemToGlobal, this, &ChannelSourceWidget::slotMapItemToGlobal);
    connect(item, &SourceItem::signalDeleteSource, this, &ChannelSourceWidget::slotDeleteSource);
    connect(item, &SourceItem::signalSourceSelected, this, &ChannelSourceWidget::slotSourceSelected);
    connect(item, &SourceItem::signalBeginEditingName, this, &ChannelSourceWidget::slotBeginEditingItemName);
    connect(item, &SourceItem::signalAdjustSourceOrder, this, &ChannelSourceWidget::slotAdjustSourceOrder);
    const int width = itemWidth(item);
    m_iSourcesWidth += width;
    m_iContentWidth += width;
    updateSceneRect();
    m_pScene->addItem(item);
    item->setPos(pos);
    pos.rx() += width;
    m_sourceItems.append(item);
}

void ChannelSourceWidget::layoutSourceItems()
{
    QPointF pos = firstItemPos();
    for (SourceItem *item : qAsConst(m_sourceItems)) {
        item->setX(pos.x());
        pos.rx() += itemWidth(item);
    }
}

void ChannelSourceWidget::layoutTransitionNodes()
{
    QPointF pos = firstItemPos() + QPointF(m_iSourcesWidth, 0);
    for (TransitionNodeItem *node : qAsConst(m_transitionNodes)) {
        node->setX(pos.x());
        pos.rx() += itemWidth(node);
    }
}

void ChannelSourceWidget::placeAddItem()
{
    const QPointF first = firstItemPos();
    const qreal x = first.x() + m_iSourcesWidth + m_iCardsWidth;
    if (m_pAddItem) {
        m_pAddItem->setX(x);
        return;
    }
    m_pAddItem = new AddContentItem(nullptr);
    connect(m_pAddItem, &AddContentItem::signalClickedAddItem, this, &ChannelSourceWidget::slotShowAddContentWindow);
    connect(m_pAddItem, &AddContentItem::signalHoverAddItem, this, &ChannelSourceWidget::slotHoverOnAddItem);
    connect(m_pAddItem, &AddContentItem::signalLeaveAddItem, this, [this] {
        if (!m_pAddItem->isAddEnabled())
            QCustomToolTip::hideText();
    });
    m_pScene->addItem(m_pAddItem);
    m_iContentWidth += itemWidth(m_pAddItem);
    updateSceneRect();
    m_pAddItem->setPos(x, first.y());
}

void ChannelSourceWidget::addSourceItem(const SourceData &source)
{
    QMutexLocker lock(&m_itemMutex);
    QPointF pos = firstItemPos() + QPointF(m_iSourcesWidth, 0);
    createSourceItem(source.sourceId, pos);
    layoutTransitionNodes();
    placeAddItem();
    updateAddState();
    updateEmptyState();
    const bool camera = source.type == 1 || source.type == 2;
    slotTrackSourceOperation(m_strSceneId, m_strChannelId,
                             camera ? QStringLiteral("Camera") : ContentItemWidget::usageTypeName(source),
                             QStringLiteral("Add Content"));
    ContentAreaTracking::trackScreenType(source.type);
}

void ChannelSourceWidget::addTransitionNode(int fileType, QString filePath, QString md5, QString name,
                                            QString suffix)
{
    showTransferCard(m_transfers.start(fileType, filePath, md5, name, suffix));
    announceSourcesChanged();
}

void ChannelSourceWidget::showTransferCard(const TransitionData &record)
{
    const QPointF pos = firstItemPos() + QPointF(m_iSourcesWidth + m_iCardsWidth, 0);
    auto *node = new TransitionNodeItem(record.md5, nullptr);
    node->setFileInfo(record.fileType, record.filePath, record.name, record.suffix);
    node->setSceneChannel(m_strSceneId, m_strChannelId);
    connect(node, &TransitionNodeItem::signalRemoveTransitionNode, this, &ChannelSourceWidget::slotDeleteTransitionNode);
    connect(node, &TransitionNodeItem::signalAddFileSource, this, &ChannelSourceWidget::slotAddFileSourceByMd5);
    m_pScene->addItem(node);
    const int width = itemWidth(node);
    m_iCardsWidth += width;
    m_iContentWidth += width;
    updateSceneRect();
    node->setPos(pos);
    m_transitionNodes.append(node);
    placeAddItem();
    updateAddState();
    updateEmptyState();
    if (record.failed)
        node->slotSynStateUI(TransitionState::Failed);
    else
        node->startTransfer();
}

void ChannelSourceWidget::dropTransferCard(const QString &md5)
{
    const QList<TransitionNodeItem *> cards = m_transitionNodes;
    for (TransitionNodeItem *card : cards) {
        if (card->md5() == md5)
            removeTransitionNode(card);
    }
}

QStringList ChannelSourceWidget::transferCardKeys() const
{
    QStringList keys;
    for (const TransitionNodeItem *card : m_transitionNodes)
        keys << card->md5();
    return keys;
}

bool ChannelSourceWidget::isTransitionPending(const QString &md5) const
{
    for (TransitionNodeItem *node : m_transitionNodes) {
        if (node->isPendingFor(md5))
            return true;
    }
    return false;
}

int ChannelSourceWidget::pendingTransitionCount() const
{
    int count = 0;
    for (TransitionNodeItem *node : m_transitionNodes)
        count += node->isInTransfer() ? 1 : 0;
    return count;
}

bool ChannelSourceWidget::hasPendingTransition() const
{
    for (TransitionNodeItem *node : m_transitionNodes) {
        if (node->isInTransfer())
            return true;
    }
    return false;
}

void ChannelSourceWidget::slotDeleteTransitionNode()
{
    auto *card = qobject_cast<TransitionNodeItem *>(sender());
    if (!card)
        return;
    {
        QMutexLocker lock(&m_itemMutex);
        removeTransitionNode(card);
    }
    m_transfers.end(card->md5());
    announceSourcesChanged();
}

void ChannelSourceWidget::removeTransitionNode(TransitionNodeItem *node)
{
    if (!node || !m_pScene)
        return;
    const int index = m_transitionNodes.indexOf(node);
    if (index < 0)
        return;
    const int width = itemWidth(node);
    m_pScene->removeItem(node);
    m_transitionNodes.removeAt(index);
    node->deleteLater();
    m_iCardsWidth -= width;
    m_iContentWidth -= width;
    updateSceneRect();
    layoutTransitionNodes();
    placeAddItem();
    updateAddState();
    updateEmptyState();
}

void ChannelSourceWidget::updateAddState()
{
    const bool enabled = hasRoom();
    if (m_pAddItem)
        m_pAddItem->setAddEnabled(enabled);
    if (m_pAddButton)
        m_pAddButton->setEnabled(enabled);
    slotScrollChanged();
}

QRectF ChannelSourceWidget::visibleSceneRect() const
{
    return StripScrolling::visibleSceneRect(m_pView);
}

void ChannelSourceWidget::slotScrollChanged()
{
    if (!m_pView || !m_pScene || !m_pAddItem || !m_pAddButton)
        return;
    const QRectF addArea =
        QRectF(m_pAddItem->pos(), m_pAddItem->boundingRect().size()).adjusted(9, 8, -9, -8);
    if (visibleSceneRect().intersects(addArea)) {
        m_pAddButton->hide();
        return;
    }
    placeAddButton();
    m_pAddButton->show();
    m_pAddButton->raise();
}

void ChannelSourceWidget::placeAddButton()
{
    if (!m_pView || !m_pAddButton)
        return;
    const QRect view = m_pView->geometry();
    m_pAddButton->setGeometry(view.left() + view.width() + kStripAddButtonOffset.x(),
                              view.top() + kStripAddButtonOffset.y(), kStripAddButtonOffset.width(),
                              kStripAddButtonOffset.height());
}

void ChannelSourceWidget::updateSceneRect()
{
    if (m_pView && m_pScene)
        StripScrolling::fitSceneRect(m_pScene, m_pView, m_iContentWidth);
}

void ChannelSourceWidget::slotSceneRectChanged(QRectF rect)
{
    StripScrolling::boundSceneRect(m_pScene, rect, kSceneBottom);
}

void ChannelSourceWidget::resizeEvent(QResizeEvent *event)
{
    updateSceneRect();
    if (m_pScrollBar)
        slotScrollChanged();
    QWidget::resizeEvent(event);
}

void ChannelSourceWidget::updateEmptyState()
{
    if (m_sourceItems.isEmpty() && m_transitionNodes.isEmpty()) {
        if (m_pAddButton)
            m_pAddButton->hide();
        m_pView->hide();
        showUsherWidget();
        return;
    }
    removeUsherWidget();
    m_pView->show();
    updateAddState();
}

void ChannelSourceWidget::showUsherWidget()
{
    if (!m_pUsherWidget)
        createUsherWidget();
    if (m_pUsherWidget)
        m_pUsherWidget->setVisible(true);
}

void ChannelSourceWidget::createUsherWidget()
{
    if (!m_pMainLayout)
        return;
    m_pUsherWidget = new SourceUsherWidget(this);
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddLocalFile, this,
            [this]() { selectLocalFile(false); });
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddCloudFile, this, [this]() { selectCloudFile(0); });
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddScreenShare, this, &ChannelSourceWidget::openShareWindow);
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddAirPlay, this, &ChannelSourceWidget::openMirrorWindow);
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddCamera, this, &ChannelSourceWidget::showCameraList);
    m_pUsherWidget->hide();
    m_pMainLayout->insertWidget(0, m_pUsherWidget, 0);
}

void ChannelSourceWidget::removeUsherWidget()
{
    if (!m_pUsherWidget || !m_pUsherWidget->isVisibleTo(this))
        return;
    m_pUsherWidget->hide();
    m_pMainLayout->removeWidget(m_pUsherWidget);
    delete m_pUsherWidget;
    m_pUsherWidget = nullptr;
}

void ChannelSourceWidget::openShareWindow()
{
    m_popups.openShareWindow();
}

void ChannelSourceWidget::openMirrorWindow()
{
    m_popups.openMirrorWindow();
}

void ChannelSourceWidget::selectCloudFile(int fileType)
{
    CloudDiskSington *cloud = CloudDiskSington::getInstance();
    cloud->setTargetChannel(m_strSceneId, m_strChannelId);
    cloud->setSelectFileType(fileType);
    cloud->showCloudDiskWindow(false);
}

void ChannelSourceWidget::showCameraList(QPoint gPos)
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    cameras->showLocalCameraWindow(m_strSceneId, m_strChannelId,
                                   gPos - QPoint(kStripCameraListWidth / 2, 0), true);
}

void ChannelSourceWidget::slotShowAddContentWindow()
{
    if (!m_popups.addWindow())
        createAddContentWindow();
    MoreOperationWindow *window = m_popups.addWindow();
    if (!m_pAddItem || !window) {
        qInfo() << "add content window is null";
        return;
    }
    if (sender() == m_pAddItem) {
        slotTrackSourceOperation(m_strSceneId, m_strChannelId, QString(), QStringLiteral("Click Add Item"));
        StripPopupPlacement::aboveAddTile(window, m_pView, m_pAddItem, AddContentItem::addContentWindowOffset());
    } else if (sender() == m_pAddButton) {
        slotTrackSourceOperation(m_strSceneId, m_strChannelId, QString(), QStringLiteral("Click Add Button"));
        StripPopupPlacement::aboveAddButton(window, m_pAddButton);
    } else {
        return;
    }
    window->raise();
}

void ChannelSourceWidget::slotHideAddContentWindow()
{
    if (m_pAddItem && !m_pAddItem->isAddEnabled())
        QCustomToolTip::hideText();
    if (m_popups.addWindow() && m_popups.addWindow()->isVisible()
        && !m_popups.addWindow()->geometry().contains(QCursor::pos()))
        m_popups.addWindow()->hide();
}

void ChannelSourceWidget::slotHoverOnAddItem()
{
    if (!m_pView || !m_pScene) {
        qInfo() << "there must be something wrong";
        return;
    }
    if (!m_pAddItem || m_pAddItem->isAddEnabled())
        return;
    const QPoint global = StripPopupPlacement::fullTipPoint(m_pView, m_pAddItem);
    QCustomToolTip::showText(global, tr("The maximum number of sources that can be added has been reached"), this,
                             60000, 3, true, 8, 4, 8, 4, QColor(QStringLiteral("#FFFFFF")),
                             QColor(QStringLiteral("#1F1F22")));
    QCustomToolTip *tip = QCustomToolTip::instance();
    tip->move(global.x() - tip->width() + 15, global.y());
}

void ChannelSourceWidget::slotShowSubMenus(int)
{
    VideoSourceManager::getInstance()->showLocalCameraWindow(
        m_strSceneId, m_strChannelId, StripPopupPlacement::cameraListPoint(m_popups.addWindow(), kStripCameraListWidth),
        true);
}

void ChannelSourceWidget::slotHideSubMenus(int)
{
    MoreOperationWindow *list = VideoSourceManager::getInstance()->localCameraWindow();
    if (!list)
        return;
    QString state;
    if (list->geometry().contains(QCursor::pos())) {
        if (!list->isVisible())
            return;
        state = QStringLiteral("hover");
    } else {
        VideoSourceManager::getInstance()->closeLocalCameraWindow();
        state = QStringLiteral("normal");
    }
    if (m_popups.addWindow())
        m_popups.addWindow()->setOperationBackground(SingleOperationWidget::Camera, state);
}

void ChannelSourceWidget::slotMouseLeaveLCamWindow()
{
    if (m_pUsherWidget && m_pUsherWidget->isVisible())
        slotHideSubMenus(SingleOperationWidget::Camera);
}

void ChannelSourceWidget::slotAddFileSource(int operateType)
{
    closeAddPopups();
    m_popups.closeShareAndMirrorWindows();
    switch (operateType) {
    case SingleOperationWidget::FromDrive:
        selectCloudFile(0);
        break;
    case SingleOperationWidget::FromComputer:
        selectLocalFile(false);
        break;
    case SingleOperationWidget::ShareScreen:
        openShareWindow();
        break;
    case SingleOperationWidget::ScreenMirroring:
        openMirrorWindow();
        break;
    default:
        qInfo() << "there must be something wrong";
        break;
    }
}

void ChannelSourceWidget::closeAddPopups()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    if (cameras->localCameraWindow() && cameras->isLocalCameraWindowShownFor(m_strSceneId, m_strChannelId))
        cameras->closeLocalCameraWindow();
    m_popups.closeAddWindow();
}

bool ChannelSourceWidget::findSourceItemIndex(const QString &sourceId, int &index) const
{
    for (int i = 0; i < m_sourceItems.size(); ++i) {
        if (m_sourceItems.at(i)->sourceId() == sourceId) {
            index = i;
            return true;
        }
    }
    return false;
}

void ChannelSourceWidget::ensureItemVisible(SourceItem *item)
{
    if (!item || !m_pView || !m_pScene || !m_pScrollBar)
        return;
    const QRectF visible = visibleSceneRect();
    const QRectF tile(item->pos(), item->boundingRect().size());
    qreal offset = 0;
    if (tile.left() < visible.left())
        offset = tile.left() - visible.left() - kVisibleMargin;
    if (tile.right() > visible.right())
        offset = tile.right() - visible.right() + kVisibleMargin;
    m_pScrollBar->setSliderPosition(qMax(0, static_cast<int>(m_pScrollBar->sliderPosition() + offset)));
}

QPoint ChannelSourceWidget::mapItemToGlobal(SourceItem *item, QPointF pos) const
{
    if (!item || !m_pView || !m_pScene)
        return QPoint();
    return m_pView->viewport()->mapToGlobal(m_pView->mapFromScene(item->mapToScene(pos)));
}

void ChannelSourceWidget::slotMapItemToGlobal(QPointF pos, QPoint &gPos)
{
    if (auto *item = qobject_cast<SourceItem *>(sender()))
        gPos = mapItemToGlobal(item, pos);
}

// ---- adding ----

// The dialog over the studio's window: under the strip it would take up the
// strip's transparent look and show black.
void ChannelSourceWidget::selectLocalFile(bool imagesOnly)
{
    const QString filter = imagesOnly ? FileFilterTable::filterText(FileFilterTable::Image)
                                      : FileFilterTable::dialogFilter();
    const QString caption = tr("Open local files");
    const QString path = m_fileChooser ? m_fileChooser(this, caption, filter)
                                       : QFileDialog::getOpenFileName(window(), caption, QString(), filter);
    if (path.isEmpty())
        return;
    QString name;
    SupportedFileType::Code kind = SupportedFileType::NoFileType;
    qint64 size = 0;
    QString suffix;
    switch (LocalFileCheck::check(path, name, kind, size, suffix)) {
    case LocalFileCheck::FileValid:
        addLocalFile(kind, path, UsingFileInfoManager::fileKey(path, size), name, suffix);
        return;
    case LocalFileCheck::ImageSizeExceeded:
        showSizeNotice(tr("The maximum image size is 20MB."));
        return;
    case LocalFileCheck::FileSizeExceeded:
        showSizeNotice(tr("The maximum file size is 500MB."));
        return;
    default:
        return;
    }
}

void ChannelSourceWidget::showSizeNotice(const QString &text)
{
    VyoConfirmDialog notice(this, tr("Notice"), text, 1, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    notice.exec();
}

void ChannelSourceWidget::addLocalFile(int fileType, QString filePath, QString md5, QString name, QString suffix)
{
    m_fileSources.add(fileType, filePath, md5, name, suffix);
}

void ChannelSourceWidget::addImageSource(int fileType, QString filePath, QString md5, QString suffix)
{
    m_fileSources.addPicture(fileType, filePath, md5, suffix);
}

void ChannelSourceWidget::addAvFileSource(int fileType, QString description, QString md5, QString name,
                                          QString suffix)
{
    m_fileSources.addMedia(fileType, description, md5, name, suffix);
}

void ChannelSourceWidget::addDocFileSource(int fileType, QString filePath, QString md5, QString name,
                                           QString suffix)
{
    m_fileSources.addDocument(fileType, filePath, md5, name, suffix);
}

void ChannelSourceWidget::addLocalFileIfRoom()
{
    if (hasRoom())
        slotAddFileSource(SingleOperationWidget::FromComputer);
}

bool ChannelSourceWidget::selectSourceByKey(const QString &key)
{
    QString existing;
    if (!EpisodeInfoManager::getInstance()->findSourceIdByMd5(m_strSceneId, m_strChannelId, key, existing))
        return false;
    slotSourceSelected(existing);
    return true;
}

bool ChannelSourceWidget::storeAndSelectSource(const SourceData &source)
{
    if (!EpisodeInfoManager::getInstance()->addSource(m_strSceneId, m_strChannelId, source))
        return false;
    addSourceItem(source);
    slotSourceSelected(source.sourceId);
    return true;
}

QString ChannelSourceWidget::slotAddFileSourceByMd5(QString md5)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    UsingFileInfo info;
    if (!store->usingFiles()->getUsingFileInfo(md5, info)) {
        qInfo() << "threr must be something wrong";
        return QString();
    }
    auto *card = qobject_cast<TransitionNodeItem *>(sender());
    // The left pane's area of the channel made the source already.
    if (card && !m_transfers.isRecorded(md5)) {
        QMutexLocker lock(&m_itemMutex);
        removeTransitionNode(card);
        return QString();
    }
    // A finished file without a kind of source (no pages) makes none: its card shows the failure.
    if (!PendingFileResults::hasSourceKind(info.fileType, info.pageCount)) {
        qInfo() << "the finished file has no source kind, file type :" << info.fileType;
        m_transfers.fail(md5);
        if (card)
            card->slotSynStateUI(TransitionState::Failed);
        updateAddState();
        return QString();
    }
    SourceData source;
    PendingFileResults::buildSource(*store->usingFiles(), md5, source);
    if (!store->addSource(m_strSceneId, m_strChannelId, source)) {
        qInfo() << "add new source failed";
        return QString();
    }
    m_transfers.end(md5);
    addSourceItem(source);
    if (card) {
        QMutexLocker lock(&m_itemMutex);
        removeTransitionNode(card);
    }
    if (m_sourceItems.size() == 1)
        slotSourceSelected(source.sourceId);
    announceSourcesChanged();
    return source.sourceId;
}

void ChannelSourceWidget::slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name,
                                                QString description, QString suffix, QString uniqueUrl)
{
    if (!isOwnChannel(sceneId, channelId) || !hasRoom())
        return;
    m_fileSources.addCloudFile(fileType, name, description, suffix, uniqueUrl);
}

void ChannelSourceWidget::slot_addLocalFileForNewlyChannel(QString sceneId, QString channelId, int type,
                                                           QString filePath, QString md5, QString name,
                                                           QString suffix)
{
    if (sceneId.isEmpty() || channelId.isEmpty() || !isOwnChannel(sceneId, channelId))
        return;
    addLocalFile(type, filePath, md5, name, suffix);
}

void ChannelSourceWidget::slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var)
{
    if (!isOwnChannel(sceneId, channelId))
        return;
    const QString device = var.toString();
    if (device.isEmpty()) {
        qInfo() << "the camera full name is empty";
        return;
    }
    closeAddPopups();
    m_liveSources.addLocalCamera(text, device);
}

void ChannelSourceWidget::slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType,
                                                   QString operationType)
{
    if (!isOwnChannel(sceneId, channelId))
        return;
    ContentAreaTracking::trackSourceOperation(m_iChannelType, sourceType, operationType, m_sourceItems.size());
}

// ---- sharing and mirroring ----

void ChannelSourceWidget::slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo)
{
    if (!isOwnChannel(strSceneId, strChannelId))
        return;
    m_liveSources.registerOwnWindowsOnce();
    m_popups.closeShareWindow();
    m_liveSources.addShare(shareInfo);
}

void ChannelSourceWidget::slot_StartMirror(QString strSceneId, QString strChannelId,
                                           mirrorDataManager::mirrorType type)
{
    if (!isOwnChannel(strSceneId, strChannelId))
        return;
    m_popups.closeShareAndMirrorWindows();
    if (type == mirrorDataManager::MirrorTypeLumetra)
        m_liveSources.addMirror(type, QStringLiteral("(LumetraMirror)"));
    else if (type == mirrorDataManager::MirrorTypeAirPlay)
        m_liveSources.addMirror(type, QStringLiteral("(AirplayMirror)"));
}

void ChannelSourceWidget::slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId)
{
    if (!isOwnChannel(strSceneId, strChannelId)
        || mirrorDataManager::getInstance()->hasAirPlayMirrorChannel(m_strSceneId, m_strChannelId))
        return;
    m_liveSources.addMirror(mirrorDataManager::MirrorTypeAirPlay, QStringLiteral("(AirplayMirror Replace)"));
}

void ChannelSourceWidget::slot_anotherAppleMirrorConnected(QString, QString)
{
    m_popups.closeShareAndMirrorWindows();
}

// ---- the selected tile ----

void ChannelSourceWidget::slotPauseOrPlay(QString sceneId, QString channelId, QString sourceId, bool bPlay)
{
    if (isOwnChannel(sceneId, channelId) && m_pSelectedItem && m_pSelectedItem->sourceId() == sourceId)
        m_pSelectedItem->setPlayState(bPlay);
}

void ChannelSourceWidget::slotShowCameraSettingWindowByClickItem(QString channelId, QString sourceId)
{
    if (channelId != m_strChannelId)
        return;
    if (!m_pSelectedItem || m_pSelectedItem->sourceId() != sourceId) {
        qInfo() << "there must be something wrong";
        return;
    }
    ensureItemVisible(m_pSelectedItem);
    m_pSelectedItem->showCameraSettingsWindow();
}

// ---- selection ----

void ChannelSourceWidget::setSourceSelected(const QString &sourceId)
{
    int index = -1;
    if (!findSourceItemIndex(sourceId, index))
        return;
    qInfo().noquote() << "select index is : " << index << ", source id is : " << sourceId;
    SourceItem *item = m_sourceItems.at(index);
    if (item == m_pSelectedItem)
        return;
    int direction = 0;
    if (m_pSelectedItem) {
        m_pSelectedItem->saveSourceStatus();
        m_pSelectedItem->setSelectedState(false);
        if (index < m_sourceItems.indexOf(m_pSelectedItem))
            direction = 1;
    }
    item->setSelectedState(true);
    m_pSelectedItem = item;
    storeSelectedSource(sourceId, direction);
    qInfo().noquote() << "select source, direction is : " << direction;
    ensureItemVisible(item);
}

void ChannelSourceWidget::storeSelectedSource(const QString &sourceId, int direction)
{
    EpisodeInfoManager::getInstance()->setChannelSourceSel(m_strSceneId, m_strChannelId, sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(m_strSceneId, m_strChannelId, sourceId, direction, -1);
}

void ChannelSourceWidget::slotSourceSelected(QString sourceId)
{
    setSourceSelected(sourceId);
    notifyTargetSource();
}

void ChannelSourceWidget::notifyTargetSource()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (!m_pSelectedItem) {
        emit hub->signalClearTargetSource();
        return;
    }
    emit hub->signalTargetSourceChanged(m_pSelectedItem->sourceId(), m_pSelectedItem->sourceName(),
                                        m_pSelectedItem->sourceType(), m_pSelectedItem->fileType(),
                                        m_pSelectedItem->isPlaying());
}

void ChannelSourceWidget::responseToEnterKey()
{
    if (m_pSelectedItem)
        m_pSelectedItem->responseToEnterKey();
}

void ChannelSourceWidget::responseToUpKey()
{
    if (m_pSelectedItem)
        emit BridgeConnector::getInstance()->signalResponseToUpKey(m_pSelectedItem->sourceId());
}

void ChannelSourceWidget::responseToDownKey()
{
    if (m_pSelectedItem)
        emit BridgeConnector::getInstance()->signalResponseToDownKey(m_pSelectedItem->sourceId());
}

void ChannelSourceWidget::selectNextPage()
{
    if (m_pSelectedItem)
        m_pSelectedItem->doNextStep();
}

void ChannelSourceWidget::selectPreviousPage()
{
    if (m_pSelectedItem)
        m_pSelectedItem->doPreviousStep();
}

void ChannelSourceWidget::saveSourceStatus()
{
    if (m_pSelectedItem)
        m_pSelectedItem->saveSourceStatus();
}

void ChannelSourceWidget::deleteSelectedSource()
{
    if (m_pSelectedItem)
        slotDeleteSource(m_pSelectedItem->sourceId());
}

void ChannelSourceWidget::updateSelectedSourcePage(const QString &sourceId, int page)
{
    if (m_pSelectedItem && m_pSelectedItem->sourceId() == sourceId)
        m_pSelectedItem->setCurrentPage(page);
}

// ---- removing ----

void ChannelSourceWidget::slotDeleteSource(QString sourceId)
{
    QMutexLocker lock(&m_itemMutex);
    qDebug().noquote() << QStringLiteral("delete source id is %1").arg(sourceId);
    int index = -1;
    if (!findSourceItemIndex(sourceId, index)) {
        qInfo() << "there must be something wrong";
        return;
    }
    SourceItem *item = m_sourceItems.at(index);
    if (!EpisodeInfoManager::getInstance()->deleteSource(m_strSceneId, m_strChannelId, sourceId)) {
        qInfo() << "delete source failed";
        return;
    }
    QString nextId;
    if (item == m_pSelectedItem) {
        mirrorDataManager *mirrors = mirrorDataManager::getInstance();
        if (item->sourceType() == 9) {
            mirrors->setSelectedAirPlayMirrorCount(mirrors->selectedAirPlayMirrorCount() - 1);
            qInfo() << "After delete source current selected apple item count:" << mirrors->selectedAirPlayMirrorCount();
        } else if (item->sourceType() == 10) {
            mirrors->setSelectedAndroidMirrorCount(mirrors->selectedAndroidMirrorCount() - 1);
            qInfo() << "After delete source current selected Lumetra mirror item count:"
                    << mirrors->selectedAndroidMirrorCount();
        }
        m_pSelectedItem = nullptr;
        EpisodeInfoManager::getInstance()->clearChannelSourceSel(m_strSceneId, m_strChannelId);
        emit BridgeConnector::getInstance()->signalClearChannelSource(m_strSceneId, m_strChannelId);
        const int next = index + 1 < m_sourceItems.size() ? index + 1 : index - 1;
        if (next >= 0 && next < m_sourceItems.size())
            nextId = m_sourceItems.at(next)->sourceId();
    }
    if (item == m_pEditedItem)
        m_pEditedItem = nullptr;
    const int width = itemWidth(item);
    m_pScene->removeItem(item);
    m_sourceItems.removeAt(index);
    item->deleteLater();
    m_iSourcesWidth -= width;
    m_iContentWidth -= width;
    qDebug().noquote() << QStringLiteral("source width is %1, content width is %2").arg(m_iSourcesWidth).arg(m_iContentWidth);
    updateSceneRect();
    layoutSourceItems();
    layoutTransitionNodes();
    placeAddItem();
    updateAddState();
    updateEmptyState();
    if (!nextId.isEmpty())
        slotSourceSelected(nextId);
    else
        notifyTargetSource();
}

// ---- renaming and reordering ----

void ChannelSourceWidget::slotBeginEditingItemName(QRectF textRect, QString name)
{
    auto *item = qobject_cast<SourceItem *>(sender());
    if (!item || !m_pScene || !m_pView)
        return;
    ensureItemVisible(item);
    m_pEditedItem = item;
    const QPoint at = m_pView->mapFromGlobal(mapItemToGlobal(item, textRect.topLeft()));
    const QRect geometry(at, QSize(static_cast<int>(textRect.width()), static_cast<int>(textRect.height())));
    if (QLineEdit *editor = m_nameEditor.open(m_pView, geometry, name, item->sourceType() == 1, this))
        connect(editor, &QLineEdit::editingFinished, this, &ChannelSourceWidget::slotEndEditItemName);
}

void ChannelSourceWidget::slotEndEditItemName()
{
    if (!m_nameEditor.editor() || !m_pEditedItem)
        return;
    SourceItem *item = m_pEditedItem;
    m_pEditedItem = nullptr;
    const QString text = m_nameEditor.close();
    if (!text.isEmpty() && item->applyEditedName(text))
        announceSourcesChanged();
}

void ChannelSourceWidget::slotAdjustSourceOrder(int oldIndex, int newIndex)
{
    const int count = m_sourceItems.size();
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) {
        qInfo() << "index invalid";
        return;
    }
    m_sourceItems.move(oldIndex, newIndex);
    announceSourcesChanged();
}

// ---- automatic scrolling ----

void ChannelSourceWidget::scrollTowards(int viewX)
{
    const int width = m_pView->width();
    if (width - viewX <= kAutoScrollZone) {
        const int value = m_pScrollBar->value() + 1;
        if (value < m_pScrollBar->maximum())
            m_pScrollBar->setValue(value);
    } else if (viewX <= kAutoScrollZone) {
        const int value = m_pScrollBar->value() - 1;
        if (value > m_pScrollBar->minimum())
            m_pScrollBar->setValue(value);
    }
}

void ChannelSourceWidget::slotAutoScroll()
{
    if (!m_pScene || !m_pView || !m_pScrollBar)
        return;
    scrollTowards(m_pView->mapFromGlobal(QCursor::pos()).x());
}

void ChannelSourceWidget::slotDragMoving(QPointF pos)
{
    if (!m_pScene || !m_pView || !m_pScrollBar)
        return;
    scrollTowards(m_pView->mapFromScene(pos).x());
}

// ---- events ----

bool ChannelSourceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pView) {
        if (event->type() == QEvent::Wheel && m_pScrollBar)
            StripScrolling::scrollByWheel(m_pScrollBar, static_cast<QWheelEvent *>(event));
        else if (event->type() == QEvent::Enter && m_pScrollBar)
            m_pScrollBar->show();
        else if (event->type() == QEvent::Leave && m_pScrollBar)
            m_pScrollBar->hide();
        return false;
    }
    if (watched == m_pAddButton)
        return filterAddButton(event);
    if (m_nameEditor.editor() && watched == m_nameEditor.editor())
        return filterNameEditor(event);
    if (event->type() == QEvent::MouseButtonPress)
        closePopupsOnPress(static_cast<QMouseEvent *>(event)->globalPos());
    return false;
}

bool ChannelSourceWidget::filterAddButton(QEvent *event)
{
    if (!m_pAddButton->isEnabled()) {
        if (event->type() == QEvent::Enter) {
            const QPoint anchor = m_pAddButton->mapToGlobal(QPoint(m_pAddButton->width() - 6, -45));
            QCustomToolTip::showText(anchor, tr("You can only add up to 100 sources per channel."), this, 60000, 3,
                                     true, 8, 4, 8, 4, QColor(QStringLiteral("#FFFFFF")),
                                     QColor(QStringLiteral("#1F1F22")));
            // The tip's top edge at the point, its right end there too.
            QCustomToolTip *tip = QCustomToolTip::instance();
            tip->move(anchor.x() - tip->width(), anchor.y());
            return true;
        }
        if (event->type() == QEvent::Leave) {
            QCustomToolTip::hideText();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Leave)
        slotHideAddContentWindow();
    return false;
}

bool ChannelSourceWidget::filterNameEditor(QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        slotEndEditItemName();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!SourceNameEditor::isCommitKey(key))
        return false;
    key->accept();
    m_nameEditor.editor()->clearFocus();
    return true;
}

void ChannelSourceWidget::closePopupsOnPress(const QPoint &globalPos)
{
    if (QLineEdit *editor = m_nameEditor.editor(); editor && m_pEditedItem) {
        if (!QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(globalPos))
            editor->clearFocus();
        return;
    }
    if (StripPopupPlacement::pressClosesAddPopups(globalPos, m_popups.addWindow(),
                                                  VideoSourceManager::getInstance()->localCameraWindow(),
                                                  m_pUsherWidget && m_pUsherWidget->isVisible()))
        closeAddPopups();
}

void ChannelSourceWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
