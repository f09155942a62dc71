/*
 * Value record that pairs the editable storyboard with the runtime script, so a saved file can be
 * reopened for editing.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneRuntimeScript.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A compiled recording script as saved for an automatic recording.
struct CurrentSceneStoryboardScript
{
    // The store's saveScript sets this to 2 before writing.
    int schemaVersion = 1;
    QString scriptVersion;
    QString sceneId;
    QDateTime createdAt;
    QStringList assetRefs;
    CurrentSceneStoryboardDocument storyboard;
    CurrentSceneRuntimeScript runtimeScript;
};

Q_DECLARE_METATYPE(CurrentSceneStoryboardScript)
