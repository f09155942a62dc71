/*
 * Shows the channels of one stored scene as list rows and turns clicks, menu choices, drags and
 * hub signals into changes of the ScenarioInfoManager store. The edits made here run in a fixed
 * order: the store changes first, then the rows are inserted or removed and renumbered, then a
 * signal tells the host. Rows carry their own scene and channel index, so a structural change must
 * be followed by renumberChannelRows() before an index is used again. The list holds one row more
 * than the scene has channels, because a separator stands before the background channel;
 * rowOfChannel() hides that difference. m_pCurrentItem marks the selected row and has to be moved
 * or cleared whenever that row is replaced.
 */
#include "ChannelManagerWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/cameraset/CameraSettingDialog.h"
#include "studiodesk/channelmanager/ChannelItemWidget.h"
#include "studiodesk/channelmanager/DeleteChannelConfirmWindow.h"
#include "studiodesk/channelmanager/dialogparts/ChannelLimitTip.h"
#include "studiodesk/channelmanager/DraggableListItemDelegate.h"
#include "studiodesk/channelmanager/DraggableListWidget.h"
#include "studiodesk/channelmanager/FileSettingDialog.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoSettings.h"
#include "capture/CSaTrack.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Used for the background row as well as the ordinary ones, so that all channel rows keep the same
// height.
const QSize kOlderRowSize(252, 66);

ScenarioInfoManager *olderStore()
{
    return ScenarioInfoManager::getInstance();
}

// Gives the kind name used in tracking. Other types give an empty string, which
// askToDeleteChannel() takes as a reason not to track.
QString channelKindName(int type)
{
    if (type == ChannelType::Camera)
        return QStringLiteral("camerachannel");
    if (type == ChannelType::Document)
        return QStringLiteral("docchannel");
    return QString();
}

} // namespace

ChannelManagerWidget::ChannelManagerWidget(QWidget *parent) : QWidget(parent)
{
    // The panel itself takes drops, so a row dragged out of the list and released over the title
    // or a margin still lands; dragEnterEvent() refuses drags from elsewhere.
    setAcceptDrops(true);
    // The style sheet below selects by this object name, so the two must change together. Without
    // the name selector the border would cascade to the child widgets.
    setObjectName(QStringLiteral("widget_channel"));
    setStyleSheet(QStringLiteral("QWidget#widget_channel{border:none; border-top:1px solid rgb(243,244,245);"
                                 " border-top-left-radius:20px; border-top-right-radius:20px;"
                                 " background:rgb(255, 255, 255);}"));
    // The widgets must exist before the hub is connected, because the hub's slots reach straight
    // for the list.
    initUI();
    initConnections();
}

ChannelManagerWidget::~ChannelManagerWidget() = default;

void ChannelManagerWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("v_channel_layout"));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 10, 0, 10);

    auto *first = new QHBoxLayout;
    first->setContentsMargins(16, 0, 16, 0);
    first->setSpacing(6);
    first->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSpreadButton = new QPushButton(this);
    m_pSpreadButton->setObjectName(QStringLiteral("button_spread"));
    m_pSpreadButton->setMinimumSize(252, 20);
    m_pSpreadButton->setMaximumSize(252, 20);
    // A checkable button flips its state before clicked is emitted, so slotClickSpreadButton()
    // reads the new state. The checked styles below show the shrink picture while the panel is
    // spread.
    m_pSpreadButton->setCheckable(true);
    m_pSpreadButton->setFlat(true);
    m_pSpreadButton->setStyleSheet(
        QStringLiteral("QPushButton#%1{border-image:url(:/resources/channels/spread.png);}"
                       " QPushButton#%1:hover{border-image:url(:/resources/channels/spread_hover.png);}"
                       " QPushButton#%1:checked{border-image:url(:/resources/channels/shrink.png);}"
                       " QPushButton#%1:checked:hover{border-image:url(:/resources/channels/shrink_hover.png);}")
            .arg(m_pSpreadButton->objectName()));
    connect(m_pSpreadButton, &QPushButton::clicked, this, &ChannelManagerWidget::slotClickSpreadButton);
    first->addWidget(m_pSpreadButton);
    first->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setContentsMargins(16, 0, 16, 0);
    second->setSpacing(16);
    auto *title = new QLabel(tr("Channel"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("QLabel#label{ color:#454A6C; font-size:20px; font-weight:bold;}"));
    second->addWidget(title);
    m_pAddButton = new QPushButton(this);
    m_pAddButton->setObjectName(QStringLiteral("button_add_channel"));
    m_pAddButton->setFixedSize(32, 32);
    m_pAddButton->setFlat(true);
    m_pAddButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/resources/channels/add_channel.png);}"
        " QPushButton:hover{border-image:url(:/resources/channels/add_channel_hover.png);}"));
    // The filter lets eventFilter() see the pointer over the button even while it is disabled,
    // when it sends no clicks.
    m_pAddButton->installEventFilter(this);
    connect(m_pAddButton, &QPushButton::clicked, this, &ChannelManagerWidget::slotAddChannel);
    second->addWidget(m_pAddButton);
    layout->addLayout(second);
    // No scene is bound yet at this point (the index is -1), so this leaves the button enabled;
    // initListWidget() sets the real state later.
    updateAddButtonState();

    m_pChannelList = new DraggableListWidget(this);
    m_pChannelList->setObjectName(QStringLiteral("channelList"));
    m_pChannelList->setFocusPolicy(Qt::NoFocus);
    m_pChannelList->setResizeMode(QListView::Adjust);
    m_pChannelList->setViewMode(QListView::ListMode);
    m_pChannelList->setSpacing(8);
    m_pChannelList->setStyleSheet(QStringLiteral("QListWidget{background:rgb(255, 255, 255); border:none; margin:0px;"
                                                 " padding-left:6px; padding-top:6px;}"));
    m_pChannelList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pChannelList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pChannelList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The list offers the same signals as the rows, and both lead to the same slots. When the list
    // is the sender, switchChannel() finds no row in sender() and looks it up by index.
    connect(m_pChannelList, &DraggableListWidget::signalChangeChannelVisiblity, this,
            &ChannelManagerWidget::slotChangeVisiblity);
    connect(m_pChannelList, &DraggableListWidget::signalChannelRenameOver, this,
            &ChannelManagerWidget::slotRenameOver);
    connect(m_pChannelList, &DraggableListWidget::signalShowMore, this, &ChannelManagerWidget::slotShowMore);
    connect(m_pChannelList, &DraggableListWidget::signalItemClicked, this, &ChannelManagerWidget::slotSwitchChannel);
    connect(m_pChannelList, &DraggableListWidget::signalAdjustChannelOrder, this,
            &ChannelManagerWidget::slotAdjustChannelOrder);
    m_pChannelList->setItemDelegate(new DraggableListItemDelegate(m_pChannelList));
    layout->addWidget(m_pChannelList);
}

void ChannelManagerWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalNotifySourceCountChange, this,
            &ChannelManagerWidget::slotUpdateChannelSourceCount);
    connect(hub, &BridgeConnector::signalOpenChannelSettingsHotkey, this,
            &ChannelManagerWidget::slotOpenCurrentChannelSettingWindow);
    connect(hub, &BridgeConnector::signalSelectedBgChannelHotkey, this,
            &ChannelManagerWidget::slotSelectedBackgroundChannel);
}

// A QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget
// through the style is what makes the rounded white panel appear.
void ChannelManagerWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Reads the store, not the list, so the separator is not counted. A scene index out of range,
// including -1, counts as no channels.
int ChannelManagerWidget::channelCount() const
{
    const QList<SceneInfo> &scenes = olderStore()->getSceneInfoList();
    return m_iSceneIndex >= 0 && m_iSceneIndex < scenes.size() ? scenes.at(m_iSceneIndex).channels.size() : 0;
}

