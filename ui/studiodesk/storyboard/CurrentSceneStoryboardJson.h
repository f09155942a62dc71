#pragma once

#include "CurrentSceneRuntimeChannelState.h"
#include "CurrentSceneStoryboardChannelState.h"
#include "CurrentSceneStoryboardDocument.h"
#include "CurrentSceneStoryboardScript.h"
#include "CurrentSceneStoryboardSnapshot.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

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
