/*
 * Shows the channels of one scene as a list of rows under an add button and keeps three things in
 * step: the rows, the scenario store and the hub's listeners. Clicks, hot keys and hub signals end
 * in switchChannel, the add and delete paths or a move done by the list. Adding and deleting
 * change the store first, then the rows, then renumber the rows from the changed position, and
 * only then announce and select. The scene index, the scene id and the pointer to the selected row
 * are shared by these paths, so the pointer has to be reset or refetched whenever its row is
 * destroyed.
 */
#include "ChannelManageWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/ChannelItemWidget2.h"
#include "studiodesk/channelmanager/dialogparts/ChannelLimitTip.h"
#include "studiodesk/channelmanager/DraggableListItemDelegate.h"
#include "studiodesk/channelmanager/DraggableListWidget2.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Rows and the add button share this size, so they line up; the height also goes to the list's
// layout parameters.
const QSize kChannelRowSize(260, 48);

// Fits the picture into 16 by 16 without distortion, so a 32 by 16 source becomes 16 by 8. A path
// that cannot be loaded gives a null image.
QImage smallIcon(const QString &path)
{
    return QImage(path).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ChannelManageWidget::ChannelManageWidget(QWidget *parent) : QWidget(parent)
{
    // The name has to be set before the style sheet, which uses it as its selector. Selecting by
    // name keeps the style off the child widgets.
    setObjectName(QStringLiteral("channelManageWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border:none; background:transparent;}").arg(objectName()));
    // The order matters: the connected slots and the refresh both use the list and the button that
    // initUI creates.
    initUI();
    initConnections();
    refreshListWidget();
}

void ChannelManageWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    initAddButton(bar);
    layout->addWidget(bar);

    m_pListWidget = new DraggableListWidget2(this);
    m_pListWidget->setFocusPolicy(Qt::NoFocus);
    m_pListWidget->setResizeMode(QListView::Adjust);
    m_pListWidget->setViewMode(QListView::ListMode);
    m_pListWidget->setSpacing(5);
    m_pListWidget->setLayoutParams(5, kChannelRowSize.height(), 2);
    m_pListWidget->setStyleSheet(
        QStringLiteral("QListWidget{background:transparent; border:none; padding-top:6px;}"));
    // Both bars are hidden, but the list still scrolls by wheel and through scrollToItem in
    // switchChannel.
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_pListWidget, &DraggableListWidget2::signalItemClicked, this, &ChannelManageWidget::slotSwitchChannel);
    connect(m_pListWidget, &DraggableListWidget2::signalAdjustChannelOrder, this,
            &ChannelManageWidget::slotAdjustChannelOrder);
    connect(m_pListWidget, &DraggableListWidget2::signalShowChannelSetting, this,
            &ChannelManageWidget::slotShowChannelSettingWidget);
    // Signal to signal: the list's scroll state is passed on to this widget's own listeners
    // unchanged.
    connect(m_pListWidget, &DraggableListWidget2::signalHasScroll, this, &ChannelManageWidget::signalHasScroll);
    auto *delegate = new DraggableListItemDelegate(m_pListWidget);
    delegate->setItemPixmap(QStringLiteral(":/surface/resources/surface/channel/indicator.png"));
    m_pListWidget->setItemDelegate(delegate);
    layout->addWidget(m_pListWidget);
}

