#include "ContentContainerWidget.h"

#include "BridgeConnector.h"
#include "capture/CSaTrack.h"
#include "ChannelType.h"
#include "EpisodeInfoManager.h"
#include "PendingFileResults.h"
#include "SourceType.h"
#include "UsingFileInfoManager.h"
#include "channelmanager/TransitionNodeWidget.h"
#include "contentmanager/ContentItemWidget.h"
#include "contentmanager/ContentTagWidget.h"

#include <QDebug>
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

QString screenTypeName(int sourceType)
{
    switch (sourceType) {
    case SourceType::SharedScreen:
        return QStringLiteral("desktop");
    case SourceType::SharedWindow:
        return QStringLiteral("app");
    case SourceType::AirPlayMirror:
        return QStringLiteral("mirror_AirPlay");
    case SourceType::AndroidMirror:
        return QStringLiteral("mirror_lumetra");
    default:
        return QString();
    }
}

} // namespace

ContentContainerWidget::ContentContainerWidget(const QString &sceneId, const QString &channelId,
                                               EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_pStore(store)
{
    initUI();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSaveAllSourceStatus, this, [this] {
        if (m_pSelectedItem)
            m_pSelectedItem->saveSourceStatus();
    });
    connect(hub, &BridgeConnector::signalTrackSourceOperation, this,
            &ContentContainerWidget::slotTrackSourceOperation);
}

void ContentContainerWidget::initUI()
{
    setObjectName(QStringLiteral("ContentContainerWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{background:transparent;}").arg(objectName()));
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "get channel data failed";
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pTagWidget = new ContentTagWidget(channel.type, channel.name, m_pStore, this);
    connect(m_pTagWidget, &ContentTagWidget::signalExpandSources, this, &ContentContainerWidget::slotExpandSources);
    connect(m_pTagWidget, &ContentTagWidget::signalChannelVisibilityChanged, this,
            &ContentContainerWidget::onChannelVisibilityChanged);
    connect(m_pTagWidget, &ContentTagWidget::signalGetChannelInfos, this,
            [this](QString &sceneId, QString &channelId) {
                sceneId = m_strSceneId;
                channelId = m_strChannelId;
            },
            Qt::DirectConnection);
    connect(m_pTagWidget, &ContentTagWidget::signalGetHoverStatus, this, [this](bool &hovered) { hovered = m_bHovered; },
            Qt::DirectConnection);
    layout->addWidget(m_pTagWidget);

    m_pSourceWidget = new QWidget(this);
    initSourceContainer(channel);
    m_pSourceWidget->hide();
    layout->addWidget(m_pSourceWidget);
}

void ContentContainerWidget::initSourceContainer(const ChannelData &channel)
{
    m_pSourceLayout = new QVBoxLayout(m_pSourceWidget);
    m_pSourceLayout->setContentsMargins(12, 1, 6, 1);
    m_pSourceLayout->setSpacing(1);
    setAddEnabled(channel.sources.size() < kMaxSources);
    m_pTagWidget->setChannelVisible(channel.visible);
    m_bSourcesLoaded = false;
    if (!channel.transitions.isEmpty())
        QTimer::singleShot(kRestoreDelayMs, this, &ContentContainerWidget::initSourceData);
}

bool ContentContainerWidget::isSourcesFolded() const
{
    return !m_pSourceWidget || m_pSourceWidget->isHidden();
}

void ContentContainerWidget::setAddEnabled(bool canAdd)
{
    if (m_pTagWidget)
        m_pTagWidget->setAddEnabled(canAdd);
}

void ContentContainerWidget::initSourceData()
{
    if (m_bSourcesLoaded)
        return;
    if (!m_listContentItems.isEmpty()) {
        m_bSourcesLoaded = true;
        return;
    }
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "get channel data failed";
        return;
    }
    buildSources(channel);
}

// Tiles in the scenario's order, the current one selected, then the cards of
// the pending transfers from the last record to the first.
void ContentContainerWidget::buildSources(const ChannelData &channel)
{
    m_bSourcesLoaded = true;
    for (int i = 0; i < channel.sources.size(); ++i)
        insertSourceToContainer(i, channel.sources.at(i));
    if (!channel.sourceSel.isEmpty()) {
        setSourceSelected(channel.sourceSel, -1);
        if (m_pSelectedItem)
            emit BridgeConnector::getInstance()->signalRequestSourceThumb(m_strChannelId, channel.sourceSel);
    }
    for (int i = channel.transitions.size() - 1; i >= 0; --i)
        restoreTransitionNode(channel.transitions.at(i));
}

