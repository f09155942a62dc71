/*
 * Runs the horizontal strip that shows one channel's sources as tiles, with cards for file
 * transfers under way and a tile for adding more. A source enters the store before its tile is
 * made, and a tile is removed after the store has let its source go. Notices from the hub bring
 * changes made elsewhere, and syncWithStore rebuilds the row from the store when the two differ.
 * m_itemMutex marks the strip's own changes, so that their notices do not trigger such a rebuild.
 * Popups, selection, name editor, transfers and scrolling are helper objects that this widget
 * wires together and calls in order.
 */
#include "ChannelSourceWidget.h"
#include "studiodesk/FileDialogFolder.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/ScrollBarTimer.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/SourceUsherWidget.h"
#include "studiodesk/channelmanager/dragging/ListAutoScrollThread.h"
#include "studiodesk/channelmanager/strip/AddSourceSwitch.h"
#include "studiodesk/channelmanager/strip/SourceNameEditor.h"
#include "studiodesk/channelmanager/strip/StripScrolling.h"
#include "studiodesk/channelmanager/strip/StripSelection.h"
#include "studiodesk/channelmanager/strip/StripTileRow.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/contentmanager/AddContentItem.h"
#include "studiodesk/contentmanager/ContentAreaTracking.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/contentmanager/LocalFilePick.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/share/AirPlaySetWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QStackedWidget>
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

namespace {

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

} // namespace

// The ids are moved into the members first, and the helpers after them are built from the members
// because the parameters are spent by then. Several helpers also receive the widget itself, so
// they can call back into the strip.
ChannelSourceWidget::ChannelSourceWidget(QString sceneId, QString channelId, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_fileSources(EpisodeInfoManager::getInstance(), *this)
    , m_transfers(EpisodeInfoManager::getInstance(), m_strSceneId, m_strChannelId)
    , m_liveSources(m_strSceneId, m_strChannelId, EpisodeInfoManager::getInstance(), *this)
    , m_popups(m_strSceneId, m_strChannelId, this, *this)
    , m_addPopups(m_strSceneId, m_strChannelId, m_popups, this)
    , m_selection(m_strSceneId, m_strChannelId, m_row.tiles())
{
    // The view has to exist before loadSources, which maps a point through it and puts tiles into
    // its scene.
    initUI();
    loadSources();
    // A filter on the application sees events for objects outside the strip too. That is how a
    // press elsewhere can close the popups or end a rename, and why eventFilter starts by
    // comparing the watched object.
    qApp->installEventFilter(this);
    createAutoScrollTimer();
    connectAddingRoads();
    // The left pane's content areas announce their selection; the strip follows the store then.
    BridgeConnector *hub = BridgeConnector::getInstance();
    // One handler serves three signals because it reads the store afresh instead of relying on
    // what changed. The ids sort out notices meant for other channels.
    const auto follow = [this](const QString &sceneId, const QString &channelId) {
        if (isOwnChannel(sceneId, channelId))
            syncWithStore();
    };
    connect(hub, &BridgeConnector::signalSourceChanged, this, follow);
    connect(hub, &BridgeConnector::signalClearChannelSource, this, follow);
    connect(hub, &BridgeConnector::signalChannelSourcesChanged, this, follow);
}

// The hub, the camera list and the cloud drive are shared objects, so their signals reach this
// strip for other channels as well. The slots that act on a channel's content therefore test the
// ids before they do anything. Two slots skip the test because they just close or hide windows:
// slotMouseLeaveLCamWindow and slot_anotherAppleMirrorConnected.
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
    // The signal carries a fifth string that tracking has no use for; the lambda drops it to fit
    // the slot's four arguments.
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
    // The trailing bool of the signal is dropped here, as slot_addLocalFileForNewlyChannel takes
    // seven arguments.
    connect(hub, &BridgeConnector::signalAddLocalFileToNewlyChannel, this,
            [this](QString sceneId, QString channelId, int type, QString filePath, QString md5, QString name,
                   QString suffix, bool) {
                slot_addLocalFileForNewlyChannel(sceneId, channelId, type, filePath, md5, name, suffix);
            });
    // The same slot handles a pick in the drive window and a file meant for a channel just made,
    // so both pass the same test for channel and room.
    connect(hub, &BridgeConnector::signalAddCloudFileToNewlyChannel, this,
            &ChannelSourceWidget::slotCloudFileSelected);
}