void ChannelManageWidget::initAddButton(QWidget *bar)
{
    bar->setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    auto *layout = new QHBoxLayout(bar);
    // The bottom margin is the gap between button and list: 48 for the button plus 28 makes the
    // bar 76 high.
    layout->setContentsMargins(0, 0, 0, 28);
    layout->setSpacing(0);
    m_pAddButton = new CustomPictureBtn(smallIcon(QStringLiteral(":/surface/resources/surface/common/add.png")),
                                        tr("New Channel"), 8, bar, false);
    m_pAddButton->setObjectName(QStringLiteral("addChannelButton"));
    m_pAddButton->setFixedSize(kChannelRowSize);
    m_pAddButton->setDisabledIcon(smallIcon(QStringLiteral(":/surface/resources/surface/common/add_disable.png")));
    m_pAddButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/surface/resources/surface/channel/addchannel.png); border-radius:8px;"
        " font-size:16px; font-weight:bold;}"
        " QPushButton:hover{border-image:url(:/surface/resources/surface/channel/addchannel_hover.png);}"
        " QPushButton:disabled{border-image:url(:/surface/resources/surface/channel/addchannel_disable.png);}"));
    QFont font = m_pAddButton->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    m_pAddButton->setFont(font);
    m_pAddButton->setFontColor(QColor(0x42, 0x57, 0xFF), QColor(0x42, 0x57, 0xFF), QColor(0x42, 0x57, 0xFF),
                               QColor(0xC6, 0xC6, 0xC8));
    m_pAddButton->setCursor(Qt::PointingHandCursor);
    m_pAddButton->setFocusPolicy(Qt::NoFocus);
    // Lets eventFilter see the button's events, which the limit tip depends on.
    m_pAddButton->installEventFilter(this);
    connect(m_pAddButton, &CustomPictureBtn::clicked, this, &ChannelManageWidget::slotAddChannel);
    layout->addWidget(m_pAddButton);
}

// In the slots connected here sender() is the hub, not a row, so switchChannel finds its target by
// index.
void ChannelManageWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSelectedBgChannelHotkey, this,
            &ChannelManageWidget::slotSelectedBackgroundChannel);
    connect(hub, &BridgeConnector::signalChannelItemSelected, this, &ChannelManageWidget::slotSelectedByChannelItem);
    connect(hub, &BridgeConnector::signalSwitchCurrentChannelVisibility, this,
            &ChannelManageWidget::slotSwitchCurrentChannelVisibility);
    connect(hub, &BridgeConnector::signalTopCurrentChannel, this, &ChannelManageWidget::slotMakeCurrentChannelTop);
    connect(hub, &BridgeConnector::signalBottomCurrentChannel, this,
            &ChannelManageWidget::slotMakeCurrentChannelBottom);
    connect(hub, &BridgeConnector::signalTrackChannelOperation, this,
            &ChannelManageWidget::slotTrackChannelOperation);
    connect(hub, &BridgeConnector::signalAddChannelById, this, &ChannelManageWidget::slotAddChannelById);
}

// A plain QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
// through the style does that.
void ChannelManageWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Null when the index is out of range, and also when the item carries no row widget, so callers
// have to check the result.
ChannelItemWidget2 *ChannelManageWidget::rowAt(int index) const
{
    QListWidgetItem *item = m_pListWidget->item(index);
    return item ? qobject_cast<ChannelItemWidget2 *>(m_pListWidget->itemWidget(item)) : nullptr;
}

int ChannelManageWidget::rowCount() const
{
    return m_pListWidget->count();
}

// A scene without channels shows no rows: the background row is the last
// channel, and there is none.
void ChannelManageWidget::refreshListWidget()
{
    // A negative index means no scene is shown; the list is then left as it is.
    if (m_iSceneIndex < 0)
        return;
    // Row widgets can outlive clear() until the event loop deletes them. Cutting their connections
    // first keeps a late signal from an old row from changing the selection of the new list.
    for (int i = 0; i < m_pListWidget->count(); ++i) {
        if (ChannelItemWidget2 *row = rowAt(i))
            disconnect(row, nullptr, this, nullptr);
    }
    m_pListWidget->clear();
    // The old row is gone. Without this reset switchChannel would later restyle a deleted widget.
    m_pCurrentItem = nullptr;
    SceneData scene;
    if (!EpisodeInfoManager::getInstance()->getSceneDataByIndex(m_iSceneIndex, scene)) {
        qInfo() << "get scene info failed";
        return;
    }
    // Set before any row is selected, because switchChannel announces the selection with this id.
    m_strSceneId = scene.sceneId;
    const int count = scene.channels.size();
    for (int j = 0; j < count; ++j) {
        ChannelItemWidget2 *row = insertChannelItem(j);
        // The last row stays at the bottom, so it cannot be dragged: with 4 channels that is row
        // 3. Rows added later keep the default and stay draggable.
        if (j == count - 1)
            row->setDragEnabled(false);
    }
    // A stored selection outside the list, such as -1, leaves no row selected.
    if (scene.channelSel >= 0 && scene.channelSel < count)
        slotSwitchChannel(scene.channelSel);
    updateAddButtonState(count);
}

