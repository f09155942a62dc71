#pragma once

#include "studiodesk/storyboard/CurrentSceneRuntimeSegment.h"

#include <QList>

// The part of a recording script that is played.
struct CurrentSceneRuntimeScript
{
    qint64 plannedContentDurationMs = 0;
    QList<CurrentSceneRuntimeSegment> segments;
};