// Held lock: the strip's own announcement leaves its tiles alone.
void ChannelSourceWidget::announceSourcesChanged()
{
    // Slots connected directly run inside the emit, while the lock is still held, so syncWithStore
    // fails its tryLock and returns. slotDeleteTransitionNode and slotAddFileSourceByMd5 let go of
    // the mutex at the end of an inner block before they call this method.
    QMutexLocker lock(&m_itemMutex);
    emit BridgeConnector::getInstance()->signalChannelSourcesChanged(m_strSceneId, m_strChannelId);
}

// Brings tiles, transfer cards and selection in line with the store. The tiles are rebuilt when
// the ids or their order differ, whereas cards and selection are followed on each pass that gets
// beyond the two early returns.
void ChannelSourceWidget::syncWithStore()
{
    // The strip's own adding and deleting announce too, with the lock held: they are in step.
    if (!m_itemMutex.tryLock())
        return;
    // The lock was taken just as a test and is given back at once; the rebuild below takes it
    // again for its own span.
    m_itemMutex.unlock();
    ChannelData channel;
    // A channel the store does not know leaves the strip as it is.
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    QStringList stored;
    for (const SourceData &source : qAsConst(channel.sources))
        stored << source.sourceId;
    QStringList shown;
    for (SourceItem *item : m_row.tiles())
        shown << item->sourceId();
    // The id is kept rather than the tile pointer, because a rebuild replaces the tiles and the
    // comparison further down must outlive that.
    const QString before = m_selection.current() ? m_selection.current()->sourceId() : QString();
    // Lists compare by position as well as content: stored A, B, C against shown A, C, B counts as
    // different and rebuilds the row, which is how a reorder made elsewhere arrives here.
    if (stored != shown) {
        QMutexLocker lock(&m_itemMutex);
        if (m_nameEditor.editor())
            slotEndEditItemName();
        // The selection lets go of its tile before the row clears its tiles, so it is not left
        // pointing at a removed one.
        m_selection.forget();
        m_row.clearTiles();
        for (const QString &id : qAsConst(stored))
            createSourceItem(id);
        updateAddState();
        updateEmptyState();
    }
    m_transfers.follow(*this);
    // The store holds this selection already: only the tiles follow it, and
    // the tool bar's source bar when this area is the one on show, also when
    // nothing is left selected.
    const int index = channel.sourceSel.isEmpty() ? -1 : m_row.indexOfTile(channel.sourceSel);
    // The index is negative when the store names no selection or names a source without a tile;
    // the selection then follows to nothing.
    m_selection.follow(index);
    const QString after = m_selection.current() ? m_selection.current()->sourceId() : QString();
    // The same id before and after means nothing to scroll to and nothing to report, even if the
    // tile behind it was made anew.
    if (after == before)
        return;
    if (m_selection.current())
        ensureItemVisible(m_selection.current());
    if (isAreaOnShow())
        notifyTargetSource();
}

// Every page stack above the strip, the scenes' and the areas', shows the
// page that holds it.
bool ChannelSourceWidget::isAreaOnShow() const
{
    // Stays false until a page stack is met, so a strip that sits in no stack counts as not on
    // show. With an area stack inside a scene stack, both must have the branch holding this strip
    // as their current page; one mismatch ends the walk with false.
    bool paged = false;
    for (const QWidget *widget = this; widget->parentWidget(); widget = widget->parentWidget()) {
        const auto *pages = qobject_cast<const QStackedWidget *>(widget->parentWidget());
        if (!pages)
            continue;
        if (pages->currentWidget() != widget)
            return false;
        paged = true;
    }
    return paged;
}

ChannelSourceWidget::~ChannelSourceWidget()
{
    // The filter goes first, so that no event reaches eventFilter while the members it reads are
    // being taken apart.
    qApp->removeEventFilter(this);
    // The ticks stop before the tiles go.
    m_autoScroll.reset();
    m_view.releaseScene();
    // Selection, row and edited item drop their pointers before the scene is deleted, since a
    // QGraphicsScene deletes the items it still holds and those pointers would dangle.
    m_selection.forget();
    m_row.forget();
    m_pEditedItem = nullptr;
    delete m_view.scene();
}

// Ties automatic scrolling to dragging: a tile's drag signals are passed on as the strip's own,
// which start and stop the timer, and each timeout runs slotAutoScroll. The connections are in
// place before the helper is started.
void ChannelSourceWidget::createAutoScrollTimer()
{
    m_autoScroll = std::make_unique<ListAutoScrollThread>(this);
    ScrollBarTimer *timer = m_autoScroll->timer();
    connect(this, &ChannelSourceWidget::signalBeginDrag, timer, &ScrollBarTimer::beginTimer);
    connect(this, &ChannelSourceWidget::signalEndDrag, timer, &ScrollBarTimer::stopTimer);
    connect(timer, &QTimer::timeout, this, &ChannelSourceWidget::slotAutoScroll);
    m_autoScroll->start();
}

