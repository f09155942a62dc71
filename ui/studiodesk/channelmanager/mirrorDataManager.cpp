#include "mirrorDataManager.h"

#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "SettingsDataManager.h"
#include "VyoMediaProtocol.h"
#include "studiodesk/SourceType.h"

#include <QDebug>

namespace {
// The receiver's fixed identity and output size: the registry's receiver
// belongs to no scene or area.
constexpr int kRegistryMirrorScene = 100;
constexpr int kRegistryMirrorChannel = 10000;
constexpr uint kRegistryMirrorWidth = 1815;
constexpr uint kRegistryMirrorHeight = 786;
} // namespace

mirrorDataManager *mirrorDataManager::getInstance()
{
    // A function-local static is initialised exactly once, also under
    // concurrent first calls.
    static mirrorDataManager *const manager = new mirrorDataManager;
    return manager;
}

QVariant mirrorDataManager::getKeyCallback(std::string key, const QVariant &defaultValue)
{
    const QString name = QString::fromStdString(key);
    qInfo() << "------" << name;
    return SettingsDataManager::Instance()->getConfigValue(name, defaultValue.toString());
}

void mirrorDataManager::setKeyCallback(std::string key, std::string value)
{
    SettingsDataManager::Instance()->setConfigValue(QString::fromStdString(key), QString::fromStdString(value));
}

void mirrorDataManager::connectReceiverSettings()
{
    VyoMediaProtocol::setGetConfigCallback(&mirrorDataManager::getKeyCallback);
    VyoMediaProtocol::setSetConfigCallback(&mirrorDataManager::setKeyCallback);
}

mirrorDataManager::mirrorDataManager(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<mirrorType>("mirrorType");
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

int mirrorDataManager::selectedAirPlayCountOf(QString sceneId) const
{
    return sceneId.isEmpty() ? 0 : m_airPlayCountsByScene.value(sceneId, 0);
}

void mirrorDataManager::setSelectedAirPlayCountOf(QString sceneId, int count)
{
    if (!sceneId.isEmpty())
        m_airPlayCountsByScene.insert(sceneId, count);
}

int mirrorDataManager::selectedAndroidCountOf(QString sceneId) const
{
    return sceneId.isEmpty() ? 0 : m_androidCountsByScene.value(sceneId, 0);
}

void mirrorDataManager::setSelectedAndroidCountOf(QString sceneId, int count)
{
    if (!sceneId.isEmpty())
        m_androidCountsByScene.insert(sceneId, count);
}

void mirrorDataManager::initAndroidMirror()
{
    if (m_androidMirror)
        return;
    m_androidMirror.reset(new CMirrorAndroid(kRegistryMirrorScene, kRegistryMirrorChannel, kRegistryMirrorWidth,
                                             kRegistryMirrorHeight));
    connect(m_androidMirror.data(), &CMirrorAndroid::AndroidMirrorStart, this,
            &mirrorDataManager::sig_LumetraMirrorStart);
    connect(m_androidMirror.data(), &CMirrorAndroid::AndroidMirrorStop, this,
            &mirrorDataManager::sig_LumetraMirrorStop);
    connect(m_androidMirror.data(), &CMirrorAndroid::AndroidMirrorError, this,
            &mirrorDataManager::sig_AndroidMirrorError);
}

void mirrorDataManager::releaseAndroidMirror()
{
    if (!m_androidMirror)
        return;
    m_androidMirror->stopCapture();
    m_androidMirror.reset();
}

void mirrorDataManager::restartAndroidMirror()
{
    if (m_androidMirror)
        m_androidMirror->restartMirrorAndroid();
}

QString mirrorDataManager::androidMirrorUrl() const
{
    return m_androidMirror ? m_androidMirror->url() : QString();
}

void mirrorDataManager::releaseSelectedMirror(int sourceType)
{
    if (sourceType == SourceType::AirPlayMirror) {
        --m_selectedAirPlayCount;
        qInfo() << "After delete source current selected apple item count:" << m_selectedAirPlayCount;
    } else if (sourceType == SourceType::AndroidMirror) {
        --m_selectedAndroidCount;
        qInfo() << "After delete source current selected Lumetra mirror item count:" << m_selectedAndroidCount;
    }
}
