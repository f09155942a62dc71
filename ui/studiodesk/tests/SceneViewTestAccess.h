#pragma once

#include "studiodesk/sceneshow/CSceneShowItemWidget.h"

// How far the scene view moves its canvas in from the left, which it keeps to itself.
class SceneViewTestAccess
{
public:
    static int viewOffsetX(const CSceneShowItemWidget &view) { return view.m_iViewOffsetX; }
};
