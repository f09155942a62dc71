#pragma once

#include "studiodesk/channelmanager/PageItem.h"

// The card and page number a page tile draws.
class PageItemTestAccess
{
public:
    static CustomImageNodeItem *imageNode(const PageItem &page) { return page.m_pImageNode; }
    static CustomTextItem *label(const PageItem &page) { return page.m_pLabel; }
};
