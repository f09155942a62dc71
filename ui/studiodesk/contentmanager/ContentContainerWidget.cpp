/*
 * Runs one content area: a header, a strip of source tiles, cards for file transfers in progress
 * and the add tile at the end. Requests come from these widgets, the pop-ups and application-wide
 * signals. A new source is written to the store first, then gets its tile, is selected where that
 * applies, and is announced. Changes made elsewhere arrive as signals and are copied from the
 * store by followStore. Tiles are built late, on first unfolding or shortly after start when
 * transfers are pending, so m_bSourcesLoaded decides whether the strip or the store answers a
 * request.
 */
#include "ContentContainerWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/strip/AddSourceSwitch.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/contentmanager/AddContentSubMenus.h"
#include "studiodesk/contentmanager/AddContentWindowPlacement.h"
#include "studiodesk/contentmanager/AddSourceUsherWidget.h"
#include "studiodesk/contentmanager/ContentAreaOperations.h"
#include "studiodesk/contentmanager/ContentAreaTracking.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/ContentSourceDrag.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/contentmanager/LocalFilePick.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/contentmanager/ScenarioSourceSteps.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Pending transfers resume this long after the area is built.
const int kRestoreDelayMs = 10;
// The scroll request waits for the strip's layout.
const int kScrollDelayMs = 50;
// A tile is counted at least this tall when the view is scrolled to it.
const int kMinTileHeight = 125;

} // namespace

ContentContainerWidget::ContentContainerWidget(const QString &sceneId, const QString &channelId,
                                               EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_pStore(store)
    , m_selection(m_tiles.tiles())
    , m_cards(sceneId, channelId)
    , m_transfers(store, sceneId, channelId)
    , m_liveSources(sceneId, channelId, store, *this)
    , m_fileSources(store, *this)
    , m_popups(sceneId, channelId, this, *this)
    , m_operations(store, sceneId, channelId)
    , m_pickers(sceneId, channelId)
{
    // The widgets are built before connectHub, so a hub signal finds the header and strip in
    // place.
    initUI();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSaveAllSourceStatus, this, [this] {
        // Just the selected tile is asked to save; without a selection there is nothing to do.
        if (m_selection.current())
            m_selection.current()->saveSourceStatus();
    });
    connect(hub, &BridgeConnector::signalTrackSourceOperation, this,
            &ContentContainerWidget::slotTrackSourceOperation);
    connectHub();
}

ContentContainerWidget::~ContentContainerWidget() = default;

// The senders are shared by the areas, so most handlers compare ids before acting. Using this
// widget as receiver ends the connections when it is destroyed.
void ContentContainerWidget::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalAppMousePressed, this, &ContentContainerWidget::slotAppMousePressed);
    connect(hub, &BridgeConnector::signalChannelRenameOver2, this, &ContentContainerWidget::slotChannelRenameOver);
    // The area's settings panel asks before it deletes the area.
    connect(hub, &BridgeConnector::signalChannelSourceTransfering, this, [this](QString channelId, bool &busy) {
        // The answer is raised to true and not reset to false, because other areas receive the
        // same query and could otherwise erase one another's answer.
        if (channelId == m_strChannelId && pendingTransferCount() > 0)
            busy = true;
    });
    connect(hub, &BridgeConnector::signalAddCloudFileToNewlyChannel, this,
            &ContentContainerWidget::slotCloudFileSelected);
    connect(CloudDiskSington::getInstance(), &CloudDiskSington::signalCloudFileSelected, this,
            &ContentContainerWidget::slotCloudFileSelected);
    connect(hub, &BridgeConnector::signalAddLocalFileToNewlyChannel, this,
            &ContentContainerWidget::slot_addLocalFileForNewlyChannel);
    connect(hub, &BridgeConnector::signalMediaLibSelectedFile, this, &ContentContainerWidget::slotMediaLibFileSelected);
    connect(hub, &BridgeConnector::signalConfirmedRepaceAppleMirror, this,
            &ContentContainerWidget::slot_confirmedReplaceAppleMirror);
    connect(hub, &BridgeConnector::signalCloseWidgetWhenOtherAppleMirrorConnected, this,
            &ContentContainerWidget::slot_anotherAppleMirrorConnected);
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalSelectLocalCamera, this,
            &ContentContainerWidget::slotAddLocalCamera);
    // The area emits some of these signals itself and so hears its own changes. followStore then
    // finds tiles and selection already matching and leaves them alone.
    const auto follow = [this](const QString &sceneId, const QString &channelId) {
        if (isOwnArea(sceneId, channelId))
            followStore();
    };
    connect(hub, &BridgeConnector::signalSourceChanged, this, follow);
    connect(hub, &BridgeConnector::signalClearChannelSource, this, follow);
    connect(hub, &BridgeConnector::signalChannelSourcesChanged, this, follow);
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    connect(webCams, &WebCamSourceManager::signalNewIPCamera, this, &ContentContainerWidget::slotNewIPCamera);
    connect(webCams, &WebCamSourceManager::signalSelectWebCam, this, &ContentContainerWidget::slotSelectWebCamera);
}

// This signal comes straight back to followStore, so call it after both the store and the strip
// hold the new state; otherwise the strip may be rebuilt in the middle of a change.
void ContentContainerWidget::announceSourcesChanged()
{
    emit BridgeConnector::getInstance()->signalChannelSourcesChanged(m_strSceneId, m_strChannelId);
}

