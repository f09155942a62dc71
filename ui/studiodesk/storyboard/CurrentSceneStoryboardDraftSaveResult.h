#pragma once

#include <QDateTime>
#include <QString>

// The outcome of saving a scene's draft.
struct CurrentSceneStoryboardDraftSaveResult
{
    bool success = false;
    QString errorCode;
    QDateTime updatedAt;   // the time written; invalid on failure
};