void ContentContainerWidget::slotExpandSources(bool bExpand)
{
    if (m_pTagWidget)
        m_pTagWidget->setExpandChecked(bExpand);
    if (m_pSourceWidget)
        m_pSourceWidget->setVisible(bExpand);
    if (m_bSourcesLoaded || !bExpand) {
        if (bExpand)
            scrollToCurrentSource();
        return;
    }
    initSourceData();
}

void ContentContainerWidget::insertSourceToContainer(int index, const SourceData &source)
{
    if (!m_pSourceLayout) {
        qInfo() << "there must be something wrong";
        return;
    }
    auto *item = new ContentItemWidget(m_strSceneId, m_strChannelId, source, m_pStore, this);
    connect(item, &ContentItemWidget::signalSourceSelected, this, &ContentContainerWidget::slotSourceSelected);
    connect(item, &ContentItemWidget::signalSelectedSourceByPage, this,
            &ContentContainerWidget::slotSourceSelectedByPage);
    connect(item, &ContentItemWidget::signalDeleteSource, this, &ContentContainerWidget::slotDeleteSource);
    connect(item, &ContentItemWidget::signalWheelOccured, this, &ContentContainerWidget::slotWheelOccured);
    m_pSourceLayout->insertWidget(index, item, 0);
    m_listContentItems.insert(index, item);
}

void ContentContainerWidget::addSourceToContainer(const SourceData &source)
{
    insertSourceToContainer(m_listContentItems.size(), source);
    updateAddSourceState();
    slotTrackSourceOperation(m_strSceneId, m_strChannelId, ContentItemWidget::usageTypeName(source),
                             QStringLiteral("Add Content"));
    CSaTrack::CreateInstance()->track(QStringLiteral("sharescreen"),
                                      {{QStringLiteral("screen_type"), screenTypeName(source.type)}});
}

void ContentContainerWidget::updateAddSourceState()
{
    setAddEnabled(m_listContentItems.size() + pendingTransferCount() < kMaxSources);
}

TransitionNodeWidget *ContentContainerWidget::createTransitionNode(const TransitionData &record)
{
    auto *node = new TransitionNodeWidget(record.md5, record.fileType, record.filePath, record.name, record.suffix);
    node->setSceneChannel(m_strSceneId, m_strChannelId);
    connect(node, &TransitionNodeWidget::signalAddFileSource, this, &ContentContainerWidget::slotAddFileSourceByMd5);
    connect(node, &TransitionNodeWidget::signalRemoveTransitionNode, this,
            &ContentContainerWidget::slotDeleteTransitionNode);
    m_pSourceLayout->insertWidget(m_listContentItems.size() + m_listTransitionNodes.size(), node, 0,
                                  Qt::AlignHCenter);
    m_listTransitionNodes.append(node);
    return node;
}

void ContentContainerWidget::insertTransitionNode(int fileType, QString filePath, QString md5, QString name,
                                                  QString suffix)
{
    slotExpandSources(true);
    TransitionData record;
    record.md5 = md5;
    record.fileType = fileType;
    record.filePath = filePath;
    record.name = name;
    record.suffix = suffix;
    if (!m_pStore->addTransitionData(m_strSceneId, m_strChannelId, record))
        qInfo() << "add transition data failed";
    if (!m_pSourceLayout)
        return;
    TransitionNodeWidget *node = createTransitionNode(record);
    updateAddSourceState();
    node->startTransfer();
}

void ContentContainerWidget::restoreTransitionNode(const TransitionData &record)
{
    if (m_pStore->usingFiles()->containsFile(record.md5)) {
        slotAddFileSourceByMd5(record.md5);
        m_pStore->removeTransitionData(m_strSceneId, m_strChannelId, record.md5);
        return;
    }
    TransitionNodeWidget *node = createTransitionNode(record);
    // A failed card no longer counts towards the limit.
    if (record.failed)
        node->slotSynStateUI(TransitionNodeWidget::Failed);
    updateAddSourceState();
    if (!record.failed)
        node->startTransfer();
}

void ContentContainerWidget::slotDeleteTransitionNode()
{
    auto *node = qobject_cast<TransitionNodeWidget *>(sender());
    if (node)
        m_pStore->removeTransitionData(m_strSceneId, m_strChannelId, node->md5());
    removeTransitionNode(node);
}

void ContentContainerWidget::removeTransitionNode(TransitionNodeWidget *node)
{
    if (!node || !m_pSourceLayout)
        return;
    m_listTransitionNodes.removeOne(node);
    m_pSourceLayout->removeWidget(node);
    node->setParent(nullptr);
    node->deleteLater();
    updateAddSourceState();
}

