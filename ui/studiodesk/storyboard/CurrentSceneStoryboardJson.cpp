/*
 * Turns storyboard documents, drafts and runtime scripts into JSON objects, and reads documents
 * and scripts back while refusing content that breaks the format. Writing goes from the root down
 * through rows or segments to channel states, and drafts and scripts share documentObject for the
 * editable part. Reading takes the same path; a false from a nested reader ends the whole read and
 * may leave the out parameter partly filled. Small helpers read single values leniently with a
 * fallback, and their callers then test the result for emptiness or range. A script's schema
 * version travels down to its narrations, where it decides whether subtitle keys are written and
 * demanded.
 */
#include "CurrentSceneStoryboardJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A missing key and a value that is not a string both give an empty text, so callers need one
// isEmpty() test to refuse either.
QString readJsonText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Accepts whole numbers within the range of int; 2.0 reads as 2, while 2.5, 3000000000, the text
// "2" and a missing key all give the fallback. Callers pass -1 where a later check for negative
// values has to catch a bad entry.
int readInt(const QJsonObject &object, const QString &key, int fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The range is tested before the cast, because converting a double outside the range of int is
    // undefined in C++.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

// Whole and fractional numbers, decimal texts and booleans; false (with 0)
// for anything else, a missing value included.
bool readInt64(const QJsonValue &value, qint64 &out)
{
    out = 0;
    if (value.isBool()) {
        out = value.toBool() ? 1 : 0;
        return true;
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().toLongLong(&ok, 10);
        if (ok)
            out = parsed;
        return ok;
    }
    if (!value.isDouble())
        return false;
    // Fractions round to the nearest whole number with halves away from zero, so 1500.5 becomes
    // 1501. The value passes through a double, so whole numbers beyond 2^53 can lose their last
    // digits.
    const double rounded = std::round(value.toDouble());
    // The limit lies just under the largest qint64, about 9.22e18, which keeps the cast below
    // defined.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        return false;
    out = qint64(rounded);
    return true;
}

// Drops the success flag, so a missing or unreadable value is indistinguishable from a stored 0.
// Callers that must tell them apart use the overload taking a QJsonValue.
qint64 readInt64(const QJsonObject &object, const QString &key)
{
    qint64 value = 0;
    readInt64(object.value(key), value);
    return value;
}

// Gives an invalid QDateTime for a missing or malformed text. A text without a zone suffix, as
// dateTimeText writes it, is taken as local time of the reading computer.
QDateTime readDateTime(const QJsonObject &object, const QString &key)
{
    return QDateTime::fromString(readJsonText(object, key), Qt::ISODateWithMs);
}

// Refuses nothing: missing texts become empty, and the draft is usable with any subset of its
// keys.
void readNarrationDraft(const QJsonObject &object, CurrentSceneNarrationDraft &draft)
{
    draft.text = readJsonText(object, QStringLiteral("text"));
    draft.voiceId = readJsonText(object, QStringLiteral("voiceId"));
    draft.lastKnownVoiceDisplayName = readJsonText(object, QStringLiteral("lastKnownVoiceDisplayName"));
    draft.assetId = readJsonText(object, QStringLiteral("assetId"));
    // The duration is optional in the draft, so it is set only when the key is there; otherwise
    // "no audio yet" would turn into a duration of 0.
    if (object.contains(QStringLiteral("assetDurationMs")))
        draft.assetDurationMs = readInt64(object, QStringLiteral("assetDurationMs"));
    draft.generationKey = readJsonText(object, QStringLiteral("generationKey"));
}

// Appends to the row's channel states, so the row has to come in newly constructed, as
// storyboardDocumentFromJson passes it.
bool readRow(const QJsonObject &object, CurrentSceneStoryboardRow &row)
{
    row.rowId = readJsonText(object, QStringLiteral("rowId"));
    row.durationMode = durationModeFromString(readJsonText(object, QStringLiteral("durationMode")));
    const QJsonValue duration = object.value(QStringLiteral("durationMs"));
    // An explicit null, which rowObject writes for a row without a duration, leaves the optional
    // unset. A missing key is undefined rather than null and therefore reads as 0.
    if (!duration.isNull())
        row.durationMs = readInt64(object, QStringLiteral("durationMs"));
    // Absent keeps the row's default, but a pause that is present must be readable, not negative
    // and a multiple of 100 ms: 300 is kept, 250 refuses the row. The test runs after rounding, so
    // 300.4 passes as 300.
    if (object.contains(QStringLiteral("postPauseMs"))) {
        qint64 pause = 0;
        if (!readInt64(object.value(QStringLiteral("postPauseMs")), pause) || pause < 0 || pause % 100 != 0)
            return false;
        row.postPauseMs = pause;
    }
    const QJsonArray states = object.value(QStringLiteral("channelStates")).toArray();
    for (const QJsonValue &element : states) {
        CurrentSceneStoryboardChannelState state;
        if (!element.isObject() || !storyboardChannelStateFromJson(element.toObject(), state))
            return false;
        row.channelStates.append(state);
    }
    // A channelStates value that is not an array came out of toArray() as an empty one, so this
    // test covers the wrong type as well as the missing key.
    if (row.rowId.isEmpty() || row.channelStates.isEmpty())
        return false;
    const QJsonObject narration = object.value(QStringLiteral("narrationDraft")).toObject();
    if (!narration.isEmpty())
        readNarrationDraft(narration, row.narrationDraft);
    return true;
}

// Cues must be in playing order, with neither starts nor ends going backwards. Overlaps are
// allowed: 0-2000 followed by 1500-3000 passes, but a third cue starting at 1000 refuses the
// narration.
bool readCues(const QJsonObject &object, CurrentSceneRuntimeNarration &narration)
{
    const QJsonValue cues = object.value(QStringLiteral("subtitleCues"));
    if (!cues.isArray())
        return false;
    // Starting at -1 lets the first cue begin at 0 without a special case.
    qint64 previousStart = -1;
    qint64 previousEnd = -1;
    for (const QJsonValue &element : cues.toArray()) {
        if (!element.isObject())
            return false;
        const QJsonObject cueObject = element.toObject();
        CurrentSceneSubtitleCue cue;
        cue.text = readJsonText(cueObject, QStringLiteral("text"));
        // The overload with a result is used here because a start of 0 is valid and must differ
        // from a missing one.
        if (cue.text.isEmpty() || !readInt64(cueObject.value(QStringLiteral("startMs")), cue.startMs)
            || !readInt64(cueObject.value(QStringLiteral("endMs")), cue.endMs))
            return false;
        if (cue.startMs < 0 || cue.endMs <= cue.startMs || cue.startMs < previousStart || cue.endMs < previousEnd)
            return false;
        previousStart = cue.startMs;
        previousEnd = cue.endMs;
        narration.subtitleCues.append(cue);
    }
    return true;
}

// Needs an asset id and a duration of at least 1 ms; the start offset falls back to 0 and the
// volume to 1.0, full volume.
bool readNarration(const QJsonObject &object, int schemaVersion, CurrentSceneRuntimeNarration &narration)
{
    narration.assetId = readJsonText(object, QStringLiteral("assetId"));
    narration.durationMs = readInt64(object, QStringLiteral("durationMs"));
    narration.startOffsetMs = readInt64(object, QStringLiteral("startOffsetMs"));
    const QJsonValue volume = object.value(QStringLiteral("volume"));
    narration.volume = volume.isDouble() ? volume.toDouble() : 1.0;
    // Version 1 narrations carry no subtitle keys, so these checks would refuse each of them.
    if (schemaVersion > 1) {
        const QString mode = readJsonText(object, QStringLiteral("subtitleMode"));
        if (mode == QLatin1String("required"))
            narration.subtitleMode = CurrentSceneSubtitleMode::Required;
        else if (mode != QLatin1String("disabled"))
            return false;
        // The cue array must be there even when subtitles are disabled, though it may then be
        // empty.
        if (!readCues(object, narration))
            return false;
        if (narration.subtitleMode == CurrentSceneSubtitleMode::Required && narration.subtitleCues.isEmpty())
            return false;
    }
    return !narration.assetId.isEmpty() && narration.durationMs >= 1;
}

// Reads one runtime segment, which needs an id, an index of 0 or more, a duration of at least 1 ms
// and at least one channel state. Narration is optional, but one that is present and faulty
// refuses the segment instead of being dropped.
bool readSegment(const QJsonObject &object, int schemaVersion, CurrentSceneRuntimeSegment &segment)
{
    segment.segmentId = readJsonText(object, QStringLiteral("segmentId"));
    // The fallback of -1 makes a missing or fractional index fail the check below; a fallback of 0
    // would pass as the first segment.
    segment.index = readInt(object, QStringLiteral("index"), -1);
    segment.durationMs = readInt64(object, QStringLiteral("durationMs"));
    const QJsonArray states = object.value(QStringLiteral("channelStates")).toArray();
    for (const QJsonValue &element : states) {
        CurrentSceneRuntimeChannelState state;
        if (!element.isObject() || !runtimeChannelStateFromJson(element.toObject(), state))
            return false;
        segment.channelStates.append(state);
    }
    if (segment.segmentId.isEmpty() || segment.index < 0 || segment.durationMs < 1 || segment.channelStates.isEmpty())
        return false;
    const QJsonObject narrationObject = object.value(QStringLiteral("narration")).toObject();
    // A missing key, a value that is not an object and an empty object all mean a silent segment.
    if (narrationObject.isEmpty())
        return true;
    CurrentSceneRuntimeNarration narration;
    if (!readNarration(narrationObject, schemaVersion, narration))
        return false;
    // Assigned only once fully read, so the optional is filled with nothing but a complete
    // narration.
    segment.narration = narration;
    return true;
}

// At least one segment is required, and one bad segment refuses the script. The planned duration
// is taken as stored, with 0 for a missing one, and is not derived from the segments.
bool readRuntimeScript(const QJsonObject &object, int schemaVersion, CurrentSceneRuntimeScript &runtime)
{
    runtime.plannedContentDurationMs = readInt64(object, QStringLiteral("plannedContentDurationMs"));
    const QJsonArray segments = object.value(QStringLiteral("segments")).toArray();
    if (segments.isEmpty())
        return false;
    for (const QJsonValue &element : segments) {
        CurrentSceneRuntimeSegment segment;
        if (!element.isObject() || !readSegment(element.toObject(), schemaVersion, segment))
            return false;
        runtime.segments.append(segment);
    }
    return true;
}

// Written in the writing computer's local time, without a zone suffix.
QString dateTimeText(const QDateTime &value)
{
    return value.toLocalTime().toString(Qt::ISODateWithMs);
}

// Serves both the editor's and the runtime's state types, which have the same field names, so the
// two cannot drift apart in the file.
template <typename State>
QJsonObject channelStateObject(const State &state)
{
    QJsonObject object;
    object.insert(QStringLiteral("channelId"), state.channelId);
    object.insert(QStringLiteral("channelType"), state.channelType);
    object.insert(QStringLiteral("visible"), state.visible);
    // A hidden area stores neither source nor page; storyboardChannelStateFromJson likewise stops
    // reading at this point, so a source kept in memory on a hidden area does not survive saving.
    if (!state.visible)
        return object;
    object.insert(QStringLiteral("sourceId"), state.sourceId);
    if (state.pageNum)
        object.insert(QStringLiteral("pageNum"), *state.pageNum);
    return object;
}

// The call picks the public overload matching State, and both overloads end in channelStateObject.
template <typename State>
QJsonArray channelStatesArray(const QList<State> &states)
{
    QJsonArray array;
    for (const State &state : states)
        array.append(storyboardChannelStateToJson(state));
    return array;
}

QJsonObject narrationDraftObject(const CurrentSceneNarrationDraft &draft)
{
    QJsonObject object;
    object.insert(QStringLiteral("text"), draft.text);
    object.insert(QStringLiteral("voiceId"), draft.voiceId);
    object.insert(QStringLiteral("lastKnownVoiceDisplayName"), draft.lastKnownVoiceDisplayName);
    // The three asset keys are written together or not at all. The dereference of assetDurationMs
    // relies on hasGeneratedNarration being true only when a duration is set.
    if (hasGeneratedNarration(draft)) {
        object.insert(QStringLiteral("assetId"), draft.assetId);
        object.insert(QStringLiteral("assetDurationMs"), *draft.assetDurationMs);
        object.insert(QStringLiteral("generationKey"), draft.generationKey);
    }
    return object;
}

QJsonObject rowObject(const CurrentSceneStoryboardRow &row)
{
    QJsonObject object;
    object.insert(QStringLiteral("rowId"), row.rowId);
    object.insert(QStringLiteral("durationMode"), durationModeToString(row.durationMode));
    // The key is always written, with null for an unset duration, because readRow tells null from
    // a missing key.
    object.insert(QStringLiteral("durationMs"), row.durationMs ? QJsonValue(*row.durationMs) : QJsonValue());
    if (row.postPauseMs)
        object.insert(QStringLiteral("postPauseMs"), *row.postPauseMs);
    object.insert(QStringLiteral("channelStates"), channelStatesArray(row.channelStates));
    const CurrentSceneNarrationDraft &draft = row.narrationDraft;
    // The asset does not count here: a row with blank text, no voice id and no voice name is
    // written without its narration draft, even if the draft holds an asset id.
    if (isNonBlank(draft.text) || !draft.voiceId.isEmpty() || !draft.lastKnownVoiceDisplayName.isEmpty())
        object.insert(QStringLiteral("narrationDraft"), narrationDraftObject(draft));
    return object;
}

// Nothing when the continue check stopped the rows.
std::optional<QJsonObject> documentObject(const CurrentSceneStoryboardDocument &document,
                                          const StoryboardContinueCheck &mayContinue)
{
    QJsonArray rows;
    for (const CurrentSceneStoryboardRow &row : document.rows) {
        // Asked before each row, so a long document can be given up midway; an empty check means
        // the caller never wants to stop.
        if (mayContinue && !mayContinue())
            return std::nullopt;
        rows.append(rowObject(row));
    }
    // The scene id is left out of this object. The draft and script roots carry it, and the
    // readers take it as a parameter.
    QJsonObject snapshot;
    snapshot.insert(QStringLiteral("channels"), storyboardSnapshotChannelsToJson(document.sceneSnapshot));
    snapshot.insert(QStringLiteral("outputWidth"), document.sceneSnapshot.outputSize.width());
    snapshot.insert(QStringLiteral("outputHeight"), document.sceneSnapshot.outputSize.height());
    QJsonObject object;
    object.insert(QStringLiteral("sceneSnapshot"), snapshot);
    object.insert(QStringLiteral("rows"), rows);
    return object;
}

QJsonObject narrationObject(const CurrentSceneRuntimeNarration &narration, int schemaVersion)
{
    QJsonObject object;
    object.insert(QStringLiteral("assetId"), narration.assetId);
    object.insert(QStringLiteral("durationMs"), narration.durationMs);
    object.insert(QStringLiteral("startOffsetMs"), narration.startOffsetMs);
    object.insert(QStringLiteral("volume"), narration.volume);
    // Mirrors readNarration: version 1 ends here, and later versions always write both subtitle
    // keys, the cue array even when empty.
    if (schemaVersion <= 1)
        return object;
    object.insert(QStringLiteral("subtitleMode"), subtitleModeToString(narration.subtitleMode));
    QJsonArray cues;
    for (const CurrentSceneSubtitleCue &cue : narration.subtitleCues) {
        QJsonObject cueObject;
        cueObject.insert(QStringLiteral("text"), cue.text);
        cueObject.insert(QStringLiteral("startMs"), cue.startMs);
        cueObject.insert(QStringLiteral("endMs"), cue.endMs);
        cues.append(cueObject);
    }
    object.insert(QStringLiteral("subtitleCues"), cues);
    return object;
}

QJsonObject segmentObject(const CurrentSceneRuntimeSegment &segment, int schemaVersion)
{
    QJsonObject object;
    object.insert(QStringLiteral("segmentId"), segment.segmentId);
    object.insert(QStringLiteral("index"), segment.index);
    object.insert(QStringLiteral("durationMs"), segment.durationMs);
    object.insert(QStringLiteral("channelStates"), channelStatesArray(segment.channelStates));
    // A silent segment has no narration key at all, which readSegment takes as no narration.
    if (segment.narration)
        object.insert(QStringLiteral("narration"), narrationObject(*segment.narration, schemaVersion));
    return object;
}

} // namespace

