#include "ChannelItemWidget.h"

#include "ScenarioInfoManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVariant>

ChannelItemWidget::ChannelItemWidget(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
{
    setObjectName(QStringLiteral("ChannelItemWidget"));
    setFixedSize(252, 66);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 16, 0);
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setObjectName(QStringLiteral("LabelName"));
    ChannelInfo channel;
    if (ScenarioInfoManager::getInstance()->getChannelInfo(sceneIndex, channelIndex, channel))
        m_pNameLabel->setText(channel.name);
    layout->addWidget(m_pNameLabel);
    setSelectedStyle(false);
}

void ChannelItemWidget::getIndex(int &sceneIndex, int &channelIndex) const
{
    sceneIndex = m_iSceneIndex;
    channelIndex = m_iChannelIndex;
}

void ChannelItemWidget::setIndex(int sceneIndex, int channelIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
}

void ChannelItemWidget::setSelectedStyle(bool selected)
{
    setProperty("state", selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    style()->unpolish(this);
    style()->polish(this);
    m_bSelected = selected;
}

void ChannelItemWidget::clickItem(const QPoint &)
{
    emit signalItemClicked(m_iChannelIndex);
}
