#pragma once

#include "studiodesk/contentmanager/ContentManagerWidget.h"

// What the content panel keeps of the current area and of an area drag,
// which no widget shows.
class ContentManagerTestAccess
{
public:
    static ContentContainerWidget *currentContainer(const ContentManagerWidget &panel)
    {
        return panel.m_pCurrentContainer;
    }
    static const ContentReorderDrag &areaDrag(const ContentManagerWidget &panel) { return panel.m_drag; }
};
