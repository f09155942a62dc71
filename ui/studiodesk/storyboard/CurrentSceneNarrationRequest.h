#pragma once

#include "studiodesk/storyboard/CurrentNarrationGenerationParameters.h"

#include <QString>

// One queued or running narration synthesis of the storyboard editor.
struct CurrentSceneNarrationRequest
{
    QString requestId;
    QString rowId;
    QString generationKey;
    qint64 generation = 0;        // the editor generation it was made for
    QString text;                 // normalised
    CurrentNarrationGenerationParameters parameters;
    qint64 startedAtMs = 0;       // since the epoch
    bool persisting = false;      // the audio was handed to the asset worker
};
