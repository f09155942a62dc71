#include "ChannelItemWidget2.h"

#include "EpisodeInfoManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVariant>

ChannelItemWidget2::ChannelItemWidget2(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iChannelIndex(channelIndex)
    , m_iSceneIndex(sceneIndex)
{
    setObjectName(QStringLiteral("ChannelItemWidget2"));
    setFixedSize(260, 48);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 16, 0);
    layout->setSpacing(6);
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("LabelIcon"));
    m_pIconLabel->setFixedSize(20, 20);
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setObjectName(QStringLiteral("EditName"));
    layout->addWidget(m_pIconLabel);
    layout->addWidget(m_pNameLabel, 1);

    ChannelData channel;
    if (EpisodeInfoManager::getInstance()->getChannelDataByIndex(sceneIndex, channelIndex, channel)) {
        m_iChannelType = channel.type;
        m_strChannelId = channel.channelId;
        m_pNameLabel->setText(channel.name);
    }
    // The background channel stays put: no hand over its handle.
    setOpenHandCursor(m_iChannelType != 0);
    setSelectedStyle(false);
}

void ChannelItemWidget2::getIndex(int &sceneIndex, int &channelIndex) const
{
    sceneIndex = m_iSceneIndex;
    channelIndex = m_iChannelIndex;
}

void ChannelItemWidget2::setIndex(int sceneIndex, int channelIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
}

void ChannelItemWidget2::setSelectedStyle(bool selected)
{
    setProperty("state", selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    style()->unpolish(this);
    style()->polish(this);
    m_bSelected = selected;
}

void ChannelItemWidget2::setOpenHandCursor(bool on)
{
    if (on)
        m_pIconLabel->setCursor(Qt::OpenHandCursor);
    else
        m_pIconLabel->unsetCursor();
}

void ChannelItemWidget2::clickItem(const QPoint &)
{
    emit signalItemClicked(m_iChannelIndex);
}
