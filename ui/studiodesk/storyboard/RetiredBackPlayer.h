#pragma once

#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"

#include <QString>

class QtAVBackPlayer;

// Letting go of a QtAV player a playback no longer wants. One that reported
// started is stopped and deleted on the next event loop turn (or with its
// parent). One that did not may still be blocked opening its media, and is
// never deleted on the spot: it loses its parent and its connections to it,
// is told to give up within 1 ms, and is deleted lingerMs after its first
// report, longestLifeMs after retirement at the latest. Writes
// "<prefix>-retire" and "<prefix>-retired-callback" to the trace. Interface thread.
namespace RetiredBackPlayer {

struct Delays
{
    int lingerMs = 5000;
    int longestLifeMs = 30000;
};

void retire(QtAVBackPlayer *player, bool deferred, const CurrentSceneAutoRecordTraceContext &context,
            const QString &eventPrefix, const Delays &delays = Delays());

// Deletes the player afterMs from now, never inside one of its own callbacks;
// nothing when it is gone by then.
void deleteAfter(QtAVBackPlayer *player, int afterMs);

} // namespace RetiredBackPlayer
