#pragma once

#include "studiodesk/sceneshow/CSceneShowWidget.h"

// The scene view the scene area shows now, which it picks among its views,
// and whether the area has had its first size.
class SceneAreaTestAccess
{
public:
    static CSceneShowItemWidget *currentItem(const CSceneShowWidget &area) { return area.m_pCurShowItem; }
    static bool isResized(const CSceneShowWidget &area) { return area.m_bResized; }
};