// The gate in front of store calls that take an index from a signal or a menu, which may arrive
// after the channel is gone. The text in where only names the refused action in the log.
bool ChannelManagerWidget::isKnownChannel(int channelIndex, const char *where) const
{
    if (olderStore()->isChannelIndexValid(m_iSceneIndex, channelIndex))
        return true;
    qInfo() << where << "ignores channel" << channelIndex << "of scene" << m_iSceneIndex;
    return false;
}

// Choosing the scene already bound does nothing. After setSceneIndex(), which changes the number
// without touching the rows, initListWidget() has to be called directly, since switchScene() with
// the same number returns here.
void ChannelManagerWidget::switchScene(int sceneIndex)
{
    if (sceneIndex == m_iSceneIndex)
        return;
    m_iSceneIndex = sceneIndex;
    initListWidget();
}

// A scene the store lacks, or one without channels, shows no rows.
void ChannelManagerWidget::initListWidget()
{
    if (m_iSceneIndex < 0)
        return;
    // The old rows are cut off before clear(), so nothing they emit while going away, such as the
    // end of a rename, reaches the slots with an index that now belongs to another scene.
    for (int i = 0; i < m_pChannelList->count(); ++i) {
        if (auto *row = qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(m_pChannelList->item(i))))
            disconnect(row, nullptr, this, nullptr);
    }
    m_pChannelList->clear();
    // Cleared by hand and not left to the QPointer: the view may delete its row widgets only
    // later, and the selection below would then still reach for an old row.
    m_pCurrentItem = nullptr;
    qInfo() << "refresh channel list";
    SceneInfo scene;
    if (!olderStore()->getSceneInfo(m_iSceneIndex, scene)) {
        qInfo() << "scene" << m_iSceneIndex << "is not in the older store";
        return;
    }
    const int count = scene.channels.size();
    if (count > 0) {
        // The last channel is the background, so the loop stops one short of it. With 4 channels,
        // rows 0 to 2 hold channels 0 to 2, row 3 is the line and row 4 holds channel 3.
        for (int c = 0; c < count - 1; ++c)
            insertChannelRow(c);
        // An item built with the list as its parent is appended at once, so the line and then the
        // background land below the rows inserted above.
        auto *lineItem = new QListWidgetItem(m_pChannelList);
        lineItem->setSizeHint(QSize(252, 1));
        auto *line = new QFrame(m_pChannelList);
        line->setObjectName(QStringLiteral("line"));
        line->setFixedSize(252, 1);
        // Disabled because it is decoration; code that walks the rows recognises it by its not
        // being a ChannelItemWidget.
        line->setEnabled(false);
        line->setStyleSheet(
            QStringLiteral("QFrame#line{max-height:1px; border:none; border-bottom:1px solid #EDEDED;}"));
        m_pChannelList->setItemWidget(lineItem, line);
        auto *backgroundItem = new QListWidgetItem(m_pChannelList);
        backgroundItem->setSizeHint(kOlderRowSize);
        auto *background = new ChannelItemWidget(m_iSceneIndex, count - 1, m_pChannelList);
        // The background must stay last, since both the row arithmetic and the store's order count
        // on it. Its row gets no connection for the more menu or for visibility here, just for
        // clicks and renaming.
        background->setDragEnabled(false);
        connect(background, &ChannelItemWidget::signalItemClicked, this, &ChannelManagerWidget::slotSwitchChannel);
        connect(background, &ChannelItemWidget::signalChannelRenameOver, this,
                &ChannelManagerWidget::slotRenameOver);
        m_pChannelList->setItemWidget(backgroundItem, background);
    }
    // Restores the selection the store remembers. This goes through the announcing path, so
    // listing a scene also emits signalSwitchChannel. A remembered index outside the list selects
    // nothing.
    if (scene.channelSel >= 0 && scene.channelSel < count)
        slotSwitchChannel(scene.channelSel);
    m_pAddButton->setEnabled(count < kMaxChannels);
}

