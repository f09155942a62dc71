#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardRow.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The storyboard of one scene: its layout and its rows in playing order.
struct CurrentSceneStoryboardDocument
{
    QString sceneId;
    CurrentSceneStoryboardSnapshot sceneSnapshot;
    QList<CurrentSceneStoryboardRow> rows;
};

Q_DECLARE_METATYPE(CurrentSceneStoryboardDocument)