QJsonObject storyboardChannelStateToJson(const CurrentSceneStoryboardChannelState &state)
{
    return channelStateObject(state);
}

QJsonObject storyboardChannelStateToJson(const CurrentSceneRuntimeChannelState &state)
{
    return channelStateObject(state);
}

// Each channel's order is its position in the list, so three channels get 0, 1 and 2.
// storyboardSnapshotFromJson does not look at this key and goes by the array's own order.
QJsonArray storyboardSnapshotChannelsToJson(const CurrentSceneStoryboardSnapshot &snapshot)
{
    QJsonArray channels;
    for (int i = 0; i < snapshot.channels.size(); ++i) {
        QJsonObject channel;
        channel.insert(QStringLiteral("channelId"), snapshot.channels.at(i).channelId);
        channel.insert(QStringLiteral("channelType"), snapshot.channels.at(i).channelType);
        channel.insert(QStringLiteral("order"), i);
        channels.append(channel);
    }
    return channels;
}

// An empty object means the continue check stopped the work; a finished document always has
// sceneSnapshot and rows, even with no rows in it.
QJsonObject storyboardDocumentToJson(const CurrentSceneStoryboardDocument &document,
                                     const StoryboardContinueCheck &mayContinue)
{
    return documentObject(document, mayContinue).value_or(QJsonObject());
}

