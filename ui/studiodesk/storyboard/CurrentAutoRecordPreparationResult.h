#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardCompileResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QMetaType>
#include <QString>

// The outcome of preparing an automatic recording. script is the one the
// store saved, set only on success; compileResult is the compile's whole
// answer once it has run.
struct CurrentAutoRecordPreparationResult
{
    bool success = false;
    QString errorCode;
    int errorRow = -1;
    CurrentSceneStoryboardScript script;
    CurrentSceneStoryboardCompileResult compileResult;
};

Q_DECLARE_METATYPE(CurrentAutoRecordPreparationResult)
