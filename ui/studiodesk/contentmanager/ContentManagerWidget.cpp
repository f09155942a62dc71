/*
 * Shows the areas of one scene as a column of containers that scrolls, with a button for adding
 * areas above it. The scene store holds the data. The list of containers, the layout and the
 * store's channels share one order, so an index means the same area in all three, and code that
 * moves, adds or removes an area must change them together. Requests come in as hub signals,
 * container signals and pointer events, and results go out through the hub. While the auto-record
 * lock is on, handlers that change the scene log a rejection and return. During a drag, a timer on
 * a second thread drives the scrolling near the edges.
 */
#include "ContentManagerWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CSaTrack.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/CommonIconWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "QCustomToolTip.h"
#include "studiodesk/channelmanager/DragWindow.h"
#include "studiodesk/channelmanager/ScrollBarTimer.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The view ends this far beyond the edge of a tile scrolled into it.
const int kScrollMargin = 44;
// Matches the width:5px in kScrollBarStyle. placeScrollBar sets the geometry from this number, so
// change both together.
const int kScrollBarWidth = 5;
// One minute in milliseconds. The tip normally goes earlier, when the pointer leaves the button
// and eventFilter hides it.
const int kContentManagerWidgetLimitTipMs = 60000;
// The auto-scroll timer ticks this often while a drag runs.
const int kAutoScrollTickMs = 10;

// initUI passes this text on with its %1 marks unfilled, unlike the icon style, which it completes
// with arg() itself.
const char kNewAreaButtonStyle[] =
    "QPushButton#%1{ \nbackground: #F4F4F4; \nborder-radius: 4px;} \n"
    "QPushButton#%1:hover{ \nbackground: #ECECEC; \nborder-radius: 4px;} \n"
    "QPushButton#%1:pressed{ \nbackground: #E8E8E8; \nborder-radius: 4px;} \n"
    "QPushButton#%1:disabled{ \nbackground: #F4F4F4; \nborder-radius: 4px; \n}";
// The arrow buttons get height 0 and the page areas no background, so only the translucent handle
// shows.
const char kScrollBarStyle[] =
    "QScrollBar:vertical{width:5px; border:none; background:transparent; margin:0px;}"
    "QScrollBar::handle:vertical{border-radius:2px; background:rgba(0, 0, 0, 0.1);}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; background:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}";

// One row of the key table: the hub signal to listen for, the action name logged on a rejection,
// and the hub signal sent in answer. A new key needs only a new row, because initConnections loops
// over the table.
struct KeyForward
{
    // The incoming signal carries no argument. The response takes a QString, which forwardKey
    // fills with the current area's channel id.
    void (BridgeConnector::*pressed)();
    const char *action;
    void (BridgeConnector::*response)(QString);
};

// The keys of the main window that go to the current area.
const KeyForward kKeyForwards[] = {
    {&BridgeConnector::signalSpaceKeyPressedOnMainUI, "media-toggle-hotkey", &BridgeConnector::signalResponseSpaceKey},
    {&BridgeConnector::signalEnterKeyPressedOnMainUI, "media-toggle-hotkey", &BridgeConnector::signalResponseEnterKey},
    {&BridgeConnector::signalLeftKeyPressedOnMainUI, "page-change-hotkey", &BridgeConnector::signalResponseLeftKey},
    {&BridgeConnector::signalRightKeyPressedOnMainUI, "page-change-hotkey", &BridgeConnector::signalResponseRightKey},
    {&BridgeConnector::signalUpKeyPressedOnMainUI, "page-change-hotkey", &BridgeConnector::signalResponseUpKey},
    {&BridgeConnector::signalDownKeyPressedOnMainUI, "page-change-hotkey", &BridgeConnector::signalResponseDownKey},
};

} // namespace

