#include "ChannelMediaFace.h"

#include "BridgeConnector.h"
#include "ChannelControlPictures.h"
#include "ChannelInItemControls.h"
#include "ChannelMediaPlayback.h"
#include "ChannelSourceSlot.h"
#include "EpisodeInfoManager.h"
#include "SourceType.h"
#include "capture/CMediaType.h"
#include "capture/QtAVBackPlayer.h"
#include "channelmanager/customslideritem/CustomSliderItem.h"

#include <QDebug>

bool ChannelMediaFace::Channel::isMediaKind() const
{
    return sourceKind == SourceType::Video || sourceKind == SourceType::Audio;
}

bool ChannelMediaFace::Channel::names(const QString &requestedId) const
{
    return !requestedId.isEmpty() && requestedId == ids.sourceId && isMediaKind();
}

ChannelMediaFace::ChannelMediaFace(ChannelMediaPlayback &playback, ChannelInItemControls &controls)
    : m_playback(playback)
    , m_controls(controls)
{
}

QString ChannelMediaFace::loadingPicture(int sourceKind, bool chinese)
{
    if (sourceKind != SourceType::Audio)
        return QString();
    return ChannelControlPictures::audioLoadingPicture(chinese);
}

bool ChannelMediaFace::isPlaying(const Channel &channel)
{
    CMediaType *media = channel.isMediaKind() ? channel.media : nullptr;
    return media && media->isPlaying() && !media->isPaused();
}

void ChannelMediaFace::resume(const Channel &channel)
{
    if (channel.isMediaKind() && channel.media)
        ChannelMediaPlayback::playOrPause(channel.media, true, loadingPicture(channel.sourceKind, channel.chinese));
}

bool ChannelMediaFace::takesRequest(const Channel &channel, const QString &requestedId)
{
    return !channel.switching && channel.names(requestedId) && channel.media;
}

void ChannelMediaFace::playOrPause(const Channel &channel, bool play)
{
    ChannelMediaPlayback::playOrPause(channel.media, play, loadingPicture(channel.sourceKind, channel.chinese));
}

void ChannelMediaFace::playFromOutside(const Channel &channel, int index, const QString &sourceId, bool play)
{
    if (index != channel.channelIndex || !channel.names(sourceId) || !channel.media)
        return;
    playOrPause(channel, play);
}

void ChannelMediaFace::seekFromOutside(const Channel &channel, int index, const QString &sourceId, int position)
{
    if (index != channel.channelIndex || channel.switching || !channel.names(sourceId) || !channel.media)
        return;
    channel.media->setPosition(position);
}

void ChannelMediaFace::start(CMediaType *media, bool holdBack, const QString &picture)
{
    if (holdBack && media->getPlayer()) {
        media->getPlayer()->load();
        return;
    }
    ChannelMediaPlayback::start(media, picture);
}

// A playing source moves the slider through its next position report.
void ChannelMediaFace::slide(const Channel &channel, const QString &requestedId, int value)
{
    if (takesRequest(channel, requestedId))
        channel.media->setPosition(value);
    if (channel.switching)
        return;
    if (!m_playback.isPlaying() && !m_playback.isSliderPressed())
        showPosition(value);
}

void ChannelMediaFace::showPosition(int position)
{
    CustomSliderItem *slider = m_controls.progressSlider();
    if (!slider)
        return;
    if (position > slider->maximum()) {
        if (slider->value() < slider->maximum())
            qInfo("slider value error, the slider value is greater than duration");
        position = slider->maximum();
    }
    slider->setValue(position);
}

void ChannelMediaFace::positionReported(const Channel &channel, qint64 position)
{
    if (position < 0 || channel.switching)
        return;
    const int value = int(position);
    emit positionChanged(channel.channelIndex, channel.ids.sourceId, value);
    emit BridgeConnector::getInstance()->signalUpdateMediaSliderValue(channel.ids.sourceId, value);
    if (!m_playback.isSliderPressed())
        showPosition(value);
}

