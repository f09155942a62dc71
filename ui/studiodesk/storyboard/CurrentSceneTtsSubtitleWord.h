#pragma once

#include <QString>

// One word of a subtitle line as the speech service reports it, in seconds.
struct CurrentSceneTtsSubtitleWord
{
    QString word;   // as received
    double startTime = 0;
    double endTime = 0;
};