// Builds the row for a channel the store already holds and puts it at the list row of the same
// number, which is right for channels above the separator. The rows below keep their old indexes
// until renumberChannelRows() runs.
void ChannelManagerWidget::insertChannelRow(int channelIndex)
{
    // Created without a parent on purpose: with the list as parent the item would be appended at
    // once and not go to the wanted position.
    auto *item = new QListWidgetItem;
    item->setSizeHint(kOlderRowSize);
    auto *row = new ChannelItemWidget(m_iSceneIndex, channelIndex, m_pChannelList);
    connect(row, &ChannelItemWidget::signalChangeChannelVisiblity, this, &ChannelManagerWidget::slotChangeVisiblity);
    connect(row, &ChannelItemWidget::signalChannelRenameOver, this, &ChannelManagerWidget::slotRenameOver);
    connect(row, &ChannelItemWidget::signalShowMore, this, &ChannelManagerWidget::slotShowMore);
    connect(row, &ChannelItemWidget::signalItemClicked, this, &ChannelManagerWidget::slotSwitchChannel);
    m_pChannelList->insertItem(channelIndex, item);
    // A widget can be set only for an item that is already in the list, so this follows
    // insertItem().
    m_pChannelList->setItemWidget(item, row);
}

// Takes the list row, not the channel index, and returns whether the removed row was the selected
// one. A row without a channel widget, such as the separator or a row past the end, is left alone
// and gives false.
bool ChannelManagerWidget::removeChannelRow(int row)
{
    QListWidgetItem *item = m_pChannelList->item(row);
    auto *widget = item ? qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(item)) : nullptr;
    if (!widget)
        return false;
    // Read before the widget is deleted; the caller needs it to decide whether the selection must
    // move.
    const bool selected = widget->isSelected();
    widget->setParent(nullptr);
    delete widget;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete m_pChannelList->takeItem(row);
    return selected;
}

// The background row sits below the separator.
int ChannelManagerWidget::rowOfChannel(int channelIndex) const
{
    // The list has one row more than the scene has channels, so the background's channel index is
    // count() - 2. With 5 rows, channel 3 maps to row 4, while channels 0 to 2 map to themselves.
    // The result holds only while list and store agree, so it must not be used between a store
    // change and the matching row change.
    return channelIndex == m_pChannelList->count() - 2 ? channelIndex + 1 : channelIndex;
}

ChannelItemWidget *ChannelManagerWidget::rowOf(int channelIndex) const
{
    QListWidgetItem *item = m_pChannelList->item(rowOfChannel(channelIndex));
    return item ? qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(item)) : nullptr;
}

// Gives the rows from fromRow down their scene and channel index anew. Counter and row part ways
// at the separator, which has no index: with 5 rows and a start at 2, row 2 becomes channel 2, row
// 3 is skipped and row 4 becomes channel 3. The start must lie at or above the separator, where
// row and channel index are equal.
void ChannelManagerWidget::renumberChannelRows(int fromRow)
{
    int counter = fromRow;
    for (int row = fromRow; row < m_pChannelList->count(); ++row) {
        auto *widget = qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(m_pChannelList->item(row)));
        if (!widget)
            continue;
        widget->setIndex(m_iSceneIndex, counter);
        ++counter;
    }
}

// The one place where the selection changes. It writes the choice to the store, restyles the rows
// and, if asked, announces it; selecting the current row again does nothing, so no repeated signal
// goes out.
void ChannelManagerWidget::switchChannel(int channelIndex, bool emitSignal)
{
    // When a row's click led here, sender() is that row and needs no lookup. For calls from the
    // list, a menu or the hub the cast gives null and the row is found by index.
    auto *target = qobject_cast<ChannelItemWidget *>(sender());
    if (!target)
        target = rowOf(channelIndex);
    if (!target || target == m_pCurrentItem || !isKnownChannel(channelIndex, "select"))
        return;
    // Stored before the signal, so a listener that reads the store already finds the new
    // selection.
    olderStore()->setSceneChannelSel(m_iSceneIndex, channelIndex);
    target->setSelectedStyle(true);
    if (QListWidgetItem *item = m_pChannelList->item(rowOfChannel(channelIndex)))
        m_pChannelList->scrollToItem(item);
    if (emitSignal)
        emit signalSwitchChannel(m_iSceneIndex, channelIndex);
    // The earlier row may have been deleted meanwhile, in which case the guarded pointer is null
    // and there is nothing to unstyle. m_pCurrentItem changes last, so it still names the earlier
    // row while signalSwitchChannel is being handled.
    if (m_pCurrentItem)
        m_pCurrentItem->setSelectedStyle(false);
    m_pCurrentItem = target;
}