void ChannelSourceWidget::initUI()
{
    setObjectName(QStringLiteral("channelSourceWidget"));
    // The selector becomes QWidget#channelSourceWidget, which limits the rule to this widget.
    // Without the name it would cascade to the child widgets as well.
    setStyleSheet(QStringLiteral("QWidget#%1{border:0px solid #FF0000; background:transparent;}").arg(objectName()));
    setFixedHeight(kStripHeight);

    // build has to come first: the scroll bar, scene, view and add button used below are taken
    // from m_view.
    m_view.build(this);
    connect(m_view.bar(), &QScrollBar::valueChanged, this, &ChannelSourceWidget::slotScrollChanged);
    connect(m_view.scene(), &QGraphicsScene::sceneRectChanged, this, &ChannelSourceWidget::slotSceneRectChanged);
    m_row.setScene(m_view.scene(), m_view.view());
    connect(m_view.addButton(), &QPushButton::clicked, this, &ChannelSourceWidget::slotShowAddContentWindow);

    createAddContentWindow();
}

// Called while the strip is built and again from slotShowAddContentWindow if the window is gone by
// then. A channel unknown to the store gets a window without rows, and m_iChannelType keeps the
// value it had.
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
    // Tiles start 20 px below the view's top, where the view shows the scene first.
    m_row.setOrigin(m_view.view()->mapToScene(QPoint(0, 20)));
    ChannelData channel;
    // For an unknown channel the method stops before placeAddItem, so the strip has no add tile
    // and slotShowAddContentWindow returns without opening anything.
    if (!EpisodeInfoManager::getInstance()->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    for (const SourceData &source : channel.sources)
        createSourceItem(source.sourceId);
    // setSourceSelected is used instead of slotSourceSelected because loading a strip should mark
    // the stored selection without telling others of a new target.
    if (!channel.sourceSel.isEmpty())
        setSourceSelected(channel.sourceSel);
    // The add tile is made once the source tiles are in the row, also when the channel has no
    // source yet.
    placeAddItem();
    m_transfers.restore(*this);
    updateAddState();
    updateEmptyState();
}

// Makes the tile, wires its signals and appends it to the row. The store is not written here, nor
// are the add tile and the empty state brought up to date; callers do that once after their last
// tile.
void ChannelSourceWidget::createSourceItem(const QString &sourceId)
{
    auto *item = new SourceItem(m_strSceneId, m_strChannelId, sourceId, nullptr);
    connect(item, &SourceItem::signalBeginDrag, this, &ChannelSourceWidget::signalBeginDrag);
    connect(item, &SourceItem::signalEndDrag, this, &ChannelSourceWidget::signalEndDrag);
    connect(item, &SourceItem::signalMapItemToGlobal, this, &ChannelSourceWidget::slotMapItemToGlobal);
    connect(item, &SourceItem::signalDeleteSource, this, &ChannelSourceWidget::slotDeleteSource);
    connect(item, &SourceItem::signalSourceSelected, this, &ChannelSourceWidget::slotSourceSelected);
    connect(item, &SourceItem::signalBeginEditingName, this, &ChannelSourceWidget::slotBeginEditingItemName);
    connect(item, &SourceItem::signalAdjustSourceOrder, this, &ChannelSourceWidget::slotAdjustSourceOrder);
    m_row.appendTile(item);
}

// The first call creates the add tile and hands it to the row; later calls just put it back in
// place after the row has grown.
void ChannelSourceWidget::placeAddItem()
{
    if (m_pAddItem) {
        m_row.placeAddTile();
        return;
    }
    m_pAddItem = new AddContentItem(nullptr);
    connect(m_pAddItem, &AddContentItem::signalClickedAddItem, this, &ChannelSourceWidget::slotShowAddContentWindow);
    connect(m_pAddItem, &AddContentItem::signalHoverAddItem, this, &ChannelSourceWidget::slotHoverOnAddItem);
    // The tip for a full strip is shown on hover while adding is disabled, so leaving has a tip to
    // hide in that state alone.
    connect(m_pAddItem, &AddContentItem::signalLeaveAddItem, this, [this] {
        if (!m_pAddItem->isAddEnabled())
            StripAddPopups::hideTip();
    });
    m_row.setAddTile(m_pAddItem);
}

