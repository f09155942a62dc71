#pragma once

#include "studiodesk/sceneshow/CSceneShowWidget.h"

// The scene view the scene area shows now, which it picks among its views.
class SceneAreaTestAccess
{
public:
    static CSceneShowItemWidget *currentItem(const CSceneShowWidget &area) { return area.m_pCurShowItem; }
};
