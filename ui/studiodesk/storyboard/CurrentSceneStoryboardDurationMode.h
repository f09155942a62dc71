#pragma once

#include <QString>

// How a storyboard row's duration is decided.
enum class CurrentSceneStoryboardDurationMode
{
    Auto = 0,    // follows from the row's content and narration
    Manual = 1,  // the duration the user set
};

inline QString durationModeToString(CurrentSceneStoryboardDurationMode mode)
{
    return mode == CurrentSceneStoryboardDurationMode::Manual ? QStringLiteral("manual") : QStringLiteral("auto");
}

// Only the exact text "manual" selects Manual; anything else reads as Auto.
inline CurrentSceneStoryboardDurationMode durationModeFromString(const QString &text)
{
    return text == QLatin1String("manual") ? CurrentSceneStoryboardDurationMode::Manual
                                           : CurrentSceneStoryboardDurationMode::Auto;
}
