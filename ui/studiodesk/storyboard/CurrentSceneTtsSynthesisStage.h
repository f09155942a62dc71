#pragma once

#include <QMetaType>

// Where an accepted synthesis stands; each stage is reported at most once, in this order.
enum class CurrentSceneTtsSynthesisStage
{
    Creating = 0,     // the task is being created
    Polling = 1,      // the task exists and its end is awaited
    Downloading = 2,  // the finished audio is being fetched
};

Q_DECLARE_METATYPE(CurrentSceneTtsSynthesisStage)
