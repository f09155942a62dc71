#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QString>

// One readable script file of the store.
struct CurrentSceneStoryboardScriptEntry
{
    QString fileName;   // with ".json", without folder
    CurrentSceneStoryboardScript script;
};
