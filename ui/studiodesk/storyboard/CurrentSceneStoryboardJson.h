#pragma once

#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardChannelState.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// Writers of the storyboard draft and script files. They check nothing: a
// value that breaks a reading rule is written as it is. mayContinue, when
// set, is asked before each row (document) or segment (script); a "no" gives
// an empty object.
using StoryboardContinueCheck = std::function<bool()>;

QJsonObject storyboardChannelStateToJson(const CurrentSceneStoryboardChannelState &state);
QJsonObject storyboardChannelStateToJson(const CurrentSceneRuntimeChannelState &state);
// The snapshot's "channels": id, type and position of each content area.
QJsonArray storyboardSnapshotChannelsToJson(const CurrentSceneStoryboardSnapshot &snapshot);
QJsonObject storyboardDocumentToJson(const CurrentSceneStoryboardDocument &document,
                                     const StoryboardContinueCheck &mayContinue);
// A stopped document makes the draft's "storyboard" empty.
QJsonObject storyboardDraftToJson(const CurrentSceneStoryboardDocument &document, const QDateTime &updatedAt,
                                  const StoryboardContinueCheck &mayContinue);
QJsonObject storyboardScriptToJson(const CurrentSceneStoryboardScript &script,
                                   const StoryboardContinueCheck &mayContinue);

// Readers of the storyboard draft and script files. Each answers whether the
// input passed every rule of its format; after false the output is partly
// filled and must not be used.

bool storyboardChannelStateFromJson(const QJsonObject &object, CurrentSceneStoryboardChannelState &state);
bool runtimeChannelStateFromJson(const QJsonObject &object, CurrentSceneRuntimeChannelState &state);
bool storyboardSnapshotFromJson(const QJsonObject &object, const QString &sceneId,
                                CurrentSceneStoryboardSnapshot &snapshot);
bool storyboardDocumentFromJson(const QJsonObject &object, const QString &sceneId,
                                CurrentSceneStoryboardDocument &document);
bool storyboardScriptFromJson(const QByteArray &bytes, CurrentSceneStoryboardScript &script);
