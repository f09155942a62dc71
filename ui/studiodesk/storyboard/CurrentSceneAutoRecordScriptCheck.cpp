/*
 * Checks a script against its own scene snapshot and returns the code of the first rule broken, or
 * an empty string. The channel ids are gathered before the segments are walked, because each
 * segment's states are measured against that set; the duration total is compared last. The source
 * lookup serves this walk, and the media profile is worked out from one source option alone.
 */
#include "CurrentSceneAutoRecordScriptCheck.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace {

QString segmentFailure(const CurrentSceneRuntimeSegment &segment, int index, const QSet<QString> &channelSet,
                       const CurrentSceneStoryboardSnapshot &snapshot)
{
    if (segment.index != index || segment.segmentId.isEmpty() || segment.durationMs <= 0)
        return QStringLiteral("script-segment-invalid");
    QSet<QString> seen;
    for (const CurrentSceneRuntimeChannelState &state : segment.channelStates) {
        // A hidden channel may name a source the snapshot lacks; only a visible one must resolve.
        const bool unknownSource = state.visible && !state.sourceId.isEmpty()
            && !CurrentSceneAutoRecordScriptCheck::findSourceOption(snapshot, state.channelId, state.sourceId);
        if (!channelSet.contains(state.channelId) || seen.contains(state.channelId) || unknownSource
            || (state.sourceId.isEmpty() && state.pageNum))
            return QStringLiteral("script-channel-state-invalid");
        seen.insert(state.channelId);
    }
    // The loop let in only known channels, each once, so equal sizes mean full coverage: with
    // channels A and B, a segment listing just A gives 1 against 2 and fails.
    if (seen.size() != channelSet.size())
        return QStringLiteral("script-channel-state-incomplete");
    if (segment.narration) {
        const CurrentSceneRuntimeNarration &narration = *segment.narration;
        if (narration.assetId.isEmpty() || narration.durationMs <= 0 || narration.startOffsetMs != 0
            || narration.durationMs > segment.durationMs)
            return QStringLiteral("script-narration-invalid");
    }
    return QString();
}

} // namespace

QString CurrentSceneAutoRecordScriptCheck::validateScript(const CurrentSceneStoryboardScript &script,
                                                          const QString &runId)
{
    const CurrentSceneStoryboardSnapshot &snapshot = script.storyboard.sceneSnapshot;
    const QList<CurrentSceneRuntimeSegment> &segments = script.runtimeScript.segments;
    if (runId.isEmpty())
        return QStringLiteral("run-id-empty");
    if (script.sceneId.isEmpty() || script.sceneId != snapshot.sceneId)
        return QStringLiteral("script-scene-invalid");
    if (segments.isEmpty())
        return QStringLiteral("script-segments-empty");
    QSet<QString> channelSet;
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
        if (channel.channelId.isEmpty() || channelSet.contains(channel.channelId))
            return QStringLiteral("script-channel-invalid");
        channelSet.insert(channel.channelId);
    }
    qint64 total = 0;
    bool overflow = false;
    for (int i = 0; i < segments.size(); ++i) {
        const QString failure = segmentFailure(segments.at(i), i, channelSet, snapshot);
        if (!failure.isEmpty())
            return failure;
        // Once an addition overflows, the short circuit skips the later ones and the flag stays
        // set, so the wrapped total is never trusted below.
        overflow = overflow || __builtin_add_overflow(total, segments.at(i).durationMs, &total);
    }
    if (overflow || total != script.runtimeScript.plannedContentDurationMs)
        return QStringLiteral("script-duration-total-mismatch");
    return QString();
}

// The result points into the snapshot, so it holds only while that snapshot lives unchanged.
const CurrentSceneSourceOption *CurrentSceneAutoRecordScriptCheck::findSourceOption(
    const CurrentSceneStoryboardSnapshot &snapshot, const QString &channelId, const QString &sourceId)
{
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
        if (channel.channelId != channelId)
            continue;
        for (const CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                return &option;
        }
    }
    return nullptr;
}

CurrentSceneChannelMediaProfile CurrentSceneAutoRecordScriptCheck::computeMediaProfile(
    const CurrentSceneSourceOption &option)
{
    CurrentSceneChannelMediaProfile profile;
    // Video and audio files count as timed even with no known duration; the floor of 1 below then
    // gives them 1 ms.
    profile.timedMedia = option.durationMs > 0 || option.sourceType == VideoFileSource
        || option.sourceType == AudioFileSource;
    if (!profile.timedMedia)
        return profile;
    profile.loops = option.loopPlay;
    const double speed = option.speed > 0 ? option.speed : 1.0;
    // In double first: a positive speed far below 1 would overflow 64 bits.
    const double running = std::floor(double(option.durationMs) / speed + 0.5);
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // Rounds to the nearest millisecond: 10000 ms at speed 1.5 gives 6667. The limit sits just
    // under the 64-bit maximum, since converting a larger double would be undefined.
    profile.expectedDurationMs = running >= 9.2e18 ? largest : std::max<qint64>(1, qint64(running));
    return profile;
}
