#pragma once

#include "studiodesk/storyboard/CurrentSceneChannelMediaProfile.h"
#include "studiodesk/storyboard/CurrentSceneSourceOption.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QString>

// What the run controller checks of a script before it plays it, and what it
// expects of a source. Pure; any thread.
class CurrentSceneAutoRecordScriptCheck
{
public:
    // The code of the first failed check, empty when the script can run.
    static QString validateScript(const CurrentSceneStoryboardScript &script, const QString &runId);
    // The first source option of that id in the content areas of that id; null when none.
    static const CurrentSceneSourceOption *findSourceOption(const CurrentSceneStoryboardSnapshot &snapshot,
                                                            const QString &channelId, const QString &sourceId);
    // A medium's running time at its speed, at least 1 ms, saturating at the
    // largest 64-bit value for a speed far below 1.
    static CurrentSceneChannelMediaProfile computeMediaProfile(const CurrentSceneSourceOption &option);

    static constexpr int VideoFileSource = 3;
    static constexpr int AudioFileSource = 4;
};
