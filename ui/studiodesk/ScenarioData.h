#pragma once

#include "studiodesk/SceneData.h"

#include <QList>
#include <QString>

// The whole scenario of the studio: its scenes and the current one.
struct ScenarioData
{
    QString currentScene;
    int sceneSel = 0;   // memory only; the scene taken while none is current
    QList<SceneData> scenes;

    // First scene with exactly this id; the index is left alone when none.
    bool getSceneIndexById(QString sceneId, int &sceneIndex) const;
    bool getSceneById(QString sceneId, SceneData &scene) const;
};