bool ContentContainerWidget::hasPendingTransfer(const QString &md5) const
{
    for (const TransitionNodeWidget *node : m_listTransitionNodes) {
        if (node->isPendingFor(md5))
            return true;
    }
    return false;
}

int ContentContainerWidget::pendingTransferCount() const
{
    int count = 0;
    for (const TransitionNodeWidget *node : m_listTransitionNodes)
        count += node->isInTransfer() ? 1 : 0;
    return count;
}

void ContentContainerWidget::abortAllTransfers()
{
    const QList<TransitionNodeWidget *> nodes = m_listTransitionNodes;
    for (int i = nodes.size() - 1; i >= 0; --i)
        nodes.at(i)->requestDelete();
}

// A file that is ready and recorded as in use becomes a source of this area.
QString ContentContainerWidget::slotAddFileSourceByMd5(QString md5)
{
    SourceData source;
    if (!PendingFileResults::buildSource(*m_pStore->usingFiles(), md5, source)) {
        qInfo() << "threr must be something wrong";
        return QString();
    }
    if (!m_pStore->addSource(m_strSceneId, m_strChannelId, source)) {
        qInfo() << "add new source failed";
        return QString();
    }
    slotExpandSources(true);
    addSourceToContainer(source);
    if (auto *node = qobject_cast<TransitionNodeWidget *>(sender()))
        removeTransitionNode(node);
    m_pStore->removeTransitionData(m_strSceneId, m_strChannelId, md5);
    if (m_listContentItems.size() == 1)
        slotSourceSelected(source.sourceId);
    return source.sourceId;
}

int ContentContainerWidget::indexOfSource(const QString &sourceId) const
{
    for (int i = 0; i < m_listContentItems.size(); ++i) {
        if (m_listContentItems.at(i)->sourceId() == sourceId)
            return i;
    }
    return -1;
}

void ContentContainerWidget::slotSourceSelected(QString sourceId)
{
    setSourceSelected(sourceId, -1);
}

void ContentContainerWidget::slotSourceSelectedByPage(QString sourceId, int iPageNo)
{
    setSourceSelected(sourceId, iPageNo);
}

void ContentContainerWidget::setSourceSelected(const QString &sourceId, int pageNo)
{
    const int index = indexOfSource(sourceId);
    if (index < 0)
        return;
    qInfo() << "select index is : " << index << ", source id is : " << sourceId;
    ContentItemWidget *item = m_listContentItems.at(index);
    if (item == m_pSelectedItem) {
        scrollToCurrentSource();
        return;
    }
    int direction = 0;
    if (m_pSelectedItem) {
        m_pSelectedItem->saveSourceStatus();
        m_pSelectedItem->setSelectedState(false);
        if (index < m_listContentItems.indexOf(m_pSelectedItem))
            direction = 1;
    }
    item->setSelectedState(true);
    m_pSelectedItem = item;
    scrollToCurrentSource();
    notifySourceChanged(sourceId, direction, pageNo);
    qInfo() << "select source, direction is : " << direction;
}

void ContentContainerWidget::notifySourceChanged(const QString &sourceId, int direction, int pageNo)
{
    m_pStore->setChannelSourceSel(m_strSceneId, m_strChannelId, sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(m_strSceneId, m_strChannelId, sourceId, direction,
                                                             pageNo);
}

void ContentContainerWidget::scrollToCurrentSource()
{
    QTimer::singleShot(kScrollDelayMs, this, [this] {
        if (!m_pSelectedItem)
            return;
        int y = 1;
        for (ContentItemWidget *item : qAsConst(m_listContentItems)) {
            if (item == m_pSelectedItem)
                break;
            y += qMax(item->height(), kMinTileHeight) + 1;
        }
        emit signalScrollToShowSource(
            QRect(18, y, m_pSelectedItem->width(), qMax(m_pSelectedItem->height(), kMinTileHeight)));
    });
}

void ContentContainerWidget::selectNextSource()
{
    if (m_pSelectedItem) {
        const int next = m_listContentItems.indexOf(m_pSelectedItem) + 1;
        if (next < m_listContentItems.size())
            setSourceSelected(m_listContentItems.at(next)->sourceId(), -1);
        return;
    }
    if (!m_bSourcesLoaded)
        selectNextSourceByData();
}

void ContentContainerWidget::selectPreviousSource()
{
    if (m_pSelectedItem) {
        const int previous = m_listContentItems.indexOf(m_pSelectedItem) - 1;
        if (previous >= 0)
            setSourceSelected(m_listContentItems.at(previous)->sourceId(), -1);
        return;
    }
    if (!m_bSourcesLoaded)
        selectPreviousSourceByData();
}

void ContentContainerWidget::selectNextSourceByData()
{
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "get channel data failed";
        return;
    }
    for (int i = 0; i + 1 < channel.sources.size(); ++i) {
        if (channel.sources.at(i).sourceId != channel.sourceSel)
            continue;
        notifySourceChanged(channel.sources.at(i + 1).sourceId, 0, -1);
        return;
    }
}