// The channel should already be in the store at this index, since the row is addressed by it from
// construction and setIndex reads nothing again. Rows behind the new one keep their old indexes
// until updateChannelItemIndexes runs.
ChannelItemWidget2 *ChannelManageWidget::insertChannelItem(int index)
{
    // Created without a parent, because an item built with the list as parent is appended at the
    // end instead of going to the wanted index.
    auto *item = new QListWidgetItem;
    item->setSizeHint(kChannelRowSize);
    auto *row = new ChannelItemWidget2(m_iSceneIndex, index, m_pListWidget);
    connect(row, &ChannelItemWidget2::signalShowChannelSettingWidget, this,
            &ChannelManageWidget::slotShowChannelSettingWidget);
    connect(row, &ChannelItemWidget2::signalItemClicked, this, &ChannelManageWidget::slotSwitchChannel);
    m_pListWidget->insertItem(index, item);
    // Works only once the item is in the list. The list then owns the row widget.
    m_pListWidget->setItemWidget(item, row);
    return row;
}

// Returns whether the removed row was the selected one; without a row at the index it returns
// false and changes nothing. The caller has to reset m_pCurrentItem and renumber the rows behind.
bool ChannelManageWidget::removeChannelItem(int index)
{
    ChannelItemWidget2 *row = rowAt(index);
    if (!row)
        return false;
    // Read before the row is deleted.
    const bool selected = row->isSelected();
    row->setParent(nullptr);
    delete row;
    // takeItem hands the item's ownership back, so it has to be deleted here.
    delete m_pListWidget->takeItem(index);
    return selected;
}

// Gives the rows from the given position on their current scene and channel index. Items without a
// row widget take no number. Returns the number of list items, not of rows changed.
int ChannelManageWidget::updateChannelItemIndexes(int from)
{
    int k = from;
    for (int i = from; i < m_pListWidget->count(); ++i) {
        ChannelItemWidget2 *row = rowAt(i);
        if (!row)
            continue;
        row->setIndex(m_iSceneIndex, k);
        // The selected row may have moved, so the stored selection follows it: inserting at 0
        // while row 1 is selected makes it row 2, and 2 is written.
        if (row == m_pCurrentItem)
            EpisodeInfoManager::getInstance()->setSceneChannelSel(m_iSceneIndex, k);
        ++k;
    }
    return m_pListWidget->count();
}

// A count of 0 means "ask the store". If the store also has none, or does not know the scene, the
// button keeps its state. Otherwise it is enabled below kMaxChannels and disabled from that count
// on.
void ChannelManageWidget::updateAddButtonState(int count)
{
    if (count == 0) {
        SceneData scene;
        if (EpisodeInfoManager::getInstance()->getSceneDataByIndex(m_iSceneIndex, scene))
            count = scene.channels.size();
    }
    if (count <= 0)
        return;
    m_pAddButton->setEnabled(count < kMaxChannels);
}

// Selects a row, writes the choice to the store and, with notify, tells the hub. Selecting the
// current row again does nothing, so a repeated click is not announced twice.
void ChannelManageWidget::switchChannel(int index, bool notify)
{
    // When a row's own signal led here, that row is the target whatever the index says; the index
    // is used only for other senders or direct calls. The store and the hub still receive the
    // index.
    auto *target = qobject_cast<ChannelItemWidget2 *>(sender());
    if (!target)
        target = rowAt(index);
    if (!target || target == m_pCurrentItem)
        return;
    EpisodeInfoManager::getInstance()->setSceneChannelSel(m_iSceneIndex, index);
    target->setSelectedStyle(true);
    if (QListWidgetItem *item = m_pListWidget->item(index))
        m_pListWidget->scrollToItem(item);
    // During these signals m_pCurrentItem still names the former row; it changes only at the end,
    // after that row has lost its selected style.
    if (notify) {
        BridgeConnector *hub = BridgeConnector::getInstance();
        emit hub->signalSwitchChannel(m_iSceneIndex, index);
        emit hub->signalChannelSelected(m_strSceneId, target->getChannelId());
    }
    if (m_pCurrentItem)
        m_pCurrentItem->setSelectedStyle(false);
    m_pCurrentItem = target;
}