// Gives a source already in the store its tile. The lock lasts to the end of the method, so a
// change notice raised meanwhile does not make syncWithStore rebuild the row halfway.
void ChannelSourceWidget::addSourceItem(const SourceData &source)
{
    QMutexLocker lock(&m_itemMutex);
    createSourceItem(source.sourceId);
    placeAddItem();
    updateAddState();
    updateEmptyState();
    // Source types 1 and 2 are both reported as Camera; the other types take their name from
    // usageTypeName.
    const bool camera = source.type == 1 || source.type == 2;
    // Tracking sends the number of tiles, and the new one is already among them: adding to a strip
    // of three reports four.
    slotTrackSourceOperation(m_strSceneId, m_strChannelId,
                             camera ? QStringLiteral("Camera") : ContentItemWidget::usageTypeName(source),
                             QStringLiteral("Add Content"));
    ContentAreaTracking::trackScreenType(source.type);
}

// The transfer is recorded before its card is made, and others are told last, so listeners that
// look at the record find it.
void ChannelSourceWidget::addTransitionNode(int fileType, QString filePath, QString md5, QString name,
                                            QString suffix)
{
    showTransferCard(m_transfers.start(fileType, filePath, md5, name, suffix));
    announceSourcesChanged();
}

// Makes the card for a transfer record, whether the transfer is new or has failed before. It does
// not change the record.
void ChannelSourceWidget::showTransferCard(const TransitionData &record)
{
    auto *node = new TransitionNodeItem(record.md5, nullptr);
    node->setFileInfo(record.fileType, record.filePath, record.name, record.suffix);
    node->setSceneChannel(m_strSceneId, m_strChannelId);
    // The signals are connected before the processor starts, so a result that comes quickly still
    // finds its slot.
    connect(node, &TransitionNodeItem::signalRemoveTransitionNode, this, &ChannelSourceWidget::slotDeleteTransitionNode);
    connect(node, &TransitionNodeItem::signalAddFileSource, this, &ChannelSourceWidget::slotAddFileSourceByMd5);
    m_row.appendCard(node);
    placeAddItem();
    updateAddState();
    updateEmptyState();
    // A failed record gets its card in the failed state and is not started again by itself.
    if (record.failed)
        node->slotSynStateUI(TransitionState::Failed);
    else
        FileSourceTransferManager::getInstance()->startProcessor(node->transferInfo(), node);
}

void ChannelSourceWidget::dropTransferCard(const QString &md5)
{
    // Works on a copy of the list, as removing a card changes the row's own list during the loop.
    // The loop runs on after a hit, so further cards with the same md5 go too. The transfer record
    // is left alone, unlike in slotDeleteTransitionNode.
    const QList<TransitionNodeItem *> cards = m_row.cards();
    for (TransitionNodeItem *card : cards) {
        if (card->md5() == md5)
            removeTransitionNode(card);
    }
}

QStringList ChannelSourceWidget::transferCardKeys() const
{
    return m_row.cardKeys();
}

bool ChannelSourceWidget::isTransitionPending(const QString &md5) const
{
    return m_row.isCardPending(md5);
}

int ChannelSourceWidget::pendingTransitionCount() const
{
    return m_row.pendingCardCount();
}

bool ChannelSourceWidget::hasPendingTransition() const
{
    return pendingTransitionCount() > 0;
}

void ChannelSourceWidget::slotDeleteTransitionNode()
{
    // The card is known from sender() alone, so a direct call, without a signal behind it, does
    // nothing.
    auto *card = qobject_cast<TransitionNodeItem *>(sender());
    if (!card)
        return;
    {
        // The inner block releases the mutex before announceSourcesChanged takes it for itself.
        QMutexLocker lock(&m_itemMutex);
        removeTransitionNode(card);
    }
    m_transfers.end(card->md5());
    announceSourcesChanged();
}

// A null card, a strip without a scene or a card the row does not hold ends the call without
// touching the add state, so asking twice for the same card does no harm.
void ChannelSourceWidget::removeTransitionNode(TransitionNodeItem *node)
{
    if (!node || !m_view.scene() || !m_row.removeCard(node))
        return;
    updateAddState();
    updateEmptyState();
}

// Adding can be open or closed, and the add tile and the fixed add button have to agree on it. It
// needs calling after each change in the number of tiles or cards. The closing slotScrollChanged
// lets the view settle the button against the add tile again.
void ChannelSourceWidget::updateAddState()
{
    const bool enabled = hasRoom();
    if (m_pAddItem)
        m_pAddItem->setAddEnabled(enabled);
    if (m_view.addButton())
        m_view.addButton()->setEnabled(enabled);
    slotScrollChanged();
}

// Serves real scrolling and is also called after a resize or a change of the add state, since both
// can move the add tile in or out of sight.
void ChannelSourceWidget::slotScrollChanged()
{
    m_view.followAddTile(m_pAddItem);
}

