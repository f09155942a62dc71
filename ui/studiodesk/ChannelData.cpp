/*
 * Looks up a channel's sources by id or by the stored selection, and builds new content channels.
 * The lookups rest on one another, down to a linear search in getSourceIndexById, and leave their
 * output argument untouched when they return false.
 */
#include "ChannelData.h"

#include "studiodesk/ChannelType.h"

bool ChannelData::getSourceIndexById(QString sourceId, int &sourceIndex) const
{
    const int count = sources.size();
    for (int i = 0; i < count; ++i) {
        if (sources.at(i).sourceId == sourceId) {
            sourceIndex = i;
            return true;
        }
    }
    return false;
}

bool ChannelData::getSourceById(QString sourceId, SourceData &source) const
{
    int index = -1;
    if (!getSourceIndexById(sourceId, index))
        return false;
    source = sources.at(index);
    return true;
}

bool ChannelData::getSelectedSource(SourceData &source) const
{
    if (sourceSel.isEmpty())
        return false;
    // The id is tried before the index: with sourceSel "2", a source whose id is "2" wins over the
    // third one in the list.
    if (getSourceById(sourceSel, source))
        return true;
    const int index = sourceSel.toInt();
    if (index < 0 || index >= sources.size())
        return false;
    source = sources.at(index);
    return true;
}

ChannelData ChannelData::newContentArea(const QString &channelId, const QString &name, const QList<SourceData> &sources)
{
    ChannelData channel;
    channel.channelId = channelId;
    channel.name = name;
    channel.type = ChannelType::Content;
    channel.visible = true;
    channel.sources = sources;
    if (!sources.isEmpty())
        channel.sourceSel = sources.first().sourceId;
    return channel;
}
