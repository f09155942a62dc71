#pragma once

#include "studiodesk/channelmanager/CustomSliderWithText.h"

// Whether a flat slider is disabled; the widget itself stays enabled.
class CustomSliderWithTextTestAccess
{
public:
    static bool isSliderDisabled(const CustomSliderWithText &slider) { return slider.m_bDisabled; }
};