void ChannelSourceWidget::slotSceneRectChanged(QRectF rect)
{
    StripScrolling::boundSceneRect(m_view.scene(), rect, kSceneBottom);
}

void ChannelSourceWidget::resizeEvent(QResizeEvent *event)
{
    // The scene rectangle is fitted to the new size first, because the check against the add tile
    // depends on what the view now shows.
    m_row.fitSceneRect();
    if (m_view.bar())
        slotScrollChanged();
    QWidget::resizeEvent(event);
}

void ChannelSourceWidget::updateEmptyState()
{
    // A transfer card counts as content: a channel whose first file is still on its way shows the
    // row and not the usher. The add tile does not count.
    if (m_row.tiles().isEmpty() && m_row.cards().isEmpty()) {
        if (m_view.addButton())
            m_view.addButton()->hide();
        m_view.view()->hide();
        showUsherWidget();
        return;
    }
    removeUsherWidget();
    m_view.view()->show();
    // The empty branch hides the add button, so its state is worked out again now that the view is
    // back.
    updateAddState();
}

void ChannelSourceWidget::showUsherWidget()
{
    if (!m_pUsherWidget)
        createUsherWidget();
    // The second test is needed because createUsherWidget returns without making one when the view
    // has no row layout.
    if (m_pUsherWidget)
        m_pUsherWidget->setVisible(true);
}

void ChannelSourceWidget::createUsherWidget()
{
    if (!m_view.row())
        return;
    m_pUsherWidget = new SourceUsherWidget(this);
    // false asks for the full file filter instead of pictures alone.
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddLocalFile, this,
            [this]() { selectLocalFile(false); });
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddCloudFile, this, [this]() { selectCloudFile(0); });
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddScreenShare, this, &ChannelSourceWidget::openShareWindow);
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddAirPlay, this, &ChannelSourceWidget::openMirrorWindow);
    connect(m_pUsherWidget, &SourceUsherWidget::signalAddCamera, this, &ChannelSourceWidget::showCameraList);
    // Hidden until showUsherWidget decides; it then goes in at position 0, ahead of what the row
    // layout already holds.
    m_pUsherWidget->hide();
    m_view.row()->insertWidget(0, m_pUsherWidget, 0);
}

void ChannelSourceWidget::removeUsherWidget()
{
    // isVisibleTo(this) asks whether the usher would show if the strip did. Plain isVisible is
    // false while the strip sits on a hidden page, and the usher would then stay beside the tiles.
    if (!m_pUsherWidget || !m_pUsherWidget->isVisibleTo(this))
        return;
    m_pUsherWidget->hide();
    m_view.row()->removeWidget(m_pUsherWidget);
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
    m_addPopups.openCloudPicker(fileType);
}

void ChannelSourceWidget::showCameraList(QPoint gPos)
{
    m_addPopups.showCameraList(gPos);
}

// Opens the same window from two places, and sender() tells which: the tile or the fixed button
// decides where the window goes and which click is tracked. A call from elsewhere opens nothing.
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
        m_addPopups.showAddWindowAtTile(m_view.view(), m_pAddItem);
    } else if (sender() == m_view.addButton()) {
        slotTrackSourceOperation(m_strSceneId, m_strChannelId, QString(), QStringLiteral("Click Add Button"));
        m_addPopups.showAddWindowAtButton(m_view.addButton());
    }
}

void ChannelSourceWidget::slotHideAddContentWindow()
{
    if (m_pAddItem && !m_pAddItem->isAddEnabled())
        StripAddPopups::hideTip();
    m_addPopups.hideAddWindowOffPointer();
}

void ChannelSourceWidget::slotHoverOnAddItem()
{
    if (!m_view.view() || !m_view.scene()) {
        qInfo() << "there must be something wrong";
        return;
    }
    // The tip explains why adding is closed, so it is left out while there is room.
    if (m_pAddItem && !m_pAddItem->isAddEnabled())
        m_addPopups.showFullTileTip(m_view.view(), m_pAddItem);
}

void ChannelSourceWidget::slotShowSubMenus(int)
{
    m_addPopups.showCameraSubList();
}

void ChannelSourceWidget::slotHideSubMenus(int)
{
    m_addPopups.hideCameraSubList();
}

// Acts just while the usher is visible. With tiles on show, a pointer leaving the window changes
// nothing here.
void ChannelSourceWidget::slotMouseLeaveLCamWindow()
{
    if (m_pUsherWidget && m_pUsherWidget->isVisible())
        slotHideSubMenus(SingleOperationWidget::Camera);
}