// The order of the calls matters. initUI creates the layout and buttons that the slots and the
// refresh use, and the first refresh comes last because it fills that layout. The filter on the
// panel itself lets eventFilter see wheel events that reach the panel and not the scroll area.
ContentManagerWidget::ContentManagerWidget(EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_pContentWidget(new QWidget)
    , m_strResPath(QStringLiteral(":/res/resources/newui/channel/"))
    , m_drag(m_pContentWidget)
    , m_pStore(store)
{
    initUI();
    initConnections();
    startAutoScrollTimer();
    installEventFilter(this);
    refreshContentDataBySceneId(m_pStore->getCurrentSceneId());
}

// The timer's thread must end before the panel goes; finishing deletes the timer.
ContentManagerWidget::~ContentManagerWidget()
{
    // quit() only asks the event loop to end, so wait() blocks until the thread has really
    // finished. Deleting a QThread that still runs aborts the program.
    m_pTimerThread->quit();
    m_pTimerThread->wait();
    delete m_pTimerThread;
}

// Runs the tick source in its own thread while the scrolling itself stays in the GUI thread. The
// timer has no parent because Qt refuses to move an object with a parent to another thread.
void ContentManagerWidget::startAutoScrollTimer()
{
    auto *timer = new ScrollBarTimer(kAutoScrollTickMs, nullptr);
    m_pTimerThread = new QThread();
    timer->moveToThread(m_pTimerThread);
    // The timer lives in the other thread, so these connections are queued and its slots run
    // there. A QTimer must be started and stopped from its own thread, so call neither slot
    // directly from this class.
    connect(this, &ContentManagerWidget::signalBeginDrag, timer, &ScrollBarTimer::beginTimer);
    connect(this, &ContentManagerWidget::signalEndDrag, timer, &ScrollBarTimer::stopTimer);
    // This crosses back the same way: the tick is queued to the GUI thread, where touching widgets
    // is allowed.
    connect(timer, &QTimer::timeout, this, &ContentManagerWidget::onAutoScrollTimeout);
    connect(m_pTimerThread, &QThread::finished, timer, &QObject::deleteLater);
    m_pTimerThread->start(QThread::InheritPriority);
}

// Builds the button row and the scroll area, and pairs two vertical bars. The scroll area's own
// bar stays hidden but holds the real range and position; m_pVScrollBar is the one users see, and
// the connections below keep the two equal.
void ContentManagerWidget::initUI()
{
    setObjectName(QStringLiteral("ContentManagerWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border:none; background:transparent;}").arg(objectName()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 2);
    layout->setSpacing(12);

    m_pTopWidget = new QWidget(this);
    m_pTopWidget->setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    auto *topLayout = new QHBoxLayout(m_pTopWidget);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    IconWidgetParam param;
    param.size = QSize(186, 32);
    param.buttonStyle = QLatin1String(kNewAreaButtonStyle);
    param.iconStyle = QStringLiteral("QLabel{background:transparent; image:url(%1add.svg);}"
                                     "QLabel:disabled{image:url(%1add_disabled.svg);}")
                          .arg(m_strResPath);
    param.iconSize = QSize(18, 18);
    param.textStyle = QStringLiteral("QLabel{background:transparent; font-size:13px; color:#222222;}"
                                     "QLabel:disabled{color:#BBBBBB;}");
    param.text = tr("New Area");
    param.spacing = 6;
    m_pNewAreaBtn = new CommonIconWidget(param, m_pTopWidget);
    m_pNewAreaBtn->setObjectName(QStringLiteral("newAreaButton"));
    m_pNewAreaBtn->setCursor(Qt::PointingHandCursor);
    m_pNewAreaBtn->setFocusPolicy(Qt::NoFocus);
    m_pNewAreaBtn->installEventFilter(this);
    connect(m_pNewAreaBtn, &CommonIconWidget::signalClicked, this, &ContentManagerWidget::slotAddChannel);
    topLayout->addWidget(m_pNewAreaBtn);
    layout->addWidget(m_pTopWidget);

    m_pVScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pVScrollBar->setObjectName(QStringLiteral("contentAreaScrollBar"));
    m_pVScrollBar->setStyleSheet(QLatin1String(kScrollBarStyle));
    m_pVScrollBar->setRange(0, 0);
    m_pVScrollBar->hide();

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("contentAreaScroll"));
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent;}"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The policy above only hides the horizontal bar. Disabling it as well keeps it from taking
    // user input.
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    QScrollBar *areaBar = m_pScrollArea->verticalScrollBar();
    // Copies each new range to the visible bar and hides that bar once nothing is left to scroll,
    // for instance when the maximum drops to 0. It does not show the bar again; that happens in
    // eventFilter when the pointer enters.
    connect(areaBar, &QScrollBar::rangeChanged, this, [this](int min, int max) {
        m_pVScrollBar->setRange(min, max);
        if (m_pVScrollBar->isVisible() && (min >= max || max <= 0))
            m_pVScrollBar->hide();
    });
    // The comparison ends the round trip between the bars. If the user drags the visible bar to
    // 40, the area's bar is set to 40 and reports back here, where the values already agree. The
    // signal goes to the containers for scrolling of every origin, not just the wheel.
    connect(areaBar, &QScrollBar::valueChanged, this, [this](int value) {
        emit signalWheelOccured();
        if (m_pVScrollBar->value() != value)
            m_pVScrollBar->setValue(value);
    });
    connect(m_pVScrollBar, &QScrollBar::valueChanged, this, [areaBar](int value) {
        if (areaBar->value() != value)
            areaBar->setValue(value);
    });
    // eventFilter needs the area's enter, leave, resize, show and wheel events to show, hide and
    // place the visible bar.
    m_pScrollArea->installEventFilter(this);

    m_pContentWidget->setStyleSheet(QStringLiteral("border:none; background: transparent;"));
    // The layout has to be on the content widget before setWidget() below, as QScrollArea
    // requires. From that call on the scroll area owns the widget.
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(8);
    m_pScrollArea->setWidget(m_pContentWidget);
    layout->addWidget(m_pScrollArea);
}

