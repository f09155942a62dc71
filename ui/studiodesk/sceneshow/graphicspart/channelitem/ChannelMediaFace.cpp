/*
 * Drives the player behind a channel's current video or audio source and carries its reports back
 * out. Requests are checked against the channel's state and source id before they reach the player
 * through the playback helper. In the other direction, watch() lets each play, position and
 * duration report update the shared m_playback first and then runs a handler that moves the slider
 * and emits the signals. A saved place waits in m_playback until started() takes it, and a seek
 * the player accepts in the meantime discards it. savePosition() writes back whichever of the
 * waiting and the last reported place applies.
 */
#include "ChannelMediaFace.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelControlPictures.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/SourceType.h"
#include "capture/CMediaType.h"
#include "capture/QtAVBackPlayer.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"

#include <QDebug>
#include <QRect>

ChannelMediaFace::ChannelMediaFace(const ChannelItemState &state, const ChannelSourceSlot &sources,
                                   ChannelMediaPlayback &playback, ChannelInItemControls &controls)
    : m_state(state)
    , m_sources(sources)
    , m_playback(playback)
    , m_controls(controls)
{
}

CMediaType *ChannelMediaFace::media() const
{
    // The cast gives null both for an empty slot and for a source of another type, so callers have
    // to test the pointer.
    return qobject_cast<CMediaType *>(m_sources.current().data());
}

bool ChannelMediaFace::names(const QString &requestedId) const
{
    // Without the empty test, a blank request would match a channel whose own source id is blank.
    return !requestedId.isEmpty() && requestedId == m_state.sourceId && m_state.isMediaKind();
}

QString ChannelMediaFace::loadingPicture() const
{
    if (m_state.sourceKind != SourceType::Audio)
        return QString();
    return ChannelControlPictures::audioLoadingPicture(m_state.chineseInterface);
}

bool ChannelMediaFace::isPlaying() const
{
    CMediaType *player = m_state.isMediaKind() ? media() : nullptr;
    // The player's isPlaying() alone does not rule out a pause, so both answers are needed.
    return player && player->isPlaying() && !player->isPaused();
}

void ChannelMediaFace::resume()
{
    if (CMediaType *player = m_state.isMediaKind() ? media() : nullptr)
        ChannelMediaPlayback::playOrPause(player, true, loadingPicture());
}

// A stop in the middle (a source or scene switch) keeps the place; only the
// end starts the media over.
void ChannelMediaFace::watch(CMediaType *media, QObject *context)
{
    // In these lambdas m_playback is updated before the handler runs, because handlers such as
    // stopped() read it back. They capture this object, so it must live as long as the connections
    // do.
    QObject::connect(media, &CMediaType::DurationChanged, context, [this](qint64 milliseconds) {
        m_playback.setDuration(milliseconds);
        durationReported(milliseconds);
    });
    QObject::connect(media, &CMediaType::PositionChanged, context, [this](qint64 position) {
        m_playback.setPosition(position);
        positionReported(position);
    });
    QObject::connect(media, &CMediaType::Started, context, [this] {
        m_playback.setPlaying(true);
        started();
    });
    QObject::connect(media, &CMediaType::Paused, context, [this](bool isPaused) {
        m_playback.setPlaying(!isPaused);
        paused(isPaused);
    });
    QObject::connect(media, &CMediaType::Stopped, context, [this, media] {
        m_playback.setPlaying(false);
        // hasEnded() is evaluated here, before stopped() runs, because stopped() sets the position
        // to 0 at the end and the test depends on the last reported position.
        stopped(m_playback.hasEnded(media));
    });
    QObject::connect(media, &CMediaType::ChangeRect, context, [this](QRect rect) {
        if (rect.width() > 0 && rect.height() > 0)
            emit pictureResized(rect.size());
    });
}

void ChannelMediaFace::start(CMediaType *media, bool holdBack)
{
    // Loading needs the inner player; when there is none yet, a held back media falls through to
    // the normal start.
    if (holdBack && media->getPlayer()) {
        media->getPlayer()->load();
        return;
    }
    ChannelMediaPlayback::start(media, loadingPicture());
}