bool ContentContainerWidget::loadChannel(ChannelData &channel) const
{
    if (m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel))
        return true;
    qInfo() << "get channel data failed";
    return false;
}

void ContentContainerWidget::initUI()
{
    setObjectName(QStringLiteral("ContentContainerWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{background:transparent;}").arg(objectName()));
    ChannelData channel;
    // If the scenario does not know the area, the header, strip and layout stay null. That is why
    // later methods test these pointers before use.
    if (!loadChannel(channel))
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pTagWidget = new ContentTagWidget(channel.type, channel.name, m_pStore, this);
    connect(m_pTagWidget, &ContentTagWidget::signalExpandSources, this, &ContentContainerWidget::slotExpandSources);
    connect(m_pTagWidget, &ContentTagWidget::signalChannelVisibilityChanged, this,
            &ContentContainerWidget::onChannelVisibilityChanged);
    // The header reads the answers from its reference arguments as soon as its emit returns, so
    // the connection must run directly; a queued call would come too late.
    connect(m_pTagWidget, &ContentTagWidget::signalGetChannelInfos, this,
            [this](QString &sceneId, QString &channelId) {
                sceneId = m_strSceneId;
                channelId = m_strChannelId;
            },
            Qt::DirectConnection);
    connect(m_pTagWidget, &ContentTagWidget::signalGetHoverStatus, this, [this](bool &hovered) { hovered = m_bHovered; },
            Qt::DirectConnection);
    connect(m_pTagWidget, &ContentTagWidget::signalAddButtonClicked, this,
            &ContentContainerWidget::slotShowAddContentWindow);
    connect(m_pTagWidget, &ContentTagWidget::signalMoreButtonClicked, this,
            &ContentContainerWidget::slotShowMoreOperations);
    layout->addWidget(m_pTagWidget);

    m_pSourceWidget = new QWidget(this);
    initSourceContainer(channel);
    // The strip starts folded. slotExpandSources shows it and builds the tiles the first time.
    m_pSourceWidget->hide();
    layout->addWidget(m_pSourceWidget);
}

// Builds the empty strip with its add tile but no source tiles. Sources are created later by
// buildSources, which keeps opening a scenario with many areas cheap.
void ContentContainerWidget::initSourceContainer(const ChannelData &channel)
{
    auto *layout = new QVBoxLayout(m_pSourceWidget);
    layout->setContentsMargins(12, 1, 6, 1);
    layout->setSpacing(1);
    m_tiles.setLayout(layout);
    m_pSourceDrag = std::make_unique<ContentSourceDrag>(m_pSourceWidget, m_tiles.tiles());
    // Tiles and cards are inserted before it, so it always ends the strip.
    m_pAddSourceTile = new AddSourceUsherWidget(m_pSourceWidget);
    m_pAddSourceTile->setObjectName(QStringLiteral("addSourceTile"));
    connect(m_pAddSourceTile, &AddSourceUsherWidget::signalClickedAddSource, this,
            &ContentContainerWidget::slotShowAddContentWindow);
    layout->addWidget(m_pAddSourceTile, 0, Qt::AlignHCenter);
    // No tile exists yet, so the stored source count is used. updateAddSourceState later counts
    // tiles and pending transfers instead.
    setAddEnabled(channel.sources.size() < kMaxSources);
    m_pTagWidget->setChannelVisible(channel.visible);
    m_bSourcesLoaded = false;
    // Unfinished transfers need their cards even if the user does not unfold the area, so the
    // strip is then built while still hidden. The delay lets construction finish first.
    if (!channel.transitions.isEmpty())
        QTimer::singleShot(kRestoreDelayMs, this, &ContentContainerWidget::initSourceData);
}

// The header button and the end tile must agree, since both lead to the same add window.
void ContentContainerWidget::setAddEnabled(bool canAdd)
{
    if (m_pTagWidget)
        m_pTagWidget->setAddEnabled(canAdd);
    if (m_pAddSourceTile)
        m_pAddSourceTile->setAddEnabled(canAdd);
}

// Reached from the start timer, the first unfolding and the add window, possibly more than once;
// the flag makes later calls do nothing.
void ContentContainerWidget::initSourceData()
{
    if (m_bSourcesLoaded)
        return;
    // Tiles already present mean the strip was filled another way. Building again would double
    // them, so it is just marked as loaded.
    if (!m_tiles.isEmpty()) {
        m_bSourcesLoaded = true;
        return;
    }
    ChannelData channel;
    if (!loadChannel(channel))
        return;
    buildSources(channel);
}

// Tiles in the scenario's order, the current one selected, then the cards of
// the pending transfers from the last record to the first.
void ContentContainerWidget::buildSources(const ChannelData &channel)
{
    // Set before the first insertion, because selecting a source below sends signals, and a
    // handler that unfolds the area must not start a second build.
    m_bSourcesLoaded = true;
    for (int i = 0; i < channel.sources.size(); ++i)
        insertSourceToContainer(i, channel.sources.at(i));
    if (!channel.sourceSel.isEmpty()) {
        // Page -1 means no particular page is requested. A stored id without a tile is ignored,
        // and then no thumbnail is requested either.
        setSourceSelected(channel.sourceSel, -1);
        if (m_selection.current())
            emit BridgeConnector::getInstance()->signalRequestSourceThumb(m_strChannelId, channel.sourceSel);
    }
    const QList<TransitionData> pending = m_transfers.records();
    for (int i = pending.size() - 1; i >= 0; --i)
        restoreTransitionNode(pending.at(i));
}

