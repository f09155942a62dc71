/*
 * Finds the storyboard a scene opens with: load takes the stored draft, and when that gives no
 * success it goes on to loadScript. Both routes first let the rows adopt new background areas and,
 * if the adoption answers true, write the result back as a draft. A script must also compile
 * against the current snapshot, unless the content areas are unchanged and sources have left the
 * scene; then it is handed over uncompiled for recoverMissingSources to repair. Each call opens
 * its own store on the root path, so nothing read is kept between calls.
 */
#include "CurrentSceneStoryboardLoader.h"

#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCompiler.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"

#include <QDateTime>
#include <QSet>

namespace {

const int kBackgroundChannelType = 0;

// A set drops order and duplicates, so two layouts with the same ids compare equal even when
// types, positions or sources differ.
QSet<QString> channelIds(const CurrentSceneStoryboardSnapshot &snapshot)
{
    QSet<QString> ids;
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels)
        ids.insert(channel.channelId);
    return ids;
}

} // namespace

CurrentSceneStoryboardLoader::CurrentSceneStoryboardLoader(const QString &rootPath,
                                                           const CurrentSceneAutoRecordTraceContext &context)
    : m_rootPath(rootPath), m_context(context)
{
}

// The answer goes into the trace and nowhere else: callers keep the migrated document in memory
// even when this save fails.
bool CurrentSceneStoryboardLoader::saveMigrated(const CurrentSceneStoryboardDocument &document) const
{
    return CurrentSceneStoryboardStore(m_rootPath).saveDraft(document, QDateTime::currentDateTime()).success;
}

bool CurrentSceneStoryboardLoader::load(const CurrentSceneStoryboardSnapshot &snapshot,
                                        CurrentSceneStoryboardDocument &document, bool *damagedDraft) const
{
    const CurrentSceneStoryboardDraftLoadResult draft = CurrentSceneStoryboardStore(m_rootPath).loadDraft(snapshot.sceneId);
    if (damagedDraft)
        *damagedDraft = draft.damaged;
    if (draft.damaged) {
        // The next save keeps the damaged file aside, and its narration stays meanwhile.
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("draft-load-unreadable"), m_context,
                                             {{QStringLiteral("reason"), draft.errorCode}});
    }
    // A missing, unreadable or corrupted draft ends here, and so does a whole draft that carries
    // another scene's id; from then on the answer is the script's.
    if (!draft.success)
        return loadScript(snapshot, document);
    document = draft.document;
    document.sceneId = snapshot.sceneId;
    const int rowCount = document.rows.size();
    // Changes the document in place, so it has to run before saveMigrated. A draft is not compiled
    // here, unlike a script.
    if (adoptNewChannelsOfType(document, snapshot, kBackgroundChannelType)) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-legacy-background-migrated"), m_context,
                                          {{QStringLiteral("rowCount"), rowCount},
                                           {QStringLiteral("saved"), saveMigrated(document)}});
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-load-succeeded"), m_context,
                                      {{QStringLiteral("rowCount"), rowCount}});
    return true;
}