bool ChannelMediaFace::takesRequest(const QString &requestedId) const
{
    // Stricter than names(): the id must match, no switch animation may run and the slot must
    // really hold a player.
    return !m_state.switchAnimationRunning && names(requestedId) && media();
}

bool ChannelMediaFace::refused(const char *action) const
{
    return rejectManualChannelAction(m_state.sceneId, m_state.channelId, m_state.sourceId,
                                     QString::fromLatin1(action));
}

// The ids come first: one request leaves one refusal, from the item it names.
void ChannelMediaFace::playPauseAsked(const QString &sourceId, bool play)
{
    if (!takesRequest(sourceId) || refused("media-play-pause"))
        return;
    ChannelMediaPlayback::playOrPause(media(), play, loadingPicture());
}

// A playing source moves the slider through its next position report.
void ChannelMediaFace::seekAsked(const QString &sourceId, int value)
{
    if (!names(sourceId) || refused("media-seek"))
        return;
    // While a switch animation runs the request has passed names() and can be refused, but neither
    // the player nor the slider moves.
    if (takesRequest(sourceId)) {
        // A start reported late must not take the media back to the saved place.
        m_playback.dropPendingSeek();
        media()->setPosition(value);
    }
    if (m_state.switchAnimationRunning)
        return;
    // A stopped or paused source may send no further position report, so the slider is set here,
    // unless the user is dragging a slider at this moment.
    if (!m_playback.isPlaying() && !m_playback.isSliderPressed())
        showPosition(value);
}

void ChannelMediaFace::toggleAsked()
{
    CMediaType *player = media();
    if (!player || refused("media-play-pause"))
        return;
    // Read before the player is touched, since the calls below change the very state that the
    // emitted operation describes. A running player gives preview_pause; a paused or stopped one
    // gives preview_play.
    const bool pausing = player->isPlaying() && !player->isPaused();
    if (player->isPlaying())
        ChannelMediaPlayback::togglePause(player);
    else
        ChannelMediaPlayback::start(player, loadingPicture());
    emit operated(m_state.channelId, BridgeConnector::getInstance()->getSourceTypeName(m_state.fileType),
                  pausing ? QStringLiteral("preview_pause") : QStringLiteral("preview_play"));
}

void ChannelMediaFace::playFromOutside(int index, const QString &sourceId, bool play)
{
    CMediaType *player = media();
    if (index != m_state.channelIndex || !names(sourceId) || !player)
        return;
    ChannelMediaPlayback::playOrPause(player, play, loadingPicture());
}

void ChannelMediaFace::seekFromOutside(int index, const QString &sourceId, int position)
{
    CMediaType *player = media();
    if (index != m_state.channelIndex || m_state.switchAnimationRunning || !names(sourceId) || !player)
        return;
    // The saved place has to go first, otherwise started() could later move the player away from
    // the position asked for here.
    m_playback.dropPendingSeek();
    player->setPosition(position);
}

void ChannelMediaFace::showPosition(int position)
{
    CustomSliderItem *slider = m_controls.progressSlider();
    if (!slider)
        return;
    // A position past the range is held to the maximum: with a range up to 60000, a report of
    // 60250 shows as 60000. The log line appears only while the slider is still below its maximum,
    // so repeated late reports do not fill the log.
    if (position > slider->maximum()) {
        if (slider->value() < slider->maximum())
            qInfo("slider value error, the slider value is greater than duration");
        position = slider->maximum();
    }
    slider->setValue(position);
}

void ChannelMediaFace::positionReported(qint64 position)
{
    // Such a report is kept from the slider and the signals only; watch() has already stored it in
    // m_playback.
    if (position < 0 || m_state.switchAnimationRunning)
        return;
    const int value = int(position);
    emit positionChanged(m_state.channelIndex, m_state.sourceId, value);
    emit BridgeConnector::getInstance()->signalUpdateMediaSliderValue(m_state.sourceId, value);
    if (!m_playback.isSliderPressed())
        showPosition(value);
}