void ChannelManagerWidget::slotSwitchChannel(int index)
{
    qInfo() << "select channel index : " << index;
    switchChannel(index, true);
}

// Has to follow every add or delete, since it compares the store's count with the limit. With no
// scene bound the button keeps its state.
void ChannelManagerWidget::updateAddButtonState()
{
    if (m_iSceneIndex >= 0)
        m_pAddButton->setEnabled(channelCount() < kMaxChannels);
}

void ChannelManagerWidget::slotAddChannel()
{
    // The menu is built at the first click and reused, so its signal is connected once and one
    // choice does not add several channels.
    if (!m_pAddMenu) {
        m_pAddMenu = new MoreOperationWindow(this);
        m_pAddMenu->addOperation(AddDocumentChannel, 0, -1);
        m_pAddMenu->addOperation(AddCameraChannel, 0, -1);
        connect(m_pAddMenu, &MoreOperationWindow::signalOperation, this, &ChannelManagerWidget::slotChannelOperation);
    }
    // Opens at the button's top right corner; the menu is placed in screen coordinates, hence
    // mapToGlobal().
    m_pAddMenu->move(m_pAddButton->mapToGlobal(QPoint(m_pAddButton->width(), 0)));
    m_pAddMenu->show();
}

// Receives the choices of both menus and of the settings hotkey. The add codes ignore index; the
// others read it as a channel index in the shown scene.
void ChannelManagerWidget::slotChannelOperation(int operationType, int index)
{
    switch (operationType) {
    case AddDocumentChannel:
    case AddCameraChannel:
        addChannel(operationType);
        return;
    case ChannelSettings:
        openSettings(index);
        closeMoreMenu();
        return;
    case RenameChannel:
        // The index serves directly as list row here, which holds above the separator. If it names
        // the separator the cast fails and no rename starts.
        if (auto *row = qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(m_pChannelList->item(index))))
            row->startEditName();
        closeMoreMenu();
        return;
    case DuplicateChannel:
        duplicateChannel(index);
        return;
    case DeleteChannel:
        askToDeleteChannel(index);
        return;
    default:
        return;
    }
}

// A document or camera channel's dialog stands on the bottom-left corner of
// the panel's parent, no taller than the main window.
void ChannelManagerWidget::openSettings(int index)
{
    ChannelInfo channel;
    // The type is read only if the lookup succeeded, as channel is otherwise just default data.
    // Types other than document and camera open no window.
    const bool held = olderStore()->getChannelInfo(m_iSceneIndex, index, channel);
    QWidget *dialog = nullptr;
    if (held && channel.type == ChannelType::Document)
        dialog = new FileSettingDialog(m_iSceneIndex, index, true, nullptr);
    else if (held && channel.type == ChannelType::Camera)
        dialog = new CameraSettingDialog(m_iSceneIndex, index, true, nullptr);
    if (!dialog) {
        qInfo() << "no settings window for channel" << index;
        return;
    }
    int height = 0;
    // A signal used as a question: a directly connected receiver fills in height before emit
    // returns. If none answers it stays 0 and the dialog keeps its own height.
    emit BridgeConnector::getInstance()->signalGetMainWindowHeight(height);
    if (height > 0 && height < dialog->height())
        dialog->setFixedHeight(height);
    if (QWidget *parent = parentWidget()) {
        // The height has to be final here, since the position is reckoned from the bottom edge.
        // For a parent whose bottom-left corner is at (100, 850) and a dialog 600 high, the dialog
        // moves to (94, 254), so its bottom edge comes out 4 pixels below the parent's.
        QPoint corner = parent->mapToGlobal(QPoint(0, parent->height()));
        corner.rx() -= 6;
        corner.ry() = corner.y() - dialog->height() + 4;
        dialog->move(corner);
    }
    dialog->show();
}