void ContentContainerWidget::restoreTransitionNode(const TransitionData &record)
{
    m_transfers.restoreOne(*this, record);
}

// Folding hides the tiles but keeps them, so unfolding again needs no rebuild. Methods that add a
// source call this first, so that the tiles for older sources exist before the new one is stored.
void ContentContainerWidget::slotExpandSources(bool bExpand)
{
    if (m_pTagWidget)
        m_pTagWidget->setExpandChecked(bExpand);
    if (m_pSourceWidget)
        m_pSourceWidget->setVisible(bExpand);
    if (m_bSourcesLoaded || !bExpand) {
        // A strip that is already built just scrolls to its selection; on the first build the
        // selection itself triggers the scroll.
        if (bExpand)
            scrollToCurrentSource();
        return;
    }
    initSourceData();
}

// Adds a tile for a source that is already in the store; neither the store nor the add limit is
// touched here. The index counts tiles, so it must match the source's place in the scenario.
void ContentContainerWidget::insertSourceToContainer(int index, const SourceData &source)
{
    if (!m_tiles.layout()) {
        qInfo() << "there must be something wrong";
        return;
    }
    auto *item = new ContentItemWidget(m_strSceneId, m_strChannelId, source, m_pStore, this);
    connect(item, &ContentItemWidget::signalSourceSelected, this, &ContentContainerWidget::slotSourceSelected);
    connect(item, &ContentItemWidget::signalSelectedSourceByPage, this,
            &ContentContainerWidget::slotSourceSelectedByPage);
    connect(item, &ContentItemWidget::signalDeleteSource, this, &ContentContainerWidget::slotDeleteSource);
    connect(item, &ContentItemWidget::signalWheelOccured, this, &ContentContainerWidget::slotWheelOccured);
    m_tiles.insert(index, item);
}

// Expects the source to be stored already and appends its tile. The tracking calls come after the
// insertion, so the reported source count includes the new source.
void ContentContainerWidget::addSourceToContainer(const SourceData &source)
{
    insertSourceToContainer(m_tiles.count(), source);
    updateAddSourceState();
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, ContentItemWidget::usageTypeName(source),
                             QStringLiteral("Add Content"));
    ContentAreaTracking::trackScreenType(source.type);
}

// Transfers count as well as tiles, because each may still become a source. With a limit of 100,
// 97 tiles and 2 pending transfers leave adding possible; one more pending transfer disables it.
void ContentContainerWidget::updateAddSourceState()
{
    setAddEnabled(m_tiles.count() + pendingTransferCount() < kMaxSources);
}

// Cards are placed using the tile count, which keeps them behind the tiles. Their two signals lead
// to slots that find the card through sender().
TransitionNodeWidget *ContentContainerWidget::createTransitionNode(const TransitionData &record)
{
    TransitionNodeWidget *node = m_cards.add(record, m_tiles.layout(), m_tiles.count());
    connect(node, &TransitionNodeWidget::signalAddFileSource, this, &ContentContainerWidget::slotAddFileSourceByMd5);
    connect(node, &TransitionNodeWidget::signalRemoveTransitionNode, this,
            &ContentContainerWidget::slotDeleteTransitionNode);
    return node;
}

void ContentContainerWidget::insertTransitionNode(int fileType, QString filePath, QString md5, QString name,
                                                  QString suffix)
{
    // Unfolding comes before the transfer is started, so a first build restores cards just for
    // transfers that were pending earlier, and the new one gets its card once, below.
    slotExpandSources(true);
    const TransitionData record = m_transfers.start(fileType, filePath, md5, name, suffix);
    // Without a strip the transfer is still recorded, but no card is shown and no processing
    // starts here.
    if (!m_tiles.layout())
        return;
    showTransferCard(record);
    announceSourcesChanged();
}

void ContentContainerWidget::showTransferCard(const TransitionData &record)
{
    TransitionNodeWidget *node = createTransitionNode(record);
    // A failed card no longer counts towards the limit.
    if (record.failed)
        node->slotSynStateUI(TransitionState::Failed);
    // The failed state is applied before this count. A failed card is shown but not handed to the
    // transfer manager, so restoring it does not start the work again.
    updateAddSourceState();
    if (!record.failed)
        FileSourceTransferManager::getInstance()->startProcessor(node->transferInfo(), node);
}

void ContentContainerWidget::dropTransferCard(const QString &md5)
{
    for (TransitionNodeWidget *card : m_cards.cards()) {
        if (card->md5() == md5)
            removeTransitionNode(card);
    }
}

QStringList ContentContainerWidget::transferCardKeys() const
{
    QStringList keys;
    for (const TransitionNodeWidget *card : m_cards.cards())
        keys << card->md5();
    return keys;
}

void ContentContainerWidget::slotDeleteTransitionNode()
{
    auto *node = qobject_cast<TransitionNodeWidget *>(sender());
    // The key is read and the record ended while the card still exists; after the removal the card
    // must not be used.
    if (node)
        m_transfers.end(node->md5());
    removeTransitionNode(node);
    announceSourcesChanged();
}

// Accepts null, so callers can pass the result of a cast directly. It removes the card alone;
// ending the transfer's record is left to the caller, and the freed place is counted at once.
void ContentContainerWidget::removeTransitionNode(TransitionNodeWidget *node)
{
    if (!node || !m_tiles.layout())
        return;
    m_cards.remove(node, m_tiles.layout());
    updateAddSourceState();
}

