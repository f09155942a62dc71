#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCompileResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QHash>
#include <QString>

#include <functional>

// Turns a scene's storyboard into the script an automatic recording plays,
// checking it against the scene as it is now. Pure: it reads its arguments
// only, writes no log or trace, and stops at the first failed check.
//
// currentSnapshot: the scene now shown, with every content area's sources.
// assets: the narration asset records found for the rows' asset ids.
// shouldContinue: asked once before every row; false ends the compile with
//   "preparation-cancelled". May be empty. Called on the compiling thread.
//
// Any thread: the preparation worker compiles on its own thread.
CurrentSceneStoryboardCompileResult
compileCurrentSceneStoryboard(const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &currentSnapshot,
                              const QHash<QString, CurrentNarrationAssetRecord> &assets,
                              const std::function<bool()> &shouldContinue = {});
