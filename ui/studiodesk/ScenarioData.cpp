/*
 * Finds a scene by a front-to-back scan of the list; getSceneById takes its index from
 * getSceneIndexById and copies that scene out, leaving the caller's object alone on a miss.
 */
#include "ScenarioData.h"

bool ScenarioData::getSceneIndexById(QString sceneId, int &sceneIndex) const
{
    const int count = scenes.size();
    for (int i = 0; i < count; ++i) {
        if (scenes.at(i).sceneId == sceneId) {
            sceneIndex = i;
            return true;
        }
    }
    return false;
}

bool ScenarioData::getSceneById(QString sceneId, SceneData &scene) const
{
    int index = -1;
    if (!getSceneIndexById(sceneId, index))
        return false;
    scene = scenes.at(index);
    return true;
}
