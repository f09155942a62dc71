#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QString>

// The newest saved script of a scene.
struct CurrentSceneStoryboardScriptLoadResult
{
    bool success = false;
    QString errorCode;
    QString fileName;   // with ".json"
    CurrentSceneStoryboardScript script;
};