// A file that is ready and recorded as in use becomes a source of this area.
QString ContentContainerWidget::slotAddFileSourceByMd5(QString md5)
{
    UsingFileInfo info;
    // Without a file record there is nothing to build a source from, so the card and the transfer
    // are left as they are and an empty id is returned.
    if (!m_pStore->usingFiles()->getUsingFileInfo(md5, info)) {
        qInfo() << "threr must be something wrong";
        return QString();
    }
    // Null when this is called directly rather than by a card's signal; the steps that concern a
    // card are then skipped.
    auto *card = qobject_cast<TransitionNodeWidget *>(sender());
    // The strip of the channel made the source already.
    if (card && !m_transfers.isRecorded(md5)) {
        removeTransitionNode(card);
        return QString();
    }
    // The kind is checked before anything is stored. A file that cannot become a source keeps its
    // card, marked as failed, so the user sees what happened to it.
    if (!PendingFileResults::hasSourceKind(info.fileType, info.pageCount)) {
        qInfo() << "the finished file has no source kind, file type :" << info.fileType;
        failTransfer(md5, card);
        return QString();
    }
    SourceData source;
    PendingFileResults::buildSource(*m_pStore->usingFiles(), md5, source);
    // The unfolding must precede addSource: a first build reads the store, and would otherwise
    // create a tile for the new source before addSourceToContainer adds another.
    slotExpandSources(true);
    // On failure the transfer record and the card both stay, since the record is ended only after
    // the source is stored.
    if (!m_pStore->addSource(m_strSceneId, m_strChannelId, source)) {
        qInfo() << "add new source failed";
        return QString();
    }
    m_transfers.end(md5);
    addSourceToContainer(source);
    if (card)
        removeTransitionNode(card);
    // A cloud-drive pick shows at once; another file only in a channel that had none.
    if (m_tiles.count() == 1 || SupportedFileType::isCloudDriveKind(info.fileType))
        slotSourceSelected(source.sourceId);
    // Announced last, when the source, its tile and the ended transfer agree.
    announceSourcesChanged();
    return source.sourceId;
}

// The record is marked before the recount, so the failed transfer gives its place back and adding
// may become possible again.
void ContentContainerWidget::failTransfer(const QString &md5, TransitionNodeWidget *node)
{
    m_transfers.fail(md5);
    if (node)
        node->slotSynStateUI(TransitionState::Failed);
    updateAddSourceState();
}

int ContentContainerWidget::indexOfSource(const QString &sourceId) const
{
    return m_tiles.indexOf(sourceId);
}

// Selects a tile, saves the choice and tells the rest of the program. An id without a tile is
// ignored, so the strip must be built first. pageNo is passed on unchanged.
void ContentContainerWidget::setSourceSelected(const QString &sourceId, int pageNo)
{
    const int index = indexOfSource(sourceId);
    if (index < 0)
        return;
    qInfo() << "select index is : " << index << ", source id is : " << sourceId;
    ContentItemWidget *item = m_tiles.at(index);
    // Selecting the current source again just scrolls to it. Sending the change again would make
    // listeners switch to a source that is already showing.
    if (item == m_selection.current()) {
        scrollToCurrentSource();
        return;
    }
    // The direction comes from the selection's step from the old tile to the new one, so it has to
    // be taken during the switch, before the old tile is forgotten.
    const int direction = m_selection.select(item);
    scrollToCurrentSource();
    notifySourceChanged(sourceId, direction, pageNo);
    qInfo() << "select source, direction is : " << direction;
}

