#include "ChannelContentWidget2.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/ChannelSourceWidget.h"
#include "studiodesk/channelmanager/DocContentWidget.h"

#include <QDebug>
#include <QStackedWidget>
#include <QVBoxLayout>

ChannelContentWidget2::ChannelContentWidget2(QString sceneId, QString channelId, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowPages, this, &ChannelContentWidget2::slotShowPages);
    connect(hub, &BridgeConnector::signalBackToChannelContent, this, &ChannelContentWidget2::slotBackToChannelContent);
    connect(hub, &BridgeConnector::signalNotifyPageSelected, this, &ChannelContentWidget2::slotPageSelected);
    initUI();
}

void ChannelContentWidget2::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pStack = new QStackedWidget(this);
    m_pStack->setObjectName(QStringLiteral("channelContentStack"));
    initSourceWidget();
    layout->addWidget(m_pStack);
}

void ChannelContentWidget2::initSourceWidget()
{
    m_pSourceWidget = new ChannelSourceWidget(m_strSceneId, m_strChannelId, this);
    m_pStack->addWidget(m_pSourceWidget);
    m_pStack->setCurrentWidget(m_pSourceWidget);
}

bool ChannelContentWidget2::isMine(const QString &sceneId, const QString &channelId) const
{
    return sceneId == m_strSceneId && channelId == m_strChannelId;
}

bool ChannelContentWidget2::showsPages() const
{
    return m_pStack && m_pDocContentWidget && m_pStack->currentWidget() == m_pDocContentWidget;
}

bool ChannelContentWidget2::showsStrip() const
{
    return m_pStack && m_pSourceWidget && m_pStack->currentWidget() == m_pSourceWidget;
}

void ChannelContentWidget2::slotShowPages(QString sceneId, QString channelId, QString sourceId, int iPageNo)
{
    if (!isMine(sceneId, channelId) || !m_pStack)
        return;
    // A second request while pages show replaces the list: only one page list per panel.
    if (m_pDocContentWidget) {
        m_pStack->removeWidget(m_pDocContentWidget);
        m_pDocContentWidget->deleteLater();
    }
    m_pDocContentWidget = new DocContentWidget(m_strSceneId, m_strChannelId, sourceId, qMax(0, iPageNo - 1), nullptr);
    connect(m_pDocContentWidget, &DocContentWidget::signalUpdateSourcePage, this,
            &ChannelContentWidget2::slotUpdateSourcePage);
    m_pStack->addWidget(m_pDocContentWidget);
    m_pStack->setCurrentWidget(m_pDocContentWidget);
}

void ChannelContentWidget2::slotBackToChannelContent(QString sceneId, QString channelId)
{
    if (!isMine(sceneId, channelId) || !m_pStack || m_pStack->count() <= 1)
        return;
    m_pStack->setCurrentIndex(0);
    if (m_pDocContentWidget) {
        m_pStack->removeWidget(m_pDocContentWidget);
        m_pDocContentWidget->deleteLater();
        m_pDocContentWidget = nullptr;
    }
}

void ChannelContentWidget2::slotPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo)
{
    if (!isMine(sceneId, channelId) || !m_pStack)
        return;
    if (m_pSourceWidget)
        m_pSourceWidget->updateSelectedSourcePage(sourceId, iPageNo);
    if (showsPages())
        m_pDocContentWidget->selectPageOfSource(sourceId, iPageNo - 1);
}

void ChannelContentWidget2::slotUpdateSourcePage(QString sourceId, int iPageIndex)
{
    if (m_pStack && m_pSourceWidget)
        m_pSourceWidget->updateSelectedSourcePage(sourceId, iPageIndex + 1);
}

void ChannelContentWidget2::makeCurrentSourceResponseToDownKey()
{
    if (!m_pStack)
        return;
    if (showsStrip())
        m_pSourceWidget->responseToDownKey();
    else if (showsPages())
        m_pDocContentWidget->selectNextPage();
    else
        qInfo() << Q_FUNC_INFO << "there must be something wrong";
}

void ChannelContentWidget2::makeCurrentSourceResponseToUpKey()
{
    if (!m_pStack)
        return;
    if (showsStrip())
        m_pSourceWidget->responseToUpKey();
    else if (showsPages())
        m_pDocContentWidget->selectPreviousPage();
    else
        qInfo() << Q_FUNC_INFO << "there must be something wrong";
}

void ChannelContentWidget2::addLocalFileToChannel()
{
    if (m_pStack && showsStrip())
        m_pSourceWidget->addLocalFileIfRoom();
}

void ChannelContentWidget2::selectNextContent()
{
    if (!m_pStack)
        return;
    if (showsStrip())
        m_pSourceWidget->selectNextPage();
    else if (showsPages())
        m_pDocContentWidget->selectNextPage();
    else
        qInfo() << Q_FUNC_INFO << "there must be something wrong";
}

void ChannelContentWidget2::selectPreviousContent()
{
    if (!m_pStack)
        return;
    if (showsStrip())
        m_pSourceWidget->selectPreviousPage();
    else if (showsPages())
        m_pDocContentWidget->selectPreviousPage();
    else
        qInfo() << Q_FUNC_INFO << "there must be something wrong";
}

void ChannelContentWidget2::makeCurrentSourceResponseToEnterKey()
{
    if (showsStrip())
        m_pSourceWidget->responseToEnterKey();
}

void ChannelContentWidget2::deleteCurrentSource()
{
    if (showsStrip())
        m_pSourceWidget->deleteSelectedSource();
}

void ChannelContentWidget2::notifyTargetSource()
{
    if (m_pSourceWidget)
        m_pSourceWidget->notifyTargetSource();
}

void ChannelContentWidget2::saveSourceStatus()
{
    if (m_pSourceWidget)
        m_pSourceWidget->saveSourceStatus();
}

bool ChannelContentWidget2::hasSourceTransfering() const
{
    return m_pSourceWidget && m_pSourceWidget->hasPendingTransition();
}
