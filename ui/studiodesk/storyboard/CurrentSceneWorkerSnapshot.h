#pragma once

#include "studiodesk/storyboard/CurrentAutoRecordPreparationControl.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QHash>
#include <QSize>

#include <memory>

struct SceneData;

// The scene snapshot a preparation compiles against, built on the worker
// thread from copies: no thumbnails, no probes, durations from the copy. Each
// source raises the run's progress first, then the cancel flag is read (also
// before each area); a set flag ends the build with what was built so far.
CurrentSceneStoryboardSnapshot buildSceneSnapshotFromCopy(const SceneData &scene,
                                                          const QHash<QString, qint64> &knownDurations,
                                                          const QSize &outputSize,
                                                          const std::shared_ptr<CurrentAutoRecordPreparationControl> &control);
