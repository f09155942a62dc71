#include "ChannelMediaControls.h"

#include "BridgeConnector.h"
#include "ChannelInItemControls.h"
#include "ChannelMediaPlayback.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "channelmanager/customslideritem/CustomSliderItem.h"
#include "sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "sceneshow/graphicspart/CustomVolumeBarItem.h"

#include <QDebug>

ChannelMediaControls::ChannelMediaControls(Host &host, ChannelMediaPlayback &playback,
                                           ChannelInItemControls &controls)
    : m_host(host)
    , m_playback(playback)
    , m_controls(controls)
{
}

void ChannelMediaControls::progressPressed()
{
    qInfo("AAAAA--slot_progressSliderPressed");
    m_playback.setSliderPressed(true);
}

void ChannelMediaControls::progressMoved(int value)
{
    qInfo() << "AAAAA--slot_progressSliderMoved---" << value;
    if (m_playback.isSliderPressed())
        seek(value);
}

void ChannelMediaControls::progressReleased()
{
    qInfo("AAAAA--slot_progressSliderReleased");
    m_playback.setSliderPressed(false);
}

void ChannelMediaControls::progressClicked(int value)
{
    qInfo() << "AAAAA--slot_progressSliderClickValue---" << value;
    m_playback.setSliderPressed(true);
    seek(value);
    m_playback.setSliderPressed(false);
}

// A paused source's tiles follow the slider at once; a playing one's with
// its next position report.
void ChannelMediaControls::seek(int value)
{
    m_controls.progressSlider()->setValue(value);
    m_host.seekFromBar(value);
    if (!m_playback.isPlaying())
        emit BridgeConnector::getInstance()->signalUpdateMediaSliderValue(m_host.barIds().sourceId, value);
}

void ChannelMediaControls::volumePressed()
{
    qInfo("AAAAA--slot_volumeSliderPressed");
    m_playback.setSliderPressed(true);
}

void ChannelMediaControls::volumeMoved(int value)
{
    qInfo() << "AAAAA--slot_volumeSliderMoved---" << value;
    if (!m_playback.isSliderPressed())
        return;
    m_controls.volumeBar()->setValue(value);
    setVolume(value);
}

void ChannelMediaControls::volumeReleased()
{
    qInfo("AAAAA--slot_volumeSliderReleased");
    m_playback.setSliderPressed(false);
}

void ChannelMediaControls::volumeClicked(int value)
{
    qInfo() << "AAAAA--slot_volumeSliderClickValue---" << value;
    m_controls.volumeBar()->setValue(value);
    setVolume(value);
}

void ChannelMediaControls::setVolume(int value)
{
    CMediaType *media = m_host.barMedia();
    if (!media || !m_playback.applyVolume(media, value))
        return;
    const Ids ids = m_host.barIds();
    EpisodeInfoManager::getInstance()->setSourceVolume(ids.sceneId, ids.channelId, ids.sourceId, m_playback.volume());
}

void ChannelMediaControls::volumeButton()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    int storedAV = settings->getCurVolumeForAV();
    const int value = m_playback.volumeButtonValue(storedAV);
    settings->setCurVolumeForAV(storedAV);
    m_controls.volumeBar()->setValue(value);
    setVolume(value);
    m_host.repaintBar();
}

void ChannelMediaControls::speedChosen(int tenths)
{
    qInfo() << "AAAAA--slot_speedSetValueChanged:" << tenths;
    if (m_controls.speedMenu()->isVisible())
        m_controls.speedMenu()->hide();
    m_host.closeBarSpeedMenu();
    m_host.repaintBar();
    m_playback.showMenuSpeed(tenths);
    setSpeed(tenths);
}

void ChannelMediaControls::setSpeed(int tenths)
{
    CMediaType *media = m_host.barMedia();
    if (!media || !m_playback.applyMenuSpeed(media, tenths))
        return;
    const Ids ids = m_host.barIds();
    EpisodeInfoManager::getInstance()->setSourceSpeed(ids.sceneId, ids.channelId, ids.sourceId,
                                                      ChannelMediaPlayback::speedText(tenths));
}

void ChannelMediaControls::setLoop(bool loop)
{
    CMediaType *media = m_host.barMedia();
    if (!media || !m_playback.applyLoop(media, loop))
        return;
    const Ids ids = m_host.barIds();
    EpisodeInfoManager::getInstance()->setSourceLoopPlay(ids.sceneId, ids.channelId, ids.sourceId, loop);
}
