#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QString>

// The outcome of compiling a storyboard: the script, or the first failed
// check with the row (-1 when no row is concerned) and the ids it names.
struct CurrentSceneStoryboardCompileResult
{
    bool success = false;
    QString errorCode;
    int errorRow = -1;
    QString errorChannelId;
    QString errorSourceId;
    CurrentSceneStoryboardScript script;
};
