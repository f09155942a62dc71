#pragma once

#include "studiodesk/contentmanager/ContentItemWidget.h"

// A document tile's page pictures, in page order.
class ContentItemTestAccess
{
public:
    static QList<PageThumbWidget *> pageThumbs(const ContentItemWidget &tile) { return tile.m_pageThumbs; }
};
