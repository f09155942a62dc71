/*
 * Looks up scenes by exact, case-sensitive id, the first match winning; a miss returns false and
 * leaves the caller's index or scene as it was.
 */
#include "ScenarioInfo.h"

bool ScenarioInfo::getSceneIndexById(const QString &sceneId, int &index) const
{
    for (int i = 0; i < scenes.size(); ++i) {
        if (scenes.at(i).sceneId == sceneId) {
            index = i;
            return true;
        }
    }
    return false;
}

bool ScenarioInfo::getSceneInfoById(const QString &sceneId, SceneInfo &scene) const
{
    int index = -1;
    if (!getSceneIndexById(sceneId, index))
        return false;
    scene = scenes.at(index);
    return true;
}