// Adds the channel to the store, shows its row, selects it and opens its name for editing. The
// store decides the position; a negative index means it refused, and then neither rows nor signals
// change.
void ChannelManagerWidget::addChannel(int operationType)
{
    const bool document = operationType == AddDocumentChannel;
    const int index =
        document ? olderStore()->addDocumentChannel(m_iSceneIndex) : olderStore()->addCameraChannel(m_iSceneIndex);
    // Closed before the result is checked, so the menu also goes away when the scene takes no more
    // channels.
    closeAddChannelMenu();
    if (index < 0) {
        qInfo() << "scene" << m_iSceneIndex << "takes no channel";
        return;
    }
    // The order matters: the row must exist before renumbering, and the rows below must have their
    // new indexes before a listener or the selection uses them. With three channels and a new one
    // at index 2, the background moves from index 2 to 3.
    insertChannelRow(index);
    renumberChannelRows(index);
    emit signalAddChannel(index, false);
    updateAddButtonState();
    trackChannelOperation(QStringLiteral("add_channel"),
                          document ? QStringLiteral("docchannel") : QStringLiteral("camerachannel"));
    slotSwitchChannel(index);
    setChannelEditingState(index);
}

void ChannelManagerWidget::duplicateChannel(int index)
{
    closeMoreMenu();
    // The limit is checked again here, because the menu's disabled entry reflects the moment the
    // menu was opened.
    if (!isKnownChannel(index, "duplicate") || channelCount() >= kMaxChannels)
        return;
    const int copy = olderStore()->copyChannel(m_iSceneIndex, index);
    if (copy < 0)
        return;
    insertChannelRow(copy);
    renumberChannelRows(copy);
    // The second argument tells listeners that this channel is a copy and not an empty new one.
    emit signalAddChannel(copy, true);
    updateAddButtonState();
    slotSwitchChannel(copy);
    setChannelEditingState(copy);
}

