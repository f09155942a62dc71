#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"

#include <QString>
#include <QtGlobal>

// What one automatic-recording trace line is about. Writers fill only what
// they know; members at their defaults are not printed.
struct CurrentSceneAutoRecordTraceContext
{
    QString runId;
    QString operationId;
    QString requestId;
    QString sessionId;
    qint64 generation = 0;
    QString scriptVersion;
    QString sceneId;
    qint32 segmentIndex = -1;
    QString segmentId;
    QString channelId;
    QString sourceId;
    QString assetId;
    QString state;

    // A request of a run to one channel's source.
    static CurrentSceneAutoRecordTraceContext forRequest(const CurrentSceneAutoRecordToken &token,
                                                         const QString &sceneId, const QString &channelId,
                                                         const QString &sourceId)
    {
        CurrentSceneAutoRecordTraceContext context;
        context.runId = token.runId;
        context.generation = token.generation;
        context.segmentIndex = token.segmentIndex;
        context.sceneId = sceneId;
        context.channelId = channelId;
        context.sourceId = sourceId;
        return context;
    }
};
