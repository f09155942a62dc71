#pragma once

#include <QString>
#include <QStringList>

// The outcome of removing a scene's storyboard files.
struct CurrentSceneStoryboardStoreResult
{
    bool success = false;
    QString errorCode;
    QStringList removedScriptFiles;
    bool draftRemoved = false;
};