// When stopped, the root still comes back with all its keys but with an empty storyboard object,
// which storyboardDocumentFromJson refuses for its lack of channels.
QJsonObject storyboardDraftToJson(const CurrentSceneStoryboardDocument &document, const QDateTime &updatedAt,
                                  const StoryboardContinueCheck &mayContinue)
{
    QJsonObject root;
    root.insert(QStringLiteral("schemaVersion"), 1);
    root.insert(QStringLiteral("sceneId"), document.sceneId);
    root.insert(QStringLiteral("updatedAt"), dateTimeText(updatedAt));
    root.insert(QStringLiteral("storyboard"), storyboardDocumentToJson(document, mayContinue));
    return root;
}

// Returns an empty object when the continue check stops it among the rows or among the segments,
// so a half-written script is not handed out.
QJsonObject storyboardScriptToJson(const CurrentSceneStoryboardScript &script,
                                   const StoryboardContinueCheck &mayContinue)
{
    const std::optional<QJsonObject> storyboard = documentObject(script.storyboard, mayContinue);
    if (!storyboard)
        return QJsonObject();
    QJsonArray segments;
    for (const CurrentSceneRuntimeSegment &segment : script.runtimeScript.segments) {
        if (mayContinue && !mayContinue())
            return QJsonObject();
        // The script's own version decides the narration layout, so the segments match the
        // schemaVersion written at the root.
        segments.append(segmentObject(segment, script.schemaVersion));
    }
    QJsonObject runtime;
    runtime.insert(QStringLiteral("plannedContentDurationMs"), script.runtimeScript.plannedContentDurationMs);
    runtime.insert(QStringLiteral("segments"), segments);
    QJsonObject root;
    root.insert(QStringLiteral("schemaVersion"), script.schemaVersion);
    root.insert(QStringLiteral("scriptVersion"), script.scriptVersion);
    root.insert(QStringLiteral("sceneId"), script.sceneId);
    root.insert(QStringLiteral("createdAt"), dateTimeText(script.createdAt));
    root.insert(QStringLiteral("assetRefs"), QJsonArray::fromStringList(script.assetRefs));
    root.insert(QStringLiteral("storyboard"), *storyboard);
    root.insert(QStringLiteral("runtimeScript"), runtime);
    return root;
}

