#pragma once

#include "studiodesk/SceneInfo.h"

#include <QList>
#include <QString>

// The earlier interface's scenario: its scenes, the selected one by index.
struct ScenarioInfo
{
    int sceneSel = 0;
    QList<SceneInfo> scenes;
    int animationType = 0;
    QString animationSpan = QStringLiteral("1");

    bool getSceneIndexById(const QString &sceneId, int &index) const;
    bool getSceneInfoById(const QString &sceneId, SceneInfo &scene) const;
};
