/*
 * Compiles a storyboard into a playable script by walking its rows once, in order. The
 * document-wide checks run first; then each row becomes one segment, whose area states and
 * narration are checked against the current snapshot and the asset records. While a row is
 * compiled, its context gathers the longest content length found, and a row with a pause takes its
 * duration from that length only after its areas and narration are done. A failed check fills one
 * shared failure result and returns false up the call chain, so a half-built script is not handed
 * out.
 */
#include "CurrentSceneStoryboardCompiler.h"

#include "studiodesk/SourceType.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleCues.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kMaxMs = std::numeric_limits<qint64>::max();

// Both arguments are 0 or more; nothing when the sum does not fit.
std::optional<qint64> addMs(qint64 a, qint64 b)
{
    // Compares by subtraction because a + b itself could overflow, which is undefined for signed
    // integers. With a = 5 the largest b accepted is kMaxMs - 5.
    if (b > kMaxMs - a)
        return std::nullopt;
    return a + b;
}

// A medium's playing time at its speed, rounded up; nothing when it does not
// fit 64 bits (a tiny speed), so it is never converted. Long double holds
// every 64-bit duration exactly.
std::optional<qint64> playedLengthMs(qint64 durationMs, double speed)
{
    // For example, 10000 ms at speed 1.5 is 6666.67 ms and becomes 6667, so the row does not end
    // before the medium does. The caller must have ruled out a zero speed.
    const long double played = std::ceil(static_cast<long double>(durationMs) / speed);
    // The limit is 2 to the power 63, the first value a qint64 cannot hold. The test is written as
    // a negation so that a NaN, which fails every comparison of this kind, is refused too.
    if (!(played < 9223372036854775808.0L))
        return std::nullopt;
    return static_cast<qint64>(played);
}

// Guards the division in playedLengthMs: zero, negative, infinite and NaN speeds are rejected, and
// a source with such a speed adds nothing to the row's content length.
bool isUsableSpeed(double speed)
{
    return std::isfinite(speed) && speed > 0.0;
}

bool isMediaFile(int sourceType)
{
    return sourceType == SourceType::Video || sourceType == SourceType::Audio;
}

// A draft counts as bound only with all three: an asset id, a positive length and a generation
// key. compileNarration relies on this when it dereferences assetDurationMs.
bool isBoundToAsset(const CurrentSceneNarrationDraft &draft)
{
    return !draft.assetId.isEmpty() && draft.assetDurationMs && *draft.assetDurationMs > 0
        && !draft.generationKey.isEmpty();
}

// Returns a pointer into the caller's list, so it holds only while that list is alive and
// unchanged; null means the row has no state for the area.
const CurrentSceneStoryboardChannelState *findState(const QList<CurrentSceneStoryboardChannelState> &states,
                                                    const QString &channelId)
{
    for (const CurrentSceneStoryboardChannelState &state : states) {
        if (state.channelId == channelId)
            return &state;
    }
    return nullptr;
}

const CurrentSceneSourceOption *findSource(const CurrentSceneStoryboardChannel &channel, const QString &sourceId)
{
    for (const CurrentSceneSourceOption &option : channel.sources) {
        if (option.sourceId == sourceId)
            return &option;
    }
    return nullptr;
}

// The stored and the current content areas agree in number, ids and kinds;
// their order may differ.
bool sameChannelSet(const QList<CurrentSceneStoryboardChannel> &stored,
                    const QList<CurrentSceneStoryboardChannel> &current)
{
    // With equal sizes and distinct ids, finding every stored area among the current ones is
    // enough; no second pass in the other direction is needed.
    if (stored.size() != current.size())
        return false;
    for (const CurrentSceneStoryboardChannel &channel : stored) {
        const auto match = std::find_if(current.cbegin(), current.cend(), [&](const CurrentSceneStoryboardChannel &c) {
            return c.channelId == channel.channelId;
        });
        if (match == current.cend() || match->channelType != channel.channelType)
            return false;
    }
    return true;
}

