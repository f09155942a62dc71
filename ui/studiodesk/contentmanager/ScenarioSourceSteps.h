#pragma once

#include <QString>

struct ChannelData;

// Next and previous source of an area read from the scenario alone, for an
// area whose tiles are not built yet. Empty when there is none to go to.
class ScenarioSourceSteps
{
public:
    // The source after the selected one; none after the last or without a selection.
    static QString nextOf(const ChannelData &channel);
    // The source before the selected one. A selection that names no source
    // walks to the end, so the last source is taken.
    static QString previousOf(const ChannelData &channel);
};
