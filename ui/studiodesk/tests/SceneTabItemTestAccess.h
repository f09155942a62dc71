#pragma once

#include "studiodesk/contentmanager/SceneTabItem.h"

// The name a scene tab shows.
class SceneTabItemTestAccess
{
public:
    static QString sceneName(const SceneTabItem &tab) { return tab.m_sceneName; }
};