// Connects the hub to this panel. Each connection has the panel as its receiver or context, so Qt
// drops them when the panel is destroyed.
void ContentManagerWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalTrackChannelOperation, this,
            &ContentManagerWidget::slotTrackChannelOperation);
    connect(hub, &BridgeConnector::signalCurrentSceneChanged, this,
            &ContentManagerWidget::refreshContentDataBySceneId);
    connect(hub, &BridgeConnector::signalAddChannelById, this, &ContentManagerWidget::slotAddChannelById);
    connect(hub, &BridgeConnector::signalDeleteChannel2, this, &ContentManagerWidget::slotDeleteChannel);
    connect(hub, &BridgeConnector::signalChannelItemSelected2, this,
            &ContentManagerWidget::slotSelectChannelByPreview);
    connect(hub, &BridgeConnector::signalChannelVisibilityChanged, this,
            &ContentManagerWidget::slotChannelVisibilityChanged);
    connect(hub, &BridgeConnector::signalSwitchCurrentChannelVisibility, this,
            &ContentManagerWidget::slotSwitchCurrentChannelVisibility);
    connect(hub, &BridgeConnector::signalSelectPreviousContentByHotKey, this,
            &ContentManagerWidget::slotSelectPreviousContentByHotKey);
    connect(hub, &BridgeConnector::signalSelectNextContentByHotKey, this,
            &ContentManagerWidget::slotSelectNextContentByHotKey);
    for (const KeyForward &key : kKeyForwards) {
        // The lambda copies the row, so it does not depend on the loop variable after the loop
        // ends.
        connect(hub, key.pressed, this, [this, key] { forwardKey(key.action, key.response); });
    }
    connect(hub, &BridgeConnector::signalMakeChannelTop, this, &ContentManagerWidget::slotMakeChannelTop);
}

// Answers a key with the id of the current area. The lock is tested before the area, so a locked
// key press is logged even when no area is selected; without a current area the key is dropped
// silently.
void ContentManagerWidget::forwardKey(const char *action, void (BridgeConnector::*response)(QString))
{
    if (rejectIfAutoRecording(QLatin1String(action), QString()) || !m_pCurrentContainer)
        return;
    (BridgeConnector::getInstance()->*response)(m_pCurrentContainer->channelId());
}

// Rebuilds the column from the store. The old containers go and the new id is kept before the
// scene is read, so a scene that cannot be read leaves an empty panel that already belongs to the
// new id.
void ContentManagerWidget::refreshContentDataBySceneId(QString sceneId)
{
    if (!m_pContentLayout) {
        qInfo() << "there must be something wrong";
        return;
    }
    clearContainers();
    m_strSceneId = sceneId;
    SceneData scene;
    if (!m_pStore->getSceneData(sceneId, scene)) {
        qInfo() << "get scene info failed";
        return;
    }
    for (int i = 0; i < scene.channels.size(); ++i) {
        insertContainer(i, scene.channels.at(i).channelId);
        // Only the area at the stored selection index is marked. This bypasses selectContainer
        // because the store already holds the selection, so nothing is written back and
        // signalChannelSelected is not sent. If the stored index matches no channel, there is no
        // current area.
        if (i != scene.channelSel)
            continue;
        m_listContainers.at(i)->setContainerSelected(true);
        m_pCurrentContainer = m_listContainers.at(i);
    }
    // The stretch goes in last and pushes the areas to the top. Later inserts use an index no
    // greater than the number of areas, so they land before it and layout indexes keep matching
    // the list.
    m_pContentLayout->addStretch();
    updateNewAreaButton();
}

