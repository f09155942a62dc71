/*
 * Plain value that joins the channel states of one timed step with an optional narration; index
 * stays -1 until a position is assigned.
 */
#pragma once

#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/storyboard/CurrentSceneRuntimeNarration.h"

#include <QList>
#include <QString>

#include <optional>

// One timed step of a recording script.
struct CurrentSceneRuntimeSegment
{
    QString segmentId;
    int index = -1;
    qint64 durationMs = 0;
    QList<CurrentSceneRuntimeChannelState> channelStates;
    std::optional<CurrentSceneRuntimeNarration> narration;
};
