#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardCompileResult.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"
#include "studiodesk/storyboard/CurrentSceneTtsSubtitle.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// "Segment 01" for row 0: the row plus one, at least two digits.
QString storyboardSegmentName(int row);

// What a failed compile tells the user, naming the segment (01 for no row).
QString storyboardIssueMessage(const CurrentSceneStoryboardCompileResult &result);

// The "AutoRecord" event's common properties: an empty team is sent as "0",
// an empty run id is left out.
QMap<QString, QVariant> makeAutoRecordAnalyticsProperties(const QString &operation, const QString &teamId,
                                                          const QString &runId);
QMap<QString, QVariant> makeAutoRecordStartSuccessProperties(const QString &teamId, const QString &runId,
                                                             int segmentCount, qint64 plannedDurationMs,
                                                             qint64 startWaitMs);

// Seconds rounded half away from zero to whole milliseconds (1.2345 s gives 1235).
qint64 secondsToRoundedMs(double seconds);
// The service's timed sentences and words in milliseconds.
QList<CurrentSceneSubtitleUnit> subtitleUnitsFromSpeech(const QList<CurrentSceneTtsSubtitle> &subtitles);
