#pragma once

#include <QString>

// Whether a narration is shown with subtitle cues.
enum class CurrentSceneSubtitleMode
{
    Disabled = 0,
    Required = 1,
};

inline QString subtitleModeToString(CurrentSceneSubtitleMode mode)
{
    return mode == CurrentSceneSubtitleMode::Required ? QStringLiteral("required") : QStringLiteral("disabled");
}
