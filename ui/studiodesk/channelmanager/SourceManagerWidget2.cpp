#include "SourceManagerWidget2.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/StackedContentWidget.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

SourceManagerWidget2::SourceManagerWidget2(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(192);
    setObjectName(QStringLiteral("sourceManagerWidget"));
    setStyleSheet(QStringLiteral("QWidget#sourceManagerWidget \n{\n  border:none; \n  background: transparent;\n}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(26, 0, 26, 0);
    layout->setSpacing(0);
    m_pStack = new QStackedWidget(this);

    // A copy: building the strips writes their selections back to the store.
    const ScenarioData scenario = *EpisodeInfoManager::getInstance()->scenarioData();
    for (const SceneData &scene : scenario.scenes)
        m_pStack->addWidget(new StackedContentWidget(scene.sceneId, nullptr));
    // The strip opens on the scene the presenter works in.
    SceneData selected;
    if (EpisodeInfoManager::getInstance()->getSelectedSceneData(selected))
        slotSwitchScene(selected.sceneId);
    layout->addWidget(m_pStack);

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalChannelSelected, this, &SourceManagerWidget2::slotChannelSelected);
    connect(hub, &BridgeConnector::signalSelectPreviousContentByHotKey, this,
            &SourceManagerWidget2::slotSelectPreviusContent);
    connect(hub, &BridgeConnector::signalSelectNextContentByHotKey, this, &SourceManagerWidget2::slotSelectNextContent);
    connect(hub, &BridgeConnector::signalAddLocalFileToCurrentChannel, this,
            &SourceManagerWidget2::slotAddLocalFileToCurrentChannel);
    connect(hub, &BridgeConnector::signalKeyUpHotkey, this, &SourceManagerWidget2::makeCurrentSourceResponseToUpKey);
    connect(hub, &BridgeConnector::signalKeyDownHotkey, this,
            &SourceManagerWidget2::makeCurrentSourceResponseToDownKey);
}

StackedContentWidget *SourceManagerWidget2::stackAt(int index) const
{
    return qobject_cast<StackedContentWidget *>(m_pStack->widget(index));
}

int SourceManagerWidget2::findStack(const QString &sceneId) const
{
    for (int index = 0; index < m_pStack->count(); ++index) {
        StackedContentWidget *stack = stackAt(index);
        if (stack && stack->getSceneId().compare(sceneId, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

StackedContentWidget *SourceManagerWidget2::stack(const QString &sceneId) const
{
    const int index = findStack(sceneId);
    return index < 0 ? nullptr : stackAt(index);
}

StackedContentWidget *SourceManagerWidget2::currentStack() const
{
    return m_pStack ? qobject_cast<StackedContentWidget *>(m_pStack->currentWidget()) : nullptr;
}

void SourceManagerWidget2::setCurrentScene(const QString &sceneId)
{
    const int index = findStack(sceneId);
    if (index < 0) {
        qInfo() << "can not find the scene";
        return;
    }
    if (index != m_pStack->currentIndex())
        m_pStack->setCurrentIndex(index);
}

void SourceManagerWidget2::addScene(const QString &sceneId)
{
    m_pStack->addWidget(new StackedContentWidget(sceneId, nullptr));
}

void SourceManagerWidget2::deleteScene(const QString &sceneId)
{
    const int index = findStack(sceneId);
    if (index < 0) {
        qInfo() << "can not find the scene";
        return;
    }
    QWidget *page = m_pStack->widget(index);
    m_pStack->removeWidget(page);
    delete page;
}

void SourceManagerWidget2::addChannelContentWidget(const QString &channelId)
{
    if (StackedContentWidget *shown = currentStack())
        shown->addChannelContentWidget(channelId);
}

void SourceManagerWidget2::deleteChannelWidget(const QString &channelId)
{
    if (StackedContentWidget *shown = currentStack())
        shown->deleteChannelWidget(channelId);
}

void SourceManagerWidget2::showChannelContent(const QString &channelId)
{
    if (StackedContentWidget *shown = currentStack())
        shown->showChannelContent(channelId);
}

void SourceManagerWidget2::deleteCurrentSource()
{
    if (StackedContentWidget *shown = currentStack())
        shown->deleteCurrentSource();
}

void SourceManagerWidget2::makeCurrentSourceResponseToEnterKey()
{
    if (StackedContentWidget *shown = currentStack())
        shown->makeCurrentSourceResponseToEnterKey();
}

void SourceManagerWidget2::makeCurrentSourceResponseToUpKey()
{
    if (StackedContentWidget *shown = currentStack())
        shown->makeCurrentSourceResponseToUpKey();
}

void SourceManagerWidget2::makeCurrentSourceResponseToDownKey()
{
    if (StackedContentWidget *shown = currentStack())
        shown->makeCurrentSourceResponseToDownKey();
}

void SourceManagerWidget2::slotSelectPreviusContent()
{
    if (StackedContentWidget *shown = currentStack())
        shown->selectPreviousContent();
}

void SourceManagerWidget2::slotSelectNextContent()
{
    if (StackedContentWidget *shown = currentStack())
        shown->selectNextContent();
}

void SourceManagerWidget2::slotAddLocalFileToCurrentChannel()
{
    if (StackedContentWidget *shown = currentStack())
        shown->addLocalFileToCurrentChannel();
}

void SourceManagerWidget2::updateAllChannelContents()
{
    if (!m_pStack)
        return;
    for (int index = 0; index < m_pStack->count(); ++index) {
        if (StackedContentWidget *stack = stackAt(index))
            stack->updateAllChannelContents();
    }
}

// A scene new to the list (its switch may come before its adding) gets its
// strip first; one without a selected area leaves the bar with no source.
void SourceManagerWidget2::slotSwitchScene(QString sceneId)
{
    SceneData scene;
    if (!EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene)) {
        qInfo() << "can not find the scene";
        return;
    }
    if (!stack(sceneId))
        addScene(sceneId);
    setCurrentScene(sceneId);
    if (scene.channelSel < 0 || scene.channelSel >= scene.channels.size()) {
        emit BridgeConnector::getInstance()->signalClearTargetSource();
        return;
    }
    if (StackedContentWidget *shown = currentStack())
        shown->showChannelContent(scene.channels.at(scene.channelSel).channelId);
}

void SourceManagerWidget2::slotChannelSelected(QString sceneId, QString channelId)
{
    setCurrentScene(sceneId);
    if (StackedContentWidget *shown = currentStack())
        shown->showChannelContent(channelId);
}

void SourceManagerWidget2::slotSceneHasSourceTransfering(QString sceneId, bool &transfering)
{
    if (StackedContentWidget *found = stack(sceneId))
        found->hasSourceTransfering(transfering);
}

void SourceManagerWidget2::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