void ChannelSourceWidget::slotAddFileSource(int operateType)
{
    // Open popups are closed before the chosen road opens its own window or dialog.
    closeAddPopups();
    m_popups.closeShareAndMirrorWindows();
    // The camera has no road here: its sub-list answers through signalSelectLocalCamera, which
    // ends in slotAddLocalCamera.
    AddSourceSwitch::Roads roads;
    roads.fromDrive = [this] { selectCloudFile(0); };
    roads.fromComputer = [this] { selectLocalFile(false); };
    roads.shareScreen = [this] { openShareWindow(); };
    roads.screenMirroring = [this] { openMirrorWindow(); };
    AddSourceSwitch::run(operateType, roads);
}

void ChannelSourceWidget::closeAddPopups()
{
    m_addPopups.close();
}

// index is written on success alone; on a miss it keeps the caller's value.
bool ChannelSourceWidget::findSourceItemIndex(const QString &sourceId, int &index) const
{
    const int found = m_row.indexOfTile(sourceId);
    if (found < 0)
        return false;
    index = found;
    return true;
}

void ChannelSourceWidget::ensureItemVisible(SourceItem *item)
{
    m_view.ensureVisible(item, kVisibleMargin);
}

QPoint ChannelSourceWidget::mapItemToGlobal(SourceItem *item, QPointF pos) const
{
    return m_view.mapToGlobal(item, pos);
}

// The answer goes back through the reference gPos, which works because the slot runs inside the
// tile's emit. It needs a direct connection, and gPos stays as it was if the sender is not a
// source tile.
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
    const FileDialogFolder::Kind kind =
        imagesOnly ? FileDialogFolder::Kind::Pictures : FileDialogFolder::Kind::Documents;
    // A chooser set in m_fileChooser takes the dialog's place and gets the same caption and
    // filter. Both return an empty path when nothing is picked.
    const QString path = m_fileChooser ? m_fileChooser(this, caption, filter)
                                       : QFileDialog::getOpenFileName(window(), caption,
                                                                      FileDialogFolder::start(kind), filter);
    FileDialogFolder::remember(path);
    LocalFilePick pick;
    // accept fills in kind, md5, name and suffix, so it must run and agree before those fields are
    // passed on. A cancelled dialog stops at the empty path and accept is not called.
    if (!path.isEmpty() && pick.accept(path, this, this))
        addLocalFile(pick.kind, path, pick.md5, pick.name, pick.suffix);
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

// Lets a caller handle a file the channel already holds: the source with that md5 is selected and
// true returned, so no second one need be added. On false nothing has changed.
bool ChannelSourceWidget::selectSourceByKey(const QString &key)
{
    QString existing;
    if (!EpisodeInfoManager::getInstance()->findSourceIdByMd5(m_strSceneId, m_strChannelId, key, existing))
        return false;
    slotSourceSelected(existing);
    return true;
}

// The store goes first, so a refusal leaves the strip untouched. The tile must exist before
// slotSourceSelected, which looks it up by id and would not find it otherwise.
bool ChannelSourceWidget::storeAndSelectSource(const SourceData &source)
{
    if (!EpisodeInfoManager::getInstance()->addSource(m_strSceneId, m_strChannelId, source))
        return false;
    addSourceItem(source);
    slotSourceSelected(source.sourceId);
    return true;
}

// Turns a finished transfer into a source and returns its id, or an empty string when none was
// made. The file's details come from the store's record of files in use. The call may come from a
// card's signal, in which case that card is removed, or from code, in which case card is null.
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
        // The record is marked as failed as well as the card, so the failure is still known when
        // the card is made again from the record.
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
    // The record ends before the tile is added and the card removed, so the file is no longer
    // listed as a transfer once it is a source. addSourceItem appends the tile at once, which is
    // why a size of 1 in the later test means the channel had none before.
    m_transfers.end(md5);
    addSourceItem(source);
    if (card) {
        QMutexLocker lock(&m_itemMutex);
        // The lock covers just this block, as announceSourcesChanged below takes the mutex itself.
        removeTransitionNode(card);
    }
    // A cloud-drive pick shows at once; another file only in a channel that had none.
    if (m_row.tiles().size() == 1 || SupportedFileType::isCloudDriveKind(info.fileType))
        slotSourceSelected(source.sourceId);
    announceSourcesChanged();
    return source.sourceId;
}

void ChannelSourceWidget::slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name,
                                                QString description, QString suffix, QString uniqueUrl)
{
    // Room is checked again at this point, since the channel may have filled up while the drive
    // window was open.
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
    // The device name identifies the camera, so an empty one is refused before the popups close;
    // text is passed along with it but not checked.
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
    // The count is of finished sources; transfer cards are not included.
    ContentAreaTracking::trackSourceOperation(m_iChannelType, sourceType, operationType, m_row.tiles().size());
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
    // The windows close before the mirror starts, so the strip's own dialogs are out of the way by
    // then.
    m_popups.closeShareAndMirrorWindows();
    m_liveSources.startMirror(type);
}