// Decides whether a channel may be deleted and whether the user has to confirm. A running
// conversion blocks it, the reminder setting passes the decision to a confirmation window, and
// otherwise the channel is deleted at once.
void ChannelManagerWidget::askToDeleteChannel(int index)
{
    if (!isKnownChannel(index, "delete")) {
        closeMoreMenu();
        return;
    }
    bool converting = false;
    // The answer comes back through the reference during the emit, so it is ready on the next
    // line; with no receiver it stays false and deletion goes on.
    emit BridgeConnector::getInstance()->signalChannelHasSourceTransfering(m_iSceneIndex, index, converting);
    if (converting) {
        VyoConfirmDialog dialog(this, tr("Delete Channel"),
                                tr("There is a file being converted in the current channel, please process it "
                                   "manually and then try to remove the channel."),
                                VyoConfirmDialog::ConfirmAndCancel, true, VyoConfirmDialog::tr("OK"),
                                VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
        if (SettingsDataManager::Instance()->getLanguage() == QLatin1String("en"))
            dialog.setFixedSize(385, 297);
        dialog.exec();
        closeMoreMenu();
        return;
    }
    if (VyoSettings::instance()->isRemindDeleteChannel()) {
        auto *window = new DeleteChannelConfirmWindow(this);
        window->setChannelIndex(index);
        // The window is shown without blocking, so nothing is deleted yet when this method
        // returns. The answer arrives at slotDeleteChannel(), which checks the index again because
        // the scene may have changed by then.
        connect(window, &DeleteChannelConfirmWindow::signalDeleteChannel, this,
                &ChannelManagerWidget::slotDeleteChannel);
        window->show();
        return;
    }
    ChannelInfo channel;
    // Copied before the deletion: afterwards the index belongs to the next channel, and the
    // tracked kind would be that one's.
    olderStore()->getChannelInfo(m_iSceneIndex, index, channel);
    slotDeleteChannel(index);
    const QString kind = channelKindName(channel.type);
    if (!kind.isEmpty())
        trackChannelOperation(QStringLiteral("del_channel"), kind);
}

// Deletes without asking and brings store, rows and selection back in line. It is also the target
// of the confirmation window.
void ChannelManagerWidget::slotDeleteChannel(int index)
{
    if (!isKnownChannel(index, "delete"))
        return;
    olderStore()->deleteChannel(m_iSceneIndex, index, true);
    const bool wasSelected = removeChannelRow(index);
    renumberChannelRows(index);
    emit signalDeleteChannel(index);
    if (wasSelected) {
        // The selection passes to whatever channel now has the deleted one's index. With channels
        // 0 to 3, deleting the selected 1 selects the former 2; deleting the selected 2 selects
        // the background, which has become 2. If another row was selected it stays so.
        m_pCurrentItem = nullptr;
        slotSwitchChannel(index);
    }
    closeMoreMenu();
    updateAddButtonState();
}

void ChannelManagerWidget::slotShowMore(QPoint pos, int channelIndex)
{
    if (!m_pMoreMenu) {
        m_pMoreMenu = new MoreOperationWindow(this);
        m_pMoreMenu->setItemIndex(channelIndex);
        for (int code : {ChannelSettings, RenameChannel, DuplicateChannel, DeleteChannel})
            m_pMoreMenu->addOperation(code, 0, -1);
        connect(m_pMoreMenu, &MoreOperationWindow::signalOperation, this,
                &ChannelManagerWidget::slotChannelOperation);
    }
    // Six channels and the separator: no room for a copy.
    m_pMoreMenu->setOperationState(DuplicateChannel, m_pChannelList->count() < kMaxChannels + 1);
    m_pMoreMenu->move(pos - QPoint(14, 11));
    m_pMoreMenu->show();
}

// The store is written before the signal, so listeners that read the channel back see the new
// state. Renaming below follows the same order.
void ChannelManagerWidget::slotChangeVisiblity(int channelIndex, bool bVisible)
{
    if (!isKnownChannel(channelIndex, "visibility"))
        return;
    olderStore()->setChannelVisible(m_iSceneIndex, channelIndex, bVisible);
    emit signalChannelVisibility(m_iSceneIndex, channelIndex, bVisible);
}

void ChannelManagerWidget::slotRenameOver(int channelIndex, QString name)
{
    if (!isKnownChannel(channelIndex, "rename"))
        return;
    olderStore()->renameChannel(m_iSceneIndex, channelIndex, name);
    emit signalRenameChannel(channelIndex, name);
}

// Opens the name edit in a channel's row. Unlike the rename entry of the menu it goes through
// rowOfChannel(), so it reaches the background row too.
void ChannelManagerWidget::setChannelEditingState(int channelIndex)
{
    QListWidgetItem *item = m_pChannelList->item(rowOfChannel(channelIndex));
    if (!item) {
        qInfo() << "get channel item error";
        return;
    }
    if (auto *row = qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(item)))
        row->startEditName();
}

// The list moved the channel in the store and built the dropped row anew.
void ChannelManagerWidget::slotAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected)
{
    qInfo() << "begin update index, old index is " << oldIndex << ", new index is " << newIndex;
    // Renumbered from the top, because a move shifts every row between the old and the new place,
    // whichever of the two is higher.
    renumberChannelRows(0);
    // The dropped row is a new widget, so the old pointer no longer names the selected row. When
    // another row was selected its widget is unchanged and the pointer stays right.
    if (bSelected)
        m_pCurrentItem = qobject_cast<ChannelItemWidget *>(m_pChannelList->itemWidget(m_pChannelList->item(newIndex)));
    emit signalAdjustChannelOrder(oldIndex, newIndex, bSelected);
    qInfo() << "end update index";
}

void ChannelManagerWidget::slotUpdateChannelSourceCount(int sceneIndex, int channelIndex)
{
    // The hub reports changes for any scene. The scene is compared first, so those for other
    // scenes pass without a log line.
    if (sceneIndex != m_iSceneIndex || !isKnownChannel(channelIndex, "source count"))
        return;
    if (ChannelItemWidget *row = rowOf(channelIndex))
        row->updateSourceCount();
}

