#pragma once

#include "studiodesk/ChannelSettings.h"
#include "studiodesk/SourceData.h"
#include "studiodesk/TransitionData.h"

#include <QList>
#include <QRectF>
#include <QString>

// One channel (content area) of a scene. A value; two channels are equal
// when their identifiers are.
struct ChannelData
{
    QString channelId;
    QString name;
    int type = 0;   // a ChannelType code; every creator sets it
    bool visible = false;   // every creator sets it
    QString sourceSel;   // id of the shown source, empty for none
    // In the reference frame of the orientation the studio shows (1280 x 720,
    // 720 x 1280 in portrait), and where the channel was in the other one:
    // an orientation change exchanges them. Null while never placed there.
    QRectF geometry;
    QRectF turnedGeometry;
    ChannelSettings settings;
    QList<SourceData> sources;
    QList<TransitionData> transitions;   // memory only

    // First source with exactly this id; the index is left alone when none.
    bool getSourceIndexById(QString sourceId, int &sourceIndex) const;
    bool getSourceById(QString sourceId, SourceData &source) const;
    // The selected source: the one whose id sourceSel holds, else the source
    // at the index sourceSel reads as (older files; a text that is no number
    // reads as 0). False for an empty sourceSel or an index out of range.
    bool getSelectedSource(SourceData &source) const;

    // A visible content area showing the first of sources, when any.
    static ChannelData newContentArea(const QString &channelId, const QString &name,
                                      const QList<SourceData> &sources = {});

    bool operator==(const ChannelData &other) const { return channelId == other.channelId; }
    bool operator!=(const ChannelData &other) const { return !(*this == other); }
};
