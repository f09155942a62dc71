/*
 * Walks the channel's sources in order, comparing ids with its selected one.
 */
#include "ScenarioSourceSteps.h"

#include "studiodesk/ChannelData.h"

QString ScenarioSourceSteps::nextOf(const ChannelData &channel)
{
    // Stops one short of the end: with A, B, C and C selected, nothing matches and the result is
    // empty.
    for (int i = 0; i + 1 < channel.sources.size(); ++i) {
        if (channel.sources.at(i).sourceId == channel.sourceSel)
            return channel.sources.at(i + 1).sourceId;
    }
    return QString();
}

QString ScenarioSourceSteps::previousOf(const ChannelData &channel)
{
    QString previous;
    for (const SourceData &source : channel.sources) {
        if (source.sourceId == channel.sourceSel)
            break;
        previous = source.sourceId;
    }
    return previous;
}