void ChannelManagerWidget::slotOpenCurrentChannelSettingWindow()
{
    if (!m_pCurrentItem) {
        qInfo() << "current channel is null";
        return;
    }
    int scene = -1;
    int channel = -1;
    // The index is asked of the row, which renumbering keeps current, and not remembered
    // separately.
    m_pCurrentItem->getIndex(scene, channel);
    slotChannelOperation(ChannelSettings, channel);
}

void ChannelManagerWidget::slotSelectedBackgroundChannel()
{
    int current = -1;
    if (m_pCurrentItem) {
        int scene = -1;
        m_pCurrentItem->getIndex(scene, current);
    }
    const int rows = m_pChannelList->count();
    // With no selection current stays -1 and so does row, which the test for row >= 0 then keeps
    // from counting as the background.
    const int row = rowOfChannel(current);
    if (rows < 2 || (row >= 0 && row == rows - 1))
        return;
    // rows - 2 is the background's channel index, since the separator takes one row: 4 channels
    // make 5 rows and give index 3.
    switchChannel(rows - 2, true);
}

void ChannelManagerWidget::slotClickSpreadButton()
{
    emit signalSpreadChannel(m_pSpreadButton->isChecked());
}

void ChannelManagerWidget::setSpreadState(bool spread)
{
    // setChecked() does not emit clicked, so setting the state from outside does not echo back as
    // signalSpreadChannel.
    m_pSpreadButton->setChecked(spread);
}

// Keeps the panel on its scene when the store's scenes shift. Deleting the shown scene empties the
// list and unbinds the panel with -1; deleting a later one changes nothing.
void ChannelManagerWidget::sceneDeleted(int sceneIndex)
{
    if (sceneIndex == m_iSceneIndex) {
        m_pChannelList->clear();
        m_pCurrentItem = nullptr;
        m_iSceneIndex = -1;
        return;
    }
    if (sceneIndex < m_iSceneIndex) {
        // An earlier scene is gone, so the shown one moves up: shown scene 3 becomes 2 when scene
        // 1 is deleted. The rows hold the scene index as well, hence the renumbering.
        --m_iSceneIndex;
        renumberChannelRows(0);
    }
}

void ChannelManagerWidget::closeAddChannelMenu()
{
    if (m_pAddMenu)
        m_pAddMenu->close();
}

void ChannelManagerWidget::closeMoreMenu()
{
    if (m_pMoreMenu)
        m_pMoreMenu->close();
}

void ChannelManagerWidget::trackChannelOperation(const QString &operaType, const QString &channelType)
{
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("channel_type"), channelType);
    properties.insert(QStringLiteral("opera_type"), operaType);
    properties.insert(QStringLiteral("channel_num"), m_pChannelList->count());
    CSaTrack::CreateInstance()->track(QStringLiteral("ChannelOperation"), properties);
}

// The limit tip while the add button is off.
bool ChannelManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pAddButton && filterChannelLimitTip(m_pAddButton, event, tr("The maximum number of channels is 6"), this))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ChannelManagerWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags begun in this panel's own list are taken; one from another list or another
    // program has a different source or none.
    if (event->source() != m_pChannelList) {
        event->ignore();
        return;
    }
    // event->pos() is in panel coordinates while the list expects its own, so the point goes
    // through the screen. If the list starts 90 pixels down, a pointer at 150 gives 60.
    m_pChannelList->updateDropIndicator(m_pChannelList->mapFromGlobal(mapToGlobal(event->pos())).y());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ChannelManagerWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_pChannelList->clearDropIndicator();
    event->accept();
}

void ChannelManagerWidget::dropEvent(QDropEvent *event)
{
    if (event->source() != m_pChannelList) {
        event->ignore();
        return;
    }
    // The list carries out the move and reports it through signalAdjustChannelOrder, which brings
    // slotAdjustChannelOrder() to renumber the rows.
    m_pChannelList->dropItem(event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