// One compile. Each check returns false after recording its failure; the
// first failure ends the compile.
class StoryboardCompilation
{
public:
    // Keeps references, not copies, so the three arguments must outlive the object. The id sets
    // fill up during run, so an object serves one compile.
    StoryboardCompilation(const CurrentSceneStoryboardDocument &document,
                          const CurrentSceneStoryboardSnapshot &snapshot,
                          const QHash<QString, CurrentNarrationAssetRecord> &assets)
        : m_document(document), m_snapshot(snapshot), m_assets(assets)
    {
    }

    CurrentSceneStoryboardCompileResult run(const std::function<bool()> &shouldContinue);

private:
    // A row being compiled: whether it lasts as its narration and media do
    // (it has a pause after them) and the longest content found so far.
    struct RowContext
    {
        const CurrentSceneStoryboardRow &row;
        int index;
        bool contentDriven;
        qint64 contentMs = 0;
    };

    bool checkDocument();
    bool compileRow(RowContext &context, CurrentSceneRuntimeSegment &segment);
    bool checkStateIds(const RowContext &context);
    bool compileChannel(RowContext &context, const CurrentSceneStoryboardChannel &channel,
                        CurrentSceneRuntimeChannelState &out);
    bool compileSource(RowContext &context, const CurrentSceneStoryboardChannel &channel,
                       const CurrentSceneStoryboardChannelState &state, CurrentSceneRuntimeChannelState &out);
    bool compileNarration(RowContext &context, CurrentSceneRuntimeSegment &segment);
    bool fail(const char *code, int row = -1, const QString &channelId = QString(),
              const QString &sourceId = QString());

    const CurrentSceneStoryboardDocument &m_document;
    const CurrentSceneStoryboardSnapshot &m_snapshot;
    const QHash<QString, CurrentNarrationAssetRecord> &m_assets;
    // Its success flag stays false from construction; fail only fills in the code, the row and the
    // ids.
    CurrentSceneStoryboardCompileResult m_failure;
    // Row ids met so far, which is how a repeated id is caught at its second row.
    QSet<QString> m_rowIds;
    // A set, so that an asset used by two rows is listed once in the script's references.
    QSet<QString> m_assetIds;
};

// Returns false in every case so that a check can record and leave in one statement: return
// fail(...).
bool StoryboardCompilation::fail(const char *code, int row, const QString &channelId, const QString &sourceId)
{
    m_failure.errorCode = QString::fromLatin1(code);
    m_failure.errorRow = row;
    m_failure.errorChannelId = channelId;
    m_failure.errorSourceId = sourceId;
    return false;
}

bool StoryboardCompilation::checkDocument()
{
    // The empty tests are needed besides the comparison, since two empty ids would compare equal.
    if (m_document.sceneId.isEmpty() || m_snapshot.sceneId.isEmpty() || m_document.sceneId != m_snapshot.sceneId)
        return fail("scene-id-mismatch");
    if (!sameChannelSet(m_document.sceneSnapshot.channels, m_snapshot.channels))
        return fail("scene-channel-set-mismatch");
    if (m_document.rows.isEmpty())
        return fail("storyboard-empty");
    return true;
}

CurrentSceneStoryboardCompileResult StoryboardCompilation::run(const std::function<bool()> &shouldContinue)
{
    if (!checkDocument())
        return m_failure;

    CurrentSceneStoryboardCompileResult result;
    CurrentSceneStoryboardScript &script = result.script;
    script.schemaVersion = 2;
    script.sceneId = m_snapshot.sceneId;
    script.storyboard = m_document;
    // The script carries the snapshot the rows were checked against, not the one stored with the
    // document.
    script.storyboard.sceneSnapshot = m_snapshot;
    QList<CurrentSceneRuntimeSegment> &segments = script.runtimeScript.segments;
    segments.reserve(m_document.rows.size());
    qint64 plannedMs = 0;

    for (int i = 0; i < m_document.rows.size(); ++i) {
        if (shouldContinue && !shouldContinue()) {
            fail("preparation-cancelled");
            return m_failure;
        }
        const CurrentSceneStoryboardRow &row = m_document.rows.at(i);
        // The presence of a pause, even one of 0 ms, is what makes a row content-driven; its own
        // durationMs is then ignored.
        RowContext context{row, i, row.postPauseMs.has_value()};
        CurrentSceneRuntimeSegment segment;
        if (!compileRow(context, segment))
            return m_failure;
        // Each row may fit on its own while the running total does not; the row that tips it over
        // is the one reported.
        const std::optional<qint64> total = addMs(plannedMs, segment.durationMs);
        if (!total) {
            fail("post-pause-invalid", i);
            return m_failure;
        }
        plannedMs = *total;
        segments.append(std::move(segment));
    }

    script.runtimeScript.plannedContentDurationMs = plannedMs;
    QStringList refs(m_assetIds.cbegin(), m_assetIds.cend());
    // A QSet has no defined order, so sorting gives the same list for the same assets.
    std::sort(refs.begin(), refs.end());
    script.assetRefs = refs;
    result.success = true;
    return result;
}

