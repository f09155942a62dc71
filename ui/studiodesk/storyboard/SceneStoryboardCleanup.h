#pragma once

#include <QString>

// What a scene leaves in the storyboard folder of the user's cache: its
// drafts and scripts, and narration assets that nothing references once they
// are gone. Run before a scene leaves the scenario, so a scene whose files
// cannot be removed stays.
class SceneStoryboardCleanup
{
public:
    // False only when the scene's storyboard files could not be removed; a
    // failed asset clean-up is logged and left for later.
    static bool run(const QString &cacheDir, const QString &sceneId);
};