void ChannelMediaFace::started()
{
    emit playStateChanged(m_state.channelId, m_state.sourceId, true);
    CMediaType *player = media();
    // Leaving here during a switch keeps the play parameters and the saved place waiting, because
    // neither has been taken yet.
    if (m_state.switchAnimationRunning || !player)
        return;
    if (m_state.sourceKind == SourceType::Audio)
        player->setReplaceImg(ChannelControlPictures::audioPicture());
    // Comes before the seek test, so a media without a saved place still gets its volume, loop and
    // speed.
    applyPending();
    qint64 position = 0;
    if (!m_playback.takePendingSeek(position))
        return;
    // A place the media does not reach (a shorter file under the same name)
    // plays from the start.
    const qint64 duration = player->getDuration();
    // A duration of 0 or less gives nothing to compare with, so the seek is still tried. A saved
    // 90000 in a media of 60000 is dropped for good, as takePendingSeek() has already cleared it.
    if (duration > 0 && position >= duration) {
        qInfo() << "saved media position" << position << "lies past the end" << duration << "; playing from the start";
        return;
    }
    player->setPosition(position);
}

void ChannelMediaFace::paused(bool isPaused)
{
    emit playStateChanged(m_state.channelId, m_state.sourceId, !isPaused);
}

void ChannelMediaFace::stopped(bool atEnd)
{
    qInfo() << "AAAAA---vyoGraphicsRectItem::slot_mediaStopped--" << (atEnd ? "at the end" : "midway");
    emit mediaStopped(m_state.channelIndex, m_state.sourceId);
    emit BridgeConnector::getInstance()->signalMediaStopped(m_state.sourceId);
    // At the end the slider stays at its maximum while the stored position becomes 0, so the next
    // restore begins at the start. A stop midway leaves both as last reported.
    if (atEnd) {
        if (CustomSliderItem *slider = m_controls.progressSlider())
            slider->setValue(slider->maximum());
        m_playback.setPosition(0);
    }
    // Must follow the reset above, or the place near the end would be saved instead of 0.
    savePosition();
}

void ChannelMediaFace::durationReported(qint64 milliseconds)
{
    const int duration = int(milliseconds);
    if (duration <= 0)
        return;
    emit durationChanged(m_state.channelIndex, m_state.sourceId, duration);
    emit BridgeConnector::getInstance()->signalUpdateMediaDuration(m_state.sourceId, duration);
    // The range is in milliseconds like the position reports, so slider values and player
    // positions are exchanged without conversion.
    if (CustomSliderItem *slider = m_controls.progressSlider())
        slider->setRange(0, duration);
}

void ChannelMediaFace::applyPending()
{
    if (CMediaType *player = m_state.isMediaKind() ? media() : nullptr)
        m_playback.applyPlayParams(player);
}

void ChannelMediaFace::setPendingSeek(const QString &channelId, const QString &sourceId, qint64 position)
{
    if (channelId != m_state.channelId || sourceId.isEmpty() || sourceId != m_state.sourceId)
        return;
    // 0 is a valid place to return to; only negative positions are turned away. The player itself
    // is not touched until started() takes the value.
    if (position < 0 || !m_state.isMediaKind())
        return;
    m_playback.setPendingSeek(position);
}

// If a saved 45000 is still waiting while the last reported position is 0, 45000 is written again,
// so a source that was shown but never started keeps its place.
void ChannelMediaFace::savePosition()
{
    if (!m_state.isMediaKind())
        return;
    // Not started since it was restored: it still resumes where it was saved.
    const qint64 position = m_playback.hasPendingSeek() ? m_playback.pendingSeek() : m_playback.position();
    if (!EpisodeInfoManager::getInstance()->setSourceMediaPosition(m_state.sceneId, m_state.channelId,
                                                                   m_state.sourceId, position))
        qInfo("update av source position failed");
}

void ChannelMediaFace::leaveScene(bool close)
{
    if (m_state.isMediaKind()) {
        CMediaType *player = media();
        // The stop is announced only when the pause succeeded, but the position is saved either
        // way. The close flag has no effect on video and audio.
        if (player && ChannelMediaPlayback::pause(player))
            emit mediaStopped(m_state.channelIndex, m_state.sourceId);
        savePosition();
        return;
    }
    if (close)
        ChannelSourceSlot::leaveMirror(m_state.sceneId, m_state.sourceKind);
}