bool StoryboardCompilation::compileRow(RowContext &context, CurrentSceneRuntimeSegment &segment)
{
    const CurrentSceneStoryboardRow &row = context.row;
    const int i = context.index;
    if (row.rowId.isEmpty() || m_rowIds.contains(row.rowId))
        return fail("row-id-invalid", i);
    m_rowIds.insert(row.rowId);

    // A fixed row needs a duration of at least 1 ms; the dereference further down depends on this
    // check.
    if (!context.contentDriven && (!row.durationMs || *row.durationMs < 1))
        return fail("duration-required", i);
    // Pauses go in steps of 100 ms: 0 and 300 pass, 250 and -100 do not.
    if (context.contentDriven && (*row.postPauseMs < 0 || *row.postPauseMs % 100 != 0))
        return fail("post-pause-invalid", i);

    segment.segmentId = row.rowId;
    segment.index = i;
    segment.durationMs = context.contentDriven ? 0 : *row.durationMs;

    if (!checkStateIds(context))
        return false;
    segment.channelStates.reserve(m_snapshot.channels.size());
    // Follows the snapshot's order, so each segment lists its areas in the same sequence whatever
    // order the row stores them in.
    for (const CurrentSceneStoryboardChannel &channel : m_snapshot.channels) {
        CurrentSceneRuntimeChannelState state;
        if (!compileChannel(context, channel, state))
            return false;
        segment.channelStates.append(state);
    }

    if (!compileNarration(context, segment))
        return false;

    // A fixed row keeps the duration it was given. Narration longer than the row has been refused
    // by now, but a longer medium has not.
    if (!context.contentDriven)
        return true;
    // Reached by a row with a pause but nothing that lasts, such as one with only still pictures
    // and no narration.
    if (context.contentMs < 1)
        return fail("duration-unavailable", i);
    const std::optional<qint64> length = addMs(context.contentMs, *row.postPauseMs);
    if (!length)
        return fail("post-pause-invalid", i);
    // Content of 6667 ms with a pause of 300 ms gives a segment of 6967 ms.
    segment.durationMs = *length;
    return true;
}

bool StoryboardCompilation::checkStateIds(const RowContext &context)
{
    QSet<QString> ids;
    for (const CurrentSceneStoryboardChannelState &state : context.row.channelStates) {
        if (state.channelId.isEmpty() || ids.contains(state.channelId))
            return fail("row-channel-state-invalid", context.index, state.channelId);
        ids.insert(state.channelId);
    }
    // Distinct ids in the right number, together with the lookup of each snapshot area in
    // compileChannel, leave no room for a state of an area the scene lacks.
    if (ids.size() != m_snapshot.channels.size())
        return fail("row-channel-state-missing", context.index);
    return true;
}

bool StoryboardCompilation::compileChannel(RowContext &context, const CurrentSceneStoryboardChannel &channel,
                                           CurrentSceneRuntimeChannelState &out)
{
    const CurrentSceneStoryboardChannelState *state = findState(context.row.channelStates, channel.channelId);
    if (!state || state->channelType != channel.channelType)
        return fail("row-channel-state-missing", context.index, channel.channelId);

    out.channelId = channel.channelId;
    out.channelType = channel.channelType;
    out.visible = state->visible;
    if (!state->visible)
        return true;   // a hidden area keeps neither source nor page, unchecked
    // A visible area may be without a source, but a page number then has nothing to refer to and
    // is refused.
    if (state->sourceId.isEmpty()) {
        if (state->pageNum)
            return fail("page-not-supported", context.index, channel.channelId);
        return true;
    }
    return compileSource(context, channel, *state, out);
}

