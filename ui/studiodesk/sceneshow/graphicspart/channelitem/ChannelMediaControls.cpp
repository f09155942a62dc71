/*
 * Carries the media bar's slider, button and menu events to the playback and the face, and records
 * accepted changes in the scenario. Volume, speed and loop share one path: barMedia() finds the
 * media, the playback applies the value, and only then does EpisodeInfoManager store it. Seeking
 * takes another path, through the face by source id. Drags need the pressed state set first,
 * because moves without it are dropped.
 */
#include "ChannelMediaControls.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHover.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "SettingsDataManager.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"

#include <QDebug>
#include <QGraphicsScene>

ChannelMediaControls::ChannelMediaControls(const ChannelItemState &state, ChannelMediaFace &face,
                                           ChannelMediaPlayback &playback, ChannelInItemControls &controls,
                                           ChannelItemHover &hover)
    : m_state(state)
    , m_face(face)
    , m_playback(playback)
    , m_controls(controls)
    , m_hover(hover)
{
}

// The controls are the item's children: their canvas is the item's.
void ChannelMediaControls::repaint() const
{
    // Without a scene there is nothing to repaint, and the call does nothing.
    if (QGraphicsScene *canvas = m_controls.speedMenu()->scene())
        canvas->update();
}

CMediaType *ChannelMediaControls::barMedia() const
{
    // Null makes the volume, speed and loop setters return before they apply or store a value.
    if (m_state.switchAnimationRunning || m_state.sourceId.isEmpty() || !m_state.isMediaKind())
        return nullptr;
    return m_face.media();
}

void ChannelMediaControls::speedButton() const
{
    qInfo("AAAAA---slot_mediaSpeedSetBtnClick");
}

void ChannelMediaControls::progressPressed()
{
    qInfo("AAAAA--slot_progressSliderPressed");
    m_playback.setSliderPressed(true);
}

void ChannelMediaControls::progressMoved(int value)
{
    qInfo() << "AAAAA--slot_progressSliderMoved---" << value;
    // A value that arrives outside a press and release is logged but never seeks.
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
    // A click raises the pressed state around its own seek, so the seek runs under the same
    // condition as one in a drag, and the state is down again afterwards.
    m_playback.setSliderPressed(true);
    seek(value);
    m_playback.setSliderPressed(false);
}

// The seek takes the hub's road, which an automatic recording refuses. A
// paused source's tiles follow the slider at once; a playing one's with its
// next position report.
void ChannelMediaControls::seek(int value)
{
    // The slider takes the new value before the seek is asked for, so it shows the target without
    // waiting for a position report.
    m_controls.progressSlider()->setValue(value);
    m_face.seekAsked(m_state.sourceId, value);
    if (!m_playback.isPlaying())
        emit BridgeConnector::getInstance()->signalUpdateMediaSliderValue(m_state.sourceId, value);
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
    // The bar is set apart from the media, so it follows the pointer even when setVolume() finds
    // no media to change.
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
    // Unlike a drag step, a click needs no pressed state and leaves it untouched.
    m_controls.volumeBar()->setValue(value);
    setVolume(value);
}

void ChannelMediaControls::setVolume(int value)
{
    CMediaType *media = barMedia();
    // A refused change returns here, so the scenario keeps its previous volume.
    if (!media || !m_playback.applyVolume(media, value))
        return;
    // Stores the playback's own volume, not the requested value: a request of 120 held to 100 is
    // saved as 100.
    EpisodeInfoManager::getInstance()->setSourceVolume(m_state.sceneId, m_state.channelId, m_state.sourceId,
                                                       m_playback.volume());
}

void ChannelMediaControls::volumeButton()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    int storedAV = settings->getCurVolumeForAV();
    const int value = m_playback.volumeButtonValue(storedAV);
    // Written back after volumeButtonValue() has run, so whatever the call leaves in storedAV is
    // what the next press starts from.
    settings->setCurVolumeForAV(storedAV);
    m_controls.volumeBar()->setValue(value);
    setVolume(value);
    repaint();
}

void ChannelMediaControls::speedChosen(int tenths)
{
    qInfo() << "AAAAA--slot_speedSetValueChanged:" << tenths;
    if (m_controls.speedMenu()->isVisible())
        m_controls.speedMenu()->hide();
    // The hover state tracks the menu separately from the menu item, so both have to be closed.
    m_hover.closeSpeedMenu();
    // The scene's update() only schedules painting, so the label set on the next line is already
    // part of it.
    repaint();
    // The label changes even when setSpeed() then finds no media or the playback refuses the
    // speed.
    m_playback.showMenuSpeed(tenths);
    setSpeed(tenths);
}

void ChannelMediaControls::setSpeed(int tenths)
{
    CMediaType *media = barMedia();
    if (!media || !m_playback.applyMenuSpeed(media, tenths))
        return;
    // The scenario holds the speed as text made from the tenths, where 15 stands for 1.5.
    EpisodeInfoManager::getInstance()->setSourceSpeed(m_state.sceneId, m_state.channelId, m_state.sourceId,
                                                      ChannelMediaPlayback::speedText(tenths));
}

void ChannelMediaControls::setLoop(bool loop)
{
    CMediaType *media = barMedia();
    // As with volume and speed, the loop choice is stored only once the playback has taken it.
    if (!media || !m_playback.applyLoop(media, loop))
        return;
    EpisodeInfoManager::getInstance()->setSourceLoopPlay(m_state.sceneId, m_state.channelId, m_state.sourceId, loop);
}
