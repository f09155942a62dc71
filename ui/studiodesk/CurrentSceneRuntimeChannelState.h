#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// What one content area shows during one segment of an automatic recording.
// Lists of them travel in signals; QList<T> is a meta type once T is.
struct CurrentSceneRuntimeChannelState
{
    QString channelId;
    int channelType = -1;
    bool visible = false;
    QString sourceId;            // empty: nothing chosen
    std::optional<int> pageNum;  // only for sources with pages
};

Q_DECLARE_METATYPE(CurrentSceneRuntimeChannelState)
