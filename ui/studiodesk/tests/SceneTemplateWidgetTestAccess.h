#pragma once

#include "studiodesk/contentmanager/SceneTemplateWidget.h"

// The template number a picker tile asks a scene of.
class SceneTemplateWidgetTestAccess
{
public:
    static int patternNo(const SceneTemplateWidget &tile) { return tile.m_patternNo; }
};
