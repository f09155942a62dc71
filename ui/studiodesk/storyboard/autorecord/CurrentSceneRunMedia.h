#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentSceneChannelMediaProfile.h"
#include "studiodesk/storyboard/CurrentSceneChannelMediaRecord.h"
#include "studiodesk/storyboard/CurrentSceneRunReleasePlan.h"

#include <QHash>
#include <QSet>
#include <QString>

struct CurrentSceneRuntimeSegment;

// What one automatic recording run knows of its media, by (area, source)
// key: the answers each step still waits for, each medium's session record
// and profile, and the run's narration.
class CurrentSceneRunMedia
{
public:
    static QString key(const QString &channelId, const QString &sourceId);
    static QString narrationKey(const QString &assetId);

    void clear();
    // The segment's visible timed media are reset and started again; one
    // still playing from the segment before plays on.
    void expectSegment(const CurrentSceneRuntimeSegment *segment);
    // What the end of the run releases: first the finished timed media of the
    // segment, then every other session the run made, then the visible areas
    // still being made ready, each once; the narration last.
    CurrentSceneRunReleasePlan releasePlan(const CurrentSceneRuntimeSegment *segment,
                                           const CurrentSceneAutoRecordToken &token, const QString &sceneId) const;

    QSet<QString> pendingChannelStates;
    QSet<QString> pendingResets;
    QSet<QString> toStart;
    QSet<QString> pendingStarts;
    QSet<QString> pendingStops;
    QSet<QString> pendingNaturalFinishes;
    QHash<QString, CurrentSceneChannelMediaRecord> records;
    QHash<QString, CurrentSceneChannelMediaProfile> profiles;
    QString narrationAssetId;
    bool narrationStarted = false;
    bool narrationFinished = false;
};