bool StoryboardCompilation::compileSource(RowContext &context, const CurrentSceneStoryboardChannel &channel,
                                          const CurrentSceneStoryboardChannelState &state,
                                          CurrentSceneRuntimeChannelState &out)
{
    const int i = context.index;
    const CurrentSceneSourceOption *source = findSource(channel, state.sourceId);
    if (!source)
        return fail("source-not-found", i, channel.channelId, state.sourceId);
    out.sourceId = state.sourceId;

    // Only a row that lasts as its content does needs the length of a video or audio source; a
    // fixed row accepts an unknown one.
    if (context.contentDriven && isMediaFile(source->sourceType) && source->durationMs < 1)
        return fail("duration-unavailable", i, channel.channelId, state.sourceId);
    if (source->durationMs > 0 && isUsableSpeed(source->speed)) {
        const std::optional<qint64> played = playedLengthMs(source->durationMs, source->speed);
        if (!played)
            return fail("post-pause-invalid", i);
        // The contents of a row run side by side, so the longest counts: 6667 ms and 4000 ms give
        // 6667, not the sum.
        context.contentMs = std::max(context.contentMs, *played);
    }

    if (source->pageCount <= 0)
        return true;   // a page set on a source without pages is dropped
    // Pages count from 1, so a source with 5 pages accepts 1 to 5, and a missing page number is an
    // error.
    if (!state.pageNum || *state.pageNum < 1 || *state.pageNum > source->pageCount)
        return fail("document-page-out-of-range", i, channel.channelId, state.sourceId);
    out.pageNum = state.pageNum;
    return true;
}

bool StoryboardCompilation::compileNarration(RowContext &context, CurrentSceneRuntimeSegment &segment)
{
    const CurrentSceneNarrationDraft &draft = context.row.narrationDraft;
    if (draft.text.trimmed().isEmpty())
        return true;   // a blank text ignores every other narration field

    const int i = context.index;
    const auto found = m_assets.constFind(draft.assetId);
    if (draft.voiceId.isEmpty() || !isBoundToAsset(draft) || found == m_assets.constEnd())
        return fail("narration-asset-missing", i);
    const CurrentNarrationAssetRecord &asset = found.value();
    // The record must still describe the very audio the draft was bound to; a changed voice, key
    // or length means the two have drifted apart.
    if (!asset.ready || asset.assetId != draft.assetId || asset.voiceId != draft.voiceId
        || asset.generationKey != draft.generationKey || asset.durationMs != *draft.assetDurationMs)
        return fail("narration-asset-mismatch", i);
    // Equal lengths pass: a row of 4000 ms takes narration of 4000 ms but not of 4001 ms.
    if (!context.contentDriven && *context.row.durationMs < asset.durationMs)
        return fail("duration-shorter-than-narration", i);
    context.contentMs = std::max(context.contentMs, asset.durationMs);

    CurrentSceneRuntimeNarration narration;
    narration.assetId = asset.assetId;
    narration.durationMs = asset.durationMs;
    narration.subtitleMode = asset.subtitleMode;
    // Cues are laid out for the snapshot's output size. Only the Required mode needs them, and
    // there an empty list fails the row; otherwise just the mode is passed on.
    if (asset.subtitleMode == CurrentSceneSubtitleMode::Required) {
        narration.subtitleCues = buildSubtitleCues(asset.subtitleUnits, m_snapshot.outputSize);
        if (narration.subtitleCues.isEmpty())
            return fail("narration-subtitle-invalid", i);
    }
    segment.narration = std::move(narration);
    m_assetIds.insert(asset.assetId);
    return true;
}

} // namespace

CurrentSceneStoryboardCompileResult
compileCurrentSceneStoryboard(const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &currentSnapshot,
                              const QHash<QString, CurrentNarrationAssetRecord> &assets,
                              const std::function<bool()> &shouldContinue)
{
    return StoryboardCompilation(document, currentSnapshot, assets).run(shouldContinue);
}
