/*
 * Keeps a stack of channel panels for one scene and passes work on to them. The constructor makes
 * a panel for each channel the scene has, then listens to the shared hub for channels added or
 * deleted later. Lookups go through findPanel, which turns a channel id into a stack index, while
 * key and selection calls go to whichever panel is current and do nothing when there is none.
 * Questions about running transfers are answered through a bool reference that is only ever set to
 * true.
 */
#include "StackedContentWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/ChannelContentWidget2.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

StackedContentWidget::StackedContentWidget(QString sceneId, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(std::move(sceneId))
{
    setFixedHeight(192);
    setObjectName(QStringLiteral("StackedContentWidget"));
    setStyleSheet(QStringLiteral("QWidget#StackedContentWidget \n{\n  border:none; \n  border-radius:0px;\n"
                                 "  background-color: transparent;\n}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pStack = new QStackedWidget(this);
    layout->addWidget(m_pStack);

    SceneData scene;
    // If the scene is not found the stack starts empty, and panels come only through
    // addChannelContentWidget.
    if (EpisodeInfoManager::getInstance()->getSceneData(m_strSceneId, scene)) {
        for (const ChannelData &channel : qAsConst(scene.channels))
            m_pStack->addWidget(new ChannelContentWidget2(m_strSceneId, channel.channelId, m_pStack));
    }

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The answer travels back through a bool reference, so this has to stay a direct connection
    // within one thread.
    connect(hub, &BridgeConnector::signalChannelSourceTransfering, this,
            &StackedContentWidget::slotChannelHasSourceTransfering);
    connect(hub, &BridgeConnector::signalDeleteChannelContentWidget, this,
            &StackedContentWidget::slotDeleteChannelCotentWidget);
    connect(hub, &BridgeConnector::signalAddChannelContentWidget, this,
            &StackedContentWidget::slotAddChannelContentWidget);
}

ChannelContentWidget2 *StackedContentWidget::panelAt(int index) const
{
    // Gives nullptr for an index outside the stack as well as for a page of another type, so
    // callers test the result.
    return qobject_cast<ChannelContentWidget2 *>(m_pStack->widget(index));
}

int StackedContentWidget::findPanel(const QString &channelId) const
{
    for (int index = 0; index < m_pStack->count(); ++index) {
        ChannelContentWidget2 *panel = panelAt(index);
        // "AB12" and "ab12" name the same channel here.
        if (panel && panel->getChannelId().compare(channelId, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

ChannelContentWidget2 *StackedContentWidget::panel(const QString &channelId) const
{
    const int index = findPanel(channelId);
    return index < 0 ? nullptr : panelAt(index);
}

ChannelContentWidget2 *StackedContentWidget::currentPanel() const
{
    return qobject_cast<ChannelContentWidget2 *>(m_pStack->currentWidget());
}

void StackedContentWidget::addChannelContentWidget(const QString &channelId)
{
    if (findPanel(channelId) >= 0)
        return;
    m_pStack->addWidget(new ChannelContentWidget2(m_strSceneId, channelId, m_pStack));
}

// Destroys the panel at once, so pointers got earlier from panel() or currentPanel() are no longer
// valid afterwards. If it was on show and others remain, the stack moves to another page by
// itself, without the notifyTargetSource call that showChannelContent makes.
void StackedContentWidget::deleteChannelWidget(const QString &channelId)
{
    const int index = findPanel(channelId);
    if (index < 0) {
        qInfo() << "can not find the channel";
        return;
    }
    QWidget *page = m_pStack->widget(index);
    // removeWidget only takes the page out of the stack; it does not delete it.
    m_pStack->removeWidget(page);
    delete page;
}

void StackedContentWidget::deleteAllChannelWidgets()
{
    // Goes from the back so that removals do not shift the indexes still to come. With three pages
    // it takes 2, 1, 0; counting up, removing 0 would move the old page 1 into its place and the
    // loop would pass it by.
    for (int index = m_pStack->count() - 1; index >= 0; --index) {
        QWidget *page = m_pStack->widget(index);
        m_pStack->removeWidget(page);
        delete page;
    }
}

void StackedContentWidget::showChannelContent(const QString &channelId)
{
    const int index = findPanel(channelId);
    if (index < 0) {
        qInfo() << "can not find the channel";
        // An unknown channel leaves the current page as it is, but asks through the hub for the
        // target source to be cleared.
        emit BridgeConnector::getInstance()->signalClearTargetSource();
        return;
    }
    m_pStack->setCurrentIndex(index);
    // Runs even if the panel was already on show, so showing a channel again repeats the notice.
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->notifyTargetSource();
}

void StackedContentWidget::channelHasSourceTransfering(const QString &channelId, bool &transfering) const
{
    ChannelContentWidget2 *found = panel(channelId);
    // The flag is left alone when the answer is no. The caller must start it at false, and several
    // receivers of one hub signal can then share it without undoing each other's yes.
    if (found && found->hasSourceTransfering())
        transfering = true;
}

void StackedContentWidget::hasSourceTransfering(bool &transfering) const
{
    for (int index = 0; index < m_pStack->count(); ++index) {
        ChannelContentWidget2 *panel = panelAt(index);
        if (panel && panel->hasSourceTransfering()) {
            transfering = true;
            return;
        }
    }
}

void StackedContentWidget::deleteCurrentSource()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->deleteCurrentSource();
}

void StackedContentWidget::makeCurrentSourceResponseToEnterKey()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->makeCurrentSourceResponseToEnterKey();
}

void StackedContentWidget::makeCurrentSourceResponseToUpKey()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->makeCurrentSourceResponseToUpKey();
}

void StackedContentWidget::makeCurrentSourceResponseToDownKey()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->makeCurrentSourceResponseToDownKey();
}

void StackedContentWidget::addLocalFileToCurrentChannel()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->addLocalFileToChannel();
}

void StackedContentWidget::selectNextContent()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->selectNextContent();
}

void StackedContentWidget::selectPreviousContent()
{
    if (ChannelContentWidget2 *panel = currentPanel())
        panel->selectPreviousContent();
}

void StackedContentWidget::updateAllChannelContents()
{
    // Covers every panel, not just the one on show.
    for (int index = 0; index < m_pStack->count(); ++index) {
        if (ChannelContentWidget2 *panel = panelAt(index))
            panel->saveSourceStatus();
    }
}

void StackedContentWidget::slotChannelHasSourceTransfering(QString channelId, bool &transfering)
{
    channelHasSourceTransfering(channelId, transfering);
}

void StackedContentWidget::slotAddChannelContentWidget(QString sceneId, QString channelId)
{
    // The hub is shared, so requests meant for other scenes arrive here too and are dropped.
    if (sceneId == m_strSceneId)
        addChannelContentWidget(channelId);
}

void StackedContentWidget::slotDeleteChannelCotentWidget(QString sceneId, QString channelId)
{
    if (sceneId == m_strSceneId)
        deleteChannelWidget(channelId);
}

void StackedContentWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
