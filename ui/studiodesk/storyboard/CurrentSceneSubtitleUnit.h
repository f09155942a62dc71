#pragma once

#include "CurrentSceneSubtitleCue.h"

#include <QList>
#include <QString>

// One timed sentence of synthesised narration with its timed words.
struct CurrentSceneSubtitleUnit
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<CurrentSceneSubtitleCue> words;
};
