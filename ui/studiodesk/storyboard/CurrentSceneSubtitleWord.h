#pragma once

#include <QString>

// One timed word of a subtitle unit, in milliseconds from the start of the audio.
struct CurrentSceneSubtitleWord
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
};