// Brings the strip in line with the store after a change made elsewhere. It works on the selection
// directly instead of through setSourceSelected, which would write to the store and emit the very
// signal being handled.
void ContentContainerWidget::followStore()
{
    ChannelData channel;
    // A strip not built yet needs no update, because buildSources will read the current store
    // anyway.
    if (!m_bSourcesLoaded || !m_tiles.layout() || !m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    if (!m_tiles.shows(channel.sources)) {
        // The selection points at one of the tiles about to be removed, so it is cleared before
        // them.
        m_selection.clear();
        m_tiles.clear();
        for (int i = 0; i < channel.sources.size(); ++i)
            insertSourceToContainer(i, channel.sources.at(i));
        updateAddSourceState();
    }
    m_transfers.follow(*this);
    const int index = indexOfSource(channel.sourceSel);
    ContentItemWidget *current = index < 0 ? nullptr : m_tiles.at(index);
    // Also true when both are null, so past this point a missing new tile means that there is a
    // selected tile to deselect.
    if (current == m_selection.current())
        return;
    if (!current) {
        m_selection.current()->setSelectedState(false);
        m_selection.clear();
        return;
    }
    m_selection.select(current);
    scrollToCurrentSource();
}

void ContentContainerWidget::notifySourceChanged(const QString &sourceId, int direction, int pageNo)
{
    // The store is written before the signal because listeners, this area's followStore among
    // them, read the selection from it. In the other order followStore would see the old id and
    // switch the strip back.
    m_pStore->setChannelSourceSel(m_strSceneId, m_strChannelId, sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(m_strSceneId, m_strChannelId, sourceId, direction,
                                                             pageNo);
}

void ContentContainerWidget::scrollToCurrentSource()
{
    // The selection is looked up when the timer fires, not when it starts. A tile deleted in
    // between is therefore not used, and several quick selections end at the last one.
    QTimer::singleShot(kScrollDelayMs, this, [this] {
        if (m_selection.current())
            emit signalScrollToShowSource(m_selection.currentRect(kMinTileHeight));
    });
}

// A built strip steps through its tiles, and one that was not built steps through the stored data,
// so switching sources works in a folded area. A built strip without a selection does nothing.
void ContentContainerWidget::selectNextSource()
{
    if (m_selection.current()) {
        // There is no neighbour at the end of the strip, and the selection then stays where it is.
        if (ContentItemWidget *next = m_selection.neighbour(1))
            setSourceSelected(next->sourceId(), -1);
        return;
    }
    if (!m_bSourcesLoaded)
        selectNextSourceByData();
}

void ContentContainerWidget::selectPreviousSource()
{
    if (m_selection.current()) {
        if (ContentItemWidget *previous = m_selection.neighbour(-1))
            setSourceSelected(previous->sourceId(), -1);
        return;
    }
    if (!m_bSourcesLoaded)
        selectPreviousSourceByData();
}

// Creates no tiles: it saves and announces the new selection, and the strip picks it up when it is
// built. Direction 0 stands for forward here, and selectPreviousSourceByData passes 1 for
// backward.
void ContentContainerWidget::selectNextSourceByData()
{
    ChannelData channel;
    if (!loadChannel(channel))
        return;
    const QString next = ScenarioSourceSteps::nextOf(channel);
    if (!next.isEmpty())
        notifySourceChanged(next, 0, -1);
}

void ContentContainerWidget::selectPreviousSourceByData()
{
    ChannelData channel;
    if (!loadChannel(channel))
        return;
    const QString previous = ScenarioSourceSteps::previousOf(channel);
    if (!previous.isEmpty())
        notifySourceChanged(previous, 1, -1);
}

// Removes a source in a fixed order: drop the selection, delete from the store, choose a
// successor, remove the tile, select the successor. The index found at the start has to stay valid
// through these steps.
void ContentContainerWidget::slotDeleteSource(QString sourceId)
{
    const int index = indexOfSource(sourceId);
    if (index < 0) {
        qInfo() << "there must be something wrong";
        return;
    }
    auto *item = qobject_cast<ContentItemWidget *>(sender());
    // A direct call has no tile as sender, so the tile is taken from the index instead.
    if (!item)
        item = m_tiles.at(index);
    const bool wasCurrent = item == m_selection.current();
    if (wasCurrent) {
        // The selection is cleared here and in the store before the signal, which comes back to
        // followStore. As the source is still stored then, tiles and store match, and the strip is
        // not rebuilt under this method.
        m_selection.clear();
        m_pStore->clearChannelSourceSel(m_strSceneId, m_strChannelId);
        emit BridgeConnector::getInstance()->signalClearChannelSource(m_strSceneId, m_strChannelId);
    }
    // A failure is logged and the tile is removed all the same.
    if (!m_pStore->deleteSource(m_strSceneId, m_strChannelId, sourceId))
        qInfo() << "delete source failed";
    // The successor is chosen while the index still refers to the old tile order. Deleting a
    // source that was not selected leaves the selection alone.
    const QString neighbour = wasCurrent ? m_selection.survivorOf(index) : QString();
    qInfo() << "TTTTTTT===will delete content item widget";
    m_tiles.removeAt(index);
    if (!neighbour.isEmpty())
        slotSourceSelected(neighbour);
    updateAddSourceState();
}

void ContentContainerWidget::slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType,
                                                      QString operationType, QString sourceFrom)
{
    // The hub sends this signal to the areas alike, so each must drop events for others or one
    // action would be recorded several times.
    if (sceneId != m_strSceneId || channelId != m_strChannelId)
        return;
    // An area without a header has no channel type to ask for and reports as a content area.
    const int channelType = m_pTagWidget ? m_pTagWidget->channelType() : int(ChannelType::Content);
    ContentAreaTracking::trackSourceOperation(channelType, sourceType, operationType, m_tiles.count(),
                                              sourceFrom);
}

// Hidden or shown from the header: announced first, then stored.
void ContentContainerWidget::onChannelVisibilityChanged(bool visible)
{
    m_operations.setVisible(visible);
}

void ContentContainerWidget::slotWheelOccured()
{
    // The pop-ups are placed at screen positions beside this area, so they would stay behind when
    // the wheel scrolls it away. signalHideMore closes the operations menu as well.
    closePopups();
    emit signalHideMore();
}

void ContentContainerWidget::setContainerSelected(bool selected)
{
    m_bSelected = selected;
    if (m_pTagWidget)
        m_pTagWidget->setSelected(selected);
    update();
}

void ContentContainerWidget::setHovered(bool hovered)
{
    m_bHovered = hovered;
    if (m_pTagWidget)
        m_pTagWidget->setOperationButtonsVisible(hovered);
    update();
    // The highlight is sent on leaving too, with false, so that listeners can take it back.
    emit BridgeConnector::getInstance()->signalHighlightChannel(m_strChannelId, hovered);
}

// ---- Source drags

void ContentContainerWidget::mousePressEvent(QMouseEvent *event)
{
    // A press the drag helper takes is accepted and ends here. It receives the header too, so that
    // it can tell a press there from one on a tile.
    if (event->button() == Qt::LeftButton && m_pSourceDrag && m_pSourceDrag->press(event->globalPos(), m_pTagWidget)) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ContentContainerWidget::mouseMoveEvent(QMouseEvent *event)
{
    QPoint movePos;
    // Without a drag helper, in an area that could not be loaded, the move counts as not pressed
    // and goes to the base class.
    const ContentSourceDrag::Move move =
        m_pSourceDrag ? m_pSourceDrag->move(event->globalPos(), movePos) : ContentSourceDrag::Move::NotPressed;
    // Reported once per drag, when the movement first counts as one. The begin signal precedes the
    // picture, so listeners are prepared before it appears.
    if (move == ContentSourceDrag::Move::Started) {
        emit signalBeginDrag(1, movePos);
        m_pSourceDrag->showPicture(movePos);
    }
    if (move == ContentSourceDrag::Move::Started || move == ContentSourceDrag::Move::Dragged) {
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

// A release ends a drag wherever the pointer is.
void ContentContainerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const ContentSourceDrag::Release release =
        m_pSourceDrag ? m_pSourceDrag->release(event->globalPos()) : ContentSourceDrag::Release::Plain;
    if (release != ContentSourceDrag::Release::Drop) {
        // A click selects the area unless it is selected already. Both a click and a plain release
        // still reach the base class.
        if (release == ContentSourceDrag::Release::Click && !m_bSelected)
            emit signalContainerSelected(m_strChannelId);
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit signalEndDrag();
    finishSourceDrag();
    event->accept();
}

// The usage event goes also when the order stays.
void ContentContainerWidget::finishSourceDrag()
{
    // Item, position and kind are read before drop(), which ends the drag. The item may be null,
    // and the tracking is then left out.
    ContentItemWidget *item = m_pSourceDrag->dragItem();
    const int from = m_tiles.indexOf(item);
    const QString kind =
        item ? BridgeConnector::getInstance()->getSourceTypeName(item->sourceData().fileType) : QString();
    const int to = m_pSourceDrag->drop();
    if (from >= 0 && to >= 0 && to != from)
        adjustSourceOrder(from, to);
    if (item)
        slotTrackSourceOperation(m_strSceneId, m_strChannelId, kind, QStringLiteral("Adjust Source Order"));
}

// Moves a tile to the gap numbered to, counted before the move. Returns false when nothing was
// changed.
bool ContentContainerWidget::adjustSourceOrder(int from, int to)
{
    if (!m_tiles.layout() || from < 0 || from >= m_tiles.count())
        return false;
    // Taking the tile out shifts later gaps down by one. With 5 tiles, moving 1 to gap 4 gives
    // place 3, moving 3 to gap 1 gives place 1, and the last gap, 5, gives place 4.
    const int place = qBound(0, from < to ? to - 1 : to, m_tiles.count() - 1);
    // The tiles take only an order the scenario keeps, so the strip never
    // shows one that the next start forgets.
    if (!m_pStore->adjustSourceOrder(m_strSceneId, m_strChannelId, from, place)) {
        qInfo() << "save adjust order info failed";
        return false;
    }
    m_tiles.move(from, place);
    // Store and tiles share the new order by now, so followStore finds nothing to rebuild.
    announceSourcesChanged();
    return true;
}

void ContentContainerWidget::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void ContentContainerWidget::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

// The current area's tint wins over the hover tint.
void ContentContainerWidget::paintEvent(QPaintEvent *event)
{
    if (m_bSelected || m_bHovered) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(path, QColor(m_bSelected ? "#F3F5FF" : "#F4F4F4"));
    }
    QWidget::paintEvent(event);
}

// ---- Area operations pop-up and the pop-ups beside the add-content window

void ContentContainerWidget::slotShowMoreOperations()
{
    // The background area gets the settings row alone, without ordering and removal; so does an
    // area that has no header.
    const bool withOrdering = m_pTagWidget && m_pTagWidget->channelType() != ChannelType::Background;
    MoreOperationWindow *menu = ContentAreaPopups::createOperationsMenu(!withOrdering);
    connect(menu, &MoreOperationWindow::signalOperation, this, &ContentContainerWidget::slotClickOperation);
    // The menu is a separate window that this area does not keep a pointer to, so this signal is
    // the way to close it from here.
    connect(this, &ContentContainerWidget::signalHideMore, menu, &QWidget::close);
    menu->show();
    menu->move(m_pTagWidget ? m_pTagWidget->moreButtonGlobalPos() : QPoint(0, 0));
}

void ContentContainerWidget::slotClickOperation(int operationType)
{
    // The menu closes before the action runs, so it does not stay open over the delete question,
    // which blocks until answered.
    if (auto *menu = qobject_cast<MoreOperationWindow *>(sender()))
        menu->close();
    switch (operationType) {
    case SingleOperationWidget::Settings:
        m_operations.openSettings(m_pTagWidget ? m_pTagWidget->channelType() : int(ChannelType::Content));
        break;
    case SingleOperationWidget::BringForward:
        emit signalBringFoward(m_strChannelId);
        break;
    case SingleOperationWidget::SendBackward:
        emit signalSendBackward(m_strChannelId);
        break;
    case SingleOperationWidget::Delete:
        // Ordering and settings are passed on as signals, while deletion asks the user first.
        slotDeleteChannel();
        break;
    default:
        break;
    }
}

void ContentContainerWidget::slotDeleteChannel()
{
    if (m_strChannelId.isEmpty()) {
        qInfo() << "there must be something wrong";
        return;
    }
    if (!m_operations.confirmDelete(this, m_pTagWidget ? m_pTagWidget->name() : QString()))
        return;
    // Transfers are stopped once the user has agreed, and before the delete signal, whose
    // receivers may remove this area. A cancelled question leaves them running.
    abortAllTransfers();
    emit BridgeConnector::getInstance()->signalDeleteChannel2(m_strSceneId, m_strChannelId);
}

void ContentContainerWidget::slotChannelRenameOver(QString channelId, QString name)
{
    // The new name arrives for whichever area was renamed, so other areas ignore it. The header is
    // updated here, not the store.
    if (channelId == m_strChannelId && m_pTagWidget)
        m_pTagWidget->setName(name);
}

void ContentContainerWidget::slotShowSubMenus(int operateType, QPoint gPos)
{
    AddContentSubMenus::show(operateType, gPos, m_strSceneId, m_strChannelId, m_popups.addWindow());
}

void ContentContainerWidget::slotHideSubMenus(int operateType)
{
    AddContentSubMenus::hide(operateType, m_popups.addWindow());
}

void ContentContainerWidget::closePopups()
{
    // The lists belong to rows of the add window, so they close first, while their window still
    // exists.
    AddContentSubMenus::closeLists(m_strSceneId, m_strChannelId);
    m_popups.closeAddWindow();
}

void ContentContainerWidget::slotAppMousePressed(QPoint gPos)
{
    // The add window does not close itself on outside clicks, so this application-wide press is
    // what closes it. Presses inside it or its camera lists are let through.
    if (!AddContentSubMenus::pressKeepsWindow(gPos, m_popups.addWindow()))
        closePopups();
}

// ---- Add-content window

void ContentContainerWidget::slotShowAddContentWindow()
{
    // An open window is reused and just placed again.
    if (!m_popups.addWindow())
        createAddContentWindow();
    if (!m_popups.addWindow()) {
        qInfo() << "add content window is null";
        return;
    }
    // The same slot serves the header button and the end tile, and the sender decides the
    // position. A direct call, which has no sender, opens it at the header.
    if (m_pAddSourceTile && sender() == m_pAddSourceTile)
        placeAddContentWindowUnderTile();
    else
        placeAddContentWindowAtHeader();
    // The strip is built after a short delay so that creating the tiles does not hold up the
    // window.
    if (!m_bSourcesLoaded)
        QTimer::singleShot(kRestoreDelayMs, this, &ContentContainerWidget::initSourceData);
}

void ContentContainerWidget::placeAddContentWindowUnderTile()
{
    // Opening from the tile is recorded as a source event with an empty source type, since nothing
    // has been chosen yet.
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, QString(), QStringLiteral("Click Add Item"));
    AddContentWindowPlacement::underTile(m_popups.addWindow(), m_pAddSourceTile);
}

void ContentContainerWidget::placeAddContentWindowAtHeader()
{
    // Opening from the header is recorded as a channel event instead; the indexes are not looked
    // up and go out as -1.
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(
        -1, -1, m_pTagWidget ? m_pTagWidget->channelType() : int(ChannelType::Content), QStringLiteral("add source"));
    AddContentWindowPlacement::atHeaderButton(m_popups.addWindow(),
                                              m_pTagWidget ? m_pTagWidget->addButtonGlobalPos() : QPoint(0, 0));
}

void ContentContainerWidget::slotAddFileSource(int operateType)
{
    // The windows close before the chosen road opens its own dialog or window. A share window that
    // was already open is therefore built anew with current data.
    m_popups.closeAddWindow();
    closeShareAndMirrorWindows();
    // The cameras have no road here: their rows open lists, and the choice arrives in
    // slotAddLocalCamera or slotSelectWebCamera.
    AddSourceSwitch::Roads roads;
    roads.fromDrive = [this] { openCloudDiskPicker(); };
    roads.fromComputer = [this] { openLocalFileDialog(); };
    roads.media = [this] { openMediaLibraryPicker(); };
    roads.shareScreen = [this] { openShareWindow(); };
    roads.screenMirroring = [this] { openMirrorWindow(); };
    AddSourceSwitch::run(operateType, roads);
}

// ---- File sources

void ContentContainerWidget::openLocalFileDialog()
{
    const QString path = m_pickers.chooseLocalFile(this, tr("Open local files"), fileDialogFilter());
    // An empty path means that the user cancelled the dialog.
    if (path.isEmpty())
        return;
    LocalFilePick pick;
    // accept checks the file and fills in the kind, key, name and suffix used in the call; when it
    // refuses, nothing is added. The main window is fetched at this moment because it may have
    // changed while the dialog was open.
    if (pick.accept(path, VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr()), this))
        addLocalFile(pick.kind, path, pick.md5, pick.name, pick.suffix, false);
}

void ContentContainerWidget::openCloudDiskPicker()
{
    m_pickers.openCloudDisk();
}

void ContentContainerWidget::openMediaLibraryPicker()
{
    m_pickers.openMediaLibrary();
}

void ContentContainerWidget::addLocalFile(int fileType, QString path, QString md5, QString name, QString ext,
                                          bool onlineMedia)
{
    // The area becomes the selected one and the event is recorded before the file is checked, so a
    // missing library download still counts as an attempt.
    emit signalContainerSelected(m_strChannelId);
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, BridgeConnector::getInstance()->getSourceTypeName(fileType),
                             QStringLiteral("Add Content"),
                             onlineMedia ? QStringLiteral("onlinemedia") : QStringLiteral("local"));
    // The media library hands over downloads it never checked.
    if (onlineMedia && !QFileInfo(path).isFile()) {
        qInfo() << "the file is not exist : " << path;
        return;
    }
    m_fileSources.add(fileType, path, md5, name, ext);
}