// Empties the layout, the list and the current pointer together, so none of them refers to a
// container about to be deleted.
void ContentManagerWidget::clearContainers()
{
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // The stretch is an item without a widget.
    while (QLayoutItem *item = m_pContentLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Detaching takes the widget out of the panel at once, while deleteLater() waits for
            // the event loop, because the call may have started in one of the container's own
            // signals.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    m_listContainers.clear();
    m_pCurrentContainer = nullptr;
}

// Creates a container and puts it at the same index in the layout and the list. The index must lie
// between 0 and the current number of areas. The store is not touched, so the channel should
// already exist there.
void ContentManagerWidget::insertContainer(int index, const QString &channelId)
{
    const OcuviRenderLog::Scope trace("content.insert", this, -1, -1, true);
    trace.mark("containers", m_listContainers.size());
    auto *container = new ContentContainerWidget(m_strSceneId, channelId, m_pStore, this);
    connect(container, &ContentContainerWidget::signalBeginDrag, this, &ContentManagerWidget::slotBeginDrag);
    connect(container, &ContentContainerWidget::signalEndDrag, this, &ContentManagerWidget::signalEndDrag);
    connect(container, &ContentContainerWidget::signalScrollToShowSource, this,
            &ContentManagerWidget::slotScrollToShowSource);
    connect(container, &ContentContainerWidget::signalContainerSelected, this,
            &ContentManagerWidget::selectContainer);
    // A smaller index is nearer the top of the column, so bringing forward is a step of -1 and
    // sending backward a step of +1.
    connect(container, &ContentContainerWidget::signalBringFoward, this,
            [this](QString id) { moveChannelZOrder(id, -1); });
    connect(container, &ContentContainerWidget::signalSendBackward, this,
            [this](QString id) { moveChannelZOrder(id, +1); });
    connect(this, &ContentManagerWidget::signalWheelOccured, container, &ContentContainerWidget::slotWheelOccured);
    m_pContentLayout->insertWidget(index, container, 0, Qt::AlignHCenter);
    m_listContainers.insert(index, container);
    trace.mark("inserted.containers", m_listContainers.size());
}

// Searches the list in display order. When it returns false, index keeps the value it had.
bool ContentManagerWidget::indexOfChannel(const QString &channelId, int &index) const
{
    for (int i = 0; i < m_listContainers.size(); ++i) {
        if (m_listContainers.at(i)->channelId() == channelId) {
            index = i;
            return true;
        }
    }
    return false;
}

// Makes an area the current one, saves that in the store and announces it. An unknown id or the
// area already selected returns early, so a selection echoed back through the hub causes no second
// round.
void ContentManagerWidget::selectContainer(const QString &channelId)
{
    int index = -1;
    if (!indexOfChannel(channelId, index) || m_listContainers.at(index) == m_pCurrentContainer)
        return;
    if (m_pCurrentContainer)
        m_pCurrentContainer->setContainerSelected(false);
    m_pCurrentContainer = m_listContainers.at(index);
    m_pCurrentContainer->setContainerSelected(true);
    int sceneIndex = -1;
    // The store keeps the selection as a position, not an id, so the scene's index is looked up
    // first. The signal below is sent even if that lookup fails.
    if (m_pStore->getSceneIndexById(m_strSceneId, sceneIndex))
        m_pStore->setSceneChannelSel(sceneIndex, index);
    // The source strip above the tool bar follows the selected area.
    emit BridgeConnector::getInstance()->signalChannelSelected(m_strSceneId, channelId);
}

// Creates no area itself. It sends the request with the scene id over the hub, and a new area
// enters the panel through slotAddChannelById.
void ContentManagerWidget::slotAddChannel()
{
    if (rejectIfAutoRecording(QStringLiteral("channel-add"), QString()))
        return;
    emit BridgeConnector::getInstance()->signalShowChannelUsherWidget(m_strSceneId);
}

// Shows a channel the store already has. The new one is expected at index 0, since the container
// is built from the first channel of the scene. Requests for another scene or with an empty scene
// id are ignored.
void ContentManagerWidget::slotAddChannelById(QString sceneId, QString channelId)
{
    const OcuviRenderLog::Scope trace("content.add", this, -1, -1, true);
    trace.mark("containers", m_listContainers.size());
    if (rejectIfAutoRecording(QStringLiteral("channel-add"), channelId))
        return;
    if (sceneId.isEmpty() || sceneId != m_strSceneId)
        return;
    SceneData scene;
    if (!m_pStore->getSceneData(m_strSceneId, scene)) {
        qInfo() << "get scene data failed";
        return;
    }
    int sceneIndex = -1;
    if (m_pStore->getSceneIndexById(m_strSceneId, sceneIndex)) {
        trace.mark("signalAddChannel.begin", sceneIndex);
        emit BridgeConnector::getInstance()->signalAddChannel(sceneIndex, 0);
        trace.mark("signalAddChannel.end", 0);
    }
    // Inserting at 0 moves the other areas down by one: with three present, they go from indexes 0
    // to 2 to indexes 1 to 3. The new area starts with its sources unfolded.
    if (!scene.channels.isEmpty()) {
        insertContainer(0, scene.channels.first().channelId);
        m_listContainers.first()->setSourcesFolded(false);
    }
    // Tracking comes after the insert, so the reported channel count includes the new area.
    // Selecting comes last because selectContainer finds only containers already in the list.
    slotTrackChannelOperation(sceneIndex, 0, ChannelType::Content, QStringLiteral("New Channel"));
    updateNewAreaButton();
    selectContainer(channelId);
}

// The channel is read first because its sourceSel goes out with the signal, and removeContainer
// deletes the data from the store.
void ContentManagerWidget::slotDeleteChannel(QString sceneId, QString channelId)
{
    if (rejectIfAutoRecording(QStringLiteral("channel-delete"), channelId) || sceneId != m_strSceneId)
        return;
    ChannelData channel;
    if (!m_pStore->getChannelData(sceneId, channelId, channel)) {
        qInfo() << "there must be something wrong";
        return;
    }
    emit BridgeConnector::getInstance()->signalUpdateSourceMirrorSelCnt(channel.sourceSel);
    removeContainer(channelId);
}

// The area below a deleted current area takes its place and its index.
void ContentManagerWidget::removeContainer(const QString &channelId)
{
    int index = -1;
    if (!indexOfChannel(channelId, index))
        return;
    ContentContainerWidget *container = m_listContainers.at(index);
    if (container == m_pCurrentContainer) {
        container->setContainerSelected(false);
        m_pCurrentContainer = nullptr;
        // Deleting the current area at index 2 hands the selection to the area at index 3. The
        // store still receives 2, since that is where this area stands once the removal below is
        // done. If nothing lies below, no area is current.
        if (index + 1 < m_listContainers.size()) {
            m_pCurrentContainer = m_listContainers.at(index + 1);
            m_pCurrentContainer->setContainerSelected(true);
            int sceneIndex = -1;
            if (m_pStore->getSceneIndexById(m_strSceneId, sceneIndex))
                m_pStore->setSceneChannelSel(sceneIndex, index);
        }
    }
    m_pContentLayout->removeWidget(container);
    // Deferred, because the deletion may have been started from inside this container.
    container->deleteLater();
    m_listContainers.removeAt(index);
    updateNewAreaButton();
    // Sent before the store drops the channel, so a directly connected receiver can still read its
    // data.
    emit BridgeConnector::getInstance()->signalNotifyChannelDeleted(m_strSceneId, channelId);
    m_pStore->deleteChannelById(m_strSceneId, channelId, true);
}

// Moves an area to index 0. An area already there and the background area are left where they are.
void ContentManagerWidget::slotMakeChannelTop(QString sceneId, QString chanelId)
{
    if (rejectIfAutoRecording(QStringLiteral("channel-reorder"), chanelId) || sceneId != m_strSceneId)
        return;
    int index = -1;
    if (!indexOfChannel(chanelId, index))
        return;
    if (index == 0) {
        qInfo() << "the channel is alreay at the top";
        return;
    }
    const ContentTagWidget *header = m_listContainers.at(index)->tagWidget();
    if (header && header->channelType() == ChannelType::Background)
        return;
    moveContainer(index, 0);
}

// Moves an area by step places within the range from 0 to size - 2; the last place is never a
// target. With five areas the highest target is 3, so the area at 3 cannot go further back, and
// the one at 0 cannot go further forward.
void ContentManagerWidget::moveChannelZOrder(const QString &channelId, int step)
{
    int index = -1;
    if (!indexOfChannel(channelId, index))
        return;
    const int target = index + step;
    if (target < 0 || target > m_listContainers.size() - 2)
        return;
    moveContainer(index, target);
}

// Moves one area in the store, the list and the layout. The index to is the final position,
// counted after the area has been taken out: moving A from 0 to 2 in A B C D gives B C A D. The
// current container is held by pointer, so it stays current.
void ContentManagerWidget::moveContainer(int from, int to)
{
    // The store goes first. If it refuses, the panel is still unchanged and the two stay in
    // agreement.
    if (!m_pStore->adjustChannelOrderById(m_strSceneId, from, to)) {
        qInfo() << "save adjust order info failed";
        return;
    }
    ContentContainerWidget *container = m_listContainers.takeAt(from);
    m_pContentLayout->removeWidget(container);
    m_listContainers.insert(to, container);
    m_pContentLayout->insertWidget(to, container, 0);
    container->hide();
    container->show();
    int newIndex = to;
    emit BridgeConnector::getInstance()->signalAdjustChannelOrder2(m_strSceneId, from, newIndex);
}

// The signal can name a channel of another scene, so the scene id is checked before the selection
// changes.
void ContentManagerWidget::slotSelectChannelByPreview(QString sceneId, QString channelId)
{
    if (sceneId == m_strSceneId)
        selectContainer(channelId);
}

void ContentManagerWidget::slotChannelVisibilityChanged(QString sceneId, QString channelId, bool visible)
{
    int index = -1;
    if (sceneId == m_strSceneId && indexOfChannel(channelId, index))
        m_listContainers.at(index)->setChannelVisibleState(visible);
}

void ContentManagerWidget::slotSwitchCurrentChannelVisibility()
{
    if (rejectIfAutoRecording(QStringLiteral("channel-visibility"), QString()))
        return;
    if (m_pCurrentContainer)
        m_pCurrentContainer->switchChannelVisibility();
}

void ContentManagerWidget::slotSelectNextContentByHotKey()
{
    if (rejectIfAutoRecording(QStringLiteral("source-select-hotkey"), QString()))
        return;
    if (m_pCurrentContainer)
        m_pCurrentContainer->selectNextSource();
}

void ContentManagerWidget::slotSelectPreviousContentByHotKey()
{
    if (rejectIfAutoRecording(QStringLiteral("source-select-hotkey"), QString()))
        return;
    if (m_pCurrentContainer)
        m_pCurrentContainer->selectPreviousSource();
}

// A source drag inside an area starts here as kind 1; an area drag as kind 2.
void ContentManagerWidget::slotBeginDrag(int dragType, QPoint)
{
    // Returning here also keeps signalBeginDrag from being sent, so the auto-scroll timer does not
    // start.
    if (rejectIfAutoRecording(QStringLiteral("channel-reorder"), QString()))
        return;
    m_iDragType = dragType;
    // For a source drag the sender is the container that holds the source. startAreaDrag calls
    // this slot directly, without a container as sender, so the one found by hitTestHeaders stays
    // in place.
    if (auto *container = qobject_cast<ContentContainerWidget *>(sender()))
        m_pPressedContainer = container;
    if (!m_pPressedContainer) {
        qInfo() << "there must be something wrong";
        return;
    }
    emit signalBeginDrag();
}

// ---- Area drags

// The background area's header is remembered but never dragged.
bool ContentManagerWidget::hitTestHeaders(const QPoint &globalPos)
{
    for (ContentContainerWidget *container : qAsConst(m_listContainers)) {
        if (!container->headerContainsGlobalPoint(globalPos))
            continue;
        m_pPressedContainer = container;
        // No drag becomes ready here. mouseMoveEvent sees the flag and shows the tip instead once
        // the pointer has moved far enough.
        if (container->isBackgroundArea()) {
            m_bFixedAreaPressed = true;
            continue;
        }
        m_bDragReady = true;
        return true;
    }
    return false;
}

// Returns the containers as plain widgets in list order, so an index from m_drag can be used as an
// index into m_listContainers.
QList<QWidget *> ContentManagerWidget::areaRows() const
{
    QList<QWidget *> rows;
    for (ContentContainerWidget *container : m_listContainers)
        rows.append(container);
    return rows;
}

// Only records a possible drag. The position is global because the later moves are measured from
// it. A press outside the draggable headers goes on to the base class.
void ContentManagerWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_bAutoRecordLocked) {
        event->accept();
        rejectIfAutoRecording(QStringLiteral("content-interaction"), QString());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_bMousePressed = true;
        m_ptPressPos = event->globalPos();
        if (hitTestHeaders(m_ptPressPos)) {
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

// Handles three states after a left press: a held background area, a drag that is ready, and a
// drag that runs. Without a recorded press the move goes to the base class.
void ContentManagerWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bMousePressed) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint g = event->globalPos();
    // Measures horizontal and vertical travel added together. With a drag distance of 10, a move
    // by (7, 3) is still a click and one by (7, 4) starts the drag.
    const bool beyond = (g - m_ptPressPos).manhattanLength() > QApplication::startDragDistance();
    if (m_pPressedContainer && m_bFixedAreaPressed) {
        if (beyond) {
            m_pPressedContainer->showCannotMoveTip();
            // Clearing both members makes the tip appear once for each press, not on every further
            // move.
            m_pPressedContainer = nullptr;
            m_bFixedAreaPressed = false;
        }
    } else if (m_bDragReady && !m_bDragging && beyond) {
        startAreaDrag(g);
        event->accept();
        return;
    } else if (m_bDragging) {
        const QPoint delta = g - m_ptLastPos;
        // The number passed is the index of the last area. dropDraggedArea hands finish() the same
        // one, so following and dropping work with the same limit.
        if (m_iDragType == 2)
            m_drag.followPointer(delta, g, areaRows(), m_listContainers.size() - 1);
        m_ptLastPos = g;
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

// Switches from ready to dragging. The drag gets the distance already travelled, and the last
// position then moves to the pointer so that distance is not counted twice. Pressed at y 100 and
// moved to 112, it begins with 12; the next move to 115 adds 3.
void ContentManagerWidget::startAreaDrag(const QPoint &globalPos)
{
    m_ptLastPos = m_ptPressPos;
    const QPoint movePos = globalPos - m_ptLastPos;
    if (m_pPressedContainer) {
        m_bDragReady = false;
        m_bDragging = true;
        // Set before slotBeginDrag so the kind is known when the timer starts; onAutoScrollTimeout
        // does nothing for kind 0.
        m_iDragType = 2;
        slotBeginDrag(2, movePos);
        m_drag.begin(m_pPressedContainer, movePos);
    }
    m_ptLastPos = globalPos;
}

// Without a running drag this only clears the press flags. After a drag it stops the timer, drops
// the area and then resets the state.
void ContentManagerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bDragging) {
        m_bMousePressed = false;
        m_bDragReady = false;
        m_bFixedAreaPressed = false;
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit signalEndDrag();
    // Must run before the resets below, because the drop uses m_pPressedContainer to find where
    // the area came from.
    dropDraggedArea();
    m_bDragging = false;
    m_iDragType = 0;
    m_bMousePressed = false;
    m_pPressedContainer = nullptr;
    slotTrackChannelOperation(-1, -1, 3, QStringLiteral("Adjust Rank"));
    event->accept();
}

void ContentManagerWidget::dropDraggedArea()
{
    const int from = m_listContainers.indexOf(m_pPressedContainer);
    const int to = m_drag.finish(areaRows(), m_listContainers.size() - 1);
    // A negative index means that the area is not in the list or there is no place to drop it.
    // Equal indexes mean it stays where it was.
    if (from >= 0 && to >= 0 && to != from)
        adjustChannelOrder(from, to);
}

QRect ContentManagerWidget::calculateRectAfterMove(QPoint movePos) const
{
    return m_drag.rectAfterMove(movePos);
}

// to names the place before the area of that index, counted with the dragged
// area still in the list.
bool ContentManagerWidget::adjustChannelOrder(int from, int to)
{
    if (!m_pPressedContainer || !m_pContentLayout)
        return false;
    // Taking the area out shifts those below it up by one, so a downward target drops by one. In A
    // B C D E, from 1 to 4 becomes a move to 3 and gives A C D B E. Upward, from 3 to 1 needs no
    // correction and gives A D B C E.
    moveContainer(from, from < to ? to - 1 : to);
    return true;
}

// Reports where the dragged picture is, in the scroll area's coordinates, and how near to an edge
// scrolling starts. It returns false when no container is pressed or the drag has no range to
// report.
bool ContentManagerWidget::autoScrollRange(int &top, int &bottom, int &margin) const
{
    if (!m_pPressedContainer)
        return false;
    if (m_iDragType == 1) {
        if (!m_pPressedContainer->dragWindowVerticalRange(top, bottom))
            return false;
        top = m_pScrollArea->mapFromGlobal(QPoint(0, top)).y();
        bottom = m_pScrollArea->mapFromGlobal(QPoint(0, bottom)).y();
        // Scrolling starts when about half of the item has reached the edge: an item 50 high gives
        // a margin of 26. For area drags below, a container 120 high gives 66.
        margin = m_pPressedContainer->dragItemHeight() / 2 + 1;
        return true;
    }
    if (!m_drag.verticalRange(top, bottom))
        return false;
    top = m_pScrollArea->mapFromGlobal(QPoint(0, top)).y();
    bottom = m_pScrollArea->mapFromGlobal(QPoint(0, bottom)).y();
    margin = m_pPressedContainer->height() / 2 + 6;
    return true;
}

// One pixel each 21st tick while the picture stays near an edge, and never
// quite to the end.
void ContentManagerWidget::onAutoScrollTimeout()
{
    QScrollBar *bar = m_pScrollArea ? m_pScrollArea->verticalScrollBar() : nullptr;
    int top = 0;
    int bottom = 0;
    int margin = 0;
    if (!bar || m_iDragType == 0 || !autoScrollRange(top, bottom, margin))
        return;
    const int value = bar->value();
    // With a view 400 high and a margin of 66, the picture counts as near the bottom from y 334
    // on. A picture near both edges scrolls down first, because nearTop requires that nearBottom
    // is false.
    const bool nearBottom = bottom >= m_pScrollArea->height() - margin && value < bar->maximum();
    const bool nearTop = !nearBottom && top <= margin && value > bar->minimum();
    if (!nearBottom && !nearTop) {
        // Starting the count again means that a picture returning to the edge waits the full
        // number of ticks.
        m_iScrollTickCount = 0;
        return;
    }
    if (m_iScrollTickCount < m_iScrollTickLimit) {
        ++m_iScrollTickCount;
        return;
    }
    m_iScrollTickCount = 0;
    const int next = nearBottom ? value + 1 : value - 1;
    // With a maximum of 100, a value of 98 goes to 99, but 99 stays because the next step would
    // reach the end. The same holds one above the minimum.
    if (nearBottom ? next < bar->maximum() : next > bar->minimum())
        bar->setValue(next);
}

// Scrolls just far enough to show a tile. It must be reached through a container's signal, because
// sender() tells which container the rectangle belongs to.
void ContentManagerWidget::slotScrollToShowSource(QRect rect)
{
    auto *source = qobject_cast<QWidget *>(sender());
    if (!source || !m_pScrollArea || !m_pVScrollBar || !m_pContentWidget)
        return;
    // The rectangle is relative to the container, so adding the container's position gives content
    // coordinates. The view is mapped to the same system: scrolled down by 200, its top is at 200.
    const QRect target = rect.translated(source->pos());
    const QRect view(m_pContentWidget->mapFromGlobal(m_pScrollArea->mapToGlobal(QPoint(0, 0))),
                     m_pScrollArea->size());
    int delta = 0;
    // A tile taller than the view cannot fit, so it is only scrolled down until its bottom shows,
    // without a margin.
    if (view.height() < target.height()) {
        if (target.bottom() > view.bottom())
            delta = target.bottom() - view.bottom();
    } else {
        // With the view top at 200 and the tile top at 150, delta is 150 - 200 - 44 = -94, which
        // leaves the tile 44 below the edge. A tile that fits cannot stick out on both sides, so
        // at most one of these two cases applies.
        if (target.top() < view.top())
            delta = target.top() - view.top() - kScrollMargin;
        if (target.bottom() > view.bottom())
            delta = target.bottom() + kScrollMargin - view.bottom();
    }
    // Setting the visible bar moves the content through the connection made in initUI. The bar
    // itself limits the value to its maximum.
    m_pVScrollBar->setValue(qMax(0, m_pVScrollBar->value() + delta));
}

// Runs both as a hub slot and as a direct call. The first two arguments are not used, and the
// count is the list size at the time of the call, so call it after the list has changed.
void ContentManagerWidget::slotTrackChannelOperation(int, int, int channleType, QString operationType)
{
    CSaTrack::CreateInstance()->track(
        QStringLiteral("ChannelOperate"),
        {{QStringLiteral("operation_type"), operationType},
         {QStringLiteral("channel_type"), BridgeConnector::getInstance()->getChannelTypeName(channleType)},
         {QStringLiteral("channel_count"), m_listContainers.size()}});
}

// Locks in two ways. Disabling the widgets stops input to the button and the containers, while the
// flag stops hub signals and keys, which do not pass through those widgets. The scroll area and
// its visible bar stay enabled.
void ContentManagerWidget::setAutoRecordLocked(bool locked)
{
    m_bAutoRecordLocked = locked;
    m_pTopWidget->setEnabled(!locked);
    m_pContentWidget->setEnabled(!locked);
}

// Gives the button's top right corner in global coordinates. Without a button it returns false and
// leaves out unchanged.
bool ContentManagerWidget::newAreaButtonAnchor(QPoint &out) const
{
    if (!m_pNewAreaBtn)
        return false;
    out = m_pNewAreaBtn->mapToGlobal(QPoint(m_pNewAreaBtn->width(), 0));
    return true;
}

// Returns true when the caller must stop. A new handler that changes the scene should call this
// before its first effect; the channel id may be empty when the action concerns no particular
// area.
bool ContentManagerWidget::rejectIfAutoRecording(const QString &action, const QString &channelId)
{
    if (!m_bAutoRecordLocked)
        return false;
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = m_strSceneId;
    context.channelId = channelId;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("manual-action-rejected"), context,
                                         {{QStringLiteral("reason"), QStringLiteral("auto-record-active")},
                                          {QStringLiteral("action"), action}});
    return true;
}

