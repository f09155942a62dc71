/*
 * Keeps one floating strip of source lists lined up with the scene area and the tool bar, and in
 * step with the hub. Scene signals go to the source list directly, while a new area arrives as
 * indexes that are first turned into ids through the episode store. An event filter on both
 * neighbours repositions the strip, and the tool bar's fold signal and its hiding both end in
 * setFolded. The container belongs to the scene area's parent, so it can be gone before this
 * object is.
 */
#include "SourceStripHolder.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/SourceManagerWidget2.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/channelmanager/StackedContentWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/FloatSourceContainer.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QEvent>

SourceStripHolder::SourceStripHolder(QWidget *sceneArea, NewToolbar *toolbar, QObject *parent)
    : QObject(parent)
    , m_pSceneArea(sceneArea)
    , m_pToolbar(toolbar)
{
    // Sharing the scene area's parent puts both in one coordinate system, which lets place() use
    // geometry() values without mapping.
    m_pContainer = new FloatSourceContainer(sceneArea->parentWidget());
    m_pContainer->setObjectName(QStringLiteral("FloatSourceContainer"));
    m_pSourceList = new SourceManagerWidget2(m_pContainer);
    m_pContainer->setContentWidget(m_pSourceList);
    m_pContainer->hide();
    sceneArea->installEventFilter(this);
    toolbar->installEventFilter(this);
    connect(toolbar, &NewToolbar::signal_showFloatSourceContainer, this, &SourceStripHolder::setFolded);
    connectPage();
    // The bar names the shown area's current source from the start.
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    m_pSourceList->slotSwitchScene(store->scenarioData()->currentScene);
}

SourceStripHolder::~SourceStripHolder()
{
    // The pointer is already null if the parent widget destroyed the container first, and the
    // delete then does nothing. The source list goes with the container as its child.
    delete m_pContainer;
}

void SourceStripHolder::connectPage()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The list is also the context object of the lambdas below, so their connections end with it
    // and the captured pointer is not used afterwards.
    SourceManagerWidget2 *list = m_pSourceList;
    connect(hub, &BridgeConnector::signalCurrentSceneChanged, list, &SourceManagerWidget2::slotSwitchScene);
    // A scene that already has a stack is left alone, so a repeated signal does not add it twice.
    connect(hub, &BridgeConnector::signalAddSceneOver, list, [list](const QString &sceneId) {
        if (!list->stack(sceneId))
            list->addScene(sceneId);
    });
    connect(hub, &BridgeConnector::signalDeleteScene, list,
            [list](const QString &sceneId) { list->deleteScene(sceneId); });
    connect(hub, &BridgeConnector::signalAddChannel, this, &SourceStripHolder::addAreaAt);
    connect(hub, &BridgeConnector::signalNotifyChannelDeleted, list,
            [list](const QString &sceneId, const QString &channelId) {
                if (StackedContentWidget *stack = list->stack(sceneId))
                    stack->deleteChannelWidget(channelId);
            });
}

void SourceStripHolder::addAreaAt(int sceneIndex, int channelIndex)
{
    SceneData scene;
    // Indexes that no longer match the store are dropped: with 3 channels, only 0 to 2 pass.
    if (!EpisodeInfoManager::getInstance()->getSceneDataByIndex(sceneIndex, scene) || channelIndex < 0
        || channelIndex >= scene.channels.size())
        return;
    if (StackedContentWidget *stack = m_pSourceList->stack(scene.sceneId))
        stack->addChannelContentWidget(scene.channels.at(channelIndex).channelId);
}

void SourceStripHolder::saveSourceStatus()
{
    m_pSourceList->updateAllChannelContents();
}

void SourceStripHolder::setFolded(bool folded)
{
    // A late Hide event from the tool bar can come here after the container has been destroyed.
    if (!m_pContainer)
        return;
    const auto *toolbar = qobject_cast<NewToolbar *>(m_pToolbar.data());
    if (SourceOperationWidget *bar = toolbar ? toolbar->sourceOperationWidget() : nullptr)
        bar->setCollapse(folded);
    if (folded) {
        m_pContainer->hide();
        return;
    }
    // Placed before it is shown, so it does not appear at an old position, then raised above its
    // siblings.
    place();
    m_pContainer->show();
    m_pContainer->raise();
}

void SourceStripHolder::place()
{
    if (!m_pContainer || !m_pSceneArea || !m_pToolbar)
        return;
    // The strip's bottom meets the tool bar's top: with the tool bar at y 900 the strip starts at
    // 900 - 193 = 707.
    const QRect area = m_pSceneArea->geometry();
    m_pContainer->setGeometry(area.x(), m_pToolbar->y() - kContainerHeight, area.width(), kContainerHeight);
}

bool SourceStripHolder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        place();
    // A hidden tool bar takes the strip with it. Showing the bar again does not unfold it.
    if (watched == m_pToolbar && event->type() == QEvent::Hide)
        setFolded(true);
    return QObject::eventFilter(watched, event);
}