void ChannelManageWidget::slotSwitchChannel(int index)
{
    qInfo() << "select channel index : " << index;
    switchChannel(index, true);
}

// Only asks for the usher widget. Rows are added by newlyAddChannel and slotAddChannelById.
void ChannelManageWidget::slotAddChannel()
{
    emit BridgeConnector::getInstance()->signalShowChannelUsherWidget(m_strSceneId);
}

// Common end of both add paths; the channel is expected in the store at this index. The row goes
// in before tracking, so the reported count includes it: a fourth channel reports 4. Selection
// comes last, so listeners hear of the channel before it is selected.
void ChannelManageWidget::announceAddedChannel(int index, const QString &channelId)
{
    insertChannelItem(index);
    updateChannelItemIndexes(index);
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalAddChannel(m_iSceneIndex, index);
    emit hub->signalAddChannelContentWidget(m_strSceneId, channelId);
    slotTrackChannelOperation(m_iSceneIndex, 0, ChannelType::Content, QStringLiteral("New Channel"));
    updateAddButtonState(0);
    slotSwitchChannel(index);
}

void ChannelManageWidget::slotAddChannelById(QString sceneId, QString channelId)
{
    // The index is checked as well as the id, because handleSceneDeleted resets the index but
    // leaves the old id in place.
    if (sceneId.isEmpty() || sceneId != m_strSceneId || m_iSceneIndex < 0)
        return;
    // A channel added by id is taken to be at the top of the scene, position 0.
    announceAddedChannel(0, channelId);
}

void ChannelManageWidget::newlyAddChannel()
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const int index = store->addDefaultChannel(m_iSceneIndex);
    ChannelData channel;
    // A failed add shows up here: if the returned index leads to no channel, no row is built and
    // nothing is announced.
    if (!store->getChannelDataByIndex(m_iSceneIndex, index, channel)) {
        qInfo() << "there must be something wrong";
        return;
    }
    announceAddedChannel(index, channel.channelId);
}

void ChannelManageWidget::slotDeleteChannel(int index)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // This copy is taken before the deletion, because the channel's id is still announced
    // afterwards.
    ChannelData channel;
    if (!store->getChannelDataByIndex(m_iSceneIndex, index, channel)) {
        qInfo() << "there must be something wrong";
        return;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalUpdateSourceMirrorSelCnt(channel.sourceSel);
    store->deleteChannel(m_iSceneIndex, index, true);
    const bool wasSelected = removeChannelItem(index);
    updateChannelItemIndexes(index);
    emit hub->signalDeleteChannel(m_iSceneIndex, index);
    emit hub->signalDeleteChannelContentWidget(m_strSceneId, channel.channelId);
    if (wasSelected) {
        // The selected row has just been deleted, so the pointer is dropped before switchChannel
        // could use it. The same index now holds the next row: deleting row 1 of 3 selects the
        // former row 2.
        m_pCurrentItem = nullptr;
        slotSwitchChannel(index);
    }
    updateAddButtonState(0);
}

// The channel must still be in the store, since slotDeleteChannel does the deletion itself;
// otherwise the next channel at that index would go too.
void ChannelManageWidget::handleChannelDeleted(int sceneIndex, int channelIndex)
{
    if (sceneIndex == m_iSceneIndex)
        slotDeleteChannel(channelIndex);
}

// The background channel is left out because it has to stay last. Renumbering follows in
// slotAdjustChannelOrder when the list reports the move.
void ChannelManageWidget::slotMakeCurrentChannelTop()
{
    if (m_pCurrentItem && m_pCurrentItem->getChannelType() != ChannelType::Background)
        m_pListWidget->moveChannelToTop(m_pCurrentItem);
}

void ChannelManageWidget::slotMakeCurrentChannelBottom()
{
    if (m_pCurrentItem && m_pCurrentItem->getChannelType() != ChannelType::Background)
        m_pListWidget->moveChannelToBottom(m_pCurrentItem);
}