// An empty list keeps the button as it was.
void ContentManagerWidget::updateNewAreaButton()
{
    // The button turns off when the list reaches kMaxAreas, so this has to run after each change
    // of the list. The number in the tip text in eventFilter is written out separately.
    if (!m_listContainers.isEmpty())
        m_pNewAreaBtn->setEnabledState(m_listContainers.size() < kMaxAreas);
}

// Pins the content to the width of the view and puts the visible bar directly to its right, inside
// the layout's 12 pixel margin. An area at x 12 and 186 wide puts the bar at x 198. The copied
// page step gives the handle the right length.
void ContentManagerWidget::placeScrollBar()
{
    m_pContentWidget->setFixedWidth(m_pScrollArea->width());
    const QRect area = m_pScrollArea->geometry();
    m_pVScrollBar->setGeometry(area.left() + area.width(), area.top(), kScrollBarWidth, area.height());
    m_pVScrollBar->setPageStep(m_pScrollArea->verticalScrollBar()->pageStep());
}

// Serves three watched objects: the button for its tip, the scroll area for the visible bar, and
// the panel for the wheel. Only the tip cases consume the event.
bool ContentManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pNewAreaBtn && !m_pNewAreaBtn->isEnabled()) {
        if (type == QEvent::Enter) {
            QCustomToolTip::showText(m_pNewAreaBtn->mapToGlobal(QPoint(0, -45)),
                                     tr("You can only add up to 6 areas."), this, kContentManagerWidgetLimitTipMs, 1, true, 8, 4, 8, 4,
                                     QColor("#FFFFFF"), QColor("#1F1F22"));
            return true;
        }
        if (type == QEvent::Leave) {
            QCustomToolTip::hideText();
            return true;
        }
    }
    if (watched == m_pScrollArea) {
        // An empty range means that all content fits, so the bar stays hidden. It is raised
        // because it is a sibling of the scroll area and could lie beneath it.
        if (type == QEvent::Enter && m_pVScrollBar->maximum() > 0
            && m_pVScrollBar->minimum() < m_pVScrollBar->maximum()) {
            m_pVScrollBar->show();
            m_pVScrollBar->raise();
        } else if (type == QEvent::Leave) {
            // Moving from the area onto the bar also counts as leaving the area. The bar is
            // therefore hidden only when the pointer is outside both, or it would vanish before it
            // could be grabbed.
            const QPoint cursor = QCursor::pos();
            const QRect areaRect(m_pScrollArea->mapToGlobal(QPoint(0, 0)), m_pScrollArea->size());
            const QRect barRect(m_pVScrollBar->mapToGlobal(QPoint(0, 0)), m_pVScrollBar->size());
            if (!areaRect.contains(cursor) && !barRect.contains(cursor))
                m_pVScrollBar->hide();
        } else if (type == QEvent::Resize || type == QEvent::Show) {
            placeScrollBar();
        }
    }
    // Also covers a wheel turn at the end of the range, where the value does not change and the
    // scroll bar connection stays silent. The event still goes on, so scrolling works as usual.
    if ((watched == m_pScrollArea || watched == this) && type == QEvent::Wheel)
        emit signalWheelOccured();
    return QWidget::eventFilter(watched, event);
}

// A QWidget subclass does not draw its style sheet background by itself, so the style is asked to
// paint it here.
void ContentManagerWidget::paintEvent(QPaintEvent *event)
{
    const OcuviRenderLog::Scope trace("content.paint", this, -1, -1);
    trace.mark("containers", m_listContainers.size());
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
