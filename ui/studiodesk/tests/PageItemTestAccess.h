#pragma once

#include "studiodesk/channelmanager/PageItem.h"

// The card and page number a page tile draws, and its selection state.
class PageItemTestAccess
{
public:
    static int selectedState(const PageItem &page) { return page.m_iSelectedState; }
    static CustomImageNodeItem *imageNode(const PageItem &page) { return page.m_pImageNode; }
    static CustomTextItem *label(const PageItem &page) { return page.m_pLabel; }
};
