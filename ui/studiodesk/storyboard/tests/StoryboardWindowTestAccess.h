#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"

// The editor's narration preview, its preparation lock and an owed change of
// its content areas.
class StoryboardWindowTestAccess
{
public:
    static QString previewingNarrationAssetId(const CurrentSceneStoryboardWindow &window)
    {
        return window.m_previewingAssetId;
    }
    static bool isPreparationLocked(const CurrentSceneStoryboardWindow &window) { return window.m_inputLock.isLocked(); }
    static bool isContentAreaChangePending(const CurrentSceneStoryboardWindow &window)
    {
        return window.m_contentAreaChangePending;
    }
};