void ContentContainerWidget::selectExistingSource(const QString &sourceId)
{
    slotExpandSources(true);
    slotSourceSelected(sourceId);
}

// The strip is built before the model grows, so a never built area does not
// get the new source's tile twice.
bool ContentContainerWidget::storeAndSelectSource(const SourceData &source)
{
    slotExpandSources(true);
    // When the store refuses the source, the area stays unfolded and no tile is added.
    if (!m_pStore->addSource(m_strSceneId, m_strChannelId, source))
        return false;
    addSourceToContainer(source);
    // Selection works through the tile, so the tile has to be added first.
    slotSourceSelected(source.sourceId);
    return true;
}

void ContentContainerWidget::slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name,
                                                   QString description, QString suffix, QString uniqueUrl)
{
    if (sceneId != m_strSceneId || channelId != m_strChannelId)
        return;
    // The pick arrives by signal some time after the picker was opened, and the area may have
    // filled up meanwhile. The limit is therefore checked again and the file dropped without a
    // message.
    if (m_tiles.count() + pendingTransferCount() >= kMaxSources)
        return;
    emit signalContainerSelected(m_strChannelId);
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, BridgeConnector::getInstance()->getSourceTypeName(fileType),
                             QStringLiteral("Add Content"), QStringLiteral("cloudstorage"));
    m_fileSources.addCloudFile(fileType, name, description, suffix, uniqueUrl);
}