// Starts by resetting the state, so a reused one keeps nothing from an earlier read. Only a
// missing channel id or a missing, negative or fractional type refuses the state; an empty source
// on a visible area is accepted.
bool storyboardChannelStateFromJson(const QJsonObject &object, CurrentSceneStoryboardChannelState &state)
{
    state = CurrentSceneStoryboardChannelState();
    state.channelId = readJsonText(object, QStringLiteral("channelId"));
    state.channelType = readInt(object, QStringLiteral("channelType"), -1);
    // Only a JSON true counts as visible; the number 1 or the text "true" reads as hidden.
    state.visible = object.value(QStringLiteral("visible")).toBool(false);
    if (state.channelId.isEmpty() || state.channelType < 0)
        return false;
    if (!state.visible)
        return true;
    state.sourceId = readJsonText(object, QStringLiteral("sourceId"));
    // A page without a source is ignored. With a source, a present but unreadable page becomes 0,
    // while an absent key leaves the optional unset.
    if (!state.sourceId.isEmpty() && object.contains(QStringLiteral("pageNum")))
        state.pageNum = readInt(object, QStringLiteral("pageNum"), 0);
    return true;
}

// Reads through the editor's type so both kinds follow the same rules, then copies field by field.
// On failure the caller's state is left untouched.
bool runtimeChannelStateFromJson(const QJsonObject &object, CurrentSceneRuntimeChannelState &state)
{
    CurrentSceneStoryboardChannelState read;
    if (!storyboardChannelStateFromJson(object, read))
        return false;
    state.channelId = read.channelId;
    state.channelType = read.channelType;
    state.visible = read.visible;
    state.sourceId = read.sourceId;
    state.pageNum = read.pageNum;
    return true;
}