// A selection that names no source walks to the end: the last source is taken.
void ContentContainerWidget::selectPreviousSourceByData()
{
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel)) {
        qInfo() << "get channel data failed";
        return;
    }
    QString previous;
    for (const SourceData &source : qAsConst(channel.sources)) {
        if (source.sourceId == channel.sourceSel)
            break;
        previous = source.sourceId;
    }
    if (!previous.isEmpty())
        notifySourceChanged(previous, 1, -1);
}

void ContentContainerWidget::slotDeleteSource(QString sourceId)
{
    const int index = indexOfSource(sourceId);
    if (index < 0) {
        qInfo() << "there must be something wrong";
        return;
    }
    auto *item = qobject_cast<ContentItemWidget *>(sender());
    if (!item)
        item = m_listContentItems.at(index);
    const bool wasCurrent = item == m_pSelectedItem;
    if (wasCurrent) {
        m_pSelectedItem = nullptr;
        m_pStore->clearChannelSourceSel(m_strSceneId, m_strChannelId);
        emit BridgeConnector::getInstance()->signalClearChannelSource(m_strSceneId, m_strChannelId);
    }
    if (!m_pStore->deleteSource(m_strSceneId, m_strChannelId, sourceId))
        qInfo() << "delete source failed";
    QString neighbour;
    if (wasCurrent) {
        const int neighbourIndex = index + 1 < m_listContentItems.size() ? index + 1 : index - 1;
        if (neighbourIndex >= 0)
            neighbour = m_listContentItems.at(neighbourIndex)->sourceId();
    }
    qInfo() << "TTTTTTT===will delete content item widget";
    m_pSourceLayout->removeWidget(item);
    item->deleteLater();
    m_listContentItems.removeAt(index);
    if (!neighbour.isEmpty())
        slotSourceSelected(neighbour);
    updateAddSourceState();
}

void ContentContainerWidget::slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType,
                                                      QString operationType, QString sourceFrom)
{
    if (sceneId != m_strSceneId || channelId != m_strChannelId)
        return;
    const int channelType = m_pTagWidget ? m_pTagWidget->channelType() : int(ChannelType::Content);
    if (sourceType == QLatin1String("Image") && channelType == ChannelType::Background)
        sourceType = QStringLiteral("Background Image");
    CSaTrack::CreateInstance()->track(
        QStringLiteral("SourceOperate"),
        {{QStringLiteral("operation_type"), operationType},
         {QStringLiteral("channel_type"), BridgeConnector::getInstance()->getChannelTypeName(channelType)},
         {QStringLiteral("source_type"), sourceType},
         {QStringLiteral("source_count"), m_listContentItems.size()},
         {QStringLiteral("source_from"), sourceFrom}});
}

// Hidden or shown from the header: announced first, then stored.
void ContentContainerWidget::onChannelVisibilityChanged(bool visible)
{
    emit BridgeConnector::getInstance()->signalChannelVisibilityChanged(m_strSceneId, m_strChannelId, visible);
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!m_pStore->verifyBaseData(m_strSceneId, sceneIndex, m_strChannelId, channelIndex))
        return;
    m_pStore->setChannelVisible(sceneIndex, channelIndex, visible);
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(
        sceneIndex, channelIndex, ChannelType::Content,
        visible ? QStringLiteral("Unhide Channel") : QStringLiteral("Hide Channel"));
}

void ContentContainerWidget::setChannelVisibleState(bool visible)
{
    if (m_pTagWidget)
        m_pTagWidget->setChannelVisible(visible);
}

void ContentContainerWidget::switchChannelVisibility()
{
    if (m_pTagWidget)
        m_pTagWidget->switchChannelVisibility();
}

// Pop-ups of the area come with its menus; a wheel turn closes the more menu.
void ContentContainerWidget::slotWheelOccured()
{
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
    emit BridgeConnector::getInstance()->signalHighlightChannel(m_strChannelId, hovered);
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
