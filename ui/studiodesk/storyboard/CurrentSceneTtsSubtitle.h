#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsSubtitleWord.h"

#include <QList>
#include <QString>

// One subtitle line as the speech service reports it, in seconds from the
// start of the audio.
struct CurrentSceneTtsSubtitle
{
    QString text;   // as received, not trimmed
    double startTime = 0;
    double endTime = 0;
    QList<CurrentSceneTtsSubtitleWord> words;
};
