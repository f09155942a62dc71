#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QString>

// The outcome of saving a script. A written script counts as saved even when
// the index could not be rewritten: success stays true, indexUpdated is false
// and errorCode names the index's failure.
struct CurrentSceneStoryboardScriptSaveResult
{
    bool success = false;
    bool indexUpdated = false;
    QString errorCode;
    QString fileName;                      // with ".json"
    CurrentSceneStoryboardScript script;   // as stamped by the store
};