void ChannelMediaFace::started(const Channel &channel)
{
    emit playStateChanged(channel.ids.channelId, channel.ids.sourceId, true);
    if (channel.switching || !channel.media)
        return;
    if (channel.sourceKind == SourceType::Audio)
        channel.media->setReplaceImg(ChannelControlPictures::audioPicture());
    applyPending(channel);
    qint64 position = 0;
    if (!m_playback.takePendingSeek(position))
        return;
    // A place the media does not reach (a shorter file under the same name)
    // plays from the start.
    const qint64 duration = channel.media->getDuration();
    if (duration > 0 && position >= duration) {
        qInfo() << "saved media position" << position << "lies past the end" << duration << "; playing from the start";
        return;
    }
    channel.media->setPosition(position);
}

void ChannelMediaFace::paused(const Channel &channel, bool paused)
{
    emit playStateChanged(channel.ids.channelId, channel.ids.sourceId, !paused);
}

void ChannelMediaFace::stopped(const Channel &channel, bool atEnd)
{
    qInfo() << "AAAAA---vyoGraphicsRectItem::slot_mediaStopped--" << (atEnd ? "at the end" : "midway");
    emit mediaStopped(channel.channelIndex, channel.ids.sourceId);
    emit BridgeConnector::getInstance()->signalMediaStopped(channel.ids.sourceId);
    if (atEnd) {
        if (CustomSliderItem *slider = m_controls.progressSlider())
            slider->setValue(slider->maximum());
        m_playback.setPosition(0);
    }
    savePosition(channel);
}

void ChannelMediaFace::durationReported(const Channel &channel, qint64 milliseconds)
{
    const int duration = int(milliseconds);
    if (duration <= 0)
        return;
    emit durationChanged(channel.channelIndex, channel.ids.sourceId, duration);
    emit BridgeConnector::getInstance()->signalUpdateMediaDuration(channel.ids.sourceId, duration);
    if (CustomSliderItem *slider = m_controls.progressSlider())
        slider->setRange(0, duration);
}

void ChannelMediaFace::toggle(const Channel &channel)
{
    CMediaType *media = channel.media;
    const bool pausing = media->isPlaying() && !media->isPaused();
    if (media->isPlaying())
        ChannelMediaPlayback::togglePause(media);
    else
        ChannelMediaPlayback::start(media, loadingPicture(channel.sourceKind, channel.chinese));
    emit operated(channel.ids.channelId, BridgeConnector::getInstance()->getSourceTypeName(channel.fileType),
                  pausing ? QStringLiteral("preview_pause") : QStringLiteral("preview_play"));
}

void ChannelMediaFace::applyPending(const Channel &channel)
{
    if (channel.isMediaKind() && channel.media)
        m_playback.applyPlayParams(channel.media);
}

void ChannelMediaFace::setPendingSeek(const Channel &channel, const QString &channelId, const QString &sourceId,
                                      qint64 position)
{
    if (channelId != channel.ids.channelId || sourceId.isEmpty() || sourceId != channel.ids.sourceId)
        return;
    if (position < 0 || !channel.isMediaKind())
        return;
    m_playback.setPendingSeek(position);
}

void ChannelMediaFace::savePosition(const Channel &channel)
{
    if (!channel.isMediaKind())
        return;
    // Not started since it was restored: it still resumes where it was saved.
    const qint64 position = m_playback.hasPendingSeek() ? m_playback.pendingSeek() : m_playback.position();
    if (!EpisodeInfoManager::getInstance()->setSourceMediaPosition(channel.ids.sceneId, channel.ids.channelId,
                                                                   channel.ids.sourceId, position))
        qInfo("update av source position failed");
}

void ChannelMediaFace::leaveScene(const Channel &channel, bool close)
{
    if (channel.isMediaKind()) {
        if (channel.media && ChannelMediaPlayback::pause(channel.media))
            emit mediaStopped(channel.channelIndex, channel.ids.sourceId);
        savePosition(channel);
        return;
    }
    if (close)
        ChannelSourceSlot::leaveMirror(channel.ids.sceneId, channel.sourceKind);
}