void ChannelSourceWidget::slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId)
{
    if (isOwnChannel(strSceneId, strChannelId))
        m_liveSources.replaceAirPlayMirror();
}

// The ids are ignored on purpose of reach: a connection made in one channel closes the mirror and
// share windows of the other strips too.
void ChannelSourceWidget::slot_anotherAppleMirrorConnected(QString, QString)
{
    m_popups.closeShareAndMirrorWindows();
}

// ---- the selected tile ----

void ChannelSourceWidget::slotPauseOrPlay(QString sceneId, QString channelId, QString sourceId, bool bPlay)
{
    if (isOwnChannel(sceneId, channelId))
        m_selection.setPlaying(sourceId, bPlay);
}

void ChannelSourceWidget::slotShowCameraSettingWindowByClickItem(QString channelId, QString sourceId)
{
    // The signal brings no scene id, so the channel id alone decides.
    if (channelId != m_strChannelId)
        return;
    // The settings window belongs to the selected tile, and this test also makes sure there is a
    // tile before current() is used.
    if (!m_selection.isCurrent(sourceId)) {
        qInfo() << "there must be something wrong";
        return;
    }
    ensureItemVisible(m_selection.current());
    m_selection.current()->showCameraSettingsWindow();
}

// ---- selection ----

void ChannelSourceWidget::setSourceSelected(const QString &sourceId)
{
    // An id without a tile leaves the present selection as it is.
    const int index = m_row.indexOfTile(sourceId);
    if (index < 0)
        return;
    qInfo().noquote() << "select index is : " << index << ", source id is : " << sourceId;
    if (m_selection.select(index))
        ensureItemVisible(m_selection.current());
}

// The target is announced even if the id was not found or was selected already, so listeners hear
// of the current state after each request.
void ChannelSourceWidget::slotSourceSelected(QString sourceId)
{
    setSourceSelected(sourceId);
    notifyTargetSource();
}

void ChannelSourceWidget::notifyTargetSource()
{
    m_selection.announceTarget();
}

void ChannelSourceWidget::deleteSelectedSource()
{
    if (m_selection.current())
        slotDeleteSource(m_selection.current()->sourceId());
}

// ---- removing ----

void ChannelSourceWidget::slotDeleteSource(QString sourceId)
{
    // Held to the end of the method, including the selection of the next tile, so that notices
    // raised on the way do not make syncWithStore rebuild a row that is being changed.
    QMutexLocker lock(&m_itemMutex);
    qDebug().noquote() << QStringLiteral("delete source id is %1").arg(sourceId);
    int index = -1;
    if (!findSourceItemIndex(sourceId, index)) {
        qInfo() << "there must be something wrong";
        return;
    }
    SourceItem *item = m_row.tiles().at(index);
    // The store deletes first; if it refuses, tile and selection stay as they were.
    if (!EpisodeInfoManager::getInstance()->deleteSource(m_strSceneId, m_strChannelId, sourceId)) {
        qInfo() << "delete source failed";
        return;
    }
    QString nextId;
    // This has to happen while the tile is still in the row: its type is read for the mirror, and
    // release works out the next selection from its index.
    if (item == m_selection.current()) {
        mirrorDataManager::getInstance()->releaseSelectedMirror(item->sourceType());
        nextId = m_selection.release(index);
    }
    // Without this, slotEndEditItemName would later use a tile that has left the row.
    if (item == m_pEditedItem)
        m_pEditedItem = nullptr;
    m_row.removeTileAt(index);
    qDebug().noquote() << QStringLiteral("source width is %1, content width is %2")
                              .arg(m_row.tilesWidth())
                              .arg(m_row.contentWidth());
    updateAddState();
    updateEmptyState();
    // nextId is empty when the deleted tile was not the selected one or when nothing is left to
    // select. With A, B, C shown and B selected, deleting A takes the else branch and announces B
    // again; deleting B selects the tile whose id release returned.
    if (!nextId.isEmpty())
        slotSourceSelected(nextId);
    else
        notifyTargetSource();
}

// ---- renaming and reordering ----

