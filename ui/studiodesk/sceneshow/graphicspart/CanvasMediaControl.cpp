/*
 * Passes media commands from the canvas on to its channel items, either to a whole list or to one
 * item the caller has looked up. It keeps no state: playback, sessions and saved positions belong
 * to the items. Calls for one item accept null, which does nothing or gives false, so a failed
 * lookup can be passed straight in. Lists, by contrast, must hold no null entries.
 */
#include "CanvasMediaControl.h"

#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

namespace OcuviGraphics {

void CanvasMediaControl::leaveScene(const Items &items, bool switchingAway)
{
    for (vyoGraphicsRectItem *item : items)
        item->mediaFace().leaveScene(switchingAway);
}

QStringList CanvasMediaControl::playingChannels(const Items &items)
{
    // Ids are returned instead of pointers, so the list stays usable if items are removed before
    // resume is called with it.
    QStringList playing;
    for (vyoGraphicsRectItem *item : items) {
        if (item->mediaFace().isPlaying())
            playing << item->getChannelID();
    }
    return playing;
}

void CanvasMediaControl::resume(const Items &items, const QStringList &channelIds)
{
    for (const QString &channelId : channelIds) {
        // The id is looked up afresh; a channel that has gone in the meantime is skipped and the
        // others still resume.
        if (vyoGraphicsRectItem *item = CanvasItemLookup::byId(items, channelId))
            item->mediaFace().resume();
    }
}

void CanvasMediaControl::setPlayParams(vyoGraphicsRectItem *item, const QString &sourceId, const QString &speed,
                                       int volume, bool loop, bool deferred)
{
    // The source id guards against settings meant for a source the item no longer has, and items
    // of a kind other than media are left alone. The caller chooses deferred here.
    if (item && item->hasSourceId(sourceId) && item->isMediaKind())
        item->setMediaPlayParams(speed, volume, loop, deferred);
}

void CanvasMediaControl::applySettings(vyoGraphicsRectItem *item, const QString &sourceId, const QString &speed,
                                       int volume, bool loop)
{
    // The same conditions as in setPlayParams, but deferred follows the item itself: it is true
    // while its switch animation runs.
    if (item && item->hasSourceId(sourceId) && item->isMediaKind())
        item->setMediaPlayParams(speed, volume, loop, item->isSwitchAnimationRunning());
}

void CanvasMediaControl::setPendingPosition(vyoGraphicsRectItem *item, const QString &sourceId, qint64 position)
{
    // The position is filed under both the channel and the source id. The source is not compared
    // with the item's present one here, so a position can be set ahead of the source.
    if (item)
        item->mediaFace().setPendingSeek(item->getChannelID(), sourceId, position);
}

void CanvasMediaControl::seek(vyoGraphicsRectItem *item, int index, const QString &sourceId, int position)
{
    // Index and source id are handed on unchecked; a null item is the one case stopped here.
    if (item)
        item->seekMedia(index, sourceId, position);
}

void CanvasMediaControl::playOrPause(vyoGraphicsRectItem *item, int index, const QString &sourceId, bool play)
{
    if (item)
        item->playOrPauseMedia(index, sourceId, play);
}

void CanvasMediaControl::openMirrorAudio(const Items &items)
{
    for (vyoGraphicsRectItem *item : items)
        item->openMirrorAudio();
}

void CanvasMediaControl::savePositions(const Items &items)
{
    for (vyoGraphicsRectItem *item : items)
        item->mediaFace().savePosition();
}

bool CanvasMediaControl::applyState(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                                    const QString &sourceId, bool isMedia, int pageIndex, int pageBufferMs)
{
    // False covers both a null item and a refusal by the item, so the caller cannot tell the two
    // apart from the result. The same holds for the token calls below.
    return item && item->applyCurrentSceneChannelState(token, sourceId, isMedia, pageIndex, pageBufferMs);
}

bool CanvasMediaControl::isRequestValid(const vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                                        const QString &sourceId, bool isMedia)
{
    // A null item makes the request invalid, so a caller can drop a pending request once its
    // channel is gone.
    return item && item->isCurrentSceneMediaRequestValid(token, sourceId, isMedia);
}

bool CanvasMediaControl::cancel(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                                const QString &sourceId)
{
    // The token and source id go along so that the item can match the request with its own
    // session; no matching is done here.
    return item && item->cancelCurrentSceneMediaSession(token, sourceId);
}

bool CanvasMediaControl::confirmSource(vyoGraphicsRectItem *item)
{
    return item && item->confirmChannelStateSource();
}

bool CanvasMediaControl::play(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                              const QString &sourceId)
{
    // The null test must come first: the right side of the && is evaluated only for a real item.
    return item && item->playCurrentSceneMedia(token, sourceId);
}

bool CanvasMediaControl::reset(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                               const QString &sourceId)
{
    return item && item->resetCurrentSceneMedia(token, sourceId);
}

bool CanvasMediaControl::stop(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                              const QString &sourceId)
{
    return item && item->stopCurrentSceneMedia(token, sourceId);
}

bool CanvasMediaControl::hasSource(const vyoGraphicsRectItem *item, const QString &sourceId)
{
    // Compares by source id, whereas isShowing goes by file path.
    return item && item->hasSourceId(sourceId);
}

bool CanvasMediaControl::isShowing(const vyoGraphicsRectItem *item, const QString &filePath)
{
    return item && item->isCurrentSource(filePath);
}

} // namespace OcuviGraphics
