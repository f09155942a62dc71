#pragma once

#include "studiodesk/contentmanager/ContentManagerWidget.h"

// What the content panel keeps of the current area, of an area drag and its
// kind and of the auto-record lock, which no widget shows.
class ContentManagerTestAccess
{
public:
    static ContentContainerWidget *currentContainer(const ContentManagerWidget &panel)
    {
        return panel.m_pCurrentContainer;
    }
    static const ContentReorderDrag &areaDrag(const ContentManagerWidget &panel) { return panel.m_drag; }
    static int dragType(const ContentManagerWidget &panel) { return panel.m_iDragType; }
    static bool isAutoRecordLocked(const ContentManagerWidget &panel) { return panel.m_bAutoRecordLocked; }
};
