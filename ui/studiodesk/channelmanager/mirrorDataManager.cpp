#include "mirrorDataManager.h"

#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "SourceType.h"

#include <QDebug>

mirrorDataManager *mirrorDataManager::getInstance()
{
    static mirrorDataManager *const manager = new mirrorDataManager;
    return manager;
}

mirrorDataManager::mirrorDataManager(QObject *parent) : QObject(parent)
{
}

void mirrorDataManager::addAirPlayMirrorChannel(QString sceneId, QString channelId)
{
    const ChannelPair pair(sceneId, channelId);
    if (!m_airPlayChannels.contains(pair))
        m_airPlayChannels.append(pair);
}

void mirrorDataManager::addAndroidMirrorChannel(QString sceneId, QString channelId)
{
    const ChannelPair pair(sceneId, channelId);
    if (!m_androidChannels.contains(pair))
        m_androidChannels.append(pair);
}

void mirrorDataManager::removeAirPlayMirrorChannel(QString sceneId, QString channelId)
{
    m_airPlayChannels.removeOne(ChannelPair(sceneId, channelId));
}

void mirrorDataManager::removeAndroidMirrorChannel(QString sceneId, QString channelId)
{
    m_androidChannels.removeOne(ChannelPair(sceneId, channelId));
}

bool mirrorDataManager::hasAirPlayMirrorChannel(QString sceneId, QString channelId) const
{
    return m_airPlayChannels.contains(ChannelPair(sceneId, channelId));
}

bool mirrorDataManager::hasAndroidMirrorChannel(QString sceneId, QString channelId) const
{
    return m_androidChannels.contains(ChannelPair(sceneId, channelId));
}

int mirrorDataManager::airPlayMirrorChannelCount() const
{
    return m_airPlayChannels.size();
}

int mirrorDataManager::androidMirrorChannelCount() const
{
    return m_androidChannels.size();
}

void mirrorDataManager::leaveChannel(int sourceType, const QString &sceneId, const QString &channelId)
{
    if (sourceType == SourceType::AirPlayMirror) {
        removeAirPlayMirrorChannel(sceneId, channelId);
        if (m_airPlayChannels.isEmpty()) {
            qInfo() << "no AirPlay mirror channel left, releasing its receiver";
            CMirrorApple::releaseServer();
        }
    } else if (sourceType == SourceType::AndroidMirror) {
        removeAndroidMirrorChannel(sceneId, channelId);
        if (m_androidChannels.isEmpty()) {
            qInfo() << "no companion-app mirror channel left, releasing its receiver";
            CMirrorAndroid::releaseServer();
        }
    }
}

int mirrorDataManager::selectedAirPlayCountOf(const QString &sceneId) const
{
    return m_selectedAirPlayCounts.value(sceneId, 0);
}

void mirrorDataManager::setSelectedAirPlayCountOf(const QString &sceneId, int count)
{
    m_selectedAirPlayCounts.insert(sceneId, qMax(0, count));
}

int mirrorDataManager::selectedAndroidCountOf(const QString &sceneId) const
{
    return m_selectedAndroidCounts.value(sceneId, 0);
}

void mirrorDataManager::setSelectedAndroidCountOf(const QString &sceneId, int count)
{
    m_selectedAndroidCounts.insert(sceneId, qMax(0, count));
}
