#pragma once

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
};
