/*
 * Bookkeeping for one run's media in sets and hashes that share the same joined keys, so an answer
 * can be matched to the request it belongs to. expectSegment fills the waiting sets when a segment
 * begins, and releasePlan reads the records, profiles and pending states to list what must be let
 * go at the end. Neither sends anything; the caller acts on the results.
 */
#include "CurrentSceneRunMedia.h"

#include "studiodesk/storyboard/CurrentSceneRuntimeSegment.h"

namespace {

// Keeps pairs apart that would otherwise join to the same text: "a" with "bc" and "ab" with "c".
const QChar kRunMediaKeySeparator(0x1F);

} // namespace

QString CurrentSceneRunMedia::key(const QString &channelId, const QString &sourceId)
{
    return channelId + kRunMediaKeySeparator + sourceId;
}

QString CurrentSceneRunMedia::narrationKey(const QString &assetId)
{
    return QStringLiteral("$narration") + kRunMediaKeySeparator + assetId;
}

void CurrentSceneRunMedia::clear()
{
    pendingChannelStates.clear();
    pendingResets.clear();
    toStart.clear();
    pendingStarts.clear();
    pendingStops.clear();
    pendingNaturalFinishes.clear();
    records.clear();
    profiles.clear();
    narrationAssetId.clear();
    narrationStarted = false;
    narrationFinished = false;
}

void CurrentSceneRunMedia::expectSegment(const CurrentSceneRuntimeSegment *segment)
{
    pendingResets.clear();
    toStart.clear();
    if (!segment)
        return;
    for (const CurrentSceneRuntimeChannelState &state : segment->channelStates) {
        const QString mediaKey = key(state.channelId, state.sourceId);
        if (!state.visible || !profiles.value(mediaKey).timedMedia)
            continue;
        const auto record = records.constFind(mediaKey);
        // A medium that finished earlier falls through and is started afresh, although it has a
        // record.
        if (record != records.cend() && record->playing && !record->finished)
            continue;
        pendingResets.insert(mediaKey);
        toStart.insert(mediaKey);
    }
}

CurrentSceneRunReleasePlan CurrentSceneRunMedia::releasePlan(const CurrentSceneRuntimeSegment *segment,
                                                             const CurrentSceneAutoRecordToken &token,
                                                             const QString &sceneId) const
{
    CurrentSceneRunReleasePlan plan;
    QSet<QString> taken;
    const auto take = [&](const QString &mediaKey, const CurrentSceneAutoRecordToken &owner, const QString &channelId,
                          const QString &sourceId) {
        taken.insert(mediaKey);
        plan.sessions.append({owner, sceneId, channelId, sourceId});
    };
    if (segment) {
        for (const CurrentSceneRuntimeChannelState &state : segment->channelStates) {
            const QString mediaKey = key(state.channelId, state.sourceId);
            if (state.visible && profiles.value(mediaKey).timedMedia && records.value(mediaKey).finished
                && records.contains(mediaKey))
                take(mediaKey, token, state.channelId, state.sourceId);
        }
    }
    // The record's own token is used here, as the session may have begun in an earlier segment
    // than the one given.
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!taken.contains(it.key()))
            take(it.key(), it->token, it->channelId, it->sourceId);
    }
    if (segment) {
        for (const CurrentSceneRuntimeChannelState &state : segment->channelStates) {
            const QString mediaKey = key(state.channelId, state.sourceId);
            if (!state.visible || taken.contains(mediaKey))
                continue;
            const bool pending = pendingChannelStates.contains(mediaKey);
            // What is left here has no record yet. A visible picture without a page needs no
            // release, while a document whose page is still being applied does.
            if (profiles.value(mediaKey).timedMedia || (state.pageNum && pending)
                || (state.sourceId.isEmpty() && pending))
                take(mediaKey, token, state.channelId, state.sourceId);
        }
    }
    // Listed whenever the run holds an asset id, whether or not the narration has started.
    if (!narrationAssetId.isEmpty()) {
        plan.narrationToken = token;
        plan.narrationAssetId = narrationAssetId;
    }
    return plan;
}
