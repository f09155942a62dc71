#pragma once

#include "studiodesk/sceneshow/graphicspart/vyoGraphicsSubtitleItem.h"

// The caption's text as the item keeps it, trimmed.
class vyoGraphicsSubtitleItemTestAccess
{
public:
    static QString subtitleText(const vyoGraphicsSubtitleItem &overlay) { return overlay.m_text; }
};