// Channels must have distinct ids, since rows refer to them by id; a repeated one refuses the
// snapshot. The scene id comes from the caller, as the object does not carry it.
bool storyboardSnapshotFromJson(const QJsonObject &object, const QString &sceneId,
                                CurrentSceneStoryboardSnapshot &snapshot)
{
    snapshot = CurrentSceneStoryboardSnapshot();
    snapshot.sceneId = sceneId;
    // A missing or fractional size falls back to 1280 x 720, each side on its own, so a file with
    // only a width of 1920 gives 1920 x 720. A stored 0 or negative number is no fallback case and
    // refuses the snapshot below.
    const int height = readInt(object, QStringLiteral("outputHeight"), 720);
    const int width = readInt(object, QStringLiteral("outputWidth"), 1280);
    if (width < 1 || height < 1)
        return false;
    snapshot.outputSize = QSize(width, height);
    const QJsonArray channels = object.value(QStringLiteral("channels")).toArray();
    if (channels.isEmpty())
        return false;
    QSet<QString> seen;
    for (const QJsonValue &element : channels) {
        if (!element.isObject())
            return false;
        const QJsonObject channelObject = element.toObject();
        CurrentSceneStoryboardChannel channel;
        channel.channelId = readJsonText(channelObject, QStringLiteral("channelId"));
        channel.channelType = readInt(channelObject, QStringLiteral("channelType"), -1);
        if (channel.channelId.isEmpty() || channel.channelType < 0 || seen.contains(channel.channelId))
            return false;
        seen.insert(channel.channelId);
        snapshot.channels.append(channel);
    }
    return true;
}

