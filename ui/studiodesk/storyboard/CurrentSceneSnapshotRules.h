#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct ChannelData;
struct SourceData;

// The rules a scene snapshot is built and checked by, on either thread.

// A source's speed text as a factor: 0, negative, empty or not a number play at 1.0.
double storyboardPlaybackSpeed(const QString &text);
// What every snapshot tells of a source: ids, kind, pages, length, speed.
CurrentSceneSourceOption baseSourceOption(const SourceData &source, qint64 durationMs);
// The stored recording format's output size, turned for a portrait view.
QSize storyboardOutputSizeFromSettings();
// An area's id, name, type and visibility, without its sources.
CurrentSceneStoryboardChannel snapshotChannelOf(const ChannelData &area);
// The position of the area's current source: its id, else an old position as decimal text; -1 for none.
int currentSourceIndexOf(const ChannelData &channel);
// A readable picture of the source, a placeholder resource for media, or empty.
QString sourceThumbnailPathOf(const SourceData &source, const QString &language);
// One entry a page (empty where no picture exists); none for unpaged sources.
QStringList documentPageThumbnailPathsOf(const SourceData &source);
// Rows whose areas, sources, pages, voice or narration audio are no longer
// available, ascending. Voices are checked only with a list and no list error.
QList<int> collectStoryboardArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                              const CurrentSceneStoryboardSnapshot &snapshot,
                                              const QList<CurrentSceneTtsVoice> &voices, const QString &voicesErrorCode,
                                              const QString &rootPath);
