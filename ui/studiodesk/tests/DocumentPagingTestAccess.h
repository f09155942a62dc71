#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"

// Whether the coming source switch is a page turned by key or by scrolling.
class DocumentPagingTestAccess
{
public:
    static bool isPageChangedByScroll(const DocumentPaging &paging) { return paging.m_bPageChangedByScroll; }
};