// Needs a valid snapshot and at least one row, and a single bad row refuses the whole document. It
// does not compare the channel ids in the rows with those of the snapshot.
bool storyboardDocumentFromJson(const QJsonObject &object, const QString &sceneId,
                                CurrentSceneStoryboardDocument &document)
{
    document = CurrentSceneStoryboardDocument();
    document.sceneId = sceneId;
    if (!storyboardSnapshotFromJson(object.value(QStringLiteral("sceneSnapshot")).toObject(), sceneId,
                                    document.sceneSnapshot))
        return false;
    const QJsonArray rows = object.value(QStringLiteral("rows")).toArray();
    if (rows.isEmpty())
        return false;
    for (const QJsonValue &element : rows) {
        CurrentSceneStoryboardRow row;
        if (!element.isObject() || !readRow(element.toObject(), row))
            return false;
        document.rows.append(row);
    }
    return true;
}

// Fills the script in place and appends to its asset references and segments, so it must come in
// newly constructed. Its contents count only when this returns true.
bool storyboardScriptFromJson(const QByteArray &bytes, CurrentSceneStoryboardScript &script)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return false;
    const QJsonObject root = json.object();
    script.schemaVersion = readInt(root, QStringLiteral("schemaVersion"), 0);
    script.scriptVersion = readJsonText(root, QStringLiteral("scriptVersion"));
    script.sceneId = readJsonText(root, QStringLiteral("sceneId"));
    script.createdAt = readDateTime(root, QStringLiteral("createdAt"));
    // The version is checked before any nested reading, because readNarration treats everything
    // above 1 as having subtitles.
    if ((script.schemaVersion != 1 && script.schemaVersion != 2) || script.scriptVersion.isEmpty()
        || script.sceneId.isEmpty() || !script.createdAt.isValid()
        || !root.value(QStringLiteral("storyboard")).isObject()
        || !root.value(QStringLiteral("runtimeScript")).isObject())
        return false;
    // Missing means none; any other shape would hide what the script uses.
    const QJsonValue references = root.value(QStringLiteral("assetRefs"));
    // Only an absent key is undefined; an explicit null is neither undefined nor an array and
    // refuses the script.
    if (!references.isUndefined() && !references.isArray())
        return false;
    for (const QJsonValue &reference : references.toArray()) {
        if (!reference.isString())
            return false;
        script.assetRefs.append(reference.toString());
    }
    // The root's scene id is handed down, so the script, its document and the snapshot all name
    // the same scene.
    if (!storyboardDocumentFromJson(root.value(QStringLiteral("storyboard")).toObject(), script.sceneId,
                                    script.storyboard))
        return false;
    return readRuntimeScript(root.value(QStringLiteral("runtimeScript")).toObject(), script.schemaVersion,
                             script.runtimeScript);
}
