/*
 * Turns a storyboard document into a two-row one by copying its first row, fixing the timing and
 * replacing the row list; the rest of the document passes through unchanged.
 */
#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardRow.h"

#include <QString>

// Two segments of segmentMs each, made from the editor's first row, showing
// every content area; the first speaks narration with text when one is given.
inline CurrentSceneStoryboardDocument twoSegmentStoryboard(CurrentSceneStoryboardDocument document, qint64 segmentMs,
                                                           const CurrentNarrationAssetRecord *narration = nullptr,
                                                           const QString &text = QString())
{
    // The document must hold at least one row, since first() needs a list that is not empty.
    CurrentSceneStoryboardRow row = document.rows.first();
    row.durationMode = CurrentSceneStoryboardDurationMode::Manual;
    row.durationMs = segmentMs;
    row.postPauseMs.reset();
    for (CurrentSceneStoryboardChannelState &state : row.channelStates)
        state.visible = true;
    // Copied before the narration is filled in, so the second row keeps whatever narration draft
    // the source row had; only its id has to differ.
    CurrentSceneStoryboardRow second = row;
    second.rowId = row.rowId + QStringLiteral("-2");
    if (narration) {
        row.narrationDraft.text = text;
        row.narrationDraft.voiceId = narration->voiceId;
        row.narrationDraft.assetId = narration->assetId;
        row.narrationDraft.assetDurationMs = narration->durationMs;
        row.narrationDraft.generationKey = narration->generationKey;
    }
    document.rows = {row, second};
    return document;
}
