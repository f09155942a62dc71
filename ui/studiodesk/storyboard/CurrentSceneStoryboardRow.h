/*
 * Plain value record that holds a segment's length settings, the state of its content areas and
 * its narration draft.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneNarrationDraft.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardChannelState.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDurationMode.h"

#include <QList>
#include <QString>

#include <optional>

// One row (segment) of a storyboard.
struct CurrentSceneStoryboardRow
{
    QString rowId;
    CurrentSceneStoryboardDurationMode durationMode = CurrentSceneStoryboardDurationMode::Auto;
    // Without a value no length is set, which is different from a stored 0.
    std::optional<qint64> durationMs;
    std::optional<qint64> postPauseMs;
    QList<CurrentSceneStoryboardChannelState> channelStates;
    CurrentSceneNarrationDraft narrationDraft;
};
