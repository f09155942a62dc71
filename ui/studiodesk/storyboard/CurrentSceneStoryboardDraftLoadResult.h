#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"

#include <QDateTime>
#include <QString>

// The outcome of loading a scene's draft; document counts only on success.
struct CurrentSceneStoryboardDraftLoadResult
{
    bool success = false;
    QString errorCode;
    QDateTime updatedAt;   // as the file says, also when a later check failed
    CurrentSceneStoryboardDocument document;
    // A file is there that reads as no draft at all (not another scene's):
    // the next save keeps it aside.
    bool damaged = false;
};
