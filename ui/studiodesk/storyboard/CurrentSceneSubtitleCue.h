#pragma once

#include <QString>

// One timed caption line, in milliseconds from the start of the narration.
struct CurrentSceneSubtitleCue
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
};
