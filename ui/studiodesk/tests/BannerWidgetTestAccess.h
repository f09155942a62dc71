#pragma once

#include "studiodesk/startertask/BannerWidget.h"

// How many banners the banner strip holds.
class BannerWidgetTestAccess
{
public:
    static int bannerCount(const BannerWidget &strip) { return strip.m_bannerList.size(); }
};
