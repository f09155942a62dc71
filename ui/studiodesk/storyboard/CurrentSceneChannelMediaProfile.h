#pragma once

#include <QtGlobal>

// What a run expects of the source one content area shows.
struct CurrentSceneChannelMediaProfile
{
    bool timedMedia = false;          // reset, started and stopped by the run
    bool loops = false;               // never ends by itself
    qint64 expectedDurationMs = 0;    // running time at its speed; 0 when not timed
};