void ContentContainerWidget::slotMediaLibFileSelected(QString strChannelID, QString strFilePath)
{
    qInfo() << "AAAAA--slotMediaLibFileSelected:" << strFilePath << "--m_strChannelId:" << m_strChannelId
            << "--strChannelID:" << strChannelID;
    // The library reports a channel id without a scene id, so the channel id alone decides which
    // area takes the file.
    if (strChannelID != m_strChannelId)
        return;
    const ContentFilePickers::LibraryFile file = ContentFilePickers::describeLibraryFile(strFilePath);
    addLocalFile(file.kind, strFilePath, file.key, file.name, file.suffix, true);
}

void ContentContainerWidget::slot_addLocalFileForNewlyChannel(QString sceneId, QString channelId, int type,
                                                              QString filePath, QString md5, QString name,
                                                              QString suffix, bool bOnlineMedia)
{
    // Empty ids are refused explicitly, since an area whose own ids are empty would otherwise
    // match them.
    if (sceneId.isEmpty() || channelId.isEmpty() || sceneId != m_strSceneId || channelId != m_strChannelId)
        return;
    addLocalFile(type, filePath, md5, name, suffix, bOnlineMedia);
}

// ---- Live sources

bool ContentContainerWidget::isSelectedSourceLost() const
{
    // Without a selected tile the answer is false, which includes a strip that has not been built
    // yet.
    return m_selection.current() && m_selection.current()->isLost();
}