// The list moved the channel in the store and built the moved row anew.
void ChannelManageWidget::slotAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected)
{
    slotTrackChannelOperation(m_iSceneIndex, oldIndex, ChannelType::Content, QStringLiteral("Adjust Rank"));
    qInfo() << "begin update index, old index is " << oldIndex << ", new index is " << newIndex;
    // Has to come before the renumbering, which recognises the selected row by its pointer; with
    // the old pointer the stored selection would not follow the move.
    if (bSelected)
        m_pCurrentItem = rowAt(newIndex);
    // Starts at 0 because a move shifts every row between the two positions: moving 0 to 2 turns
    // rows 1 and 2 into 0 and 1.
    updateChannelItemIndexes(0);
    emit signalAdjustChannelOrder(m_iSceneIndex, oldIndex, newIndex, bSelected);
    qInfo() << "end update index";
}

void ChannelManageWidget::slotSelectedBackgroundChannel()
{
    int current = -1;
    if (m_pCurrentItem) {
        int scene = -1;
        m_pCurrentItem->getIndex(scene, current);
    }
    const int count = m_pListWidget->count();
    // Skips the call if the last row is already selected: 4 rows with current 3. An empty list is
    // skipped too, as 0 equals -1 + 1.
    if (count != current + 1)
        switchChannel(count - 1, true);
}

void ChannelManageWidget::slotSelectedByChannelItem(int sceneIndex, int channelIndex)
{
    if (sceneIndex == m_iSceneIndex)
        switchChannel(channelIndex, true);
}

void ChannelManageWidget::slotShowChannelSettingWidget(int channelIndex)
{
    // Selects the channel first, so its settings open for the current channel. If it is current
    // already, only the settings signal goes out.
    switchChannel(channelIndex, true);
    emit BridgeConnector::getInstance()->signalShowChannelSetting(m_iSceneIndex, channelIndex);
}

void ChannelManageWidget::slotSwitchCurrentChannelVisibility()
{
    if (m_pCurrentItem)
        m_pCurrentItem->toggleVisibility();
}

void ChannelManageWidget::setChannelEditingState(int index)
{
    if (!m_pListWidget->item(index)) {
        qInfo() << "get channel item error";
        return;
    }
    if (ChannelItemWidget2 *row = rowAt(index))
        row->startEditName();
}

// Expects the store to have removed the scene already, because the renumbering writes the
// selection under the shifted scene index.
void ChannelManageWidget::handleSceneDeleted(int sceneIndex)
{
    if (sceneIndex == m_iSceneIndex) {
        m_pListWidget->clear();
        m_pCurrentItem = nullptr;
        m_iSceneIndex = -1;
        return;
    }
    if (sceneIndex < m_iSceneIndex) {
        // Scenes behind the deleted one move up: with scene 3 shown, deleting scene 1 makes it
        // scene 2, and the rows must learn that too. Deleting a later scene changes nothing here.
        --m_iSceneIndex;
        updateChannelItemIndexes(0);
    }
}

// The channel index is ignored. The count comes from the list, so rows must be added before
// tracking. A scene other than the shown one is logged and not tracked.
void ChannelManageWidget::slotTrackChannelOperation(int sceneIndex, int, int channleType, QString operationType)
{
    if (sceneIndex != m_iSceneIndex) {
        qInfo() << "there must be something wrong";
        return;
    }
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("operation_type"), operationType);
    properties.insert(QStringLiteral("channel_type"), BridgeConnector::getInstance()->getChannelTypeName(channleType));
    properties.insert(QStringLiteral("channel_count"), m_pListWidget->count());
    CSaTrack::CreateInstance()->track(QStringLiteral("ChannelOperate"), properties);
}

// In screen coordinates, or -1 if there is no button.
int ChannelManageWidget::getAddButtonTop() const
{
    return m_pAddButton ? m_pAddButton->mapToGlobal(QPoint(0, 0)).y() : -1;
}

bool ChannelManageWidget::getAddButtonTopRight(QPoint &point) const
{
    if (!m_pAddButton)
        return false;
    // The x is one past the button's last pixel: at width 260 it is local 260, while the last
    // pixel is 259. Without a button the point is left untouched.
    point = m_pAddButton->mapToGlobal(QPoint(m_pAddButton->width(), 0));
    return true;
}

// The limit tip while the button is off.
bool ChannelManageWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event before the button gets it; all other events take the default
    // path.
    if (watched == m_pAddButton && filterChannelLimitTip(m_pAddButton, event, tr("You can only add up to 6 channels."), this))
        return true;
    return QWidget::eventFilter(watched, event);
}