void ChannelSourceWidget::slotBeginEditingItemName(QRectF textRect, QString name)
{
    auto *item = qobject_cast<SourceItem *>(sender());
    if (!item || !m_view.scene() || !m_view.view())
        return;
    // Scrolling comes before the mapping below, because the name's place on screen depends on the
    // scroll position.
    ensureItemVisible(item);
    m_pEditedItem = item;
    // The editor is placed in the view's coordinates, so the name's corner goes from the tile to
    // the screen and from there into the view.
    const QPoint at = m_view.view()->mapFromGlobal(mapItemToGlobal(item, textRect.topLeft()));
    // The casts cut off fractions: a text 120.7 wide gives an editor 120 pixels wide.
    const QRect geometry(at, QSize(static_cast<int>(textRect.width()), static_cast<int>(textRect.height())));
    if (QLineEdit *editor = m_nameEditor.open(m_view.view(), geometry, name, item->sourceType() == 1, this))
        connect(editor, &QLineEdit::editingFinished, this, &ChannelSourceWidget::slotEndEditItemName);
}

// Several ways lead here for one rename: Return, loss of focus seen by the filter, and a rebuild
// in syncWithStore. The first to arrive does the work, and later ones stop at the guard.
void ChannelSourceWidget::slotEndEditItemName()
{
    if (!m_nameEditor.editor() || !m_pEditedItem)
        return;
    SourceItem *item = m_pEditedItem;
    // Cleared before the editor closes, since closing can take its focus and raise editingFinished
    // again; that second call then returns at once.
    m_pEditedItem = nullptr;
    const QString text = m_nameEditor.close();
    // An empty text keeps the old name, and others are told just when the tile reports that the
    // new name was applied.
    if (!text.isEmpty() && item->applyEditedName(text))
        announceSourcesChanged();
}

void ChannelSourceWidget::slotAdjustSourceOrder(int oldIndex, int newIndex)
{
    const int count = m_row.tiles().size();
    // Both positions must name existing tiles: with three tiles 0 to 2 pass, while -1 and 3 are
    // refused. The position after the last tile is not accepted as a target.
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) {
        qInfo() << "index invalid";
        return;
    }
    m_row.moveTile(oldIndex, newIndex);
    announceSourcesChanged();
}

// ---- automatic scrolling ----

void ChannelSourceWidget::slotAutoScroll()
{
    // Uses the pointer's place on screen, so scrolling goes on at each tick while the pointer
    // rests near an edge. slotDragMoving does the same from a scene position.
    m_view.scrollNearEdgesAt(QCursor::pos(), kAutoScrollZone);
}

void ChannelSourceWidget::slotDragMoving(QPointF pos)
{
    m_view.scrollNearEdgesAtScene(pos, kAutoScrollZone);
}

// ---- events ----

bool ChannelSourceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view.view()) {
        m_view.filterViewEvent(event);
        return false;
    }
    if (watched == m_view.addButton())
        return filterAddButton(event);
    if (m_nameEditor.editor() && watched == m_nameEditor.editor()) {
        const SourceNameEditor::EventOutcome outcome = m_nameEditor.filterEvent(event);
        // Losing focus ends the rename, yet the event still goes on to the editor, since just
        // Consumed returns true.
        if (outcome == SourceNameEditor::FocusLeft)
            slotEndEditItemName();
        return outcome == SourceNameEditor::Consumed;
    }
    if (event->type() == QEvent::MouseButtonPress)
        closePopupsOnPress(static_cast<QMouseEvent *>(event)->globalPos());
    return false;
}

bool ChannelSourceWidget::filterAddButton(QEvent *event)
{
    // A disabled button still gets Enter and Leave, which are used to show and hide the tip about
    // the limit. Both are swallowed here, so the branch for an enabled button below does not see
    // them.
    if (!m_view.addButton()->isEnabled()) {
        if (event->type() == QEvent::Enter) {
            m_addPopups.showLimitTip(m_view.addButton());
            return true;
        }
        if (event->type() == QEvent::Leave) {
            StripAddPopups::hideTip();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Leave)
        slotHideAddContentWindow();
    return false;
}

void ChannelSourceWidget::closePopupsOnPress(const QPoint &globalPos)
{
    if (QLineEdit *editor = m_nameEditor.editor(); editor && m_pEditedItem) {
        // Both sides are in screen coordinates. A press outside the editor takes its focus, which
        // ends the rename through the filter; a press inside leaves it open. Either way the popups
        // are not considered while a rename is under way.
        if (!QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(globalPos))
            editor->clearFocus();
        return;
    }
    m_addPopups.closeOnPress(globalPos, m_pUsherWidget && m_pUsherWidget->isVisible());
}

void ChannelSourceWidget::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass shows its style sheet background and border just when its paintEvent
    // draws PE_Widget itself; without this the sheet set in initUI would have no effect on the
    // strip.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