bool CurrentSceneStoryboardLoader::loadScript(const CurrentSceneStoryboardSnapshot &snapshot,
                                              CurrentSceneStoryboardDocument &document) const
{
    const CurrentSceneStoryboardScriptLoadResult loaded = CurrentSceneStoryboardStore(m_rootPath).loadScript(snapshot.sceneId);
    if (!loaded.success) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("script-load-empty"), m_context,
                                          {{QStringLiteral("reason"), loaded.errorCode}});
        return false;
    }
    // The member is left alone; this copy carries the script's version into the trace lines that
    // use it.
    CurrentSceneAutoRecordTraceContext context = m_context;
    context.scriptVersion = loaded.script.scriptVersion;
    // Work goes on in a copy, so the caller's document stays untouched when this method answers
    // false.
    CurrentSceneStoryboardDocument stored = loaded.script.storyboard;
    CurrentNarrationAssetStore assets(m_rootPath);
    QHash<QString, CurrentNarrationAssetRecord> records;
    for (const CurrentSceneStoryboardRow &row : stored.rows) {
        const QString assetId = row.narrationDraft.assetId;
        if (assetId.isEmpty())
            continue;
        // An asset the store cannot find is simply left out of the records, and the compiler then
        // judges the row without it.
        const CurrentNarrationAssetStoreResult found = assets.findByAssetId(assetId);
        if (found.success)
            records.insert(assetId, found.asset);
    }
    const bool migrated = adoptNewChannelsOfType(stored, snapshot, kBackgroundChannelType);
    // recoverMissingSources hides areas and clears their sources in the document it gets, so it
    // runs on a throwaway copy. The stored document keeps the lost sources, and the caller's own
    // recovery can still find and report them.
    CurrentSceneStoryboardDocument probe = stored;
    // With areas a and b both stored and present, and row 0 showing a source that b no longer
    // offers, the probe gives one entry and the compile is skipped. If the scene had lost b
    // itself, the compiler would decide.
    if (!hasContentAreaChanges(stored, snapshot) && !recoverMissingSources(probe, snapshot).isEmpty()) {
        // The opening hides what left the scene; the compiler would refuse it here.
        document = stored;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("script-load-needs-source-recovery"), m_context);
        return true;
    }
    const CurrentSceneStoryboardCompileResult compiled = compileCurrentSceneStoryboard(stored, snapshot, records);
    if (!compiled.success) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("script-load-incompatible"), context,
                                             {{QStringLiteral("reason"), compiled.errorCode},
                                              {QStringLiteral("errorRow"), compiled.errorRow}});
        return false;
    }
    // The script fits the scene, so the stored layout gives way to the current one. Id and
    // snapshot must be set before saveMigrated writes the document.
    document = stored;
    document.sceneId = snapshot.sceneId;
    document.sceneSnapshot = snapshot;
    if (migrated) {
        CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-legacy-background-migrated"), context,
                                          {{QStringLiteral("rowCount"), document.rows.size()},
                                           {QStringLiteral("saved"), saveMigrated(document)}});
    }
    CurrentSceneAutoRecordTrace::info(QStringLiteral("script-load-compatible"), context,
                                      {{QStringLiteral("rowCount"), document.rows.size()}});
    return true;
}

// Gives one entry for each area it hides, in row order with zero-based rows. A second run on the
// same document finds nothing, because a hidden area is passed over.
QList<CurrentSceneSourceRecoveryEntry>
CurrentSceneStoryboardLoader::recoverMissingSources(CurrentSceneStoryboardDocument &document,
                                                    const CurrentSceneStoryboardSnapshot &snapshot)
{
    QList<CurrentSceneSourceRecoveryEntry> entries;
    // A document of another scene is left as it is, so an empty list alone does not prove that its
    // sources are present.
    if (document.sceneId != snapshot.sceneId)
        return entries;
    for (int r = 0; r < document.rows.size(); ++r) {
        CurrentSceneStoryboardRow &row = document.rows[r];
        bool lost = false;
        for (CurrentSceneStoryboardChannelState &state : row.channelStates) {
            // A hidden area has no source to lose. A visible area without a source is passed over
            // too and stays visible.
            if (!state.visible || state.sourceId.isEmpty())
                continue;
            // Id and type must both match; the same id with another type counts as an area that
            // has gone.
            const auto area = std::find_if(snapshot.channels.cbegin(), snapshot.channels.cend(),
                                           [&state](const CurrentSceneStoryboardChannel &channel) {
                                               return channel.channelId == state.channelId
                                                   && channel.channelType == state.channelType;
                                           });
            // An area gone altogether is a content-area change, not a lost source.
            if (area == snapshot.channels.cend())
                continue;
            const bool offered = std::any_of(area->sources.cbegin(), area->sources.cend(),
                                             [&state](const CurrentSceneSourceOption &option) {
                                                 return option.sourceId == state.sourceId;
                                             });
            if (offered)
                continue;
            state.visible = false;
            state.sourceId.clear();
            // The page number belongs to the source just cleared and would mean nothing for the
            // next one chosen.
            state.pageNum.reset();
            entries << CurrentSceneSourceRecoveryEntry{r, state.channelId};
            lost = true;
        }
        // Done once, after the row's areas are settled; rows that lost nothing keep their lengths.
        if (lost)
            recomputeAutomaticDuration(row, snapshot);
    }
    return entries;
}

bool CurrentSceneStoryboardLoader::hasContentAreaChanges(const CurrentSceneStoryboardDocument &document,
                                                         const CurrentSceneStoryboardSnapshot &snapshot)
{
    if (document.sceneSnapshot.channels.isEmpty())
        return false;
    // Stored a, b against b, a is no change; a, b against a, c is one, though the counts agree.
    return channelIds(document.sceneSnapshot) != channelIds(snapshot);
}