// An existing source is selected after the area is unfolded, so a never
// built area has its tiles first.
bool ContentContainerWidget::selectSourceByKey(const QString &key)
{
    QString existing;
    // The lookup is limited to this area, so the same file or device used in another area does not
    // count as present.
    if (!m_pStore->findSourceIdByMd5(m_strSceneId, m_strChannelId, key, existing))
        return false;
    selectExistingSource(existing);
    return true;
}

void ContentContainerWidget::slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    // The variant carries the device's full name, which identifies the camera, while text is
    // passed along beside it. Without a device name nothing is closed, selected or recorded.
    const QString device = var.toString();
    if (device.isEmpty()) {
        qInfo() << "the camera full name is empty";
        return;
    }
    closePopups();
    emit signalContainerSelected(m_strChannelId);
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, QStringLiteral("Camera"), QStringLiteral("Add Content"),
                             QString());
    m_liveSources.addLocalCamera(text, device);
}

void ContentContainerWidget::slotNewIPCamera(QString sceneId, QString channelId)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    // The pop-ups close before the request goes out, so they do not cover whatever a listener
    // opens in answer.
    closePopups();
    emit BridgeConnector::getInstance()->signalNewIPCamera(m_strSceneId, m_strChannelId, false);
}

void ContentContainerWidget::slotSelectWebCamera(QString sceneId, QString channelId, QString id)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    closePopups();
    // No usage event is sent from this slot, unlike the one for local cameras.
    m_liveSources.addWebCamera(id);
}

void ContentContainerWidget::slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo)
{
    if (!isOwnArea(strSceneId, strChannelId))
        return;
    // The share description is a parameter held by value, so it remains usable after the window
    // that produced it is closed.
    m_liveSources.registerOwnWindowsOnce();
    m_popups.closeShareWindow();
    emit signalContainerSelected(m_strChannelId);
    m_liveSources.addShare(shareInfo);
}

void ContentContainerWidget::slot_StartMirror(QString strSceneId, QString strChannelId,
                                              mirrorDataManager::mirrorType type)
{
    if (!isOwnArea(strSceneId, strChannelId))
        return;
    // Either window can start a mirror, so both are closed before the mirror begins.
    closeShareAndMirrorWindows();
    emit signalContainerSelected(m_strChannelId);
    m_liveSources.startMirror(type);
}

void ContentContainerWidget::slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId)
{
    // The confirmation goes out to the areas alike, and the one that asked is found by its ids.
    if (isOwnArea(strSceneId, strChannelId))
        m_liveSources.replaceAirPlayMirror();
}

void ContentContainerWidget::slot_anotherAppleMirrorConnected(QString, QString)
{
    // The ids are ignored on purpose: a mirror connected anywhere closes these windows in every
    // area that receives the signal.
    closeShareAndMirrorWindows();
}
