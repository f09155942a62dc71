#pragma once

#include <QString>

// One media length the storyboard coordinator still has to measure.
struct DurationProbeRequest
{
    QString sourceId;
    QString location;   // a local file path or an http(s) address
};
