#pragma once

#include "CurrentSceneNarrationDraft.h"
#include "CurrentSceneStoryboardChannelState.h"
#include "CurrentSceneStoryboardDurationMode.h"

#include <QList>
#include <QString>

#include <optional>

// One row (segment) of a storyboard.
struct CurrentSceneStoryboardRow
{
    QString rowId;
    CurrentSceneStoryboardDurationMode durationMode = CurrentSceneStoryboardDurationMode::Auto;
    std::optional<qint64> durationMs;
    std::optional<qint64> postPauseMs;
    QList<CurrentSceneStoryboardChannelState> channelStates;
    CurrentSceneNarrationDraft narrationDraft;
};
