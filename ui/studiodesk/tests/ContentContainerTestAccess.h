#pragma once

#include "studiodesk/contentmanager/ContentContainerWidget.h"

// Whether an area's source list is folded away, or was never built.
class ContentContainerTestAccess
{
public:
    static bool isSourcesFolded(const ContentContainerWidget &area)
    {
        return !area.m_pSourceWidget || area.m_pSourceWidget->isHidden();
    }
};
